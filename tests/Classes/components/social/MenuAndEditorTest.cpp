// The command menu over mails and players, and the private message editor: which buttons
// each kind offers, what each sends (byte for byte), its refusals, and the editor's counter.
#include <cstring>

#include "MailSecondComponent.h"
#include "MainCharacter.h"
#include "PrivateMsgComponent.h"
#include "SocialScreenFixture.h"
#include "UI_mail_secondcommond.h"
#include "UI_mail_sendmail.h"

using namespace socialtest;
using namespace zuz1000;

namespace {

class Menu : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        PlayerBaseInfo* me = MainCharacter::instance()->getPlayerBaseInfo();
        me->name = "测试玩家";
        // Friend 77 shares its id with the private letter's sender, so adding that sender from the
        // mail menu is refused as already known.
        me->level = 18; // friend limit 38
        msg::mail_info unclaimed = mail(11, kNow - 9);
        unclaimed.set_money(500);
        msg::mail_info claimed = mail(12, kNow - 8, 1);
        file(Cmd::MAIL_SYSTEM, {unclaimed, claimed});
        msg::mail_info letter = mail(0x21, kNow - 7);
        letter.set_fromid(77);
        file(Cmd::MAIL_PRIVATE, {letter});
        msg::mail_info won = mail(31, kNow - 6, 1);
        won.set_battleresult(1);
        msg::mail_info lost = mail(32, kNow - 5, 1);
        lost.set_fromid(0x700000066ULL);
        lost.set_fromname("掠夺者");
        file(Cmd::MAIL_BATTLE, {won, lost});
        FriendManager* f = FriendManager::instance();
        f->add_friend(relation(41, "老友", 2, 0xFFFFFFFFu, 20));
        f->add_friend(relation(42, "求友", 1, 100, 999)); // a level without a table row
        f->add_friend(relation(77, "写信人", 2, 100, 5));
    }
    // The same screen is shown again for each call, so kind, target and name are replaced on every
    // show. The events of the show itself are drained here, so press() returns only what a button
    // caused.
    MailSecondComponent* openMenu(int kind, uint64_t target, const std::string& name = "")
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(kind);
        para->setUInt64Param(target);
        para->setStringparam(name);
        UIManager::sharedDirector()->show("ui_mail_secondcommond", 29, para, true);
        settle();
        takeEvents();
        return screen<MailSecondComponent>("ui_mail_secondcommond");
    }
    static UI_mail_secondcommond_mc_button0* button(MailSecondComponent* menu, int b)
    {
        // Buttons are looked up by the names mc_button0 to mc_button6 inside the command
        // container, so b must be below MailSecondComponent::BUTTONS.
        return static_cast<UI_mail_secondcommond_mc_button0*>(
            menu->getLayout()->getMc_commond()->getChildContainerByName("mc_button" + std::to_string(b)));
    }
    // Each button: its caption, or "-" when hidden.
    static std::vector<std::string> buttons(MailSecondComponent* menu)
    {
        std::vector<std::string> out;
        for (int b = 0; b < MailSecondComponent::BUTTONS; ++b) {
            UI_mail_secondcommond_mc_button0* btn = button(menu, b);
            out.push_back(btn->isVisible() ? btn->getTxt_buttonname()->getString() : "-");
        }
        return out;
    }
    std::vector<std::string> press(MailSecondComponent* menu, int b)
    {
        tapOn(button(menu, b));
        settle();
        return takeEvents();
    }
};

// Kinds as the cases use them: 1 system mail, 2 private mail, 3 battle report, 4 friend, 5 friend
// request, 6 found player. Each case checks the title, then all seven captions, then the exact
// events of one press, either a command with its payload hex, a reminder id, or a hide and show
// pair.
TEST_F(Menu, EachKindItsButtonsAndWhatTheySend)
{
    struct Case {
        const char* what;
        int kind;
        uint64_t target;
        const char* name;
        const char* title;
        std::vector<std::string> captions;
        int pressed;
        std::vector<std::string> events;
    };
    const std::string hide = "hide ui_mail_secondcommond", editor = "show ui_mail_sendmail";
    // Battle reports (kind 3) are found by creation time rather than by id: kNow - 6 selects the
    // won report, id 31, whose title falls back to the fixture's sender name "寄件人31". The oneself
    // case passes id 54, not the player's id, so its refusal (reminder 82) can only come from the
    // matching name.
    const Case cases[] = {
        {"system mail: claim", 1, 11, "", "系统邮件", {"-", "领   取", "-", "-", "-", "删   除", "-"}, 1,
         {"cmd 10065 0b0000000102"}},
        {"system mail: delete unclaimed", 1, 11, "", "系统邮件", {"-", "领   取", "-", "-", "-", "删   除", "-"}, 5,
         {"reminder 84"}},
        {"claimed mail: claim again", 1, 12, "", "系统邮件", {"-", "领   取", "-", "-", "-", "删   除", "-"}, 1,
         {"reminder 81"}},
        {"claimed mail: delete", 1, 12, "", "系统邮件", {"-", "领   取", "-", "-", "-", "删   除", "-"}, 5,
         {"cmd 10065 0c0000000103"}},
        {"private mail: write back", 2, 0x21, "", "寄件人33", {"-", "发送私信", "-", "加为好友", "-", "删   除", "-"},
         1, {hide, editor}},
        {"private mail: the sender is already a friend", 2, 0x21, "", "寄件人33",
         {"-", "发送私信", "-", "加为好友", "-", "删   除", "-"}, 3, {"reminder 83"}},
        {"private mail: delete", 2, 0x21, "", "寄件人33", {"-", "发送私信", "-", "加为好友", "-", "删   除", "-"}, 5,
         {"cmd 10065 210000000203"}},
        {"won report: no revenge", 3, kNow - 6, "", "寄件人31", {"发送私信", "-", "加为好友", "-", "-", "-", "删   除"}, 6,
         {"cmd 10065 fad1496b0303"}},
        {"lost report: add the plunderer (low 32 bits)", 3, kNow - 5, "", "掠夺者",
         {"发送私信", "-", "加为好友", "-", "复   仇", "-", "删   除"}, 2, {"cmd 10076 6600000000000000"}},
        {"lost report: revenge", 3, kNow - 5, "", "掠夺者", {"发送私信", "-", "加为好友", "-", "复   仇", "-", "删   除"}, 4,
         {"reminder 43"}},
        {"friend: delete", 4, 41, "", "老友", {"-", "发送私信", "-", "-", "-", "删   除", "-"}, 5,
         {"cmd 10081 290000000000000002"}},
        {"request: accept, a level without a row", 5, 42, "", "求友", {"-", "发送私信", "-", "接受申请", "-", "删   除", "-"}, 3,
         {"cmd 10078 2a00000000000000" "01" "2600" "0000"}},
        {"request: delete", 5, 42, "", "求友", {"-", "发送私信", "-", "接受申请", "-", "删   除", "-"}, 5,
         {"cmd 10081 2a0000000000000001"}},
        {"found player: add", 6, 53, "青山客", "青山客", {"-", "加为好友", "-", "-", "-", "发送私信", "-"}, 1,
         {"cmd 10076 3500000000000000"}},
        {"found player: oneself by name", 6, 54, "测试玩家", "测试玩家", {"-", "加为好友", "-", "-", "-", "发送私信", "-"}, 1,
         {"reminder 82"}},
        {"found player: write", 6, 53, "青山客", "青山客", {"-", "加为好友", "-", "-", "-", "发送私信", "-"}, 5,
         {hide, editor}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailSecondComponent* menu = openMenu(c.kind, c.target, c.name);
        EXPECT_EQ(std::string(menu->getLayout()->getMc_commond()->getTxt_name()->getString()), c.title);
        EXPECT_EQ(buttons(menu), c.captions);
        EXPECT_EQ(press(menu, c.pressed), c.events);
        // Closes any editor the press opened, so the next case starts with only the menu shown.
        UIManager::sharedDirector()->hide("ui_mail_sendmail");
        settle();
    }
}

TEST_F(Menu, TheEditorGetsTheSenderOrTheFriend)
{
    // The lost report's sender id does not fit in 32 bits. Button 0 is "发送私信" for kind 3, so the
    // editor must receive the full 64-bit id and the plunderer's name.
    openMenu(3, kNow - 5);
    press(screen<MailSecondComponent>("ui_mail_secondcommond"), 0);
    UIComponentPara* para = screen<UICompoment>("ui_mail_sendmail")->getComponentParam();
    EXPECT_EQ(para->getUInt64Param(), 0x700000066ULL);
    EXPECT_EQ(para->getStringParam(), "掠夺者");
    EXPECT_EQ(std::string(screen<PrivateMsgComponent>("ui_mail_sendmail")->getLayout()->getTxt_name()->getString()),
              "掠夺者");
    UIManager::sharedDirector()->hide("ui_mail_sendmail");
    settle();
    // For a friend (kind 4) the write button is index 1, and the editor gets the friend's id and
    // name from the friend store.
    openMenu(4, 41);
    press(screen<MailSecondComponent>("ui_mail_secondcommond"), 1);
    para = screen<UICompoment>("ui_mail_sendmail")->getComponentParam();
    EXPECT_EQ(para->getUInt64Param(), 41u);
    EXPECT_EQ(para->getStringParam(), "老友");
}

TEST_F(Menu, AFailedLookupOffersNothingOfTheLastShow)
{
    // A successful lookup comes first, so the following failed one must clear that target rather
    // than keep it.
    MailSecondComponent* menu = openMenu(4, 41);
    ASSERT_TRUE(menu->hasTarget());
    // A player no list holds: no buttons, and a press reaches nobody.
    menu = openMenu(4, 4040);
    EXPECT_FALSE(menu->hasTarget());
    EXPECT_EQ(buttons(menu), std::vector<std::string>(7, "-"));
    EXPECT_TRUE(logs.countContaining("[MailSecondComponent::onShow]kind 4: nothing found for 4040") == 1);
    for (int b = 0; b < MailSecondComponent::BUTTONS; ++b) {
        // Each of the seven buttons is pressed straight through the touch handler, bypassing
        // visibility, so even a hidden button must send nothing when no target was found.
        menu->onTouchEndCompoment(button(menu, b), nullptr, nullptr);
        EXPECT_TRUE(takeEvents().empty()) << b;
    }
    // Called directly, the delete still builds a command, taking the target from the current
    // show's parameters.
    menu->do_delete_friend();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"cmd 10081 c80f00000000000002"})
        << "the id of this show, never the last one's";
    // A mail that is gone: the same.
    menu = openMenu(1, 999);
    EXPECT_EQ(buttons(menu), std::vector<std::string>(7, "-"));
}

TEST_F(Menu, ElsewhereClosesAndOtherKindsChangeNothing)
{
    MailSecondComponent* menu = openMenu(1, 11);
    // Kind 9 is none of the handled kinds: the menu keeps the system mail title from the previous
    // show.
    menu = openMenu(9, 11);
    EXPECT_EQ(std::string(menu->getLayout()->getMc_commond()->getTxt_name()->getString()), "系统邮件");
    // The point (20, 20) lies outside the menu, and the tap only hides the menu: no command goes
    // out.
    scene->tap(20, 20);
    settle();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"hide ui_mail_secondcommond"});
    EXPECT_TRUE(net->sent.empty());
}

class Editor : public SocialScreenTest {
protected:
    PrivateMsgComponent* openEditor(uint64_t receiver, const std::string& name)
    {
        UIComponentPara* para = new UIComponentPara();
        // The int parameter 1 is all these tests use; the receiver id and name select the
        // addressee.
        para->setIntParam(1);
        para->setUInt64Param(receiver);
        para->setStringparam(name);
        UIManager::sharedDirector()->show("ui_mail_sendmail", 39, para, true);
        settle();
        takeEvents();
        return screen<PrivateMsgComponent>("ui_mail_sendmail");
    }
    static cocos2d::extension::CCEditBox* box(PrivateMsgComponent* e) { return e->getLayout()->getTxt_input(); }
    static std::string counter(PrivateMsgComponent* e) { return e->getLayout()->getTxt_number()->getString(); }
};

TEST_F(Editor, TheCommandByteForByte)
{
    PrivateMsgComponent* editor = openEditor(0x0102030405060708ULL, "收信人");
    EXPECT_EQ(std::string(box(editor)->getText()), "点击输入内容");
    EXPECT_EQ(counter(editor), "0/40");
    // The untouched prompt is sent as it is.
    tapOn(editor->getLayout()->getMc_send());
    settle();
    ASSERT_EQ(net->sent.size(), 1u);
    const Bytes& b = net->sent[0];
    // Layout traced by the checks below: the command as uint16 at 0, the receiver at 6 to 14, the
    // value 2 at 14, the name in 16 to 48, a zero byte at 48, the text in 49 to 305 (256 bytes),
    // and 12 zero bytes from 305 to 317.
    ASSERT_EQ(b.size(), 317u);
    EXPECT_EQ(handlertest::read<uint16_t>(b, 0), 10064);
    EXPECT_EQ(handlertest::read<uint64_t>(b, 6), 0x0102030405060708ULL);
    EXPECT_EQ(handlertest::read<uint16_t>(b, 14), 2);
    Bytes name(b.begin() + 16, b.begin() + 48);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.data())), "收信人");
    EXPECT_EQ(b[48], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[49])), "点击输入内容");
    for (size_t i = 49 + std::strlen("点击输入内容"); i < 317; ++i)
        ASSERT_EQ(b[i], 0) << i;
    // A successful send closes the editor.
    EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_mail_sendmail"));

    // A 32-byte name fills the field without a NUL; a long text is cut at 256 bytes.
    net->sent.clear();
    const std::string longName(40, 'n');
    // The 40-byte name is longer than the 32-byte field, so only its first 32 bytes are sent.
    editor = openEditor(0, longName);
    std::string text;
    for (int i = 0; i < 90; ++i)
        text += "字"; // 270 bytes
    box(editor)->setText(text.c_str());
    editor->sendPrivateMsg();
    ASSERT_EQ(net->sent.size(), 1u);
    const Bytes& c = net->sent[0];
    EXPECT_EQ(handlertest::read<uint64_t>(c, 6), 0u) << "the feedback box";
    EXPECT_EQ(std::string(c.begin() + 16, c.begin() + 48), std::string(32, 'n'));
    EXPECT_EQ(c[48], 0);
    // Each "字" takes 3 bytes, so 256 bytes hold 85 whole characters plus the first byte of the
    // 86th: the text is cut by bytes, not by characters.
    EXPECT_EQ(std::string(c.begin() + 49, c.begin() + 305), text.substr(0, 256));
    for (size_t i = 305; i < 317; ++i)
        ASSERT_EQ(c[i], 0) << i;
}

TEST_F(Editor, ThePromptTheEmptyTextAndTheCounter)
{
    PrivateMsgComponent* editor = openEditor(5, "甲");
    // The box takes its own touches (editing); the screen hears of the touch as well.
    editor->onTouchEndCompoment(editor->getLayout()->getTxt_input(), nullptr, nullptr);
    EXPECT_EQ(std::string(box(editor)->getText()), "") << "the prompt goes on the first touch";
    // The tap on send is not followed by settle(), so net->sent can only show a send made during
    // the tap itself. The direct sendPrivateMsg() below shows that the refusal raises reminder 96.
    tapOn(editor->getLayout()->getMc_send());
    EXPECT_TRUE(net->sent.empty()) << "an empty box sends nothing";
    takeEvents();
    editor->sendPrivateMsg();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 96"});
    EXPECT_TRUE(net->sent.empty());

    // Typed one key at a time, pasted, deleted; clamped above only.
    struct Step {
        const char* text;
        const char* counter;
    };
    // These counters follow the count the editor keeps across successive changes, not the length
    // of the current text: clearing "ab中文字" shows 2/40, not 0/40.
    const Step typed[] = {{"a", "1/40"}, {"ab", "2/40"}, {"ab中", "3/40"}, {"ab", "2/40"},
                          {"ab中文字", "5/40"}, {"", "2/40"}};
    for (const Step& s : typed) {
        editor->editBoxTextChanged(box(editor), s.text);
        EXPECT_EQ(counter(editor), s.counter) << s.text;
    }
    // Pasting "ab" at once counts nothing, so deleting one of them goes below zero.
    editor = openEditor(5, "甲");
    editor->editBoxTextChanged(box(editor), "ab");
    EXPECT_EQ(counter(editor), "0/40");
    editor->editBoxTextChanged(box(editor), "a");
    EXPECT_EQ(counter(editor), "-1/40");
    editor->editBoxTextChanged(box(editor), "");
    std::string many;
    editor = openEditor(5, "甲");
    for (int i = 0; i < 50; ++i) {
        many += "字";
        // Fifty single-character additions: the label stops at 40/40 while getCharCount() keeps
        // counting to 50.
        editor->editBoxTextChanged(box(editor), many);
    }
    EXPECT_EQ(counter(editor), "40/40");
    EXPECT_EQ(editor->getCharCount(), 50);
    // Typed text stays on a second touch.
    box(editor)->setText("写好的");
    // A touch on a box that already holds text other than the prompt leaves the text alone.
    editor->onTouchEndCompoment(editor->getLayout()->getTxt_input(), nullptr, nullptr);
    EXPECT_EQ(std::string(box(editor)->getText()), "写好的");
}

} // namespace
