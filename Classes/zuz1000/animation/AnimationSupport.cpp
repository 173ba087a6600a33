/*
 * Helpers shared by the animation players. They read and parse XML through the engine's file
 * search, read attributes with fallbacks, turn an alpha from 0 to 1 into an opacity byte, and
 * start the frame timer that drives a play. loadXmlFile reads the bytes and then hands them to
 * parseXmlText, which the in-memory asset path also calls directly.
 */
#include "AnimationSupport.h"

#include "cocos2d.h"

namespace zuz1000
{

bool loadXmlFile(const std::string& path, tinyxml2::XMLDocument& doc)
{
    unsigned long size = 0;
    // The buffer from getFileData is freed here with delete[] once parsing is done, whatever the
    // result.
    unsigned char* data = cocos2d::CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (data == nullptr)
    {
        cocos2d::CCLog("[loadXmlFile]cannot read %s", path.c_str());
        return false;
    }
    // The size is passed along, so the buffer does not need a terminating zero.
    bool ok = parseXmlText(path, reinterpret_cast<const char*>(data), size, doc);
    delete[] data;
    return ok;
}

bool parseXmlText(const std::string& what, const char* data, size_t size, tinyxml2::XMLDocument& doc)
{
    if (data == nullptr || size == 0)
    {
        cocos2d::CCLog("[parseXmlText]%s is empty", what.c_str());
        return false;
    }
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS)
    {
        cocos2d::CCLog("[parseXmlText]%s is not valid XML: %s", what.c_str(), doc.ErrorStr());
        return false;
    }
    // A document that parses but has no element is rejected, so callers can take the root's first
    // child without checking for null.
    if (doc.FirstChildElement() == nullptr)
    {
        cocos2d::CCLog("[parseXmlText]%s has no root element", what.c_str());
        return false;
    }
    return true;
}

float xmlFloat(const tinyxml2::XMLElement* element, const char* name, float fallback)
{
    float value = fallback;
    // A missing attribute and a value that is not a number both give the fallback.
    if (element == nullptr || element->QueryFloatAttribute(name, &value) != tinyxml2::XML_SUCCESS)
        return fallback;
    return value;
}

int xmlInt(const tinyxml2::XMLElement* element, const char* name, int fallback)
{
    int value = fallback;
    if (element == nullptr || element->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS)
        return fallback;
    return value;
}

std::string xmlText(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element != nullptr ? element->Attribute(name) : nullptr;
    return value != nullptr ? value : "";
}

unsigned char opacityOf(float alpha)
{
    // The negated test also maps NaN to 0, because every comparison with NaN is false. Example:
    // 0.5 gives (int)127.5 = 127.
    if (!(alpha > 0.0f))
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return static_cast<unsigned char>(static_cast<int>(alpha * 255.0f));
}

INS_Timer* beginFramePlay(bool& playing, unsigned long long& timerId, cocos2d::CCObject* target,
                          SEL_TimerHandler handler)
{
    // A second play while one is running changes nothing.
    if (playing)
        return nullptr;
    playing = true;
    // The flag is set before this check, so a play whose old timer still lives continues on that
    // timer instead of starting a second one.
    if (INS_Timer::checkTimer(timerId))
        return nullptr;
    INS_Timer* timer = INS_Timer::createTimer(1, 0);
    timerId = timer->getTimerID();
    timer->setOnTimerHandle(target, handler);
    timer->start();
    return timer;
}

}
