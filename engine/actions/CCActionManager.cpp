/*
 * Keeps one element per target, holding its array of running actions plus paused and
 * pending-deletion flags, reachable both from an ordered vector that update walks and from a map
 * keyed by target. A target is retained while it has an element and autoreleased when the element
 * goes. While update runs, removing an element only marks it so the loop's indices stay valid, and
 * purge erases marked or empty elements after the pass. Each action's m_bInManager flag records
 * membership, blocks adding it twice and lets the loop skip actions removed mid-frame.
 */
#include "CCActionManager.h"
#include "CCNode.h"
#include "CCSet.h"

#include <algorithm>
#include <climits>

NS_CC_BEGIN

CCActionManager::CCActionManager() : m_bUpdating(false), m_bNeedsPurge(false) {}

CCActionManager::~CCActionManager()
{
    // The manager owns one reference to each actions array and each target; clearing the flags
    // first lets surviving actions be added again.
    for (Element* e : m_elements) {
        for (CCObject* o : e->actions->data) static_cast<CCAction*>(o)->m_bInManager = false;
        e->actions->release();
        e->target->release();
        delete e;
    }
}

CCActionManager::Element* CCActionManager::find(CCObject* target)
{
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused)
{
    if (!pAction || !pTarget) {
        CCLog("[CCActionManager::addAction] null action or target");
        return;
    }
    if (pAction->m_bInManager) {
        CCLog("[CCActionManager::addAction] action is already running");
        return;
    }
    Element* e = find(pTarget);
    if (!e) {
        e = new Element();
        e->target = pTarget;
        e->actions = new CCArray(4);
        e->paused = paused;
        e->markedForDeletion = false;
        pTarget->retain();
        m_elements.push_back(e);
        m_index[pTarget] = e;
    } else if (e->markedForDeletion) {
        e->markedForDeletion = false;
        e->paused = paused;
    }
    e->actions->addObject(pAction);
    pAction->m_bInManager = true;
    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeElement(Element* e)
{
    // Erasing during update would shift the entries the loop indexes by position, so the element
    // is only marked for purge.
    if (m_bUpdating) {
        e->markedForDeletion = true;
        m_bNeedsPurge = true;
        return;
    }
    m_elements.erase(std::find(m_elements.begin(), m_elements.end(), e));
    m_index.erase(e->target);
    e->actions->release();
    // The target may be inside one of its own methods; free it at the end of the frame.
    e->target->autorelease();
    delete e;
}

void CCActionManager::removeActionAt(Element* e, unsigned int index)
{
    CCAction* a = static_cast<CCAction*>(e->actions->data[index]);
    a->m_bInManager = false;
    e->actions->removeObjectAtIndex(index);
    if (e->actions->count() == 0) removeElement(e);
}

void CCActionManager::removeAllActions(void)
{
    std::vector<Element*> elements = m_elements;
    for (Element* e : elements)
        if (!e->markedForDeletion) removeAllActionsFromTarget(e->target);
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget)
{
    Element* e = find(pTarget);
    // A marked element has no actions left, so there is nothing to remove.
    if (!e || e->markedForDeletion) return;
    for (CCObject* o : e->actions->data) static_cast<CCAction*>(o)->m_bInManager = false;
    e->actions->removeAllObjects();
    removeElement(e);
}

void CCActionManager::removeAction(CCAction* pAction)
{
    if (!pAction || !pAction->m_bInManager) return;
    // The element is found through the action's original target; UINT_MAX from indexOfObject means
    // the action is not in that array.
    Element* e = find(pAction->getOriginalTarget());
    if (!e) return;
    unsigned int i = e->actions->indexOfObject(pAction);
    if (i != UINT_MAX) removeActionAt(e, i);
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget)
{
    Element* e = find(pTarget);
    if (!e) return;
    // Only the first action with a matching tag is removed, and returning at once avoids indexing
    // an array whose element removeActionAt may just have erased.
    for (unsigned int i = 0; i < e->actions->count(); ++i) {
        if ((unsigned int)static_cast<CCAction*>(e->actions->data[i])->getTag() == tag) {
            removeActionAt(e, i);
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget)
{
    Element* e = find(pTarget);
    if (!e) return nullptr;
    for (CCObject* o : e->actions->data) {
        CCAction* a = static_cast<CCAction*>(o);
        if ((unsigned int)a->getTag() == tag) return a;
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget)
{
    Element* e = find(pTarget);
    return e ? e->actions->count() : 0;
}

void CCActionManager::pauseTarget(CCObject* pTarget)
{
    if (Element* e = find(pTarget)) e->paused = true;
}

void CCActionManager::resumeTarget(CCObject* pTarget)
{
    if (Element* e = find(pTarget)) e->paused = false;
}

CCSet* CCActionManager::pauseAllRunningActions()
{
    // Only targets that were running are collected, so resumeTargets on the result leaves targets
    // paused beforehand still paused.
    CCSet* set = CCSet::create();
    for (Element* e : m_elements) {
        if (!e->paused && !e->markedForDeletion) {
            e->paused = true;
            set->addObject(e->target);
        }
    }
    return set;
}

void CCActionManager::resumeTargets(CCSet* targets)
{
    if (!targets) return;
    for (CCSetIterator it = targets->begin(); it != targets->end(); ++it) resumeTarget(*it);
}

void CCActionManager::update(float dt)
{
    if (m_bUpdating) return;
    m_bUpdating = true;
    std::vector<CCObject*> running;
    // The count is fixed first: elements appended by steps wait for the next frame, and since
    // removals only mark, m_elements[i] stays valid all pass.
    size_t n = m_elements.size();
    for (size_t i = 0; i < n; ++i) {
        Element* e = m_elements[i];
        if (e->paused || e->markedForDeletion) continue;
        // Hold every action of the target: a step may remove (and free) any of them.
        running = e->actions->data;
        for (CCObject* o : running) o->retain();
        for (CCObject* o : running) {
            CCAction* a = static_cast<CCAction*>(o);
            if (!a->m_bInManager || e->markedForDeletion) continue;
            a->step(dt);
            // Membership is checked again because step itself may remove the action; a finished
            // action that is still registered is stopped, then removed.
            if (a->m_bInManager && a->isDone()) {
                a->stop();
                removeAction(a);
            }
        }
        for (CCObject* o : running) o->release();
    }
    m_bUpdating = false;
    // purge runs after m_bUpdating is cleared, so its removeElement calls erase for real.
    if (m_bNeedsPurge) purge();
}

void CCActionManager::purge()
{
    m_bNeedsPurge = false;
    std::vector<Element*> elements = m_elements;
    for (Element* e : elements)
        if (e->markedForDeletion || e->actions->count() == 0) removeElement(e);
}

NS_CC_END
