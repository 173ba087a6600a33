// Desktop shell: parses the command line and runs the client.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "AppController.h"
#include "CCEGLView.h"
#include "cocos2d.h"

USING_NS_CC;

namespace {

struct ShellOptions {
    std::string resources = KAV_RESOURCES_DIR;
    int width = 640;
    int height = 960;
    long frames = -1;
    std::string screenshot;
    bool enterGame = false;
};

// A whole decimal number in 0..max, nothing before or after it.
bool parseCount(const std::string& text, long max, long& out)
{
    const char* end = text.data() + text.size();
    long value = 0;
    auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || value < 0 || value > max)
        return false;
    out = value;
    return true;
}

bool parseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseCount(text.substr(0, x), 16384, w) ||
        !parseCount(text.substr(x + 1), 16384, h) || w == 0 || h == 0)
        return false;
    width = (int)w;
    height = (int)h;
    return true;
}

// -1 to run the client, else the status to exit with (0 after --help, 2 for a bad
// command line, with the reason on stderr).
int parseCommandLine(int argc, char** argv, ShellOptions& o)
{
    CLI::App app("The desktop client of the game.", "kavclient");
    std::string size, frames;
    const CLI::Validator nonEmpty([](std::string& v) { return v.empty() ? std::string("is empty") : std::string(); },
                                  "", "non-empty");
    app.add_option("--resources", o.resources, "the resource bundle to run on (default: the sample bundle)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--size", size, "window size, each side 1 to 16384 (default 640x960)")->type_name("WxH");
    app.add_option("--frames", frames, "stop after N frames (default: until the window closes)")->type_name("N");
    app.add_option("--screenshot", o.screenshot, "write the last drawn frame as a PNG")
        ->type_name("FILE")
        ->check(nonEmpty);
    app.add_flag("--enter-game", o.enterGame, "log in by itself once the login screen shows (the sample servers answer)");
    try {
        app.parse(argc, argv);
        if (app.count("--size") && !parseSize(size, o.width, o.height))
            throw CLI::ValidationError("--size", "'" + size + "' is not WxH with sides 1 to 16384");
        if (app.count("--frames") && !parseCount(frames, 2147483647L, o.frames))
            throw CLI::ValidationError("--frames", "'" + frames + "' is not a count of frames");
        if (o.frames == 0 && app.count("--screenshot"))
            throw CLI::ValidationError("--screenshot", "--frames 0 draws no frame to take");
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    return -1;
}

// Ctrl-C and SIGTERM end the run loop, with or without a window. Installed before the
// window: SDL then keeps its own handlers out.
void installStopSignals()
{
    struct sigaction act;
    std::memset(&act, 0, sizeof(act));
    act.sa_handler = [](int) { CCApplication::requestStop(); };
    sigemptyset(&act.sa_mask);
    sigaction(SIGINT, &act, nullptr);
    sigaction(SIGTERM, &act, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // The log is read while it is written (run-client.sh, a pipe, a file followed with tail):
    // stdout goes out a line at a time whatever it is, for the engine's log and for anything
    // else that prints there.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    ShellOptions options;
    const int status = parseCommandLine(argc, argv, options);
    if (status >= 0)
        return status;
    const std::string& resources = options.resources;
    const int width = options.width, height = options.height;
    const long frames = options.frames;
    const std::string& screenshot = options.screenshot;
    installStopSignals();
    if (options.enterGame)
        AppController::enterGameAtLogin();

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

    AppController::closeDown();
    return rc;
}
