/*
 * Decodes PNG, JPEG and WebP data, raw RGBA and rendered text into one owned buffer of 8-bit
 * pixels with 1, 3 or 4 bytes each, and saves it back as PNG or JPEG. File loads go through
 * readWholeFile and initWithImageData, which resets the image, picks a decoder by format or by
 * signature, and hands the finished buffer to adopt. PNG and WebP alpha and paired JPEG images are
 * stored premultiplied. A JPEG loaded from a path containing ".rgba.jpg" is combined with a
 * same-sized ".alpha.jpg" partner into RGBA; libjpeg's fatal errors longjmp back into the helper
 * that armed the jump.
 */
#include "CCImage.h"

#include <climits>
#include <csetjmp>
#include <webp/decode.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "CCFileUtils.h"
#include "CCRenderUtils.h"
#include "CCTextRaster.h"

namespace cocos2d {

namespace {

// pub comes first so the cinfo->err pointer handed to libjpeg can be cast back to the whole
// manager in my_error_exit.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    jmp_buf setjmpBuffer;
};

} // namespace

// Fatal libjpeg errors jump back into the decoder instead of exiting the process.
void my_error_exit(j_common_ptr cinfo)
{
    JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    char buffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, buffer);
    CCLog("[CCImage::getJpgData]%s", buffer);
    // Jumps to whichever setjmp last armed this buffer; each helper below re-arms it before
    // calling libjpeg, since a buffer set in a function that has returned cannot be jumped to.
    longjmp(err->setjmpBuffer, 1);
}

namespace {

// One prepared decompression; the error manager must outlive the decompressor.
struct JpegReader {
    jpeg_decompress_struct cinfo;
    JpegErrorManager jerr;
    // True between jpeg_create_decompress and destruction, so the destructor tears down only a
    // live decompressor, including after an early return.
    bool created = false;
    bool started = false;
    ~JpegReader()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

// Prepares a decompression up to jpeg_start_decompress. setjmp lives here so no
// C++ object with a destructor is skipped by the jump.
bool getJpgData(JpegReader& r, const unsigned char* data, int len)
{
    std::memset(&r.cinfo, 0, sizeof(r.cinfo));
    r.cinfo.err = jpeg_std_error(&r.jerr.pub);
    r.jerr.pub.error_exit = my_error_exit;
    // setjmp returns 0 when armed and non-zero when my_error_exit jumps back, for example on a
    // corrupt header.
    if (setjmp(r.jerr.setjmpBuffer)) {
        CCLog("[CCImage::getJpgData]%d", 0);
        jpeg_destroy_decompress(&r.cinfo);
        r.created = false;
        return false;
    }
    jpeg_create_decompress(&r.cinfo);
    r.created = true;
    jpeg_mem_src(&r.cinfo, const_cast<unsigned char*>(data), (unsigned long)len);
    jpeg_read_header(&r.cinfo, TRUE);
    // Greyscale stays one component and YCbCr is converted to RGB; other spaces keep their default
    // output and are rejected later unless they decode to 1 or 3 components.
    switch (r.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        r.cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_YCbCr:
        r.cinfo.out_color_space = JCS_RGB;
        break;
    case JCS_RGB:
        CCLog("[CCImage::getJpgData]RGB colour space is not supported");
        jpeg_destroy_decompress(&r.cinfo);
        r.created = false;
        return false;
    default:
        break;
    }
    jpeg_start_decompress(&r.cinfo);
    r.started = true;
    return true;
}

// Reads one scanline; false on a decoding error (truncated data etc.).
bool readJpegRow(JpegReader& r, unsigned char* row)
{
    if (setjmp(r.jerr.setjmpBuffer)) {
        jpeg_destroy_decompress(&r.cinfo);
        r.created = false;
        return false;
    }
    JSAMPROW rows[1] = { row };
    // True only when exactly one row came back.
    return jpeg_read_scanlines(&r.cinfo, rows, 1) == 1;
}

void finishJpeg(JpegReader& r)
{
    // Does nothing for a reader never created or already torn down by an error; afterwards created
    // is false, so the destructor does nothing more.
    if (!r.created)
        return;
    if (setjmp(r.jerr.setjmpBuffer)) {
        jpeg_destroy_decompress(&r.cinfo);
        r.created = false;
        return;
    }
    jpeg_abort_decompress(&r.cinfo);
    jpeg_destroy_decompress(&r.cinfo);
    r.created = false;
}

// Errors (a full disk, ...) come back as false instead of ending the process.
bool writeJpegRGB(FILE* f, const unsigned char* rgb, int w, int h)
{
    // Writes tightly packed RGB rows (stride w*3) at quality 90; any libjpeg error lands in the
    // setjmp branch and destroys the compressor.
    jpeg_compress_struct c;
    JpegErrorManager jerr;
    c.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = my_error_exit;
    if (setjmp(jerr.setjmpBuffer)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = (JDIMENSION)w;
    c.image_height = (JDIMENSION)h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < h; ++y) {
        JSAMPROW r[1] = { const_cast<unsigned char*>(rgb + (size_t)y * w * 3) };
        jpeg_write_scanlines(&c, r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

// A whole file read through the file utilities; empty when missing, unreadable or too
// large for the decoders' int lengths.
struct FileBytes {
    std::unique_ptr<unsigned char[]> data;
    unsigned long size = 0;
    // Null data and zero size both count as empty, so an empty file also fails to load.
    bool empty() const { return !data || size == 0; }
};

// Textures are drawn premultiplied: RGBA pixels in place.
void premultiply(unsigned char* rgba, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i) {
        unsigned char* p = rgba + i * 4;
        const unsigned a = p[3];
        // Rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100; alpha 255
        // leaves colour unchanged and alpha 0 zeroes it.
        p[0] = (unsigned char)((p[0] * a + 127) / 255);
        p[1] = (unsigned char)((p[1] * a + 127) / 255);
        p[2] = (unsigned char)((p[2] * a + 127) / 255);
    }
}

FileBytes readWholeFile(const std::string& path)
{
    FileBytes f;
    f.data.reset(CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &f.size));
    // Decoders take int lengths, so larger data is dropped here and the later (int) casts cannot
    // overflow.
    if (f.size > (unsigned long)INT_MAX) {
        CCLog("[CCImage::initWithImageFile]%s is too large (%lu bytes)", path.c_str(), f.size);
        f = FileBytes();
    }
    return f;
}

} // namespace

CCImage::CCImage() {}

CCImage::~CCImage()
{
    reset();
}

void CCImage::reset()
{
    // adopt frees the old buffer and marks 8 bits per component, so the count is zeroed afterwards
    // for an empty image.
    adopt(nullptr, 0, 0, 0, false, false);
    m_nBitsPerComponent = 0;
}

void CCImage::adopt(unsigned char* pixels, int width, int height, int bytesPerPixel, bool hasAlpha, bool premultiplied)
{
    // Takes ownership of a new[] buffer, or null, and frees the previous one; every decoder
    // finishes through here.
    delete[] m_pData;
    m_pData = pixels;
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerComponent = 8;
    m_nBytesPerPixel = bytesPerPixel;
    m_bHasAlpha = hasAlpha;
    m_bPreMulti = premultiplied;
}

std::string CCImage::alphaPartnerName(const std::string& path)
{
    // The first ".rgba.jpg" is cut: "ui/atlas.rgba.jpg" pairs with "ui/atlas.alpha.jpg"; a path
    // without it gets an empty name, meaning no partner.
    static const char kColour[] = ".rgba.jpg";
    size_t pos = path.find(kColour);
    if (pos == std::string::npos)
        return std::string();
    return path.substr(0, pos) + ".alpha.jpg";
}

bool CCImage::initWithImageFile(const char* path, EImageFormat format)
{
    if (!path || !*path) {
        CCLog("[CCImage::initWithImageFile]empty path");
        return false;
    }
    // Kept so _initWithJpgData can derive the alpha partner's path.
    m_filePath = path;
    return initWithFileBytes(path, format, "initWithImageFile");
}

bool CCImage::initWithImageFileThreadSafe(const char* fullPath, EImageFormat format)
{
    if (!fullPath || !*fullPath)
        return false;
    // A path kept from an earlier load would send the decoder looking for its partner.
    m_filePath.clear();
    return initWithFileBytes(fullPath, format, "initWithImageFileThreadSafe");
}

bool CCImage::initWithFileBytes(const char* path, EImageFormat format, const char* method)
{
    FileBytes bytes = readWholeFile(path);
    if (bytes.empty()) {
        CCLog("[CCImage::%s]cannot read %s", method, path);
        return false;
    }
    bool ok = initWithImageData(bytes.data.get(), (int)bytes.size, format);
    if (!ok)
        CCLog("[CCImage::%s]cannot decode %s", method, path);
    return ok;
}

bool CCImage::initWithImageData(void* data, int dataLen, EImageFormat format, int width,
                                int height, int bitsPerComponent)
{
    if (!data || dataLen <= 0)
        return false;
    // Reset before decoding, so a failed decode leaves an empty image rather than the previous
    // one.
    reset();
    switch (format) {
    case kFmtJpg:
        return _initWithJpgData(data, dataLen);
    case kFmtRawData:
        return _initWithRawData(data, dataLen, width, height, bitsPerComponent);
    case kFmtWebp:
        return _initWithWebpData(data, dataLen);
    case kFmtTiff:
        CCLog("[CCImage::initWithImageData]format %d is not supported", (int)format);
        return false;
    case kFmtPng:
        return _initWithPngData(data, dataLen);
    default: {
        // Unknown: sniff the signature.
        const unsigned char* p = static_cast<const unsigned char*>(data);
        // Signatures: the 8-byte PNG header, FF D8 FF for JPEG, and "RIFF" with "WEBP" at offset 8
        // for WebP.
        if (dataLen >= 8 && png_sig_cmp(p, 0, 8) == 0)
            return _initWithPngData(data, dataLen);
        if (dataLen >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
            return _initWithJpgData(data, dataLen);
        if (dataLen >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0)
            return _initWithWebpData(data, dataLen);
        CCLog("[CCImage::initWithImageData]unknown image format");
        return false;
    }
    }
}

bool CCImage::_initWithJpgData(void* data, int dataLen)
{
    FileBytes partnerBytes;
    std::string partnerPath = alphaPartnerName(m_filePath);
    // A colour image may stand alone: look before reading, so its absence is not logged.
    if (!partnerPath.empty() && CCFileUtils::sharedFileUtils()->isFileExist(partnerPath))
        partnerBytes = readWholeFile(partnerPath);
    JpegReader colour;
    JpegReader alpha;
    bool paired = false;
    if (!partnerBytes.empty()) {
        // A partner that exists but fails to decode fails the whole load instead of falling back
        // to colour alone.
        if (!getJpgData(alpha, partnerBytes.data.get(), (int)partnerBytes.size)) {
            CCLog("[CCImage::_initWithJpgData]bad alpha image %s", partnerPath.c_str());
            return false;
        }
        paired = true;
    }
    if (!getJpgData(colour, static_cast<unsigned char*>(data), dataLen))
        return false;

    const int w = (int)colour.cinfo.output_width;
    const int h = (int)colour.cinfo.output_height;
    const int comps = colour.cinfo.output_components;
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || (comps != 1 && comps != 3)) {
        CCLog("[CCImage::_initWithJpgData]unsupported jpeg layout %dx%dx%d", w, h, comps);
        return false;
    }
    if (paired && ((int)alpha.cinfo.output_width != w || (int)alpha.cinfo.output_height != h)) {
        CCLog("[CCImage::_initWithJpgData]alpha image %s is %ux%u, colour image is %dx%d",
              partnerPath.c_str(), alpha.cinfo.output_width, alpha.cinfo.output_height, w, h);
        return false;
    }
    // alphaComps is the partner's stride: only the first channel of each partner pixel is used as
    // alpha, so a grey partner (1) and an RGB-decoded one (3) both work.
    const int alphaComps = paired ? alpha.cinfo.output_components : 0;
    // Paired output is always RGBA; unpaired output keeps the decoded 1 or 3 components and is
    // copied row for row.
    const int outBpp = paired ? 4 : comps;

    unsigned char* pixels = new unsigned char[(size_t)w * h * outBpp];
    std::vector<unsigned char> colourRow((size_t)w * comps);
    std::vector<unsigned char> alphaRow((size_t)w * (alphaComps ? alphaComps : 1));
    for (int y = 0; y < h; ++y) {
        // The two images are read in lockstep; their equal heights were checked above.
        if (!readJpegRow(colour, colourRow.data()) || (paired && !readJpegRow(alpha, alphaRow.data()))) {
            CCLog("[CCImage::_initWithJpgData]truncated or corrupt jpeg data");
            delete[] pixels;
            return false;
        }
        unsigned char* out = pixels + (size_t)y * w * outBpp;
        if (!paired) {
            std::memcpy(out, colourRow.data(), colourRow.size());
            continue;
        }
        for (int x = 0; x < w; ++x) {
            if (comps == 3) {
                out[0] = colourRow[x * 3];
                out[1] = colourRow[x * 3 + 1];
                out[2] = colourRow[x * 3 + 2];
            } else {
                // A grey colour image is spread to R, G and B.
                out[0] = out[1] = out[2] = colourRow[x];
            }
            out[3] = alphaRow[(size_t)x * alphaComps];
            out += 4;
        }
    }
    // libjpeg pads truncated data with grey and only warns; such a file is corrupt.
    const bool damaged = colour.jerr.pub.num_warnings > 0 || (paired && alpha.jerr.pub.num_warnings > 0);
    // finishJpeg on an unpaired alpha reader returns at once, since it was never created.
    finishJpeg(colour);
    finishJpeg(alpha);
    if (damaged) {
        CCLog("[CCImage::_initWithJpgData]truncated or corrupt jpeg data");
        delete[] pixels;
        return false;
    }

    // The colour image is stored already multiplied by its alpha.
    adopt(pixels, w, h, outBpp, paired, paired);
    return true;
}

bool CCImage::_initWithPngData(void* data, int dataLen)
{
    png_image img;
    std::memset(&img, 0, sizeof(img));
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, (size_t)dataLen)) {
        CCLog("[CCImage::_initWithPngData]%s", img.message);
        return false;
    }
    // Palette images are decoded as RGBA, as are those with an alpha channel.
    const bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0 || (img.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    // Setting format asks libpng's simplified API for 8-bit RGBA or RGB output whatever the file
    // holds.
    img.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int bpp = alpha ? 4 : 3;
    // Checked before allocating, since the header's size alone decides the buffer size.
    if (img.width == 0 || img.height == 0 || img.width > (png_uint_32)kMaxImageSide || img.height > (png_uint_32)kMaxImageSide) {
        CCLog("[CCImage::_initWithPngData]bad size %ux%u", img.width, img.height);
        png_image_free(&img);
        return false;
    }
    unsigned char* pixels = new unsigned char[(size_t)img.width * img.height * bpp];
    // Row stride 0 means tightly packed rows; no background colour is given.
    if (!png_image_finish_read(&img, nullptr, pixels, 0, nullptr)) {
        CCLog("[CCImage::_initWithPngData]%s", img.message);
        delete[] pixels;
        png_image_free(&img);
        return false;
    }
    if (alpha)
        premultiply(pixels, (size_t)img.width * img.height);
    adopt(pixels, (int)img.width, (int)img.height, bpp, alpha, alpha);
    return true;
}

bool CCImage::_initWithWebpData(void* data, int dataLen)
{
    int w = 0, h = 0;
    // The header's size first: decoding allocates for it before looking further.
    if (!WebPGetInfo(static_cast<const unsigned char*>(data), (size_t)dataLen, &w, &h) || w <= 0 ||
        h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        CCLog("[CCImage::_initWithWebpData]bad size %dx%d", w, h);
        return false;
    }
    unsigned char* decoded = WebPDecodeRGBA(static_cast<const unsigned char*>(data), (size_t)dataLen, &w, &h);
    if (!decoded || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        CCLog("[CCImage::_initWithWebpData]cannot decode WebP data");
        if (decoded)
            WebPFree(decoded);
        return false;
    }
    const size_t n = (size_t)w * h;
    bool alpha = false;
    // Stops at the first pixel that is not fully opaque; a fully opaque image is stored as 3-byte
    // RGB without its alpha.
    for (size_t i = 0; i < n && !alpha; ++i)
        alpha = decoded[i * 4 + 3] != 255;
    const int bpp = alpha ? 4 : 3;
    unsigned char* pixels = new unsigned char[n * bpp];
    if (alpha) {
        std::memcpy(pixels, decoded, n * 4);
        premultiply(pixels, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            std::memcpy(pixels + i * 3, decoded + i * 4, 3);
    }
    WebPFree(decoded);
    adopt(pixels, w, h, bpp, alpha, alpha);
    return true;
}

bool CCImage::_initWithRawData(void* data, int dataLen, int width, int height, int bitsPerComponent)
{
    // Raw data must be 8-bit RGBA: a 2x2 image needs 16 bytes, and any bytes beyond that are
    // ignored.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide || bitsPerComponent != 8) {
        CCLog("[CCImage::initWithImageData]bad raw size %dx%d/%d", width, height, bitsPerComponent);
        return false;
    }
    size_t need = (size_t)width * (size_t)height * 4;
    if ((size_t)dataLen < need) {
        CCLog("[CCImage::initWithImageData]raw data too short: %d < %zu", dataLen, need);
        return false;
    }
    unsigned char* pixels = new unsigned char[need];
    std::memcpy(pixels, data, need);
    // Raw pixels are taken as they are: marked as having alpha but not premultiplied.
    adopt(pixels, width, height, 4, true, false);
    return true;
}

bool CCImage::initWithRGBAPixels(unsigned char* pixels, int width, int height, bool premultiplied)
{
    reset();
    // The buffer is owned from the call on: freed here even on failure, so the caller never frees
    // it.
    if (!pixels || width <= 0 || height <= 0) {
        delete[] pixels;
        return false;
    }
    adopt(pixels, width, height, 4, true, premultiplied);
    return true;
}

bool CCImage::initWithString(const char* text, int width, int height, ETextAlign align,
                             const char* fontName, int fontSize)
{
    if (!text)
        return false;
    // The low nibble picks the horizontal mode and the next nibble the vertical: value 1 maps to
    // 0, 2 to 2, anything else to 1; align 0x21 gives h = 0, v = 2.
    int h = (align & 0x0f) == 1 ? 0 : ((align & 0x0f) == 2 ? 2 : 1);
    int v = ((align >> 4) & 0x0f) == 1 ? 0 : (((align >> 4) & 0x0f) == 2 ? 2 : 1);
    TextRaster::Bitmap bmp;
    if (!TextRaster::render(text, fontName ? fontName : "", (float)fontSize, width, height, h, v, bmp))
        return false;
    // Copied into a new[] buffer because initWithRGBAPixels takes ownership and frees it with
    // delete[].
    unsigned char* pixels = new unsigned char[bmp.pixels.size()];
    std::memcpy(pixels, bmp.pixels.data(), bmp.pixels.size());
    return initWithRGBAPixels(pixels, bmp.width, bmp.height, true);
}

unsigned char* CCImage::copyAsRGBA() const
{
    if (!m_pData)
        return nullptr;
    size_t n = (size_t)m_nWidth * m_nHeight;
    unsigned char* out = new unsigned char[n * 4];
    if (m_nBytesPerPixel == 4) {
        // The atlases are 2048 square: one block copy, not a pass pixel by pixel.
        std::memcpy(out, m_pData, n * 4);
        return out;
    }
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* s = m_pData + i * m_nBytesPerPixel;
        unsigned char* d = out + i * 4;
        switch (m_nBytesPerPixel) {
        // Grey and RGB pixels get alpha 255.
        case 1: d[0] = d[1] = d[2] = s[0]; d[3] = 255; break;
        case 3: d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; d[3] = 255; break;
        default: d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; d[3] = s[3]; break;
        }
    }
    return out;
}

bool CCImage::saveToFile(const char* path, bool toRGB)
{
    if (!path || !m_pData)
        return false;
    // The extension test is case-insensitive and matches ".png" anywhere in the path; every other
    // path is written as JPEG, so "shot.PNG" becomes PNG and "shot.bmp" JPEG.
    std::string lower = renderutils::lowerCase(path);
    if (lower.find(".png") != std::string::npos) {
        std::unique_ptr<unsigned char[]> rgba(copyAsRGBA());
        const bool keepAlpha = m_bHasAlpha && !toRGB;
        if (keepAlpha && m_bPreMulti) {
            // PNG stores straight alpha.
            size_t n = (size_t)m_nWidth * m_nHeight;
            for (size_t i = 0; i < n; ++i) {
                unsigned char* p = &rgba[i * 4];
                if (p[3] != 0 && p[3] != 255)
                    for (int k = 0; k < 3; ++k) {
                        // Undoes premultiplication with rounding: colour 100 at alpha 128 gives
                        // (25500 + 64) / 128 = 199. Alpha 0 is skipped to avoid dividing by zero,
                        // and alpha 255 needs no change.
                        unsigned v = (p[k] * 255u + p[3] / 2) / p[3];
                        // A colour above its alpha would exceed 255, so it is capped.
                        p[k] = (unsigned char)(v > 255 ? 255 : v);
                    }
            }
        }
        std::vector<unsigned char> out;
        // Without kept alpha, the RGB bytes are packed three per pixel for the PNG writer.
        if (!keepAlpha) {
            size_t n = (size_t)m_nWidth * m_nHeight;
            out.resize(n * 3);
            for (size_t i = 0; i < n; ++i)
                std::memcpy(&out[i * 3], &rgba[i * 4], 3);
        }
        return renderutils::writePng(path, keepAlpha ? rgba.get() : out.data(), m_nWidth, m_nHeight, keepAlpha);
    }
    // JPEG
    std::vector<unsigned char> rgb((size_t)m_nWidth * m_nHeight * 3);
    for (size_t i = 0, n = (size_t)m_nWidth * m_nHeight; i < n; ++i) {
        const unsigned char* p = m_pData + i * m_nBytesPerPixel;
        rgb[i * 3] = p[0];
        rgb[i * 3 + 1] = m_nBytesPerPixel >= 3 ? p[1] : p[0];
        rgb[i * 3 + 2] = m_nBytesPerPixel >= 3 ? p[2] : p[0];
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        CCLog("[CCImage::saveToFile]cannot open %s", path);
        return false;
    }
    bool ok = writeJpegRGB(f, rgb.data(), m_nWidth, m_nHeight);
    // fclose flushes the buffered data, so its failure also fails the save, and the file is closed
    // even when encoding failed.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok)
        CCLog("[CCImage::saveToFile]cannot write %s", path);
    return ok;
}

} // namespace cocos2d
