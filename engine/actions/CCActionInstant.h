/*
 * Declares the instant actions: a base that completes in one step, and subclasses that change a
 * node's visibility, remove it, place it, or invoke a member-function callback. The four call
 * classes form a chain rooted at CCCallFunc. CCCallFunc owns the selector target and a union
 * holding one member-function pointer. Each subclass writes its own union member in init and reads
 * the same member in execute.
 */
#ifndef __CCINSTANT_ACTION_H__
#define __CCINSTANT_ACTION_H__

#include "CCAction.h"
#include <string>

NS_CC_BEGIN

// An action that happens at once: its first step runs update(1) and it is done.
class CCActionInstant : public CCFiniteTimeAction
{
public:
    CCActionInstant() {}
    virtual ~CCActionInstant() {}
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual bool isDone(void);
    virtual void step(float dt);
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
};

class CCShow : public CCActionInstant
{
public:
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCShow* create();
};

class CCHide : public CCActionInstant
{
public:
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCHide* create();
};

class CCToggleVisibility : public CCActionInstant
{
public:
    virtual void update(float time);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCToggleVisibility* create();
};

// Removes the target from its parent (with cleanup by default).
class CCRemoveSelf : public CCActionInstant
{
public:
    CCRemoveSelf() : m_bIsNeedCleanUp(true) {}
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);
    bool init(bool isNeedCleanUp);
    static CCRemoveSelf* create(bool isNeedCleanUp = true);

protected:
    // true by default, so removal also cleans up the node unless create is given false.
    bool m_bIsNeedCleanUp;
};

class CCPlace : public CCActionInstant
{
public:
    bool initWithPosition(const CCPoint& pos);
    virtual void update(float time);
    virtual CCObject* copyWithZone(CCZone* pZone);
    static CCPlace* create(const CCPoint& pos);

protected:
    // Position set on the target when the action runs.
    CCPoint m_tPosition;
};

// Calls a member function of a selector target (retained while the action lives).
class CCCallFunc : public CCActionInstant
{
public:
    // m_nScriptHandler starts at 0 and, in the code shown, is only read through getScriptHandler.
    CCCallFunc() : m_pSelectorTarget(nullptr), m_pCallFunc(nullptr), m_nScriptHandler(0) {}
    virtual ~CCCallFunc();
    static CCCallFunc* create(CCObject* pSelectorTarget, SEL_CallFunc selector);
    virtual bool init();
    virtual bool initWithTarget(CCObject* pSelectorTarget);
    virtual void execute();
    virtual void update(float time);
    virtual CCObject* copyWithZone(CCZone* pZone);
    CCObject* getTargetCallback() { return m_pSelectorTarget; }
    void setTargetCallback(CCObject* pSel);
    inline int getScriptHandler() { return m_nScriptHandler; }

protected:
    // Retained while held and released in the destructor.
    CCObject* m_pSelectorTarget;
    // One slot for the member-function pointer. Each call class stores and calls the member
    // matching its own selector type, so execute must stay paired with the init that wrote it.
    union {
        SEL_CallFunc m_pCallFunc;
        SEL_CallFuncN m_pCallFuncN;
        SEL_CallFuncND m_pCallFuncND;
        SEL_CallFuncO m_pCallFuncO;
    };
    int m_nScriptHandler;
};

// Calls selector(target node).
class CCCallFuncN : public CCCallFunc
{
public:
    static CCCallFuncN* create(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    using CCCallFunc::initWithTarget;
    // Adding an overload would hide the base initWithTarget; the using declaration above keeps the
    // one-argument form callable.
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void execute();
};

// Calls selector(target node, data).
class CCCallFuncND : public CCCallFuncN
{
public:
    CCCallFuncND() : m_pData(nullptr) {}
    static CCCallFuncND* create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);
    using CCCallFuncN::initWithTarget;
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void execute();

protected:
    // Opaque pointer passed to the selector, not owned by the action.
    void* m_pData;
};

// Calls selector(object); the object is retained.
class CCCallFuncO : public CCCallFunc
{
public:
    CCCallFuncO() : m_pObject(nullptr) {}
    virtual ~CCCallFuncO();
    static CCCallFuncO* create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);
    using CCCallFunc::initWithTarget;
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void execute();
    CCObject* getObject() { return m_pObject; }
    void setObject(CCObject* pObj);

protected:
    // Retained while held and passed to the selector by execute.
    CCObject* m_pObject;
};

NS_CC_END

#endif
