/*
 * Keeps a name-to-loader map so a reader can find the loader for each class name in a CocosBuilder
 * file. Each stored loader holds one reference, taken on registration and dropped on unregister,
 * purge or destruction. library() hands back an autoreleased instance, while
 * sharedCCNodeLoaderLibrary() keeps one lazily built instance in a static pointer until
 * purgeSharedCCNodeLoaderLibrary() releases it.
 */
#include "CCNodeLoaderLibrary.h"

#include "CCNodeLoader.h"
#include "CCStandardNodeLoaders.h"

NS_CC_EXT_BEGIN

static CCNodeLoaderLibrary* s_sharedLibrary = nullptr;

CCNodeLoaderLibrary::~CCNodeLoaderLibrary()
{
    purge(true);
}

CCNodeLoaderLibrary* CCNodeLoaderLibrary::library()
{
    CCNodeLoaderLibrary* l = new CCNodeLoaderLibrary();
    l->autorelease();
    return l;
}

CCNodeLoaderLibrary* CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary()
{
    CCNodeLoaderLibrary* l = library();
    l->registerDefaultCCNodeLoaders();
    return l;
}

CCNodeLoaderLibrary* CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary()
{
    if (!s_sharedLibrary) {
        // Built with new and never autoreleased, so the static pointer owns this reference until
        // purgeSharedCCNodeLoaderLibrary().
        s_sharedLibrary = new CCNodeLoaderLibrary();
        s_sharedLibrary->registerDefaultCCNodeLoaders();
    }
    return s_sharedLibrary;
}

void CCNodeLoaderLibrary::purgeSharedCCNodeLoaderLibrary()
{
    if (s_sharedLibrary) s_sharedLibrary->release();
    // Reset even after release, so the next sharedCCNodeLoaderLibrary() call builds a fresh
    // library with the default loaders.
    s_sharedLibrary = nullptr;
}

void CCNodeLoaderLibrary::registerDefaultCCNodeLoaders()
{
    registerCCNodeLoader("CCNode", CCNodeLoader::loader());
    registerCCNodeLoader("CCLayer", CCLayerLoader::loader());
    registerCCNodeLoader("CCLayerColor", CCLayerColorLoader::loader());
    registerCCNodeLoader("CCSprite", CCSpriteLoader::loader());
    registerCCNodeLoader("CCLabelTTF", CCLabelTTFLoader::loader());
    registerCCNodeLoader("CCLabelBMFont", CCLabelBMFontLoader::loader());
    registerCCNodeLoader("CCScale9Sprite", CCScale9SpriteLoader::loader());
    registerCCNodeLoader("CCControlButton", CCControlButtonLoader::loader());
    registerCCNodeLoader("CCParticleSystemQuad", CCParticleSystemQuadLoader::loader());
    registerCCNodeLoader("CCBFile", CCBFileLoader::loader());
}

void CCNodeLoaderLibrary::registerCCNodeLoader(const char* name, CCNodeLoader* loader)
{
    if (!name || !loader) return;
    // std::map operator[] inserts a null entry for an unseen name, so ccSetRetained works on an
    // empty slot the first time and on the earlier loader after that.
    ccSetRetained(m_loaders[name], loader);
}

void CCNodeLoaderLibrary::unregisterCCNodeLoader(const char* name)
{
    if (!name) return;
    auto it = m_loaders.find(name);
    if (it == m_loaders.end()) return;
    // The map holds raw pointers, so the reference is dropped before the entry goes; an unknown
    // name does nothing.
    it->second->release();
    m_loaders.erase(it);
}

CCNodeLoader* CCNodeLoaderLibrary::getCCNodeLoader(const char* name)
{
    if (!name) return nullptr;
    auto it = m_loaders.find(name);
    // No reference is taken here; the pointer stays valid only while the library holds it.
    return it == m_loaders.end() ? nullptr : it->second;
}

// The library always drops its references; the flag is kept for callers written for it.
void CCNodeLoaderLibrary::purge(bool pDelete)
{
    CC_UNUSED_PARAM(pDelete);
    for (auto& kv : m_loaders) kv.second->release();
    m_loaders.clear();
}

NS_CC_EXT_END
