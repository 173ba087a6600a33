/*
 * Handles the server's replies for plunder, camp war, arena, login days, the login gift and
 * battle-fail help. Serialized lists are parsed by readMessage into protobuf messages, and fixed
 * commands are read field by field. Opponents are kept in PVPUserManager or AthleticsManager.
 * Screens are shown or updated by name, and every battle started here goes through startBattle,
 * which hides all screens before handing the opponent and battle kind to BattleHooks on the PvP
 * map.
 */
#include "PvpCmdHandler.h"

#include <memory>

#include "AthleticsManager.h"
#include "BattleHooks.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "DialogCmd.h"
#include "MainCharacter.h"
#include "PVPComponent.h"
#include "PVPComponentPara.h"
#include "PVPUserManager.h"
#include "ReplySupport.h"

using namespace replies;

namespace {

// PVP_MAP is the map for every battle started here. BATTLE_ values are the kinds passed to
// BattleHooks, and REMINDER_ values are the ids passed to ConnectionHooks::reminder.
enum {
    PVP_MAP = 10000,
    BATTLE_PLUNDER = 2,
    BATTLE_CAMP_WAR = 7,
    MAX_FIGHTS_A_DAY = 3,
    REMINDER_IN_BATTLE = 15,
    REMINDER_LOGIN_GIFT = 97,
    REMINDER_NO_CAMP_OPPONENT = 98,
    REMINDER_ARENA_REFUSED = 99,
    REMINDER_FOUGHT_ENOUGH = 100,
};

PVPUserManager* pvp()
{
    return PVPUserManager::instance();
}

void refreshArenaIfShown()
{
    // The arena screen is updated only while it is on show.
    if (ui()->isShow("ui_athletics"))
        ui()->updateComponent("ui_athletics");
}

// Hides every screen, then the hero-against-hero battle on the PvP map.
void startBattle(BaseUser* opponent, int kind)
{
    ui()->hideAllComponent();
    BattleHooks::startBattle(PVP_MAP, opponent, kind);
}

} // namespace

void PvpCmdHandler::init()
{
    Dod::Dispatcher<>& d = CmdHandler::instance()->cmd_dispatcher();
    d.func_reg(this, &PvpCmdHandler::on_stReturnPvpMatchUser);
    d.func_reg(this, &PvpCmdHandler::on_stReturnPvpReward);
    d.func_reg(this, &PvpCmdHandler::on_stReturnPvpInfo);
    d.func_reg(this, &PvpCmdHandler::on_stReturnRankList);
    d.func_reg(this, &PvpCmdHandler::on_stRetUserLoginDays);
    d.func_reg(this, &PvpCmdHandler::on_stGetLoginGiftInfo);
    d.func_reg(this, &PvpCmdHandler::on_stRetBattleFailCmd);
    d.func_reg(this, &PvpCmdHandler::on_stReturnPvpExhangeInfo);
    d.func_reg(this, &PvpCmdHandler::on_stRetWarChooseCamp);
    d.func_reg(this, &PvpCmdHandler::on_stRetWarCampInfo);
    d.func_reg(this, &PvpCmdHandler::on_stRetWarMatchUser);
    d.func_reg(this, &PvpCmdHandler::on_stRetWarCampUser);
    d.func_reg(this, &PvpCmdHandler::on_stClickTotalCompete);
    d.func_reg(this, &PvpCmdHandler::on_stRetCompeteOnePlayer);
    d.func_reg(this, &PvpCmdHandler::on_stClickExchange);
    d.func_reg(this, &PvpCmdHandler::on_stRetPvpBegin);
}

// ---- plunder ----

bool PvpCmdHandler::on_stReturnPvpMatchUser(const Cmd::stReturnPvpMatchUser* cmd, unsigned int length)
{
    msg::pack_pvp_match_user opponents;
    if (!readMessage(cmd, length, countSkip<Cmd::stReturnPvpMatchUser>(), 4, opponents,
                     "[PvpCmdHandler::on_stReturnPvpMatchUser]"))
        return false;
    PVPComponentPara* para = new PVPComponentPara();
    for (const msg::pvp_match_user& entry : opponents.user_list()) {
        // A known opponent keeps its record (and the cards of earlier lists).
        BaseUser* user = pvp()->getUser(entry.charid());
        // A new record is made only for an unknown charid; a known one is overwritten field by
        // field.
        if (user == nullptr)
            user = new BaseUser();
        user->userID = entry.charid();
        user->name = entry.playername();
        user->level = entry.level();
        user->gold = entry.gold_num();
        user->yesterdayRank = entry.yestoday_rank();
        user->fightsToday = entry.today_pvp_time();
        user->robotID = entry.robotid();
        user->setHeroes(entry.battle_card());
        // Called for both new and known users.
        pvp()->addUser(user);
        // Ids keep the server's order, which is the order handed to the PvP screen.
        para->userIds.push_back(entry.charid());
    }
    ui()->show("ui_pvp", 0, para, true);
    return true;
}

bool PvpCmdHandler::on_stReturnPvpReward(const Cmd::stReturnPvpReward*, unsigned int)
{
    return true;
}

bool PvpCmdHandler::on_stReturnPvpInfo(const Cmd::stReturnPvpInfo* cmd, unsigned int)
{
    // The whole structure arrived (the dispatcher drops shorter commands).
    if (PVPComponent* screen = ui()->existing<PVPComponent>("ui_pvp"))
        screen->setUserInfoData(cmd);
    return true;
}

bool PvpCmdHandler::on_stReturnRankList(const Cmd::stReturnRankList* cmd, unsigned int length)
{
    msg::pack_pvp_rank ranking;
    if (!readMessage(cmd, length, countSkip<Cmd::stReturnRankList>(), 4, ranking,
                     "[PvpCmdHandler::on_stReturnRankList]"))
        return false;
    PVPRankComponentPara* para = new PVPRankComponentPara();
    // The rank entries are copied into the para before the PvP screen is shown with it.
    para->ranks.assign(ranking.rank_list().begin(), ranking.rank_list().end());
    ui()->show("ui_pvp", 0, para, true);
    return true;
}

bool PvpCmdHandler::on_stReturnPvpExhangeInfo(const Cmd::stReturnPvpExhangeInfo* cmd, unsigned int length)
{
    PVPComponent* screen = ui()->existing<PVPComponent>("ui_pvp");
    // Without the PvP screen, the command is dropped before it is parsed.
    if (screen == nullptr)
        return false;
    msg::pack_pvp_exchange counts;
    if (!readMessage(cmd, length, 0, 4, counts, "[PvpCmdHandler::on_stReturnPvpExhangeInfo]"))
        return false;
    for (const msg::pvp_exchange& entry : counts.data_list())
        screen->exchangeTimes[int(entry.baseid())] = int(entry.time());
    screen->updateExchange();
    return true;
}

bool PvpCmdHandler::on_stRetPvpBegin(const Cmd::stRetPvpBegin* cmd, unsigned int)
{
    BaseUser* user = pvp()->getUser(cmd->userId);
    // An opponent that no earlier match list stored cannot be fought.
    if (user == nullptr)
        return false;
    // MAX_FIGHTS_A_DAY is 3, so an opponent with fightsToday 3 is refused with a reminder, while
    // one with 2 is fought.
    if (user->fightsToday >= MAX_FIGHTS_A_DAY) {
        ConnectionHooks::reminder(REMINDER_FOUGHT_ENOUGH);
        return false;
    }
    startBattle(user, BATTLE_PLUNDER);
    return true;
}

// ---- login days, login gift, battle-fail help ----

bool PvpCmdHandler::on_stRetUserLoginDays(const Cmd::stRetUserLoginDays* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t days = r.u32();
    if (!r.logFailure("[PvpCmdHandler::on_stRetUserLoginDays]"))
        return false;
    MainCharacter::instance()->loginDays = days;
    return true;
}

bool PvpCmdHandler::on_stGetLoginGiftInfo(const Cmd::stGetLoginGiftInfo*, unsigned int)
{
    ConnectionHooks::reminder(REMINDER_LOGIN_GIFT);
    // Claimed: the screen turns to its claimed look, so the claim is not sent again.
    MainCharacter::instance()->loginGiftState = 1;
    // The gift screen is updated only when it was ever created.
    if (ui()->getUICompomentPtrByName("ui_logingift"))
        ui()->updateComponent("ui_logingift");
    return true;
}

bool PvpCmdHandler::on_stRetBattleFailCmd(const Cmd::stRetBattleFailCmd* cmd, unsigned int)
{
    UIComponentPara* para = new UIComponentPara();
    // The mode travels as the int parameter of the fail-help screen.
    para->setIntParam(cmd->mode);
    ui()->show("ui_failhandle", 101, para, true);
    return true;
}

// ---- camp war ----

bool PvpCmdHandler::on_stRetWarChooseCamp(const Cmd::stRetWarChooseCamp* cmd, unsigned int)
{
    // A chosen camp is stored and the camp's info is requested at once. A full camp shows a
    // message naming that camp, and any other result does nothing.
    if (cmd->result == Cmd::CAMP_CHOSEN) {
        MainCharacter::instance()->set_campID(cmd->camp);
        Cmd::stReqWarCampInfo ask = Cmd::makeCmd<Cmd::stReqWarCampInfo>();
        CmdHandler::instance()->sendcmd(&ask, sizeof ask);
    } else if (cmd->result == Cmd::CAMP_FULL) {
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam(cmd->camp == Cmd::CAMP_ONE ? "人数过多_卡维联盟人数过多，请稍候选择"
                                                        : "人数过多_zaze人数过多，请稍候选择");
        ui()->show("ui_messagebox", 101, para, true);
    }
    return true;
}

bool PvpCmdHandler::on_stRetWarCampInfo(const Cmd::stRetWarCampInfo* cmd, unsigned int length)
{
    msg::camp_info_user_list players;
    if (!readMessage(cmd, length, countSkip<Cmd::stRetWarCampInfo>(), 4, players,
                     "[PvpCmdHandler::on_stRetWarCampInfo]"))
        return false;
    PVPUserManager* m = pvp();
    // Both lists are emptied before refilling, so players from an earlier reply do not linger. A
    // player whose campid is neither camp is dropped.
    m->getCampOneInfoList()->Clear();
    m->getCampTwoInfoList()->Clear();
    for (const msg::camp_info_user& player : players.user_list()) {
        if (player.campid() == Cmd::CAMP_ONE)
            *m->getCampOneInfoList()->add_user_list() = player;
        else if (player.campid() == Cmd::CAMP_TWO)
            *m->getCampTwoInfoList()->add_user_list() = player;
    }
    *m->getAllianceScore() = {uint64_t(cmd->scoreOne), uint64_t(cmd->scoreTwo)};
    m->challengesLeft = cmd->challengesLeft;
    MainCharacter::instance()->set_campID(cmd->campId);

    UIComponentPara* para = new UIComponentPara();
    // The phase, the diamonds and the rank (as text) travel on one para to the alliance-battle
    // screen.
    para->setIntParam(cmd->phase);
    para->setUInt64Param(cmd->diamonds);
    para->setStringparam(std::to_string(cmd->rank));
    ui()->show("ui_pvpAllianceBattle", 100, para, true);
    ui()->hide("ui_pvpWhole");
    return true;
}

bool PvpCmdHandler::on_stRetWarCampUser(const Cmd::stRetWarCampUser* cmd, unsigned int length)
{
    msg::camp_info_user_list members;
    if (!readMessage(cmd, length, countSkip<Cmd::stRetWarCampUser>(), 4, members,
                     "[PvpCmdHandler::on_stRetWarCampUser]"))
        return false;
    pvp()->getCampInfoList()->Swap(&members);
    pvp()->campMemberCount = cmd->memberCount;
    // Updated by name whether or not the screen is on show.
    ui()->updateComponent("ui_pvpAllianceCheck");
    return true;
}

bool PvpCmdHandler::on_stRetWarMatchUser(const Cmd::stRetWarMatchUser* cmd, unsigned int length)
{
    msg::camp_match_user_list opponents;
    if (!readMessage(cmd, length, 0, 4, opponents, "[PvpCmdHandler::on_stRetWarMatchUser]"))
        return false;
    // An empty list gives a reminder and no battle; so does a battle already under way.
    if (opponents.user_list_size() == 0) {
        ConnectionHooks::reminder(REMINDER_NO_CAMP_OPPONENT);
        return false;
    }
    if (!BattleHooks::isBattleFree()) {
        ConnectionHooks::reminder(REMINDER_IN_BATTLE);
        return false;
    }
    // Only the first opponent in the list is fought.
    const msg::camp_match_user& first = opponents.user_list(0);
    std::unique_ptr<BaseUser> user(new BaseUser());
    user->userID = first.charid();
    user->name = first.playername();
    user->level = first.level();
    user->setHeroes(first.hero_list());
    // keepBattleOpponent takes ownership from the unique_ptr and returns the pointer the battle
    // uses.
    startBattle(pvp()->keepBattleOpponent(std::move(user)), BATTLE_CAMP_WAR);
    return true;
}

// ---- arena ----

bool PvpCmdHandler::on_stClickTotalCompete(const Cmd::stClickTotalCompete* cmd, unsigned int length)
{
    AthleticsManager* arena = AthleticsManager::instance();
    msg::CompeterPlayerInfo* target = nullptr;
    // Any other kind leaves target null, so nothing is parsed and only the rank is stored.
    if (cmd->kind == Cmd::ARENA_RANKING)
        target = arena->getRankPlayerInfoList();
    else if (cmd->kind == Cmd::ARENA_OPPONENTS || cmd->kind == Cmd::ARENA_OPPONENTS_AGAIN)
        target = arena->getAthleticPlayerInfoList();
    msg::CompeterPlayerInfo list;
    if (target && !readMessage(cmd, length, countSkip<Cmd::stClickTotalCompete>(), 4, list,
                               "[PvpCmdHandler::on_stClickTotalCompete]"))
        return false;
    // The rank is stored even when no list is parsed.
    arena->myRank = cmd->rank;
    if (target)
        target->Swap(&list);
    refreshArenaIfShown();
    return true;
}

bool PvpCmdHandler::on_stRetCompeteOnePlayer(const Cmd::stRetCompeteOnePlayer* cmd, unsigned int length)
{
    msg::CompeterHeroInfo opponent;
    if (!readMessage(cmd, length, countSkip<Cmd::stRetCompeteOnePlayer>(), 4, opponent,
                     "[PvpCmdHandler::on_stRetCompeteOnePlayer]"))
        return false;
    // The opponent is stored whatever the status; a refused challenge
    // fights nobody.
    AthleticsManager* arena = AthleticsManager::instance();
    arena->getPalerHeroInfoList()->Swap(&opponent);
    // Status 0 stops here with a reminder, after the opponent has been stored above.
    if (cmd->status == 0) {
        ConnectionHooks::reminder(REMINDER_ARENA_REFUSED);
        return true;
    }
    arena->startAthleticBattle();
    return true;
}

bool PvpCmdHandler::on_stClickExchange(const Cmd::stClickExchange* cmd, unsigned int)
{
    AthleticsManager* arena = AthleticsManager::instance();
    // Only entry and flag are kept in the stored command; value goes to runeCrystals.
    Cmd::stClickExchange* kept = arena->getExchangeInfo();
    kept->entry = cmd->entry;
    kept->flag = cmd->flag;
    arena->runeCrystals = cmd->value;
    refreshArenaIfShown();
    return true;
}
