/*
 * Records where a touch began on the hero strips and turns later finger moves into pager offsets.
 * begin stores both strips' offsets and, for a non-null touch, its location and whether it started
 * on the picture. move sets the pager's x to its start plus the finger's x travel, with y held at
 * 0: a start of -320 and a 40 point move give -280.
 */
#include "HeroStripTouch.h"

#include "CCScrollView.h"

USING_NS_CC;
using cocos2d::extension::CCScrollView;

void HeroStripTouch::begin(CCScrollView* faces, CCScrollView* pictures, CCTouch* touch, bool onPicture)
{
    if (faces)
        m_faceStart = faces->getContentOffset();
    if (pictures)
        m_pictureStart = pictures->getContentOffset();
    if (!touch)
        return;
    m_touchStart = touch->getLocation();
    m_onPicture = onPicture;
}

void HeroStripTouch::move(CCScrollView* pictures, CCTouch* touch) const
{
    if (!touch || !m_onPicture || !pictures)
        return;
    pictures->setContentOffset(CCPoint(m_pictureStart.x + (touch->getLocation().x - m_touchStart.x), 0), false);
}

bool HeroStripTouch::pictureDrag(CCScrollView* pictures, CCTouch* touch, float& dragged) const
{
    if (!touch || !m_onPicture || !pictures)
        return false;
    dragged = pictures->getContentOffset().x - m_pictureStart.x;
    return true;
}

bool HeroStripTouch::dragged(CCScrollView* faces, CCScrollView* pictures) const
{
    return (faces && !faces->getContentOffset().equals(m_faceStart)) ||
           (pictures && !pictures->getContentOffset().equals(m_pictureStart));
}
