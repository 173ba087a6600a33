// The connection's own replies about mail, notices and the bare answers.
#include "ReplyFixture.h"
#include "ScrollDownNotifyManager.h"
#include "ScrollNotifyManager.h"

using namespace handlertest;

namespace {

// Builds a mail whose text and creation time follow from its id: id 3 gives text "信3" and
// createtime 1003. Money defaults to 0, so only the mails given 50 carry an attachment.
msg::mail_info mail(uint64_t id, uint32_t money = 0)
{
    msg::mail_info m;
    m.set_id(id);
    m.set_text("信" + std::to_string(id));
    m.set_money(money);
    m.set_createtime(1000 + uint32_t(id));
    return m;
}

class MailReplies : public ReplyFixture {
protected:
    // Packs every mail into one list behind an stAddMail head in whole-list mode. withMessage
    // turns the head and the list into the bytes the tests receive.
    static Bytes mailList(uint8_t type, std::initializer_list<msg::mail_info> mails)
    {
        msg::mail_info_list list;
        for (const msg::mail_info& m : mails)
            *list.add_mail_list() = m;
        Cmd::stAddMail head = Cmd::makeCmd<Cmd::stAddMail>();
        head.mode = Cmd::MAIL_WHOLE_LIST;
        head.mailType = type;
        return withMessage(head, list);
    }
    // The same head in single-mail mode, carrying one mail instead of a list.
    static Bytes oneMail(uint8_t type, const msg::mail_info& m)
    {
        Cmd::stAddMail head = Cmd::makeCmd<Cmd::stAddMail>();
        head.mode = Cmd::MAIL_ONE;
        head.mailType = type;
        return withMessage(head, m);
    }
    static Cmd::stReturnMailOperationCmd operation(uint16_t type, uint16_t op, uint32_t key)
    {
        Cmd::stReturnMailOperationCmd c = Cmd::makeCmd<Cmd::stReturnMailOperationCmd>();
        c.mailType = type;
        c.operation = op;
        c.key = key;
        return c;
    }
    // Counts the mails stored under a type by having getMailInfo fill a fresh vector.
    static size_t mailsOf(int type)
    {
        std::vector<mail_item> out;
        MailManager::instance()->getMailInfo(type, out);
        return out.size();
    }
    // The dynamic_cast yields null if the registered "ui_mail" screen is not a MailComponent.
    static MailComponent* mailScreen() { return dynamic_cast<MailComponent*>(screen("ui_mail")); }
};

TEST_F(MailReplies, MailIsStoredAndTheOpenScreenRedrawn)
{
    EXPECT_TRUE(receive(mailList(Cmd::MAIL_SYSTEM, {mail(1, 50), mail(2)})));
    EXPECT_EQ(mailsOf(Cmd::MAIL_SYSTEM), 2u);
    EXPECT_EQ(Calls::count("mail.update"), 0) << "no screen: stored only";
    createHidden("ui_mail");
    // The log is cleared after createHidden, so calls made while building the hidden screen don't
    // count as updates.
    Calls::log().clear();
    EXPECT_TRUE(receive(oneMail(Cmd::MAIL_PRIVATE, mail(3))));
    EXPECT_EQ(Calls::count("mail.update"), 0) << "hidden: stored only";
    show("ui_mail");
    // The baseline is taken after show, so that only the update caused by mail 4 is compared.
    const int updates = Calls::count("mail.update");
    EXPECT_TRUE(receive(oneMail(Cmd::MAIL_PRIVATE, mail(4))));
    EXPECT_EQ(mailsOf(Cmd::MAIL_PRIVATE), 2u);
    EXPECT_EQ(Calls::count("mail.update"), updates + 1);
}

TEST_F(MailReplies, OperationsChangeTheStoreThenTheScreenAndItsPlace)
{
    ASSERT_TRUE(receive(mailList(Cmd::MAIL_SYSTEM, {mail(1, 50), mail(2), mail(5)})));
    ASSERT_TRUE(receive(mailList(Cmd::MAIL_PRIVATE, {mail(3), mail(4)})));
    struct Case {
        const char* what;
        uint16_t type, op;
        uint32_t key;
        bool shown;
        size_t systemLeft, privateLeft;
        std::vector<int> reminders;
        std::vector<std::string> screenCalls;
    };
    // The cases run in order against one store, so the counts carry over. Deleting system mail 2
    // leaves 2 of 3. Deleting private mail 3 leaves 1. The final hidden deletion of key 5 leaves
    // only system mail 1. Op 2 (attachment taken) and op 4 (opened) keep the count.
    const Case cases[] = {
        {"attachment taken", 1, 2, 1, true, 3, 2, {}, {"mail.update", "mail.offset 2"}},
        {"system mail deleted: no reminder", 1, 3, 2, true, 2, 2, {}, {"mail.update", "mail.offset 3"}},
        {"private mail deleted", 2, 3, 3, true, 2, 1, {27}, {"mail.update", "mail.offset 3"}},
        {"opened", 2, 4, 4, true, 2, 1, {}, {"mail.update", "mail.offset 4"}},
        {"unknown operation: redrawn only", 1, 9, 5, true, 2, 1, {}, {"mail.update", "mail.offset 9"}},
        {"hidden screen left alone", 1, 3, 5, false, 1, 1, {}, {}},
    };
    for (const Case& c : cases) {
        if (c.shown)
            show("ui_mail");
        else
            UIManager::sharedDirector()->hide("ui_mail");
        Calls::log().clear();
        reminders.clear();
        // The offset is read before each reply. Only a deletion (op 3) on a shown screen moves
        // savedOffset.y, by 160; every other case leaves it where it was.
        const float offset = mailScreen()->savedOffset.y;
        EXPECT_TRUE(receive(operation(c.type, c.op, c.key))) << c.what;
        EXPECT_EQ(mailsOf(Cmd::MAIL_SYSTEM), c.systemLeft) << c.what;
        EXPECT_EQ(mailsOf(Cmd::MAIL_PRIVATE), c.privateLeft) << c.what;
        EXPECT_EQ(reminders, c.reminders) << c.what;
        EXPECT_EQ(Calls::log(), c.screenCalls) << c.what;
        EXPECT_EQ(mailScreen()->savedOffset.y - offset, c.shown && c.op == 3 ? 160.0f : 0.0f) << c.what;
    }
    std::vector<mail_item> system;
    MailManager::instance()->getMailInfo(Cmd::MAIL_SYSTEM, system);
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].id, 1u);
    EXPECT_EQ(system[0].state, 1) << "its attachment was taken";
}

TEST_F(MailReplies, NewMailIsAnnouncedForFlagOneOnly)
{
    // Flags 0 and 2 are received and ignored; only flag 1 adds reminder 28, so exactly one
    // reminder is left.
    for (uint16_t flag : {0, 2, 1}) {
        Cmd::stNotifyNewMail notice = Cmd::makeCmd<Cmd::stNotifyNewMail>();
        notice.flag = flag;
        EXPECT_TRUE(receive(notice));
    }
    EXPECT_EQ(reminders, std::vector<int>{28});
}

class NoticeReplies : public ReplyFixture {
protected:
    static ScrollDownNotifyManager* banner() { return ScrollDownNotifyManager::sharedDirector(); }
    // Pops until the queue is empty, so notices left from elsewhere can't sit at the front.
    static void emptyBanner()
    {
        while (!banner()->queueEmpty())
            banner()->popFront();
    }
};

TEST_F(NoticeReplies, ServerNoticeGoesToTheBanner)
{
    emptyBanner();
    Bytes notice = bytesOf(Cmd::makeCmd<Cmd::stMessNotify>());
    // Byte 6 is set to 101, and the test expects the banner entry's priority to be 101.
    notice[6] = 101;
    const std::string text = "停服维护";
    notice.insert(notice.end(), text.begin(), text.end()); // no zero byte: to the end
    EXPECT_TRUE(receive(notice));
    ASSERT_FALSE(banner()->queueEmpty());
    EXPECT_EQ(banner()->front().priority, 101);
    EXPECT_EQ(banner()->front().text, ScrollNotifyManager::markupOf(text));
    emptyBanner();
}

TEST_F(NoticeReplies, BareAnswersAreTakenWhateverTheirLength)
{
    for (size_t extra : {0u, 1u, 7u, 300u}) {
        for (uint16_t id : {uint16_t(10069), uint16_t(10108)}) {
            // Each answer is 6 bytes plus a tail of 0xAB filler. Its first two bytes are
            // overwritten with the id in native byte order, and both ids must be accepted whatever
            // the tail length, from 0 up to 300.
            Bytes cmd(6 + extra, 0xAB);
            std::memcpy(cmd.data(), &id, 2);
            EXPECT_TRUE(receive(cmd)) << id << " + " << extra;
        }
    }
}

} // namespace
