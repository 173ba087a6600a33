// The replies of this connection end to end against the loopback gateway
// serving the sample player: what arrives at entry, equipping, a prop that
// grants a draw, ten draws, the hero and shop requests, and PvP: a plunder
// and an arena opponent fought headless, the camp war, the arena's lists.
#include "BattleModule.h"
#include "CCFileUtils.h"
#include <cstdio>
#include <fstream>

#include "DialogCmd.h"
#include "FubenCmd.h"
#include "FubenManager.h"
#include "GatewayControl.h"
#include "LoopbackFixture.h"
#include "MailManager.h"
#include "ScrollDownNotifyManager.h"
#include "ScrollNotifyManager.h"
#include "PVPComponentPara.h"
#include "ReplyFixture.h"
#include "showCardComponentPara.h"

using namespace handlertest;

namespace {

class LoopbackReplies : public LoopbackPlayer {
protected:
    void SetUp() override
    {
        LoopbackPlayer::SetUp();
        recorder.install();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(KAV_RESOURCES) + "/"});
    }
    void TearDown() override
    {
        BattleModule::endBattle();
        kavtest::UITestScene::step(12);
        connection.reset();
        recorder.uninstall();
        BattleHooks::get() = BattleHooks();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        LoopbackPlayer::TearDown();
    }
    // Into the game, with everything the entry brings received.
    void enter()
    {
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] {
            return lineUpArrived() && me()->drawCounters[7] == 7 && me()->getCurrentVipLevel() == 3 &&
                   connection->getCmdCounter() == 0;
        }));
    }
    template <class T>
    void request(T cmd)
    {
        connection->sendcmd(&cmd, sizeof cmd);
    }
    static UICompoment* screen(const char* name) { return UIManager::sharedDirector()->getUICompomentPtrByName(name); }

    ReplyRecorder recorder;
};

TEST_F(LoopbackReplies, EntryEquippingPropsAndDraws)
{
    enter();
    const kavfixture::SamplePlayer sample = player->player();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(me()->drawCounters[i], sample.draw_counters(i));
    EXPECT_EQ(me()->getUsedLimitNumByItemID(3001), 2u);
    EXPECT_EQ(me()->getMonthConsume().gettimes(), 3u);
    EXPECT_EQ(me()->monthBagFlag, 1);
    // The entry's recharge state brings VIP 3, the player's own: no congratulation, no VIP screen.
    EXPECT_EQ(me()->getCurrentVipLevel(), 3);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(UIManager::sharedDirector()->getUICompomentPtrByName("ui_vip"), nullptr);

    // Equip the spare sword on hero 102: the gateway and the mirror agree.
    me()->send_change_item(102, 203);
    ASSERT_TRUE(pumpUntil([this] { return me()->get_item(203).heroid() == 102; }));
    expectMirror(player->player());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("攻击+", 0), 0u) << texts[0];

    // The lead hero's sword goes to hero 103.
    me()->send_change_item(103, 201);
    ASSERT_TRUE(pumpUntil([this] { return me()->get_item(201).heroid() == 103; }));
    expectMirror(player->player());

    // The bronze chest grants a hero: the new-item screen shows it.
    me()->use_prop(3003, 1);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_newitem"); }));
    auto* cards = dynamic_cast<showCardComponentPara*>(screen("ui_newitem")->getComponentParam());
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->getCards().size(), 1u);
    EXPECT_EQ(cards->getCards()[0].id, 1041u);
    EXPECT_EQ(me()->get_propData(3003), nullptr) << "removed before the reward came";

    // Ten draws.
    Cmd::stReqRandomBuyHero draw = Cmd::makeCmd<Cmd::stReqRandomBuyHero>();
    draw.count = 10;
    request(draw);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_itemTenthReward"); }));
    EXPECT_EQ(dynamic_cast<ItemTenthRewardComponent*>(screen("ui_itemTenthReward"))->getData().itemlist_size(), 10);

    // Heroes ever got, the sunshine shop, the hero screens' answers.
    request(Cmd::makeCmd<Cmd::stReqHeroRecordInfo>());
    Cmd::stReqOpenSunShine sunshine = Cmd::makeCmd<Cmd::stReqOpenSunShine>();
    sunshine.kind = 1;
    sunshine.open = 1;
    request(sunshine);
    Cmd::stReqHeroSoulupCmd soul = Cmd::makeCmd<Cmd::stReqHeroSoulupCmd>();
    soul.heroId = 101;
    request(soul);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_sunshine"); }));
    EXPECT_EQ(OthersManager::instance()->getHeroGotVec().dwvec_size(), sample.heroes_got_size()) << "came first";
    EXPECT_EQ(OthersManager::instance()->sunShineItemInfo.size(), 10u);

    // A new leader from the server, acknowledged.
    player->pushNewLeader(gateway->loggedIn().front(), 105);
    ASSERT_TRUE(pumpUntil([this] { return !me()->battlecards().empty() && me()->battlecards()[0] == 105; }));
    ASSERT_TRUE(pumpUntil([this] { return player->player().line_up(0) == 105; }));
}

// Every other hero, shop and notice request of the screens, each answered by
// the gateway, and what its answer leaves in the mirror or on a screen.
TEST_F(LoopbackReplies, HeroScreensMealsAndBareAnswers)
{
    // Meals are served at noon: the gateway's clock says 12:30 today.
    player->setClock([] {
        const time_t now = time(nullptr);
        struct tm noon;
        localtime_r(&now, &noon);
        noon.tm_hour = 12;
        noon.tm_min = 30;
        return mktime(&noon);
    });
    // A mail sent while nobody is in arrives with the entry.
    std::string error;
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "mail 2 早到的信", &error)) << error;
    enter();
    ASSERT_TRUE(pumpUntil([] {
        std::vector<mail_item> privateMails;
        MailManager::instance()->getMailInfo(Cmd::MAIL_PRIVATE, privateMails);
        return std::count_if(privateMails.begin(), privateMails.end(),
                             [](const mail_item& m) { return m.text == "早到的信" && m.id == 10; }) == 1;
    }));
    auto handled = [this](int id) {
        return logs.countContaining("end msgParese: : server message: " + std::to_string(id) + ",");
    };

    // A new line-up, echoed by the gateway as its own.
    me()->change_battlemembers({103, 101, 102});
    ASSERT_TRUE(pumpUntil([&handled] { return handled(10032) == 1; }));
    EXPECT_EQ(player->player().line_up_size(), 3);
    expectMirror(player->player());

    // Quality, develop and star-up reach their screens.
    show("ui_upgrade");
    UIManager::sharedDirector()->hide("ui_upgrade");
    Cmd::stReqHeroUpgradeQuality quality = Cmd::makeCmd<Cmd::stReqHeroUpgradeQuality>();
    quality.heroId = 104; // 刑天, whose upgrade the sample player's rows hold
    request(quality);
    ASSERT_TRUE(pumpUntil([] { return Calls::count("updateRetInfo 104") == 1; }));
    EXPECT_EQ(1012u, me()->get_card(104).dwbaseid());
    show("ui_soulup");
    Cmd::stReqHeroDevelopCmd develop = Cmd::makeCmd<Cmd::stReqHeroDevelopCmd>();
    develop.heroId = 101;
    request(develop);
    ASSERT_TRUE(pumpUntil([] { return Calls::count("addEffectByType 2") == 1; }));
    show("ui_heroStar");
    Cmd::stReqHeroUpgradeStar star = Cmd::makeCmd<Cmd::stReqHeroUpgradeStar>();
    star.heroId = 101;
    request(star);
    ASSERT_TRUE(pumpUntil([] { return Calls::count("addStarUpEffect") == 1; }));

    // Runes: a change redraws the hero screen; a star-up shows its success
    // over the hero screen.
    show("ui_hero");
    const int heroUpdates = Calls::count("hero.update");
    Cmd::stHeroTakeFuwenStone rune = Cmd::makeCmd<Cmd::stHeroTakeFuwenStone>();
    rune.heroId = 101;
    rune.runeId = 301;
    rune.slot = 1;
    request(rune);
    ASSERT_TRUE(pumpUntil([heroUpdates] { return Calls::count("hero.update") == heroUpdates + 1; }));
    OthersManager::instance()->runeStarUpId = 301;
    Cmd::stUpgradeFuwenStar runeStar = Cmd::makeCmd<Cmd::stUpgradeFuwenStar>();
    runeStar.runeId = 301;
    request(runeStar);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_fuwenStarSucess"); }));
    EXPECT_EQ(screen("ui_fuwenStarSucess")->getComponentParam()->getUInt64Param(), 301u);

    // A meal at noon: eaten, the stamina in the mirror; a second one refused.
    request(Cmd::makeCmd<Cmd::stReqCharge>());
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getStrength() == 95u + 60u; }));
    EXPECT_TRUE(OthersManager::instance()->isEated);
    EXPECT_EQ(player->player().strength(), 95u + 60u);
    request(Cmd::makeCmd<Cmd::stReqCharge>());
    ASSERT_TRUE(pumpUntil([this] { return reminders.size() == 2; }));
    EXPECT_EQ(reminders, (std::vector<int>{30, 31}));
    reminders.clear();

    // The plunder ranking, the login gift, the battle-fail help.
    request(Cmd::makeCmd<Cmd::stReqRankList>());
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_pvp"); }));
    auto* ranks = dynamic_cast<PVPRankComponentPara*>(screen("ui_pvp")->getComponentParam());
    ASSERT_NE(ranks, nullptr);
    EXPECT_EQ(int(ranks->ranks.size()), player->player().plunder().ranking().rank_list_size());
    request(Cmd::makeCmd<Cmd::stGetLoginGiftInfo>());
    ASSERT_TRUE(pumpUntil([this] { return reminders == std::vector<int>{97}; }));
    Cmd::stReqBattleFailCmd fail = Cmd::makeCmd<Cmd::stReqBattleFailCmd>();
    fail.step = 2;
    request(fail);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_failhandle"); }));
    EXPECT_EQ(screen("ui_failhandle")->getComponentParam()->getIntParam(), 2);

    // What the server sends bare is taken, with nothing to change.
    const int unknown = logs.countContaining("can not find msgParese");
    const int daysAtEntry = handled(10013); // the entry sends the login day too
    const int conn = gateway->loggedIn().front();
    player->pushAnnouncement(conn);
    player->pushLoginDays(conn);
    player->pushPvpReward(conn);
    ASSERT_TRUE(pumpUntil([&handled, daysAtEntry] {
        return handled(10069) == 1 && handled(10013) == daysAtEntry + 1 && handled(10114) == 1;
    }));
    EXPECT_EQ(logs.countContaining("can not find msgParese"), unknown);
    expectMirror(player->player());
}

TEST_F(LoopbackReplies, MailAttachmentsAndWhatIsSentOnRequest)
{
    enter();
    MailManager* mail = MailManager::instance();
    ASSERT_TRUE(pumpUntil([mail] { return mail->getTotalNewMailNum() == 7; }));
    std::vector<mail_item> system;
    mail->getMailInfo(Cmd::MAIL_SYSTEM, system);
    ASSERT_EQ(system.size(), 3u);

    // The coins of a system mail taken.
    const uint32_t coins = me()->getBaseInfo()->getMoney();
    mail->sendMailOperationCmd(Cmd::MAIL_SYSTEM, Cmd::MAILOP_TAKE, 1);
    ASSERT_TRUE(pumpUntil([this, coins] { return me()->getBaseInfo()->getMoney() == coins + 5000; }));
    mail->getMailInfo(Cmd::MAIL_SYSTEM, system);
    EXPECT_EQ(system[0].state, 1);
    EXPECT_EQ(mail->getTotalNewMailNum(), 6);
    // A private mail deleted, with its reminder.
    mail->sendMailOperationCmd(Cmd::MAIL_PRIVATE, Cmd::MAILOP_DELETE, 3);
    ASSERT_TRUE(pumpUntil([this] { return reminders == std::vector<int>{27}; }));
    std::vector<mail_item> privateMails;
    mail->getMailInfo(Cmd::MAIL_PRIVATE, privateMails);
    EXPECT_EQ(privateMails.size(), 2u);

    // Sent on request through the gateway's control pipe: a new mail and its
    // notice, a server notice, the bare answers.
    ScrollDownNotifyManager* banner = ScrollDownNotifyManager::sharedDirector();
    while (!banner->queueEmpty())
        banner->popFront();
    const std::string pipe = std::string(::testing::TempDir()) + "kav_control_" + std::to_string(getpid());
    {
        kavtest::GatewayControl control(*gateway, *player);
        std::string error;
        ASSERT_TRUE(control.open(pipe, &error)) << error;
        EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "mail 9 x", &error));
        EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "shout", &error));
        std::ofstream(pipe) << "mail 1 补偿\nnewmail\nnotice 100 今晚维护&\nannouncement\nlogindays\npvpreward\n";
        ASSERT_TRUE(pumpUntil([banner] { return !banner->queueEmpty(); }));
    }
    std::remove(pipe.c_str());
    EXPECT_EQ(banner->front().text, ScrollNotifyManager::markupOf("<text>今晚维护&amp;</text>"));
    EXPECT_EQ(reminders, (std::vector<int>{27, 28}));
    mail->getMailInfo(Cmd::MAIL_SYSTEM, system);
    ASSERT_EQ(system.size(), 4u);
    // The new mail has an id of its own, which the gateway's operations find.
    const auto fresh = std::find_if(system.begin(), system.end(), [](const mail_item& m) { return m.text == "补偿"; });
    ASSERT_NE(fresh, system.end());
    EXPECT_EQ(fresh->id, 10u);
    mail->sendMailOperationCmd(Cmd::MAIL_SYSTEM, Cmd::MAILOP_DELETE, 10);
    ASSERT_TRUE(pumpUntil([mail, &system] {
        mail->getMailInfo(Cmd::MAIL_SYSTEM, system);
        return system.size() == 3;
    }));
    const kavfixture::SamplePlayer held = player->player();
    for (const kavfixture::MailBox& box : held.mails())
        for (const msg::mail_info& m : box.mails().mail_list())
            EXPECT_NE(m.id(), 10u) << "gone from the gateway too";
    EXPECT_EQ(player->newMailId(), 10u);
    while (!banner->queueEmpty())
        banner->popFront();

    // Plunder exchange counts reach the plunder screen once it exists.
    UIManager::sharedDirector()->show("ui_pvp", 0, nullptr, true);
    player->pushPvpExchange(gateway->loggedIn().front());
    ASSERT_TRUE(pumpUntil([] { return Calls::count("updateExchange") == 1; }));
    auto* pvp = dynamic_cast<PVPComponent*>(screen("ui_pvp"));
    EXPECT_EQ(pvp->exchangeTimes, (std::map<int, int>{{1, 2}, {3, 1}}));

    // A chapter's exploration made due: the gateway keeps it and the client's chapter has it.
    std::string error;
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "discovery-ready first", &error));
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "discovery-ready 1", &error)) << error;
    ASSERT_TRUE(pumpUntil([] {
        const SectionInfo* chapter = FubenManager::instance()->getSectionInfo(1);
        return chapter != nullptr && chapter->discoveryOpenTime == 1;
    }));
    // A stage's status set on the server reaches the client's campaign; a bad line changes nothing.
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "stage 109 7", &error));
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "stage 109", &error));
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "stage 109 2", &error)) << error;
    ASSERT_TRUE(pumpUntil([] {
        const FubenInfo* stage = FubenManager::instance()->getFubenInfo(109);
        return stage != nullptr && stage->status == 2;
    }));
    const kavfixture::SamplePlayer after = player->player();
    EXPECT_EQ(1, std::count_if(after.campaign().stages().begin(), after.campaign().stages().end(),
                               [](const msg::fubenInfo& f) { return f.fubenid() == 109 && f.status() == 2; }));
    const auto& sections = after.campaign().sections();
    EXPECT_EQ(1, std::count_if(sections.begin(), sections.end(), [](const msg::sectionInfo& s) {
                  return s.sectionid() == 1 && s.discovery_open_time() == 1;
              }));
}

TEST_F(LoopbackReplies, PlunderArenaAndCampWar)
{
    // Real battles this time, headless.
    recorder.uninstall();
    BattleModule::installHooks();
    enter();
    Cmd::stReqPvpMatchUser match = Cmd::makeCmd<Cmd::stReqPvpMatchUser>();
    request(match);
    request(Cmd::makeCmd<Cmd::stReqPvpInfo>());
    ASSERT_TRUE(pumpUntil([] { return Calls::count("setUserInfoData 2 3") == 1; }));
    auto* para = dynamic_cast<PVPComponentPara*>(screen("ui_pvp")->getComponentParam());
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->userIds, (std::vector<uint32_t>{20001, 20002, 20003}));
    EXPECT_EQ(PVPUserManager::instance()->getUser(20003)->robotID, 7u);

    // Fought three times today: refused. Then a plunder.
    Cmd::stReqPvpBegin begin = Cmd::makeCmd<Cmd::stReqPvpBegin>();
    begin.userId = 20002;
    request(begin);
    ASSERT_TRUE(pumpUntil([this] { return reminders == std::vector<int>{100}; }));
    begin.userId = 20001;
    request(begin);
    ASSERT_TRUE(pumpUntil([] { return BattleModule::getBattleModule() != nullptr; }));
    BattleModule* battle = BattleModule::getBattleModule();
    EXPECT_EQ(battle->getBattleType(), BattleType_PVP);
    EXPECT_EQ(battle->getBattleMapID(), 10000);
    EXPECT_EQ(battle->getBattleUser(), PVPUserManager::instance()->getUser(20001));
    EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_pvp"));
    BattleModule::endBattle();
    ASSERT_TRUE(pumpUntil([] {
        kavtest::UITestScene::step(1);
        return BattleModule::canBattle();
    }));

    // The arena: both lists, then a challenge of the opponent whose id has a
    // high half.
    Cmd::stClickTotalCompete list = Cmd::makeCmd<Cmd::stClickTotalCompete>();
    list.kind = Cmd::ARENA_OPPONENTS;
    request(list);
    list.kind = Cmd::ARENA_RANKING;
    request(list);
    AthleticsManager* arena = AthleticsManager::instance();
    ASSERT_TRUE(pumpUntil([arena] { return arena->getRankPlayerInfoList()->competerinfos_size() == 2; }));
    EXPECT_EQ(arena->myRank, 57u);
    ASSERT_EQ(arena->getAthleticPlayerInfoList()->competerinfos_size(), 2);
    EXPECT_EQ(arena->getRankPlayerInfoList()->competerinfos_size(), 2);
    Cmd::stCompeteOnePlayer challenge = Cmd::makeCmd<Cmd::stCompeteOnePlayer>();
    challenge.charid = arena->getAthleticPlayerInfoList()->competerinfos(0).charid();
    challenge.rank = 41;
    request(challenge);
    ASSERT_TRUE(pumpUntil([] { return BattleModule::getBattleModule() != nullptr; }));
    battle = BattleModule::getBattleModule();
    EXPECT_EQ(battle->getBattleType(), BattleType_Athletics);
    ASSERT_NE(battle->getBattleUser(), nullptr);
    EXPECT_EQ(battle->getBattleUser()->userID, 41u);
    EXPECT_EQ(battle->getBattleUser()->getBattleCardsData().size(), 2u);
    BattleModule::endBattle();
    ASSERT_TRUE(pumpUntil([] {
        kavtest::UITestScene::step(1);
        return BattleModule::canBattle();
    }));

    // An exchange of rune crystals.
    Cmd::stClickExchange exchange = Cmd::makeCmd<Cmd::stClickExchange>();
    exchange.entry = 4;
    request(exchange);
    ASSERT_TRUE(pumpUntil([arena] { return arena->runeCrystals == 500; }));
    EXPECT_EQ(+arena->getExchangeInfo()->entry, 4u); // a packed field, copied

    // The camp war: the full camp refuses, the other takes the player and
    // the war's information follows; its members; a camp-war battle.
    Cmd::stReqWarChooseCamp choose = Cmd::makeCmd<Cmd::stReqWarChooseCamp>();
    choose.camp = 2;
    request(choose);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_messagebox"); }));
    choose.camp = 1;
    request(choose);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_pvpAllianceBattle"); }));
    PVPUserManager* pvp = PVPUserManager::instance();
    EXPECT_EQ(me()->getBaseInfo()->getCampID(), 1u);
    EXPECT_EQ(pvp->getCampOneInfoList()->user_list_size(), 2);
    EXPECT_EQ(pvp->getCampTwoInfoList()->user_list_size(), 3);
    EXPECT_EQ(*pvp->getAllianceScore(), (std::vector<uint64_t>{1240, 1180}));
    EXPECT_EQ(pvp->challengesLeft, 3u);
    Cmd::stReqWarCampUser members = Cmd::makeCmd<Cmd::stReqWarCampUser>();
    members.camp = 2;
    request(members);
    ASSERT_TRUE(pumpUntil([pvp] { return pvp->campMemberCount == 3; }));
    request(Cmd::makeCmd<Cmd::stReqWarMatchUser>());
    ASSERT_TRUE(pumpUntil([] { return BattleModule::getBattleModule() != nullptr; }));
    EXPECT_EQ(BattleModule::getBattleModule()->getBattleType(), BattleType_CampWar);
    EXPECT_EQ(BattleModule::getBattleModule()->getBattleUser()->name, "白虎");
}

} // namespace

namespace {

// With the level's experience set, a won stage adds what its entry offered (60) and past it
// raises the level; a lost one changes nothing. The new figures arrive before the stage's end.
// The control sets the experience from outside, so a level-up comes when it is wanted.
TEST_F(LoopbackReplies, AWonStageGrowsThePlayerPastTheLevelsExperience)
{
    kavfixture::SamplePlayer p = player->player();
    p.set_level_exp(1300);
    player->setFixture(p);
    enter();
    std::string error;
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "exp lots", &error));
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "exp 1230", &error)) << error;
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getExp() == 1230u; }));
    const struct {
        uint8_t win;
        uint32_t level;
        uint64_t exp;
    } ends[] = {{0, 18, 1230}, {1, 18, 1290}, {1, 19, 50}};
    for (const auto& e : ends) {
        SCOPED_TRACE(int(e.win));
        const size_t reports = player->endReports().size();
        Cmd::stSendFubenResult end = Cmd::makeCmd<Cmd::stSendFubenResult>();
        end.fubenid = 104;
        end.win = e.win;
        end.star = 3;
        request(end);
        ASSERT_TRUE(pumpUntil(
            [&] { return player->endReports().size() == reports + 1 && connection->getCmdCounter() == 0; }));
        EXPECT_EQ(e.level, me()->getBaseInfo()->getLevel());
        EXPECT_EQ(e.exp, me()->getBaseInfo()->getExp());
        EXPECT_EQ(e.level, player->player().level());
    }
}

TEST_F(LoopbackReplies, EndReportsAreLoggedAndALostStageGetsTheHelpPopupInTheSetMode)
{
    enter();
    Cmd::stReqBattleFailCmd lost = Cmd::makeCmd<Cmd::stReqBattleFailCmd>();
    lost.step = 1;
    lost.stageId = 102;
    request(lost);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_failhandle"); }));
    EXPECT_EQ(screen("ui_failhandle")->getComponentParam()->getIntParam(), 1);
    UIManager::sharedDirector()->hide("ui_failhandle");
    player->setFailMode(2);
    request(lost);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_failhandle"); }));
    EXPECT_EQ(screen("ui_failhandle")->getComponentParam()->getIntParam(), 2);

    Cmd::stReqPvpEnd plunder = Cmd::makeCmd<Cmd::stReqPvpEnd>();
    plunder.userId = 20001;
    plunder.robotId = 7;
    plunder.starLevel = 3;
    request(plunder);
    Cmd::stReqWarEnd war = Cmd::makeCmd<Cmd::stReqWarEnd>();
    war.userId = 30002;
    war.starLevel = 1;
    request(war);
    Cmd::stRetCompeteResult arena = Cmd::makeCmd<Cmd::stRetCompeteResult>();
    arena.charId = 0x100000029ULL;
    arena.starLevel = 0;
    request(arena);
    ASSERT_TRUE(pumpUntil([this] { return player->endReports().size() == 5; }));
    EXPECT_EQ(player->endReports(), (std::vector<std::string>{
                                        "stage lost 10124: step 1 stage 102",
                                        "stage lost 10124: step 1 stage 102",
                                        "plunder end 10115: opponent 20001 robot 7 stars 3",
                                        "camp-war end 10146: opponent 30002 stars 1",
                                        "arena end 10165: opponent 4294967337 stars 0",
                                    }));
    // Each PvP end is answered, so nothing stays awaited: the won plunder and camp-war
    // battles with their diamonds (10046), the arena with its list again (10162).
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getGold() == 860u + 5 + 20; }));
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));
    // A short report is logged as such, never read past its end.
    EXPECT_EQ(PlayerGateway::describeEndReport({0x8a, 0x27, 0, 0}), "");
}

} // namespace
