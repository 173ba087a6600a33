/*
 * Wraps one Lua state. init opens the standard libraries, sends print to the engine log, registers
 * the metatable for boxed engine objects and adds a search-path loader to package.loaders. Scripts
 * and handlers run through pcall, which places tracebackHandler under the function, so a failure
 * is logged with a traceback and then popped. Engine objects reach Lua as retained userdata boxes
 * that the collector releases, and functions kept for the engine are registry references that
 * serve as handler numbers.
 */
#include "CCLuaStack.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>

#include "CCFileUtils.h"
#include "CCLog.h"

NS_CC_BEGIN

namespace {

// Registry name of the metatable for engine object boxes; toCCObject compares against it to tell
// these boxes from other userdata.
const char* const kObjectMeta = "kav.CCObject";

// The userdata payload: object holds the one retain taken in pushCCObject, and typeName keeps at
// most 31 characters plus the terminator, so a longer name is cut.
struct ObjectBox {
    CCObject* object;
    char typeName[32];
};

// Message handler of every protected call: the message plus a traceback.
int tracebackHandler(lua_State* L)
{
    if (!lua_isstring(L, 1)) {
        // A non-string error value (a table, nil): describe it rather than lose it.
        lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        lua_replace(L, 1);
    }
    // Looks up debug.traceback when the error happens; if debug or traceback is missing, the
    // message is returned as it stands.
    lua_getglobal(L, "debug");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "traceback");
        if (lua_isfunction(L, -1)) {
            lua_pushvalue(L, 1);
            // Level 2 starts the traceback at the function that raised the error and leaves this
            // handler out.
            lua_pushinteger(L, 2);
            lua_call(L, 2, 1);
            return 1;
        }
    }
    lua_settop(L, 1);
    return 1;
}

// print() goes to the engine's log, one line per call.
int luaPrint(lua_State* L)
{
    int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        // Each argument is replaced in place by its tostring() result, so numbers, nil and tables
        // with __tostring all become strings before the join.
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        lua_replace(L, i);
    }
    lua_checkstack(L, n + 1);
    for (int i = 1; i <= n; ++i) {
        // For n values this pushes n values and n-1 tabs, 2n-1 in all: print(1, "a") joins "1",
        // "\t" and "a" and logs "1\ta". With no argument, lua_concat of 0 pushes an empty string.
        if (i > 1) lua_pushliteral(L, "\t");
        lua_pushvalue(L, i);
    }
    lua_concat(L, n > 0 ? 2 * n - 1 : 0);
    CCLog("%s", lua_tostring(L, -1));
    return 0;
}

int objectGc(lua_State* L)
{
    ObjectBox* box = static_cast<ObjectBox*>(luaL_checkudata(L, 1, kObjectMeta));
    // Releases the retain pushCCObject took; clearing the pointer makes a repeated call do
    // nothing.
    if (box->object) {
        box->object->release();
        box->object = nullptr;
    }
    return 0;
}

int objectToString(lua_State* L)
{
    ObjectBox* box = static_cast<ObjectBox*>(luaL_checkudata(L, 1, kObjectMeta));
    lua_pushfstring(L, "%s: %p", box->typeName, (void*)box->object);
    return 1;
}

// Turns "a.b" into "a/b.lua" under each search path and reads the first file found.
// Leaves the loaded chunk (true) or an error text (false) on the stack.
bool loadModule(lua_State* L, CCLuaStack* stack, const char* name)
{
    // Example: name "ui.menu" with search path "scripts" tries "scripts/ui/menu.lua"; an empty
    // search path entry tries "ui/menu.lua" as it is.
    std::string rel(name);
    for (char& c : rel)
        if (c == '.') c = '/';
    rel += ".lua";
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    for (const std::string& dir : stack->getSearchPaths()) {
        std::string candidate = dir.empty() ? rel : dir + "/" + rel;
        std::string full = fu->fullPathForFilename(candidate.c_str());
        if (!fu->isFileExist(full)) continue;
        unsigned long size = 0;
        unsigned char* data = fu->getFileData(full.c_str(), "rb", &size);
        if (!data) continue;
        const char* text = reinterpret_cast<const char*>(data);
        size_t len = size;
        // A UTF-8 byte order mark is skipped before the text is compiled.
        if (len >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) { text += 3; len -= 3; }
        // The "@" prefix makes Lua name this file in error messages and tracebacks.
        std::string chunkName = "@" + candidate;
        int rc = luaL_loadbuffer(L, text, len, chunkName.c_str());
        // The buffer is freed whether or not the chunk compiled; the first readable file decides
        // the result, so later paths are not tried after a compile error.
        delete[] data;
        return rc == 0;
    }
    // The string returned here becomes part of require's message when no loader finds the module.
    std::string tried = "\n\tno file '" + rel + "' in the script search paths";
    lua_pushstring(L, tried.c_str());
    return true; // a message, not an error: require goes on to the next loader
}

int moduleLoader(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    // The upvalue is the CCLuaStack pointer that init bound to this closure; it supplies the
    // search paths.
    CCLuaStack* stack = static_cast<CCLuaStack*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!loadModule(L, stack, name)) return lua_error(L); // the compile error of the module
    return 1;
}

} // namespace

CCLuaStack::CCLuaStack() : m_state(nullptr) {}

CCLuaStack::~CCLuaStack()
{
    if (m_state) lua_close(m_state);
    m_state = nullptr;
}

CCLuaStack* CCLuaStack::create()
{
    CCLuaStack* stack = new CCLuaStack();
    if (!stack->init()) {
        delete stack;
        return nullptr;
    }
    return stack;
}

bool CCLuaStack::init()
{
    m_state = luaL_newstate();
    if (!m_state) {
        CCLog("[CCLuaStack::init] cannot create a Lua state");
        return false;
    }
    lua_State* L = m_state;
    luaL_openlibs(L);
    // Registered after luaL_openlibs, so it replaces the base library's print.
    lua_register(L, "print", luaPrint);

    // Boxes made by pushCCObject get this metatable: collection releases the object, and tostring
    // shows the type name and address.
    luaL_newmetatable(L, kObjectMeta);
    lua_pushcfunction(L, objectGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, objectToString);
    lua_setfield(L, -2, "__tostring");
    lua_pop(L, 1);

    // Our loader goes right after package.preload, before the file system's own.
    lua_getglobal(L, "package");
    // Entries 2..n move up by one, working from the top down so none is overwritten: with four
    // loaders, 4 goes to 5, 3 to 4 and 2 to 3, and then this loader takes slot 2.
    lua_getfield(L, -1, "loaders");
    if (lua_istable(L, -1)) {
        int n = (int)lua_objlen(L, -1);
        for (int i = n; i >= 2; --i) {
            lua_rawgeti(L, -1, i);
            lua_rawseti(L, -2, i + 1);
        }
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, moduleLoader, 1);
        lua_rawseti(L, -2, 2);
    }
    // Pops the loaders value (or the non-table found in its place) and package.
    lua_pop(L, 2);
    return true;
}

void CCLuaStack::addSearchPath(const char* path)
{
    if (!path) return;
    // Trailing slashes are trimmed, but a lone "/" is kept, so "/opt/scripts/" and "/opt/scripts"
    // count as one entry; a repeated entry is ignored.
    std::string dir(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    for (const std::string& p : m_searchPaths)
        if (p == dir) return;
    m_searchPaths.push_back(dir);

    // package.path too, for an absolute folder (relative ones go through the file search).
    if (!dir.empty() && dir[0] == '/') {
        lua_State* L = m_state;
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "path");
        std::string current = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        // Example: "/opt/scripts" turns a path "./?.lua" into "/opt/scripts/?.lua;./?.lua", so a
        // folder added later is searched before earlier ones.
        std::string updated = dir + "/?.lua;" + current;
        lua_pushstring(L, updated.c_str());
        lua_setfield(L, -2, "path");
        lua_pop(L, 1);
    }
}

void CCLuaStack::logError(const char* message)
{
    CCLog("[LUA ERROR] %s", message ? message : "(no message)");
}

bool CCLuaStack::pcall(lua_State* L, int numArgs, int numResults)
{
    // Example: with 5 values on the stack and numArgs 2, base is 3, where the function sits; the
    // handler is inserted there, which moves the function to 4 and its arguments to 5 and 6.
    int base = lua_gettop(L) - numArgs; // the function
    lua_pushcfunction(L, tracebackHandler);
    lua_insert(L, base);
    int rc = lua_pcall(L, numArgs, numResults, base);
    // The handler sits below the results, so removing it leaves exactly the results, or the error
    // message, on top.
    lua_remove(L, base);
    if (rc != 0) {
        logError(lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    return true;
}

int CCLuaStack::loadAndRun(const char* data, size_t size, const char* chunkName)
{
    lua_State* L = m_state;
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) { data += 3; size -= 3; }
    int rc = luaL_loadbuffer(L, data, size, chunkName);
    // A syntax error answers luaL_loadbuffer's own non-zero code; a run error answers 1.
    if (rc != 0) {
        logError(lua_tostring(L, -1));
        lua_pop(L, 1);
        return rc;
    }
    return pcall(0, 0) ? 0 : 1;
}

int CCLuaStack::executeString(const char* codes, const char* chunkName)
{
    if (!codes) return 1;
    return loadAndRun(codes, std::strlen(codes), chunkName ? chunkName : "string");
}

int CCLuaStack::executeScriptFile(const char* filename)
{
    if (!filename || !*filename) return 1;
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    std::string full = fu->fullPathForFilename(filename);
    unsigned long size = 0;
    unsigned char* data = fu->getFileData(full.c_str(), "rb", &size);
    if (!data) {
        CCLog("[CCLuaStack::executeScriptFile] cannot read %s", filename);
        return 1;
    }
    // The chunk name uses the file name as given, not the resolved full path.
    std::string chunkName = std::string("@") + filename;
    int rc = loadAndRun(reinterpret_cast<const char*>(data), size, chunkName.c_str());
    // The buffer is freed only after the chunk has been loaded and run.
    delete[] data;
    return rc;
}

int CCLuaStack::executeGlobalFunction(const char* functionName)
{
    lua_State* L = m_state;
    lua_getglobal(L, functionName);
    // A missing function answers 0, just like a function that fails or returns 0.
    if (!lua_isfunction(L, -1)) {
        CCLog("[CCLuaStack::executeGlobalFunction] no function %s", functionName);
        lua_pop(L, 1);
        return 0;
    }
    if (!pcall(0, 1)) return 0;
    // A result that is not a number, such as nil or a string, gives 0.
    int result = lua_isnumber(L, -1) ? (int)lua_tointeger(L, -1) : 0;
    lua_pop(L, 1);
    return result;
}

void CCLuaStack::clean()
{
    // Drops every value left on the stack, including results or arguments that nothing consumed.
    lua_settop(m_state, 0);
}

void CCLuaStack::pushInt(int value)
{
    lua_pushinteger(m_state, value);
}

void CCLuaStack::pushFloat(float value)
{
    lua_pushnumber(m_state, value);
}

void CCLuaStack::pushBoolean(bool value)
{
    lua_pushboolean(m_state, value);
}

void CCLuaStack::pushString(const char* value)
{
    lua_pushstring(m_state, value);
}

void CCLuaStack::pushString(const char* value, int length)
{
    // A null pointer or a negative length pushes nil instead of a string.
    if (!value || length < 0) {
        lua_pushnil(m_state);
        return;
    }
    lua_pushlstring(m_state, value, (size_t)length);
}

void CCLuaStack::pushNil()
{
    lua_pushnil(m_state);
}

void CCLuaStack::pushCCObject(CCObject* object, const char* typeName)
{
    pushCCObject(m_state, object, typeName);
}

void CCLuaStack::pushCCObject(lua_State* L, CCObject* object, const char* typeName)
{
    if (!object) {
        lua_pushnil(L);
        return;
    }
    // Each push makes a new box with its own retain, so pushing the same object twice gives two
    // userdata values that Lua does not consider equal, each released on its own.
    ObjectBox* box = static_cast<ObjectBox*>(lua_newuserdata(L, sizeof(ObjectBox)));
    box->object = object;
    std::snprintf(box->typeName, sizeof(box->typeName), "%s", typeName ? typeName : "CCObject");
    object->retain();
    luaL_getmetatable(L, kObjectMeta);
    lua_setmetatable(L, -2);
}

CCObject* CCLuaStack::toCCObject(lua_State* L, int index)
{
    void* p = lua_touserdata(L, index);
    // lua_getmetatable pushes nothing when there is no metatable, so the early return leaves the
    // stack unchanged; otherwise both metatables are popped before returning.
    if (!p || !lua_getmetatable(L, index)) return nullptr;
    luaL_getmetatable(L, kObjectMeta);
    bool ours = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return ours ? static_cast<ObjectBox*>(p)->object : nullptr;
}

int CCLuaStack::retainFunction(lua_State* L, int index)
{
    // 0 means "no function", which removeScriptHandler and pushFunctionByHandler both ignore;
    // luaL_ref consumes the pushed copy and leaves the value at index in place.
    if (!lua_isfunction(L, index)) return 0;
    lua_pushvalue(L, index);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    // luaL_ref answers a negative reference for nil, and that is turned into 0 as well.
    return ref > 0 ? ref : 0;
}

void CCLuaStack::removeScriptHandler(int handler)
{
    if (handler > 0) luaL_unref(m_state, LUA_REGISTRYINDEX, handler);
}

bool CCLuaStack::pushFunctionByHandler(int handler)
{
    lua_State* L = m_state;
    // The function is left on the stack only when this answers true; on false the stack is as it
    // was.
    if (handler <= 0) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
    if (!lua_isfunction(L, -1)) {
        CCLog("[CCLuaStack::pushFunctionByHandler] handler %d is not a function", handler);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

int CCLuaStack::executeFunctionByHandler(int handler, int numArgs)
{
    lua_State* L = m_state;
    if (!pushFunctionByHandler(handler)) {
        // The arguments are popped even when there is no handler, which keeps the caller's stack
        // balanced.
        lua_pop(L, numArgs);
        return 0;
    }
    // Moves the function below its numArgs arguments, the order lua_pcall expects.
    lua_insert(L, -(numArgs + 1));
    if (!pcall(numArgs, 1)) return 0;
    int result = 0;
    // A boolean result counts as 1 for true and 0 for false; any other value gives 0.
    if (lua_isnumber(L, -1)) result = (int)lua_tointeger(L, -1);
    else if (lua_isboolean(L, -1)) result = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return result;
}

NS_CC_END
