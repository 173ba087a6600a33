#ifndef KAV_CCLABELBMFONT_H
#define KAV_CCLABELBMFONT_H

#include <string>

#include "CCProtocols.h"
#include "CCSpriteBatchNode.h"

namespace cocos2d {

class CCBMFontConfiguration;

// A label drawn from a bitmap font (".fnt" text file plus its page image). Each character
// is a child sprite tagged with its index in the string.
class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
public:
    CCLabelBMFont();
    virtual ~CCLabelBMFont();

    CREATE_FUNC(CCLabelBMFont)
    // Null when the font file or its page image cannot be loaded.
    static CCLabelBMFont* create(const char* str, const char* fntFile);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, CCTextAlignment alignment);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                 CCPoint imageOffset);

    virtual bool init();
    bool initWithString(const char* str, const char* fntFile, float width = -1,
                        CCTextAlignment alignment = kCCTextAlignmentLeft, CCPoint imageOffset = CCPoint(0, 0));

    virtual void setString(const char* newString);
    virtual void setString(const char* newString, bool needUpdateLabel);
    virtual const char* getString();
    void setCString(const char* label) { setString(label); }

    // Extra space after each character; the advance grows by the gap minus 4, cut to a whole number.
    void setCharGap(float gap);
    float getCharGap() const { return m_fCharGap; }

    void setAlignment(CCTextAlignment alignment);
    void setWidth(float width);
    const char* getFntFile() { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }

    virtual void setAnchorPoint(const CCPoint& var);

    // CCRGBAProtocol
    virtual void setColor(const ccColor3B& color);
    virtual const ccColor3B& getColor();
    virtual const ccColor3B& getDisplayedColor();
    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void setOpacityModifyRGB(bool isOpacityModifyRGB);
    virtual bool isOpacityModifyRGB();
    virtual bool isCascadeColorEnabled() { return m_bCascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool e) { m_bCascadeColorEnabled = e; }
    virtual bool isCascadeOpacityEnabled() { return m_bCascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool e) { m_bCascadeOpacityEnabled = e; }
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);

    void createFontChars();

protected:
    void applyColourToChildren();

    std::string m_sInitialString;
    std::string m_sFntFile;
    CCBMFontConfiguration* m_pConfiguration = nullptr;
    CCTextAlignment m_pAlignment = kCCTextAlignmentLeft;
    float m_fWidth = -1;
    CCPoint m_tImageOffset;
    float m_fCharGap = 0;
    bool m_bIsOpacityModifyRGB = false;
    ccColor3B m_tDisplayedColor;
    ccColor3B m_tRealColor;
    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    bool m_bCascadeColorEnabled = true;
    bool m_bCascadeOpacityEnabled = true;
};

} // namespace cocos2d

#endif
