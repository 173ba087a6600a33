/*
 * Shared drawing and tap handling for the chapter map and stage list, as free functions with no
 * state of their own. The animation helpers work on a slot pointer the caller owns: replace
 * empties the slot and returns an animation with no parent, and the caller (as putHand does)
 * attaches it and stores it back. The reward icon, exploration and tap code read the stage and
 * chapter records passed in, the tables, the server clock and the campaign manager. answerEntry
 * turns the single verdict of the entry checks into a dialog, a request or one of the caller's
 * callbacks.
 */
#include "StageScreenKit.h"

#include <string>

#include "FubenListRules.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "NodeSetters.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"

USING_NS_CC;
using namespace zuz1000;

namespace stagekit {

void showStars(INS_UIContainer* bar, unsigned stars)
{
    if (!bar)
        return;
    bar->setVisible(true);
    // Each of the three groups shows either its star or its empty star; with stars 2, groups 0 and
    // 1 show mc_star and group 2 shows mc_nostar, and any value above 2 lights all three.
    for (unsigned k = 0; k < 3; ++k) {
        INS_UIContainer* group = bar->getChildContainerByName("mc_stargroup_" + std::to_string(k));
        // A group missing from the layout is skipped, and the other groups are still drawn.
        if (!group)
            continue;
        if (INS_UISprite* star = group->getUIChildByName("mc_star"))
            setShown(star->getUINode(), k < stars);
        if (INS_UISprite* none = group->getUIChildByName("mc_nostar"))
            setShown(none->getUINode(), k >= stars);
    }
}

void drop(INS_Animation*& slot)
{
    if (slot)
        slot->removeFromParent();
    // The slot is cleared even when it was already null, so it never points at a removed
    // animation.
    slot = nullptr;
}

INS_Animation* replace(INS_Animation*& slot, const char* file, const char* name)
{
    // The old animation goes first, so a failed load still leaves the slot empty; the new one is
    // neither attached nor stored, which is left to the caller.
    drop(slot);
    INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", file, name);
    INS_Animation* animation = assets ? INS_Animation::createWithAssets(assets) : nullptr;
    if (!animation)
        CCLog("[stagekit::replace]sceneObject/%s did not load: no %s", file, name);
    return animation;
}

void putHand(INS_Animation*& slot, CCNode* node, CCNode* gravityPoint)
{
    if (!node)
        return;
    INS_Animation* hand = replace(slot, "comic_handeffect.xml", "hand");
    if (!hand)
        return;
    node->addChild(hand);
    // It is stored only after it has a parent, so a later drop removes it from the screen.
    slot = hand;
    // Without a gravity point the hand stays attached, but unplayed and at its default place.
    if (!gravityPoint)
        return;
    hand->setAnchorPoint(CCPoint(0.5f, 0.5f));
    hand->play();
    hand->setPosition(gravityPoint->getPosition());
}

void loadRewardIcon(const FubenInfo& stage, INS_UILoader* icon, INS_UILoader* frame, const char* iconPrefix,
                    const char* framePrefix, const char* who)
{
    if (!stage.config)
        return;
    const std::string& column = stage.config->rewardPreview;
    int kind = 0;
    int id = 0;
    // A list of rewards fails the split but is expected, so only other malformed columns are
    // logged.
    if (!fubenlist::splitReward(column, kind, id)) {
        if (!fubenlist::isRewardList(column))
            CCLog("[%s]stage %d: reward \"%s\" is not a kind and an id", who, stage.fubenId, column.c_str());
        return;
    }
    Table_Manager* tables = Table_Manager::sharedDirector();
    int iconId = 0;
    int quality = 0;
    // Heroes and items carry their small icon and quality alike.
    auto look = [&](const auto* row, const char* what) {
        if (!row) {
            CCLog("[%s]stage %d: %s %d has no row", who, stage.fubenId, what, id);
            return false;
        }
        iconId = row->smallIconId;
        quality = row->quality;
        return true;
    };
    // Kind 1 reads the hero table and kinds 2 and 3 the item table; any other kind leaves both
    // loaders untouched and logs nothing.
    if (kind == 1) {
        if (!look(tables->getTable_heroInfo(id), "hero"))
            return;
    } else if (kind == 2 || kind == 3) {
        if (!look(tables->getTable_item(id), "item"))
            return;
    } else {
        return;
    }
    if (icon)
        icon->loadRGBAJPG(iconPrefix + std::to_string(iconId));
    if (frame)
        frame->loadRGBAJPG(framePrefix + std::to_string(quality));
}

bool discoveryFinished(FubenInfo* stage, SectionInfo* section)
{
    if (!stage || !section || section->discoveryOpenTime < 1)
        return false;
    // The sum is taken in 64 bits so open time plus limit cannot overflow int; with open time 1000
    // and limit 3600 the exploration counts as finished from timestamp 4600 on.
    const int64_t end = int64_t(section->discoveryOpenTime) + FubenManager::getDiscoverLimitTime(stage, section);
    return int64_t(GameTime::instance()->getTimestamp()) >= end;
}

void drawDiscovery(INS_UIContainer* discovery, CCNode* timer, INS_Label* timerText, FubenInfo* stage,
                   SectionInfo* section)
{
    // A running exploration changes neither the timer nor its text here; a null stage only makes
    // the finished check false.
    if (!section || section->discoveryOpenTime < 1)
        setShown(timer, false);
    else if (timerText && discoveryFinished(stage, section))
        timerText->setString("已完成");
    if (!discovery)
        return;
    for (int k = 0; k < 3; ++k) {
        if (INS_UISprite* hero = discovery->getUIChildByName("mc_hero_" + std::to_string(k)))
            setShown(hero->getUINode(), false);
    }
}

void answerEntry(FubenInfo& stage, SectionInfo& section, int targetStageId, const EntryAnswers& answers)
{
    const fubenlist::EntryFacts facts = fubenlist::entryFacts(stage, section, targetStageId);
    // entryCheck yields a single verdict, so exactly one answer runs per tap; both callbacks are
    // optional, and an empty one makes its verdict do nothing.
    switch (fubenlist::entryCheck(facts)) {
    case fubenlist::Entry::ShortOfDiamonds:
        UIDataManager::instance()->showNeedAlter(3);
        break;
    case fubenlist::Entry::BuyAttempts:
        fubenlist::showChoiceBox(2, stage.fubenId, unsigned(fubenlist::attemptsOnSale(facts.sectionType)));
        break;
    case fubenlist::Entry::Discovery:
        if (answers.discovery)
            answers.discovery();
        break;
    case fubenlist::Entry::NoAttempts:
        if (answers.noAttempts)
            answers.noAttempts();
        break;
    case fubenlist::Entry::ShortOfStamina:
        UIDataManager::instance()->showNeedAlter(1);
        break;
    case fubenlist::Entry::OtherThanTarget:
        fubenlist::showChoiceBox(14, stage.fubenId);
        break;
    case fubenlist::Entry::SweepDialog: {
        // The stage id reaches the info dialog as its integer parameter.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(stage.fubenId);
        UIManager::sharedDirector()->show("ui_fuben_info", 100, para, true);
        break;
    }
    case fubenlist::Entry::FreeSlots:
        fubenlist::showChoiceBox(1, stage.fubenId);
        break;
    case fubenlist::Entry::Enter:
        FubenManager::instance()->reqEnterFuben(uint32_t(stage.fubenId), false, 0);
        break;
    }
}

} // namespace stagekit
