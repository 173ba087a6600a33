#ifndef ZUZ1000_INS_UISPRITE_H
#define ZUZ1000_INS_UISPRITE_H

#include <string>

#include "CCNode.h"

namespace zuz1000 {

// The mix-in every widget carries beside its engine node: the layout name,
// free user data for screens to tag widgets, the touchable flag and alpha.
// Both halves live in one object, so dynamic_cast moves between them.
class INS_UISprite {
public:
    INS_UISprite() = default;
    virtual ~INS_UISprite();

    // 1.0 when the engine half has no opacity.
    virtual float getAlpha();
    // Lowers only: a widget already as transparent or more stays as it is.
    virtual void initAlpha(float alpha);
    virtual void setAlpha(float alpha);

    std::string getUIName() const { return m_uiName; }
    void setUIName(std::string name) { m_uiName = std::move(name); }

    const void* getUIData() const { return m_uiData; }
    void setUIData(const void* data) { m_uiData = data; }
    int getUIIntData() const { return m_uiInt; }
    void setUIIntData(int v) { m_uiInt = v; }
    unsigned int getUIUInt32Data() const { return m_uiUInt32; }
    void setUIUInt32Data(unsigned int v) { m_uiUInt32 = v; }
    unsigned long long getUIUInt64Data() const { return m_uiUInt64; }
    void setUIUInt64Data(unsigned long long v) { m_uiUInt64 = v; }
    std::string getUIStringData() const { return m_uiString; }
    void setUIStringData(std::string v) { m_uiString = std::move(v); }

    bool isTouchable() const { return m_touchable; }
    void setTouchable(bool touchable) { m_touchable = touchable; }

    // The engine node half of this widget (null only for a bare mix-in).
    cocos2d::CCNode* getUINode();
    cocos2d::CCNode* getUIParent();
    // The parent as a widget, or null for none or a plain engine node.
    INS_UISprite* getUISpriteParent();

private:
    std::string m_uiName;
    const void* m_uiData = nullptr;
    int m_uiInt = 0;
    unsigned int m_uiUInt32 = 0;
    unsigned long long m_uiUInt64 = 0;
    std::string m_uiString;
    bool m_touchable = true;
};

// Plain and RGBA nodes whose addChild forms ignore a null child, so layout
// code can add whatever a builder returned.
class INS_UIBaseNode : public cocos2d::CCNode {
public:
    virtual void addChild(cocos2d::CCNode* child);
    virtual void addChild(cocos2d::CCNode* child, int zOrder);
    virtual void addChild(cocos2d::CCNode* child, int zOrder, int tag);
};

class INS_UIBaseNodeRGBA : public cocos2d::CCNodeRGBA {
public:
    virtual void addChild(cocos2d::CCNode* child);
    virtual void addChild(cocos2d::CCNode* child, int zOrder);
    virtual void addChild(cocos2d::CCNode* child, int zOrder, int tag);
};

} // namespace zuz1000

#endif
