// The world chat panel: the input filter, the 10180 it sends, the history of 29 lines and
// other players' texts shown as text.
#include "CCScrollMediaText.h"
#include "ChatCmdHandler.h"
#include "ChatComponent.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UI_communication.h"

using namespace socialtest;
using namespace zuz1000;

namespace {

// Drives the real chat component through the social fixture. Its helpers open the panel and read
// back what the rich-text view drew.
class ChatScreen : public SocialScreenTest {
protected:
    // Shows the panel and settles the scene so the component is built, then fetches it by its
    // screen name.
    ChatComponent* open()
    {
        UIManager::sharedDirector()->show("ui_chat", 100, nullptr, false);
        settle();
        return screen<ChatComponent>("ui_chat");
    }
    // Collects, in child order, only the direct children of the media text that are paragraphs. A
    // view with no children array yields an empty list.
    static std::vector<CCMediaParagraph*> paragraphs(ChatComponent* chat)
    {
        std::vector<CCMediaParagraph*> out;
        cocos2d::CCArray* children = chat->getView()->getMediaText()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (CCMediaParagraph* p = dynamic_cast<CCMediaParagraph*>(children->objectAtIndex(i)))
                out.push_back(p);
        return out;
    }
    static int paragraphCount(ChatComponent* chat) { return int(paragraphs(chat).size()); }
    // The labels' texts of a node, in child order.
    static std::string labelsOf(cocos2d::CCNode* node)
    {
        std::string all;
        if (cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
            all += label->getString();
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            all += labelsOf(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
        return all;
    }
    // Each paragraph's text ends with a newline, so a search string without one cannot match
    // across two paragraphs.
    static std::string paragraphText(ChatComponent* chat)
    {
        std::string all;
        for (CCMediaParagraph* p : paragraphs(chat))
            all += labelsOf(p) + "\n";
        return all;
    }
};

// Each case's label names what its input holds. Only ASCII and ideographs survive, and a broken
// UTF-8 sequence is dropped whole instead of leaving stray bytes behind.
TEST_F(ChatScreen, TheFilterKeepsAsciiAndIdeographsOnly)
{
    const struct {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"Latin, space, CJK, U+FF01", "ab 中文\xEF\xBC\x81", "ab 中文"},
        {"U+3001 and U+3002 only", "\xE3\x80\x81\xE3\x80\x82", ""},
        {"the ends of the range", "\xE4\xB8\x80\xE9\xBE\xA0\xE9\xBE\xA1", "\xE4\xB8\x80\xE9\xBE\xA0"},
        {"two- and four-byte characters", "\xC3\xA9x\xF0\x9F\x98\x80y", "xy"},
        {"a stray continuation byte", "a\x80" "b\xBF", "ab"},
        {"a lead byte cut short", "a\xE4\xB8", "a"},
        {"markup characters are plain ASCII", "<button>&", "<button>&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatComponent::filterString(c.in), c.out) << c.what;
    // 300 bytes of ASCII: 255 kept; 100 ideographs (300 bytes): 85 whole ones, 255 bytes.
    EXPECT_EQ(ChatComponent::filterString(std::string(300, 'x')), std::string(255, 'x'));
    std::string ideographs;
    for (int i = 0; i < 100; ++i)
        ideographs += "字";
    EXPECT_EQ(ChatComponent::filterString(ideographs), ideographs.substr(0, 255));
    // With a leading "a", 1 + 84 × 3 = 253 bytes fit. An 85th ideograph would make 256 bytes, over
    // the 255 limit, so it is dropped whole rather than cut.
    EXPECT_EQ(ChatComponent::filterString("a" + ideographs).size(), 253u) << "never half a character";
}

TEST_F(ChatScreen, SendingTheWorldLineByteForByte)
{
    // The id is set before the panel opens and is read back from the sent message as an eight-byte
    // value at offset 22.
    MainCharacter::instance()->getPlayerBaseInfo()->charid = 0x1122334455667788ULL;
    ChatComponent* chat = open();
    UI_communication* layout = chat->getLayout();
    EXPECT_FALSE(layout->getMc_page1()->isVisible());
    EXPECT_FALSE(layout->getBtn_voice()->isVisible());
    EXPECT_EQ(std::string(layout->getTxt_input()->getPlaceHolder()), "输入聊天内容");
    // Empty: nothing.
    tapOn(layout->getChildButtonByName("btn_accept"));
    EXPECT_TRUE(net->sent.empty());
    layout->getTxt_input()->setText("hi 你好\xEF\xBC\x81");
    tapOn(layout->getChildButtonByName("btn_accept"));
    ASSERT_EQ(net->sent.size(), 1u);
    const Bytes& b = net->sent[0];
    // The message is 335 bytes in all. The checks below pin the fields at offsets 0, 6, 10, 14, 18
    // and 22, a zero name from 36 to 67, and the text from 68.
    ASSERT_EQ(b.size(), 335u);
    EXPECT_EQ(handlertest::read<uint16_t>(b, 0), 10180);
    EXPECT_EQ(handlertest::read<uint32_t>(b, 6), 27u);
    EXPECT_EQ(handlertest::read<uint32_t>(b, 10), 1u);
    EXPECT_EQ(handlertest::read<uint32_t>(b, 14), 1u);
    EXPECT_EQ(handlertest::read<uint32_t>(b, 18), 0u);
    EXPECT_EQ(handlertest::read<uint64_t>(b, 22), 0x1122334455667788ULL);
    for (size_t i = 36; i < 68; ++i)
        ASSERT_EQ(b[i], 0) << "no name: " << i;
    // Reading from offset 68 as a C string stops at the first zero byte. The next loop proves that
    // zero sits right after the nine text bytes (3 ASCII + 2 × 3).
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[68])), "hi 你好");
    // Every byte from 77 through 323 must be zero, so the text field is zero-padded after the
    // text.
    for (size_t i = 68 + 9; i < 324; ++i)
        ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(std::string(layout->getTxt_input()->getText()), "") << "cleared after sending";
    // Only punctuation: an empty text still goes out.
    layout->getTxt_input()->setText("\xE3\x80\x81\xE3\x80\x82");
    tapOn(layout->getChildButtonByName("btn_accept"));
    ASSERT_EQ(net->sent.size(), 2u);
    EXPECT_EQ(net->sent[1][68], 0);
    EXPECT_TRUE(chat->getHistory().empty()) << "an own line shows only when the server sends it back";
}

TEST_F(ChatScreen, TheThirtiethLineDropsTheOldest)
{
    // The first line creates the screen and is kept, as the chat handler makes it.
    ASSERT_TRUE(receive(handlertest::PlayerGateway::chatLine(27, 5, "甲", "第1句")));
    // Receiving the line builds the chat component even though the panel stays hidden.
    settle();
    ChatComponent* chat = screen<ChatComponent>("ui_chat");
    ASSERT_NE(nullptr, chat);
    EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_chat"));
    ASSERT_EQ(chat->getHistory().size(), 1u);
    for (int i = 2; i <= 30; ++i)
        chat->addChatMsg(ChatCmdHandler::lineOf("甲", "第" + std::to_string(i) + "句"));
    ASSERT_EQ(chat->getHistory().size(), 29u);
    EXPECT_EQ(chat->getHistory().front(), ChatCmdHandler::lineOf("甲", "第2句"));
    EXPECT_EQ(paragraphCount(chat), 30) << "the view keeps 30 until rebuilt";
    // Opening the panel rebuilds the view from the history, which drops the extra paragraph.
    open();
    EXPECT_EQ(paragraphCount(chat), 29);
    // Hiding and reopening keeps the same component and its history, and leaves the input empty.
    UIManager::sharedDirector()->hide("ui_chat");
    settle();
    open();
    EXPECT_EQ(chat->getHistory().size(), 29u);
    EXPECT_EQ(std::string(chat->getLayout()->getTxt_input()->getText()), "");
}

TEST_F(ChatScreen, MarkupInATextIsShownAsText)
{
    ChatComponent* chat = open();
    // Both the sender's name and the text carry markup characters that must reach the labels
    // unchanged.
    ASSERT_TRUE(receive(handlertest::PlayerGateway::chatLine(27, 5, "<button>", "<button>点我</button> & <p>")));
    const std::string shown = paragraphText(chat);
    // The name is drawn followed by a colon and a space.
    EXPECT_NE(shown.find("<button>: "), std::string::npos) << shown;
    EXPECT_NE(shown.find("<button>点我</button> & <p>"), std::string::npos) << shown;
    EXPECT_EQ(paragraphCount(chat), 1);
    // A world notice is finished markup and is not escaped again.
    chat->addChatMsg("<p><text color='255,255,255,0'>公告: </text><text>维护</text></p>");
    EXPECT_NE(paragraphText(chat).find("公告: 维护"), std::string::npos);
}

} // namespace
