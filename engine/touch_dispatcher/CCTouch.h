#ifndef __CC_TOUCH_H__
#define __CC_TOUCH_H__

#include "CCObject.h"
#include "CCGeometry.h"

NS_CC_BEGIN

// One finger. Positions are kept in view coordinates (design points, origin top-left);
// getLocation and friends give GL coordinates (origin bottom-left).
class CCTouch : public CCObject
{
public:
    CCTouch() : m_nId(0), m_startPointCaptured(false) {}

    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    CCPoint getDelta() const;
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    void setTouchInfo(int id, float x, float y)
    {
        m_nId = id;
        m_prevPoint = m_point;
        m_point.x = x;
        m_point.y = y;
        if (!m_startPointCaptured) {
            m_startPoint = m_point;
            m_startPointCaptured = true;
        }
    }
    int getID() const { return m_nId; }

private:
    int m_nId;
    bool m_startPointCaptured;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

// Passed through to touch handlers; carries nothing.
class CCEvent : public CCObject
{
};

NS_CC_END

#endif
