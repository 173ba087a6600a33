/*
 * Draws and places the battle map's figures. SceneObject keeps one composite animation as a child,
 * offset so its gravity point sits at the node's position; every named-point query adds that
 * offset back and, on request, the node's position. Its visit draws either the death glow alone or
 * the recorded trail beneath the normal draw, recording a new trail entry every fifth visit. The
 * HP bar is created on the first update where HP differs from maximum and is attached to the
 * animation. The other classes are small map nodes: a still image sorted by its centre, a marker
 * animation placed by its gravity point, and rise and banner effects that remove themselves.
 */
#include "SceneObject.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_CompositeAnimation.h"
#include "INS_UIContainer.h"
#include "UI_battle_bloodbar.h"

USING_NS_CC;
using zuz1000::INS_Animation;
using zuz1000::INS_CompositeAnimation;

namespace
{
// Additive blending (source alpha, one) brightens what lies below. Used for the trail and the
// death glow.
const ccBlendFunc kAdditive = {GL_SRC_ALPHA, GL_ONE};
}

SceneObject::SceneObject()
    : m_visitAfterimage(false), m_visitCounter(0), m_deadSkillEffect(false), m_animation(nullptr),
      m_hpBar(nullptr)
{
}

SceneObject::~SceneObject()
{
    // The entries hold unretained sprite pointers, so clearing releases nothing.
    m_afterimages.clear();
}

void SceneObject::createAnimation(zuz1000::INS_AnimationAssetsMap* map)
{
    if (m_animation != nullptr)
        return;
    // addChild retains the animation, so the raw pointer stays valid while it is a child.
    m_animation = INS_CompositeAnimation::create(map);
    if (m_animation != nullptr)
        addChild(m_animation);
}

void SceneObject::playAnimation(const std::string& name, int flipType)
{
    if (m_animation == nullptr)
        return;
    m_animation->playAnimation(name, 0);
    m_animation->setFlipType(flipType);
    // A new clip may place its gravity point differently, so the offset is applied again.
    resetToLocatePoint();
}

INS_Animation* SceneObject::getAnimation(const std::string& name)
{
    return m_animation != nullptr ? m_animation->getAnimation(name) : nullptr;
}

bool SceneObject::hasAniamtion(const std::string& name) const
{
    return m_animation != nullptr && m_animation->hasAnimation(name);
}

void SceneObject::resetAniamtionFrame()
{
    if (m_animation != nullptr)
        m_animation->resetFrame();
}

void SceneObject::setObjectAnimFrameRate(int framesPerSecond)
{
    if (m_animation != nullptr)
        m_animation->setFrameRate(framesPerSecond);
}

void SceneObject::locateToGrid(Grid* grid)
{
    if (grid == nullptr)
        return;
    // Null grids are ignored. The grid's column and row give its map position.
    locateToPoint(GridManager::sharedDirector()->getGridPosition(grid->getColIndex(), grid->getRowIndex()));
}

void SceneObject::locateToPoint(CCPoint point)
{
    setPosition(point);
    resetToLocatePoint();
}

void SceneObject::resetToLocatePoint()
{
    if (m_animation == nullptr)
        return;
    const CCPoint gravity = m_animation->getPointByName("mc_gravityPoint");
    // Gravity point (20, 5) puts the animation at (-20, -5), so that point lands on the node's
    // origin, which is the object's position.
    m_animation->setPosition(CCPoint(-gravity.x, -gravity.y));
}

CCPoint SceneObject::getPointByName(const std::string& name, bool inScene) const
{
    if (m_animation == nullptr)
        return CCPointZero;
    // Continuing that example with the object at (100, 200): the gravity point comes back as (0,
    // 0), or as (100, 200) with inScene. Without an animation every point is (0, 0).
    CCPoint point = m_animation->getPointByName(name) + m_animation->getPosition();
    if (inScene)
        point = point + const_cast<SceneObject*>(this)->getPosition();
    return point;
}

Grid* SceneObject::getCurrentGrid() const
{
    // The grid under the gravity point in map coordinates. The same point serves as the depth-sort
    // key below.
    const CCPoint p = getGravityPoint(true);
    return GridManager::sharedDirector()->getGrid(p.x, p.y);
}

CCPoint SceneObject::getSortPoint()
{
    return getGravityPoint(true);
}

const CCSize& SceneObject::getContentSize() const
{
    return m_animation != nullptr ? m_animation->getContentSize() : CCNode::getContentSize();
}

int SceneObject::getHPBarColor(float ratio)
{
    // Compared in double with the ratio as a 32-bit float: 0.7f lies below 0.7,
    // 0.3f above 0.3.
    const double r = ratio;
    // A ratio of 0.5 gives 1 (yellow). 0.3 or below gives red; above 0.7 gives green.
    if (r <= 0.3)
        return 2;
    if (r <= 0.7)
        return 1;
    return 0;
}

void SceneObject::updateSceneObjectHPUI(unsigned long long hp, unsigned long long maxHP)
{
    // Full: no bar, and a bar that exists keeps its last state (a unit healed
    // back to full still shows its last hurt).
    if (hp == maxHP)
        return;
    if (m_animation == nullptr)
        return;
    // Made on the first update with hurt HP and attached to the animation, so it moves with it.
    if (m_hpBar == nullptr)
    {
        m_hpBar = UI_battle_bloodbar::create();
        if (m_hpBar == nullptr)
            return;
        m_animation->addChild(m_hpBar);
    }
    // Missing containers leave the bar unchanged.
    zuz1000::INS_UIContainer* bar = m_hpBar->getChildContainerByName("mc_bloodbar");
    if (bar == nullptr)
        return;
    zuz1000::INS_UIContainer* colours[3] = {bar->getChildContainerByName("mc_green"),
                                            bar->getChildContainerByName("mc_yellow"),
                                            bar->getChildContainerByName("mc_red")};
    if (colours[0] == nullptr || colours[1] == nullptr || colours[2] == nullptr)
        return;
    // An empty maximum shows an empty bar instead of dividing by zero.
    const float ratio = maxHP == 0 ? 0.0f : static_cast<float>(hp) / static_cast<float>(maxHP);
    const int shown = getHPBarColor(ratio);
    // Exactly one colour is shown. With 30 HP of 100, the ratio 0.3 picks red and the bar is
    // scaled to 30 percent width.
    for (int i = 0; i < 3; ++i)
        colours[i]->setVisible(i == shown);
    bar->setScaleX(ratio);
    const CCPoint head = m_animation->getPointByName("mc_headPoint");
    // Centred horizontally over the head point, in the animation's coordinates.
    m_hpBar->setPosition(CCPoint(head.x - 0.5f * m_hpBar->getContentSize().width, head.y));
}

void SceneObject::visit()
{
    // The death glow replaces the whole draw: no trail, no children, nothing recorded.
    if (m_deadSkillEffect)
    {
        drawDeadGlow();
        return;
    }
    // The trail is drawn before the node so it lies beneath it. Recording comes after, so a new
    // entry first shows on the next visit.
    drawAfterimages();
    recordAfterimage();
    BaseObject::visit();
}

void SceneObject::recordAfterimage()
{
    // Turning the trail off drops all entries, so turning it back on starts an empty trail.
    if (!m_visitAfterimage)
    {
        m_afterimages.clear();
        return;
    }
    ++m_visitCounter;
    // One entry every kAfterimageInterval (5) visits.
    if (m_visitCounter % kAfterimageInterval != 0)
        return;
    CCSprite* sprite = m_animation != nullptr ? m_animation->getCurrentSprite() : nullptr;
    if (sprite == nullptr)
        return;
    AfterimageData data;
    data.localPoint = sprite->getPosition();
    CCNode* parent = sprite->getParent();
    data.worldPoint = parent != nullptr ? parent->convertToWorldSpace(data.localPoint) : data.localPoint;
    data.sprite = sprite;
    data.additive = true;
    m_afterimages.push_back(data);
    // Newest at the back. Past kMaxAfterimages (5) the oldest, at the front, is dropped.
    if (static_cast<int>(m_afterimages.size()) > kMaxAfterimages)
        m_afterimages.erase(m_afterimages.begin());
}

void SceneObject::drawAfterimages()
{
    // Index 0 is the newest; every recorded sprite is the object's current one,
    // which exists while the object does.
    const int count = static_cast<int>(m_afterimages.size());
    for (int index = 0; index < count; ++index)
    {
        const AfterimageData& data = m_afterimages[static_cast<size_t>(count - 1 - index)];
        CCSprite* sprite = data.sprite;
        if (sprite == nullptr)
            continue;
        const ccBlendFunc previous = sprite->getBlendFunc();
        sprite->setPosition(data.worldPoint);
        // Opacity steps down by 50 from the newest: 255, 205, 155, 105, 55 for five entries. It
        // stays above zero while the count is at most 5.
        sprite->setOpacity(static_cast<GLubyte>(255 - kAfterimageAlphaStep * index));
        if (data.additive)
            sprite->setBlendFunc(kAdditive);
        sprite->visit();
        // Position, opacity and blending are put back so the sprite's own draw in the normal visit
        // is unchanged. Opacity returns to 255.
        sprite->setOpacity(255);
        sprite->setPosition(data.localPoint);
        sprite->setBlendFunc(previous);
    }
}

void SceneObject::drawDeadGlow()
{
    CCSprite* sprite = m_animation != nullptr ? m_animation->getCurrentSprite() : nullptr;
    if (sprite == nullptr)
        return;
    const CCPoint local = sprite->getPosition();
    CCNode* parent = sprite->getParent();
    const ccBlendFunc previous = sprite->getBlendFunc();
    // Drawn once at its world point with additive blending, then its blend and position are
    // restored.
    sprite->setPosition(parent != nullptr ? parent->convertToWorldSpace(local) : local);
    sprite->setBlendFunc(kAdditive);
    sprite->visit();
    sprite->setBlendFunc(previous);
    sprite->setPosition(local);
}

// ---- SceneImageObject ----

SceneImageObject* SceneImageObject::createWithFileName(const char* file)
{
    SceneImageObject* object = new SceneImageObject();
    // init comes before initWithFile. A missing file is logged and leaves an empty node with no
    // content size set.
    object->init();
    object->initWithFile(file);
    object->autorelease();
    return object;
}

void SceneImageObject::initWithFile(const char* file)
{
    // Anchored at the bottom-left, so the position is the image's corner, which getSortPoint
    // relies on.
    setAnchorPoint(CCPointZero);
    CCSprite* sprite = file != nullptr ? CCSprite::create(file) : nullptr;
    if (sprite == nullptr)
    {
        CCLog("[SceneImageObject::initWithFile]no image %s", file != nullptr ? file : "(null)");
        return;
    }
    sprite->setAnchorPoint(CCPointZero);
    addChild(sprite);
    setContentSize(sprite->getContentSize());
}

CCPoint SceneImageObject::getSortPoint()
{
    const CCSize& size = getContentSize();
    // Position (100, 50) with size 40 x 20 sorts at (120, 60).
    return CCPoint(getPositionX() + size.width * 0.5f, getPositionY() + size.height * 0.5f);
}

// ---- SceneAnimation ----

SceneAnimation* SceneAnimation::createWithAnimationAssets(zuz1000::INS_AnimationAssets* assets)
{
    SceneAnimation* object = new SceneAnimation(assets);
    object->autorelease();
    return object;
}

SceneAnimation::SceneAnimation(zuz1000::INS_AnimationAssets* assets) : m_animation(nullptr)
{
    init();
    m_animation = INS_Animation::createWithAssets(assets);
    if (m_animation != nullptr)
        addChild(m_animation);
}

void SceneAnimation::play(int loop)
{
    if (m_animation == nullptr)
        return;
    m_animation->setLoop(loop);
    m_animation->play();
}

void SceneAnimation::locatePosition(CCPoint point)
{
    const CCPoint gravity = m_animation != nullptr ? m_animation->getPointByName("mc_gravityPoint") : CCPointZero;
    // Shifts the node so its gravity point lands on point. Point (100, 200) with gravity (20, 5)
    // sets the position to (80, 195).
    setPosition(point - gravity);
}

CCPoint SceneAnimation::getSortPoint()
{
    if (m_animation == nullptr)
        return CCPointZero;
    // The inverse of locatePosition: it returns the located point, (100, 200) in that example, as
    // long as the node has not moved since.
    return m_animation->getPointByName("mc_gravityPoint") + getPosition();
}

// ---- SceneMoveUpAnimation ----

SceneMoveUpAnimation* SceneMoveUpAnimation::create()
{
    SceneMoveUpAnimation* node = new SceneMoveUpAnimation();
    node->init();
    node->autorelease();
    return node;
}

void SceneMoveUpAnimation::play(int rise, float duration, float stay)
{
    // Rises by rise points with exponential ease-out over duration, then stays for stay seconds
    // before removing itself. Rise 40, duration 0.5 and stay 0.3 remove it after 0.8 s.
    runAction(CCEaseExponentialOut::create(CCMoveBy::create(duration, CCPoint(0.0f, static_cast<float>(rise)))));
    scheduleOnce(schedule_selector(SceneMoveUpAnimation::onPlayEnd), duration + stay);
}

void SceneMoveUpAnimation::onPlayEnd(float)
{
    removeFromParent();
}

// ---- SceneMoveHorizontalAnimation ----

SceneMoveHorizontalAnimation* SceneMoveHorizontalAnimation::create(const std::string& titleImage,
                                                                   const std::string& portraitImage)
{
    SceneMoveHorizontalAnimation* node = new SceneMoveHorizontalAnimation();
    node->init();
    // The image names are only stored here; play loads them.
    node->m_titleImage = titleImage;
    node->m_portraitImage = portraitImage;
    node->autorelease();
    return node;
}

void SceneMoveHorizontalAnimation::play(float slideTime, float stayTime)
{
    // The banner goes after its time also when its pictures are missing.
    scheduleOnce(schedule_selector(SceneMoveHorizontalAnimation::onPlayEnd), slideTime + stayTime);
    CCSprite* portrait = CCSprite::create(m_portraitImage.c_str());
    // Without the portrait nothing is added, title and background included. The scheduled removal
    // still runs.
    if (portrait == nullptr)
        return;
    addChild(portrait, 1);
    // The portrait slides from x 150 to 0 over slideTime. The z-orders put the title above the
    // portrait, and the portrait above the background.
    portrait->setPosition(CCPoint(150.0f, 25.0f));
    portrait->runAction(CCMoveTo::create(slideTime, CCPoint(0.0f, 25.0f)));
    CCSprite* title = CCSprite::create(m_titleImage.c_str());
    if (title != nullptr)
    {
        addChild(title, 2);
        title->setPosition(CCPoint(35.0f, -5.0f));
    }
    zuz1000::INS_AnimationAssets* assets = zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
        "sceneObject", "comic_skillannounce.xml", "comic_skillannounce");
    INS_Animation* background = INS_Animation::createWithAssets(assets);
    if (background == nullptr)
        return;
    background->setLoop(0);
    background->play();
    addChild(background, 0);
    const CCPoint head = background->getPointByName("mc_headPoint");
    // Places the background's head point at (0, -30). Head (60, 40) gives position (-60, -70).
    background->setPosition(CCPoint(-head.x, -30.0f - head.y));
}

void SceneMoveHorizontalAnimation::onPlayEnd(float)
{
    removeFromParent();
}
