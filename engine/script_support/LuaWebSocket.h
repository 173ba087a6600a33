// Lua bindings of the web socket: a global table "WebSocket" with
//   WebSocket.open(url, handlers) -> socket, or nil and a message
//       handlers: a table of optional functions onOpen(ws), onMessage(ws, text, isBinary),
//                 onClose(ws), onError(ws, code) (code: 0 timeout, 1 connection failure,
//                 2 unknown); they are called on the main thread, from the scheduler.
//   ws:send(text)   ws:close()   ws:state() -> "connecting" | "open" | "closing" | "closed"
// A socket stays alive while it is connecting or open, even when the script drops it.
#ifndef KAV_LUA_WEB_SOCKET_H
#define KAV_LUA_WEB_SOCKET_H

struct lua_State;

int tolua_web_socket_open(lua_State* L);

#endif
