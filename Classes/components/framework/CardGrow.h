// The reveal of the result screens: a card shown small grows to its size, then the screen goes on.
#ifndef KAV_CARDGROW_H
#define KAV_CARDGROW_H

#include "cocos2d.h"

// Shows card at scale from, grows it to scale to over seconds, then calls done on target.
inline void growCard(cocos2d::CCNode* card, float from, float to, float seconds, cocos2d::CCObject* target,
                     cocos2d::SEL_CallFunc done)
{
    card->setScale(from);
    card->setVisible(true);
    card->runAction(cocos2d::CCSequence::create(cocos2d::CCScaleTo::create(seconds, to),
                                                cocos2d::CCCallFunc::create(target, done), nullptr));
}

#endif
