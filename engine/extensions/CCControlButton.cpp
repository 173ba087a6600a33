/*
 * Implements a push button. Per-state tables map each control state to a title string, a title
 * color, a label node and a background sprite, and needsLayout picks the entries for the current
 * state, shows them and sizes the button around them. Lookups fall back to the normal state's
 * entry, so only CCControlStateNormal needs filling. Label and sprite entries are retained and
 * made children of the button, and each stays hidden until needsLayout shows it. Touch handlers
 * flip the pushed and highlighted flags and send control events through CCControl, and
 * setHighlighted also runs a short zoom.
 */
#include "CCControlButton.h"

#include <algorithm>

#include "CCActionInterval.h"
#include "CCLabelTTF.h"
#include "CCString.h"

namespace cocos2d {
namespace extension {

namespace {
// A highlight zooms the button from scale 1.0 to 1.1 over 0.05 seconds.
const float kZoomDuration = 0.05f;
const float kZoomScale = 1.1f;

// Stores obj for state, retaining it before the old entry is released. A null obj only removes the
// entry, so these tables never hold null. Storing the object that is already there returns at
// once, leaving its retain count unchanged.
template <class T>
void putRetained(std::map<CCControlState, T*>& table, CCControlState state, T* obj)
{
    auto it = table.find(state);
    if (it != table.end() && it->second == obj) return;
    if (obj) obj->retain();
    if (it != table.end()) {
        if (it->second) it->second->release();
        table.erase(it);
    }
    if (obj) table[state] = obj;
}

// Balances every retain made by putRetained; the destructor calls it for each retaining table.
template <class T>
void releaseAll(std::map<CCControlState, T*>& table)
{
    for (auto& kv : table)
        if (kv.second) kv.second->release();
    table.clear();
}

// The value for a state, else the normal state's, else the fallback.
template <class V>
V forState(const std::map<CCControlState, V>& table, CCControlState state, V fallback)
{
    auto it = table.find(state);
    // For example, getTitleForState(CCControlStateHighlighted) with only a normal title set
    // returns the normal title.
    if (it == table.end()) it = table.find(CCControlStateNormal);
    return it != table.end() ? it->second : fallback;
}

// Both casts return null for a node without the protocol; initialization requires a title label
// that has both.
CCLabelProtocol* asLabel(CCNode* n) { return dynamic_cast<CCLabelProtocol*>(n); }
CCRGBAProtocol* asRGBA(CCNode* n) { return dynamic_cast<CCRGBAProtocol*>(n); }
} // namespace

CCControlButton::CCControlButton() {}

CCControlButton::~CCControlButton()
{
    if (m_currentTitle) m_currentTitle->release();
    if (m_titleLabel) m_titleLabel->release();
    if (m_backgroundSprite) m_backgroundSprite->release();
    releaseAll(m_titleDispatchTable);
    releaseAll(m_titleLabelDispatchTable);
    releaseAll(m_backgroundSpriteDispatchTable);
}

CCControlButton* CCControlButton::create()
{
    CCControlButton* b = new CCControlButton();
    return ccAutoreleaseIfInit(b, b->init());
}

CCControlButton* CCControlButton::create(CCNode* label, CCScale9Sprite* backgroundSprite)
{
    CCControlButton* b = new CCControlButton();
    return ccAutoreleaseIfInit(b, b->initWithLabelAndBackgroundSprite(label, backgroundSprite));
}

CCControlButton* CCControlButton::create(std::string title, const char* fontName, float fontSize)
{
    CCControlButton* b = new CCControlButton();
    return ccAutoreleaseIfInit(b, b->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize));
}

CCControlButton* CCControlButton::create(CCScale9Sprite* sprite)
{
    CCControlButton* b = new CCControlButton();
    return ccAutoreleaseIfInit(b, b->initWithBackgroundSprite(sprite));
}

bool CCControlButton::init()
{
    // The default button has an empty 12-point label and an empty nine-slice background.
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12), CCScale9Sprite::create());
}

bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite)
{
    if (!CCControl::init()) return false;
    // Fails for a null label, for a label lacking either protocol, or for a null background.
    if (!label || !asLabel(label) || !asRGBA(label) || !backgroundSprite) {
        CCLog("[CCControlButton::initWithLabelAndBackgroundSprite] needs a label and a background");
        return false;
    }
    // Layout works from here on. Each setter below may lay out again, and the final needsLayout
    // call runs once every table is filled.
    m_parentInited = true;
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    setTouchEnabled(true);
    m_doesAdjustBackgroundImage = true;
    m_preferredSize = CCSizeZero;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));

    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);
    setColor(ccc3(255, 255, 255));
    setOpacity(255);
    setOpacityModifyRGB(true);

    // The label's current text and color seed the normal state, so a button built from an existing
    // label shows that text.
    const char* text = asLabel(label)->getString();
    setTitleForState(CCString::create(text ? text : ""), CCControlStateNormal);
    setTitleColorForState(asRGBA(label)->getColor(), CCControlStateNormal);
    setTitleLabelForState(label, CCControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);
    setLabelAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eState = CCControlStateNormal;
    needsLayout();
    return true;
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize)
{
    CCLabelTTF* label = CCLabelTTF::create(title.c_str(), fontName, fontSize);
    return initWithLabelAndBackgroundSprite(label, CCScale9Sprite::create());
}

bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* sprite)
{
    CCLabelTTF* label = CCLabelTTF::create("", "Arial", 30);
    return initWithLabelAndBackgroundSprite(label, sprite);
}

// Only swaps the retained pointer; the label's parent and visibility are handled by the per-state
// setters and needsLayout.
void CCControlButton::setTitleLabel(CCNode* label)
{
    if (label == m_titleLabel) return;
    ccSetRetained(m_titleLabel, label);
}

void CCControlButton::setBackgroundSprite(CCScale9Sprite* sprite)
{
    if (sprite == m_backgroundSprite) return;
    ccSetRetained(m_backgroundSprite, sprite);
}

// Margins pad the title on each side when the background follows the title, so marginH 10 adds 20
// to the width.
void CCControlButton::setMargins(int marginH, int marginV)
{
    m_marginV = static_cast<float>(marginV);
    m_marginH = static_cast<float>(marginH);
    needsLayout();
}

void CCControlButton::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    needsLayout();
}

void CCControlButton::setSelected(bool selected)
{
    CCControl::setSelected(selected);
    needsLayout();
}

void CCControlButton::setHighlighted(bool highlighted)
{
    CCControl::setHighlighted(highlighted);
    // The previous zoom is stopped first, so two scale actions never run on the button at once.
    stopActionByTag(kCCControlButtonZoomActionTag);
    needsLayout();
    if (m_zoomOnTouchDown) {
        // The button zooms only while highlighted, enabled and not selected; every other case
        // scales it back to 1.
        float scale = (isHighlighted() && isEnabled() && !isSelected()) ? kZoomScale : 1.0f;
        // No action when already there: an action holds the node until it ends.
        if (getScaleX() != scale || getScaleY() != scale) {
            CCAction* zoom = CCScaleTo::create(kZoomDuration, scale);
            zoom->setTag(kCCControlButtonZoomActionTag);
            runAction(zoom);
        }
    }
}

void CCControlButton::setAdjustBackgroundImage(bool adjust)
{
    m_doesAdjustBackgroundImage = adjust;
    needsLayout();
}

void CCControlButton::setPreferredSize(CCSize size)
{
    // A zero size makes the background follow the title again. Any other size is pushed to every
    // state's background, not just the shown one, and stops the background from following the
    // title.
    if (size.width == 0 && size.height == 0) {
        m_doesAdjustBackgroundImage = true;
    } else {
        m_doesAdjustBackgroundImage = false;
        for (auto& kv : m_backgroundSpriteDispatchTable) kv.second->setPreferredSize(size);
    }
    m_preferredSize = size;
    needsLayout();
}

void CCControlButton::setLabelAnchorPoint(CCPoint p)
{
    m_labelAnchorPoint = p;
    if (m_titleLabel) m_titleLabel->setAnchorPoint(p);
}

CCString* CCControlButton::getTitleForState(CCControlState state)
{
    return forState(m_titleDispatchTable, state, (CCString*)nullptr);
}

void CCControlButton::setTitleForState(CCString* title, CCControlState state)
{
    // A null title is stored as an empty string, so getTitleForState returns null only when
    // neither this state nor the normal state has a title.
    putRetained(m_titleDispatchTable, state, title ? title : CCString::create(""));
    // Only a change to the shown state needs a new layout; other states take effect when the state
    // changes.
    if (getState() == state) needsLayout();
}

void CCControlButton::setTitleForState(const char* title, CCControlState state)
{
    setTitleForState(CCString::create(title ? title : ""), state);
}

ccColor3B CCControlButton::getTitleColorForState(CCControlState state)
{
    return forState(m_titleColorDispatchTable, state, ccc3(255, 255, 255));
}

void CCControlButton::setTitleColorForState(ccColor3B color, CCControlState state)
{
    // Colors are plain values, so this table needs no retains.
    m_titleColorDispatchTable[state] = color;
    if (getState() == state) needsLayout();
}

CCNode* CCControlButton::getTitleLabelForState(CCControlState state)
{
    return forState(m_titleLabelDispatchTable, state, (CCNode*)nullptr);
}

void CCControlButton::setTitleLabelForState(CCNode* label, CCControlState state)
{
    if (!label) return;
    auto it = m_titleLabelDispatchTable.find(state);
    // The replaced label is detached only if this button still owns it. Detaching it before
    // putRetained releases it keeps it alive until it leaves the child list.
    if (it != m_titleLabelDispatchTable.end() && it->second != label && it->second->getParent() == this)
        removeChild(it->second, true);
    putRetained(m_titleLabelDispatchTable, state, label);
    // The label is hidden until needsLayout shows it as the current one. Z-order 1 keeps labels
    // above the backgrounds, which are added at the default order.
    label->setVisible(false);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (label->getParent() != this) addChild(label, 1);
    if (getState() == state) needsLayout();
}

void CCControlButton::setTitleTTFForState(const char* fontName, CCControlState state)
{
    // Rebuilds the state's label in another font, keeping its text and its font size; the size is
    // 12 if the current label is not a CCLabelTTF.
    CCString* title = getTitleForState(state);
    const char* text = title ? title->getCString() : "";
    CCLabelTTF* current = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    float size = current ? current->getFontSize() : 12.0f;
    setTitleLabelForState(CCLabelTTF::create(text, fontName, size), state);
}

const char* CCControlButton::getTitleTTFForState(CCControlState state)
{
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontName() : "";
}

void CCControlButton::setTitleTTFSizeForState(float size, CCControlState state)
{
    // Changes the label in place. A state without its own label therefore changes the normal
    // state's label through the fallback.
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    if (label) label->setFontSize(size);
    needsLayout();
}

float CCControlButton::getTitleTTFSizeForState(CCControlState state)
{
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontSize() : 0.0f;
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(CCControlState state)
{
    return forState(m_backgroundSpriteDispatchTable, state, (CCScale9Sprite*)nullptr);
}

void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state)
{
    if (!sprite) return;
    // oldPreferred is read before anything here changes m_preferredSize, so the test below holds
    // whenever a preferred size is set. The content size is first moved one point off, so
    // setPreferredSize starts from a different size.
    const CCSize oldPreferred = m_preferredSize;
    auto it = m_backgroundSpriteDispatchTable.find(state);
    if (it != m_backgroundSpriteDispatchTable.end() && it->second != sprite && it->second->getParent() == this)
        removeChild(it->second, true);
    putRetained(m_backgroundSpriteDispatchTable, state, sprite);
    sprite->setVisible(false);
    sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (sprite->getParent() != this) addChild(sprite);
    if (m_preferredSize.width != 0 || m_preferredSize.height != 0) {
        if (oldPreferred.width == m_preferredSize.width && oldPreferred.height == m_preferredSize.height)
            sprite->setContentSize(CCSize(oldPreferred.width + 1, oldPreferred.height + 1));
        sprite->setPreferredSize(m_preferredSize);
    }
    if (getState() == state) needsLayout();
}

void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* frame, CCControlState state)
{
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(frame);
    if (sprite) setBackgroundSpriteForState(sprite, state);
}

void CCControlButton::needsLayout()
{
    // Setters called during CCControl::init reach here before the tables and label exist; this
    // check skips those calls.
    if (!m_parentInited) return;
    // The state follows the flags; selection wins over everything else.
    if (isSelected()) m_eState = CCControlStateSelected;
    else if (!isEnabled()) m_eState = CCControlStateDisabled;
    else if (isHighlighted()) m_eState = CCControlStateHighlighted;
    else m_eState = CCControlStateNormal;

    // The outgoing label and background are hidden before being swapped for the new state's, so
    // only one of each stays visible.
    if (m_titleLabel) m_titleLabel->setVisible(false);
    if (m_backgroundSprite) m_backgroundSprite->setVisible(false);
    setLabelAnchorPoint(m_labelAnchorPoint);

    CCString* title = getTitleForState(m_eState);
    // The title is retained here so it stays valid even if the table entry is replaced.
    ccSetRetained(m_currentTitle, title);
    m_currentTitleColor = getTitleColorForState(m_eState);
    setTitleLabel(getTitleLabelForState(m_eState));

    if (CCLabelProtocol* l = asLabel(m_titleLabel)) l->setString(m_currentTitle ? m_currentTitle->getCString() : "");
    if (CCRGBAProtocol* c = asRGBA(m_titleLabel)) c->setColor(m_currentTitleColor);
    if (m_titleLabel) m_titleLabel->setPosition(CCPoint(getContentSize().width / 2, getContentSize().height / 2));

    setBackgroundSprite(getBackgroundSpriteForState(m_eState));
    if (m_backgroundSprite)
        m_backgroundSprite->setPosition(CCPoint(getContentSize().width / 2, getContentSize().height / 2));

    CCSize titleSize;
    // The title size is taken from the label's bounding box in the button's space.
    if (m_titleLabel) {
        CCRect bb = m_titleLabel->boundingBox();
        titleSize = bb.size;
    }
    // For example, an 80x20 title with marginH 10 and marginV 5 gives a 100x30 background.
    if (m_doesAdjustBackgroundImage) {
        if (m_backgroundSprite)
            m_backgroundSprite->setContentSize(CCSize(titleSize.width + m_marginH * 2, titleSize.height + m_marginV * 2));
    } else if (m_backgroundSprite) {
        // A preferred size that is zero or less on either axis takes that axis from the title.
        CCSize preferred = m_backgroundSprite->getPreferredSize();
        if (preferred.width <= 0) preferred.width = titleSize.width;
        if (preferred.height <= 0) preferred.height = titleSize.height;
        m_backgroundSprite->setContentSize(preferred);
    }

    // The content size is the union of both boxes, so a 100x30 background centred on an 80x20
    // title gives 100x30.
    CCRect rectTitle = m_titleLabel ? m_titleLabel->boundingBox() : CCRectZero;
    CCRect rectBackground = m_backgroundSprite ? m_backgroundSprite->boundingBox() : CCRectZero;
    float minX = std::min(rectTitle.getMinX(), rectBackground.getMinX());
    float minY = std::min(rectTitle.getMinY(), rectBackground.getMinY());
    float maxX = std::max(rectTitle.getMaxX(), rectBackground.getMaxX());
    float maxY = std::max(rectTitle.getMaxY(), rectBackground.getMaxY());
    // Without a label, the zero rectangle would pull the union to the origin, so only the
    // background counts.
    if (!m_titleLabel) {
        minX = rectBackground.getMinX();
        minY = rectBackground.getMinY();
        maxX = rectBackground.getMaxX();
        maxY = rectBackground.getMaxY();
    }
    // The explicit CCControl:: qualification bypasses any setContentSize override on the button.
    CCControl::setContentSize(CCSize(maxX - minX, maxY - minY));

    // Both nodes are centred again because their earlier positions used the old content size.
    const CCPoint centre(getContentSize().width / 2, getContentSize().height / 2);
    if (m_titleLabel) {
        m_titleLabel->setPosition(centre);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(centre);
        m_backgroundSprite->setVisible(true);
    }
}

bool CCControlButton::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    // Returning false declines the touch, so no moved or ended calls follow for it. Accepting it
    // requires the touch inside, the button enabled, and the button and every ancestor visible.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
    m_isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

void CCControlButton::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    // A disabled, unpushed or selected button only drops its highlight and sends no event.
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    // Four cases follow from inside times highlighted. A finger sliding out while highlighted
    // unhighlights the button and sends DragExit, and moving further outside sends DragOutside.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    } else if (inside && isHighlighted()) {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else if (!inside && isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
}

void CCControlButton::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    // The highlight is dropped before the event is sent, so handlers see the unhighlighted state.
    m_isPushed = false;
    setHighlighted(false);
    // Where the finger lifts decides between TouchUpInside and TouchUpOutside.
    sendActionsForControlEvents(isTouchInside(touch) ? CCControlEventTouchUpInside : CCControlEventTouchUpOutside);
}

void CCControlButton::ccTouchCancelled(CCTouch*, CCEvent*)
{
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
}

void CCControlButton::setOpacity(GLubyte opacity)
{
    CCControl::setOpacity(opacity);
    // Every state's background gets the opacity, so switching state keeps it; setColor below does
    // the same for color.
    for (auto& kv : m_backgroundSpriteDispatchTable) kv.second->setOpacity(opacity);
}

void CCControlButton::setColor(const ccColor3B& color)
{
    CCControl::setColor(color);
    for (auto& kv : m_backgroundSpriteDispatchTable) kv.second->setColor(color);
}

} // namespace extension
} // namespace cocos2d
