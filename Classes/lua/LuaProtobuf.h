// The Lua module "pb": protobuf messages as Lua tables, through the descriptors and
// reflection of every message type linked into the program.
//
//   pb.decode(typeName, bytes) -> table     e.g. pb.decode("msg.heroinfo", s)
//   pb.encode(typeName, table) -> bytes
//
// A table holds a message's set fields by name: numbers for numeric and enum fields
// (64-bit values beyond 2^53 as decimal strings, since a Lua number cannot hold them;
// encode takes either), booleans, strings for string and bytes fields, tables for nested
// messages and arrays for repeated fields. An unknown type, bytes that do not parse, an
// unknown field or a value of the wrong kind raise a Lua error naming the type and field.
#ifndef KAV_LUA_PROTOBUF_H
#define KAV_LUA_PROTOBUF_H

struct lua_State;

// Registers the global table "pb" (also package.loaded.pb) and leaves it on the stack.
int luaopen_pb(lua_State* L);

#endif
