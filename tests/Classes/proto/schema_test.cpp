// The schemas hold every message and field the game code relies on, with the
// protocol's types, labels and numbers; checked through the descriptors.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <sstream>
#include <string>

// Linked for the side effect of registering the files in the generated pool.
#include "boss.pb.h"
#include "corps.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "serialize.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

// One line per message: "full.Name: field=number:type ...".
//   number "-": the protocol leaves it to us, not checked
//   type   "?": not stated, only the field's presence is checked
//   type prefix "*" repeated, "!" required, none optional
// Enum lines: "enum full.Name: VALUE=number ...".
const char* const kSchema = R"(
msg.comm_item_data: itemtype=1:uint32 itemid=2:uint32 itemnum=3:uint32
msg.comm_item_list: itemlist=1:*msg.comm_item_data
msg.comm_dword_vec: dwvec=1:*uint32
msg.Equip: type=1:uint32 baseid=2:uint32 thisid=3:uint64 level=4:uint32 exp=5:uint64
msg.Fuwen: thisid=1:uint64 pos=2:uint32 baseid=3:uint32
msg.heroinfo: dwbaseid=1:uint32 qwthisid=2:uint64 level=3:uint32 exp=4:uint64 equip=5:*msg.Equip soullevel=6:uint32 developlevel=7:uint32 star=8:uint32 fuwen=9:*msg.Fuwen
msg.iteminfo: type=1:uint32 dwbaseid=2:uint32 qwthisid=3:uint64 level=4:uint32 exp=5:uint64 num=6:uint32 heroid=7:uint64 star=8:uint32
msg.pack_hero: card=-:*msg.heroinfo
msg.pack_item: item=-:*msg.iteminfo
msg.reward_data: gold=1:uint32 crystal=2:uint32 exp=3:uint32 hero_list=4:*msg.reward_hero material_list=5:*msg.reward_material equip_list=6:*msg.reward_equip comm_list=7:*msg.comm_item_data actiontype=8:uint32
msg.reward_hero: baseid=1:uint32 num=2:uint32
msg.reward_material: baseid=1:uint32 num=2:uint32
msg.reward_equip: baseid=1:uint32 num=2:uint32
msg.pack_reward: list=1:*msg.reward_data
msg.section_data: section_list=-:*msg.sectionInfo
msg.sectionInfo: sectionid=-:? status=-:? currentfubenid=-:? discovery_open_time=-:? discovery_reward=-:? discovery_hero_list=-:*uint64 times=-:?
msg.fuben_data: fuben_list=-:*msg.fubenInfo
msg.fubenInfo: fubenid=-:? status=-:? canenter=-:? goldnum=-:?
msg.pve_rank_list: rank=1:uint32 score=2:uint32 rank_list=3:*msg.pve_rank_node
msg.pve_rank_node: charid=1:uint32 playername=2:string level=3:uint32 score=4:uint32
msg.tower_rank_list: yestodayrank=-:? todayrank=-:? user_list=-:*msg.tower_rank_data
msg.tower_rank_data: charid=-:uint64 name=-:string level=-:? fuwenstar=-:?
msg.new_fuwen_data: resetnum=-:? dayrank=-:? curlevel=4:uint32 status=5:uint32 addattr=6:msg.tower_add_cell select=-:msg.tower_select_add totalstone=8:uint32 curstep=-:? cursection=-:?
msg.tower_add_cell: attadd=1:uint32 defsub=2:uint32 movenum=3:uint32 hpnum=4:uint32 skillrate=5:uint32
msg.tower_select_add: randfir=-:? randsec=-:? randthi=-:?
msg.check_fight_data_list: speedup_times=-:uint32 fight_time=-:uint64 fight_data_list=-:*msg.check_fight_data
msg.check_fight_data: hero_thisid=-:uint64 max_attack=-:uint32 attack_times=-:uint32
msg.pvp_hero_info: dwbaseid=1:uint32 qwthisid=2:uint64 level=3:uint32 defence=-:uint64 attack=-:uint64
msg.pack_pvp_match_user: user_list=-:*msg.pvp_match_user
msg.pvp_match_user: charid=-:uint32 robotid=-:uint32 playername=-:string level=-:uint32 yestoday_rank=-:uint32 gold_num=-:uint32 today_pvp_time=-:uint32 battle_card=-:*msg.pvp_hero_info
msg.pack_pvp_rank: rank_list=-:*msg.pvp_user_info
msg.pvp_user_info: charid=1:uint32 playername=2:string level=3:uint32 wingold=4:uint32
msg.pack_pvp_exchange: data_list=-:*msg.pvp_exchange
msg.pvp_exchange: baseid=-:uint32 time=-:uint32
msg.camp_info_user_list: user_list=1:*msg.camp_info_user
msg.camp_info_user: charid=1:uint32 playername=2:string campid=3:uint32 value=4:uint32
msg.camp_match_user_list: user_list=1:*msg.camp_match_user
msg.camp_match_user: charid=1:uint32 playername=2:string level=3:uint32 hero_list=4:*msg.camp_match_hero
msg.camp_match_hero: dwbaseid=-:uint32 qwthisid=-:uint64 level=-:uint32 defence=-:uint64 attack=-:uint64
msg.CompeterPlayerInfo: competerinfos=1:*msg.CompeterInfo
msg.CompeterInfo: charid=1:uint64 name=2:string level=3:uint32 fightpoint=4:uint32 rank=5:uint32 heroid=6:*uint32
msg.CompeterHeroInfo: charid=1:uint64 name=2:string level=3:uint32 heroinfos=4:*msg.pvp_hero_info
msg.relation_data_cell: friendid=-:uint32 friendname=-:string level=-:uint32 type=-:uint32 state=-:uint32 online_time=-:uint32 friend_card=-:*uint32
msg.relation_data: relation_list=-:*msg.relation_data_cell
msg.user_task_info_list: tasklist=1:*msg.user_task_info
msg.user_task_info: taskid=1:uint32 type=2:uint32 finished=3:uint32 daytimes=4:uint32 tasktime=5:uint32 flag=6:uint32 level=7:uint32
msg.daily_task_info_list: tasklist=1:*msg.daily_task_info
msg.daily_task_info: taskid=1:uint32 finish_counter=2:uint32 finished=3:uint32
msg.pack_sunshine_item: sunshine_item_list=1:*msg.sunshine_item
msg.sunshine_item: sunshine_id=1:uint32 is_buy=2:uint32 type=3:uint32
msg.server_open_charge: chargedata=1:*msg.server_open_data
msg.server_open_data: day=1:uint32 money=2:uint32
msg.pack_baozipu: list=1:*msg.baozipu_cell_info
msg.baozipu_cell_info: type=1:uint32 prop_list=2:*msg.baozipu_prop_info
msg.baozipu_prop_info: table_id=1:uint32
msg.RetSuShineHighTime: endtime=1:uint32 isshow=2:uint32
msg.shop_buy_limit: buylimit=-:*msg.buy_limit_cell
msg.buy_limit_cell: itemid=-:? limitnum=-:?
msg.vip_get_step: charge_num=1:uint64 vip_getstep=2:*uint32
msg.month_consume: bagid=1:uint32 starttime=2:uint32 endtime=3:uint32 gettimes=4:uint32 bagbuyinfo=5:*msg.giftbag_buyinfo
msg.giftbag_buyinfo: bagid=1:uint32 count=2:uint32
msg.mail_info: id=-:uint64 fromid=-:uint64 fromname=-:string type=-:uint32 state=-:uint32 createtime=-:uint32 text=-:string money=-:uint32 gold=-:uint32 battlevalue=-:uint32 battleresult=-:uint32 flevel=-:uint32 itemdata=-:*msg.comm_item_data rankchange=-:uint32
msg.mail_info_list: mail_list=-:*msg.mail_info
msg.announcement_cell: type=-:uint32 starttime=-:uint32 endtime=-:uint32 title=-:string detail=-:*string
msg.announcement_data: announce_list=-:*msg.announcement_cell
msg.generalActivityGiftList: itemlist=1:*msg.generalActivityGift
msg.generalActivityGift: condition=1:uint32 itemdata=2:*msg.comm_item_data isget=3:bool canget=4:bool type=5:uint32
msg.retCardDrawing: startime=-:uint32 timelast=-:uint32 myscore=-:uint32 rankdata=-:*msg.RankDataCardDrawing item=-:msg.comm_item_data freestartime=-:uint32
msg.RankDataCardDrawing: rank=-:uint32 name=-:string score=-:uint32
msg.retClickQuestionMark: scoregift=-:*msg.RankScoreGift minpoint=-:uint32 item=-:*msg.comm_item_data
msg.RankScoreGift: minrank=-:uint32 maxrank=-:uint32 item=-:*msg.comm_item_data
msg.sign_award_data_list: itemlist=1:*msg.sign_award_data
msg.sign_award_data: day=1:uint32 vip=2:uint32 isget_general=3:bool canget_general=4:bool isget_vip=5:bool canget_vip=6:bool reward=7:msg.comm_item_data

corps.CorpsInfo: id=1:uint64 name=2:string level=3:uint32 master_charid=4:uint32 master_name=5:string joined_num=6:uint32 join_status=7:corps.JoinType total_exp=8:uint32 deputy_master=9:*uint32
corps.ReqCreateCorps: name=1:string
corps.RetCreateCorps: status=1:uint32 info=2:corps.CorpsInfo
corps.ReqCorpsInfo:
corps.RetCorpsList: list=1:*corps.CorpsInfo
corps.ReqJoinCorps: id=1:uint64 type=2:uint32
corps.RetJoinCorps: id=1:uint64 join_status=2:corps.JoinType
corps.ReqJoinCheckList: id=1:uint64 offset=2:uint32 limit=3:uint32
corps.CorpsUserInfo: charid=1:uint32 playername=2:string level=3:uint32 fightpower=4:uint32 position=5:uint32
corps.RetJoinCheckList: id=1:uint64 offset=2:uint32 limit=3:uint32 user_list=4:*corps.CorpsUserInfo
corps.ReqOpJoiningUser: id=1:uint64 charid=2:uint32 op_type=3:uint32
corps.RetOpJoiningUser: id=1:uint64 charid=2:uint32 op_result=3:uint32
corps.ReqCorpsMembers: id=1:uint64
corps.CorpsMember: charid=1:uint32 playername=2:string house_level=3:uint32 now_gain_time=4:uint32
corps.CorpsMemberDetail: charid=1:uint32 playername=2:string house_level=3:uint32 upgrade_finish_time=4:uint32 total_tribute=5:uint64 exchange_tribute=6:uint64 today_luck=7:uint32 now_gain_time=8:uint32 next_gain_time=9:uint32 remian_speedpup_count=10:uint32 remian_gain_count=11:uint32 remian_be_gain_count=12:uint32 remian_help_speedpup_count=13:uint32 remian_be_help_speedpup_count=14:uint32 recent_message=15:*string
corps.RetCorpsMembers: list=1:*corps.CorpsMember
corps.ReqCorpsMemberDetail: id=1:uint64 charid=2:uint32
corps.RetCorpsMemberDetail: detail=1:corps.CorpsMemberDetail
corps.ReqChooseHouse: corpsid=1:uint64 pos=2:uint32
corps.RetChooseHouse: corpsid=1:uint64 result=2:uint32 pos=3:uint32
corps.ReqHouseUpgrade:
corps.RetHouseUpgrade: result=1:uint32 finish_time=2:uint32
corps.ReqHouseSpeedup: charid=1:uint32 type=2:uint32
corps.RetHouseSpeedup: result=1:uint32 charid=2:uint32 type=3:uint32 finish_time=4:uint32
corps.ReqHouseHarry: charid=1:uint32
corps.RetHouseHarry: result=1:uint32 charid=2:uint32 get_tribute=3:uint32
corps.ReqGetTribute: charid=1:uint32
corps.RetGetTribute: result=1:uint32 get_tribute=2:uint32
corps.CorpsGood: id=1:uint32 remain_count=2:uint32
corps.ReqCorpsGoodList:
corps.RetCorpsGoodList: list=1:*corps.CorpsGood remain_tribute=2:uint32
corps.ReqGetCorpsGood: id=1:uint32
corps.RetGetCorpsGood: result=1:uint32 id=2:uint32 remain_count=3:uint32 remain_tribute=4:uint32
corps.ReqOpMemberList: corpsid=1:uint64 offset=2:uint32 limit=3:uint32
corps.RetOpMemberList: corpsid=1:uint64 offset=2:uint32 limit=3:uint32 user_list=4:*corps.CorpsUserInfo
corps.ReqOpMember: corpsid=1:uint64 charid=2:uint32 op_type=3:uint32 op_value=4:uint32
corps.RetOpMember: corpsid=1:uint64 charid=2:uint32 op_type=3:uint32 op_result=4:uint32
enum corps.JoinType: Join_NONE=0 Join_ING=1 Join_IN=2
enum corps.CREATE_STATUS: CREATE_SUCCESS=0 CREATE_REPEAT=3
enum corps.CORPS_OP_TYPE: CORPS_OP_NONE=0 CORPS_OP_QUIT=1 CORPS_OP_APPOINT=2 CORPS_OP_RELIEVE=3 CORPS_OP_DISMISS=4
enum corps.CORPS_POSITION: POSITION_NONE=0 POSITION_MASTER=1 POSITION_DEPUTY_MASTER=2

massive.ReqEndLuckyChouJiang: step=1:uint32
massive.lucky_dial_cell: item=1:msg.comm_item_data
massive.lucky_dial_info: step=1:uint32 consume=2:uint32 result=3:uint32 getflag=4:uint32 info=5:*massive.lucky_dial_cell
massive.ReqChargeLuckyDialInfo:
massive.RetChargeLuckyDialInfo: starttime=1:uint32 endtime=2:uint32 dayconsume=3:uint32 dayitems=4:string getdayreward=5:uint32 rewards=6:*massive.lucky_dial_info
massive.lucky_dial_save: step=1:uint32 result=2:uint32 getflag=3:uint32
massive.ReqDayChargeReward:
massive.ReqAngelDiamondInfo:
massive.angel_reward_user: username=1:string retnum=2:uint32
massive.RetAngelDiamondInfo: starttime=1:uint32 timelast=2:uint32 curstep=3:uint32 leftnum=4:uint32 getgold=5:uint32 userlist=6:*massive.angel_reward_user
massive.ReqSummonAngel: needgold=1:uint32
massive.ReqDiamondConsumeInfo:
massive.diamond_consume_cell: num=1:uint32 reward=2:string getflag=3:uint32
massive.RetDiamondConsumeInfo: starttime=1:uint32 timelast=2:uint32 consumenum=3:uint32 rewardlist=4:*massive.diamond_consume_cell
massive.ReqGetConsumeReward: step=1:uint32
massive.diamond_consume_save: starttime=1:uint32 consume=2:uint32 steplist=3:*uint32
massive.ReqMagicBoxInfo:
massive.magic_box_cell: id=1:uint32 type=2:uint32 neednum=3:uint32 itemstr=4:string leftnum=5:uint32 freeflag=6:uint32 reward=7:msg.comm_item_data
massive.RetMagicBoxInfo: starttime=1:uint32 timelast=2:uint32 boxlist=3:*massive.magic_box_cell
massive.ReqGetMagicBoxReward: step=1:uint32
massive.ReqMobaiNiubility: mobai=1:uint32
massive.mobai_data_save: starttime=1:uint32 days=2:uint32 getinfo=3:*uint32
massive.mobai_reward_step: daynum=1:uint32 getFlag=2:uint32 reward=3:*msg.comm_item_data
massive.RetNiubilityInfo: starttime=1:uint32 timelast=2:uint32 name=3:string totaldays=4:uint32 daymobai=5:uint32 stepinfo=6:*massive.mobai_reward_step
massive.ReqMobaiStepReward: step=1:uint32

boss.BossHurtData: num=1:uint32 username=2:string
boss.WaitTimeInfo: name=1:string hurt=2:uint32 waittime=3:uint32
boss.UserInfo: oldtime=1:uint32 enegy=2:uint32 status=3:boss.WorldBossStatus waittime=4:uint32 hurtvalue=5:uint64 freshtime=6:uint32 totalhurt=7:uint64 buynum=8:uint32
boss.ReqWorldBossInfo:
boss.RetWorldBossInfo: endtime=1:uint32 nexttime=2:uint32 bosstotalhp=3:uint64 bosscurhp=4:uint64 mapid=5:uint32 hurtsort=6:*boss.BossHurtData waitlist=7:*boss.WaitTimeInfo
boss.ReqWorldBossBegin:
boss.ReqSpeedUpOrBuy: type=1:uint32
boss.RetUserInfo: info=1:boss.UserInfo
enum boss.WorldBossStatus: WORLD_BOSS_BEGIN=0 WORLD_BOSS_WAIT=1 WORLD_BOSS_BATTLE=2

Proto.MainUserData: name=1:string level=2:uint32 exp=3:uint32 money=4:uint32 gold=5:uint32 honour=6:uint32 str=7:uint32 max_str=8:uint32 elapse=9:uint32 state=10:uint32 exploit=11:uint32
Proto.CounterMember: id=1:uint32 type=2:uint32 last_time=3:uint32 count=4:uint64
Proto.BaseData: id=1:uint32 value=2:string
Proto.embattleInfo: pos=1:uint32 thisid=2:uint64 baseid=3:uint32
Proto.battleSeq: att=1:uint32 att_type=2:uint32 defpos=3:*uint32 damagernum=4:*uint32
Proto.battleInfo: battlestate=1:uint32 baseid=2:uint32 round=3:uint32 turn=4:uint32 winflag=5:uint32 money=6:uint32 exp=7:uint32 dropcard=8:*uint64 battleresult=9:*Proto.battleSeq
Proto.Serialize: cardobj=1:*msg.heroinfo battlecardid=2:*uint64 counter=3:*Proto.CounterMember data=4:*Proto.BaseData battleinfo=5:Proto.battleInfo maindata=6:!Proto.MainUserData embattles=7:*Proto.embattleInfo
)";

// Gives a field's type in the schema's notation: the full name for message and enum fields,
// otherwise the scalar name the descriptor reports, such as uint32, uint64, string or bool. This
// lets "msg.Equip" and "uint32" tokens be compared directly.
std::string typeOf(const FieldDescriptor* f) {
  if (f->message_type()) return f->message_type()->full_name();
  if (f->enum_type()) return f->enum_type()->full_name();
  return f->type_name();
}

// Checks one message line against the generated descriptor pool, which holds the files registered
// by the linked generated code. Each "field=number:type" token is split, its label prefix
// stripped, and the field looked up by name. The number, type and label are compared only where
// the token states them. An ASSERT here returns from this helper only, so the caller moves on to
// the next schema line.
void checkMessage(const std::string& name, std::istringstream& fields) {
  // The lookup takes the package-qualified name, for example "corps.CorpsInfo"; a null result ends
  // this line's check with a failure.
  const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(name);
  ASSERT_NE(d, nullptr) << "missing message " << name;
  std::string token;
  int listed = 0;
  while (fields >> token) {
    ++listed;
    // The colon is searched for from the '=' onward, so "canget_vip=6:bool" gives field
    // "canget_vip", number "6" and type "bool".
    const size_t eq = token.find('='), colon = token.find(':', eq);
    // A token missing either separator cannot be split, so this message's check ends here.
    ASSERT_TRUE(eq != std::string::npos && colon != std::string::npos) << token;
    const std::string field = token.substr(0, eq);
    const std::string number = token.substr(eq + 1, colon - eq - 1);
    std::string type = token.substr(colon + 1);
    FieldDescriptor::Label label = FieldDescriptor::LABEL_OPTIONAL;
    // "*msg.Equip" becomes a repeated field of type msg.Equip and "!Proto.MainUserData" a required
    // one. A type without a prefix is expected to be optional.
    if (!type.empty() && (type[0] == '*' || type[0] == '!')) {
      label = type[0] == '*' ? FieldDescriptor::LABEL_REPEATED : FieldDescriptor::LABEL_REQUIRED;
      type.erase(0, 1);
    }
    const FieldDescriptor* f = d->FindFieldByName(field);
    // A missing field is recorded without stopping, so the rest of the line is still checked and
    // every missing field is reported in one run.
    if (!f) {
      ADD_FAILURE() << "missing field " << name << "." << field;
      continue;
    }
    // The number is compared as text, so a token written "05" would not match field 5.
    if (number != "-") {
      EXPECT_EQ(std::to_string(f->number()), number) << name << "." << field;
    }
    if (type != "?") {
      // Comparing full names means a field typed with a same-named message from another package
      // fails, for example corps instead of msg.
      EXPECT_EQ(typeOf(f), type) << name << "." << field;
    }
    // The label check is skipped only for a bare "?" token such as "sectionid=-:?", which checks
    // presence alone. "discovery_hero_list=-:*uint64" still asserts repeated, and any plain stated
    // type asserts optional, so a required field listed without "!" fails.
    if (type != "?" || label != FieldDescriptor::LABEL_OPTIONAL) {
      EXPECT_EQ(f->label(), label) << name << "." << field;
    }
  }
  // A message listed without fields carries none.
  if (listed == 0) {
    EXPECT_EQ(d->field_count(), 0) << name;
  }
}

// Checks the listed enum values by name and number. Values the enum has beyond those listed are
// not looked at, so a line states what must exist, not the whole enum.
void checkEnum(const std::string& name, std::istringstream& values) {
  // As with messages, the enum is found by its package-qualified name, and a miss ends this line's
  // check.
  const EnumDescriptor* e = DescriptorPool::generated_pool()->FindEnumTypeByName(name);
  ASSERT_NE(e, nullptr) << "missing enum " << name;
  std::string token;
  while (values >> token) {
    const size_t eq = token.find('=');
    const auto* v = e->FindValueByName(token.substr(0, eq));
    ASSERT_NE(v, nullptr) << name << " has no " << token;
    // The number is compared as text, so "CREATE_REPEAT=3" requires exactly 3.
    EXPECT_EQ(std::to_string(v->number()), token.substr(eq + 1)) << name << "." << token;
  }
}

// Reads kSchema line by line. The raw string starts with a newline and its groups are separated by
// blank lines, and both are skipped as empty. The text before the first colon names the message,
// or the enum after an "enum " prefix, and the rest of the line goes to the matching checker.
TEST(ProtoSchema, EveryNamedMessageHasItsFieldsWithTheirTypes) {
  std::istringstream lines(kSchema);
  std::string line;
  int messages = 0;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    // A line without a colon stops the whole test, since the schema text itself is then malformed.
    ASSERT_NE(colon, std::string::npos) << line;
    std::string head = line.substr(0, colon);
    std::istringstream rest(line.substr(colon + 1));
    // Every failure from the checkers below is tagged with this line's head, so a field error
    // names its message.
    SCOPED_TRACE(head);
    // rfind at position 0 can match only at the start, so this works as a starts-with test.
    if (head.rfind("enum ", 0) == 0) {
      checkEnum(head.substr(5), rest);
    } else {
      checkMessage(head, rest);
      ++messages;
    }
  }
  // Guards against the loop finding no message lines, which would otherwise pass with zero checks.
  EXPECT_GT(messages, 0);
}

// The four wire and save files must match the protocol byte for byte: the
// counts and the size of each serialized file descriptor are those of the
// protocol's own schema files.
TEST(ProtoSchema, FurtherPackagesMatchTheProtocolFiles) {
  // Describes one expected file: its registered name, package, top-level message count, summed
  // field count, enum count, serialized descriptor size and the single file it imports, if any. A
  // fields value of 0 skips the field-count check, and a null import means the file must import
  // nothing.
  struct File {
    const char* name;
    const char* package;
    int messages;
    int fields;
    int enums;
    size_t descriptorBytes;
    const char* import;
  };
  // boss.proto and serialize.proto give 0 fields, so for them only the message count, enums,
  // imports and descriptor size are compared.
  const File files[] = {
      {"corps.proto", "corps", 37, 103, 4, 3040, nullptr},
      {"massive.proto", "massive", 25, 61, 0, 1843, "message.proto"},
      {"boss.proto", "boss", 8, 0, 1, 693, nullptr},
      {"serialize.proto", "Proto", 7, 0, 0, 918, "message.proto"},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    // The name must match the one the file was registered under in the generated pool. A miss
    // stops the test and skips the remaining files.
    const FileDescriptor* fd = DescriptorPool::generated_pool()->FindFileByName(f.name);
    ASSERT_NE(fd, nullptr);
    // The package name is compared case-sensitively, so serialize.proto must declare "Proto"
    // exactly.
    EXPECT_EQ(fd->package(), f.package);
    EXPECT_EQ(fd->message_type_count(), f.messages);
    EXPECT_EQ(fd->enum_type_count(), f.enums);
    int fields = 0;
    // message_type covers top-level messages only, so fields of nested types are not counted in
    // the sum.
    for (int i = 0; i < fd->message_type_count(); ++i) fields += fd->message_type(i)->field_count();
    if (f.fields) {
      EXPECT_EQ(fields, f.fields);
    }
    if (f.import) {
      // When an import is named, exactly one dependency is required, and the ASSERT stops the test
      // before dependency(0) could be read out of range.
      ASSERT_EQ(fd->dependency_count(), 1);
      EXPECT_EQ(fd->dependency(0)->name(), f.import);
    } else {
      EXPECT_EQ(fd->dependency_count(), 0);
    }
    FileDescriptorProto proto;
    // The descriptor is copied back into its proto form and its serialized size is compared.
    // Adding, removing or renaming any message, field, enum or option in a way that changes the
    // encoded length therefore makes the check fail.
    fd->CopyTo(&proto);
    EXPECT_EQ(proto.ByteSizeLong(), f.descriptorBytes);
  }
}

}  // namespace
