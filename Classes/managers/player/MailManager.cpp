/*
 * Keeps the player's mails as mail_item lists per mail type, filled from server commands. It also
 * counts the new (state 0) system, private and battle mails, and these counts drive the
 * player-info badge. add_mail parses the whole command before it changes any list. The state
 * setters and del_mail lower the counts as mails are read, emptied or removed, and
 * sendMailOperationCmd asks the server for an operation. Mails are addressed by a 32-bit key, and
 * battle reports can also be found by creation time.
 */
#include "MailManager.h"

#include <algorithm>

#include "CmdHandler.h"
#include "CmdReader.h"
#include "PlayerStateViews.h"
#include "UIManager.h"

namespace {

// A 32-bit key names a mail whose 64-bit id has its upper half 0.
bool idMatches(const mail_item& mail, uint32_t key)
{
    return mail.id == uint64_t(key);
}

// The text is left at its default when the server sends none. State, result, level and each item's
// type and count are narrowed to 16 bits.
mail_item itemOf(int mailType, const msg::mail_info& mail)
{
    mail_item m;
    m.id = mail.id();
    m.state = uint16_t(mail.state());
    m.fromid = mail.fromid();
    m.fromname = mail.fromname();
    m.mailType = uint16_t(mailType);
    if (!mail.text().empty())
        m.text = mail.text();
    m.money = mail.money();
    m.gold = mail.gold();
    m.createtime = mail.createtime();
    m.battlevalue = mail.battlevalue();
    m.battleresult = uint16_t(mail.battleresult());
    m.rankchange = mail.rankchange();
    m.flevel = uint16_t(mail.flevel());
    for (const msg::comm_item_data& data : mail.itemdata()) {
        item_data item;
        item.itemid = data.itemid();
        item.itemtype = uint16_t(data.itemtype());
        item.itemnum = uint16_t(data.itemnum());
        m.items.push_back(item);
    }
    return m;
}

} // namespace

// Newest mails come first, and equal times fall back to the larger id first.
bool comp_mail_sort(const mail_item& a, const mail_item& b)
{
    if (a.createtime != b.createtime)
        return a.createtime > b.createtime;
    return a.id > b.id;
}

bool MailManager::add_mail(const Cmd::stAddMail* cmd, unsigned int length)
{
    if (!cmd)
        return false;
    // Everything is read before anything is changed, so a command the reader fails on returns
    // false and leaves the lists and counts as they were. An unknown mode still skips its counted
    // payload.
    CmdReader r(cmd, length);
    const uint8_t mode = r.u8();
    const uint8_t mailType = r.u8();
    msg::mail_info one;
    msg::mail_info_list whole;
    if (mode == Cmd::MAIL_ONE) {
        r.message(one);
    } else if (mode == Cmd::MAIL_WHOLE_LIST) {
        r.message(whole);
    } else {
        r.skipCounted();
    }
    if (!r.logFailure("[MailManager::add_mail]"))
        return false;
    if (mode == Cmd::MAIL_ONE) {
        addMailInfo(mailType, one);
    } else if (mode == Cmd::MAIL_WHOLE_LIST) {
        // A whole list replaces that type's mails and rebuilds its new count from the entries. Any
        // type other than system or private resets the battle count.
        auto it = mailList.find(mailType);
        if (it != mailList.end())
            it->second.clear();
        if (mailType == Cmd::MAIL_SYSTEM)
            newSystemMailNum = 0;
        else if (mailType == Cmd::MAIL_PRIVATE)
            newPrivateMailNum = 0;
        else
            newBattleMailNum = 0;
        for (const msg::mail_info& mail : whole.mail_list())
            addMailInfo(mailType, mail);
    }
    return true;
}

void MailManager::addMailInfo(int mailType, const msg::mail_info& mail)
{
    const mail_item item = itemOf(mailType, mail);
    const uint16_t type = uint16_t(mailType);
    std::vector<mail_item>& list = mailList[type];
    // When the limit N is reached, the earliest-added reports are erased down to N-1, so N remain
    // after the push. Battle reports are never checked for a repeated id, while other types skip
    // an id already listed.
    if (type == Cmd::MAIL_BATTLE) {
        // Only the latest reports are kept.
        if (list.size() >= MAX_BATTLE_REPORTS)
            list.erase(list.begin(), list.begin() + long(list.size() - (MAX_BATTLE_REPORTS - 1)));
    } else if (std::any_of(list.begin(), list.end(), [&item](const mail_item& m) { return m.id == item.id; })) {
        return;
    }
    list.push_back(item);
    if (item.state == 0)
        addNewMailNum(type);
}

void MailManager::refreshBadge()
{
    if (MailNumView* bar = UIManager::sharedDirector()->existing<MailNumView>("ui_playerInfo"))
        bar->updateMailNum();
}

void MailManager::addNewMailNum(uint16_t mailType)
{
    if (mailType == Cmd::MAIL_BATTLE)
        ++newBattleMailNum;
    else if (mailType == Cmd::MAIL_SYSTEM)
        ++newSystemMailNum;
    else if (mailType == Cmd::MAIL_PRIVATE)
        ++newPrivateMailNum;
    // An unknown type changes no count but still refreshes the badge.
    refreshBadge();
}

void MailManager::subNewMailNum(uint16_t mailType)
{
    if (mailType == Cmd::MAIL_SYSTEM && newSystemMailNum > 0)
        --newSystemMailNum;
    else if (mailType == Cmd::MAIL_PRIVATE && newPrivateMailNum > 0)
        --newPrivateMailNum;
    else if (mailType == Cmd::MAIL_BATTLE)
        newBattleMailNum = 0; // every report counts as seen at once
    refreshBadge();
}

// A key matches the id; for battle reports with byCreateTime set, it can also match the creation
// time. The first match in list order wins.
const mail_item* MailManager::find(uint16_t mailType, uint32_t key, bool byCreateTime) const
{
    auto list = mailList.find(mailType);
    if (list == mailList.end())
        return nullptr;
    const bool report = byCreateTime && mailType == Cmd::MAIL_BATTLE;
    for (const mail_item& mail : list->second) {
        if (idMatches(mail, key) || (report && mail.createtime == key))
            return &mail;
    }
    return nullptr;
}

mail_item* MailManager::find(uint16_t mailType, uint32_t key, bool byCreateTime)
{
    return const_cast<mail_item*>(static_cast<const MailManager*>(this)->find(mailType, key, byCreateTime));
}

void MailManager::del_mail(uint16_t mailType, uint32_t key)
{
    mail_item* mail = find(mailType, key, true);
    if (!mail)
        return;
    if (mail->state == 0)
        subNewMailNum(mail->mailType);
    std::vector<mail_item>& list = mailList[mailType];
    // The index comes from the element's address in the same vector find searched, so only that
    // mail is erased. If it was still new, its type's count drops first.
    list.erase(list.begin() + (mail - list.data()));
}

void MailManager::set_mail_gotten(uint16_t mailType, uint32_t key)
{
    if (mailType != Cmd::MAIL_SYSTEM)
        return;
    auto list = mailList.find(mailType);
    if (list == mailList.end())
        return;
    for (mail_item& mail : list->second) {
        // Only a still-new system mail that has an attachment is marked gotten, and only the first
        // one that matches.
        if (idMatches(mail, key) && mail.hasAttachment() && mail.state == 0) {
            mail.state = 1;
            subNewMailNum(mail.mailType);
            return;
        }
    }
}

void MailManager::set_mail_state_open(uint16_t mailType, uint32_t key)
{
    // Opening any battle report marks every report read and zeroes the battle count, whatever the
    // key.
    if (mailType == Cmd::MAIL_BATTLE) {
        auto reports = mailList.find(mailType);
        if (reports != mailList.end()) {
            for (mail_item& mail : reports->second)
                mail.state = 1;
        }
        subNewMailNum(Cmd::MAIL_BATTLE);
        return;
    }
    // A system mail stays new until its attachment is taken or it is deleted.
    if (mailType != Cmd::MAIL_PRIVATE)
        return;
    auto list = mailList.find(mailType);
    if (list == mailList.end())
        return;
    for (mail_item& mail : list->second) {
        if (idMatches(mail, key) && mail.state == 0) {
            mail.state = 1;
            subNewMailNum(mail.mailType);
            return;
        }
    }
}

void MailManager::sendMailOperationCmd(uint16_t mailType, uint16_t operation, uint32_t key)
{
    Cmd::stReqMailOperationCmd cmd = Cmd::makeCmd<Cmd::stReqMailOperationCmd>();
    cmd.key = key;
    cmd.mailType = uint8_t(mailType);
    cmd.operation = uint8_t(operation);
    CmdHandler::instance()->sendcmd(&cmd, sizeof(cmd));
}

void MailManager::getMailInfo(int mailType, std::vector<mail_item>& out) const
{
    auto list = mailList.find(uint16_t(mailType));
    if (list != mailList.end())
        out = list->second;
}

bool MailManager::mail_open(int mailType, uint32_t key) const
{
    auto list = mailList.find(uint16_t(mailType));
    // This is true only when a mail with this key exists and is still new.
    return list != mailList.end() && std::any_of(list->second.begin(), list->second.end(), [key](const mail_item& m) {
               return idMatches(m, key) && m.state == 0;
           });
}

void MailManager::get_mail(uint32_t key, int mailType, mail_item& out) const
{
    // out stays as it was when nothing matches, and a battle report can match by creation time.
    if (const mail_item* mail = find(uint16_t(mailType), key, true))
        out = *mail;
}

int MailManager::getTotalNewMailNum() const
{
    return int(newBattleMailNum) + int(newSystemMailNum) + int(newPrivateMailNum);
}

void MailManager::setNewMailNum(int mailType, int count)
{
    // The count is clamped to 0..65535, so -3 stores 0 and 70000 stores 65535. Other types are
    // ignored.
    const uint16_t n = uint16_t(std::max(0, std::min(count, 0xFFFF)));
    if (mailType == Cmd::MAIL_SYSTEM)
        newSystemMailNum = n;
    else if (mailType == Cmd::MAIL_PRIVATE)
        newPrivateMailNum = n;
    else if (mailType == Cmd::MAIL_BATTLE)
        newBattleMailNum = n;
}
