/*
 * Keeps one lazily made manager that owns the current script engine: setting a different engine
 * deletes the previous one, and purging the manager also deletes its engine.
 */
#include "CCScriptSupport.h"

NS_CC_BEGIN

static CCScriptEngineManager* s_pSharedScriptEngineManager = nullptr;

CCScriptEngineManager::~CCScriptEngineManager()
{
    removeScriptEngine();
}

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* pScriptEngine)
{
    // Setting the engine already held returns early, so the engine is not deleted and then stored
    // again.
    if (pScriptEngine == m_pScriptEngine) return;
    removeScriptEngine();
    m_pScriptEngine = pScriptEngine;
}

void CCScriptEngineManager::removeScriptEngine(void)
{
    CC_SAFE_DELETE(m_pScriptEngine);
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager(void)
{
    if (!s_pSharedScriptEngineManager) s_pSharedScriptEngineManager = new CCScriptEngineManager();
    return s_pSharedScriptEngineManager;
}

void CCScriptEngineManager::purgeSharedManager(void)
{
    CC_SAFE_DELETE(s_pSharedScriptEngineManager);
}

NS_CC_END
