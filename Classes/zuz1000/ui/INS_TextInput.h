#ifndef ZUZ1000_INS_TEXTINPUT_H
#define ZUZ1000_INS_TEXTINPUT_H

#include "CCEditBox.h"
#include "INS_UISprite.h"

namespace zuz1000 {

// An edit box with an invisible background; editing is the edit box's own.
class INS_TextInput : public INS_UISprite, public cocos2d::extension::CCEditBox {
public:
    static INS_TextInput* createWithSize(cocos2d::CCSize size);
};

} // namespace zuz1000

#endif
