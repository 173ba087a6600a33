#ifndef __SCRIPT_SUPPORT_H__
#define __SCRIPT_SUPPORT_H__

#include "CCObject.h"
#include <string>

NS_CC_BEGIN

class CCNode;

enum ccScriptType
{
    kScriptTypeNone = 0,
    kScriptTypeLua,
    kScriptTypeJavascript
};

// What the engine asks of a script engine (the Lua engine implements it).
class CCScriptEngineProtocol
{
public:
    virtual ~CCScriptEngineProtocol() {}
    virtual ccScriptType getScriptType() { return kScriptTypeNone; }
    // An object known to scripts (m_nLuaID != 0) is being destroyed.
    virtual void removeScriptObjectByCCObject(CCObject* pObj) = 0;
    virtual void removeScriptHandler(int nHandler) = 0;
    virtual int reallocateScriptHandler(int nHandler) { return nHandler; }
    // Each returns the script's result code; 0 on success.
    virtual int executeString(const char* codes) = 0;
    virtual int executeScriptFile(const char* filename) = 0;
    virtual int executeGlobalFunction(const char* functionName) = 0;
    // Node life-cycle events (kCCNodeOnEnter ...) for nodes with a script handler.
    virtual int executeNodeEvent(CCNode* pNode, int nAction) = 0;
    virtual int executeSchedule(int nHandler, float dt, CCNode* pNode = nullptr) = 0;
    virtual bool handleAssert(const char* msg) { (void)msg; return false; }
};

class CCScriptEngineManager
{
public:
    ~CCScriptEngineManager();
    CCScriptEngineProtocol* getScriptEngine(void) { return m_pScriptEngine; }
    // Takes ownership; the previous engine is deleted.
    void setScriptEngine(CCScriptEngineProtocol* pScriptEngine);
    void removeScriptEngine(void);
    static CCScriptEngineManager* sharedManager(void);
    static void purgeSharedManager(void);

private:
    CCScriptEngineManager() : m_pScriptEngine(nullptr) {}
    CCScriptEngineProtocol* m_pScriptEngine;
};

NS_CC_END

#endif
