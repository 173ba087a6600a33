#ifndef __INS_RECT_H__
#define __INS_RECT_H__

#include "cocos2d.h"

namespace zuz1000
{

// A four-cornered band laid along the segment between two points with a
// given width. Corners 0-1, 2-3, 0-2 and 1-3 share sides.
class INS_Rect
{
public:
    INS_Rect();

    static INS_Rect create(cocos2d::CCPoint from, cocos2d::CCPoint to, float width);
    bool containsPoint(cocos2d::CCPoint point) const;

    cocos2d::CCPoint getCorner(int index) const;

private:
    cocos2d::CCPoint m_corner[4];
};

}

#endif
