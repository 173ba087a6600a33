// What the rune picker and the rune star-up screen share: a table of rune icons, four to a
// row (the top row 20 points higher), built from the prop bag's runes.
#ifndef KAV_COMPONENTS_HERO_FUWENTABLECOMPONENT_H
#define KAV_COMPONENTS_HERO_FUWENTABLECOMPONENT_H

#include <cstdint>
#include <functional>
#include <vector>

#include "Cards.h"
#include "UITableViewComponent.h"

namespace zuz1000 {
class INS_TableView;
class INS_UIContainer;
}
class UI_fuwenselect_cell;

class FuWenTableComponent : public UITableViewComponent {
public:
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int row) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int row) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int row, int flag) override;

    zuz1000::INS_TableView* getTableView() const { return tableView; }
    const std::vector<CardView>& getRunes() const { return runes; }
    // The icon cell that shows a rune, or null.
    UI_fuwenselect_cell* cellOf(uint64_t runeId);

protected:
    // Fills or hides one icon of the table.
    virtual void updateSelectCell(UI_fuwenselect_cell* child, CardView& entry, int row, int flag) = 0;
    // An icon past the end of the list.
    virtual void clearCell(UI_fuwenselect_cell* child);

    // The table inside an area of the layout (once).
    void createTable(zuz1000::INS_UIContainer* area);
    // The prop bag's runes that `keep` accepts, in key order, then sorted; a rune of more
    // than ten stars is logged and left out.
    void collectRunes(const std::function<bool(uint64_t, const PropCard&)>& keep,
                      bool (*order)(const CardView&, const CardView&));
    // Reloads the table at its scroll position.
    void reloadInPlace();

    int cellSize = 145;
    int cellsPerRow = 4;
    zuz1000::INS_TableView* tableView = nullptr;
    std::vector<CardView> runes;
};

#endif
