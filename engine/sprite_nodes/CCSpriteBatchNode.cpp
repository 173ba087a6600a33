/*
 * Implements a parent node that holds one texture, a blend function and a capacity, and accepts
 * only sprites as children. Instances are built from a file, from a given texture, or, through
 * init, from a freshly made texture of their own. addChild drops any child that is not a sprite.
 * It logs a sprite with a different texture but still adds it. The capacity is only stored and
 * reported.
 */
#include "CCSpriteBatchNode.h"

#include "CCLog.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    CCSpriteBatchNode* b = new CCSpriteBatchNode();
    return ccAutoreleaseIfInit(b, b->initWithTexture(tex, capacity));
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity)
{
    CCSpriteBatchNode* b = new CCSpriteBatchNode();
    return ccAutoreleaseIfInit(b, b->initWithFile(fileImage, capacity));
}

CCSpriteBatchNode::CCSpriteBatchNode()
{
    m_blendFunc.src = CC_BLEND_SRC;
    m_blendFunc.dst = CC_BLEND_DST;
}

CCSpriteBatchNode::~CCSpriteBatchNode()
{
    if (m_pobTexture)
        m_pobTexture->release();
}

bool CCSpriteBatchNode::init()
{
    // tex is released here whether or not init succeeded.
    CCTexture2D* tex = new CCTexture2D("CCSpriteBatchNode");
    bool ok = initWithTexture(tex, 0);
    tex->release();
    return ok;
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    if (!CCNode::init())
        return false;
    // A capacity of 0 means the default, 29.
    m_uCapacity = capacity ? capacity : kDefaultSpriteBatchCapacity;
    setTexture(tex);
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity)
{
    CCTexture2D* tex = fileImage ? CCTextureCache::sharedTextureCache()->addImage(fileImage) : nullptr;
    if (!tex) {
        CCLog("[CCSpriteBatchNode::initWithFile]cannot load %s", fileImage ? fileImage : "");
        return false;
    }
    return initWithTexture(tex, capacity);
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture)
{
    ccSetRetained(m_pobTexture, texture);
    // Only a missing or non-premultiplied texture changes the blend; a premultiplied one keeps
    // whatever blend was set before.
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha()) {
        m_blendFunc.src = GL_SRC_ALPHA;
        m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
}

void CCSpriteBatchNode::addChild(CCNode* child)
{
    // The qualified call makes this class's three-argument overload run even for subclasses. A
    // null child passes zOrder 0 and an invalid tag, and is then rejected by the sprite check.
    CCSpriteBatchNode::addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : kCCNodeTagInvalid);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder)
{
    CCSpriteBatchNode::addChild(child, zOrder, child ? child->getTag() : kCCNodeTagInvalid);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
        CCLog("[CCSpriteBatchNode::addChild]only sprites can be added");
        return;
    }
    // A texture mismatch is only logged; the sprite is still added.
    if (sprite->getTexture() != m_pobTexture)
        CCLog("[CCSpriteBatchNode::addChild]sprite has another texture");
    CCNode::addChild(child, zOrder, tag);
}

} // namespace cocos2d
