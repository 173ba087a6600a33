#ifndef KAV_SELECTNOTIFYDATA_H
#define KAV_SELECTNOTIFYDATA_H

#include <cstdint>

#include "CCObject.h"

// The object posted with "onComfirmSelectCard" (a hero) and "onComfirmSelectFuWen" (a
// rune): the unique id of the card the player confirmed.
class SelectNotifyData : public cocos2d::CCObject {
public:
    // Autoreleased, ready to post.
    static SelectNotifyData* create(uint64_t selectId);
    // The id carried by a notification's object; 0 when the object is not one of these.
    static uint64_t idOf(cocos2d::CCObject* object);

    uint64_t m_selectId = 0;
};

#endif
