#ifndef KAV_CCTEXTRASTER_H
#define KAV_CCTEXTRASTER_H

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

// FreeType text layout and rasterizing for TTF labels. Fonts the bundle lacks
// (system names such as "Arial", or missing font files) fall back to the
// installed CJK font, so Chinese texts always have glyphs.
namespace TextRaster {

extern const char* const kFallbackFont;

struct Bitmap {
    std::vector<unsigned char> pixels; // premultiplied white RGBA, top row first
    int width = 0;
    int height = 0;
};

struct Line {
    std::u32string text;
    int width = 0;
};

struct Layout {
    std::vector<Line> lines;
    int lineHeight = 0;
    int ascender = 0;
    int width = 0;  // widest line
    int height = 0; // lines × line height
};

// Font file a label with this font name draws with; "" when not even the fallback exists.
std::string resolveFont(const std::string& fontName);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

// Byte length (1 to 4) of the UTF-8 character starting at pos, by the same rule as
// decodeUtf8: a malformed or cut sequence is one byte (one U+FFFD). 0 at or past the end.
size_t utf8CharLength(const std::string& text, size_t pos);

// Breaks the text into lines: at '\n', and, when maxWidth > 0, before a line gets wider
// than maxWidth (after spaces where possible, anywhere between CJK characters).
bool layout(const std::string& text, const std::string& fontName, float fontSize, int maxWidth,
            Layout& out);

// hAlign 0 left, 1 centre, 2 right; vAlign 0 top, 1 centre, 2 bottom. A width or height of
// 0 takes the text's own size.
bool render(const std::string& text, const std::string& fontName, float fontSize, int width,
            int height, int hAlign, int vAlign, Bitmap& out);

} // namespace TextRaster
} // namespace cocos2d

#endif
