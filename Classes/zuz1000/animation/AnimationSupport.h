#ifndef __ANIMATION_SUPPORT_H__
#define __ANIMATION_SUPPORT_H__

// Shared by the animation files and players: XML reading helpers and the
// start of a play on a frame timer.

#include "INS_Timer.h"

#include <string>

#include <tinyxml2.h>

namespace zuz1000
{

// Reads path through the engine's file utilities (so the search paths apply)
// and parses it. False, with a log line naming the path, when it cannot be read
// or parsed.
bool loadXmlFile(const std::string& path, tinyxml2::XMLDocument& doc);
// Parses text already read; false, with a log line naming what, when it fails.
bool parseXmlText(const std::string& what, const char* data, size_t size, tinyxml2::XMLDocument& doc);

float xmlFloat(const tinyxml2::XMLElement* element, const char* name, float fallback = 0.0f);
int xmlInt(const tinyxml2::XMLElement* element, const char* name, int fallback = 0);
std::string xmlText(const tinyxml2::XMLElement* element, const char* name);

// (int)(alpha × 255) for an opacity given from 0 to 1; values outside (and
// NaN) are held to that range first.
unsigned char opacityOf(float alpha);

// The start of a play: marks it playing and, unless the live timer of timerId
// already drives it, starts a new frame timer of the normal group (interval 1,
// endless) calling handler on target, stores its id and returns it. Null when
// nothing new was started (already playing, or the old timer lives on).
INS_Timer* beginFramePlay(bool& playing, unsigned long long& timerId, cocos2d::CCObject* target,
                          SEL_TimerHandler handler);

}

#endif
