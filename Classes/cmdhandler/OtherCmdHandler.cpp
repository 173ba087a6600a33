/*
 * Handles the replies for card drawing, the item-card result, the notice check, daily sign-in, the
 * general activity, the server-opening event and the bun shop, plus several event messages. All of
 * them are registered in init on the connection's command and message dispatchers. Each command
 * handler reads its fields through a CmdReader and returns false, changing nothing, when the read
 * fails. It then stores the values in OthersManager or RewardManager and refreshes the screen
 * concerned if that screen exists. The message handlers copy each event into OthersManager and
 * refresh its screen, except the sunshine message, which queues a screen with FubenEndUIManager.
 */
#include "OtherCmdHandler.h"

#include "CardActive.h"
#include "CmdHandler.h"
#include "CmdReader.h"
#include "ConnectionHooks.h"
#include "DailySigninComponent.h"
#include "FubenEndUIManager.h"
#include "GameTime.h"
#include "OthersManager.h"
#include "RecoverComponent.h"
#include "RewardManager.h"
#include "TrunplateComponent.h"
#include "UIManager.h"

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

OthersManager* others()
{
    return OthersManager::instance();
}

// The screen's refresh, when it was ever made.
void refresh(const char* name)
{
    // existing yields null for a screen that was never created, and then nothing is refreshed.
    if (UICompoment* screen = ui()->existing(name))
        screen->update();
}

// A command that is a header and a message behind its 32-bit count.
template <class Cmd, class Msg>
bool readMessage(const Cmd* cmd, unsigned int length, Msg& out, const char* where)
{
    // The result is that of logFailure, so false means the count or the message could not be read.
    CmdReader r(cmd, length);
    r.message(out);
    return r.logFailure(where);
}

// These kinds are passed to setActivityOpen. Activity ids 0 to GENERAL_ACTIVITY_LAST all collapse
// into KIND_GENERAL_TASKS.
enum {
    KIND_GENERAL_TASKS = 8,   // the general activity's daily tasks
    KIND_SERVER_OPEN = 11,    // the server-opening event's tasks
    ACTIVITY_BUN_SHOP = 14,
    GENERAL_ACTIVITY_LAST = 2 // activity ids 0 to 2 are the general activity
};

} // namespace

void OtherCmdHandler::init()
{
    Dod::Dispatcher<>& d = CmdHandler::instance()->cmd_dispatcher();
    d.func_reg(this, &OtherCmdHandler::on_stCardDrawingStart);
    d.func_reg(this, &OtherCmdHandler::on_stClickCardDrawing);
    d.func_reg(this, &OtherCmdHandler::on_stClickQuestionMark);
    d.func_reg(this, &OtherCmdHandler::on_stFreeCardDrawing);
    d.func_reg(this, &OtherCmdHandler::on_stRetItemCardUserCmd);
    d.func_reg(this, &OtherCmdHandler::on_stNotifySignAward);
    d.func_reg(this, &OtherCmdHandler::on_stClickSignAwardButton);
    d.func_reg(this, &OtherCmdHandler::on_stGainSignAward);
    d.func_reg(this, &OtherCmdHandler::on_stNotifyAwardCanGain);
    d.func_reg(this, &OtherCmdHandler::on_stClickActivityButton);
    d.func_reg(this, &OtherCmdHandler::on_stGainActivityAward);
    d.func_reg(this, &OtherCmdHandler::on_stGeneralActivityOnOff);
    d.func_reg(this, &OtherCmdHandler::on_stNotifyServerOpen);
    d.func_reg(this, &OtherCmdHandler::on_stClickServerOpen);
    d.func_reg(this, &OtherCmdHandler::on_stReqBaoZiPuOpen);
    d.func_reg(this, &OtherCmdHandler::on_stRetBaoZiPuData);
    // The answer is read for its id alone.
    d.func_reg_head(this, &OtherCmdHandler::on_stReqBaoZiPuExchange);
    d.func_reg(this, &OtherCmdHandler::on_stCheckAnnounceShowCmd);
    Dod::ProtoDispatcher<>& m = CmdHandler::instance()->msg_dispatcher();
    m.func_reg(this, &OtherCmdHandler::on_RetAngelDiamondInfo);
    m.func_reg(this, &OtherCmdHandler::on_ReqSummonAngel);
    m.func_reg(this, &OtherCmdHandler::on_RetChargeLuckyDialInfo);
    m.func_reg(this, &OtherCmdHandler::on_RetDiamondConsumeInfo);
    m.func_reg(this, &OtherCmdHandler::on_RetMagicBoxInfo);
    m.func_reg(this, &OtherCmdHandler::on_RetNiubilityInfo);
    m.func_reg(this, &OtherCmdHandler::on_RetSuShineHighTime);
}

// ---- card drawing, gift codes, the notice check ----

bool OtherCmdHandler::on_stCardDrawingStart(const Cmd::stCardDrawingStart* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint16_t kind = r.u16();
    const uint8_t open = r.u8();
    if (!r.logFailure("[OtherCmdHandler::on_stCardDrawingStart]"))
        return false;
    others()->setActivityOpen(kind, open);
    return true;
}

bool OtherCmdHandler::on_stClickCardDrawing(const Cmd::stClickCardDrawing* cmd, unsigned int length)
{
    msg::retCardDrawing ranking;
    if (!readMessage(cmd, length, ranking, "[OtherCmdHandler::on_stClickCardDrawing]"))
        return false;
    CardActive* screen = ui()->existing<CardActive>("ui_cardactive");
    // Without the screen, the ranking is dropped and the reply still succeeds, and both draw flags
    // keep their old values.
    if (!screen)
        return true;
    screen->setActivityData(ranking);
    // The free draw is open from its time on; the activity runs until its end.
    const uint64_t now = GameTime::instance()->getTimestamp();
    // For example, a free start of 1000 with now at 1200 gives cardDrawCanGet 1. A start of 900
    // with timelast 200 ends at 1100, so cardDrawFlag is 0. The start is widened to 64 bits before
    // the addition, so the sum cannot wrap at 32 bits.
    others()->cardDrawCanGet = ranking.freestartime() <= now ? 1 : 0;
    others()->cardDrawFlag = now < uint64_t(ranking.startime()) + ranking.timelast() ? 1 : 0;
    return true;
}

bool OtherCmdHandler::on_stClickQuestionMark(const Cmd::stClickQuestionMark* cmd, unsigned int length)
{
    msg::retClickQuestionMark rules;
    if (!readMessage(cmd, length, rules, "[OtherCmdHandler::on_stClickQuestionMark]"))
        return false;
    if (CardActive* screen = ui()->existing<CardActive>("ui_cardactive"))
        screen->updateTipsContent(rules);
    return true;
}

bool OtherCmdHandler::on_stFreeCardDrawing(const Cmd::stFreeCardDrawing* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // The one byte before the free time is skipped without being read.
    const uint32_t freeTime = r.skip(1).u32();
    if (!r.logFailure("[OtherCmdHandler::on_stFreeCardDrawing]"))
        return false;
    if (CardActive* screen = ui()->existing<CardActive>("ui_cardactive"))
        screen->setFreeStartTime(freeTime);
    return true;
}

bool OtherCmdHandler::on_stRetItemCardUserCmd(const Cmd::stRetItemCardUserCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const int32_t result = r.i32();
    if (!r.logFailure("[OtherCmdHandler::on_stRetItemCardUserCmd]"))
        return false;
    // Result -6 has its own reminder, any other negative result shares a second one, a positive
    // result gets a third, and 0 gives none.
    if (result == -6)
        ConnectionHooks::reminder(93);
    else if (result < 0)
        ConnectionHooks::reminder(94);
    else if (result > 0)
        ConnectionHooks::reminder(95);
    return true;
}

bool OtherCmdHandler::on_stCheckAnnounceShowCmd(const Cmd::stCheckAnnounceShowCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    if (!r.logFailure("[OtherCmdHandler::on_stCheckAnnounceShowCmd]"))
        return false;
    others()->showAnnounceComponent();
    return true;
}

// ---- sign-in and the general activity ----

bool OtherCmdHandler::on_stNotifySignAward(const Cmd::stNotifySignAward* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t restriction = r.u8();
    if (!r.logFailure("[OtherCmdHandler::on_stNotifySignAward]"))
        return false;
    // The notice marks the sign-in as available and stores the restriction byte as the award
    // state.
    others()->setDailySignGet(true);
    others()->signAwardState = restriction;
    return true;
}

bool OtherCmdHandler::on_stClickSignAwardButton(const Cmd::stClickSignAwardButton* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t signedDays = r.u32();
    const uint32_t today = r.u32();
    msg::sign_award_data_list awards;
    r.message(awards);
    if (!r.logFailure("[OtherCmdHandler::on_stClickSignAwardButton]"))
        return false;
    // Today is signed once the month's count has caught up with it.
    if (signedDays == today)
        others()->setDailySignGet(false);
    if (DailySigninComponent* screen = ui()->existing<DailySigninComponent>("ui_dailysignin"))
        screen->updateSignStateData(signedDays, today, awards);
    return true;
}

bool OtherCmdHandler::on_stGainSignAward(const Cmd::stGainSignAward* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t day = r.u32();
    // One byte between the day and the two flags is skipped. updateSignState receives the second
    // flag before the first.
    const uint8_t flag11 = r.skip(1).u8();
    const uint8_t flag12 = r.u8();
    if (!r.logFailure("[OtherCmdHandler::on_stGainSignAward]"))
        return false;
    if (DailySigninComponent* screen = ui()->existing<DailySigninComponent>("ui_dailysignin"))
        screen->updateSignState(day, flag12, flag11);
    others()->setDailySignGet(false);
    return true;
}

bool OtherCmdHandler::on_stNotifyAwardCanGain(const Cmd::stNotifyAwardCanGain* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    if (!r.logFailure("[OtherCmdHandler::on_stNotifyAwardCanGain]"))
        return false;
    RewardManager::instance()->canget = 1;
    refresh("ui_otherlist2");
    return true;
}

bool OtherCmdHandler::on_stClickActivityButton(const Cmd::stClickActivityButton* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t timelast = r.u32();
    const uint32_t starttime = r.u32();
    const uint32_t chargenum = r.u32();
    const uint32_t logindays = r.u32();
    msg::generalActivityGiftList gifts;
    r.message(gifts);
    if (!r.logFailure("[OtherCmdHandler::on_stClickActivityButton]"))
        return false;
    RewardManager* reward = RewardManager::instance();
    reward->gifts.Swap(&gifts);
    reward->starttime = starttime;
    reward->chargenum = chargenum;
    reward->logindays = logindays;
    reward->timelast = timelast;
    // Claimable while some tier is: a claim of the last one takes the flag down again.
    reward->canget = reward->getcangetnum() > 0 ? 1 : 0;
    refresh("ui_commonactive");
    return true;
}

bool OtherCmdHandler::on_stGainActivityAward(const Cmd::stGainActivityAward* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // seek jumps straight to byte 12 of the command, and the bytes before it are not read.
    const uint8_t result = r.seek(12).u8();
    if (!r.logFailure("[OtherCmdHandler::on_stGainActivityAward]"))
        return false;
    RewardManager::instance()->getresult = result;
    return true;
}

bool OtherCmdHandler::on_stGeneralActivityOnOff(const Cmd::stGeneralActivityOnOff* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint16_t id = r.u16();
    const uint8_t open = r.u8();
    uint32_t values[4];
    for (uint32_t& v : values)
        v = r.u32();
    if (!r.logFailure("[OtherCmdHandler::on_stGeneralActivityOnOff]"))
        return false;
    // The whole command structure is stored under its id, and only after every field has been
    // read.
    others()->activitySwitches[id] = *cmd;
    // For example, id 1 sets RewardManager's kind to 1 and opens or closes KIND_GENERAL_TASKS,
    // while id 5 opens or closes kind 5 itself.
    if (id > GENERAL_ACTIVITY_LAST) {
        others()->setActivityOpen(id, open);
    } else {
        RewardManager::instance()->kind = id;
        others()->setActivityOpen(KIND_GENERAL_TASKS, open);
    }
    // The four values are kept only for the bun shop. For every other id they are read and then
    // dropped.
    if (id == ACTIVITY_BUN_SHOP)
        std::copy(values, values + 4, others()->activity14Info);
    return true;
}

// ---- the server-opening event and the bun shop ----

bool OtherCmdHandler::on_stNotifyServerOpen(const Cmd::stNotifyServerOpen* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t open = r.u8();
    if (!r.logFailure("[OtherCmdHandler::on_stNotifyServerOpen]"))
        return false;
    others()->setActivityOpen(KIND_SERVER_OPEN, open);
    return true;
}

bool OtherCmdHandler::on_stClickServerOpen(const Cmd::stClickServerOpen* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    uint32_t values[5];
    for (uint32_t& v : values)
        v = r.u32();
    msg::server_open_charge charges;
    r.message(charges);
    if (!r.logFailure("[OtherCmdHandler::on_stClickServerOpen]"))
        return false;
    others()->serverOpenCharge.Swap(&charges);
    // The charges are swapped in first and the five values copied next, so the refreshed screen
    // sees both.
    std::copy(values, values + 5, others()->serverOpenInfo);
    refresh("ui_serveropen");
    return true;
}

bool OtherCmdHandler::on_stReqBaoZiPuOpen(const Cmd::stReqBaoZiPuOpen* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t refreshFlag = r.u8();
    const uint8_t selector = r.u8();
    if (!r.logFailure("[OtherCmdHandler::on_stReqBaoZiPuOpen]"))
        return false;
    // The two bytes are kept in the order they were read: the refresh flag first, then the
    // selector.
    others()->baoZiPuOpen[0] = refreshFlag;
    others()->baoZiPuOpen[1] = selector;
    return true;
}

bool OtherCmdHandler::on_stRetBaoZiPuData(const Cmd::stRetBaoZiPuData* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    uint32_t values[4];
    for (uint32_t& v : values)
        v = r.u32();
    msg::pack_baozipu cells;
    r.message(cells);
    if (!r.logFailure("[OtherCmdHandler::on_stRetBaoZiPuData]"))
        return false;
    std::copy(values, values + 4, others()->baoZiPuInfo);
    // The four counters and the cell list are both stored before the fox screen refreshes.
    others()->baoZiPuData.Swap(&cells);
    refresh("ui_active_fox");
    return true;
}

bool OtherCmdHandler::on_stReqBaoZiPuExchange(const Cmd::stReqBaoZiPuExchange* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    if (!r.logFailure("[OtherCmdHandler::on_stReqBaoZiPuExchange]"))
        return false;
    if (RecoverComponent* screen = ui()->existing<RecoverComponent>("ui_active_fox"))
        screen->setCellState();
    return true;
}

// ---- event messages ----

void OtherCmdHandler::on_RetAngelDiamondInfo(const massive::RetAngelDiamondInfo& message)
{
    AngleDiamondData data;
    data.starttime = message.starttime();
    data.timelast = message.timelast();
    data.curstep = message.curstep();
    data.leftnum = message.leftnum();
    data.userlist.assign(message.userlist().begin(), message.userlist().end());
    data.getgold = message.getgold();
    // Each event's data is built in full and then moved in, so the stored copy is replaced as a
    // whole.
    others()->angleDiamondData = std::move(data);
    refresh("ui_active_angel");
}

void OtherCmdHandler::on_ReqSummonAngel(const massive::ReqSummonAngel& message)
{
    others()->summonAngelNeedGold = message.needgold();
}

void OtherCmdHandler::on_RetChargeLuckyDialInfo(const massive::RetChargeLuckyDialInfo& message)
{
    // CopyFrom replaces the whole stored message before the wheel screen redraws.
    others()->chargeLuckyDial.CopyFrom(message);
    if (TrunplateComponent* screen = ui()->existing<TrunplateComponent>("ui_trun_plate"))
        screen->updateTrunplateData();
}

void OtherCmdHandler::on_RetDiamondConsumeInfo(const massive::RetDiamondConsumeInfo& message)
{
    ExpendDiamondData data;
    data.starttime = message.starttime();
    data.timelast = message.timelast();
    data.consumenum = message.consumenum();
    data.rewardlist.assign(message.rewardlist().begin(), message.rewardlist().end());
    others()->expendDiamondData = std::move(data);
    refresh("ui_active_expend");
}

void OtherCmdHandler::on_RetMagicBoxInfo(const massive::RetMagicBoxInfo& message)
{
    MagicBoxData data;
    data.starttime = message.starttime();
    data.timelast = message.timelast();
    data.boxlist.assign(message.boxlist().begin(), message.boxlist().end());
    others()->magicBoxData = std::move(data);
    refresh("ui_active_magicbox");
}

void OtherCmdHandler::on_RetNiubilityInfo(const massive::RetNiubilityInfo& message)
{
    NiubilityData data;
    data.starttime = message.starttime();
    data.timelast = message.timelast();
    data.name = message.name();
    data.totaldays = message.totaldays();
    data.daymobai = message.daymobai();
    data.stepinfo.assign(message.stepinfo().begin(), message.stepinfo().end());
    others()->niubilityData = std::move(data);
    refresh("ui_active_god");
}

void OtherCmdHandler::on_RetSuShineHighTime(const msg::RetSuShineHighTime& message)
{
    others()->sunShineHighEndTime = message.endtime();
    // The end time is always stored. Only a nonzero isshow queues the sunshine start screen under
    // kKeySunshine.
    if (message.isshow() != 0) {
        ComponentInfo entry;
        entry.name = "ui_sunshine_begin";
        FubenEndUIManager::instance()->addComponentInfo(FubenEndUIManager::kKeySunshine, entry);
    }
}
