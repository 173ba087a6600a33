/*
 * Runs the battle result page. onShow copies the result parameter into fields and hides every part
 * of the layout. It then chains timers for a win (sound, title, one star effect per earned star,
 * reward or PVP gold) or for a loss (sound, title, fail text, exit hint); each step unschedules
 * itself and schedules the next. Taps count only after onTouchEnableTimerComplete sets
 * touchEnabled. The loss chain and the PVP reward schedule it, and the 8 s timer forces it on any
 * win. A tap on mc_touch reports the result by battle type, ends the battle, hides the page and
 * restores the main screens.
 */
#include "BattleResultComponent.h"

#include <cinttypes>
#include <cstdio>

#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "BattleEndStarAniComponentParam.h"
#include "BattleModule.h"
#include "BattleResultComponentParam.h"
#include "BattleType.h"
#include "CmdHandler.h"
#include "EffectNodes.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "INS_Animation.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "PVPUserManager.h"
#include "PvpCmd.h"
#include "SimpleAudioEngine.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_battle_result.h"
#include "boss.pb.h"

USING_NS_CC;
using zuz1000::INS_UIContainer;

namespace {
const char* const kName = "ui_battleResult";
const int kTutorialStage = 9999;
const int kSoundWin = 16;
const int kSoundLoss = 17;
const int kSoundStar = 19;
const int kSoundGold = 11;
const int kWorldBossSection = 12;
const int kNoListSection = 11;

template <class T>
void sendCmd(const T& cmd)
{
    // The command is sent as its raw bytes, so T must be a plain fixed-size struct.
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

// The outcome's title grows from a tenth to its full size.
void growTitle(INS_UIContainer* title)
{
    if (title == nullptr)
        return;
    title->setVisible(true);
    // Scale 0.1 times 10 over 0.3 s ends at exactly 1.
    title->setScale(0.1f);
    title->runAction(CCScaleBy::create(0.3f, 10.0f));
}

} // namespace

BattleResultComponent::~BattleResultComponent()
{
    // starFlyData is released both here and in onHide; the macro sets it to null, so the second
    // release is skipped.
    CC_SAFE_RELEASE_NULL(starFlyData);
    UI_battle_result::disposeUIAssets();
}

BattleResultComponentParam* BattleResultComponent::record() const
{
    // Null when there is no parameter or it is not a BattleResultComponentParam; every caller
    // checks for this.
    return dynamic_cast<BattleResultComponentParam*>(getComponentParam());
}

void BattleResultComponent::onCreationComplete()
{
    layout = UI_battle_result::create();
    if (layout != nullptr)
        addChild(layout);
}

void BattleResultComponent::centerUIAnchorPoint(INS_UIContainer* node)
{
    if (node == nullptr)
        return;
    const CCSize size = node->getContentSize();
    // Shifting by half the size before centring the anchor keeps a node that had anchor (0, 0) in
    // place: a 100 by 40 node at (10, 20) moves to (60, 40). Scaling and rotation then turn about
    // its middle. A second call on the same node shifts it again.
    node->setPosition(CCPoint(node->getPositionX() + size.width * 0.5f, node->getPositionY() + size.height * 0.5f));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
}

void BattleResultComponent::initUI()
{
    if (layout == nullptr)
        return;
    winNode = layout->getMc_win();
    lostNode = layout->getMc_lost();
    starGroups[0] = layout->getMc_stargroup_0();
    starGroups[1] = layout->getMc_stargroup_1();
    starGroups[2] = layout->getMc_stargroup_2();
    for (INS_UIContainer* node : {static_cast<INS_UIContainer*>(winNode),
                                  static_cast<INS_UIContainer*>(layout->getMc_win_light()),
                                  static_cast<INS_UIContainer*>(lostNode),
                                  static_cast<INS_UIContainer*>(layout->getMc_lost_light()), starGroups[0],
                                  starGroups[1], starGroups[2], static_cast<INS_UIContainer*>(layout->getMc_mvp())})
        centerUIAnchorPoint(node);
    if (layout->getMc_mvp() != nullptr)
        layout->getMc_mvp()->setRotation(20.0f);
    if (layout->getMc_pvp() != nullptr)
        pvpPanelY = static_cast<int>(layout->getMc_pvp()->getPositionY());
}

int BattleResultComponent::plunderGold(unsigned int opponentGold)
{
    // Five percent of the opponent's gold, truncated and capped at 100000: 1,000,000 gold gives
    // 50000, and 3,000,000 gives 100000 instead of 150000.
    const int gold = static_cast<int>(static_cast<float>(opponentGold) * 0.05f);
    return gold >= 100001 ? 100000 : gold;
}

void BattleResultComponent::setComponentParam()
{
    BattleResultComponentParam* r = record();
    if (r == nullptr)
        return;
    battleType = r->battleType;
    fubenID = r->fubenID;
    isWin = r->isWin;
    pkUserID = r->pkUserID;
    starLevel = r->starLevel;
    isSkip = r->isSkip;
    // Worked out at every show: an opponent not known now never shows an
    // earlier battle's gold.
    pvpGold = 0;
    // Gold is looked up only for a win against a user or robot, and only a user the PVP manager
    // holds gives a value; the lookup uses pkUserID even when only robotID is set.
    if (r->isWin && (r->pkUserID != 0 || r->robotID != 0)) {
        if (BaseUser* user = PVPUserManager::instance()->getUser(r->pkUserID))
            pvpGold = plunderGold(user->gold);
    }
}

void BattleResultComponent::setComponentsVisable()
{
    if (layout == nullptr)
        return;
    // Children stay untouchable until onTouchEnableTimerComplete turns them back on.
    layout->setTouchableChildren(false);
    for (CCNode* node : {static_cast<CCNode*>(layout->getMc_win_light()), static_cast<CCNode*>(layout->getMc_lost_light()),
                         static_cast<CCNode*>(winNode), static_cast<CCNode*>(lostNode),
                         static_cast<CCNode*>(starGroups[0]), static_cast<CCNode*>(starGroups[1]),
                         static_cast<CCNode*>(starGroups[2])})
        setShown(node, false);
    // Layered from back to front: back at -5, both lights at -4, reward back at -3, and the touch
    // area at 1000, above all of them.
    const std::pair<CCNode*, int> orders[] = {{layout->getMc_back(), -5},
                                              {layout->getMc_lost_light(), -4},
                                              {layout->getMc_win_light(), -4},
                                              {layout->getMc_reward_back(), -3},
                                              {layout->getMc_touch(), 1000}};
    for (const auto& order : orders) {
        if (order.first != nullptr)
            layout->reorderChild(order.first, order.second);
    }
    UI_battle_result_mc_rewardbar* bar = layout->getMc_rewardbar();
    for (CCNode* node : {static_cast<CCNode*>(layout->getMc_mvp()), static_cast<CCNode*>(bar),
                         static_cast<CCNode*>(bar != nullptr ? bar->getMc_minute() : nullptr),
                         static_cast<CCNode*>(layout->getMc_exit()), static_cast<CCNode*>(layout->getMc_pvp()),
                         static_cast<CCNode*>(layout->getMc_fail()), static_cast<CCNode*>(layout->getMc_reward_back()),
                         static_cast<CCNode*>(layout->getMc_stargift_button()),
                         static_cast<CCNode*>(bar != nullptr ? bar->getMc_icon_gold() : nullptr),
                         static_cast<CCNode*>(bar != nullptr ? bar->getMc_icon_exp() : nullptr)})
        setShown(node, false);
    // The reward texts are emptied so that an earlier result's values are not seen before new ones
    // are set.
    if (bar != nullptr) {
        setText(bar->getTxt_reward(), "");
        setText(bar->getTxt_gold(), "");
        setText(bar->getTxt_exp(), "");
    }
}

void BattleResultComponent::onShow()
{
    setComponentParam();
    setComponentsVisable();
    // Only a win gets the 8 s fallback that enables taps; a loss relies on the last step of its
    // chain.
    if (isWin) {
        updateBattleReward();
        startShowWinUI();
        startRotationLight(layout != nullptr ? layout->getMc_win_light() : nullptr);
        scheduleOnce(schedule_selector(BattleResultComponent::setTouchEnableAlwaysAfterTimes), 8.0f);
    } else {
        startShowLoseUI();
        startRotationLight(layout != nullptr ? layout->getMc_lost_light() : nullptr);
    }
}

void BattleResultComponent::startRotationLight(INS_UIContainer* light)
{
    if (light == nullptr)
        return;
    light->stopAllActions();
    // Stopping all actions first keeps a repeated show from stacking a second endless rotation;
    // the light makes one full turn every 5 s.
    light->runAction(CCRepeatForever::create(CCRotateBy::create(5.0f, 360.0f)));
    light->setVisible(true);
}

// ---- win ----

void BattleResultComponent::startShowWinUI()
{
    BGMManager::playSoundOnce(kSoundWin);
    scheduleOnce(schedule_selector(BattleResultComponent::onShowWinUITimerComplete), 0.5f);
}

void BattleResultComponent::onShowWinUITimerComplete(float)
{
    unschedule(schedule_selector(BattleResultComponent::onShowWinUITimerComplete));
    if (layout == nullptr)
        return;
    growTitle(winNode);
    showWinStar();
}

void BattleResultComponent::showWinStar()
{
    BattleResultComponentParam* r = record();
    const int s = r != nullptr ? r->starLevel : 0;
    // A win with no stars skips the stars and shows the reward at once.
    if (s < 1) {
        showWinReward(0);
        return;
    }
    // Stars come 0.4 s apart from 0.8 s, and the reward comes 1 s after the last one: 3 stars land
    // at 0.8, 1.2 and 1.6 with the reward at 2.6. A value above 3 still counts as 3.
    scheduleOnce(schedule_selector(BattleResultComponent::showFirstWinStar), 0.8f);
    if (s >= 2)
        scheduleOnce(schedule_selector(BattleResultComponent::showSecondWinStar), 1.2f);
    if (s >= 3)
        scheduleOnce(schedule_selector(BattleResultComponent::showThirdWinStar), 1.6f);
    const float reward = s == 1 ? 1.8f : (s == 2 ? 2.2f : 2.6f);
    scheduleOnce(schedule_selector(BattleResultComponent::showWinReward), reward);
}

void BattleResultComponent::showFirstWinStar(float)
{
    unschedule(schedule_selector(BattleResultComponent::showFirstWinStar));
    BGMManager::playSoundOnce(kSoundStar);
    flayStar(1);
}

void BattleResultComponent::showSecondWinStar(float)
{
    unschedule(schedule_selector(BattleResultComponent::showSecondWinStar));
    BGMManager::playSoundOnce(kSoundStar);
    flayStar(2);
}

void BattleResultComponent::showThirdWinStar(float)
{
    unschedule(schedule_selector(BattleResultComponent::showThirdWinStar));
    BGMManager::playSoundOnce(kSoundStar);
    flayStar(3);
}

void BattleResultComponent::flayStar(int star)
{
    if (layout == nullptr)
        return;
    // Star n (1 to 3) lands on container mc_stargroup_{n-1}; the effect takes that container's
    // position and anchor.
    INS_UIContainer* place = layout->getChildContainerByName("mc_stargroup_" + std::to_string(star - 1));
    if (place == nullptr)
        return;
    SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/xingxingchuxian.ccbi");
    if (effect == nullptr) {
        CCLog("[BattleResultComponent::flayStar]no effect from ccb/xingxingchuxian.ccbi");
        return;
    }
    effect->setPosition(place->getPosition());
    effect->setAnchorPoint(place->getAnchorPoint());
    layout->addChild(effect);
    // The tag carries the star number to completedAnimationSequenceNamed, which shows the matching
    // star group when the effect ends.
    effect->setTag(star);
    effect->setAniDelegate(this);
}

void BattleResultComponent::completedAnimationSequenceNamed(AnimateNode* node, const char*, bool, bool)
{
    if (node == nullptr || layout == nullptr)
        return;
    const int star = node->getTag();
    // Any other tag shows nothing.
    if (star >= 1 && star <= 3)
        setShown(layout->getChildContainerByName("mc_stargroup_" + std::to_string(star - 1)), true);
}

void BattleResultComponent::showWinReward(float)
{
    unschedule(schedule_selector(BattleResultComponent::showWinReward));
    if (layout == nullptr)
        return;
    // A PVP win shows the gold panel and enables taps after 1 s. Other wins show the reward back
    // and bar with every slot hidden, then run setRewardPosition after 0.5 s.
    if (battleType == BattleType_PVP) {
        showPVPWinGold();
        scheduleOnce(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete), 1.0f);
        BGMManager::playSoundOnce(kSoundGold);
        return;
    }
    setShown(layout->getMc_reward_back(), true);
    setShown(layout->getMc_rewardbar(), true);
    for (int i = 0; i < rewardSlotCount; ++i)
        setShown(rewardSlot(i), false);
    scheduleOnce(schedule_selector(BattleResultComponent::setRewardPosition), 0.5f);
}

void BattleResultComponent::showPVPWinGold()
{
    UI_battle_result_mc_pvp* panel = layout != nullptr ? layout->getMc_pvp() : nullptr;
    if (panel != nullptr) {
        if (panel->getTxt_gold() != nullptr)
            panel->getTxt_gold()->setString(std::to_string(pvpGold));
        // The panel starts 500 above its home and eases back down over 0.8 s.
        panel->setPositionY(static_cast<float>(pvpPanelY + 500));
        panel->setVisible(true);
        panel->runAction(CCEaseExponentialOut::create(CCMoveBy::create(0.8f, CCPoint(0.0f, -500.0f))));
    }
    // The gold rain is added only for a PVP win, starting from the top middle of the screen.
    if (battleType == BattleType_PVP && isWin) {
        if (GoldDropNode* rain = AnimateActionManager::instance()->createAniNode<GoldDropNode>("ccb/jinbidiaoluo02.ccbi")) {
            const CCSize win = CCDirector::sharedDirector()->getWinSize();
            rain->setPosition(CCPoint(win.width * 0.5f, win.height));
            addChild(rain);
        }
    }
}

void BattleResultComponent::setTouchEnableAlwaysAfterTimes(float)
{
    unschedule(schedule_selector(BattleResultComponent::setTouchEnableAlwaysAfterTimes));
    // The PVP 1 s timer, if it is still pending, is dropped, because taps are enabled here
    // directly.
    unschedule(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete));
    onTouchEnableTimerComplete(0);
}

// ---- loss ----

void BattleResultComponent::startShowLoseUI()
{
    BGMManager::playSoundOnce(kSoundLoss);
    // Loss chain: title at 0.5 s, fail text 0.5 s later, exit hint 0.5 s after that, and taps 0.1
    // s later, 1.6 s in all.
    scheduleOnce(schedule_selector(BattleResultComponent::onShowLoseUIComplete), 0.5f);
}

void BattleResultComponent::onShowLoseUIComplete(float)
{
    unschedule(schedule_selector(BattleResultComponent::onShowLoseUIComplete));
    if (layout == nullptr)
        return;
    growTitle(lostNode);
    scheduleOnce(schedule_selector(BattleResultComponent::showLostUIAffterScale), 0.5f);
}

void BattleResultComponent::showLostUIAffterScale(float)
{
    unschedule(schedule_selector(BattleResultComponent::showLostUIAffterScale));
    if (layout == nullptr)
        return;
    UI_battle_result_mc_fail* fail = layout->getMc_fail();
    if (fail != nullptr) {
        // The fixed hint lines are set first. For a world boss section they are replaced: the
        // first line shows the player's boss damage and the second is emptied.
        setText(fail->getTxt_fail(), "升级英雄，收集装备");
        setText(fail->getTxt_fail2(), "打得他们起不了床～");
        FubenManager* campaign = FubenManager::instance();
        FubenInfo* stage = campaign->getFubenInfo(fubenID);
        SectionInfo* section = stage != nullptr ? campaign->getSectionInfo(stage->sectionId) : nullptr;
        if (section != nullptr && section->config != nullptr && section->config->sectionType == kWorldBossSection) {
            char line[64];
            // snprintf cuts the line at 63 bytes if it runs long.
            std::snprintf(line, sizeof line, "你造成了%llu伤害",
                          static_cast<unsigned long long>(campaign->getWorldBossUserInfo().hurtvalue()));
            setText(fail->getTxt_fail(), line);
            setText(fail->getTxt_fail2(), "");
        }
        fail->setVisible(true);
    }
    setShown(layout->getMc_reward_back(), false);
    scheduleOnce(schedule_selector(BattleResultComponent::startShowExitText), 0.5f);
}

void BattleResultComponent::startShowExitText(float)
{
    unschedule(schedule_selector(BattleResultComponent::startShowExitText));
    if (layout == nullptr)
        return;
    setShown(layout->getMc_exit(), true);
    scheduleOnce(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete), 0.1f);
}

// ---- touch ----

void BattleResultComponent::onTouchEnableTimerComplete(float)
{
    unschedule(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete));
    touchEnabled = true;
    if (layout != nullptr)
        layout->setTouchableChildren(true);
}

void BattleResultComponent::sendBattleResultToServer()
{
    BattleResultComponentParam* r = record();
    // A missing parameter and the tutorial stage 9999 report nothing.
    if (r == nullptr || r->fubenID == kTutorialStage)
        return;
    FubenManager* campaign = FubenManager::instance();
    UIManager* ui = UIManager::sharedDirector();
    const int stars = r->starLevel;
    // PVP and CampWar send their own end commands. FuWen, SectionPK and NewFuWen report through
    // fubenEnd with sendWin and skip false. Athletics sends the result by character id. Every
    // other type passes the record's sendWin and skip flags and clears a running race time.
    switch (r->battleType) {
    case BattleType_PVP: {
        Cmd::stReqPvpEnd end = Cmd::makeCmd<Cmd::stReqPvpEnd>();
        end.userId = r->pkUserID;
        end.robotId = r->robotID;
        end.starLevel = static_cast<uint32_t>(stars);
        sendCmd(end);
        break;
    }
    case BattleType_FuWen:
    case BattleType_SectionPK:
        campaign->fubenEnd(r->battleType, r->fubenID, stars, false, false, true);
        break;
    case BattleType_CampWar: {
        Cmd::stReqWarEnd end = Cmd::makeCmd<Cmd::stReqWarEnd>();
        end.userId = r->pkUserID;
        end.starLevel = static_cast<uint32_t>(stars);
        sendCmd(end);
        // CampWar also asks for new camp info right after its end command.
        sendCmd(Cmd::makeCmd<Cmd::stReqWarCampInfo>());
        break;
    }
    case BattleType_NewFuWen:
        campaign->fubenEnd(r->battleType, r->fubenID, stars, false, false, true);
        ui->show("ui_newTowerSection", 0, nullptr, true);
        break;
    case BattleType_Athletics: {
        Cmd::stRetCompeteResult end = Cmd::makeCmd<Cmd::stRetCompeteResult>();
        end.charId = MainCharacter::instance()->getPlayerBaseInfo()->getCharid();
        end.starLevel = static_cast<uint32_t>(stars);
        sendCmd(end);
        ui->show("ui_athletics", 0, nullptr, true);
        break;
    }
    default:
        campaign->fubenEnd(r->battleType, r->fubenID, stars, r->sendWin, r->isSkip, true);
        if (campaign->getRaceTime() != 0)
            campaign->setRaceTime(0);
        break;
    }
}

void BattleResultComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr || sprite->getUIName() != "mc_touch" || !touchEnabled)
        return;
    // The result is reported before the battle ends and the page hides; the user status goes back
    // to normal last, in both branches.
    sendBattleResultToServer();
    BattleModule::endBattle();
    UIManager* ui = UIManager::sharedDirector();
    ui->hide(kName);
    MainCharacter* me = MainCharacter::instance();
    // A player without a created role leaves through firstExitBattle instead of the main screens.
    if (me->roleNotCreated) {
        me->firstExitBattle();
    } else {
        ui->show("ui_mainUI", -100, nullptr, true);
        ui->show("ui_mainbutton", 99, nullptr, true);
        ui->show("ui_playerInfo", 0, nullptr, true);
        ui->show("ui_stargift_button", 0, nullptr, true);
        FubenManager* campaign = FubenManager::instance();
        UICompoment* stageList = ui->getUICompomentPtrByName("ui_fuben_normal");
        SectionInfo* section = campaign->_curSectionInfo;
        // The stage list reopens with its earlier int parameter only when all of these hold: a PK,
        // normal or race battle, a nonzero current equip id, a current section that is not of type
        // 11, and isRetHeroComponent false.
        const bool stageKind = battleType == BattleType_PK || battleType == BattleType_Normal ||
                               battleType == BattleType_Race;
        if (stageList != nullptr && campaign->getCurEquipID() != 0 && section != nullptr &&
            (section->config == nullptr || section->config->sectionType != kNoListSection) && stageKind &&
            !campaign->isRetHeroComponent()) {
            UIComponentPara* para = new UIComponentPara();
            para->setIntParam(stageList->getComponentParam() != nullptr ? stageList->getComponentParam()->getIntParam()
                                                                         : 0);
            ui->show("ui_fuben_normal", 0, para, true);
        }
        // For PK and normal stages, a win shows the stage's end dialog and clears a matching
        // last-lost stage; a loss records the stage as last lost and sends the fail command with
        // step 1.
        if (battleType == BattleType_PK || battleType == BattleType_Normal) {
            if (isWin) {
                campaign->showBattleEndDailog(fubenID);
                if (me->lastLostFubenID == fubenID)
                    me->lastLostFubenID = 0;
            } else {
                me->lastLostFubenID = fubenID;
                Cmd::stReqBattleFailCmd fail = Cmd::makeCmd<Cmd::stReqBattleFailCmd>();
                fail.step = 1;
                fail.stageId = static_cast<uint32_t>(fubenID);
                sendCmd(fail);
            }
        }
    }
    me->setUserStatus(USER_STATUS_NORMAL);
}

void BattleResultComponent::onHide()
{
    // Every timer and action is dropped, so a chain cut short by hiding never runs later;
    // starButtonUpdated is reset for the next show.
    CC_SAFE_RELEASE_NULL(starFlyData);
    stopAllActions();
    unscheduleAllSelectors();
    CocosDenshion::SimpleAudioEngine::sharedEngine()->stopAllEffects();
    // The next queued post-battle page is shown as this one hides.
    FubenEndUIManager::instance()->showNextComponent();
    starButtonUpdated = 0;
}
