/*
 * Implements the Lua module "pb", which converts between protobuf wire bytes and Lua tables
 * through the generated descriptor pool and reflection, so any linked message type works without
 * per-type code. Decoding parses into a fresh message from newMessage and walks it with
 * pushMessage and pushField, which turn each set field into a table key. Encoding walks the Lua
 * table with Encoder, whose fillMessage, fillRepeated and setValue recurse into nested tables and
 * keep the first error text. The finished message is then checked for required fields and
 * serialized. The Lua entry points check their arguments, call the Impl functions and turn a false
 * result into a Lua error carrying the text those functions pushed.
 */
#include "LuaProtobuf.h"

#include <lua.hpp>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;

namespace {

// Nested tables deeper than this are refused (a table that contains itself would recurse
// for ever); the protobuf parser has its own limit on the way in.
const int kMaxDepth = 64;
// Integers a Lua number (a double) holds exactly.
const double kExactLimit = 9007199254740992.0; // 2^53

// Null when the name is not in the generated pool; otherwise the caller owns a new, empty instance
// of the type.
std::unique_ptr<Message> newMessage(const std::string& typeName)
{
    const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
    if (!d) return nullptr;
    const Message* prototype = MessageFactory::generated_factory()->GetPrototype(d);
    return std::unique_ptr<Message>(prototype ? prototype->New() : nullptr);
}

// ---- message to table

void pushInt64(lua_State* L, int64_t v)
{
    // Small magnitudes go as Lua numbers, larger ones as decimal text, e.g. 9007199254740994 (2^53
    // + 2) becomes the string "9007199254740994", which Encoder::toInteger reads back exactly.
    if (std::fabs((double)v) <= kExactLimit) {
        lua_pushnumber(L, (lua_Number)v);
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%" PRId64, v);
        lua_pushstring(L, buf);
    }
}

void pushUInt64(lua_State* L, uint64_t v)
{
    // The same split as pushInt64, without a sign to take off.
    if ((double)v <= kExactLimit) {
        lua_pushnumber(L, (lua_Number)v);
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%" PRIu64, v);
        lua_pushstring(L, buf);
    }
}

void pushMessage(lua_State* L, const Message& m);

// Pushes one value of a field (the index-th of a repeated one, or the single value).
void pushField(lua_State* L, const Message& m, const FieldDescriptor* f, int index)
{
    const Reflection* r = m.GetReflection();
    const bool rep = f->is_repeated();
    // Storage that the string getters may fill when they cannot hand back a reference into the
    // message; it outlives the reference s within this call.
    std::string scratch;
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        lua_pushnumber(L, rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f));
        break;
    case FieldDescriptor::CPPTYPE_UINT32:
        lua_pushnumber(L, rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f));
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        pushInt64(L, rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
        break;
    case FieldDescriptor::CPPTYPE_UINT64:
        pushUInt64(L, rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f));
        break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
        lua_pushnumber(L, rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
        break;
    case FieldDescriptor::CPPTYPE_FLOAT:
        lua_pushnumber(L, rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        lua_pushboolean(L, rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f));
        break;
    case FieldDescriptor::CPPTYPE_ENUM:
        // Enums go out as their number, not their name; setValue accepts either form on the way
        // back.
        lua_pushnumber(L, rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f));
        break;
    case FieldDescriptor::CPPTYPE_STRING: {
        const std::string& s = rep ? r->GetRepeatedStringReference(m, f, index, &scratch)
                                   : r->GetStringReference(m, f, &scratch);
        lua_pushlstring(L, s.data(), s.size());
        break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        // Recursion follows the message's nesting, one Lua table per level.
        pushMessage(L, rep ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f));
        break;
    }
}

void pushMessage(lua_State* L, const Message& m)
{
    lua_checkstack(L, 8);
    std::vector<const FieldDescriptor*> fields;
    // ListFields yields only set fields (present singular fields, non-empty repeated ones), so an
    // unset field or an empty repeated field has no key in the table.
    m.GetReflection()->ListFields(m, &fields);
    lua_createtable(L, 0, (int)fields.size());
    for (const FieldDescriptor* f : fields) {
        if (f->is_repeated()) {
            int n = m.GetReflection()->FieldSize(m, f);
            lua_createtable(L, n, 0);
            for (int i = 0; i < n; ++i) {
                pushField(L, m, f, i);
                // Lua arrays start at 1, so element i is stored at key i + 1.
                lua_rawseti(L, -2, i + 1);
            }
        } else {
            // The index is not used for a singular field; pushField takes the non-repeated
            // getters.
            pushField(L, m, f, -1);
        }
        // Pops the value, array or sub-table into the message table under the field's name.
        lua_setfield(L, -2, f->name().c_str());
    }
}

// ---- table to message

struct Encoder {
    // The state holding the table being encoded.
    lua_State* L;
    // First failure text; fail and fillMessage set it, and encodeImpl reports it.
    std::string error;

    bool fail(const Message& m, const FieldDescriptor* f, const std::string& what)
    {
        // Only the first error is kept, so the innermost failing field is reported rather than the
        // outer ones that failed because of it. The text is the message's full name, a dot, the
        // field name ("?" without a field) and the reason.
        if (error.empty()) error = m.GetDescriptor()->full_name() + "." + (f ? f->name() : std::string("?")) + ": " + what;
        return false;
    }

    // The integer at idx: a whole number, or a decimal text (64-bit values).
    bool toInteger(int idx, bool isUnsigned, int64_t& s, uint64_t& u, std::string& why)
    {
        if (lua_type(L, idx) == LUA_TNUMBER) {
            double d = lua_tonumber(L, idx);
            // Refuses fractions such as 2.5 (its floor is 2) and NaN; infinities pass this test
            // but fail the range checks below.
            if (d != std::floor(d) || std::isnan(d)) { why = "not a whole number"; return false; }
            if (isUnsigned) {
                // The bounds are 2^64 and plus or minus 2^63 written as doubles; the upper bound
                // is exclusive because it does not fit in the target type.
                if (d < 0 || d >= 18446744073709551616.0) { why = "out of range"; return false; }
                u = (uint64_t)d;
            } else {
                if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) { why = "out of range"; return false; }
                s = (int64_t)d;
            }
            return true;
        }
        if (lua_type(L, idx) == LUA_TSTRING) {
            size_t len = 0;
            const char* text = lua_tolstring(L, idx, &len);
            // Refuses empty or over-long text, and text with an embedded zero byte (strlen shorter
            // than len), which the conversion would stop at.
            if (len == 0 || len > 24 || std::strlen(text) != len) { why = "not a decimal number"; return false; }
            char* end = nullptr;
            // Cleared so that an ERANGE afterwards can only come from this conversion.
            errno = 0;
            if (isUnsigned) {
                // strtoull accepts a leading minus and wraps it, e.g. "-1" into 2^64 - 1; this
                // check refuses it first.
                if (text[0] == '-') { why = "out of range"; return false; }
                u = std::strtoull(text, &end, 10);
            } else {
                s = std::strtoll(text, &end, 10);
            }
            if (errno == ERANGE) { why = "out of range"; return false; }
            // The whole text must be consumed: "12abc" stops at 'a' and is refused, and text with
            // no digits leaves end at text.
            if (!end || *end || end == text) { why = "not a decimal number"; return false; }
            return true;
        }
        why = std::string("expected a number, got ") + lua_typename(L, lua_type(L, idx));
        return false;
    }

    // Sets (or adds, for a repeated field) the value at idx.
    bool setValue(Message& m, const FieldDescriptor* f, int idx, int depth)
    {
        const Reflection* r = m.GetReflection();
        const bool rep = f->is_repeated();
        std::string why;
        int64_t s = 0;
        uint64_t u = 0;
        switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            if (!toInteger(idx, false, s, u, why)) return fail(m, f, why);
            // toInteger checks only the 64-bit range; 32-bit fields are narrowed here, e.g.
            // 3000000000 is refused for int32.
            if (s < INT32_MIN || s > INT32_MAX) return fail(m, f, "out of range");
            rep ? r->AddInt32(&m, f, (int32_t)s) : r->SetInt32(&m, f, (int32_t)s);
            return true;
        case FieldDescriptor::CPPTYPE_UINT32:
            if (!toInteger(idx, true, s, u, why)) return fail(m, f, why);
            if (u > UINT32_MAX) return fail(m, f, "out of range");
            rep ? r->AddUInt32(&m, f, (uint32_t)u) : r->SetUInt32(&m, f, (uint32_t)u);
            return true;
        case FieldDescriptor::CPPTYPE_INT64:
            if (!toInteger(idx, false, s, u, why)) return fail(m, f, why);
            rep ? r->AddInt64(&m, f, s) : r->SetInt64(&m, f, s);
            return true;
        case FieldDescriptor::CPPTYPE_UINT64:
            if (!toInteger(idx, true, s, u, why)) return fail(m, f, why);
            rep ? r->AddUInt64(&m, f, u) : r->SetUInt64(&m, f, u);
            return true;
        case FieldDescriptor::CPPTYPE_DOUBLE:
        case FieldDescriptor::CPPTYPE_FLOAT: {
            // Only real numbers are accepted: a numeric string such as "1.5" is refused even
            // though Lua could coerce it.
            if (lua_type(L, idx) != LUA_TNUMBER)
                return fail(m, f, std::string("expected a number, got ") + lua_typename(L, lua_type(L, idx)));
            double d = lua_tonumber(L, idx);
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) rep ? r->AddDouble(&m, f, d) : r->SetDouble(&m, f, d);
            else rep ? r->AddFloat(&m, f, (float)d) : r->SetFloat(&m, f, (float)d);
            return true;
        }
        case FieldDescriptor::CPPTYPE_BOOL:
            // Strict: 0, 1 or nil are refused rather than read as Lua truth values.
            if (lua_type(L, idx) != LUA_TBOOLEAN)
                return fail(m, f, std::string("expected a boolean, got ") + lua_typename(L, lua_type(L, idx)));
            rep ? r->AddBool(&m, f, lua_toboolean(L, idx) != 0) : r->SetBool(&m, f, lua_toboolean(L, idx) != 0);
            return true;
        case FieldDescriptor::CPPTYPE_ENUM: {
            const EnumValueDescriptor* ev = nullptr;
            if (lua_type(L, idx) == LUA_TSTRING) {
                // A string is looked up as a value name; a name outside the enum leaves ev null.
                ev = f->enum_type()->FindValueByName(lua_tostring(L, idx));
            } else {
                if (!toInteger(idx, false, s, u, why)) return fail(m, f, why);
                // Numbers outside int32 cannot be enum numbers, so ev stays null and the "not a
                // value of" error follows.
                if (s >= INT32_MIN && s <= INT32_MAX) ev = f->enum_type()->FindValueByNumber((int)s);
            }
            if (!ev) return fail(m, f, "not a value of " + f->enum_type()->full_name());
            rep ? r->AddEnum(&m, f, ev) : r->SetEnum(&m, f, ev);
            return true;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
            if (lua_type(L, idx) != LUA_TSTRING)
                return fail(m, f, std::string("expected a string, got ") + lua_typename(L, lua_type(L, idx)));
            size_t len = 0;
            const char* p = lua_tolstring(L, idx, &len);
            // Copied with its length, so zero bytes inside a bytes field survive.
            std::string value(p, len);
            rep ? r->AddString(&m, f, std::move(value)) : r->SetString(&m, f, std::move(value));
            return true;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            if (lua_type(L, idx) != LUA_TTABLE)
                return fail(m, f, std::string("expected a table, got ") + lua_typename(L, lua_type(L, idx)));
            // AddMessage appends one element per array entry; MutableMessage creates the singular
            // sub-message, which marks the field set even for an empty table.
            Message* sub = rep ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
            // depth counts message levels, so a table that contains itself fails at kMaxDepth
            // instead of recursing without end.
            return fillMessage(*sub, idx, depth + 1);
        }
        }
        // Reached only for a cpp_type none of the cases above handle.
        return fail(m, f, "unsupported field type");
    }

    bool fillMessage(Message& m, int idx, int depth)
    {
        if (depth > kMaxDepth) return fail(m, nullptr, "tables nested too deep");
        if (!lua_checkstack(L, 6)) return fail(m, nullptr, "Lua stack exhausted");
        // Makes a relative index absolute, because the pushes below (the nil key, then each key
        // and value) would shift what -1 refers to.
        if (idx < 0) idx = lua_gettop(L) + idx + 1;
        const Descriptor* d = m.GetDescriptor();
        // A nil key starts lua_next at the table's first entry.
        lua_pushnil(L);
        while (lua_next(L, idx)) {
            // key at -2, value at -1
            if (lua_type(L, -2) != LUA_TSTRING) {
                // Pops key and value so the stack is back at its depth on entry; the error is set
                // directly because no field is involved.
                lua_pop(L, 2);
                error = d->full_name() + ": field names must be strings";
                return false;
            }
            // The key is already a string, so lua_tostring does not convert it in place, which
            // would disturb lua_next's traversal.
            const char* name = lua_tostring(L, -2);
            const FieldDescriptor* f = d->FindFieldByName(name);
            if (!f) {
                lua_pop(L, 2);
                // An unknown key fails the whole encode rather than being skipped.
                error = d->full_name() + ": no field " + name;
                return false;
            }
            bool ok;
            // lua_gettop gives the value's absolute index, which stays valid while the callees
            // push.
            if (f->is_repeated()) ok = fillRepeated(m, f, lua_gettop(L), depth);
            else ok = setValue(m, f, lua_gettop(L), depth);
            // Pops the value and keeps the key, which lua_next needs for the next step.
            lua_pop(L, 1);
            if (!ok) {
                // On failure the key goes too, so an early return leaves the stack as it was on
                // entry.
                lua_pop(L, 1);
                return false;
            }
        }
        // lua_next popped the last key when it returned 0, so the stack is back at its entry
        // depth.
        return true;
    }

    bool fillRepeated(Message& m, const FieldDescriptor* f, int idx, int depth)
    {
        if (lua_type(L, idx) != LUA_TTABLE)
            return fail(m, f, std::string("expected an array, got ") + lua_typename(L, lua_type(L, idx)));
        // lua_objlen gives a border of the array part; entries past a nil hole or under
        // non-integer keys are not read.
        size_t n = lua_objlen(L, idx);
        for (size_t i = 1; i <= n; ++i) {
            // Each element is pushed, set or appended through setValue at the same depth, since an
            // array is not a message level, and then popped.
            lua_rawgeti(L, idx, (int)i);
            bool ok = setValue(m, f, lua_gettop(L), depth);
            lua_pop(L, 1);
            if (!ok) return false;
        }
        return true;
    }
};

// Each leaves its result (true) or an error text (false) on the stack.
bool decodeImpl(lua_State* L)
{
    size_t nameLen = 0, size = 0;
    // pbDecode has checked both arguments as strings, so neither pointer is null; a number
    // argument has been turned into text in place.
    const char* name = lua_tolstring(L, 1, &nameLen);
    const char* bytes = lua_tolstring(L, 2, &size);
    std::string typeName(name, nameLen);
    std::unique_ptr<Message> m = newMessage(typeName);
    if (!m) {
        lua_pushfstring(L, "pb.decode: unknown message type %s", typeName.c_str());
        return false;
    }
    // ParseFromArray takes an int size, so anything above INT32_MAX is refused before the cast.
    if (size > (size_t)INT32_MAX || !m->ParseFromArray(bytes, (int)size)) {
        lua_pushfstring(L, "pb.decode: the bytes are not a valid %s", typeName.c_str());
        return false;
    }
    // On success the table sits above the two arguments and is the one value returned.
    pushMessage(L, *m);
    return true;
}

bool encodeImpl(lua_State* L)
{
    size_t nameLen = 0;
    const char* name = lua_tolstring(L, 1, &nameLen);
    std::string typeName(name, nameLen);
    std::unique_ptr<Message> m = newMessage(typeName);
    if (!m) {
        lua_pushfstring(L, "pb.encode: unknown message type %s", typeName.c_str());
        return false;
    }
    Encoder enc{L, std::string()};
    // The table is argument 2 after lua_settop; the top message starts at depth 0.
    if (!enc.fillMessage(*m, 2, 0)) {
        lua_pushfstring(L, "pb.encode: %s", enc.error.c_str());
        return false;
    }
    // A required field the table left unset makes the message uninitialized; the error text lists
    // those fields.
    if (!m->IsInitialized()) {
        lua_pushfstring(L, "pb.encode: %s misses required fields: %s", typeName.c_str(),
                        m->InitializationErrorString().c_str());
        return false;
    }
    std::string out;
    if (!m->SerializeToString(&out)) {
        lua_pushfstring(L, "pb.encode: cannot serialize %s", typeName.c_str());
        return false;
    }
    lua_pushlstring(L, out.data(), out.size());
    return true;
}

// The Lua entry points hold no C++ objects, so raising an error unwinds nothing of ours.
int pbDecode(lua_State* L)
{
    // Raises a Lua error itself for a missing argument or one that is neither string nor number.
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    // Drops extra arguments so the Impl functions can rely on exactly two slots below what they
    // push.
    lua_settop(L, 2);
    // decodeImpl has already returned, so its message and strings are destroyed before lua_error
    // jumps away; only the pushed text remains.
    if (!decodeImpl(L)) return lua_error(L);
    return 1;
}

int pbEncode(lua_State* L)
{
    luaL_checkstring(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_settop(L, 2);
    if (!encodeImpl(L)) return lua_error(L);
    return 1;
}

} // namespace

int luaopen_pb(lua_State* L)
{
    static const luaL_Reg kFunctions[] = {{"decode", pbDecode}, {"encode", pbEncode}, {nullptr, nullptr}};
    luaL_register(L, "pb", kFunctions);
    return 1;
}
