// A button with a title label and a nine-slice background per state.
#ifndef KAV_CC_CONTROL_BUTTON_H
#define KAV_CC_CONTROL_BUTTON_H

#include <map>
#include <string>

#include "CCControl.h"
#include "CCScale9Sprite.h"
#include "CCString.h"

namespace cocos2d {
namespace extension {

// Tag of the scale action run while the button is pressed.
enum { kCCControlButtonZoomActionTag = 0xCCCB0001 };

// Keeps per-state titles, title colours, labels and backgrounds in the tables below, with the
// current title and colour held apart. CCEditBox builds on it through initWithBackgroundSprite and
// ccTouchBegan.
class CCControlButton : public CCControl {
public:
    CCControlButton();
    virtual ~CCControlButton();

    // Empty title, empty nine-slice background, centred anchor, zoom on.
    static CCControlButton* create();
    static CCControlButton* create(CCNode* label, CCScale9Sprite* backgroundSprite);
    static CCControlButton* create(std::string title, const char* fontName, float fontSize);
    static CCControlButton* create(CCScale9Sprite* sprite);

    virtual bool init();
    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    // CCEditBox calls this first in its own init and gives up when it returns false.
    virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);

    virtual void needsLayout();
    virtual void setEnabled(bool enabled);
    virtual void setSelected(bool selected);
    virtual void setHighlighted(bool highlighted);

    virtual CCString* getTitleForState(CCControlState state);
    virtual void setTitleForState(CCString* title, CCControlState state);
    // Not virtual, so subclasses can override only the CCString* form.
    void setTitleForState(const char* title, CCControlState state);
    virtual ccColor3B getTitleColorForState(CCControlState state);
    virtual void setTitleColorForState(ccColor3B color, CCControlState state);
    virtual CCNode* getTitleLabelForState(CCControlState state);
    virtual void setTitleLabelForState(CCNode* label, CCControlState state);
    virtual void setTitleTTFForState(const char* fontName, CCControlState state);
    virtual const char* getTitleTTFForState(CCControlState state);
    virtual void setTitleTTFSizeForState(float size, CCControlState state);
    virtual float getTitleTTFSizeForState(CCControlState state);
    virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
    virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
    virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* frame, CCControlState state);

    // Returns the stored pointer without taking a reference.
    CCNode* getTitleLabel() const { return m_titleLabel; }
    void setTitleLabel(CCNode* label);
    CCScale9Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    void setBackgroundSprite(CCScale9Sprite* sprite);
    CCSize getPreferredSize() const { return m_preferredSize; }
    void setPreferredSize(CCSize size);
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    // Only stores the flag. CCEditBox turns it off right after init so the box does not scale
    // while pressed.
    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool doesAdjustBackgroundImage() const { return m_doesAdjustBackgroundImage; }
    void setAdjustBackgroundImage(bool adjust);
    CCPoint getLabelAnchorPoint() const { return m_labelAnchorPoint; }
    void setLabelAnchorPoint(CCPoint p);
    bool isPushed() const { return m_isPushed; }
    // Returns the horizontal margin truncated toward zero, for example 24.7 gives 24.
    int getHorizontalOrigin() const { return static_cast<int>(m_marginH); }
    // Returns the vertical margin truncated the same way.
    int getVerticalMargin() const { return static_cast<int>(m_marginV); }
    void setMargins(int marginH, int marginV);
    CCString* getCurrentTitle() const { return m_currentTitle; }
    ccColor3B getCurrentTitleColor() const { return m_currentTitleColor; }

    // CCEditBox::ccTouchBegan falls back to this handler unless it is editing and the touch lands
    // outside the box.
    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event);
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event);

    virtual void setOpacity(GLubyte opacity);
    virtual void setColor(const ccColor3B& color);

protected:
    // The pushed flag: a touch that began on the button is held.
    bool m_isPushed = false;
    bool m_parentInited = false;
    CCString* m_currentTitle = nullptr;
    // The current title colour starts white.
    ccColor3B m_currentTitleColor = {255, 255, 255};
    bool m_doesAdjustBackgroundImage = true;
    CCNode* m_titleLabel = nullptr;
    CCScale9Sprite* m_backgroundSprite = nullptr;
    // Default-constructed; CCEditBox sets it to the box size through setPreferredSize.
    CCSize m_preferredSize;
    bool m_zoomOnTouchDown = false; // on once initialised
    // The title label anchor starts centred.
    CCPoint m_labelAnchorPoint{0.5f, 0.5f};
    // The margins are stored as float, but setMargins takes ints and the getters return ints. The
    // defaults are 12 vertical and 24 horizontal.
    float m_marginV = 12;
    float m_marginH = 24;

    // Per-state tables; each holds one reference to its objects.
    std::map<CCControlState, CCString*> m_titleDispatchTable;
    // This table holds plain colour values, so it keeps no references.
    std::map<CCControlState, ccColor3B> m_titleColorDispatchTable;
    std::map<CCControlState, CCNode*> m_titleLabelDispatchTable;
    std::map<CCControlState, CCScale9Sprite*> m_backgroundSpriteDispatchTable;
};

} // namespace extension
} // namespace cocos2d

#endif
