/*
 * Shows the world map screen: a horizontal scroll view whose container is the tiled background
 * with the chapter map on it. initUI sets the map scale and builds the background, the map and the
 * snow, starting with one screen of content. Each onShow redraws every chapter point and road from
 * the chapter table and FubenManager, then widens the scroll content to the current chapter's
 * screen count. A tap on a point, told apart from a drag by the content offset saved at touch
 * begin, opens the chapter's screen or sends its request by chapter type. Bubble animations over
 * the points mark discoveries and finished tasks, and discoveryAnimations holds them by chapter
 * id.
 */
#include "MainComponent.h"

#include <cfloat>
#include <cstdint>

#include "ActivityCmd.h"
#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "BigMapBGContainer.h"
#include "CmdHandler.h"
#include "DialogCmd.h"
#include "EffectNodes.h"
#include "FubenCmd.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_TableView.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "TaskManager.h"
#include "UIManager.h"
#include "UI_bigmap.h"
#include "boss.pb.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kTiles[] = {
    "bigmap/img_map_close_1.pvr.ccz", "bigmap/img_map_close_2.pvr.ccz", "bigmap/img_map_close_3.pvr.ccz",
    "bigmap/img_map_close_4.pvr.ccz", "bigmap/img_map_close_5.pvr.ccz", "bigmap/img_map_close_6.pvr.ccz",
    "bigmap/img_map_close_7.pvr.ccz", "bigmap/img_map_close_8.pvr.ccz",
};

UI_bigmap_mc_point_12* pointOf(INS_UIContainer* point)
{
    // Null for any container that is not a chapter point, so callers test the result.
    return dynamic_cast<UI_bigmap_mc_point_12*>(point);
}

} // namespace

MainComponent::~MainComponent()
{
    UI_bigmap::disposeUIAssets();
    sectionUI = nullptr;
    discoveryAnimations.clear();
}

void MainComponent::onCreationComplete()
{
    BGMManager::instance()->playBackgroundMusicInScence(2);
}

void MainComponent::initUI()
{
    GlobleSession* session = GlobleSession::instance();
    mapHeight = kMapHeight;
    mapWidth = kFullMapWidth;
    float lift = 0;
    // Screen type 1 shrinks the map to 0.9 and lifts the view by 140. This must run before
    // BigMapBGContainer::create, which reads the X scale for its tile width.
    if (session->screenType == 1) {
        session->bigMapScaleX = 0.9f;
        session->bigMapScaleY = 0.9f;
        // The scroll limit shrinks with the map: a full width of 1000 becomes 900.
        mapWidth = static_cast<int>(static_cast<float>(mapWidth) * session->bigMapScaleX);
        lift = 140.0f;
    }
    const CCSize window = CCDirector::sharedDirector()->getWinSize();

    std::vector<std::string> tiles(std::begin(kTiles), std::end(kTiles));
    bgContainer = BigMapBGContainer::create(tiles);
    bgContainer->setAnchorPoint(CCPoint(0, 0));
    sectionUI = UI_bigmap::create();
    bgContainer->addChild(sectionUI);
    // The first move builds tiles 0 to 2; the second needs no rebuild.
    bgContainer->setPositionX(20);
    bgContainer->setPositionX(0);

    scrollView = INS_ScrollView::create(CCSize(window.width, kMapHeight));
    scrollView->setDirection(extension::kCCScrollViewDirectionHorizontal);
    // Every offset, dragged or set, stays between the ends.
    scrollView->setOverScroll(false);
    addChild(scrollView);

    sectionUI->setPositionY(sectionUI->getPositionY() - (window.height - kMapHeight) * session->bigMapScaleY);
    sectionUI->setScaleX(session->bigMapScaleX);
    sectionUI->setScaleY(session->bigMapScaleY);

    scrollView->setContainer(bgContainer);
    // Touch stays off until onShow turns it on.
    scrollView->setTouchEnabled(false);
    scrollView->setPositionY(lift + (window.height - kMapHeight));

    addSnowEffect();
    // One screen until updateQuestSectionList learns the current chapter's screen count.
    setScrollViewSize(1);
}

void MainComponent::onShow()
{
    if (scrollView)
        scrollView->setTouchEnabled(true);
    updateQuestSectionList();
    UIManager::sharedDirector()->show("ui_stargift_button", 0, nullptr, false);
}

void MainComponent::onHide()
{
    if (scrollView)
        scrollView->setTouchEnabled(false);
    UIManager::sharedDirector()->hide("ui_stargift_button");
}

INS_UIContainer* MainComponent::getSectionUI()
{
    return sectionUI;
}

void MainComponent::setScrollViewSize(int screens)
{
    if (!scrollView)
        return;
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    if (screens < 1)
        screens = 1;
    int content = static_cast<int>(width);
    if (screens > 1) {
        // A 960-point window with 3 screens at scale 0.9 gives 2592, capped at mapWidth. One
        // screen is the unscaled window width, and a count below 1 counts as 1.
        content = static_cast<int>(static_cast<float>(screens) * width * GlobleSession::instance()->bigMapScaleX);
        if (content > mapWidth)
            content = mapWidth;
    }
    scrollView->setContentSize(CCSize(static_cast<float>(content), mapHeight));
}

void MainComponent::setSectionContentSize()
{
    FubenManager* campaign = FubenManager::instance();
    // Without the current chapter's info, the content size stays as it was.
    if (campaign->getSectionInfo(campaign->getCurrentSectionId()))
        setScrollViewSize(campaign->getMapScreenCount());
}

void MainComponent::updateQuestSectionList()
{
    if (!sectionUI)
        return;
    // Hiding first means a place ends up visible only if refreshPoint shows it again.
    hideAllPlaces();
    for (const Table_questSectionConfig* row : Table_Manager::sharedDirector()->getTable_questSectionConfigList())
        if (row)
            refreshPoint(row);
    setSectionContentSize();
    FubenManager::instance()->SectionListTimeCounter();
}

void MainComponent::hideAllPlaces()
{
    // The map has more points and roads than the table has chapters: each chapter row shows its
    // own again, so a place no chapter fills (no ring, no plate, no tap that does nothing) stays hidden.
    CCArray* children = sectionUI->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        INS_UIContainer* place = dynamic_cast<INS_UIContainer*>(children->objectAtIndex(i));
        if (!place)
            continue;
        const std::string name = place->getUIName();
        // compare with the prefix length matches names that begin with the prefix; shorter names
        // never match.
        if (name.compare(0, 9, "mc_point_") == 0 || name.compare(0, 8, "mc_road_") == 0)
            place->setVisible(false);
    }
}

void MainComponent::refreshPoint(const Table_questSectionConfig* row)
{
    FubenManager* campaign = FubenManager::instance();
    SectionInfo* chapter = campaign->getSectionInfo(row->id);
    // A chapter FubenManager does not know, or one with id 0, leaves its point hidden from
    // hideAllPlaces.
    if (!chapter || chapter->sectionId == 0)
        return;
    UI_bigmap_mc_point_12* point = pointOf(sectionUI->getChildContainerByName(row->mapPointName));
    if (!point) {
        CCLog("[MainComponent::updateQuestSectionList]chapter %d names no point %s", row->id, row->mapPointName.c_str());
        return;
    }
    INS_UIContainer* road = sectionUI->getChildContainerByName(row->roadName);
    // An empty road name means a chapter without a road, so it is not logged.
    if (!road && !row->roadName.empty())
        CCLog("[MainComponent::updateQuestSectionList]chapter %d names no road %s", row->id, row->roadName.c_str());

    point->setTouchable(false);
    // onTouchEndCompoment reads this chapter back from the tapped marker's parent.
    point->setUIData(chapter);
    if (point->getTxt_sectionname())
        point->getTxt_sectionname()->setString(row->name);
    if (UI_bigmap_mc_discovery_41* discovery = point->getMc_discovery()) {
        // Type 11 chapters keep their discovery container, which playTaskFinishedAnimation fills,
        // with its timer hidden; other types hide the container.
        if (row->sectionType == 11)
            setShown(discovery->getMc_discoverytimer(), false);
        else
            discovery->setVisible(false);
        if (discovery->getMc_discoverytimer())
            setShown(discovery->getMc_discoverytimer()->getMc_bar(), false);
    }
    // Every refresh starts from the plain look with no level label; only the preview below greys
    // the point.
    setCompontet(row->mapPointName, kShaderEffectNone);
    setShown(point->getTxt_levellimit(), false);

    const int level = static_cast<int>(MainCharacter::instance()->getlevel());
    const bool prerequisiteMet =
        row->prerequisiteChapterId == 0 || campaign->getSectionStatus(row->prerequisiteChapterId) != 0;
    // Unlocked means the prerequisite chapter has a nonzero status or there is none, and the level
    // is reached.
    if (prerequisiteMet && level >= chapter->needLevel) {
        setShown(point, true);
        setShown(road, true);
        if (row->id == campaign->getCurrentSectionId()) {
            setShown(point->getMc_point_ed(), true);
            INS_UIContainer* ing = point->getMc_point_ing();
            // A current chapter with nonzero status shows only the done marker. With status 0 it
            // shows the in-progress marker with the focus flag, which playFocusAnimation adds only
            // once.
            if (chapter->status != 0) {
                setShown(ing, false);
                if (ing && ing->getChildByTag(kFocusTag))
                    ing->removeChildByTag(kFocusTag);
            } else {
                setShown(ing, true);
                playFocusAnimation(point);
            }
        } else {
            setShown(point->getMc_point_ing(), false);
            setShown(point->getMc_point_ed(), true);
        }
        return;
    }

    // A locked chapter stays hidden unless it is the preview.
    setShown(point, false);
    setShown(road, false);
    // The chapter right after the current one shows as a greyed preview.
    SectionInfo* before = campaign->getSectionInfo(row->prerequisiteChapterId);
    if (!before)
        return;
    const int beforePrerequisite = before->config ? before->config->prerequisiteChapterId : 99;
    if (beforePrerequisite != 0 && campaign->getSectionStatus(beforePrerequisite) == 0)
        return;
    // A preview needs its prerequisite to be unlocked itself and to be the current chapter.
    if (before->sectionId != campaign->getCurrentSectionId())
        return;
    setShown(point, true);
    setCompontet(row->mapPointName, kShaderEffectGray);
    setShown(road, true);
    setShown(point->getMc_point_ing(), false);
    // Below the needed level, the name is blanked and the level label shows the needed level
    // instead.
    if (level < chapter->needLevel) {
        if (point->getTxt_sectionname())
            point->getTxt_sectionname()->setString("");
        if (INS_ImageLabel* limit = point->getTxt_levellimit()) {
            limit->setString("Lv" + std::to_string(chapter->needLevel) + "开放");
            limit->setVisible(true);
        }
    }
}

void MainComponent::setCompontet(const std::string& pointName, ShaderEffect effect)
{
    UI_bigmap_mc_point_12* point = sectionUI ? pointOf(sectionUI->getChildContainerByName(pointName)) : nullptr;
    // Only the done marker's default image takes the effect; a missing point or marker is skipped.
    if (!point || !point->getMc_point_ed())
        return;
    setNodeEffect(point->getMc_point_ed()->getMc_point_ed_defaultName_0(), effect);
}

void MainComponent::onTouchBeginCompoment(CCTouch* touch, CCEvent*)
{
    // Saved so that onTouchEndCompoment can tell a tap from a drag.
    if (touch && scrollView)
        touchBeginOffset = scrollView->getContentOffset();
}

void MainComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // Any scroll during the touch makes it a drag, not a tap.
    if (scrollView && !scrollView->getContentOffset().equals(touchBeginOffset))
        return;
    const std::string name = element->getUIName();
    // Only a point's markers and discovery container count; their parent is the point whose data
    // refreshPoint set.
    if (name != "mc_point_ing" && name != "mc_point_ed" && name != "mc_discovery")
        return;
    INS_UISprite* point = element->getUISpriteParent();
    SectionInfo* chapter = point ? static_cast<SectionInfo*>(const_cast<void*>(point->getUIData())) : nullptr;
    if (!chapter || !chapter->config)
        return;
    FubenManager* campaign = FubenManager::instance();
    const Table_questSectionConfig* row = chapter->config;
    // The unlock rules of refreshPoint are checked again at tap time, each failure with its own
    // reminder.
    if (row->prerequisiteChapterId != 0 && campaign->getSectionStatus(row->prerequisiteChapterId) == 0) {
        ScrollMessageManager::sharedDirector()->showReminder(88);
        return;
    }
    if (static_cast<int>(MainCharacter::instance()->getlevel()) < chapter->needLevel) {
        ScrollMessageManager::sharedDirector()->showReminder(89);
        return;
    }
    // Set before the dispatch so that the screens and replies below find the tapped chapter.
    campaign->_curSectionInfo = chapter;
    CmdHandler* net = CmdHandler::instance();
    UIManager* ui = UIManager::sharedDirector();
    // Type 11 shows the task screen before sending its request, while type 10 sends first; all
    // other types go to onTouchQuestSection.
    switch (row->sectionType) {
    case 8:
        ui->show("ui_tower", 0, nullptr, true);
        break;
    case 9: {
        Cmd::stReqOpenSunShine cmd = Cmd::makeCmd<Cmd::stReqOpenSunShine>();
        net->sendcmd(&cmd, sizeof cmd);
        break;
    }
    case 10: {
        Cmd::stReqNewFubenInfo cmd = Cmd::makeCmd<Cmd::stReqNewFubenInfo>();
        net->sendcmd(&cmd, sizeof cmd);
        ui->show("ui_newTower", 0, nullptr, true);
        break;
    }
    case 11: {
        ui->show("ui_task", 0, nullptr, true);
        Cmd::stReqTaskInfo cmd = Cmd::makeCmd<Cmd::stReqTaskInfo>();
        net->sendcmd(&cmd, sizeof cmd);
        break;
    }
    case 12:
        net->send_protomsg(boss::ReqWorldBossInfo());
        break;
    default:
        onTouchQuestSection(chapter);
        break;
    }
}

void MainComponent::onTouchQuestSection(SectionInfo* chapter)
{
    if (!chapter || !chapter->config || chapter->config->sectionType == 11)
        return;
    FubenManager* campaign = FubenManager::instance();
    // Equip id is reset before either the normal screen or the reward claim.
    campaign->setCurEquipID(0);
    if (chapter->discoveryOpenTime == 0) {
        UIManager::sharedDirector()->show("ui_fuben_normal", 0, nullptr, true);
        return;
    }
    FubenInfo* discovery = campaign->getDiscoveryFuben(chapter);
    const int64_t duration = FubenManager::getDiscoverLimitTime(discovery, chapter);
    const int64_t now = GameTime::instance()->getTimestamp();
    // The reward is claimed only once the discovery time has passed. A discovery opened at 1000
    // with a limit of 3600 opens the normal screen for taps before 4600; later taps claim the
    // reward.
    if (!discovery || now < static_cast<int64_t>(chapter->discoveryOpenTime) + duration) {
        UIManager::sharedDirector()->show("ui_fuben_normal", 0, nullptr, true);
        return;
    }
    campaign->getDiscoveryReward(static_cast<uint32_t>(chapter->sectionId), static_cast<uint32_t>(discovery->fubenId));
    BGMManager::playSoundOnce(11);
}

void MainComponent::onTouchEndCompoment(CCTouch* touch, CCEvent*)
{
    if (!touch)
        return;
    // Only gold bubbles are hit-tested; the first hit wins, and bubbles without a parent are
    // skipped.
    for (auto& entry : discoveryAnimations) {
        INS_Animation* bubble = entry.second.goldAnimation;
        if (!bubble || !bubble->getParent())
            continue;
        // The touch is converted into the discovery container's space before the bound test.
        const CCPoint at = bubble->getParent()->convertToNodeSpace(touch->getLocation());
        if (!bubble->getBound().containsPoint(at))
            continue;
        // The discovery container's parent is the chapter point that carries the SectionInfo.
        INS_UISprite* point = dynamic_cast<INS_UISprite*>(bubble->getParent()->getParent());
        if (point && point->getUIData()) {
            onTouchQuestSection(static_cast<SectionInfo*>(const_cast<void*>(point->getUIData())));
            return;
        }
    }
}

INS_Animation* MainComponent::makeBubble(INS_UIContainer* discovery, const char* file, const char* name)
{
    INS_UIContainer* anchor = discovery ? discovery->getChildContainerByName("mc_gravityPoint") : nullptr;
    if (!anchor)
        return nullptr;
    INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", file, name);
    INS_Animation* bubble = assets ? INS_Animation::createWithAssets(assets) : nullptr;
    if (!bubble) {
        CCLog("[MainComponent::makeBubble]no animation %s in sceneObject/%s", name, file);
        return nullptr;
    }
    const CCPoint own = bubble->getPointByName("mc_gravityPoint");
    // Aligns the bubble's own gravity point with the container's anchor: an anchor at (50, 30) and
    // an own point at (10, 5) place the bubble at (40, 25).
    bubble->setPosition(CCPoint(anchor->getPositionX() - own.x, anchor->getPositionY() - own.y));
    discovery->addChild(bubble);
    return bubble;
}

void MainComponent::playDiscoveryAnimation(SectionInfo* chapter, INS_UIContainer* discovery, int kind)
{
    if (!chapter)
        return;
    const unsigned id = static_cast<unsigned>(chapter->sectionId);
    INS_Animation* bubble = nullptr;
    auto it = discoveryAnimations.find(id);
    if (it != discoveryAnimations.end()) {
        // On a change of kind, the bubble of the other kind is stopped. The entry then has no
        // bubble of this kind, so a new one is made and the entry is rewritten below.
        if (it->second.kind != kind)
            stopDiscoveryAnimation(chapter, discovery, kind);
        bubble = kind == 2 ? it->second.goldAnimation : it->second.discoveryAnimation;
    }
    if (!bubble) {
        bubble = kind == 2 ? makeBubble(discovery, "comic_pop_gold.xml", "comic_pop_gold")
                           : makeBubble(discovery, "comic_pop_discovery.xml", "comic_pop_discovery");
        if (!bubble)
            return;
        // The entry keeps only the bubble just made; the other kind's pointer is cleared.
        stDiscoveryInfo& entry = discoveryAnimations[id];
        entry.goldAnimation = kind == 2 ? bubble : nullptr;
        entry.discoveryAnimation = kind == 2 ? nullptr : bubble;
        entry.kind = kind;
    }
    // A bubble that is already playing is left as it is.
    if (!bubble->isPlaying()) {
        bubble->setVisible(true);
        bubble->setLoop(0);
        bubble->play();
    }
}

void MainComponent::stopDiscoveryAnimation(SectionInfo* chapter, INS_UIContainer*, int kind)
{
    if (!chapter)
        return;
    auto it = discoveryAnimations.find(static_cast<unsigned>(chapter->sectionId));
    if (it == discoveryAnimations.end())
        return;
    // Stops the kind other than the one given, which is the kind being replaced.
    INS_Animation* other = kind == 2 ? it->second.discoveryAnimation : it->second.goldAnimation;
    if (other && other->isPlaying()) {
        other->stop();
        other->setVisible(false);
    }
}

void MainComponent::delayPlayCommTaskAnimation()
{
    // The task state is checked two seconds later, not now.
    scheduleOnce(schedule_selector(MainComponent::playCommTaskFinishedAnimation), 2.0f);
}

void MainComponent::playCommTaskFinishedAnimation(float)
{
    unschedule(schedule_selector(MainComponent::playCommTaskFinishedAnimation));
    if (TaskManager::instance()->hasFinishedCommTask())
        playTaskFinishedAnimation();
    else
        stopTaskFinishedAnimation();
}

void MainComponent::playTaskFinishedAnimation()
{
    if (!sectionUI)
        return;
    FubenManager* campaign = FubenManager::instance();
    const Table_questSectionConfig* bounty = nullptr;
    // The first type 11 row whose prerequisite has a nonzero status gives the point; with no such
    // row, no bubble appears.
    for (const Table_questSectionConfig* row : Table_Manager::sharedDirector()->getTable_questSectionConfigList())
        if (row && row->sectionType == 11 && campaign->getSectionStatus(row->prerequisiteChapterId) != 0) {
            bounty = row;
            break;
        }
    UI_bigmap_mc_point_12* point = bounty ? pointOf(sectionUI->getChildContainerByName(bounty->mapPointName)) : nullptr;
    UI_bigmap_mc_discovery_41* discovery = point ? point->getMc_discovery() : nullptr;
    if (!discovery)
        return;
    discovery->setVisible(true);
    setShown(discovery->getMc_discoverytimer(), false);
    // A playing bubble is kept; a stopped one is not restarted, and a new bubble is added instead.
    if (taskAnimation && taskAnimation->isPlaying())
        return;
    INS_Animation* bubble = makeBubble(discovery, "comic_pop_task.xml", "comic_pop_task");
    if (!bubble)
        return;
    taskAnimation = bubble;
    bubble->setVisible(true);
    bubble->setLoop(0);
    bubble->play();
}

void MainComponent::stopTaskFinishedAnimation()
{
    if (taskAnimation && taskAnimation->isPlaying()) {
        taskAnimation->stop();
        taskAnimation->setVisible(false);
    }
}

void MainComponent::addSnowEffect()
{
    if (!sectionUI || !sectionUI->getMc_gravityPoint_snow())
        return;
    SoulLevelUp* snow = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/dituxiaxue.ccbi");
    if (!snow)
        return;
    snow->setPosition(CCPoint(0, 0));
    snow->autoRemove = false;
    sectionUI->getMc_gravityPoint_snow()->addChild(snow);
}

void MainComponent::playFocusAnimation(UI_bigmap_mc_point_12* point)
{
    INS_UIContainer* ing = point ? point->getMc_point_ing() : nullptr;
    // The tag keeps one focus flag per marker; refreshPoint removes it by the same tag once the
    // chapter is done.
    if (!ing || ing->getChildByTag(kFocusTag))
        return;
    SoulLevelUp* flag = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/dituqizi_a.ccbi");
    if (!flag)
        return;
    const CCSize size = ing->getContentSize();
    flag->setPosition(CCPoint(size.width / 2, size.height / 2));
    flag->autoRemove = false;
    // Z -1 puts the flag behind the marker's own children, centred on the marker.
    ing->addChild(flag, -1, kFocusTag);
}

void MainComponent::addDiscoverAnimate()
{
    FubenManager* campaign = FubenManager::instance();
    SectionInfo* chapter = campaign->getSectionInfo(campaign->getLastDiscoverSectionID());
    if (!chapter || !chapter->config || !sectionUI)
        return;
    INS_UIContainer* point = sectionUI->getChildContainerByName(chapter->config->mapPointName);
    if (!point)
        return;
    SoulLevelUp* flag = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/dituqizi_b.ccbi");
    if (!flag)
        return;
    const CCSize size = point->getContentSize();
    // Centred on the top edge of the last discovered chapter's point.
    flag->setPosition(CCPoint(size.width / 2, size.height));
    point->addChild(flag);
}
