/*
 * Compile-time helpers shared by the engine: namespace wrappers, null-safe delete, release and
 * retain, accessor generators for class members, and an assert that logs before it stops. Every
 * statement macro is wrapped in do { } while (0), so it acts as one statement after an if without
 * braces.
 */
#ifndef __CC_PLATFORM_MACROS_H__
#define __CC_PLATFORM_MACROS_H__

#include <cassert>

// Opens the engine namespace. Each use must be paired with NS_CC_END.
#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d
#define NS_CC_EXT_BEGIN namespace cocos2d { namespace extension {
#define NS_CC_EXT_END } }
#define USING_NS_CC_EXT using namespace cocos2d::extension

#define CC_DLL

// Nulls the pointer after deleting it, so a second use does nothing.
#define CC_SAFE_DELETE(p) do { if (p) { delete (p); (p) = nullptr; } } while (0)
#define CC_SAFE_DELETE_ARRAY(p) do { if (p) { delete[] (p); (p) = nullptr; } } while (0)
#define CC_SAFE_FREE(p) do { if (p) { free(p); (p) = nullptr; } } while (0)
// Unlike CC_SAFE_RELEASE_NULL, this keeps the pointer, which the caller must not use afterwards.
#define CC_SAFE_RELEASE(p) do { if (p) { (p)->release(); } } while (0)
#define CC_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define CC_SAFE_RETAIN(p) do { if (p) { (p)->retain(); } } while (0)
// A bare break, so it only works inside a loop or a do { } while (0) block.
#define CC_BREAK_IF(cond) if (cond) break
#define CC_UNUSED_PARAM(x) (void)(x)

// Property helpers used by engine and extension classes.
#define CC_PROPERTY_READONLY(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void);
// Only declares the accessors. The class must define them.
#define CC_PROPERTY(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void); \
public: virtual void set##funName(varType var);
#define CC_SYNTHESIZE_READONLY(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void) const { return varName; }
// Leaves the class in a public section, so members written after the macro are public.
#define CC_SYNTHESIZE(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void) { return varName; } \
public: virtual void set##funName(varType var) { varName = var; }
#define CC_SYNTHESIZE_PASS_BY_REF(varType, varName, funName) \
protected: varType varName; \
public: virtual const varType& get##funName(void) const { return varName; } \
public: virtual void set##funName(const varType& var) { varName = var; }
// The setter hands both the old and new values to ccSetRetained, and the field is private, so
// subclasses go through the accessors.
#define CC_SYNTHESIZE_RETAIN(varType, varName, funName) \
private: varType varName; \
public: virtual varType get##funName(void) const { return varName; } \
public: virtual void set##funName(varType var) { cocos2d::ccSetRetained(varName, var); }

namespace cocos2d { void CCLog(const char* pszFormat, ...); }

#ifndef NDEBUG
// Logs the message first, so the log shows the reason before assert stops the program.
#define CCAssert(cond, msg) do { if (!(cond)) { cocos2d::CCLog("Assert failed: %s", (msg) ? (msg) : ""); assert(cond); } } while (0)
#else
// sizeof keeps the condition compiled but not evaluated, so side effects inside an assert never
// run in release builds.
#define CCAssert(cond, msg) do { (void)sizeof(cond); } while (0)
#endif
#define CC_ASSERT(cond) CCAssert(cond, "")

#endif
