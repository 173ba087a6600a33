#ifndef KAV_SHOWCARDCOMPONENTPARA_H
#define KAV_SHOWCARDCOMPONENTPARA_H

#include <cstdint>
#include <vector>

#include "UIComponentPara.h"

// One card of the many-item and new-item screens: kind 1 hero, 3 equipment, 4 material, its
// this-id when it is one of the player's own cards (else 0), its base id, and for an upgrade's
// result the levels before and after.
struct showCardInfo {
    int kind = 0;
    uint64_t thisid = 0;
    unsigned int id = 0;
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

    // New-item screen: 1 an upgrade's result with its levels, 2 a reward, 3 a reward of
    // action type 3.
    int mode = 0;

private:
    std::vector<showCardInfo> m_cards;
};

#endif
