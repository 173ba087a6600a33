/*
 * Builds a scene-graph node whose position, scale, rotation, skew, anchor and content size feed an
 * affine transform that nodeToParentTransform rebuilds lazily behind dirty flags. Children live in
 * an array kept sorted by z order, later arrivals after earlier ones of equal z, and each entry
 * holds a reference. Adding or removing a child while the parent runs drives onEnter, onExit and
 * cleanup, which pause, resume or clear the node's entries in its retained scheduler and action
 * manager. Life-cycle and removal walks run over retained snapshots of the children, so callbacks
 * may change the list meanwhile. CCNodeRGBA adds colour and opacity that can multiply down the
 * tree.
 */
#include "CCNode.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCActionManager.h"
#include "CCAction.h"
#include "CCTouch.h"
#include "CCGrid.h"
#include "CCPointExtension.h"
#include "TransformUtils.h"
#include "CCGLProgramRef.h"
#include "CCScriptSupport.h"

#include <algorithm>
#include <climits>
#include <cstdio>

NS_CC_BEGIN

static unsigned int s_globalOrderOfArrival = 1;

// Each node holds its own reference to the director's action manager and scheduler;
// setActionManager and setScheduler can swap them for others.
CCNode::CCNode(void)
    : m_fRotationX(0.0f), m_fRotationY(0.0f), m_fScaleX(1.0f), m_fScaleY(1.0f), m_fVertexZ(0.0f),
      m_obPosition(CCPointZero), m_fSkewX(0.0f), m_fSkewY(0.0f), m_obAnchorPointInPoints(CCPointZero),
      m_obAnchorPoint(CCPointZero), m_obContentSize(CCSizeZero),
      m_sAdditionalTransform(CCAffineTransformIdentity), m_sTransform(CCAffineTransformIdentity),
      m_sInverse(CCAffineTransformIdentity), m_pGrid(nullptr), m_nZOrder(0), m_pChildren(nullptr),
      m_pParent(nullptr), m_nTag(kCCNodeTagInvalid), m_pUserData(nullptr), m_pUserObject(nullptr),
      m_pShaderProgram(nullptr), m_pSavedShaderProgram(nullptr), m_cEffect(0), m_uOrderOfArrival(0),
      m_pScheduler(nullptr), m_pActionManager(nullptr), m_bRunning(false), m_bTransformDirty(true),
      m_bInverseDirty(true), m_bUseAdditionalTransform(false), m_bVisible(true),
      m_bIgnoreAnchorPointForPosition(false), m_bReorderChildDirty(false), m_nScriptHandler(0),
      m_nUpdateScriptHandler(0)
{
    CCDirector* director = CCDirector::sharedDirector();
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();
}

CCNode::~CCNode(void)
{
    // Scheduled or acting nodes are retained by the scheduler and the action manager,
    // so nothing of this node can still be running here.
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pGrid);
    CC_SAFE_RELEASE(m_pUserObject);
    // Shader programs are counted through the CCGLProgramRef helpers rather than a direct CCObject
    // call.
    if (m_pShaderProgram) ccGLProgramRelease(m_pShaderProgram);
    if (m_pSavedShaderProgram) ccGLProgramRelease(m_pSavedShaderProgram);
    if (m_pChildren) {
        // A child may have been handed to another parent with setParent(NULL); leave that link.
        for (CCObject* o : m_pChildren->data) {
            CCNode* child = static_cast<CCNode*>(o);
            if (child->m_pParent == this) child->m_pParent = nullptr;
        }
        m_pChildren->release();
    }
}

bool CCNode::init()
{
    return true;
}

CCNode* CCNode::create(void)
{
    CCNode* p = new CCNode();
    return ccAutoreleaseIfInit(p, p->init());
}

const char* CCNode::description(void)
{
    // The text lives in one static buffer that the next call on any node overwrites.
    static char buf[64];
    snprintf(buf, sizeof(buf), "<CCNode | Tag = %d>", m_nTag);
    return buf;
}

CCSize CCNode::getRealContentSize() const
{
    // Scale only, no rotation: 100 x 50 at scale (2, 0.5) gives 200 x 25.
    return CCSize(m_obContentSize.width * m_fScaleX, m_obContentSize.height * m_fScaleY);
}

void CCNode::setZOrder(int z)
{
    // With a parent the change goes through reorderChild so the parent's array stays sorted by z.
    if (m_pParent) m_pParent->reorderChild(this, z);
    else _setZOrder(z);
}

// Both flags are raised so the cached inverse is rebuilt as well; every transform setter here does
// the same.
void CCNode::setScaleX(float s) { m_fScaleX = s; m_bTransformDirty = m_bInverseDirty = true; }
void CCNode::setScaleY(float s) { m_fScaleY = s; m_bTransformDirty = m_bInverseDirty = true; }
void CCNode::setScale(float s) { m_fScaleX = m_fScaleY = s; m_bTransformDirty = m_bInverseDirty = true; }
void CCNode::setScale(float sx, float sy) { m_fScaleX = sx; m_fScaleY = sy; m_bTransformDirty = m_bInverseDirty = true; }

float CCNode::getScale()
{
    if (m_fScaleX != m_fScaleY) CCLog("[CCNode::getScale] scale X and Y differ; returning X");
    return m_fScaleX;
}

void CCNode::setPosition(const CCPoint& p) { m_obPosition = p; m_bTransformDirty = m_bInverseDirty = true; }
const CCPoint& CCNode::getPosition() { return m_obPosition; }
void CCNode::setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
void CCNode::getPosition(float* x, float* y) { *x = m_obPosition.x; *y = m_obPosition.y; }
void CCNode::setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
float CCNode::getPositionX(void) { return m_obPosition.x; }
void CCNode::setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
float CCNode::getPositionY(void) { return m_obPosition.y; }

void CCNode::setSkewX(float v) { m_fSkewX = v; m_bTransformDirty = m_bInverseDirty = true; }
void CCNode::setSkewY(float v) { m_fSkewY = v; m_bTransformDirty = m_bInverseDirty = true; }

void CCNode::setAnchorPoint(const CCPoint& point)
{
    // An unchanged value leaves the cached transform alone. The anchor is kept both as a fraction
    // and in points: anchor (0.5, 0.5) on a 100 x 40 node gives (50, 20).
    if (point.equals(m_obAnchorPoint)) return;
    m_obAnchorPoint = point;
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * point.x, m_obContentSize.height * point.y);
    m_bTransformDirty = m_bInverseDirty = true;
}

void CCNode::setContentSize(const CCSize& size)
{
    if (size.equals(m_obContentSize)) return;
    m_obContentSize = size;
    // The anchor in points follows the new size at the current fractional anchor.
    m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    m_bTransformDirty = m_bInverseDirty = true;
}

// Writes both axes, so getRotation's mismatch check stays quiet.
void CCNode::setRotation(float r) { m_fRotationX = m_fRotationY = r; m_bTransformDirty = m_bInverseDirty = true; }

float CCNode::getRotation()
{
    if (m_fRotationX != m_fRotationY) CCLog("[CCNode::getRotation] rotation X and Y differ; returning X");
    return m_fRotationX;
}

void CCNode::setRotationX(float r) { m_fRotationX = r; m_bTransformDirty = m_bInverseDirty = true; }
void CCNode::setRotationY(float r) { m_fRotationY = r; m_bTransformDirty = m_bInverseDirty = true; }

void CCNode::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore != m_bIgnoreAnchorPointForPosition) {
        m_bIgnoreAnchorPointForPosition = ignore;
        m_bTransformDirty = m_bInverseDirty = true;
    }
}

void CCNode::setGrid(CCGridBase* pGrid)
{
    ccSetRetained(m_pGrid, pGrid);
}

void CCNode::setUserObject(CCObject* pUserObject)
{
    ccSetRetained(m_pUserObject, pUserObject);
}

void CCNode::setShaderProgram(CCGLProgram* pShaderProgram)
{
    // Retaining the new program before releasing the old keeps it alive when the same program is
    // set again.
    if (pShaderProgram) ccGLProgramRetain(pShaderProgram);
    if (m_pShaderProgram) ccGLProgramRelease(m_pShaderProgram);
    m_pShaderProgram = pShaderProgram;
}

// ---- children ----

unsigned int CCNode::getChildrenCount(void) const
{
    return m_pChildren ? m_pChildren->count() : 0;
}

void CCNode::insertChild(CCNode* child, int z)
{
    if (!m_pChildren) m_pChildren = new CCArray(4);
    child->_setZOrder(z);
    // Every insert, reorders included, takes a fresh number from the global counter.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // After every child whose z is not greater: equal z keeps the order of arrival.
    std::vector<CCObject*>& v = m_pChildren->data;
    // upper_bound places the child after every sibling whose z is not greater: with children at z
    // -1, 0, 0, 2, a new z 0 child lands at index 3.
    auto pos = std::upper_bound(v.begin(), v.end(), z, [](int zz, CCObject* o) {
        return zz < static_cast<CCNode*>(o)->m_nZOrder;
    });
    m_pChildren->insertObject(child, (unsigned int)(pos - v.begin()));
}

void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    if (!child) {
        CCLog("[CCNode::addChild] null child");
        return;
    }
    // A child with any parent is refused, including one already under this node.
    if (child->m_pParent) {
        CCLog("[CCNode::addChild] child already added; ignored");
        return;
    }
    if (child == this) {
        CCLog("[CCNode::addChild] a node cannot be its own child");
        return;
    }
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    // A child added to a running parent is brought up to the same state at once.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::addChild(CCNode* child, int zOrder)
{
    if (!child) {
        CCLog("[CCNode::addChild] null child");
        return;
    }
    // Keeps the child's own tag; the one-argument form below also keeps its z order.
    addChild(child, zOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child)
{
    if (!child) {
        CCLog("[CCNode::addChild] null child");
        return;
    }
    addChild(child, child->m_nZOrder, child->m_nTag);
}

// Returns the first match in z order, or null.
CCNode* CCNode::getChildByTag(int tag)
{
    if (!m_pChildren) return nullptr;
    for (CCObject* o : m_pChildren->data) {
        CCNode* n = static_cast<CCNode*>(o);
        if (n->m_nTag == tag) return n;
    }
    return nullptr;
}

void CCNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child)
{
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup)
{
    if (!m_pChildren || !child) return;
    // A node that is not in this list is ignored without a log.
    if (m_pChildren->containsObject(child)) detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag)
{
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup)
{
    CCNode* child = getChildByTag(tag);
    if (!child) CCLog("[CCNode::removeChildByTag] child not found: tag %d", tag);
    else removeChild(child, cleanup);
}

void CCNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren || m_pChildren->count() == 0) return;
    std::vector<CCNode*> kids;
    // The snapshot holds a reference per child, so callbacks that remove children from the array
    // cannot free them before the loop ends.
    childrenSnapshot(kids);
    for (CCNode* child : kids) {
        // A child moved to another parent by an earlier callback is left to that parent.
        if (child->m_pParent != this) continue;
        if (m_bRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        // Callbacks may already have reparented it, so the link is cleared only if it still points
        // here.
        if (child->m_pParent == this) child->setParent(nullptr);
    }
    // Drop every entry no longer parented here; children added by callbacks stay.
    std::vector<CCObject*> keep;
    std::vector<CCObject*> drop;
    for (CCObject* o : m_pChildren->data) {
        if (static_cast<CCNode*>(o)->m_pParent == this) keep.push_back(o);
        else drop.push_back(o);
    }
    // Swapping the vector out bypasses the array's own removal, hence the explicit releases below;
    // the snapshot references go last.
    m_pChildren->data.swap(keep);
    for (CCObject* o : drop) o->release();
    for (CCNode* child : kids) child->release();
}

void CCNode::detachChild(CCNode* child, bool doCleanup)
{
    // The extra reference keeps the child alive while its own callbacks and removeObject run.
    child->retain();
    // A child already handed to another parent (setParent(NULL) then addChild elsewhere)
    // is only dropped from this list; its life cycle belongs to the new parent.
    if (child->m_pParent != this) {
        m_pChildren->removeObject(child);
        child->release();
        return;
    }
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    // Callbacks above may already have detached it.
    if (child->m_pParent == this) child->setParent(nullptr);
    m_pChildren->removeObject(child);
    child->release();
}

void CCNode::reorderChild(CCNode* child, int zOrder)
{
    if (!child || !m_pChildren) return;
    unsigned int i = m_pChildren->indexOfObject(child);
    if (i == UINT_MAX) return;
    // The retain keeps the child alive between removal and reinsertion; reinsertion gives it a new
    // order of arrival, so it goes after siblings of equal z.
    child->retain();
    m_pChildren->removeObjectAtIndex(i);
    insertChild(child, zOrder);
    child->release();
}

void CCNode::childrenSnapshot(std::vector<CCNode*>& out)
{
    // Every node put in out is retained; the caller must release each one.
    out.clear();
    if (!m_pChildren) return;
    out.reserve(m_pChildren->count());
    for (CCObject* o : m_pChildren->data) {
        o->retain();
        out.push_back(static_cast<CCNode*>(o));
    }
}

// ---- life cycle ----

void CCNode::forEachOwnChild(void (CCNode::*fn)())
{
    std::vector<CCNode*> kids;
    childrenSnapshot(kids);
    for (CCNode* c : kids) {
        // Children reparented by an earlier callback are skipped but still released.
        if (c->m_pParent == this) (c->*fn)();
        c->release();
    }
}

void CCNode::onEnter()
{
    // Children enter first; only then are this node's schedules and actions resumed and m_bRunning
    // set. onExit undoes this in reverse.
    forEachOwnChild(&CCNode::onEnter);
    resumeSchedulerAndActions();
    m_bRunning = true;
    scriptEvent(kCCNodeOnEnter);
}

void CCNode::scriptEvent(int action)
{
    // Nothing is sent unless a script handler was registered and a script engine is present.
    if (!m_nScriptHandler) return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->executeNodeEvent(this, action);
}

void CCNode::onEnterTransitionDidFinish()
{
    forEachOwnChild(&CCNode::onEnterTransitionDidFinish);
    scriptEvent(kCCNodeOnEnterTransitionDidFinish);
}

void CCNode::onExitTransitionDidStart()
{
    // Exit notices go to this node before its children, mirroring the enter order.
    scriptEvent(kCCNodeOnExitTransitionDidStart);
    forEachOwnChild(&CCNode::onExitTransitionDidStart);
}

void CCNode::onExit()
{
    // Pausing first stops this node's schedules and actions before any child leaves.
    pauseSchedulerAndActions();
    m_bRunning = false;
    scriptEvent(kCCNodeOnExit);
    forEachOwnChild(&CCNode::onExit);
}

void CCNode::cleanup()
{
    // Stops actions and schedules for this node, then through a retained snapshot for every child
    // and in turn their descendants.
    stopAllActions();
    scriptEvent(kCCNodeOnCleanup);
    unscheduleAllSelectors();
    std::vector<CCNode*> kids;
    childrenSnapshot(kids);
    for (CCNode* c : kids) {
        c->cleanup();
        c->release();
    }
}

// ---- drawing ----

void CCNode::visit()
{
    // An invisible node skips its whole subtree, including its grid.
    if (!m_bVisible) return;
    // The push and pop pair keeps this node's transform from reaching its siblings.
    kmGLPushMatrix();
    if (m_pGrid && m_pGrid->isActive()) m_pGrid->beforeDraw();
    transform();
    // With children at z -2, -1, 0, 3, the first two are visited, then draw() runs, then the z 0
    // and 3 children; ties keep arrival order.
    if (m_pChildren && m_pChildren->count() > 0) {
        std::vector<CCObject*>& v = m_pChildren->data;
        size_t i = 0;
        for (; i < v.size(); ++i) {
            CCNode* c = static_cast<CCNode*>(v[i]);
            if (c->m_nZOrder >= 0) break;
            c->visit();
        }
        draw();
        for (; i < v.size(); ++i) static_cast<CCNode*>(v[i])->visit();
    } else {
        draw();
    }
    if (m_pGrid && m_pGrid->isActive()) m_pGrid->afterDraw(this);
    kmGLPopMatrix();
}

CCRect CCNode::boundingBox()
{
    CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    // The content rectangle is mapped through the node-to-parent transform, so the box is in the
    // parent's space.
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

// ---- actions ----

void CCNode::setActionManager(CCActionManager* am)
{
    if (am == m_pActionManager) return;
    // Actions left on the old manager would keep running and keep this node retained there.
    stopAllActions();
    ccSetRetained(m_pActionManager, am);
}

CCAction* CCNode::runAction(CCAction* action)
{
    if (!action) {
        CCLog("[CCNode::runAction] null action");
        return nullptr;
    }
    // Actions added to a node that is not running start paused; onEnter resumes them.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() { m_pActionManager->removeAllActionsFromTarget(this); }
void CCNode::stopAction(CCAction* action) { m_pActionManager->removeAction(action); }

void CCNode::stopActionByTag(int tag)
{
    // The invalid tag is never looked up; other tags are compared as unsigned, as the manager
    // does.
    if (tag == kCCActionTagInvalid) return;
    m_pActionManager->removeActionByTag((unsigned int)tag, this);
}

CCAction* CCNode::getActionByTag(int tag)
{
    if (tag == kCCActionTagInvalid) return nullptr;
    return m_pActionManager->getActionByTag((unsigned int)tag, this);
}

unsigned int CCNode::numberOfRunningActions() { return m_pActionManager->numberOfRunningActionsInTarget(this); }

// ---- schedules ----

void CCNode::setScheduler(CCScheduler* scheduler)
{
    if (scheduler == m_pScheduler) return;
    // As with the action manager, schedules left on the old scheduler would keep firing.
    unscheduleAllSelectors();
    ccSetRetained(m_pScheduler, scheduler);
}

bool CCNode::isScheduled(SEL_SCHEDULE selector) { return m_pScheduler->isScheduled(selector, this); }
void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }
// As with actions, updates start paused until the node enters.
void CCNode::scheduleUpdateWithPriority(int priority) { m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning); }
void CCNode::unscheduleUpdate() { m_pScheduler->unscheduleUpdateForTarget(this); }
void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kCCRepeatForever, 0.0f); }
void CCNode::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    if (!selector || interval < 0) {
        CCLog("[CCNode::schedule] bad selector or negative interval");
        return;
    }
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }
void CCNode::unschedule(SEL_SCHEDULE selector) { if (selector) m_pScheduler->unscheduleSelector(selector, this); }
void CCNode::unscheduleAllSelectors() { m_pScheduler->unscheduleAllForTarget(this); }

void CCNode::resumeSchedulerAndActions()
{
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions()
{
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

// ---- transforms ----

void CCNode::transformAncestors()
{
    if (m_pParent) {
        // The recursion reaches the root first, so ancestors' matrices are multiplied in
        // root-first.
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

void CCNode::transform()
{
    kmMat4 m;
    CCAffineTransform t = nodeToParentTransform();
    CGAffineToGL(&t, m.mat);
    // The 2D affine fills the 4x4 matrix; element 14, the z translation in column-major order,
    // carries the vertex Z.
    m.mat[14] = m_fVertexZ;
    kmGLMultMatrix(&m);
}

CCAffineTransform CCNode::nodeToParentTransform(void)
{
    if (m_bTransformDirty) {
        float x = m_obPosition.x;
        float y = m_obPosition.y;
        // Adding the anchor back means that with scale 1 and no rotation the anchor shift below
        // cancels, so the position places the node's origin.
        if (m_bIgnoreAnchorPointForPosition) {
            x += m_obAnchorPointInPoints.x;
            y += m_obAnchorPointInPoints.y;
        }
        // Clockwise degrees: negate for the usual counter-clockwise radians.
        float cx = 1, sx = 0, cy = 1, sy = 0;
        // Rotation X drives the terms that turn the local y axis and rotation Y those for the x
        // axis; equal values give a plain rotation.
        if (m_fRotationX != 0 || m_fRotationY != 0) {
            float radiansX = -CC_DEGREES_TO_RADIANS(m_fRotationX);
            float radiansY = -CC_DEGREES_TO_RADIANS(m_fRotationY);
            cx = cosf(radiansX);
            sx = sinf(radiansX);
            cy = cosf(radiansY);
            sy = sinf(radiansY);
        }
        bool needsSkew = m_fSkewX != 0 || m_fSkewY != 0;
        const CCPoint& ap = m_obAnchorPointInPoints;
        // Without skew the anchor offset is folded into the translation: position (100, 100),
        // anchor (50, 20) in points, scale 2 and no rotation give x = 100 - 100 = 0 and y = 100 -
        // 40 = 60.
        if (!needsSkew && !ap.equals(CCPointZero)) {
            x += cy * -ap.x * m_fScaleX + -sx * -ap.y * m_fScaleY;
            y += sy * -ap.x * m_fScaleX + cx * -ap.y * m_fScaleY;
        }
        m_sTransform = CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);
        // With skew the skew matrix is combined first and the anchor is then applied as a separate
        // translation instead of being folded into x and y.
        if (needsSkew) {
            CCAffineTransform skew = CCAffineTransformMake(1.0f, tanf(CC_DEGREES_TO_RADIANS(m_fSkewY)),
                                                           tanf(CC_DEGREES_TO_RADIANS(m_fSkewX)), 1.0f, 0.0f, 0.0f);
            m_sTransform = CCAffineTransformConcat(skew, m_sTransform);
            if (!ap.equals(CCPointZero)) m_sTransform = CCAffineTransformTranslate(m_sTransform, -ap.x, -ap.y);
        }
        // The extra transform is combined after the node's own one.
        if (m_bUseAdditionalTransform) m_sTransform = CCAffineTransformConcat(m_sTransform, m_sAdditionalTransform);
        m_bTransformDirty = false;
    }
    return m_sTransform;
}

void CCNode::setAdditionalTransform(const CCAffineTransform& t)
{
    m_sAdditionalTransform = t;
    // Setting the identity switches the extra step off entirely.
    m_bUseAdditionalTransform = !CCAffineTransformEqualToTransform(t, CCAffineTransformIdentity);
    m_bTransformDirty = m_bInverseDirty = true;
}

CCAffineTransform CCNode::parentToNodeTransform(void)
{
    // nodeToParentTransform clears only the transform flag, so the inverse needs its own flag to
    // know it is stale.
    if (m_bInverseDirty || m_bTransformDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    // Concatenates each ancestor's cached local transform up to the root; the combined result is
    // not cached across calls.
    for (CCNode* p = m_pParent; p; p = p->getParent()) t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform()
{
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint)
{
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint)
{
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint)
{
    // The result is relative to the anchor: with the anchor at (50, 20) points, node-space (60,
    // 30) becomes (10, 10).
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint)
{
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch)
{
    if (!touch) return CCPointZero;
    return convertToNodeSpace(touch->getLocation());
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch)
{
    if (!touch) return CCPointZero;
    return convertToNodeSpaceAR(touch->getLocation());
}

// ---- colour and opacity cascade ----

GLubyte ccCascadedParentOpacity(CCNode* pParent)
{
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(pParent);
    // A parent that is not RGBA or does not cascade contributes full opacity, 255, leaving the
    // child's own value unchanged.
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}

ccColor3B ccCascadedParentColor(CCNode* pParent)
{
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(pParent);
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : ccWHITE;
}

void ccCascadeOpacity(GLubyte& displayed, GLubyte real, GLubyte parentOpacity, CCArray* pChildren)
{
    // The values multiply as fractions of 255 and truncate: real 200 under parent 128 gives 100.
    displayed = (GLubyte)(real * parentOpacity / 255.0);
    if (!pChildren) return;
    // Only RGBA children are updated, and only when a children array is passed in.
    for (CCObject* o : pChildren->data)
        if (CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(o)) item->updateDisplayedOpacity(displayed);
}

void ccCascadeColor(ccColor3B& displayed, const ccColor3B& real, const ccColor3B& parentColor, CCArray* pChildren)
{
    // Each channel is scaled separately, the same way as opacity.
    displayed.r = (GLubyte)(real.r * parentColor.r / 255.0);
    displayed.g = (GLubyte)(real.g * parentColor.g / 255.0);
    displayed.b = (GLubyte)(real.b * parentColor.b / 255.0);
    if (!pChildren) return;
    for (CCObject* o : pChildren->data)
        if (CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(o)) item->updateDisplayedColor(displayed);
}

// ---- CCNodeRGBA ----

CCNodeRGBA::CCNodeRGBA()
    : _displayedOpacity(255), _realOpacity(255), _displayedColor(ccWHITE), _realColor(ccWHITE),
      _cascadeColorEnabled(false), _cascadeOpacityEnabled(false)
{
}

CCNodeRGBA::~CCNodeRGBA() {}

bool CCNodeRGBA::init()
{
    if (!CCNode::init()) return false;
    _displayedOpacity = _realOpacity = 255;
    _displayedColor = _realColor = ccWHITE;
    _cascadeOpacityEnabled = _cascadeColorEnabled = false;
    return true;
}

CCNodeRGBA* CCNodeRGBA::create(void)
{
    CCNodeRGBA* p = new CCNodeRGBA();
    return ccAutoreleaseIfInit(p, p->init());
}

GLubyte CCNodeRGBA::getOpacity() { return _realOpacity; }
GLubyte CCNodeRGBA::getDisplayedOpacity() { return _displayedOpacity; }

void CCNodeRGBA::setOpacity(GLubyte opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    // With cascading on, the displayed value is recomputed against the parent's displayed opacity
    // and pushed to the children; with it off, displayed equals real and children are left alone.
    if (_cascadeOpacityEnabled) updateDisplayedOpacity(ccCascadedParentOpacity(m_pParent));
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Children see the new value only while this node cascades.
    ccCascadeOpacity(_displayedOpacity, _realOpacity, parentOpacity, _cascadeOpacityEnabled ? m_pChildren : nullptr);
}

bool CCNodeRGBA::isCascadeOpacityEnabled() { return _cascadeOpacityEnabled; }
// Only the flag changes; displayed values update on the next setOpacity or parent update.
void CCNodeRGBA::setCascadeOpacityEnabled(bool v) { _cascadeOpacityEnabled = v; }
const ccColor3B& CCNodeRGBA::getColor() { return _realColor; }
const ccColor3B& CCNodeRGBA::getDisplayedColor() { return _displayedColor; }

void CCNodeRGBA::setColor(const ccColor3B& color)
{
    _displayedColor = _realColor = color;
    if (_cascadeColorEnabled) updateDisplayedColor(ccCascadedParentColor(m_pParent));
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    ccCascadeColor(_displayedColor, _realColor, parentColor, _cascadeColorEnabled ? m_pChildren : nullptr);
}

bool CCNodeRGBA::isCascadeColorEnabled() { return _cascadeColorEnabled; }
void CCNodeRGBA::setCascadeColorEnabled(bool v) { _cascadeColorEnabled = v; }

NS_CC_END
