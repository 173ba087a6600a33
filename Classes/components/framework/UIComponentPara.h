#ifndef KAV_UICOMPONENTPARA_H
#define KAV_UICOMPONENTPARA_H

#include "cocos2d.h"

#include <string>

// The argument record of a screen's show. The caller creates it with one reference and hands
// it over with the show; from then on the screen owns it.
class UIComponentPara : public cocos2d::CCObject
{
public:
    UIComponentPara()
        : m_intParam(0), m_uint64Param(0), m_boolParam(false), m_uint32Param(0), m_clickHandler(nullptr),
          m_listener(nullptr)
    {
    }

    void setIntParam(int value) { m_intParam = value; }
    int getIntParam() const { return m_intParam; }
    void setUInt32Param(unsigned int value) { m_uint32Param = value; }
    unsigned int getUInt32Param() const { return m_uint32Param; }
    void setUInt64Param(unsigned long long value) { m_uint64Param = value; }
    unsigned long long getUInt64Param() const { return m_uint64Param; }
    void setStringparam(const std::string& value) { m_stringParam = value; }
    std::string getStringParam() const { return m_stringParam; }
    void setBoolParam(bool value) { m_boolParam = value; }
    bool getBoolParam() const { return m_boolParam; }

    // What a message or confirmation box calls when the player confirms; the listener is not
    // retained.
    void setMessageBoxOnOkHandler(cocos2d::CCObject* listener, cocos2d::SEL_CallFunc handler)
    {
        m_listener = listener;
        m_clickHandler = handler;
    }
    cocos2d::SEL_CallFunc getClickHandler() const { return m_clickHandler; }
    cocos2d::CCObject* getListener() const { return m_listener; }

private:
    int m_intParam;
    unsigned long long m_uint64Param;
    std::string m_stringParam;
    bool m_boolParam;
    unsigned int m_uint32Param;
    cocos2d::SEL_CallFunc m_clickHandler;
    cocos2d::CCObject* m_listener;
};

#endif
