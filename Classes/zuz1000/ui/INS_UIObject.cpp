/*
 * Builds widgets from the named attribute sets of a layout loaded through the layout cache. Each
 * keyed builder finds its set with lookUp and forwards the set's fields to the matching explicit
 * builder. That builder creates the widget autoreleased, names it, anchors and positions it and,
 * for some kinds, applies scale and alpha through setCommonAttribute. Frames for images and button
 * states come from the layout's sprite-frame map. m_assets must be set, by initUI or initUIAssets,
 * before any builder can succeed.
 */
#include "INS_UIObject.h"

#include "CCLog.h"
#include "CCSpriteFrame.h"
#include "INS_Button.h"
#include "INS_ControlButton.h"
#include "INS_Image.h"
#include "INS_Label.h"
#include "INS_TextInput.h"
#include "INS_UIAssetsCache.h"
#include "INS_UILoader.h"
#include "ToolsFun.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace zuz1000 {

namespace {

void wrongAssets()
{
    CCLog("wrong ui assets.");
}

} // namespace

const char* const INS_UIObject::kLabelFont = "fonts/FZDaHei-B02S.TTF";

int INS_UIObject::alignmentOf(const std::string& textAlign)
{
    // The match is case-sensitive: "Center" yields 0.
    if (textAlign == "center")
        return 1;
    if (textAlign == "right")
        return 2;
    return 0;
}

const INS_UIAttribute* INS_UIObject::lookUp(const std::string& key)
{
    if (!m_assets || !m_assets->getUIAttributeMap()) {
        wrongAssets();
        return nullptr;
    }
    const INS_UIAttribute& set = m_assets->getUIAttributeMap()->getUIAttribute(key);
    // A set with an empty name counts as absent. The returned pointer refers into the attribute
    // map, so it stays valid only while those assets do.
    if (set.name.empty()) {
        wrongAssets();
        return nullptr;
    }
    return &set;
}

INS_Image* INS_UIObject::createImage(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createImage(a->name, a->assetsID, a->x, a->y, a->width, a->height, a->scaleX, a->scaleY, a->alpha)
             : nullptr;
}

// width and height are not used; the image takes its size from its sprite frame.
INS_Image* INS_UIObject::createImage(std::string name, std::string frameName, float x, float y, float width,
                                     float height, float scaleX, float scaleY, float alpha)
{
    INS_UISpriteFrameMap* frames = m_assets ? m_assets->getUISpriteFrameMap() : nullptr;
    CCSpriteFrame* frame = frames ? frames->getSpriteFrame(frameName) : nullptr;
    if (!frame) {
        wrongAssets();
        return nullptr;
    }
    INS_Image* image = new INS_Image();
    // The object was never autoreleased, so a failed init deletes it directly.
    if (!image->initWithSpriteFrame(frame)) {
        delete image;
        wrongAssets();
        return nullptr;
    }
    image->autorelease();
    image->setUIName(name);
    // The anchor is at the lower-left, so x and y from the layout are the widget's bottom-left
    // corner.
    image->setAnchorPoint(CCPoint(0, 0));
    image->setPosition(CCPoint(x, y));
    setCommonAttribute(image, scaleX, scaleY, alpha);
    return image;
}

INS_ColorImage* INS_UIObject::createColorImage(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createColorImage(a->name, a->color, a->x, a->y, a->width, a->height, a->scaleX, a->scaleY, a->alpha)
             : nullptr;
}

INS_ColorImage* INS_UIObject::createColorImage(std::string name, unsigned int color, float x, float y, float width,
                                               float height, float scaleX, float scaleY, float alpha)
{
    // color goes to INS_ColorImage::create as given, and a null from it is passed on without a
    // log.
    INS_ColorImage* image = INS_ColorImage::create(color, width, height);
    if (!image)
        return nullptr;
    image->setUIName(name);
    image->setAnchorPoint(CCPoint(0, 0));
    image->setPosition(CCPoint(x, y));
    setCommonAttribute(image, 1.0f, 1.0f, alpha); // colour images are never scaled
    return image;
}

INS_Button* INS_UIObject::createButton(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createButton(a->name, a->x, a->y, a->width, a->height, a->scaleX, a->scaleY, a->alpha,
                            a->upStateAssetsID, a->downStateAssetsID, a->disabledStateAssetsID,
                            a->selectedStateAssetsID)
             : nullptr;
}

INS_Button* INS_UIObject::createButton(std::string name, float x, float y, float width, float height, float scaleX,
                                       float scaleY, float alpha, std::string up, std::string down,
                                       std::string disabled, std::string selected)
{
    // The up frame is looked up before the button is made, so when it is missing there is nothing
    // to clean up.
    CCScale9Sprite* normal = createScale9Sprite(up);
    if (!normal) {
        wrongAssets();
        return nullptr;
    }
    INS_Button* button = INS_Button::create();
    if (!button)
        return nullptr;
    button->setUIName(name);
    button->setPreferredSize(CCSize(width, height));
    button->setBackgroundSpriteForState(normal, CCControlStateNormal);
    if (CCScale9Sprite* s = createScale9Sprite(down))
        button->setBackgroundSpriteForState(s, CCControlStateHighlighted);
    if (CCScale9Sprite* s = createScale9Sprite(disabled))
        button->setBackgroundSpriteForState(s, CCControlStateDisabled);
    if (CCScale9Sprite* s = createScale9Sprite(selected))
        button->setBackgroundSpriteForState(s, CCControlStateSelected);
    // Unlike the other builders, the button is not re-anchored and is placed at its box centre: x
    // = 10 and width = 100 give cx = 60. The sums are done in double and narrowed once.
    const double cx = static_cast<double>(x) + static_cast<double>(width) * 0.5;
    const double cy = static_cast<double>(y) + static_cast<double>(height) * 0.5;
    button->setPosition(CCPoint(static_cast<float>(cx), static_cast<float>(cy)));
    setCommonAttribute(button, scaleX, scaleY, alpha);
    return button;
}

INS_UILoader* INS_UIObject::createUILoader(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createUILoader(a->name, a->x, a->y, a->width, a->height, a->alpha) : nullptr;
}

INS_UILoader* INS_UIObject::createUILoader(std::string name, float x, float y, float width, float height,
                                           float alpha)
{
    // The box size is truncated to int: 99.7 gives 99.
    INS_UILoader* loader = INS_UILoader::createWithSize(static_cast<int>(width), static_cast<int>(height));
    loader->setUIName(name);
    loader->setPosition(CCPoint(x, y));
    loader->setAnchorPoint(CCPoint(0, 0));
    // Scale is fixed at 1 so the loader box keeps its layout size; only alpha comes from the set.
    setCommonAttribute(loader, 1.0f, 1.0f, alpha);
    return loader;
}

INS_Label* INS_UIObject::createUILabel(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createUILabel(a->name, a->x, a->y, a->width, a->height, a->color, a->text, a->fontSize, a->textAlign)
             : nullptr;
}

INS_Label* INS_UIObject::createUILabel(std::string name, float x, float y, float width, float height,
                                       unsigned int color, std::string text, int fontSize, std::string textAlign)
{
    // The alignment index is cast straight to the engine's text alignment, relying on 0, 1 and 2
    // meaning left, centre and right there.
    INS_Label* label = INS_Label::create(text.c_str(), kLabelFont, static_cast<float>(fontSize),
                                         CCSize(width, height),
                                         static_cast<CCTextAlignment>(alignmentOf(textAlign)));
    if (!label)
        return nullptr;
    label->setUIName(name);
    // Labels and text inputs take their colour from the set but get no scale or alpha.
    label->setColor(ccc3BInt(color));
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(x, y));
    return label;
}

INS_TextInput* INS_UIObject::createUITextInput(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createUITextInput(a->name, a->x, a->y, a->width, a->height, a->color, a->text, a->fontSize,
                                 a->textAlign)
             : nullptr;
}

INS_TextInput* INS_UIObject::createUITextInput(std::string name, float x, float y, float width, float height,
                                               unsigned int color, std::string text, int fontSize,
                                               std::string textAlign)
{
    INS_TextInput* input = INS_TextInput::createWithSize(CCSize(width, height));
    if (!input)
        return nullptr;
    input->setUIName(name);
    input->setText(text.c_str());
    input->setFontSize(fontSize);
    input->setFontColor(ccc3BInt(color));
    input->setAnchorPoint(CCPoint(0, 0));
    input->setPosition(CCPoint(x, y));
    return input;
}

INS_ImageLabel* INS_UIObject::createImageLabel(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createImageLabel(a->name, a->x, a->y, a->width, a->height, a->fontName, a->text, a->textAlign,
                                a->charGap)
             : nullptr;
}

INS_ImageLabel* INS_UIObject::createImageLabel(std::string name, float x, float y, float width, float height,
                                               std::string fontFile, std::string text, std::string textAlign,
                                               float charGap)
{
    // No font file means no label, and unlike a missing frame this returns null without logging.
    if (fontFile.empty())
        return nullptr;
    INS_ImageLabel* label = new INS_ImageLabel();
    label->init();
    label->autorelease();
    // Alignment is set first so that it is already in place when initWithString runs.
    label->setAlignment(alignmentOf(textAlign));
    label->initWithString(fontFile, text, static_cast<int>(width), static_cast<int>(height), charGap);
    label->setUIName(name);
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(x, y));
    return label;
}

INS_ControlButton* INS_UIObject::createControlButton(std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    return a ? createControlButton(a->name, a->x, a->y, a->width, a->height) : nullptr;
}

INS_ControlButton* INS_UIObject::createControlButton(std::string name, float x, float y, float width, float height)
{
    // Only the box is applied; no scale or alpha is set.
    INS_ControlButton* b = INS_ControlButton::createWithSize(width, height);
    b->setUIName(name);
    b->setAnchorPoint(CCPoint(0, 0));
    b->setPosition(CCPoint(x, y));
    return b;
}

void INS_UIObject::setUIContainerAttribute(INS_UIContainer* container, std::string key)
{
    const INS_UIAttribute* a = lookUp(key);
    if (a)
        setUIContainerAttribute(container, a->name, a->x, a->y, a->width, a->height, a->scaleX, a->scaleY,
                                a->alpha);
}

void INS_UIObject::setUIContainerAttribute(INS_UIContainer* container, std::string name, float x, float y,
                                           float width, float height, float scaleX, float scaleY, float alpha)
{
    if (!container)
        return;
    container->setUIName(name);
    // The container is resized to the set's box, unlike images, which take their size from their
    // frame.
    container->setContentSize(CCSize(width, height));
    container->setAnchorPoint(CCPoint(0, 0));
    container->setPosition(CCPoint(x, y));
    setCommonAttribute(container, scaleX, scaleY, alpha);
}

CCScale9Sprite* INS_UIObject::createScale9Sprite(std::string frameName)
{
    // Returns null for an empty or unknown frame name without logging, which lets createButton
    // treat its other states as optional.
    INS_UISpriteFrameMap* frames = m_assets ? m_assets->getUISpriteFrameMap() : nullptr;
    CCSpriteFrame* frame = frames ? frames->getSpriteFrame(frameName) : nullptr;
    return frame ? CCScale9Sprite::createWithSpriteFrame(frame) : nullptr;
}

void INS_UIObject::setCommonAttribute(CCNode* node, float scaleX, float scaleY, float alpha)
{
    if (!node)
        return;
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    // Plain engine nodes get scale only; alpha needs the widget mix-in.
    INS_UISprite* widget = dynamic_cast<INS_UISprite*>(node);
    if (!widget)
        return;
    // Containers go through setContainerAlpha so that children already added are lowered too.
    if (INS_UIContainer* c = dynamic_cast<INS_UIContainer*>(node))
        setContainerAlpha(c, alpha);
    else
        widget->initAlpha(alpha);
}

void INS_UIObject::setContainerAlpha(INS_UIContainer* container, float alpha)
{
    // An alpha of 1 or more returns before anything changes, since initAlpha could lower nothing
    // then. Only direct children are touched: alpha 0.5 caps the container and each widget child
    // at opacity 127, while grandchildren keep theirs.
    if (!container || alpha >= 1.0f)
        return;
    container->initAlpha(alpha);
    CCArray* children = container->getChildren();
    if (!children)
        return;
    for (unsigned int i = 0; i < children->count(); ++i)
        if (INS_UISprite* w = dynamic_cast<INS_UISprite*>(children->objectAtIndex(i)))
            w->initAlpha(alpha);
}

void INS_UINode::initUI(std::string dir, std::string file)
{
    // The file name is kept even when loading fails, and in that case size and position stay
    // unchanged.
    m_fileName = file;
    // The cache keys by file name alone, so a file already loaded from another dir returns the
    // earlier assets.
    m_assets = INS_UIAssetsCache::sharedDirector()->createUIAssets(dir, file);
    if (!m_assets)
        return;
    // The layout's width, height, x and y become this node's content size and position; the anchor
    // is left as it is.
    setContentSize(CCSize(static_cast<float>(m_assets->getWidth()), static_cast<float>(m_assets->getHeight())));
    setPosition(CCPoint(static_cast<float>(m_assets->getX()), static_cast<float>(m_assets->getY())));
}

} // namespace zuz1000
