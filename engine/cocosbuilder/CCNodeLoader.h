#ifndef KAV_CCNODELOADER_H
#define KAV_CCNODELOADER_H

#include <string>

#include "CCNode.h"
#include "CCControl.h"
#include "CCObject.h"
#include "ccTypes.h"

NS_CC_BEGIN
class CCSpriteFrame;
class CCTexture2D;
NS_CC_END

NS_CC_EXT_BEGIN

class CCBReader;

// Property type ids of the .ccbi format.
enum
{
    kCCBPropTypePosition = 0,
    kCCBPropTypeSize,
    kCCBPropTypePoint,
    kCCBPropTypePointLock,
    kCCBPropTypeScaleLock,
    kCCBPropTypeDegrees,
    kCCBPropTypeInteger,
    kCCBPropTypeFloat,
    kCCBPropTypeFloatVar,
    kCCBPropTypeCheck,
    kCCBPropTypeSpriteFrame,
    kCCBPropTypeTexture,
    kCCBPropTypeByte,
    kCCBPropTypeColor3,
    kCCBPropTypeColor4FVar,
    kCCBPropTypeFlip,
    kCCBPropTypeBlendmode,
    kCCBPropTypeFntFile,
    kCCBPropTypeText,
    kCCBPropTypeFontTTF,
    kCCBPropTypeIntegerLabeled,
    kCCBPropTypeBlock,
    kCCBPropTypeAnimation,
    kCCBPropTypeCCBFile,
    kCCBPropTypeString,
    kCCBPropTypeBlockCCControl,
    kCCBPropTypeFloatScale,
    kCCBPropTypeFloatXY,
    kCCBPropTypeCount
};

enum { kCCBPlatformAll = 0, kCCBPlatformIOS = 1, kCCBPlatformMac = 2 };
enum { kCCBTargetTypeNone = 0, kCCBTargetTypeDocumentRoot = 1, kCCBTargetTypeOwner = 2 };

enum
{
    kCCBPositionTypeRelativeBottomLeft = 0,
    kCCBPositionTypeRelativeTopLeft,
    kCCBPositionTypeRelativeTopRight,
    kCCBPositionTypeRelativeBottomRight,
    kCCBPositionTypePercent,
    kCCBPositionTypeMultiplyResolution
};

enum
{
    kCCBSizeTypeAbsolute = 0,
    kCCBSizeTypePercent,
    kCCBSizeTypeRelativeContainer,
    kCCBSizeTypeHorizontalPercent,
    kCCBSizeTypeVerticalPercent,
    kCCBSizeTypeMultiplyResolution
};

enum { kCCBScaleTypeAbsolute = 0, kCCBScaleTypeMultiplyResolution = 1 };

struct BlockData
{
    SEL_MenuHandler mSELMenuHandler;
    CCObject* mTarget;
};

struct BlockCCControlData
{
    SEL_CCControlHandler mSELCCControlHandler;
    CCObject* mTarget;
    int mControlEvents;
};

// Builds one class of node and applies the properties a file gives it. Subclasses override
// createCCNode and the onHandlePropType... hooks for the names they know, passing every
// other name to their base class. The base sets the node's own properties, "color" and
// "opacity" of nodes with colour and "blendFunc" of nodes with a blend function; it logs
// names nobody knew and goes on.
class CCNodeLoader : public CCObject
{
public:
    static CCNodeLoader* loader();

    // Creates the node (reader may be null).
    virtual CCNode* loadCCNode(CCNode* pParent, CCBReader* pCCBReader);
    // Reads the node's properties from the reader and applies them.
    virtual void parseProperties(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);

    // "a/b.png" -> "a/b.rgba.jpg"; a name without ".png" gets ".rgba.jpg" appended.
    static std::string formatImageName(const std::string& name);

    // Public so that a loader may also hand properties to a loader it holds rather than
    // derives from.
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);

    virtual void onHandlePropTypePosition(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCPoint pPosition, CCBReader* pCCBReader);
    virtual void onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCPoint pPoint, CCBReader* pCCBReader);
    virtual void onHandlePropTypePointLock(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCPoint pPointLock, CCBReader* pCCBReader);
    virtual void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize, CCBReader* pCCBReader);
    virtual void onHandlePropTypeScaleLock(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float* pScaleLock, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloat, CCBReader* pCCBReader);
    virtual void onHandlePropTypeDegrees(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pDegrees, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloatScale, CCBReader* pCCBReader);
    virtual void onHandlePropTypeInteger(CCNode* pNode, CCNode* pParent, const char* pPropertyName, int pInteger, CCBReader* pCCBReader);
    virtual void onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, const char* pPropertyName, int pIntegerLabeled, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloatVar(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float* pFloatVar, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloatXY(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float* pFoatXY, CCBReader* pCCBReader);
    virtual void onHandlePropTypeCheck(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck, CCBReader* pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader);
    virtual void onHandlePropTypeAnimation(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pAnimationFile, const char* pAnimationName, CCBReader* pCCBReader);
    virtual void onHandlePropTypeTexture(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCTexture2D* pCCTexture2D, CCBReader* pCCBReader);
    virtual void onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName, unsigned char pByte, CCBReader* pCCBReader);
    virtual void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName, ccColor3B pCCColor3B, CCBReader* pCCBReader);
    virtual void onHandlePropTypeColor4FVar(CCNode* pNode, CCNode* pParent, const char* pPropertyName, ccColor4F* pCCColor4FVar, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFlip(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool* pFlip, CCBReader* pCCBReader);
    virtual void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFntFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pFntFile, CCBReader* pCCBReader);
    virtual void onHandlePropTypeString(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pString, CCBReader* pCCBReader);
    virtual void onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pText, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pFontTTF, CCBReader* pCCBReader);
    virtual void onHandlePropTypeBlock(CCNode* pNode, CCNode* pParent, const char* pPropertyName, BlockData* pBlockData, CCBReader* pCCBReader);
    virtual void onHandlePropTypeBlockCCControl(CCNode* pNode, CCNode* pParent, const char* pPropertyName, BlockCCControlData* pBlockCCControlData, CCBReader* pCCBReader);
    // The node read from a nested .ccbi (null when it could not be read).
    virtual void onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCNode* pCCBFileNode, CCBReader* pCCBReader);

    // Logged for names no loader in the chain knew.
    void unexpectedProperty(const char* pPropertyName, CCBReader* pCCBReader);
};

NS_CC_EXT_END

#endif
