/*
 * Declares the CocosBuilder loaders for the extended sprite and particle classes. Each loader's
 * createCCNode builds its own node class. It overrides only the property-type handlers whose extra
 * names it knows and leaves every other property to the engine loader it derives from.
 */
#ifndef __CCB_EXT_LOADERS_H__
#define __CCB_EXT_LOADERS_H__

#include "cocos2d.h"
#include "CocosBuilder.h"

NS_CC_EXT_BEGIN

// "CCSpriteExtend": the engine's sprite properties plus "colorLevel" (a
// degrees property used as the level) and "lightColor".
class CCSpriteExtendLoader : public CCSpriteLoader
{
public:
    KAV_CCB_LOADER_CREATE(CCSpriteExtendLoader)
    virtual CCNode* createCCNode(CCNode* parent, CCBReader* reader);
    // Takes "colorLevel"; every other degrees property goes to CCSpriteLoader.
    virtual void onHandlePropTypeDegrees(CCNode* node, CCNode* parent, const char* name, float degrees,
                                         CCBReader* reader);
    // Takes "lightColor"; every other color goes to CCSpriteLoader.
    virtual void onHandlePropTypeColor3(CCNode* node, CCNode* parent, const char* name, ccColor3B color,
                                        CCBReader* reader);
};

// "CCParticleSystemQuadExt": the engine's particle properties plus the split,
// cell interval, particle anchor, modes, X/Y sizes and the four life keyframes.
class ParticleSystemExtLoader : public CCParticleSystemQuadLoader
{
public:
    KAV_CCB_LOADER_CREATE(ParticleSystemExtLoader)
    virtual CCNode* createCCNode(CCNode* parent, CCBReader* reader);
    virtual void onHandlePropTypePoint(CCNode* node, CCNode* parent, const char* name, CCPoint point,
                                       CCBReader* reader);
    virtual void onHandlePropTypeFloat(CCNode* node, CCNode* parent, const char* name, float value,
                                       CCBReader* reader);
    virtual void onHandlePropTypeInteger(CCNode* node, CCNode* parent, const char* name, int value,
                                         CCBReader* reader);
    // Receives a value and its variance together and applies both through the float row table.
    virtual void onHandlePropTypeFloatVar(CCNode* node, CCNode* parent, const char* name, float* value,
                                          CCBReader* reader);
    // Same as the float pair, for the four life keyframe colors.
    virtual void onHandlePropTypeColor4FVar(CCNode* node, CCNode* parent, const char* name, ccColor4F* color,
                                            CCBReader* reader);
    // Takes the five extra boolean flags; other flags go to the base loader.
    virtual void onHandlePropTypeCheck(CCNode* node, CCNode* parent, const char* name, bool check,
                                       CCBReader* reader);
};

NS_CC_EXT_END

#endif
