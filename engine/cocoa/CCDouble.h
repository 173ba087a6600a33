/*
 * Boxes a double as a CCObject: create returns it autoreleased, copyWithZone returns a new box
 * without autorelease, and isEqual matches only a CCDouble with exactly the same value.
 */
#ifndef __CC_DOUBLE_H__
#define __CC_DOUBLE_H__

#include "CCObject.h"

NS_CC_BEGIN

class CCDouble : public CCObject
{
public:
    CCDouble(double v) : m_value(v) {}
    double getValue() const { return m_value; }
    static CCDouble* create(double v)
    {
        CCDouble* p = new CCDouble(v);
        p->autorelease();
        return p;
    }
    virtual CCObject* copyWithZone(CCZone*) { return new CCDouble(m_value); }
    virtual bool isEqual(const CCObject* o)
    {
        const CCDouble* other = dynamic_cast<const CCDouble*>(o);
        return other && other->m_value == m_value;
    }
private:
    double m_value;
};

NS_CC_END

#endif
