#ifndef KAV_LUA_MSG_TRANSFER_MANAGER_H
#define KAV_LUA_MSG_TRANSFER_MANAGER_H

#include <string>

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// Hands protobuf messages and calls to the Lua scripts, on the default Lua engine's state.
// Main thread only. Every call leaves the Lua stack as it found it; a missing global, a
// global that is not a function or an error inside the script gives the empty result
// (0 or null); the error is logged with its traceback.
class LuaMsgTransferManager {
public:
    // Opens the "pb" module in the engine's Lua state (before the main script runs).
    static void init();

    // "acceptProtoMsgString"(type name, the serialized bytes, their size) -> its number.
    static int sendProtoMsgToLua(google::protobuf::Message& message);
    // The bytes go over whole (`size` bytes, zero bytes included); a size outside the
    // bytes given is cut to them.
    static int sendProtoMsgStrToLua(const std::string& typeName, const std::string& bytes, int size);

    // Calls the global function with one string argument (none when arg is null). Its
    // string or number result as text; null otherwise. The text stays valid until the
    // next call on this thread.
    static const char* callLuaGlobalFunction(const char* name, const char* arg);
    static const char* callLuaGlobalFunction(const char* name);
};

#endif
