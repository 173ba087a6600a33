#ifndef KAV_CCRENDERUTILS_H
#define KAV_CCRENDERUTILS_H

#include <string>

namespace cocos2d {
namespace renderutils {

std::string lowerCase(const std::string& s);
// Rows top first; 4 (RGBA) or 3 (RGB) bytes per pixel.
bool writePng(const char* path, const unsigned char* pixels, int width, int height, bool withAlpha);

} // namespace renderutils
} // namespace cocos2d

#endif
