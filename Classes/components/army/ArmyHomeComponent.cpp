/*
 * Drives the guild home screen. onShow schedules a one-second tick whose update() rewrites the
 * header from the guild info and the level's gang table row. It then walks the 25 house widgets of
 * the map against ArmyManager's member-house list. setMapData writes three values on each house
 * widget: list index, owner id and tribute-ready flag. A touch on a house button reads these back
 * from its parent and hands them to onClickHandel. onTouchBeginCompoment records the scroll
 * offset, so a touch that ends after a drag does nothing. The hall and shop buttons only send
 * requests, and both need a chosen house first.
 */
#include "ArmyHomeComponent.h"

#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "ArmyManager.h"
#include "CmdHandler.h"
#include "GameTime.h"
#include "EffectNodes.h"
#include "GuildGoldDrop.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "ConnectionHooks.h"
#include "NodeSetters.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "UI_gang_home.h"
#include "UI_gang_home_cell.h"

USING_NS_CC;
using namespace zuz1000;

// This text is shown when the hall or the shop is touched before the player has a house.
const char* const ArmyHomeComponent::kNeedHouse = "请先选择房屋";

namespace {

ArmyManager* army()
{
    return ArmyManager::instance();
}

// The guild id goes through houseDetailGuildId before it is sent. Callers narrow the character id
// to 32 bits.
void sendMemberDetail(uint64_t guildId, uint32_t charid)
{
    corps::ReqCorpsMemberDetail req;
    req.set_id(ArmyManager::houseDetailGuildId(guildId));
    req.set_charid(charid);
    CmdHandler::instance()->send_protomsg(req);
}

} // namespace

ArmyHomeComponent::~ArmyHomeComponent()
{
    UI_gang_home::disposeUIAssets();
}

void ArmyHomeComponent::onCreationComplete()
{
    m_layout = UI_gang_home::create();
    if (!m_layout) {
        CCLog("[ArmyHomeComponent::onCreationComplete]the guild home layout could not be built");
        return;
    }
    addChild(m_layout);
    // The map sits in a plain container that becomes the scroll view's container, so scrolling
    // moves the container and the map with it.
    m_mapContainer = INS_UIContainer::create();
    m_mapContainer->setAnchorPoint(CCPointZero);
    m_map = UI_gang_home_cell::create();
    if (m_map)
        m_mapContainer->addChild(m_map);
    else
        CCLog("[ArmyHomeComponent::onCreationComplete]the map layout could not be built");
    CCNode* area = m_layout->getMc_touch();
    // Without a touch area, the view and the content height are both zero.
    const CCSize size = area ? area->getContentSize() : CCSizeZero;
    m_scroll = INS_ScrollView::create(size);
    m_scroll->setViewSize(size);
    // The map moves across only; what lies above the area's height is not reached.
    m_scroll->setDirection(extension::kCCScrollViewDirectionHorizontal);
    // Every direct offset change stays inside the map.
    m_scroll->setBounceable(false);
    m_scroll->setContainer(m_mapContainer);
    m_scroll->setTouchEnabled(true);
    const CCSize mapSize = m_map ? m_map->getContentSize() : size;
    // The content is as wide as the map and as high as the view. For example, a 2000-wide map in a
    // 960-wide area scrolls between offsets -1040 and 0.
    m_scroll->setContentSize(CCSize(mapSize.width, size.height));
    // The map starts at its left edge.
    m_scroll->setContentOffset(CCPointZero, false);
    if (area)
        area->addChild(m_scroll);
    else
        m_layout->addChild(m_scroll);
    // Neither the alert nor its sprite children take touches. Z-order 10 draws it over its
    // siblings that have a lower order.
    if (UI_gang_home_mc_alert* alert = m_layout->getMc_alert()) {
        alert->setTouchable(false);
        if (CCArray* kids = alert->getChildren()) {
            for (unsigned i = 0; i < kids->count(); ++i)
                if (auto* w = dynamic_cast<INS_UISprite*>(static_cast<CCNode*>(kids->objectAtIndex(i))))
                    w->setTouchable(false);
        }
        alert->setZOrder(10);
    }
}

void ArmyHomeComponent::onShow()
{
    // This schedule is paired with the unschedule in onHide. Without it, the header and the houses
    // would only change on an explicit update().
    schedule(schedule_selector(ArmyHomeComponent::refreshTick), 1.0f);
}

void ArmyHomeComponent::onHide()
{
    unschedule(schedule_selector(ArmyHomeComponent::refreshTick));
}

void ArmyHomeComponent::refreshTick(float)
{
    update();
}

void ArmyHomeComponent::update()
{
    // The header is filled first and the map second. Each one returns early on its own failure
    // without stopping the other.
    setUIData();
    setMapData();
}

void ArmyHomeComponent::setUIData()
{
    if (!m_layout)
        return;
    const corps::CorpsInfo* guild = army()->getArmyInfo();
    const Table_gang* row = Table_Manager::sharedDirector()->getTable_gang(int(guild->level()));
    if (!row) {
        CCLog("[ArmyHomeComponent::setUIData]no gang row for level %u: the header keeps its state", guild->level());
        return;
    }
    char text[96];
    if (UI_gang_home_mc_information* info = m_layout->getMc_information()) {
        setText(info->getTxt_name(), guild->name());
        // Shows the member count over the member limit from the level's table row, for example
        // 18/30.
        std::snprintf(text, sizeof text, "成员：%d/%d", int(guild->joined_num()), row->memberLimit);
        setText(info->getTxt_member(), text);
        std::snprintf(text, sizeof text, "Lv:%d", int(guild->level()));
        setText(info->getTxt_level(), text);
    }
    if (UI_gang_home_mc_moneybar* bar = m_layout->getMc_moneybar()) {
        std::snprintf(text, sizeof text, "%d/%d", int(guild->total_exp()), row->expRequired);
        setText(bar->getTxt_bar(), text);
        // A row without experience counts as a full bar.
        const float fill = row->expRequired > 0 ? float(guild->total_exp()) / float(row->expRequired) : 1.0f;
        if (bar->getMc_bar())
            bar->getMc_bar()->setScaleX(std::min(1.0f, fill));
    }
    if (UI_gang_home_mc_alert* alert = m_layout->getMc_alert()) {
        // A negative house index means the player has chosen no house. Only then is the alert
        // shown, with its fixed text.
        const bool noHouse = army()->getHouseIndex() < 0;
        alert->setVisible(noHouse);
        if (noHouse)
            setText(alert->getMessage(), "请您先选择房屋!");
    }
}

UI_gang_home_cell_mc_home1* ArmyHomeComponent::house(int n) const
{
    // Returns null when the map is missing, when no child has that name, or when the child is not
    // the house class.
    if (!m_map)
        return nullptr;
    char name[16];
    std::snprintf(name, sizeof name, "mc_home%d", n);
    // Every house is one class (the map is made so).
    return dynamic_cast<UI_gang_home_cell_mc_home1*>(m_map->getChildContainerByName(name));
}

void ArmyHomeComponent::setMapData()
{
    const corps::RetCorpsMembers* list = army()->getMemberHouseList();
    if (!m_map)
        return;
    const uint32_t now = uint32_t(GameTime::instance()->getTimestamp());
    const uint64_t self = MainCharacter::instance()->getPlayerBaseInfo()->getCharid();
    const int size = list->list_size();
    // With 30 entries only 25 are shown. With 20 entries, houses 21 to 25 get index -1 below.
    if (size != HOUSES)
        CCLog("[ArmyHomeComponent::setMapData]%d houses in the list: %d shown", size, std::min(size, int(HOUSES)));
    for (int i = 0; i < HOUSES; ++i) {
        UI_gang_home_cell_mc_home1* home = house(i + 1);
        if (!home)
            continue;
        if (i >= size) {
            // No entry: a touch on it does nothing.
            home->setUIIntData(-1);
            home->setUIUInt64Data(0);
            home->setUIUInt32Data(0);
            continue;
        }
        const corps::CorpsMember& entry = list->list(i);
        // Character id 0 marks an empty house, which gets the fixed text instead of a name.
        setText(home->getTxt_owner(), entry.charid() != 0 ? entry.playername() : std::string("无人居住"));
        home->setUIUInt64Data(entry.charid());
        home->setUIIntData(i);
        // The countdown bubble is hidden first. Only the own-house branch below can show it again.
        if (home->getMc_discovery())
            home->getMc_discovery()->setVisible(false);
        // Tribute is ready when a gain time is set and has been reached. Gain 1000 with now at
        // 1000 is ready; gain 0 means none.
        if (entry.now_gain_time() != 0 && entry.now_gain_time() <= now) {
            home->setUIUInt32Data(1);
            // playTip returns when a tip with that tag is already attached, so the one-second tick
            // never stacks bubbles.
            playGainTipAnimation(home);
        } else {
            home->removeChildByTag(TAG_GAIN_TIP);
            home->setUIUInt32Data(0);
        }
        if (entry.charid() != 0 && uint64_t(entry.charid()) == self) {
            playMineTipAnimation(home);
            // The unsigned difference is read as signed. Gain 1060 with now at 1000 gives 60. A
            // gain time already passed gives a negative value, and then the countdown is not
            // shown.
            setContributeBarForHome(home, int32_t(entry.now_gain_time() - now));
        } else {
            home->removeChildByTag(TAG_MINE_TIP);
        }
    }
}

std::string ArmyHomeComponent::countdownText(int secondsLeft)
{
    char text[32];
    // The thresholds are strictly greater. 7300 s gives 2 hours, exactly 3600 s gives 60 minutes,
    // and 60 s stays in seconds.
    if (secondsLeft <= 0)
        return "";
    if (secondsLeft > 3600)
        std::snprintf(text, sizeof text, "%d小时", secondsLeft / 3600);
    else if (secondsLeft > 60)
        std::snprintf(text, sizeof text, "%d分钟", secondsLeft / 60);
    else
        std::snprintf(text, sizeof text, "%d秒", secondsLeft);
    return text;
}

void ArmyHomeComponent::setContributeBarForHome(UI_gang_home_cell_mc_home1* home, int secondsLeft)
{
    // Below 1 s the bubble stays hidden, as setMapData left it.
    if (!home || secondsLeft < 1 || !home->getMc_discovery())
        return;
    home->getMc_discovery()->setVisible(true);
    if (auto* timer = home->getMc_discovery()->getMc_discoverytimer())
        setText(timer->getTxt_timer(), countdownText(secondsLeft));
}

void ArmyHomeComponent::playGainTipAnimation(UI_gang_home_cell_mc_home1* home)
{
    playTip(home, "comic_pop_gang.xml", "comic_pop_gang", TAG_GAIN_TIP);
}

void ArmyHomeComponent::playMineTipAnimation(UI_gang_home_cell_mc_home1* home)
{
    playTip(home, "comic_pop_mine.xml", "comic_pop_mine", TAG_MINE_TIP);
}

void ArmyHomeComponent::playTip(UI_gang_home_cell_mc_home1* home, const char* file, const char* name, int tag)
{
    if (!home || home->getChildByTag(tag))
        return;
    // The tip is aligned by matching its own gravity point to the house's. With the house point at
    // (120,80) and the animation's at (30,10), the tip sits at (90,70).
    CCNode* point = home->getChildContainerByName("mc_gravityPoint");
    if (!point) {
        CCLog("[ArmyHomeComponent::playTip]%s has no mc_gravityPoint: no tip", home->getUIName().c_str());
        return;
    }
    INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", file, name);
    INS_Animation* tip = assets ? INS_Animation::createWithAssets(assets) : nullptr;
    if (!tip) {
        CCLog("[ArmyHomeComponent::playTip]sceneObject/%s did not load: no tip", file);
        return;
    }
    const CCPoint own = tip->getPointByName("mc_gravityPoint");
    tip->setPosition(CCPoint(point->getPositionX() - own.x, point->getPositionY() - own.y));
    // The tag lets setMapData remove the tip and lets the check above skip a second copy.
    tip->setTag(tag);
    home->addChild(tip);
    tip->setVisible(true);
    tip->setLoop(0);
    tip->play();
}

void ArmyHomeComponent::onTouchBeginCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && m_scroll)
        m_touchOffset = m_scroll->getContentOffset();
}

void ArmyHomeComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // Any change of offset between begin and end counts as a drag, even a one-point move.
    if (m_scroll && !m_scroll->getContentOffset().equals(m_touchOffset))
        return; // the map was dragged
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    const uint64_t guildId = army()->getArmyInfo()->id();
    if (name == "mc_close") {
        ui->hide("ui_gang_home");
    } else if (name == "btn_home") {
        // The house button's parent is the house widget that carries the owner id, index and
        // tribute flag written by setMapData.
        if (INS_UISprite* home = element->getUISpriteParent())
            onClickHandel(home->getUIUInt64Data(), home->getUIIntData(), home->getUIUInt32Data());
    } else if (name == "btn_communicationopen") {
        ui->show("ui_chat", 100, nullptr, false);
    } else if (name == "btn_hall") {
        if (army()->getHouseIndex() < 0) {
            ConnectionHooks::text(kNeedHouse);
            return;
        }
        corps::ReqOpMemberList req;
        req.set_corpsid(guildId);
        CmdHandler::instance()->send_protomsg(req);
    } else if (name == "mc_shop") {
        if (army()->getHouseIndex() < 0) {
            ConnectionHooks::text(kNeedHouse);
            return;
        }
        // The shop asks for the player's own house detail and the goods list together.
        sendMemberDetail(guildId, uint32_t(MainCharacter::instance()->getPlayerBaseInfo()->getCharid()));
        CmdHandler::instance()->send_protomsg(corps::ReqCorpsGoodList());
    }
}

void ArmyHomeComponent::onClickHandel(uint64_t ownerId, int position, uint32_t tributeReady)
{
    if (position < 0) {
        CCLog("[ArmyHomeComponent::onClickHandel]a house past the end of the list: nothing to do");
        return;
    }
    const int own = army()->getHouseIndex();
    // The selected index is stored before any branch. The house detail page compares it with the
    // own index to choose its own or other view.
    army()->selectHouseIndex = position;
    const uint64_t guildId = army()->getArmyInfo()->id();
    // The player's own house with tribute ready collects it, and nothing else happens.
    if (position == own && tributeReady != 0) {
        corps::ReqGetTribute req;
        req.set_charid(uint32_t(ownerId));
        CmdHandler::instance()->send_protomsg(req);
        return;
    }
    // A player who has a house can only look at occupied houses. Both the owner's detail and the
    // player's own detail are requested, because the detail page reads the player's remaining
    // counts from the own detail.
    if (own >= 0) {
        if (ownerId == 0) {
            ConnectionHooks::reminder(REMINDER_EMPTY_HOUSE);
            return;
        }
        sendMemberDetail(guildId, uint32_t(ownerId));
        sendMemberDetail(guildId, uint32_t(MainCharacter::instance()->getPlayerBaseInfo()->getCharid()));
        army()->isShowHouseDetail = true;
        return;
    }
    // A player without a house who touches an empty house gets the choice box carrying the house
    // index and the guild id. An occupied house gets reminder 7.
    if (ownerId == 0) {
        UIComponentPara* para = new UIComponentPara();
        para->setUInt32Param(unsigned(position));
        para->setUInt64Param(guildId);
        para->setIntParam(26);
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
    } else {
        ConnectionHooks::reminder(REMINDER_OCCUPIED);
    }
}

void ArmyHomeComponent::playGainAnimation()
{
    guild::playGoldDrop(m_layout, "ArmyHomeComponent");
}
