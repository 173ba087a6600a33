// The "pb" module through Lua, and the bridge that hands messages and calls to the scripts.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "CCLuaEngine.h"
#include "LuaCocosBuilder.h"
#include "LuaMsgTransferManager.h"
#include "LuaProtobuf.h"
#include "LuaWebSocket.h"
#include "cocos2d.h"
#include "corps.pb.h"
#include "log_capture.h"
#include "message.pb.h"
#include "python_service.h"

using namespace cocos2d;

namespace {

// Each test gets the default Lua engine installed fresh and the message bridge initialised after
// it. TearDown removes the engine again.
class LuaBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCScriptEngineManager::sharedManager()->setScriptEngine(CCLuaEngine::defaultEngine());
        stack = CCLuaEngine::defaultEngine()->getLuaStack();
        L = stack->getLuaState();
        LuaMsgTransferManager::init();
    }
    void TearDown() override { CCScriptEngineManager::sharedManager()->removeScriptEngine(); }

    // Runs code; the text of the global `out` afterwards ("<error>" when the chunk failed).
    std::string eval(const std::string& code)
    {
        // A nonzero result from executeString means the chunk failed to load or run.
        if (stack->executeString(code.c_str()) != 0) return "<error>";
        lua_getglobal(L, "out");
        // The length is taken from lua_objlen, so zero bytes inside the string survive. A missing
        // or non-string global gives "<nil>".
        std::string s = lua_isstring(L, -1) ? std::string(lua_tostring(L, -1), lua_objlen(L, -1)) : "<nil>";
        // Popping the value keeps the stack empty, which later tests check with lua_gettop.
        lua_pop(L, 1);
        return s;
    }
    void setGlobalBytes(const char* name, const std::string& bytes)
    {
        // pushlstring takes an explicit length, so binary message bytes with zeros stay whole.
        lua_pushlstring(L, bytes.data(), bytes.size());
        lua_setglobal(L, name);
    }

    CCLuaStack* stack = nullptr;
    lua_State* L = nullptr;
};

TEST_F(LuaBridgeTest, DecodesMessagesIntoTablesAndEncodesThemBack)
{
    msg::heroinfo hero;
    hero.set_dwbaseid(1203);
    // The value 0x0123456789ABCDEF is 81985529216486895 in decimal, which is the second number in
    // the expected text below.
    hero.set_qwthisid(0x0123456789ABCDEFull); // beyond 2^53: travels as text
    hero.set_level(17);
    hero.set_exp(4096);
    hero.add_equip()->set_level(3);
    hero.add_equip()->set_level(5);
    setGlobalBytes("bytes", hero.SerializeAsString());

    // The expected text is the fields joined by spaces: base id, this id, level, equip count 2,
    // and the second equip's level 5.
    EXPECT_EQ("1203 81985529216486895 17 2 5",
              eval("local h = pb.decode('msg.heroinfo', bytes) "
                   "out = table.concat({h.dwbaseid, h.qwthisid, h.level, #h.equip, h.equip[2].level}, ' ')"));
    // Decoding and then encoding again must reproduce the original bytes exactly.
    EXPECT_EQ("same", eval("local h = pb.decode('msg.heroinfo', bytes) "
                           "out = (pb.encode('msg.heroinfo', h) == bytes) and 'same' or 'differs'"));

    // Strings, an enum, a repeated scalar; an enum may be given by name.
    std::string encoded = eval("out = pb.encode('corps.CorpsInfo', {id = 7, name = '军团\\0x', level = 2,"
                               " join_status = 1, deputy_master = {11, 12, 13}})");
    // The Lua escape \0 puts a zero byte in the name. Six UTF-8 bytes for the two characters, plus
    // the zero, plus x, make the 8 bytes checked below.
    corps::CorpsInfo info;
    ASSERT_TRUE(info.ParseFromString(encoded));
    EXPECT_EQ(7u, info.id());
    EXPECT_EQ(std::string("军团\0x", 8), info.name());
    EXPECT_EQ(1, (int)info.join_status());
    ASSERT_EQ(3, info.deputy_master_size());
    EXPECT_EQ(13u, info.deputy_master(2));
    // The enum is passed as its name string and comes back decoded as the number 1.
    EXPECT_EQ("1", eval("out = pb.decode('corps.CorpsInfo', pb.encode('corps.CorpsInfo', {join_status = '" +
                        corps::JoinType_Name(info.join_status()) + "'})).join_status"));

    // Repeated nested messages, and the empty message.
    EXPECT_EQ("2 b", eval("local l = pb.decode('corps.RetCorpsList', pb.encode('corps.RetCorpsList',"
                          " {list = {{name = 'a'}, {name = 'b'}}})) out = #l.list .. ' ' .. l.list[2].name"));
    // An empty table encodes to zero bytes.
    EXPECT_EQ("0", eval("out = #pb.encode('corps.CorpsInfo', {})"));
}

TEST_F(LuaBridgeTest, BadInputRaisesLuaErrorsNotCrashes)
{
    const struct {
        const char* code;
        const char* expect; // part of the error message
    } cases[] = {
        {"pb.decode('msg.heroinfo', '\\255\\255\\255')", "not a valid msg.heroinfo"},
        {"pb.decode('no.such.Type', '')", "unknown message type no.such.Type"},
        {"pb.encode('msg.heroinfo', {level = 'x'})", "msg.heroinfo.level"},
        {"pb.encode('msg.heroinfo', {level = 1.5})", "not a whole number"},
        {"pb.encode('msg.heroinfo', {level = -1})", "out of range"},
        {"pb.encode('msg.heroinfo', {qwthisid = '18446744073709551616'})", "out of range"},
        {"pb.encode('msg.heroinfo', {nosuchfield = 1})", "no field nosuchfield"},
        {"pb.encode('msg.heroinfo', {equip = 5})", "expected an array"},
        {"pb.encode('corps.CorpsInfo', {join_status = 99})", "not a value of corps.JoinType"},
        {"pb.encode('msg.heroinfo', {[1] = 2})", "field names must be strings"},
        {"pb.encode('msg.heroinfo')", "table expected"},
        // An error deep inside names the nested type and field.
        {"pb.encode('msg.pack_hero', {card = {{equip = {{level = 'x'}}}}})", "msg.Equip.level"},
    };
    for (const auto& c : cases) {
        // pcall turns each raised error into a value, and tostring of that value is the text
        // searched below.
        std::string code = std::string("ok, err = pcall(function() return ") + c.code + " end) out = tostring(err)";
        std::string err = eval(code);
        EXPECT_NE(std::string::npos, err.find(c.expect)) << c.code << " gave " << err;
    }
    // None of the failing encode or decode calls left anything on the stack.
    EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(LuaBridgeTest, HandsMessagesToTheScriptWithZeroBytesIntact)
{
    // No script yet: every call answers the empty result.
    EXPECT_EQ(0, LuaMsgTransferManager::sendProtoMsgStrToLua("x", "abc", 3));
    // Before any script is loaded, a missing function gives 0 or nullptr instead of an error.
    EXPECT_EQ(nullptr, LuaMsgTransferManager::callLuaGlobalFunction("echo", "a"));

    // The search path points at the fixtures only while the script loads, then it is cleared so
    // other tests are not affected.
    CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_TEST_FIXTURES + "/lua"});
    ASSERT_EQ(0, stack->executeScriptFile("bridge.lua"));
    CCFileUtils::sharedFileUtils()->setSearchPaths({});

    // The six bytes 08 00 10 00 00 7A are written in Lua as the decimal escapes \8\0\16\0\0z.
    const std::string bytes("\x08\x00\x10\x00\x00z", 6);
    EXPECT_EQ(6, LuaMsgTransferManager::sendProtoMsgStrToLua("some.Type", bytes, 6));
    // The script records the byte count, the given size and the type name of the latest message it
    // received.
    EXPECT_EQ("6 6 some.Type", eval("local r = received[#received] out = #r.bytes .. ' ' .. r.size .. ' ' .. r.typeName"));
    EXPECT_EQ("same", eval(std::string("out = received[#received].bytes == '") + "\\8\\0\\16\\0\\0z' and 'same' or 'no'"));
    // A size past the bytes is cut to them.
    EXPECT_EQ(6, LuaMsgTransferManager::sendProtoMsgStrToLua("some.Type", bytes, 600));

    msg::heroinfo hero;
    hero.set_level(23);
    hero.set_qwthisid(0);
    // The 23 expected here is the level that was just set.
    EXPECT_EQ(23, LuaMsgTransferManager::sendProtoMsgToLua(hero));

    const char* echoed = LuaMsgTransferManager::callLuaGlobalFunction("echo", "你好");
    ASSERT_NE(nullptr, echoed);
    EXPECT_STREQ("你好", echoed);
    ASSERT_NE(nullptr, LuaMsgTransferManager::callLuaGlobalFunction("count"));
    EXPECT_STREQ("-1", LuaMsgTransferManager::callLuaGlobalFunction("count"));
    // A missing return value, a raised error, an undefined global and a table all give nullptr in
    // the same way.
    EXPECT_EQ(nullptr, LuaMsgTransferManager::callLuaGlobalFunction("nothing"));
    EXPECT_EQ(nullptr, LuaMsgTransferManager::callLuaGlobalFunction("fails", "x"));
    EXPECT_EQ(nullptr, LuaMsgTransferManager::callLuaGlobalFunction("undefined_global"));
    EXPECT_EQ(nullptr, LuaMsgTransferManager::callLuaGlobalFunction("received")); // a table, not a function
    // Every call above left the stack balanced.
    EXPECT_EQ(0, lua_gettop(L));

    // An error inside acceptProtoMsgString gives 0.
    stack->executeString("function acceptProtoMsgString() error('no') end");
    // The handler raises an error, and the bridge reports 0 while keeping the stack empty.
    EXPECT_EQ(0, LuaMsgTransferManager::sendProtoMsgStrToLua("t", "b", 1));
    EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(LuaBridgeTest, TheBundlesMainScriptDefinesWhatTheClientCalls)
{
    // The builder and web socket bindings are opened before the main script runs.
    tolua_extensions_ccb_open(L);
    tolua_web_socket_open(L);
    CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_SOURCE_DIR + "/Resources"});
    EXPECT_EQ(0, stack->executeScriptFile("scripts/kavmain.lua"));
    CCFileUtils::sharedFileUtils()->setSearchPaths({});
    EXPECT_EQ("userdata", eval("out = type(kavBanner)"));

    msg::heroinfo hero;
    hero.set_dwbaseid(3);
    hero.set_level(4);
    EXPECT_EQ(2, LuaMsgTransferManager::sendProtoMsgToLua(hero));
    // A single 0xFF byte is not a valid heroinfo, and the bridge answers 0.
    EXPECT_EQ(0, LuaMsgTransferManager::sendProtoMsgStrToLua("msg.heroinfo", "\xff", 1));
    EXPECT_STREQ("param:x", LuaMsgTransferManager::callLuaGlobalFunction("functionTestParam", "x"));
    EXPECT_STREQ("functest", LuaMsgTransferManager::callLuaGlobalFunction("functest"));
    // The script's socket is closed so it does not outlive the engine that TearDown removes.
    stack->executeString("if kavSocket then kavSocket:close() end kavSocket = nil");
}

// The main script's web socket against the echo service tools/run-client.sh starts beside the
// client (on a free port here): the round trip shows in the log.
TEST_F(LuaBridgeTest, TheMainScriptsWebSocketEchoesThroughTheEchoService)
{
    // mkdtemp replaces the XXXXXX with a unique name and returns null on failure.
    char folder[] = "/tmp/kav_ws_echo_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    kavtest::PythonService echo("tools/wsecho/ws_echo.py", folder);
    // A port above zero means the echo service started and reported where it listens.
    ASSERT_GT(echo.port, 0);
    std::ifstream in(KAV_SOURCE_DIR + "/Resources/scripts/kavmain.lua");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string fixed = "127.0.0.1:18083";
    const size_t at = script.find("ws://" + fixed);
    ASSERT_NE(std::string::npos, at) << "the script's socket no longer goes to " << fixed;
    script.replace(at + 5, fixed.size(), "127.0.0.1:" + std::to_string(echo.port));

    tolua_extensions_ccb_open(L);
    tolua_web_socket_open(L);
    CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_SOURCE_DIR + "/Resources"});
    // The capture records the log lines that the loop and the checks below count.
    kavtest::LogCapture log;
    ASSERT_EQ(0, stack->executeString(script.c_str()));
    // Bounded: the answers come through the scheduler.
    for (int i = 0; i < 3000 && kavtest::LogCapture::countContaining("[kavmain] web socket: closed") == 0; ++i) {
        // Each pass advances the scheduler by one 60th of a second and then sleeps 5 ms, so 3000
        // passes wait at least about 15 s.
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CCFileUtils::sharedFileUtils()->setSearchPaths({});
    // Each stage of the round trip must be logged exactly once.
    EXPECT_EQ(1, kavtest::LogCapture::count("[kavmain] web socket: open"));
    EXPECT_EQ(1, kavtest::LogCapture::count("[kavmain] web socket: echo 'hello from kavmain'"));
    EXPECT_EQ(1, kavtest::LogCapture::count("[kavmain] web socket: closed"));
    EXPECT_EQ(0, kavtest::LogCapture::countContaining("web socket: error"));
    stack->executeString("if kavSocket then kavSocket:close() end kavSocket = nil");
    // Removes the temporary folder that was given to the echo service.
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

} // namespace
