// The arena's rank rewards "ui_athleticReward": one row per band of the jjcgift table (its
// ranks and up to four rewards) under the player's own rank, emblem and band rewards. Reads
// only the table and the arena rank AthleticsManager holds; sends nothing.
#ifndef KAV_ATHLETICREWARDCOMPONENT_H
#define KAV_ATHLETICREWARDCOMPONENT_H

#include "UITableViewComponent.h"

class UI_jjcgift;
namespace zuz1000 {
class INS_TableView;
class INS_UINode;
class INS_UIObject;
}

class AthleticRewardComponent : public UITableViewComponent {
public:
    enum { MAX_REWARDS = 4 };

    ~AthleticRewardComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void setPlayerRewardInfo();
    void setCellData(zuz1000::INS_UINode* cell, int index);
    void setRankIconInfo(int index, zuz1000::INS_UIObject* panel);
    void setRewardIconInfo(zuz1000::INS_UINode* cell, int index);
    void setRewardBar(zuz1000::INS_UIObject* bar, int index);

    UI_jjcgift* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTableView() const { return m_table; }

private:
    UI_jjcgift* m_layout = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
};

#endif
