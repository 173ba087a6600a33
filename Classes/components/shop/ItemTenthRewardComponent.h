// The ten-draw result ("ui_itemTenthReward"). For now only what the command
// handlers call.
#ifndef KAV_ITEMTENTHREWARDCOMPONENT_H
#define KAV_ITEMTENTHREWARDCOMPONENT_H

#include "UICompoment.h"
#include "message.pb.h"

class ItemTenthRewardComponent : public UICompoment {
public:
    enum { DRAWS = 10 };
    // Takes exactly ten items (any other list is ignored) and fills the ten
    // result cards.
    virtual void setData(const msg::comm_item_list& items)
    {
        if (items.itemlist_size() == DRAWS)
            m_items.CopyFrom(items);
    }
    const msg::comm_item_list& getData() const { return m_items; }

private:
    msg::comm_item_list m_items;
};

#endif
