// The player's mail: one list per mail type (1 system, 2 private, 3 battle
// reports), the counts of new mails the player bar's badge shows, and the
// mail operation request. Main thread only.
#ifndef PLAYER_MAILMANAGER_H
#define PLAYER_MAILMANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MailCmd.h"
#include "Singleton.h"
#include "message.pb.h"

struct item_data {
    uint32_t itemid = 0;
    uint16_t itemtype = 0;
    uint16_t itemnum = 0;
};

struct mail_item {
    uint64_t id = 0;
    uint16_t state = 0; // 0 new, 1 done (opened or taken)
    uint64_t fromid = 0;
    std::string fromname;
    uint16_t mailType = 0; // the type the command filed it under
    std::string text;
    uint32_t money = 0;
    uint32_t gold = 0;
    uint32_t createtime = 0;
    uint32_t battlevalue = 0;
    uint16_t battleresult = 0;
    uint32_t rankchange = 0;
    uint16_t flevel = 0;
    std::vector<item_data> items;

    bool hasAttachment() const { return money != 0 || gold != 0 || !items.empty(); }
};

// The mail screen's order: newest first, then the greater id.
bool comp_mail_sort(const mail_item& a, const mail_item& b);

class MailManager : public Dod::Singleton<MailManager> {
public:
    enum { MAX_BATTLE_REPORTS = 20 };

    // Command 10058, read within its length; false when it was dropped.
    bool add_mail(const Cmd::stAddMail* cmd, unsigned int length);
    void addMailInfo(int mailType, const msg::mail_info& mail);
    void addNewMailNum(uint16_t mailType);
    void subNewMailNum(uint16_t mailType);

    // The answers to the operations (10066).
    void del_mail(uint16_t mailType, uint32_t key);
    void set_mail_gotten(uint16_t mailType, uint32_t key);
    void set_mail_state_open(uint16_t mailType, uint32_t key);

    // Request 10065.
    void sendMailOperationCmd(uint16_t mailType, uint16_t operation, uint32_t key);

    // Replaces out with that type's list; leaves it when the type has none.
    void getMailInfo(int mailType, std::vector<mail_item>& out) const;
    // A new mail of that type under that id.
    bool mail_open(int mailType, uint32_t key) const;
    // The first mail of the key (battle reports: by creation time too); out
    // unchanged when none.
    void get_mail(uint32_t key, int mailType, mail_item& out) const;
    int getTotalNewMailNum() const;
    // Sets the new-mail count of type 1 to 3 (others are ignored), as a whole
    // list of that type would.
    void setNewMailNum(int mailType, int count);

    std::map<uint16_t, std::vector<mail_item>> mailList;
    uint16_t newBattleMailNum = 0;
    uint16_t newSystemMailNum = 0;
    uint16_t newPrivateMailNum = 0;

private:
    // The first mail of the type matching the key, or null.
    mail_item* find(uint16_t mailType, uint32_t key, bool byCreateTime);
    const mail_item* find(uint16_t mailType, uint32_t key, bool byCreateTime) const;
    static void refreshBadge();
};

#endif
