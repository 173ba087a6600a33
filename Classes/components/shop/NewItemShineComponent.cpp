/*
 * Runs the box-opening reveal as three stages held in m_stage. update() hides the card and lights,
 * resets to kWaiting and drops the box effect; showTxtLabel fires after kTextDelay seconds and
 * moves to kBoxDropped. A tap in kBoxDropped swaps the drop effect for the open effect and grows
 * the card, filled from the "kind:id" string parameter; when the grow ends, playCardAnimationEnd
 * moves to kCardShown. A tap then hides the screen, and onHide advances the post-battle queue only
 * once the card step has been reached. Each effect node is retained in makeBoxEffect and released
 * only through dropEffect.
 */
#include "NewItemShineComponent.h"

#include <vector>

#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "CardGrow.h"
#include "CCUserDefault.h"
#include "EffectNodes.h"
#include "FubenEndUIManager.h"
#include "INS_UIWidgets.h"
#include "NodeSetters.h"
#include "Table_Manager.h"
#include "ToolsFun.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_newitem_shine.h"
#include "Table_Template.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kName = "ui_newitem_shine";
const char* const kDropFile = "ccb/huodekapai3-1.ccbi";
const char* const kOpenFile = "ccb/huodekapai3-2.ccbi";
const float kTextDelay = 2.0f;
const float kCardStart = 0.2f;
const float kCardEnd = 1.5f;
const float kCardGrow = 0.25f;
const int kOpenSound = 15;
enum { kEffectZ = 99, kCardZ = 100, kTextZ = 1000, kTouchZ = 1001 };

// Reads one field of the "kind:id" text as an integer through the table cell parser.
int decimal(const std::string& text)
{
    bool clean = true;
    return kavtables::cellToInt(text, clean);
}

} // namespace

NewItemShineComponent::~NewItemShineComponent()
{
    UI_newitem_shine::disposeUIAssets();
    dropEffect(m_drop);
    dropEffect(m_open);
}

void NewItemShineComponent::onCreationComplete()
{
    m_layout = UI_newitem_shine::create();
    if (m_layout == nullptr)
        return;
    addChild(m_layout);
    m_card = m_layout->getMc_hero();
    INS_UIContainer* centre = m_layout->getChildContainerByName("mc_center");
    if (centre == nullptr)
        return;
    // The two lights and the card all take mc_center's position with a centred anchor, so the card
    // grows from the same point where the lights sit.
    for (CCNode* node : {static_cast<CCNode*>(m_layout->getMc_light_0()), static_cast<CCNode*>(m_layout->getMc_light_1()),
                         static_cast<CCNode*>(m_card)}) {
        if (node != nullptr) {
            node->setAnchorPoint(CCPoint(0.5f, 0.5f));
            node->setPosition(centre->getPosition());
        }
    }
    // The texts sit above the card (kCardZ) and the box effects (kEffectZ), and mc_touch sits
    // above everything, so a tap on it is never covered by the reveal.
    if (m_layout->getMc_fail_txt() != nullptr)
        m_layout->getMc_fail_txt()->setZOrder(kTextZ);
    if (m_layout->getMc_txt() != nullptr)
        m_layout->getMc_txt()->setZOrder(kTextZ);
    if (m_layout->getMc_touch() != nullptr)
        m_layout->getMc_touch()->setZOrder(kTouchZ);
}

void NewItemShineComponent::onShow()
{
    if (m_layout == nullptr)
        return;
    setShown(m_layout->getMc_txt(), false);
    setShown(m_layout->getMc_fail_txt(), false);
    // The string parameter is the "kind:id" card text read by playCardAnimation. The bool chooses
    // between the fail text and the normal text, and on close it decides whether "ui_hero"
    // follows.
    if (UIComponentPara* para = getComponentParam()) {
        m_cardText = para->getStringParam();
        m_drawCard = para->getBoolParam();
    }
}

void NewItemShineComponent::update()
{
    if (m_layout == nullptr)
        return;
    setShown(m_card, false);
    setShown(m_layout->getMc_light_0(), false);
    setShown(m_layout->getMc_light_1(), false);
    // Every show starts with the box closed: a tap before the text shows does nothing.
    m_stage = kWaiting;
    if (m_layout->getMc_touch() != nullptr)
        m_layout->getMc_touch()->setTouchable(true);
    playBoxDropAnimation();
}

CCNode* NewItemShineComponent::makeBoxEffect(const char* file)
{
    // The extra retain keeps the effect alive after it leaves the layout; dropEffect is the
    // matching release.
    SoulLevelUp* node = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(file);
    if (node == nullptr) {
        CCLog("[NewItemShineComponent]no effect from %s", file);
        return nullptr;
    }
    node->retain();
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (m_layout->getMc_gravityPoint() != nullptr)
        node->setPosition(m_layout->getMc_gravityPoint()->getPosition());
    node->setZOrder(kEffectZ);
    // The box stays where it fell once its timeline ends.
    node->autoRemove = false;
    m_layout->addChild(node, kEffectZ);
    return node;
}

// Removes, releases and nulls the node, so a second call on the same member does nothing. The
// destructor, onHide and every remake rely on this.
void NewItemShineComponent::dropEffect(CCNode*& node)
{
    if (node == nullptr)
        return;
    node->removeFromParent();
    node->release();
    node = nullptr;
}

void NewItemShineComponent::playBoxDropAnimation()
{
    // Any earlier box is dropped first so repeated updates never stack effects. The pending text
    // timer is cancelled before the new one is set, so only one showTxtLabel is queued.
    dropEffect(m_drop);
    m_drop = makeBoxEffect(kDropFile);
    unschedule(schedule_selector(NewItemShineComponent::showTxtLabel));
    scheduleOnce(schedule_selector(NewItemShineComponent::showTxtLabel), kTextDelay);
}

void NewItemShineComponent::showTxtLabel(float)
{
    // From here the first tap on mc_touch is accepted; before it, a tap in kWaiting is ignored.
    m_stage = kBoxDropped;
    unschedule(schedule_selector(NewItemShineComponent::showTxtLabel));
    if (m_layout != nullptr)
        setShown(m_drawCard ? static_cast<CCNode*>(m_layout->getMc_fail_txt()) : static_cast<CCNode*>(m_layout->getMc_txt()),
                   true);
}

void NewItemShineComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr || sprite->getUIName() != "mc_touch")
        return;
    // Taps are ignored in kWaiting. In kBoxDropped a tap opens the box; in kCardShown it closes
    // the screen. Between the two, mc_touch is made untouchable.
    if (m_stage == kBoxDropped) {
        playBoxDropAnimationEnd();
    } else if (m_stage == kCardShown) {
        dropEffect(m_open);
        const bool draw = m_drawCard;
        UIManager* ui = UIManager::sharedDirector();
        ui->hide(kName);
        // Only a drawn card leads on to the hero screen.
        if (draw)
            ui->show("ui_hero", 0, nullptr, true);
    }
}

void NewItemShineComponent::playBoxDropAnimationEnd()
{
    // The touch area is turned off during the opening so that a tap during the grow cannot skip
    // ahead; playCardAnimationEnd turns it back on.
    if (m_layout->getMc_touch() != nullptr)
        m_layout->getMc_touch()->setTouchable(false);
    dropEffect(m_drop);
    playOpenBoxAnimation();
    if (m_card != nullptr) {
        // The card starts hidden and is raised above the effects (kCardZ over kEffectZ) before it
        // grows.
        m_card->setVisible(false);
        m_card->setZOrder(kCardZ);
        playCardAnimation();
    }
}

void NewItemShineComponent::playOpenBoxAnimation()
{
    // The opening sound plays only while the "sound_off_on" setting is true, which is its default.
    if (CCUserDefault::sharedUserDefault()->getBoolForKey("sound_off_on", true))
        BGMManager::playSoundOnce(kOpenSound);
    dropEffect(m_open);
    m_open = makeBoxEffect(kOpenFile);
}

void NewItemShineComponent::playCardAnimation()
{
    if (m_card == nullptr)
        return;
    std::vector<std::string> fields;
    // For example "1:42" gives kind 1, a hero row with id 42; kinds 2 and 3 read an item row. Text
    // with fewer than two fields skips straight to the end step.
    if (!m_cardText.empty())
        splitStr(m_cardText, ":", fields);
    if (fields.size() < 2) {
        // Nothing to grow: the screen must still close on the next tap.
        CCLog("[NewItemShineComponent::playCardAnimation]card text \"%s\" is not kind:id; no card", m_cardText.c_str());
        playCardAnimationEnd();
        return;
    }
    const int kind = decimal(fields[0]);
    const int id = decimal(fields[1]);
    UIDataManager* fill = UIDataManager::instance();
    if (kind == 1) {
        const Table_heroInfo* row = Table_Manager::sharedDirector()->getTable_heroInfo(id);
        if (row == nullptr)
            CCLog("[NewItemShineComponent::playCardAnimation]no hero row %d: the card shows empty", id);
        fill->fillHeroContainer(m_card, nullptr, row, IMG_SIZE_WHOLE, true);
    } else if (kind == 2 || kind == 3) {
        const Table_item* row = Table_Manager::sharedDirector()->getTable_item(id);
        if (row == nullptr)
            CCLog("[NewItemShineComponent::playCardAnimation]no item row %d: the card shows empty", id);
        fill->fillItemContainer(m_card, nullptr, row, IMG_SIZE_WHOLE);
    } else {
        CCLog("[NewItemShineComponent::playCardAnimation]card of unknown kind %d: the card shows empty", kind);
    }
    // growCard calls back playCardAnimationEnd; that callback is what lets the second tap close
    // the screen. It runs even when the row was missing.
    growCard(m_card, kCardStart, kCardEnd, kCardGrow, this, callfunc_selector(NewItemShineComponent::playCardAnimationEnd));
}

void NewItemShineComponent::playCardAnimationEnd()
{
    m_stage = kCardShown;
    if (m_layout != nullptr && m_layout->getMc_touch() != nullptr)
        m_layout->getMc_touch()->setTouchable(true);
}

void NewItemShineComponent::onHide()
{
    unschedule(schedule_selector(NewItemShineComponent::showTxtLabel));
    // Only a screen whose card step has ended lets the post-battle queue go on.
    const bool cardShown = (m_card != nullptr && m_card->isVisible()) || m_stage == kCardShown;
    if (m_card != nullptr)
        m_card->stopAllActions();
    setShown(m_card, false);
    m_stage = kWaiting;
    if (cardShown) {
        m_cardText.clear();
        FubenEndUIManager::instance()->showNextComponent();
    }
    dropEffect(m_open);
    dropEffect(m_drop);
}
