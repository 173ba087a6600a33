#ifndef KAV_SHOWCARDCOMPONENTPARA_H
#define KAV_SHOWCARDCOMPONENTPARA_H

#include <vector>

#include "UIComponentPara.h"

// One card of the many-item screen: kind 1 hero, 3 equipment, 4 material, and its id.
struct showCardInfo {
    int kind = 0;
    unsigned int id = 0;
    int count = 0;
    int level = 0;
};

// The show parameter of the many-item screen "ui_manyitem": the cards it lists.
class showCardComponentPara : public UIComponentPara {
public:
    void addCard(const showCardInfo& card) { m_cards.push_back(card); }
    const std::vector<showCardInfo>& getCards() const { return m_cards; }

private:
    std::vector<showCardInfo> m_cards;
};

#endif
