#ifndef ZUZ1000_INS_IMAGE_H
#define ZUZ1000_INS_IMAGE_H

#include "CCLayerColor.h"
#include "CCSprite.h"
#include "INS_UISprite.h"

namespace zuz1000 {

class INS_Image : public INS_UISprite, public cocos2d::CCSprite {
public:
    // Shows nothing until its creator gives it a frame.
    static INS_Image* create();
};

// A colour rectangle; the colour is read as 0xAARRGGBB.
class INS_ColorImage : public INS_UISprite, public cocos2d::CCLayerColor {
public:
    static INS_ColorImage* create(unsigned int& color, float& width, float& height);
};

} // namespace zuz1000

#endif
