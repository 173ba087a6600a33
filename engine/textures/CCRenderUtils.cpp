#include "CCRenderUtils.h"

#include <cctype>
#include <cstring>

#include <png.h>

#include "CCLog.h"

namespace cocos2d {
namespace renderutils {

std::string lowerCase(const std::string& s)
{
    std::string out(s);
    for (char& c : out)
        c = (char)std::tolower((unsigned char)c);
    return out;
}

bool writePng(const char* path, const unsigned char* pixels, int width, int height, bool withAlpha)
{
    if (!path || !pixels || width <= 0 || height <= 0)
        return false;
    png_image img;
    std::memset(&img, 0, sizeof(img));
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)width;
    img.height = (png_uint_32)height;
    img.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&img, path, 0, pixels, 0, nullptr)) {
        CCLog("[CCImage::saveToFile]cannot write %s: %s", path, img.message);
        png_image_free(&img);
        return false;
    }
    return true;
}

} // namespace renderutils
} // namespace cocos2d
