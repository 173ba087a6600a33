/*
 * Renders nodes into an RGBA texture through an offscreen framebuffer and shows the result through
 * a vertically flipped sprite. initWithWidthAndHeight creates the texture, the framebuffer and an
 * optional depth renderbuffer. begin() saves the projection, modelview, viewport and bound
 * framebuffer and points drawing at the texture; end() restores them, so the two calls must pair.
 * GL objects are tagged with the context generation they were made in, and every GL path checks
 * that tag first. readPixels feeds newCCImage, which feeds saveToFile.
 */
#include "CCRenderTexture.h"

#include <cstring>
#include <vector>

#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCLog.h"
#include "CCRenderBatch.h"
#include "CCSprite.h"
#include "ccGLStateCache.h"
#include "kmGL.h"

namespace cocos2d {

CCRenderTexture* CCRenderTexture::create(int w, int h)
{
    return create(w, h, kCCTexture2DPixelFormat_RGBA8888, 0);
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat format)
{
    return create(w, h, format, 0);
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat format, GLuint depthStencilFormat)
{
    CCRenderTexture* rt = new CCRenderTexture();
    return ccAutoreleaseIfInit(rt, rt->initWithWidthAndHeight(w, h, format, depthStencilFormat));
}

CCRenderTexture::CCRenderTexture() {}

CCRenderTexture::~CCRenderTexture()
{
    if (m_pSprite)
        m_pSprite->release();
    // GL names are deleted only in the context generation that created them, since a newer context
    // may have reused those numbers.
    if (ccGLHasContext() && m_generation == ccGLContextGeneration()) {
        // Flushes the render batch before the deletes, as begin and end also do around framebuffer
        // changes.
        CCRenderBatch::flush();
        if (m_uFBO)
            glDeleteFramebuffers(1, &m_uFBO);
        if (m_uDepthRenderBuffer)
            glDeleteRenderbuffers(1, &m_uDepthRenderBuffer);
    }
    if (m_pTexture)
        m_pTexture->release();
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format)
{
    return initWithWidthAndHeight(w, h, format, 0);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format, GLuint depthStencilFormat)
{
    if (!CCNode::init())
        return false;
    // Sizes outside 1..8192 on either side are refused before any GL work; for example, 0x100 and
    // 9000x10 both fail.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        CCLog("[CCRenderTexture::initWithWidthAndHeight]bad size %dx%d", w, h);
        return false;
    }
    // Any other format is only logged; the texture is always created as RGBA8888.
    if (format != kCCTexture2DPixelFormat_RGBA8888)
        CCLog("[CCRenderTexture::initWithWidthAndHeight]format %d drawn as RGBA8888", (int)format);
    m_width = w;
    m_height = h;
    // m_pTexture is set before initWithData, so the destructor releases it even when a later step
    // fails.
    m_pTexture = new CCTexture2D("CCRenderTexture");
    if (!m_pTexture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, (unsigned)w, (unsigned)h,
                                  CCSize((float)w, (float)h)))
        return false;
    // Without a context, only the texture and sprite are made; m_uFBO stays 0, which turns begin
    // and readPixels into no-ops.
    if (ccGLHasContext()) {
        GLuint tex = m_pTexture->getName();
        GLint oldFBO = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO);
        glGenFramebuffers(1, &m_uFBO);
        glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        // Any nonzero depthStencilFormat attaches a 16-bit depth renderbuffer of the same size;
        // the value is not used as a format.
        if (depthStencilFormat) {
            glGenRenderbuffers(1, &m_uDepthRenderBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthRenderBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBuffer);
        }
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // The new texture is cleared to transparent black only when the framebuffer is complete.
        if (status == GL_FRAMEBUFFER_COMPLETE) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFBO);
        // The generation is recorded before the failure return, so the destructor still deletes
        // the objects just created.
        m_generation = ccGLContextGeneration();
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            CCLog("[CCRenderTexture::initWithWidthAndHeight]framebuffer incomplete (0x%x)", status);
            return false;
        }
    }
    m_pTexture->setAliasTexParameters();
    CCSprite* sprite = CCSprite::createWithTexture(m_pTexture);
    if (!sprite)
        return false;
    setSprite(sprite);
    // Flips the sprite vertically, because framebuffer content has its first row at the bottom.
    m_pSprite->setFlipY(true);
    // ONE and ONE_MINUS_SRC_ALPHA treat the texture colours as premultiplied by alpha.
    ccBlendFunc blend = { GL_ONE, GL_ONE_MINUS_SRC_ALPHA };
    m_pSprite->setBlendFunc(blend);
    return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite)
{
    ccSetRetained(m_pSprite, sprite);
}

void CCRenderTexture::begin()
{
    // Without a usable framebuffer from the current context, m_began stays false, and end() and
    // the callers that test it do nothing.
    if (!ccGLHasContext() || !m_uFBO || m_generation != ccGLContextGeneration())
        return;
    // Flushes before switching targets, so draws already queued go to the previous framebuffer.
    CCRenderBatch::flush();
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    kmMat4 ortho;
    // One unit maps to one texel; for example, in a 256x128 texture the point (256,128) is the top
    // right corner. Depth runs from -1024 to 1024.
    kmMat4OrthographicProjection(&ortho, 0, (float)m_width, 0, (float)m_height, -1024, 1024);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    // The viewport and framebuffer binding are kept in members for end() to restore.
    glGetIntegerv(GL_VIEWPORT, m_oldViewport);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
    glViewport(0, 0, m_width, m_height);
    m_began = true;
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 1.0f);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    begin();
    if (!m_began)
        return;
    // The clear colour and scissor state are saved and restored afterwards. Scissor is disabled so
    // the whole texture is cleared.
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    // Depth is cleared only when a depth renderbuffer exists.
    if (m_uDepthRenderBuffer) {
        glClearDepthf(depthValue);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

void CCRenderTexture::end()
{
    // Without a successful begin(), end() does nothing, so matrix pops never outnumber pushes.
    if (!m_began)
        return;
    // Flushes so batched draws land in this texture before the old framebuffer is bound again.
    CCRenderBatch::flush();
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)m_nOldFBO);
    glViewport(m_oldViewport[0], m_oldViewport[1], m_oldViewport[2], m_oldViewport[3]);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPopMatrix();
    m_began = false;
}

void CCRenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void CCRenderTexture::clearDepth(float depthValue)
{
    begin();
    // end() is still called here, and it does nothing if begin() did not start.
    if (m_began && m_uDepthRenderBuffer) {
        glClearDepthf(depthValue);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    end();
}

void CCRenderTexture::visit()
{
    // Draws only the sprite under this node's transform, then draw(), which is empty; other
    // children are not visited here.
    if (!m_bVisible)
        return;
    kmGLPushMatrix();
    transform();
    if (m_pSprite)
        m_pSprite->visit();
    draw();
    kmGLPopMatrix();
}

void CCRenderTexture::draw() {}

void CCRenderTexture::readPixels(std::vector<unsigned char>& rgba)
{
    // The buffer is sized and zeroed first, so callers get transparent pixels of the right size
    // even without a framebuffer; for example, 100x50 gives 20000 bytes.
    rgba.assign((size_t)m_width * 4 * m_height, 0);
    if (!ccGLHasContext() || !m_uFBO || m_generation != ccGLContextGeneration())
        return; // no context: the texture is blank
    CCRenderBatch::flush();
    GLint old = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &old);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
    // Packs rows with no padding, to match the width*4 row stride used in newCCImage.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)old);
}

CCImage* CCRenderTexture::newCCImage(bool flipImage)
{
    if (!m_pTexture)
        return nullptr;
    std::vector<unsigned char> rgba;
    readPixels(rgba);
    unsigned char* pixels = new unsigned char[rgba.size()];
    const size_t row = (size_t)m_width * 4;
    // GL rows run bottom up; flipping gives the top row first.
    for (int y = 0; y < m_height; ++y) {
        // With flipping, output row y copies GL row height-1-y; for height 4, rows 0,1,2,3 take
        // 3,2,1,0.
        int src = flipImage ? (m_height - 1 - y) : y;
        std::memcpy(pixels + (size_t)y * row, &rgba[(size_t)src * row], row);
    }
    CCImage* image = new CCImage();
    if (!image->initWithRGBAPixels(pixels, m_width, m_height, true)) {
        // When init fails, the image is released and null is returned.
        image->release();
        return nullptr;
    }
    return image;
}

bool CCRenderTexture::saveToFile(const char* fileName)
{
    return saveToFile(fileName, kCCImageFormatPNG);
}

bool CCRenderTexture::saveToFile(const char* name, tCCImageFormat format)
{
    if (!name || !*name)
        return false;
    std::string path = name;
    // A name without a leading '/' goes into the writable path; for example, "shot" becomes the
    // writable path plus "shot.png".
    if (path[0] != '/')
        path = CCFileUtils::sharedFileUtils()->getWritablePath() + path;
    // ".png" is appended only when it appears nowhere in the path, so "a.png.bak" stays as it is.
    if (format == kCCImageFormatPNG && path.find(".png") == std::string::npos)
        path += ".png";
    CCImage* image = newCCImage(true);
    if (!image)
        return false;
    bool ok = image->saveToFile(path.c_str(), format != kCCImageFormatPNG);
    image->release();
    if (!ok)
        CCLog("[CCRenderTexture::saveToFile]cannot write %s", path.c_str());
    return ok;
}

} // namespace cocos2d
