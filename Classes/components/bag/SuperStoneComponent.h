// The choose-one popup ("ui_superstone") of a gift item: its choices in a grid of three to a
// row; OK asks the confirmation box (kind 11), whose OK uses the gift with the chosen item.
#ifndef KAV_SUPERSTONECOMPONENT_H
#define KAV_SUPERSTONECOMPONENT_H

#include <cstdint>
#include <vector>

#include "UITableViewComponent.h"

namespace zuz1000 {
class INS_TableView;
}
class SelectCell;
class UI_superstone;

// One choice: item type (2 and 3 are shown), item id, count.
struct BattleDropItem {
    int32_t type = 0;
    int32_t id = 0;
    int32_t count = 0;
};

// The popup's parameter: the int is the gift's base id. Releasing it drops the popup's
// cached layout file.
class SuperStoneComponentParam : public UIComponentPara {
public:
    ~SuperStoneComponentParam() override;
    void addItem(const BattleDropItem& item) { m_items.push_back(item); }
    const std::vector<BattleDropItem>& getItems() const { return m_items; }

private:
    std::vector<BattleDropItem> m_items;
};

class SuperStoneComponent : public UITableViewComponent {
public:
    enum { CONFIRM_KIND = 11, REMINDER_NONE_CHOSEN = 128, MAX_CHOSEN_ID = 0xFFFF };

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onDelayUpdate() override;
    void onCreationComplete() override;

    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int row, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int row) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int row) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void updateSelectCell(SelectCell* cell, const BattleDropItem& choice, unsigned int count);

    UI_superstone* getLayout() const { return layout; }
    zuz1000::INS_TableView* getTableView() const { return tableView; }
    const std::vector<BattleDropItem>& getChoices() const { return choices; }
    int32_t getSelectedId() const { return selectedId; }
    int64_t getGiftId() const { return giftId; }

private:
    int cellSize = 145;
    int cellsPerRow = 3;
    UI_superstone* layout = nullptr;
    zuz1000::INS_TableView* tableView = nullptr;
    std::vector<BattleDropItem> choices;
    int32_t selectedId = 0;
    int64_t giftId = 0;
};

#endif
