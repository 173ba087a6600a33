// The engine's Lua script engine (LuaJIT): made the script engine with
//     CCScriptEngineManager::sharedManager()->setScriptEngine(CCLuaEngine::defaultEngine());
// it runs script files and strings, node events and scheduled script functions.
#ifndef KAV_CCLUAENGINE_H
#define KAV_CCLUAENGINE_H

#include "CCLuaStack.h"
#include "CCScriptSupport.h"

NS_CC_BEGIN

class CCLuaEngine : public CCScriptEngineProtocol
{
public:
    // Created on first use; the script engine manager deletes it (when it was handed
    // over), after which the next call makes a new one.
    static CCLuaEngine* defaultEngine();
    // Whether an engine exists now (does not create one).
    static bool hasDefaultEngine();
    virtual ~CCLuaEngine();

    CCLuaStack* getLuaStack() { return m_stack; }
    void addSearchPath(const char* path) { m_stack->addSearchPath(path); }

    virtual ccScriptType getScriptType() { return kScriptTypeLua; }
    virtual void removeScriptObjectByCCObject(CCObject* pObj);
    virtual void removeScriptHandler(int nHandler);
    virtual int executeString(const char* codes);
    virtual int executeScriptFile(const char* filename);
    virtual int executeGlobalFunction(const char* functionName);
    // Calls the node's handler with the event's name ("enter", "exit",
    // "enterTransitionFinish", "exitTransitionStart", "cleanup").
    virtual int executeNodeEvent(CCNode* pNode, int nAction);
    // Calls the handler with the elapsed time (and the node, when given).
    virtual int executeSchedule(int nHandler, float dt, CCNode* pNode = nullptr);
    virtual bool handleAssert(const char* msg);

private:
    CCLuaEngine();
    CCLuaStack* m_stack;
};

NS_CC_END

#endif
