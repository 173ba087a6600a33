#ifndef ZUZ1000_INS_UIOBJECT_H
#define ZUZ1000_INS_UIOBJECT_H

#include <string>

#include "CCScale9Sprite.h"
#include "INS_UIAssets.h"
#include "INS_UIContainer.h"

namespace zuz1000 {

class INS_Image;
class INS_ColorImage;
class INS_Button;
class INS_UILoader;
class INS_Label;
class INS_ImageLabel;
class INS_TextInput;
class INS_ControlButton;

// A layout object: builds widgets from the attribute sets of its layout.
// Builders never add what they make; the caller does (null adds nothing).
// A key the layout lacks, a set without a name or a missing frame logs
// "wrong ui assets." and yields null.
class INS_UIObject : public INS_UIContainer {
public:
    // The font every layout label uses.
    static const char* const kLabelFont;

    // Not retained: the layout cache owns the assets.
    void initUIAssets(INS_UIAssets* assets) { m_assets = assets; }
    INS_UIAssets* getUIAssets() const { return m_assets; }

    INS_Image* createImage(std::string key);
    INS_ColorImage* createColorImage(std::string key);
    INS_Button* createButton(std::string key);
    INS_UILoader* createUILoader(std::string key);
    INS_Label* createUILabel(std::string key);
    INS_ImageLabel* createImageLabel(std::string key);
    INS_TextInput* createUITextInput(std::string key);
    INS_ControlButton* createControlButton(std::string key);
    void setUIContainerAttribute(INS_UIContainer* container, std::string key);

    INS_Image* createImage(std::string name, std::string frameName, float x, float y, float width, float height,
                           float scaleX, float scaleY, float alpha);
    INS_ColorImage* createColorImage(std::string name, unsigned int color, float x, float y, float width,
                                     float height, float scaleX, float scaleY, float alpha);
    INS_Button* createButton(std::string name, float x, float y, float width, float height, float scaleX,
                             float scaleY, float alpha, std::string up, std::string down, std::string disabled,
                             std::string selected);
    INS_UILoader* createUILoader(std::string name, float x, float y, float width, float height, float alpha);
    INS_Label* createUILabel(std::string name, float x, float y, float width, float height, unsigned int color,
                             std::string text, int fontSize, std::string textAlign);
    INS_TextInput* createUITextInput(std::string name, float x, float y, float width, float height,
                                     unsigned int color, std::string text, int fontSize, std::string textAlign);
    INS_ImageLabel* createImageLabel(std::string name, float x, float y, float width, float height,
                                     std::string fontFile, std::string text, std::string textAlign, float charGap);
    void setUIContainerAttribute(INS_UIContainer* container, std::string name, float x, float y, float width,
                                 float height, float scaleX, float scaleY, float alpha);
    INS_ControlButton* createControlButton(std::string name, float x, float y, float width, float height);

    cocos2d::extension::CCScale9Sprite* createScale9Sprite(std::string frameName);
    // Scale, then alpha: a container caps itself and its direct children.
    void setCommonAttribute(cocos2d::CCNode* node, float scaleX, float scaleY, float alpha);
    void setContainerAlpha(INS_UIContainer* container, float alpha);

    // "left" 0, "center" 1, "right" 2, anything else 0.
    static int alignmentOf(const std::string& textAlign);

protected:
    // The attribute set of the key, or null after logging "wrong ui assets.".
    const INS_UIAttribute* lookUp(const std::string& key);

    INS_UIAssets* m_assets = nullptr;
};

// A layout root: loads its layout file, then takes the layout's size and position.
class INS_UINode : public INS_UIObject {
public:
    void initUI(std::string dir, std::string file);
    std::string getUIFileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

} // namespace zuz1000

#endif
