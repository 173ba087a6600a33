/*
 * Implements a one-line text field on top of CCControlButton. A touch-up inside calls
 * openKeyboard, which makes this box the one global editing box, places SDL's text input rectangle
 * over it, installs an SDL event watch once and starts text input. SDL events then reach
 * handleSDLEvent, which drives insertText, setCompositionText, deleteBackward, submit or
 * closeKeyboard on that box. The text, placeholder, font and colour setters all end in
 * refreshLabel, which picks placeholder or text styling and sets the label string. Opening one box
 * closes any other, and closing or destroying the editing box clears the global pointer.
 */
#include "CCEditBox.h"

#include <SDL.h>

namespace cocos2d {
namespace extension {

namespace {

// The box that SDL text events go to, or null. Only openKeyboard sets it, and closeKeyboard and
// the destructor clear it. It is a raw pointer that takes no reference.
CCEditBox* s_editing = nullptr;
// Horizontal offset of the label from the box's left edge, applied in setContentSize.
const float kLabelMargin = 5.0f;

// Length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
size_t seqLen(unsigned char c)
{
    // Classifies a lead byte by range: 0xF0–0xF7 gives 4, 0xE0–0xEF gives 3, 0xF8–0xFF gives 1,
    // and 0xC0–0xDF gives 2. Everything below 0xC0, continuation bytes included, gives 1.
    if (c >= 0xF0 && c <= 0xF7) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

size_t countChars(const std::string& s)
{
    size_t n = 0;
    // Steps by sequence length, so a sequence cut off at the end still counts as one character;
    // for example "aé" (3 bytes) gives 2.
    for (size_t i = 0; i < s.size(); i += seqLen(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

unsigned int decode(const std::string& s, size_t i, size_t len)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (len == 1) return c;
    // The mask keeps the payload bits of the lead byte (5 for len 2, 4 for len 3, 3 for len 4).
    // Each continuation byte then adds its low 6 bits. For example, bytes C3 A9 give
    // (0x03<<6)|0x29 = 0xE9.
    unsigned int cp = c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

bool videoReady()
{
    // Guards every SDL text-input call, so the editing state still changes when SDL video is not
    // initialised.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Text and key events reach the editing box through an event watch, so the
// view's own event loop needs no knowledge of edit boxes. Installed once.
int watchEvents(void*, SDL_Event* e)
{
    // The handleSDLEvent result is discarded; a watch only observes events, so they still reach
    // the normal event queue.
    CCEditBox::handleSDLEvent(e);
    return 0;
}

void installWatch()
{
    // Stays false while video is not ready, so a later openKeyboard retries the install.
    static bool installed = false;
    if (installed || !videoReady()) return;
    SDL_AddEventWatch(watchEvents, nullptr);
    installed = true;
}

} // namespace

CCEditBox::CCEditBox() {}

CCEditBox::~CCEditBox()
{
    // Clears the global pointer so handleSDLEvent can never reach a destroyed box; the delegate is
    // not told.
    if (s_editing == this) {
        s_editing = nullptr;
        if (videoReady()) SDL_StopTextInput();
    }
}

CCEditBox* CCEditBox::create(const CCSize& size, CCScale9Sprite* normalBackground, CCScale9Sprite* pressedBackground,
                             CCScale9Sprite* disabledBackground)
{
    CCEditBox* box = new CCEditBox();
    // On init failure the box is deleted directly, since it was never autoreleased, and null is
    // returned.
    if (!box->initWithSizeAndBackgroundSprite(size, normalBackground)) {
        delete box;
        return nullptr;
    }
    // The optional extra backgrounds go to the highlighted and disabled control states.
    if (pressedBackground) box->setBackgroundSpriteForState(pressedBackground, CCControlStateHighlighted);
    if (disabledBackground) box->setBackgroundSpriteForState(disabledBackground, CCControlStateDisabled);
    box->autorelease();
    return box;
}

bool CCEditBox::initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* normalBackground)
{
    // A missing background image still gives a working (invisible) box.
    if (!normalBackground) normalBackground = CCScale9Sprite::create();
    if (!CCControlButton::initWithBackgroundSprite(normalBackground)) return false;
    m_tEditSize = size;
    // Comes after the base init; it stops the box from scaling while pressed.
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    // Uses the current font fields (the defaults unless changed before init). Every later use of
    // m_pLabel checks it for null.
    m_pLabel = CCLabelTTF::create("", m_strFontName.c_str(), static_cast<float>(m_nFontSize));
    if (m_pLabel) {
        m_pLabel->setAnchorPoint(CCPoint(0, 0.5f));
        addChild(m_pLabel, 2);
    }
    // A tap that ends inside the box calls touchUpInside, which opens editing.
    addTargetWithActionForControlEvents(this, cccontrol_selector(CCEditBox::touchUpInside),
                                        CCControlEventTouchUpInside);
    // Runs after the label exists, so the override below can position it.
    setContentSize(size);
    refreshLabel();
    return true;
}

void CCEditBox::setContentSize(const CCSize& size)
{
    CCControlButton::setContentSize(size);
    m_tEditSize = size;
    // With the anchor at (0, 0.5), the label is left-aligned and vertically centred; for example a
    // 200x40 box puts it at (5, 20).
    if (m_pLabel) m_pLabel->setPosition(CCPoint(kLabelMargin, size.height / 2));
}

void CCEditBox::setPosition(const CCPoint& pos)
{
    // The SDL text rectangle is computed only in openKeyboard, so moving the box while editing
    // does not move that rectangle.
    CCControlButton::setPosition(pos);
}

void CCEditBox::setVisible(bool visible)
{
    CCControlButton::setVisible(visible);
    // Hiding the box ends editing and fires editBoxEditingDidEnd; showing it again does not reopen
    // editing.
    if (!visible && m_bEditing) closeKeyboard();
}

void CCEditBox::onExit()
{
    // Ends editing before the base onExit, so input is not routed to a box that has left the
    // scene.
    if (m_bEditing) closeKeyboard();
    CCControlButton::onExit();
}

void CCEditBox::setText(const char* text)
{
    m_strText = text ? text : "";
    refreshLabel();
}

void CCEditBox::setFont(const char* fontName, int fontSize)
{
    // One label refresh for both.
    if (fontName) m_strFontName = fontName;
    // The size is applied even when fontName is null.
    m_nFontSize = fontSize;
    refreshLabel();
}

void CCEditBox::setFontName(const char* fontName)
{
    if (!fontName) return;
    m_strFontName = fontName;
    refreshLabel();
}

void CCEditBox::setFontSize(int fontSize)
{
    m_nFontSize = fontSize;
    refreshLabel();
}

void CCEditBox::setFontColor(const ccColor3B& color)
{
    m_colText = color;
    refreshLabel();
}

void CCEditBox::setPlaceholderFont(const char* fontName, int fontSize)
{
    if (fontName) m_strPlaceholderFontName = fontName;
    m_nPlaceholderFontSize = fontSize;
    refreshLabel();
}

void CCEditBox::setPlaceholderFontName(const char* fontName)
{
    if (!fontName) return;
    m_strPlaceholderFontName = fontName;
    refreshLabel();
}

void CCEditBox::setPlaceholderFontSize(int fontSize)
{
    m_nPlaceholderFontSize = fontSize;
    refreshLabel();
}

void CCEditBox::setPlaceholderFontColor(const ccColor3B& color)
{
    m_colPlaceHolder = color;
    refreshLabel();
}

void CCEditBox::setPlaceHolder(const char* text)
{
    m_strPlaceHolder = text ? text : "";
    refreshLabel();
}

void CCEditBox::setInputFlag(EditBoxInputFlag flag)
{
    m_eInputFlag = flag;
    refreshLabel();
}

bool CCEditBox::isShowingPlaceHolder() const
{
    // The placeholder shows only when both the committed text and the composition are empty, so
    // active composing hides it.
    return m_strText.empty() && m_strComposition.empty();
}

std::string CCEditBox::getDisplayedText() const
{
    if (isShowingPlaceHolder()) return m_strPlaceHolder;
    std::string shown;
    // Password mode shows one '*' per character, not per byte ("aé" becomes "**"); the composition
    // is appended unmasked.
    if (m_eInputFlag == kEditBoxInputFlagPassword) shown.assign(countChars(m_strText), '*');
    else shown = m_strText;
    return shown + m_strComposition;
}

void CCEditBox::refreshLabel()
{
    if (!m_pLabel) return;
    const bool placeholder = isShowingPlaceHolder();
    m_pLabel->setFontName(placeholder ? m_strPlaceholderFontName.c_str() : m_strFontName.c_str());
    m_pLabel->setFontSize(static_cast<float>(placeholder ? m_nPlaceholderFontSize : m_nFontSize));
    m_pLabel->setColor(placeholder ? m_colPlaceHolder : m_colText);
    m_pLabel->setString(getDisplayedText().c_str());
}

bool CCEditBox::acceptsChar(unsigned int cp) const
{
    // Control characters and DEL are refused in every mode; the modes without a case accept
    // everything else.
    if (cp < 0x20 || cp == 0x7F) return false;
    switch (m_eInputMode) {
    case kEditBoxInputModeNumeric:
        return cp >= '0' && cp <= '9';
    case kEditBoxInputModeDecimal:
        return (cp >= '0' && cp <= '9') || cp == '.';
    case kEditBoxInputModePhoneNumber:
        return (cp >= '0' && cp <= '9') || cp == '+' || cp == '-' || cp == ' ' || cp == '*' || cp == '#' ||
               cp == '(' || cp == ')';
    default:
        return true;
    }
}

void CCEditBox::insertText(const char* utf8)
{
    if (!utf8 || !*utf8) return;
    const std::string in(utf8);
    std::string accepted;
    size_t count = countChars(m_strText);
    for (size_t i = 0; i < in.size();) {
        size_t len = seqLen(static_cast<unsigned char>(in[i]));
        // A sequence cut off at the end is dropped, and nothing after it is read.
        if (i + len > in.size()) break; // cut sequence at the end
        unsigned int cp = decode(in, i, len);
        // The limit counts the existing text, and refused characters do not count. For example,
        // max 4, text "ab" and input "cdef" give "abcd".
        if (m_nMaxLength > 0 && count >= static_cast<size_t>(m_nMaxLength)) break;
        if (acceptsChar(cp)) {
            accepted.append(in, i, len);
            ++count;
        }
        i += len;
    }
    // Committed input always ends the composition. The delegate hears of a change only when some
    // characters were accepted.
    m_strComposition.clear();
    if (accepted.empty()) {
        refreshLabel();
        return;
    }
    m_strText += accepted;
    refreshLabel();
    if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_strText);
}

void CCEditBox::setCompositionText(const char* utf8)
{
    m_strComposition = utf8 ? utf8 : "";
    refreshLabel();
}

void CCEditBox::deleteBackward()
{
    // While composing, Backspace is left to the input method and the committed text is untouched.
    if (!m_strComposition.empty()) return; // the input method edits its own text
    if (m_strText.empty()) return;
    size_t i = m_strText.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(m_strText[i]) & 0xC0) == 0x80) --i;
    m_strText.erase(i);
    refreshLabel();
    if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_strText);
}

void CCEditBox::openKeyboard()
{
    if (m_bEditing) return;
    // The previous box's editBoxEditingDidEnd fires before this box's editBoxEditingDidBegin.
    if (s_editing && s_editing != this) s_editing->closeKeyboard();
    s_editing = this;
    m_bEditing = true;
    m_strComposition.clear();
    if (videoReady()) {
        CCPoint origin = convertToWorldSpace(CCPointZero);
        CCSize win = CCDirector::sharedDirector()->getWinSize();
        SDL_Rect r;
        r.x = static_cast<int>(origin.x);
        // Flips to SDL's top-down y. For example, a 640-high window with the box at y 100 and 40
        // high gives 640-100-40 = 500.
        r.y = static_cast<int>(win.height - origin.y - m_tEditSize.height);
        r.w = static_cast<int>(m_tEditSize.width);
        r.h = static_cast<int>(m_tEditSize.height);
        SDL_SetTextInputRect(&r);
        // The watch is installed before text input starts, so the first text events are routed.
        installWatch();
        SDL_StartTextInput();
    }
    if (m_pDelegate) m_pDelegate->editBoxEditingDidBegin(this);
}

void CCEditBox::closeKeyboard()
{
    if (!m_bEditing) return;
    m_bEditing = false;
    m_strComposition.clear();
    // Only the global editing box stops SDL text input.
    if (s_editing == this) {
        s_editing = nullptr;
        if (videoReady()) SDL_StopTextInput();
    }
    // Refreshes so the cleared composition disappears from the label.
    refreshLabel();
    if (m_pDelegate) m_pDelegate->editBoxEditingDidEnd(this);
}

void CCEditBox::submit()
{
    if (!m_bEditing) return;
    // The extra reference keeps the box alive if a delegate callback removes it from its parent.
    retain();
    closeKeyboard();
    if (m_pDelegate) m_pDelegate->editBoxReturn(this);
    release();
}

void CCEditBox::touchUpInside(CCObject*, CCControlEvent)
{
    openKeyboard();
}

bool CCEditBox::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // A tap outside the box while editing ends the editing.
    if (m_bEditing && !isTouchInside(touch)) {
        // Same sequence as submit, reached by a tap outside. Returning false leaves the touch
        // unclaimed, and the base handler is skipped.
        retain();
        closeKeyboard();
        if (m_pDelegate) m_pDelegate->editBoxReturn(this);
        release();
        return false;
    }
    return CCControlButton::ccTouchBegan(touch, event);
}

CCEditBox* CCEditBox::getEditingBox()
{
    return s_editing;
}

bool CCEditBox::handleSDLEvent(const SDL_Event* e)
{
    // With no box editing, nothing is consumed.
    if (!e || !s_editing) return false;
    // Read once up front, because closeKeyboard or submit clear s_editing during the call.
    CCEditBox* box = s_editing;
    switch (e->type) {
    case SDL_TEXTINPUT:
        box->insertText(e->text.text);
        return true;
    case SDL_TEXTEDITING:
        box->setCompositionText(e->edit.text);
        return true;
    case SDL_KEYDOWN:
        switch (e->key.keysym.sym) {
        case SDLK_BACKSPACE:
            box->deleteBackward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Return during composition is left to the input method but is still reported as used.
            if (box->m_strComposition.empty()) box->submit();
            return true;
        case SDLK_ESCAPE:
            box->closeKeyboard();
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace extension
} // namespace cocos2d
