#ifndef KAV_SCROLLNOTIFYMANAGER_H
#define KAV_SCROLLNOTIFYMANAGER_H

// Server notices (command 10067) to the notice banner, and world notices also to the chat;
// the battle stops the banner and the ticker while it runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "NoticeCmd.h"
#include "Singleton.h"

class UICompoment;

class ScrollNotifyManager : public Dod::Singleton<ScrollNotifyManager> {
public:
    // Adds a world-notice line to the chat screen (installed by the chat's library).
    typedef std::function<void(UICompoment* chat, const std::string& markup)> ChatHook;

    ScrollNotifyManager();

    // Reads the notice type and text within the command's length bytes and queues the notice
    // on the banner; a null or short command queues nothing.
    void addNotifyToQueue(const Cmd::stMessNotify* notice, size_t length);
    void addNotify(int type, const std::string& text);

    static int priorityOfType(int type);
    static std::string markupOf(const std::string& text);

    // Empties the banner and the ticker at once and keeps them from starting; queued notices stay.
    void stop();
    void play();
    void replay();
    bool isStopped() const { return m_stopped; }

    void setChatHook(ChatHook hook) { m_chatHook = std::move(hook); }

private:
    void toChat(const std::string& markup);

    bool m_stopped = false;
    ChatHook m_chatHook;
};

#endif
