#ifndef LOGIN_MAINSERVERLISTCOMPONENT_H
#define LOGIN_MAINSERVERLISTCOMPONENT_H

#include "UICompoment.h"
#include "config.h"

class UI_login_server;
class UI_login_server_cell;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}

// "ui_login_server": the zone picker of the login screen. Lists the zones this client may
// enter, the recently used ones first; a tap on a row stores its zone as the chosen one.
class MainServerListComponent : public UICompoment
{
public:
    static const int kRowHeight = 70;

    ~MainServerListComponent() override;

    void onCreationComplete() override;
    void initUI() override {}
    void onShow() override {}
    void onHide() override {}
    void update() override;
    using UICompoment::update;

    void fillCellData(UI_login_server_cell* cell, const config::zonelist_t::zone_t* zone, int index, bool recent);

    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    UI_login_server* getLayout() const { return m_layout; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scroll; }
    zuz1000::INS_UIContainer* getContainer() const { return m_container; }
    int getContentHeight() const { return m_height; }

private:
    UI_login_server* m_layout = nullptr;
    cocos2d::CCPoint m_beganOffset;
    zuz1000::INS_ScrollView* m_scroll = nullptr;
    zuz1000::INS_UIContainer* m_container = nullptr;
    int m_height = 0;
};

#endif
