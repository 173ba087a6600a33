#ifndef KAV_CCBSEQUENCE_H
#define KAV_CCBSEQUENCE_H

#include <string>
#include <vector>

#include "CCObject.h"

NS_CC_EXT_BEGIN

enum
{
    kCCBKeyframeEasingInstant = 0,
    kCCBKeyframeEasingLinear,
    kCCBKeyframeEasingCubicIn,
    kCCBKeyframeEasingCubicOut,
    kCCBKeyframeEasingCubicInOut,
    kCCBKeyframeEasingElasticIn,
    kCCBKeyframeEasingElasticOut,
    kCCBKeyframeEasingElasticInOut,
    kCCBKeyframeEasingBounceIn,
    kCCBKeyframeEasingBounceOut,
    kCCBKeyframeEasingBounceInOut,
    kCCBKeyframeEasingBackIn,
    kCCBKeyframeEasingBackOut,
    kCCBKeyframeEasingBackInOut
};

// One keyframe of an animated property. The value is a CCBValue, or a CCSpriteFrame for
// display frames (null when the frame could not be loaded).
class CCBKeyframe : public CCObject
{
public:
    CCBKeyframe() {}
    virtual ~CCBKeyframe();
    static CCBKeyframe* create();

    CCObject* getValue() const { return m_pValue; }
    void setValue(CCObject* value);
    float getTime() const { return m_fTime; }
    void setTime(float t) { m_fTime = t; }
    int getEasingType() const { return m_nEasingType; }
    void setEasingType(int t) { m_nEasingType = t; }
    float getEasingOpt() const { return m_fEasingOpt; }
    void setEasingOpt(float o) { m_fEasingOpt = o; }

private:
    CCObject* m_pValue = nullptr;
    float m_fTime = 0;
    int m_nEasingType = 0;
    float m_fEasingOpt = 0;
};

// The keyframes of one property of one node in one sequence, in time order.
class CCBSequenceProperty : public CCObject
{
public:
    virtual ~CCBSequenceProperty();
    static CCBSequenceProperty* create(const char* name, int type);

    const char* getName() const { return m_strName.c_str(); }
    int getType() const { return m_nType; }
    void addKeyframe(CCBKeyframe* kf);
    const std::vector<CCBKeyframe*>& getKeyframes() const { return m_keyframes; }

private:
    std::string m_strName;
    int m_nType = 0;
    std::vector<CCBKeyframe*> m_keyframes;
};

struct CCBCallbackKeyframe
{
    float time;
    std::string name;
    int targetType; // 1 document root, 2 owner
};

struct CCBSoundKeyframe
{
    float time;
    std::string file;
    float pitch, pan, gain;
};

// A named timeline. A chained id of -1 means none; a sequence chained to itself loops.
class CCBSequence : public CCObject
{
public:
    static CCBSequence* create();

    float getDuration() const { return m_fDuration; }
    void setDuration(float d) { m_fDuration = d; }
    const char* getName() const { return m_strName.c_str(); }
    void setName(const char* n) { m_strName = n; }
    int getSequenceId() const { return m_nSequenceId; }
    void setSequenceId(int id) { m_nSequenceId = id; }
    int getChainedSequenceId() const { return m_nChainedSequenceId; }
    void setChainedSequenceId(int id) { m_nChainedSequenceId = id; }
    std::vector<CCBCallbackKeyframe>& getCallbackChannel() { return m_callbacks; }
    std::vector<CCBSoundKeyframe>& getSoundChannel() { return m_sounds; }

private:
    float m_fDuration = 0;
    std::string m_strName;
    int m_nSequenceId = 0;
    int m_nChainedSequenceId = -1;
    std::vector<CCBCallbackKeyframe> m_callbacks;
    std::vector<CCBSoundKeyframe> m_sounds;
};

NS_CC_EXT_END

#endif
