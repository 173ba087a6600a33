#ifndef __INS_ANIMATION_ASSETS_H__
#define __INS_ANIMATION_ASSETS_H__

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

// Child elements of an element: their number (0 for null) and the one at an
// index from 0 (null past the end).
int getXMLElementsCount(tinyxml2::XMLElement* element);
tinyxml2::XMLElement* getXMLElementAt(tinyxml2::XMLElement* element, int index);

// One animation of an animation file: a frame animation (anim type 0, one
// trimmed image per key frame) or a bone animation (any other type, a node tree
// per key frame). Read-only once parsed; the node trees are shared by every
// player of the animation.
class INS_AnimationAssets : public cocos2d::CCObject
{
public:
    // Parses one animation element; autoreleased. Never null: a broken element
    // gives an animation with what could be read.
    static INS_AnimationAssets* create(tinyxml2::XMLElement* element,
                                       const std::vector<unsigned long long>& textureIds);
    virtual ~INS_AnimationAssets();

    int getTotalFrame() const { return m_totalFrames; }
    int getAnimType() const { return m_animType; }
    const std::string& getName() const { return m_name; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }

    // The named frame's number from 1; 0 when no frame has that name.
    int getFrameIndexByName(const std::string& name) const;
    // One of the four named points in frame coordinates (y down); the centre for
    // any other name. flipType 1 mirrors x.
    cocos2d::CCPoint getPointByName(const std::string& name, int flipType) const;
    // The trimmed image's rectangle inside the untrimmed frame (origin bottom
    // left); the empty rectangle for an index without a frame.
    cocos2d::CCRect getSpriteRectAt(int index) const;
    // Key frames only; null otherwise.
    cocos2d::CCSpriteFrame* getSpriteFrameAt(int index) const;
    cocos2d::CCNode* getAnimNodeAt(int index) const;
    // The engine texture of image index (from 0); null out of range or once
    // the texture is no longer registered.
    cocos2d::CCTexture2D* getOriginalTextureAt(long long index) const;

private:
    INS_AnimationAssets();
    void parse(tinyxml2::XMLElement* element);
    void parseFrameAnimation(tinyxml2::XMLElement* element);
    void parseBoneAnimation(tinyxml2::XMLElement* element);
    void buildBoneNode(tinyxml2::XMLElement* element, cocos2d::CCNode* parent, int depth);

    std::map<std::string, cocos2d::CCPoint> m_points;
    std::map<std::string, int> m_frameNames;
    std::map<int, cocos2d::CCRect> m_frameRects;
    std::map<int, cocos2d::CCSpriteFrame*> m_spriteFrames;
    std::map<int, cocos2d::CCNode*> m_nodeFrames;
    std::vector<unsigned long long> m_textureIds;
    float m_width;
    float m_height;
    int m_totalFrames;
    int m_animType;
    std::string m_name;
};

// One parsed animation file: its animations by name and its textures.
class INS_AnimationAssetsMap : public cocos2d::CCObject
{
public:
    // Parses folder + "/" + file; autoreleased. A missing or broken file logs a
    // line and gives an empty map (isLoaded false).
    static INS_AnimationAssetsMap* create(const std::string& folder, const std::string& file);
    // The same from text already read (name only labels the log lines).
    static INS_AnimationAssetsMap* createWithData(const std::string& folder, const std::string& name,
                                                  const char* data, size_t size);
    virtual ~INS_AnimationAssetsMap();

    // Keeps the first animation stored under a name.
    void putAssets(const std::string& name, INS_AnimationAssets* assets);
    INS_AnimationAssets* getAssets(const std::string& name) const;

    bool isLoaded() const { return m_loaded; }
    const std::vector<unsigned long long>& getTextureIds() const { return m_textureIds; }
    std::vector<std::string> getAssetsNames() const;

private:
    INS_AnimationAssetsMap();
    void parse(const std::string& folder, const std::string& name, tinyxml2::XMLDocument& doc);

    std::map<std::string, INS_AnimationAssets*> m_assets;
    std::vector<unsigned long long> m_textureIds;
    bool m_loaded;
};

// Parsed animation files by file name alone (the folder only says where to
// read a file on a miss). Lives for the whole process.
class INS_AnimationAssetsCache : public cocos2d::CCObject
{
public:
    static INS_AnimationAssetsCache* sharedDirector();

    // The cached map of the file, parsed on a miss. A file that cannot be read
    // is not cached: its empty map answers null for every name.
    INS_AnimationAssetsMap* createAnimationAssetsMap(const std::string& folder, const std::string& file);
    INS_AnimationAssetsMap* getAnimationAssetsMap(const std::string& file) const;
    INS_AnimationAssets* getAnimationAssets(const std::string& folder, const std::string& file,
                                           const std::string& name);
    // Null maps and names already present change nothing.
    void pushAnimationAssetsMap(const std::string& file, INS_AnimationAssetsMap* map);
    void removeAssets(const std::string& file);

private:
    INS_AnimationAssetsCache() {}
    virtual ~INS_AnimationAssetsCache();

    std::map<std::string, INS_AnimationAssetsMap*> m_maps;
};

}

#endif
