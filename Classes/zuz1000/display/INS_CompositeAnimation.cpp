/*
 * Holds a figure's named animations built from one asset map and keeps at most one of them current
 * and visible. getAnimation builds a part from the map's assets the first time its name is asked
 * for, adds it as a hidden child and caches it by name. playAnimation stops and hides the old part
 * before switching. Frame rate and alpha go to every cached part, flip only to the current one,
 * and the other getters forward to the current part or give a zero value before the first play.
 */
#include "INS_CompositeAnimation.h"

#include "INS_Animation.h"
#include "INS_AnimationAssets.h"

using namespace cocos2d;

namespace zuz1000
{

// m_current stays null until a playAnimation finds its part; the rate of 25 is handed to each part
// as it is played.
INS_CompositeAnimation::INS_CompositeAnimation()
    : m_frameRate(25), m_current(nullptr), m_map(nullptr), m_flipType(0)
{
}

INS_CompositeAnimation::~INS_CompositeAnimation()
{
    // The parts are children: they go with the node tree.
    m_parts.clear();
    CC_SAFE_RELEASE(m_map);
}

INS_CompositeAnimation* INS_CompositeAnimation::create(INS_AnimationAssetsMap* map)
{
    INS_CompositeAnimation* composite = new INS_CompositeAnimation();
    composite->init();
    // Retained before it is stored, and released in the destructor.
    CC_SAFE_RETAIN(map);
    composite->m_map = map;
    composite->autorelease();
    return composite;
}

const CCSize& INS_CompositeAnimation::getContentSize() const
{
    // A static, so the returned reference stays valid after the call.
    static const CCSize kNone(0, 0);
    return m_current != nullptr ? m_current->getContentSize() : kNone;
}

void INS_CompositeAnimation::playAnimation(const std::string& name, int flipType)
{
    m_flipType = flipType;
    INS_Animation* part = getAnimation(name);
    if (part == nullptr)
    {
        CCLog("[INS_CompositeAnimation]no animation named %s", name.c_str());
        return;
    }
    // Replaying the current part skips the stop, so it keeps its frame; only a switch stops and
    // hides the old part.
    if (part != m_current)
    {
        if (m_current != nullptr)
        {
            m_current->stop();
            m_current->setVisible(false);
        }
        m_current = part;
    }
    // Flip and rate are set again on every play, so a part picks up a flip that setFlipType gave
    // only to whichever part was current.
    m_current->modifyFlipType(m_flipType);
    m_current->setVisible(true);
    m_current->setFrameRate(m_frameRate);
    m_current->play();
}

INS_Animation* INS_CompositeAnimation::getAnimation(const std::string& name)
{
    auto it = m_parts.find(name);
    if (it != m_parts.end())
        return it->second;
    if (m_map == nullptr)
        return nullptr;
    // A null result is not cached, so asking again for an unknown name tries the map again.
    INS_Animation* part = INS_Animation::createWithAssets(m_map->getAssets(name));
    if (part == nullptr)
        return nullptr;
    m_parts[name] = part;
    addChild(part);
    part->setVisible(false);
    return part;
}

bool INS_CompositeAnimation::hasAnimation(const std::string& name) const
{
    // Asks the map only; nothing is built or cached.
    return m_map != nullptr && m_map->getAssets(name) != nullptr;
}

void INS_CompositeAnimation::setFlipType(int flipType)
{
    m_flipType = flipType;
    if (m_current != nullptr)
        m_current->modifyFlipType(flipType);
}

void INS_CompositeAnimation::setFrameRate(int rate)
{
    m_frameRate = rate;
    for (auto& entry : m_parts)
        entry.second->setFrameRate(rate);
}

void INS_CompositeAnimation::setAlpha(float alpha)
{
    for (auto& entry : m_parts)
        entry.second->setAlpha(alpha);
}

void INS_CompositeAnimation::resetFrame()
{
    if (m_current != nullptr)
        m_current->resetFrame();
}

CCPoint INS_CompositeAnimation::getPointByName(const std::string& name) const
{
    return m_current != nullptr ? m_current->getPointByName(name) : CCPointZero;
}

void INS_CompositeAnimation::startTintAction(float duration, GLubyte r, GLubyte g, GLubyte b)
{
    if (m_current != nullptr)
        m_current->startTintAction(duration, r, g, b);
}

CCSprite* INS_CompositeAnimation::getCurrentSprite() const
{
    return m_current != nullptr ? m_current->getCurrentSprite() : nullptr;
}

}
