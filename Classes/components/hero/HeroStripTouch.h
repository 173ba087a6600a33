// A touch on the two strips of the hero and visit screens: the face strip and the hero picture
// pager keep their offsets at the touch's begin, and a touch begun on the picture drags the
// pager along with the finger.
#ifndef KAV_HEROSTRIPTOUCH_H
#define KAV_HEROSTRIPTOUCH_H

#include "cocos2d.h"

namespace cocos2d {
namespace extension {
class CCScrollView;
}
}

class HeroStripTouch {
public:
    void begin(cocos2d::extension::CCScrollView* faces, cocos2d::extension::CCScrollView* pictures,
               cocos2d::CCTouch* touch, bool onPicture);
    // The pager follows a touch begun on the picture.
    void move(cocos2d::extension::CCScrollView* pictures, cocos2d::CCTouch* touch) const;
    // At the end of a touch begun on the picture: how far the pager was dragged, in points.
    // False for any other touch.
    bool pictureDrag(cocos2d::extension::CCScrollView* pictures, cocos2d::CCTouch* touch, float& dragged) const;
    bool onPicture() const { return m_onPicture; }
    // A touch that moved either strip was a drag: its end presses no element.
    bool dragged(cocos2d::extension::CCScrollView* faces, cocos2d::extension::CCScrollView* pictures) const;

private:
    cocos2d::CCPoint m_faceStart;
    cocos2d::CCPoint m_pictureStart;
    cocos2d::CCPoint m_touchStart;
    bool m_onPicture = false;
};

#endif
