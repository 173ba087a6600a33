#ifndef __ANIMATE_ACTION_MANAGER_H__
#define __ANIMATE_ACTION_MANAGER_H__

#include "AnimateNode.h"
#include "Singleton.h"
#include "cocos2d.h"
#include "CocosBuilder.h"

#include <map>
#include <string>

// Builds CocosBuilder effect nodes of the registered classes from .ccbi files.
// The library always holds the engine's loaders and "CCParticleSystemQuadExt",
// "CCSpriteExtend" and "CCLayerColor"; an effect-node class's loader is there
// only while a file of that class is read, so a file uses one effect-node
// class, its root's.
class AnimateActionManager : public Dod::Singleton<AnimateActionManager, Dod::SingletonFactory<AnimateActionManager> >
{
public:
    AnimateActionManager();
    virtual ~AnimateActionManager();

    // Once at start-up: the loader library, every effect-node loader and the
    // timeline hook of the extended nodes.
    void init();
    // Keeps the first loader registered under a name, taking over the
    // caller's reference to it (released with the manager); nulls are ignored.
    void registerLoader(const char* name, TypeLoader* loader);
    bool hasLoader(const std::string& name) const;

    // Null for a class without a loader or a file that yields no effect node;
    // manager receives the file's timeline manager (null when nothing was read).
    // A null file gives a bare node of the class and leaves manager alone.
    AnimateNode* createAniNode(const char* file, const char* className,
                               cocos2d::extension::CCBAnimationManager*& manager);

    // The node of class T from file, or null when the file's root is another class.
    template <class T>
    T* createAniNode(const char* file)
    {
        cocos2d::extension::CCBAnimationManager* manager = nullptr;
        AnimateNode* node = createAniNode(file, T::msClassTypeName.c_str(), manager);
        if (node == nullptr || !node->isKind<T>())
            return nullptr;
        node->setAniManager(manager);
        return static_cast<T*>(node);
    }

    cocos2d::extension::CCNodeLoaderLibrary* getLoaderLibrary() const { return m_loaderLibrary; }

private:
    cocos2d::extension::CCNodeLoaderLibrary* m_loaderLibrary;
    std::map<std::string, TypeLoader*> m_typeLoaders;
};

#endif
