#include "LuaWebSocket.h"

#include <lua.hpp>

#include <string>

#include "CCLog.h"
#include "CCLuaStack.h"
#include "WebSocket.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kSocketMeta = "kav.WebSocket";

// The socket with its Lua side: handler functions and a reference to its own userdata
// that keeps it alive until the connection has ended.
class LuaWebSocket : public WebSocket, public WebSocket::Delegate {
public:
    explicit LuaWebSocket(lua_State* L) : m_L(L) {}
    // Only Lua's collector deletes it: by then its references are gone (or the state is
    // closing, which drops them all).
    ~LuaWebSocket() override = default;

    enum Handler { kOnOpen, kOnMessage, kOnClose, kOnError, kHandlerCount };

    void setHandler(Handler h, int ref) { m_handlers[h] = ref; }
    void setSelf(int ref) { m_self = ref; }

    void onOpen(WebSocket*) override { call(kOnOpen, 0); }
    void onMessage(WebSocket*, const Data& data) override
    {
        lua_pushlstring(m_L, data.bytes ? data.bytes : "", data.len > 0 ? (size_t)data.len : 0);
        lua_pushboolean(m_L, data.isBinary);
        call(kOnMessage, 2);
    }
    void onClose(WebSocket*) override
    {
        call(kOnClose, 0);
        finished();
    }
    void onError(WebSocket*, const ErrorCode& error) override
    {
        lua_pushinteger(m_L, (int)error);
        call(kOnError, 1);
        // A failed connect ends with the error alone; otherwise a close follows.
        if (getReadyState() == kStateClosed) finished();
    }

private:
    void unref(int& ref)
    {
        if (ref > 0) luaL_unref(m_L, LUA_REGISTRYINDEX, ref);
        ref = 0;
    }
    // Calls a handler with (self, the nargs values already pushed); errors are logged.
    void call(Handler h, int nargs)
    {
        if (m_handlers[h] <= 0 || m_self <= 0) {
            lua_pop(m_L, nargs);
            return;
        }
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_handlers[h]);
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_self);
        lua_insert(m_L, -(nargs + 2));
        lua_insert(m_L, -(nargs + 2));
        CCLuaStack::pcall(m_L, nargs + 1, 0);
    }

public:
    // Drops the handlers and the self reference: the userdata may be collected from now
    // on (never during this dispatch: it is only collected while Lua runs, and a finished
    // socket calls no more handlers).
    void finished()
    {
        for (int& ref : m_handlers) unref(ref);
        unref(m_self);
    }

private:

    lua_State* m_L;
    int m_handlers[kHandlerCount] = {0, 0, 0, 0};
    int m_self = 0;
};

struct SocketBox {
    LuaWebSocket* socket;
};

LuaWebSocket* checkSocket(lua_State* L)
{
    SocketBox* box = static_cast<SocketBox*>(luaL_checkudata(L, 1, kSocketMeta));
    return box->socket;
}

int socketOpen(lua_State* L)
{
    const char* url = luaL_checkstring(L, 1);
    if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);

    SocketBox* box = static_cast<SocketBox*>(lua_newuserdata(L, sizeof(SocketBox)));
    box->socket = nullptr;
    luaL_getmetatable(L, kSocketMeta);
    lua_setmetatable(L, -2);
    int boxIndex = lua_gettop(L);

    LuaWebSocket* socket = new LuaWebSocket(L);
    box->socket = socket;
    static const char* const kNames[] = {"onOpen", "onMessage", "onClose", "onError"};
    if (lua_istable(L, 2)) {
        for (int h = 0; h < LuaWebSocket::kHandlerCount; ++h) {
            lua_getfield(L, 2, kNames[h]);
            socket->setHandler((LuaWebSocket::Handler)h, CCLuaStack::retainFunction(L, -1));
            lua_pop(L, 1);
        }
    }
    if (!socket->init(*socket, url)) {
        socket->finished();
        lua_pushnil(L);
        lua_pushfstring(L, "cannot open a web socket to %s", url);
        return 2; // the userdata (and with it the socket) is collected later
    }
    lua_pushvalue(L, boxIndex);
    socket->setSelf(luaL_ref(L, LUA_REGISTRYINDEX));
    lua_pushvalue(L, boxIndex);
    return 1;
}

int socketSend(lua_State* L)
{
    LuaWebSocket* socket = checkSocket(L);
    size_t len = 0;
    const char* text = luaL_checklstring(L, 2, &len);
    bool ok = socket && socket->getReadyState() == WebSocket::kStateOpen;
    if (ok) socket->send(std::string(text, len));
    lua_pushboolean(L, ok);
    return 1;
}

int socketClose(lua_State* L)
{
    LuaWebSocket* socket = checkSocket(L);
    if (socket) socket->close();
    return 0;
}

int socketState(lua_State* L)
{
    static const char* const kStates[] = {"connecting", "open", "closing", "closed"};
    LuaWebSocket* socket = checkSocket(L);
    lua_pushstring(L, socket ? kStates[socket->getReadyState()] : "closed");
    return 1;
}

int socketGc(lua_State* L)
{
    SocketBox* box = static_cast<SocketBox*>(luaL_checkudata(L, 1, kSocketMeta));
    delete box->socket;
    box->socket = nullptr;
    return 0;
}

} // namespace

int tolua_web_socket_open(lua_State* L)
{
    static const luaL_Reg kMethods[] = {{"send", socketSend},
                                        {"close", socketClose},
                                        {"state", socketState},
                                        {nullptr, nullptr}};
    luaL_newmetatable(L, kSocketMeta);
    lua_pushcfunction(L, socketGc);
    lua_setfield(L, -2, "__gc");
    lua_newtable(L);
    luaL_register(L, nullptr, kMethods);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);

    static const luaL_Reg kFunctions[] = {{"open", socketOpen}, {nullptr, nullptr}};
    luaL_register(L, "WebSocket", kFunctions);
    lua_pop(L, 1);
    return 0;
}
