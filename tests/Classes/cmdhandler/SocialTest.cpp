// The sixteen guild replies: what each leaves in the guild mirror, the
// follow-up requests byte for byte, and the screens, reminders and toasts.
#include <functional>
#include <memory>

#include "SocialCmdHandler.h"
#include "SocialFixture.h"
#include "config.h"

using namespace handlertest;

namespace {

// A guild info with the given id, name and join status; in a list reply the status decides whether
// it becomes the player's own guild.
corps::CorpsInfo guild(uint64_t id, corps::JoinType status, const char* name = "军团")
{
    corps::CorpsInfo g;
    g.set_id(id);
    g.set_name(name);
    g.set_join_status(status);
    return g;
}

// Fills a fresh message of type M and returns it under the base type, so one case table can hold
// every kind of reply; M must be named explicitly because a lambda does not deduce it.
template <class M>
std::shared_ptr<google::protobuf::Message> msgOf(std::function<void(M&)> fill)
{
    auto m = std::make_shared<M>();
    fill(*m);
    return m;
}

// The request for a guild's member houses, the follow-up that several replies send.
corps::ReqCorpsMembers membersOf(uint64_t id)
{
    corps::ReqCorpsMembers r;
    r.set_id(id);
    return r;
}

corps::CorpsUserInfo user(uint32_t charid, uint32_t level, uint32_t position)
{
    corps::CorpsUserInfo u;
    u.set_charid(charid);
    u.set_level(level);
    u.set_position(position);
    return u;
}

class Social : public SocialFixture {
protected:
    void SetUp() override
    {
        SocialFixture::SetUp();
        // Only upgrade level 1 is configured, with a contribution of 10: a speed-up of type 1
        // toasts that 10, while type 9 finds no entry and toasts nothing.
        config::corps().upgrade.clear();
        config::corps().upgrade[config::var("1")].addtribute = config::var("10");
    }
    void TearDown() override
    {
        config::corps().upgrade.clear();
        SocialFixture::TearDown();
    }

    // A guild the player belongs to, with its houses and details.
    void inGuild()
    {
        *army()->getArmyInfo() = guild(77, corps::Join_IN, "自家");
        // The own house belongs to SELF, with 2 speed-ups, 3 harvests and 2 assisted speed-ups
        // left; the other house is member 5's, with 1 assisted speed-up; the exchange holds 100
        // tribute and good 3 with 4 left; the contribution of 30 is the number the upgrade toast
        // names.
        army()->getMyHouseInfo()->set_charid(SELF);
        army()->getMyHouseInfo()->set_remian_speedpup_count(2);
        army()->getMyHouseInfo()->set_remian_gain_count(3);
        army()->getOherHouseInfo()->set_charid(5);
        army()->getOherHouseInfo()->set_remian_help_speedpup_count(1);
        army()->getMyHouseInfo()->set_remian_help_speedpup_count(2);
        corps::RetCorpsGoodList* goods = army()->getExchangeData();
        goods->set_remain_tribute(100);
        goods->add_list()->set_id(3);
        goods->mutable_list(0)->set_remain_count(4);
        army()->upgradeContribution = 30;
    }
    // Creates the screen and hides it again, so a reply that refreshes an existing screen logs
    // only its update; the show and the hide are cleared before the reply arrives.
    static void made(const char* name)
    {
        UIManager::sharedDirector()->show(name, 0, nullptr, false);
        UIManager::sharedDirector()->hide(name);
    }
};

// One reply and everything it should cause: a trace label, the setup, the reply, then the requests
// sent, the screen log, the reminder ids and the toasts, each compared as a whole, and a last
// check of the mirror.
struct GuildCase {
    const char* what;
    std::function<void()> before;
    std::shared_ptr<google::protobuf::Message> reply;
    std::vector<std::string> sent;
    std::vector<std::string> screens;
    std::vector<int> reminders;
    std::vector<std::string> texts;
    std::function<void()> check;
};

TEST_F(Social, EveryReplyWithItsStateRequestsAndScreens)
{
    const std::vector<GuildCase> cases = {
        {"a member's one guild sets the own guild and asks for its houses", [] {},
         msgOf<corps::RetCorpsList>([](auto& m) { *m.add_list() = guild(77, corps::Join_IN); }),
         {sentOf(membersOf(77))}, {}, {}, {},
         [] {
             // A lone guild the player is in becomes the own guild and is not kept as a list; a
             // lone guild only applied to, or two guilds even when one is the player's, are stored
             // as a list and open the join screen.
             EXPECT_EQ(army()->getArmyInfo()->id(), 77u);
             EXPECT_EQ(army()->getArmyInfoList()->list_size(), 0);
         }},
        {"one guild applied to is a list", [] {},
         msgOf<corps::RetCorpsList>([](auto& m) { *m.add_list() = guild(77, corps::Join_ING); }),
         {}, {"ui_gang_join:show"}, {}, {},
         [] {
             EXPECT_EQ(army()->getArmyInfo()->id(), 0u);
             EXPECT_EQ(army()->getArmyInfoList()->list_size(), 1);
         }},
        {"the member's guild among two is a list", [] {},
         msgOf<corps::RetCorpsList>([](auto& m) {
             *m.add_list() = guild(77, corps::Join_IN);
             *m.add_list() = guild(78, corps::Join_NONE);
         }),
         {}, {"ui_gang_join:show"}, {}, {},
         [] { EXPECT_EQ(army()->getArmyInfoList()->list_size(), 2); }},
        {"an empty list replaces the stored one",
         [] { *army()->getArmyInfoList()->add_list() = guild(1, corps::Join_NONE); },
         msgOf<corps::RetCorpsList>([](auto&) {}), {}, {"ui_gang_join:show"}, {}, {},
         [] { EXPECT_EQ(army()->getArmyInfoList()->list_size(), 0); }},
        {"a join answer sets the matching entries' status",
         [] {
             *army()->getArmyInfoList()->add_list() = guild(5, corps::Join_NONE);
             *army()->getArmyInfoList()->add_list() = guild(6, corps::Join_NONE);
             made("ui_gang_join");
         },
         msgOf<corps::RetJoinCorps>([](auto& m) {
             m.set_id(6);
             m.set_join_status(corps::Join_ING);
         }),
         {}, {"ui_gang_join:update"}, {}, {},
         [] {
             // Only the entry whose id matches the answer takes the new status; an unknown id
             // changes nothing, yet the join screen is still updated.
             EXPECT_EQ(army()->getArmyInfoList()->list(0).join_status(), corps::Join_NONE);
             EXPECT_EQ(army()->getArmyInfoList()->list(1).join_status(), corps::Join_ING);
         }},
        {"a join answer for an unknown guild still refreshes",
         [] {
             *army()->getArmyInfoList()->add_list() = guild(5, corps::Join_NONE);
             made("ui_gang_join");
         },
         msgOf<corps::RetJoinCorps>([](auto& m) {
             m.set_id(9);
             m.set_join_status(corps::Join_IN);
         }),
         {}, {"ui_gang_join:update"}, {}, {},
         [] { EXPECT_EQ(army()->getArmyInfoList()->list(0).join_status(), corps::Join_NONE); }},
        {"a refused creation", [this] { inGuild(); },
         msgOf<corps::RetCreateCorps>([](auto& m) {
             // The refused creation leaves the guild set by inGuild in place and gives only
             // reminder 112.
             m.set_status(corps::CREATE_REPEAT);
             *m.mutable_info() = guild(8, corps::Join_IN);
         }),
         {}, {}, {112}, {}, [] { EXPECT_EQ(army()->getArmyInfo()->id(), 77u); }},
        {"a creation", [] { UIManager::sharedDirector()->show("ui_gang_join", 0, nullptr, false); },
         msgOf<corps::RetCreateCorps>([](auto& m) {
             // On success the new guild replaces the own one, the join screen is hidden and the
             // new guild's houses are asked for.
             m.set_status(corps::CREATE_SUCCESS);
             *m.mutable_info() = guild(8, corps::Join_IN, "新团");
         }),
         {sentOf(membersOf(8))}, {"ui_gang_join:onHide"}, {}, {},
         [] { EXPECT_EQ(army()->getArmyInfo()->name(), "新团"); }},
        {"the member houses", [] {},
         msgOf<corps::RetCorpsMembers>([](auto& m) {
             // SELF comes second in the list, so the house index, its place in that list, is 1.
             m.add_list()->set_charid(4);
             m.add_list()->set_charid(SELF);
         }),
         {}, {"ui_gang_home:show"}, {}, {}, [] { EXPECT_EQ(army()->getHouseIndex(), 1); }},
        {"the own house's detail, not asked for by the home", [] {},
         msgOf<corps::RetCorpsMemberDetail>([](auto& m) {
             // Without isShowHouseDetail the detail goes to the own house by its charid and no
             // screen opens; with the flag set, another member's detail fills the other house and
             // shows ui_gang_information.
             m.mutable_detail()->set_charid(SELF);
             m.mutable_detail()->set_house_level(3);
         }),
         {}, {}, {}, {},
         [] {
             EXPECT_EQ(army()->getMyHouseInfo()->house_level(), 3u);
             EXPECT_EQ(army()->getOherHouseInfo()->charid(), 0u);
         }},
        {"another member's detail asked for by the home", [] { army()->isShowHouseDetail = true; },
         msgOf<corps::RetCorpsMemberDetail>([](auto& m) {
             m.mutable_detail()->set_charid(5);
             m.mutable_detail()->set_house_level(4);
         }),
         {}, {"ui_gang_information:show"}, {}, {},
         [] {
             EXPECT_EQ(army()->getOherHouseInfo()->house_level(), 4u);
             EXPECT_EQ(army()->getMyHouseInfo()->charid(), 0u);
         }},
        {"a house chosen (result 0)",
         [this] {
             // Both house-choice results ask for the guild's houses again; only result 0 adds
             // reminder 113 and updates the home screen.
             inGuild();
             made("ui_gang_home");
         },
         msgOf<corps::RetChooseHouse>([](auto& m) { m.set_result(0); }), {sentOf(membersOf(77))},
         {"ui_gang_home:update"}, {113}, {}, [] {}},
        {"a house choice answered otherwise", [this] { inGuild(); },
         msgOf<corps::RetChooseHouse>([](auto& m) { m.set_result(1); }), {sentOf(membersOf(77))}, {}, {}, {},
         [] {}},
        {"an upgrade refused", [this] { inGuild(); },
         msgOf<corps::RetHouseUpgrade>([](auto& m) { m.set_result(0); }), {}, {}, {114}, {}, [] {}},
        {"an upgrade started", [this] { inGuild(); },
         msgOf<corps::RetHouseUpgrade>([](auto& m) {
             // The finish time 999 is not stored; instead the own house's detail is asked for
             // again with guild 77 and SELF, and the toast names the contribution of 30 from
             // inGuild.
             m.set_result(1);
             m.set_finish_time(999);
         }),
         {[] {
             corps::ReqCorpsMemberDetail r;
             r.set_id(77);
             r.set_charid(uint32_t(SELF));
             return sentOf(r);
         }()},
         {}, {}, {"开始建造,获得贡献30"},
         [] { EXPECT_EQ(army()->getMyHouseInfo()->upgrade_finish_time(), 0u); }},
        {"a speed-up refused", [this] { inGuild(); },
         msgOf<corps::RetHouseSpeedup>([](auto& m) { m.set_result(0); }), {}, {}, {115}, {}, [] {}},
        {"the own house sped up",
         [this] {
             inGuild();
             made("ui_gang_information");
         },
         msgOf<corps::RetHouseSpeedup>([](auto& m) {
             // For the own house with type 1, its speed-ups drop from 2 to 1 and it takes the
             // finish time, the assisted counts stay the same, and the toast uses the 10
             // configured for type 1.
             m.set_result(1);
             m.set_charid(SELF);
             m.set_type(1);
             m.set_finish_time(500);
         }),
         {}, {"ui_gang_information:update"}, {}, {"房屋加速成功,获得10贡献"},
         [] {
             EXPECT_EQ(army()->getMyHouseInfo()->remian_speedpup_count(), 1u);
             EXPECT_EQ(army()->getMyHouseInfo()->upgrade_finish_time(), 500u);
             EXPECT_EQ(army()->getOherHouseInfo()->remian_help_speedpup_count(), 1u);
             EXPECT_EQ(army()->getMyHouseInfo()->remian_help_speedpup_count(), 2u);
         }},
        {"another's house helped, a type without configuration",
         [this] {
             inGuild();
             made("ui_gang_information");
         },
         msgOf<corps::RetHouseSpeedup>([](auto& m) {
             // The other house takes finish time 600 while the player's own speed-ups stay at 2,
             // and with type 9 unconfigured no toast is shown.
             m.set_result(1);
             m.set_charid(5);
             m.set_type(9);
             m.set_finish_time(600);
         }),
         {}, {"ui_gang_information:update"}, {}, {},
         [] {
             // The player's own assisted speed-ups go down, not the other house's.
             EXPECT_EQ(army()->getMyHouseInfo()->remian_help_speedpup_count(), 1u);
             EXPECT_EQ(army()->getOherHouseInfo()->remian_help_speedpup_count(), 1u);
             EXPECT_EQ(army()->getOherHouseInfo()->upgrade_finish_time(), 600u);
             EXPECT_EQ(army()->getMyHouseInfo()->remian_speedpup_count(), 2u);
         }},
        {"a harvest refused", [this] { inGuild(); },
         msgOf<corps::RetHouseHarry>([](auto& m) { m.set_result(0); }), {}, {}, {116}, {}, [] {}},
        {"a harvest",
         [this] {
             inGuild();
             made("ui_gang_information");
         },
         msgOf<corps::RetHouseHarry>([](auto& m) {
             // A harvest lowers the remaining harvests from 3 to 2, updates the detail screen and
             // then plays its gain animation, in that order, and toasts the tribute gained.
             m.set_result(1);
             m.set_get_tribute(7);
         }),
         {}, {"ui_gang_information:update", "ui_gang_information:playGainAnimation"}, {}, {"您获得7贡献"},
         [] { EXPECT_EQ(army()->getMyHouseInfo()->remian_gain_count(), 2u); }},
        {"tribute refused", [this] { inGuild(); },
         msgOf<corps::RetGetTribute>([](auto& m) { m.set_result(0); }), {}, {}, {117}, {}, [] {}},
        {"tribute collected",
         [this] {
             inGuild();
             made("ui_gang_home");
         },
         msgOf<corps::RetGetTribute>([](auto& m) {
             // Collected tribute plays the home's gain animation without an update and asks for
             // the houses again.
             m.set_result(1);
             m.set_get_tribute(12);
         }),
         {sentOf(membersOf(77))}, {"ui_gang_home:playGainAnimation"}, {}, {"您获得12贡献"}, [] {}},
        {"the exchange goods", [] {},
         msgOf<corps::RetCorpsGoodList>([](auto& m) {
             m.add_list()->set_id(2);
             m.set_remain_tribute(50);
         }),
         {}, {"ui_gang_exchange :show"}, {}, {},
         [] { EXPECT_EQ(army()->getExchangeData()->remain_tribute(), 50u); }},
        {"an exchange refused", [this] { inGuild(); },
         msgOf<corps::RetGetCorpsGood>([](auto& m) { m.set_result(0); }), {}, {}, {118}, {}, [] {}},
        {"an exchange",
         [this] {
             inGuild();
             made(SocialCmdHandler::kExchangeScreen);
         },
         msgOf<corps::RetGetCorpsGood>([](auto& m) {
             // The exchange takes the remaining tribute from 100 to 60 and good 3's count from 4
             // to 1.
             m.set_result(1);
             m.set_id(3);
             m.set_remain_count(1);
             m.set_remain_tribute(60);
         }),
         {}, {"ui_gang_exchange :update"}, {}, {},
         [] {
             EXPECT_EQ(army()->getExchangeData()->remain_tribute(), 60u);
             EXPECT_EQ(army()->getExchangeData()->list(0).remain_count(), 1u);
         }},
        {"an exchange of a good not stored",
         [this] {
             inGuild();
             made(SocialCmdHandler::kExchangeScreen);
         },
         msgOf<corps::RetGetCorpsGood>([](auto& m) {
             // For a good id that is not stored, neither the tribute nor any count changes, yet
             // the screen is still updated.
             m.set_result(1);
             m.set_id(4);
             m.set_remain_tribute(60);
         }),
         {}, {"ui_gang_exchange :update"}, {}, {},
         [] {
             EXPECT_EQ(army()->getExchangeData()->remain_tribute(), 100u);
             EXPECT_EQ(army()->getExchangeData()->list(0).remain_count(), 4u);
         }},
        {"the member list, hall not shown", [] {},
         msgOf<corps::RetOpMemberList>([](auto& m) {
             *m.add_user_list() = user(1, 30, 0);
             *m.add_user_list() = user(2, 50, 0);
             *m.add_user_list() = user(3, 40, 2);
         }),
         {}, {"ui_gang_hall:show"}, {}, {},
         [] {
             // The list is sorted before it is stored: user 3, with position 2, leads, and users 2
             // and 1 follow by level, 50 before 30.
             const auto& list = army()->getOpMemberList()->user_list();
             ASSERT_EQ(list.size(), 3);
             EXPECT_EQ(list[0].charid(), 3u);
             EXPECT_EQ(list[1].charid(), 2u);
             EXPECT_EQ(list[2].charid(), 1u);
         }},
        {"the member list, hall shown", [] { UIManager::sharedDirector()->show("ui_gang_hall", 0, nullptr, false); },
         msgOf<corps::RetOpMemberList>([](auto& m) { *m.add_user_list() = user(1, 30, 0); }), {},
         {"ui_gang_hall:update"}, {}, {}, [] {}},
        {"the applicants, hall shown", [] { UIManager::sharedDirector()->show("ui_gang_hall", 0, nullptr, false); },
         msgOf<corps::RetJoinCheckList>([](auto& m) { *m.add_user_list() = user(9, 3, 0); }), {},
         {"ui_gang_hall:update"}, {}, {},
         [] { EXPECT_EQ(army()->getCheckMemberList()->user_list_size(), 1); }},
        {"the applicants, hall not shown", [] {},
         msgOf<corps::RetJoinCheckList>([](auto&) {}), {}, {"ui_gang_hall:show"}, {}, {}, [] {}},
        {"an applicant taken", [] {}, msgOf<corps::RetOpJoiningUser>([](auto& m) { m.set_op_result(0); }), {}, {},
         {119}, {}, [] {}},
        {"an applicant elsewhere", [] {}, msgOf<corps::RetOpJoiningUser>([](auto& m) { m.set_op_result(1); }), {},
         {}, {120}, {}, [] {}},
        {"the guild full", [] {}, msgOf<corps::RetOpJoiningUser>([](auto& m) { m.set_op_result(2); }), {}, {},
         {121}, {}, [] {}},
        {"an applicant answer unknown", [] {}, msgOf<corps::RetOpJoiningUser>([](auto& m) { m.set_op_result(3); }),
         {}, {}, {}, {}, [] {}},
        {"a member operation of kind 0", [] {},
         msgOf<corps::RetOpMember>([](auto& m) { m.set_op_result(1); }), {}, {}, {122}, {}, [] {}},
        {"a member operation of kind 5", [] {},
         msgOf<corps::RetOpMember>([](auto& m) {
             // Op type 5 with result 0 and the unset type 0 with result 1 both give reminder 122.
             m.set_op_type(5);
             m.set_op_result(0);
         }),
         {}, {}, {122}, {}, [] {}},
        {"leaving refused", [this] { inGuild(); },
         msgOf<corps::RetOpMember>([](auto& m) {
             m.set_op_type(corps::CORPS_OP_QUIT);
             m.set_op_result(0);
         }),
         {}, {}, {}, {"退出失败"}, [] { EXPECT_EQ(army()->getArmyInfo()->id(), 77u); }},
        {"an appointment", [this] { inGuild(); },
         msgOf<corps::RetOpMember>([](auto& m) {
             m.set_op_type(corps::CORPS_OP_APPOINT);
             m.set_op_result(1);
         }),
         {}, {}, {}, {"任命成功"}, [] { EXPECT_EQ(army()->getArmyInfo()->id(), 77u); }},
        {"leaving the guild",
         [this] {
             inGuild();
             // With the own house first in the list, the index reads 0 before the player leaves.
             army()->getMemberHouseList()->add_list()->set_charid(SELF);
             EXPECT_EQ(army()->getHouseIndex(), 0);
             // Both guild screens are shown so the log can show leaving hiding them before the
             // social screen opens.
             UIManager::sharedDirector()->show("ui_gang_hall", 0, nullptr, false);
             UIManager::sharedDirector()->show("ui_gang_home", 0, nullptr, false);
         },
         msgOf<corps::RetOpMember>([](auto& m) {
             m.set_op_type(corps::CORPS_OP_QUIT);
             m.set_op_result(1);
         }),
         {}, {"ui_gang_hall:onHide", "ui_gang_home:onHide", "ui_scoialwhole:show"}, {}, {"退出成功"},
         [] {
             // The own guild stays; the place is looked up again.
             EXPECT_EQ(army()->getArmyInfo()->id(), 77u);
             army()->getMemberHouseList()->Clear();
             EXPECT_EQ(army()->getHouseIndex(), -1);
         }},
    };
    // Each case starts from a fresh guild mirror and no screens on show; the screen log is taken
    // after before() so that setup's shows and hides are not counted, and the sent, reminder and
    // toast lists are emptied the same way.
    for (const GuildCase& c : cases) {
        SCOPED_TRACE(c.what);
        ArmyManager::destroyInstance();
        UIManager::sharedDirector()->hideAllComponent();
        c.before();
        takeScreenLog();
        net->sent.clear();
        reminders.clear();
        texts.clear();
        EXPECT_TRUE(receiveMessage(*c.reply));
        // Requests are compared as type|bytes, byte for byte.
        EXPECT_EQ(takeSentProtos(), c.sent);
        EXPECT_EQ(takeScreenLog(), c.screens);
        EXPECT_EQ(reminders, c.reminders);
        EXPECT_EQ(texts, c.texts);
        c.check();
    }
}

TEST_F(Social, TheHouseDetailRequestCarriesTheGuildIdsLow32BitsSignExtended)
{
    // RetHouseUpgrade { result = 1 } asks for the own house again.
    const Bytes started = protoWire("corps.RetHouseUpgrade", {0x08, 0x01});
    const Bytes self = {0x10, 0x91, 0x4e}; // charid 10001
    struct Case {
        // Each id field is the tag 0x08 followed by a varint: 77 is the single byte 0x4d, while a
        // negative int32 is sign-extended to 64 bits before encoding and so takes ten bytes.
        uint64_t guild;
        Bytes id; // field 1 of ReqCorpsMemberDetail
    } cases[] = {
        {77, {0x08, 0x4d}},
        {0x80000001ULL, {0x08, 0x81, 0x80, 0x80, 0x80, 0xf8, 0xff, 0xff, 0xff, 0xff, 0x01}}, // 0xffffffff80000001
        {0x100000007ULL, {0x08, 0x07}},                                                     // the high half is lost
        {0xffffffffULL, {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}}, // -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guild);
        // The guild id is set straight on the mirror, and only its low 32 bits, read as signed,
        // reach the request.
        army()->getArmyInfo()->set_id(c.guild);
        net->sent.clear();
        ASSERT_TRUE(receive(started));
        // Exactly one request is sent, and it must match the expected bytes in full, with the
        // charid field following the id.
        ASSERT_EQ(net->sent.size(), 1u);
        EXPECT_EQ(net->sent[0], protoWire("corps.ReqCorpsMemberDetail", wire({c.id, self})));
    }
}

} // namespace
