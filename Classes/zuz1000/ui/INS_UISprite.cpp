/*
 * Gives the widget mix-in its alpha handling by reaching the engine half through dynamic_cast. It
 * also makes the base node classes drop null children in addChild. Alpha in 0..1 maps to engine
 * opacity 0..255.
 */
#include "INS_UISprite.h"

#include "CCProtocols.h"

using namespace cocos2d;

namespace zuz1000 {

namespace {

GLubyte toOpacity(float alpha)
{
    // Clamped to 0..255 before the cast; 0.5 gives 127.5, which truncates to 127.
    float v = alpha * 255.0f;
    if (!(v > 0.0f)) // also NaN
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<GLubyte>(v);
}

} // namespace

INS_UISprite::~INS_UISprite() = default;

float INS_UISprite::getAlpha()
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(this);
    if (!rgba)
        return 1.0f;
    // Opacity 127 reads back as about 0.498, so reading after a set need not return the value that
    // was set.
    return rgba->getOpacity() / 255.0f;
}

void INS_UISprite::setAlpha(float alpha)
{
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(this))
        rgba->setOpacity(toOpacity(alpha));
}

void INS_UISprite::initAlpha(float alpha)
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(this);
    // The new value is compared with the current one, so a later call with a higher alpha never
    // raises opacity; setAlpha is the way to raise it.
    if (rgba && getAlpha() > alpha)
        rgba->setOpacity(toOpacity(alpha));
}

CCNode* INS_UISprite::getUINode()
{
    return dynamic_cast<CCNode*>(this);
}

CCNode* INS_UISprite::getUIParent()
{
    CCNode* node = getUINode();
    return node ? node->getParent() : nullptr;
}

INS_UISprite* INS_UISprite::getUISpriteParent()
{
    return dynamic_cast<INS_UISprite*>(getUIParent());
}

void INS_UIBaseNode::addChild(CCNode* child)
{
    if (child)
        CCNode::addChild(child);
}

void INS_UIBaseNode::addChild(CCNode* child, int zOrder)
{
    if (child)
        CCNode::addChild(child, zOrder);
}

void INS_UIBaseNode::addChild(CCNode* child, int zOrder, int tag)
{
    if (child)
        CCNode::addChild(child, zOrder, tag);
}

void INS_UIBaseNodeRGBA::addChild(CCNode* child)
{
    if (child)
        CCNodeRGBA::addChild(child);
}

void INS_UIBaseNodeRGBA::addChild(CCNode* child, int zOrder)
{
    if (child)
        CCNodeRGBA::addChild(child, zOrder);
}

void INS_UIBaseNodeRGBA::addChild(CCNode* child, int zOrder, int tag)
{
    if (child)
        CCNodeRGBA::addChild(child, zOrder, tag);
}

} // namespace zuz1000
