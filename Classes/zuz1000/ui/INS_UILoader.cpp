/*
 * Shows one image file inside a fixed-size box. loadImage builds a child sprite from the path plus
 * the suffix of its type, shrinks it to fit, centres it and remembers the full path. unLoad and
 * the destructor use that remembered path as the key to drop the texture from the engine's texture
 * cache.
 */
#include "INS_UILoader.h"

#include <algorithm>

#include "CCArray.h"
#include "CCTextureCache.h"

using namespace cocos2d;

namespace zuz1000 {

const char* INS_UILoader::suffixOf(int type)
{
    switch (type) {
    case kLoaderJPG: return ".jpg";
    case kLoaderWEBP: return ".webp";
    case kLoaderPNG: return ".png";
    case kLoaderPVR: return ".pvr";
    case kLoaderPVRCCZ: return ".pvr.ccz";
    // An unknown type adds no suffix, so the path is used as given.
    default: return "";
    }
}

INS_UILoader* INS_UILoader::createWithSize(int width, int height)
{
    INS_UILoader* l = new INS_UILoader();
    l->init();
    l->setContentSize(CCSize(static_cast<float>(width), static_cast<float>(height)));
    l->autorelease();
    return l;
}

INS_UILoader::~INS_UILoader()
{
    unLoad();
}

void INS_UILoader::loadImage(std::string path, UILoaderType type)
{
    if (path.empty()) {
        removeAllChildren();
        m_path.clear();
        return;
    }
    const std::string full = path + suffixOf(type);
    // The comparison is made after the suffix is added, so "a" as JPG and "a" as PNG count as
    // different images.
    if (full == m_path)
        return;
    removeAllChildren();
    m_path = full;
    CCSprite* sprite = CCSprite::create(full.c_str());
    if (!sprite) // an unreadable image leaves an empty sprite, drawing nothing
        sprite = CCSprite::create();
    addChild(sprite);
    const CCSize box = getContentSize();
    const CCSize image = sprite->getContentSize();
    // Only shrinks, keeping the aspect ratio: a 200 x 50 image in a 100 x 100 box gets min(0.5, 2)
    // = 0.5, while a smaller image keeps scale 1.
    if (image.width > box.width || image.height > box.height) {
        const float scale = std::min(box.width / image.width, box.height / image.height);
        sprite->setScale(scale);
    }
    sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    sprite->setPosition(CCPoint(box.width * 0.5f, box.height * 0.5f));
}

void INS_UILoader::unLoad()
{
    removeAllChildren();
    if (!m_path.empty()) {
        // Only the remembered path is evicted, after the sprite has been removed from this box.
        CCTextureCache::sharedTextureCache()->removeTextureForKey(m_path.c_str());
        m_path.clear();
    }
}

CCSprite* INS_UILoader::getChildSprite()
{
    CCArray* children = getChildren();
    if (!children || children->count() == 0)
        return nullptr;
    return dynamic_cast<CCSprite*>(children->objectAtIndex(0));
}

void INS_UILoader::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    CCArray* children = getChildren();
    if (!children)
        return;
    // Passes the opacity to direct children that carry colour, which includes the image sprite.
    for (unsigned int i = 0; i < children->count(); ++i)
        if (CCRGBAProtocol* c = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i)))
            c->setOpacity(opacity);
}

} // namespace zuz1000
