// The channel chat (10180): lines of the system and world channels go to the
// lower marquee and into the chat screen's history.
#ifndef KAV_CHATCMDHANDLER_H
#define KAV_CHATCMDHANDLER_H

#include <string>

#include "ChatCmd.h"
#include "SubCmdHandler.h"

class ChatCmdHandler : public SubCmdHandler {
public:
    enum { MARQUEE_PRIORITY = 101 };

    void init() override;

    bool on_stChannelChatUserCmd(const Cmd::stChannelChatUserCmd* cmd, unsigned int length);

    // The rich-text line of a sender's name and text, both escaped.
    static std::string lineOf(const std::string& name, const std::string& text);

private:
    void addMsg(const std::string& name, const std::string& text);
};

#endif
