// The campaign screens in a client logged in to the loopback gateway with the sample player:
// buying attempts, digging a treasure, claiming an exploration and a tower floor, the tower's
// ranking, a sweep and a first clear's shine, each request received byte for byte and its
// answer drawn.
#include "ChoiceBoxComponent.h"
#include "FubenCmd.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "FubenNormalComponent.h"
#include "FubenSaoRewardComponent.h"
#include "INS_UIWidgets.h"
#include "NewItemShineComponent.h"
#include "RequestLoopback.h"
#include "TowerComponent.h"
#include "TowerRankComponent.h"
#include "UI_fuben_cell.h"
#include "UI_newitem_shine.h"
#include "UI_tower.h"
#include "UI_tower_cell.h"
#include "UI_tower_rank.h"

using namespace handlertest;

namespace {

class CampaignScreensLoopback : public RecordedLoopback {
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
    FubenNormalComponent* stageList(int chapter)
    {
        fb()->_curSectionInfo = fb()->getSectionInfo(chapter);
        ui()->show("ui_fuben_normal", 0, nullptr, true);
        return screen<FubenNormalComponent>("ui_fuben_normal");
    }
    static UI_fuben_cell* rowOf(FubenNormalComponent* list, int stageId)
    {
        for (size_t i = 0; i < list->getStages().size(); ++i)
            if (list->getStages()[i]->fubenId == stageId)
                return list->row(int(i));
        return nullptr;
    }
    void tapRow(FubenNormalComponent* list, int stageId)
    {
        UI_fuben_cell* row = rowOf(list, stageId);
        ASSERT_NE(nullptr, row) << stageId;
        tap(list, row->getUIChildByName("mc_go"));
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
    }
};

TEST_F(CampaignScreensLoopback, StageListBuysAttemptsDigsAndClaimsTheExploration)
{
    enterTheGame();
    // Stage 201, cleared with no attempts left: the box offers five for 50 diamonds.
    FubenNormalComponent* list = stageList(2);
    ASSERT_NE(nullptr, list);
    tapRow(list, 201);
    ASSERT_TRUE(ui()->isShow("ui_choisebox"));
    screen<ChoiceBoxComponent>("ui_choisebox")->clickOkButton();
    expectReceived(10092, "c9000000");
    ASSERT_TRUE(pumpUntil([] { return fb()->getFubenInfo(201)->canEnter == 5; }));

    // The treasure 105: entered, dug and reported; the list redraws its rows in place.
    list = stageList(1);
    UI_fuben_cell* treasure = rowOf(list, 105);
    ASSERT_NE(nullptr, treasure);
    const float y = treasure->getPositionY();
    tapRow(list, 105);
    expectReceived(10088, "69000000" "00" "00000000");
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; })); // 10089, 10090, 10091
    expectReceived(10090, "69000000" "01" "00" "01000000" "00");
    EXPECT_EQ(treasure, rowOf(list, 105));
    EXPECT_FLOAT_EQ(y, treasure->getPositionY());

    // Chapter 1 complete, its exploration started long ago: claimed from its row.
    fb()->setFubenStatus(106, 3);
    fb()->calSectionStatus();
    fb()->getSectionInfo(1)->discoveryOpenTime = 1;
    list->update();
    tapRow(list, 2001);
    expectReceived(10096, "01000000d1070000");
    ASSERT_TRUE(pumpUntil([] { return fb()->getSectionInfo(1)->discoveryOpenTime == 0; }));
}

TEST_F(CampaignScreensLoopback, TowerClaimsAFloorAndOpensTheRanking)
{
    enterTheGame();
    fb()->_curSectionInfo = fb()->getSectionInfo(8);
    ui()->show("ui_tower", 0, nullptr, true);
    TowerComponent* tower = screen<TowerComponent>("ui_tower");
    ASSERT_NE(nullptr, tower);
    EXPECT_EQ(4, tower->getFloorCount());
    // The entry's count (one of the day's three challenges used): today's records, and the open
    // third floor offers the two left.
    auto* third = dynamic_cast<UI_tower_cell*>(tower->getFloorContainer()->getUIChildByName("fuben_cell_2"));
    ASSERT_NE(nullptr, third);
    EXPECT_EQ("今日记录: 0/20", std::string(third->getTxt_towerwaves()->getString()));
    tower->setCurrentFloor(2);
    tower->updateFubenInfo();
    EXPECT_EQ("挑战 (2)", std::string(tower->getLayout()->getMc_go()->getTxt_go()->getString()));
    tower->setCurrentFloor(0);
    tower->updateFubenInfo();
    tap(tower, tower->getLayout()->getMc_go());
    expectReceived(10133, "21030000");
    ASSERT_TRUE(pumpUntil([] { return fb()->getFubenInfo(801)->canEnter == 0; }));

    tap(tower, tower->getLayout()->getMc_rank());
    expectReceived(10138, "");
    ASSERT_TRUE(pumpUntil([] { return fb()->getRankData().rank_list_size() == 3; }));
    TowerRankComponent* rank = screen<TowerRankComponent>("ui_tower_rank");
    ASSERT_NE(nullptr, rank);
    EXPECT_EQ("您的记录为镇妖塔·二层20层，排名12", std::string(rank->getLayout()->getTxt_info()->getString()));
    EXPECT_EQ(3u, rank->numberOfCellsInTableView(rank->getTableView()));
}

TEST_F(CampaignScreensLoopback, ASweepShowsItsThreeRounds)
{
    enterTheGame();
    fb()->reqEnterFuben(101, true, 3);
    expectReceived(10088, "65000000" "01" "03000000");
    ASSERT_TRUE(pumpUntil([] { return ui()->isShow("ui_fuwen_sao"); }));
    FubenSaoRewardComponent* sweep = screen<FubenSaoRewardComponent>("ui_fuwen_sao");
    ASSERT_NE(nullptr, sweep);
    EXPECT_EQ(3u, sweep->numberOfCellsInTableView(sweep->getTableView()));
    EXPECT_EQ(0, sweep->getRewardIconNum(0));
    EXPECT_EQ(3, sweep->getRewardIconNum(1));
    EXPECT_EQ(4, sweep->getRewardIconNum(2));
}

// The boss stage 106 won for the first time: the stage end (10091) queues its card text's
// shine, which the result queue then shows with the hero's card.
TEST_F(CampaignScreensLoopback, AFirstClearQueuesTheStagesShine)
{
    enterTheGame();
    ASSERT_EQ(0, fb()->getFubenStatus(106));
    FubenEndUIManager::instance()->setState(FUBENENDUI_IDLE);
    Cmd::stSendFubenResult end = Cmd::makeCmd<Cmd::stSendFubenResult>();
    end.fubenid = 106;
    end.win = 1;
    end.star = 3;
    connection->sendcmd(&end, sizeof end);
    expectReceived(10090, "6a000000" "01" "00" "03");
    ASSERT_TRUE(pumpUntil([] { return fb()->getFubenStatus(106) == 3; }));
    FubenEndUIManager::instance()->showComponentInfo();
    ASSERT_TRUE(ui()->isShow("ui_newitem_shine"));
    auto* shine = screen<NewItemShineComponent>("ui_newitem_shine");
    ASSERT_NE(nullptr, shine);
    kavtest::UITestScene::step(125);
    shine->onTouchEndCompoment(shine->getLayout()->getMc_touch(), nullptr, nullptr);
    kavtest::UITestScene::step(30);
    EXPECT_EQ(NewItemShineComponent::kCardShown, shine->getStage());
    EXPECT_TRUE(shine->getLayout()->getMc_hero()->isVisible());
}

} // namespace
