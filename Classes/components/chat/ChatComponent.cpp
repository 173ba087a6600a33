/*
 * Keeps the world chat history and its scrolling view in step. onCreationComplete builds the
 * layout and a bottom-up rich-text view, addChatMsg appends each arriving line to both, and onShow
 * rebuilds the view from the history. Sending passes the input through filterString, which keeps
 * only ASCII and a range of CJK ideographs within 255 bytes. sendToWorld then packs the result
 * into a world-channel command and clears the input.
 */
#include "ChatComponent.h"

#include <cstring>

#include "CCScrollMediaText.h"
#include "ChatCmd.h"
#include "CmdHandler.h"
#include "MainCharacter.h"
#include "UIManager.h"
#include "UI_communication.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

ChatComponent::~ChatComponent()
{
    UI_communication::disposeUIAssets();
}

void ChatComponent::onCreationComplete()
{
    chatLayout = UI_communication::create();
    if (!chatLayout) {
        CCLog("[ChatComponent::onCreationComplete]the chat layout could not be built");
        return;
    }
    addChild(chatLayout);
    // The pages and the voice and emotion buttons stay hidden; any that the layout lacks is
    // skipped.
    for (CCNode* hidden : {static_cast<CCNode*>(chatLayout->getMc_page1()), static_cast<CCNode*>(chatLayout->getMc_page2()),
                           static_cast<CCNode*>(chatLayout->getBtn_voice()), static_cast<CCNode*>(chatLayout->getBtn_emotion())})
        if (hidden)
            hidden->setVisible(false);
    if (CCEditBox* box = chatLayout->getTxt_input()) {
        box->setText("");
        box->setPlaceHolder("输入聊天内容");
        box->setInputFlag(kEditBoxInputFlagSensitive);
    }
    chatView = CCScrollMediaText::create(CCSize(VIEW_WIDTH, VIEW_HEIGHT), 0, false);
    // Without a view, addChatMsg and updateMessageUIList still keep the history but draw nothing.
    if (!chatView)
        return;
    chatView->getMediaText()->setParagraphFocus(true);
    // The view keeps at most MAX_LINES paragraphs, matching the history's cap.
    chatView->getMediaText()->setMaxParagraphs(MAX_LINES);
    chatView->setStyle(kMediaStyleBottomUp);
    chatView->setPosition(CCPoint(VIEW_X, VIEW_Y));
    chatView->setDefaultFont("Helvetica", 22, 0xFFFFFFFF);
    chatLayout->addChild(chatView, 10);
}

void ChatComponent::onShow()
{
    updateMessageUIList();
}

void ChatComponent::onHide()
{
    if (chatLayout && chatLayout->getTxt_input())
        chatLayout->getTxt_input()->setText("");
}

void ChatComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_chat");
    } else if (name == "btn_accept") {
        CCEditBox* box = chatLayout ? chatLayout->getTxt_input() : nullptr;
        // An empty input sends nothing.
        if (!box || box->getText()[0] == '\0')
            return;
        // Sent even when the filter emptied it.
        sendToWorld(filterString(box->getText()).c_str());
    }
}

void ChatComponent::addChatMsg(const std::string& line)
{
    updateChatHistoryList(line);
    if (chatView)
        chatView->pareseScript(line);
}

void ChatComponent::updateChatHistoryList(const std::string& line)
{
    chatHistory.push_back(line);
    // Checked after the push: the 30th line drops the oldest, so at most 29 lines stay between
    // calls.
    if (chatHistory.size() >= MAX_LINES)
        chatHistory.erase(chatHistory.begin());
}

void ChatComponent::updateMessageUIList()
{
    std::string all;
    for (const std::string& line : chatHistory)
        all += line;
    if (!chatView)
        return;
    chatView->removeAllParagraph();
    chatView->pareseScript(all);
}

std::string ChatComponent::filterString(std::string text)
{
    std::string kept;
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        bool keep = false;
        if (b >= 0x01 && b <= 0x7F) {
            keep = true;
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < n && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
            length = 3;
            const unsigned cp = (unsigned(b & 0x0F) << 12) | (unsigned(text[i + 1] & 0x3F) << 6) | unsigned(text[i + 2] & 0x3F);
            keep = cp >= 0x4E00 && cp <= 0x9FA0;
        }
        if (keep) {
            // Stops at the first kept character that would pass 255 bytes, so a 3-byte ideograph
            // arriving at 254 bytes ends the text.
            if (kept.size() + length > MAX_TEXT_BYTES)
                break;
            kept.append(text, i, length);
        }
        i += length;
    }
    return kept;
}

void ChatComponent::sendToWorld(const char* text)
{
    Cmd::stChannelChatUserCmd cmd = Cmd::makeCmd<Cmd::stChannelChatUserCmd>();
    cmd.channel = Cmd::CHAT_CHANNEL_WORLD;
    cmd.value1 = 1;
    cmd.value2 = 1;
    cmd.value3 = 0;
    cmd.charid = MainCharacter::instance()->getBaseInfo()->getCharid();
    if (text)
        std::strncpy(cmd.text, text, sizeof cmd.text - 1);
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    if (chatLayout && chatLayout->getTxt_input())
        chatLayout->getTxt_input()->setText("");
}
