// The mails. For now the unread counts that the player bar's badge shows.
#ifndef PLAYER_MAILMANAGER_H
#define PLAYER_MAILMANAGER_H

#include "Singleton.h"

class MailManager : public Dod::Singleton<MailManager> {
public:
    enum { kMailTypes = 3 }; // 1 system mail, 2 private mail, 3 battle report

    // The sum of the three unread counts.
    int getTotalNewMailNum() const { return m_newMailNum[0] + m_newMailNum[1] + m_newMailNum[2]; }
    // Types outside 1 to 3 are ignored.
    void setNewMailNum(int type, int count)
    {
        if (type >= 1 && type <= kMailTypes)
            m_newMailNum[type - 1] = count;
    }

private:
    int m_newMailNum[kMailTypes] = {};
};

#endif
