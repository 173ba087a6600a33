/*
 * Builds effect nodes from CocosBuilder files through a loader library and a map from class name
 * to loader. init creates the library with the extra engine loaders and fills the map once with
 * the AnimateNode loader and each class from KAV_EFFECT_NODE_CLASSES. createAniNode lends one
 * class's loader to the library for a single read and takes it back afterwards. The manager holds
 * one reference to the library and one to each mapped loader, and its destructor also deletes the
 * shared animation-extend delegate.
 */
#include "AnimateActionManager.h"

#include "AnimateExtendDelegate.h"
#include "CCBExtLoaders.h"
#include "EffectNodes.h"

using namespace cocos2d;
using namespace cocos2d::extension;

AnimateActionManager::AnimateActionManager() : m_loaderLibrary(nullptr)
{
}

AnimateActionManager::~AnimateActionManager()
{
    // Clears the static slot after deleting it so that it does not keep a pointer to a freed
    // delegate.
    delete CCBAnimationManager::m_pAnimateExtendDelegate;
    CCBAnimationManager::m_pAnimateExtendDelegate = nullptr;
    CC_SAFE_RELEASE_NULL(m_loaderLibrary);
    // A later manager enrols loaders of its own: these go with this one.
    for (auto& entry : m_typeLoaders)
        entry.second->release();
    m_typeLoaders.clear();
}

void AnimateActionManager::init()
{
    // Releasing first lets init run again without keeping an old library alive.
    CC_SAFE_RELEASE_NULL(m_loaderLibrary);
    m_loaderLibrary = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    m_loaderLibrary->registerCCNodeLoader("CCParticleSystemQuadExt", ParticleSystemExtLoader::loader());
    m_loaderLibrary->registerCCNodeLoader("CCSpriteExtend", CCSpriteExtendLoader::loader());
    m_loaderLibrary->registerCCNodeLoader("CCLayerColor", CCLayerColorLoader::loader());
    m_loaderLibrary->retain();

    // The map is filled on the first init only; a second init keeps the existing loaders and their
    // references.
    if (m_typeLoaders.empty())
    {
        auto enrol = [this](const std::string& name, TypeLoader* loader) {
            // The reference taken here is the one registerLoader takes over and the destructor
            // releases.
            loader->retain();
            registerLoader(name.c_str(), loader);
        };
        enrol(AnimateNode::msClassTypeName, AnimateNode::Loader::loader());
#define KAV_ENROL_EFFECT_NODE(Name) enrol(Name::msClassTypeName, Name::Loader::loader());
        KAV_EFFECT_NODE_CLASSES(KAV_ENROL_EFFECT_NODE)
#undef KAV_ENROL_EFFECT_NODE
    }
    AnimateExtendDelegate::install();
}

void AnimateActionManager::registerLoader(const char* name, TypeLoader* loader)
{
    if (name == nullptr || loader == nullptr)
        return;
    m_typeLoaders.insert(std::make_pair(std::string(name), loader));
}

bool AnimateActionManager::hasLoader(const std::string& name) const
{
    return m_typeLoaders.count(name) != 0;
}

AnimateNode* AnimateActionManager::createAniNode(const char* file, const char* className,
                                                 CCBAnimationManager*& manager)
{
    if (className == nullptr || m_loaderLibrary == nullptr)
        return nullptr;
    auto it = m_typeLoaders.find(className);
    if (it == m_typeLoaders.end() || it->second == nullptr)
        return nullptr;
    // The loader sits in the library for this read, so the root's class name resolves to it.
    m_loaderLibrary->registerCCNodeLoader(className, it->second);
    if (file == nullptr)
        return dynamic_cast<AnimateNode*>(it->second->loadCCNode(nullptr, nullptr));

    CCBReader* reader = new CCBReader(m_loaderLibrary);
    CCNode* root = reader->readNodeGraphFromFile(file, nullptr);
    // Removed straight after the read, so the next file can use another effect-node class.
    m_loaderLibrary->unregisterCCNodeLoader(className);
    AnimateNode* node = dynamic_cast<AnimateNode*>(root);
    // The manager lives with the root node: without one it would not outlive the reader.
    manager = node != nullptr ? reader->getAnimationManager() : nullptr;
    if (node != nullptr)
        node->setAniManager(manager);
    else if (root != nullptr)
        CCLog("[AnimateActionManager]%s: the root is not an effect node", file);
    // autorelease rather than release: the reader lives until the end of the frame, after the
    // caller has taken the manager.
    reader->autorelease();
    return node;
}
