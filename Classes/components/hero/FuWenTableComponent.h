// What the rune picker and the rune star-up screen share: a table of rune icons, four to a
// row (the top row 20 points higher), built from the prop bag's runes.
#ifndef KAV_COMPONENTS_HERO_FUWENTABLECOMPONENT_H
#define KAV_COMPONENTS_HERO_FUWENTABLECOMPONENT_H

#include <cstdint>
#include <functional>
#include <vector>

#include "Cards.h"
#include "SlotGridComponent.h"
#include "UI_fuwenselect_cell.h"

namespace zuz1000 {
class INS_UIContainer;
}

class FuWenTableComponent : public SlotGridComponent<UI_fuwenselect_cell> {
public:
    zuz1000::INS_TableView* getTableView() const { return tableView; }
    const std::vector<CardView>& getRunes() const { return runes; }
    // The icon cell that shows a rune, or null.
    UI_fuwenselect_cell* cellOf(uint64_t runeId);

protected:
    size_t slotCount() const override { return runes.size(); }
    void drawSlot(UI_fuwenselect_cell* child, size_t index, unsigned int row, int flag) override
    {
        updateSelectCell(child, runes[index], int(row), flag);
    }
    void clearSlot(UI_fuwenselect_cell* child) override { clearCell(child); }
    // Fills or hides one icon of the table.
    virtual void updateSelectCell(UI_fuwenselect_cell* child, CardView& entry, int row, int flag) = 0;
    // An icon past the end of the list.
    virtual void clearCell(UI_fuwenselect_cell* child);
    // What every rune icon shows: hidden without the rune's row; else its id kept, filled (image
    // size 3), the red point, lock, state label and first star bar hidden, the second showing the
    // rune's stars. The icon's face, null when hidden.
    UI_fuwenselect_cell_hero_info_0* drawRune(UI_fuwenselect_cell* child, const CardView& entry);

    // The table inside an area of the layout (once).
    void createTable(zuz1000::INS_UIContainer* area);
    // The prop bag's runes that `keep` accepts, in key order, then sorted; a rune of more
    // than ten stars is logged and left out.
    void collectRunes(const std::function<bool(uint64_t, const PropCard&)>& keep,
                      bool (*order)(const CardView&, const CardView&));
    // Reloads the table at its scroll position.
    void reloadInPlace();

    zuz1000::INS_TableView* tableView = nullptr;
    std::vector<CardView> runes;
};

#endif
