#ifndef KAV_CCTEXTURE2D_H
#define KAV_CCTEXTURE2D_H

#include <cstdint>
#include <string>
#include <vector>

#include "CCGL.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "ccTypes.h"

namespace cocos2d {

class CCImage;
class CCGLProgram;

typedef enum {
    kCCTexture2DPixelFormat_RGBA8888,
    kCCTexture2DPixelFormat_RGB888,
    kCCTexture2DPixelFormat_RGB565,
    kCCTexture2DPixelFormat_A8,
    kCCTexture2DPixelFormat_I8,
    kCCTexture2DPixelFormat_AI88,
    kCCTexture2DPixelFormat_RGBA4444,
    kCCTexture2DPixelFormat_RGB5A1,
    kCCTexture2DPixelFormat_PVRTC4,
    kCCTexture2DPixelFormat_PVRTC2,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

// Counter of texture ids; the first texture gets id 1.
extern uint64_t s_ccTextureID;

// A 2D texture. Keeps its pixel size, id and name without a GL context; the pixels
// are uploaded when a context exists (at once, or on first use).
class CCTexture2D : public CCObject {
public:
    // The only constructor: takes the next id and joins the live list.
    explicit CCTexture2D(std::string name);
    virtual ~CCTexture2D();

    // Without a GL context the texture keeps the image itself (retained, not copied) until
    // a context takes its pixels: the image is not to be changed meanwhile.
    bool initWithImage(CCImage* image);
    // data: pixels in the given format, rows bottom-up as GL takes them (top row first for images).
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    bool initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize);
    bool initWithPVRFile(const char* file);
    bool initWithPVRFileData(unsigned char* data, int size);
    bool initWithETCFile(const char* file);

    // Draws the whole texture with its lower-left corner at point (position-texture program).
    void drawAtPoint(const CCPoint& point);
    void drawInRect(const CCRect& rect);

    void setTexParameters(ccTexParams* texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    unsigned int getPixelsWide() const { return m_uPixelsWide; }
    unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    // The GL texture, uploading pending pixels when a context exists; 0 otherwise.
    GLuint getName();
    CCSize getContentSize() const { return m_tContentSize; }
    const CCSize& getContentSizeInPixels() const { return m_tContentSize; }
    GLfloat getMaxS() const { return m_fMaxS; }
    void setMaxS(GLfloat s) { m_fMaxS = s; }
    GLfloat getMaxT() const { return m_fMaxT; }
    void setMaxT(GLfloat t) { m_fMaxT = t; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() const { return m_bHasMipmaps; }
    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }
    void setShaderProgram(CCGLProgram* program);

    uint64_t getID() const { return m_uID64; }
    const std::string& getTextureName() const { return m_strName; }
    // The pixels as RGBA, top row first, while they wait for a GL context (empty once uploaded).
    const std::vector<unsigned char>& pendingPixels();

    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);
    static bool PVRImagesHavePremultipliedAlpha();
    // Reads the pixel size of every live texture; nothing else.
    static void traceUsingTexture();
    // Live textures in creation order (not owning).
    static std::vector<CCTexture2D*>& liveTextures();

private:
    CCTexture2D(const CCTexture2D&) = delete;
    CCTexture2D& operator=(const CCTexture2D&) = delete;
    bool upload();
    void uploadPixels(const unsigned char* rgba);
    void uploadImage(CCImage* image);
    void dropPending();
    void describe(unsigned width, unsigned height, bool premultiplied, CCTexture2DPixelFormat format);
    void applyTexParams();
    void takePixels(std::vector<unsigned char>&& rgba, unsigned width, unsigned height, bool premultiplied,
                    CCTexture2DPixelFormat format);

    std::string m_strName;
    uint64_t m_uID64 = 0;
    GLuint m_uName = 0;
    unsigned m_uGeneration = 0;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    CCSize m_tContentSize;
    GLfloat m_fMaxS = 0;
    GLfloat m_fMaxT = 0;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasMipmaps = false;
    bool m_bWantMipmaps = false;
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_Default;
    ccTexParams m_texParams = { GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE };
    std::vector<unsigned char> m_pending; // RGBA, top row first
    CCImage* m_pendingImage = nullptr;    // or these, as decoded
    CCGLProgram* m_pShaderProgram = nullptr;
    bool m_bOwnsName = true;
};

} // namespace cocos2d

#endif
