// Draws 2,000 sprites cut from one atlas, offscreen, and reports GL draw calls per frame
// and the frame time. The batcher should keep the scene at a handful of draw calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "CCEGLView.h"
#include "CCNode.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "ccGLStateCache.h"
#include "kmGL.h"

using namespace cocos2d;

static void BM_Draw2000AtlasSprites(benchmark::State& state)
{
    // The view size, which also bounds the sprite positions.
    const int w = 640, h = 960;
    CCEGLView* view = CCEGLView::create(w, h, "sprite batch bench");
    // Without a GL ES 2 context the benchmark reports an error and skips instead of drawing.
    if (!view) {
        state.SkipWithError("no GL ES 2 context");
        return;
    }
    view->setKeepLastFrame(false);
    // A 256x256 atlas of 16 cells, 64x64 each.
    std::vector<unsigned char> pixels(256 * 256 * 4);
    // Pixel p = i / 4 gets red = its column (p % 256) and green = its row (p / 256), with blue 128
    // and alpha 255. For example, pixel 300 is red 44, green 1.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        size_t p = i / 4;
        pixels[i] = (unsigned char)(p % 256);
        pixels[i + 1] = (unsigned char)(p / 256);
        pixels[i + 2] = 128;
        pixels[i + 3] = 255;
    }
    CCTexture2D* atlas = new CCTexture2D("bench atlas");
    atlas->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 256, 256, CCSize(256, 256));
    CCNode* root = CCNode::create();
    root->retain();
    for (int i = 0; i < 2000; ++i) {
        int cell = i % 16;
        // cell = i % 16 picks one 64×64 cell of the 4×4 grid. For example, cell 6 is the rect at
        // (128, 64).
        CCSprite* s = CCSprite::createWithTexture(atlas, CCRect((float)(cell % 4) * 64, (float)(cell / 4) * 64, 64, 64));
        // Multiplying by 37 and 53 scatters the sprites. For example, i = 20 lands at (740 % 640,
        // 1060 % 960) = (100, 100).
        s->setPosition(CCPoint((float)((i * 37) % w), (float)((i * 53) % h)));
        s->setRotation((float)(i % 360));
        // Rotations run 0–359 and scales 0.5–0.9.
        s->setScale(0.5f + (i % 5) * 0.1f);
        root->addChild(s);
    }
    // No director runs here, so the projection is set directly: orthographic over 0..w by 0..h
    // with depth ±1024, and an identity modelview.
    glViewport(0, 0, w, h);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, (float)w, 0, (float)h, -1024, 1024);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();

    unsigned int calls = 0;
    for (auto _ : state) {
        // Reset per frame so calls ends up holding the count for the last frame drawn.
        ccGLResetDrawCalls();
        glClear(GL_COLOR_BUFFER_BIT);
        root->visit();
        view->swapBuffers();
        calls = ccGLDrawCalls();
    }
    // Both counters are per frame, taken from the final iteration.
    state.counters["draw_calls"] = calls;
    state.counters["sprites"] = 2000;
    root->release();
    atlas->release();
}
BENCHMARK(BM_Draw2000AtlasSprites)->Unit(benchmark::kMillisecond);
