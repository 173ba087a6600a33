#ifndef __ACTION_CCACTION_MANAGER_H__
#define __ACTION_CCACTION_MANAGER_H__

#include "CCAction.h"
#include "CCArray.h"
#include <unordered_map>
#include <vector>

NS_CC_BEGIN

class CCSet;

// Steps the running actions of every target once a frame (scheduled by the director with
// system priority). Targets are retained while they have actions. An action may remove
// itself, its siblings or every action of its target (even release the target's last other
// owner) while it is being stepped.
class CCActionManager : public CCObject
{
public:
    CCActionManager();
    ~CCActionManager();

    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);
    void removeAllActions(void);
    void removeAllActionsFromTarget(CCObject* pTarget);
    void removeAction(CCAction* pAction);
    void removeActionByTag(unsigned int tag, CCObject* pTarget);
    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget);
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget);
    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    CCSet* pauseAllRunningActions();
    void resumeTargets(CCSet* targetsToResume);

    virtual void update(float dt);

private:
    struct Element
    {
        CCObject* target;
        CCArray* actions;
        bool paused;
        bool markedForDeletion;
    };
    Element* find(CCObject* target);
    void removeElement(Element* e);
    void removeActionAt(Element* e, unsigned int index);
    void purge();

    std::vector<Element*> m_elements;
    std::unordered_map<CCObject*, Element*> m_index;
    bool m_bUpdating;
    bool m_bNeedsPurge;
};

NS_CC_END

#endif
