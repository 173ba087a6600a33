// The world chat screen ("ui_chat"). For now only the history the chat
// command and the world notices append to; its layout and its own sending
// come with the screen itself.
#ifndef KAV_CHATCOMPONENT_H
#define KAV_CHATCOMPONENT_H

#include <deque>
#include <string>

#include "UICompoment.h"

class ChatComponent : public UICompoment {
public:
    enum { MAX_LINES = 30 };

    // Appends one rich-text line; at 30 lines the oldest goes.
    virtual void addChatMsg(const std::string& line);
    const std::deque<std::string>& getHistory() const { return m_history; }

private:
    std::deque<std::string> m_history;
};

#endif
