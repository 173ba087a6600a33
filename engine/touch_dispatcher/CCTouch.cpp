/*
 * Converts a touch's stored view points to GL coordinates through the shared director; the delta
 * subtracts the converted previous location from the converted current one.
 */
#include "CCTouch.h"
#include "CCDirector.h"

NS_CC_BEGIN

CCPoint CCTouch::getLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getStartLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_startPoint);
}

CCPoint CCTouch::getDelta() const
{
    return getLocation() - getPreviousLocation();
}

NS_CC_END
