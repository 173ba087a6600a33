#ifndef KAV_SHOWCARDCOMPONENTPARA_H
#define KAV_SHOWCARDCOMPONENTPARA_H

#include <cstdint>
#include <vector>

#include "UIComponentPara.h"

// One card of the many-item and new-item screens: kind 1 hero, 3 equipment, 4 material, and
// its base id; a card of the player's own bags also carries its this-id, and an upgrade's
// result the levels before and after.
struct showCardInfo {
    int kind = 0;
    unsigned int id = 0;
    int count = 0;
    int level = 0;
    uint64_t thisid = 0;
    uint32_t levelBefore = 0;
    uint32_t levelAfter = 0;
};

// The show parameter of the many-item screen "ui_manyitem" and the new-item screen
// "ui_newitem": the cards they list, and for the new-item screen how to show them.
class showCardComponentPara : public UIComponentPara {
public:
    void addCard(const showCardInfo& card) { m_cards.push_back(card); }
    const std::vector<showCardInfo>& getCards() const { return m_cards; }
    std::vector<showCardInfo>& getCards() { return m_cards; }

    // New-item screen: 1 an upgrade's result with its levels.
    int mode = 0;

private:
    std::vector<showCardInfo> m_cards;
};

#endif
