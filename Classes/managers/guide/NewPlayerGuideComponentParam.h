#ifndef GUIDE_NEWPLAYERGUIDECOMPONENTPARAM_H
#define GUIDE_NEWPLAYERGUIDECOMPONENTPARAM_H

#include "UIComponentPara.h"

// The guide overlay's show parameter: the guide step whose picture and hand it lays.
class NewPlayerGuideComponentParam : public UIComponentPara
{
public:
    void setGuideID(int id) { m_guideID = id; }
    int getGuideID() const { return m_guideID; }
    // Left empty by the guide manager; the overlay does not read it.
    void setRect(const cocos2d::CCRect& rect) { m_rect = rect; }
    const cocos2d::CCRect& getRect() const { return m_rect; }

private:
    int m_guideID = 0;
    cocos2d::CCRect m_rect;
};

#endif
