// Each package's messages survive serialize -> parse whole, the generated
// accessors carry the names the game code calls, and the bytes the client
// sends match the protocol exactly.
#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include <functional>
#include <string>

#include "boss.pb.h"
#include "corps.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "serialize.pb.h"

namespace {

using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

template <class T>
T roundTrip(const T& sent) {
  std::string bytes;
  EXPECT_TRUE(sent.SerializeToString(&bytes));
  T got;
  EXPECT_TRUE(got.ParseFromString(bytes));
  EXPECT_TRUE(MessageDifferencer::Equals(sent, got)) << got.DebugString();
  return got;
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Builds a hero bag whose single card holds one equip and one rune, so the round trip covers
// repeated submessages nested inside a repeated submessage.
TEST(ProtoRoundTrip, MainPackageHeroBagAndReward) {
  msg::pack_hero bag;
  msg::heroinfo* hero = bag.add_card();
  hero->set_dwbaseid(9003);
  // 100000000 << 8 is 25600000000, past the uint32 range, so a 64-bit id cut to 32 bits anywhere
  // on the way would fail the comparison.
  hero->set_qwthisid(100000000ull << 8);
  hero->set_level(60);
  // 0xFFFFFFFFF has 36 bits set, again above 32 bits, for the 64-bit exp field.
  hero->set_exp(0xFFFFFFFFFull);
  hero->set_soullevel(3);
  hero->set_developlevel(4);
  hero->set_star(5);
  msg::Equip* eq = hero->add_equip();
  eq->set_type(1);
  eq->set_baseid(2001);
  eq->set_thisid(77);
  eq->set_level(6);
  eq->set_exp(12);
  msg::Fuwen* rune = hero->add_fuwen();
  rune->set_thisid(88);
  rune->set_pos(3);
  rune->set_baseid(4101);
  // The full-message comparison runs inside roundTrip; the checks after it read through the nested
  // accessors that game code calls.
  msg::pack_hero bagBack = roundTrip(bag);
  ASSERT_EQ(bagBack.card_size(), 1);
  EXPECT_EQ(bagBack.card(0).equip(0).level(), 6u);
  EXPECT_EQ(bagBack.card(0).fuwen(0).pos(), 3u);

  msg::pack_item items;
  msg::iteminfo* it = items.add_item();
  it->set_type(110);
  it->set_dwbaseid(854);
  it->set_qwthisid(854);
  it->set_num(9);
  it->set_heroid(88);
  it->set_star(10);
  EXPECT_EQ(roundTrip(items).item(0).heroid(), 88u);

  msg::reward_data reward;
  reward.set_gold(1000);
  reward.set_crystal(20);
  reward.set_exp(300);
  reward.set_actiontype(7);
  reward.add_hero_list()->set_baseid(9001);
  reward.add_material_list()->set_num(4);
  reward.add_equip_list()->set_baseid(3002);
  msg::comm_item_data* ci = reward.add_comm_list();
  ci->set_itemtype(1);
  ci->set_itemid(9002);
  ci->set_itemnum(1);
  msg::pack_reward sweeps;
  *sweeps.add_list() = reward;
  *sweeps.add_list() = reward;
  EXPECT_EQ(roundTrip(sweeps).list_size(), 2);
}

TEST(ProtoRoundTrip, MainPackageStateRecords) {
  msg::new_fuwen_data tower;
  tower.set_curlevel(12);
  tower.set_status(2);
  // mutable_addattr returns the same submessage on both calls, so movenum and hpnum land in one
  // tower_add_cell. Creating that submessage is also what makes has_addattr true after the round
  // trip.
  tower.mutable_addattr()->set_movenum(3);
  tower.mutable_addattr()->set_hpnum(8);
  tower.mutable_select()->set_randthi(32);
  tower.set_totalstone(40);
  tower.set_cursection(1001);
  msg::new_fuwen_data towerBack = roundTrip(tower);
  EXPECT_TRUE(towerBack.has_addattr());
  EXPECT_EQ(towerBack.select().randthi(), 32u);

  msg::relation_data friends;
  msg::relation_data_cell* f = friends.add_relation_list();
  f->set_friendid(42);
  // Non-ASCII UTF-8 text checks that string fields carry multi-byte characters intact.
  f->set_friendname("小明");
  // 0xFFFFFFFF is the largest uint32 and encodes as a five-byte varint, the longest form a uint32
  // takes.
  f->set_online_time(0xFFFFFFFFu);
  f->add_friend_card(9001);
  f->add_friend_card(9002);
  EXPECT_EQ(roundTrip(friends).relation_list(0).online_time(), 0xFFFFFFFFu);

  msg::sign_award_data_list sign;
  msg::sign_award_data* day = sign.add_itemlist();
  day->set_day(1);
  day->set_canget_vip(true);
  day->mutable_reward()->set_itemid(5);
  EXPECT_TRUE(roundTrip(sign).itemlist(0).canget_vip());

  msg::mail_info mail;
  mail.set_id(1ull << 50);
  mail.set_fromname("系统");
  mail.set_text("你好");
  mail.add_itemdata()->set_itemnum(3);
  mail.set_rankchange(5);
  // The result is dropped; only the whole-message comparison inside roundTrip is relied on here.
  roundTrip(mail);
}

TEST(ProtoRoundTrip, GuildPackage) {
  corps::RetOpMemberList members;
  members.set_corpsid(1ull << 40);
  // Three members with position i % 3 get positions 0, 1 and 2, so the last member's position must
  // read back as 2.
  for (unsigned i = 0; i < 3; ++i) {
    corps::CorpsUserInfo* u = members.add_user_list();
    u->set_charid(100 + i);
    u->set_playername("成员" + std::to_string(i));
    u->set_level(30 + i);
    u->set_fightpower(5000);
    u->set_position(i % 3);
  }
  EXPECT_EQ(roundTrip(members).user_list(2).position(), 2u);

  corps::RetCorpsMemberDetail house;
  corps::CorpsMemberDetail* d = house.mutable_detail();
  d->set_charid(7);
  // 1 << 33 is 8589934592, above the uint32 range, so total_tribute must stay 64-bit.
  d->set_total_tribute(1ull << 33);
  d->set_remian_speedpup_count(2);
  d->set_remian_gain_count(1);
  d->set_remian_be_gain_count(3);
  d->set_remian_help_speedpup_count(4);
  d->set_remian_be_help_speedpup_count(5);
  // The message text is carried as an opaque string; nothing here splits it.
  d->add_recent_message("1700000000_:升级了房屋");
  EXPECT_EQ(roundTrip(house).detail().total_tribute(), 1ull << 33);

  corps::RetCorpsList list;
  corps::CorpsInfo* g = list.add_list();
  g->set_id(9);
  // join_status is an enum field, so a known value must round-trip and compare as corps::Join_IN.
  g->set_join_status(corps::Join_IN);
  g->add_deputy_master(11);
  EXPECT_EQ(roundTrip(list).list(0).join_status(), corps::Join_IN);
}

TEST(ProtoRoundTrip, EventPackage) {
  massive::RetNiubilityInfo worship;
  worship.set_starttime(1700000000);
  // 86400 * 7 is 604800, well inside uint32.
  worship.set_timelast(86400 * 7);
  worship.set_name("大神");
  worship.set_daymobai(1);
  massive::mobai_reward_step* step = worship.add_stepinfo();
  step->set_daynum(3);
  step->set_getflag(1);
  // The reward list uses the main package's comm_item_data type, so this checks a cross-package
  // submessage inside massive.
  msg::comm_item_data* r = step->add_reward();
  r->set_itemtype(2);
  r->set_itemid(854);
  r->set_itemnum(5);
  EXPECT_EQ(roundTrip(worship).stepinfo(0).reward(0).itemid(), 854u);

  massive::RetMagicBoxInfo box;
  massive::magic_box_cell* cell = box.add_boxlist();
  // itemstr is stored verbatim; the separators inside it mean nothing to the protocol layer.
  cell->set_itemstr("2-854-1;2-855-1");
  cell->mutable_reward()->set_itemnum(1);
  EXPECT_TRUE(roundTrip(box).boxlist(0).has_reward());

  massive::RetChargeLuckyDialInfo dial;
  dial.set_dayitems("2_854_1");
  massive::lucky_dial_info* tier = dial.add_rewards();
  tier->set_step(1);
  tier->set_result(8);
  tier->add_info()->mutable_item()->set_itemid(7);
  roundTrip(dial);
}

TEST(ProtoRoundTrip, WorldBossPackage) {
  boss::RetWorldBossInfo info;
  info.set_bosstotalhp(1ull << 40);
  // bosscurhp sits 5 below 1 << 40, so the two 64-bit hp values differ in their low bits and a
  // swap or truncation would show.
  info.set_bosscurhp((1ull << 40) - 5);
  info.set_mapid(3001);
  info.add_hurtsort()->set_username("甲");
  boss::WaitTimeInfo* w = info.add_waitlist();
  w->set_hurt(500);
  w->set_waittime(1700000100);
  EXPECT_EQ(roundTrip(info).waitlist(0).hurt(), 500u);

  boss::RetUserInfo user;
  user.mutable_info()->set_enegy(80);
  // The three mutable_info calls share one UserInfo, so enegy, status and hurtvalue all land in
  // the single info submessage.
  user.mutable_info()->set_status(boss::WORLD_BOSS_WAIT);
  user.mutable_info()->set_hurtvalue(1ull << 35);
  EXPECT_EQ(roundTrip(user).info().status(), boss::WORLD_BOSS_WAIT);
}

TEST(ProtoRoundTrip, LocalSaveRecord) {
  // maindata is a required field of this record, so it is filled before serializing. An unset
  // required field makes SerializeToString return false and the round trip fail.
  Proto::Serialize save;
  save.mutable_maindata()->set_name("玩家");
  save.mutable_maindata()->set_exploit(9);
  save.add_cardobj()->set_dwbaseid(9003);
  save.add_battlecardid(1);
  // 1 << 60 exercises the high bits of the repeated uint64 list, next to the small value 1.
  save.add_battlecardid(1ull << 60);
  save.add_counter()->set_count(1ull << 41);
  save.add_data()->set_value("v");
  // mutable_battleinfo creates battleinfo on first use and returns the same object on the later
  // call, so the result list and dropcard share one battleInfo.
  Proto::battleSeq* seq = save.mutable_battleinfo()->add_battleresult();
  seq->add_defpos(1);
  seq->add_damagernum(99);
  save.mutable_battleinfo()->add_dropcard(5);
  save.add_embattles()->set_thisid(1ull << 60);
  EXPECT_EQ(roundTrip(save).battlecardid(1), 1ull << 60);
}

// Exact bytes of the requests the client builds.
TEST(ProtoWire, RequestsEncodeAsTheServerExpects) {
  // Each case pairs a label shown on failure, a lambda that builds and serializes one message, and
  // the expected bytes in the notation hex produces.
  struct Case {
    const char* what;
    std::function<std::string()> build;
    const char* bytes;
  };
  // The encodings work out as follows. A varint field n has tag n << 3, so field 1 gives 08 and
  // field 9 gives 48. 500 is 0x1F4: its low seven bits 0x74 with the continuation bit give F4, and
  // the remaining 3 gives 03. Empty messages serialize to nothing. "08 00" shows that an
  // explicitly set zero is still written. "32 00" is field 6 length-delimited (6 << 3 | 2 = 0x32)
  // with length 0, written because mutable_maindata marks the submessage present.
  const Case cases[] = {
      {"guild members of guild 7", [] { corps::ReqCorpsMembers m; m.set_id(7); return m.SerializeAsString(); }, "08 07"},
      {"apply to guild 7", [] { corps::ReqJoinCorps m; m.set_id(7); m.set_type(1); return m.SerializeAsString(); }, "08 07 10 01"},
      {"choose house 2 of guild 7", [] { corps::ReqChooseHouse m; m.set_corpsid(7); m.set_pos(2); return m.SerializeAsString(); }, "08 07 10 02"},
      {"member detail, sign-extended guild id", [] {
         corps::ReqCorpsMemberDetail m;
         // The int32 0x80000000 is widened with sign extension to 0xFFFFFFFF80000000, so the
         // uint64 id needs the full ten-byte varint ending in 01.
         m.set_id(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(0x80000000u))));
         m.set_charid(1);
         return m.SerializeAsString(); }, "08 80 80 80 80 F8 FF FF FF FF 01 10 01"},
      {"guild list", [] { return corps::ReqCorpsInfo().SerializeAsString(); }, ""},
      {"house upgrade", [] { return corps::ReqHouseUpgrade().SerializeAsString(); }, ""},
      {"guild shop", [] { return corps::ReqCorpsGoodList().SerializeAsString(); }, ""},
      {"deputy masters unpacked", [] { corps::CorpsInfo m; m.add_deputy_master(1); m.add_deputy_master(2); return m.SerializeAsString(); }, "48 01 48 02"},
      {"boss info", [] { return boss::ReqWorldBossInfo().SerializeAsString(); }, ""},
      {"boss begin", [] { return boss::ReqWorldBossBegin().SerializeAsString(); }, ""},
      {"boss speed-up", [] { boss::ReqSpeedUpOrBuy m; m.set_type(0); return m.SerializeAsString(); }, "08 00"},
      {"worship", [] { massive::ReqMobaiNiubility m; m.set_mobai(1); return m.SerializeAsString(); }, "08 01"},
      {"worship state", [] { return massive::ReqMobaiNiubility().SerializeAsString(); }, ""},
      {"lucky dial tier 3 ends", [] { massive::ReqEndLuckyChouJiang m; m.set_step(3); return m.SerializeAsString(); }, "08 03"},
      {"consume reward 500", [] { massive::ReqGetConsumeReward m; m.set_step(500); return m.SerializeAsString(); }, "08 F4 03"},
      {"largest uint32", [] { massive::ReqSummonAngel m; m.set_needgold(0xFFFFFFFFu); return m.SerializeAsString(); }, "08 FF FF FF FF 0F"},
      {"lucky dial info", [] { return massive::ReqChargeLuckyDialInfo().SerializeAsString(); }, ""},
      {"empty save record", [] { Proto::Serialize m; m.mutable_maindata(); return m.SerializeAsString(); }, "32 00"},
      {"high-time notice", [] { msg::RetSuShineHighTime m; m.set_endtime(1); m.set_isshow(1); return m.SerializeAsString(); }, "08 01 10 01"},
  };
  // A mismatch prints the case's label, so the failing request is named.
  for (const Case& c : cases) {
    EXPECT_EQ(hex(c.build()), c.bytes) << c.what;
  }
}

// The input sets field 7 to 5, outside JoinType, and field 3 to 2. The parser keeps the 5 as an
// unknown field, so has_join_status stays false and the getter returns the first value, Join_NONE,
// while level parses normally.
TEST(ProtoWire, OutOfRangeEnumValuesStayUnknownAndSurviveACopy) {
  // join_status (field 7) = 5, level (3) = 2
  const std::string guild("\x38\x05\x18\x02", 4);
  corps::CorpsInfo info;
  ASSERT_TRUE(info.ParseFromString(guild));
  EXPECT_FALSE(info.has_join_status());
  EXPECT_EQ(info.join_status(), corps::Join_NONE);
  corps::CorpsInfo copy;
  // CopyFrom carries the unknown field along. The later search for the raw 38 05 bytes in the
  // copy's serialization relies on this.
  copy.CopyFrom(info);
  std::string again = copy.SerializeAsString();
  corps::CorpsInfo reread;
  ASSERT_TRUE(reread.ParseFromString(again));
  EXPECT_EQ(reread.level(), 2u);
  EXPECT_NE(again.find(std::string("\x38\x05", 2)), std::string::npos);

  // status (field 3) = 3
  boss::UserInfo user;
  // 0x18 is field 3 as a varint. 3 lies outside WorldBossStatus, so status() falls back to
  // WORLD_BOSS_BEGIN.
  ASSERT_TRUE(user.ParseFromString(std::string("\x18\x03", 2)));
  EXPECT_EQ(user.status(), boss::WORLD_BOSS_BEGIN);
  boss::RetUserInfo held;
  *held.mutable_info() = user;
  // Assigning into mutable_info copies the unknown status too, so the nested message re-serializes
  // to exactly the two input bytes.
  EXPECT_EQ(held.info().SerializeAsString(), std::string("\x18\x03", 2));
}

// Getters of unset submessages return an empty default instance without creating the field. Reads
// through them give zeros and first enum values, and has_ stays false.
TEST(ProtoWire, AbsentSubMessagesReadAsEmptyDefaults) {
  corps::RetCreateCorps created;
  // The two bytes set only status to 0, which leaves info absent.
  ASSERT_TRUE(created.ParseFromString(std::string("\x08\x00", 2)));
  EXPECT_FALSE(created.has_info());
  EXPECT_EQ(created.info().id(), 0u);
  boss::RetUserInfo user;
  // An empty buffer is a valid message with every field unset.
  ASSERT_TRUE(user.ParseFromString(""));
  EXPECT_EQ(user.info().enegy(), 0u);
  EXPECT_EQ(user.info().status(), boss::WORLD_BOSS_BEGIN);
  // Without any parse, a freshly constructed message reads the same defaults.
  massive::lucky_dial_cell cell;
  EXPECT_EQ(cell.item().itemtype(), 0u);
  msg::new_fuwen_data tower;
  EXPECT_EQ(tower.addattr().skillrate(), 0u);
}

TEST(ProtoWire, PackedRepeatedNumbersReadLikeUnpacked) {
  // deputy_master packed: tag 0x4A, length 2, varints 1 and 2
  corps::CorpsInfo info;
  // Parsers accept the packed form for repeated scalars declared unpacked. Re-serializing writes
  // the values back with one tag each.
  ASSERT_TRUE(info.ParseFromString(std::string("\x4A\x02\x01\x02", 4)));
  ASSERT_EQ(info.deputy_master_size(), 2);
  EXPECT_EQ(info.SerializeAsString(), std::string("\x48\x01\x48\x02", 4));

  massive::diamond_consume_save save;
  // 0x1A is field 3 length-delimited, with length 3, followed by the varints 5, 6 and 7 of
  // steplist.
  ASSERT_TRUE(save.ParseFromString(std::string("\x1A\x03\x05\x06\x07", 5)));
  EXPECT_EQ(save.steplist_size(), 3);
  EXPECT_EQ(save.steplist(2), 7u);
}

TEST(ProtoWire, MalformedBytesFailToParse) {
  const std::string bad[] = {
      std::string("\x08", 1),                  // truncated varint
      std::string("\x12\x05\x41", 3),          // length past the end
      std::string("\x00\x01", 2),              // field number 0
      std::string("\x0C", 1),                  // unexpected group end
  };
  // A fresh list for each input keeps one case's partial parse from affecting the next, and the
  // failing input is printed in hex.
  for (const std::string& b : bad) {
    corps::RetCorpsList list;
    EXPECT_FALSE(list.ParseFromString(b)) << hex(b);
  }
}

}  // namespace
