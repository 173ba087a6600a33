// The chapter map and its popups in a client logged in to the loopback gateway with the sample
// player: entering a stage from its node, a three-star sweep through the sweep dialog, the race
// offer with the served rival and prize, a small box's served rewards and an exploration's claim,
// each request received byte for byte.
#include "FubenComponent.h"
#include "FubenManager.h"
#include "FubenMinutesComponent.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "RequestLoopback.h"
#include "SaoDangComponent.h"
#include "TreasureFubenComponent.h"
#include "UI_fuben_info.h"
#include "UI_fuben_new_cell.h"

using namespace handlertest;

namespace {

class ChapterMapLoopback : public RecordedLoopback {
protected:
    static UIManager* ui() { return UIManager::sharedDirector(); }
    static FubenManager* fb() { return FubenManager::instance(); }
    template <class T>
    static T* screen(const char* name)
    {
        return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
    }
    template <class Screen>
    static void tap(Screen* s, zuz1000::INS_UISprite* element)
    {
        ASSERT_NE(nullptr, element);
        s->onTouchBeginCompoment(element, nullptr, nullptr);
        s->onTouchEndCompoment(element, nullptr, nullptr);
    }
    void enterTheGame()
    {
        // The campaign of an earlier test in this program does not count as arrived.
        fb()->setSectionDataReady(false);
        fb()->setFubenDataReady(false);
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] {
            return lineUpArrived() && fb()->isSectionDataReady() && fb()->isFubenDataReady() &&
                   connection->getCmdCounter() == 0;
        }));
        // The stage list exists behind the map (the entry reply's offer and dig go through it).
        fb()->_curSectionInfo = fb()->getSectionInfo(1);
        ui()->show("ui_fuben_normal", 0, nullptr, true);
    }
    FubenComponent* chapterMap()
    {
        fb()->_curSectionInfo = fb()->getSectionInfo(1);
        ui()->show("ui_fuben_new", 0, nullptr, true);
        return screen<FubenComponent>("ui_fuben_new");
    }
    void tapStage(FubenComponent* map, int stageId)
    {
        for (UI_fuben_new_cell* node : map->getNodes()) {
            const FubenInfo* stage = static_cast<const FubenInfo*>(node->getUIData());
            if (stage && stage->fubenId == stageId) {
                tap(map, node->getUIChildByName("mc_touch"));
                return;
            }
        }
        ADD_FAILURE() << "no node of stage " << stageId;
    }
    bool idle() const { return MainCharacter::instance()->getUserStatus() == USER_STATUS_NORMAL; }
};

TEST_F(ChapterMapLoopback, EntersFromANodeAndSweepsThroughTheDialog)
{
    enterTheGame();
    FubenComponent* map = chapterMap();
    ASSERT_NE(nullptr, map);
    // The served chapter: 101-110 playable, the explorations locked; 108 opened, 109 closed.
    ASSERT_EQ(12u, map->getNodes().size());
    EXPECT_EQ(10u, map->getShowableCount());
    EXPECT_TRUE(map->getNodes()[7]->getMc_fuben()->getMc_fubenbar()->getMc_fubenitem()->getMc_bigbox()->getMc_bigbox_open()->isVisible());
    EXPECT_TRUE(map->getNodes()[8]->getMc_fuben()->getMc_fubenbar()->getMc_fubenitem()->getMc_bigbox()->getMc_bigbox_close()->isVisible());

    tapStage(map, 104);
    expectReceived(10088, "68000000" "00" "00000000");
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));

    // Level 30 and VIP 3 may sweep: 101's three stars open the dialog, whose sweep settles one run.
    MainCharacter::instance()->getPlayerBaseInfo()->level = 30;
    MainCharacter::instance()->setUserStatus(USER_STATUS_NORMAL);
    map = chapterMap();
    tapStage(map, 101);
    ASSERT_TRUE(ui()->isShow("ui_fuben_info"));
    SaoDangComponent* dialog = screen<SaoDangComponent>("ui_fuben_info");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("今日剩余99次机会，需6体力", std::string(dialog->getLayout()->getTxt_itemtips()->getString()));
    tap(dialog, dialog->getLayout()->getChildContainerByName("mc_sao"));
    expectReceived(10088, "65000000" "01" "01000000");
    ASSERT_TRUE(pumpUntil([this] { return ui()->isShow("ui_fuwen_sao") && idle(); }));
    EXPECT_EQ(1, fb()->getSaoDangRewardData().list_size());
}

TEST_F(ChapterMapLoopback, TheRaceOfferNamesTheServedRivalAndPrize)
{
    enterTheGame();
    FubenComponent* map = chapterMap();
    ASSERT_NE(nullptr, map);
    tapStage(map, 103);
    expectReceived(10088, "67000000" "00" "00000000");
    ASSERT_TRUE(pumpUntil([] { return ui()->isShow("ui_minutes"); }));
    FubenMinutesComponent* offer = screen<FubenMinutesComponent>("ui_minutes");
    ASSERT_NE(nullptr, offer);
    EXPECT_EQ(103, offer->getStageId());
    EXPECT_EQ("追风客", offer->getRivalName());
    EXPECT_EQ(3002u, offer->getOfferItem().itemid());
    // Level 18 reaches stage 103's eased level 15: its base of 90 seconds.
    EXPECT_EQ(90, fb()->getRaceTime());
    EXPECT_NE(std::string::npos, offer->getMarkup().find("精力药水×1"));
}

TEST_F(ChapterMapLoopback, ASmallBoxDigsTheServedRewardsAndAnExplorationIsClaimed)
{
    enterTheGame();
    FubenComponent* map = chapterMap();
    ASSERT_NE(nullptr, map);
    tapStage(map, 105);
    expectReceived(10088, "69000000" "00" "00000000");
    ASSERT_TRUE(pumpUntil([] { return ui()->isShow("ui_randomfuben"); }));
    expectReceived(10090, "69000000" "01" "00" "01000000" "00");
    ASSERT_EQ(1, fb()->getRewardData().material_list_size());
    EXPECT_EQ(3001u, fb()->getRewardData().material_list(0).baseid());
    TreasureFubenComponent* dig = screen<TreasureFubenComponent>("ui_randomfuben");
    ASSERT_NE(nullptr, dig);
    dig->onEnterFrame(dig->getAnimation());
    EXPECT_TRUE(dig->isRewardShown());

    // Chapter 1 complete, its exploration started long ago: claimed from its node.
    fb()->setFubenStatus(106, 3);
    fb()->calSectionStatus();
    fb()->getSectionInfo(1)->discoveryOpenTime = 1;
    map = chapterMap();
    tapStage(map, 2001);
    expectReceived(10096, "01000000d1070000");
    ASSERT_TRUE(pumpUntil([] { return fb()->getSectionInfo(1)->discoveryOpenTime == 0; }));
}

} // namespace
