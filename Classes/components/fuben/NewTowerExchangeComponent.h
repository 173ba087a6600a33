// The new tower's exchange shop "ui_newtowerexchange": the rows of the exchange table, each with
// its goods, exchanges left and price in rune feathers; an exchange is confirmed by box kind 20.
#ifndef KAV_NEWTOWEREXCHANGECOMPONENT_H
#define KAV_NEWTOWEREXCHANGECOMPONENT_H

#include "UITableViewComponent.h"

class UI_newtower_exchange;
class UI_towernew_exchangecell;
namespace zuz1000 {
class INS_TableView;
}

class NewTowerExchangeComponent : public UITableViewComponent {
public:
    ~NewTowerExchangeComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UITableViewComponent::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void onClickExchange(zuz1000::INS_UISprite* element);
    void setCellData(UI_towernew_exchangecell* cell, int index);

    // Rows not keyed 1, 2, 3 ... in load order are logged once per controller: the shop sends
    // index + 1 as the key.
    static bool checkKeys();

    UI_newtower_exchange* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTable() const { return m_table; }

private:
    UI_newtower_exchange* m_layout = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
};

#endif
