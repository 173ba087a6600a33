#ifndef KAV_SCISSORCLIP_H
#define KAV_SCISSORCLIP_H

#include "CCGeometry.h"
#include "CCNode.h"

// Clips what is drawn between begin() and end() to a box in world points with the GL scissor
// test. Inside another clip the box is cut to the outer one (nothing shows where they do not
// meet) and the outer box is restored at the end. Does nothing without a GL context or view.
class ScissorClip {
public:
    void begin(const cocos2d::CCRect& worldBox);
    void end();

    // The world box of the rectangle (0, 0, size) in the node's own space.
    static cocos2d::CCRect worldBox(cocos2d::CCNode* node, const cocos2d::CCSize& size);

private:
    bool m_active = false;
    bool m_nested = false;
    cocos2d::CCRect m_outer;
};

#endif
