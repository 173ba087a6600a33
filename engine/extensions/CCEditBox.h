// A one-line text field. A tap starts editing with SDL text input (input-method
// composition included); Return or a tap elsewhere ends it.
#ifndef KAV_CC_EDIT_BOX_H
#define KAV_CC_EDIT_BOX_H

#include <string>

#include "CCControlButton.h"
#include "CCLabelTTF.h"

union SDL_Event;

namespace cocos2d {
namespace extension {

enum EditBoxInputMode {
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine
};

enum EditBoxInputFlag {
    kEditBoxInputFlagPassword = 0,   // shown masked
    kEditBoxInputFlagSensitive,      // not offered to word prediction
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters
};

enum KeyboardReturnType {
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone,
    kKeyboardReturnTypeSend,
    kKeyboardReturnTypeSearch,
    kKeyboardReturnTypeGo
};

class CCEditBox;

class CCEditBoxDelegate {
public:
    virtual ~CCEditBoxDelegate() {}
    virtual void editBoxEditingDidBegin(CCEditBox* editBox) { (void)editBox; }
    virtual void editBoxEditingDidEnd(CCEditBox* editBox) { (void)editBox; }
    virtual void editBoxTextChanged(CCEditBox* editBox, const std::string& text) { (void)editBox; (void)text; }
    virtual void editBoxReturn(CCEditBox* editBox) = 0;
};

class CCEditBox : public CCControlButton {
public:
    CCEditBox();
    virtual ~CCEditBox();

    static CCEditBox* create(const CCSize& size, CCScale9Sprite* normalBackground,
                             CCScale9Sprite* pressedBackground = nullptr,
                             CCScale9Sprite* disabledBackground = nullptr);
    bool initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* normalBackground);

    void setDelegate(CCEditBoxDelegate* delegate) { m_pDelegate = delegate; }
    CCEditBoxDelegate* getDelegate() { return m_pDelegate; }

    // UTF-8 text; setting it does not notify the delegate.
    void setText(const char* text);
    const char* getText() const { return m_strText.c_str(); }
    void setFont(const char* fontName, int fontSize);
    void setFontName(const char* fontName);
    void setFontSize(int fontSize);
    void setFontColor(const ccColor3B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const ccColor3B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return m_strPlaceHolder.c_str(); }
    void setInputMode(EditBoxInputMode mode) { m_eInputMode = mode; }
    EditBoxInputMode getInputMode() const { return m_eInputMode; }
    // Characters (not bytes); 0 or less means no limit.
    void setMaxLength(int maxLength) { m_nMaxLength = maxLength; }
    int getMaxLength() const { return m_nMaxLength; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return m_eInputFlag; }
    void setReturnType(KeyboardReturnType type) { m_eReturnType = type; }

    virtual void setContentSize(const CCSize& size);
    virtual void setPosition(const CCPoint& pos);
    virtual void setVisible(bool visible);
    virtual void onExit();
    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event);

    // Editing (SDL text input); what the events below drive.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return m_bEditing; }
    // Committed text; refused characters (input mode, length) are dropped.
    void insertText(const char* utf8);
    // Text being composed by an input method, shown but not yet part of the text.
    void setCompositionText(const char* utf8);
    void deleteBackward();
    // Return key: ends editing and tells the delegate.
    void submit();

    // What the label shows now (masked text, composition or placeholder).
    std::string getDisplayedText() const;
    bool isShowingPlaceHolder() const;

    // Takes the SDL text and key events for the box being edited; true when
    // used. Called from an SDL event watch installed on the first edit.
    static bool handleSDLEvent(const SDL_Event* event);
    static CCEditBox* getEditingBox();

    void touchUpInside(CCObject* sender, CCControlEvent event);

protected:
    void refreshLabel();
    bool acceptsChar(unsigned int codePoint) const;

    CCEditBoxDelegate* m_pDelegate = nullptr;
    std::string m_strText;
    std::string m_strComposition;
    std::string m_strPlaceHolder;
    std::string m_strFontName = "Helvetica";
    int m_nFontSize = 20;
    ccColor3B m_colText = {255, 255, 255};
    std::string m_strPlaceholderFontName = "Helvetica";
    int m_nPlaceholderFontSize = 20;
    ccColor3B m_colPlaceHolder = {128, 128, 128};
    EditBoxInputMode m_eInputMode = kEditBoxInputModeSingleLine;
    EditBoxInputFlag m_eInputFlag = kEditBoxInputFlagInitialCapsAllCharacters;
    KeyboardReturnType m_eReturnType = kKeyboardReturnTypeDefault;
    int m_nMaxLength = -1;
    bool m_bEditing = false;
    CCSize m_tEditSize;
    CCLabelTTF* m_pLabel = nullptr;
};

} // namespace extension
} // namespace cocos2d

#endif
