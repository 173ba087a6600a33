/*
 * Helpers for writing images to disk. lowerCase folds a string byte by byte for case-insensitive
 * comparisons. writePng uses libpng to encode top-first, 8-bit RGB or RGBA rows into a PNG file.
 * Every failure is logged under the saveToFile tag and reported only as false.
 */
#include "CCRenderUtils.h"

#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "CCLog.h"

namespace cocos2d {
namespace renderutils {

std::string lowerCase(const std::string& s)
{
    std::string out(s);
    // Each byte is cast to unsigned char before tolower, because passing a negative char (bytes
    // above 127) to tolower is undefined.
    for (char& c : out)
        c = (char)std::tolower((unsigned char)c);
    return out;
}

bool writePng(const char* path, const unsigned char* pixels, int width, int height, bool withAlpha)
{
    // Bad arguments are rejected before the file is opened, so a bad call leaves no empty file
    // behind.
    if (!path || !pixels || width <= 0 || height <= 0)
        return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        CCLog("[CCImage::saveToFile]cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is only created when the write struct exists, so one null check covers both
    // allocations.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        CCLog("[CCImage::saveToFile]cannot write %s: out of memory", path);
        return false;
    }
    // Rows are packed with no padding, for example 100 pixels of RGBA give 400 bytes per row. The
    // cast to size_t comes before the multiply, so the product is never formed in int.
    const size_t stride = (size_t)width * (withAlpha ? 4 : 3);
    // Any libpng error after this point longjmps back here with a non-zero value, and this branch
    // frees both structs and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        CCLog("[CCImage::saveToFile]cannot write %s", path);
        return false;
    }
    png_init_io(png, f);
    // Screenshots are written often (tests, tools) and read rarely: fast compression with one
    // cheap filter writes a frame several times faster than the default for a somewhat larger file.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Rows go out one at a time from the top, matching the top-first layout of the buffer.
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + stride * y);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose can fail when buffered data cannot be flushed, so its result also decides success.
    if (std::fclose(f) != 0) {
        CCLog("[CCImage::saveToFile]cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace renderutils
} // namespace cocos2d
