// The world map's background while it scrolls: BigMapBGContainer::setPosition swept over the
// whole map one point per step (the tile window rebuilt only where it moves, textures cached),
// against the same sweep over a plain container holding three fixed sprites.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BigMapBGContainer.h"
#include "CCDirector.h"
#include "CCEGLViewProtocol.h"
#include "CCFileUtils.h"
#include "CCSprite.h"
#include "CCTextureCache.h"
#include "INS_UIContainer.h"

using namespace cocos2d;

namespace {

// The window width in points. The plain benchmark also uses it as the gap between its sprites, and
// the sweep subtracts it from the map width so the window's left edge stops where its right edge
// meets the map's end.
const int kWindow = 640;
// The sweep runs x from 0 down to -(4864 - 640) = -4224, so each iteration makes 4,225 setPosition
// calls.
const int kMapWidth = 4864;

// Runs its body once per process through the static flag, so whichever benchmark runs second
// returns at once. The view is static because the director keeps a pointer to it after this
// returns.
void setUpWindow()
{
    static CCEGLViewProtocol view;
    static bool done = false;
    if (done)
        return;
    done = true;
    view.setFrameSize(kWindow, 1136);
    view.setDesignResolutionSize(kWindow, 1136, kResolutionShowAll);
    CCDirector::sharedDirector()->setOpenGLView(&view);
    // The tile names from tiles() are relative paths, so they are looked up under the bench
    // resource folder set here.
    CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>{KAV_BENCH_RESOURCES "/"});
}

std::vector<std::string> tiles()
{
    std::vector<std::string> files;
    for (int k = 1; k <= 8; ++k)
        files.push_back("bigmap/img_map_close_" + std::to_string(k) + ".pvr.ccz");
    return files;
}

void BM_TiledSweep(benchmark::State& state)
{
    setUpWindow();
    std::vector<std::string> files = tiles();
    for (const std::string& f : files)  // cached before the sweep
        CCTextureCache::sharedTextureCache()->addImage(f.c_str());
    // bg is retained so it outlives any autorelease pool drain. It is released only after the
    // rebuild counter is read.
    BigMapBGContainer* bg = BigMapBGContainer::create(files);
    bg->retain();
    for (auto _ : state) {
        for (int x = 0; x >= -(kMapWidth - kWindow); --x)
            bg->setPosition(CCPoint(static_cast<float>(x), 0));
        // Keeps the compiler from dropping the position writes as unobserved.
        benchmark::ClobberMemory();
    }
    // Read once after the last iteration from the same container, so it reflects every sweep run
    // on it.
    state.counters["rebuilds"] = bg->getRebuildCount();
    bg->release();
}
BENCHMARK(BM_TiledSweep)->Unit(benchmark::kMicrosecond);

void BM_FixedSpritesSweep(benchmark::State& state)
{
    setUpWindow();
    std::vector<std::string> files = tiles();
    zuz1000::INS_UIContainer* plain = zuz1000::INS_UIContainer::create();
    plain->retain();
    // The baseline holds three sprites made once from the first three tiles, at x = 0, 640 and
    // 1280. The sweep only moves the container and builds nothing.
    for (int k = 0; k < 3; ++k) {
        CCSprite* sprite = BigMapBGContainer::createBGSprite(files[k]);
        sprite->setPositionX(static_cast<float>(k * kWindow));
        plain->addChild(sprite);
    }
    for (auto _ : state) {
        for (int x = 0; x >= -(kMapWidth - kWindow); --x)
            plain->setPosition(CCPoint(static_cast<float>(x), 0));
        benchmark::ClobberMemory();
    }
    plain->release();
}
BENCHMARK(BM_FixedSpritesSweep)->Unit(benchmark::kMicrosecond);

} // namespace
