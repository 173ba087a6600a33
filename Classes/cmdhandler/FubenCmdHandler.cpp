/*
 * Campaign-side reply handling. init registers fixed-layout commands on CmdHandler's command
 * dispatcher and two protobuf messages on its message dispatcher. Most handlers decode with
 * CmdReader or readMessage and return false when decoding fails. They then write the results into
 * FubenManager or MainCharacter and refresh only screens that exist or are shown. The stage-finish
 * reply compares statuses before and after applying its update, queues follow-up screens in
 * FubenEndUIManager and then asks it to show them.
 */
#include "FubenCmdHandler.h"

#include "CmdHandler.h"
#include "CmdReader.h"
#include "ConnectionHooks.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GuideManager.h"
#include "MainCharacter.h"
#include "PlayerStateViews.h"
#include "ReplySupport.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIManager.h"

using replies::readMessage;
using replies::ui;

namespace {

FubenManager* campaign()
{
    return FubenManager::instance();
}

// A hidden or never-built screen is left alone.
void refreshIfShown(const char* name)
{
    if (ui()->isShow(name))
        ui()->updateComponent(name);
}

// Queues a screen under key with optional text and number parameters, which default to empty and
// zero.
void queue(int key, const char* name, const std::string& text = std::string(), uint64_t value = 0)
{
    ComponentInfo info;
    info.name = name;
    info.stringParam = text;
    info.uint64Param = value;
    FubenEndUIManager::instance()->addComponentInfo(key, info);
}

// SECTION_SIGN_IN is a section id given to getSectionStatus. SECTION_OLD_TOWER is compared with a
// section's configured type, and OLD_TOWER_CLEARED with a stage status.
enum { SECTION_OLD_TOWER = 8, OLD_TOWER_CLEARED = 20, SECTION_SIGN_IN = 5 };

} // namespace

void FubenCmdHandler::init()
{
    Dod::Dispatcher<>& d = CmdHandler::instance()->cmd_dispatcher();
    d.func_reg(this, &FubenCmdHandler::on_stReturnSectionResult);
    d.func_reg(this, &FubenCmdHandler::on_stReturnFubenResult);
    d.func_reg(this, &FubenCmdHandler::on_stReturnEnterFuben);
    d.func_reg(this, &FubenCmdHandler::on_stRetFubenFinish);
    d.func_reg(this, &FubenCmdHandler::on_stRetOpenDiscovery);
    d.func_reg(this, &FubenCmdHandler::on_stRetDiscoveryReward);
    d.func_reg(this, &FubenCmdHandler::on_stRetBuyFubenTime);
    d.func_reg(this, &FubenCmdHandler::on_stRetStarGift);
    d.func_reg(this, &FubenCmdHandler::on_stRetTowerPveChallengeTime);
    d.func_reg(this, &FubenCmdHandler::on_stRetPveRankList);
    d.func_reg(this, &FubenCmdHandler::on_stRetNewFuwenInfo);
    d.func_reg(this, &FubenCmdHandler::on_stRetAttrAddInfo);
    d.func_reg(this, &FubenCmdHandler::on_stRetNewFuwenExchangeInfo);
    d.func_reg(this, &FubenCmdHandler::on_stRetNewFuwenRankInfo);
    d.func_reg(this, &FubenCmdHandler::on_stRetFubenSaoDangData);
    // These two receive already decoded messages, so they have no length check and return nothing.
    Dod::ProtoDispatcher<>& m = CmdHandler::instance()->msg_dispatcher();
    m.func_reg(this, &FubenCmdHandler::on_RetWorldBossInfo);
    m.func_reg(this, &FubenCmdHandler::on_RetUserInfo);
}

// Status is written, and the guide told, only when it differs from what FubenManager holds. A
// stage held at 0 that arrives as 1 calls triggerFubenUnFinish(id, false), and a repeated 1 does
// nothing. canenter is written on every call.
void FubenCmdHandler::applyStages(const msg::fuben_data& data)
{
    FubenManager* fb = campaign();
    for (const msg::fubenInfo& stage : data.fuben_list()) {
        const int id = int(stage.fubenid());
        const int status = int(stage.status());
        if (status != fb->getFubenStatus(id)) {
            fb->setFubenStatus(id, status);
            GuideManager::instance()->triggerFubenUnFinish(id, status == 0);
        }
        fb->setFubenCanEnter(id, int(stage.canenter()));
    }
}

bool FubenCmdHandler::on_stReturnSectionResult(const Cmd::stReturnSectionResult* cmd, unsigned int length)
{
    msg::section_data data;
    // A failed decode returns false before any section is touched.
    if (!readMessage(cmd, length, 0, 4, data, "[FubenCmdHandler::on_stReturnSectionResult]"))
        return false;
    FubenManager* fb = campaign();
    for (const msg::sectionInfo& section : data.section_list()) {
        SectionInfo* s = fb->getSectionInfo(int(section.sectionid()));
        // Sections FubenManager does not know are skipped, not created.
        if (!s)
            continue;
        s->discoveryOpenTime = int32_t(section.discovery_open_time());
        s->times = int32_t(section.times());
        s->discoveryHeroes.assign(section.discovery_hero_list().begin(), section.discovery_hero_list().end());
    }
    // Marked ready even when the list is empty or every entry was skipped.
    fb->setSectionDataReady(true);
    return true;
}

bool FubenCmdHandler::on_stReturnFubenResult(const Cmd::stReturnFubenResult* cmd, unsigned int length)
{
    msg::fuben_data data;
    if (!readMessage(cmd, length, 0, 4, data, "[FubenCmdHandler::on_stReturnFubenResult]"))
        return false;
    // Stages are applied before calSectionStatus so that section statuses are derived from the new
    // stage data.
    applyStages(data);
    FubenManager* fb = campaign();
    fb->calSectionStatus();
    fb->setFubenDataReady(true);
    MainCharacter::instance()->campaignDataReceived = 1;
    refreshIfShown("ui_fuben_normal");
    return true;
}

bool FubenCmdHandler::on_stReturnEnterFuben(const Cmd::stReturnEnterFuben* cmd, unsigned int length)
{
    // Decoding and handling are left entirely to FubenManager.
    return campaign()->retrunEnterFuben(cmd, length);
}

bool FubenCmdHandler::on_stRetFubenFinish(const Cmd::stRetFubenFinish* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // Layout: the stage id as u32, then a protobuf stage list read with argument 2.
    const int stage = int(r.u32());
    msg::fuben_data data;
    r.message(data, 2);
    if (!r.logFailure("[FubenCmdHandler::on_stRetFubenFinish]"))
        return false;

    FubenManager* fb = campaign();
    // The old status and the visible list are taken before applyStages so that they can be
    // compared with the new ones.
    const int oldStatus = fb->getFubenStatus(stage);
    const std::vector<FubenInfo*> before = fb->getCanShowFubenList(fb->_curSectionInfo);
    applyStages(data);
    // Read after the stages are applied but before calSectionStatus recomputes sections, so it
    // still holds the section's earlier value.
    const int signInBefore = fb->getSectionStatus(SECTION_SIGN_IN);
    fb->calSectionStatus();
    const std::vector<FubenInfo*> after = fb->getCanShowFubenList(fb->_curSectionInfo);
    const int newStatus = fb->getFubenStatus(stage);
    FubenInfo* f = fb->getFubenInfo(stage);
    SectionInfo* s = f ? fb->getSectionInfo(f->sectionId) : nullptr;

    if (f && s) {
        const int type = s->config ? s->config->sectionType : 0;
        // Only the first-clear item needs the stage's table row.
        const bool hasRow = f->config != nullptr;
        const std::string shine = hasRow ? f->config->newItemShine : std::string();
        // First clear of an ordinary stage means the status goes from 0 to at least 1. With old 0
        // and new 2 the guide is told, discovery may open, and the shine screen is queued when the
        // row names a shine.
        if (type != SECTION_OLD_TOWER && newStatus >= 1 && oldStatus == 0) {
            GuideManager::instance()->triggerFubenFinish(stage, newStatus);
            // Discovery opens only when the section's status is nonzero, its open time is still 0
            // and a discovery stage exists. The request carries an empty id list.
            if (s->status != 0 && s->discoveryOpenTime == 0 && fb->getDiscoveryFuben(s))
                fb->sendOpenDiscovery(std::vector<uint64_t>());
            if (!shine.empty())
                queue(FubenEndUIManager::kKeyNewItemShine, "ui_newitem_shine", shine);
        } else if (type == SECTION_OLD_TOWER && newStatus == OLD_TOWER_CLEARED && oldStatus < OLD_TOWER_CLEARED &&
                   hasRow) {
            queue(FubenEndUIManager::kKeyNewItemShine, "ui_newitem_shine", shine);
        }
        if (!hasRow)
            cocos2d::CCLog("[FubenCmdHandler::on_stRetFubenFinish]stage %d has no stage-table row: no first-clear item",
                           stage);
    }

    if (FubenNormalView* list = ui()->existing<FubenNormalView>("ui_fuben_normal")) {
        // An unchanged list updates its cells in place; a changed one rebuilds the whole screen.
        if (FubenManager::isSameFubenList(before, after))
            list->updateCellData(after);
        else
            ui()->existing("ui_fuben_normal")->update();
    }
    if (UICompoment* info = ui()->existing("ui_fuben_info")) {
        if (info->isVisible())
            info->update();
    }
    // The sign-in shows once, after the battle that completes chapter 5.
    if (signInBefore == 0 && fb->getSectionStatus(SECTION_SIGN_IN) != 0)
        queue(FubenEndUIManager::kKeyDailySignin, "ui_dailysignin");
    // Called even when this reply queued nothing.
    FubenEndUIManager::instance()->showComponentInfo();
    if (TowerView* tower = ui()->existing<TowerView>("ui_tower"))
        tower->updateFubenInfo();
    return true;
}

bool FubenCmdHandler::on_stRetOpenDiscovery(const Cmd::stRetOpenDiscovery* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // Layout: section id u32, four skipped bytes, open time u32, times u16.
    const uint32_t sectionId = r.u32();
    r.skip(4);
    const uint32_t openTime = r.u32();
    const uint16_t times = r.u16();
    if (!r.logFailure("[FubenCmdHandler::on_stRetOpenDiscovery]"))
        return false;
    FubenManager* fb = campaign();
    SectionInfo* s = fb->getSectionInfo(int(sectionId));
    // An unknown section fails the reply even though decoding succeeded.
    if (!s)
        return false;
    s->discoveryOpenTime = int32_t(openTime);
    s->times = times;
    if (FubenInfo* discovery = fb->getDiscoveryFuben(s)) {
        // End time is open time plus the discovery's limit: open 1000 with limit 3600 gives 4600,
        // passed as the queued screen's number.
        const uint64_t end = uint64_t(int64_t(openTime) + FubenManager::getDiscoverLimitTime(discovery, s));
        queue(FubenEndUIManager::kKeyDiscovery, "ui_discovery_open", std::string(), end);
        FubenEndUIManager* queued = FubenEndUIManager::instance();
        // In the FUBENENDUI_HELD state the queue is advanced now; in any other state the new entry
        // waits its turn.
        if (queued->getState() == FUBENENDUI_HELD)
            queued->showNextComponent();
    }
    return true;
}

bool FubenCmdHandler::on_stRetDiscoveryReward(const Cmd::stRetDiscoveryReward* cmd, unsigned int length)
{
    return campaign()->retDiscoveryReward(cmd, length);
}

bool FubenCmdHandler::on_stRetBuyFubenTime(const Cmd::stRetBuyFubenTime*, unsigned int)
{
    // The reply is accepted and ignored.
    return true;
}

bool FubenCmdHandler::on_stRetStarGift(const Cmd::stRetStarGift* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // Layout: gift id, state and result, each u32.
    const uint32_t giftId = r.u32();
    const uint32_t state = r.u32();
    const uint32_t result = r.u32();
    if (!r.logFailure("[FubenCmdHandler::on_stRetStarGift]"))
        return false;
    MainCharacter* me = MainCharacter::instance();
    const uint32_t old = me->starGiftState;
    me->starGiftState = state;
    // The button refreshes only when the state grows, say from 3 to 5. An equal or lower state is
    // stored without a refresh.
    if (state > old) {
        if (UICompoment* button = ui()->existing("ui_stargift_button"))
            button->update();
    }
    // A zero gift id only updates the stored state. A nonzero id shows reminder 49 when result is
    // 2 and pushes the new state to the gift screen if it exists.
    if (giftId != 0) {
        if (result == 2)
            ConnectionHooks::reminder(49);
        if (UICompoment* gifts = ui()->existing("ui_stargift")) {
            UIComponentPara* para = new UIComponentPara();
            para->setIntParam(int(state));
            gifts->setComponentParam(para);
            gifts->update();
        }
    }
    return true;
}

bool FubenCmdHandler::on_stRetTowerPveChallengeTime(const Cmd::stRetTowerPveChallengeTime* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t used = r.u32();
    const uint32_t allowed = r.u32();
    if (!r.logFailure("[FubenCmdHandler::on_stRetTowerPveChallengeTime]"))
        return false;
    // Clamped at zero: 5 used of 3 allowed gives 0 instead of an unsigned wrap, and 1 used of 3
    // gives 2.
    campaign()->setTowerChallengeLeft(used < allowed ? int32_t(allowed - used) : 0);
    return true;
}

bool FubenCmdHandler::on_stRetPveRankList(const Cmd::stRetPveRankList* cmd, unsigned int length)
{
    msg::pve_rank_list list;
    if (!readMessage(cmd, length, 0, 4, list, "[FubenCmdHandler::on_stRetPveRankList]"))
        return false;
    campaign()->setRankData(list);
    return true;
}

bool FubenCmdHandler::on_stRetNewFuwenInfo(const Cmd::stRetNewFuwenInfo* cmd, unsigned int length)
{
    msg::new_fuwen_data data;
    if (!readMessage(cmd, length, 0, 4, data, "[FubenCmdHandler::on_stRetNewFuwenInfo]"))
        return false;
    // Swap moves the decoded data into FubenManager's copy; the local then holds the old data and
    // is discarded.
    campaign()->getNewFuWenData().Swap(&data);
    refreshIfShown("ui_newTower");
    if (ui()->isShow("ui_newTowerSection")) {
        ui()->updateComponent("ui_newTowerSection");
        // The bonus screen appears only while the section screen is shown and the new status is 2.
        if (campaign()->getNewFuWenData().status() == 2)
            ui()->show("ui_towerStatuBonus", 1000, nullptr, true);
    }
    return true;
}

bool FubenCmdHandler::on_stRetAttrAddInfo(const Cmd::stRetAttrAddInfo* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t value = r.u32();
    if (!r.logFailure("[FubenCmdHandler::on_stRetAttrAddInfo]"))
        return false;
    campaign()->setAttrAddInfo(value);
    return true;
}

bool FubenCmdHandler::on_stRetNewFuwenExchangeInfo(const Cmd::stRetNewFuwenExchangeInfo* cmd, unsigned int length)
{
    msg::pack_pvp_exchange exchange;
    if (!readMessage(cmd, length, 0, 4, exchange, "[FubenCmdHandler::on_stRetNewFuwenExchangeInfo]"))
        return false;
    MainCharacter::instance()->setNewFuwenExchangeInfo(exchange);
    refreshIfShown("ui_newTower");
    refreshIfShown("ui_newtowerexchange");
    return true;
}

bool FubenCmdHandler::on_stRetNewFuwenRankInfo(const Cmd::stRetNewFuwenRankInfo* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // A u16 start index precedes the rank list; both are stored.
    const uint16_t start = r.u16();
    msg::tower_rank_list list;
    r.message(list);
    if (!r.logFailure("[FubenCmdHandler::on_stRetNewFuwenRankInfo]"))
        return false;
    campaign()->setNewFuWenRankData(list);
    campaign()->setNewFuWenRankStart(start);
    refreshIfShown("ui_newtowerrank");
    return true;
}

bool FubenCmdHandler::on_stRetFubenSaoDangData(const Cmd::stRetFubenSaoDangData* cmd, unsigned int length)
{
    msg::pack_reward rounds;
    if (!readMessage(cmd, length, 4, 4, rounds, "[FubenCmdHandler::on_stRetFubenSaoDangData]"))
        return false;
    // The user status goes back to normal before the sweep rewards are shown.
    MainCharacter::instance()->setUserStatus(USER_STATUS_NORMAL);
    campaign()->getSaoDangRewardData().Swap(&rounds);
    ui()->show("ui_fuwen_sao", 350, nullptr, true);
    return true;
}

void FubenCmdHandler::on_RetWorldBossInfo(const boss::RetWorldBossInfo& info)
{
    // CopyFrom replaces every stored field, then the boss screen is shown.
    campaign()->getWorldBossInfo().CopyFrom(info);
    ui()->show("ui_corporate_boss", 0, nullptr, true);
}

void FubenCmdHandler::on_RetUserInfo(const boss::RetUserInfo& info)
{
    // Only the inner info part of the reply is kept.
    campaign()->getWorldBossUserInfo().CopyFrom(info.info());
    refreshIfShown("ui_corporate_boss");
}
