/*
 * Scales each usable screenshot into a tile of fixed width and lays the tiles out left to right,
 * then top to bottom, on a dark background, with each shot's name in a band under its tile. The
 * sheet is saved through the engine's image class. writeContactSheet works out the layout and
 * fills the background. It then calls scaleInto and caption for each tile in turn, and both write
 * into one RGBA buffer as wide as the sheet.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "CCImage.h"
#include "CCTextRaster.h"

namespace journey {

namespace {

constexpr int kGap = 8;
constexpr int kCaption = 26;
constexpr unsigned char kBackground[3] = {40, 40, 48};

// Box-filtered copy of src into a w x h area of dst at (x, y).
void scaleInto(const Shot& src, std::vector<unsigned char>& dst, int dstWidth, int x, int y, int w, int h)
{
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            // Each target pixel averages its own block of source pixels. For a 1280-wide shot in
            // 160 pixels, tile column 0 averages source columns 0 to 7. When the tile is wider
            // than the source, the max still gives each target one source column.
            const int x0 = tx * src.width / w, x1 = std::max(x0 + 1, (tx + 1) * src.width / w);
            const int y0 = ty * src.height / h, y1 = std::max(y0 + 1, (ty + 1) * src.height / h);
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1 && sy < src.height; ++sy)
                for (int sx = x0; sx < x1 && sx < src.width; ++sx) {
                    const unsigned char* p = &src.rgba[(size_t(sy) * src.width + sx) * 4];
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], ++n;
                }
            unsigned char* d = &dst[(size_t(y + ty) * dstWidth + x + tx) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = n ? (unsigned char)(sum[c] / n) : 0;
            d[3] = 255;
        }
}

// The name in white, centred in the caption band below a tile (the engine's label font, which
// has the Chinese glyphs a screen name could carry).
void caption(const std::string& text, std::vector<unsigned char>& dst, int dstWidth, int x, int y, int w)
{
    cocos2d::TextRaster::Bitmap bitmap;
    if (!cocos2d::TextRaster::render(text, "", 16, w, kCaption, 1, 1, bitmap) || bitmap.pixels.empty())
        return;
    // The raster is clipped to the band's height and the tile's width, and its own width serves as
    // its row stride.
    for (int by = 0; by < bitmap.height && by < kCaption; ++by)
        for (int bx = 0; bx < bitmap.width && bx < w; ++bx) {
            // Only the raster's alpha is used, and it blends toward white: alpha 255 gives white,
            // 0 leaves the background, and 128 over a value of 40 gives 147.
            const unsigned a = bitmap.pixels[(size_t(by) * bitmap.width + bx) * 4 + 3];
            unsigned char* d = &dst[(size_t(y + by) * dstWidth + x + bx) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = (unsigned char)((d[c] * (255 - a) + 255 * a) / 255);
        }
}

} // namespace

bool writeContactSheet(const std::vector<Shot>& shots, const std::string& path, int columns, int thumbWidth)
{
    std::vector<const Shot*> usable;
    int thumbHeight = 0;
    for (const Shot& s : shots)
        if (s.width > 0 && s.height > 0 && s.rgba.size() >= size_t(s.width) * s.height * 4) {
            usable.push_back(&s);
            thumbHeight = std::max(thumbHeight, thumbWidth * s.height / s.width);
        }
    if (usable.empty() || columns <= 0 || thumbWidth <= 0)
        return false;
    // Eight shots at six columns, with 160-wide tiles 90 high, give 2 rows, cells of 168 by 124
    // and a sheet of 1016 by 256.
    const int cols = std::min<int>(columns, int(usable.size()));
    const int rows = int((usable.size() + cols - 1) / cols);
    const int cellW = thumbWidth + kGap, cellH = thumbHeight + kCaption + kGap;
    const int width = cols * cellW + kGap, height = rows * cellH + kGap;
    std::vector<unsigned char> sheet(size_t(width) * height * 4);
    for (size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = kBackground[0], sheet[i + 1] = kBackground[1], sheet[i + 2] = kBackground[2];
        sheet[i + 3] = 255;
    }
    for (size_t i = 0; i < usable.size(); ++i) {
        const Shot& s = *usable[i];
        const int x = kGap + int(i % cols) * cellW, y = kGap + int(i / cols) * cellH;
        scaleInto(s, sheet, width, x, y, thumbWidth, thumbWidth * s.height / s.width);
        // Names go below the tallest tile's height so that the names in a row line up, and a
        // shorter tile leaves background between itself and its name.
        caption(s.name, sheet, width, x, y + thumbHeight, thumbWidth);
    }
    // The image takes over a buffer of its own.
    unsigned char* pixels = new unsigned char[sheet.size()];
    std::copy(sheet.begin(), sheet.end(), pixels);
    cocos2d::CCImage image;
    return image.initWithRGBAPixels(pixels, width, height, false) && image.saveToFile(path.c_str(), false);
}

} // namespace journey
