/*
 * Implements the script engine protocol by forwarding each call to one CCLuaStack, which the
 * constructor makes and the destructor releases. The single engine lives in a file-level pointer:
 * defaultEngine makes it on the first call, and the destructor clears that pointer so a later call
 * builds a new engine. Node events and schedules push their arguments onto that stack and then
 * call the registered handler.
 */
#include "CCLuaEngine.h"

#include "CCLog.h"
#include "CCNode.h"

NS_CC_BEGIN

static CCLuaEngine* s_defaultEngine = nullptr;

CCLuaEngine* CCLuaEngine::defaultEngine()
{
    if (!s_defaultEngine) s_defaultEngine = new CCLuaEngine();
    return s_defaultEngine;
}

bool CCLuaEngine::hasDefaultEngine()
{
    return s_defaultEngine != nullptr;
}

CCLuaEngine::CCLuaEngine() : m_stack(CCLuaStack::create()) {}

CCLuaEngine::~CCLuaEngine()
{
    // Clearing the shared pointer lets defaultEngine make a new engine after the manager deletes
    // this one; the stack gets one release, balancing the reference create() handed over.
    if (s_defaultEngine == this) s_defaultEngine = nullptr;
    CC_SAFE_RELEASE(m_stack);
}

void CCLuaEngine::removeScriptObjectByCCObject(CCObject* pObj)
{
    // Scripts hold engine objects retained, so nothing they refer to goes away under them.
    (void)pObj;
}

void CCLuaEngine::removeScriptHandler(int nHandler)
{
    m_stack->removeScriptHandler(nHandler);
}

int CCLuaEngine::executeString(const char* codes)
{
    int rc = m_stack->executeString(codes);
    // Empties the Lua stack after each string, so values left behind by a run do not build up
    // across calls.
    m_stack->clean();
    return rc;
}

int CCLuaEngine::executeScriptFile(const char* filename)
{
    return m_stack->executeScriptFile(filename);
}

int CCLuaEngine::executeGlobalFunction(const char* functionName)
{
    return m_stack->executeGlobalFunction(functionName);
}

int CCLuaEngine::executeNodeEvent(CCNode* pNode, int nAction)
{
    static const char* const kNames[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart",
                                         "cleanup"};
    // Nodes without a script handler, and actions outside the five names, answer 0 without
    // touching the stack.
    if (!pNode || !pNode->getScriptHandler()) return 0;
    if (nAction < 0 || nAction >= (int)(sizeof(kNames) / sizeof(kNames[0]))) return 0;
    // Example: nAction 1 calls the node's handler with the single argument "exit".
    m_stack->pushString(kNames[nAction]);
    return m_stack->executeFunctionByHandler(pNode->getScriptHandler(), 1);
}

int CCLuaEngine::executeSchedule(int nHandler, float dt, CCNode* pNode)
{
    m_stack->pushFloat(dt);
    int numArgs = 1;
    // The handler gets (dt) or (dt, node); the node goes into a new retaining box on every call.
    if (pNode) {
        m_stack->pushCCObject(pNode, "CCNode");
        ++numArgs;
    }
    return m_stack->executeFunctionByHandler(nHandler, numArgs);
}

bool CCLuaEngine::handleAssert(const char* msg)
{
    CCLog("[LUA ASSERT] %s", msg ? msg : "");
    return true;
}

NS_CC_END
