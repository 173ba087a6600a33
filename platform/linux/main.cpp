// Desktop shell: parses the command line and runs the client.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AppController.h"
#include "CCEGLView.h"
#include "cocos2d.h"

USING_NS_CC;

static void usage(const char* prog)
{
    std::fprintf(stderr, "usage: %s [--resources DIR] [--size WxH] [--frames N] [--screenshot FILE] [--enter-game]\n",
                 prog);
}

int main(int argc, char** argv)
{
    std::string resources = KAV_RESOURCES_DIR;
    int width = 640, height = 960;
    long frames = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = (i + 1 < argc) ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--resources") && v) { resources = v; ++i; }
        else if (!std::strcmp(a, "--size") && v) {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
                std::fprintf(stderr, "bad --size %s (want WxH)\n", v);
                return 2;
            }
            ++i;
        }
        else if (!std::strcmp(a, "--frames") && v) {
            char* end = nullptr;
            frames = std::strtol(v, &end, 10);
            if (!end || *end || frames < 0) {
                std::fprintf(stderr, "bad --frames %s (want a count)\n", v);
                return 2;
            }
            ++i;
        }
        else if (!std::strcmp(a, "--screenshot") && v) { screenshot = v; ++i; }
        // Logs in by itself once the login screen shows (the sample servers answer).
        else if (!std::strcmp(a, "--enter-game")) AppController::enterGameAtLogin();
        else {
            usage(argv[0]);
            return 2;
        }
    }

    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    fu->setDefaultResourceRootPath(resources);
    fu->setSearchPaths(std::vector<std::string>{resources});

    AppController app;
    app.setFrameLimit(frames);

    CCEGLView* glView = CCEGLView::create(width, height, "kavclient");
    if (!glView) CCLog("[main] no GL view; running headless");
    // Without a desktop to show it on (no view, or SDL drawing offscreen) a link the game
    // opens (the web notice) is recorded in the log instead of handed to a browser.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!glView || (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")))) {
        CCApplication::setURLLauncher([](const std::vector<std::string>& argv) {
            CCLog("[main] headless run: link not opened: %s", argv.empty() ? "" : argv.back().c_str());
            return true;
        });
    }
    // Reading each frame back costs a full copy; only a screenshot needs it.
    else {
        glView->setKeepLastFrame(!screenshot.empty());
        glView->setFocusHandlers(&AppController::onFocusLost, &AppController::onFocusGained);
    }
    CCEGLViewProtocol* view = glView;
    app.setView(view);

    int rc = app.run();

    // The view keeps its last frame even after the director closed it.
    if (!screenshot.empty()) {
        const bool written = view && view->saveLastFrame(screenshot.c_str());
        if (!view) CCLog("[main] no view; screenshot %s not written", screenshot.c_str());
        else if (!written) CCLog("[main] could not write screenshot %s", screenshot.c_str());
        // A screenshot asked for and not written is a failed run.
        if (!written && rc == 0) rc = 1;
    }

    // Let the scenes exit and the window close in order.
    CCDirector* director = CCDirector::sharedDirector();
    if (!director->isEnded()) {
        director->setPauseGame(false);
        director->end();
        director->mainLoop();
    }
    return rc;
}
