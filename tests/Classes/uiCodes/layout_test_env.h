#ifndef KAV_TESTS_LAYOUT_TEST_ENV_H
#define KAV_TESTS_LAYOUT_TEST_ENV_H

// Window size and bundle folders for tests of generated layouts.

#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLViewProtocol.h"
#include "CCFileUtils.h"
#include "INS_UIAssetsCache.h"
#include "UILayoutTable.h"

std::vector<const uigen::RootInfo*> uigenFixtureRoots();

namespace kavtest {

// Finds "uis/..." in the generated fixture files first, then in the build's
// sample bundle (layouts, atlases and fonts).
inline void useLayoutBundles()
{
    std::vector<std::string> paths = {std::string(KAV_FIXTURE_BUNDLE) + "/", std::string(KAV_SAMPLE_BUNDLE) + "/"};
    cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(paths);
}

// A design resolution of 640 x height for as long as it lives.
class WindowSize {
public:
    explicit WindowSize(float height)
    {
        m_view.setFrameSize(640, height);
        m_view.setDesignResolutionSize(640, height, kResolutionShowAll);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(&m_view);
    }
    ~WindowSize() { cocos2d::CCDirector::sharedDirector()->setOpenGLView(nullptr); }

private:
    cocos2d::CCEGLViewProtocol m_view;
};

inline std::vector<const uigen::RootInfo*> allRoots()
{
    std::vector<const uigen::RootInfo*> roots = uigenAllRoots();
    for (const uigen::RootInfo* r : uigenFixtureRoots())
        roots.push_back(r);
    return roots;
}

// Moves the element of each key in [from, to] of a layout file to x = 1000 + key, so
// that a built widget tells its key. The file stays cached until it is removed.
inline bool markKeys(const char* file, int from, int to)
{
    INS_UIAssets* assets = INS_UIAssetsCache::sharedDirector()->createUIAssets("uis", file);
    if (!assets)
        return false;
    for (int key = from; key <= to; ++key)
        if (const INS_UIAttribute* a = assets->getUIAttributeMap()->findUIAttribute(uigen::keyName(key))) {
            INS_UIAttribute moved = *a;
            moved.x = 1000.0f + key;
            assets->getUIAttributeMap()->putUIAttribute(uigen::keyName(key), moved);
        }
    return true;
}

inline int keyOf(cocos2d::CCNode* node)
{
    return static_cast<int>(node->getPositionX()) - 1000;
}

} // namespace kavtest

#endif
