// Edit box text handling without a window: the calls the SDL events drive.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "cocos-ext.h"
#include "ExtTestSupport.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Records the delegate calls in order, with the new text for each change.
struct Recorder : public CCEditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(CCEditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(CCEditBox*) override { events.push_back("end"); }
    void editBoxTextChanged(CCEditBox*, const std::string& text) override { events.push_back("changed:" + text); }
    void editBoxReturn(CCEditBox*) override { events.push_back("return"); }
};

CCEditBox* makeBox()
{
    // The box is 200x40 centred at (200, 300), the point the tap test touches.
    CCEditBox* box = CCEditBox::create(CCSize(200, 40), CCScale9Sprite::create());
    box->setPosition(CCPoint(200, 300));
    return box;
}

TEST(EditBox, TypingNotifiesAndRespectsMaxLengthInCharacters)
{
    CCEditBox* box = makeBox();
    Recorder r;
    box->setDelegate(&r);
    // The limit counts characters, not bytes.
    box->setMaxLength(4);
    box->openKeyboard();
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box, CCEditBox::getEditingBox());
    box->insertText("ab");
    // Each of the three characters takes three bytes. After "ab" only two fit within four
    // characters, so the third is dropped.
    box->insertText("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97"); // three Chinese characters
    EXPECT_STREQ("ab\xE4\xBD\xA0\xE5\xA5\xBD", box->getText());
    box->deleteBackward();
    // The removed character is three bytes, not one.
    EXPECT_STREQ("ab\xE4\xBD\xA0", box->getText()) << "backspace removes a whole character";
    box->submit();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(nullptr, CCEditBox::getEditingBox());
    const std::vector<std::string> expected = {
        "begin", "changed:ab", "changed:ab\xE4\xBD\xA0\xE5\xA5\xBD", "changed:ab\xE4\xBD\xA0", "end", "return"};
    EXPECT_EQ(expected, r.events);
}

TEST(EditBox, PasswordFlagMasksAndPlaceholderShowsWhenEmpty)
{
    CCEditBox* box = makeBox();
    box->setPlaceHolder("\xE7\x82\xB9\xE5\x87\xBB");
    EXPECT_TRUE(box->isShowingPlaceHolder());
    EXPECT_EQ("\xE7\x82\xB9\xE5\x87\xBB", box->getDisplayedText());
    box->setInputFlag(kEditBoxInputFlagPassword);
    box->setText("se\xE5\xAF\x86");
    EXPECT_FALSE(box->isShowingPlaceHolder());
    // One star per character: two one-byte characters and one three-byte character give three
    // stars.
    EXPECT_EQ("***", box->getDisplayedText());
    EXPECT_STREQ("se\xE5\xAF\x86", box->getText());
    box->setInputFlag(kEditBoxInputFlagSensitive);
    // Changing the flag to sensitive shows the text again.
    EXPECT_EQ("se\xE5\xAF\x86", box->getDisplayedText());
}

TEST(EditBox, InputModesFilterCharacters)
{
    CCEditBox* box = makeBox();
    box->setInputMode(kEditBoxInputModeNumeric);
    box->openKeyboard();
    box->insertText("a1b2.3");
    // Numeric mode keeps digits only, so the dot is dropped too.
    EXPECT_STREQ("123", box->getText());
    box->setInputMode(kEditBoxInputModeDecimal);
    box->insertText(".5x");
    // Decimal mode lets the dot through.
    EXPECT_STREQ("123.5", box->getText());
    box->setInputMode(kEditBoxInputModeSingleLine);
    box->insertText("\n\t ok");
    // Single-line mode drops the newline and the tab but keeps the space.
    EXPECT_STREQ("123.5 ok", box->getText());
    box->closeKeyboard();
}

TEST(EditBox, CompositionIsShownButNotCommitted)
{
    CCEditBox* box = makeBox();
    box->openKeyboard();
    box->insertText("x");
    box->setCompositionText("ni");
    EXPECT_STREQ("x", box->getText());
    // The composition is shown after the committed text but is not part of getText.
    EXPECT_EQ("xni", box->getDisplayedText());
    box->deleteBackward(); // the input method owns backspace while composing
    EXPECT_STREQ("x", box->getText());
    box->insertText("\xE4\xBD\xA0");
    EXPECT_STREQ("x\xE4\xBD\xA0", box->getText());
    // Committing text ends the composition, so what is shown matches the text again.
    EXPECT_EQ("x\xE4\xBD\xA0", box->getDisplayedText());
    box->closeKeyboard();
}

TEST(EditBox, SdlEventsReachOnlyTheEditingBox)
{
    CCEditBox* box = makeBox();
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "hi", sizeof e.text.text);
    // Returns false when no box is being edited, so the event can be handled elsewhere.
    EXPECT_FALSE(CCEditBox::handleSDLEvent(&e)) << "nothing is being edited";
    box->openKeyboard();
    EXPECT_TRUE(CCEditBox::handleSDLEvent(&e));
    EXPECT_STREQ("hi", box->getText());
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    // Backspace as a key event removes one character, the same as deleteBackward.
    EXPECT_TRUE(CCEditBox::handleSDLEvent(&key));
    EXPECT_STREQ("h", box->getText());
    key.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(CCEditBox::handleSDLEvent(&key));
    // Return ends editing, like submit.
    EXPECT_FALSE(box->isEditing());
}

TEST(EditBox, TapOpensEditingAndATapElsewhereEndsIt)
{
    CCEditBox* box = makeBox();
    box->onEnter();
    Recorder r;
    box->setDelegate(&r);
    CCTouch* t = exttest::touchAt(200, 300);
    // The began on the box claims the touch; editing starts only when the touch ends.
    ASSERT_TRUE(box->ccTouchBegan(t, nullptr));
    box->ccTouchEnded(t, nullptr);
    EXPECT_TRUE(box->isEditing());
    exttest::moveTouch(t, 10, 10);
    // A touch outside is refused, and it ends the editing.
    EXPECT_FALSE(box->ccTouchBegan(t, nullptr));
    EXPECT_FALSE(box->isEditing());
    // Ending by a tap elsewhere sends both end and return.
    const std::vector<std::string> expected = {"begin", "end", "return"};
    EXPECT_EQ(expected, r.events);
    t->release();
    box->onExit();
}

TEST(EditBox, DestroyedWhileEditingLeavesNoDanglingBox)
{
    CCEditBox* box = new CCEditBox();
    // A null background sprite is accepted here.
    ASSERT_TRUE(box->initWithSizeAndBackgroundSprite(CCSize(100, 30), nullptr));
    box->openKeyboard();
    box->release();
    // Releasing the box while it is being edited clears the shared editing box.
    EXPECT_EQ(nullptr, CCEditBox::getEditingBox());
}

} // namespace
