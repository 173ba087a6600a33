/*
 * Gives each Lua test the default CCLuaEngine, installed as the script engine, along with its
 * stack and lua_State, while the log is captured. The helpers run chunks and read globals, and
 * each one pops whatever it pushed, so the Lua stack stays balanced between calls. TearDown
 * removes the engine, ends the log capture and then pops the autorelease pool, so objects
 * autoreleased during a test are released before the next one.
 */
#ifndef KAV_LUA_TEST_UTIL_H
#define KAV_LUA_TEST_UTIL_H

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "CCLuaEngine.h"
#include "cocos2d.h"
#include "log_capture.h"

// A fresh default Lua engine per test, installed as the script engine, with the log
// captured.
class LuaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log.reset(new kavtest::LogCapture());
        engine = cocos2d::CCLuaEngine::defaultEngine();
        cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        stack = engine->getLuaStack();
        L = stack->getLuaState();
    }
    void TearDown() override
    {
        cocos2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
        log.reset();
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // Runs a chunk that must succeed.
    void run(const char* code) { ASSERT_EQ(0, stack->executeString(code)) << code; }
    std::string globalString(const char* name)
    {
        lua_getglobal(L, name);
        // lua_isstring is also true for numbers, so a number global comes back as its text form.
        std::string s = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<nil>";
        lua_pop(L, 1);
        return s;
    }
    double globalNumber(const char* name)
    {
        lua_getglobal(L, name);
        // lua_tonumber gives 0 for nil and for any value that is not a number.
        double d = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return d;
    }
    bool globalBool(const char* name)
    {
        lua_getglobal(L, name);
        // Only nil and false read as false.
        bool b = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return b;
    }
    static bool logHas(const std::string& text) { return kavtest::LogCapture::countContaining(text) > 0; }
    std::unique_ptr<kavtest::LogCapture> log;

    cocos2d::CCLuaEngine* engine = nullptr;
    cocos2d::CCLuaStack* stack = nullptr;
    lua_State* L = nullptr;
};

#endif
