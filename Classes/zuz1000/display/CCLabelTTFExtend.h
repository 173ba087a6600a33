#ifndef KAV_CCLABELTTFEXTEND_H
#define KAV_CCLABELTTFEXTEND_H

#include "CCDrawNode.h"
#include "CCLabelTTF.h"

// A TTF label that can underline its text (the rich text's links and buttons).
class CCLabelTTFExtend : public cocos2d::CCLabelTTF {
public:
    CCLabelTTFExtend();
    virtual ~CCLabelTTFExtend();

    static CCLabelTTFExtend* create();
    // No dimensions: the label takes the text's size.
    static CCLabelTTFExtend* create(const char* text, const char* font, float size);
    static CCLabelTTFExtend* create(const char* text, const char* font, float size, const cocos2d::CCSize& dimensions,
                                    cocos2d::CCTextAlignment hAlignment,
                                    cocos2d::CCVerticalTextAlignment vAlignment);

    // Shows a one-point line under the text in that colour, redrawn at every setString.
    void enableUnderline(const cocos2d::ccColor4F& color);
    virtual void setString(const char* text);

    cocos2d::CCDrawNode* getUnderline() const { return m_underline; }
    const cocos2d::ccColor4F& getUnderlineColor() const { return m_underlineColor; }

private:
    void drawUnderline();

    cocos2d::CCDrawNode* m_underline = nullptr;
    cocos2d::ccColor4F m_underlineColor = { 0, 0, 0, 0 };
};

#endif
