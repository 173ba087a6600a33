#ifndef KAV_CCRENDERTEXTURE_H
#define KAV_CCRENDERTEXTURE_H

#include <string>

#include "CCNode.h"
#include "CCTexture2D.h"

namespace cocos2d {

class CCImage;
class CCSprite;

enum tCCImageFormat {
    kCCImageFormatJPEG = 0,
    kCCImageFormatPNG = 1,
};

// Draws nodes into a texture (named "CCRenderTexture") through a framebuffer. Between
// begin() and end() design points map 1:1 to texture pixels from the window's origin.
class CCRenderTexture : public CCNode {
public:
    static CCRenderTexture* create(int w, int h);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat format);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat format, GLuint depthStencilFormat);

    CCRenderTexture();
    virtual ~CCRenderTexture();

    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format, GLuint depthStencilFormat);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void end();
    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);

    virtual void visit();
    virtual void draw();

    // The pixels, top row first, RGBA (premultiplied); the caller releases the image.
    CCImage* newCCImage(bool flipImage = true);
    // Writes the image into the writable folder; PNG keeps alpha.
    bool saveToFile(const char* fileName);
    bool saveToFile(const char* name, tCCImageFormat format);

    CCSprite* getSprite() { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    CCTexture2D* getTexture() { return m_pTexture; }

private:
    // The pixels as GL reads them, bottom row first; blank without a context.
    void readPixels(std::vector<unsigned char>& rgba);

    GLuint m_uFBO = 0;
    GLuint m_uDepthRenderBuffer = 0;
    GLint m_nOldFBO = 0;
    GLint m_oldViewport[4] = { 0, 0, 0, 0 };
    CCTexture2D* m_pTexture = nullptr;
    CCSprite* m_pSprite = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_began = false;
    unsigned m_generation = 0;
};

} // namespace cocos2d

#endif
