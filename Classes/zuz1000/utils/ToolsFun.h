#ifndef ZUZ1000_TOOLSFUN_H
#define ZUZ1000_TOOLSFUN_H

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "ccTypes.h"

namespace cocos2d {
class CCSpriteFrame;
class CCTexture2D;
} // namespace cocos2d

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

// 0xRRGGBB (top byte ignored) and 0xAARRGGBB as engine colours.
cocos2d::ccColor3B ccc3BInt(unsigned int c);
cocos2d::ccColor4B ccc4BInt(unsigned int c);

// Appends to out every piece of text between occurrences of separator (matched
// as a whole), empty pieces included; an empty text appends nothing. out is
// not cleared first.
void splitStr(const std::string& text, const char* separator, std::vector<std::string>& out);
// The same, each piece converted with atoi.
void splitStr(const std::string& text, const char* separator, std::vector<int>& out);

// Replaces every occurrence of from by to, also occurrences that a replacement
// creates; occurrences inside inserted text are not searched again when to
// itself contains from (that would never end).
void replaceAllStr(std::string& text, const std::string& from, const std::string& to);

std::string intToString(int value);
std::string int64ToString(unsigned long long value);
void lowerCaseStr(std::string& text);
// The bytes a UTF-8 text takes in GBK, as the server counts a name (glibc iconv); 0 when it is
// empty, holds a character GBK lacks or no conversion is available.
size_t gbkByteLength(const std::string& utf8);

// A sprite frame from a frame element of a layout or animation file (attributes
// x, y, width, height, offsetX, offsetY, originalWidth, originalHeight and
// rotation); null only for a null texture. Main thread only.
cocos2d::CCSpriteFrame* createSpriteFrame(cocos2d::CCTexture2D* texture, tinyxml2::XMLElement* frame);
// (offsetX, offsetY) is the trimmed rectangle's top-left corner inside the
// untrimmed image, y down; the engine wants the centre offset, y up.
cocos2d::CCSpriteFrame* createSpriteFrame(cocos2d::CCTexture2D* texture, float x, float y, float width,
                                          float height, float offsetX, float offsetY, float originalWidth,
                                          float originalHeight, bool rotated);

float getTowPointDistance(cocos2d::CCPoint a, cocos2d::CCPoint b);

// Removes a folder and everything below it; links are removed, not followed.
bool removeDirTree(std::string path);

#endif
