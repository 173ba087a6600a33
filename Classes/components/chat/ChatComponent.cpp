#include "ChatComponent.h"

void ChatComponent::addChatMsg(const std::string& line)
{
    m_history.push_back(line);
    if (m_history.size() >= MAX_LINES)
        m_history.pop_front();
}
