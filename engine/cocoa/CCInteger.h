/*
 * Boxes an int as a CCObject: create returns it autoreleased, copyWithZone returns a new box
 * without autorelease, and isEqual matches only a CCInteger holding the same value.
 */
#ifndef __CC_INTEGER_H__
#define __CC_INTEGER_H__

#include "CCObject.h"

NS_CC_BEGIN

class CCInteger : public CCObject
{
public:
    CCInteger(int v) : m_value(v) {}
    int getValue() const { return m_value; }
    static CCInteger* create(int v)
    {
        CCInteger* p = new CCInteger(v);
        p->autorelease();
        return p;
    }
    virtual CCObject* copyWithZone(CCZone*) { return new CCInteger(m_value); }
    virtual bool isEqual(const CCObject* o)
    {
        const CCInteger* other = dynamic_cast<const CCInteger*>(o);
        return other && other->m_value == m_value;
    }
private:
    int m_value;
};

NS_CC_END

#endif
