#ifndef KAV_CCBVALUE_H
#define KAV_CCBVALUE_H

#include <string>

#include "CCObject.h"
#include "CCGeometry.h"
#include "ccTypes.h"

NS_CC_EXT_BEGIN

// A value read from a CocosBuilder file: keyframe values, base values of animated
// properties and extra properties. Numbers convert between the numeric kinds.
class CCBValue : public CCObject
{
public:
    enum Type { kInt, kFloat, kBool, kByte, kColor3, kPair, kString };

    static CCBValue* createInt(int v);
    static CCBValue* createFloat(float v);
    static CCBValue* createBool(bool v);
    static CCBValue* createByte(unsigned char v);
    static CCBValue* createColor3(const ccColor3B& c);
    // Two floats (a position or a scale) with the unit type they were written with.
    static CCBValue* createPair(float x, float y, int unitType = 0);
    static CCBValue* createString(const char* s);

    Type getType() const { return m_eType; }
    int getIntValue() const;
    float getFloatValue() const;
    bool getBoolValue() const;
    unsigned char getByteValue() const;
    ccColor3B getColor3() const { return m_color; }
    CCPoint getPoint() const { return CCPoint(m_fX, m_fY); }
    int getUnitType() const { return m_nUnit; }
    const char* getStringValue() const { return m_str.c_str(); }

private:
    CCBValue() {}
    Type m_eType = kInt;
    int m_nValue = 0;
    float m_fValue = 0;
    float m_fX = 0, m_fY = 0;
    int m_nUnit = 0;
    ccColor3B m_color = {0, 0, 0};
    std::string m_str;
};

NS_CC_EXT_END

#endif
