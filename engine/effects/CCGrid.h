/*
 * Base grid effect for a node. Every hook is a no-op, and the grid starts inactive with a reuse
 * count of 0, so it changes nothing until a subclass overrides the hooks and calls
 * setActive(true).
 */
#ifndef __EFFECTS_CCGRID_H__
#define __EFFECTS_CCGRID_H__

#include "CCObject.h"

NS_CC_BEGIN

class CCNode;

// Off-screen grid effect hook of a node; inactive unless a subclass turns it on.
class CCGridBase : public CCObject
{
public:
    CCGridBase() : m_bActive(false), m_nReuseGrid(0) {}
    virtual ~CCGridBase() {}
    bool isActive(void) { return m_bActive; }
    void setActive(bool bActive) { m_bActive = bActive; }
    int getReuseGrid(void) { return m_nReuseGrid; }
    void setReuseGrid(int nReuseGrid) { m_nReuseGrid = nReuseGrid; }
    virtual void beforeDraw(void) {}
    virtual void afterDraw(CCNode* pTarget) { CC_UNUSED_PARAM(pTarget); }
    virtual void blit(void) {}
    virtual void reuse(void) {}
    virtual void calculateVertexPoints(void) {}

protected:
    bool m_bActive;
    int m_nReuseGrid;
};

NS_CC_END

#endif
