/*
 * Implements the autoreleased objects that hold a CocosBuilder file's values and animation data.
 * Each CCBValue factory fills one field and tags it with a kind. The getters convert between the
 * numeric kinds, clamping float to int and int to byte. A CCBKeyframe retains its value and a
 * CCBSequenceProperty retains each keyframe added to it, and both give those references up in
 * their destructors.
 */
#include "CCBSequence.h"
#include "CCBValue.h"

#include <climits>
#include <cstdlib>

NS_CC_EXT_BEGIN

// ---- CCBValue

CCBValue* CCBValue::createInt(int v)
{
    CCBValue* r = new CCBValue();
    r->m_eType = kInt;
    r->m_nValue = v;
    r->autorelease();
    return r;
}

CCBValue* CCBValue::createFloat(float v)
{
    CCBValue* r = new CCBValue();
    r->m_eType = kFloat;
    r->m_fValue = v;
    r->autorelease();
    return r;
}

CCBValue* CCBValue::createBool(bool v)
{
    // Stores 1 or 0 in the int field, then relabels the kind, so the int and float getters read it
    // through their default branch.
    CCBValue* r = createInt(v ? 1 : 0);
    r->m_eType = kBool;
    return r;
}

CCBValue* CCBValue::createByte(unsigned char v)
{
    // The byte is kept in the int field; the kind is changed afterwards because createInt always
    // sets kInt.
    CCBValue* r = createInt(v);
    r->m_eType = kByte;
    return r;
}

CCBValue* CCBValue::createColor3(const ccColor3B& c)
{
    CCBValue* r = new CCBValue();
    r->m_eType = kColor3;
    r->m_color = c;
    r->autorelease();
    return r;
}

CCBValue* CCBValue::createPair(float x, float y, int unitType)
{
    CCBValue* r = new CCBValue();
    r->m_eType = kPair;
    r->m_fX = x;
    r->m_fY = y;
    r->m_nUnit = unitType;
    r->autorelease();
    return r;
}

CCBValue* CCBValue::createString(const char* s)
{
    CCBValue* r = new CCBValue();
    r->m_eType = kString;
    r->m_str = s ? s : "";
    r->autorelease();
    return r;
}

namespace {

// A float taken as a whole number: NaN gives 0, what lies beyond int its nearest end.
int wholeOf(float v)
{
    // NaN is the only float that compares unequal to itself.
    if (!(v == v)) return 0;
    // 2147483648 is one past INT_MAX, and casting a float at or beyond int's range is undefined,
    // so for example 3e9 yields INT_MAX here.
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return (int)v;
}

} // namespace

int CCBValue::getIntValue() const
{
    switch (m_eType) {
    case kFloat: return wholeOf(m_fValue);
    case kPair: return wholeOf(m_fX);
    // atoi yields 0 for text that does not begin with a number, so "abc" reads as 0.
    case kString: return atoi(m_str.c_str());
    default: return m_nValue;
    }
}

float CCBValue::getFloatValue() const
{
    switch (m_eType) {
    case kFloat: return m_fValue;
    case kPair: return m_fX;
    case kString: return (float)atof(m_str.c_str());
    default: return (float)m_nValue;
    }
}

bool CCBValue::getBoolValue() const
{
    if (m_eType == kFloat) return m_fValue != 0;
    // Only empty text, "0" and "false" count as false; any other text, such as "no", is true.
    if (m_eType == kString) return !m_str.empty() && m_str != "0" && m_str != "false";
    return getIntValue() != 0;
}

unsigned char CCBValue::getByteValue() const
{
    int v = getIntValue();
    // Clamps to 0..255, so 300 gives 255 and -5 gives 0.
    return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// ---- CCBKeyframe

CCBKeyframe::~CCBKeyframe()
{
    if (m_pValue) m_pValue->release();
}

CCBKeyframe* CCBKeyframe::create()
{
    CCBKeyframe* k = new CCBKeyframe();
    k->autorelease();
    return k;
}

void CCBKeyframe::setValue(CCObject* value)
{
    ccSetRetained(m_pValue, value);
}

// ---- CCBSequenceProperty

CCBSequenceProperty::~CCBSequenceProperty()
{
    // Drops the reference addKeyframe took on each keyframe.
    for (CCBKeyframe* k : m_keyframes) k->release();
}

CCBSequenceProperty* CCBSequenceProperty::create(const char* name, int type)
{
    CCBSequenceProperty* p = new CCBSequenceProperty();
    p->m_strName = name ? name : "";
    p->m_nType = type;
    p->autorelease();
    return p;
}

void CCBSequenceProperty::addKeyframe(CCBKeyframe* kf)
{
    // A null keyframe is ignored and is not stored.
    if (!kf) return;
    // Retained here and released in the destructor, so the property keeps keyframes alive after
    // their autorelease.
    kf->retain();
    m_keyframes.push_back(kf);
}

// ---- CCBSequence

CCBSequence* CCBSequence::create()
{
    CCBSequence* s = new CCBSequence();
    s->autorelease();
    return s;
}

NS_CC_EXT_END
