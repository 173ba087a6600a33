// The mail, chat, friends and hub screens' tests: the dialogs' fixture (real controllers,
// sample bundle, one ordered log of shows, hides, sends and reminders) with a fixed server
// clock and helpers to fill the mail and friend stores.
#ifndef KAV_TEST_SOCIALSCREENFIXTURE_H
#define KAV_TEST_SOCIALSCREENFIXTURE_H

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "FriendManager.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "MailManager.h"

namespace socialtest {

using handlertest::Bytes;

const uint32_t kNow = 1800000000; // the server clock of every test

class SocialScreenTest : public dialogtest::DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        MailManager::destroyInstance();
        FriendManager::destroyInstance();
        GameTime::instance()->setClock([] { return time_t(kNow); });
        GameTime::instance()->initTimestamp();
        ASSERT_EQ(GameTime::instance()->getTimestamp(), kNow) << "no offset before a time command";
    }
    void TearDown() override
    {
        GameTime::instance()->setClock(nullptr);
        MailManager::destroyInstance();
        FriendManager::destroyInstance();
        DialogFixture::TearDown();
    }

    static msg::mail_info mail(uint64_t id, uint32_t created, uint32_t state = 0)
    {
        msg::mail_info m;
        m.set_id(id);
        m.set_createtime(created);
        m.set_state(state);
        m.set_fromid(900 + id);
        m.set_fromname("寄件人" + std::to_string(id));
        m.set_text("正文" + std::to_string(id));
        return m;
    }
    static void file(int type, const std::vector<msg::mail_info>& mails)
    {
        for (const msg::mail_info& m : mails)
            MailManager::instance()->addMailInfo(type, m);
    }
    static msg::relation_data_cell relation(uint32_t id, const std::string& name, uint32_t state, uint32_t online,
                                            uint32_t level = 10)
    {
        msg::relation_data_cell r;
        r.set_friendid(id);
        r.set_friendname(name);
        r.set_state(state);
        r.set_online_time(online);
        r.set_level(level);
        return r;
    }
    template <class T>
    static T* screen(const char* name)
    {
        return UIManager::sharedDirector()->existing<T>(name);
    }
    static void settle() { kavtest::UITestScene::step(40); }
    // The sends so far, emptied.
    std::vector<Bytes> takeSent()
    {
        std::vector<Bytes> s;
        s.swap(net->sent);
        return s;
    }
};

} // namespace socialtest

#endif
