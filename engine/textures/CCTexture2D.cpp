/*
 * Builds GL textures from decoded images, raw pixel buffers, rendered text or PVR data, and keeps
 * them loadable while no GL context exists. Each init records the size and format, then either
 * uploads at once or holds the pixels. Pixels are held either as a retained CCImage
 * (m_pendingImage) or as an RGBA vector (m_pending). upload turns held pixels into a GL texture,
 * and uploadPixels drops them once GL has a copy. getName returns the GL name only if it was made
 * in the current context generation or is not owned; otherwise it calls upload with whatever is
 * still held. Every texture gets a sequential 64-bit id and stays in liveTextures until it is
 * destroyed.
 */
#include "CCTexture2D.h"

#include <cstring>
#include <memory>

#include "CCGLProgram.h"
#include "CCImage.h"
#include "CCLog.h"
#include "CCShaderCache.h"
#include "CCTextRaster.h"
#include "CCTexturePVR.h"
#include "ccGLStateCache.h"

namespace cocos2d {

// Shared by all textures. Each constructor increments it first, so ids start at 1 and no two
// textures built in one run share an id.
uint64_t s_ccTextureID = 0;

namespace {
// Read by initWithPVRFileData, so the setting applies to PVR textures loaded after it is set.
bool s_PVRHaveAlphaPremultiplied = false;
}

std::vector<CCTexture2D*>& CCTexture2D::liveTextures()
{
    // Function-local static, so the registry is built on first use.
    static std::vector<CCTexture2D*> live;
    return live;
}

CCTexture2D::CCTexture2D(std::string name) : m_strName(std::move(name))
{
    s_ccTextureID = s_ccTextureID + 1;
    m_uID64 = s_ccTextureID;
    liveTextures().push_back(this);
}

CCTexture2D::~CCTexture2D()
{
    std::vector<CCTexture2D*>& live = liveTextures();
    for (auto it = live.begin(); it != live.end(); ++it) {
        // Matches by m_uID64 rather than by pointer; ids are unique, so only this texture's entry
        // is removed.
        if ((*it)->m_uID64 == m_uID64) {
            live.erase(it);
            break;
        }
    }
    if (m_pShaderProgram)
        m_pShaderProgram->release();
    dropPending();
    // The GL name is deleted only when this texture created it, the name belongs to the current
    // context generation and a context exists. A name from an earlier context is never passed to
    // GL.
    if (m_uName && m_bOwnsName && m_uGeneration == ccGLContextGeneration() && ccGLHasContext())
        ccGLDeleteTexture(m_uName);
}

void CCTexture2D::traceUsingTexture()
{
    unsigned long long pixels = 0;
    for (CCTexture2D* t : liveTextures())
        pixels += (unsigned long long)t->getPixelsWide() * t->getPixelsHigh();
    (void)pixels;
}

void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    s_PVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}

bool CCTexture2D::PVRImagesHavePremultipliedAlpha()
{
    return s_PVRHaveAlphaPremultiplied;
}

void CCTexture2D::setShaderProgram(CCGLProgram* program)
{
    ccSetRetained(m_pShaderProgram, program);
}

bool CCTexture2D::initWithImage(CCImage* image)
{
    // Empty images are rejected before any field changes, so a failed init keeps the texture's
    // previous state.
    if (!image || !image->getData() || image->getWidth() == 0 || image->getHeight() == 0) {
        CCLog("[CCTexture2D::initWithImage]no image data for %s", m_strName.c_str());
        return false;
    }
    // Every image that is not 4 bytes per pixel is labelled RGB888, grey included; uploadImage
    // expands it to RGBA either way.
    const CCTexture2DPixelFormat format =
        image->getBytesPerPixel() == 4 ? kCCTexture2DPixelFormat_RGBA8888 : kCCTexture2DPixelFormat_RGB888;
    describe(image->getWidth(), image->getHeight(), image->isPremultipliedAlpha(), format);
    if (ccGLHasContext()) {
        uploadImage(image);
    } else {
        // Most textures made without a context are never drawn: no copy of the pixels.
        image->retain();
        // dropPending runs after retain, so passing in the image that is already pending keeps its
        // reference count above zero.
        dropPending();
        m_pendingImage = image;
    }
    return true;
}

void CCTexture2D::uploadImage(CCImage* image)
{
    if (image->getBytesPerPixel() == 4) {
        uploadPixels(image->getData()); // GL keeps its own copy
    } else {
        // Grey and RGB images are expanded into a temporary RGBA copy, which is freed when this
        // scope ends.
        std::unique_ptr<unsigned char[]> rgba(image->copyAsRGBA());
        uploadPixels(rgba.get());
    }
}

void CCTexture2D::dropPending()
{
    m_pending.clear();
    // shrink_to_fit asks the vector to give back its capacity, not only its contents.
    m_pending.shrink_to_fit();
    CC_SAFE_RELEASE_NULL(m_pendingImage);
}

const std::vector<unsigned char>& CCTexture2D::pendingPixels()
{
    if (m_pendingImage) {
        // The size comes from the described dimensions at 4 bytes per pixel, for example 64x32
        // gives 8192 bytes.
        const size_t bytes = (size_t)m_uPixelsWide * m_uPixelsHigh * 4;
        std::unique_ptr<unsigned char[]> rgba(m_pendingImage->copyAsRGBA());
        std::vector<unsigned char> pixels(rgba.get(), rgba.get() + bytes);
        // The image is released once its pixels are copied, so later calls return the vector
        // without expanding the image again.
        dropPending();
        m_pending = std::move(pixels);
    }
    return m_pending;
}

void CCTexture2D::describe(unsigned width, unsigned height, bool premultiplied, CCTexture2DPixelFormat format)
{
    m_uPixelsWide = width;
    m_uPixelsHigh = height;
    m_tContentSize = CCSize((float)m_uPixelsWide, (float)m_uPixelsHigh);
    // Content size equals pixel size here, so texture coordinates span the whole texture.
    m_fMaxS = 1;
    m_fMaxT = 1;
    m_bHasPremultipliedAlpha = premultiplied;
    m_ePixelFormat = format;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
}

void CCTexture2D::takePixels(std::vector<unsigned char>&& rgba, unsigned width, unsigned height, bool premultiplied,
                             CCTexture2DPixelFormat format)
{
    describe(width, height, premultiplied, format);
    // Any held image or vector is released before the new vector becomes the only held copy.
    dropPending();
    m_pending = std::move(rgba);
    if (ccGLHasContext())
        upload();
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize)
{
    // Each side must lie in 1..8192, so n * 4 stays at most 268435456 bytes.
    if (pixelsWide == 0 || pixelsHigh == 0 || pixelsWide > (unsigned)kMaxImageSide || pixelsHigh > (unsigned)kMaxImageSide) {
        CCLog("[CCTexture2D::initWithData]bad size %ux%u for %s", pixelsWide, pixelsHigh, m_strName.c_str());
        return false;
    }
    const size_t n = (size_t)pixelsWide * pixelsHigh;
    dropPending();
    // RGBA input is copied as it is; any other format starts zeroed and is converted below. With
    // null data the texture becomes transparent black of the given size.
    if (data && pixelFormat == kCCTexture2DPixelFormat_RGBA8888) {
        const unsigned char* s = static_cast<const unsigned char*>(data);
        m_pending.assign(s, s + n * 4);
    } else {
        m_pending.assign(n * 4, 0);
    }
    if (data && pixelFormat != kCCTexture2DPixelFormat_RGBA8888) {
        const unsigned char* s = static_cast<const unsigned char*>(data);
        const unsigned short* s16 = static_cast<const unsigned short*>(data);
        for (size_t i = 0; i < n; ++i) {
            unsigned char* d = &m_pending[i * 4];
            switch (pixelFormat) {
            case kCCTexture2DPixelFormat_RGB888:
                d[0] = s[i * 3]; d[1] = s[i * 3 + 1]; d[2] = s[i * 3 + 2]; d[3] = 255;
                break;
            case kCCTexture2DPixelFormat_A8:
                d[0] = d[1] = d[2] = 255; d[3] = s[i];
                break;
            case kCCTexture2DPixelFormat_I8:
                d[0] = d[1] = d[2] = s[i]; d[3] = 255;
                break;
            case kCCTexture2DPixelFormat_AI88:
                d[0] = d[1] = d[2] = s[i * 2]; d[3] = s[i * 2 + 1];
                break;
            case kCCTexture2DPixelFormat_RGB565: {
                unsigned v = s16[i];
                // 5- and 6-bit channels scale by value * 255 / max, for example red 16 of 31 gives
                // 4080 / 31 = 131.
                d[0] = (unsigned char)(((v >> 11) & 31) * 255 / 31);
                d[1] = (unsigned char)(((v >> 5) & 63) * 255 / 63);
                d[2] = (unsigned char)((v & 31) * 255 / 31);
                d[3] = 255;
                break;
            }
            case kCCTexture2DPixelFormat_RGBA4444: {
                unsigned v = s16[i];
                // Multiplying each 4-bit channel by 17 maps 0..15 exactly onto 0..255, for example
                // 0xA gives 170.
                d[0] = (unsigned char)(((v >> 12) & 15) * 17);
                d[1] = (unsigned char)(((v >> 8) & 15) * 17);
                d[2] = (unsigned char)(((v >> 4) & 15) * 17);
                d[3] = (unsigned char)((v & 15) * 17);
                break;
            }
            case kCCTexture2DPixelFormat_RGB5A1: {
                unsigned v = s16[i];
                // Red sits in the top five bits, then green and blue, and bit 0 holds a one-bit
                // alpha.
                d[0] = (unsigned char)(((v >> 11) & 31) * 255 / 31);
                d[1] = (unsigned char)(((v >> 6) & 31) * 255 / 31);
                d[2] = (unsigned char)(((v >> 1) & 31) * 255 / 31);
                d[3] = (v & 1) ? 255 : 0;
                break;
            }
            default:
                CCLog("[CCTexture2D::initWithData]pixel format %d not supported", (int)pixelFormat);
                // The pixels held before this call were already dropped above, and the size fields
                // keep their old values.
                m_pending.clear();
                return false;
            }
        }
    }
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_tContentSize = contentSize;
    // Texture coordinates cover only the content area, for example content 100 wide in 128 pixels
    // gives maxS 0.78125.
    m_fMaxS = contentSize.width / (float)pixelsWide;
    m_fMaxT = contentSize.height / (float)pixelsHigh;
    // Raw data is taken as straight alpha; initWithPVRFileData overrides this after the call.
    m_bHasPremultipliedAlpha = false;
    m_ePixelFormat = pixelFormat;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
    if (ccGLHasContext())
        upload();
    return true;
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize)
{
    return initWithString(text, fontName, fontSize, CCSize(0, 0), kCCTextAlignmentCenter,
                          kCCVerticalTextAlignmentTop);
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                                 CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    // Left, centre, right and top, centre, bottom are 0, 1, 2 to both; anything else is
    // centred across and set at the top.
    const int h = (int)hAlignment >= 0 && (int)hAlignment < 3 ? (int)hAlignment : 1;
    const int v = (int)vAlignment >= 0 && (int)vAlignment < 3 ? (int)vAlignment : 0;
    // Drawn straight into the texture's pixels, at a whole font size as an image's text is.
    TextRaster::Bitmap bmp;
    // The font size is truncated, for example 12.7 renders at 12. Null text fails without changing
    // the texture.
    if (!text || !TextRaster::render(text, fontName ? fontName : "", (float)(int)fontSize, (int)dimensions.width,
                                     (int)dimensions.height, h, v, bmp))
        return false;
    // The rasterizer's bitmap is premultiplied RGBA and becomes the held pixels.
    takePixels(std::move(bmp.pixels), (unsigned)bmp.width, (unsigned)bmp.height, true,
               kCCTexture2DPixelFormat_RGBA8888);
    return true;
}

bool CCTexture2D::initWithPVRFile(const char* file)
{
    unsigned char* data = nullptr;
    int size = 0;
    if (!CCTexturePVR::readPVRData(file, data, size))
        return false;
    // The buffer from readPVRData is freed with delete[] whether or not decoding succeeds.
    bool ok = initWithPVRFileData(data, size);
    delete[] data;
    return ok;
}

bool CCTexture2D::initWithPVRFileData(unsigned char* data, int size)
{
    CCTexturePVR* pvr = new CCTexturePVR();
    bool ok = pvr->initWithContentsData(data, size);
    if (ok) {
        const unsigned w = pvr->getWidth();
        const unsigned h = pvr->getHeight();
        // Only level 0 is used, and initWithData converts it to RGBA. When the file has more
        // levels, generateMipmap asks GL to build them.
        ok = initWithData(pvr->getLevel0().data(), pvr->getFormat(), w, h, CCSize((float)w, (float)h));
        if (ok) {
            m_fMaxS = 1;
            m_fMaxT = 1;
            // The PVR premultiplied setting replaces the straight alpha that initWithData assumed.
            m_bHasPremultipliedAlpha = s_PVRHaveAlphaPremultiplied;
            if (pvr->getNumberOfMipmaps() > 1)
                generateMipmap();
            // Assigned from the file after generateMipmap, which sets the flag only when a GL name
            // already exists.
            m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
        }
    }
    if (!ok)
        CCLog("[CCTexture2D::initWithPVRFileData]cannot load PVR data for %s", m_strName.c_str());
    // pvr is released on both paths; initWithData has already copied level 0 into the held vector.
    pvr->release();
    return ok;
}

bool CCTexture2D::initWithETCFile(const char* file)
{
    CCLog("[CCTexture2D::initWithETCFile]ETC textures are not supported here: %s", file ? file : "");
    return false;
}

bool CCTexture2D::upload()
{
    if (!ccGLHasContext())
        return false;
    if (m_pendingImage) {
        uploadImage(m_pendingImage); // let go of only once GL has the pixels
        return true;
    }
    // Nothing is held, for example after an earlier upload dropped the pixels. upload then returns
    // false and leaves m_uName unchanged.
    if (m_pending.empty())
        return false;
    uploadPixels(m_pending.data());
    return true;
}

void CCTexture2D::uploadPixels(const unsigned char* rgba)
{
    // A texture given new pixels drops the GL texture of the old ones.
    if (m_uName && m_bOwnsName && m_uGeneration == ccGLContextGeneration())
        ccGLDeleteTexture(m_uName);
    m_uName = 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    ccGLBindTexture2D(name);
    // Unpack alignment 1 matches the tightly packed rows of the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)m_uPixelsWide, (GLsizei)m_uPixelsHigh, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    m_uName = name;
    // Stamped with the current context generation, so getName and the destructor can tell a name
    // from an earlier context.
    m_uGeneration = ccGLContextGeneration();
    m_bOwnsName = true;
    applyTexParams();
    // A mipmap request made before any GL name existed is honoured here.
    if (m_bWantMipmaps)
        generateMipmap();
    // The GL texture holds the pixels now: any kept for a later upload are stale.
    dropPending();
}

GLuint CCTexture2D::getName()
{
    if (!ccGLHasContext())
        return 0;
    // A name from the current context is returned as it is. A name this texture does not own is
    // returned without a generation check.
    if (m_uName && m_uGeneration == ccGLContextGeneration())
        return m_uName;
    if (m_uName && !m_bOwnsName)
        return m_uName;
    // Otherwise the name is forgotten but not deleted, and upload builds a new one from any held
    // pixels. m_uName stays 0 when nothing is held.
    m_uName = 0;
    upload();
    return m_uName;
}

void CCTexture2D::applyTexParams()
{
    if (!m_uName || !ccGLHasContext())
        return;
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)m_texParams.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLint)m_texParams.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (GLint)m_texParams.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (GLint)m_texParams.wrapT);
}

void CCTexture2D::setTexParameters(ccTexParams* texParams)
{
    if (!texParams)
        return;
    m_texParams = *texParams;
    applyTexParams();
}

void CCTexture2D::setAntiAliasTexParameters()
{
    // A mipmap min filter is chosen only when mipmaps exist; with a single level, GL would treat
    // the texture as incomplete.
    m_texParams.minFilter = m_bHasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    m_texParams.magFilter = GL_LINEAR;
    applyTexParams();
}

void CCTexture2D::setAliasTexParameters()
{
    m_texParams.minFilter = m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    m_texParams.magFilter = GL_NEAREST;
    applyTexParams();
}

void CCTexture2D::generateMipmap()
{
    // The request is remembered even without a GL name, so uploadPixels builds the mipmaps after a
    // later upload.
    m_bWantMipmaps = true;
    if (!m_uName || !ccGLHasContext())
        return;
    ccGLBindTexture2D(m_uName);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_bHasMipmaps = true;
}

void CCTexture2D::drawAtPoint(const CCPoint& point)
{
    // The draw size is the content area, for example 128 pixels wide with maxS 0.78125 draws 100
    // wide.
    float w = m_uPixelsWide * m_fMaxS;
    float h = m_uPixelsHigh * m_fMaxT;
    drawInRect(CCRect(point.x, point.y, w, h));
}

void CCTexture2D::drawInRect(const CCRect& rect)
{
    GLuint name = getName();
    if (!name || !m_pShaderProgram)
        return;
    // Bottom vertices get t = maxT and top vertices t = 0, so the first (top) row of pixels
    // appears at the top of the rectangle.
    GLfloat coords[] = { 0.0f, m_fMaxT, m_fMaxS, m_fMaxT, 0.0f, 0.0f, m_fMaxS, 0.0f };
    GLfloat vertices[] = { rect.origin.x, rect.origin.y,
                           rect.origin.x + rect.size.width, rect.origin.y,
                           rect.origin.x, rect.origin.y + rect.size.height,
                           rect.origin.x + rect.size.width, rect.origin.y + rect.size.height };
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBindTexture2D(name);
    // Unbinding the array buffer makes GL read the attribute pointers below from these local
    // arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, coords);
    // Four vertices drawn as a triangle strip give the two triangles of the rectangle.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ccGLCountDrawCall();
}

} // namespace cocos2d
