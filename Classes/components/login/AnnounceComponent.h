#ifndef LOGIN_ANNOUNCECOMPONENT_H
#define LOGIN_ANNOUNCECOMPONENT_H

#include <string>
#include <vector>

#include "UICompoment.h"
#include "message.pb.h"

class UI_announcement;
namespace cocos2d {
namespace extension {
class CCScrollView;
}
}
namespace zuz1000 {
class INS_UIContainer;
}

// "ui_announcement": a scrolling list of announcements, each a title over its lines,
// received with the show parameter (AnnounceComponentPara).
class AnnounceComponent : public UICompoment
{
public:
    // Drawing values.
    static const int kTitleHeight = 48;
    static const int kLineHeight = 24;
    static const int kWrapWidth = 350;
    static const int kLeft = 26;

    ~AnnounceComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    using UICompoment::update;
    virtual void onUpdate() {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void updateAnnounce();
    static float getTotalHeight(const msg::announcement_data& data);
    // One detail line cut to the wrap width; an empty line is one empty piece.
    static std::vector<std::string> wrapLine(const std::string& line);

    UI_announcement* getLayout() const { return m_layout; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_scroll; }
    zuz1000::INS_UIContainer* getContainer() const { return m_container; }

private:
    UI_announcement* m_layout = nullptr;
    cocos2d::extension::CCScrollView* m_scroll = nullptr;
    zuz1000::INS_UIContainer* m_container = nullptr;
    float m_cursor = 0;
};

#endif
