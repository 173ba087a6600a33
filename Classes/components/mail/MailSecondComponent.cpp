/*
 * Drives the command menu for one mail or player. onShow reads the kind and id from the component
 * parameter, copies the target into targetMail or targetFriend, and records whether it was found.
 * update then titles the panel and shows the kButtons captions for that kind, and a touch on a
 * button runs the matching do_ action on the copy. The kind decides both which captions show and
 * which action each slot runs, so kButtons and the switch in onTouchEndCompoment must agree.
 */
#include "MailSecondComponent.h"

#include <cstring>

#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "FriendManager.h"
#include "MainCharacter.h"
#include "RelationCmd.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_mail_secondcommond.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Used only as the not-found mark for the mail lookup in onShow.
const uint16_t NOT_FOUND = 0xFFFF;

enum {
    // Ids handed to ConnectionHooks::reminder, one per refusal case below.
    REMINDER_NOT_YET = 43, REMINDER_CLAIMED = 81, REMINDER_SELF = 82, REMINDER_RELATED = 83, REMINDER_UNCLAIMED = 84
};

// The friend limit of a player level; 0 for a level the table lacks.
uint16_t friendLimitOf(uint32_t level)
{
    const Table_roleExp* row = Table_Manager::sharedDirector()->getTable_roleExp(int(level));
    return row ? uint16_t(row->friendLimit) : 0;
}

// The buttons of each kind (1 to 6): its caption, or null for hidden. Button 4 of kind 3
// shows only for a report whose attack succeeded.
const char* const kButtons[6][MailSecondComponent::BUTTONS] = {
    {nullptr, "领   取", nullptr, nullptr, nullptr, "删   除", nullptr},
    {nullptr, "发送私信", nullptr, "加为好友", nullptr, "删   除", nullptr},
    {"发送私信", nullptr, "加为好友", nullptr, "复   仇", nullptr, "删   除"},
    {nullptr, "发送私信", nullptr, nullptr, nullptr, "删   除", nullptr},
    {nullptr, "发送私信", nullptr, "接受申请", nullptr, "删   除", nullptr},
    {nullptr, "加为好友", nullptr, nullptr, nullptr, "发送私信", nullptr},
};

} // namespace

MailSecondComponent::~MailSecondComponent()
{
    UI_mail_secondcommond::disposeUIAssets();
}

void MailSecondComponent::onCreationComplete()
{
    menuLayout = UI_mail_secondcommond::create();
    if (!menuLayout) {
        CCLog("[MailSecondComponent::onCreationComplete]the menu layout could not be built");
        return;
    }
    addChild(menuLayout);
    menuLayout->setTouchable(false);
    // A command button reports as its row (mc_button0..6), the panel and the root never: a
    // touch between the buttons falls through to the full-screen area, which closes.
    if (UI_mail_secondcommond_mc_commond* panel = menuLayout->getMc_commond()) {
        panel->setTouchable(false);
        // Seven rows, mc_button0 to mc_button6; a missing one is skipped.
        for (int b = 0; b < BUTTONS; ++b)
            if (INS_UIContainer* button = panel->getChildContainerByName("mc_button" + std::to_string(b)))
                button->setAllChildrenTouchable(false);
    }
}

void MailSecondComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    if (!para)
        return;
    // Both the kind and the 32-bit id come from the parameter; kind 6 also takes the player's name
    // from its string.
    menuKind = para->getIntParam();
    targetId = uint32_t(para->getUInt64Param());
    // A fresh copy every show: an action never reaches the mail or player of an earlier one.
    targetMail = mail_item();
    targetFriend.Clear();
    targetFound = false;
    // Kind 6 needs no lookup: the id and name from the parameter are the target, so it always
    // counts as found.
    if (menuKind == KIND_PLAYER) {
        targetFriend.set_friendid(targetId);
        targetFriend.set_friendname(para->getStringParam());
        targetFound = true;
    } else if (menuKind == KIND_FRIEND || menuKind == KIND_FRIEND_REQUEST) {
        FriendManager::instance()->get_friend(targetId, targetFriend);
        // A friend id of 0 after get_friend counts as not found.
        targetFound = targetFriend.friendid() != 0;
    } else if (menuKind >= KIND_SYSTEM_MAIL && menuKind <= KIND_BATTLE_REPORT) {
        // A copy overwrites the mark; none leaves it.
        targetMail.mailType = NOT_FOUND;
        MailManager::instance()->get_mail(targetId, menuKind, targetMail);
        targetFound = targetMail.mailType != NOT_FOUND;
        // Reset so the not-found mark does not linger in targetMail.
        if (!targetFound)
            targetMail = mail_item();
    }
    if (!targetFound && menuKind >= KIND_SYSTEM_MAIL && menuKind <= KIND_PLAYER)
        CCLog("[MailSecondComponent::onShow]kind %d: nothing found for %u, no action offered", menuKind, targetId);
}

void MailSecondComponent::update()
{
    // Kinds outside 1 to 6 leave the panel untouched; kButtons has no row for them.
    if (!menuLayout || menuKind < KIND_SYSTEM_MAIL || menuKind > KIND_PLAYER)
        return;
    UI_mail_secondcommond_mc_commond* panel = menuLayout->getMc_commond();
    if (!panel)
        return;
    std::string title;
    if (menuKind == KIND_SYSTEM_MAIL)
        title = "系统邮件";
    else if (menuKind <= KIND_BATTLE_REPORT)
        title = targetMail.fromname;
    else
        title = targetFriend.friendname();
    if (panel->getTxt_name())
        panel->getTxt_name()->setString(title);
    for (int b = 0; b < BUTTONS; ++b) {
        UI_mail_secondcommond_mc_button0* button =
            static_cast<UI_mail_secondcommond_mc_button0*>(panel->getChildContainerByName("mc_button" + std::to_string(b)));
        if (!button)
            continue;
        const char* caption = kButtons[menuKind - 1][b];
        // Slot 4 of a battle report is dropped when battleresult is nonzero, the same field
        // MailComponent uses to pick the winning report row.
        if (menuKind == KIND_BATTLE_REPORT && b == 4 && targetMail.battleresult != 0)
            caption = nullptr;
        // A missing target hides every slot, so no action can be touched; onTouchEndCompoment
        // checks targetFound again.
        const bool visible = caption != nullptr && targetFound;
        button->setVisible(visible);
        if (visible && button->getTxt_buttonname())
            button->getTxt_buttonname()->setString(caption);
    }
}

void MailSecondComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    const int k = menuKind;
    // Only names of exactly ten characters, mc_button0 to mc_button6, count as buttons; any other
    // touched element, such as the full-screen area, closes the menu.
    if (name.size() == 10 && name.compare(0, 9, "mc_button") == 0 && name[9] >= '0' && name[9] <= '6') {
        if (!targetFound)
            return;
        // Each case runs the action whose caption kButtons puts in that slot for the kind, and a
        // kind with no caption there does nothing. Example: slot 5 deletes the mail for kinds 1
        // and 2, deletes the friend for kinds 4 and 5, and opens a private message for kind 6.
        switch (name[9] - '0') {
        case 0:
            if (k == KIND_BATTLE_REPORT)
                do_sendprivate();
            break;
        case 1:
            if (k == KIND_SYSTEM_MAIL)
                do_accept_mail();
            else if (k == KIND_PRIVATE_MAIL || k == KIND_FRIEND || k == KIND_FRIEND_REQUEST)
                do_sendprivate();
            else if (k == KIND_PLAYER)
                do_req_addfriend();
            break;
        case 2:
            if (k == KIND_BATTLE_REPORT)
                do_req_addfriend();
            break;
        case 3:
            if (k == KIND_FRIEND_REQUEST)
                do_accept_addfriend();
            else if (k == KIND_PRIVATE_MAIL)
                do_req_addfriend();
            break;
        case 4:
            // Slot 4 only shows for battle reports and only answers with a reminder.
            ConnectionHooks::reminder(REMINDER_NOT_YET);
            break;
        case 5:
            if (k == KIND_SYSTEM_MAIL || k == KIND_PRIVATE_MAIL)
                do_delete_mail();
            else if (k == KIND_FRIEND || k == KIND_FRIEND_REQUEST)
                do_delete_friend();
            else if (k == KIND_PLAYER)
                do_sendprivate();
            break;
        case 6:
            if (k == KIND_BATTLE_REPORT)
                do_delete_mail();
            break;
        }
        // A button touch keeps the menu open, except for do_sendprivate, which hides it itself.
        return;
    }
    UIManager::sharedDirector()->hide("ui_mail_secondcommond");
}

void MailSecondComponent::do_accept_mail()
{
    if (menuKind != KIND_SYSTEM_MAIL)
        return;
    // A nonzero state means the mail was already claimed, and no command is sent.
    if (targetMail.state != 0) {
        ConnectionHooks::reminder(REMINDER_CLAIMED);
        return;
    }
    MailManager::instance()->sendMailOperationCmd(Cmd::MAIL_SYSTEM, Cmd::MAILOP_TAKE, targetId);
}

void MailSecondComponent::do_delete_mail()
{
    // An unclaimed system mail cannot be deleted; the other mail kinds always can. The kind is
    // sent as the mail type.
    if (menuKind == KIND_SYSTEM_MAIL && targetMail.state == 0) {
        ConnectionHooks::reminder(REMINDER_UNCLAIMED);
        return;
    }
    MailManager::instance()->sendMailOperationCmd(uint16_t(menuKind), Cmd::MAILOP_DELETE, targetId);
}

void MailSecondComponent::do_sendprivate()
{
    UIManager* ui = UIManager::sharedDirector();
    // The menu hides before the editor opens. The editor gets its receiver by id and name: the
    // sender for mail kinds, the player otherwise.
    ui->hide("ui_mail_secondcommond");
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(1);
    if (menuKind >= KIND_SYSTEM_MAIL && menuKind <= KIND_BATTLE_REPORT) {
        para->setUInt64Param(targetMail.fromid);
        para->setStringparam(targetMail.fromname);
    } else {
        para->setUInt64Param(targetFriend.friendid());
        para->setStringparam(targetFriend.friendname());
    }
    ui->show("ui_mail_sendmail", 39, para, true);
}

void MailSecondComponent::do_req_addfriend()
{
    uint32_t id = 0;
    std::string name;
    // Kinds 1, 4 and 5 return without sending.
    if (menuKind == KIND_PRIVATE_MAIL || menuKind == KIND_BATTLE_REPORT) {
        id = uint32_t(targetMail.fromid);
        name = targetMail.fromname;
    } else if (menuKind == KIND_PLAYER) {
        id = targetId;
        name = targetFriend.friendname();
    } else {
        return;
    }
    // Compared as C strings, as the names travel.
    if (std::strcmp(name.c_str(), MainCharacter::instance()->getBaseInfo()->getName().c_str()) == 0) {
        ConnectionHooks::reminder(REMINDER_SELF);
        return;
    }
    // A nonzero friend id from FriendManager means the player is already listed, and no request
    // goes out.
    msg::relation_data_cell known;
    FriendManager::instance()->get_friend(id, known);
    if (known.friendid() != 0) {
        ConnectionHooks::reminder(REMINDER_RELATED);
        return;
    }
    Cmd::stReqAddFriend cmd = Cmd::makeCmd<Cmd::stReqAddFriend>();
    cmd.friendid = id;
    cmd.zero = 0;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void MailSecondComponent::do_accept_addfriend()
{
    Cmd::stAddFriendResult cmd = Cmd::makeCmd<Cmd::stAddFriendResult>();
    // Accepts the request from targetId. Both limits are looked up by level in the roleExp table,
    // with 0 for a level that has no row.
    cmd.friendid = targetId;
    cmd.zero = 0;
    cmd.answer = 1;
    cmd.ownLimit = friendLimitOf(MainCharacter::instance()->getlevel());
    cmd.askerLimit = friendLimitOf(targetFriend.level());
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void MailSecondComponent::do_delete_friend()
{
    if (menuKind != KIND_FRIEND && menuKind != KIND_FRIEND_REQUEST)
        return;
    Cmd::stDelFriend cmd = Cmd::makeCmd<Cmd::stDelFriend>();
    cmd.userid = targetId;
    // 2 for a friend, 1 for a pending request; every other kind returned above.
    cmd.state = menuKind == KIND_FRIEND ? 2 : 1;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}
