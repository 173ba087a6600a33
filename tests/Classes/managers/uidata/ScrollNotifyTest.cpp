// Server notices (command 10067) read from their bytes onto the banner, world notices to the
// chat, and the stop a battle puts on the banner and the ticker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "ScrollDownNotifyManager.h"
#include "marquee_queue.h"
#include "ScrollNotifyManager.h"
#include "ScrollUpNotifyManager.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "log_capture.h"
#include "ui_test_scene.h"

using kavtest::UITestScene;

namespace {

// The bytes of a notice: id 10067, a time stamp, the type, then the text as given (the caller
// adds the terminator or leaves it out).
std::string notice(int32_t type, const std::string& text)
{
    // The header is six bytes: the command id 10067 low byte first, then four time-stamp bytes.
    // The type follows in four bytes, also low byte first, so type 101 becomes 101,0,0,0 and type
    // -1 becomes four 0xFF bytes. A command therefore needs ten bytes before its text starts.
    std::string b = { (char)(10067 & 0xFF), (char)(10067 >> 8), 1, 2, 3, 4 };
    for (int i = 0; i < 4; ++i)
        b += (char)((uint32_t)type >> (8 * i));
    return b + text;
}

// Views the byte string as the command struct without copying, so the string must outlive every
// use of the returned pointer.
const Cmd::stMessNotify* asNotice(const std::string& bytes)
{
    return reinterpret_cast<const Cmd::stMessNotify*>(bytes.data());
}

class ScrollNotifyTest : public testing::Test {
protected:
    // The managers are process-wide singletons, so each test first undoes what an earlier test
    // left behind. That means replaying any stop, detaching both marquees, and clearing their
    // showing and queued notices before attaching them to this test's scene.
    void SetUp() override
    {
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({ std::string(KAV_SOURCE_DIR) + "/Resources/" });
        UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_chat");
        kavtest::FakeScreenHooks::reset();
        notices()->replay();
        for (NotifyMarquee* m : { (NotifyMarquee*)banner(), (NotifyMarquee*)ScrollUpNotifyManager::sharedDirector() }) {
            m->removeFromParentAndCleanup(true);
            m->clearShowing();
            while (!m->queueEmpty())
                m->popFront();
        }
        banner()->init(m_scene.scene());
        ScrollUpNotifyManager::sharedDirector()->init(m_scene.scene());
        // Records every line pushed to the chat as "screen name:markup", so tests can check both
        // where a notice went and what it said.
        notices()->setChatHook([this](UICompoment* chat, const std::string& markup) {
            m_chatLines.push_back(chat->getUIName() + ":" + markup);
        });
    }
    void TearDown() override
    {
        notices()->setChatHook(nullptr);
        UICompomentCreater::clearCreators();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    }

    static ScrollNotifyManager* notices() { return ScrollNotifyManager::instance(); }
    static ScrollDownNotifyManager* banner() { return ScrollDownNotifyManager::sharedDirector(); }

    static std::vector<NotifyCell> drain() { return kavtest::drainMarquee(banner()); }

    UITestScene m_scene;
    std::vector<std::string> m_chatLines;
};

TEST_F(ScrollNotifyTest, TypesGivePrioritiesAndTheTextIsWrapped)
{
    struct Case {
        int type;
        int priority;
    } cases[] = { { 1, 100 }, { 100, 100 }, { 101, 101 }, { 102, 102 }, { 5, 0 }, { 0, 0 }, { -1, 0 }, { 103, 0 } };
    // Types 1 and 100 share priority 100, and 101 and 102 keep their own number. Every other type,
    // including negative ones and 103, gets priority 0. The wrapped text is the same whatever the
    // type.
    for (const Case& c : cases) {
        const std::string bytes = notice(c.type, std::string("<text>维护</text>") + '\0');
        notices()->addNotifyToQueue(asNotice(bytes), bytes.size());
        std::vector<NotifyCell> cells = drain();
        ASSERT_EQ(1u, cells.size()) << c.type;
        EXPECT_EQ(c.priority, cells[0].priority) << c.type;
        EXPECT_EQ("<p><text color='255,255,255,0'>公告: </text><text>维护</text></p>", cells[0].text);
    }
}

TEST_F(ScrollNotifyTest, TheTextIsReadOnlyWithinTheCommand)
{
    // Bytes after the terminator are not the notice's.
    std::string bytes = notice(100, std::string("ab") + '\0' + "junk");
    notices()->addNotifyToQueue(asNotice(bytes), bytes.size());
    // No terminator: cut at the command's end (the buffer holds more beyond it).
    std::string cut = notice(100, "cdXYZ");
    // Passing a length three bytes short leaves "XYZ" outside the command, so only "cd" may be
    // read.
    notices()->addNotifyToQueue(asNotice(cut), cut.size() - 3);
    // Header and type only: an empty text.
    std::string empty = notice(100, "");
    notices()->addNotifyToQueue(asNotice(empty), empty.size());
    std::vector<NotifyCell> cells = drain();
    ASSERT_EQ(3u, cells.size());
    std::vector<std::string> texts;
    // Adding 7, the length of "</text>", skips the "公告: " prefix label, leaving the notice text
    // and the closing tag. Sorting removes any reliance on the order in which equal-priority cells
    // drain.
    for (const NotifyCell& c : cells)
        texts.push_back(c.text.substr(c.text.find("</text>") + 7));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ((std::vector<std::string>{ "</p>", "ab</p>", "cd</p>" }), texts);

    // Shorter than the type: nothing queued, one log line.
    kavtest::LogCapture log;
    // Eight bytes is two short of the ten the header and type need.
    std::string shortCmd = notice(100, "").substr(0, 8);
    notices()->addNotifyToQueue(asNotice(shortCmd), shortCmd.size());
    notices()->addNotifyToQueue(nullptr, 100);
    EXPECT_TRUE(banner()->queueEmpty());
    // The short command and the null command together must yield exactly one line with this tag,
    // and neither may queue anything.
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("[ScrollNotifyManager::addNotifyToQueue]"));
}

TEST_F(ScrollNotifyTest, WorldNoticesAlsoGoToTheChatOnceItExists)
{
    const std::string first = notice(102, std::string("<text>一</text>") + '\0');
    notices()->addNotifyToQueue(asNotice(first), first.size());
    UIManager* screens = UIManager::sharedDirector();
    ASSERT_NE(nullptr, screens->getUICompomentPtrByName("ui_chat")); // made now, hidden
    // Lets the chat screen finish hiding before the test checks its state.
    UITestScene::step(60); // its hide motion
    EXPECT_FALSE(screens->isShow("ui_chat"));
    EXPECT_TRUE(m_chatLines.empty()); // this line does not reach it

    const std::string second = notice(102, std::string("<text>二</text>") + '\0');
    notices()->addNotifyToQueue(asNotice(second), second.size());
    const std::string other = notice(100, std::string("<text>三</text>") + '\0');
    notices()->addNotifyToQueue(asNotice(other), other.size());
    ASSERT_EQ(1u, m_chatLines.size());
    EXPECT_EQ("ui_chat:" + ScrollNotifyManager::markupOf("<text>二</text>"), m_chatLines[0]);
    // The two world notices and the plain one all reach the banner, while only the second world
    // notice reaches the chat.
    EXPECT_EQ(3u, banner()->queueSize()); // every notice goes to the banner too
}

TEST_F(ScrollNotifyTest, StopEmptiesBothMarqueesAndReplayStartsThemAgain)
{
    const std::string a = notice(100, std::string("<text>a</text>") + '\0');
    notices()->addNotifyToQueue(asNotice(a), a.size());
    notices()->addNotifyToQueue(asNotice(a), a.size());
    notices()->play();
    EXPECT_TRUE(banner()->isPlaying());
    NotifyCell tick;
    tick.text = "ticker";
    ScrollUpNotifyManager::sharedDirector()->addUpNotifyToQueue(tick);
    EXPECT_TRUE(ScrollUpNotifyManager::sharedDirector()->isPlaying());

    // Both marquees lose their displayed nodes and the banner stops playing.
    notices()->stop(); // a battle starts
    EXPECT_EQ(0u, banner()->getChildrenCount());
    EXPECT_EQ(0u, ScrollUpNotifyManager::sharedDirector()->getChildrenCount());
    EXPECT_FALSE(banner()->isPlaying());
    notices()->addNotifyToQueue(asNotice(a), a.size());
    UITestScene::step(1, 0);
    // Running the scene while stopped must not make the banner's poll show the notice queued after
    // the stop.
    UITestScene::step(6, 0.5f); // the poll keeps still while stopped
    EXPECT_EQ(0u, banner()->getChildrenCount());
    // A plain play does not undo a stop, so nothing shows and both queued notices stay queued.
    notices()->play();
    EXPECT_EQ(0u, banner()->getChildrenCount());
    EXPECT_EQ(2u, banner()->queueSize());

    // Replay restarts the banner, which shows one notice on its text node and leaves the other
    // queued.
    notices()->replay(); // the battle ended
    EXPECT_TRUE(banner()->isPlaying());
    EXPECT_NE(nullptr, banner()->getChildByTag(ScrollDownNotifyManager::kTextTag));
    EXPECT_EQ(1u, banner()->queueSize());
}

} // namespace
