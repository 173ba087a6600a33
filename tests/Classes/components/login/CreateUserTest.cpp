// Character creation: the create command's bytes, and the screen's name, buttons and hide.
#include "CreateUserComponent.h"
#include "LoginFixture.h"
#include "UI_3to1.h"

using namespace logintest;

namespace {

class CreateUserTest : public LoginScreenTest {
protected:
    CreateUserComponent* showCreate()
    {
        ui()->show("ui_3to1", 0, nullptr, true);
        return screen<CreateUserComponent>("ui_3to1");
    }
};

// The name field is 32 bytes and is cut only between whole characters. Eleven 3-byte characters
// make 33 bytes, so the 11th goes and 30 remain. "a" plus eleven keeps 1 + 30 = 31 bytes. "ab"
// plus eleven keeps 2 + 30 = 32. With 4-byte characters, "x" plus eight keeps 1 + 28 = 29, because
// an 8th character would reach 33.
TEST_F(CreateUserTest, TheNameTakesAtMost32BytesOfWholeCharacters)
{
    const std::string zhong = "\xe4\xb8\xad";        // 3 bytes
    const std::string grin = "\xf0\x9f\x98\x80";     // 4 bytes
    std::string eleven, eight;
    for (int i = 0; i < 11; ++i)
        eleven += zhong;
    for (int i = 0; i < 8; ++i)
        eight += grin;
    struct Case {
        std::string name;
        std::string sent; // the field's bytes up to its end or first zero
    };
    const Case cases[] = {
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(32, 'b'), std::string(32, 'b')},       // fills the field, no zero
        {std::string(40, 'c'), std::string(32, 'c')},
        {eleven, eleven.substr(0, 30)},                      // 33 bytes: the 11th character goes whole
        {"a" + eleven, "a" + eleven.substr(0, 30)},
        {"ab" + eleven, "ab" + eleven.substr(0, 30)},        // 32 bytes fit exactly
        {eight + "x", eight},                                // 4-byte characters
        {"x" + eight, "x" + eight.substr(0, 28)},
        {"", ""},
    };
    for (const Case& c : cases) {
        // createCommand is static, so the bytes are checked without showing any screen.
        const Cmd::stCreateNewRoleUserCmd cmd = CreateUserComponent::createCommand(c.name);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&cmd);
        // The 2 id bytes, 4 zero bytes and the 32-byte name at offset 6 make 6 + 32 = 38 bytes.
        EXPECT_EQ(38u, sizeof(cmd));
        // The first two bytes are read low byte first.
        EXPECT_EQ(10007, bytes[0] | bytes[1] << 8);
        // Bytes 2 to 5, the 6 - 2 = 4 bytes between the id and the name, must all be zero.
        EXPECT_EQ(std::string(6 - 2, '\0'), std::string(reinterpret_cast<const char*>(bytes) + 2, 4));
        // strnlen is bounded by the field's size, so a full 32-byte name with no zero ends at the
        // field's end.
        EXPECT_EQ(c.sent, std::string(cmd.name, strnlen(cmd.name, sizeof(cmd.name)))) << c.name;
        // Every byte after the kept name must be zero, so no piece of a cut character is left
        // behind.
        for (size_t i = c.sent.size(); i < sizeof(cmd.name); ++i)
            EXPECT_EQ(0, cmd.name[i]) << c.name << " byte " << i;
    }
}

TEST_F(CreateUserTest, ShowProposesANameAndOkSendsIt)
{
    CreateUserComponent* s = showCreate();
    ASSERT_NE(nullptr, s);
    ASSERT_NE(nullptr, s->getNameInput());
    EXPECT_STRNE("", s->getNameInput()->getText());
    EXPECT_EQ(1, s->getNameInput()->getZOrder());
    // The random-name button has the same z order as the input.
    EXPECT_EQ(1, s->getLayout()->getMc_whole()->getBtn_randomname()->getZOrder());

    // The tap replaces the proposed name, which must still be non-empty.
    tapOn(s->getLayout()->getMc_whole()->getBtn_randomname());
    EXPECT_STRNE("", s->getNameInput()->getText());

    s->getNameInput()->setText("新角色");
    // The ok control is found by its child name and cast to a node so tapOn can measure it.
    zuz1000::INS_UISprite* ok = s->getLayout()->getMc_whole()->getUIChildByName("mc_ok");
    tapOn(dynamic_cast<cocos2d::CCNode*>(ok));
    ASSERT_EQ(1u, net->sent.size());
    const Bytes& sent = net->sent[0];
    ASSERT_EQ(38u, sent.size());
    // The name is read from offset 6 as a C string, which relies on the zero padding.
    EXPECT_EQ(std::string("新角色"), std::string(reinterpret_cast<const char*>(sent.data()) + 6));
    EXPECT_EQ(1u, GlobleSession::instance()->isCreatingRole);
    EXPECT_EQ(1001u, MainCharacter::instance()->selectHeroId);

    // Each tap sends again.
    tapOn(dynamic_cast<cocos2d::CCNode*>(ok));
    EXPECT_EQ(2u, net->sent.size());
}

// After the hide and the settle the component is gone, not cached. Showing again builds a new one,
// and that one again proposes a name.
TEST_F(CreateUserTest, HidingDiscardsTheScreen)
{
    CreateUserComponent* s = showCreate();
    ASSERT_NE(nullptr, s);
    ui()->hide("ui_3to1");
    settle();
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_3to1"));
    CreateUserComponent* again = showCreate();
    ASSERT_NE(nullptr, again);
    EXPECT_STRNE("", again->getNameInput()->getText());
}

} // namespace
