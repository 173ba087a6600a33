/*
 * Plays timeline sequences from CocosBuilder files on a tree of nodes. Callers register sequences,
 * per-node keyframe properties and each node's base values. Running a sequence stops every tagged
 * action on the root and the registered nodes, turns each property's keyframes into a chain of
 * eased actions, and resets untouched properties to their base values. It also schedules callback,
 * sound and completion actions on the root. When the completion action fires, the delegate is told
 * and any chained sequence starts.
 */
#include "CCBAnimationManager.h"

#include <cstring>

#include "CCActionCopy.h"
#include "CCActionEase.h"
#include "CCActionInstant.h"
#include "CCLog.h"
#include "CCNodeLoader.h"
#include "CCBReader.h"
#include "CCProtocols.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "SimpleAudioEngine.h"

NS_CC_EXT_BEGIN

CCAnimateExtendDelegate* CCBAnimationManager::m_pAnimateExtendDelegate = nullptr;

namespace {

// Both texts must be non-null, since strcmp is called directly.
bool is(const char* a, const char* b)
{
    return strcmp(a, b) == 0;
}

// Timeline rotation: the plain difference, so 0 -> 720 turns twice. Axis 0 turns the node,
// 1 and 2 only its X or Y rotation.
class CCBRotateTo : public CCActionInterval
{
public:
    static CCBRotateTo* create(float d, float angle, int axis = 0)
    {
        CCBRotateTo* a = new CCBRotateTo();
        a->initWithDuration(d);
        a->m_fDst = angle;
        a->m_nAxis = axis;
        a->autorelease();
        return a;
    }
    virtual CCObject* copyWithZone(CCZone*)
    {
        CCBRotateTo* a = new CCBRotateTo();
        a->initWithDuration(m_fDuration);
        a->m_fDst = m_fDst;
        a->m_nAxis = m_nAxis;
        return a;
    }
    virtual void startWithTarget(CCNode* t)
    {
        CCActionInterval::startWithTarget(t);
        // The start angle is read when the action starts, not when it is built, so the turn begins
        // from wherever the node is at that moment.
        m_fStart = m_nAxis == 1 ? t->getRotationX() : (m_nAxis == 2 ? t->getRotationY() : t->getRotation());
        m_fDiff = m_fDst - m_fStart;
    }
    virtual void update(float t)
    {
        if (!m_pTarget) return;
        // This is a linear blend: start 30, target 90 and t 0.5 give 60.
        float v = m_fStart + m_fDiff * t;
        if (m_nAxis == 1) m_pTarget->setRotationX(v);
        else if (m_nAxis == 2) m_pTarget->setRotationY(v);
        else m_pTarget->setRotation(v);
    }

private:
    float m_fDst = 0, m_fStart = 0, m_fDiff = 0;
    int m_nAxis = 0;
};

// Holds the previous value over the whole segment and jumps at its end.
class CCBEaseInstant : public CCActionEase
{
public:
    static CCBEaseInstant* create(CCActionInterval* inner)
    {
        CCBEaseInstant* a = new CCBEaseInstant();
        // ccAutoreleaseIfInit deletes the action and returns null if initWithAction fails.
        return ccAutoreleaseIfInit(a, a->initWithAction(inner));
    }
    virtual CCObject* copyWithZone(CCZone*)
    {
        CCBEaseInstant* a = new CCBEaseInstant();
        a->initWithAction(ccAutoreleasedCopy(m_pInner));
        return a;
    }
    virtual void update(float t)
    {
        if (t >= 1.0f) m_pInner->update(1.0f);
    }
};

// Sets a sprite's display frame.
class CCBSetSpriteFrame : public CCActionInstant
{
public:
    static CCBSetSpriteFrame* create(CCSpriteFrame* frame)
    {
        CCBSetSpriteFrame* a = new CCBSetSpriteFrame();
        a->m_pFrame = frame;
        // The frame is retained for the action's life and released in the destructor; a copy takes
        // its own reference.
        if (frame) frame->retain();
        a->autorelease();
        return a;
    }
    virtual CCObject* copyWithZone(CCZone*)
    {
        CCBSetSpriteFrame* a = new CCBSetSpriteFrame();
        a->m_pFrame = m_pFrame;
        if (m_pFrame) m_pFrame->retain();
        return a;
    }
    virtual ~CCBSetSpriteFrame()
    {
        if (m_pFrame) m_pFrame->release();
    }
    virtual void update(float)
    {
        // Targets that are not sprites are ignored, and so is a null frame.
        if (CCSprite* s = dynamic_cast<CCSprite*>(m_pTarget))
            if (m_pFrame) s->setDisplayFrame(m_pFrame);
    }

private:
    CCSpriteFrame* m_pFrame = nullptr;
};

class CCBSoundEffect : public CCActionInstant
{
public:
    static CCBSoundEffect* create(const CCBSoundKeyframe& k)
    {
        CCBSoundEffect* a = new CCBSoundEffect();
        a->m_key = k;
        a->autorelease();
        return a;
    }
    virtual CCObject* copyWithZone(CCZone*)
    {
        CCBSoundEffect* a = new CCBSoundEffect();
        a->m_key = m_key;
        return a;
    }
    virtual void update(float)
    {
        // Plays the keyframe's file with its pitch, pan and gain, without looping.
        CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(m_key.file.c_str(), false, m_key.pitch, m_key.pan,
                                                                    m_key.gain);
    }

private:
    CCBSoundKeyframe m_key;
};

// One action after the other; null for an empty list.
CCFiniteTimeAction* sequenceOf(const std::vector<CCFiniteTimeAction*>& actions)
{
    if (actions.empty()) return nullptr;
    CCFiniteTimeAction* result = actions[0];
    // Folds left, so [a,b,c] becomes Sequence(Sequence(a,b),c); a single action is returned
    // unwrapped.
    for (size_t i = 1; i < actions.size(); ++i) result = CCSequence::createWithTwoActions(result, actions[i]);
    return result;
}

CCBValue* asValue(CCObject* o)
{
    // Returns null for values that are not CCBValue, such as sprite frames.
    return dynamic_cast<CCBValue*>(o);
}

} // namespace

CCBAnimationManager::CCBAnimationManager()
    : m_nAutoPlaySequenceId(-1), m_pRootNode(nullptr), m_pRunningSequence(nullptr), m_pDelegate(nullptr),
      m_pDelegateObject(nullptr), m_uRunSerial(0)
{
}

CCBAnimationManager::~CCBAnimationManager()
{
    // Releases the reference taken for each stored sequence, property, base value, non-root node
    // and delegate object.
    for (CCBSequence* s : m_sequences) s->release();
    for (auto& kv : m_nodeSequences)
        for (auto& sp : kv.second)
            for (CCBSequenceProperty* p : sp.second) p->release();
    for (auto& kv : m_baseValues)
        for (auto& bv : kv.second) bv.second->release();
    for (CCNode* n : m_retained) n->release();
    if (m_pDelegateObject) m_pDelegateObject->release();
}

void CCBAnimationManager::addSequence(CCBSequence* seq)
{
    if (!seq) return;
    seq->retain();
    // Duplicates are not checked, and lookups return the first match.
    m_sequences.push_back(seq);
}

int CCBAnimationManager::getSequenceId(const char* name)
{
    if (!name) return -1;
    for (CCBSequence* s : m_sequences)
        if (is(s->getName(), name)) return s->getSequenceId();
    return -1;
}

CCBSequence* CCBAnimationManager::getSequence(int id)
{
    for (CCBSequence* s : m_sequences)
        if (s->getSequenceId() == id) return s;
    return nullptr;
}

float CCBAnimationManager::getSequenceDuration(const char* name)
{
    CCBSequence* s = getSequence(getSequenceId(name));
    // An unknown name gives a duration of 0.
    return s ? s->getDuration() : 0;
}

static bool dropFrom(std::vector<CCNode*>& v, CCNode* node)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == node) {
            // Only the first occurrence is removed; the return value tells the caller whether a
            // reference should be released.
            v.erase(v.begin() + i);
            return true;
        }
    return false;
}

// The root holds the manager, so the manager must not hold the root.
void CCBAnimationManager::setRootNode(CCNode* node)
{
    // Set before any later addNodeSequenceProperty call so the root is not retained. A root added
    // earlier is released here but stays in m_nodes.
    m_pRootNode = node;
    if (node && dropFrom(m_retained, node)) node->release();
}

void CCBAnimationManager::addNodeSequenceProperty(CCNode* node, int seqId, CCBSequenceProperty* prop)
{
    if (!node || !prop) return;
    if (m_nodeSequences.find(node) == m_nodeSequences.end()) {
        // On first sight of a node, m_nodes records it, which fixes the order in which nodes are
        // handled when a sequence runs.
        m_nodes.push_back(node);
        if (node != m_pRootNode) {
            node->retain();
            m_retained.push_back(node);
        }
    }
    // Each call takes one reference, so adding the same property twice stores two entries and two
    // references.
    prop->retain();
    m_nodeSequences[node][seqId].push_back(prop);
}

void CCBAnimationManager::setBaseValue(CCObject* value, CCNode* node, const char* propName)
{
    if (!value || !node || !propName) return;
    // m_baseValues[node] creates the entries on first use, and ccSetRetained keeps the count right
    // when a value replaces or repeats an earlier one.
    ccSetRetained(m_baseValues[node][propName], value);
}

CCObject* CCBAnimationManager::getBaseValue(CCNode* node, const char* propName)
{
    auto it = m_baseValues.find(node);
    if (it == m_baseValues.end()) return nullptr;
    auto v = it->second.find(propName);
    return v == it->second.end() ? nullptr : v->second;
}

void CCBAnimationManager::moveAnimationsFromNode(CCNode* from, CCNode* to)
{
    if (!from || !to || from == to) return;
    auto it = m_nodeSequences.find(from);
    if (it != m_nodeSequences.end()) {
        for (auto& sp : it->second)
            for (CCBSequenceProperty* p : sp.second) {
                // addNodeSequenceProperty takes a reference for the new owner, so releasing the
                // old one leaves each property's count unchanged.
                addNodeSequenceProperty(to, sp.first, p);
                p->release();
            }
        m_nodeSequences.erase(it);
        dropFrom(m_nodes, from);
        // A node is released only if it sits in m_retained.
        if (dropFrom(m_retained, from)) from->release();
    }
    auto bv = m_baseValues.find(from);
    if (bv != m_baseValues.end()) {
        for (auto& kv : bv->second) {
            setBaseValue(kv.second, to, kv.first.c_str());
            // Same hand-over as above: setBaseValue retains for to, and this line drops from's
            // reference. If to already had that property, its older value is released and
            // replaced.
            kv.second->release();
        }
        m_baseValues.erase(bv);
    }
}

void CCBAnimationManager::setCallFunc(const std::string& key, CCObject* target, SEL_CallFuncN selector)
{
    // The key has the form "targetType:name", as built in runChannels. The target is stored
    // without being retained, and an existing entry is replaced.
    m_callbacks[key] = CallbackTarget{target, selector};
}

void CCBAnimationManager::setDelegate(CCBAnimationManagerDelegate* delegate)
{
    // Only a delegate that is also a CCObject is retained. Any other gives null here, which
    // releases a previously retained delegate object.
    ccSetRetained(m_pDelegateObject, dynamic_cast<CCObject*>(delegate));
    m_pDelegate = delegate;
}

const char* CCBAnimationManager::getRunningSequenceName()
{
    return m_pRunningSequence ? m_pRunningSequence->getName() : nullptr;
}

// ---- values

CCPoint CCBAnimationManager::positionFor(CCNode* node, const CCPoint& pt)
{
    int type = 0;
    // The unit type comes from the node's base position value, or 0 when there is none.
    if (CCBValue* base = asValue(getBaseValue(node, "position"))) type = base->getUnitType();
    // Relative positions resolve against the parent's content size, or against m_rootContainerSize
    // for a node without a parent.
    CCSize container = node->getParent() ? node->getParent()->getContentSize() : m_rootContainerSize;
    return CCBReader::getAbsolutePosition(pt, type, container);
}

void CCBAnimationManager::scaleFor(CCNode* node, float* xy)
{
    CCBValue* base = asValue(getBaseValue(node, "scale"));
    // Only the multiply-resolution scale type is changed, with both axes multiplied by the same
    // factor.
    if (base && base->getUnitType() == kCCBScaleTypeMultiplyResolution) {
        xy[0] *= CCBReader::getResolutionScale();
        xy[1] *= CCBReader::getResolutionScale();
    }
}

void CCBAnimationManager::setAnimatedProperty(const char* name, CCNode* node, CCObject* value, float tween)
{
    if (!name || !node) return;
    if (tween > 0) {
        // Ease from the current value: a one-keyframe segment ending at the value.
        CCBKeyframe* kf = CCBKeyframe::create();
        kf->setValue(value);
        kf->setTime(tween);
        kf->setEasingType(kCCBKeyframeEasingLinear);
        CCBKeyframe* start = CCBKeyframe::create();
        CCActionInterval* a = getAction(start, kf, name, node);
        if (a) {
            a->setTag(kCCBAnimationActionTag);
            node->runAction(a);
        }
        return;
    }
    // Most properties carry a CCBValue, but displayFrame carries the sprite frame itself, so it
    // uses value directly.
    CCBValue* v = asValue(value);
    if (is(name, "position")) {
        if (v) node->setPosition(positionFor(node, v->getPoint()));
    } else if (is(name, "scale")) {
        if (v) {
            float xy[2] = {v->getPoint().x, v->getPoint().y};
            scaleFor(node, xy);
            node->setScaleX(xy[0]);
            node->setScaleY(xy[1]);
        }
    } else if (is(name, "skew")) {
        if (v) {
            node->setSkewX(v->getPoint().x);
            node->setSkewY(v->getPoint().y);
        }
    } else if (is(name, "rotation")) {
        if (v) node->setRotation(v->getFloatValue());
    } else if (is(name, "rotationX")) {
        if (v) node->setRotationX(v->getFloatValue());
    } else if (is(name, "rotationY")) {
        if (v) node->setRotationY(v->getFloatValue());
    } else if (is(name, "opacity")) {
        // Nodes without CCRGBAProtocol ignore opacity and color.
        CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        if (v && rgba) rgba->setOpacity(v->getByteValue());
    } else if (is(name, "color")) {
        CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        if (v && rgba) rgba->setColor(v->getColor3());
    } else if (is(name, "visible")) {
        if (v) node->setVisible(v->getBoolValue());
    } else if (is(name, "displayFrame")) {
        CCSprite* s = dynamic_cast<CCSprite*>(node);
        CCSpriteFrame* f = dynamic_cast<CCSpriteFrame*>(value);
        if (s && f) s->setDisplayFrame(f);
    } else if (m_pAnimateExtendDelegate) {
        // Unknown names go to the shared extend delegate, always without a tween.
        m_pAnimateExtendDelegate->setAnimatedProperty(name, node, value, 0);
    } else {
        CCLog("[CCBAnimationManager::setAnimatedProperty]unsupported property name is %s", name);
    }
}

CCActionInterval* CCBAnimationManager::getAction(CCBKeyframe* kf0, CCBKeyframe* kf1, const char* name, CCNode* node)
{
    // The segment length is the gap between keyframe times, with a null start counted as 0 and a
    // negative gap clamped to 0. Keyframes at 1.0 and 2.5 give 1.5 seconds.
    float duration = kf1->getTime() - (kf0 ? kf0->getTime() : 0);
    if (duration < 0) duration = 0;
    // Returns null when the end value has the wrong type, and callers skip such segments.
    CCBValue* v = asValue(kf1->getValue());
    if (is(name, "rotation")) {
        return v ? CCBRotateTo::create(duration, v->getFloatValue()) : nullptr;
    } else if (is(name, "rotationX") || is(name, "rotationY")) {
        return v ? CCBRotateTo::create(duration, v->getFloatValue(), is(name, "rotationX") ? 1 : 2) : nullptr;
    } else if (is(name, "position")) {
        return v ? CCMoveTo::create(duration, positionFor(node, v->getPoint())) : nullptr;
    } else if (is(name, "scale")) {
        if (!v) return nullptr;
        float xy[2] = {v->getPoint().x, v->getPoint().y};
        scaleFor(node, xy);
        return CCScaleTo::create(duration, xy[0], xy[1]);
    } else if (is(name, "skew")) {
        return v ? CCSkewTo::create(duration, v->getPoint().x, v->getPoint().y) : nullptr;
    } else if (is(name, "opacity")) {
        return v ? CCFadeTo::create(duration, v->getByteValue()) : nullptr;
    } else if (is(name, "color")) {
        if (!v) return nullptr;
        ccColor3B c = v->getColor3();
        return CCTintTo::create(duration, c.r, c.g, c.b);
    } else if (is(name, "visible")) {
        if (!v) return nullptr;
        CCFiniteTimeAction* flip = v->getBoolValue() ? (CCFiniteTimeAction*)CCShow::create() : CCHide::create();
        // Visibility and frames cannot blend, so they wait out the segment and switch at its end.
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration), flip);
    } else if (is(name, "displayFrame")) {
        CCSpriteFrame* f = dynamic_cast<CCSpriteFrame*>(kf1->getValue());
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration), CCBSetSpriteFrame::create(f));
    } else if (m_pAnimateExtendDelegate) {
        return m_pAnimateExtendDelegate->getAction(kf0, kf1, name, node);
    }
    CCLog("CCBReader: Failed to create animation for property: %s", name);
    return nullptr;
}

CCActionInterval* CCBAnimationManager::easeAction(CCActionInterval* a, int type, float opt)
{
    if (!a) return nullptr;
    switch (type) {
    // opt is the rate for the cubic eases and the period for the elastic ones; the bounce and back
    // eases ignore it.
    case kCCBKeyframeEasingInstant: return CCBEaseInstant::create(a);
    case kCCBKeyframeEasingCubicIn: return CCEaseIn::create(a, opt);
    case kCCBKeyframeEasingCubicOut: return CCEaseOut::create(a, opt);
    case kCCBKeyframeEasingCubicInOut: return CCEaseInOut::create(a, opt);
    case kCCBKeyframeEasingElasticIn: return CCEaseElasticIn::create(a, opt);
    case kCCBKeyframeEasingElasticOut: return CCEaseElasticOut::create(a, opt);
    case kCCBKeyframeEasingElasticInOut: return CCEaseElasticInOut::create(a, opt);
    case kCCBKeyframeEasingBounceIn: return CCEaseBounceIn::create(a);
    case kCCBKeyframeEasingBounceOut: return CCEaseBounceOut::create(a);
    case kCCBKeyframeEasingBounceInOut: return CCEaseBounceInOut::create(a);
    case kCCBKeyframeEasingBackIn: return CCEaseBackIn::create(a);
    case kCCBKeyframeEasingBackOut: return CCEaseBackOut::create(a);
    case kCCBKeyframeEasingBackInOut: return CCEaseBackInOut::create(a);
    default: return a; // linear
    }
}

// ---- running

void CCBAnimationManager::stopAnimationsOn(CCNode* node)
{
    while (node->getActionByTag(kCCBAnimationActionTag)) node->stopActionByTag(kCCBAnimationActionTag);
}

void CCBAnimationManager::runPropertyKeyframes(CCNode* node, CCBSequenceProperty* prop, float tween)
{
    const std::vector<CCBKeyframe*>& kfs = prop->getKeyframes();
    if (kfs.empty()) return;
    // The first keyframe's value applies at once (or eased in over the tween).
    setAnimatedProperty(prop->getName(), node, kfs[0]->getValue(), tween);

    std::vector<CCFiniteTimeAction*> steps;
    // Later segments wait for the first keyframe's time plus the tween: a first keyframe at 0.5
    // with a tween of 0.2 gives a 0.7 second delay.
    float lead = kfs[0]->getTime() + tween;
    if (lead > 0) steps.push_back(CCDelayTime::create(lead));
    for (size_t i = 1; i < kfs.size(); ++i) {
        CCActionInterval* a = getAction(kfs[i - 1], kfs[i], prop->getName(), node);
        if (!a) continue;
        // Each segment is eased with the easing stored on its starting keyframe.
        a = easeAction(a, kfs[i - 1]->getEasingType(), kfs[i - 1]->getEasingOpt());
        steps.push_back(a);
    }
    // With one keyframe, the only step can be the lead delay, which would do nothing, so nothing
    // is run.
    if (steps.size() == 1 && kfs.size() == 1) return; // only the lead delay
    CCFiniteTimeAction* seq = sequenceOf(steps);
    if (!seq) return;
    // Tagged so stopAnimationsOn can cancel it when another sequence starts.
    seq->setTag(kCCBAnimationActionTag);
    node->runAction(seq);
}

void CCBAnimationManager::runChannels(CCBSequence* seq)
{
    // Timeline callbacks and sounds run on the root node.
    std::vector<CCFiniteTimeAction*> cbSteps;
    float last = 0;
    for (const CCBCallbackKeyframe& cb : seq->getCallbackChannel()) {
        // A callback without a registered handler is skipped without moving last, so the next
        // delay spans the gap. Handlers at 1.0 and 3.0 with a missing one at 2.0 give delay 1,
        // call, delay 2, call.
        auto it = m_callbacks.find(std::to_string(cb.targetType) + ":" + cb.name);
        if (it == m_callbacks.end()) continue;
        if (cb.time > last) cbSteps.push_back(CCDelayTime::create(cb.time - last));
        // last only grows, so a keyframe earlier than the one before it gets no delay and runs
        // straight after.
        last = cb.time > last ? cb.time : last;
        cbSteps.push_back(CCCallFuncN::create(it->second.target, it->second.selector));
    }
    if (CCFiniteTimeAction* a = sequenceOf(cbSteps)) {
        a->setTag(kCCBAnimationActionTag);
        m_pRootNode->runAction(a);
    }

    std::vector<CCFiniteTimeAction*> soundSteps;
    last = 0;
    for (const CCBSoundKeyframe& s : seq->getSoundChannel()) {
        // Sound keyframes are timed the same way, and none are skipped.
        if (s.time > last) soundSteps.push_back(CCDelayTime::create(s.time - last));
        last = s.time > last ? s.time : last;
        soundSteps.push_back(CCBSoundEffect::create(s));
    }
    if (CCFiniteTimeAction* a = sequenceOf(soundSteps)) {
        a->setTag(kCCBAnimationActionTag);
        m_pRootNode->runAction(a);
    }
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void CCBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tween)
{
    int id = getSequenceId(name);
    if (id == -1) {
        CCLog("[CCBAnimationManager::runAnimationsForSequenceNamed]no sequence named %s", name ? name : "(null)");
        return;
    }
    runAnimationsForSequenceIdTweenDuration(id, tween);
}

void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int seqId, float tween)
{
    CCBSequence* seq = getSequence(seqId);
    // A root node is required, since the completion, callback and sound actions run on it.
    if (!seq || !m_pRootNode) {
        CCLog("[CCBAnimationManager::runAnimationsForSequenceIdTweenDuration]no sequence %d", seqId);
        return;
    }
    if (tween < 0) tween = 0;
    // The serial lets sequenceCompleted tell whether its delegate started another sequence.
    ++m_uRunSerial;

    // Stops every tagged action, including the previous run's completion action, so an interrupted
    // sequence never reports completion.
    stopAnimationsOn(m_pRootNode);
    for (CCNode* node : m_nodes) stopAnimationsOn(node);

    for (CCNode* node : m_nodes) {
        // Every node in m_nodes has an entry, so operator[] adds nothing here.
        SeqProps& props = m_nodeSequences[node];
        std::vector<std::string> animated;
        auto it = props.find(seqId);
        if (it != props.end()) {
            for (CCBSequenceProperty* p : it->second) {
                animated.push_back(p->getName());
                runPropertyKeyframes(node, p, tween);
            }
        }
        // Properties other sequences animate go back to the file's values.
        auto bv = m_baseValues.find(node);
        if (bv == m_baseValues.end()) continue;
        // For example, a node that animates position only in sequence A gets its base position
        // back when sequence B runs.
        for (auto& kv : bv->second) {
            bool taken = false;
            for (const std::string& a : animated)
                if (a == kv.first) taken = true;
            if (!taken) setAnimatedProperty(kv.first.c_str(), node, kv.second, tween);
        }
    }

    // Completion fires after the timeline length plus the tween, since every track was shifted by
    // the tween.
    CCFiniteTimeAction* done = CCSequence::createWithTwoActions(
        CCDelayTime::create(seq->getDuration() + tween),
        CCCallFunc::create(this, callfunc_selector(CCBAnimationManager::sequenceCompleted)));
    done->setTag(kCCBAnimationActionTag);
    m_pRootNode->runAction(done);
    runChannels(seq);
    m_pRunningSequence = seq;
}

void CCBAnimationManager::sequenceCompleted()
{
    // Nothing is reported when no sequence is recorded as running.
    if (!m_pRunningSequence) return;
    // The delegate may drop the last reference to the root node, and with it to us.
    retain();
    CCNode* root = m_pRootNode;
    if (root) root->retain();

    CCBSequence* seq = m_pRunningSequence;
    seq->retain();
    // Cleared before the delegate runs, so a sequence the delegate starts becomes the running one
    // and is not overwritten here.
    m_pRunningSequence = nullptr;
    m_strLastCompleted = seq->getName();
    unsigned int serial = m_uRunSerial;
    if (m_pDelegate) m_pDelegate->completedAnimationSequenceNamed(seq->getName());

    int next = seq->getChainedSequenceId();
    bool startedOther = m_uRunSerial != serial;
    // The chained sequence starts only if the delegate started no other run, the root is still
    // running, and the root was not replaced.
    if (next != -1 && !startedOther && root && root->isRunning() && m_pRootNode == root)
        runAnimationsForSequenceIdTweenDuration(next, 0);

    // References are dropped last; the final release may delete the manager, so no member is
    // touched after it.
    seq->release();
    if (root) root->release();
    release();
}

NS_CC_EXT_END
