/*
 * Wraps a card id in an autoreleased CCObject so it can ride on a notification; idOf unwraps it.
 */
#include "SelectNotifyData.h"

SelectNotifyData* SelectNotifyData::create(uint64_t selectId)
{
    SelectNotifyData* data = new SelectNotifyData();
    data->m_selectId = selectId;
    data->autorelease();
    return data;
}

uint64_t SelectNotifyData::idOf(cocos2d::CCObject* object)
{
    SelectNotifyData* data = dynamic_cast<SelectNotifyData*>(object);
    // Any other object type, or null, gives 0.
    return data ? data->m_selectId : 0;
}
