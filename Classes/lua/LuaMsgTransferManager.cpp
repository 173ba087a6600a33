/*
 * Passes protobuf messages and string calls from C++ into Lua on the engine's state.
 * sendProtoMsgToLua serializes a message and hands it to sendProtoMsgStrToLua, which calls the
 * global "acceptProtoMsgString" with the type name, the bytes and their size.
 * callLuaGlobalFunction calls any global with at most one string argument. Each call pushes the
 * function and its arguments, runs a protected call with one result, then pops that result. init
 * must run before scripts use pb.decode or pb.encode, since it registers that module.
 */
#include "LuaMsgTransferManager.h"

#include <lua.hpp>

#include <google/protobuf/message.h>

#include "CCLuaEngine.h"
#include "LuaProtobuf.h"

USING_NS_CC;

namespace {

// Null when the engine has no stack yet; pushGlobalFunction then fails, so every caller returns
// its empty result.
lua_State* luaState()
{
    CCLuaStack* stack = CCLuaEngine::defaultEngine()->getLuaStack();
    return stack ? stack->getLuaState() : nullptr;
}

// Pushes the global function `name`; false (stack unchanged) when it is not one.
bool pushGlobalFunction(lua_State* L, const char* name)
{
    if (!L || !name) return false;
    lua_getglobal(L, name);
    if (lua_isfunction(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

} // namespace

void LuaMsgTransferManager::init()
{
    lua_State* L = luaState();
    if (!L) return;
    luaopen_pb(L);
    // luaopen_pb leaves the module table on the stack; popping it keeps the stack balanced while
    // the table stays reachable as the global "pb".
    lua_pop(L, 1);
}

int LuaMsgTransferManager::sendProtoMsgToLua(google::protobuf::Message& message)
{
    std::string bytes = message.SerializeAsString();
    return sendProtoMsgStrToLua(message.GetTypeName(), bytes, (int)bytes.size());
}

int LuaMsgTransferManager::sendProtoMsgStrToLua(const std::string& typeName, const std::string& bytes, int size)
{
    lua_State* L = luaState();
    if (!pushGlobalFunction(L, "acceptProtoMsgString")) return 0;
    // Example: 10 bytes with a size of 50 or -1 pass 10 bytes and the number 10, so the script
    // never reads past the string.
    if (size < 0 || (size_t)size > bytes.size()) size = (int)bytes.size();
    lua_pushlstring(L, typeName.data(), typeName.size());
    lua_pushlstring(L, bytes.data(), (size_t)size);
    lua_pushinteger(L, size);
    // The protected call consumes the function and its 3 arguments; on success exactly one result
    // sits at -1.
    if (!CCLuaStack::pcall(L, 3, 1)) return 0;
    // A result that is not a number reads as 0, the same as a failed call.
    int result = lua_isnumber(L, -1) ? (int)lua_tointeger(L, -1) : 0;
    lua_pop(L, 1);
    return result;
}

const char* LuaMsgTransferManager::callLuaGlobalFunction(const char* name, const char* arg)
{
    // Static per thread, so the returned pointer stays valid after return until the next call on
    // the same thread overwrites it.
    static thread_local std::string s_result;
    lua_State* L = luaState();
    if (!pushGlobalFunction(L, name)) return nullptr;
    int nargs = 0;
    if (arg) {
        lua_pushstring(L, arg);
        nargs = 1;
    }
    if (!CCLuaStack::pcall(L, nargs, 1)) return nullptr;
    const char* result = nullptr;
    // lua_isstring holds for numbers too; lua_tolstring turns the copy into text.
    if (lua_isstring(L, -1)) {
        size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        s_result.assign(text, len);
        result = s_result.c_str();
    }
    lua_pop(L, 1);
    return result;
}

const char* LuaMsgTransferManager::callLuaGlobalFunction(const char* name)
{
    return callLuaGlobalFunction(name, nullptr);
}
