#ifndef KAV_CCNODELOADERLIBRARY_H
#define KAV_CCNODELOADERLIBRARY_H

#include <map>
#include <string>

#include "CCObject.h"

NS_CC_EXT_BEGIN

class CCNodeLoader;

// Node loaders by the class name a CocosBuilder file gives; loaders are retained.
class CCNodeLoaderLibrary : public CCObject
{
public:
    CCNodeLoaderLibrary() {}
    virtual ~CCNodeLoaderLibrary();

    static CCNodeLoaderLibrary* library();
    // A library holding the engine's loaders (CCNode, CCLayer, CCLayerColor, CCSprite,
    // CCLabelTTF, CCLabelBMFont, CCScale9Sprite, CCControlButton, CCParticleSystemQuad,
    // CCBFile); autoreleased.
    static CCNodeLoaderLibrary* newDefaultCCNodeLoaderLibrary();
    static CCNodeLoaderLibrary* sharedCCNodeLoaderLibrary();
    static void purgeSharedCCNodeLoaderLibrary();

    void registerDefaultCCNodeLoaders();
    // Replaces a loader already registered under the name.
    void registerCCNodeLoader(const char* pClassName, CCNodeLoader* pCCNodeLoader);
    void unregisterCCNodeLoader(const char* pClassName);
    CCNodeLoader* getCCNodeLoader(const char* pClassName);
    void purge(bool pDelete);

private:
    std::map<std::string, CCNodeLoader*> m_loaders;
};

NS_CC_EXT_END

#endif
