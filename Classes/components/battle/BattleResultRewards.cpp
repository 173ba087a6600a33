// The result screen's win rewards: the reward slots, the reward line and the
// star-gift progress with its star flights.
#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AthleticsManager.h"
#include "BattleEndStarAniComponentParam.h"
#include "BattleResultComponent.h"
#include "BattleType.h"
#include "EffectNodes.h"
#include "FubenManager.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "PVPUserManager.h"
#include "Table_Manager.h"
#include "TaskManager.h"
#include "UI_battle_result.h"
#include "message.pb.h"

// Declarations kept file-local: only this file's helpers and member functions use them.
USING_NS_CC;
using zuz1000::INS_UIContainer;

namespace {
// A fubenID equal to this skips the laid-out server rewards: setRewardPosition shows a fixed hero
// and fixed gold and exp instead, and skips the star flight.
const int kTutorialStage = 9999;
const int kTutorialHero = 1001;
// The two item kinds that get the piece overlay, when the caller asks for one.
const int kPieceKindA = 100;
const int kPieceKindB = 101;
// For the race reward, only item kinds below this value get the equip check.
const int kWearableBelow = 10;

// An empty path unloads the loader, so the same call clears art that a reused slot kept from an
// earlier battle. A slot without the named loader is skipped without error.
void load(INS_UIContainer* slot, const char* name, const std::string& path)
{
    zuz1000::INS_UILoader* loader = slot->getChildUILoader(name);
    if (loader == nullptr)
        return;
    if (path.empty())
        loader->unLoad();
    else
        loader->loadRGBAJPG(path);
}

bool isPieceKind(int kind)
{
    return kind == kPieceKindA || kind == kPieceKindB;
}
} // namespace

// Slots are looked up by the name "loader_item_<index>" under the reward bar. Returns null when
// the layout, the bar or the child is missing, and every caller checks for that.
INS_UIContainer* BattleResultComponent::rewardSlot(int index) const
{
    if (layout == nullptr || layout->getMc_rewardbar() == nullptr)
        return nullptr;
    return layout->getMc_rewardbar()->getChildContainerByName("loader_item_" + std::to_string(index));
}

// PVP, camp war and athletics battles read their rewards from the PVP manager. Every other battle
// type reads the campaign manager's reward data.
const msg::reward_data& BattleResultComponent::rewardData() const
{
    if (battleType == BattleType_PVP || battleType == BattleType_CampWar || battleType == BattleType_Athletics)
        return *PVPUserManager::instance()->getPVPRewardData();
    return FubenManager::instance()->getRewardData();
}

// Hero slots never show the equip mark or a piece overlay. Both are cleared so that a reused slot
// drops the marks of the item it showed before.
void BattleResultComponent::fillHeroSlot(INS_UIContainer* slot, const Table_heroInfo* hero)
{
    if (slot == nullptr || hero == nullptr)
        return;
    setShown(slot->getChildContainerByName("mc_lord"), false);
    load(slot, "loader_itemicon", "itemicon/" + std::to_string(hero->middleIconId));
    load(slot, "loader_itembottom", "itemicon/img_miditem_" + std::to_string(hero->quality));
    load(slot, "loader_piece", "");
}

// pieceMark adds the overlay only for the two piece kinds. wearCheck shows the lord mark and its
// label when the main character reports a nonzero result for a hero that can equip the item.
void BattleResultComponent::fillItemSlot(INS_UIContainer* slot, const Table_item* item, bool pieceMark, bool wearCheck)
{
    if (slot == nullptr || item == nullptr)
        return;
    INS_UIContainer* lord = slot->getChildContainerByName("mc_lord");
    setShown(lord, false);
    load(slot, "loader_itemicon", "itemicon/" + std::to_string(item->middleIconId));
    load(slot, "loader_itembottom", "itemicon/img_miditem_" + std::to_string(item->quality));
    // The overlay is cleared before the piece check, so a non-piece item loses any overlay left
    // from earlier.
    load(slot, "loader_piece", "");
    if (pieceMark && isPieceKind(item->kind))
        load(slot, "loader_piece", "itemicon/img_itempiece_128");
    if (!wearCheck)
        return;
    std::string heroName;
    if (MainCharacter::instance()->getCanEquipHeroByItem(static_cast<uint32_t>(item->id), heroName) != 0 &&
        lord != nullptr) {
        lord->setVisible(true);
        if (zuz1000::INS_Label* text = lord->getChildLabelByName("txt_lord"))
            text->setString("可装备");
    }
}

// Slots are filled in a fixed order: the race reward in slot 0, then heroes, materials and
// equipment. n counts the slots used and becomes rewardCount. After that, the text line is written
// according to the battle type.
void BattleResultComponent::updateBattleReward()
{
    if (layout == nullptr)
        return;
    // The minute mark is cleared on all four slots first, because only the race reward sets one
    // again.
    for (int i = 0; i < 4; ++i) {
        if (INS_UIContainer* slot = rewardSlot(i))
            setShown(slot->getChildContainerByName("mc_minutes"), false);
    }
    UI_battle_result_mc_rewardbar* bar = layout->getMc_rewardbar();
    Table_Manager* tables = Table_Manager::sharedDirector();
    const msg::reward_data& reward = rewardData();
    int n = 0;
    // The race reward is the first comm entry. It is shown only when the race time is nonzero, the
    // battle was not skipped and at least three stars were earned. An itemid of 0 hides the minute
    // mark and leaves slot 0 free for the other rewards.
    if (reward.comm_list_size() >= 1 && FubenManager::instance()->getRaceTime() != 0 && !isSkip && starLevel >= 3) {
        const msg::comm_item_data& race = reward.comm_list(0);
        if (race.itemid() == 0) {
            setShown(bar != nullptr ? bar->getMc_minute() : nullptr, false);
        } else {
            setShown(bar != nullptr ? bar->getMc_minute() : nullptr, true);
            INS_UIContainer* slot = rewardSlot(0);
            if (slot != nullptr)
                setShown(slot->getChildContainerByName("mc_minutes"), true);
            // An itemtype of 1 means a hero. Any other type is looked up as an item, with the
            // equip check only for kinds below kWearableBelow.
            if (race.itemtype() == 1) {
                fillHeroSlot(slot, tables->getTable_heroInfo(static_cast<int>(race.itemid())));
            } else if (Table_item* item = tables->getTable_item(static_cast<int>(race.itemid()))) {
                fillItemSlot(slot, item, true, item->kind < kWearableBelow);
            }
            // n is set to 1 even when the table lookup fails, so slot 0 stays reserved for the
            // race reward.
            n = 1;
        }
    }
    // n grows only when a table row is found, so a missing row leaves no gap in the slots. n can
    // pass four; rewardSlotX later places the rewards as if there were four.
    for (const msg::reward_hero& hero : reward.hero_list()) {
        if (Table_heroInfo* row = tables->getTable_heroInfo(static_cast<int>(hero.baseid())))
            fillHeroSlot(rewardSlot(n++), row);
    }
    for (const msg::reward_material& material : reward.material_list()) {
        if (Table_item* row = tables->getTable_item(static_cast<int>(material.baseid())))
            fillItemSlot(rewardSlot(n++), row, true, false);
    }
    for (const msg::reward_equip& equip : reward.equip_list()) {
        if (Table_item* row = tables->getTable_item(static_cast<int>(equip.baseid())))
            fillItemSlot(rewardSlot(n++), row, false, true);
    }
    if (bar != nullptr) {
        char line[96];
        // The rank change is shown only when the rank number went down. For example, myRank 120
        // and challengedRank 45 give "120→45". An equal or higher number writes the no-change
        // text.
        if (battleType == BattleType_Athletics) {
            AthleticsManager* arena = AthleticsManager::instance();
            // Widened before the format reads them as 64-bit numbers.
            const unsigned long long before = arena->myRank;
            const unsigned long long chosen = arena->challengedRank;
            if (before > chosen)
                std::snprintf(line, sizeof line, "排名提升：%llu→%llu", before, chosen);
            else
                std::snprintf(line, sizeof line, "竞技场排名无变化");
            if (bar->getTxt_reward() != nullptr)
                bar->getTxt_reward()->setString(line);
        } else if (battleType == BattleType_NewFuWen) {
            // Each star level is worth 7 rune stars, capped at 21. For example, 2 stars give 14,
            // and any level above 3 gives 21.
            const int stars = starLevel <= 3 ? 7 * starLevel : 21;
            if (bar->getTxt_reward() != nullptr)
                bar->getTxt_reward()->setString("获得符文之星" + std::to_string(stars));
        } else if (battleType == BattleType_CampWar) {
            if (bar->getTxt_reward() != nullptr)
                bar->getTxt_reward()->setString("获得2钻，周六24:00后邮箱发放");
        } else {
            const unsigned int gold = FubenManager::instance()->getRewardGold();
            const unsigned int exp = FubenManager::instance()->getRewardExp();
            // The gold and exp texts and icons are set only when either value is nonzero.
            // Otherwise they stay as the layout left them.
            if (gold != 0 || exp != 0) {
                if (bar->getTxt_gold() != nullptr)
                    bar->getTxt_gold()->setString(" + " + std::to_string(gold));
                setShown(bar->getMc_icon_gold(), true);
                if (bar->getTxt_exp() != nullptr)
                    bar->getTxt_exp()->setString(" + " + std::to_string(exp));
                setShown(bar->getMc_icon_exp(), true);
            }
        }
    }
    // Read by setRewardPosition to decide which slots to place and which to hide.
    rewardCount = n;
}

// Slots are spaced 140 apart and offset around 326. With 3 rewards, index 0 lands at -1.5·140+326
// = 116, index 1 at 256 and index 2 at 396.
float BattleResultComponent::rewardSlotX(int index, int count)
{
    // Only four slots are drawn: more rewards are placed as four.
    const int placed = std::min(count, 4);
    return ((-0.5f * static_cast<float>(placed)) + static_cast<float>(index)) * 140.0f + 320.0f + 6.0f;
}

// Runs once as a scheduled callback and unschedules itself first. The tutorial branch fills slot 1
// with a fixed hero and writes 100 gold and 100 exp. It then enables touch after 0.1 s, without
// any star animation.
void BattleResultComponent::setRewardPosition(float)
{
    unschedule(schedule_selector(BattleResultComponent::setRewardPosition));
    UI_battle_result_mc_rewardbar* bar = layout != nullptr ? layout->getMc_rewardbar() : nullptr;
    if (bar == nullptr)
        return;
    if (fubenID == kTutorialStage) {
        INS_UIContainer* slot = rewardSlot(1);
        Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(kTutorialHero);
        if (slot != nullptr && hero != nullptr) {
            fillHeroSlot(slot, hero);
            slot->setPositionX(bar->getContentSize().width * 0.5f - 9.0f);
            slot->setVisible(true);
        }
        setShown(bar->getMc_icon_exp(), true);
        setShown(bar->getMc_icon_gold(), true);
        if (bar->getTxt_exp() != nullptr)
            bar->getTxt_exp()->setString(" + 100");
        if (bar->getTxt_gold() != nullptr)
            bar->getTxt_gold()->setString(" + 100");
        scheduleOnce(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete), 0.1f);
        return;
    }
    // Only the first rewardSlotCount slots are placed. Slots at or beyond rewardCount are hidden,
    // so empty slots left from an earlier battle do not show.
    for (int i = 0; i < rewardSlotCount; ++i) {
        INS_UIContainer* slot = rewardSlot(i);
        if (slot == nullptr)
            continue;
        if (i < rewardCount) {
            slot->setPositionX(rewardSlotX(i, rewardCount));
            slot->setVisible(true);
        } else {
            slot->setVisible(false);
        }
    }
    startsAnimation();
}

// The star-gift step applies only to PK, Normal, Race and SectionPK battles whose stage is not a
// task stage. Any other battle hides the button and enables touch after 0.1 s.
void BattleResultComponent::startsAnimation()
{
    UI_battle_result_mc_stargift_button* button = layout != nullptr ? layout->getMc_stargift_button() : nullptr;
    const bool stageKind = battleType == BattleType_PK || battleType == BattleType_Normal ||
                           battleType == BattleType_Race || battleType == BattleType_SectionPK;
    if (!stageKind || TaskManager::checkTaskFubenID(fubenID)) {
        scheduleOnce(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete), 0.1f);
        setShown(button, false);
        return;
    }
    // prev is the stage's stored star status. The button is shown only when this battle's stars
    // are higher than it, but the bar is refreshed either way.
    const int prev = FubenManager::instance()->getFubenStatus(fubenID);
    if (starLevel > prev)
        setShown(button, true);
    updateStarButton(false);
    // There is no flight when the role is not created, the stars did not go up, or the stage
    // already has 3. In those cases touch comes after 0.1 s. A flight delays touch to 1.0 s
    // instead, which matches the flight time.
    if (MainCharacter::instance()->roleNotCreated || starLevel <= prev || prev >= 3) {
        scheduleOnce(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete), 0.1f);
        return;
    }
    // The flight data from an earlier battle is released first, because this controller is kept
    // between battles.
    CC_SAFE_RELEASE_NULL(starFlyData);
    starFlyData = new BattleEndStarAniComponentParam();
    starFlyData->fromStar = prev;
    starFlyData->toStar = starLevel;
    // The positions of the three star groups become the flight start points, and the button's
    // position becomes the target.
    CCPoint* points[3] = {&starFlyData->starPoint1, &starFlyData->starPoint2, &starFlyData->starPoint3};
    for (int i = 0; i < 3; ++i) {
        if (starGroups[i] != nullptr)
            *points[i] = starGroups[i]->getPosition();
    }
    if (button != nullptr)
        starFlyData->buttonPoint = button->getPosition();
    scheduleOnce(schedule_selector(BattleResultComponent::onTouchEnableTimerComplete), 1.0f);
    addFlayStarToBottom();
}

void BattleResultComponent::addFlayStarToBottom()
{
    // One star flies for each newly earned star: fromStar 1 and toStar 3 fly stars 2 and 3. toStar
    // is clamped first, so no fourth star is ever asked for.
    if (starFlyData == nullptr || starFlyData->fromStar >= starFlyData->toStar)
        return;
    starFlyData->toStar = std::min(starFlyData->toStar, 3);
    for (int i = 1; i <= 3; ++i) {
        if (starFlyData->fromStar < i && i <= starFlyData->toStar)
            starFlyByBezier(i);
    }
}

void BattleResultComponent::starFlyByBezier(int star)
{
    if (starFlyData == nullptr || layout == nullptr)
        return;
    // The flights end 20 units above the star-gift button's position.
    const CCPoint target = ccpAdd(starFlyData->buttonPoint, CCPoint(0.0f, 20.0f));
    SoulLevelUp* node = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/xingxingfei_a.ccbi");
    if (node == nullptr) {
        CCLog("[BattleResultComponent::starFlyByBezier]no effect from ccb/xingxingfei_a.ccbi");
        return;
    }
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The tag carries the star number, which nodeRunBezierTo reads to choose how the curve bends.
    node->setTag(star);
    node->setPosition(star == 1 ? starFlyData->starPoint1 : (star == 2 ? starFlyData->starPoint2 : starFlyData->starPoint3));
    layout->addChild(node);
    nodeRunBezierTo(node, 1.0f, target);
}

// The first control point sits at the start. The second sits at the midpoint: moved 180 right for
// star 3, 180 left for star 2, and left straight for star 1. This keeps stars flying at the same
// time apart.
void BattleResultComponent::nodeRunBezierTo(CCNode* node, float duration, const CCPoint& target)
{
    const CCPoint start = node->getPosition();
    const CCPoint mid = ccpMult(ccpAdd(start, target), 0.5f);
    ccBezierConfig config;
    config.controlPoint_1 = start;
    if (node->getTag() == 3)
        config.controlPoint_2 = ccpAdd(mid, CCPoint(180.0f, 0.0f));
    else if (node->getTag() == 2)
        config.controlPoint_2 = ccpSub(mid, CCPoint(180.0f, 0.0f));
    else
        config.controlPoint_2 = mid;
    config.endPosition = target;
    node->runAction(CCEaseIn::create(CCBezierTo::create(duration, config), 1.0f));
    // Each flight schedules passTime, and passTime's guard lets the animated button update run
    // only once per flight group.
    scheduleOnce(schedule_selector(BattleResultComponent::passTime), 1.0f);
}

void BattleResultComponent::passTime(float)
{
    unschedule(schedule_selector(BattleResultComponent::passTime));
    // starButtonUpdated stays 1 once set, and this function never resets it.
    if (starButtonUpdated != 0)
        return;
    starButtonUpdated = 1;
    updateStarButton(true);
}

// The result is clamped to 0–1. For example, have 5 with span 10 gives 0.5, a negative have gives
// 0, and a have beyond the span gives 1.
float BattleResultComponent::starGiftFill(int have, int span)
{
    // The last gift claimed leaves nothing to reach: the bar is full.
    if (span <= 0)
        return 1.0f;
    return std::max(0.0f, std::min(1.0f, static_cast<float>(have) / static_cast<float>(span)));
}

// The next gift is the first row whose id is above the claimed state. A starsRequired of 0 falls
// back to the last gift's count, and when every gift is claimed, next stays at the last gift. For
// example, total 12, base 10, gained 2 and next 20 give have 4 and span 10: the bar is at 0.4 and
// reads "4 / 10".
void BattleResultComponent::updateStarButton(bool animate)
{
    UI_battle_result_mc_stargift_button* button = layout != nullptr ? layout->getMc_stargift_button() : nullptr;
    const std::vector<Table_stargift*> gifts = Table_Manager::sharedDirector()->getTable_stargiftList();
    if (gifts.empty() || gifts.back() == nullptr) {
        // No gift to work towards.
        setShown(button, false);
        return;
    }
    const int lastStars = gifts.back()->starsRequired;
    const int claimed = static_cast<int>(MainCharacter::instance()->starGiftState);
    int next = lastStars;
    for (const Table_stargift* gift : gifts) {
        if (gift != nullptr && gift->id > claimed) {
            next = gift->starsRequired != 0 ? gift->starsRequired : lastStars;
            break;
        }
    }
    FubenManager* campaign = FubenManager::instance();
    // Stars gained count only while animating: the star level capped at 3, minus the stage's
    // stored status.
    const int gained = animate ? std::min(starLevel, 3) - campaign->getFubenStatus(fubenID) : 0;
    int base = 0;
    if (claimed != 0) {
        if (Table_stargift* row = Table_Manager::sharedDirector()->getTable_stargift(claimed))
            base = row->starsRequired;
    }
    const int have = campaign->getTotalStar() - base + gained;
    const int span = next - base;
    if (button != nullptr) {
        if (button->getMc_starbar_bar() != nullptr)
            button->getMc_starbar_bar()->setScaleX(starGiftFill(have, span));
        if (button->getTxt_starnum() != nullptr)
            button->getTxt_starnum()->setString(std::to_string(have) + " / " + std::to_string(span));
    }
    if (animate) {
        addAllStarEffect(gained, next);
        addStarArrived();
    }
}

// The glow appears only when the total plus the gained stars reaches the next gift's count.
// Otherwise any existing glow is removed. An existing glow is replayed rather than created again.
void BattleResultComponent::addAllStarEffect(int gained, int nextGiftStars)
{
    const int total = FubenManager::instance()->getTotalStar();
    if (gained + total < nextGiftStars) {
        if (starBackAnim != nullptr) {
            starBackAnim->removeFromParent();
            starBackAnim = nullptr;
        }
        return;
    }
    if (starBackAnim != nullptr) {
        starBackAnim->play();
        return;
    }
    UI_battle_result_mc_stargift_button* button = layout != nullptr ? layout->getMc_stargift_button() : nullptr;
    zuz1000::INS_AnimationAssets* assets = zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
        "sceneObject", "comic_starbackgrand.xml", "comic_starbackgrand");
    if (button == nullptr || assets == nullptr)
        return;
    starBackAnim = zuz1000::INS_Animation::createWithAssets(assets);
    if (starBackAnim == nullptr)
        return;
    starBackAnim->setLoop(0);
    const CCSize size = button->getContentSize();
    starBackAnim->setPosition(CCPoint(size.width * 0.5f - 4.0f, size.height * 0.5f + 2.0f));
    button->addChild(starBackAnim);
    starBackAnim->play();
}

// Each call adds one more arrival effect at (17, 23) on the button.
void BattleResultComponent::addStarArrived()
{
    UI_battle_result_mc_stargift_button* button = layout != nullptr ? layout->getMc_stargift_button() : nullptr;
    if (button == nullptr)
        return;
    SoulLevelUp* node = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/xingxingdaoda_a.ccbi");
    if (node == nullptr)
        return;
    node->setAnchorPoint(CCPointZero);
    node->setPosition(CCPoint(17.0f, 23.0f));
    button->addChild(node);
}
