// Malformed documents: the reader returns null with one log line naming the file, never
// crashes and never reads past the data.
#include "ccb_test_util.h"

#include <cstring>
#include <functional>
#include <memory>

using namespace ccbtest;
using ccbwriter::BitWriter;

namespace {

class CcbMalformedTest : public CcbTest
{
protected:
    // Reads from a heap copy of exactly the given size, so reading past it is caught by
    // the sanitizers.
    CCNode* readExact(const std::vector<uint8_t>& bytes)
    {
        // An empty input still gets a one-byte buffer, so the reader receives a real pointer while
        // the length passed stays 0.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() ? bytes.size() : 1]);
        // memcpy is skipped for empty input, where data() may be null.
        if (!bytes.empty()) memcpy(copy.get(), bytes.data(), bytes.size());
        CCBReader* reader = new CCBReader(m_lib);
        // "bad.ccbi" is only the name the reader puts in its log lines, and every check in this
        // file searches for it.
        CCNode* n = reader->readNodeGraphFromData(copy.get(), bytes.size(), nullptr, CCSize(480, 320), "bad.ccbi");
        reader->release();
        return n;
    }
};

// Packs many reader paths into one document: a member, a tag of -70000 that needs more than 16
// bits, a colour, a position with fractional and large coordinates, an eased keyframe with an
// option, a callback and a sound. Each truncation point therefore falls inside a different field.
json richDocument()
{
    json child = {{"class", "CCLayerColor"},
                  {"properties",
                   {{{"name", "color"}, {"type", "Color3"}, {"value", {1, 2, 3}}},
                    {{"name", "position"}, {"type", "Position"}, {"value", {1.25, 1e6, 4}}}}},
                  {"animated",
                   {{{"sequence", 0},
                     {"properties",
                      {{{"name", "opacity"},
                        {"type", "Byte"},
                        {"keyframes", {{{"time", 0}, {"easing", 3}, {"easingOpt", 2}, {"value", 0}}, {{"time", 1}, {"value", 9}}}}}}}}}}};
    json root = {{"class", "CCNode"},
                 {"member", {{"target", 1}, {"name", "self"}}},
                 {"properties", {{{"name", "tag"}, {"type", "Integer"}, {"value", -70000}}}},
                 {"children", {child}}};
    json seqs = {{{"id", 0},
                  {"name", "Default Timeline"},
                  {"duration", 1},
                  {"callbacks", {{{"time", 0.5}, {"name", "cb"}, {"target", 1}}}},
                  {"sounds", {{{"time", 0.1}, {"file", "s.mp3"}, {"pitch", 1}, {"pan", 0}, {"gain", 0.8}}}}}};
    return docWith(root, seqs, 0);
}

TEST_F(CcbMalformedTest, EveryTruncationFailsCleanly)
{
    // The whole document must load, or the truncation failures below would prove nothing.
    std::vector<uint8_t> good = writeDoc(richDocument());
    ASSERT_NE(readExact(good), nullptr);
    // Every prefix, from empty to one byte short, must fail and leave a log line naming the file.
    for (size_t len = 0; len < good.size(); ++len) {
        SCOPED_TRACE(len);
        // Cleared for each cut so logHas sees only this read's lines.
        logLines().clear();
        std::vector<uint8_t> cut(good.begin(), good.begin() + len);
        EXPECT_EQ(readExact(cut), nullptr);
        EXPECT_TRUE(logHas("bad.ccbi"));
    }
}

// A header and a string cache, then whatever the case writes.
std::vector<uint8_t> handMade(const std::function<void(BitWriter&)>& body, uint32_t version = 5,
                              const char* magic = "ibcc")
{
    BitWriter w;
    // Four raw magic bytes with no terminator, followed by the version as a gamma-coded UINT.
    w.writeRaw(magic, 4);
    w.writeUInt(version);
    w.writeBool(false);
    // Two cached strings make 0 ("CCNode") and 1 ("tag") the only valid indices; 2 is the first
    // index out of range.
    w.writeUInt(2); // strings: "CCNode", "tag"
    for (const char* s : {"CCNode", "tag"}) {
        // Each string has a two-byte big-endian length. The high byte is 0 because both names are
        // short.
        w.writeByte(0);
        w.writeByte((uint8_t)strlen(s));
        w.writeRaw(s, strlen(s));
    }
    body(w);
    return w.bytes();
}

// A valid empty graph: no sequences, no autoplay, one CCNode.
void plainNode(BitWriter& w, uint32_t classIndex = 0)
{
    // Each count and index is a gamma-coded UINT, as in kTinyDocument.
    w.writeUInt(0);  // sequences
    w.writeSInt(-1); // autoplay
    w.writeUInt(classIndex);
    w.writeUInt(0); // member
    w.writeUInt(0); // animated sequences
    // This and the next count are the two property counts, which kTinyDocument orders as regular,
    // then extra.
    w.writeUInt(0);
    w.writeUInt(0); // properties
    w.writeUInt(0); // children
}

TEST_F(CcbMalformedTest, CorruptionsAreRejectedWithTheReason)
{
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"wrong magic", handMade([](BitWriter& w) { plainNode(w); }, 5, "ccbi"), "magic"},
        {"old version", handMade([](BitWriter& w) { plainNode(w); }, 4), "version 4"},
        {"class name index out of range", handMade([](BitWriter& w) { plainNode(w, 2); }), "string index"},
        {"sequence name index out of range",
         handMade([](BitWriter& w) {
             w.writeUInt(1);
             w.writeFloat(1);
             // 40 is far past the two cached strings.
             w.writeUInt(40); // name
             w.writeUInt(0);
             w.writeSInt(-1);
             w.writeUInt(0);
             w.writeUInt(0);
             w.writeSInt(-1);
         }),
         "string index"},
        {"huge string count",
         [] {
             BitWriter w;
             w.writeRaw("ibcc", 4);
             w.writeUInt(5);
             w.writeBool(false);
             // A count this large with no strings after it must be refused by its count, not by
             // trying to read or allocate the strings.
             w.writeUInt(0xFFFFFFF0u);
             return w.bytes();
         }(),
         "string count"},
        {"string longer than the data",
         [] {
             BitWriter w;
             w.writeRaw("ibcc", 4);
             w.writeUInt(5);
             w.writeBool(false);
             w.writeUInt(1);
             // Together with the next byte this gives a big-endian length of 0xFFFF, with only
             // three bytes behind it.
             w.writeByte(0xFF);
             w.writeByte(0xFF);
             w.writeRaw("abc", 3);
             return w.bytes();
         }(),
         "string length"},
        {"huge child count",
         handMade([](BitWriter& w) {
             w.writeUInt(0);
             w.writeSInt(-1);
             w.writeUInt(0);
             w.writeUInt(0);
             w.writeUInt(0);
             w.writeUInt(0);
             w.writeUInt(0);
             // A million children are promised and none are present.
             w.writeUInt(1000000);
         }),
         "child count"},
        {"huge property count",
         handMade([](BitWriter& w) {
             w.writeUInt(0);
             w.writeSInt(-1);
             w.writeUInt(0);
             w.writeUInt(0);
             w.writeUInt(0);
             // Both property counts are set to the UINT maximum.
             w.writeUInt(0xFFFFFFFFu);
             w.writeUInt(0xFFFFFFFFu);
         }),
         "property count"},
        {"unknown property type",
         handMade([](BitWriter& w) {
             w.writeUInt(0);
             w.writeSInt(-1);
             w.writeUInt(0);
             w.writeUInt(0);
             w.writeUInt(0);
             w.writeUInt(1);
             w.writeUInt(0);
             // 99 is not a property type the reader accepts.
             w.writeUInt(99); // type
             w.writeUInt(1);  // "tag"
             w.writeByte(0);
             w.writeUInt(0);
         }),
         "property type"},
        {"integer code longer than 32 bits", handMade([](BitWriter& w) {
             // The first read of the body, the sequence count, meets 48 leading zero bits. In the
             // gamma code that means a 49-bit number, so the read is refused rather than stored in
             // 32 bits.
             for (int i = 0; i < 6; ++i) w.writeByte(0); // 48 zero bits
             w.writeByte(0xFF);
         }),
         "integer too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logLines().clear();
        EXPECT_EQ(readExact(c.bytes), nullptr);
        // Each log line must name both the file and the reason given for the case.
        EXPECT_TRUE(logHas("bad.ccbi", c.reason));
    }
    // The hand-made frame itself is sound.
    EXPECT_NE(readExact(handMade([](BitWriter& w) { plainNode(w); })), nullptr);
}

TEST_F(CcbMalformedTest, UnknownClassWithoutLoaderFails)
{
    // The child's class has no registered loader; the whole load fails, not just that child.
    json root = {{"class", "CCNode"}, {"children", {{{"class", "NoSuchNode"}}}}};
    EXPECT_EQ(load(docWith(root)), nullptr);
    // "test.ccbi" is the name load gives; the log must name both it and the unknown class.
    EXPECT_TRUE(logHas("test.ccbi", "NoSuchNode"));
}

TEST_F(CcbMalformedTest, WriterRefusesBadDescriptions)
{
    // The writer itself must refuse each description, so no bytes are produced for a reader.
    const char* bad[] = {
        R"({"root": {"properties": []}})",                                                    // no class
        R"({"root": {"class": "CCNode", "properties": [{"name": "x", "type": "Nope"}]}})",   // unknown type
        R"({"root": {"class": "CCNode", "properties": [{"name": "x", "type": "Position", "value": "a"}]}})",
        R"({"sequences": [], "autoPlay": "missing", "root": {"class": "CCNode"}})",           // unknown sequence
        R"({"root": {"class": "CCNode", "animated": [{"sequence": 0, "properties": [{"name": "x", "type": "Text", "keyframes": [{"value": "a"}]}]}]}})",
    };
    for (const char* b : bad) {
        std::vector<uint8_t> out;
        std::string error;
        // A false return with an empty error fails the next check, so each refusal must explain
        // itself.
        EXPECT_FALSE(ccbwriter::writeDocument(json::parse(b), out, error)) << b;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
