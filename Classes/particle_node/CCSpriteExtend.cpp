#include "CCSpriteExtend.h"

#include <cstring>

NS_CC_BEGIN

namespace
{

// A byte moved toward (or away from) its target and held to 0..255, before alpha: it depends
// on the byte alone, so a sprite's 256 values per channel are worked out once per render.
int levelled(int byte, int target, int reference, float level)
{
    float value = static_cast<float>(byte);
    if (level > 0.0f && byte < reference)
        value = byte + (target - byte) * level;
    else if (level < 0.0f && byte > reference)
        value = byte + (byte - target) * level;
    // Levels beyond ±1 would carry a byte past its range.
    if (!(value > 0.0f))
        value = 0.0f;
    else if (value > 255.0f)
        value = 255.0f;
    return static_cast<int>(value);
}

}

CCSpriteExtend* CCSpriteExtend::create()
{
    CCSpriteExtend* sprite = new CCSpriteExtend();
    return ccAutoreleaseIfInit(sprite, sprite->init());
}

// White light: a positive level brightens toward white until a file sets another.
CCSpriteExtend::CCSpriteExtend()
    : m_lightColor(ccc3(255, 255, 255)), m_colorLevel(0.0f), m_sourceTexture(nullptr), m_renderTexture(nullptr)
{
}

CCSpriteExtend::~CCSpriteExtend()
{
    CC_SAFE_RELEASE(m_sourceTexture);
    CC_SAFE_RELEASE(m_renderTexture);
}

// A timeline moves the light and the level together, on frames that may not be drawn at
// all: each change only marks the image stale, and it is worked out once, when next shown.
void CCSpriteExtend::setLightColor(ccColor3B color)
{
    m_lightColor = color;
    m_renderPending = true;
}

void CCSpriteExtend::setColorLevel(float level)
{
    m_colorLevel = level;
    m_renderPending = true;
}

CCTexture2D* CCSpriteExtend::getTexture()
{
    if (m_renderPending)
        renderSpriteTexture();
    return CCSprite::getTexture();
}

void CCSpriteExtend::draw()
{
    if (m_renderPending)
        renderSpriteTexture();
    CCSprite::draw();
}

void CCSpriteExtend::setTexture(CCTexture2D* texture)
{
    if (texture != m_sourceTexture)
    {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_sourceTexture);
        m_sourceTexture = texture;
    }
    initTextureRender();
}

void CCSpriteExtend::initTextureRender()
{
    if (m_sourceTexture == nullptr)
        return;
    CC_SAFE_RELEASE_NULL(m_renderTexture);
    CCSprite::setTexture(m_sourceTexture);
    const CCSize size = m_sourceTexture->getContentSize();
    setTextureRect(CCRect(0, 0, size.width, size.height));

    const CCPoint anchor = getAnchorPoint();
    const CCPoint position = getPosition();
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    CCRenderTexture* snapshot = CCRenderTexture::create((int)m_sourceTexture->getPixelsWide(),
                                                        (int)m_sourceTexture->getPixelsHigh());
    m_snapshot.clear();
    m_snapshotWidth = m_snapshotHeight = 0;
    if (snapshot != nullptr)
    {
        snapshot->begin();
        visit();
        snapshot->end();
        snapshot->retain();
        m_renderTexture = snapshot;
        if (CCImage* shot = snapshot->newCCImage(true))
        {
            m_snapshotWidth = shot->getWidth();
            m_snapshotHeight = shot->getHeight();
            m_snapshot.assign(shot->getData(), shot->getData() + (size_t)m_snapshotWidth * m_snapshotHeight * 4);
            shot->release();
        }
    }
    setAnchorPoint(anchor);
    setPosition(position);
    renderSpriteTexture();
}

void CCSpriteExtend::renderSpriteTexture()
{
    m_renderPending = false;
    if (m_renderTexture == nullptr || m_colorLevel == 0.0f)
    {
        if (m_sourceTexture != nullptr)
            CCSprite::setTexture(m_sourceTexture);
        return;
    }
    if (m_snapshot.empty())
        return;
    const size_t pixels = (size_t)m_snapshotWidth * m_snapshotHeight;
    unsigned char* bytes = new unsigned char[pixels * 4];
    memcpy(bytes, m_snapshot.data(), pixels * 4);
    applyColorLevel(bytes, pixels, m_lightColor, m_colorLevel);

    // The image takes the bytes; straight alpha, as raw data is read.
    CCImage* image = new CCImage();
    if (image->initWithRGBAPixels(bytes, m_snapshotWidth, m_snapshotHeight, false))
    {
        CCTexture2D* texture = new CCTexture2D("CCSpriteExtend");
        if (texture->initWithImage(image))
            CCSprite::setTexture(texture);
        texture->release();
    }
    image->release();
}

void CCSpriteExtend::applyColorLevel(unsigned char* rgba, size_t pixels, ccColor3B light, float level)
{
    const int reference = light.b;
    const int targets[3] = {light.b, light.g, light.r};
    unsigned char table[3][256];
    for (int c = 0; c < 3; ++c)
        for (int byte = 0; byte < 256; ++byte)
            table[c][byte] = static_cast<unsigned char>(levelled(byte, targets[c], reference, level));
    // A pixel is read and written whole: it runs over every pixel of the sprite at each change.
    for (size_t i = 0; i < pixels; ++i)
    {
        unsigned char* at = rgba + i * 4;
        unsigned char p[4];
        memcpy(p, at, 4);
        // Opaque and clear pixels, most of a sprite, come out of the rule exactly so.
        if (p[3] == 255)
        {
            for (int c = 0; c < 3; ++c)
                p[c] = table[c][p[c]];
        }
        else if (p[3] == 0)
        {
            p[0] = p[1] = p[2] = 0;
        }
        else
        {
            const float alpha = p[3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(static_cast<int>(table[c][p[c]] * alpha));
        }
        memcpy(at, p, 4);
    }
}

NS_CC_END
