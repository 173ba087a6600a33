// The world chat panel "ui_chat": the channel's recent lines as rich text, newest at the
// bottom, and the input that sends to the world channel (10180). Lines arrive as finished
// markup: the chat command handler escapes other players' texts before they get here.
#ifndef KAV_CHATCOMPONENT_H
#define KAV_CHATCOMPONENT_H

#include <string>
#include <vector>

#include "UICompoment.h"

class UI_communication;
class CCScrollMediaText;

class ChatComponent : public UICompoment {
public:
    enum { MAX_LINES = 30, VIEW_WIDTH = 640, VIEW_HEIGHT = 410, VIEW_X = 10, VIEW_Y = 100, MAX_TEXT_BYTES = 255 };

    ~ChatComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override {}
    virtual void onUpdate() {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // Appends one finished markup line to the history and the view; at 30 lines the
    // oldest goes.
    virtual void addChatMsg(const std::string& line);
    void updateChatHistoryList(const std::string& line);
    void updateMessageUIList();
    // Keeps ASCII and the CJK ideographs U+4E00..U+9FA0, drops every other byte; the
    // result is cut at a whole character to at most 255 bytes, so it fits the field.
    static std::string filterString(std::string text);
    void sendToWorld(const char* text);

    const std::vector<std::string>& getHistory() const { return chatHistory; }
    UI_communication* getLayout() const { return chatLayout; }
    CCScrollMediaText* getView() const { return chatView; }

private:
    UI_communication* chatLayout = nullptr;
    CCScrollMediaText* chatView = nullptr;
    std::vector<std::string> chatHistory;
};

#endif
