// The daily task hub, bounty tasks, sign-in, login gift and gift card against the loopback
// gateway serving the sample player: the requests' bytes as the gateway received them, and the
// screens redrawn from its answers.
#include "RequestLoopback.h"

#include "ActivityCmd.h"
#include "DailySigninComponent.h"
#include "DailyTaskComponent.h"
#include "GiftCardExchangeComponent.h"
#include "INS_TextInput.h"
#include "LoginGiftComponent.h"
#include "OthersManager.h"
#include "TaskComponent.h"
#include "TaskManager.h"
#include "UI_giftexchange.h"
#include "UI_logingift.h"
#include "UI_others_cell.h"
#include "UI_sign_gift_cell.h"

namespace {

class EventLoopback : public handlertest::RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        OthersManager::instance()->loadDailyTaskList();
        loginToGame();
        // The task lists and the login day that follow the entry are in.
        ASSERT_TRUE(pumpUntil([] {
            OthersManager* o = OthersManager::instance();
            return o->dailyTaskMap.count(2) && o->dailyTaskMap.at(2)->state == 1 &&
                   MainCharacter::instance()->loginDays == 3;
        }));
    }
    template <class T>
    static T* open(const char* name)
    {
        UIManager::sharedDirector()->show(name, 0, nullptr, true);
        return dynamic_cast<T*>(UIManager::sharedDirector()->getUICompomentPtrByName(name));
    }
    static UI_others_cell* rowOf(DailyTaskComponent* hub, int id)
    {
        cocos2d::CCArray* cells = hub->getContainer()->getChildren();
        for (unsigned i = 0; cells && i < cells->count(); ++i) {
            UI_others_cell* c = dynamic_cast<UI_others_cell*>(cells->objectAtIndex(i));
            if (c && c->getUIIntData() == id)
                return c;
        }
        return nullptr;
    }
    static void press(UIObject* screen, zuz1000::INS_UISprite* sprite)
    {
        ASSERT_NE(nullptr, sprite);
        screen->onTouchBeginCompoment(sprite, nullptr, nullptr);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
};

TEST_F(EventLoopback, TheHubClaimsADailyTaskAndOpensAnEvent)
{
    DailyTaskComponent* hub = open<DailyTaskComponent>("ui_otherlist2");
    ASSERT_NE(nullptr, hub);
    UI_others_cell* done = rowOf(hub, 2);
    ASSERT_NE(nullptr, done);
    press(hub, done->getMc_others_cell()->getMc_bar()->getMc_show());
    expectReceived(10196, "02000000");
    // The answer puts the task at its hidden state: the open hub drops its row.
    ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->dailyTaskMap.at(2)->state == 2; }));
    EXPECT_EQ(nullptr, rowOf(hub, 2));
    // The server-opening event, switched on at entry, opens with its request.
    UI_others_cell* event = rowOf(hub, 9);
    ASSERT_NE(nullptr, event);
    press(hub, event->getMc_others_cell()->getMc_bar()->getMc_show());
    expectReceived(10179, std::string(48, '0'));
}

TEST_F(EventLoopback, BountySigninLoginGiftAndGiftCard)
{
    // Bounty tasks: the list, then a done common task claimed.
    TaskComponent* tasks = open<TaskComponent>("ui_task");
    ASSERT_NE(nullptr, tasks);
    Cmd::stReqTaskInfo ask = Cmd::makeCmd<Cmd::stReqTaskInfo>();
    connection->sendcmd(&ask, sizeof ask);
    expectReceived(10182, "");
    tasks->triggerTask(1);
    expectReceived(10184, "01000000");
    ASSERT_TRUE(pumpUntil([] { return TaskManager::instance()->getTaskState(1) == 2; }));
    EXPECT_EQ(tasks->getList().tasklist(0).finished(), 2u);

    // The sign-in asks for its month on show; today's tap claims the ordinary reward.
    DailySigninComponent* sign = open<DailySigninComponent>("ui_dailysignin");
    ASSERT_NE(nullptr, sign);
    expectReceived(10176, "000000000000000000000000");
    ASSERT_TRUE(pumpUntil([sign] { return sign->cellOfDay(12) != nullptr; }));
    EXPECT_TRUE(sign->cellOfDay(12)->getMc_img_backpurple()->isVisible());
    press(sign, sign->cellOfDay(12)->getMc_img_viplevel());
    expectReceived(10177, "0c000000000001");
    // Taken, the VIP bonus of day 12 still open: red.
    ASSERT_TRUE(pumpUntil([sign] { return sign->cellOfDay(12)->getMc_img_backred()->isVisible(); }));

    // The login gift of day 3, claimed once: the screen turns to its closing look.
    LoginGiftComponent* gift = open<LoginGiftComponent>("ui_logingift");
    ASSERT_NE(nullptr, gift);
    press(gift, gift->getLayout()->getMc_ok()->getUIChildByName("btn_ok"));
    expectReceived(10014, "");
    ASSERT_TRUE(pumpUntil([] { return MainCharacter::instance()->loginGiftState == 1; }));
    EXPECT_EQ(std::string(gift->getLayout()->getMc_ok()->getMc_button()->getString()), "关闭");

    // A used gift code: reminder 93.
    GiftCardExchangeComponent* card = open<GiftCardExchangeComponent>("ui_giftexchange");
    ASSERT_NE(nullptr, card);
    card->getLayout()->getMc_searchbar()->getChildTextInput("txt_input")->setText("USED");
    zuz1000::INS_UIContainer* search = card->getLayout()->getMc_searchbar()->getChildContainerByName("mc_search");
    press(card, search->getUIChildByName("mc_search"));
    ASSERT_TRUE(pumpUntil([this] { return !reminders.empty() && reminders.back() == 93; }));
}

} // namespace
