// The card-drawing ranking ("ui_cardactive"). For now only what the command
// handlers call.
#ifndef KAV_CARDACTIVE_H
#define KAV_CARDACTIVE_H

#include <cstdint>

#include "RowlessListComponent.h"
#include "message.pb.h"

class CardActive : public RowlessListComponent {
public:
    // The ranking, the player's score and the free draw's time.
    virtual void setActivityData(const msg::retCardDrawing&) {}
    // The rule text.
    virtual void updateTipsContent(const msg::retClickQuestionMark&) {}
    // The next free draw, server seconds.
    virtual void setFreeStartTime(uint32_t) {}
};

#endif
