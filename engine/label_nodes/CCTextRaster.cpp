/*
 * Turns UTF-8 text into a white, premultiplied RGBA image with FreeType. resolveFont maps a font
 * name to a bundled font file or a fixed fallback file. Faces are opened once per file, and glyphs
 * are rasterized once per face, pixel size and character. layout splits the decoded text into
 * lines, wrapping at spaces and around CJK characters when a width is given. render then places
 * those lines in a box by the alignments and adds up glyph coverage. The entry points that touch
 * FreeType or the caches hold one recursive mutex, since render calls layout and resolveFont while
 * already holding it.
 */
#include "CCTextRaster.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <map>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCRenderUtils.h"

namespace cocos2d {
namespace TextRaster {

const char* const kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

namespace {

std::recursive_mutex& ftMutex()
{
    static std::recursive_mutex m;
    return m;
}

FT_Library library()
{
    static FT_Library lib = nullptr;
    // Set even when initialisation fails, so a failed FreeType init is not tried again and every
    // later caller gets null.
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&lib) != 0) {
            CCLog("[CCLabelTTF]FreeType init failed");
            lib = nullptr;
        }
    }
    return lib;
}

FT_Face faceForFile(const std::string& path)
{
    // Failures are stored too, as null, so a missing or broken font file is opened only once.
    // Faces are kept for the life of the process.
    static std::map<std::string, FT_Face> faces;
    auto it = faces.find(path);
    if (it != faces.end())
        return it->second;
    FT_Face face = nullptr;
    FT_Library lib = library();
    if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        CCLog("[CCLabelTTF]cannot load font %s", path.c_str());
        face = nullptr;
    }
    faces[path] = face;
    return face;
}

bool isCJK(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that may not open a line (it closes or follows the text before it).
bool isLineStartForbidden(char32_t c)
{
    static const char32_t kClosers[] = U"，。、；：！？）》」』】〕〉”’…%,.;:!?)]}";
    // Stops at the terminating zero of the string literal.
    for (const char32_t* p = kClosers; *p; ++p)
        if (*p == c)
            return true;
    return false;
}

bool isSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000;
}

struct SizedFace {
    FT_Face face = nullptr;
    FT_UInt px = 0;
};

SizedFace sizedFace(const std::string& fontName, float fontSize)
{
    std::string file = resolveFont(fontName);
    if (file.empty())
        return {};
    FT_Face face = faceForFile(file);
    if (!face)
        return {};
    // Size in whole pixels: 10.6 becomes 11, 0 or less becomes 12, and the result is held to
    // 1..512.
    FT_UInt px = (FT_UInt)std::lround(fontSize > 0 ? fontSize : 12.0f);
    if (px < 1)
        px = 1;
    if (px > 512)
        px = 512;
    // The size is set on the shared face, so it holds only until the next sizedFace call for that
    // file. layout and render keep the mutex while they use it.
    if (FT_Set_Pixel_Sizes(face, 0, px) != 0)
        return {};
    return { face, px };
}

// A rendered glyph: labels are drawn again on every change of their text, mostly from
// the same few hundred characters, so each is loaded and rasterized once per size.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> cover; // width × rows, top row first
};

const Glyph& glyphOf(const SizedFace& sized, char32_t c)
{
    struct Key {
        FT_Face face;
        FT_UInt px;
        char32_t c;
        bool operator<(const Key& o) const
        {
            // Pointers are ordered with std::less, which gives a total order where < on unrelated
            // pointers need not.
            if (face != o.face)
                return std::less<FT_Face>()(face, o.face);
            return px != o.px ? px < o.px : c < o.c;
        }
    };
    // Bounded: a long run of rare characters starts the cache afresh.
    static const size_t kMaxGlyphs = 8192;
    static std::map<Key, Glyph> cache;
    // A tab is measured and drawn as a space.
    if (c == '\t')
        c = ' ';
    const Key key{ sized.face, sized.px, c };
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // Clearing invalidates earlier references, so callers use a returned glyph before their next
    // glyphOf call.
    if (cache.size() >= kMaxGlyphs)
        cache.clear();
    Glyph& g = cache[key];
    // A character the face cannot load stays in the cache as an empty glyph with advance 0.
    if (FT_Load_Char(sized.face, c, FT_LOAD_RENDER) != 0)
        return g;
    FT_GlyphSlot slot = sized.face->glyph;
    // The advance is in 1/64 pixels and rounds to the nearest pixel: 1000 becomes (1032 >> 6) =
    // 16.
    g.advance = (int)((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    // Non-grayscale bitmaps keep their advance but draw nothing.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || !bm.buffer)
        return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = (int)bm.width;
    g.rows = (int)bm.rows;
    g.cover.resize((size_t)g.width * g.rows);
    // Rows are copied one at a time because a FreeType row (its pitch) may be wider than the
    // glyph.
    for (int r = 0; r < g.rows; ++r)
        std::memcpy(&g.cover[(size_t)r * g.width], bm.buffer + (long)r * bm.pitch, (size_t)g.width);
    return g;
}

} // namespace

std::string resolveFont(const std::string& fontName)
{
    std::lock_guard<std::recursive_mutex> lock(ftMutex());
    // Results are kept per name, including the empty string for no font, so each name's files are
    // checked once.
    static std::map<std::string, std::string> resolved;
    auto it = resolved.find(fontName);
    if (it != resolved.end())
        return it->second;
    std::string file;
    std::string lower = renderutils::lowerCase(fontName);
    // A name containing .ttf, .ttc or .otf is taken as a file path, as in fonts/Round.ttf. Any
    // other name, such as Helvetica, goes straight to the fallback.
    bool isFile = lower.size() > 4 &&
                  (lower.find(".ttf") != std::string::npos || lower.find(".ttc") != std::string::npos ||
                   lower.find(".otf") != std::string::npos);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (isFile) {
        std::string full = files->fullPathForFilename(fontName.c_str());
        // The file must exist and open as a face; otherwise the fallback is tried.
        if (files->isFileExist(full) && faceForFile(full))
            file = full;
    }
    if (file.empty()) {
        if (files->isFileExist(kFallbackFont)) {
            file = kFallbackFont;
            // An empty name uses the fallback without a log line.
            if (!fontName.empty())
                CCLog("[CCLabelTTF]font %s not in the bundle, drawing with %s", fontName.c_str(), kFallbackFont);
        } else {
            CCLog("[CCLabelTTF]font %s not found and fallback %s missing", fontName.c_str(), kFallbackFont);
        }
    }
    // Empty when neither the file nor the fallback exists, which makes CCLabelTTF fail to
    // initialise.
    resolved[fontName] = file;
    return file;
}

size_t utf8CharLength(const std::string& text, size_t pos)
{
    const size_t n = text.size();
    // 0 marks the end of the text, and decodeUtf8 stops on it.
    if (pos >= n)
        return 0;
    const unsigned c = (unsigned char)text[pos];
    size_t extra = 0;
    if (c < 0x80)
        return 1;
    // Lead bytes of 2-, 3- and 4-byte sequences; any other non-ASCII byte counts as a single byte.
    if ((c & 0xE0) == 0xC0)
        extra = 1;
    else if ((c & 0xF0) == 0xE0)
        extra = 2;
    else if ((c & 0xF8) == 0xF0)
        extra = 3;
    else
        return 1;
    // A truncated or broken sequence counts its lead as one byte, so decoding resumes at the next
    // byte: C3 A9 gives 2, C3 41 gives 1.
    for (size_t k = 1; k <= extra; ++k)
        if (pos + k >= n || ((unsigned char)text[pos + k] & 0xC0) != 0x80)
            return 1;
    return 1 + extra;
}

std::u32string decodeUtf8(const std::string& text)
{
    static const unsigned char kLeadMask[5] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (size_t len = utf8CharLength(text, i)) {
        const unsigned char lead = (unsigned char)text[i];
        // Those single non-ASCII bytes become U+FFFD.
        if (len == 1 && lead >= 0x80) {
            out.push_back(0xFFFD);
        } else {
            // The lead byte's payload bits, picked by length from kLeadMask, are followed by six
            // bits from each continuation byte.
            char32_t cp = lead & kLeadMask[len];
            for (size_t k = 1; k < len; ++k)
                cp = (cp << 6) | ((unsigned char)text[i + k] & 0x3F);
            out.push_back(cp);
        }
        i += len;
    }
    return out;
}

bool layout(const std::string& text, const std::string& fontName, float fontSize, int maxWidth, Layout& out)
{
    std::lock_guard<std::recursive_mutex> lock(ftMutex());
    // out is reset first, so a failed call leaves an empty layout.
    out = Layout();
    const SizedFace face = sizedFace(fontName, fontSize);
    if (!face.face)
        return false;
    // Line height and ascender are in 1/64 pixels and round up.
    out.lineHeight = (int)((face.face->size->metrics.height + 63) >> 6);
    out.ascender = (int)((face.face->size->metrics.ascender + 63) >> 6);

    std::u32string all = decodeUtf8(text);
    auto widthOf = [&](const std::u32string& t) {
        int wsum = 0;
        for (char32_t r : t)
            wsum += glyphOf(face, r).advance;
        return wsum;
    };
    auto pushLine = [&](Line&& l) {
        if (l.width > out.width)
            out.width = l.width;
        out.lines.push_back(std::move(l));
    };
    Line cur;
    int breakAt = -1;     // a line may end before cur.text[breakAt]
    bool wrapped = false; // cur continues a wrapped line
    for (size_t i = 0; i < all.size(); ++i) {
        char32_t c = all[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            pushLine(std::move(cur));
            cur = Line();
            breakAt = -1;
            wrapped = false;
            continue;
        }
        if (isSpace(c) && cur.text.empty() && wrapped)
            continue; // no leading blank on a wrapped line
        int adv = glyphOf(face, c).advance;
        // A wrap happens only before a non-space character that would overflow a non-empty line.
        // Spaces may hang past maxWidth and are trimmed at the wrap. A maxWidth of 0 or less never
        // wraps.
        if (maxWidth > 0 && !cur.text.empty() && !isSpace(c) && cur.width + adv > maxWidth) {
            std::u32string rest;
            // Closing punctuation takes the character before it to the next line.
            if (isLineStartForbidden(c) && breakAt == (int)cur.text.size() && cur.text.size() >= 2 &&
                isCJK(cur.text.back()))
                breakAt = (int)cur.text.size() - 1;
            // Without a usable break point (none yet, or the break lies just before c), the whole
            // line goes out and c starts the next one, so a long word with no space is cut where
            // it overflows. When a CJK line ends in 中 and 。 overflows, the break moves before 中,
            // so 中。 opens the next line.
            if (breakAt > 0 && breakAt < (int)cur.text.size()) {
                rest = cur.text.substr((size_t)breakAt);
                cur.text.resize((size_t)breakAt);
            }
            size_t skip = 0;
            while (skip < rest.size() && isSpace(rest[skip]))
                ++skip;
            rest.erase(0, skip);
            while (!cur.text.empty() && isSpace(cur.text.back()))
                cur.text.pop_back();
            // Both widths are recomputed from the glyphs, since the split and the trimming changed
            // both parts.
            cur.width = widthOf(cur.text);
            pushLine(std::move(cur));
            cur = Line();
            cur.text = rest;
            cur.width = widthOf(rest);
            breakAt = -1;
            wrapped = true;
        }
        // A line may break before a CJK character, and after a space or a CJK character.
        if (isCJK(c) && !cur.text.empty())
            breakAt = (int)cur.text.size();
        cur.text.push_back(c);
        cur.width += adv;
        if (isSpace(c) || isCJK(c))
            breakAt = (int)cur.text.size();
    }
    // The last line is always pushed, so empty text gives one empty line of lineHeight.
    pushLine(std::move(cur));
    out.height = out.lineHeight * (int)out.lines.size();
    return true;
}

bool render(const std::string& text, const std::string& fontName, float fontSize, int width, int height,
            int hAlign, int vAlign, Bitmap& out)
{
    std::lock_guard<std::recursive_mutex> lock(ftMutex());
    Layout lay;
    if (!layout(text, fontName, fontSize, width, lay))
        return false;
    // layout keeps its face to itself, so the face is sized again here with the same size.
    const SizedFace face = sizedFace(fontName, fontSize);
    if (!face.face)
        return false;
    // A box side of 0 or less takes the text's size. layout got this same width, so text wraps at
    // the box.
    int w = width > 0 ? width : lay.width;
    int h = height > 0 ? height : lay.height;
    if (w <= 0)
        w = 1;
    if (h <= 0)
        h = 1;
    // At most 4096 × 4096 pixels, so 5000 × 4000 is refused.
    if ((long long)w * h > 4096LL * 4096LL) {
        CCLog("[CCLabelTTF]text image too large: %dx%d", w, h);
        return false;
    }
    // Coverage adds up in the alpha bytes; the colour bytes take it at the end (white,
    // premultiplied).
    std::vector<unsigned char> rgba((size_t)w * h * 4, 0);
    int top = 0;
    // vAlign 1 centres and 2 bottom-aligns the block of lines; other values keep it at the top. A
    // block taller than the box gets a negative top and is clipped.
    if (vAlign == 1)
        top = (h - lay.height) / 2;
    else if (vAlign == 2)
        top = h - lay.height;
    for (size_t li = 0; li < lay.lines.size(); ++li) {
        const Line& line = lay.lines[li];
        int x = 0;
        // hAlign 1 centres and 2 right-aligns each line by its own width.
        if (hAlign == 1)
            x = (w - line.width) / 2;
        else if (hAlign == 2)
            x = w - line.width;
        // Lines are lineHeight apart, and the glyph bitmap's top row sits bitmap_top pixels above
        // the baseline.
        int baseline = top + (int)li * lay.lineHeight + lay.ascender;
        for (char32_t c : line.text) {
            const Glyph& g = glyphOf(face, c);
            const int gx = x + g.left;
            const int gy = baseline - g.top;
            // The glyph's columns that fall inside the image.
            const int c0 = std::max(0, -gx);
            const int c1 = std::min(g.width, w - gx);
            // Rows outside the image are skipped below. The c0 < c1 test also skips glyphs wholly
            // left or right of the image.
            for (int r = 0; r < g.rows && c0 < c1; ++r) {
                const int yy = gy + r;
                if (yy < 0 || yy >= h)
                    continue;
                const unsigned char* src = &g.cover[(size_t)r * g.width];
                // +3 points at the alpha byte of each RGBA pixel.
                unsigned char* row = rgba.data() + (size_t)yy * w * 4 + 3;
                for (int col = c0; col < c1; ++col) {
                    unsigned char& a = row[(size_t)(gx + col) * 4];
                    const unsigned v = a + src[col];
                    // Overlapping glyphs add their coverage, capped at 255.
                    a = (unsigned char)(v > 255 ? 255 : v);
                }
            }
            x += g.advance;
        }
    }
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3];
    out.width = w;
    out.height = h;
    // swap hands over the buffer without copying it.
    out.pixels.swap(rgba);
    return true;
}

} // namespace TextRaster
} // namespace cocos2d
