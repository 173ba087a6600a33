/*
 * Looks up and walks the direct children of a widget container, which is both an engine RGBA node
 * and a widget mix-in. Every lookup reads the engine's child array and uses dynamic_cast to tell
 * widgets from plain engine nodes. The typed getters are thin casts over the one name search in
 * getUIChildByName.
 */
#include "INS_UIContainer.h"

#include "CCArray.h"
#include "INS_Button.h"
#include "INS_Label.h"
#include "INS_TextInput.h"
#include "INS_UILoader.h"

using namespace cocos2d;

namespace zuz1000 {

INS_UIContainer* INS_UIContainer::create()
{
    // Autoreleased like the engine's own create functions: a caller that keeps it past the current
    // frame must retain it or add it to a parent.
    INS_UIContainer* c = new INS_UIContainer();
    c->init();
    c->autorelease();
    return c;
}

void INS_UIContainer::release()
{
    CCObject::release();
}

void INS_UIContainer::retain()
{
    CCObject::retain();
}

void INS_UIContainer::setAllChildrenTouchable(bool b)
{
    CCArray* children = getChildren();
    if (!children)
        return;
    // Recursion follows only children that are themselves containers. A container placed under a
    // plain engine node keeps its old flag, because the walk never enters that node.
    for (unsigned int i = 0; i < children->count(); ++i) {
        INS_UISprite* w = dynamic_cast<INS_UISprite*>(children->objectAtIndex(i));
        if (!w)
            continue;
        w->setTouchable(b);
        if (INS_UIContainer* c = dynamic_cast<INS_UIContainer*>(w))
            c->setAllChildrenTouchable(b);
    }
}

INS_UISprite* INS_UIContainer::getUIChildByName(std::string name)
{
    CCArray* children = getChildren();
    if (!children)
        return nullptr;
    // Linear scan in child order, so of two widgets with the same name the earlier one in the
    // array wins.
    for (unsigned int i = 0; i < children->count(); ++i) {
        INS_UISprite* w = dynamic_cast<INS_UISprite*>(children->objectAtIndex(i));
        if (w && w->getUIName() == name)
            return w;
    }
    return nullptr;
}

INS_UIContainer* INS_UIContainer::getChildContainerByName(std::string name)
{
    return dynamic_cast<INS_UIContainer*>(getUIChildByName(std::move(name)));
}

INS_Button* INS_UIContainer::getChildButtonByName(std::string name)
{
    return dynamic_cast<INS_Button*>(getUIChildByName(std::move(name)));
}

INS_Label* INS_UIContainer::getChildLabelByName(std::string name)
{
    return dynamic_cast<INS_Label*>(getUIChildByName(std::move(name)));
}

INS_ImageLabel* INS_UIContainer::getChildImageLabelByName(std::string name)
{
    return dynamic_cast<INS_ImageLabel*>(getUIChildByName(std::move(name)));
}

INS_TextInput* INS_UIContainer::getChildTextInput(std::string name)
{
    return dynamic_cast<INS_TextInput*>(getUIChildByName(std::move(name)));
}

INS_UILoader* INS_UIContainer::getChildUILoader(std::string name)
{
    return dynamic_cast<INS_UILoader*>(getUIChildByName(std::move(name)));
}

CCNode* INS_UIContainer::getChildAt(int n)
{
    CCArray* children = getChildren();
    // n is tested for negative before the unsigned cast, so -1 is rejected by that test and never
    // turned into a large index.
    if (!children || n < 0 || static_cast<unsigned int>(n) >= children->count())
        return nullptr;
    return dynamic_cast<CCNode*>(children->objectAtIndex(n));
}

INS_UIContainer* INS_UIContainer::getUIParentContainer()
{
    return dynamic_cast<INS_UIContainer*>(getParent());
}

} // namespace zuz1000
