#ifndef KAV_CCIMAGE_H
#define KAV_CCIMAGE_H

#include <string>

#include "CCObject.h"

namespace cocos2d {

// Largest width or height accepted from an image file (bounds what a damaged file can allocate).
const int kMaxImageSide = 8192;

// Decoded pixels: 8 bits per component, tightly packed rows, top row first.
// 1 (grey), 3 (RGB) or 4 (RGBA) bytes per pixel.
class CCImage : public CCObject {
public:
    enum EImageFormat {
        kFmtJpg = 0,
        kFmtPng,
        kFmtTiff,
        kFmtWebp,
        kFmtRawData,
        kFmtUnKnown
    };

    // Text alignment masks for initWithString (horizontal low nibble, vertical high nibble).
    enum ETextAlign {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11,
    };

    CCImage();
    virtual ~CCImage();

    // Keeps the path (colour/alpha JPEG pairs look for their partner beside it).
    bool initWithImageFile(const char* path, EImageFormat format = kFmtPng);
    // For worker threads: takes a full path, keeps no path, so no partner lookup.
    bool initWithImageFileThreadSafe(const char* fullPath, EImageFormat format = kFmtPng);
    bool initWithImageData(void* data, int dataLen, EImageFormat format = kFmtUnKnown,
                           int width = 0, int height = 0, int bitsPerComponent = 8);
    // Renders text with the label rasterizer; white, premultiplied RGBA.
    bool initWithString(const char* text, int width = 0, int height = 0,
                        ETextAlign align = kAlignCenter, const char* fontName = nullptr,
                        int fontSize = 0);
    // Takes ownership of a new[] RGBA buffer.
    bool initWithRGBAPixels(unsigned char* pixels, int width, int height, bool premultiplied);

    unsigned char* getData() { return m_pData; }
    int getDataLen() const { return m_nWidth * m_nHeight * m_nBytesPerPixel; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }
    unsigned short getWidth() const { return (unsigned short)m_nWidth; }
    unsigned short getHeight() const { return (unsigned short)m_nHeight; }
    int getBitsPerComponent() const { return m_nBitsPerComponent; }
    int getBytesPerPixel() const { return m_nBytesPerPixel; }
    const std::string& getFilePath() const { return m_filePath; }

    // Writes PNG (".png" anywhere in the lower-cased name) or JPEG otherwise.
    bool saveToFile(const char* path, bool toRGB = true);

    // Copies the pixels as RGBA (expanding grey/RGB); caller delete[]s.
    unsigned char* copyAsRGBA() const;

    bool _initWithJpgData(void* data, int dataLen);

    // Name of the alpha partner of a ".rgba.jpg" path, or "" when the path is no such colour image.
    static std::string alphaPartnerName(const std::string& path);

private:
    // Reads the file and decodes it; method names the caller in log lines.
    bool initWithFileBytes(const char* path, EImageFormat format, const char* method);
    bool _initWithPngData(void* data, int dataLen);
    bool _initWithWebpData(void* data, int dataLen);
    bool _initWithRawData(void* data, int dataLen, int width, int height, int bitsPerComponent);
    void reset();
    // Takes a new[] buffer of 8-bit pixels as the image.
    void adopt(unsigned char* pixels, int width, int height, int bytesPerPixel, bool hasAlpha, bool premultiplied);

    unsigned char* m_pData = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerComponent = 0;
    int m_nBytesPerPixel = 0;
    bool m_bHasAlpha = false;
    bool m_bPreMulti = false;
    std::string m_filePath;
};

} // namespace cocos2d

#endif
