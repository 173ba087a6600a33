#ifndef KAV_CCLABELTTF_H
#define KAV_CCLABELTTF_H

#include <string>

#include "CCProtocols.h"
#include "CCSprite.h"

namespace cocos2d {

// A text label rendered with FreeType into its own texture (named "CCLabelTTF:" + text).
// Fonts the bundle lacks fall back to the installed CJK font. With dimensions the text
// wraps at the width and is aligned inside the box; without, the label takes the text's size.
class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    CCLabelTTF();
    virtual ~CCLabelTTF();

    CREATE_FUNC(CCLabelTTF)
    // Null when no font can draw the text.
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    virtual bool init();
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    virtual void setString(const char* label);
    virtual const char* getString();

    CCTextAlignment getHorizontalAlignment() { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment verticalAlignment);
    CCSize getDimensions() { return m_tDimensions; }
    void setDimensions(const CCSize& dim);
    float getFontSize() { return m_fFontSize; }
    void setFontSize(float fontSize);
    const char* getFontName() { return m_pFontName.c_str(); }
    void setFontName(const char* fontName);

protected:
    bool updateTexture();

    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
    std::string m_pFontName;
    float m_fFontSize = 0;
    std::string m_string;
};

} // namespace cocos2d

#endif
