// The connection's own replies about mail, server notices and the server's
// bare answers (their arrival alone counts as the awaited reply).
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "MailComponent.h"
#include "MailManager.h"
#include "ReplySupport.h"
#include "ScrollNotifyManager.h"

using namespace replies;

namespace {

// These reminder ids are passed to ConnectionHooks::reminder for a deleted mail and for new mail.
enum { REMINDER_MAIL_DELETED = 27, REMINDER_NEW_MAIL = 28 };

} // namespace

bool CmdHandler::on_stAddMail(const Cmd::stAddMail* cmd, unsigned int length)
{
    // add_mail reads the command itself. When it fails, the handler returns false and the mail
    // screen is left as it was.
    if (!MailManager::instance()->add_mail(cmd, length))
        return false;
    updateIfShown("ui_mail");
    return true;
}

bool CmdHandler::on_stReturnMailOperationCmd(const Cmd::stReturnMailOperationCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint16_t type = r.u16();
    const uint16_t operation = r.u16();
    const uint32_t key = r.u32();
    if (!r.logFailure("[CmdHandler::on_stReturnMailOperationCmd]"))
        return false;
    MailManager* mail = MailManager::instance();
    // An unknown operation leaves the mail model untouched, but a shown mail screen is still
    // updated. Deleting a system mail gives no reminder.
    switch (operation) {
    case Cmd::MAILOP_TAKE:
        mail->set_mail_gotten(type, key);
        break;
    case Cmd::MAILOP_DELETE:
        mail->del_mail(type, key);
        if (type != Cmd::MAIL_SYSTEM)
            ConnectionHooks::reminder(REMINDER_MAIL_DELETED);
        break;
    case Cmd::MAILOP_OPEN:
        mail->set_mail_state_open(type, key);
        break;
    default:
        break;
    }
    // The screen is given the operation so that it can set its scroll offset to suit it.
    if (MailComponent* screen = ui()->shown<MailComponent>("ui_mail")) {
        screen->update();
        screen->update_scrollview_offset(operation);
    }
    return true;
}

bool CmdHandler::on_stNotifyNewMail(const Cmd::stNotifyNewMail* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint16_t flag = r.u16();
    if (!r.logFailure("[CmdHandler::on_stNotifyNewMail]"))
        return false;
    // Only flag 1 brings the new-mail reminder. Any other flag is read and ignored.
    if (flag == 1)
        ConnectionHooks::reminder(REMINDER_NEW_MAIL);
    return true;
}

bool CmdHandler::on_stMessNotify(const Cmd::stMessNotify* cmd, unsigned int length)
{
    ScrollNotifyManager::instance()->addNotifyToQueue(cmd, length);
    return true;
}

bool CmdHandler::on_stRetAnnouncementCmd(const Cmd::stRetAnnouncementCmd*, unsigned int)
{
    return true;
}

bool CmdHandler::on_stCommOperationFail(const Cmd::stCommOperationFail*, unsigned int)
{
    return true;
}
