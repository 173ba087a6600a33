// The camp member list "ui_pvpAllianceCheck": how many players chose a camp this week and its
// members two to a row (name, level, hero portrait). Shown by the war screen after it asks
// for the members (10147); redrawn when the reply stores them. The rows appear half a second
// after each show.
#ifndef KAV_PVPALLIANCECHECKCOMPONENT_H
#define KAV_PVPALLIANCECHECKCOMPONENT_H

#include "UITableViewComponent.h"

class UI_pvpalliance_check;
namespace zuz1000 {
class INS_TableView;
class INS_UINode;
}

class PVPAllIanceCheckComponent : public UITableViewComponent {
public:
    ~PVPAllIanceCheckComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    virtual void onUpdate() {}
    void delayShowTableViewContainer(float dt = 0);

    void setCellData(zuz1000::INS_UINode* cell, int index);

    UI_pvpalliance_check* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTableView() const { return m_table; }

private:
    UI_pvpalliance_check* m_layout = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
};

#endif
