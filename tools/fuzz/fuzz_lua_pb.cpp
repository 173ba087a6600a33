// libFuzzer target: bytes from the server handed to the scripts' "pb" module, decoded as
// each of a few message types and encoded back from the table Lua built.
// First byte: which type.
#include <cstddef>
#include <cstdint>

#include <lua.hpp>

#include "LuaProtobuf.h"

namespace {

lua_State* state()
{
    static lua_State* L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        luaopen_pb(s);
        lua_pop(s, 1);
        luaL_dostring(s, "function roundTrip(t, b) local m = pb.decode(t, b) return pb.encode(t, m) end");
        return s;
    }();
    return L;
}

const char* const kTypes[] = {"msg.heroinfo", "msg.pack_hero", "corps.CorpsInfo", "corps.RetCorpsList",
                              "boss.RetWorldBossInfo"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    lua_State* L = state();
    const char* type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    lua_getglobal(L, "roundTrip");
    lua_pushstring(L, type);
    lua_pushlstring(L, reinterpret_cast<const char*>(data + 1), size - 1);
    lua_pcall(L, 2, 1, 0); // bad bytes are a Lua error, which is fine
    lua_settop(L, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}
