/*
 * Declares the engine's reference-counted string. It keeps its text in a public std::string and
 * offers printf-style initialisation, numeric and boolean conversions, and autoreleased creation;
 * ccs is a short macro for create.
 */
#ifndef __CC_STRING_H__
#define __CC_STRING_H__

#include "CCObject.h"
#include <string>
#include <cstdarg>

NS_CC_BEGIN

class CCArray;

class CCString : public CCObject
{
public:
    CCString();
    CCString(const char* str);
    CCString(const std::string& str);
    CCString(const CCString& str);
    virtual ~CCString();

    CCString& operator=(const CCString& other);

    // The format attribute lets the compiler check the arguments against the format. The format is
    // argument 2 because the implicit this pointer counts as 1.
    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // True for a text starting with a non-zero digit or "true"/"yes"-like text; false for "0", "false", empty.
    bool boolValue() const;
    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return (unsigned int)m_sString.length(); }
    int compare(const char*) const;

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual bool isEqual(const CCObject* pObject);

    static CCString* create(const std::string& str);
    // This function is static, so here the format is argument 1 and the values start at 2.
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static CCString* createWithData(const unsigned char* pData, unsigned long nLen);
    static CCString* createWithContentsOfFile(const char* pszFileName);

    std::string m_sString;

private:
    bool initWithFormatAndValist(const char* format, va_list ap);
};

#define CCStringMake(str) cocos2d::CCString::create(str)
#define ccs CCStringMake

NS_CC_END

#endif
