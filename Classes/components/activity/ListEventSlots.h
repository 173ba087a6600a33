// The reward slots and small helpers of the list events (server opening, consumption, general
// activity, worship).
#ifndef KAV_LISTEVENTSLOTS_H
#define KAV_LISTEVENTSLOTS_H

#include <string>
#include <vector>

#include "cocos2d.h"

namespace zuz1000 {
class INS_UIContainer;
}

namespace listevent {

// Draws kind, id and count into a standard icon container (a kind or id of 0 leaves it as it
// was) and keeps for the tip the kind (1 hero, 2 item) and the id while the table has the row;
// without a row the tip opens nothing.
void fillSlot(zuz1000::INS_UIContainer* slot, int kind, int id, int count);
// The two halves: the icon alone, and the tip's kind and id alone.
void drawSlot(zuz1000::INS_UIContainer* slot, int kind, int id, int count);
void keepTip(zuz1000::INS_UIContainer* slot, int kind, int id);

// Up to three rewards "kind_id_count" joined by ";"; missing numbers stay 0. An entry of another
// shape, or a fourth one, is logged under who and left out.
struct Triple {
    int kind = 0, id = 0, count = 0;
};
std::vector<Triple> readRewards(const std::string& text, const char* who);

// The nearest node of type T from node up its parents.
template <class T>
T* enclosing(cocos2d::CCNode* node)
{
    for (; node; node = node->getParent())
        if (T* t = dynamic_cast<T*>(node))
            return t;
    return nullptr;
}

} // namespace listevent

#endif
