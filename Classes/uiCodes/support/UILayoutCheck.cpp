#include "UILayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCScrollView.h"
#include "CCTextRaster.h"
#include "INS_TableView.h"
#include "INS_UIAssets.h"
#include "INS_UIWidgets.h"

using namespace cocos2d;

namespace uigen {

namespace {

// One drawn element: what the eye sees of it, in the root's space.
struct DrawnElement {
    CCNode* node = nullptr;
    std::string path;    // UI names from the root, "mc_ok/txt_ok"
    std::string text;    // captions: the text shown
    CCRect box;          // captions: the text's own box, not the label's
    CCRect shown;        // the live scene: the part of box inside the window and its lists' views
    int screen = -1;     // the live scene: the screen it belongs to (-1: none listed)
    int order = 0;       // drawing order, later on top
    bool caption = false;
    bool button = false;
    bool solid = false;  // an opaque picture or colour that hides what lies under it
    bool dims = false;   // a colour or picture dark enough to dim what lies under it
    bool plain = false;  // the live scene: drawn by code, no widget (it may only cover as a page)
    bool tapArea = false; // a touch area: drawn nowhere
    bool dimLayer = false;     // meant to dim the window: a black see-through colour, a black piece
    bool designFigure = false; // a default-named label still showing its layout's sample figure
    GLubyte opacity = 255;
    CCRect list;          // the live scene: the view of the list it is a row's part of (none: empty)
};

// A point of rounding either way is no fault.
const float kSlack = 1.0f;
// Anchor points are tiny colour squares; nothing drawn on purpose is this small.
const float kMarkerSize = 12.0f;
// The shorter window's height.
const float kShortWindow = 960.0f;

CCAffineTransform toRoot(CCNode* node, CCNode* root)
{
    CCAffineTransform t = node->nodeToParentTransform();
    for (CCNode* p = node->getParent(); p != nullptr && p != root; p = p->getParent())
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCRect boxIn(CCNode* node, CCNode* root, const CCRect& local)
{
    return CCRectApplyAffineTransform(local, toRoot(node, root));
}

GLubyte opacityOf(CCNode* node)
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node);
    return rgba ? rgba->getOpacity() : 255;
}

std::vector<CCNode*> childrenInDrawOrder(CCNode* node)
{
    std::vector<CCNode*> out;
    if (CCArray* children = node->getChildren())
        for (unsigned int i = 0; i < children->count(); ++i)
            out.push_back(static_cast<CCNode*>(children->objectAtIndex(i)));
    std::stable_sort(out.begin(), out.end(), [](CCNode* a, CCNode* b) { return a->getZOrder() < b->getZOrder(); });
    return out;
}

std::string nameOf(CCNode* node)
{
    zuz1000::INS_UISprite* w = dynamic_cast<zuz1000::INS_UISprite*>(node);
    if (w && !w->getUIName().empty())
        return w->getUIName();
    if (zuz1000::INS_TableViewCell* row = dynamic_cast<zuz1000::INS_TableViewCell*>(node))
        return "row" + std::to_string(row->getIndex());
    return "?";
}

// A path's next level: widgets by name; the engine's own nodes between them (a list's
// container) are left out of live paths.
// In the live scene: a layout made by its create() goes by its class, without the count that
// create() adds ("UI_hero_3"); a node of no name is left out (a list's own parts).
std::string liveName(CCNode* node)
{
    static const std::regex made("^(UI_[A-Za-z0-9_]*[A-Za-z0-9])_[0-9]+$");
    std::smatch m;
    const std::string name = nameOf(node);
    return std::regex_match(name, m, made) ? m[1].str() : name;
}

std::string childPath(const std::string& path, CCNode* child, bool live)
{
    if (!live)
        return path + "/" + nameOf(child);
    const std::string name = liveName(child);
    return name == "?" ? path : path + "/" + name;
}

CCRect intersection(const CCRect& a, const CCRect& b)
{
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? CCRect(x0, y0, x1 - x0, y1 - y0) : CCRect(x0, y0, 0, 0);
}

// The text's own box in the label's space: its lines laid out in the label's width,
// aligned as the label aligns them, at the top of the box.
CCRect labelInk(zuz1000::INS_Label* label, bool& cut)
{
    const CCSize dims = label->getDimensions();
    TextRaster::Layout lay;
    cut = false;
    if (!TextRaster::layout(label->getString(), label->getFontName(), label->getFontSize(),
                            dims.width > 0 ? (int)dims.width : 0, lay))
        return CCRect(0, 0, label->getContentSize().width, label->getContentSize().height);
    const float w = (float)lay.width, h = (float)lay.height;
    if (dims.width <= 0 || dims.height <= 0)
        return CCRect(0, 0, w, h);
    cut = h > dims.height + kSlack;
    float x = 0;
    if (label->getHorizontalAlignment() == kCCTextAlignmentCenter)
        x = (dims.width - w) / 2;
    else if (label->getHorizontalAlignment() == kCCTextAlignmentRight)
        x = dims.width - w;
    float y = dims.height - h;
    if (label->getVerticalAlignment() == kCCVerticalTextAlignmentCenter)
        y = (dims.height - h) / 2;
    else if (label->getVerticalAlignment() == kCCVerticalTextAlignmentBottom)
        y = 0;
    return CCRect(x, std::max(0.0f, y), w, std::min(h, dims.height));
}

bool intersects(const CCRect& a, const CCRect& b, float minW, float minH)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > minW && h > minH;
}

float overlapArea(const CCRect& a, const CCRect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0;
}

bool inside(const CCRect& inner, const CCRect& outer)
{
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

std::string describe(const CCRect& r)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return buf;
}

// A number and nothing else ("0", "3/10", "25%"): data that a screen fills in.
bool isFigure(const std::string& text)
{
    return text.find_first_of("0123456789") != std::string::npos &&
           text.find_first_not_of("0123456789 .,:/%+-~") == std::string::npos;
}

std::string captionOf(CCNode* node)
{
    if (zuz1000::INS_Label* label = dynamic_cast<zuz1000::INS_Label*>(node))
        return label->getString();
    if (zuz1000::INS_ImageLabel* label = dynamic_cast<zuz1000::INS_ImageLabel*>(node))
        return label->getString();
    return std::string();
}

// A label of the layout tool's default name still showing its layout's figure: no screen can
// reach it by name, and nothing beside it in its container (a picture, a worded caption) says
// what the figure counts, so it is a sample left from design time. A price beside its coin or a
// figure under its caption is meant to stand as it is.
bool isDesignFigure(CCNode* node, const std::string& text)
{
    const std::string name = nameOf(node);
    if (name.find("_defaultName_") == std::string::npos || !isFigure(text))
        return false;
    // Nested layout objects share their root's loaded layout: the nearest one that holds it.
    INS_UIAssets* layout = nullptr;
    for (CCNode* p = node->getParent(); p != nullptr && layout == nullptr; p = p->getParent())
        if (zuz1000::INS_UIObject* holder = dynamic_cast<zuz1000::INS_UIObject*>(p))
            layout = holder->getUIAssets();
    if (layout == nullptr)
        return false;
    const auto& sets = layout->getUIAttributeMap()->entries();
    const auto design = std::find_if(sets.begin(), sets.end(),
                                     [&](const std::pair<const std::string, INS_UIAttribute>& set) {
                                         return set.second.name == name;
                                     });
    if (design == sets.end() || design->second.text != text)
        return false;
    CCArray* siblings = node->getParent()->getChildren();
    for (unsigned int i = 0; siblings && i < siblings->count(); ++i) {
        CCNode* other = static_cast<CCNode*>(siblings->objectAtIndex(i));
        if (other == node || !other->isVisible() || opacityOf(other) == 0)
            continue;
        zuz1000::INS_Image* picture = dynamic_cast<zuz1000::INS_Image*>(other);
        const std::string said = captionOf(other);
        if ((picture && picture->getTexture()) || (!said.empty() && !isFigure(said)))
            return false;
    }
    return true;
}

// A common black piece of the decoration library ("mc_img_black2", "mc_img_black20", ...).
bool isBlackPiece(CCNode* node)
{
    static const std::regex piece("^mc_img_black[0-9]*$");
    return node != nullptr && std::regex_match(nameOf(node), piece);
}

struct Walker {
    CCNode* root;
    std::vector<DrawnElement> out;
    std::vector<std::pair<int, std::string>> cutCaptions; // with the screen
    int order = 0;
    // The live scene: its screens by node, and what the window shows.
    bool live = false;
    std::map<CCNode*, int> screenOf;
    CCRect window;
    CCRect listView; // the view of the list the walk is in (none: empty)

    void visit(CCNode* node, const std::string& path, int screen = -1) { visit(node, path, screen, window); }

    void visit(CCNode* node, const std::string& path, int screen, CCRect clip)
    {
        if (!node->isVisible() || node->getScaleX() == 0.0f || node->getScaleY() == 0.0f)
            return;
        std::string here = path;
        if (live) {
            auto listed = screenOf.find(node);
            if (listed != screenOf.end()) {
                screen = listed->second;
                here.clear();
            }
            // A list draws only what lies in its view.
            extension::CCScrollView* list = dynamic_cast<extension::CCScrollView*>(node);
            if (list && list->isClippingToBounds()) {
                const CCRect view = boxIn(node, root, CCRect(0, 0, list->getViewSize().width,
                                                             list->getViewSize().height));
                const CCRect outer = listView;
                listView = view;
                visitInside(node, here, screen, intersection(clip, view));
                listView = outer;
                return;
            }
        }
        visitInside(node, here, screen, clip);
    }

    void visitInside(CCNode* node, const std::string& here, int screen, const CCRect& clip)
    {
        if (live && (clip.size.width <= 0 || clip.size.height <= 0))
            return;
        std::vector<CCNode*> children = childrenInDrawOrder(node);
        auto it = children.begin();
        for (; it != children.end() && (*it)->getZOrder() < 0; ++it)
            visit(*it, childPath(here, *it, live), screen, clip);
        self(node, here, screen, clip);
        // A button's own pictures and a label's glyphs are parts of it, not elements.
        if (dynamic_cast<zuz1000::INS_Button*>(node) || dynamic_cast<zuz1000::INS_ImageLabel*>(node) ||
            dynamic_cast<zuz1000::INS_TextInput*>(node))
            return;
        for (; it != children.end(); ++it)
            visit(*it, childPath(here, *it, live), screen, clip);
    }

    // A drawn element at the next place in drawing order.
    DrawnElement element(CCNode* node, const std::string& path, int screen)
    {
        DrawnElement e;
        e.node = node;
        e.path = path.empty() ? path : path.substr(1);
        e.screen = screen;
        e.order = order++;
        return e;
    }

    void self(CCNode* node, const std::string& path, int screen, const CCRect& clip)
    {
        if (node == root)
            return;
        if (dynamic_cast<zuz1000::INS_UISprite*>(node) == nullptr) {
            if (live)
                plain(node, path, screen, clip);
            return;
        }
        DrawnElement e = element(node, path, screen);
        e.list = listView;
        const CCRect local(0, 0, node->getContentSize().width, node->getContentSize().height);
        const GLubyte opacity = opacityOf(node);
        if (opacity == 0)
            return;
        if (zuz1000::INS_Label* label = dynamic_cast<zuz1000::INS_Label*>(node)) {
            e.text = label->getString();
            if (e.text.empty())
                return;
            bool cut = false;
            e.box = boxIn(node, root, labelInk(label, cut));
            e.caption = true;
            e.designFigure = isDesignFigure(node, e.text);
            if (cut && (!live || intersection(e.box, clip).size.width > 0))
                cutCaptions.emplace_back(screen, e.path + " \"" + e.text + "\" does not fit its label's box " +
                                                     describe(boxIn(node, root, local)));
        } else if (zuz1000::INS_ImageLabel* il = dynamic_cast<zuz1000::INS_ImageLabel*>(node)) {
            e.text = il->getString();
            CCLabelBMFont* glyphs = il->getLabel();
            if (e.text.empty() || glyphs == nullptr)
                return;
            e.box = boxIn(glyphs, root, CCRect(0, 0, glyphs->getContentSize().width, glyphs->getContentSize().height));
            e.caption = true;
            e.designFigure = isDesignFigure(node, e.text);
        } else if (zuz1000::INS_TextInput* input = dynamic_cast<zuz1000::INS_TextInput*>(node)) {
            e.text = input->getText();
            e.box = boxIn(node, root, local);
            e.caption = !e.text.empty();
            // The text is drawn by the input's own label, from its left margin on.
            if (CCArray* parts = node->getChildren())
                for (unsigned int i = 0; i < parts->count(); ++i) {
                    CCLabelTTF* shown = dynamic_cast<CCLabelTTF*>(parts->objectAtIndex(i));
                    if (shown == nullptr || !shown->isVisible() || shown->getString() == nullptr ||
                        *shown->getString() == 0)
                        continue;
                    const CCRect ink = boxIn(shown, root, CCRect(0, 0, shown->getContentSize().width,
                                                                 shown->getContentSize().height));
                    if (ink.getMaxX() > e.box.getMaxX() + kSlack || ink.getMinX() < e.box.getMinX() - kSlack)
                        cutCaptions.emplace_back(screen, e.path + " \"" + shown->getString() + "\" " + describe(ink) +
                                                             " is wider than its text input " + describe(e.box));
                }
        } else if (dynamic_cast<zuz1000::INS_ControlButton*>(node)) {
            // A tap area draws nothing; only its size is looked at.
            e.box = boxIn(node, root, local);
            e.tapArea = true;
        } else if (dynamic_cast<zuz1000::INS_Button*>(node)) {
            e.box = boxIn(node, root, local);
            e.button = true;
            e.solid = opacity >= 128;
        } else if (zuz1000::INS_ColorImage* colour = dynamic_cast<zuz1000::INS_ColorImage*>(node)) {
            e.box = boxIn(node, root, local);
            // Tap areas are colour images of next to no alpha.
            if (opacity < 8)
                return;
            e.solid = opacity >= 200;
            e.dims = opacity >= 128;
            const ccColor3B c = colour->getColor();
            e.dimLayer = e.dims && c.r <= 0x20 && c.g <= 0x20 && c.b <= 0x20;
        } else if (zuz1000::INS_Image* image = dynamic_cast<zuz1000::INS_Image*>(node)) {
            if (image->getTexture() == nullptr)
                return;
            e.box = boxIn(node, root, local);
            e.solid = opacity >= 200;
            e.dims = opacity >= 128;
            e.dimLayer = isBlackPiece(node->getParent());
        } else {
            return; // containers, loaders and tap areas draw nothing of their own
        }
        if (e.box.size.width <= 0 || e.box.size.height <= 0)
            return;
        e.opacity = opacity;
        e.shown = live ? intersection(e.box, clip) : e.box;
        if (e.shown.size.width <= 0 || e.shown.size.height <= 0)
            return;
        out.push_back(e);
    }

    // A picture or colour the code draws outside the layouts (a scene's backdrop): in the live
    // scene it covers what lies beneath as a page or a band does, and nothing else.
    void plain(CCNode* node, const std::string& path, int screen, const CCRect& clip)
    {
        const GLubyte opacity = opacityOf(node);
        CCSprite* sprite = dynamic_cast<CCSprite*>(node);
        const bool picture = sprite && sprite->getTexture() && dynamic_cast<CCLabelProtocol*>(node) == nullptr &&
                             opacity >= 128;
        const bool colour = dynamic_cast<CCLayerColor*>(node) && opacity >= 128;
        if (!picture && !colour)
            return;
        DrawnElement e = element(node, path, screen);
        e.box = boxIn(node, root, CCRect(0, 0, node->getContentSize().width, node->getContentSize().height));
        e.shown = intersection(e.box, clip);
        e.plain = true;
        e.solid = opacity >= 200;
        e.dims = true;
        e.opacity = opacity;
        if (e.shown.size.width > 0 && e.shown.size.height > 0)
            out.push_back(e);
    }
};

} // namespace

void hideAlternates(const RootInfo& root, CCNode* node)
{
    const std::vector<CCNode*> nodes = instanceNodes(root, node);
    for (int i = 0; i < root.instanceCount; ++i)
        if (root.instances[i].alternate && nodes[i])
            nodes[i]->setVisible(false);
}

std::vector<std::string> checkLayout(CCNode* root, const CCSize& size)
{
    Walker w;
    w.root = root;
    if (root)
        w.visit(root, "");
    std::vector<std::string> faults;
    for (const auto& cut : w.cutCaptions)
        faults.push_back(cut.second);
    const CCRect screen(0, 0, size.width, size.height);
    const std::vector<DrawnElement>& all = w.out;
    for (const DrawnElement& e : all) {
        // A backdrop or tap area of the whole 640 x 960 window left at that size in the taller
        // window's layout: its top 176 points show or take nothing.
        if (size.height > kShortWindow + kSlack && e.box.size.width >= size.width - kSlack &&
            std::abs(e.box.size.height - kShortWindow) <= kSlack && std::abs(e.box.getMinY()) <= kSlack)
            faults.push_back(e.path + " " + describe(e.box) + " is as high as the 640x960 window in the layout's " +
                             describe(screen));
        if (e.tapArea)
            continue;
        if (!inside(e.box, screen))
            faults.push_back(e.path + " " + describe(e.box) + " is drawn outside the layout's " +
                             describe(screen));
        if (dynamic_cast<zuz1000::INS_ColorImage*>(e.node) && e.box.size.width <= kMarkerSize &&
            e.box.size.height <= kMarkerSize)
            faults.push_back(e.path + " " + describe(e.box) + " is a marker square that is drawn");
        if (e.designFigure)
            faults.push_back("design figure shown: " + e.path + " \"" + e.text + "\" " + describe(e.box));
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const DrawnElement& a = all[i];
        if (!a.caption)
            continue;
        for (size_t j = 0; j < all.size(); ++j) {
            const DrawnElement& b = all[j];
            if (i == j)
                continue;
            if (b.caption && j > i &&
                intersects(a.box, b.box, 2.0f, 0.25f * std::min(a.box.size.height, b.box.size.height)))
                faults.push_back("captions over each other: " + a.path + " \"" + a.text + "\" " + describe(a.box) +
                                 " and " + b.path + " \"" + b.text + "\" " + describe(b.box));
            if (b.button && intersects(a.box, b.box, 2.0f, 2.0f) && !inside(a.box, b.box))
                faults.push_back("caption half on a button: " + a.path + " \"" + a.text + "\" " + describe(a.box) +
                                 " and " + b.path + " " + describe(b.box));
            if (b.solid && b.order > a.order && overlapArea(a.box, b.box) > 0.3f * a.box.size.width * a.box.size.height)
                faults.push_back("caption hidden: " + a.path + " \"" + a.text + "\" " + describe(a.box) +
                                 " under " + b.path + " " + describe(b.box));
        }
    }
    return faults;
}

namespace {

// A solid or dimming element over this share of the window is a page, and a solid one over this
// share of its width a band across it: whatever of another screen lies beneath it is covered on
// purpose.
const float kPageShare = 0.9f;
// A dimming page this opaque leaves an eighth of the light or less: the captions beneath it no
// longer read. Under a lighter one they still do, and a popup's caption over one of them is two
// texts over each other.
const GLubyte kDimHides = 224;

float area(const CCRect& r)
{
    return r.size.width * r.size.height;
}

// A touch element of a front screen: what a player may tap, and the part of it the window shows.
struct TouchElement {
    CCNode* node = nullptr;
    std::string path;
    CCRect shown;
    CCNode* list = nullptr; // a list row's (or what it holds) list: the list takes the row's touches
};

// A container a screen can tell by its name: not the layout tool's default name, not an anchor
// point (a place for code to put things at).
bool isTouchName(const std::string& name)
{
    return !name.empty() && name.find("_defaultName_") == std::string::npos &&
           name.compare(0, 15, "mc_gravityPoint") != 0;
}

struct TouchWalker {
    CCNode* root;
    std::vector<TouchElement> out;

    void visit(CCNode* node, const std::string& path, CCRect clip, CCNode* list)
    {
        if (!node->isVisible() || node->getScaleX() == 0.0f || node->getScaleY() == 0.0f)
            return;
        extension::CCScrollView* scroll = dynamic_cast<extension::CCScrollView*>(node);
        if (scroll && scroll->isClippingToBounds())
            clip = intersection(clip, boxIn(node, root, CCRect(0, 0, scroll->getViewSize().width,
                                                               scroll->getViewSize().height)));
        if (clip.size.width <= 0 || clip.size.height <= 0)
            return;
        if (dynamic_cast<zuz1000::INS_TableView*>(node))
            list = node;
        zuz1000::INS_UISprite* widget = dynamic_cast<zuz1000::INS_UISprite*>(node);
        bool element = false;
        if (dynamic_cast<zuz1000::INS_TableViewCell*>(node))
            element = list != nullptr;
        else if (zuz1000::INS_Button* button = dynamic_cast<zuz1000::INS_Button*>(node))
            element = button->isEnabled() && button->isTouchable();
        else if (widget && dynamic_cast<zuz1000::INS_TextInput*>(node))
            element = widget->isTouchable();
        else if (widget && dynamic_cast<zuz1000::INS_UIContainer*>(node))
            element = widget->isTouchable() && isTouchName(widget->getUIName());
        if (element && node != root) {
            TouchElement e;
            e.node = node;
            e.path = path.empty() ? path : path.substr(1);
            const CCRect box = boxIn(node, root, CCRect(0, 0, node->getContentSize().width,
                                                         node->getContentSize().height));
            // What a player sees of a container is what is drawn in it; a tap area shows nothing
            // and is its box.
            CCRect drawn;
            const bool group = container(node) && !dynamic_cast<zuz1000::INS_ControlButton*>(node) &&
                               !dynamic_cast<zuz1000::INS_TableViewCell*>(node) && drawnIn(node, clip, drawn);
            e.shown = intersection(group ? drawn : box, clip);
            e.list = list;
            if (e.shown.size.width > 0 && e.shown.size.height > 0)
                out.push_back(e);
        }
        zuz1000::INS_UIContainer* holder = dynamic_cast<zuz1000::INS_UIContainer*>(node);
        if ((holder && !holder->isTouchableChildren()) || dynamic_cast<zuz1000::INS_Button*>(node) ||
            dynamic_cast<zuz1000::INS_ImageLabel*>(node) || dynamic_cast<zuz1000::INS_TextInput*>(node))
            return;
        for (CCNode* child : childrenInDrawOrder(node))
            visit(child, childPath(path, child, true), clip, list);
    }

    static bool container(CCNode* node) { return dynamic_cast<zuz1000::INS_UIContainer*>(node) != nullptr; }
    static bool hasText(zuz1000::INS_Label* label) { return label->getString() && *label->getString(); }

    // The union of what is drawn under node, inside clip; false when nothing is.
    bool drawnIn(CCNode* node, CCRect clip, CCRect& out)
    {
        bool any = false;
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
            if (!child->isVisible() || child->getScaleX() == 0.0f || child->getScaleY() == 0.0f ||
                opacityOf(child) == 0)
                continue;
            CCRect part;
            bool drawn = false;
            const CCRect box = boxIn(child, root, CCRect(0, 0, child->getContentSize().width,
                                                          child->getContentSize().height));
            if (dynamic_cast<zuz1000::INS_Button*>(child) || dynamic_cast<zuz1000::INS_TextInput*>(child) ||
                dynamic_cast<zuz1000::INS_ImageLabel*>(child) ||
                (dynamic_cast<zuz1000::INS_Image*>(child) &&
                 static_cast<zuz1000::INS_Image*>(child)->getTexture() != nullptr) ||
                (dynamic_cast<zuz1000::INS_ColorImage*>(child) && opacityOf(child) >= 8) ||
                (dynamic_cast<zuz1000::INS_Label*>(child) && hasText(static_cast<zuz1000::INS_Label*>(child)))) {
                part = intersection(box, clip);
                drawn = part.size.width > 0 && part.size.height > 0;
            } else if (!dynamic_cast<zuz1000::INS_ControlButton*>(child)) {
                drawn = drawnIn(child, clip, part);
            }
            if (!drawn)
                continue;
            if (!any)
                out = part;
            else
                out = CCRect(std::min(out.getMinX(), part.getMinX()), std::min(out.getMinY(), part.getMinY()),
                             std::max(out.getMaxX(), part.getMaxX()) - std::min(out.getMinX(), part.getMinX()),
                             std::max(out.getMaxY(), part.getMaxY()) - std::min(out.getMinY(), part.getMinY()));
            any = true;
        }
        return any;
    }
};

bool within(CCNode* node, CCNode* ancestor)
{
    for (CCNode* n = node; n != nullptr; n = n->getParent())
        if (n == ancestor)
            return true;
    return false;
}

// A node's path of widget names below the listed screen it belongs to.
std::string pathIn(CCNode* node, const std::map<CCNode*, int>& screens)
{
    std::string path;
    for (CCNode* n = node; n != nullptr && screens.count(n) == 0; n = n->getParent())
        if (liveName(n) != "?")
            path = liveName(n) + (path.empty() ? "" : "/" + path);
    return path;
}

std::string describe(const CCPoint& p)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f)", p.x, p.y);
    return buf;
}

} // namespace

bool isPlaceholderText(const std::string& text, const std::string& name)
{
    static const std::regex elementName("^(txt|mc|btn|img|loader)_[A-Za-z0-9_]+$");
    return (!name.empty() && text == name) || text.find("_defaultName_") != std::string::npos ||
           text == "标题" || text == "内容" || text == "名称" || std::regex_match(text, elementName);
}

std::vector<std::string> checkLiveScene(CCNode* scene, const CCSize& window, const std::vector<LiveScreen>& screens,
                                        const TapProbe& probe)
{
    std::vector<std::string> faults;
    if (scene == nullptr)
        return faults;
    Walker w;
    w.root = scene;
    w.live = true;
    w.window = CCRect(0, 0, window.width, window.height);
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].node)
            w.screenOf[screens[i].node] = int(i);
    w.visit(scene, "");
    auto screenName = [&](int screen) { return screen >= 0 ? screens[size_t(screen)].name : std::string("(no screen)"); };
    auto where = [&](const DrawnElement& e) { return screenName(e.screen) + " " + e.path; };

    // ---- every touch element of a front screen takes a touch at the middle of its shown part
    for (size_t f = 0; probe && f < screens.size(); ++f) {
        if (!screens[f].front || screens[f].node == nullptr)
            continue;
        TouchWalker t;
        t.root = scene;
        t.visit(screens[f].node, "", w.window, nullptr);
        for (const TouchElement& e : t.out) {
            const CCPoint at(e.shown.getMidX(), e.shown.getMidY());
            const std::vector<TapTaker> takers = probe(at);
            bool reached = false;
            for (const TapTaker& taker : takers)
                reached = reached || within(taker.node, e.node) || (e.list && taker.node == e.list);
            // What its own screen takes instead is its screen's business (a tap area over
            // decorations); what another screen takes, or nothing, is a tap lost.
            if (reached || (!takers.empty() && takers.front().screen == screens[f].name))
                continue;
            const std::string by =
                takers.empty() ? "nothing" : takers.front().screen + " " + pathIn(takers.front().node, w.screenOf);
            faults.push_back(screens[f].name + " " + e.path + ": a tap at the middle of its shown part " +
                             describe(at) + " is taken by " + by);
        }
    }

    // ---- captions
    const std::vector<DrawnElement>& all = w.out;
    std::vector<bool> covered(all.size(), false);
    for (size_t i = 0; i < all.size(); ++i) {
        const DrawnElement& a = all[i];
        // What no screen holds (a passing reminder) floats over everything for a moment.
        if (!a.caption || a.screen < 0) {
            covered[i] = true;
            continue;
        }
        std::vector<size_t> hiders;
        for (size_t j = i + 1; j < all.size() && !covered[i]; ++j) {
            const DrawnElement& b = all[j];
            if (!(b.solid || b.dims) || b.screen < 0 || overlapArea(a.shown, b.shown) <= 0.3f * area(a.shown))
                continue;
            // A page covers what lies beneath when it hides it: solid, or dark enough.
            const bool page = area(b.shown) >= kPageShare * area(w.window) && (b.solid || b.opacity >= kDimHides);
            const bool band = b.solid && b.shown.size.width >= kPageShare * w.window.size.width;
            if (b.plain) {
                covered[i] = b.screen != a.screen && (page || band);
                continue;
            }
            if (b.screen == a.screen) {
                // A picture drawn over a whole list frames it (nobody lays a solid one over a list).
                const bool frame = a.list.size.width > 0 && inside(a.list, b.box);
                if (b.solid && !frame)
                    hiders.push_back(j);
                continue;
            }
            // A bar that stands around the screens hides what lies under it; a page, or a band
            // across the window, covers the screens beneath it; another screen's lone picture
            // over a bar hides what it covers, over any other screen it covers it as a popup
            // covers the screen it opens on.
            if (screens[size_t(b.screen)].around) {
                if (b.solid)
                    hiders.push_back(j);
            } else if (page || band || !screens[size_t(a.screen)].around) {
                covered[i] = b.solid || page;
            } else if (b.solid) {
                hiders.push_back(j);
            }
        }
        if (covered[i])
            continue;
        for (size_t j : hiders)
            faults.push_back("caption hidden: " + where(a) + " \"" + a.text + "\" " + describe(a.shown) + " under " +
                             where(all[j]) + " " + describe(all[j].shown));
    }
    for (const auto& cut : w.cutCaptions)
        if (cut.first >= 0)
            faults.push_back(screenName(cut.first) + " " + cut.second);

    // ---- a dim layer across the window's width is as high as the window, or the screens beneath
    // show through above and below it as if nothing stood in front of them
    for (size_t i = 0; i < all.size(); ++i) {
        const DrawnElement& d = all[i];
        if (!d.dimLayer || d.screen < 0 || d.shown.size.width < kPageShare * w.window.size.width ||
            d.shown.size.height >= w.window.size.height - kSlack)
            continue;
        const bool hidden = std::any_of(all.begin() + long(i) + 1, all.end(), [&](const DrawnElement& b) {
            return b.screen != d.screen && b.solid && area(b.shown) >= kPageShare * area(w.window);
        });
        if (!hidden)
            faults.push_back("dim layer over a band: " + where(d) + " " + describe(d.shown) +
                             " dims only part of the window " + describe(w.window));
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const DrawnElement& a = all[i];
        if (!a.caption || covered[i])
            continue;
        if (zuz1000::INS_UISprite* widget = dynamic_cast<zuz1000::INS_UISprite*>(a.node))
            if (isPlaceholderText(a.text, widget->getUIName()))
                faults.push_back("placeholder shown: " + where(a) + " \"" + a.text + "\" " + describe(a.shown));
        if (a.designFigure)
            faults.push_back("design figure shown: " + where(a) + " \"" + a.text + "\" " + describe(a.shown));
        for (size_t j = i + 1; j < all.size(); ++j) {
            const DrawnElement& b = all[j];
            if (b.caption && !covered[j] &&
                intersects(a.shown, b.shown, 2.0f, 0.25f * std::min(a.shown.size.height, b.shown.size.height)))
                faults.push_back("captions over each other: " + where(a) + " \"" + a.text + "\" " + describe(a.shown) +
                                 " and " + where(b) + " \"" + b.text + "\" " + describe(b.shown));
        }
        for (const DrawnElement& b : all)
            if (b.button && b.screen == a.screen && b.screen >= 0 && intersects(a.shown, b.shown, 2.0f, 2.0f) &&
                !inside(a.shown, b.shown))
                faults.push_back("caption half on a button: " + where(a) + " \"" + a.text + "\" " + describe(a.shown) +
                                 " and " + where(b) + " " + describe(b.shown));
    }
    return faults;
}

} // namespace uigen
