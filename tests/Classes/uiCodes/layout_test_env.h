#ifndef KAV_TESTS_LAYOUT_TEST_ENV_H
#define KAV_TESTS_LAYOUT_TEST_ENV_H

// Window size and bundle folders for tests of generated layouts.

#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLViewProtocol.h"
#include "CCFileUtils.h"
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

} // namespace kavtest

#endif
