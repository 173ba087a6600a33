#ifndef INS_UIASSETS_H
#define INS_UIASSETS_H

#include <map>
#include <string>
#include <vector>

#include "CCObject.h"

namespace cocos2d {
class CCSpriteFrame;
}

// One attribute set of a layout file: what a builder makes one element from.
struct INS_UIAttribute {
    std::string kind; // the XML element's own name
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    float scaleX = 0, scaleY = 0;
    float alpha = 0; // from "alpla"
    unsigned int color = 0;
    std::string assetsID;
    std::string upStateAssetsID, downStateAssetsID, disabledStateAssetsID, selectedStateAssetsID;
    std::string text;
    int fontSize = 0;
    std::string fontName;
    std::string textAlign;
    float charGap = 0;
    bool isEmpty = false;
    std::vector<INS_UIAttribute> children; // only "BigImage" sets have them
};

class INS_UIAttributeMap : public cocos2d::CCObject {
public:
    static INS_UIAttributeMap* create();

    // A missing key inserts an empty set and returns it: its empty name is
    // how the builders tell that the layout lacks the key.
    INS_UIAttribute& getUIAttribute(std::string key);
    void putUIAttribute(const std::string& key, INS_UIAttribute attribute);
    // Without inserting; null when absent.
    const INS_UIAttribute* findUIAttribute(const std::string& key) const;
    bool removeUIAttribute(const std::string& key);
    size_t size() const { return m_map.size(); }
    const std::map<std::string, INS_UIAttribute>& entries() const { return m_map; }

private:
    std::map<std::string, INS_UIAttribute> m_map;
};

// Frames by name; holds one reference on each.
class INS_UISpriteFrameMap : public cocos2d::CCObject {
public:
    static INS_UISpriteFrameMap* create();
    virtual ~INS_UISpriteFrameMap();

    // A null frame or a name already present changes nothing.
    void putSpriteFrame(std::string name, cocos2d::CCSpriteFrame* frame);
    cocos2d::CCSpriteFrame* getSpriteFrame(std::string name);
    size_t size() const { return m_map.size(); }

private:
    std::map<std::string, cocos2d::CCSpriteFrame*> m_map;
};

// One loaded layout file: its size and position, frames and attribute sets.
class INS_UIAssets : public cocos2d::CCObject {
public:
    static INS_UIAssets* create(INS_UISpriteFrameMap* frameMap, INS_UIAttributeMap* attributeMap, int x, int y,
                                int width, int height);
    virtual ~INS_UIAssets();

    INS_UISpriteFrameMap* getUISpriteFrameMap() const { return m_frames; }
    INS_UIAttributeMap* getUIAttributeMap() const { return m_attributes; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getX() const { return m_x; }
    int getY() const { return m_y; }

private:
    int m_width = 0, m_height = 0, m_x = 0, m_y = 0;
    INS_UISpriteFrameMap* m_frames = nullptr;
    INS_UIAttributeMap* m_attributes = nullptr;
};

#endif
