#include "UILayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "CCLabelBMFont.h"
#include "CCTextRaster.h"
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
    int order = 0;       // drawing order, later on top
    bool caption = false;
    bool button = false;
    bool solid = false;  // an opaque picture or colour that hides what lies under it
};

// A point of rounding either way is no fault.
const float kSlack = 1.0f;
// Anchor points are tiny colour squares; nothing drawn on purpose is this small.
const float kMarkerSize = 12.0f;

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
    return w && !w->getUIName().empty() ? w->getUIName() : "?";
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

struct Walker {
    CCNode* root;
    std::vector<DrawnElement> out;
    std::vector<std::string> cutCaptions;
    int order = 0;

    void visit(CCNode* node, const std::string& path)
    {
        if (!node->isVisible() || node->getScaleX() == 0.0f || node->getScaleY() == 0.0f)
            return;
        std::vector<CCNode*> children = childrenInDrawOrder(node);
        auto it = children.begin();
        for (; it != children.end() && (*it)->getZOrder() < 0; ++it)
            visit(*it, path + "/" + nameOf(*it));
        self(node, path);
        // A button's own pictures and a label's glyphs are parts of it, not elements.
        if (dynamic_cast<zuz1000::INS_Button*>(node) || dynamic_cast<zuz1000::INS_ImageLabel*>(node) ||
            dynamic_cast<zuz1000::INS_TextInput*>(node))
            return;
        for (; it != children.end(); ++it)
            visit(*it, path + "/" + nameOf(*it));
    }

    void self(CCNode* node, const std::string& path)
    {
        if (node == root || dynamic_cast<zuz1000::INS_UISprite*>(node) == nullptr)
            return;
        DrawnElement e;
        e.node = node;
        e.path = path.substr(1);
        e.order = order++;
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
            if (cut)
                cutCaptions.push_back(e.path + " \"" + e.text + "\" does not fit its label's box " +
                                      describe(boxIn(node, root, local)));
        } else if (zuz1000::INS_ImageLabel* il = dynamic_cast<zuz1000::INS_ImageLabel*>(node)) {
            e.text = il->getString();
            CCLabelBMFont* glyphs = il->getLabel();
            if (e.text.empty() || glyphs == nullptr)
                return;
            e.box = boxIn(glyphs, root, CCRect(0, 0, glyphs->getContentSize().width, glyphs->getContentSize().height));
            e.caption = true;
        } else if (zuz1000::INS_TextInput* input = dynamic_cast<zuz1000::INS_TextInput*>(node)) {
            e.text = input->getText();
            e.box = boxIn(node, root, local);
            e.caption = !e.text.empty();
        } else if (dynamic_cast<zuz1000::INS_Button*>(node)) {
            e.box = boxIn(node, root, local);
            e.button = true;
            e.solid = opacity >= 128;
        } else if (dynamic_cast<zuz1000::INS_ColorImage*>(node)) {
            e.box = boxIn(node, root, local);
            // Tap areas are colour images of next to no alpha.
            if (opacity < 8)
                return;
            e.solid = opacity >= 200;
        } else if (zuz1000::INS_Image* image = dynamic_cast<zuz1000::INS_Image*>(node)) {
            if (image->getTexture() == nullptr)
                return;
            e.box = boxIn(node, root, local);
            e.solid = opacity >= 200;
        } else {
            return; // containers, loaders and tap areas draw nothing of their own
        }
        if (e.box.size.width <= 0 || e.box.size.height <= 0)
            return;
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
    std::vector<std::string> faults = w.cutCaptions;
    const CCRect screen(0, 0, size.width, size.height);
    const std::vector<DrawnElement>& all = w.out;
    for (const DrawnElement& e : all) {
        if (!inside(e.box, screen))
            faults.push_back(e.path + " " + describe(e.box) + " is drawn outside the layout's " +
                             describe(screen));
        if (dynamic_cast<zuz1000::INS_ColorImage*>(e.node) && e.box.size.width <= kMarkerSize &&
            e.box.size.height <= kMarkerSize)
            faults.push_back(e.path + " " + describe(e.box) + " is a marker square that is drawn");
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

} // namespace uigen
