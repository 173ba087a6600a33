// The PvP replies: plunder opponents, status, ranking, exchange counts and
// battles; the camp war; the arena; the login gift and battle-fail answers.
#include "DialogCmd.h"
#include "PVPComponentPara.h"
#include "ReplyFixture.h"

using namespace handlertest;

namespace {

// Attack is 100 + thisid and defence is 50 + thisid, so each card's values tell it apart: thisid 2
// gives attack 102.
msg::pvp_hero_info pvpHero(uint64_t thisid, uint32_t baseid, uint32_t level = 1)
{
    msg::pvp_hero_info h;
    h.set_qwthisid(thisid);
    h.set_dwbaseid(baseid);
    h.set_level(level);
    h.set_attack(100 + thisid);
    h.set_defence(50 + thisid);
    return h;
}

// fights fills today_pvp_time. A charid above 900 gets robot id 3; any other gets 0.
msg::pvp_match_user plunderer(uint32_t charid, const char* name, uint32_t fights,
                              std::initializer_list<uint64_t> heroes)
{
    msg::pvp_match_user u;
    u.set_charid(charid);
    u.set_playername(name);
    u.set_level(20);
    u.set_gold_num(5000);
    u.set_yestoday_rank(7);
    u.set_today_pvp_time(fights);
    u.set_robotid(charid > 900 ? 3 : 0);
    for (uint64_t id : heroes)
        *u.add_battle_card() = pvpHero(id, 1001);
    return u;
}

// Lists the thisids of the user's battle cards in stored order.
std::vector<uint64_t> lineUpOf(const BaseUser* user)
{
    std::vector<uint64_t> ids;
    for (const msg::pvp_hero_info* card : user->getBattleCardsData())
        ids.push_back(card->qwthisid());
    return ids;
}

class Pvp : public ReplyFixture {
protected:
    static Bytes opponents(std::initializer_list<msg::pvp_match_user> users)
    {
        msg::pack_pvp_match_user pack;
        for (const msg::pvp_match_user& u : users)
            *pack.add_user_list() = u;
        return withMessage<Cmd::stReturnPvpMatchUser>(pack);
    }
    // Returns {999999} when ui_pvp has no PVPComponentPara, so a missing parameter fails the
    // comparison instead of dereferencing null.
    static std::vector<uint32_t> listedIds()
    {
        PVPComponentPara* p = paraOf<PVPComponentPara>("ui_pvp");
        return p ? p->userIds : std::vector<uint32_t>{999999};
    }
    // A pvp-begin answer carrying only the opponent's user id.
    static Bytes begin(uint32_t userId)
    {
        Cmd::stRetPvpBegin c = Cmd::makeCmd<Cmd::stRetPvpBegin>();
        c.userId = userId;
        return bytesOf(c);
    }
    // kind and rank go in the fixed command, and the char ids go in the body, one competer entry
    // each.
    static Bytes arenaList(uint16_t kind, uint32_t rank, std::initializer_list<uint64_t> charids)
    {
        msg::CompeterPlayerInfo info;
        for (uint64_t id : charids)
            info.add_competerinfos()->set_charid(id);
        Cmd::stClickTotalCompete c = Cmd::makeCmd<Cmd::stClickTotalCompete>();
        c.kind = kind;
        c.rank = rank;
        return withMessage(c, info);
    }
    // status goes in the fixed command; the opponent's charid, name, level and heroes travel in
    // the body.
    static Bytes challenge(uint8_t status, uint64_t charid, const std::vector<msg::pvp_hero_info>& heroes)
    {
        msg::CompeterHeroInfo info;
        info.set_charid(charid);
        info.set_name("擂主");
        info.set_level(33);
        for (const msg::pvp_hero_info& h : heroes)
            *info.add_heroinfos() = h;
        Cmd::stRetCompeteOnePlayer c = Cmd::makeCmd<Cmd::stRetCompeteOnePlayer>();
        c.status = status;
        return withMessage(c, info);
    }
    // Each opponent gets two heroes, id * 10 + 2 then id * 10 + 1, so opponent 5 sends 52 then 51
    // and any reordering shows.
    static Bytes campMatch(std::initializer_list<uint32_t> charids)
    {
        msg::camp_match_user_list list;
        for (uint32_t id : charids) {
            msg::camp_match_user* u = list.add_user_list();
            u->set_charid(id);
            u->set_playername("对手" + std::to_string(id));
            u->set_level(25);
            for (uint64_t hero : {id * 10 + 2, id * 10 + 1}) {
                msg::camp_match_hero* h = u->add_hero_list();
                h->set_qwthisid(hero);
                h->set_dwbaseid(1021);
                h->set_level(4);
                h->set_attack(300);
                h->set_defence(200);
            }
        }
        return withMessage<Cmd::stRetWarMatchUser>(list);
    }
};

TEST_F(Pvp, PlunderOpponentsAreMergedIntoTheirRecords)
{
    // An empty list still opens the screen, with no ids.
    EXPECT_TRUE(receive(opponents({})));
    EXPECT_TRUE(shown("ui_pvp"));
    EXPECT_EQ(current(), "ui_pvp");
    // An empty list still opens ui_pvp as the current screen, with no ids.
    EXPECT_EQ(listedIds(), std::vector<uint32_t>{});

    EXPECT_TRUE(receive(opponents({plunderer(11, "甲", 0, {1, 2}), plunderer(950, "机器人", 1, {3})})));
    EXPECT_EQ(listedIds(), (std::vector<uint32_t>{11, 950}));
    BaseUser* first = PVPUserManager::instance()->getUser(11);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "甲");
    EXPECT_EQ(first->gold, 5000u);
    EXPECT_EQ(first->yesterdayRank, 7u);
    // Opponent 950 is above 900 and so carries robot id 3.
    EXPECT_EQ(PVPUserManager::instance()->getUser(950)->robotID, 3u);
    EXPECT_EQ(lineUpOf(first), (std::vector<uint64_t>{1, 2}));
    // The second card is thisid 2, so its attack is 100 + 2.
    EXPECT_EQ(first->getBattleCardsData()[1]->attack(), 102u);

    // Sent again with other heroes, twice in one list: one record, the later
    // entry's values and heroes, the id listed twice.
    EXPECT_TRUE(receive(opponents({plunderer(11, "甲", 1, {4}), plunderer(11, "甲改", 2, {6, 5})})));
    // The same BaseUser pointer comes back, so the record is updated in place rather than
    // replaced.
    EXPECT_EQ(PVPUserManager::instance()->getUser(11), first) << "the record is reused";
    EXPECT_EQ(listedIds(), (std::vector<uint32_t>{11, 11}));
    EXPECT_EQ(first->name, "甲改");
    EXPECT_EQ(first->fightsToday, 2u);
    // The later entry's heroes replace the earlier ones, in the order sent.
    EXPECT_EQ(lineUpOf(first), (std::vector<uint64_t>{6, 5}));
    EXPECT_NE(PVPUserManager::instance()->getUser(950), nullptr) << "an opponent not listed again stays";
}

TEST_F(Pvp, PlunderBattleUpToThreeFightsADay)
{
    ASSERT_TRUE(receive(opponents({plunderer(11, "甲", 2, {1}), plunderer(12, "乙", 3, {2})})));
    show("ui_playerInfo");
    // Opponent 77 was never listed, so the begin is refused with no reminder.
    EXPECT_FALSE(receive(begin(77))) << "unknown opponent";
    // Opponent 12 has fought 3 times today, so the begin is refused with reminder 100 and ui_pvp
    // stays shown.
    EXPECT_FALSE(receive(begin(12)));
    EXPECT_EQ(reminders, std::vector<int>{100});
    EXPECT_TRUE(battles.empty());
    EXPECT_TRUE(shown("ui_pvp"));

    // Opponent 11, with 2 fights, starts a battle on map 10000, kind 2, against its stored record,
    // with screens hidden.
    EXPECT_TRUE(receive(begin(11)));
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].map, 10000);
    EXPECT_EQ(battles[0].kind, 2);
    EXPECT_EQ(battles[0].user, PVPUserManager::instance()->getUser(11));
    EXPECT_TRUE(battles[0].screensHidden);
}

TEST_F(Pvp, PlunderStatusRankingAndExchangeCounts)
{
    Cmd::stReturnPvpInfo info = Cmd::makeCmd<Cmd::stReturnPvpInfo>();
    info.winsToday = 4;
    info.refreshCount = 2;
    // Accepted with no screen to fill and no call logged.
    EXPECT_TRUE(receive(info)); // no screen yet
    Cmd::stReturnPvpExhangeInfo exchange = Cmd::makeCmd<Cmd::stReturnPvpExhangeInfo>();
    msg::pack_pvp_exchange counts;
    msg::pvp_exchange* e = counts.add_data_list();
    e->set_baseid(1);
    e->set_time(3);
    // The exchange counts are refused while ui_pvp has not been created.
    EXPECT_FALSE(receive(withMessage(exchange, counts))) << "before the screen was made";
    EXPECT_TRUE(Calls::log().empty());

    createHidden("ui_pvp");
    EXPECT_TRUE(receive(info));
    EXPECT_EQ(Calls::log(), std::vector<std::string>{"setUserInfoData 4 2"});
    auto* pvp = dynamic_cast<PVPComponent*>(screen("ui_pvp"));
    // A preset entry for key 2 shows that the answer merges into exchangeTimes: key 1 gets 3 and
    // key 2 keeps 9.
    pvp->exchangeTimes[2] = 9;
    EXPECT_TRUE(receive(withMessage(exchange, counts)));
    EXPECT_EQ(pvp->exchangeTimes, (std::map<int, int>{{1, 3}, {2, 9}}));
    EXPECT_EQ(Calls::log().back(), "updateExchange");

    msg::pack_pvp_rank ranks;
    for (uint32_t id : {5u, 3u, 8u}) {
        msg::pvp_user_info* r = ranks.add_rank_list();
        r->set_charid(id);
        r->set_wingold(id * 100);
    }
    // The rank list goes into ui_pvp's parameter in the order sent, so entry 2 is charid 8 with
    // 800, and the screen is shown.
    EXPECT_TRUE(receive(withMessage<Cmd::stReturnRankList>(ranks)));
    PVPRankComponentPara* para = paraOf<PVPRankComponentPara>("ui_pvp");
    ASSERT_NE(para, nullptr);
    ASSERT_EQ(para->ranks.size(), 3u);
    EXPECT_EQ(para->ranks[2].wingold(), 800u);
    EXPECT_TRUE(shown("ui_pvp"));
}

TEST_F(Pvp, CampChoiceAnswers)
{
    struct Case {
        uint8_t result, camp;
        std::string box; // the message box's text; empty: none
        bool asked;      // the camp-war information was asked for
    };
    // Result 0 sets the camp and asks for the camp-war information. Result 1 shows a box, with one
    // text for camp 1 and another for every other camp tried (0, 2, 7). Result 2 does neither.
    const Case cases[] = {
        {0, 2, "", true},
        {1, 1, "人数过多_卡维联盟人数过多，请稍候选择", false},
        {1, 2, "人数过多_zaze人数过多，请稍候选择", false},
        {1, 0, "人数过多_zaze人数过多，请稍候选择", false},
        {1, 7, "人数过多_zaze人数过多，请稍候选择", false},
        {2, 1, "", false},
    };
    for (const Case& c : cases) {
        UIManager::sharedDirector()->remove("ui_messagebox");
        net->sent.clear();
        // Clears the camp first, so only a result that sets it can leave a non-zero camp.
        me()->set_campID(0);
        Cmd::stRetWarChooseCamp answer = Cmd::makeCmd<Cmd::stRetWarChooseCamp>();
        answer.result = c.result;
        answer.camp = c.camp;
        EXPECT_TRUE(receive(answer));
        if (c.box.empty()) {
            EXPECT_EQ(screen("ui_messagebox"), nullptr);
        } else {
            EXPECT_EQ(paraOf("ui_messagebox")->getStringParam(), c.box);
            EXPECT_EQ(zOf("ui_messagebox"), 101);
        }
        EXPECT_EQ(net->sentIds(), c.asked ? std::vector<uint16_t>{10142} : std::vector<uint16_t>{});
        // The request for the information is a bare 6-byte command.
        EXPECT_EQ(net->sent.empty() ? 0u : net->sent[0].size(), c.asked ? 6u : 0u);
        EXPECT_EQ(me()->getBaseInfo()->getCampID(), c.asked ? c.camp : 0u);
    }
}

TEST_F(Pvp, CampWarInformationSplitsTheCampsAndKeepsTwoScores)
{
    EXPECT_TRUE(PVPUserManager::instance()->getAllianceScore()->empty());
    msg::camp_info_user_list players;
    // Camps 1, 2, 0, 3, 1: the two camp-1 players go to the first list and the camp-2 player to
    // the second; camps 0 and 3 go to neither.
    for (uint32_t camp : {1u, 2u, 0u, 3u, 1u}) {
        msg::camp_info_user* p = players.add_user_list();
        p->set_charid(100 + camp);
        p->set_campid(camp);
    }
    Cmd::stRetWarCampInfo head = Cmd::makeCmd<Cmd::stRetWarCampInfo>();
    head.phase = 1;
    head.diamonds = 4000000000u;
    head.challengesLeft = 3;
    head.campId = 2;
    head.rank = 17;
    show("ui_pvpWhole");
    EXPECT_TRUE(receive(withMessage(head, players)));
    PVPUserManager* m = PVPUserManager::instance();
    EXPECT_EQ(m->getCampOneInfoList()->user_list_size(), 2);
    EXPECT_EQ(m->getCampTwoInfoList()->user_list_size(), 1);
    // The two scores come from the head and are still 0 here.
    EXPECT_EQ(*m->getAllianceScore(), (std::vector<uint64_t>{0, 0}));
    EXPECT_EQ(m->challengesLeft, 3u);
    EXPECT_EQ(me()->getBaseInfo()->getCampID(), 2u);
    ASSERT_TRUE(shown("ui_pvpAllianceBattle"));
    // Opening the camp-war screen hides ui_pvpWhole.
    EXPECT_FALSE(shown("ui_pvpWhole"));
    EXPECT_EQ(zOf("ui_pvpAllianceBattle"), 100);
    UIComponentPara* para = paraOf("ui_pvpAllianceBattle");
    EXPECT_EQ(para->getIntParam(), 1);
    // The diamonds reach the screen as a 64-bit parameter and the rank as the string "17".
    EXPECT_EQ(para->getUInt64Param(), 4000000000u);
    EXPECT_EQ(para->getStringParam(), "17");

    // A second one replaces the lists; the scores are still two.
    head.scoreOne = 12;
    head.scoreTwo = 34;
    // An empty list empties the camp lists, and the scores are replaced, not appended: still two
    // entries, 12 and 34.
    EXPECT_TRUE(receive(withMessage(head, msg::camp_info_user_list())));
    EXPECT_EQ(m->getCampOneInfoList()->user_list_size(), 0);
    EXPECT_EQ(*m->getAllianceScore(), (std::vector<uint64_t>{12, 34}));

    // One camp's members.
    createHidden("ui_pvpAllianceCheck");
    const int updates = events("ui_pvpAllianceCheck", "update");
    Cmd::stRetWarCampUser members = Cmd::makeCmd<Cmd::stRetWarCampUser>();
    members.memberCount = 41;
    EXPECT_TRUE(receive(withMessage(members, players)));
    // The member list keeps all five players whatever their camp, along with the head's count of
    // 41, and the open check screen updates once.
    EXPECT_EQ(m->getCampInfoList()->user_list_size(), 5);
    EXPECT_EQ(m->campMemberCount, 41u);
    EXPECT_EQ(events("ui_pvpAllianceCheck", "update"), updates + 1);
}

TEST_F(Pvp, CampWarBattleAgainstTheFirstOpponentOnly)
{
    // An empty match list is refused with reminder 98.
    EXPECT_FALSE(receive(campMatch({})));
    EXPECT_EQ(reminders, std::vector<int>{98});
    battleFree = false;
    // While a battle runs, the match is refused with reminder 15 and no battle starts.
    EXPECT_FALSE(receive(campMatch({5})));
    EXPECT_EQ(reminders, (std::vector<int>{98, 15}));
    EXPECT_TRUE(battles.empty());

    battleFree = true;
    show("ui_pvpAllianceBattle");
    // Of three opponents only the first, 5, is fought, on map 10000 with kind 7.
    EXPECT_TRUE(receive(campMatch({5, 6, 7})));
    ASSERT_EQ(battles.size(), 1u);
    const StartedBattle& b = battles[0];
    EXPECT_EQ(b.map, 10000);
    EXPECT_EQ(b.kind, 7);
    EXPECT_TRUE(b.screensHidden);
    EXPECT_EQ(b.user->userID, 5u);
    EXPECT_EQ(b.user->name, "对手5");
    // The match carries no gold, so gold stays 0, while base id, level, attack and defence come
    // from each hero.
    EXPECT_EQ(b.user->gold, 0u);
    EXPECT_EQ(lineUpOf(b.user), (std::vector<uint64_t>{52, 51}));
    const msg::pvp_hero_info* card = b.user->getBattleCardsData()[0];
    EXPECT_EQ(card->dwbaseid(), 1021u);
    EXPECT_EQ(card->level(), 4u);
    EXPECT_EQ(card->attack(), 300u);
    EXPECT_EQ(card->defence(), 200u);
    // The camp opponent is kept only as the manager's battle opponent, not among the plunder
    // records.
    EXPECT_EQ(PVPUserManager::instance()->getUser(5), nullptr) << "not a plunder opponent";
    EXPECT_EQ(PVPUserManager::instance()->getBattleOpponent(), b.user);
}

TEST_F(Pvp, ArenaListsByKind)
{
    struct Case {
        uint16_t kind;
        int opponents, ranking; // list sizes afterwards
    };
    show("ui_athletics");
    int updates = events("ui_athletics", "update");
    AthleticsManager* arena = AthleticsManager::instance();
    // Kind 1 replaces the opponents and kind 3 the ranking. Kinds 2, 0 and 4 each replace the
    // opponents with one entry, leaving the ranking of 3. The rank is stored each time, and the
    // shown screen updates once per answer.
    for (const Case& c : {Case{1, 2, 0}, Case{3, 2, 3}, Case{2, 1, 3}, Case{0, 1, 3}, Case{4, 1, 3}}) {
        const std::initializer_list<uint64_t> two = {1, 2}, three = {3, 4, 5}, one = {6};
        // Kind 1 sends two ids, kind 3 three, and any other kind one.
        const auto& ids = c.kind == 1 ? two : c.kind == 3 ? three : one;
        EXPECT_TRUE(receive(arenaList(c.kind, 40 + c.kind, ids)));
        EXPECT_EQ(arena->myRank, 40u + c.kind);
        EXPECT_EQ(arena->getAthleticPlayerInfoList()->competerinfos_size(), c.opponents) << c.kind;
        EXPECT_EQ(arena->getRankPlayerInfoList()->competerinfos_size(), c.ranking) << c.kind;
        EXPECT_EQ(events("ui_athletics", "update"), ++updates);
    }
    UIManager::sharedDirector()->hide("ui_athletics");
    // With ui_athletics hidden, the list is still accepted but the screen gets no update.
    EXPECT_TRUE(receive(arenaList(1, 9, {})));
    EXPECT_EQ(events("ui_athletics", "update"), updates) << "only while shown";

    // An exchange's answer: offer and flag kept, the crystals counted.
    Cmd::stClickExchange answer = Cmd::makeCmd<Cmd::stClickExchange>();
    answer.timestamp = 77;
    answer.entry = 0x1122334455ULL;
    answer.flag = 6;
    answer.value = 480;
    EXPECT_TRUE(receive(answer));
    const Cmd::stClickExchange* kept = arena->getExchangeInfo();
    // Fields of a packed command are copied (unary +) before a check binds a reference.
    EXPECT_EQ(+kept->cmdid, 10166);
    // The kept copy has its timestamp and value set to 0 while entry and flag are kept. The value
    // 480 shows up as the rune crystals instead.
    EXPECT_EQ(+kept->timestamp, 0u);
    EXPECT_EQ(+kept->entry, 0x1122334455ULL);
    EXPECT_EQ(+kept->flag, 6);
    EXPECT_EQ(+kept->value, 0u);
    EXPECT_EQ(arena->runeCrystals, 480u);
}

TEST_F(Pvp, ArenaChallengeAnswers)
{
    const msg::pvp_hero_info b = pvpHero(2, 1021), a = pvpHero(1, 1001), c = pvpHero(3, 1051);
    msg::pvp_hero_info aAgain = pvpHero(1, 1011, 9);
    struct Case {
        const char* what;
        uint8_t status;
        bool free;
        std::vector<msg::pvp_hero_info> heroes;
        std::vector<int> reminders;
        std::vector<uint64_t> fights; // empty: no battle
    };
    // Status 0 is a refusal with reminder 99 whatever heroes come with it. Status 1 without heroes
    // gives 14, and while a battle runs it gives 15. Otherwise the line-up keeps the order sent
    // and skips thisid 0.
    const Case cases[] = {
        {"refused", 0, true, {b, a}, {99}, {}},
        {"refused, no heroes", 0, true, {}, {99}, {}},
        {"no heroes", 1, true, {}, {14}, {}},
        {"a battle runs", 1, false, {b}, {15}, {}},
        {"in the order sent", 1, true, {b, a, c}, {}, {2, 1, 3}},
        {"one id twice: the later card, twice", 1, true, {a, b, aAgain}, {}, {1, 2, 1}},
        {"an id of 0 never fights", 1, true, {pvpHero(0, 1001), c}, {}, {3}},
    };
    for (const Case& k : cases) {
        battles.clear();
        reminders.clear();
        // Each case sets whether a battle is already running and reopens ui_athletics.
        battleFree = k.free;
        show("ui_athletics");
        // The charid is (1 << 32) | 5, so the userID check shows that only its low half, 5, is
        // kept.
        EXPECT_TRUE(receive(challenge(k.status, (uint64_t(1) << 32) | 5, k.heroes))) << k.what;
        EXPECT_EQ(reminders, k.reminders) << k.what;
        if (k.fights.empty()) {
            EXPECT_TRUE(battles.empty()) << k.what;
            continue;
        }
        ASSERT_EQ(battles.size(), 1u) << k.what;
        EXPECT_EQ(battles[0].map, 10000);
        EXPECT_EQ(battles[0].kind, 9);
        EXPECT_TRUE(battles[0].screensHidden);
        EXPECT_EQ(battles[0].user->userID, 5u) << "the low half of the 64-bit id";
        EXPECT_EQ(battles[0].user->name, "擂主");
        EXPECT_EQ(lineUpOf(battles[0].user), k.fights) << k.what;
    }
    const BaseUser* last = PVPUserManager::instance()->getBattleOpponent();
    EXPECT_EQ(last->getBattleCardsData()[0]->level(), 1u) << "hero 0 kept, never listed";
}

TEST_F(Pvp, ARefusedChallengeStillStoresTheOpponentItCarries)
{
    // A charid of 9 is stored beforehand, so the refused answer's charid 5 shows that it overwrote
    // the stored opponent.
    AthleticsManager::instance()->getPalerHeroInfoList()->set_charid(9);
    battleFree = true;
    // 10164, status 0, CompeterHeroInfo { charid 5, name "B", level 33 }.
    const Bytes body = {0x08, 0x05, 0x12, 0x01, 'B', 0x18, 0x21};
    // Laid out by hand: the id in two bytes, four zero bytes, the status byte 0 at offset 6, the
    // body's u32 length at 7 and the body after it.
    EXPECT_TRUE(receive(wire({le16(10164), le32(0), {0x00}, le32(uint32_t(body.size())), body})));
    // A refusal gives reminder 99 and no battle, yet the opponent it carries is still stored.
    EXPECT_EQ(reminders, std::vector<int>{99});
    EXPECT_TRUE(battles.empty());
    const msg::CompeterHeroInfo* stored = AthleticsManager::instance()->getPalerHeroInfoList();
    EXPECT_EQ(stored->charid(), 5u);
    EXPECT_EQ(stored->name(), "B");
    EXPECT_EQ(stored->level(), 33u);
}

TEST_F(Pvp, LoginGiftBattleFailAndBareAnswers)
{
    EXPECT_TRUE(receive(Cmd::makeCmd<Cmd::stGetLoginGiftInfo>()));
    // The login-gift info answer gives reminder 97; the next two answers are simply accepted.
    EXPECT_EQ(reminders, std::vector<int>{97});
    EXPECT_TRUE(receive(Cmd::makeCmd<Cmd::stRetUserLoginDays>()));
    EXPECT_TRUE(receive(Cmd::makeCmd<Cmd::stReturnPvpReward>()));
    Cmd::stRetBattleFailCmd fail = Cmd::makeCmd<Cmd::stRetBattleFailCmd>();
    fail.mode = 2;
    // Battle-fail mode 2 opens ui_failhandle at z 101 as the current screen, with 2 as its int
    // parameter.
    EXPECT_TRUE(receive(fail));
    ASSERT_TRUE(shown("ui_failhandle"));
    EXPECT_EQ(paraOf("ui_failhandle")->getIntParam(), 2);
    EXPECT_EQ(zOf("ui_failhandle"), 101);
    EXPECT_EQ(current(), "ui_failhandle");
}

} // namespace
