// The byte layout itself, written out by hand from the published format, so that the
// writer and the reader cannot agree on a private variant of it.
#include "ccb_test_util.h"

#include <functional>

using namespace ccbtest;

namespace {

// "ibcc", version 5, not JS; strings "CCNode", "tag"; no sequences, no autoplay; a CCNode
// with tag -2 and no children.
const std::vector<uint8_t> kTinyDocument = {
    'i', 'b', 'c', 'c',
    0x0C,                                        // UINT 5: gamma code of 6 = 0 0 1 1 0, low bits first
    0x00,                                        // not JS-controlled
    0x06,                                        // UINT 2 strings
    0x00, 0x06, 'C', 'C', 'N', 'o', 'd', 'e',    // big-endian length, then the bytes
    0x00, 0x03, 't', 'a', 'g',
    0x01,                                        // UINT 0 sequences
    0x02,                                        // SINT -1: no autoplay
    0x01,                                        // class: string 0
    0x01,                                        // no member variable
    0x01,                                        // no animated sequences
    0x02, 0x01,                                  // 1 property, 0 extra
    0x1C,                                        // UINT 6: Integer
    0x02,                                        // name: string 1
    0x00,                                        // every platform
    0x04,                                        // SINT -2
    0x01,                                        // no children
};

class CcbFormatTest : public CcbTest
{
};

TEST_F(CcbFormatTest, HandWrittenDocumentReadsAndTheWriterProducesTheSameBytes)
{
    CCNode* n = loadBytes(kTinyDocument);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getTag(), -2);

    json doc = docWith({{"class", "CCNode"}, {"properties", {{{"name", "tag"}, {"type", "Integer"}, {"value", -2}}}}});
    EXPECT_EQ(writeDoc(doc), kTinyDocument);
}

TEST(CcbBitWriter, PrimitivesFollowTheFormat)
{
    const struct {
        const char* what;
        std::function<void(ccbwriter::BitWriter&)> write;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"uint 0", [](ccbwriter::BitWriter& w) { w.writeUInt(0); }, {0x01}},
        {"uint 1", [](ccbwriter::BitWriter& w) { w.writeUInt(1); }, {0x02}},
        {"uint 3", [](ccbwriter::BitWriter& w) { w.writeUInt(3); }, {0x04}},
        {"uint 255", [](ccbwriter::BitWriter& w) { w.writeUInt(255); }, {0x00, 0x01, 0x00}}, // 8 zeros, 1, 8 zero bits
        {"sint 0 1 -1 2 -2", [](ccbwriter::BitWriter& w) { for (int v : {0, 1, -1, 2, -2}) w.writeSInt(v); },
         {0x01, 0x06, 0x02, 0x14, 0x04}},
        {"float 0 1 -1 0.5", [](ccbwriter::BitWriter& w) { for (float f : {0.0f, 1.0f, -1.0f, 0.5f}) w.writeFloat(f); },
         {0, 1, 2, 3}},
        {"float 3 (whole)", [](ccbwriter::BitWriter& w) { w.writeFloat(3); }, {4, 0x1C}}, // SINT 3,
        {"float 2.5 (IEEE, little-endian)", [](ccbwriter::BitWriter& w) { w.writeFloat(2.5f); }, {5, 0x00, 0x00, 0x20, 0x40}},
    };
    for (const auto& c : cases) {
        ccbwriter::BitWriter w;
        c.write(w);
        EXPECT_EQ(w.bytes(), c.bytes) << c.what;
    }
}

TEST_F(CcbFormatTest, JsControlledDocumentsCarryControllerNames)
{
    json root = {{"class", "CCNode"},
                 {"jsController", "Ctl"},
                 {"properties", {{{"name", "tag"}, {"type", "Integer"}, {"value", 5}}}},
                 {"children", {{{"class", "CCNode"}, {"jsController", "Child"}}}}};
    json doc = docWith(root);
    doc["jsControlled"] = true;
    CCNode* n = load(doc);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getTag(), 5);
    EXPECT_EQ(n->getChildrenCount(), 1u);
}

} // namespace
