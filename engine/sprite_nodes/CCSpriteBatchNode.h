#ifndef KAV_CCSPRITEBATCHNODE_H
#define KAV_CCSPRITEBATCHNODE_H

#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

class CCTexture2D;

#define kDefaultSpriteBatchCapacity 29

// A parent for sprites of one texture. Its children draw in order through the quad
// batcher, so consecutive children share one GL call.
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex, unsigned int capacity = kDefaultSpriteBatchCapacity);
    // Null when the file cannot be loaded.
    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity = kDefaultSpriteBatchCapacity);

    CCSpriteBatchNode();
    virtual ~CCSpriteBatchNode();

    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);
    virtual bool init();

    virtual CCTexture2D* getTexture() { return m_pobTexture; }
    virtual void setTexture(CCTexture2D* texture);
    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_blendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc() { return m_blendFunc; }

    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    unsigned int getCapacity() const { return m_uCapacity; }

protected:
    CCTexture2D* m_pobTexture = nullptr;
    ccBlendFunc m_blendFunc;
    unsigned int m_uCapacity = 0;
};

} // namespace cocos2d

#endif
