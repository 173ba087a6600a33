// Layout viewer: draws one generated layout offscreen and writes it as a PNG,
// for looking at layouts while building screens.
//   kav_uiviewer UI_alert --size 640x960 --resources Resources --out alert.png
//   kav_uiviewer --all --size 640x1136 --out shots/   (every layout, shots/<name>.png)
//   kav_uiviewer --all --size 640x960 --check --out shots/   (and the look check of each)
//   kav_uiviewer --list
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCLayerColor.h"
#include "INS_UIAssetsCache.h"
#include "UILayoutCheck.h"
#include "UILayoutRender.h"
#include "UILayoutTable.h"

using namespace cocos2d;

namespace {

// A decoration library shows every decoration it offers, one after another
// from the top left, each at its own size.
CCNode* showPieces(const uigen::RootInfo& library, int width, int height)
{
    CCNode* sheet = CCNode::create();
    float x = 8, top = 0, row = 0;
    for (int i = 0; i < library.pieceCount; ++i) {
        zuz1000::INS_UIObject* piece = library.pieces[i].make();
        if (!piece)
            continue;
        const CCRect box = piece->boundingBox();
        if (x + box.size.width > width && x > 8) {
            x = 8;
            top -= row + 8;
            row = 0;
        }
        piece->setPosition(CCPoint(x, top - 8 - box.size.height));
        sheet->addChild(piece);
        x += box.size.width + 8;
        row = std::max(row, box.size.height);
    }
    // Scaled down, from the top left, until the whole sheet fits the window.
    const float total = row - top + 16;
    const float scale = std::min(1.0f, (float)height / total);
    sheet->setScale(scale);
    sheet->setPosition(CCPoint(0, (float)height));
    // Grey behind, so the dimming decorations show.
    CCNode* page = CCLayerColor::create(ccc4(96, 96, 96, 255), (float)width, (float)height);
    page->addChild(sheet);
    return page;
}

// Draws one layout root (a decoration library: its decorations) into a PNG file; with
// check, also lists what the layout must not show (false when there is any).
bool drawRoot(const uigen::RootInfo& root, int width, int height, const std::string& out, bool check)
{
    CCNode* node = root.library ? showPieces(root, width, height) : root.make();
    if (node && !root.library)
        uigen::hideAlternates(root, node);
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    bool drawn = node && uigen::renderFrame(node, rgba, w, h) && uigen::savePNG(rgba, w, h, out);
    if (drawn)
        std::printf("%s (%s) -> %s\n", root.name, root.fileName(), out.c_str());
    else
        std::fprintf(stderr, "could not draw %s\n", root.name);
    if (drawn && check && !root.library) {
        // The layout file's own size: the screen, or a cell's area in its list.
        for (const std::string& fault : uigen::checkLayout(node, node->getContentSize())) {
            std::fprintf(stderr, "%s at %dx%d: %s\n", root.name, width, height, fault.c_str());
            drawn = false;
        }
    }
    CCPoolManager::sharedPoolManager()->pop();
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Draws a generated layout offscreen into a PNG file."};
    std::string layout, out = "layout.png", size = "640x960";
    std::vector<std::string> resources;
    bool list = false, all = false, check = false;
    app.add_option("layout", layout, "layout root class, such as UI_alert");
    app.add_option("--size", size, "window size WxH (the height chooses the layout file)");
    app.add_option("--resources", resources, "bundle folders searched in order (default: Resources)");
    app.add_option("--out", out, "PNG file to write (with --all: the folder for <name>.png)");
    app.add_flag("--list", list, "list the layout roots and stop");
    app.add_flag("--all", all, "draw every layout root");
    app.add_flag("--check", check, "also check each layout's look (elements inside the layout, no captions over "
                                   "each other, hidden, cut off or half on a button, no drawn marker squares)");
    CLI11_PARSE(app, argc, argv);

    const std::vector<const uigen::RootInfo*> roots = uigenAllRoots();
    if (list) {
        for (const uigen::RootInfo* r : roots)
            std::printf("%s%s\n", r->name, r->library ? " (decoration library: its decorations side by side)" : "");
        return 0;
    }
    const uigen::RootInfo* root = nullptr;
    for (const uigen::RootInfo* r : roots)
        if (layout == r->name)
            root = r;
    if (!root && !all) {
        std::fprintf(stderr, "no layout named '%s' (--list shows them)\n", layout.c_str());
        return 2;
    }
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1 || width > 4096 ||
        height > 4096) {
        std::fprintf(stderr, "--size takes WxH, such as 640x1136\n");
        return 2;
    }
    if (resources.empty())
        resources.push_back("Resources");
    for (std::string& dir : resources)
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
    CCFileUtils::sharedFileUtils()->setSearchPaths(resources);

    CCEGLView* view = CCEGLView::create(width, height, "kav_uiviewer");
    if (!view) {
        std::fprintf(stderr, "no GL ES 2 context\n");
        return 77; // what test runners take for "skipped"
    }
    CCDirector::sharedDirector()->setOpenGLView(view);
    bool drawn = true;
    if (all) {
        std::string folder = out;
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        for (const uigen::RootInfo* r : roots)
            drawn = drawRoot(*r, width, height, folder + r->name + ".png", check) && drawn;
    } else {
        drawn = drawRoot(*root, width, height, out, check);
    }
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    view->end();
    return drawn ? 0 : 1;
}
