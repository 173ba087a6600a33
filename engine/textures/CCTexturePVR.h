#ifndef KAV_CCTEXTUREPVR_H
#define KAV_CCTEXTUREPVR_H

#include <vector>

#include "CCObject.h"
#include "CCTexture2D.h"

namespace cocos2d {

// PVR container (version 2 and 3). Uncompressed formats are kept as level-0 pixels
// for CCTexture2D; PVRTC data is refused with a log line (the desktop driver lacks it).
class CCTexturePVR : public CCObject {
public:
    CCTexturePVR();
    virtual ~CCTexturePVR();

    // ".ccz" data is inflated with the CCZ reader, ".gz" with gzip, else read whole.
    // The caller delete[]s data. Needs no GL context.
    static bool readPVRData(const char* path, unsigned char*& data, int& size);

    bool initWithContentsOfFile(const char* path);
    // Parses the data as version 2, else version 3. Does not take the buffer.
    bool initWithContentsData(unsigned char* data, int size);

    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }
    CCTexture2DPixelFormat getFormat() const { return m_eFormat; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    const std::vector<unsigned char>& getLevel0() const { return m_level0; }
    bool hasAlpha() const { return m_bHasAlpha; }
    void setRetainName(bool retainName) { m_bRetainName = retainName; }

private:
    bool unpackV2(const unsigned char* data, size_t size);
    bool unpackV3(const unsigned char* data, size_t size);
    bool takeLevel0(const unsigned char* pixels, size_t available, unsigned bitsPerPixel, bool swapRB);
    void resetLevels();

    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
    unsigned int m_uNumberOfMipmaps = 0;
    CCTexture2DPixelFormat m_eFormat = kCCTexture2DPixelFormat_RGBA8888;
    std::vector<unsigned char> m_level0;
    bool m_bHasAlpha = false;
    bool m_bRetainName = false;
};

} // namespace cocos2d

#endif
