/*
 * Manages four child nodes stacked under one parent (background, effects under, scene objects,
 * effects above) and depth-sorts the scene-object layer on a half-second timer. init disposes of
 * any earlier layers, creates the four in draw order and schedules the sort; dispose unschedules
 * it and removes the layers. Each sort snapshots every BaseObject child's type and sort point into
 * BattleSortObject records, orders them with sortBaseObjectLess, and reassigns z orders from 1 in
 * that order, so the first record is drawn furthest back. One-shot animations are placed so that
 * their gravity point lands on the requested point.
 */
#include "SceneSpriteManager.h"

#include "BaseObject.h"
#include "Grid.h"
#include "INS_Animation.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace cocos2d;

namespace
{

double bandOf(float y, float band)
{
    // Band index of a y value: with band 40, y 95 is band 2 and y 79 is band 1; a non-positive
    // band puts everything in band 0.
    return band > 0.0f ? std::floor(static_cast<double>(y) / band) : 0.0;
}

bool inFront(int type)
{
    // Types 1 to 4 count as front; heroes are given type 1 and monsters type 2 when they are
    // created.
    return type >= 1 && type <= 4;
}

float finiteOr0(float v)
{
    // NaN or infinite coordinates become 0 so that comparisons stay a strict weak order.
    return std::isfinite(v) ? v : 0.0f;
}

}

bool sortBaseObjectLess(const BattleSortObject& a, const BattleSortObject& b, float band)
{
    const double bandA = bandOf(a.y, band);
    const double bandB = bandOf(b.y, band);
    if (bandA != bandB)
        return bandA > bandB;
    const bool frontA = inFront(a.objectType);
    const bool frontB = inFront(b.objectType);
    // True only when b is front and a is not, which puts decorations behind front objects in the
    // same band.
    if (frontA != frontB)
        return frontB;
    if (a.y != b.y)
        return a.y > b.y;
    if (a.x != b.x)
        return a.x > b.x;
    // Each record's key is unique, so two distinct records never compare equal and the order is
    // total.
    return a.key < b.key;
}

bool sortBaseObjectLess(const BattleSortObject& a, const BattleSortObject& b)
{
    return sortBaseObjectLess(a, b, Grid::getGridHeight() * 0.5f);
}

SceneSpriteManager::SceneSpriteManager()
    : m_background(nullptr), m_underObject(nullptr), m_sceneObject(nullptr), m_aboveObject(nullptr)
{
}

SceneSpriteManager* SceneSpriteManager::sharedDirector()
{
    static SceneSpriteManager* s_instance = new SceneSpriteManager();
    return s_instance;
}

void SceneSpriteManager::init(CCNode* parent)
{
    if (parent == nullptr)
    {
        CCLog("[SceneSpriteManager]init without a parent");
        return;
    }
    // Disposing first means a second init leaves neither old layers nor a doubled timer behind.
    dispose();
    // Layers are added in array order, so at equal z each later layer draws above the earlier
    // ones.
    CCNode** layers[] = {&m_background, &m_underObject, &m_sceneObject, &m_aboveObject};
    for (CCNode** layer : layers)
    {
        *layer = CCNode::create();
        parent->addChild(*layer);
    }
    // Runs every 0.5 s and starts unpaused; the callback reads m_sceneObject, which is set just
    // above.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(SceneSpriteManager::onSortSceneObjectTimer), this, 0.5f, false);
}

void SceneSpriteManager::dispose()
{
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(SceneSpriteManager::onSortSceneObjectTimer), this);
    CCNode** layers[] = {&m_background, &m_underObject, &m_sceneObject, &m_aboveObject};
    for (CCNode** layer : layers)
    {
        if (*layer != nullptr)
            (*layer)->removeFromParent();
        *layer = nullptr;
    }
}

void SceneSpriteManager::addTo(CCNode* layer, CCNode* node)
{
    if (layer != nullptr && node != nullptr)
        layer->addChild(node);
}

void SceneSpriteManager::addBackground(CCNode* node)
{
    addTo(m_background, node);
}

void SceneSpriteManager::addUnderObject(CCNode* node)
{
    addTo(m_underObject, node);
}

void SceneSpriteManager::addSceneObject(CCNode* node)
{
    addTo(m_sceneObject, node);
}

void SceneSpriteManager::addAboveObject(CCNode* node)
{
    addTo(m_aboveObject, node);
}

void SceneSpriteManager::playAnimationUnderObject(zuz1000::INS_AnimationAssets* assets, int loops, CCPoint point,
                                                  float rotation)
{
    playSceneAnimation(assets, loops, point, m_underObject, rotation);
}

void SceneSpriteManager::playAnimationAboveObject(zuz1000::INS_AnimationAssets* assets, int loops, CCPoint point,
                                                  float rotation)
{
    playSceneAnimation(assets, loops, point, m_aboveObject, rotation);
}

void SceneSpriteManager::playSceneAnimation(zuz1000::INS_AnimationAssets* assets, int loops, CCPoint point,
                                            CCNode* layer, float rotation)
{
    if (assets == nullptr || layer == nullptr)
        return;
    zuz1000::INS_Animation* animation = zuz1000::INS_Animation::createWithAssets(assets);
    if (animation == nullptr)
        return;
    const CCPoint gravity = animation->getPointByName("mc_gravityPoint");
    // Offsets by the gravity point so that point, not the animation's origin, lands on point.
    animation->setPosition(CCPoint(point.x - gravity.x, point.y - gravity.y));
    layer->addChild(animation);
    animation->setLoop(loops);
    animation->setRotation(rotation);
    animation->setPlayEndRemove(true);
    animation->play();
}

void SceneSpriteManager::onSortSceneObjectTimer(float)
{
    // There is nothing to sort before init, after dispose, or while the layer has no children.
    if (m_sceneObject == nullptr || m_sceneObject->getChildren() == nullptr)
        return;
    CCArray* children = m_sceneObject->getChildren();
    std::vector<BattleSortObject> records;
    std::vector<BaseObject*> objects;
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        BaseObject* object = dynamic_cast<BaseObject*>(children->objectAtIndex(i));
        // Children that are not BaseObject are skipped and keep their current z order.
        if (object == nullptr)
            continue;
        const CCPoint p = object->getSortPoint();
        objects.push_back(object);
        // key is the object's 1-based index in objects, so a sorted record can be mapped back to
        // its node.
        records.push_back(BattleSortObject{object->getObjectType(), static_cast<int>(objects.size()),
                                           finiteOr0(p.x), finiteOr0(p.y)});
    }
    const float band = Grid::getGridHeight() * 0.5f;
    std::sort(records.begin(), records.end(),
              [band](const BattleSortObject& a, const BattleSortObject& b) { return sortBaseObjectLess(a, b, band); });
    int z = 0;
    for (const BattleSortObject& record : records)
        m_sceneObject->reorderChild(objects[static_cast<size_t>(record.key - 1)], ++z);
}
