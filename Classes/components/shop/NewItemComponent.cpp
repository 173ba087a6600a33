/*
 * Reveals the cards from a showCardComponentPara one per playCardAnimation call. For draw types (2
 * and 3) a flip effect plays and the card follows kBuyDelay later; for upgrade (1) the upgrade
 * effect and the card start together. Each card is grown through growCard, and its end callback,
 * playCardAnimationEnd, shows the banners. Once the list is empty, it also fills up to three
 * before-and-after rows, which NodeAnimateActionManager slides in. The two background effects are
 * retained for the screen's life, the front effects are rebuilt per reveal, and onHide resets the
 * state so the next show reads its parameter again.
 */
#include "NewItemComponent.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "CardGrow.h"
#include "CCUserDefault.h"
#include "Cards.h"
#include "CardResultKit.h"
#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_newitem.h"
#include "propertymanager.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zuz1000;

namespace {

const char* const kName = "ui_newitem";
const char* const kUpgradeBack = "ccb/qianghua_hou.ccbi";
const char* const kBuyBack = "ccb/fanpai_xunhuan.ccbi";
const char* const kUpgradeFront = "ccb/qianghua_qian.ccbi";
const char* const kBuyFront = "ccb/fanpai_chufa.ccbi";
const char* const kCardFrame = "mc_img_itembottom1";
// kBuyDelay is the wait between the flip effect and the card. The three card values are growCard's
// start, end and time, and the two row values are the slider's interval and slide time.
const float kBuyDelay = 1.0f;
const float kCardStart = 0.2f;
const float kCardEnd = 1.33f;
const float kCardGrow = 0.3f;
const float kRowInterval = 0.15f;
const float kRowSlide = 0.3f;
const int kLevelUpSound = 20;
// These are compared with the parameter's mode. Any other mode reveals nothing and only makes the
// screen closable.
enum { kUpgrade = 1, kDrawBanner = 2, kDraw = 3 };

bool isDraw(int type) { return type == kDrawBanner || type == kDraw; }

} // namespace

CCPoint NewItemComponent::cardFrameAnchor(INS_UIContainer* card)
{
    // The card's box also holds its name bar, stars and figures, which reach further left and
    // down than the frame: the frame's own middle is the point that sits on the glow (and the
    // one the card grows about).
    const CCSize box = card->getContentSize();
    CCNode* frame = card->getChildContainerByName(kCardFrame);
    if (frame == nullptr || box.width <= 0 || box.height <= 0) {
        CCLog("[NewItemComponent::cardFrameAnchor]no card frame %s: the card is centred by its box", kCardFrame);
        return CCPoint(0.5f, 0.5f);
    }
    const CCRect r = frame->boundingBox();
    // The frame's middle as a fraction of the card's box: a 200 by 300 box with the frame's middle
    // at (120, 170) gives (0.6, about 0.567).
    return CCPoint(r.getMidX() / box.width, r.getMidY() / box.height);
}

NewItemComponent::~NewItemComponent()
{
    UI_newitem::disposeUIAssets();
    // The fronts are removed and released, and the backs are released here to balance the retain
    // in readBackground.
    dropFronts();
    if (m_upgradeBack != nullptr)
        m_upgradeBack->release();
    if (m_buyBack != nullptr)
        m_buyBack->release();
    // A slide still running must not call back into a deleted screen.
    if (NodeAnimateActionManager::hasInstance() && NodeAnimateActionManager::instance()->delegate == this)
        NodeAnimateActionManager::instance()->delegate = nullptr;
}

std::string NewItemComponent::guaranteeLine(uint32_t c)
{
    // Counts towards a milestone at the 4th draw and every 10th after it. c = 1 gives 4 - 1 = 3
    // draws left; c = 3 and c = 13 (r = 9) give the line for one draw left; c = 4 and c = 14 (r =
    // 0) give 10; c = 10 (r = 6) gives 4.
    const uint32_t r = c >= 4 ? (c - 4) % 10 : 0;
    if (c == 3 || (c > 4 && r == 9))
        return "下一次必紫";
    if (c < 4)
        return "再抽" + std::to_string(4 - c) + "次必紫";
    return "再抽" + std::to_string(10 - r) + "次必紫";
}

void NewItemComponent::onCreationComplete()
{
    m_layout = UI_newitem::create();
    if (m_layout == nullptr)
        return;
    addChild(m_layout);
    // The card is anchored at its frame's middle, so the glow centres on the frame. Without
    // "mc_hero", the zero point is passed instead.
    m_card = cardresult::placeCard(m_layout, m_layout->getMc_hero() ? cardFrameAnchor(m_layout->getMc_hero()) : CCPointZero);
    // Z order 2 keeps the upgrade banner below the front effects, which placeFront adds at 3.
    if (m_layout->getMc_success() != nullptr)
        m_layout->getMc_success()->setZOrder(2);
    // Both backgrounds are built once, up front, and then hidden, so onShow only has to switch
    // them on.
    playUpgradeBGAnimation();
    playBuyBGAnimation();
    // Backgrounds and banners all start hidden. onShow and playCardAnimationEnd show them by type.
    for (CCNode* node : {m_upgradeBack, m_buyBack, static_cast<CCNode*>(m_layout->getMc_success()),
                         static_cast<CCNode*>(m_layout->getMc_getsuccess()),
                         static_cast<CCNode*>(m_layout->getMc_getequipment()),
                         static_cast<CCNode*>(m_layout->getMc_starok())})
        setShown(node, false);
    if (m_layout->getMc_info() != nullptr)
        setShown(m_layout->getMc_info()->getTxt_info_3(), false);
}

CCNode* NewItemComponent::readBackground(const char* file)
{
    // Kept beyond the layout's hold: the screen shows and hides it.
    CCNode* node = cardresult::addBackEffect(m_layout, file, this, "NewItemComponent");
    // The retain is balanced in the destructor.
    if (node)
        node->retain();
    return node;
}

void NewItemComponent::playUpgradeBGAnimation()
{
    // The null check builds each background only once, however often this is called.
    if (m_upgradeBack == nullptr)
        m_upgradeBack = readBackground(kUpgradeBack);
}

void NewItemComponent::playBuyBGAnimation()
{
    if (m_buyBack == nullptr)
        m_buyBack = readBackground(kBuyBack);
}

void NewItemComponent::onShow()
{
    showCardComponentPara* para = dynamic_cast<showCardComponentPara*>(getComponentParam());
    // m_listTaken makes the parameter be read once per round. It is cleared when the list runs
    // empty, on the empty path of update, and in onHide.
    if (para != nullptr && !m_listTaken) {
        m_showType = para->mode;
        m_intParam = para->getIntParam();
        m_cards = para->getCards();
        m_listTaken = true;
    }
    // Draw types show the flip loop, upgrade shows its own loop, and any other type shows neither.
    if (isDraw(m_showType))
        setShown(m_buyBack, true);
    else if (m_showType == kUpgrade)
        setShown(m_upgradeBack, true);
    // Reset here, then set when an item card is revealed. It picks which banner a type-2 draw
    // shows.
    m_itemCard = false;
}

void NewItemComponent::update()
{
    if (m_card == nullptr)
        return;
    // The card, the stat rows and the shop line are hidden before each reveal, so stale values
    // never show during the flip.
    m_card->setVisible(false);
    setShown(m_layout->getMc_info(), false);
    setShown(m_layout->getTxt_shopinfo(), false);
    const bool known = m_showType == kUpgrade || isDraw(m_showType);
    // Only a known type with cards left starts a reveal. Otherwise the tap is enabled directly.
    if (!m_cards.empty() && known) {
        playCardAnimation();
        return;
    }
    // Nothing to reveal: the screen must still close.
    CCLog("[NewItemComponent::update]%u cards of show type %d: nothing shown", unsigned(m_cards.size()), m_showType);
    m_listTaken = false;
    m_tapEnabled = true;
}

void NewItemComponent::dropFronts()
{
    if (m_buyFront != nullptr) {
        // Removing from the parent and then releasing balances the retain in placeFront.
        m_buyFront->removeFromParent();
        m_buyFront->release();
        m_buyFront = nullptr;
    }
    if (m_upgradeFront != nullptr) {
        m_upgradeFront->removeFromParent();
        m_upgradeFront->release();
        m_upgradeFront = nullptr;
    }
}

void NewItemComponent::placeFront(CCNode* front)
{
    // The retain keeps the front alive after removal, until dropFronts releases it.
    front->retain();
    front->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (m_layout->getMc_center() != nullptr)
        front->setPosition(m_layout->getMc_center()->getPosition());
    // Z order 3 puts the front above the card area and the banner, which sits at 2.
    m_layout->addChild(front, 3);
}

void NewItemComponent::playCardAnimation()
{
    if (m_card == nullptr)
        return;
    // The previous reveal's fronts are dropped first, so repeated reveals never stack effects.
    dropFronts();
    if (isDraw(m_showType)) {
        m_buyFront = AnimateActionManager::instance()->createAniNode<BuyFrontNode>(kBuyFront);
        if (m_buyFront != nullptr)
            placeFront(m_buyFront);
        else
            CCLog("[NewItemComponent::playCardAnimation]no effect from %s", kBuyFront);
        // The flip's own end callback is never resolved: the card follows by a schedule.
        scheduleOnce(schedule_selector(NewItemComponent::scheduledCard), kBuyDelay);
    } else if (m_showType == kUpgrade) {
        m_upgradeFront = AnimateActionManager::instance()->createAniNode<UpgradeFrontNode>(kUpgradeFront);
        if (m_upgradeFront != nullptr)
            placeFront(m_upgradeFront);
        else
            CCLog("[NewItemComponent::playCardAnimation]no effect from %s", kUpgradeFront);
        // The upgrade does not wait: its card starts growing together with the front effect.
        showCardAnimation(nullptr);
    }
}

void NewItemComponent::scheduledCard(float)
{
    showCardAnimation(nullptr);
}

void NewItemComponent::showCardAnimation(CCNode*)
{
    if (m_card == nullptr)
        return;
    if (!m_cards.empty()) {
        // The card is copied before erase, since the reference would dangle afterwards.
        const showCardInfo card = m_cards.front();
        m_cards.erase(m_cards.begin());
        // Levels are taken only when both are non-zero. Otherwise the last card's levels stay, and
        // playCardAnimationEnd uses them.
        if (card.levelBefore != 0 && card.levelAfter != 0) {
            m_oldLevel = card.levelBefore;
            m_newLevel = card.levelAfter;
        }
        UIDataManager* fill = UIDataManager::instance();
        MainCharacter* me = MainCharacter::instance();
        if (card.kind == 3 || card.kind == 4) {
            m_itemCard = true;
            m_itemRow = Table_Manager::sharedDirector()->getTable_item(int(card.id));
            if (m_itemRow == nullptr)
                CCLog("[NewItemComponent::showCardAnimation]no item row %u: the card shows empty", card.id);
            if (card.thisid != 0) {
                fill->fillItemContainer(m_card, me->get_itemData(card.thisid), m_itemRow, IMG_SIZE_WHOLE);
            } else {
                // With no owned instance, a temporary card carrying only levelAfter is passed, so
                // the filled card still shows the new level.
                ItemCard temporary;
                temporary.info.set_level(card.levelAfter);
                fill->fillItemContainer(m_card, &temporary, m_itemRow, IMG_SIZE_WHOLE);
            }
        } else if (card.kind == 1) {
            m_heroRow = Table_Manager::sharedDirector()->getTable_heroInfo(int(card.id));
            if (m_heroRow == nullptr)
                CCLog("[NewItemComponent::showCardAnimation]no hero row %u: the card shows empty", card.id);
            if (card.thisid != 0) {
                fill->fillHeroContainer(m_card, me->get_cardData(card.thisid), m_heroRow, IMG_SIZE_WHOLE, false);
            } else {
                HeroCard temporary;
                temporary.info.set_level(card.levelAfter);
                fill->fillHeroContainer(m_card, &temporary, m_heroRow, IMG_SIZE_WHOLE, true);
            }
        } else {
            CCLog("[NewItemComponent::showCardAnimation]card of unknown kind %d: the card shows empty", card.kind);
        }
    }
    // The card grows even when the list was already empty. The end callback, playCardAnimationEnd,
    // then runs as usual.
    growCard(m_card, kCardStart, kCardEnd, kCardGrow, this, callfunc_selector(NewItemComponent::playCardAnimationEnd));
    // The level-up sound needs a real rise (for example 3 to 5) and sound switched on.
    if (m_oldLevel < m_newLevel && CCUserDefault::sharedUserDefault()->getBoolForKey("sound_off_on", true))
        BGMManager::playSoundOnce(kLevelUpSound);
}

void NewItemComponent::fillRow(int index, const char* name, uint32_t before, uint32_t after, CCArray* rows)
{
    UI_newitem_mc_info* info = m_layout->getMc_info();
    UI_newitem_txt_info_0* row = nullptr;
    if (info != nullptr)
        row = index == 0 ? info->getTxt_info_0() : index == 1 ? info->getTxt_info_1() : info->getTxt_info_2();
    if (row == nullptr)
        return;
    if (row->getTxt_name() != nullptr)
        row->getTxt_name()->setString(name);
    if (row->getTxt_number0() != nullptr)
        row->getTxt_number0()->setString(std::to_string(before));
    if (row->getTxt_number1() != nullptr)
        row->getTxt_number1()->setString(std::to_string(after));
    row->setVisible(true);
    rows->addObject(row);
}

void NewItemComponent::playCardAnimationEnd()
{
    if (m_card == nullptr)
        return;
    // Type 3 is closable as soon as the card lands. Type 2 also shows the equipment banner for an
    // item, or the success banner otherwise, plus the guarantee line when the int parameter is
    // non-zero. The upgrade shows its banner and waits for the slide before it is closable.
    if (m_showType == kDraw) {
        m_tapEnabled = true;
    } else if (m_showType == kDrawBanner) {
        m_tapEnabled = true;
        setShown(m_itemCard ? static_cast<CCNode*>(m_layout->getMc_getequipment())
                              : static_cast<CCNode*>(m_layout->getMc_getsuccess()),
                   true);
        if (m_intParam != 0 && m_layout->getTxt_shopinfo() != nullptr) {
            m_layout->getTxt_shopinfo()->setVisible(true);
            m_layout->getTxt_shopinfo()->setString(guaranteeLine(MainCharacter::instance()->drawCounters[7]).c_str());
        }
    } else if (m_showType == kUpgrade) {
        setShown(m_layout->getMc_success(), true);
    }
    NodeAnimateActionManager* slider = NodeAnimateActionManager::instance();
    // The slider is reset before rows are added, so rows from an earlier round are not slid again.
    slider->reset();
    CCArray* rows = slider->nodes;
    // Stat rows only follow the last card of the list.
    if (m_cards.empty()) {
        m_listTaken = false;
        if (UI_newitem_mc_info* info = m_layout->getMc_info()) {
            // Rows 1 and 2 are hidden here and shown again by fillRow, so a row that is not filled
            // stays hidden.
            setShown(info->getTxt_info_1(), false);
            setShown(info->getTxt_info_2(), false);
        }
        if (m_oldLevel != 0 && m_newLevel != 0) {
            setShown(m_layout->getMc_info(), true);
            fillRow(0, "等级", m_oldLevel, m_newLevel, rows);
            // A hero always gets both stat rows. An item gets a row only when the value rises:
            // attack 10 to 10 gives no attack row.
            if (m_heroRow != nullptr) {
                propertymanager* stats = propertymanager::instance();
                fillRow(1, "攻击力", stats->getAttByBaseid(uint32_t(m_heroRow->id), m_oldLevel),
                        stats->getAttByBaseid(uint32_t(m_heroRow->id), m_newLevel), rows);
                fillRow(2, "防御力", stats->getDefByBaseid(uint32_t(m_heroRow->id), m_oldLevel),
                        stats->getDefByBaseid(uint32_t(m_heroRow->id), m_newLevel), rows);
            } else if (m_itemRow != nullptr) {
                ItemManager* items = ItemManager::instance();
                const uint32_t id = uint32_t(m_itemRow->id);
                const uint32_t attack0 = items->getAttByBaseid(id, m_oldLevel);
                const uint32_t attack1 = items->getAttByBaseid(id, m_newLevel);
                const uint32_t defence0 = items->getDefByBaseid(id, m_oldLevel);
                const uint32_t defence1 = items->getDefByBaseid(id, m_newLevel);
                if (attack1 > attack0)
                    fillRow(1, "攻击力", attack0, attack1, rows);
                if (defence1 > defence0)
                    fillRow(2, "防御力", defence0, defence1, rows);
            }
        }
    }
    // An upgrade without both levels has no row: the empty slide completes at once, so the
    // screen still becomes closable.
    if (rows->count() == 0 && m_showType == kUpgrade)
        CCLog("[NewItemComponent::playCardAnimationEnd]upgrade without both levels: no rows");
    // The slide is started even with no rows, so completedNodeAnimate still runs and enables the
    // tap.
    slider->start(this, kRowInterval, kRowSlide);
}

void NewItemComponent::completedNodeAnimate()
{
    // The end of the row slide is what makes an upgrade closable.
    m_tapEnabled = true;
}

void NewItemComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    // Taps are ignored until the reveal has enabled them, and then only a tap on "mc_touch" closes
    // the screen.
    if (sprite == nullptr || !m_tapEnabled || sprite->getUIName() != "mc_touch")
        return;
    UIManager::sharedDirector()->hide(kName);
}

void NewItemComponent::onHide()
{
    // Stops a pending flip delay, so a card cannot appear after the screen has been hidden.
    unschedule(schedule_selector(NewItemComponent::scheduledCard));
    if (m_card != nullptr && m_card->isVisible())
        m_card->setVisible(false);
    m_tapEnabled = false;
    m_cards.clear();
    m_heroRow = nullptr;
    m_itemRow = nullptr;
    m_oldLevel = 0;
    m_newLevel = 0;
    // The next show reads its own record, whatever this one left.
    m_listTaken = false;
    // The slider is reset only while this screen is its delegate, which leaves another screen's
    // slide undisturbed.
    if (NodeAnimateActionManager::hasInstance() && NodeAnimateActionManager::instance()->delegate == this)
        NodeAnimateActionManager::instance()->reset();
    if (m_layout == nullptr)
        return;
    // Hides both backgrounds and the three banners that onShow and playCardAnimationEnd may have
    // shown.
    for (CCNode* node : {m_upgradeBack, m_buyBack, static_cast<CCNode*>(m_layout->getMc_success()),
                         static_cast<CCNode*>(m_layout->getMc_getsuccess()),
                         static_cast<CCNode*>(m_layout->getMc_getequipment())})
        setShown(node, false);
}
