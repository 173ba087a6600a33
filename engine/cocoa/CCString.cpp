/*
 * Implements the engine's string object over a std::string. It builds text from plain strings,
 * printf-style formats or a file's bytes, converts it to numbers and booleans, compares and copies
 * it, and offers autoreleased factory functions.
 */
#include "CCString.h"
#include "CCFileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

NS_CC_BEGIN

CCString::CCString() {}
// A null pointer gives an empty string.
CCString::CCString(const char* str) : m_sString(str ? str : "") {}
CCString::CCString(const std::string& str) : m_sString(str) {}
CCString::CCString(const CCString& str) : CCObject(), m_sString(str.m_sString) {}
CCString::~CCString() {}

CCString& CCString::operator=(const CCString& other)
{
    m_sString = other.m_sString;
    return *this;
}

bool CCString::initWithFormatAndValist(const char* format, va_list ap)
{
    va_list ap2;
    // vsnprintf uses up its va_list, so the length is measured on a copy and ap stays usable for
    // the real write.
    va_copy(ap2, ap);
    int n = vsnprintf(nullptr, 0, format, ap2);
    va_end(ap2);
    if (n < 0) {
        m_sString.clear();
        return false;
    }
    // One extra byte holds the terminator: "%d" with 42 gives n of 2 and a buffer of 3.
    std::vector<char> buf((size_t)n + 1);
    vsnprintf(buf.data(), buf.size(), format, ap);
    m_sString.assign(buf.data(), (size_t)n);
    return true;
}

bool CCString::initWithFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    bool ok = initWithFormatAndValist(format, ap);
    va_end(ap);
    return ok;
}

int CCString::intValue() const { return atoi(m_sString.c_str()); }
unsigned int CCString::uintValue() const { return (unsigned int)strtoul(m_sString.c_str(), nullptr, 10); }
float CCString::floatValue() const { return (float)atof(m_sString.c_str()); }
double CCString::doubleValue() const { return atof(m_sString.c_str()); }

// Any non-empty text other than exactly "0" or "false" is true, so "no" and "0.0" both give true.
bool CCString::boolValue() const
{
    if (m_sString.empty()) return false;
    if (m_sString == "0" || m_sString == "false") return false;
    return true;
}

int CCString::compare(const char* s) const
{
    // A null argument compares as the empty string.
    return strcmp(getCString(), s ? s : "");
}

CCObject* CCString::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    return new CCString(m_sString);
}

bool CCString::isEqual(const CCObject* pObject)
{
    const CCString* s = dynamic_cast<const CCString*>(pObject);
    return s && s->m_sString == m_sString;
}

CCString* CCString::create(const std::string& str)
{
    CCString* p = new CCString(str);
    p->autorelease();
    return p;
}

CCString* CCString::createWithFormat(const char* format, ...)
{
    // A failed format leaves the string empty, and it is still returned.
    CCString* p = create("");
    va_list ap;
    va_start(ap, format);
    p->initWithFormatAndValist(format, ap);
    va_end(ap);
    return p;
}

CCString* CCString::createWithData(const unsigned char* pData, unsigned long nLen)
{
    if (!pData) return create("");
    return create(std::string((const char*)pData, nLen));
}

CCString* CCString::createWithContentsOfFile(const char* pszFileName)
{
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(pszFileName, "rb", &size);
    // Without data the string is empty; the bytes are copied into the string before the buffer is
    // freed.
    CCString* p = createWithData(data, data ? size : 0);
    delete[] data;
    return p;
}

NS_CC_END
