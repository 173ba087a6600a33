#ifndef ZUZ1000_INS_LABEL_H
#define ZUZ1000_INS_LABEL_H

#include <string>

#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCSprite.h"
#include "INS_UISprite.h"

namespace zuz1000 {

// TTF label, text at the top of its box.
class INS_Label : public INS_UISprite, public cocos2d::CCLabelTTF {
public:
    // Null when the engine refuses the font or the text.
    static INS_Label* create(const char* text, const char* fontFile, float fontSize,
                             const cocos2d::CCSize& dimensions, cocos2d::CCTextAlignment align);
    static INS_Label* create();
    using cocos2d::CCLabelTTF::setString;
    void setString(std::string text) { cocos2d::CCLabelTTF::setString(text.c_str()); }
};

// A box of fixed size holding one bitmap-font label, aligned inside it.
class INS_ImageLabel : public INS_UISprite, public INS_UIBaseNode {
public:
    enum { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    static INS_ImageLabel* create(std::string text, std::string fontFile, int width, int height, float charGap);
    void initWithString(std::string fontFile, std::string text, int width, int height, float charGap);

    void setString(std::string text);
    std::string getString() const;
    void alignImageLabelBMF();
    // The glyph with the smallest x (only x below 100000 counts), or null.
    cocos2d::CCSprite* getFirstBMFSprite();

    int getAlignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    cocos2d::CCLabelBMFont* getLabel() const { return m_label; }

private:
    cocos2d::CCLabelBMFont* m_label = nullptr;
    int m_alignment = kAlignLeft;
};

} // namespace zuz1000

#endif
