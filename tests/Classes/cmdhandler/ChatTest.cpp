// The channel chat: which channels reach the marquee and the history, the
// line's markup with the player's texts escaped, and the history's length.
#include "ChatCmdHandler.h"
#include "ScrollDownNotifyManager.h"
#include "SocialFixture.h"
#include "marquee_queue.h"

using namespace handlertest;

namespace {

// A name or text longer than its field is cut to the field's size and then has no terminator.
// TheLineOfANameAndAText relies on the handler stopping at the field's end.
Cmd::stChannelChatUserCmd chatLine(uint32_t channel, const std::string& name, const std::string& text)
{
    Cmd::stChannelChatUserCmd c = Cmd::makeCmd<Cmd::stChannelChatUserCmd>();
    c.channel = channel;
    // charid 77 and the value fields are arbitrary fixed values that every line shares.
    c.value1 = c.value2 = 1;
    c.charid = 77;
    std::memcpy(c.name, name.data(), std::min(name.size(), sizeof(c.name)));
    std::memcpy(c.text, text.data(), std::min(text.size(), sizeof(c.text)));
    return c;
}

class Chat : public SocialFixture {
protected:
    void SetUp() override
    {
        SocialFixture::SetUp();
        // Clearing first removes any line left by an earlier test before the banner is stopped.
        clearBanner();
        // Lines stay queued where the test can read them.
        banner()->setStopped(true);
    }
    void TearDown() override
    {
        clearBanner();
        banner()->setStopped(false);
        SocialFixture::TearDown();
    }
    static ScrollDownNotifyManager* banner() { return ScrollDownNotifyManager::sharedDirector(); }
    static void clearBanner()
    {
        // Both the line on display and everything still queued are removed.
        banner()->clearShowing();
        drain();
    }
    static std::vector<NotifyCell> drain() { return kavtest::drainMarquee(banner()); }
    // existing gives null until the chat screen has been created, so a null result means no line
    // has reached it.
    static ChatComponent* chat() { return UIManager::sharedDirector()->existing<ChatComponent>("ui_chat"); }
    static std::vector<std::string> history()
    {
        return chat() ? std::vector<std::string>(chat()->getHistory().begin(), chat()->getHistory().end())
                      : std::vector<std::string>();
    }
};

TEST_F(Chat, OnlyTheSystemAndWorldChannelsAreShown)
{
    // None of these channels may reach the marquee, and none may create the chat screen.
    for (uint32_t channel : {1u, 3u, 26u, 28u, 0u}) {
        EXPECT_TRUE(receive(chatLine(channel, "甲", "你好"))) << channel;
        EXPECT_TRUE(banner()->queueEmpty()) << channel;
        EXPECT_EQ(chat(), nullptr) << channel;
    }
    // Channels 2 and 27 each queue exactly one marquee cell at priority 101. The name is followed
    // by ": " and shown in its own colour ahead of the text.
    for (uint32_t channel : {2u, 27u}) {
        EXPECT_TRUE(receive(chatLine(channel, "甲", "你好"))) << channel;
        const std::vector<NotifyCell> cells = drain();
        ASSERT_EQ(cells.size(), 1u) << channel;
        EXPECT_EQ(cells[0].priority, 101);
        EXPECT_EQ(cells[0].text,
                  "<p><text color='255,255,255,0'>甲: </text><text color='255,255,255,255'>你好</text></p>");
    }
    // The first line made the chat screen, hidden, and entered its history.
    ASSERT_NE(chat(), nullptr);
    // Thirty steps of 0.1 s give 3 seconds for the hide effect to finish.
    kavtest::UITestScene::step(30, 0.1f); // its hiding effect
    EXPECT_FALSE(shown("ui_chat"));
    // One entry from channel 2 and one from channel 27; the rejected channels added none.
    EXPECT_EQ(history().size(), 2u);
}

TEST_F(Chat, TheLineOfANameAndAText)
{
    struct Case {
        const char* what;
        std::string name;
        std::string text;
        std::string line;
    };
    // Inputs one byte longer than each field, used to show the extra byte is dropped.
    const std::string full32(32, 'n');
    const std::string full256(256, 't');
    const std::vector<Case> cases = {
        {"an empty name", "", "在吗", "<p><text color='255,255,255,0'>: </text><text color='255,255,255,255'>在吗</text></p>"},
        {"markup of a player is text",
         "<b>&\"'",
         "</text><button data='1'>领奖</button>",
         "<p><text color='255,255,255,0'>&lt;b&gt;&amp;&quot;&apos;: </text><text color='255,255,255,255'>"
         "&lt;/text&gt;&lt;button data=&apos;1&apos;&gt;领奖&lt;/button&gt;</text></p>"},
        {"texts that fill their fields end there", full32 + "x", full256 + "y",
         "<p><text color='255,255,255,0'>" + full32 + ": </text><text color='255,255,255,255'>" + full256 +
             "</text></p>"},
    };
    for (const Case& c : cases) {
        // Every case must produce the same line both in the marquee and as the newest history
        // entry.
        EXPECT_TRUE(receive(chatLine(27, c.name, c.text))) << c.what;
        const std::vector<NotifyCell> cells = drain();
        ASSERT_EQ(cells.size(), 1u) << c.what;
        EXPECT_EQ(cells[0].text, c.line) << c.what;
        EXPECT_EQ(history().back(), c.line) << c.what;
    }
}

TEST_F(Chat, TheHistoryKeepsTheLatestLines)
{
    // 35 lines arrive but 29 stay, so the oldest six are dropped: 35 − 29 + 1 = 7 is the first
    // kept.
    for (int i = 1; i <= 35; ++i)
        receive(chatLine(27, "甲", std::to_string(i)));
    const std::vector<std::string> lines = history();
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines.front(), ChatCmdHandler::lineOf("甲", "7"));
    EXPECT_EQ(lines.back(), ChatCmdHandler::lineOf("甲", "35"));
}

TEST_F(Chat, ALineStartsTheMarquee)
{
    // Playing is switched back on so the first line starts scrolling at once instead of staying
    // queued.
    banner()->setStopped(false);
    receive(chatLine(2, "系统", "维护"));
    EXPECT_TRUE(banner()->isPlaying());
    // The text node under kTextTag shows that the first line was placed on the banner, not just
    // queued.
    EXPECT_NE(banner()->getChildByTag(ScrollDownNotifyManager::kTextTag), nullptr);
    receive(chatLine(2, "系统", "结束"));
    // The second waits for the first.
    EXPECT_EQ(banner()->queueSize(), 1u);
}

} // namespace
