// The new tower's ranking "ui_newtowerrank": the player's ranks today and yesterday, yesterday's
// top three in the first row and today's places after it; the top ten can be observed.
#ifndef KAV_NEWTOWERRANKCOMPONENT_H
#define KAV_NEWTOWERRANKCOMPONENT_H

#include <string>

#include "UITableViewComponent.h"

class UI_newtower_rank;
class UI_newtower_rankcell;
namespace zuz1000 {
class INS_Label;
class INS_TableView;
class INS_UINode;
}

class NewTowerRankComponent : public UITableViewComponent {
public:
    ~NewTowerRankComponent() override;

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

    void setPlayRankInfo();
    void onClickAccess(zuz1000::INS_UISprite* element);
    void setCellData(UI_newtower_rankcell* cell, int index);
    void setYestdayCellData(zuz1000::INS_UINode* panel);
    void setDataForFirstTree(zuz1000::INS_Label* name, zuz1000::INS_Label* value, int row, bool present);

    // A rank up to 1000 as the number, above it "1000+".
    static std::string rankText(uint32_t rank);

    UI_newtower_rank* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTable() const { return m_table; }

private:
    UI_newtower_rank* m_layout = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
};

#endif
