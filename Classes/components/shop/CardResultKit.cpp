/*
 * Lays out the card result. The card sits at the layout's centre on z-order 2, the background
 * effect sits under it on 1, and the touch area sits above both on 10.
 */
#include "CardResultKit.h"

#include "CcbEffect.h"
#include "UI_newitem.h"

USING_NS_CC;

namespace cardresult {

UI_newitem_mc_hero* placeCard(UI_newitem* layout, const CCPoint& anchor)
{
    if (!layout)
        return nullptr;
    // Without a centre marker, the card and the effect fall back to the origin.
    const CCPoint centre = layout->getMc_center() ? layout->getMc_center()->getPosition() : CCPointZero;
    UI_newitem_mc_hero* card = layout->getMc_hero();
    if (card) {
        card->setAnchorPoint(anchor);
        card->setPosition(centre);
        // The info rows share the card's z-order 2, which keeps them above the effect.
        card->setZOrder(2);
    }
    if (layout->getMc_touch())
        layout->getMc_touch()->setZOrder(10);
    if (layout->getMc_info())
        layout->getMc_info()->setZOrder(2);
    return card;
}

UI_newitem_mc_hero* placeCard(UI_newitem* layout)
{
    return placeCard(layout, CCPoint(0.5f, 0.5f));
}

CCNode* addBackEffect(UI_newitem* layout, const char* file, CCObject* owner, const char* who)
{
    if (!layout)
        return nullptr;
    CCNode* node = readCcbEffect(file, owner);
    if (!node) {
        CCLog("[%s]no effect from %s", who, file);
        return nullptr;
    }
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (layout->getMc_center())
        node->setPosition(layout->getMc_center()->getPosition());
    layout->addChild(node, 1);
    return node;
}

} // namespace cardresult
