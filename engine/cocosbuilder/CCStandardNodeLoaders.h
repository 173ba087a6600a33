/*
 * Declares one loader class per standard node type, each pairing a createCCNode factory with
 * overrides for the property handlers whose names it recognises. KAV_CCB_LOADER_CREATE gives every
 * loader a static loader() that returns a new autoreleased instance, which CCNodeLoaderLibrary
 * retains on registration. CCLayerColorLoader and CCControlButtonLoader derive from CCLayerLoader,
 * so layer flags reach them through the fallback chain; the other loaders fall back to
 * CCNodeLoader directly. CCBFile is a plain node that holds a retained reference to a nested
 * document's root.
 */
#ifndef KAV_CCSTANDARDNODELOADERS_H
#define KAV_CCSTANDARDNODELOADERS_H

#include "CCNodeLoader.h"

NS_CC_EXT_BEGIN

#define KAV_CCB_LOADER_CREATE(T) \
    static T* loader() \
    { \
        T* l = new T(); \
        l->autorelease(); \
        return l; \
    }

// "touchEnabled", "accelerometerEnabled", "keyboardEnabled", "mouseEnabled" (the last is
// read and ignored on this desktop build).
class CCLayerLoader : public CCNodeLoader
{
public:
    // loader() returns an autoreleased instance; register or retain it before the pool drains.
    KAV_CCB_LOADER_CREATE(CCLayerLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    // Accepts each flag spelled with or without an "is" prefix; other check properties go to
    // CCNodeLoader.
    virtual void onHandlePropTypeCheck(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck, CCBReader* pCCBReader);
};

// "color", "opacity", "blendFunc" (the base loader sets these three for every node with
// colour or a blend function).
class CCLayerColorLoader : public CCLayerLoader
{
public:
    // Overrides only the factory; layer flags arrive through CCLayerLoader.
    KAV_CCB_LOADER_CREATE(CCLayerColorLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
};

// "displayFrame", "color", "opacity", "flip", "blendFunc".
class CCSpriteLoader : public CCNodeLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCSpriteLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader);
    // pFlip points at two bools, X first and then Y.
    virtual void onHandlePropTypeFlip(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool* pFlip, CCBReader* pCCBReader);
};

// "string", "fontName", "fontSize", "dimensions", "horizontalAlignment",
// "verticalAlignment", "color", "opacity", "blendFunc".
class CCLabelTTFLoader : public CCNodeLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCLabelTTFLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pFontTTF, CCBReader* pCCBReader);
    virtual void onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pText, CCBReader* pCCBReader);
    // "fontSize" must lie in (0, 1024]; otherwise it is logged and the label keeps its size.
    virtual void onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloatScale, CCBReader* pCCBReader);
    // Alignment values outside 0..2 are logged and not applied.
    virtual void onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, const char* pPropertyName, int pIntegerLabeled, CCBReader* pCCBReader);
    // "dimensions" accepts each side from 0 to 8192 inclusive.
    virtual void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize, CCBReader* pCCBReader);
};

// "fntFile", "string", "color", "opacity", "blendFunc".
class CCLabelBMFontLoader : public CCNodeLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCLabelBMFontLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    // Re-initialises the label with the new font while keeping its text, and restores colour and
    // opacity when that succeeds.
    virtual void onHandlePropTypeFntFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pFntFile, CCBReader* pCCBReader);
    virtual void onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pText, CCBReader* pCCBReader);
};

// "spriteFrame", "color", "opacity", "preferedSize" (also "preferredSize"), "insetLeft",
// "insetTop", "insetRight", "insetBottom"; "contentSize" sets the preferred size.
class CCScale9SpriteLoader : public CCNodeLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCScale9SpriteLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader);
    // Swallows "blendFunc" so it never reaches the base loader for this node.
    virtual void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader);
    // "contentSize" and both spellings of preferred size all set the preferred size.
    virtual void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloat, CCBReader* pCCBReader);
};

// "zoomOnTouchDown", "enabled", "selected", "labelAnchorPoint", "preferedSize",
// "title|N", "titleTTF|N", "titleTTFSize|N", "titleColor|N", "backgroundSpriteFrame|N"
// (N: 1 normal, 2 highlighted, 3 disabled), "ccControl" (the touch handler).
class CCControlButtonLoader : public CCLayerLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCControlButtonLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    // Check properties it does not own fall to CCLayerLoader, so layer touch flags also apply to
    // buttons.
    virtual void onHandlePropTypeCheck(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck, CCBReader* pCCBReader);
    // Only "title|N" with N from 1 to 3 sets a per-state title.
    virtual void onHandlePropTypeString(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pString, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pFontTTF, CCBReader* pCCBReader);
    // "titleTTFSize|N" goes through the same (0, 1024] check as label font sizes.
    virtual void onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloatScale, CCBReader* pCCBReader);
    virtual void onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCPoint pPoint, CCBReader* pCCBReader);
    virtual void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize, CCBReader* pCCBReader);
    // A null frame for a background state is skipped without reaching the base loader.
    virtual void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader);
    virtual void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName, ccColor3B pCCColor3B, CCBReader* pCCBReader);
    // Registers the target and selector from the block data for its control events; the data must
    // be non-null.
    virtual void onHandlePropTypeBlockCCControl(CCNode* pNode, CCNode* pParent, const char* pPropertyName, BlockCCControlData* pBlockCCControlData, CCBReader* pCCBReader);
};

// The particle properties of the format (see ccbi "Usual property names"), plus
// "positionType".
class CCParticleSystemQuadLoader : public CCNodeLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCParticleSystemQuadLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    virtual void onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, const char* pPropertyName, int pIntegerLabeled, CCBReader* pCCBReader);
    virtual void onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCPoint pPoint, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloat, CCBReader* pCCBReader);
    // "totalParticles" must be positive; zero or less is logged and ignored.
    virtual void onHandlePropTypeInteger(CCNode* pNode, CCNode* pParent, const char* pPropertyName, int pInteger, CCBReader* pCCBReader);
    // pFloatVar holds a value and then its variance.
    virtual void onHandlePropTypeFloatVar(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float* pFloatVar, CCBReader* pCCBReader);
    // pCCColor4FVar holds a colour and then its variance.
    virtual void onHandlePropTypeColor4FVar(CCNode* pNode, CCNode* pParent, const char* pPropertyName, ccColor4F* pCCColor4FVar, CCBReader* pCCBReader);
    virtual void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader);
    virtual void onHandlePropTypeTexture(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCTexture2D* pCCTexture2D, CCBReader* pCCBReader);
};

// A placeholder for a nested document ("ccbFile"); the reader puts the nested root in its
// place.
class CCBFile : public CCNode
{
public:
    static CCBFile* create();
    virtual ~CCBFile();
    // Returns the held node without taking a reference; the CCBFile keeps its own until destroyed.
    CCNode* getCCBFileNode() { return m_pCCBFileNode; }
    void setCCBFileNode(CCNode* node);

private:
    // Null until setCCBFileNode; released in the destructor.
    CCNode* m_pCCBFileNode = nullptr;
};

class CCBFileLoader : public CCNodeLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCBFileLoader)
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);
    // Only "ccbFile" is stored on the CCBFile; other names go to CCNodeLoader.
    virtual void onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCNode* pCCBFileNode, CCBReader* pCCBReader);
};

NS_CC_EXT_END

#endif
