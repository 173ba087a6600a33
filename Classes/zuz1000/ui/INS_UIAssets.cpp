/*
 * Reference-counted holders for one parsed layout: attribute sets by key, sprite frames by name,
 * and an assets object that retains both maps along with the layout's position and size. Each
 * create autoreleases, so owners must retain whatever they keep.
 */
#include "INS_UIAssets.h"

#include "CCSpriteFrame.h"

INS_UIAttributeMap* INS_UIAttributeMap::create()
{
    // No init step; the caller retains the map to keep it.
    INS_UIAttributeMap* m = new INS_UIAttributeMap();
    m->autorelease();
    return m;
}

INS_UIAttribute& INS_UIAttributeMap::getUIAttribute(std::string key)
{
    // operator[] inserts a default set when the key is missing.
    return m_map[key];
}

void INS_UIAttributeMap::putUIAttribute(const std::string& key, INS_UIAttribute attribute)
{
    // A set already stored under the key is replaced.
    m_map[key] = std::move(attribute);
}

const INS_UIAttribute* INS_UIAttributeMap::findUIAttribute(const std::string& key) const
{
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : &it->second;
}

bool INS_UIAttributeMap::removeUIAttribute(const std::string& key)
{
    // True only when the key was present.
    return m_map.erase(key) > 0;
}

INS_UISpriteFrameMap* INS_UISpriteFrameMap::create()
{
    INS_UISpriteFrameMap* m = new INS_UISpriteFrameMap();
    m->autorelease();
    return m;
}

INS_UISpriteFrameMap::~INS_UISpriteFrameMap()
{
    // Balances the retain made in putSpriteFrame.
    for (auto& kv : m_map)
        kv.second->release();
}

void INS_UISpriteFrameMap::putSpriteFrame(std::string name, cocos2d::CCSpriteFrame* frame)
{
    // The first frame stored under a name is kept; a duplicate is neither retained nor stored, so
    // retains and releases stay matched.
    if (!frame || m_map.count(name))
        return;
    frame->retain();
    m_map.emplace(std::move(name), frame);
}

cocos2d::CCSpriteFrame* INS_UISpriteFrameMap::getSpriteFrame(std::string name)
{
    auto it = m_map.find(name);
    return it == m_map.end() ? nullptr : it->second;
}

INS_UIAssets* INS_UIAssets::create(INS_UISpriteFrameMap* frameMap, INS_UIAttributeMap* attributeMap, int x, int y,
                                   int width, int height)
{
    INS_UIAssets* a = new INS_UIAssets();
    a->m_frames = frameMap;
    a->m_attributes = attributeMap;
    // Either map may be null, and the getter then returns null.
    if (frameMap)
        frameMap->retain();
    if (attributeMap)
        attributeMap->retain();
    a->m_x = x;
    a->m_y = y;
    a->m_width = width;
    a->m_height = height;
    a->autorelease();
    return a;
}

INS_UIAssets::~INS_UIAssets()
{
    // Releases the references taken in create.
    if (m_frames)
        m_frames->release();
    if (m_attributes)
        m_attributes->release();
}
