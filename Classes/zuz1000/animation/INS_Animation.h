#ifndef __INS_ANIMATION_H__
#define __INS_ANIMATION_H__

#include "cocos2d.h"

#include <string>

namespace zuz1000
{

class INS_AnimationAssets;

// The sprite that shows a player's current frame. Opacity and blending also
// reach the top-level image pieces of the bone tree it shows.
class INS_AnimSprite : public cocos2d::CCSprite
{
public:
    static INS_AnimSprite* create();
    virtual void setOpacity(GLubyte opacity);
    virtual void setBlendFunc(cocos2d::ccBlendFunc blendFunc);
};

// Plays one animation of an animation file. Frames advance on a frame timer of
// the normal group (not the engine's scheduler), so a player pauses with that
// group and follows the battle speed, attached to a scene or not.
class INS_Animation : public cocos2d::CCNode
{
public:
    // A frame player for anim type 0, a bone player for 1; null for null
    // assets or any other type. Autoreleased.
    static INS_Animation* createWithAssets(INS_AnimationAssets* assets);

    INS_Animation();
    virtual ~INS_Animation();

    virtual void displayFrameImage(int frame);
    using cocos2d::CCNode::init;
    virtual bool init(INS_AnimationAssets* assets);
    // The current frame's size (the inner sprite's).
    virtual const cocos2d::CCSize& getContentSize() const;

    // Starts or resumes at the current frame and shows it at once; a playing
    // animation goes on unchanged.
    void play();
    // Stops at the current frame and drops the timer.
    void stop();
    void resetFrame() { m_currentFrame = 0; }
    // Passes to play; 0 plays forever.
    void setLoop(int loop) { m_loop = loop; }
    int getLoop() const { return m_loop; }
    void setFrameRate(int rate);
    int getFrameRate() const { return m_frameRate; }
    void setPlayEndRemove(bool remove) { m_playEndRemove = remove; }
    // Called once the last pass has ended: with null when the player removed
    // itself, with the player otherwise.
    void setPlayEndHandler(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO handler);

    bool isPlaying() const { return m_playing; }
    INS_AnimationAssets* getAnimationAssets() const { return m_assets; }
    cocos2d::CCSprite* getCurrentSprite() const { return m_currentSprite; }
    int getTotalFrame() const;
    // The index of the next frame to show.
    int getCurrentFrame() const { return m_currentFrame; }
    unsigned long long getTimerID() const { return m_timerId; }

    // The named frame's number from 1; half the frame count for an unknown name.
    int getFrameIndexByName(const std::string& name) const;
    // The named point relative to the animation's centre, y up.
    cocos2d::CCPoint getPointByName(const std::string& name) const;
    // 1 mirrors the sprite, 0 shows it as drawn; other values are only stored.
    void modifyFlipType(int flipType);
    int getFlipType() const { return m_flipType; }
    void setAlpha(float alpha);
    // Tints to (r, g, b) over the duration, then back to white over the same.
    void startTintAction(float duration, GLubyte r, GLubyte g, GLubyte b);
    // The current frame's image rectangle inside the untrimmed frame.
    cocos2d::CCRect getTextureRect() const;
    // The visible image's rectangle in the parent's space.
    cocos2d::CCRect getBound();

    void onTimer(unsigned long long timerId);

protected:
    void onPlayAnimation();

    INS_AnimationAssets* m_assets;
    INS_AnimSprite* m_currentSprite;
    unsigned long long m_timerId;
    cocos2d::CCObject* m_playEndTarget;
    cocos2d::SEL_CallFuncO m_playEndHandler;
    int m_loop;
    int m_flipType;
    int m_currentFrame;
    int m_passesDone;
    bool m_playing;
    int m_frameRate;
    bool m_playEndRemove;
};

// Swaps sprite frames; frames that are not key frames keep the last image.
class INS_FrameAnimation : public INS_Animation
{
public:
    virtual void displayFrameImage(int frame);
};

// Swaps whole node trees, shared by every player of the same animation: a tree
// goes to the player that showed it last.
class INS_BoneAnimation : public INS_Animation
{
public:
    virtual void displayFrameImage(int frame);
};

}

#endif
