// Helpers for the extension tests: synthetic touches in GL coordinates and a
// fixed-step scheduler run.
#ifndef KAV_EXT_TEST_SUPPORT_H
#define KAV_EXT_TEST_SUPPORT_H

#include "cocos2d.h"

namespace exttest {

inline void moveTouch(cocos2d::CCTouch* t, float x, float y, int id = 1)
{
    cocos2d::CCPoint view = cocos2d::CCDirector::sharedDirector()->convertToUI(cocos2d::CCPoint(x, y));
    t->setTouchInfo(id, view.x, view.y);
}

// A touch at a GL point (origin bottom-left); the caller releases it.
inline cocos2d::CCTouch* touchAt(float x, float y, int id = 1)
{
    cocos2d::CCTouch* t = new cocos2d::CCTouch();
    moveTouch(t, x, y, id);
    return t;
}

inline void step(int frames, float dt = 1.0f / 60)
{
    for (int i = 0; i < frames; ++i) cocos2d::CCDirector::sharedDirector()->getScheduler()->update(dt);
}

} // namespace exttest

#endif
