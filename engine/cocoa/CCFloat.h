/*
 * Boxes a float as a CCObject: create returns it autoreleased, copyWithZone returns a new box
 * without autorelease, and isEqual matches only a CCFloat with exactly the same value.
 */
#ifndef __CC_FLOAT_H__
#define __CC_FLOAT_H__

#include "CCObject.h"

NS_CC_BEGIN

class CCFloat : public CCObject
{
public:
    CCFloat(float v) : m_value(v) {}
    float getValue() const { return m_value; }
    static CCFloat* create(float v)
    {
        CCFloat* p = new CCFloat(v);
        p->autorelease();
        return p;
    }
    virtual CCObject* copyWithZone(CCZone*) { return new CCFloat(m_value); }
    virtual bool isEqual(const CCObject* o)
    {
        const CCFloat* other = dynamic_cast<const CCFloat*>(o);
        return other && other->m_value == m_value;
    }
private:
    float m_value;
};

NS_CC_END

#endif
