/*
 * Registers the channel chat reply and reads the channel, sender name and text from it. For the
 * system and world channels it builds one escaped rich-text line. That line goes both to the
 * scrolling marquee queue and to the chat screen's history.
 */
#include "ChatCmdHandler.h"

#include "CCMediaText.h"
#include "ChatComponent.h"
#include "CmdHandler.h"
#include "CmdReader.h"
#include "NotifyMarquee.h"
#include "ScrollDownNotifyManager.h"
#include "UIManager.h"

void ChatCmdHandler::init()
{
    CmdHandler::instance()->cmd_dispatcher().func_reg(this, &ChatCmdHandler::on_stChannelChatUserCmd);
}

bool ChatCmdHandler::on_stChannelChatUserCmd(const Cmd::stChannelChatUserCmd* cmd, unsigned int length)
{
    if (!cmd)
        return false;
    // The channel is read first and the name at its fixed offset. A short reply fails the reader,
    // is logged and drops the message with false.
    CmdReader r(cmd, length);
    const uint32_t channel = r.u32();
    std::string name;
    std::string text;
    r.seek(Cmd::stChannelChatUserCmd::NAME_OFFSET).text(sizeof(cmd->name), name);
    r.text(sizeof(cmd->text), text);
    if (!r.logFailure("[ChatCmdHandler::on_stChannelChatUserCmd]"))
        return false;
    // Lines from other channels are decoded but never shown.
    if (channel == Cmd::CHAT_CHANNEL_SYSTEM || channel == Cmd::CHAT_CHANNEL_WORLD)
        addMsg(name, text);
    return true;
}

std::string ChatCmdHandler::lineOf(const std::string& name, const std::string& text)
{
    // Players' texts never become markup of their own.
    return "<p><text color='255,255,255,0'>" + CCMediaText::escapeText(name) +
           ": </text><text color='255,255,255,255'>" + CCMediaText::escapeText(text) + "</text></p>";
}

void ChatCmdHandler::addMsg(const std::string& name, const std::string& text)
{
    UIManager* ui = UIManager::sharedDirector();
    const std::string line = lineOf(name, text);
    NotifyCell cell;
    // Marquee priority of chat lines, taken from MARQUEE_PRIORITY (101).
    cell.priority = MARQUEE_PRIORITY;
    cell.text = line;
    ScrollDownNotifyManager* marquee = ScrollDownNotifyManager::sharedDirector();
    marquee->addDownNotifyToQueue(cell);
    // The marquee plays at once after each queued line.
    marquee->play();
    if (!ui->getUICompomentPtrByName("ui_chat")) {
        // Made now, hidden, so that this and every later line reach its history.
        ui->show("ui_chat", 100, nullptr, false);
        ui->hide("ui_chat");
    }
    if (ChatComponent* chat = ui->existing<ChatComponent>("ui_chat"))
        chat->addChatMsg(line);
}
