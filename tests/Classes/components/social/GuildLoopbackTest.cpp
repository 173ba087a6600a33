// The guild over loopback: from the hub to the guild list, a guild created, a house chosen on
// the home map, its tribute collected, an upgrade started and sped up in the house detail,
// and an applicant accepted in the hall; the gateway's refusals of what the client checks; the
// sample guild's ranks and house logs. The real screens against the test gateway.
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ArmyHallComponent.h"
#include "ArmyHomeComponent.h"
#include "ArmyHouseDetailComponent.h"
#include "ArmyManager.h"
#include "ChoiceBoxComponent.h"
#include "CreateArmyComponent.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "JoinArmyComponent.h"
#include "MainCharacter.h"
#include "RequestLoopback.h"
#include "SocialWholeComponent.h"
#include "Table_Manager.h"
#include "UI_choisebox.h"
#include "UI_gang_create.h"
#include "UI_gang_hall.h"
#include "UI_gang_hall_cell.h"
#include "UI_gang_hall_cell_2.h"
#include "UI_gang_home.h"
#include "UI_gang_home_cell.h"
#include "UI_gang_information.h"
#include "UI_gang_information_cell.h"
#include "UI_gang_join.h"
#include "UI_socialwhole.h"
#include "config.h"
#include "gameconfig.h"
#include "log_capture.h"

using namespace handlertest;
using namespace zuz1000;

namespace {

// Loopback fixture for the guild screens. ArmyManager is destroyed before and after each test.
// TearDown also empties the corps upgrade config, which one test loads from corps.xml, so later
// tests run without it.
class GuildLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        ArmyManager::destroyInstance();
        standInEntryScreens();
    }
    void TearDown() override
    {
        RecordedLoopback::TearDown();
        ArmyManager::destroyInstance();
        config::corps().upgrade.clear();
    }
    void okOnBox()
    {
        // Frames are stepped first so the box is up before it is looked for. There is no settle
        // afterwards, so callers pump for the reply themselves.
        kavtest::UITestScene::step(40);
        auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
        ASSERT_NE(nullptr, box);
        tap(box->getLayout()->getMc_ok());
    }
    // Logged in, at the guild's level, no screen up.
    void enterTheGame()
    {
        loginToGame();
        // Waits until the line-up reply has arrived and no command is outstanding, so no late
        // login reply changes state during the test.
        ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
        UIManager::sharedDirector()->hideAllComponent();
        // The level is set after login and the hides, at the hub's guild level.
        me()->getPlayerBaseInfo()->level = SocialWholeComponent::GUILD_LEVEL;
    }
    void tapTheHubsGuildEntry()
    {
        // Callers pump for whichever screen the entry brings up: the list when the player is in no
        // guild, the home map once joined.
        UIManager::sharedDirector()->show("ui_scoialwhole", 0, nullptr, true);
        kavtest::UITestScene::step(40);
        tap(screen<SocialWholeComponent>("ui_scoialwhole")->getLayout()->getMc_gang());
    }
    // The hall lies at the map's far end: its button pressed in place. The hall once up, or null.
    ArmyHallComponent* openHall(ArmyHomeComponent* home)
    {
        INS_UISprite* button = nullptr;
        // The hall button is found among the children of mc_hall by its UI name. When several
        // children share the name, the last one wins.
        cocos2d::CCArray* parts = home->getMap()->getChildContainerByName("mc_hall")->getChildren();
        for (unsigned i = 0; parts && i < parts->count(); ++i) {
            auto* w = dynamic_cast<INS_UISprite*>(static_cast<cocos2d::CCNode*>(parts->objectAtIndex(i)));
            if (w && w->getUIName() == "btn_hall")
                button = w;
        }
        if (!button) {
            ADD_FAILURE() << "no hall button";
            return nullptr;
        }
        // Begin and end are passed straight to the home component, standing in for a tap at a spot
        // a tap would not reach.
        home->onTouchBeginCompoment(button, nullptr, nullptr);
        home->onTouchEndCompoment(button, nullptr, nullptr);
        // Both the show and a settled exchange are required, so the returned hall has had its
        // reply.
        if (!pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_gang_hall"); }) || !settled()) {
            ADD_FAILURE() << "the hall did not open";
            return nullptr;
        }
        return screen<ArmyHallComponent>("ui_gang_hall");
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
};

TEST_F(GuildLoopback, CreateChooseCollectUpgradeAndAccept)
{
    // The gateway takes the million coins of the guild and the level-1 house's price (10,000
    // coins, one 3101 and one 3004).
    kavfixture::SamplePlayer sample = player->player();
    sample.set_money(1500000);
    msg::iteminfo* stones = sample.mutable_props()->add_item();
    stones->set_qwthisid(3101);
    stones->set_dwbaseid(3101);
    stones->set_num(5);
    player->setFixture(sample);
    enterTheGame();
    UIManager* ui = UIManager::sharedDirector();

    // The hub's guild entry: the player is in no guild, so the list.
    tapTheHubsGuildEntry();
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_join"); }));
    auto* list = screen<JoinArmyComponent>("ui_gang_join");
    ASSERT_NE(nullptr, list);
    // The sample gateway lists two guilds.
    EXPECT_EQ(2u, list->numberOfCellsInTableView(list->getTableView()));

    // A new guild, paid with a million coins.
    tap(list->getLayout()->getMc_create());
    auto* create = screen<CreateArmyComponent>("ui_gang_create");
    ASSERT_NE(nullptr, create);
    create->getLayout()->getTxt_input()->setText("新军团");
    // Create is called directly after the text is set, the same path the button takes.
    create->onClickCreate();
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_home"); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ("新军团", army()->getArmyInfo()->name());
    // 1,500,000 less the million for the guild.
    EXPECT_EQ(500000u, me()->getPlayerBaseInfo()->getMoney());
    auto* home = screen<ArmyHomeComponent>("ui_gang_home");
    ASSERT_NE(nullptr, home);
    kavtest::UITestScene::step(40);
    EXPECT_TRUE(home->getLayout()->getMc_alert()->isVisible()) << "no house yet";

    // House 4 chosen (no failure shown); its first tribute is ready at once.
    reminders.clear();
    // Index 3 chooses the fourth place, which home->house(4) shows and getHouseIndex() reports as
    // 3.
    home->onClickHandel(0, 3, 0);
    okOnBox();
    ASSERT_TRUE(pumpUntil([] { return army()->getHouseIndex() == 3; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(reminders.empty()) << "a house taken is no failure";
    kavtest::UITestScene::step(70); // the one-second refresh
    UI_gang_home_cell_mc_home1* own = home->house(4);
    EXPECT_FALSE(home->getLayout()->getMc_alert()->isVisible());
    // A data value of 1 means a tribute is ready. A click on the own house then collects it
    // instead of opening the detail.
    ASSERT_EQ(1u, own->getUIUInt32Data());
    texts.clear();
    home->onClickHandel(own->getUIUInt64Data(), own->getUIIntData(), own->getUIUInt32Data());
    ASSERT_TRUE(pumpUntil([this] { return !texts.empty(); }));
    EXPECT_EQ("您获得10贡献", texts.back());
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(70);
    // The same house shows 0 after collecting, and the click below opens the detail.
    EXPECT_EQ(0u, own->getUIUInt32Data()) << "the next tribute in 8 hours";

    // The own house's detail: an upgrade started (materials held), then sped up twice.
    home->onClickHandel(own->getUIUInt64Data(), own->getUIIntData(), own->getUIUInt32Data());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_information"); }));
    ASSERT_TRUE(settled());
    auto* detail = screen<ArmyHouseDetailComponent>("ui_gang_information");
    ASSERT_NE(nullptr, detail);
    // update() is called directly, so the detail's checks read freshly filled data.
    detail->update();
    ASSERT_TRUE(detail->isOwnHouse());
    ASSERT_TRUE(detail->isUpgradeReady());
    texts.clear();
    detail->onClickStarUpgrade(detail->getLayout()->getMc_all()->getMc_upgrade_1()->getButton_exchange());
    ASSERT_TRUE(pumpUntil([] { return army()->getMyHouseInfo()->upgrade_finish_time() != 0; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ("开始建造,获得贡献20", texts.front());
    const uint32_t finish = army()->getMyHouseInfo()->upgrade_finish_time();
    EXPECT_EQ(2u, army()->getMyHouseInfo()->house_level());
    // The level-1 row's price taken and its half hour set, as the client was told.
    EXPECT_EQ(490000u, me()->getPlayerBaseInfo()->getMoney());
    EXPECT_EQ(4u, me()->get_prop_num(3101));
    EXPECT_EQ(1u, me()->get_prop_num(3004));
    EXPECT_EQ(player->player().guild().upgrade_finish(), finish);
    // The finish lies at most 1800 s (half an hour) ahead and more than 1700 s, which allows for
    // the time the exchange took.
    EXPECT_LE(finish - uint32_t(time(nullptr)), 1800u);
    EXPECT_GT(finish - uint32_t(time(nullptr)), 1700u);
    // 20 diamonds, then 300 of a type-3 speed-up, whose tribute the sample corps file names.
    detail->onClickSpeedUp(2);
    okOnBox();
    ASSERT_TRUE(pumpUntil([finish] { return army()->getMyHouseInfo()->upgrade_finish_time() < finish; }));
    EXPECT_EQ(2u, army()->getMyHouseInfo()->remian_speedpup_count());
    ASSERT_TRUE(settled());
    EXPECT_EQ(840u, me()->getPlayerBaseInfo()->getGold());
    {
        Dod::XMLParser parser;
        // corps.xml is loaded only now. Its data gives the type-3 reply the tribute text checked
        // below, and TearDown clears it again.
        config::corps().load(parser, gameconfig::instance()->load_xml(parser, "corps.xml"));
    }
    texts.clear();
    detail->onClickSpeedUp(3);
    okOnBox();
    ASSERT_TRUE(pumpUntil([] { return army()->getMyHouseInfo()->remian_speedpup_count() == 1; }));
    ASSERT_TRUE(settled());
    // The type-3 speed-up takes 300: 840 becomes 540, and the remaining count drops to 1.
    EXPECT_EQ(540u, me()->getPlayerBaseInfo()->getGold());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ("房屋加速成功,获得50贡献", texts.back());
    ui->hide("ui_gang_information");
    kavtest::UITestScene::step(40);

    // The hall: the master accepts the waiting applicant.
    ArmyHallComponent* hall = openHall(home);
    ASSERT_NE(nullptr, hall);
    tap(hall->getLayout()->getMc_equip());
    ASSERT_TRUE(pumpUntil([hall] { return hall->panelOf(2) != nullptr; }));
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(40);
    // The row layout is found by the row-cell tag in the first cell of the applicants panel.
    auto* row = dynamic_cast<UI_gang_hall_cell_2*>(
        hall->panelOf(2)->getTableView()->cellAtIndex(0)->getChildByTag(zuz1000::kRowCellTag));
    ASSERT_NE(nullptr, row);
    // The touch end goes to the panel directly, as the panel handles its rows' buttons.
    hall->panelOf(2)->onTouchEndCompoment(row->getMc_ok(), nullptr, nullptr);
    okOnBox();
    // Acceptance is checked on the gateway's side: the guild now holds two members. The message
    // shows whether the box is still up.
    ASSERT_TRUE(pumpUntil([this] { return player->player().guild().members_size() == 2; }))
        << UIManager::sharedDirector()->isShow("ui_choisebox") << " " << player->player().guild().ShortDebugString();
    ASSERT_TRUE(settled());
    tap(hall->getLayout()->getMc_hero());
    ASSERT_TRUE(pumpUntil([] { return army()->getOpMemberList()->user_list_size() == 2; }))
        << army()->getOpMemberList()->ShortDebugString() << " | " << player->player().guild().ShortDebugString();
    // After the member-list request the applicant, id 12, is the second member.
    EXPECT_EQ(12u, army()->getOpMemberList()->user_list(1).charid());
}

// What the client refuses before asking, the gateway refuses too, each with the answer the
// protocol has for it: the client's own checks are passed by with the requests sent directly.
TEST_F(GuildLoopback, TheGatewayRefusesWhatTheClientChecks)
{
    enterTheGame();
    // The requests are built and sent directly, past the client's checks, so only the gateway
    // decides.
    const auto apply = [](uint64_t id) {
        corps::ReqJoinCorps req;
        req.set_id(id);
        req.set_type(1);
        CmdHandler::instance()->send_protomsg(req);
    };
    const auto create = [](const std::string& name) {
        corps::ReqCreateCorps req;
        req.set_name(name);
        CmdHandler::instance()->send_protomsg(req);
    };
    const auto speedUp = [](uint32_t charid, uint32_t type) {
        corps::ReqHouseSpeedup req;
        req.set_charid(charid);
        req.set_type(type);
        CmdHandler::instance()->send_protomsg(req);
    };
    const uint32_t self = uint32_t(player->player().charid());
    // A finish 3000 s ahead keeps an upgrade running for the speed-up cases.
    const uint32_t later = uint32_t(time(nullptr)) + 3000;
    // Both materials are set to the same count, replacing any items held.
    const auto stones = [](kavfixture::SamplePlayer& p, uint32_t count) {
        p.mutable_props()->clear_item();
        for (uint32_t id : {3101u, 3004u}) {
            msg::iteminfo* s = p.mutable_props()->add_item();
            s->set_qwthisid(id);
            s->set_dwbaseid(id);
            s->set_num(count);
        }
    };
    // In guild 1 with a level-1 house at place 2 and no upgrade running.
    const auto member = [self](kavfixture::SamplePlayer& p) {
        kavfixture::Guild* g = p.mutable_guild();
        g->set_joined(1);
        g->mutable_houses(1)->set_charid(self);
        g->mutable_houses(1)->set_house_level(1);
    };
    struct Case {
        const char* what;
        std::function<void(kavfixture::SamplePlayer&)> state;
        std::function<void()> send;
        int reminder; // 0: the reply shows nothing
    };
    // Each case starts from the sample, applies its own state, sends one request and expects the
    // gateway's reminder. A 0 reminder means the refusal is seen instead in the held list's join
    // status returning to none.
    const Case cases[] = {
        {"a fourth application",
         [](kavfixture::SamplePlayer& p) {
             // Three guilds already applied to, so applying to guild 1 would be the fourth.
             for (uint64_t id : {3u, 4u, 5u}) {
                 corps::CorpsInfo* g = p.mutable_guild()->add_guilds();
                 g->set_id(id);
                 g->set_name("申请" + std::to_string(id));
                 g->set_join_status(corps::Join_ING);
             }
         },
         [&] {
             // The held list marks the guild applied to: the refusal's reply sets it back to none.
             army()->getArmyInfoList()->Clear();
             corps::CorpsInfo* held = army()->getArmyInfoList()->add_list();
             held->set_id(1);
             held->set_join_status(corps::Join_ING);
             apply(1);
         },
         0},
        {"a house another holds",
         [](kavfixture::SamplePlayer& p) { p.mutable_guild()->set_joined(1); },
         [] {
             corps::ReqChooseHouse req;
             req.set_corpsid(1);
             req.set_pos(0);
             CmdHandler::instance()->send_protomsg(req);
         },
         113},
        {"an empty name", [](kavfixture::SamplePlayer& p) { p.set_money(5000000); }, [&] { create(""); }, 112},
        {"13 bytes", [](kavfixture::SamplePlayer& p) { p.set_money(5000000); }, [&] { create("abcdefghijklm"); }, 112},
        {"7 CJK characters", [](kavfixture::SamplePlayer& p) { p.set_money(5000000); },
         [&] { create("一二三四五六七"); }, 112},
        {"999,999 coins", [](kavfixture::SamplePlayer& p) { p.set_money(999999); }, [&] { create("新军团"); }, 112},
        {"upgrade short of coins",
         [&](kavfixture::SamplePlayer& p) {
             member(p);
             stones(p, 1);
             // One coin short of the level-1 price of 10,000.
             p.set_money(9999);
         },
         [] { CmdHandler::instance()->send_protomsg(corps::ReqHouseUpgrade()); }, 114},
        {"upgrade short of materials",
         [&](kavfixture::SamplePlayer& p) {
             member(p);
             stones(p, 1);
             // Item 1 is the 3004 entry that stones() added second. Setting it to zero leaves
             // coins enough but materials short.
             p.mutable_props()->mutable_item(1)->set_num(0);
             p.set_money(10000);
         },
         [] { CmdHandler::instance()->send_protomsg(corps::ReqHouseUpgrade()); }, 114},
        {"upgrade of a level without row",
         [&](kavfixture::SamplePlayer& p) {
             member(p);
             stones(p, 9);
             p.set_money(100000);
             // Level 6 has no row, so there is no price or time to apply.
             p.mutable_guild()->mutable_houses(1)->set_house_level(6);
         },
         [] { CmdHandler::instance()->send_protomsg(corps::ReqHouseUpgrade()); }, 114},
        {"299 diamonds for a type-3 speed-up",
         [&](kavfixture::SamplePlayer& p) {
             member(p);
             p.mutable_guild()->set_upgrade_finish(later);
             // One diamond short of the 300 a type-3 speed-up costs.
             p.set_gold(299);
         },
         [&] { speedUp(self, 3); }, 115},
        {"no speed-up left today",
         [&](kavfixture::SamplePlayer& p) {
             member(p);
             p.mutable_guild()->set_upgrade_finish(later);
             p.mutable_guild()->set_speedups_left(0);
             p.set_gold(1000);
         },
         [&] { speedUp(self, 2); }, 115},
        {"no assisted speed-up left today",
         [&](kavfixture::SamplePlayer& p) {
             member(p);
             p.mutable_guild()->set_help_speedups_left(0);
         },
         [&] { speedUp(7, 0); }, 115},
        {"no assist left today",
         [&](kavfixture::SamplePlayer& p) {
             member(p);
             p.mutable_guild()->set_assists_left(0);
         },
         [] {
             corps::ReqHouseHarry req;
             req.set_charid(7);
             CmdHandler::instance()->send_protomsg(req);
         },
         116},
    };
    const kavfixture::SamplePlayer sample = player->player();
    for (const Case& c : cases) {
        kavfixture::SamplePlayer before = sample;
        // The case's state goes into a copy, so every case starts from the untouched sample.
        c.state(before);
        player->setFixture(before);
        reminders.clear();
        c.send();
        ASSERT_TRUE(settled()) << c.what;
        if (c.reminder != 0) {
            ASSERT_TRUE(pumpUntil([this] { return !reminders.empty(); })) << c.what;
            EXPECT_EQ(std::vector<int>{c.reminder}, reminders) << c.what;
        } else {
            ASSERT_TRUE(pumpUntil([] { return army()->getArmyInfoList()->list(0).join_status() == corps::Join_NONE; }))
                << c.what;
        }
        // Nothing taken, joined, founded or used up.
        const kavfixture::SamplePlayer after = player->player();
        // Comparing the serialized fixtures before and after proves the refusal changed nothing:
        // no coins, items, guild or count were taken.
        EXPECT_EQ(before.SerializeAsString(), after.SerializeAsString()) << c.what << "\n"
                                                                         << after.guild().ShortDebugString();
    }
    // The same requests within the limits are granted.
    kavfixture::SamplePlayer within = sample;
    // Two applications out: the third is under the limit that refused the fourth above.
    for (uint64_t id : {3u, 4u}) {
        corps::CorpsInfo* g = within.mutable_guild()->add_guilds();
        g->set_id(id);
        g->set_join_status(corps::Join_ING);
    }
    player->setFixture(within);
    apply(1);
    ASSERT_TRUE(pumpUntil([this] { return player->player().guild().joined() == 1; }))
        << "two applications out: the third is let through";
    within = sample;
    within.set_money(1000000);
    player->setFixture(within);
    // Six CJK characters are exactly 12 GBK bytes, and the million coins are exactly the price, so
    // the money drops to 0.
    create("一二三四五六");
    ASSERT_TRUE(pumpUntil([this] { return player->player().guild().joined() != 0; }))
        << "twelve GBK bytes and exactly a million coins";
    EXPECT_EQ(0u, player->player().money());
}

// The sample guild as a plain member sees it: the hall's master, deputy and members, and the
// event logs of another's house and of the own one with the owner's name between "A:B".
TEST_F(GuildLoopback, TheSampleGuildsRanksAndHouseLogs)
{
    enterTheGame();
    UIManager* ui = UIManager::sharedDirector();
    tapTheHubsGuildEntry();
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_join"); }));
    // The request is sent directly to join guild 1. The hub's entry then leads to the home map.
    corps::ReqJoinCorps join;
    join.set_id(1);
    join.set_type(1);
    CmdHandler::instance()->send_protomsg(join);
    ASSERT_TRUE(pumpUntil([this] { return player->player().guild().joined() == 1; }));
    ASSERT_TRUE(settled());
    ui->hideAllComponent();
    tapTheHubsGuildEntry();
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_home"); }));
    ASSERT_TRUE(settled());
    auto* home = screen<ArmyHomeComponent>("ui_gang_home");
    ASSERT_NE(nullptr, home);
    kavtest::UITestScene::step(40);
    // The home map's 25 places all served: each house shows a member or stands empty (none keeps
    // the layout's own caption), and the once-a-second refresh finds the whole list.
    {
        // The capture is scoped to the one-second refresh, so the count reads only that refresh's
        // log lines.
        kavtest::LogCapture log;
        kavtest::UITestScene::step(70);
        EXPECT_EQ(0, kavtest::LogCapture::countContaining("houses in the list"));
    }
    // Counts each owner caption over all 25 places: three named members, and 22 places empty.
    std::map<std::string, int> owners;
    for (int n = 1; n <= 25; ++n)
        ++owners[home->house(n)->getTxt_owner()->getString()];
    EXPECT_EQ((std::map<std::string, int>{{"老兵", 1}, {"副手", 1}, {"小兵", 1}, {"无人居住", 22}}), owners);
    // Every occupied house's level must have a row in the house table.
    for (const corps::CorpsMember& house : army()->getMemberHouseList()->list()) {
        if (house.charid() != 0) {
            EXPECT_NE(nullptr, Table_Manager::sharedDirector()->getTable_ganghouse(int(house.house_level())))
                << house.playername() << "'s house level " << house.house_level();
        }
    }
    // Index 1 takes the second place, the own house below.
    home->onClickHandel(0, 1, 0);
    okOnBox();
    ASSERT_TRUE(pumpUntil([] { return army()->getHouseIndex() == 1; }));
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(70);

    // Gathers the detail text of each log cell in child order, skipping children of other types or
    // without a detail text.
    const auto logLines = [](ArmyHouseDetailComponent* d) {
        std::vector<std::string> lines;
        cocos2d::CCArray* cells = d->getLayout()->getMc_all()->getMc_touch_1()->getChildren();
        for (unsigned i = 0; cells && i < cells->count(); ++i) {
            auto* cell = dynamic_cast<UI_gang_information_cell*>(static_cast<cocos2d::CCNode*>(cells->objectAtIndex(i)));
            if (cell && cell->getTxt_detail())
                lines.push_back(cell->getTxt_detail()->getString());
        }
        return lines;
    };
    // The master's house: its two entries, the newest at the bottom.
    UI_gang_home_cell_mc_home1* masters = home->house(1);
    home->onClickHandel(masters->getUIUInt64Data(), masters->getUIIntData(), masters->getUIUInt32Data());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_information"); }));
    ASSERT_TRUE(settled());
    auto* detail = screen<ArmyHouseDetailComponent>("ui_gang_information");
    ASSERT_NE(nullptr, detail);
    detail->update();
    ASSERT_FALSE(detail->isOwnHouse());
    EXPECT_EQ((std::vector<std::string>{"[5分钟前]副手协助加速老兵的房屋", "[2小时前]小兵到访"}), logLines(detail));
    ui->hide("ui_gang_information");
    kavtest::UITestScene::step(40);
    // The own house (its first tribute collected first): "您" between the pieces.
    UI_gang_home_cell_mc_home1* own = home->house(2);
    // The first click collects the ready tribute. After the refresh frames, the same click opens
    // the detail instead.
    home->onClickHandel(own->getUIUInt64Data(), own->getUIIntData(), own->getUIUInt32Data());
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(70);
    home->onClickHandel(own->getUIUInt64Data(), own->getUIIntData(), own->getUIUInt32Data());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_information"); }));
    ASSERT_TRUE(settled());
    detail = screen<ArmyHouseDetailComponent>("ui_gang_information");
    ASSERT_NE(nullptr, detail);
    detail->update();
    ASSERT_TRUE(detail->isOwnHouse());
    EXPECT_EQ(std::vector<std::string>{"[1分钟前]老兵收取了您的贡献"}, logLines(detail));
    ui->hide("ui_gang_information");
    kavtest::UITestScene::step(40);

    // The hall's members: titles by rank.
    ArmyHallComponent* hall = openHall(home);
    ASSERT_NE(nullptr, hall);
    tap(hall->getLayout()->getMc_hero());
    ASSERT_TRUE(pumpUntil([] { return army()->getOpMemberList()->user_list_size() == 4; }));
    ASSERT_TRUE(settled());
    ASSERT_NE(nullptr, hall->panelOf(1));
    kavtest::UITestScene::step(40);
    std::vector<std::string> titles;
    // Counts rows from the panel's own data source and keeps the title and name of each cell that
    // has a row layout.
    for (unsigned i = 0; i < hall->panelOf(1)->numberOfCellsInTableView(nullptr); ++i) {
        cocos2d::extension::CCTableViewCell* cell = hall->panelOf(1)->getTableView()->cellAtIndex(i);
        auto* row = cell ? dynamic_cast<UI_gang_hall_cell*>(cell->getChildByTag(zuz1000::kRowCellTag)) : nullptr;
        if (row)
            titles.push_back(row->getTxt_title()->getString() + std::string(" ") + row->getTxt_name()->getString());
    }
    ASSERT_EQ(4u, titles.size());
    // A prefix check, since the name text goes on after the name.
    EXPECT_EQ(0u, titles[0].find("军团长 老兵")) << titles[0];
    EXPECT_EQ(0u, titles[1].find("副军团长 副手")) << titles[1];
    EXPECT_EQ(0u, titles[2].find("成员 小兵")) << titles[2];
    EXPECT_EQ(0u, titles[3].find("成员 测试玩家")) << titles[3];
}

// The gateway's house levels (what an upgrade costs and takes) are the house table's rows.
TEST_F(GuildLoopback, TheGatewaysHouseLevelsAreTheHouseTables)
{
    const kavfixture::Guild g = player->player().guild();
    // At least one level is required, so the loop cannot pass by checking nothing.
    ASSERT_GT(g.house_levels_size(), 0);
    for (const kavfixture::HouseLevel& level : g.house_levels()) {
        // Each gateway level must have a table row with the same upgrade minutes, coin cost and
        // material string.
        const Table_ganghouse* row = Table_Manager::sharedDirector()->getTable_ganghouse(int(level.level()));
        ASSERT_NE(nullptr, row) << level.level();
        EXPECT_EQ(uint32_t(row->upgradeMinutes), level.minutes()) << level.level();
        EXPECT_EQ(uint32_t(row->upgradeCoinCost), level.coins()) << level.level();
        EXPECT_EQ(std::string(row->upgradeMaterials), level.materials()) << level.level();
    }
}

} // namespace
