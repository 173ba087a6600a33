// The CocosBuilder and web-socket bindings as scripts use them.
#include "lua_test_util.h"

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "LocalWebSocketServer.h"
#include "LuaCocosBuilder.h"
#include "LuaWebSocket.h"

using namespace cocos2d;

namespace {

class LuaBindingsTest : public LuaTest
{
protected:
    // The base SetUp must run first because it creates the Lua state L that the ccb and WebSocket
    // tables are registered in. The search path lets script paths such as 'ccb/script_banner.ccbi'
    // resolve against the resource folder.
    void SetUp() override
    {
        LuaTest::SetUp();
        tolua_extensions_ccb_open(L);
        tolua_web_socket_open(L);
        CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_RESOURCES});
    }
    void TearDown() override
    {
        // The search paths are cleared before the base teardown so that the next test does not
        // inherit this fixture's folder.
        CCFileUtils::sharedFileUtils()->setSearchPaths({});
        LuaTest::TearDown();
    }
    // Ticks the scheduler until the Lua condition holds (bounded poll).
    bool tickUntil(const char* condition)
    {
        // The condition is wrapped so that cond always ends up a boolean. For example, a nil log
        // entry makes 'nil and true or false' give false, which globalBool can then read.
        std::string code = std::string("cond = (") + condition + ") and true or false";
        // The poll is bounded at 2000 rounds with a 5 ms sleep each, so it gives up and returns
        // false after roughly ten seconds plus the time spent ticking.
        for (int i = 0; i < 2000; ++i) {
            // Each round first advances the scheduler by one 60 Hz frame, so that work queued for
            // the main thread, such as socket callbacks, runs before the condition is evaluated.
            CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
            stack->executeString(code.c_str());
            if (globalBool("cond")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(LuaBindingsTest, CocosBuilderReadsADocumentAndRunsATimeline)
{
    // Everything runs as one chunk. Reading a missing file returns nil and a message rather than
    // raising an error, so the chunk still succeeds and run does not fail.
    run("node = ccb.readNodeGraph('ccb/script_banner.ccbi') "
        "ran = ccb.runAnimation(node, 'pulse') "
        "running = ccb.runningAnimation(node) "
        "unknown = ccb.runAnimation(node, 'No such timeline') "
        "missing, why = ccb.readNodeGraph('ccb/not_there.ccbi')");
    EXPECT_TRUE(globalBool("ran"));
    EXPECT_EQ("pulse", globalString("running"));
    EXPECT_FALSE(globalBool("unknown"));
    // globalString turns any non-string value, nil included, into the text "<nil>".
    EXPECT_EQ("<nil>", globalString("missing"));
    EXPECT_NE(std::string::npos, globalString("why").find("not_there"));
    // Not a node: no timeline, no crash.
    run("notnode = ccb.runAnimation({}, 'pulse')");
    EXPECT_FALSE(globalBool("notnode"));
}

TEST_F(LuaBindingsTest, WebSocketCallsItsHandlersOnTheMainThread)
{
    LocalWebSocketServer server;
    // In the C++ source, 'hi\\0there' becomes the Lua escape \0, so the sent text is 8 bytes: h,
    // i, a NUL byte, then "there". The expected 'msg:8' therefore shows that the embedded NUL is
    // kept.
    std::string code = "log = {} "
                       "ws = WebSocket.open('" + server.url() + "', {"
                       " onOpen = function(s) log[#log + 1] = 'open'; s:send('hi\\0there') end,"
                       " onMessage = function(s, text, bin) log[#log + 1] = 'msg:' .. #text; s:close() end,"
                       " onClose = function(s) log[#log + 1] = 'close' end })"
                       "ws = nil collectgarbage()"; // kept alive while connected
    run(code.c_str());
    // ASSERT rather than EXPECT, because the joined log is only meaningful once the close handler
    // has run.
    ASSERT_TRUE(tickUntil("log[#log] == 'close'"));
    run("joined = table.concat(log, ' ')");
    EXPECT_EQ("open msg:8 close", globalString("joined"));
    run("collectgarbage()");
}

TEST_F(LuaBindingsTest, WebSocketReportsAFailedConnect)
{
    // The socket URL uses the port that LocalHttpServer::closedPort gives, so the connect attempt
    // fails.
    std::string url = "ws://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/";
    std::string code = "errors = {} ws = WebSocket.open('" + url + "', {"
                       " onError = function(s, code) errors[#errors + 1] = code end })";
    run(code.c_str());
    // The test waits for exactly one error entry. onError receives the code as its second
    // argument.
    ASSERT_TRUE(tickUntil("#errors == 1"));
    run("firstError = errors[1]");
    EXPECT_EQ(1, globalNumber("firstError")); // connection failure
    // After the failed connect the object still answers calls: its state reads "closed" and send
    // returns false.
    run("state = ws:state() sent = ws:send('x')");
    EXPECT_EQ("closed", globalString("state"));
    EXPECT_FALSE(globalBool("sent"));
    // A string that does not parse as a URL makes open return nil (plus a reason) instead of an
    // object.
    run("bad, badwhy = WebSocket.open('not a url')");
    EXPECT_EQ("<nil>", globalString("bad"));
}

} // namespace
