// One Lua state (LuaJIT) and the calls the engine and the game make into it.
//
// Every call into Lua runs protected with a traceback handler: an error is logged as
// "[LUA ERROR] <message>\n<traceback>" and the call answers its empty result, so a faulty
// script never takes the program down. Scripts are read through CCFileUtils (the download
// cache before the bundle); `require` looks in the added search paths the same way.
#ifndef KAV_CCLUASTACK_H
#define KAV_CCLUASTACK_H

#include <string>
#include <vector>

#include "CCObject.h"

struct lua_State;

NS_CC_BEGIN

class CCLuaStack : public CCObject
{
public:
    // A new stack with the standard libraries open (retained once; the caller owns it).
    static CCLuaStack* create();
    virtual ~CCLuaStack();

    lua_State* getLuaState() { return m_state; }

    // Adds a folder (relative to the resource search paths, or absolute) where `require`
    // looks for "name.lua" ("a.b" is "a/b.lua"). Also prepended to package.path.
    void addSearchPath(const char* path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Each answers 0 on success, non-zero (after a log line) on a load or run error.
    int executeString(const char* codes, const char* chunkName = "string");
    int executeScriptFile(const char* filename);
    // Calls a global function with no argument; its number result, else 0.
    int executeGlobalFunction(const char* functionName);

    void clean();
    void pushInt(int value);
    void pushFloat(float value);
    void pushBoolean(bool value);
    void pushString(const char* value);
    void pushString(const char* value, int length);
    void pushNil();
    // A userdata holding a retained engine object (released when Lua collects it); the
    // type name is what tostring() shows. Null pushes nil.
    void pushCCObject(CCObject* object, const char* typeName);

    // Functions kept for the engine (node events, schedules, callbacks) are referred to
    // by handler numbers, references in the Lua registry.
    static int retainFunction(lua_State* L, int index);
    void removeScriptHandler(int handler);
    bool pushFunctionByHandler(int handler);
    // Calls the function of a handler with the numArgs values on the stack; answers
    // its number result (0 otherwise, or after an error). The arguments are popped.
    int executeFunctionByHandler(int handler, int numArgs);
    // Calls the function below its numArgs arguments, protected; leaves numResults
    // results on success. False (arguments and function popped, error logged) on error.
    bool pcall(int numArgs, int numResults) { return pcall(m_state, numArgs, numResults); }
    static bool pcall(lua_State* L, int numArgs, int numResults);

    // The engine object in a userdata made by pushCCObject, or null when the value is not one.
    static CCObject* toCCObject(lua_State* L, int index);
    static void pushCCObject(lua_State* L, CCObject* object, const char* typeName);

    // A Lua error raised by the running protected call is logged with its traceback.
    static void logError(const char* message);

private:
    CCLuaStack();
    bool init();
    int loadAndRun(const char* data, size_t size, const char* chunkName);

    lua_State* m_state;
    std::vector<std::string> m_searchPaths;
};

NS_CC_END

#endif
