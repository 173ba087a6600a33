/*
 * Maps the game command ids 10001..10206 to structure names for logs and holds a per-id minimum
 * length that received commands are checked against. Command 10001, which wraps a serialized
 * message, gets a stricter check: its type name must end inside its field, and its byte count must
 * fit in what was received. Time commands are told apart by their first two bytes rather than by
 * id. The name table and the size table are both indexed by id minus 10001.
 */
#include "CmdDesc.h"

#include <atomic>
#include <cstring>

#include "CCLog.h"

namespace Cmd {
namespace ID {

// Order is meaning: entry k names id 10001 + k, so inserting or removing one name shifts every
// later id. For example 10180 is entry 179, stChannelChatUserCmd.
const char* const cmd_desc[COUNT] = {
    // 10001
    "stProtoMessage", "stProtoMessage_Lua", "stUserVerifyVerCmd", "stUserRequestLoginCmd",
    "stPasswdLoginUserCmd", "stIphoneLoginUserCmd", "stCreateNewRoleUserCmd",
    "stCreateNewRoleFailedUserCmd", "stReturnUserInfoUserCmd", "stServerReturnLoginFailedCmd",
    // 10011
    "stBindAccount", "stReqSelectHero", "stRetUserLoginDays", "stGetLoginGiftInfo",
    "stReqHelpFriendCardUserCmd", "stReturnHelpFriendCardUserCmd", "stBeginBattleUserCmd",
    "stReturnBattleResultUserCmd", "stReliveHeroUserCmd", "stReturnReliveResultUserCmd",
    // 10021
    "stEnterNextLevelUserCmd", "stRoundDropCardUserCmd", "stGiveBattleRewardUserCmd",
    "stQuitBattleUserCmd", "stReturnQuitBattleUserCmd", "stReqBattleResultUserCmd",
    "stSendBattleResultUserCmd", "stReqActiveMapInfo", "stReturnActiveMapInfo",
    "stSettingLeaderCardUserCmd",
    // 10031
    "stReturnSettingResultUserCmd", "stSettingMemberCardUserCmd", "stSwapLeaderUserCmd",
    "stReturnAllMemberUserCmd", "stReqHeroInfoUserCmd", "stRetuenHeroInfoUserCmd",
    "stReqBattleMemberUserCmd", "stReturnBattleMemberUserCmd", "stAddCardUserCmd",
    "stLevelupNotifyCmd",
    // 10041
    "stReqCurrentBattleID", "stReturnCurrentBattleID", "stRemoveHeroCardCmd",
    "stBatchRemoveCardCmd", "stRefreshMoneyNumCmd", "stRefreshGoldNumCmd",
    "stRefreshExploitNumCmd", "stRefreshStrNumCmd", "stRefreshExpLevelNumCmd",
    "stReqItemInfoUserCmd",
    // 10051
    "stReturnItemInfoUserCmd", "stReqPropInfoUserCmd", "stReturnPropInfoUserCmd",
    "stRefreshEnergyNumCmd", "stNotifyNewMail", "stCheckNewMail", "stReqMailList", "stAddMail",
    "stOpenMail", "stContentMail",
    // 10061
    "stGetAttachment", "stDelMail", "stClearMail", "stSendMail", "stReqMailOperationCmd",
    "stReturnMailOperationCmd", "stMessNotify", "stReqAnnouncementCmd", "stRetAnnouncementCmd",
    "stReqHeroUpgrade",
    // 10071
    "stBatchSellHeroCardCmd", "stReqHeroStrengthenCmd", "stReturnStrengthenCmd", "stFindFriend",
    "stReturnFriendInfo", "stReqAddFriend", "stReturnAddFriend", "stAddFriendResult",
    "stReturnAddResult", "stReturnAddSucceed",
    // 10081
    "stDelFriend", "stLoadFriend", "stReqFriendInfo", "stReqSectionResult",
    "stReturnSectionResult", "stReqFubenResult", "stReturnFubenResult", "stReqEnterFuben",
    "stReturnEnterFuben", "stSendFubenResult",
    // 10091
    "stRetFubenFinish", "stReqBuyFubenTime", "stRetBuyFubenTime", "stReqOpenDiscovery",
    "stRetOpenDiscovery", "stReqDiscoveryReward", "stRetDiscoveryReward", "stReqStarGift",
    "stRetStarGift", "stReqHeroTakeItem",
    // 10101
    "stRetHeroTakeItem", "stReqItemUpgrade", "stReqRandomBuyHero", "stRetRandomBuyHero",
    "stReqRandomBuyCard", "stReturnCounterData", "stUsePropCard", "stCommOperationFail",
    "stRetRandomCardByUseProp", "stReqHeroUpgradeQuality",
    // 10111
    "stRetHeroUpgradeQuality", "stReqPvpMatchUser", "stReturnPvpMatchUser", "stReturnPvpReward",
    "stReqPvpEnd", "stReqPvpInfo", "stReturnPvpInfo", "stReqRankList", "stReturnRankList",
    "stReqPvpExchange",
    // 10121
    "stReqOpenSunShine", "stRetSunShineItem", "stReqBuySunShineItem", "stReqBattleFailCmd",
    "stRetBattleFailCmd", "stReqPvpBegin", "stRetPvpBegin", "stReturnPvpExhangeInfo",
    "stReqGetChargeReward", "stReqBuyGiftBagCmd",
    // 10131
    "stRetMonthBagInfo", "stRetChargeInfoCmd", "stReqPveFinishReward",
    "stRetTowerPveChallengeTime", "stReqComposeEquipCmd", "stSendGmCmd",
    "stRetShopBuyLimitInfo", "stReqPveRankList", "stRetPveRankList", "stReqWarChooseCamp",
    // 10141
    "stRetWarChooseCamp", "stReqWarCampInfo", "stRetWarCampInfo", "stReqWarMatchUser",
    "stRetWarMatchUser", "stReqWarEnd", "stReqWarCampUser", "stRetWarCampUser",
    "stReqHeroSoulupCmd", "stReqHeroDevelopCmd",
    // 10151
    "stRetHeroSoulOrDevelopCmd", "stCommRemoveGold", "stReqCharge", "stRetCharge",
    "stReqNewFubenInfo", "stRetNewFuwenInfo", "stReqSelectAttrAdd", "stRetAttrAddInfo",
    "stReqNewFuwenRankInfo", "stRetNewFuwenRankInfo",
    // 10161
    "stNewFuwenExchangeCmd", "stClickTotalCompete", "stCompeteOnePlayer",
    "stRetCompeteOnePlayer", "stRetCompeteResult", "stClickExchange", "stCardDrawingStart",
    "stClickCardDrawing", "stClickQuestionMark", "stFreeCardDrawing",
    // 10171
    "stGeneralActivityOnOff", "stNotifyAwardCanGain", "stClickActivityButton",
    "stGainActivityAward", "stNotifySignAward", "stClickSignAwardButton", "stGainSignAward",
    "stNotifyServerOpen", "stClickServerOpen", "stChannelChatUserCmd",
    // 10181
    "stServerChannelChatUserCmd", "stReqTaskInfo", "stRetTaskInfo", "stGetTaskRewardCmd",
    "stCheckFightDataCmd", "stReqHeroRecordInfo", "stRetHeroRecordInfo",
    "stReqHeroUpgradeStar", "stRetHeroUpgradeStarResult", "stItemCardUseCmd",
    // 10191
    "stRetItemCardUserCmd", "stHeroTakeFuwenStone", "stUpgradeFuwenStar", "stRetOperationFuwen",
    "stRetDailyTaskInfo", "stGetDailyTaskReward", "stReqObserveOtherUserInfo",
    "stRetObserveOtherUserInfo", "stReqBaoZiPuOpen", "stRetBaoZiPuData",
    // 10201
    "stReqBaoZiPuExchange", "stCommScrollNotify", "stRetFubenSaoDangData",
    "stRetNewFuwenExchangeInfo", "stCheckAnnounceShowCmd", "stRoleForbidLogin",
};

} // namespace ID

namespace {

// Registered fixed sizes; 0 means none (the header is the minimum). Written
// while handlers are registered at start-up, read on the main thread.
std::atomic<unsigned> g_minSize[ID::COUNT];

} // namespace

const char* getCmdName(uint16_t id)
{
    // Out-of-range ids never index the table.
    if (id < ID::FIRST || id > ID::LAST)
        return nullptr;
    return ID::cmd_desc[id - ID::FIRST];
}

bool getProtoMessage(const NullCmd* cmd, unsigned int length, std::string& typeName,
                     const unsigned char** data, unsigned int* size)
{
    // Rejected when null, when too short for the fixed head, or when the id is not 10001; after
    // this, length - sizeof(stProtoMessage) cannot wrap.
    if (!cmd || length < sizeof(stProtoMessage) || cmd->cmdid != stProtoMessage::cmd_id)
        return false;
    const stProtoMessage* msg = reinterpret_cast<const stProtoMessage*>(cmd);
    const size_t nameLength = strnlen(msg->name, sizeof(msg->name));
    // A name that fills the whole field with no terminator is refused, so the assign below never
    // reads past the field.
    if (nameLength == sizeof(msg->name))
        return false;
    uint32_t n;
    // The count is copied from byte 39 with memcpy, which needs no alignment.
    std::memcpy(&n, reinterpret_cast<const unsigned char*>(cmd) + 39, sizeof(n));
    // The count must fit in the bytes after the head. With a head of H bytes and a length of H +
    // 10, a count of 10 passes and 11 is refused.
    if (n > length - sizeof(stProtoMessage))
        return false;
    typeName.assign(msg->name, nameLength);
    // Both outputs are optional: callers that only validate or only want the name pass null.
    if (data)
        *data = reinterpret_cast<const unsigned char*>(cmd) + sizeof(stProtoMessage);
    if (size)
        *size = n;
    return true;
}

std::string getCmdInfo(const NullCmd* cmd, unsigned int length)
{
    // A null command or one shorter than the header is never read.
    if (cmd && length >= sizeof(NullCmd)) {
        if (cmd->cmdid == stProtoMessage::cmd_id) {
            std::string name;
            // A 10001 whose wrapped message fails the checks falls back to its catalogue name,
            // stProtoMessage.
            if (getProtoMessage(cmd, length, name, nullptr, nullptr))
                return name;
        }
        if (const char* name = getCmdName(cmd->cmdid))
            return name;
    }
    return "no found message.";
}

void setMinCmdSize(uint16_t id, unsigned int size)
{
    // Ids outside the catalogue are ignored without a log.
    if (id >= ID::FIRST && id <= ID::LAST)
        g_minSize[id - ID::FIRST].store(size);
}

unsigned int getMinCmdSize(uint16_t id)
{
    unsigned registered = 0;
    if (id >= ID::FIRST && id <= ID::LAST)
        registered = g_minSize[id - ID::FIRST].load();
    // Never less than the header. Nothing registered gives sizeof(NullCmd), and a registration
    // below the header has no effect. Registering 40 for 10190 makes every shorter 10190 invalid.
    return registered > sizeof(NullCmd) ? registered : static_cast<unsigned>(sizeof(NullCmd));
}

bool isCmdSizeValid(const void* data, unsigned int length)
{
    // Fewer than 2 bytes cannot hold an id or a family byte.
    if (!data || length < 2) {
        cocos2d::CCLog("[Cmd::isCmdSizeValid]command of %u bytes has no id", length);
        return false;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Time commands are matched on their family and parameter bytes. The per-second one passes at
    // any length of 2 or more; the timer one needs its full structure.
    if (bytes[0] == TIME_USERCMD &&
        (bytes[1] == GAMETIME_TIMER_USERCMD_PARA || bytes[1] == GAMETIME_SECOND_USERCMD_PARA)) {
        if (bytes[1] == GAMETIME_TIMER_USERCMD_PARA && length < sizeof(stGameTimeTimerUserCmd)) {
            cocos2d::CCLog("[Cmd::isCmdSizeValid]time command of %u bytes is too short", length);
            return false;
        }
        return true;
    }
    uint16_t id;
    // memcpy reads the id from a buffer that may be unaligned, in host byte order.
    std::memcpy(&id, bytes, sizeof(id));
    // Ids outside 10001..10206 also get the header minimum, so an unknown command passes if it is
    // at least a header long.
    const unsigned need = getMinCmdSize(id);
    if (length < need) {
        cocos2d::CCLog("[Cmd::isCmdSizeValid]command %u of %u bytes is shorter than %u", id,
                       length, need);
        return false;
    }
    // For 10001 the length alone is not enough: the name and byte count are checked as well.
    if (id == stProtoMessage::cmd_id) {
        std::string name;
        if (!getProtoMessage(static_cast<const NullCmd*>(data), length, name, nullptr, nullptr)) {
            cocos2d::CCLog("[Cmd::isCmdSizeValid]command 10001 of %u bytes: bad type name or size",
                           length);
            return false;
        }
    }
    return true;
}

} // namespace Cmd
