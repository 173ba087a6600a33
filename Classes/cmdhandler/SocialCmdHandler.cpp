/*
 * Handles the guild replies that the proto dispatcher decodes, keeping ArmyManager's copies of the
 * guild, its member houses, the exchange goods and the member lists in step with the server.
 * Several replies end by sending ReqCorpsMembers for the stored guild, and that reply reaches
 * on_RetCorpsMembers, which shows the guild home. The upgrade, speed-up, harry, tribute and goods
 * replies treat a result of 0 as failure: they show a reminder and leave the stored data alone.
 * The file-local helpers wrap the screen manager and guild manager singletons.
 */
#include "SocialCmdHandler.h"

#include <string>

#include "ArmyHomeComponent.h"
#include "ArmyHouseDetailComponent.h"
#include "ArmyManager.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "MainCharacter.h"
#include "UIManager.h"
#include "config.h"

const char* const SocialCmdHandler::kExchangeScreen = "ui_gang_exchange ";

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

ArmyManager* army()
{
    return ArmyManager::instance();
}

// Shows a screen with order 0, no parameter and the last flag true, the form every screen opened
// from this file uses.
void show(const char* name)
{
    ui()->show(name, 0, nullptr, true);
}

// Refreshes a shown screen, or shows it.
void refreshOrShow(const char* name)
{
    if (ui()->isShow(name))
        ui()->updateComponent(name);
    else
        show(name);
}

// Uses the id in getArmyInfo, so the guild info must already be stored before this is called.
void requestMembers()
{
    corps::ReqCorpsMembers req;
    req.set_id(army()->getArmyInfo()->id());
    CmdHandler::instance()->send_protomsg(req);
}

void gainedTribute(uint32_t tribute)
{
    ConnectionHooks::text("您获得" + std::to_string(tribute) + "贡献");
}

// A counter of a house detail taken down by one use, never below 0.
void useOne(corps::CorpsMemberDetail* detail, uint32_t (corps::CorpsMemberDetail::*get)() const,
            void (corps::CorpsMemberDetail::*set)(uint32_t))
{
    const uint32_t left = (detail->*get)();
    (detail->*set)(left > 0 ? left - 1 : 0);
}

// Indexed directly by op_type, so the range check in on_RetOpMember must keep op within these five
// entries; entry 0 is never used.
const char* const kOpNames[] = {"", "退出", "任命", "解除", "开除"};

} // namespace

void SocialCmdHandler::init()
{
    // Registered on the proto message dispatcher, not the command dispatcher that the other
    // handlers use.
    Dod::ProtoDispatcher<>& m = CmdHandler::instance()->msg_dispatcher();
    m.func_reg(this, &SocialCmdHandler::on_RetCorpsList);
    m.func_reg(this, &SocialCmdHandler::on_RetJoinCorps);
    m.func_reg(this, &SocialCmdHandler::on_RetCreateCorps);
    m.func_reg(this, &SocialCmdHandler::on_RetCorpsMembers);
    m.func_reg(this, &SocialCmdHandler::on_RetCorpsMemberDetail);
    m.func_reg(this, &SocialCmdHandler::on_RetChooseHouse);
    m.func_reg(this, &SocialCmdHandler::on_RetHouseUpgrade);
    m.func_reg(this, &SocialCmdHandler::on_RetHouseSpeedup);
    m.func_reg(this, &SocialCmdHandler::on_RetHouseHarry);
    m.func_reg(this, &SocialCmdHandler::on_RetGetTribute);
    m.func_reg(this, &SocialCmdHandler::on_RetCorpsGoodList);
    m.func_reg(this, &SocialCmdHandler::on_RetGetCorpsGood);
    m.func_reg(this, &SocialCmdHandler::on_RetOpMemberList);
    m.func_reg(this, &SocialCmdHandler::on_RetJoinCheckList);
    m.func_reg(this, &SocialCmdHandler::on_RetOpJoiningUser);
    m.func_reg(this, &SocialCmdHandler::on_RetOpMember);
}

void SocialCmdHandler::on_RetCorpsList(const corps::RetCorpsList& reply)
{
    // A member gets the one guild it belongs to, and goes to its home.
    if (reply.list_size() == 1 && reply.list(0).join_status() == corps::Join_IN) {
        army()->getArmyInfo()->CopyFrom(reply.list(0));
        requestMembers();
        return;
    }
    // Any other reply, including a single guild the player has not joined, fills the list for the
    // joining screen.
    army()->getArmyInfoList()->CopyFrom(reply);
    show("ui_gang_join");
}

void SocialCmdHandler::on_RetJoinCorps(const corps::RetJoinCorps& reply)
{
    // Every entry with the reply's id is updated; when none matches, the list stays as it was and
    // the screen is still refreshed.
    for (corps::CorpsInfo& guild : *army()->getArmyInfoList()->mutable_list()) {
        if (guild.id() == reply.id())
            guild.set_join_status(reply.join_status());
    }
    ui()->updateComponent("ui_gang_join");
}

void SocialCmdHandler::on_RetCreateCorps(const corps::RetCreateCorps& reply)
{
    // Any status other than CREATE_REPEAT is taken as a creation, and the reply's info becomes the
    // player's guild.
    if (reply.status() == corps::CREATE_REPEAT) {
        ConnectionHooks::reminder(112);
        return;
    }
    army()->getArmyInfo()->CopyFrom(reply.info());
    requestMembers();
    ui()->hide("ui_gang_join");
}

void SocialCmdHandler::on_RetCorpsMembers(const corps::RetCorpsMembers& reply)
{
    army()->setMemberHouseList(reply);
    show("ui_gang_home");
}

void SocialCmdHandler::on_RetCorpsMemberDetail(const corps::RetCorpsMemberDetail& reply)
{
    const corps::CorpsMemberDetail& detail = reply.detail();
    corps::CorpsMemberDetail* target =
        ArmyManager::isSelf(detail.charid()) ? army()->getMyHouseInfo() : army()->getOherHouseInfo();
    target->CopyFrom(detail);
    // Without isShowHouseDetail the detail is only stored, and no screen opens.
    if (army()->isShowHouseDetail)
        show("ui_gang_information");
}

void SocialCmdHandler::on_RetChooseHouse(const corps::RetChooseHouse& reply)
{
    // The member list is requested whatever the result, and only result 0 refreshes the home and
    // shows the reminder.
    requestMembers();
    if (reply.result() == 0) {
        ui()->updateComponent("ui_gang_home");
        ConnectionHooks::reminder(113);
    }
}

void SocialCmdHandler::on_RetHouseUpgrade(const corps::RetHouseUpgrade& reply)
{
    if (reply.result() == 0) {
        ConnectionHooks::reminder(114);
        return;
    }
    corps::ReqCorpsMemberDetail req;
    // The reply carries the player's own charid, so on_RetCorpsMemberDetail stores it in
    // getMyHouseInfo.
    req.set_id(ArmyManager::houseDetailGuildId(army()->getArmyInfo()->id()));
    req.set_charid(uint32_t(MainCharacter::instance()->getBaseInfo()->getCharid()));
    CmdHandler::instance()->send_protomsg(req);
    ConnectionHooks::text("开始建造,获得贡献" + std::to_string(army()->upgradeContribution));
}

void SocialCmdHandler::on_RetHouseSpeedup(const corps::RetHouseSpeedup& reply)
{
    if (reply.result() == 0) {
        ConnectionHooks::reminder(115);
        return;
    }
    corps::CorpsMemberDetail* detail;
    if (ArmyManager::isSelf(reply.charid())) {
        detail = army()->getMyHouseInfo();
        useOne(detail, &corps::CorpsMemberDetail::remian_speedpup_count,
               &corps::CorpsMemberDetail::set_remian_speedpup_count);
    } else {
        detail = army()->getOherHouseInfo();
        // An assist uses up one of the player's own assisted speed-ups: the count the detail
        // screen shows and checks.
        useOne(army()->getMyHouseInfo(), &corps::CorpsMemberDetail::remian_help_speedpup_count,
               &corps::CorpsMemberDetail::set_remian_help_speedpup_count);
    }
    detail->set_upgrade_finish_time(reply.finish_time());
    ui()->updateComponent("ui_gang_information");
    const auto& upgrades = config::corps().upgrade;
    // The upgrade config is keyed by the reply's type as a string; an unknown type still updates
    // the detail but shows no text.
    auto field = upgrades.find(config::var(std::to_string(reply.type())));
    if (field != upgrades.end())
        ConnectionHooks::text("房屋加速成功,获得" + field->second.addtribute.getString() + "贡献");
}

void SocialCmdHandler::on_RetHouseHarry(const corps::RetHouseHarry& reply)
{
    if (reply.result() == 0) {
        ConnectionHooks::reminder(116);
        return;
    }
    // A harry always spends one of the player's own gain counts.
    useOne(army()->getMyHouseInfo(), &corps::CorpsMemberDetail::remian_gain_count,
           &corps::CorpsMemberDetail::set_remian_gain_count);
    if (UICompoment* screen = ui()->existing("ui_gang_information")) {
        screen->update();
        // The animation plays only when the shown screen really is a house-detail component.
        if (ArmyHouseDetailComponent* detail = dynamic_cast<ArmyHouseDetailComponent*>(screen))
            detail->playGainAnimation();
    }
    gainedTribute(reply.get_tribute());
}

void SocialCmdHandler::on_RetGetTribute(const corps::RetGetTribute& reply)
{
    if (reply.result() == 0) {
        ConnectionHooks::reminder(117);
        return;
    }
    if (ArmyHomeComponent* home = ui()->existing<ArmyHomeComponent>("ui_gang_home"))
        home->playGainAnimation();
    requestMembers();
    gainedTribute(reply.get_tribute());
}

void SocialCmdHandler::on_RetCorpsGoodList(const corps::RetCorpsGoodList& reply)
{
    army()->getExchangeData()->CopyFrom(reply);
    show(kExchangeScreen);
}

void SocialCmdHandler::on_RetGetCorpsGood(const corps::RetGetCorpsGood& reply)
{
    if (reply.result() == 0) {
        ConnectionHooks::reminder(118);
        return;
    }
    corps::RetCorpsGoodList* goods = army()->getExchangeData();
    // Only the first good with the reply's id is changed; with no match, the remaining tribute is
    // not updated either.
    for (corps::CorpsGood& good : *goods->mutable_list()) {
        if (good.id() == reply.id()) {
            goods->set_remain_tribute(reply.remain_tribute());
            good.set_remain_count(reply.remain_count());
            break;
        }
    }
    ui()->updateComponent(kExchangeScreen);
}

void SocialCmdHandler::on_RetOpMemberList(const corps::RetOpMemberList& reply)
{
    army()->getOpMemberList()->CopyFrom(reply);
    // Sorted right after the copy, so the hall screen always sees the sorted order.
    army()->sortOpMemberList();
    refreshOrShow("ui_gang_hall");
}

void SocialCmdHandler::on_RetJoinCheckList(const corps::RetJoinCheckList& reply)
{
    army()->getCheckMemberList()->CopyFrom(reply);
    refreshOrShow("ui_gang_hall");
}

void SocialCmdHandler::on_RetOpJoiningUser(const corps::RetOpJoiningUser& reply)
{
    // Results 0, 1 and 2 map to reminders 119, 120 and 121; larger results show nothing.
    if (reply.op_result() <= 2)
        ConnectionHooks::reminder(119 + int(reply.op_result()));
}

void SocialCmdHandler::on_RetOpMember(const corps::RetOpMember& reply)
{
    const uint32_t op = reply.op_type();
    if (op < corps::CORPS_OP_QUIT || op > corps::CORPS_OP_DISMISS) {
        ConnectionHooks::reminder(122);
        return;
    }
    if (reply.op_result() == 0) {
        ConnectionHooks::text(std::string(kOpNames[op]) + "失败");
        return;
    }
    ConnectionHooks::text(std::string(kOpNames[op]) + "成功");
    // Only a successful quit clears the guild and swaps the guild screens for the social screen.
    if (op == corps::CORPS_OP_QUIT) {
        army()->leaveGuild();
        ui()->hide("ui_gang_hall");
        ui()->hide("ui_gang_home");
        show("ui_scoialwhole");
    }
}
