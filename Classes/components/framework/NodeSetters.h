// The screens' null-safe setters: an element that a layout lacks is passed over.
#ifndef KAV_NODESETTERS_H
#define KAV_NODESETTERS_H

#include <string>

#include "cocos2d.h"

inline void setShown(cocos2d::CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// Any label with setString: the plain and the image labels.
template <class Label>
void setText(Label* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

template <class Element>
void setTouch(Element* element, bool touchable)
{
    if (element)
        element->setTouchable(touchable);
}

#endif
