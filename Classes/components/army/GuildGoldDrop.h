// The tribute's falling coins, shared by the guild home and the house detail.
#ifndef KAV_GUILDGOLDDROP_H
#define KAV_GUILDGOLDDROP_H

#include "AnimateActionManager.h"
#include "cocos2d.h"

namespace guild {

// Drops the coins from the top middle of a screen's layout; a missing effect file is logged.
inline void playGoldDrop(cocos2d::CCNode* layout, const char* who)
{
    if (!layout)
        return;
    GoldDropNode* gold = AnimateActionManager::instance()->createAniNode<GoldDropNode>("ccb/jinbidiaoluo04.ccbi");
    if (!gold) {
        cocos2d::CCLog("[%s::playGainAnimation]ccb/jinbidiaoluo04.ccbi did not load", who);
        return;
    }
    const cocos2d::CCSize size = layout->getContentSize();
    gold->setPosition(cocos2d::CCPoint(size.width / 2, size.height));
    layout->addChild(gold);
}

} // namespace guild

#endif
