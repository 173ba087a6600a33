/*
 * Animation players for two kinds of assets, chosen by createWithAssets: frame animations change
 * the sprite frame of a single sprite, and bone animations place a prebuilt node tree under that
 * sprite. INS_Animation keeps the shared state: the assets, the INS_AnimSprite that shows each
 * frame, a frame timer whose rate follows setFrameRate, loop counting and the end-of-play handler.
 * The subclasses supply displayFrameImage. INS_AnimSprite passes opacity and blending on to the
 * sprites one level under its first child, which is where the pieces of a bone tree sit.
 */
#include "INS_Animation.h"

#include "AnimationSupport.h"
#include "INS_AnimationAssets.h"
#include "INS_Timer.h"

using namespace cocos2d;

namespace zuz1000
{

namespace
{

// Calls fn on every engine sprite among the children of node's first child.
template <class Fn>
void forTopLevelPieces(CCNode* node, Fn fn)
{
    CCArray* children = node->getChildren();
    if (children == nullptr || children->count() == 0)
        return;
    // Only the children of the first child are updated; nodes deeper down keep their own opacity
    // and blending.
    CCArray* pieces = static_cast<CCNode*>(children->objectAtIndex(0))->getChildren();
    if (pieces == nullptr)
        return;
    for (unsigned int i = 0; i < pieces->count(); ++i)
        if (CCSprite* sprite = dynamic_cast<CCSprite*>(pieces->objectAtIndex(i)))
            fn(sprite);
}

}

// ---------------------------------------------------------------- INS_AnimSprite

INS_AnimSprite* INS_AnimSprite::create()
{
    INS_AnimSprite* sprite = new INS_AnimSprite();
    // A sprite whose init failed is deleted directly, because it was never handed to the
    // autorelease pool.
    if (!sprite->init())
    {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void INS_AnimSprite::setOpacity(GLubyte opacity)
{
    CCSprite::setOpacity(opacity);
    forTopLevelPieces(this, [opacity](CCSprite* piece) { piece->setOpacity(opacity); });
}

void INS_AnimSprite::setBlendFunc(ccBlendFunc blendFunc)
{
    CCSprite::setBlendFunc(blendFunc);
    forTopLevelPieces(this, [blendFunc](CCSprite* piece) { piece->setBlendFunc(blendFunc); });
}

// ---------------------------------------------------------------- INS_Animation

INS_Animation::INS_Animation()
    : m_assets(nullptr), m_currentSprite(nullptr), m_timerId(0), m_playEndTarget(nullptr),
      m_playEndHandler(nullptr), m_loop(0), m_flipType(0), m_currentFrame(0), m_passesDone(0), m_playing(false),
      m_frameRate(25), m_playEndRemove(false)
{
}

INS_Animation::~INS_Animation()
{
    INS_Timer::removeTimerByID(m_timerId);
    m_timerId = 0;
    CC_SAFE_RELEASE(m_assets);
}

INS_Animation* INS_Animation::createWithAssets(INS_AnimationAssets* assets)
{
    if (assets == nullptr)
        return nullptr;
    INS_Animation* player = nullptr;
    // Type 0 gives a frame player and type 1 a bone player; any other type gives null.
    if (assets->getAnimType() == 0)
        player = new INS_FrameAnimation();
    else if (assets->getAnimType() == 1)
        player = new INS_BoneAnimation();
    else
        return nullptr;
    player->autorelease();
    player->init(assets);
    return player;
}

bool INS_Animation::init(INS_AnimationAssets* assets)
{
    // As though it had entered a scene: actions on the sprite (tints) run even
    // while the player is not attached anywhere.
    m_bRunning = true;
    // The new assets are retained before the old ones are released, so passing the same assets
    // again does not free them.
    CC_SAFE_RETAIN(assets);
    CC_SAFE_RELEASE(m_assets);
    m_assets = assets;
    m_currentSprite = INS_AnimSprite::create();
    // Frame 0 is shown at once. The object is fully built by now, so the virtual call reaches the
    // subclass's displayFrameImage.
    displayFrameImage(0);
    addChild(m_currentSprite);
    m_currentSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // No timer exists yet, so this call only stores the rate that play later hands to the timer.
    setFrameRate(25);
    return true;
}

const CCSize& INS_Animation::getContentSize() const
{
    // Returns the size of the shown frame, so getBound and getPointByName measure the sprite
    // rather than the player node.
    return m_currentSprite != nullptr ? m_currentSprite->getContentSize() : CCNode::getContentSize();
}

void INS_Animation::setPlayEndHandler(CCObject* target, SEL_CallFuncO handler)
{
    m_playEndTarget = target;
    m_playEndHandler = handler;
}

int INS_Animation::getTotalFrame() const
{
    return m_assets != nullptr ? m_assets->getTotalFrame() : 0;
}

void INS_Animation::play()
{
    INS_Timer* timer = beginFramePlay(m_playing, m_timerId, this, timer_selector(INS_Animation::onTimer));
    if (timer == nullptr)
        return;
    // The current frame is shown at once, not after the first timer interval.
    timer->setFrameRate(m_frameRate);
    onPlayAnimation();
}

void INS_Animation::stop()
{
    // m_currentFrame is kept, so a later play continues from the frame that was reached.
    m_playing = false;
    INS_Timer::removeTimerByID(m_timerId);
    m_timerId = 0;
}

void INS_Animation::setFrameRate(int rate)
{
    m_frameRate = rate;
    if (INS_Timer* timer = INS_Timer::getTimerByID(m_timerId))
        timer->setFrameRate(rate);
}

void INS_Animation::onTimer(unsigned long long)
{
    onPlayAnimation();
}

void INS_Animation::onPlayAnimation()
{
    if (!m_playing)
        return;
    // The end handler, or a removal from the parent, may drop the last
    // reference: keep the player alive until this tick is over.
    retain();
    displayFrameImage(m_currentFrame);
    const int next = m_currentFrame + 1;
    // Example: with 10 frames, frames 0 to 9 are shown, and the step after 9 wraps to 0 and counts
    // a pass. Without assets the total is 0, so every tick shows frame 0 and counts a pass.
    if (next < getTotalFrame())
    {
        m_currentFrame = next;
        release();
        return;
    }
    m_currentFrame = 0;
    // A loop count of 0 or less repeats forever.
    if (m_loop > 0 && ++m_passesDone >= m_loop)
    {
        m_playing = false;
        INS_Timer::removeTimerByID(m_timerId);
        m_timerId = 0;
        if (m_playEndRemove)
            removeFromParent();
        // The frame is already back at 0, so a handler that plays again starts
        // a new pass rather than ending this one twice.
        if (m_playEndTarget != nullptr && m_playEndHandler != nullptr)
            (m_playEndTarget->*m_playEndHandler)(m_playEndRemove ? nullptr : this);
    }
    release();
}

int INS_Animation::getFrameIndexByName(const std::string& name) const
{
    if (m_assets == nullptr)
        return 0;
    int index = m_assets->getFrameIndexByName(name);
    // A 0 from the assets is replaced by the middle frame; 24 frames, for example, give 12.
    return index != 0 ? index : m_assets->getTotalFrame() / 2;
}

CCPoint INS_Animation::getPointByName(const std::string& name) const
{
    if (m_assets == nullptr)
        return CCPointZero;
    const CCPoint p = m_assets->getPointByName(name, m_flipType);
    const CCSize& size = getContentSize();
    // Converts the point to coordinates around the sprite's centre, with y pointing up. Example:
    // in a 100 × 80 frame, the point (30, 10) becomes (30 - 50, 40 - 10) = (-20, 30).
    return CCPoint(p.x - size.width * 0.5f, size.height * 0.5f - p.y);
}

void INS_Animation::modifyFlipType(int flipType)
{
    if (m_currentSprite == nullptr)
        return;
    m_flipType = flipType;
    // Only 1 and 0 change the scale. Any other value is stored and passed to getPointByName but
    // leaves the sprite as it was.
    if (flipType == 1)
        m_currentSprite->setScaleX(-1.0f);
    else if (flipType == 0)
        m_currentSprite->setScaleX(1.0f);
}

void INS_Animation::setAlpha(float alpha)
{
    if (m_currentSprite != nullptr)
        m_currentSprite->setOpacity(opacityOf(alpha));
}

void INS_Animation::startTintAction(float duration, GLubyte r, GLubyte g, GLubyte b)
{
    if (m_currentSprite == nullptr)
        return;
    // Tints to the colour and then back to white, each over duration, so the whole tint takes
    // twice the duration.
    m_currentSprite->runAction(CCSequence::createWithTwoActions(CCTintTo::create(duration, r, g, b),
                                                                CCTintTo::create(duration, 255, 255, 255)));
}

CCRect INS_Animation::getTextureRect() const
{
    return m_assets != nullptr ? m_assets->getSpriteRectAt(m_currentFrame) : CCRect(0, 0, 0, 0);
}

CCRect INS_Animation::getBound()
{
    const CCRect r = getTextureRect();
    const CCSize& size = getContentSize();
    const CCPoint& pos = getPosition();
    // Moves the texture rect from the lower-left corner of the centred sprite into the parent's
    // space. Example: position (200, 100), size 60 × 40 and rect origin (5, 0) give an origin of
    // (175, 80).
    return CCRect(pos.x - size.width * 0.5f + r.origin.x, pos.y - size.height * 0.5f + r.origin.y, r.size.width,
                  r.size.height);
}

// The base player shows nothing; each subclass decides how a frame is displayed.
void INS_Animation::displayFrameImage(int)
{
}

// ---------------------------------------------------------------- players

void INS_FrameAnimation::displayFrameImage(int frame)
{
    if (m_assets == nullptr || m_currentSprite == nullptr)
        return;
    // A frame without an image leaves the previous image on screen.
    if (CCSpriteFrame* image = m_assets->getSpriteFrameAt(frame))
        m_currentSprite->setDisplayFrame(image);
}

void INS_BoneAnimation::displayFrameImage(int frame)
{
    if (m_assets == nullptr || m_currentSprite == nullptr)
        return;
    CCNode* tree = m_assets->getAnimNodeAt(frame);
    if (tree == nullptr)
        return;
    // The sprite takes the tree's size, so getContentSize and the centring in getPointByName and
    // getBound follow the current frame.
    m_currentSprite->setContentSize(tree->getContentSize());
    // Removing with cleanup also stops the actions and schedules of the previous tree.
    m_currentSprite->removeAllChildrenWithCleanup(true);
    // The tree may still name another player's sprite as its parent.
    tree->setParent(nullptr);
    m_currentSprite->addChild(tree);
}

}
