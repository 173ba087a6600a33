#ifndef __INS_ACTION_ANIMATION_H__
#define __INS_ACTION_ANIMATION_H__

#include "cocos2d.h"

#include <map>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLDocument;
class XMLElement;
}

namespace zuz1000
{

// One object of a key frame: a named image of the sprite sheet, or a plain
// colour rectangle when it carries a colour. Screen coordinates, y down.
class INS_ActionObject : public cocos2d::CCObject
{
public:
    static INS_ActionObject* create(tinyxml2::XMLElement* element);

    std::string name;
    float x = 0, y = 0;
    int w = 0, h = 0;
    float scaleX = 0, scaleY = 0;
    float alpha = 0;
    float rotation = 0;
    bool hasColor = false;
    unsigned int color = 0;  // 0xAARRGGBB
};

// The objects on screen from one frame index on, in drawing order.
class INS_ActionFrame : public cocos2d::CCObject
{
public:
    static INS_ActionFrame* create(tinyxml2::XMLElement* element);
    virtual ~INS_ActionFrame();

    const std::string& getLabel() const { return m_label; }
    cocos2d::CCArray* getObjects() const { return m_objects; }

private:
    INS_ActionFrame() : m_objects(nullptr) {}
    std::string m_label;
    cocos2d::CCArray* m_objects;
};

// One parsed action animation file: its key frames by index and its sprite sheet.
class INS_ActionAnimationAssets : public cocos2d::CCObject
{
public:
    // Reads folder + "/" + file; a missing or broken file logs a line and
    // gives assets without frames. Autoreleased.
    static INS_ActionAnimationAssets* create(const std::string& folder, const std::string& file);
    static INS_ActionAnimationAssets* createWithData(const std::string& folder, const std::string& name,
                                                     const char* data, size_t size);
    virtual ~INS_ActionAnimationAssets();

    int getTotalFrames() const { return m_totalFrames; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    INS_ActionFrame* getFrame(int index) const;
    cocos2d::CCSpriteFrame* getSpriteFrame(const std::string& name) const;
    const std::vector<std::string>& getImagePaths() const { return m_imagePaths; }

private:
    explicit INS_ActionAnimationAssets(const std::string& folder);
    void parse(const std::string& name, tinyxml2::XMLDocument& doc);

    std::string m_folder;
    int m_totalFrames;
    int m_width;
    int m_height;
    std::map<int, INS_ActionFrame*> m_frames;
    std::map<std::string, cocos2d::CCSpriteFrame*> m_spriteFrames;
    std::vector<std::string> m_imagePaths;
};

struct EnterFrameCallBack
{
    cocos2d::CCObject* target;
    cocos2d::SEL_CallFuncO handler;
};

// Plays an action animation file: objects persist by name from one key frame
// to the next (moved to their new place), and an object missing from a key
// frame is removed. A frame is entered every third logic update of a frame
// timer of the normal group (twenty a second at sixty updates).
class INS_ActionAnimation : public cocos2d::CCNode
{
public:
    // Every animation parses its own file (no cache). Autoreleased.
    static INS_ActionAnimation* createWithAssetsUrl(const std::string& folder, const std::string& file);
    virtual ~INS_ActionAnimation();

    void play();
    void setLoop(int loop) { m_loop = loop; }
    void setPlayEndRemove(bool remove) { m_playEndRemove = remove; }
    // Called with the animation when the last pass ends, before it removes itself.
    void setPlayEndHandler(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO handler);
    // Called with the animation on entering the frame, after its objects are
    // placed; replaces an earlier listener of the frame. Both must be set.
    void addEnterFrameHandle(int frame, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO handler);
    void onTimer(unsigned long long timerId);
    using cocos2d::CCNode::update;

    bool isPlaying() const { return m_playing; }
    int getCurrentFrame() const { return m_currentFrame; }
    int getTotalFrames() const { return m_totalFrames; }
    int getAdvanceThreshold() const { return m_advanceThreshold; }
    INS_ActionAnimationAssets* getAssets() const { return m_assets; }
    // The node showing the named object, or null.
    cocos2d::CCNode* getObjectNode(const std::string& name) const;

private:
    INS_ActionAnimation();
    // tick: the logic updates the timer has run.
    void update(int tick);
    void onPlayAnimation();
    void onAction(INS_ActionFrame* frame);
    cocos2d::CCNode* createObjectNode(INS_ActionObject* object);

    int m_currentFrame;
    int m_totalFrames;
    int m_loop;
    int m_passesDone;
    bool m_playing;
    unsigned long long m_timerId;
    std::map<std::string, cocos2d::CCNode*> m_nodes;
    int m_tickMark;
    int m_frameRate;
    int m_advanceThreshold;
    bool m_playEndRemove;
    EnterFrameCallBack m_playEnd;
    std::map<int, EnterFrameCallBack> m_frameListeners;
    INS_ActionAnimationAssets* m_assets;
};

}

#endif
