// The private message editor "ui_mail_sendmail": the receiver's name, an input box of at
// most 40 characters with its counter, and the send button (command 10064).
#ifndef KAV_PRIVATEMSGCOMPONENT_H
#define KAV_PRIVATEMSGCOMPONENT_H

#include <string>

#include "CCEditBox.h"
#include "UICompoment.h"

class UI_mail_sendmail;

class PrivateMsgComponent : public UICompoment, public cocos2d::extension::CCEditBoxDelegate {
public:
    // MAX_CHARS caps the box and the shown count; the byte limits size the copies into
    // stSendMail's name and text fields.
    enum { MAX_CHARS = 40, MAX_NAME_BYTES = 32, MAX_TEXT_BYTES = 256, REMINDER_EMPTY = 96 };
    // Placeholder text put in the box on show and cleared by a touch on it.
    static const char* const PROMPT;

    ~PrivateMsgComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void sendPrivateMsg();

    void editBoxTextChanged(cocos2d::extension::CCEditBox* box, const std::string& text) override;
    void editBoxReturn(cocos2d::extension::CCEditBox*) override {}

    UI_mail_sendmail* getLayout() const { return editorLayout; }
    int getCharCount() const { return charCount; }

private:
    // The layout's edit box, or null before the layout exists.
    cocos2d::extension::CCEditBox* input() const;

    UI_mail_sendmail* editorLayout = nullptr;
    // Characters counted so far, built up from changes in byte length.
    int charCount = 0;
    // Byte length of the text at the last change, the base of the next difference.
    int lastByteLength = 0;
};

#endif
