// The bag screen ("ui_bag"): heroes, unworn equipment and props in three tabs, a grid of
// four to a row, the selected entry's text and its option button (use, use all, the
// choose-one popup, the draw shop, or the hero or equipment detail).
#ifndef KAV_BAGCOMPONENT_H
#define KAV_BAGCOMPONENT_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SlotGridComponent.h"
#include "UI_fuwenselect_cell.h"

class Table_item;
class Table_heroInfo;
class UI_bag;

// One entry of a bag tab.
struct BagDisplayInfo {
    uint32_t baseid = 0;
    const Table_item* item = nullptr;     // equipment and props with a row
    const Table_heroInfo* hero = nullptr; // heroes with a row
    int32_t kind = 0;                     // 1 hero, 3 equipment, 4 prop
    int32_t count = 0;                    // the number on the cell
    int32_t level = 0;
    uint64_t id = 0;                      // the card's this-id
    std::string name;
    std::string text;
};

class BagComponent : public SlotGridComponent<UI_fuwenselect_cell> {
public:
    enum { KIND_HERO = 1, KIND_EQUIP = 3, KIND_PROP = 4 };
    enum { OPTION_USE = 1, OPTION_RUNE = 2, OPTION_VIEW = 3 };

    ~BagComponent() override;

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;

    virtual void onPreload() {}
    // The entries of a tab in display order; refills the index.
    std::vector<BagDisplayInfo> getBagInfoList(int kind);
    // Some prop of the prop bag is of item kind 100 or 101 and held in at least the count
    // its row needs (column 6); false for an empty bag.
    static bool canCompound();
    void updateSelectCell(UI_fuwenselect_cell* cell, BagDisplayInfo& entry);
    void updateItemDetailInfo();
    // all = 1: the whole stack (use mode 3).
    void use_item(int all);
    void updateItemTypeSelectState();

    UI_bag* getLayout() const { return layout; }
    zuz1000::INS_TableView* getTableView() const { return tableView; }
    const std::vector<BagDisplayInfo>& getEntries() const { return entries; }
    uint64_t getSelectedId() const { return selectedId; }
    int getKind() const { return kind; }

protected:
    size_t slotCount() const override { return entries.size(); }
    void drawSlot(UI_fuwenselect_cell* slot, size_t index, unsigned int, int) override
    {
        updateSelectCell(slot, entries[index]);
    }

private:
    BagDisplayInfo entryOf(uint64_t id) const;
    void showWholeFor(const BagDisplayInfo& entry);

    UI_bag* layout = nullptr;
    zuz1000::INS_TableView* tableView = nullptr;
    std::vector<BagDisplayInfo> entries;
    uint64_t selectedId = 0;
    int kind = KIND_PROP;
    std::map<uint64_t, BagDisplayInfo> index;
};

#endif
