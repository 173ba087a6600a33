/*
 * Turns server notice commands into banner notices and controls the two marquee singletons.
 * addNotifyToQueue reads the type and the text, and addNotify maps the type to a priority, wraps
 * the text in markup, copies type 102 to the chat and queues the notice on the down banner. stop,
 * play and replay share m_stopped, which they keep together with each marquee's own stopped flag.
 */
#include "ScrollNotifyManager.h"

#include "CmdReader.h"
#include "ScrollDownNotifyManager.h"
#include "ScrollUpNotifyManager.h"
#include "UIManager.h"

ScrollNotifyManager::ScrollNotifyManager() {}

void ScrollNotifyManager::addNotifyToQueue(const Cmd::stMessNotify* notice, size_t length)
{
    if (!notice)
        return;
    CmdReader reader(notice, length);
    // Failures are checked once, after both reads, through logFailure, which returns false when a
    // read ran out of bytes.
    const int32_t type = reader.i32();
    std::string text;
    // To the zero byte, else cut at the command's end.
    reader.text(reader.remaining(), text);
    if (!reader.logFailure("[ScrollNotifyManager::addNotifyToQueue]"))
        return;
    addNotify(type, text);
}

int ScrollNotifyManager::priorityOfType(int type)
{
    switch (type) {
    // Types 1 and 100 get priority 100, types 101 and 102 keep their own number, and every other
    // type gets 0.
    case 1:
    case 100: return 100;
    case 101: return 101;
    case 102: return 102;
    default: return 0;
    }
}

std::string ScrollNotifyManager::markupOf(const std::string& text)
{
    return "<p><text color='255,255,255,0'>公告: </text>" + text + "</p>";
}

void ScrollNotifyManager::addNotify(int type, const std::string& text)
{
    NotifyCell cell;
    cell.priority = priorityOfType(type);
    cell.text = markupOf(text);
    if (type == 102)
        toChat(cell.text);
    ScrollDownNotifyManager::sharedDirector()->addDownNotifyToQueue(cell);
}

void ScrollNotifyManager::toChat(const std::string& markup)
{
    UIManager* screens = UIManager::sharedDirector();
    // When a chat screen exists, shown or hidden, the hook adds the line to it, if a hook is set.
    if (UICompoment* chat = screens->getUICompomentPtrByName("ui_chat")) {
        if (m_chatHook)
            m_chatHook(chat, markup);
        return;
    }
    // The chat screen is made now, hidden; this line does not reach it.
    screens->show("ui_chat", 100, nullptr, false);
    screens->hide("ui_chat");
}

void ScrollNotifyManager::stop()
{
    m_stopped = true;
    // Each marquee is stopped first and then cleared, so clearing does not start its next notice.
    for (NotifyMarquee* m : { (NotifyMarquee*)ScrollDownNotifyManager::sharedDirector(),
                              (NotifyMarquee*)ScrollUpNotifyManager::sharedDirector() }) {
        m->setStopped(true);
        m->clearShowing();
    }
}

void ScrollNotifyManager::play()
{
    if (m_stopped)
        return;
    ScrollDownNotifyManager* banner = ScrollDownNotifyManager::sharedDirector();
    // Only a marquee that is idle is started; the ticker starts through onShowUp.
    if (!banner->isPlaying())
        banner->nextPlayDownNotify();
    ScrollUpNotifyManager* ticker = ScrollUpNotifyManager::sharedDirector();
    if (!ticker->isPlaying())
        ticker->onShowUp();
}

void ScrollNotifyManager::replay()
{
    // All three flags have to be cleared before play, or play would return at once.
    m_stopped = false;
    ScrollDownNotifyManager::sharedDirector()->setStopped(false);
    ScrollUpNotifyManager::sharedDirector()->setStopped(false);
    play();
}
