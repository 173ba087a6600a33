// The screens' CocosBuilder effects that carry particles and extended sprites.
#ifndef KAV_CCBEFFECT_H
#define KAV_CCBEFFECT_H

#include "cocos2d.h"

// The node graph of an effect file, read with the particle and sprite loaders of the extensions
// and the owner as the timeline callbacks' target; null when the file does not load.
cocos2d::CCNode* readCcbEffect(const char* file, cocos2d::CCObject* owner);

#endif
