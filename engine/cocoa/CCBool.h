/*
 * Boxes a bool as a CCObject: create returns it autoreleased, copyWithZone returns a new box
 * without autorelease, and isEqual matches only a CCBool holding the same value.
 */
#ifndef __CC_BOOL_H__
#define __CC_BOOL_H__

#include "CCObject.h"

NS_CC_BEGIN

class CCBool : public CCObject
{
public:
    CCBool(bool v) : m_value(v) {}
    bool getValue() const { return m_value; }
    static CCBool* create(bool v)
    {
        CCBool* p = new CCBool(v);
        p->autorelease();
        return p;
    }
    virtual CCObject* copyWithZone(CCZone*) { return new CCBool(m_value); }
    virtual bool isEqual(const CCObject* o)
    {
        const CCBool* other = dynamic_cast<const CCBool*>(o);
        return other && other->m_value == m_value;
    }
private:
    bool m_value;
};

NS_CC_END

#endif
