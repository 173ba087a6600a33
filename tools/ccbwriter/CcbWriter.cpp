/*
 * Turns a JSON description into a bit-packed binary document. BitWriter appends whole bytes,
 * gamma-coded integers and tagged floats to a byte vector; each integer and byte starts on a fresh
 * byte. DocWriter walks the JSON in a fixed order: first the sequences and the autoplay id, then
 * the node tree recursively, writing into a body buffer while it interns every string and writes
 * only the string's index. Only once the body is finished without error does run build the header
 * (tag, version, JS flag, string table) and put it in front of the body. The first error is the
 * one kept, and writeDocument also turns JSON type exceptions into an error.
 */
#include "CcbWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ccbwriter {

using nlohmann::json;

// Any unused high bits of the current byte stay zero, and the next bit write pushes a new byte.
void BitWriter::align()
{
    m_bit = 0;
}

// Bits are taken from the most significant of the count low bits downward, and each fills the
// current byte from bit 0 upward. For example, writeBits(5, 3) on a fresh byte writes 1, 0, 1 into
// bits 0, 1 and 2, giving 0x05.
void BitWriter::writeBits(uint64_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        if (m_bit == 0) m_out.push_back(0);
        if ((value >> i) & 1) m_out.back() |= (uint8_t)(1u << m_bit);
        m_bit = (m_bit + 1) & 7;
    }
}

void BitWriter::writeByte(uint8_t b)
{
    align();
    m_out.push_back(b);
}

void BitWriter::writeRaw(const void* data, size_t n)
{
    align();
    const uint8_t* p = (const uint8_t*)data;
    m_out.insert(m_out.end(), p, p + n);
}

// Gamma codes cannot express 0, so v+1 is coded: n is floor(log2(num)), then n zero bits are
// written followed by num in n+1 bits. For v = 4, num is 5 and n is 2, so the bits are 0,0,1,0,1,
// giving byte 0x14. For v = 0 a single 1 bit is written, giving 0x01. The 64-bit num holds 2^32
// for v = 0xFFFFFFFF.
void BitWriter::writeUInt(uint32_t v)
{
    align();
    uint64_t num = (uint64_t)v + 1;
    int n = 0;
    while ((num >> (n + 1)) != 0) ++n;
    writeBits(0, n);
    writeBits(num, n + 1);
    align();
}

// The magnitude is negated in 64 bits, so INT32_MIN maps to 2^32 and, after the minus one, to
// 0xFFFFFFFF, which still fits the unsigned coder.
void BitWriter::writeSInt(int32_t v)
{
    // 0 -> 1, -1 -> 2, 1 -> 3, -2 -> 4, 2 -> 5
    uint64_t m = v > 0 ? (uint64_t)v * 2 + 1 : (uint64_t)(-(int64_t)v) * 2;
    if (v == 0) m = 1;
    writeUInt((uint32_t)(m - 1));
}

// One tag byte says which form follows. For example, 3.0 gets tag 4 and then writeSInt(3), which
// is writeUInt(6) with bits 0,0,1,1,1, so the output is 04 1C. NaN and infinities fall through to
// tag 5. Tag 5 is followed by four bytes, least significant first, whatever the host byte order.
void BitWriter::writeFloat(float f)
{
    if (f == 0.0f && !std::signbit(f)) {
        writeByte(0);
    } else if (f == 1.0f) {
        writeByte(1);
    } else if (f == -1.0f) {
        writeByte(2);
    } else if (f == 0.5f) {
        writeByte(3);
    } else if (std::floor(f) == f && std::fabs(f) < 1e9f) {
        writeByte(4);
        writeSInt((int32_t)f);
    } else {
        writeByte(5);
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        uint8_t le[4] = {(uint8_t)bits, (uint8_t)(bits >> 8), (uint8_t)(bits >> 16), (uint8_t)(bits >> 24)};
        writeRaw(le, 4);
    }
}

namespace {

// A name's position in this list is its type id, which is written to the file, so the order has to
// match the enum below.
const char* const kTypeNames[] = {
    "Position", "Size", "Point", "PointLock", "ScaleLock", "Degrees", "Integer", "Float", "FloatVar", "Check",
    "SpriteFrame", "Texture", "Byte", "Color3", "Color4FVar", "Flip", "Blendmode", "FntFile", "Text", "FontTTF",
    "IntegerLabeled", "Block", "Animation", "CCBFile", "String", "BlockCCControl", "FloatScale", "FloatXY"};
const int kTypeCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);

enum {
    tPosition, tSize, tPoint, tPointLock, tScaleLock, tDegrees, tInteger, tFloat, tFloatVar, tCheck, tSpriteFrame,
    tTexture, tByte, tColor3, tColor4FVar, tFlip, tBlendmode, tFntFile, tText, tFontTTF, tIntegerLabeled, tBlock,
    tAnimation, tCCBFile, tString, tBlockCCControl, tFloatScale, tFloatXY
};

// Writes the document body while collecting its strings; the header and the string
// cache go in front at the end.
class DocWriter
{
public:
    bool run(const json& doc, std::vector<uint8_t>& out, std::string& error);

private:
    // Only the first message is kept, so the error reported is the earliest problem, not the last
    // one seen.
    void fail(const std::string& what)
    {
        if (m_error.empty()) m_error = what;
    }
    bool ok() const { return m_error.empty(); }
    uint32_t str(const std::string& s);
    void cstring(const std::string& s) { m_body.writeUInt(str(s)); }
    float num(const json& j, size_t i, const std::string& ctx);
    float numv(const json& j, const std::string& ctx);
    int seqIdOf(const json& ref, const std::string& ctx);
    int typeOf(const json& t, const std::string& ctx);
    void value(int type, const json& v, const std::string& ctx);
    void keyframeValue(int type, const json& v, const std::string& ctx);
    void node(const json& n, int depth);

    // Holds everything after the header. It is written before the string table is complete, so run
    // prepends the header only at the end.
    BitWriter m_body;
    // A string's position here is the index written in its place, and it is also its position in
    // the header's table.
    std::vector<std::string> m_strings;
    // Maps a string to its index, so a repeated string gets one table entry and reuses that index.
    std::map<std::string, uint32_t> m_index;
    // Sequence name to id, filled before anything is written, so references may name sequences
    // defined later in the list.
    std::map<std::string, int> m_seqIds;
    // When set, each node also carries a controller string, and the header's flag is set.
    bool m_js = false;
    std::string m_error;
};

// A string over 65535 bytes is still given an index so the walk can go on, but the error it sets
// makes run fail. That limit comes from the two-byte length written in the header.
uint32_t DocWriter::str(const std::string& s)
{
    auto it = m_index.find(s);
    if (it != m_index.end()) return it->second;
    if (s.size() > 0xFFFF) fail("string longer than 65535 bytes");
    uint32_t i = (uint32_t)m_strings.size();
    m_strings.push_back(s);
    m_index[s] = i;
    return i;
}

// On a missing or non-numeric element this returns 0, so the layout continues unchanged, and the
// recorded error then makes run fail.
float DocWriter::num(const json& j, size_t i, const std::string& ctx)
{
    if (!j.is_array() || j.size() <= i || !j[i].is_number()) {
        fail(ctx + ": expected a number at [" + std::to_string(i) + "]");
        return 0;
    }
    return j[i].get<float>();
}

// Booleans are accepted and count as 1 or 0.
float DocWriter::numv(const json& j, const std::string& ctx)
{
    if (j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
    if (!j.is_number()) {
        fail(ctx + ": expected a number");
        return 0;
    }
    return j.get<float>();
}

int DocWriter::seqIdOf(const json& ref, const std::string& ctx)
{
    // Integer references are used as given, without checking that such a sequence exists; only
    // names are looked up.
    if (ref.is_number_integer()) return ref.get<int>();
    if (ref.is_string()) {
        auto it = m_seqIds.find(ref.get<std::string>());
        if (it != m_seqIds.end()) return it->second;
    }
    fail(ctx + ": unknown sequence " + ref.dump());
    return -1;
}

// Names are resolved through propertyTypeId. An out-of-range id is still returned with the error
// set, and callers write 0 in place of a negative id.
int DocWriter::typeOf(const json& t, const std::string& ctx)
{
    int id = -1;
    if (t.is_number_integer()) id = t.get<int>();
    else if (t.is_string()) id = propertyTypeId(t.get<std::string>());
    if (id < 0 || id >= kTypeCount) fail(ctx + ": unknown property type " + t.dump());
    return id;
}

void DocWriter::value(int type, const json& v, const std::string& ctx)
{
    auto s = [&](const json& j) -> std::string {
        if (!j.is_string()) {
            fail(ctx + ": expected a string");
            return std::string();
        }
        return j.get<std::string>();
    };
    // A negative number becomes 0 and a fraction is cut off, so for example [-3, 2.7] read at
    // index 1 gives 2.
    auto u = [&](const json& j, size_t i) -> uint32_t {
        float f = num(j, i, ctx);
        return f < 0 ? 0 : (uint32_t)f;
    };
    switch (type) {
    case tPosition:
    case tSize:
    case tScaleLock:
        m_body.writeFloat(num(v, 0, ctx));
        m_body.writeFloat(num(v, 1, ctx));
        // The unit type is optional and defaults to 0 when the array has only two elements.
        m_body.writeUInt(v.is_array() && v.size() > 2 ? u(v, 2) : 0);
        break;
    case tPoint:
    case tPointLock:
    case tFloatXY:
    case tFloatVar:
        m_body.writeFloat(num(v, 0, ctx));
        m_body.writeFloat(num(v, 1, ctx));
        break;
    case tFloatScale:
        // A bare number is accepted as shorthand and gets scale type 0.
        if (v.is_number()) {
            m_body.writeFloat(v.get<float>());
            m_body.writeUInt(0);
        } else {
            m_body.writeFloat(num(v, 0, ctx));
            m_body.writeUInt(u(v, 1));
        }
        break;
    case tDegrees:
    case tFloat: m_body.writeFloat(numv(v, ctx)); break;
    case tInteger:
    case tIntegerLabeled:
        // Whole JSON integers are range-checked against int32; other numbers and booleans go
        // through numv and are truncated toward zero.
        if (v.is_number_integer()) {
            int64_t i = v.get<int64_t>();
            if (i > INT32_MAX || i < INT32_MIN) fail(ctx + ": integer out of range");
            m_body.writeSInt((int32_t)i);
        } else {
            m_body.writeSInt((int32_t)numv(v, ctx));
        }
        break;
    case tByte: m_body.writeByte((uint8_t)numv(v, ctx)); break;
    case tCheck: m_body.writeBool(numv(v, ctx) != 0); break;
    case tColor3:
        for (size_t i = 0; i < 3; ++i) m_body.writeByte((uint8_t)num(v, i, ctx));
        break;
    case tColor4FVar:
        for (size_t k = 0; k < 2; ++k) {
            // A missing color becomes null, so num reports the error while four zero floats still
            // keep the layout.
            const json& c = v.is_array() && v.size() > k ? v[k] : json();
            for (size_t i = 0; i < 4; ++i) m_body.writeFloat(num(c, i, ctx));
        }
        break;
    case tFlip:
        m_body.writeBool(num(v, 0, ctx) != 0);
        m_body.writeBool(num(v, 1, ctx) != 0);
        break;
    case tBlendmode:
        m_body.writeUInt(u(v, 0));
        m_body.writeUInt(u(v, 1));
        break;
    case tSpriteFrame:
    case tAnimation:
        if (!v.is_array() || v.size() < 2) {
            fail(ctx + ": expected two strings");
            break;
        }
        cstring(s(v[0]));
        cstring(s(v[1]));
        break;
    case tTexture:
    case tFntFile:
    case tText:
    case tFontTTF:
    case tCCBFile:
    case tString: cstring(s(v)); break;
    case tBlock:
    case tBlockCCControl:
        if (!v.is_array() || v.size() < 2) {
            fail(ctx + ": expected [selector, target, ...]");
            break;
        }
        cstring(s(v[0]));
        m_body.writeUInt(u(v, 1));
        // Only the control variant reads a third element, so a BlockCCControl value needs three
        // entries while Block needs two.
        if (type == tBlockCCControl) m_body.writeUInt(u(v, 2));
        break;
    default: fail(ctx + ": unknown property type"); break;
    }
}

// Only these types may have keyframes. Position, ScaleLock and FloatXY keyframes are two floats
// with no unit type, unlike their property form.
void DocWriter::keyframeValue(int type, const json& v, const std::string& ctx)
{
    switch (type) {
    case tCheck:
    case tByte:
    case tColor3:
    case tDegrees:
    case tSpriteFrame: value(type, v, ctx); break;
    case tScaleLock:
    case tPosition:
    case tFloatXY:
        m_body.writeFloat(num(v, 0, ctx));
        m_body.writeFloat(num(v, 1, ctx));
        break;
    default: fail(ctx + ": this property type has no keyframes"); break;
    }
}

// The write order is class, controller (JS documents only), member, animated properties, property
// counts, both property lists, then children. The depth check caps recursion at 200 levels of
// nesting.
void DocWriter::node(const json& n, int depth)
{
    // Once any error exists the rest of the tree is skipped, since the output will be thrown away
    // anyway.
    if (!ok()) return;
    if (depth > 200) {
        fail("node graph nested too deep");
        return;
    }
    if (!n.is_object() || !n.contains("class") || !n["class"].is_string()) {
        fail("a node needs a \"class\"");
        return;
    }
    const std::string cls = n["class"].get<std::string>();
    cstring(cls);
    if (m_js) cstring(n.value("jsController", std::string()));

    if (n.contains("member")) {
        const json& m = n["member"];
        // A missing member section is written as target 0 with no name; a present one defaults its
        // target to 1.
        m_body.writeUInt((uint32_t)m.value("target", 1));
        cstring(m.value("name", std::string()));
    } else {
        m_body.writeUInt(0);
    }

    const json animated = n.value("animated", json::array());
    m_body.writeUInt((uint32_t)animated.size());
    for (const json& a : animated) {
        m_body.writeUInt((uint32_t)seqIdOf(a.value("sequence", json(0)), cls));
        const json props = a.value("properties", json::array());
        m_body.writeUInt((uint32_t)props.size());
        for (const json& p : props) {
            std::string pname = p.value("name", std::string());
            std::string ctx = cls + "." + pname;
            int type = typeOf(p.value("type", json()), ctx);
            // In animated properties the name comes before the type id, while plain properties
            // below write the type first; readers depend on this order.
            cstring(pname);
            m_body.writeUInt((uint32_t)(type < 0 ? 0 : type));
            const json kfs = p.value("keyframes", json::array());
            m_body.writeUInt((uint32_t)kfs.size());
            for (const json& k : kfs) {
                m_body.writeFloat(k.value("time", 0.0f));
                int easing = k.value("easing", 1);
                m_body.writeUInt((uint32_t)easing);
                // Easing values 2 to 7 carry an extra float, which defaults to 2.0 for 2 to 4 and
                // 0.3 for 5 to 7; other easings carry none.
                if (easing >= 2 && easing <= 7) m_body.writeFloat(k.value("easingOpt", easing <= 4 ? 2.0f : 0.3f));
                keyframeValue(type, k.value("value", json()), ctx);
            }
        }
    }

    const json props = n.value("properties", json::array());
    const json extra = n.value("extraProperties", json::array());
    m_body.writeUInt((uint32_t)props.size());
    m_body.writeUInt((uint32_t)extra.size());
    // Both counts are written before either list, and both lists use the same entry format.
    for (const json* list : {&props, &extra}) {
        for (const json& p : *list) {
            std::string pname = p.value("name", std::string());
            std::string ctx = cls + "." + pname;
            int type = typeOf(p.value("type", json()), ctx);
            m_body.writeUInt((uint32_t)(type < 0 ? 0 : type));
            cstring(pname);
            m_body.writeByte((uint8_t)p.value("platform", 0));
            // A property with an unknown type gets no value bytes; the error already recorded
            // makes run fail.
            if (type >= 0) value(type, p.value("value", json()), ctx);
        }
    }

    const json children = n.value("children", json::array());
    m_body.writeUInt((uint32_t)children.size());
    for (const json& c : children) node(c, depth + 1);
}

// Returns false and leaves out untouched on any error; on success out is replaced by header plus
// body.
bool DocWriter::run(const json& doc, std::vector<uint8_t>& out, std::string& error)
{
    if (!doc.is_object()) {
        error = "the document must be a JSON object";
        return false;
    }
    m_js = doc.value("jsControlled", false);

    const json seqs = doc.value("sequences", json::array());
    // A sequence's id defaults to its position. With duplicate names the later sequence wins the
    // lookup.
    for (size_t i = 0; i < seqs.size(); ++i) {
        const json& s = seqs[i];
        m_seqIds[s.value("name", std::string())] = s.value("id", (int)i);
    }
    m_body.writeUInt((uint32_t)seqs.size());
    for (size_t i = 0; i < seqs.size(); ++i) {
        const json& s = seqs[i];
        std::string name = s.value("name", std::string());
        m_body.writeFloat(s.value("duration", 0.0f));
        cstring(name);
        m_body.writeUInt((uint32_t)s.value("id", (int)i));
        // A chained reference that cannot be resolved writes -1 and records an error.
        m_body.writeSInt(s.contains("chained") ? seqIdOf(s["chained"], name) : -1);
        const json cbs = s.value("callbacks", json::array());
        m_body.writeUInt((uint32_t)cbs.size());
        for (const json& c : cbs) {
            m_body.writeFloat(c.value("time", 0.0f));
            cstring(c.value("name", std::string()));
            m_body.writeUInt((uint32_t)c.value("target", 1));
        }
        const json sounds = s.value("sounds", json::array());
        m_body.writeUInt((uint32_t)sounds.size());
        for (const json& c : sounds) {
            m_body.writeFloat(c.value("time", 0.0f));
            cstring(c.value("file", std::string()));
            m_body.writeFloat(c.value("pitch", 1.0f));
            m_body.writeFloat(c.value("pan", 0.0f));
            m_body.writeFloat(c.value("gain", 1.0f));
        }
    }
    // A literal -1 (also the default) is written as is, without a lookup; anything else must
    // resolve to a sequence.
    json autoPlay = doc.value("autoPlay", json(-1));
    m_body.writeSInt(autoPlay == -1 ? -1 : seqIdOf(autoPlay, "autoPlay"));

    if (!doc.contains("root")) fail("the document has no \"root\" node");
    else node(doc["root"], 0);
    if (!ok()) {
        error = m_error;
        return false;
    }

    // The header is built last because the string table is complete only after the whole body has
    // been written.
    BitWriter head;
    head.writeRaw("ibcc", 4);
    head.writeUInt(5);
    head.writeBool(m_js);
    head.writeUInt((uint32_t)m_strings.size());
    for (const std::string& s : m_strings) {
        // The length is two bytes, high byte first, followed by the raw bytes with no terminator.
        head.writeByte((uint8_t)(s.size() >> 8));
        head.writeByte((uint8_t)s.size());
        head.writeRaw(s.data(), s.size());
    }
    out = head.bytes();
    out.insert(out.end(), m_body.bytes().begin(), m_body.bytes().end());
    return true;
}

} // namespace

// A linear, case-sensitive match against the name list; the index found is the type id.
int propertyTypeId(const std::string& name)
{
    for (int i = 0; i < kTypeCount; ++i)
        if (name == kTypeNames[i]) return i;
    return -1;
}

// Each call gets a fresh writer, so no strings, sequence ids or errors carry over between
// documents.
bool writeDocument(const json& doc, std::vector<uint8_t>& out, std::string& error)
{
    DocWriter w;
    try {
        return w.run(doc, out, error);
    } catch (const json::exception& e) {
        // Wrong JSON types (a string where a number belongs, ...).
        error = e.what();
        return false;
    }
}

} // namespace ccbwriter
