#ifndef HERO_CARDSELECTCOMPONENTPARA_H
#define HERO_CARDSELECTCOMPONENTPARA_H

#include <cstdint>
#include <vector>

#include "UIComponentPara.h"

// The show parameter of the card-consuming list and of the confirmation boxes it opens:
// what is upgraded and the cards chosen for it.
class CardSelectComponentPara : public UIComponentPara
{
public:
    int mode = 0;     // 0 for a confirmation box, whose kind is the int parameter
    int itemType = 0;
    uint64_t targetId = 0;
    std::vector<uint64_t> selectCardData;

    void setSelectCardData(const std::vector<uint64_t>& ids) { selectCardData = ids; }
};

#endif
