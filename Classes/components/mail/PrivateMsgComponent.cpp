/*
 * Runs the private message editor. onShow resets the box to the prompt and the counter to zero,
 * and editBoxTextChanged keeps a character count from changes in byte length. The send button
 * packs receiver, name and text into one stSendMail command and then hides the editor. The
 * receiver's id and name come from the component parameter.
 */
#include "PrivateMsgComponent.h"

#include <algorithm>
#include <cstring>

#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "MailCmd.h"
#include "UIManager.h"
#include "UI_mail_sendmail.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

const char* const PrivateMsgComponent::PROMPT = "点击输入内容";

PrivateMsgComponent::~PrivateMsgComponent()
{
    UI_mail_sendmail::disposeUIAssets();
}

CCEditBox* PrivateMsgComponent::input() const
{
    return editorLayout ? editorLayout->getTxt_input() : nullptr;
}

void PrivateMsgComponent::onCreationComplete()
{
    editorLayout = UI_mail_sendmail::create();
    if (!editorLayout) {
        CCLog("[PrivateMsgComponent::onCreationComplete]the editor layout could not be built");
        return;
    }
    addChild(editorLayout);
    if (CCEditBox* box = input()) {
        box->setDelegate(this);
        // The box itself stops input at MAX_CHARS; the counter below is kept separately.
        box->setMaxLength(MAX_CHARS);
    }
}

void PrivateMsgComponent::onShow()
{
    if (CCEditBox* box = input())
        box->setText(PROMPT);
    if (editorLayout && editorLayout->getTxt_number())
        editorLayout->getTxt_number()->setString("0/40");
    // Counting restarts at zero on each show.
    charCount = 0;
    lastByteLength = 0;
}

void PrivateMsgComponent::update()
{
    // A plain label: the name is never markup.
    if (getComponentParam() && editorLayout && editorLayout->getTxt_name())
        editorLayout->getTxt_name()->setString(getComponentParam()->getStringParam());
}

void PrivateMsgComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    CCEditBox* box = input();
    if (name == "btn_close") {
        ui->hide("ui_mail_sendmail");
    } else if (name == "txt_input") {
        // The prompt is cleared only while it is still the box's text, so typed input survives a
        // second touch.
        if (box && std::strcmp(box->getText(), PROMPT) == 0)
            box->setText("");
    } else if (name == "mc_send") {
        if (box && box->getText()[0] == '\0')
            return;
        sendPrivateMsg();
        ui->hide("ui_mail_sendmail");
    }
}

void PrivateMsgComponent::sendPrivateMsg()
{
    CCEditBox* box = input();
    if (!box || !box->getText())
        return;
    const std::string text = box->getText();
    if (text.empty()) {
        ConnectionHooks::reminder(REMINDER_EMPTY);
        return;
    }
    UIComponentPara* para = getComponentParam();
    if (!para)
        return;
    Cmd::stSendMail cmd = Cmd::makeCmd<Cmd::stSendMail>();
    cmd.receiver = para->getUInt64Param();
    cmd.mailType = 2;
    const std::string name = para->getStringParam();
    // At most 32 name bytes and 256 text bytes go into the fixed fields; longer input is cut at
    // that byte count.
    std::memcpy(cmd.name, name.data(), std::min(name.size(), size_t(MAX_NAME_BYTES)));
    std::memcpy(cmd.text, text.data(), std::min(text.size(), size_t(MAX_TEXT_BYTES)));
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void PrivateMsgComponent::editBoxTextChanged(CCEditBox*, const std::string& text)
{
    // The count works from byte lengths, not characters. A change of two or more bytes is divided
    // by three, so one 3-byte character typed adds 1 and two deleted (6 bytes) subtract 2, while a
    // one-byte change counts as one.
    int delta = int(text.size()) - lastByteLength;
    if (delta >= 2 || delta <= -2)
        delta /= 3;
    charCount += delta;
    lastByteLength = int(text.size());
    if (editorLayout && editorLayout->getTxt_number())
        editorLayout->getTxt_number()->setString(std::to_string(std::min(charCount, int(MAX_CHARS))) + "/40");
}
