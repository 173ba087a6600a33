/*
 * Registers a global table "ccb" whose functions read CocosBuilder documents into nodes and drive
 * their timelines. Nodes reach Lua as boxes made by CCLuaStack::pushCCObject, and a node's
 * animation manager is found as the node's user object.
 */
#include "LuaCocosBuilder.h"

#include <lua.hpp>

#include "CCBAnimationManager.h"
#include "CCBReader.h"
#include "CCLog.h"
#include "CCLuaStack.h"
#include "CCNodeLoaderLibrary.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

CCBAnimationManager* managerOf(lua_State* L, int index)
{
    // Answers null when the value is not a boxed node or when the node's user object is not a
    // CCBAnimationManager.
    CCNode* node = dynamic_cast<CCNode*>(CCLuaStack::toCCObject(L, index));
    return node ? dynamic_cast<CCBAnimationManager*>(node->getUserObject()) : nullptr;
}

int readNodeGraph(lua_State* L)
{
    const char* file = luaL_checkstring(L, 1);
    CCNode* node = nullptr;
    {
        // The reader is released right after reading; the returned node is then kept by the
        // retaining box that pushCCObject makes.
        CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
        node = reader->readNodeGraphFromFile(file);
        reader->release();
    }
    if (!node) {
        lua_pushnil(L);
        lua_pushfstring(L, "cannot read %s", file);
        return 2;
    }
    CCLuaStack::pushCCObject(L, node, "CCNode");
    return 1;
}

int runAnimation(lua_State* L)
{
    const char* name = luaL_checkstring(L, 2);
    CCBAnimationManager* manager = managerOf(L, 1);
    // A negative sequence id means the document has no timeline of that name, so the name is
    // checked before anything runs.
    bool ok = manager && manager->getSequenceId(name) >= 0;
    if (ok) manager->runAnimationsForSequenceNamed(name);
    else CCLog("[ccb.runAnimation] no timeline %s", name);
    lua_pushboolean(L, ok);
    return 1;
}

int runningAnimation(lua_State* L)
{
    CCBAnimationManager* manager = managerOf(L, 1);
    // Answers nil both for a value without a manager and when no timeline is running.
    const char* name = manager ? manager->getRunningSequenceName() : nullptr;
    if (name) lua_pushstring(L, name);
    else lua_pushnil(L);
    return 1;
}

} // namespace

int tolua_extensions_ccb_open(lua_State* L)
{
    static const luaL_Reg kFunctions[] = {{"readNodeGraph", readNodeGraph},
                                          {"runAnimation", runAnimation},
                                          {"runningAnimation", runningAnimation},
                                          {nullptr, nullptr}};
    // luaL_register leaves the "ccb" table on the stack; popping it returns the stack to the state
    // the caller left it in.
    luaL_register(L, "ccb", kFunctions);
    lua_pop(L, 1);
    return 0;
}
