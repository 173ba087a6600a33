/*
 * Keeps a static registry of every live attack target, filled by the constructor and emptied by
 * the destructor, and answers id lookups and camp- and area-based target queries from it. Ids come
 * from a counter incremented before use, so the first is 1 and 0 never names a target. The
 * destructor also drops the target's buffs from BuffManager. The health-number animation and the
 * empty virtual hooks are shared defaults for subclasses.
 */
#include "AttackTarget.h"
#include "BuffManager.h"
#include "SceneObject.h"
#include "SceneSpriteManager.h"
#include "ToolsFun.h"

#include <algorithm>
#include <cmath>

unsigned long long AttackTarget::s_attackTargetID = 0;
std::vector<AttackTarget*> AttackTarget::s_attackTargetList;

AttackTarget::AttackTarget()
    : m_attackTargetId(++s_attackTargetID), m_carmpType(CarmpType_Default), m_dead(false), m_repulsion(false)
{
    s_attackTargetList.push_back(this);
}

AttackTarget::~AttackTarget()
{
    // Matched by id rather than pointer; a linear search, like every lookup here.
    auto it = std::find_if(s_attackTargetList.begin(), s_attackTargetList.end(),
                           [this](const AttackTarget* t) { return t->m_attackTargetId == m_attackTargetId; });
    if (it != s_attackTargetList.end())
        s_attackTargetList.erase(it);
    // Drops the buff records kept under this id so they do not outlive the target.
    BuffManager::sharedDirector()->removeObjectAllBuff(m_attackTargetId);
}

void AttackTarget::onHurt(int damage, unsigned long long attackerId, bool rebound)
{
}

cocos2d::CCPoint AttackTarget::getShootTargetPoint()
{
    return cocos2d::CCPoint(0.0f, 0.0f);
}

std::string AttackTarget::getHPNumText(int value, bool heal)
{
    // Example: 25 gives "-25" for damage and "+25" for a heal.
    return (heal ? "+" : "-") + std::to_string(value);
}

const char* AttackTarget::getHPNumFont(bool heal)
{
    return heal ? "fonts/monsterHPAdd.fnt" : "fonts/monsterHPLoae.fnt";
}

void AttackTarget::playHPNumAnim(int value, cocos2d::CCPoint point, bool heal)
{
    SceneMoveUpAnimation* rise = SceneMoveUpAnimation::create();
    cocos2d::CCLabelBMFont* label = cocos2d::CCLabelBMFont::create(getHPNumText(value, heal).c_str(), getHPNumFont(heal));
    // When the label cannot be created the rising node is still positioned, played and added, only
    // without text.
    if (label != nullptr)
    {
        label->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
        rise->addChild(label);
    }
    rise->setPosition(point);
    rise->setScale(0.65f);
    rise->play(20, 0.8f, 0.5f);
    SceneSpriteManager::sharedDirector()->addAboveObject(rise);
}

void AttackTarget::addBuff(unsigned long long fromId, int duration, int source, bool dot, int type, int value,
                           bool maxFlag)
{
    BuffManager::sharedDirector()->addBuff(fromId, m_attackTargetId, duration, source, dot, type, value, maxFlag);
}

void AttackTarget::onBuffEffect(unsigned long long fromId, int buffKey, int type)
{
}

void AttackTarget::fightFly()
{
}

void AttackTarget::flash(cocos2d::CCPoint target, float duration)
{
}

AttackTarget* AttackTarget::getAttackTargetByID(unsigned long long id)
{
    // Id 0 is never assigned, so it stands for no target.
    if (id == 0)
        return nullptr;
    for (AttackTarget* target : s_attackTargetList)
    {
        if (target->m_attackTargetId == id)
            return target;
    }
    return nullptr;
}

bool AttackTarget::checkAttackTarget(unsigned long long id)
{
    return getAttackTargetByID(id) != nullptr;
}

std::vector<unsigned long long> AttackTarget::getFriendlyAttackTargetIDList(CarmpType camp)
{
    std::vector<unsigned long long> ids;
    for (AttackTarget* target : s_attackTargetList)
    {
        if (target->m_carmpType == camp)
            ids.push_back(target->m_attackTargetId);
    }
    return ids;
}

std::vector<unsigned long long> AttackTarget::getHostileAttackTargetIDList(CarmpType camp)
{
    std::vector<unsigned long long> ids;
    for (AttackTarget* target : s_attackTargetList)
    {
        if (target->m_carmpType != camp)
            ids.push_back(target->m_attackTargetId);
    }
    return ids;
}

template <typename Accept>
std::vector<unsigned long long> AttackTarget::selectTargets(int kind, int maxCount, Accept accept)
{
    std::vector<unsigned long long> ids;
    if (kind == kSelectSelf)
    {
        ids.push_back(m_attackTargetId);
        return ids;
    }
    // withSelf lets the caller itself through; sameCamp and otherCamp filter by camp. The two
    // all-camp kinds set neither camp flag, and a kind outside the enum takes every camp but not
    // the caller.
    bool withSelf = kind == kSelectFriends || kind == kSelectHostileAndSelf || kind == kSelectAll;
    bool sameCamp = kind == kSelectFriendsNoSelf || kind == kSelectFriends;
    bool otherCamp = kind == kSelectHostile || kind == kSelectHostileAndSelf;
    // Copy: a target's position callback must not disturb the walk.
    const std::vector<AttackTarget*> targets = s_attackTargetList;
    for (AttackTarget* target : targets)
    {
        // maxCount 0 means no limit; otherwise the walk stops after maxCount matches, in registry
        // order.
        if (maxCount != 0 && static_cast<int>(ids.size()) >= maxCount)
            break;
        if (target == this && !withSelf)
            continue;
        if (sameCamp && target->m_carmpType != m_carmpType)
            continue;
        if (otherCamp && target->m_carmpType == m_carmpType)
            continue;
        // Dead targets are not filtered here; accept alone decides, by the target's position.
        if (accept(target->getPositionPoint()))
            ids.push_back(target->m_attackTargetId);
    }
    return ids;
}

std::vector<unsigned long long> AttackTarget::getAttackTargetIDListInRange(int kind, cocos2d::CCPoint centre,
                                                                           int radius, int maxCount)
{
    const float limit = static_cast<float>(radius);
    return selectTargets(kind, maxCount,
                         [&](const cocos2d::CCPoint& p) { return getTowPointDistance(p, centre) <= limit; });
}

std::vector<unsigned long long> AttackTarget::getAttackTargetIDListInRect(int kind, zuz1000::INS_Rect rect,
                                                                          int maxCount)
{
    return selectTargets(kind, maxCount, [&](const cocos2d::CCPoint& p) { return rect.containsPoint(p); });
}

AttackTarget* AttackTarget::getNearestHostileTarget()
{
    const cocos2d::CCPoint from = getPositionPoint();
    // Targets 100000 or more away are never picked; on equal distance the earlier one in the
    // registry wins, and null comes back when no living hostile target is found.
    float best = 100000.0f;
    AttackTarget* candidate = nullptr;
    for (unsigned long long id : getHostileAttackTargetIDList(m_carmpType))
    {
        if (id == 0)
            continue;
        AttackTarget* target = getAttackTargetByID(id);
        if (target == nullptr || target->isDead())
            continue;
        float d = getTowPointDistance(from, target->getPositionPoint());
        if (d < best)
        {
            best = d;
            candidate = target;
        }
    }
    return candidate;
}
