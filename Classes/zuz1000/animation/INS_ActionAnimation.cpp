/*
 * Loads an action animation file as key frames of named objects plus a sprite sheet, and plays it
 * as children of a node. INS_ActionAnimationAssets::parse reads the root's first child as the
 * timeline, with one element per key frame holding that frame's objects. It reads the timeline's
 * next sibling as the sheet: comma-separated images followed by named sprite frames. The player
 * owns one assets object. A frame timer calls onTimer, update turns timer ticks into frame steps,
 * onPlayAnimation enters a frame, and onAction creates, moves, reorders and removes child nodes so
 * that they match the frame's objects by name.
 */
#include "INS_ActionAnimation.h"

#include "AnimationSupport.h"
#include "INS_Timer.h"
#include "ToolsFun.h"

#include <tinyxml2.h>

using namespace cocos2d;

namespace zuz1000
{

// ---------------------------------------------------------------- parsed file

INS_ActionObject* INS_ActionObject::create(tinyxml2::XMLElement* element)
{
    INS_ActionObject* object = new INS_ActionObject();
    object->autorelease();
    object->name = xmlText(element, "n");
    object->x = xmlFloat(element, "x");
    object->y = xmlFloat(element, "y");
    object->w = xmlInt(element, "w");
    object->h = xmlInt(element, "h");
    object->scaleX = xmlFloat(element, "sX");
    object->scaleY = xmlFloat(element, "sY");
    object->rotation = xmlFloat(element, "r");
    object->alpha = xmlFloat(element, "a");
    // The colour counts only when "c" parses as an unsigned number, so a colour value of 0 still
    // makes a colour rectangle. Other missing attributes read as 0 or as an empty name.
    object->hasColor = element->QueryUnsignedAttribute("c", &object->color) == tinyxml2::XML_SUCCESS;
    return object;
}

INS_ActionFrame* INS_ActionFrame::create(tinyxml2::XMLElement* element)
{
    INS_ActionFrame* frame = new INS_ActionFrame();
    frame->autorelease();
    frame->m_label = xmlText(element, "l");
    frame->m_objects = CCArray::create();
    // The array is retained here and released in the destructor, so it outlives the autorelease
    // pool that CCArray::create places it in.
    frame->m_objects->retain();
    // Every child element becomes an object, in document order, and onAction uses that order as
    // the drawing order.
    for (tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        frame->m_objects->addObject(INS_ActionObject::create(child));
    return frame;
}

INS_ActionFrame::~INS_ActionFrame()
{
    CC_SAFE_RELEASE(m_objects);
}

INS_ActionAnimationAssets::INS_ActionAnimationAssets(const std::string& folder)
    : m_folder(folder), m_totalFrames(0), m_width(0), m_height(0)
{
}

INS_ActionAnimationAssets::~INS_ActionAnimationAssets()
{
    // Each frame and each sprite frame in the maps was retained once in parse; these loops drop
    // that hold.
    for (auto& entry : m_frames)
        entry.second->release();
    for (auto& entry : m_spriteFrames)
        entry.second->release();
    // Sprites still showing an image keep its texture alive.
    for (const std::string& path : m_imagePaths)
        CCTextureCache::sharedTextureCache()->removeTextureForKey(path.c_str());
}

INS_ActionAnimationAssets* INS_ActionAnimationAssets::create(const std::string& folder, const std::string& file)
{
    INS_ActionAnimationAssets* assets = new INS_ActionAnimationAssets(folder);
    assets->autorelease();
    const std::string path = folder + "/" + file;
    tinyxml2::XMLDocument doc;
    // When the file cannot be read or parsed, the assets stay empty: no frames, zero size and zero
    // frame count.
    if (loadXmlFile(path, doc))
        assets->parse(path, doc);
    return assets;
}

INS_ActionAnimationAssets* INS_ActionAnimationAssets::createWithData(const std::string& folder,
                                                                     const std::string& name, const char* data,
                                                                     size_t size)
{
    INS_ActionAnimationAssets* assets = new INS_ActionAnimationAssets(folder);
    assets->autorelease();
    tinyxml2::XMLDocument doc;
    if (parseXmlText(name, data, size, doc))
        assets->parse(name, doc);
    return assets;
}

void INS_ActionAnimationAssets::parse(const std::string& name, tinyxml2::XMLDocument& doc)
{
    // parseXmlText has already confirmed that a root element exists, so only the timeline needs a
    // null check.
    tinyxml2::XMLElement* timeline = doc.FirstChildElement()->FirstChildElement();
    if (timeline == nullptr)
    {
        CCLog("[INS_ActionAnimationAssets]%s has no timeline", name.c_str());
        return;
    }
    for (tinyxml2::XMLElement* element = timeline->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        INS_ActionFrame* frame = INS_ActionFrame::create(element);
        frame->retain();
        // A later frame of the same index replaces the earlier one.
        INS_ActionFrame*& slot = m_frames[xmlInt(element, "i")];
        CC_SAFE_RELEASE(slot);
        slot = frame;
    }
    m_totalFrames = xmlInt(timeline, "totalFrames");
    // A negative total would make every step in onPlayAnimation wrap, so it is clamped to 0.
    if (m_totalFrames < 0)
    {
        CCLog("[INS_ActionAnimationAssets]%s: negative frame count %d read as 0", name.c_str(), m_totalFrames);
        m_totalFrames = 0;
    }
    m_width = xmlInt(timeline, "width");
    m_height = xmlInt(timeline, "height");

    // The timeline is kept even when the sheet is missing; objects then find no sprite frame and
    // get empty sprites.
    tinyxml2::XMLElement* sheet = timeline->NextSiblingElement();
    if (sheet == nullptr)
    {
        CCLog("[INS_ActionAnimationAssets]%s has no sprite sheet", name.c_str());
        return;
    }
    std::vector<std::string> images;
    // Example: image="a.png,b.png" loads folder/a.png as texture 1 and folder/b.png as texture 2,
    // because textureID counts from 1.
    splitStr(xmlText(sheet, "image"), ",", images);
    std::vector<CCTexture2D*> textures;
    for (const std::string& image : images)
    {
        // The paths are kept so the destructor can drop these textures from the shared cache.
        m_imagePaths.push_back(m_folder + "/" + image);
        textures.push_back(CCTextureCache::sharedTextureCache()->addImage(m_imagePaths.back().c_str()));
    }
    for (tinyxml2::XMLElement* element = sheet->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        const std::string frameName = xmlText(element, "name");
        // Widening to long long keeps number - 1 and the range test from overflowing. A textureID
        // that is 0, missing or past the last image gives a null texture.
        const long long number = xmlInt(element, "textureID");
        CCTexture2D* texture = number >= 1 && number <= static_cast<long long>(textures.size())
                                   ? textures[static_cast<size_t>(number - 1)]
                                   : nullptr;
        CCSpriteFrame* spriteFrame = createSpriteFrame(texture, element);
        // A frame that could not be made is logged and left out, so getSpriteFrame later returns
        // null for that name.
        if (spriteFrame == nullptr)
        {
            CCLog("[INS_ActionAnimationAssets]%s: sprite frame %s names no loaded image (%lld)", name.c_str(),
                  frameName.c_str(), number);
            continue;
        }
        spriteFrame->retain();
        // A later sprite frame with the same name replaces the earlier one and releases it.
        CCSpriteFrame*& slot = m_spriteFrames[frameName];
        CC_SAFE_RELEASE(slot);
        slot = spriteFrame;
    }
}

INS_ActionFrame* INS_ActionAnimationAssets::getFrame(int index) const
{
    auto it = m_frames.find(index);
    // An index that is not a key frame gives null, and onAction then leaves the screen as it was.
    return it == m_frames.end() ? nullptr : it->second;
}

CCSpriteFrame* INS_ActionAnimationAssets::getSpriteFrame(const std::string& name) const
{
    auto it = m_spriteFrames.find(name);
    return it == m_spriteFrames.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- player

INS_ActionAnimation::INS_ActionAnimation()
    : m_currentFrame(0), m_totalFrames(0), m_loop(0), m_passesDone(0), m_playing(false), m_timerId(0),
      m_tickMark(0), m_frameRate(25), m_advanceThreshold(24), m_playEndRemove(false), m_playEnd{nullptr, nullptr},
      m_assets(nullptr)
{
    // The threshold is measured in tenths of a tick. At 60 updates a second and 25 frames a
    // second, 10 / (1/60) / 25 = 24. update steps once (tick - mark) × 10 exceeds 24, which
    // happens on every third tick, giving twenty frames a second.
    double interval = CCDirector::sharedDirector()->getAnimationInterval();
    // A zero or negative interval falls back to sixty updates a second, so the division stays
    // finite.
    if (interval <= 0.0)
        interval = 1.0 / 60.0;
    // The small bias keeps 10 / (1/60) / 25 at 24 rather than a hair below it.
    m_advanceThreshold = static_cast<int>(10.0 / interval / m_frameRate + 1e-6);
}

INS_ActionAnimation::~INS_ActionAnimation()
{
    // The timer is removed first, so it cannot call onTimer on an animation that is being
    // destroyed.
    INS_Timer::removeTimerByID(m_timerId);
    m_timerId = 0;
    for (auto& entry : m_nodes)
        entry.second->release();
    CC_SAFE_RELEASE(m_assets);
}

INS_ActionAnimation* INS_ActionAnimation::createWithAssetsUrl(const std::string& folder, const std::string& file)
{
    INS_ActionAnimation* animation = new INS_ActionAnimation();
    animation->init();
    animation->autorelease();
    // The assets come back autoreleased; this retain is balanced by the release in the destructor.
    animation->m_assets = INS_ActionAnimationAssets::create(folder, file);
    animation->m_assets->retain();
    animation->m_totalFrames = animation->m_assets->getTotalFrames();
    // The content size is the width and height from the file's timeline, or 0 × 0 when the file
    // failed to load.
    animation->setContentSize(CCSize(animation->m_assets->getWidth(), animation->m_assets->getHeight()));
    return animation;
}

void INS_ActionAnimation::setPlayEndHandler(CCObject* target, SEL_CallFuncO handler)
{
    m_playEnd.target = target;
    m_playEnd.handler = handler;
}

void INS_ActionAnimation::addEnterFrameHandle(int frame, CCObject* target, SEL_CallFuncO handler)
{
    if (target == nullptr || handler == nullptr)
        return;
    // Null targets and null handlers are refused, so onPlayAnimation can call a stored listener
    // without checking it.
    m_frameListeners[frame] = EnterFrameCallBack{target, handler};
}

CCNode* INS_ActionAnimation::getObjectNode(const std::string& name) const
{
    auto it = m_nodes.find(name);
    return it == m_nodes.end() ? nullptr : it->second;
}

void INS_ActionAnimation::play()
{
    // The timer keeps the system rate: one firing per logic update.
    if (beginFramePlay(m_playing, m_timerId, this, timer_selector(INS_ActionAnimation::onTimer)) == nullptr)
        return;
    // Clearing the mark makes the next update take the timer's current tick as its starting point.
    m_tickMark = 0;
    // This call only sets the mark: the tick difference is zero, so no frame is entered until the
    // threshold is passed.
    onTimer(m_timerId);
}

void INS_ActionAnimation::onTimer(unsigned long long)
{
    // The tick is read from the timer itself, not from the callback's argument.
    if (INS_Timer* timer = INS_Timer::getTimerByID(m_timerId))
        update(timer->getTick());
}

void INS_ActionAnimation::update(int tick)
{
    // A mark of 0 means that none is set yet, so while the timer's tick is still 0 every call sets
    // the mark again.
    if (m_tickMark == 0)
        m_tickMark = tick;
    if ((tick - m_tickMark) * 10 > m_advanceThreshold)
    {
        // Marked first: the frame entered may end the play and with it the animation.
        m_tickMark = tick;
        onPlayAnimation();
    }
}

void INS_ActionAnimation::onPlayAnimation()
{
    if (!m_playing || m_assets == nullptr)
        return;
    // Listeners and the end-of-play removal may drop the last reference.
    retain();
    const int entered = m_currentFrame;
    // The frame at the current index is shown before its listener runs, so the listener sees that
    // frame's nodes already placed.
    onAction(m_assets->getFrame(entered));
    auto listener = m_frameListeners.find(entered);
    if (listener != m_frameListeners.end())
    {
        // The callback is copied before it is called, so a listener that replaces its own entry in
        // the map does not change the call in progress.
        EnterFrameCallBack call = listener->second;
        (call.target->*call.handler)(this);
    }
    // A listener may have stopped or restarted the play: the frame it left stands.
    if (m_playing && m_currentFrame == entered)
    {
        const int next = entered + 1;
        if (next < m_totalFrames)
        {
            m_currentFrame = next;
        }
        else
        {
            m_currentFrame = 0;
            // A loop count of 0 or less plays forever. Example: with m_loop 2 and 10 frames, the
            // play stops after frame 9 of the second pass, with the frame already back at 0.
            if (m_loop > 0 && ++m_passesDone >= m_loop)
            {
                INS_Timer::removeTimerByID(m_timerId);
                m_timerId = 0;
                m_playing = false;
                // The end handler runs while the animation is still attached, before any removal.
                if (m_playEnd.target != nullptr && m_playEnd.handler != nullptr)
                    (m_playEnd.target->*m_playEnd.handler)(this);
                if (m_playEndRemove)
                    removeFromParent();
            }
        }
    }
    // Balances the retain above. This may destroy the animation, so no member is touched after it.
    release();
}

CCNode* INS_ActionAnimation::createObjectNode(INS_ActionObject* object)
{
    // A coloured object becomes a w × h colour layer. Because nodes are kept by name, its colour
    // and size are never changed on later frames.
    if (object->hasColor)
        return CCLayerColor::create(ccc4BInt(object->color), static_cast<float>(object->w),
                                    static_cast<float>(object->h));
    CCSprite* sprite = nullptr;
    if (CCSpriteFrame* frame = m_assets->getSpriteFrame(object->name))
    {
        sprite = CCSprite::createWithSpriteFrame(frame);
    }
    else
    {
        // Keeps the name's place; nothing is drawn for it.
        CCLog("[INS_ActionAnimation]no sprite frame named %s", object->name.c_str());
        sprite = CCSprite::create();
    }
    // The lower-left anchor makes the node's position its bottom-left corner, which onAction
    // computes from the file's top-left coordinates.
    sprite->setAnchorPoint(CCPointZero);
    return sprite;
}

void INS_ActionAnimation::onAction(INS_ActionFrame* frame)
{
    if (frame == nullptr || frame->getObjects() == nullptr)
        return;
    // In the file, y grows downward from the top edge. Example: an object at y 100 with h 50 in a
    // window 640 high gets node y 640 - 100 - 50 = 490.
    const float winHeight = CCDirector::sharedDirector()->getWinSize().height;
    std::map<std::string, bool> present;
    CCArray* objects = frame->getObjects();
    for (unsigned int k = 0; k < objects->count(); ++k)
    {
        INS_ActionObject* object = static_cast<INS_ActionObject*>(objects->objectAtIndex(k));
        present[object->name] = true;
        // For a new name, operator[] adds a null slot that is filled below. Objects that share a
        // name in one frame share one node, and the later object sets it last.
        CCNode*& node = m_nodes[object->name];
        if (node == nullptr)
        {
            node = createObjectNode(object);
            node->retain();
            // The object's position in the frame becomes its z order among the children.
            addChild(node, static_cast<int>(k));
        }
        node->setPosition(CCPoint(object->x, winHeight - object->y - object->h));
        node->setScaleX(object->scaleX);
        node->setScaleY(object->scaleY);
        node->setRotation(object->rotation);
        // Reordering on every frame makes the z order follow this frame's object order, not the
        // order from the frame where the node was created.
        reorderChild(node, static_cast<int>(k));
        // Nodes without colour support keep their opacity unchanged.
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node))
            rgba->setOpacity(opacityOf(object->alpha));
    }
    // Nodes whose names are absent from this frame are detached and released, so a name that comes
    // back later gets a new node.
    for (auto it = m_nodes.begin(); it != m_nodes.end();)
    {
        if (present.count(it->first) != 0)
        {
            ++it;
            continue;
        }
        it->second->removeFromParent();
        it->second->release();
        it = m_nodes.erase(it);
    }
}

}
