// The mail mirror: the lists by type, the new-mail counts behind the badge,
// the operations' answers, the screen's order and the operation request.
#include <algorithm>

#include "SocialFixture.h"

using namespace handlertest;

namespace {

// Builds one mail record with every omitted field at 0. State 0 is the one the counts treat as
// new; state 1 is stored but not counted.
msg::mail_info mailOf(uint64_t id, uint32_t state = 0, uint32_t createtime = 0, uint32_t money = 0)
{
    msg::mail_info m;
    m.set_id(id);
    m.set_state(state);
    m.set_createtime(createtime);
    m.set_money(money);
    return m;
}

// Lays out an 8-byte head: the command id in the first two bytes in host order, bytes 2 to 5 zero,
// the mode at 6 and the mail type at 7. withMessage then appends the body, which the length test
// below reads as a u32 size at offset 8 followed by the body from offset 12.
Bytes addMailCmd(uint8_t mode, uint8_t type, const google::protobuf::MessageLite& body)
{
    Bytes head(8, 0);
    const uint16_t id = Cmd::stAddMail::cmd_id;
    std::memcpy(head.data(), &id, 2);
    head[6] = mode;
    head[7] = type;
    return PlayerGateway::withMessage(head, body);
}

class Mail : public SocialFixture {
protected:
    // Returns the ids of one type's list in stored order, so the checks also pin down the order in
    // which mails were kept.
    std::vector<uint64_t> ids(int type)
    {
        std::vector<mail_item> list;
        mail()->getMailInfo(type, list);
        std::vector<uint64_t> out;
        for (const mail_item& m : list)
            out.push_back(m.id);
        return out;
    }
    // The order is system, private, battle, then the total, which in these tests equals the sum of
    // the three, e.g. 1 + 1 + 0 = 2.
    std::vector<int> counts()
    {
        return {mail()->newSystemMailNum, mail()->newPrivateMailNum, mail()->newBattleMailNum,
                mail()->getTotalNewMailNum()};
    }
    // Starts from state 99 so that a key get_mail does not find reads as 99. The tables use 99 for
    // a mail that is gone, which holds only while get_mail leaves its output untouched on a miss.
    uint16_t stateOf(int type, uint32_t key)
    {
        mail_item m;
        m.state = 99;
        mail()->get_mail(key, type, m);
        return m.state;
    }
    // Passes the whole buffer size, so add_mail can refuse a command whose stated body runs past
    // the bytes it was given.
    bool add(const Bytes& cmd)
    {
        return mail()->add_mail(reinterpret_cast<const Cmd::stAddMail*>(cmd.data()), unsigned(cmd.size()));
    }
};

TEST_F(Mail, StoringAndCounting)
{
    mail()->addMailInfo(1, mailOf(1));
    mail()->addMailInfo(1, mailOf(1, 0, 5)); // the same id: ignored, not counted
    mail()->addMailInfo(1, mailOf(2, 1));    // done already: stored, not counted
    mail()->addMailInfo(2, mailOf(1));       // other type, own list
    mail()->addMailInfo(4, mailOf(3));       // a type without a count
    EXPECT_EQ(ids(1), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(ids(2), (std::vector<uint64_t>{1}));
    EXPECT_EQ(ids(4), (std::vector<uint64_t>{3}));
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 0, 2}));
    mail_item first;
    // Key 1 of type 1 yields createtime 0, so the first of the two mails with id 1 is the one
    // kept. mailType is filled from the list's type.
    mail()->get_mail(1, 1, first);
    EXPECT_EQ(first.createtime, 0u);
    EXPECT_EQ(first.mailType, 1);

    // Battle reports: no duplicate check, the latest 20 kept.
    for (uint64_t id = 1; id <= 25; ++id)
        mail()->addMailInfo(3, mailOf(id % 22 + 1, 0, uint32_t(id)));
    // The ids run 2, 3, ... 22, 1, 2, 3, 4 as id % 22 + 1 wraps, so ids 2 to 4 arrive twice and
    // are all kept. createtime is the loop counter 1 to 25, and keeping the last 20 leaves
    // createtimes 6 to 25.
    std::vector<mail_item> reports;
    mail()->getMailInfo(3, reports);
    ASSERT_EQ(reports.size(), 20u);
    EXPECT_EQ(reports.front().createtime, 6u);
    EXPECT_EQ(reports.back().createtime, 25u);
    // All 25 were counted as new, including the five that were pushed out of the list.
    EXPECT_EQ(mail()->newBattleMailNum, 25);

    // A whole list empties its type and counts afresh.
    msg::mail_info_list list;
    *list.add_mail_list() = mailOf(7);
    *list.add_mail_list() = mailOf(8, 1);
    *list.add_mail_list() = mailOf(9);
    // The list for type 2 replaces the single mail with id 1. Only 7 and 9 are new, hence a count
    // of 2.
    ASSERT_TRUE(add(addMailCmd(Cmd::MAIL_WHOLE_LIST, 2, list)));
    EXPECT_EQ(ids(2), (std::vector<uint64_t>{7, 8, 9}));
    EXPECT_EQ(mail()->newPrivateMailNum, 2);
    // An empty whole list clears the 20 reports and resets the battle count from 25 to 0.
    ASSERT_TRUE(add(addMailCmd(Cmd::MAIL_WHOLE_LIST, 3, msg::mail_info_list())));
    EXPECT_TRUE(ids(3).empty());
    EXPECT_EQ(mail()->newBattleMailNum, 0);
    // One mail; another mode changes nothing.
    ASSERT_TRUE(add(addMailCmd(Cmd::MAIL_ONE, 2, mailOf(10))));
    // Mode 7 is still accepted and returns true, though mail 11 is never stored.
    ASSERT_TRUE(add(addMailCmd(7, 2, mailOf(11))));
    EXPECT_EQ(ids(2), (std::vector<uint64_t>{7, 8, 9, 10}));
    // The message's own type is not the list's.
    msg::mail_info typed = mailOf(12);
    typed.set_type(3);
    // The mail says type 3 but goes to list 1, the type carried at byte 7 of the head.
    ASSERT_TRUE(add(addMailCmd(Cmd::MAIL_ONE, 1, typed)));
    EXPECT_EQ(ids(1), (std::vector<uint64_t>{1, 2, 12}));
}

TEST_F(Mail, ACommandPastItsEndChangesNothing)
{
    msg::mail_info_list list;
    *list.add_mail_list() = mailOf(7);
    *list.add_mail_list() = mailOf(8);
    const Bytes whole = addMailCmd(Cmd::MAIL_WHOLE_LIST, 2, list);
    // Every prefix of the command, from no bytes up to one short of the whole, must be refused.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes shorter(whole.begin(), whole.begin() + long(cut));
        // An empty cut is given one zero byte so the buffer handed to add is never empty.
        if (shorter.empty())
            shorter.push_back(0);
        EXPECT_FALSE(add(shorter)) << cut;
    }
    Bytes lying = whole;
    // whole.size() - 12 is the real body size, so the head now claims one byte more than follows
    // it.
    const uint32_t more = uint32_t(whole.size() - 12 + 1);
    std::memcpy(lying.data() + 8, &more, 4);
    EXPECT_FALSE(add(lying));
    // None of the refused commands stored a mail or moved a count.
    EXPECT_TRUE(mail()->mailList.empty());
    EXPECT_EQ(mail()->getTotalNewMailNum(), 0);
}

TEST_F(Mail, OperationAnswers)
{
    struct Case {
        const char* what;
        int type;
        std::vector<msg::mail_info> mails;
        std::function<void()> op;
        std::vector<uint16_t> states; // of the mails, in order; 99 when gone
        int count;                    // the type's new mails after
    };
    // Each helper returns a closure capturing type and key by value, so a case's operation runs
    // only after that case's mails are added.
    const auto del = [](int type, uint32_t key) { return [=] { mail()->del_mail(uint16_t(type), key); }; };
    const auto take = [](int type, uint32_t key) { return [=] { mail()->set_mail_gotten(uint16_t(type), key); }; };
    const auto open = [](int type, uint32_t key) { return [=] { mail()->set_mail_state_open(uint16_t(type), key); }; };
    msg::mail_info withItem = mailOf(2);
    withItem.add_itemdata()->set_itemid(3001);
    const std::vector<Case> cases = {
        {"taking from a system mail with coins", 1, {mailOf(1, 0, 0, 50), mailOf(2)}, take(1, 1), {1, 0}, 1},
        {"taking from a system mail with an item", 1, {mailOf(1), withItem}, take(1, 2), {0, 1}, 1},
        {"taking from a system mail without attachment", 1, {mailOf(1), mailOf(2)}, take(1, 1), {0, 0}, 2},
        {"taking from a private mail", 2, {mailOf(1, 0, 0, 50)}, take(2, 1), {0}, 1},
        {"opening a system mail without attachment", 1, {mailOf(1), mailOf(2)}, open(1, 2), {0, 0}, 2},
        {"opening a system mail with an attachment", 1, {mailOf(1, 0, 0, 9)}, open(1, 1), {0}, 1},
        {"opening a private mail", 2, {mailOf(1), mailOf(2)}, open(2, 2), {0, 1}, 1},
        {"opening an opened private mail", 2, {mailOf(1, 1), mailOf(2)}, open(2, 1), {1, 0}, 1},
        {"opening one report opens all", 3, {mailOf(1), mailOf(2), mailOf(3, 1)}, open(3, 77), {1, 1, 1}, 0},
        {"deleting a new private mail", 2, {mailOf(1), mailOf(2)}, del(2, 1), {99, 0}, 1},
        {"deleting an opened private mail", 2, {mailOf(1, 1), mailOf(2)}, del(2, 1), {99, 0}, 1},
        {"deleting a report by its time", 3, {mailOf(1, 0, 500), mailOf(2, 0, 600)}, del(3, 600), {0, 99}, 0},
        // Not found by its low half either way, and still counted: not deleted.
        {"a key past 32 bits names nothing", 2, {mailOf((uint64_t(1) << 32) | 5)}, del(2, 5), {99}, 1},
        {"a key of no mail", 2, {mailOf(1)}, del(2, 9), {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case on a fresh manager, so lists and counts from the previous case do not
        // carry over.
        MailManager::destroyInstance();
        std::vector<uint32_t> keys;
        for (const msg::mail_info& m : c.mails) {
            mail()->addMailInfo(c.type, m);
            // Reports are keyed by createtime, or by the id's low 32 bits when createtime is 0;
            // other types use the id's low 32 bits. For example, mailOf(2, 0, 600) in type 3 has
            // key 600, and id (1 << 32) | 5 in type 2 has key 5.
            keys.push_back(c.type == 3 ? m.createtime() ? m.createtime() : uint32_t(m.id()) : uint32_t(m.id()));
        }
        c.op();
        std::vector<uint16_t> states;
        for (uint32_t key : keys)
            states.push_back(stateOf(c.type, key));
        EXPECT_EQ(states, c.states);
        const int count = c.type == 1 ? mail()->newSystemMailNum
                          : c.type == 2 ? mail()->newPrivateMailNum
                                        : mail()->newBattleMailNum;
        EXPECT_EQ(count, c.count);
    }
}

// 10066: mail type (u16) at 6, operation (u16) at 8, mail id (u32) at 10.
TEST_F(Mail, AnOpenedSystemMailStaysNewUntilDeleted)
{
    mail()->addMailInfo(1, mailOf(2));
    mail()->addMailInfo(2, mailOf(2));
    // Operation 4 on system mail 2 leaves its state at 0 and every count as it was.
    ASSERT_TRUE(receive(wire({le16(10066), le32(0), le16(1), le16(4), le32(2)})));
    EXPECT_EQ(stateOf(1, 2), 0);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 0, 2}));
    // The same operation on private mail 2 sets its state to 1, which is why the private count is
    // 0 at the end.
    ASSERT_TRUE(receive(wire({le16(10066), le32(0), le16(2), le16(4), le32(2)})));
    EXPECT_EQ(stateOf(2, 2), 1);
    // Operation 3 removes the system mail, and only then does the system count drop to 0.
    ASSERT_TRUE(receive(wire({le16(10066), le32(0), le16(1), le16(3), le32(2)})));
    EXPECT_EQ(stateOf(1, 2), 99);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Mail, CountsNeverGoBelowZeroAndTheBadgeFollows)
{
    show("ui_playerInfo");
    Calls::log().clear();
    // Subtracting from a count that is already 0 leaves it at 0, for each of the three types.
    mail()->subNewMailNum(1);
    mail()->subNewMailNum(2);
    mail()->subNewMailNum(3);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
    // Four badge calls: one for each of the three subtractions and one for the first add. The
    // duplicate id neither counts nor refreshes the badge.
    mail()->addMailInfo(2, mailOf(4));
    mail()->addMailInfo(2, mailOf(4));
    EXPECT_EQ(Calls::count("updateMailNum"), 4);
    // The open and take rules only apply to a new mail of that key.
    EXPECT_TRUE(mail()->mail_open(2, 4));
    EXPECT_FALSE(mail()->mail_open(2, 5));
    EXPECT_FALSE(mail()->mail_open(1, 4));
    mail()->set_mail_state_open(2, 4);
    EXPECT_FALSE(mail()->mail_open(2, 4));
}

TEST_F(Mail, TheScreensOrder)
{
    std::vector<mail_item> list(4);
    const std::pair<uint64_t, uint32_t> mails[] = {{1, 100}, {5, 300}, {3, 300}, {2, 200}};
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].id = mails[i].first;
        list[i].createtime = mails[i].second;
    }
    // Newer createtime comes first, and on equal times the larger id comes first, so {5, 300}
    // sorts before {3, 300}.
    std::sort(list.begin(), list.end(), comp_mail_sort);
    std::vector<uint64_t> order;
    for (const mail_item& m : list)
        order.push_back(m.id);
    EXPECT_EQ(order, (std::vector<uint64_t>{5, 3, 2, 1}));
    // An element must not sort before itself, which std::sort needs from its comparator.
    EXPECT_FALSE(comp_mail_sort(list[0], list[0]));
}

TEST_F(Mail, TheOperationRequest)
{
    mail()->sendMailOperationCmd(3, Cmd::MAILOP_DELETE, 0x01020304);
    ASSERT_EQ(net->sent.size(), 1u);
    const Bytes& b = net->sent[0];
    // A 12-byte request: the key is read as a u32 at offset 6, and the last two bytes are each
    // expected to be 3.
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(idOf(b), 10065);
    EXPECT_EQ(read<uint32_t>(b, 6), 0x01020304u);
    EXPECT_EQ(b[10], 3);
    EXPECT_EQ(b[11], 3);
}

} // namespace
