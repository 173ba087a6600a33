// The choose-one popup ("ui_superstone") of a gift item: its choices in a grid of three to a
// row; OK asks the confirmation box (kind 11), whose OK uses the gift with the chosen item.
#ifndef KAV_SUPERSTONECOMPONENT_H
#define KAV_SUPERSTONECOMPONENT_H

#include <cstdint>
#include <vector>

#include "SelectCell.h"
#include "SlotGridComponent.h"

namespace zuz1000 {
class INS_TableView;
}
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

class SuperStoneComponent : public SlotGridComponent<SelectCell> {
public:
    enum { CONFIRM_KIND = 11, REMINDER_NONE_CHOSEN = 128, MAX_CHOSEN_ID = 0xFFFF };

    // Three choices to a row, 10 points apart.
    SuperStoneComponent() : SlotGridComponent(3, 145, 10) {}

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onDelayUpdate() override;
    void onCreationComplete() override;

    void updateSelectCell(SelectCell* cell, const BattleDropItem& choice, unsigned int count);

    UI_superstone* getLayout() const { return layout; }
    zuz1000::INS_TableView* getTableView() const { return tableView; }
    const std::vector<BattleDropItem>& getChoices() const { return choices; }
    int32_t getSelectedId() const { return selectedId; }
    int64_t getGiftId() const { return giftId; }

protected:
    size_t slotCount() const override { return choices.size(); }
    void drawSlot(SelectCell* slot, size_t index, unsigned int, int) override
    {
        updateSelectCell(slot, choices[index], static_cast<unsigned int>(choices.size()));
    }

private:
    UI_superstone* layout = nullptr;
    zuz1000::INS_TableView* tableView = nullptr;
    std::vector<BattleDropItem> choices;
    int32_t selectedId = 0;
    int64_t giftId = 0;
};

#endif
