// The connection's own replies about notices and the bare answers.
#include "ReplyFixture.h"
#include "ScrollDownNotifyManager.h"
#include "ScrollNotifyManager.h"

using namespace handlertest;

namespace {

class NoticeReplies : public ReplyFixture {
protected:
    static ScrollDownNotifyManager* banner() { return ScrollDownNotifyManager::sharedDirector(); }
    // Pops every queued entry so each test sees only its own notice and leaves the banner queue
    // empty for the next.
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
    // Byte 6 is read as the priority. The text follows the fixed command and, with no zero byte,
    // is read to the end of the buffer.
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
            // Fills everything after the id with 0xAB, so a 10069 or 10108 of any length and
            // content must be accepted.
            Bytes cmd(6 + extra, 0xAB);
            std::memcpy(cmd.data(), &id, 2);
            EXPECT_TRUE(receive(cmd)) << id << " + " << extra;
        }
    }
}

} // namespace
