// The Lua engine: scripts through the file search, errors logged with their traceback,
// handlers for node events and schedules, engine objects held by scripts.
#include "lua_test_util.h"

using namespace cocos2d;

namespace {

class LuaStackTest : public LuaTest
{
protected:
    // The base SetUp runs first. The search path then points at the fixtures' lua folder, so bare
    // names like "main_fails.lua" and relative folders like "lib" resolve there.
    void SetUp() override
    {
        LuaTest::SetUp();
        CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_TEST_FIXTURES + "/lua"});
    }
    void TearDown() override
    {
        CCFileUtils::sharedFileUtils()->setSearchPaths({});
        LuaTest::TearDown();
    }
};

TEST_F(LuaStackTest, ErrorsAreLoggedWithTracebackAndTheStateGoesOn)
{
    // A failing script gives a nonzero result. The two globals show that the lines before the
    // error ran and the lines after it did not.
    EXPECT_NE(0, stack->executeScriptFile("main_fails.lua"));
    EXPECT_TRUE(globalBool("ranBeforeError"));
    EXPECT_FALSE(globalBool("ranAfterError"));
    EXPECT_TRUE(logHas("[LUA ERROR]"));
    EXPECT_TRUE(logHas("boom in inner"));
    EXPECT_TRUE(logHas("stack traceback"));
    // The logged traceback must name the script together with the line that failed.
    EXPECT_TRUE(logHas("main_fails.lua:3"));

    // Syntax errors and non-string error values are reported too; the stack stays balanced.
    int top = lua_gettop(L);
    EXPECT_NE(0, stack->executeString("local x = = 1"));
    // This raises an error whose value is a table. The log then carries the text "error object is
    // a table value" instead of a message.
    EXPECT_NE(0, stack->executeString("error({})"));
    EXPECT_TRUE(logHas("error object is a table value"));
    // A script that the file search cannot find fails with a nonzero result, just like a script
    // that fails when run.
    EXPECT_NE(0, stack->executeScriptFile("no_such_script.lua"));
    EXPECT_EQ(top, lua_gettop(L));
    run("afterwards = 1 + 1");
    EXPECT_EQ(2, globalNumber("afterwards"));
    // print() writes one log line.
    run("print('printed', 1, nil, true)");
    // print joins its arguments with tabs and writes nil and true as words.
    EXPECT_TRUE(logHas("printed\t1\tnil\ttrue"));
}

TEST_F(LuaStackTest, RequireLooksInTheAddedSearchPaths)
{
    engine->addSearchPath("lib");
    // The trailing slash names the same folder, so it is not added again and the count stays at 1.
    engine->addSearchPath("lib/"); // the same folder once
    EXPECT_EQ(1u, stack->getSearchPaths().size());
    // require searches the added "lib" folder for greeting.lua.
    run("local g = require('greeting'); said = g.hello('lua')");
    EXPECT_EQ("hello lua", globalString("said"));

    // A module that does not compile fails its require with the compile error.
    run("ok, err = pcall(require, 'broken')");
    EXPECT_FALSE(globalBool("ok"));
    // Both failures put the module's file name into the error text: a compile error for
    // broken.lua, and a not-found error for missing_module.lua.
    EXPECT_NE(std::string::npos, globalString("err").find("broken.lua"));
    run("ok, err = pcall(require, 'missing_module')");
    EXPECT_FALSE(globalBool("ok"));
    EXPECT_NE(std::string::npos, globalString("err").find("missing_module.lua"));
}

TEST_F(LuaStackTest, GlobalFunctionsAndHandlersGiveTheirNumberResult)
{
    run("function answer() return 42 end function fails() error('no') end");
    // executeGlobalFunction returns the function's number result. A function that raises an error,
    // or one that is not defined, yields 0.
    EXPECT_EQ(42, engine->executeGlobalFunction("answer"));
    EXPECT_EQ(0, engine->executeGlobalFunction("fails"));
    EXPECT_EQ(0, engine->executeGlobalFunction("undefined_function"));

    run("seen = {} handler = function(...) seen[#seen + 1] = table.concat({...}, ',') return 7 end");
    lua_getglobal(L, "handler");
    // retainFunction stores a reference to the function at the given index and returns a positive
    // handle. Because the reference keeps the function alive, the copy on the stack can be popped.
    int ref = CCLuaStack::retainFunction(L, -1);
    lua_pop(L, 1);
    ASSERT_GT(ref, 0);
    stack->pushString("a");
    stack->pushInt(3);
    // The two pushed values are the handler's arguments. The handler records them as "a,3" and its
    // result of 7 is returned.
    EXPECT_EQ(7, stack->executeFunctionByHandler(ref, 2));
    run("first = seen[1]");
    EXPECT_EQ("a,3", globalString("first"));
    // Removing the handler frees the handle, so the next call through it no longer finds a
    // function.
    engine->removeScriptHandler(ref);
    stack->pushInt(1);
    EXPECT_EQ(0, stack->executeFunctionByHandler(ref, 1)); // gone: argument popped, nothing run
    // Every call above, including the one through the removed handle, left the Lua stack empty.
    EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(LuaStackTest, NodeEventsAndScheduledFunctionsReachTheirHandlers)
{
    run("events = {} ticks = 0 "
        "onEvent = function(name) events[#events + 1] = name end "
        "onTick = function(dt) ticks = ticks + 1 end");
    lua_getglobal(L, "onEvent");
    int eventRef = CCLuaStack::retainFunction(L, -1);
    lua_getglobal(L, "onTick");
    int tickRef = CCLuaStack::retainFunction(L, -1);
    // Both functions are now held by their references, so the two copies left on the stack can be
    // popped together.
    lua_pop(L, 2);

    CCNode* node = CCNode::create();
    node->registerScriptHandler(eventRef);
    // Calling onEnter and onExit directly delivers the event names "enter" and "exit" to the
    // registered handler.
    node->onEnter();
    node->onExit();
    run("joined = table.concat(events, ' ')");
    EXPECT_EQ("enter exit", globalString("joined"));

    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // The function is scheduled every 0.1 s and not paused. Five updates of 0.1 s each should tick
    // it about five times; the check only asks for at least 4.
    unsigned id = scheduler->scheduleScriptFunc(tickRef, 0.1f, false);
    for (int i = 0; i < 5; ++i) scheduler->update(0.1f);
    // The entry is unscheduled, and the node's handler unregistered, before TearDown pops the
    // autorelease pool that holds the created node.
    scheduler->unscheduleScriptEntry(id);
    EXPECT_GE(globalNumber("ticks"), 4);
    node->unregisterScriptHandler();
}

TEST_F(LuaStackTest, ScriptsHoldEngineObjectsRetained)
{
    CCNode* node = new CCNode();
    // The node starts with a retain count of 1 from new. Pushing it into Lua retains it, which
    // gives the 2 checked below.
    stack->pushCCObject(node, "CCNode");
    lua_setglobal(L, "held");
    EXPECT_EQ(2u, node->retainCount());
    // The comma expression pushes the global first and then passes -1, its stack index, to
    // toCCObject.
    EXPECT_EQ(node, CCLuaStack::toCCObject(L, (lua_getglobal(L, "held"), -1)));
    lua_pop(L, 1);
    lua_pushinteger(L, 5);
    // A value that is not an engine object gives nullptr rather than an object.
    EXPECT_EQ(nullptr, CCLuaStack::toCCObject(L, -1));
    lua_pop(L, 1);
    run("shown = tostring(held)");
    // find returning 0 means the text starts with "CCNode: ".
    EXPECT_EQ(0u, globalString("shown").find("CCNode: "));
    // Once the userdata has been collected, the script's retain is released and the count is back
    // at 1. The test then drops its own reference.
    run("held = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(1u, node->retainCount());
    node->release();
}

} // namespace
