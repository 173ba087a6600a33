// The gift card exchange: the prompt put back on every show and sent as it stands, the 32-byte
// limit counted in bytes, and no code in the log.
#include "EventScreenFixture.h"

#include "GiftCardExchangeComponent.h"
#include "INS_TextInput.h"
#include "UI_giftexchange.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// Each test shows the exchange screen through ui() and then reads the events that the fixture
// records for every show, hide and network command.
class GiftCardTest : public eventtest::EventScreenTest {
protected:
    GiftCardExchangeComponent* showExchange()
    {
        ui()->show("ui_giftexchange", 0, nullptr, true);
        return screen<GiftCardExchangeComponent>("ui_giftexchange");
    }
    static INS_TextInput* input(GiftCardExchangeComponent* s)
    {
        return s->getLayout()->getMc_searchbar()->getChildTextInput("txt_input");
    }
    static INS_UISprite* searchButton(GiftCardExchangeComponent* s)
    {
        INS_UIContainer* search = s->getLayout()->getMc_searchbar()->getChildContainerByName("mc_search");
        return search ? search->getUIChildByName("mc_search") : nullptr;
    }
    // Builds the command expected for a sent code: the code is padded with NUL bytes to 34 bytes
    // and hex-encoded, so the 15-byte prompt gets 19 NULs. Only call it with codes of at most 32
    // bytes, because 34 - code.size() is unsigned.
    static std::string padded(const std::string& code)
    {
        std::string bytes = code + std::string(34 - code.size(), '\0');
        return "cmd 10190 " + kavtest::hexOf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
};

TEST_F(GiftCardTest, CodesUpToThirtyTwoBytesAreSent)
{
    // Captures log output for the whole test, so the end of the test can check that no entered
    // code was ever written out.
    kavtest::LogCapture logs;
    GiftCardExchangeComponent* s = showExchange();
    ASSERT_NE(nullptr, s);
    // Each of these ten characters takes 3 bytes in UTF-8, so the limit is judged on bytes and not
    // on characters.
    const std::string ten = "一二三四五六七八九十";
    struct Case {
        std::string code;
        bool sent;
    } cases[] = {
        {"请输入卡号", true}, // the prompt as it stands: 15 bytes
        {std::string(32, 'K'), true},
        {std::string(33, 'K'), false},
        {ten, true},          // 30 bytes
        {ten + "一", false},  // 33 bytes
        {"", false},
    };
    for (const Case& c : cases) {
        input(s)->setText(c.code.c_str());
        // Drops the events caused by setText, so that got holds only what the search touch
        // produced.
        takeEvents();
        touch(s, searchButton(s));
        const std::vector<std::string> got = takeEvents();
        if (c.sent) {
            EXPECT_EQ(got, std::vector<std::string>{padded(c.code)}) << c.code.size();
        } else {
            EXPECT_TRUE(got.empty()) << c.code.size();
        }
    }
    // The first command sent is for the prompt case, the first case sent.
    ASSERT_EQ(net->sent.front().size(), 40u);
    // The empty code is skipped because an empty string would be found in every log line.
    for (const Case& c : cases)
        if (!c.code.empty()) {
            EXPECT_EQ(logs.countContaining(c.code), 0) << "a code reached the log";
        }
}

TEST_F(GiftCardTest, ThePromptComesBackOnEveryShow)
{
    GiftCardExchangeComponent* s = showExchange();
    EXPECT_STREQ(input(s)->getText(), "请输入卡号");
    input(s)->setText("ABC");
    takeEvents();
    touch(s, s->getLayout()->getChildContainerByName("mc_close")->getUIChildByName("btn_close"));
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"hide ui_giftexchange"});
    // s is kept from the first show, so this check relies on a second show reusing the same
    // component.
    showExchange();
    EXPECT_STREQ(input(s)->getText(), "请输入卡号");
}

} // namespace
