/*
 * Sets the GL scissor from a box in world points, and worldBox turns a node-local rectangle into
 * such a box. begin records whether a scissor was already on, and its rect, and end restores them.
 * So each begin needs one matching end on the same object, and clips must close in reverse order.
 * Both flush the render batch first, so queued draws are clipped by the state they were issued
 * under.
 */
#include "ScissorClip.h"

#include <algorithm>

#include "CCDirector.h"
#include "CCEGLViewProtocol.h"
#include "CCGL.h"
#include "CCRenderBatch.h"
#include "ccGLStateCache.h"

using namespace cocos2d;

void ScissorClip::begin(const CCRect& box)
{
    // Cleared first so that after an early return end does nothing.
    m_active = false;
    if (!ccGLHasContext())
        return;
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view)
        return;
    // What was queued before belongs to the old scissor state.
    CCRenderBatch::flush();
    m_active = true;
    m_nested = view->isScissorEnabled();
    if (m_nested) {
        m_outer = view->getScissorRect();
        float x = std::max(box.getMinX(), m_outer.getMinX());
        float y = std::max(box.getMinY(), m_outer.getMinY());
        float xx = std::min(box.getMaxX(), m_outer.getMaxX());
        float yy = std::min(box.getMaxY(), m_outer.getMaxY());
        // The intersection, with width and height clamped at zero: box x 0..10 inside outer x
        // 20..30 gives x 20, width 0, so nothing is drawn.
        view->setScissorInPoints(x, y, std::max(0.0f, xx - x), std::max(0.0f, yy - y));
    } else {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
    }
}

void ScissorClip::end()
{
    if (!m_active)
        return;
    m_active = false;
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view)
        return;
    CCRenderBatch::flush();
    if (m_nested)
        view->setScissorInPoints(m_outer.origin.x, m_outer.origin.y, m_outer.size.width, m_outer.size.height);
    else
        glDisable(GL_SCISSOR_TEST);
}

CCRect ScissorClip::worldBox(CCNode* node, const CCSize& size)
{
    if (!node)
        return CCRect();
    CCPoint a = node->convertToWorldSpace(CCPoint(0, 0));
    CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
    // Min and max over both corners keep width and height positive when the node is flipped.
    float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return CCRect(x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y);
}
