// Star gifts, meals and the list events against the loopback gateway serving the sample player:
// the requests' bytes as the gateway received them, and the screens redrawn from its answers.
#include "RequestLoopback.h"

#include <algorithm>
#include <ctime>

#include "CmdDesc.h"
#include "DailyTaskComponent.h"
#include "ExpendComponent.h"
#include "FubenCmd.h"
#include "FubenManager.h"
#include "GatewayControl.h"
#include "GodActiveComponent.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "LunchComponent.h"
#include "OthersManager.h"
#include "RewardBoxComponent.h"
#include "RewardComponent.h"
#include "RewardManager.h"
#include "ServerOpenComponent.h"
#include "StarGiftButtonComponent.h"
#include "StarGiftComponent.h"
#include "UI_active_expend_cell.h"
#include "UI_active_god.h"
#include "UI_commonactive_cell.h"
#include "UI_lunch.h"
#include "UI_others_cell.h"
#include "UI_rewardbox.h"
#include "UI_serveropen.h"
#include "UI_serveropen_cell.h"
#include "UI_stargift_button.h"
#include "UI_stargift_cell.h"
#include "massive.pb.h"

namespace {

// Each test starts logged in to the loopback gateway; press mimics a tap by sending begin and end
// to the same sprite, with no touch or event passed.
class StarEventsLoopback : public handlertest::RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        loginToGame();
    }
    template <class T>
    static T* screenOf(const char* name)
    {
        // dynamic_cast yields null when the named screen is absent or of another type, which the
        // callers' ASSERT_NE checks turn into a failure.
        return dynamic_cast<T*>(UIManager::sharedDirector()->getUICompomentPtrByName(name));
    }
    static void press(UIObject* screen, zuz1000::INS_UISprite* sprite)
    {
        // A failed ASSERT here returns from press only; the calling test goes on after it.
        ASSERT_NE(nullptr, sprite);
        screen->onTouchBeginCompoment(sprite, nullptr, nullptr);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
};

TEST_F(StarEventsLoopback, TheStarButtonOpensTheGiftsAndAGiftIsClaimed)
{
    // The sample campaign: 15 stars, nothing claimed; gifts at 10, 20, ... stars.
    // A section's stage list holds the stages known before it was read.
    FubenManager::instance()->loadData();
    // The campaign request is answered asynchronously; pumpUntil keeps the loop running until the
    // sample's 15 stars have arrived, and the total reached is printed on failure.
    FubenManager::instance()->reqCampaignData();
    ASSERT_TRUE(pumpUntil([] { return FubenManager::instance()->getTotalStar() == 15; }))
        << FubenManager::instance()->getTotalStar();
    UIManager::sharedDirector()->show("ui_stargift_button", 0, nullptr, false);
    StarGiftButtonComponent* button = screenOf<StarGiftButtonComponent>("ui_stargift_button");
    ASSERT_NE(nullptr, button);
    // The count is stars against the first gift's 10; at or past the target the button carries a
    // glow.
    EXPECT_EQ(std::string(button->getLayout()->getMc_star()->getTxt_starnum()->getString()), "15 / 10");
    EXPECT_NE(nullptr, button->getGlow());
    press(button, button->getLayout()->getMc_star());
    StarGiftComponent* gifts = screenOf<StarGiftComponent>("ui_stargift");
    ASSERT_NE(nullptr, gifts);
    ASSERT_TRUE(UIManager::sharedDirector()->isShow("ui_stargift"));
    cocos2d::CCArray* cells = gifts->getContainer()->getChildren();
    // The list holds three rows, and the first is gift 1, which 15 stars reach.
    ASSERT_TRUE(cells && cells->count() == 3);
    UI_stargift_cell* first = dynamic_cast<UI_stargift_cell*>(cells->objectAtIndex(0));
    ASSERT_NE(nullptr, first);
    press(gifts, first->getMc_get());
    // expectReceived checks the bytes the gateway got for command 10098, written as hex.
    expectReceived(10098, "01000000");
    // The answer: gift 1 claimed; the list moves up and the button works towards gift 2.
    ASSERT_TRUE(pumpUntil([gifts] { return gifts->getClaimedId() == 1; }));
    EXPECT_EQ(MainCharacter::instance()->starGiftState, 1u);
    // The bar now counts from the claimed gift: 15 - 10 = 5 stars toward gift 2's 20 - 10 = 10,
    // below target, so the glow goes.
    EXPECT_EQ(std::string(button->getLayout()->getMc_star()->getTxt_starnum()->getString()), "5 / 10");
    EXPECT_EQ(nullptr, button->getGlow());
    // Out of order, or short of stars: refused with result 2, reminder 49, nothing claimed.
    Cmd::stReqStarGift ask = Cmd::makeCmd<Cmd::stReqStarGift>();
    ask.giftid = 2;
    connection->sendcmd(&ask, sizeof ask);
    expectReceived(10098, "02000000");
    ASSERT_TRUE(pumpUntil([this] { return !reminders.empty() && reminders.back() == 49; }));
    EXPECT_EQ(MainCharacter::instance()->starGiftState, 1u);
    EXPECT_EQ(gifts->getClaimedId(), 1);
}

TEST_F(StarEventsLoopback, AGiftWithGoodsComesInARewardBoxThatLeadsToTheStarInfo)
{
    // The first gift gives two stacks; the player (level 18) has never drawn with diamonds.
    kavfixture::SamplePlayer p = player->player();
    // p is a copy of the fixture player, edited and handed back with setFixture before the
    // campaign is requested, so the gateway serves gift 1 with kind 2 and stacks 3001 × 2 and 3004
    // × 1.
    msg::reward_data* goods = p.add_star_gift_rewards()->mutable_reward();
    p.mutable_star_gift_rewards(0)->set_kind(2);
    goods->add_material_list()->set_baseid(3001);
    goods->mutable_material_list(0)->set_num(2);
    goods->add_material_list()->set_baseid(3004);
    goods->mutable_material_list(1)->set_num(1);
    player->setFixture(p);
    // The count of 3001 before the claim, read from the same fixture, is the base for the +2
    // checked below.
    const uint32_t potions = kavtest::PlayerGateway::propCount(p, 3001);
    FubenManager::instance()->loadData();
    FubenManager::instance()->reqCampaignData();
    ASSERT_TRUE(pumpUntil([] { return FubenManager::instance()->getTotalStar() == 15; }));
    UIManager* ui = UIManager::sharedDirector();
    // Shown directly, without the button; the stars are already loaded so the list draws from
    // them.
    ui->show("ui_stargift", 0, nullptr, true);
    StarGiftComponent* gifts = screenOf<StarGiftComponent>("ui_stargift");
    ASSERT_NE(nullptr, gifts);
    UI_stargift_cell* first = dynamic_cast<UI_stargift_cell*>(gifts->getContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, first);
    press(gifts, first->getMc_get());
    expectReceived(10098, "01000000");
    // The claim's answer comes first: the box opens over the list already moved on.
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_rewardbox"); }));
    EXPECT_EQ(1, gifts->getClaimedId());
    RewardBoxComponent* box = screenOf<RewardBoxComponent>("ui_rewardbox");
    ASSERT_NE(nullptr, box);
    // The size is asserted first so material_list(1) below is never read out of range.
    ASSERT_EQ(2, box->getReward().material_list_size());
    EXPECT_EQ(3004u, box->getReward().material_list(1).baseid());
    // Both the client's stock and the gateway's player must rise by the claimed 2.
    ASSERT_TRUE(pumpUntil([potions] { return MainCharacter::instance()->get_prop_num(3001) == potions + 2; }));
    EXPECT_EQ(potions + 2, kavtest::PlayerGateway::propCount(player->player(), 3001));
    // Taken, as a player takes it: the star info shows over the star gift.
    MainCharacter::instance()->drawCounters[7] = 0;
    press(box, box->getLayout()->getChildContainerByName("mc_ok")->getChildButtonByName("btn_ok"));
    EXPECT_TRUE(ui->isShow("ui_starinfo"));
    // The box still counts as shown until its closing effect has run for 60 steps; the star gift
    // underneath is still open after it.
    kavtest::UITestScene::step(60); // the box's closing effect
    EXPECT_FALSE(ui->isShow("ui_rewardbox"));
    EXPECT_TRUE(ui->isShow("ui_stargift"));
}

// The meal, server-opening, consumption, general-activity and worship screens opened from the hub
// at 12:30 local time on the gateway's clock, each used once.
class ListEventsLoopback : public StarEventsLoopback {
protected:
    void SetUp() override
    {
        // Calls RecordedLoopback::SetUp, not StarEventsLoopback::SetUp, so the login runs only
        // after the clocks and event times below are set.
        RecordedLoopback::SetUp();
        // tm_mon counts from 0 and tm_isdst = -1 lets mktime settle daylight saving, so noon is
        // 12:30 local time.
        struct tm t = {};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 5;
        t.tm_mday = 10;
        t.tm_hour = 12;
        t.tm_min = 30;
        t.tm_isdst = -1;
        const time_t noon = mktime(&t);
        // Gateway and fixture player share one fixed clock, so every time either computes is
        // measured from the same 12:30.
        gateway->setClock([noon] { return noon; });
        player->setClock([noon] { return noon; });
        // Events running for another hour, set as the control pipe would.
        std::string error;
        // A non-numeric end is refused; 3600 must succeed, with its error text printed if not.
        EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "events-end soon", &error));
        ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "events-end 3600", &error)) << error;
        const kavfixture::Events events = player->player().events();
        // Each event now ends at noon + 3600; worship keeps its 604800 s length, and the lucky
        // dial keeps a 604800 s span by moving its start with its end.
        EXPECT_EQ(events.diamond_consume().starttime() + events.diamond_consume().timelast(), uint32_t(noon + 3600));
        EXPECT_EQ(events.activity_start() + events.activity_length(), uint32_t(noon + 3600));
        EXPECT_EQ(events.worship().timelast(), 604800u);
        EXPECT_EQ(events.angel().starttime() + events.angel().timelast(), uint32_t(noon + 3600));
        EXPECT_EQ(events.magic_box().starttime() + events.magic_box().timelast(), uint32_t(noon + 3600));
        EXPECT_EQ(events.lucky_dial().endtime(), uint32_t(noon + 3600));
        EXPECT_EQ(events.lucky_dial().endtime() - events.lucky_dial().starttime(), 604800u);
        // Loaded before the login whose answers fill the task states waited on below.
        OthersManager::instance()->loadDailyTaskList();
        loginToGame();
        ASSERT_TRUE(pumpUntil([] {
            OthersManager* o = OthersManager::instance();
            return o->dailyTaskMap.count(13) && o->dailyTaskMap.at(13)->state == 1 && o->dailyTaskMap.at(15)->state == 1;
        }));
        // The consumption, general activity and worship rows open from level 20.
        MainCharacter::instance()->getPlayerBaseInfo()->level = 20;
    }
    // The hub shown again and the event row of that daily task pressed.
    void openFromHub(int task)
    {
        // The hub is shown afresh on every call, then its rows are searched for the one whose int
        // data is the task id.
        UIManager::sharedDirector()->show("ui_otherlist2", 0, nullptr, true);
        DailyTaskComponent* hub = screenOf<DailyTaskComponent>("ui_otherlist2");
        ASSERT_NE(nullptr, hub);
        UI_others_cell* row = nullptr;
        cocos2d::CCArray* cells = hub->getContainer()->getChildren();
        for (unsigned i = 0; cells && i < cells->count() && !row; ++i) {
            UI_others_cell* c = dynamic_cast<UI_others_cell*>(cells->objectAtIndex(i));
            if (c && c->getUIIntData() == task)
                row = c;
        }
        // On a missing row this ASSERT returns from openFromHub only; the caller's screenOf check
        // then fails.
        ASSERT_NE(nullptr, row) << task;
        press(hub, row->getMc_others_cell()->getMc_bar()->getMc_show());
    }
    template <class M>
    M takeMessage(const char* type)
    {
        M message;
        kavtest::RequestLog::Entry e;
        // Waits up to kWaitMs for a logged request of that type, strips the command header with
        // getProtoMessage and parses the rest; on any failure the EXPECT reports it and a default
        // message is returned.
        EXPECT_TRUE(requests->take(type, e, handlertest::kWaitMs)) << type;
        std::string name;
        const unsigned char* data = nullptr;
        unsigned size = 0;
        EXPECT_TRUE(Cmd::getProtoMessage(reinterpret_cast<const Cmd::NullCmd*>(e.bytes.data()),
                                         unsigned(e.bytes.size()), name, &data, &size));
        EXPECT_TRUE(message.ParseFromArray(data, int(size)));
        return message;
    }
};

TEST_F(ListEventsLoopback, MealServerOpeningConsumptionActivityAndWorship)
{
    // The meal: the pot is ready at 12:30; the meal is granted once.
    openFromHub(4);
    LunchComponent* lunch = screenOf<LunchComponent>("ui_lunch");
    ASSERT_NE(nullptr, lunch);
    ASSERT_TRUE(lunch->getLayout()->getMc_accept()->getMc_food()->isVisible());
    press(lunch, lunch->getLayout()->getMc_accept());
    // The meal command carries no payload.
    expectReceived(10153, "");
    ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->hasEaten(); }));
    // update() is called by hand so the text is redrawn now, not on a later tick.
    lunch->update();
    EXPECT_EQ(std::string(lunch->getLayout()->getTxt_time()->getString()), "客官，您已经吃过饭了");

    // The server-opening calendar: seven days, the third today with its recharge.
    openFromHub(9);
    // Opening the calendar sends 10179 with 24 zero bytes.
    expectReceived(10179, std::string(48, '0'));
    ServerOpenComponent* open = screenOf<ServerOpenComponent>("ui_serveropen");
    ASSERT_NE(nullptr, open);
    ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->serverOpenCharge.chargedata_size() == 7; }));
    EXPECT_EQ(std::string(open->getLayout()->getTxt_day()->getString()), " 3");
    cocos2d::extension::CCTableViewCell* first = open->getTable()->cellAtIndex(0);
    ASSERT_NE(nullptr, first);
    // Day cells sit in the first table cell tagged kDayTag plus their index, so + 2 is the third
    // day.
    UI_serveropen_cell* third = dynamic_cast<UI_serveropen_cell*>(first->getChildByTag(ServerOpenComponent::kDayTag + 2));
    ASSERT_NE(nullptr, third);
    EXPECT_TRUE(third->getMc_img_packetred()->isVisible());
    EXPECT_EQ(std::string(third->getTxt_packetmoney()->getString()), "已充6元");

    // Consumption: 150 spent, the step of 100 claimed by its threshold.
    openFromHub(13);
    // The first consumption request is taken from the log so the claim below is the next one of
    // that type.
    takeMessage<massive::ReqDiamondConsumeInfo>("massive.ReqDiamondConsumeInfo");
    ExpendComponent* expend = screenOf<ExpendComponent>("ui_active_expend");
    ASSERT_NE(nullptr, expend);
    // The second row's presence shows the list has been drawn from the answer.
    ASSERT_TRUE(pumpUntil([expend] { return expend->rowAt(1) != nullptr; }));
    EXPECT_EQ(std::string(expend->rowAt(0)->getMc_get()->getTxt_button()->getString()), "领取");
    press(expend, expend->rowAt(0)->getMc_get()->getBtn_get());
    // The claim names the step's threshold, 100, not the row index.
    EXPECT_EQ(takeMessage<massive::ReqGetConsumeReward>("massive.ReqGetConsumeReward").step(), 100u);
    ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->getExpendDiamondData().rewardlist.at(0).getflag() == 1; }));
    EXPECT_EQ(std::string(expend->rowAt(0)->getMc_get()->getTxt_button()->getString()), "已领");
    EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_active_expend")) << "the event runs for another hour";

    // The general activity: the tier of 30 claimed.
    openFromHub(7);
    // Opening the general activity sends 10173 with 20 zero bytes; pressing row 1 then sends 10174
    // with the payload below.
    expectReceived(10173, std::string(40, '0'));
    RewardComponent* activity = screenOf<RewardComponent>("ui_commonactive");
    ASSERT_NE(nullptr, activity);
    ASSERT_TRUE(pumpUntil([activity] { return activity->getRows().itemlist_size() == 3 && activity->rowAt(1); }));
    press(activity, activity->rowAt(1)->getMc_get()->getBtn_get());
    expectReceived(10174, "02001e00000000");
    // Waits for RewardManager to record result 1 before the row's caption is read.
    ASSERT_TRUE(pumpUntil([] { return RewardManager::instance()->getresult == 1; }));
    EXPECT_EQ(std::string(activity->rowAt(1)->getMc_get()->getTxt_button()->getString()), "已领");
    EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_commonactive"));

    // Worship: the state, then today's worship, which counts a day.
    openFromHub(15);
    // The first worship request has no mobai field and asks only for the state; the button press
    // sends a second one with mobai 1.
    EXPECT_FALSE(takeMessage<massive::ReqMobaiNiubility>("massive.ReqMobaiNiubility").has_mobai());
    GodActiveComponent* god = screenOf<GodActiveComponent>("ui_active_god");
    ASSERT_NE(nullptr, god);
    ASSERT_TRUE(pumpUntil([god] { return god->getRecord().stepinfo.size() == 2; }));
    // Asserted first: a press on a disabled button would send nothing and the take below would
    // time out.
    ASSERT_TRUE(god->getLayout()->getMc_get()->getBtn_whole()->isEnabled());
    press(god, god->getLayout()->getMc_get()->getBtn_whole());
    EXPECT_EQ(takeMessage<massive::ReqMobaiNiubility>("massive.ReqMobaiNiubility").mobai(), 1u);
    ASSERT_TRUE(pumpUntil([god] { return god->getRecord().daymobai == 1; }));
    // One worship brings totaldays to 6 and disables the button.
    EXPECT_EQ(god->getRecord().totaldays, 6u);
    EXPECT_FALSE(god->getLayout()->getMc_get()->getBtn_whole()->isEnabled());
    EXPECT_EQ(std::string(god->getLayout()->getMc_moneybar1()->getTxt_day()->getString()), "已膜拜6天");
    // Reminder 54 is searched for anywhere in the list, not taken as the last one.
    EXPECT_NE(std::find(reminders.begin(), reminders.end(), 54), reminders.end());
}

} // namespace
