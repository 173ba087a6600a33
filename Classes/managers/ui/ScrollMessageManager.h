#ifndef KAV_SCROLLMESSAGEMANAGER_H
#define KAV_SCROLLMESSAGEMANAGER_H

// Toasts: a short text on a small panel in the middle of the window that drifts up and is
// gone after 2 s; reminders by id from the reminder strings; a queue shown one per second.

#include <string>
#include <vector>

#include "CCNode.h"

// One toast.
class ScrollMessage : public cocos2d::CCNode {
public:
    static ScrollMessage* createWithMessage(std::string text);
    virtual bool init();
    void initUI();
    void play();
    void onStopAction(float);

    const std::string& getMessage() const { return m_message; }

private:
    std::string m_message;
    unsigned int m_color = 0xFFFFFF; // 0xRRGGBB; every toast is white
};

class ScrollMessageManager : public cocos2d::CCNode {
public:
    static ScrollMessageManager* sharedDirector();

    using cocos2d::CCNode::init;
    // Adds the toast layer to parent, once.
    void init(cocos2d::CCNode* parent);
    // A toast of the text (white, whatever colour is passed); nothing before init.
    void show(std::string text, unsigned int color = 0xFFFFFF);
    // The reminder text of that id; nothing for an id above the number of reminders.
    void showReminder(int id);
    void addMessage(const std::string& text);
    // Shows the oldest queued text; with none left, ends the one-second queue schedule.
    void showAll();
    // showAll now and then every second until the queue is empty.
    void startQueue();

    bool isQueueRunning() const;
    cocos2d::CCNode* getToastLayer() const { return m_toastLayer; }
    const std::vector<std::string>& getQueue() const { return m_queue; }

private:
    ScrollMessageManager();
    template <class T>
    friend T* sharedNode();
    void onQueueTick(float);

    std::vector<std::string> m_queue;
    cocos2d::CCNode* m_toastLayer = nullptr;
};

#endif
