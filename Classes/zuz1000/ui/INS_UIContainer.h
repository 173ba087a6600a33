#ifndef ZUZ1000_INS_UICONTAINER_H
#define ZUZ1000_INS_UICONTAINER_H

#include <string>

#include "INS_UISprite.h"

namespace zuz1000 {

class INS_Button;
class INS_Label;
class INS_ImageLabel;
class INS_TextInput;
class INS_UILoader;

// A widget holding widgets; finds its direct children by UI name.
class INS_UIContainer : public INS_UISprite, public INS_UIBaseNodeRGBA {
public:
    // Plain RGBA node of size 0 x 0, autoreleased.
    static INS_UIContainer* create();

    // Reference counting of the engine half, reachable from the mix-in.
    virtual void release();
    virtual void retain();

    bool isTouchableChildren() const { return m_touchableChildren; }
    void setTouchableChildren(bool b) { m_touchableChildren = b; }
    // Sets the touchable flag through the whole widget subtree; plain engine
    // nodes are skipped and not descended into.
    void setAllChildrenTouchable(bool b);

    // First direct child that is a widget of exactly this name, or null.
    INS_UISprite* getUIChildByName(std::string name);
    // The first child of that name cast to the class; null when it is of another class.
    INS_UIContainer* getChildContainerByName(std::string name);
    INS_Button* getChildButtonByName(std::string name);
    INS_Label* getChildLabelByName(std::string name);
    INS_ImageLabel* getChildImageLabelByName(std::string name);
    INS_TextInput* getChildTextInput(std::string name);
    INS_UILoader* getChildUILoader(std::string name);
    // The n-th child of any class; null outside 0 .. count - 1.
    cocos2d::CCNode* getChildAt(int n);
    INS_UIContainer* getUIParentContainer();

private:
    bool m_touchableChildren = true;
};

} // namespace zuz1000

#endif
