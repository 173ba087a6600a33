#include "INS_TextInput.h"

#include "CCScale9Sprite.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace zuz1000 {

INS_TextInput* INS_TextInput::createWithSize(CCSize size)
{
    CCScale9Sprite* background = CCScale9Sprite::create("kavir_sysm/orange_edit.png");
    if (!background) // a bundle without the image still gets a working box
        background = CCScale9Sprite::create();
    background->setOpacity(0);
    INS_TextInput* t = new INS_TextInput();
    if (!t->initWithSizeAndBackgroundSprite(size, background)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

} // namespace zuz1000
