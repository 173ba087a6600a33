// Every command the player-state handlers take, cut at every length and with
// its counts raised past its end: dropped with one line, nothing changed,
// nothing read past what arrived (the receive copy is exactly that long, so
// AddressSanitizer builds catch a stray read).
#include "ActivityCmd.h"
#include "ArmyManager.h"
#include "CampaignFixture.h"
#include "ChatCmd.h"
#include "DialogCmd.h"
#include "FriendManager.h"
#include "OtherCmd.h"
#include "OthersManager.h"
#include "PlayerCmd.h"
#include "RelationCmd.h"
#include "ReplyFixture.h"
#include "RewardManager.h"
#include "ScrollDownNotifyManager.h"
#include "TaskManager.h"
#include "corps.pb.h"
#include "massive.pb.h"

using namespace handlertest;
using playertest::hero;
using playertest::item;

namespace {

// Where a command keeps a count of what follows, its width, and the size of
// one counted thing (1: a byte count).
struct CountField {
    // Byte offset from the start of the command at which the count begins. The test overwrites the
    // count here with values that promise more than arrived.
    size_t offset;
    // Width of the count in bytes: 1, 2 or 4 in the samples. It also sets the largest value the
    // test writes, 2^(8·width) − 1, for example 65535 for a two-byte count.
    size_t width;
    // Bytes taken by one counted thing: 1 when the count is a byte length, 8 for the lists of
    // 8-byte ids. For {6, 1, 8} the test divides the bytes after offset 7 by 8 to learn how many
    // ids arrived.
    size_t each = 1;
};

// One command to mutate. It holds a label for failure messages, the whole valid bytes, and the
// count fields to raise. The label is null only until message()'s caller sets it. An empty count
// list means only cuts are tried.
struct Sample {
    const char* what;
    Bytes cmd;
    std::vector<CountField> counts;
};

// Returns bytesOf of the struct it is given; the tables use it for command structs whose fields
// were set beforehand.
template <class T>
Bytes filled(T cmd)
{
    return bytesOf(cmd);
}


// A message in command 10001, its byte count at 39.
Sample message(const google::protobuf::Message& m)
{
    // Wraps a protobuf message into command 10001 through CampaignFixture::protoCommand and marks
    // a 4-byte count at offset 39. The label is left null for the caller to fill in.
    return {nullptr, CampaignFixture::protoCommand(m), {{39, 4}}};
}

// The event, guild and friend replies, each with something in it.
std::vector<Sample> socialSamples()
{
    typedef CampaignFixture C;
    std::vector<Sample> out;
    // Keeps each entry below to one call of label, bytes and counts; the bytes and counts are
    // moved into the list.
    const auto add = [&out](const char* what, Bytes cmd, std::vector<CountField> counts) {
        out.push_back({what, std::move(cmd), std::move(counts)});
    };
    // Generic lambda: any fixed-size command struct becomes its raw bytes with no count field, so
    // only truncation is tried on it.
    const auto fixed = [](auto cmd) { return bytesOf(cmd); };

    Cmd::stCardDrawingStart cardSwitch = Cmd::makeCmd<Cmd::stCardDrawingStart>();
    cardSwitch.kind = 7;
    cardSwitch.open = 1;
    add("10167", fixed(cardSwitch), {});
    msg::retCardDrawing ranking;
    ranking.set_freestartime(1);
    ranking.set_timelast(999999999);
    // In each PlayerGateway::withMessage entry the 4-byte message count sits right after the head.
    // Its offset is 6 plus the extra head bytes asked of head(), so head(10176, 8) puts it at 14
    // and head(10183, 1) at 7.
    add("10168", PlayerGateway::withMessage(C::head(10168), ranking), {{6, 4}});
    msg::retClickQuestionMark rules;
    rules.set_minpoint(3);
    add("10169", PlayerGateway::withMessage(C::head(10169), rules), {{6, 4}});
    Cmd::stFreeCardDrawing free = Cmd::makeCmd<Cmd::stFreeCardDrawing>();
    free.freeTime = 5;
    add("10170", fixed(free), {});
    Cmd::stRetItemCardUserCmd code = Cmd::makeCmd<Cmd::stRetItemCardUserCmd>();
    code.result = 1;
    add("10191", fixed(code), {});
    Cmd::stNotifySignAward signNotice = Cmd::makeCmd<Cmd::stNotifySignAward>();
    signNotice.restriction = 1;
    add("10175", fixed(signNotice), {});
    msg::sign_award_data_list awards;
    awards.add_itemlist()->set_day(1);
    Bytes month = C::head(10176, 8);
    // Nonzero bytes are written into the head's extra part before the message is appended after
    // it.
    month[6] = 3;
    month[10] = 3;
    add("10176", PlayerGateway::withMessage(month, awards), {{14, 4}});
    Cmd::stGainSignAward claim = Cmd::makeCmd<Cmd::stGainSignAward>();
    claim.day = 3;
    add("10177", fixed(claim), {});
    // A bare head with no body, so its cuts are the only cases.
    add("10172", C::head(10172), {});
    msg::generalActivityGiftList gifts;
    gifts.add_itemlist()->set_canget(true);
    Bytes general = C::head(10173, 16);
    general[6] = 9;
    add("10173", PlayerGateway::withMessage(general, gifts), {{22, 4}});
    Cmd::stGainActivityAward gained = Cmd::makeCmd<Cmd::stGainActivityAward>();
    gained.result = 3;
    add("10174", fixed(gained), {});
    Cmd::stGeneralActivityOnOff onOff = Cmd::makeCmd<Cmd::stGeneralActivityOnOff>();
    onOff.activityId = 14;
    onOff.state = 1;
    onOff.values[0] = 77;
    add("10171", fixed(onOff), {});
    Cmd::stNotifyServerOpen serverOpen = Cmd::makeCmd<Cmd::stNotifyServerOpen>();
    serverOpen.open = 1;
    add("10178", fixed(serverOpen), {});
    msg::server_open_charge charges;
    charges.add_chargedata()->set_money(6);
    Bytes opening = C::head(10179, 20);
    opening[6] = 4;
    add("10179", PlayerGateway::withMessage(opening, charges), {{26, 4}});
    Cmd::stReqBaoZiPuOpen shopOpen = Cmd::makeCmd<Cmd::stReqBaoZiPuOpen>();
    shopOpen.open = 1;
    add("10199", fixed(shopOpen), {});
    msg::pack_baozipu cells;
    cells.add_list()->set_type(2);
    Bytes shop = C::head(10200, 16);
    shop[6] = 8;
    add("10200", PlayerGateway::withMessage(shop, cells), {{22, 4}});
    add("10201", C::head(10201), {}); // the answer reads no field
    add("10205", C::head(10205), {});
    msg::user_task_info_list tasks;
    tasks.add_tasklist()->set_taskid(3);
    add("10183", PlayerGateway::withMessage(C::head(10183, 1), tasks), {{7, 4}});
    msg::daily_task_info_list daily;
    daily.add_tasklist()->set_taskid(1);
    daily.mutable_tasklist(0)->set_finish_counter(2);
    add("10195", PlayerGateway::withMessage(C::head(10195), daily), {{6, 4}});

    msg::relation_data_cell someone;
    someone.set_friendid(6);
    someone.set_state(1);
    msg::relation_data all;
    *all.add_relation_list() = someone;
    // withShortCount puts a 2-byte count at offset 6, so the largest raise tried on these friend
    // replies is 65535.
    add("10075", PlayerGateway::withShortCount(10075, someone), {{6, 2}});
    add("10077", PlayerGateway::withShortCount(10077, someone), {{6, 2}});
    add("10082", PlayerGateway::withShortCount(10082, all), {{6, 2}});
    Cmd::stReturnAddResult result = Cmd::makeCmd<Cmd::stReturnAddResult>();
    result.userid = 6;
    result.result = 1;
    result.side = 1;
    add("10079", fixed(result), {});
    add("10080", C::head(10080), {});
    Cmd::stDelFriend del = Cmd::makeCmd<Cmd::stDelFriend>();
    del.userid = 6;
    del.state = 1;
    add("10081", fixed(del), {});

    // The messages: every registered type, each with a field set.
    std::vector<std::unique_ptr<google::protobuf::Message>> messages;
    // Each named type is looked up in the generated descriptor pool, and a new instance is made
    // from its prototype. The fields are then filled through reflection, with no code per type.
    for (const char* type :
         {"corps.RetCorpsList", "corps.RetJoinCorps", "corps.RetCreateCorps", "corps.RetCorpsMembers",
          "corps.RetCorpsMemberDetail", "corps.RetChooseHouse", "corps.RetHouseUpgrade", "corps.RetHouseSpeedup",
          "corps.RetHouseHarry", "corps.RetGetTribute", "corps.RetCorpsGoodList", "corps.RetGetCorpsGood",
          "corps.RetOpMemberList", "corps.RetJoinCheckList", "corps.RetOpJoiningUser", "corps.RetOpMember",
          "massive.RetAngelDiamondInfo", "massive.ReqSummonAngel", "massive.RetChargeLuckyDialInfo",
          "massive.RetDiamondConsumeInfo", "massive.RetMagicBoxInfo", "massive.RetNiubilityInfo",
          "msg.RetSuShineHighTime"}) {
        using namespace google::protobuf;
        const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(type);
        std::unique_ptr<Message> m(MessageFactory::generated_factory()->GetPrototype(d)->New());
        // Every scalar field 1 (2 for a string), every message field present.
        const Reflection* r = m->GetReflection();
        // Repeated message fields get one empty element, so message lists are non-empty. Repeated
        // scalar fields are skipped and stay empty.
        for (int i = 0; i < d->field_count(); ++i) {
            const FieldDescriptor* f = d->field(i);
            if (f->is_repeated()) {
                if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                    r->AddMessage(m.get(), f);
                continue;
            }
            // Only the listed C++ types are set. Bool, int32, int64, float and double fields fall
            // into default and keep their default values.
            switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(m.get(), f, 1); break;
            case FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(m.get(), f, 1); break;
            case FieldDescriptor::CPPTYPE_STRING: r->SetString(m.get(), f, "2"); break;
            case FieldDescriptor::CPPTYPE_ENUM: r->SetEnumValue(m.get(), f, 2); break;
            // MutableMessage makes the sub-message present even though it is empty, so it is
            // serialized as a field of the parent.
            case FieldDescriptor::CPPTYPE_MESSAGE: r->MutableMessage(m.get(), f); break;
            default: break;
            }
        }
        // message() leaves the label null; the type name replaces it so a failing case names the
        // message type.
        Sample sample = message(*m);
        sample.what = type;
        out.push_back(sample);
    }
    return out;
}

std::vector<Sample> samples()
{
    // Two heroes, one item and one prop, reused by the bag lists, the 10039 variants and 10198
    // below.
    msg::pack_hero heroes;
    *heroes.add_card() = hero(50, 1001, 3);
    *heroes.add_card() = hero(51, 1021, 4);
    msg::pack_item items;
    *items.add_item() = item(60, 2001, 2);
    msg::pack_item props;
    *props.add_item() = item(3001, 3001, 0, 9);

    Cmd::stReturnUserInfoUserCmd info = Cmd::makeCmd<Cmd::stReturnUserInfoUserCmd>();
    info.charid = 99;
    Cmd::copyText(info.name, "截断");
    info.level = 30;
    Cmd::stCreateNewRoleFailedUserCmd refused = Cmd::makeCmd<Cmd::stCreateNewRoleFailedUserCmd>();
    refused.reason = 1;
    Cmd::stReturnBattleMemberUserCmd lineUp = Cmd::makeCmd<Cmd::stReturnBattleMemberUserCmd>();
    lineUp.ids[0] = 51;
    Cmd::stRemoveHeroCardCmd removeHero = Cmd::makeCmd<Cmd::stRemoveHeroCardCmd>();
    removeHero.thisid = 1;
    Cmd::stRefreshMoneyNumCmd money = Cmd::makeCmd<Cmd::stRefreshMoneyNumCmd>();
    money.total = 7;
    money.gain = 1;
    Cmd::stRefreshGoldNumCmd gold = Cmd::makeCmd<Cmd::stRefreshGoldNumCmd>();
    gold.total = 7;
    Cmd::stRefreshExploitNumCmd exploit = Cmd::makeCmd<Cmd::stRefreshExploitNumCmd>();
    exploit.total = 7;
    Cmd::stRefreshStrNumCmd str = Cmd::makeCmd<Cmd::stRefreshStrNumCmd>();
    str.total = 7;
    Cmd::stRefreshExpLevelNumCmd exp = Cmd::makeCmd<Cmd::stRefreshExpLevelNumCmd>();
    exp.exp = 7;
    exp.level = 40;
    Cmd::stRefreshEnergyNumCmd energy = Cmd::makeCmd<Cmd::stRefreshEnergyNumCmd>();
    energy.total = 7;

    // The removal command lists ids 1 and 2. Its count is marked as two bytes at offset 11 with 8
    // bytes per id.
    const Bytes remove = PlayerGateway::removed(1, Cmd::OBJECT_HERO, {1, 2});
    // Names PlayerGateway::gained, so the four 10039 entries pass different first two arguments
    // with the same bags.
    auto added = PlayerGateway::gained;

    // The campaign's replies.
    typedef CampaignFixture C;
    msg::section_data sections;
    sections.add_section_list()->set_sectionid(1);
    sections.mutable_section_list(0)->set_discovery_open_time(9);
    // Stage data built from the one pair given, for stage 101.
    const msg::fuben_data stages = C::stageData({{101, 2}});
    msg::reward_data reward;
    reward.add_material_list()->set_baseid(3001);
    Cmd::stRetStarGift gift = Cmd::makeCmd<Cmd::stRetStarGift>();
    gift.giftid = 1;
    gift.state = 5;
    Cmd::stRetTowerPveChallengeTime challenges = Cmd::makeCmd<Cmd::stRetTowerPveChallengeTime>();
    challenges.allowed = 3;
    Cmd::stRetAttrAddInfo attr = Cmd::makeCmd<Cmd::stRetAttrAddInfo>();
    attr.value = 4;
    msg::pve_rank_list pve;
    pve.set_score(3);
    msg::new_fuwen_data tower;
    tower.set_curlevel(2);
    msg::pack_pvp_exchange exchange;
    exchange.add_data_list()->set_baseid(1);
    exchange.mutable_data_list(0)->set_time(6);
    msg::tower_rank_list ranks;
    ranks.set_todayrank(2);
    msg::pack_reward rounds;
    rounds.add_list()->set_gold(1);
    // A head with two extra bytes, the first set to 1, so the message count that follows sits at
    // offset 8.
    Bytes rankHead = C::head(10160, 2);
    rankHead[6] = 1;

    // Tasks, visits, notices and chat.
    Cmd::stChannelChatUserCmd chat = Cmd::makeCmd<Cmd::stChannelChatUserCmd>();
    chat.channel = Cmd::CHAT_CHANNEL_WORLD;
    Cmd::copyText(chat.name, "甲");
    Cmd::copyText(chat.text, "你好");
    // Head, then the UTF-8 bytes of the text, then a closing zero byte. No count field is marked,
    // so only cuts are tried.
    Bytes everyone = C::head(10202, 2);
    for (char ch : std::string("维护"))
        everyone.push_back(uint8_t(ch));
    everyone.push_back(0);

    // The connection's own replies and the PvP replies.
    typedef ReplyFixture R;
    // The byte at offset 6 is set to 2, and 16 bytes of 7 are appended: two 8-byte ids, as the
    // count states. The entry marks this as {6, 1, 8}.
    Bytes lineUpIds = bytesOf(Cmd::makeCmd<Cmd::stSettingMemberCardUserCmd>());
    lineUpIds[6] = 2;
    lineUpIds.resize(lineUpIds.size() + 16, 7);
    Cmd::stReturnSettingResultUserCmd leader = Cmd::makeCmd<Cmd::stReturnSettingResultUserCmd>();
    leader.thisid = 1;
    Cmd::stRetHeroTakeItem take = Cmd::makeCmd<Cmd::stRetHeroTakeItem>();
    take.result = 1;
    take.heroId = 1;
    take.itemId = 3;
    take.level = 1;
    Cmd::stRetHeroUpgradeQuality quality = Cmd::makeCmd<Cmd::stRetHeroUpgradeQuality>();
    Cmd::stRetHeroSoulOrDevelopCmd soul = Cmd::makeCmd<Cmd::stRetHeroSoulOrDevelopCmd>();
    msg::comm_dword_vec got;
    got.add_dwvec(1001);
    // The serialized list's length goes into the byte at offset 6 and the body follows. The entry
    // marks a 2-byte byte count at 6, so raising it to remaining + 1 claims one byte past the end.
    Bytes heroRecord = C::head(10187, 2);
    const std::string gotBody = got.SerializeAsString();
    heroRecord[6] = uint8_t(gotBody.size());
    heroRecord.insert(heroRecord.end(), gotBody.begin(), gotBody.end());
    Cmd::stRetHeroUpgradeStarResult star = Cmd::makeCmd<Cmd::stRetHeroUpgradeStarResult>();
    Cmd::stRetOperationFuwen rune = Cmd::makeCmd<Cmd::stRetOperationFuwen>();
    rune.operation = Cmd::FUWEN_CHANGED;
    Cmd::stReturnCounterData counters = Cmd::makeCmd<Cmd::stReturnCounterData>();
    counters.words[3] = 9;
    msg::pack_sunshine_item sunshine;
    sunshine.add_sunshine_item_list()->set_sunshine_id(4);
    Cmd::stRetSunShineItem sunshineHead = Cmd::makeCmd<Cmd::stRetSunShineItem>();
    sunshineHead.endTime = 5;
    msg::shop_buy_limit limits;
    limits.add_buylimit()->set_itemid(3001);
    Cmd::stRetRandomCardByUseProp rewardHead = Cmd::makeCmd<Cmd::stRetRandomCardByUseProp>();
    rewardHead.kind = 1;
    msg::reward_data cards;
    cards.add_hero_list()->set_baseid(1005);
    msg::vip_get_step vip;
    vip.set_charge_num(100);
    Cmd::stRetMonthBagInfo monthHead = Cmd::makeCmd<Cmd::stRetMonthBagInfo>();
    monthHead.status = 1;
    msg::month_consume month;
    month.set_bagid(2);
    Cmd::stRetCharge meal = Cmd::makeCmd<Cmd::stRetCharge>();
    Cmd::stNotifyNewMail newMail = Cmd::makeCmd<Cmd::stNotifyNewMail>();
    newMail.flag = 1;
    msg::mail_info letter;
    letter.set_id(9);
    letter.set_money(5);
    msg::mail_info_list letters;
    *letters.add_mail_list() = letter;
    // Two mail heads that differ in mode and mail type. 10058 is sent once with a single letter
    // and once with a whole list; both keep the count at offset 8.
    Cmd::stAddMail oneMail = Cmd::makeCmd<Cmd::stAddMail>();
    oneMail.mode = Cmd::MAIL_ONE;
    oneMail.mailType = Cmd::MAIL_PRIVATE;
    Cmd::stAddMail wholeList = Cmd::makeCmd<Cmd::stAddMail>();
    wholeList.mode = Cmd::MAIL_WHOLE_LIST;
    wholeList.mailType = Cmd::MAIL_SYSTEM;
    Cmd::stReturnMailOperationCmd mailOp = Cmd::makeCmd<Cmd::stReturnMailOperationCmd>();
    mailOp.mailType = Cmd::MAIL_SYSTEM;
    mailOp.operation = Cmd::MAILOP_DELETE;
    mailOp.key = 1;
    // A notice's text runs to its zero byte or the command's end: only its
    // kind can be cut.
    Bytes notice = bytesOf(Cmd::makeCmd<Cmd::stMessNotify>());
    notice[6] = 1;

    // One matched player with a name and one battle card, so the reply's nested parts are
    // non-empty.
    msg::pack_pvp_match_user plunder;
    msg::pvp_match_user* one = plunder.add_user_list();
    one->set_charid(11);
    one->set_playername("甲");
    one->add_battle_card()->set_qwthisid(8);
    Cmd::stReturnPvpInfo pvpInfo = Cmd::makeCmd<Cmd::stReturnPvpInfo>();
    msg::pack_pvp_rank plunderRanks;
    plunderRanks.add_rank_list()->set_charid(3);
    Cmd::stRetBattleFailCmd fail = Cmd::makeCmd<Cmd::stRetBattleFailCmd>();
    fail.mode = 1;
    Cmd::stRetWarChooseCamp choose = Cmd::makeCmd<Cmd::stRetWarChooseCamp>();
    choose.result = 1;
    choose.camp = 2;
    msg::camp_info_user_list campPlayers;
    campPlayers.add_user_list()->set_campid(1);
    Cmd::stRetWarCampInfo campInfo = Cmd::makeCmd<Cmd::stRetWarCampInfo>();
    campInfo.scoreOne = 3;
    msg::camp_match_user_list campMatch;
    campMatch.add_user_list()->set_charid(21);
    campMatch.mutable_user_list(0)->add_hero_list()->set_qwthisid(5);
    Cmd::stRetWarCampUser campUser = Cmd::makeCmd<Cmd::stRetWarCampUser>();
    campUser.memberCount = 2;
    Cmd::stClickTotalCompete arena = Cmd::makeCmd<Cmd::stClickTotalCompete>();
    arena.kind = 1;
    arena.rank = 6;
    msg::CompeterPlayerInfo arenaList;
    arenaList.add_competerinfos()->set_charid(31);
    Cmd::stRetCompeteOnePlayer challenge = Cmd::makeCmd<Cmd::stRetCompeteOnePlayer>();
    challenge.status = 1;
    msg::CompeterHeroInfo challenged;
    challenged.set_charid(41);
    challenged.add_heroinfos()->set_qwthisid(6);
    Cmd::stClickExchange arenaExchange = Cmd::makeCmd<Cmd::stClickExchange>();
    arenaExchange.entry = 3;
    arenaExchange.value = 9;
    Cmd::stRetPvpBegin pvpBegin = Cmd::makeCmd<Cmd::stRetPvpBegin>();
    pvpBegin.userId = 11;

    // Replies built with ReplyFixture. R::withMessage<T>(m) takes only the head type.
    // R::withMessage(head, m) uses a head whose fields were set above.
    std::vector<Sample> own = {
        {"10034", bytesOf(Cmd::makeCmd<Cmd::stReturnAllMemberUserCmd>()), {}},
        {"10031", filled(leader), {}},
        {"10032", lineUpIds, {{6, 1, 8}}},
        {"10067", notice, {}},
        {"10069", bytesOf(Cmd::makeCmd<Cmd::stRetAnnouncementCmd>()), {}},
        {"10101", filled(take), {}},
        {"10104", bytesOf(Cmd::makeCmd<Cmd::stRetRandomBuyHero>()), {}},
        {"10106", filled(counters), {}},
        {"10122", R::withMessage(sunshineHead, sunshine), {{10, 4}}},
        {"10137", R::withMessage<Cmd::stRetShopBuyLimitInfo>(limits), {{6, 4}}},
        {"10108", bytesOf(Cmd::makeCmd<Cmd::stCommOperationFail>()), {}},
        {"10109", R::withMessage(rewardHead, cards), {{7, 4}}},
        {"10111", filled(quality), {}},
        {"10058 one", R::withMessage(oneMail, letter), {{8, 4}}},
        {"10058 list", R::withMessage(wholeList, letters), {{8, 4}}},
        {"10066", filled(mailOp), {}},
        {"10055", filled(newMail), {}},
        {"10132", R::withMessage<Cmd::stRetChargeInfoCmd>(vip), {{6, 4}}},
        {"10131", R::withMessage(monthHead, month), {{7, 4}}},
        {"10151", filled(soul), {}},
        {"10154", filled(meal), {}},
        {"10187", heroRecord, {{6, 2}}},
        {"10189", filled(star), {}},
        {"10194", filled(rune), {}},
        {"10113", R::withMessage<Cmd::stReturnPvpMatchUser>(plunder), {{18, 4}}},
        {"10114", bytesOf(Cmd::makeCmd<Cmd::stReturnPvpReward>()), {}},
        {"10117", filled(pvpInfo), {}},
        {"10119", R::withMessage<Cmd::stReturnRankList>(plunderRanks), {{10, 4}}},
        {"10013", bytesOf(Cmd::makeCmd<Cmd::stRetUserLoginDays>()), {}},
        {"10014", bytesOf(Cmd::makeCmd<Cmd::stGetLoginGiftInfo>()), {}},
        {"10125", filled(fail), {}},
        {"10128", R::withMessage<Cmd::stReturnPvpExhangeInfo>(exchange), {{6, 4}}},
        {"10141", filled(choose), {}},
        {"10143", R::withMessage(campInfo, campPlayers), {{31, 4}}},
        {"10145", R::withMessage<Cmd::stRetWarMatchUser>(campMatch), {{6, 4}}},
        {"10148", R::withMessage(campUser, campPlayers), {{10, 4}}},
        {"10162", R::withMessage(arena, arenaList), {{12, 4}}},
        {"10164", R::withMessage(challenge, challenged), {{7, 4}}},
        {"10166", filled(arenaExchange), {}},
        {"10127", filled(pvpBegin), {}},
    };

    // The full list: the campaign, bag and player-state replies here, then the own table, then the
    // social samples.
    std::vector<Sample> all = {
        {"10085", PlayerGateway::withMessage(C::head(10085), sections), {{6, 4}}},
        {"10087", PlayerGateway::withMessage(C::head(10087), stages), {{6, 4}}},
        {"10089", C::enterReply(101, false, 1, 1, reward), {{53, 4}}},
        {"10091", C::finishReply(101, {{101, 3}}), {{10, 2}}},
        {"10093", C::head(10093), {}},
        {"10095", C::openReply(1, 5, 1), {}},
        {"10097", C::rewardReply(1, 5, 1, 2, reward), {{21, 4}}},
        {"10099", filled(gift), {}},
        {"10134", filled(challenges), {}},
        {"10139", PlayerGateway::withMessage(C::head(10139), pve), {{6, 4}}},
        {"10156", PlayerGateway::withMessage(C::head(10156), tower), {{6, 4}}},
        {"10158", filled(attr), {}},
        {"10160", PlayerGateway::withMessage(rankHead, ranks), {{8, 4}}},
        {"10203", PlayerGateway::withMessage(C::head(10203, 4), rounds), {{10, 4}}},
        {"10204", PlayerGateway::withMessage(C::head(10204), exchange), {{6, 4}}},
        {"10008", filled(refused), {}},
        {"10009", filled(info), {}},
        {"10036", PlayerGateway::bagList(10036, 0, heroes), {{8, 4}}},
        {"10051", PlayerGateway::bagList(10051, 0, items), {{8, 4}}},
        {"10053", PlayerGateway::bagList(10053, 0, props), {{8, 4}}},
        {"10038", filled(lineUp), {}},
        {"10039 heroes", added(0, 1, heroes), {{11, 4}}},
        {"10039 items", added(2, 3, items), {{11, 4}}},
        {"10039 props", added(1, 4, props), {{11, 4}}},
        {"10039 other kind", added(1, 2, props), {{11, 4}}},
        {"10043", filled(removeHero), {}},
        {"10044", remove, {{11, 2, 8}}},
        {"10045", filled(money), {}},
        {"10046", filled(gold), {}},
        {"10047", filled(exploit), {}},
        {"10048", filled(str), {}},
        {"10049", filled(exp), {}},
        {"10054", filled(energy), {}},
        {"10198", PlayerGateway::withMessage(C::head(10198), heroes), {{6, 4}}},
        {"10202", everyone, {}},
        {"10180", filled(chat), {}},
    };
    // The own table is copied in after these entries; the social samples are moved in after it.
    all.insert(all.end(), own.begin(), own.end());
    for (Sample& sample : socialSamples())
        all.push_back(std::move(sample));
    return all;
}

class Truncation : public CampaignFixture {
protected:
    // Every part of the state a handler could change first gets a known, non-empty value. A change
    // made by a dropped command therefore shows in the snapshot.
    void SetUp() override
    {
        CampaignFixture::SetUp();
        // Selects section 1 as the current section before any campaign reply arrives.
        fb()->_curSectionInfo = fb()->getSectionInfo(1);
        // Something in every part of the mirror a command could change.
        me()->modifyPlayerBaseInfo(1, 10, 5, 100, 200, 0, 50, 120, 0, 20, 60, 0, 0, 30, 1, "原样");
        me()->add_card(hero(1, 1001));
        me()->add_card(hero(2, 1011));
        me()->add_item(item(3, 2001));
        me()->add_prop(item(3001, 3001, 0, 2));
        me()->set_battlecards({1, 2});
        // Sets the in-game state before any command is received.
        GameState::instance()->setState(GameState::STATE_GAME);
        // Starts from freshly destroyed managers, then loads the daily task list so social() has
        // task entries to record.
        freshSocialState();
        OthersManager::instance()->loadDailyTaskList();
        // The recorder collects what the replies trigger; its battles count is read by pvp().
        replies.install();
        // pvp() casts the ui_pvp component and reads from it, so the component must exist. It is
        // shown once and then hidden.
        createHidden("ui_pvp");
        show("ui_mail");
        // One system mail kept in the list, so a drop that changed or emptied the mail list would
        // alter spending().
        msg::mail_info kept;
        kept.set_id(1);
        kept.set_money(3);
        MailManager::instance()->addMailInfo(Cmd::MAIL_SYSTEM, kept);
        // User 11 is the user pvp() reads, and it has the same id as the player in the PvP
        // samples.
        BaseUser* opponent = new BaseUser();
        opponent->userID = 11;
        PVPUserManager::instance()->addUser(opponent);
    }
    // Mirrors SetUp in reverse: the recorder is removed, the managers destroyed, then the base
    // fixture torn down.
    void TearDown() override
    {
        replies.uninstall();
        freshSocialState();
        CampaignFixture::TearDown();
    }
    // Destroys the singletons of these five managers; it is called at both ends of each test.
    static void freshSocialState()
    {
        OthersManager::destroyInstance();
        RewardManager::destroyInstance();
        TaskManager::destroyInstance();
        FriendManager::destroyInstance();
        ArmyManager::destroyInstance();
    }
    // Shows the named screen and then hides it, so the component has been created before any reply
    // runs.
    static void createHidden(const char* name)
    {
        show(name);
        UIManager::sharedDirector()->hide(name);
    }

    // Flattens every observed part of the state into one string for expectDropped to compare
    // before and after. Only the same order each time matters. Commas and bars keep neighbouring
    // numbers apart: battle ids 1 and 2 give "1,2,".
    std::string snapshot()
    {
        MainCharacter* m = me();
        const PlayerBaseInfo* b = m->getBaseInfo();
        std::string s;
        for (const auto& e : m->bagcards())
            s += e.second.info.SerializeAsString();
        for (const auto& e : m->item_bag())
            s += e.second.info.SerializeAsString();
        for (const auto& e : m->prop_bag())
            s += e.second.info.SerializeAsString();
        for (uint64_t id : m->battlecards())
            s += std::to_string(id) + ",";
        s += b->getName() + "|" + std::to_string(b->getCharid()) + "|" + std::to_string(b->getLevel()) + "|" +
             std::to_string(b->getExp()) + "|" + std::to_string(b->getMoney()) + "|" + std::to_string(b->getGold()) +
             "|" + std::to_string(b->getStrength()) + "|" + std::to_string(b->getEnergy()) + "|" +
             std::to_string(b->getExploit()) + "|" + std::to_string(GameState::instance()->getState()) + "|" +
             std::to_string(m->roleNotCreated);
        // Length of the scroll-notice queue and whether the visit screen exists, then the social
        // state.
        s += "|" + std::to_string(ScrollDownNotifyManager::sharedDirector()->queueSize()) + "," +
             std::to_string(UIManager::sharedDirector()->getUICompomentPtrByName("ui_visit") != nullptr) + "|" +
             social();
        // The counts of texts, reminders and sent commands are included too, so a dropped command
        // that showed a message or sent anything would differ.
        return s + "|" + std::to_string(texts.size()) + "|" + std::to_string(reminders.size()) + "|" +
               std::to_string(net->sent.size()) + "|" + campaign() + "|" + spending() + "|" + pvp();
    }

    // What the replies about spending could change, and the screens any reply opens.
    std::string spending()
    {
        // Draw counters, shop limits, monthly and charge data, OthersManager's hero list, and the
        // count of charge-info replies come first.
        MainCharacter* m = me();
        std::string s;
        for (uint32_t w : m->drawCounters)
            s += std::to_string(w) + ",";
        s += m->getShopBuyLimit().SerializeAsString() + m->getMonthConsume().SerializeAsString() +
             m->getChargeInfo().SerializeAsString() + std::to_string(m->monthBagFlag) + ",";
        OthersManager* o = OthersManager::instance();
        s += o->heroGotVec.SerializeAsString() + std::to_string(o->sunShineItemInfo.size()) +
             std::to_string(o->isEated) + "," + std::to_string(CmdHandler::chargeInfoReplies()) + ",";
        MailManager* mail = MailManager::instance();
        // Every mail is recorded as type:id:state, so a deleted, added or re-marked mail changes
        // the string.
        for (const auto& type : mail->mailList)
            for (const mail_item& m : type.second)
                s += std::to_string(type.first) + ":" + std::to_string(m.id) + ":" + std::to_string(m.state) + ",";
        s += std::to_string(mail->getTotalNewMailNum()) + ",";
        // One digit per screen, 1 when the UI manager holds that component. A reply that opens any
        // of them changes the string.
        for (const char* name : {"ui_newitem", "ui_newitem_shine", "ui_rewardbox", "ui_rewardbox_big", "ui_sunshine",
                                 "ui_itemTenthReward", "ui_vip", "ui_fuwenStarSucess", "ui_failhandle", "ui_messagebox",
                                 "ui_pvpAllianceBattle"})
            s += UIManager::sharedDirector()->getUICompomentPtrByName(name) ? "1" : "0";
        // The length of Calls::log closes the string, so any call recorded during handling shows
        // up.
        return s + std::to_string(Calls::log().size());
    }

    // What the PvP replies could change.
    std::string pvp()
    {
        // Relies on SetUp having added user 11 and built ui_pvp; both are dereferenced here.
        PVPUserManager* m = PVPUserManager::instance();
        const BaseUser* u = m->getUser(11);
        std::string s = u->name + std::to_string(u->getBattleCardsData().size()) + ",";
        s += m->getCampInfoList()->SerializeAsString() + m->getCampOneInfoList()->SerializeAsString() +
             m->getCampTwoInfoList()->SerializeAsString() + std::to_string(m->getAllianceScore()->size()) +
             std::to_string(m->challengesLeft) + std::to_string(m->campMemberCount) +
             std::to_string(m->getBattleOpponent() != nullptr) + ",";
        AthleticsManager* a = AthleticsManager::instance();
        s += a->getAthleticPlayerInfoList()->SerializeAsString() + a->getRankPlayerInfoList()->SerializeAsString() +
             a->getPalerHeroInfoList()->SerializeAsString() + std::to_string(a->myRank) +
             std::to_string(a->runeCrystals) + std::to_string(a->getExchangeInfo()->entry) + ",";
        const auto* pvpScreen = dynamic_cast<PVPComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_pvp"));
        return s + std::to_string(pvpScreen->exchangeTimes.size()) + std::to_string(replies.battles.size()) +
               std::to_string(me()->getBaseInfo()->getCampID());
    }

    ReplyRecorder replies;

    // What the event, task, friend and guild replies could change.
    static std::string social()
    {
        // Collects the OthersManager, RewardManager, TaskManager, FriendManager and ArmyManager
        // data that the social samples could change.
        OthersManager* o = OthersManager::instance();
        RewardManager* r = RewardManager::instance();
        ArmyManager* a = ArmyManager::instance();
        std::string s;
        // Each daily task is recorded as state:finish counter, in list order.
        for (const dailyTaskData& t : o->dailyTaskList)
            s += std::to_string(t.state) + ":" + std::to_string(t.finish_counter) + ",";
        s += std::to_string(o->activitySwitches.size()) + std::to_string(o->dailySignGet) +
             std::to_string(o->signAwardState) + std::to_string(o->cardDrawCanGet) + std::to_string(o->cardDrawFlag) +
             std::to_string(o->serverOpenInfo[0]) + std::to_string(o->baoZiPuOpen[0]) +
             std::to_string(o->baoZiPuInfo[0]) + std::to_string(o->activity14Info[0]) +
             std::to_string(o->summonAngelNeedGold) + std::to_string(o->sunShineHighEndTime) +
             std::to_string(o->angleDiamondData.curstep) + std::to_string(o->expendDiamondData.consumenum) +
             std::to_string(o->magicBoxData.timelast) + o->niubilityData.name +
             o->serverOpenCharge.SerializeAsString() + o->baoZiPuData.SerializeAsString() +
             o->chargeLuckyDial.SerializeAsString() + ",";
        s += std::to_string(r->kind) + std::to_string(r->canget) + std::to_string(r->getresult) +
             std::to_string(r->timelast) + r->gifts.SerializeAsString() + ",";
        s += TaskManager::instance()->taskList.SerializeAsString() + ",";
        // Each relation list is recorded as its key and size.
        for (const auto& list : FriendManager::instance()->relationLists)
            s += std::to_string(list.first) + ":" + std::to_string(list.second.size()) + ",";
        s += a->getArmyInfoList()->SerializeAsString() + a->getArmyInfo()->SerializeAsString() +
             a->getMemberHouseList()->SerializeAsString() + a->getOherHouseInfo()->SerializeAsString() +
             a->getMyHouseInfo()->SerializeAsString() + a->getExchangeData()->SerializeAsString() +
             a->getOpMemberList()->SerializeAsString() + a->getCheckMemberList()->SerializeAsString();
        return s + std::to_string(FubenEndUIManager::instance()->queued());
    }

    // What the campaign's replies could change.
    std::string campaign()
    {
        // Stages 101, 102 and 2001 each contribute their status and whether they can be entered.
        // Section 1, the stored reward and rank data, and the queue state follow.
        FubenManager* f = fb();
        std::string s;
        for (int id : {101, 102, 2001})
            s += std::to_string(f->getFubenStatus(id)) + "," + std::to_string(f->getFubenInfo(id)->canEnter) + ",";
        const SectionInfo* one = f->getSectionInfo(1);
        s += std::to_string(one->discoveryOpenTime) + "," + std::to_string(one->times) + "," +
             std::to_string(one->discoveryHeroes.size()) + "," + one->discoveryReward.SerializeAsString() + ",";
        s += f->getRewardData().SerializeAsString() + f->getRankData().SerializeAsString() +
             f->getNewFuWenData().SerializeAsString() + f->getNewFuWenRankData().SerializeAsString() +
             f->getSaoDangRewardData().SerializeAsString() + ",";
        s += std::to_string(f->getAttrAddInfo()) + "," + std::to_string(f->getTowerChallengeLeft()) + "," +
             std::to_string(f->getNewFuWenRankStart()) + "," + std::to_string(f->isSectionDataReady()) +
             std::to_string(f->isFubenDataReady()) + "," + std::to_string(me()->starGiftState) + "," +
             std::to_string(me()->getUserStatus()) + "," + std::to_string(me()->getNewFuwenExchangeTime(1)) + "," +
             std::to_string(queue()->queued()) + "," + std::to_string(queue()->getState()) + "," +
             std::to_string(battles.size());
        return s;
    }

    // Received and dropped: one line that says so, and nothing changed.
    void expectDropped(const Bytes& cmd, const std::string& what)
    {
        // The snapshot is taken first, then the log lines are cleared, so the count below sees
        // only this receive.
        const std::string before = snapshot();
        logs.lines().clear();
        // A dropped command makes receive return false, logs exactly one line containing
        // "dropped", and leaves the snapshot unchanged.
        EXPECT_FALSE(receive(cmd)) << what;
        EXPECT_EQ(logs.countContaining("dropped"), 1) << what;
        EXPECT_EQ(snapshot(), before) << what;
    }
};

TEST_F(Truncation, EveryCommandCutAtEveryLengthOrWithACountPastItsEnd)
{
    // For each sample, tries every prefix from 1 byte up to one byte short of the whole. The whole
    // command is tried in WholeCommandsAreTaken.
    for (const Sample& sample : samples()) {
        for (size_t length = 1; length < sample.cmd.size(); ++length)
            expectDropped(Bytes(sample.cmd.begin(), sample.cmd.begin() + long(length)),
                          std::string(sample.what) + " cut at " + std::to_string(length));
        for (const CountField& field : sample.counts) {
            // after is where the counted bytes begin. remaining is how many whole counted things
            // follow it, rounded down: 17 bytes after a count of 8-byte ids give 2.
            const size_t after = field.offset + field.width;
            const uint64_t remaining = (sample.cmd.size() - after) / field.each;
            // Two raises per field: one more than fits, and the largest value the field can hold.
            // The largest is computed in 64 bits, so a 4-byte field gets 4294967295 without
            // overflow.
            for (uint64_t raised : {remaining + 1, (uint64_t(1) << (8 * field.width)) - 1}) {
                Bytes cmd = sample.cmd;
                // Copies the first width bytes of the 64-bit value over the count; on a
                // little-endian host those are its low bytes. All other bytes stay as in the valid
                // sample.
                std::memcpy(cmd.data() + field.offset, &raised, field.width);
                expectDropped(cmd, std::string(sample.what) + " count " + std::to_string(raised));
            }
        }
    }
}

// Each sample as built must be accepted. The drops in the other test then come from the cut or the
// raised count, not from a malformed sample.
TEST_F(Truncation, WholeCommandsAreTaken)
{
    // The samples themselves are valid: each is handled.
    for (const Sample& sample : samples())
        EXPECT_TRUE(receive(sample.cmd)) << sample.what;
}

} // namespace
