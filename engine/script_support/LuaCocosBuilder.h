// Lua bindings of the CocosBuilder reader: a global table "ccb" with
//   ccb.readNodeGraph(file)       -> node, or nil and a message (a .ccbi through the shared
//                                    loader library, so the game's own node loaders apply)
//   ccb.runAnimation(node, name)  -> true when the node's document has that timeline
//   ccb.runningAnimation(node)    -> the name of the timeline running, or nil
#ifndef KAV_LUA_COCOSBUILDER_H
#define KAV_LUA_COCOSBUILDER_H

struct lua_State;

int tolua_extensions_ccb_open(lua_State* L);

#endif
