// The spinning draws and diamond events against the loopback gateway serving the sample player:
// a wheel spin and a box draw stop on the server's slot and are claimed, the daily gift is
// claimed, a summon pays and joins the winners, and both card draws run to the next ranking.
#include "RequestLoopback.h"

#include <ctime>

#include "AngleActiveComponent.h"
#include "CardActive.h"
#include "CCNotificationCenter.h"
#include "DailyTaskComponent.h"
#include "GameTime.h"
#include "INS_TimerManager.h"
#include "INS_UIWidgets.h"
#include "MagicActiveComponent.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "PlayerBaseInfo.h"
#include "TrunplateComponent.h"
#include "UI_active_angel.h"
#include "UI_active_magicbox.h"
#include "UI_cardactive.h"
#include "UI_turnplate.h"

namespace {

class DrawLoopback : public handlertest::RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        standInEntryScreens(); // the entry's notices would lie over the taps
        OthersManager::instance()->loadDailyTaskList();
        loginToGame();
        MainCharacter::instance()->getPlayerBaseInfo()->level = 25; // past the hub's gate
    }
    static UIManager* ui() { return UIManager::sharedDirector(); }
    static OthersManager* others() { return OthersManager::instance(); }
    static uint32_t diamonds() { return MainCharacter::instance()->getPlayerBaseInfo()->getGold(); }
    template <class Rolling>
    static void rollToTheEnd(Rolling rolling)
    {
        for (int i = 0; i < 2000 && rolling(); ++i)
            zuz1000::INS_TimerManager::getInstance()->update();
    }
    static void press(UIObject* screen, zuz1000::INS_UISprite* sprite)
    {
        ASSERT_NE(nullptr, sprite);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
};

TEST_F(DrawLoopback, AWheelSpinAndTheDailyGiftAreClaimed)
{
    // The hub's wheel row, listed once the server switched its kind on.
    tapHubRow(18);
    TrunplateComponent* wheel = screen<TrunplateComponent>("ui_trun_plate");
    ASSERT_NE(nullptr, wheel);
    ASSERT_TRUE(pumpUntil([] { return others()->chargeLuckyDial.rewards_size() == 3; }));
    UI_turnplate* layout = wheel->getLayout();
    EXPECT_EQ(std::string(layout->getTxt_money()->getString()), "当日充值6元可开启（每日仅一次）");
    ASSERT_TRUE(layout->getButton_exchange()->getBtn_buy()->isEnabled());
    // The confirmation's OK; the sample fixes slot 5 for step 1.
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onStartRollTurnplate");
    ASSERT_TRUE(wheel->rolling());
    rollToTheEnd([wheel] { return wheel->rolling(); });
    EXPECT_EQ(layout->getMc_img_color()->getParent(), layout->getMc_item_group()->getMc_touch5());
    ASSERT_TRUE(pumpUntil([layout] { return std::string(layout->getTxt_money()->getString()) == "今日已抽取"; }));
    EXPECT_FALSE(layout->getButton_exchange()->getBtn_buy()->isEnabled());
    EXPECT_EQ(layout->getMc_img_color()->getParent(), layout->getMc_item_group()->getMc_touch5());
    // The daily gift.
    ASSERT_TRUE(layout->getMc_get()->getBtn_whole()->isEnabled());
    press(wheel, layout->getMc_get());
    ASSERT_TRUE(pumpUntil([layout] { return !layout->getMc_get()->getBtn_whole()->isEnabled(); }));
    EXPECT_EQ(others()->chargeLuckyDial.getdayreward(), 1u);
}

TEST_F(DrawLoopback, BoxDrawsStopOnTheServersPrizeAndArePaid)
{
    DailyTaskComponent::showDailyTaskUI(14);
    MagicActiveComponent* box = screen<MagicActiveComponent>("ui_active_magicbox");
    ASSERT_NE(nullptr, box);
    ASSERT_TRUE(pumpUntil([] { return others()->getMagicBoxData().boxlist.size() == 3; }));
    UI_active_magicbox* layout = box->getLayout();
    // Bronze is free: the draw starts at once and stops on the third prize (the reward 3003).
    EXPECT_EQ(std::string(layout->getTxt_money()->getString()), "本次免费");
    EXPECT_EQ(box->targetSlot(), 3);
    press(box, layout->getUIChildByName("button_exchange"));
    ASSERT_TRUE(box->roll().rolling());
    rollToTheEnd([box] { return box->roll().rolling(); });
    EXPECT_EQ(layout->getMc_img_color()->getParent(), layout->getMc_item_group()->getMc_touch2());
    // Claimed: no longer free, the next prize is the fixture's next (3001, slot 1).
    ASSERT_TRUE(pumpUntil([layout] { return std::string(layout->getTxt_money()->getString()) == "需要金币1000"; }));
    EXPECT_EQ(box->targetSlot(), 1);
    // Silver costs 20 diamonds: the confirmation's OK starts it; the server takes the price.
    const uint32_t before = diamonds();
    press(box, layout->getMc_silver());
    EXPECT_EQ(box->targetSlot(), 8); // the hero 1011 in the last slot
    box->startRoll();
    rollToTheEnd([box] { return box->roll().rolling(); });
    EXPECT_EQ(layout->getMc_img_color()->getParent(), layout->getMc_item_group()->getMc_touch7());
    ASSERT_TRUE(pumpUntil([before] { return diamonds() == before - 20; }));
    ASSERT_TRUE(pumpUntil([] { return others()->getMagicBoxData().boxlist[1].leftnum() == 1; }));
    EXPECT_EQ(std::string(layout->getTxt_today()->getString()), "今日剩余1次");
}

TEST_F(DrawLoopback, ASummonPaysAndJoinsTheWinners)
{
    DailyTaskComponent::showDailyTaskUI(12);
    AngleActiveComponent* angel = screen<AngleActiveComponent>("ui_active_angel");
    ASSERT_NE(nullptr, angel);
    ASSERT_TRUE(pumpUntil([] { return others()->getAngleDiamondData().curstep == 20; }));
    const uint32_t before = diamonds();
    // The confirmation's OK lowers the diamonds at once; the summon leaves a second later.
    MainCharacter::instance()->set_gold(before - 20);
    angel->angelAppear();
    angel->refreshbackground(); // what the second's wait runs (its timing is the unit tests')
    ASSERT_TRUE(pumpUntil([] { return ui()->isShow("ui_active_angel_get"); }));
    ASSERT_TRUE(pumpUntil([] { return others()->getAngleDiamondData().userlist.size() == 2; }));
    EXPECT_EQ(others()->getAngleDiamondData().userlist[1].username(), "测试玩家");
    EXPECT_EQ(others()->getAngleDiamondData().leftnum, 2u);
    EXPECT_EQ(diamonds(), before - 20); // the server's total
    EXPECT_EQ(std::string(angel->getLayout()->getTxt_get_2()->getString()), "天使实现了测试玩家的愿望，赐给他0钻");
}

TEST_F(DrawLoopback, BothCardDrawsRunToTheNextRanking)
{
    DailyTaskComponent::showDailyTaskUI(6);
    CardActive* card = screen<CardActive>("ui_cardactive");
    ASSERT_NE(nullptr, card);
    ASSERT_TRUE(pumpUntil([card] { return card->numberOfCellsInTableView(nullptr) == 3; }));
    EXPECT_EQ(std::string(card->getLayout()->getTxt_myscore()->getString()), "我的积分：120");
    // The free draw: the next one opens 90 seconds on by the server's clock. The client counts
    // on its own clock, which trails the server's by the time it took to read the login's time
    // message (seconds on a loaded machine), and to the second, so it may read one more.
    press(card, card->getLayout()->getMc_freebuy());
    ASSERT_TRUE(pumpUntil([card] { return card->freeSecondsLeft() > 80; }));
    const long long trail = (long long)time(nullptr) - (long long)GameTime::instance()->getTimestamp();
    EXPECT_NEAR(card->freeSecondsLeft(), 90 + trail, 1);
    // The paid draw counts 10 points, seen in the next event info.
    press(card, card->getLayout()->getUIChildByName("mc_stonebuy"));
    expectReceived(10103, "030001000700");
    ASSERT_TRUE(settled());
    DailyTaskComponent::showDailyTaskUI(6);
    ASSERT_TRUE(pumpUntil(
        [card] { return std::string(card->getLayout()->getTxt_myscore()->getString()) == "我的积分：130"; }));
}

} // namespace
