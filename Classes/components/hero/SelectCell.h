// One slot of the hero and card grids (the hero picker, the card-consuming list, the
// rune picker and the choose-one item popup): the generated slot layout with its own
// factory, since the slot layout has none.
#ifndef KAV_COMPONENTS_HERO_SELECTCELL_H
#define KAV_COMPONENTS_HERO_SELECTCELL_H

#include "UI_select_cell.h"

class SelectCell : public UI_select_cell {
public:
    // A new autoreleased slot named "SelectCell_" and a running count (from 1, one
    // count for every slot made), its red point hidden.
    static SelectCell* create();

private:
    static int s_count;
};

#endif
