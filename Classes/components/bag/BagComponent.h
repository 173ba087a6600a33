// The bag screen ("ui_bag"). For now only the compound test of the button bar's red point.
#ifndef KAV_BAGCOMPONENT_H
#define KAV_BAGCOMPONENT_H

#include "UITableViewComponent.h"

class BagComponent : public UITableViewComponent {
public:
    // Some prop of the prop bag is of item kind 100 or 101 and held in at least the count
    // its row needs (column 6); false for an empty bag.
    static bool canCompound();
};

#endif
