/*
 * Tests for XML reading, the VarType value type and the string helpers, each building its input
 * inline and checking results through gtest expectations. The XMLParser tests walk one loaded
 * document through child, next, node_value and node_attribute, and check that a failed parse or
 * final() drops the document. The VarType tests cover numeric and text conversions, copying and
 * the ordering that std::map keys rely on. The tokenizing and StringUtil tests cover empty pieces,
 * piece limits and numeric parsing with default values.
 */
#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

#include "StringUtil.h"
#include "TestFiles.h"
#include "VarType.h"
#include "XMLParser.h"

namespace {

using Dod::VarType;
using Dod::XMLParser;

// Wraps the static node_name so a node's name can be compared directly with a string literal.
std::string name(const _xmlNode* node)
{
    return XMLParser::node_name(node);
}

TEST(XMLParserTest, WalksChildrenSkippingTextNodes)
{
    XMLParser p;
    const char* xml =
        "<root>\n  <!--c-->\n  <a id='1'/>\n  <b/>\n  <a id='2'/>\n  <t>only text</t>\n"
        "  <v>a<!--x-->b</v><e></e><empty k=''/>\n</root>";
    p.load_from_string(reinterpret_cast<const unsigned char*>(xml));
    const _xmlNode* root = p.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(name(root), "root");

    // A null name asks for the first child of any name; the comment node counts, while whitespace
    // text between elements does not.
    const _xmlNode* first = p.child(root, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, XML_COMMENT_NODE); // a comment is not skipped
    EXPECT_EQ(name(p.next(first, nullptr)), "a");
    // t holds only text, and text nodes are skipped, so it has no child.
    EXPECT_EQ(p.child(p.child(root, "t"), nullptr), nullptr); // only text inside

    EXPECT_EQ(p.child_count(root, "a"), 2u);
    EXPECT_EQ(p.child_count(nullptr, "a"), 0u);
    const _xmlNode* a2 = p.next(p.child(root, "a"), "a");
    EXPECT_EQ(p.node_attribute(a2, "id"), std::string("2"));

    // v holds "a", a comment and "b"; node_value is expected to give only the first text run, "a".
    EXPECT_EQ(p.node_value(p.child(root, "v")).getString(), "a");
    EXPECT_EQ(p.node_value(p.child(root, "t")).getString(), "only text");
    EXPECT_TRUE(p.node_value(p.child(root, "e")).empty());
    EXPECT_TRUE(p.node_value(nullptr).empty());

    const _xmlNode* empty = p.child(root, "empty");
    EXPECT_TRUE(p.has_attribute(empty, "k"));
    EXPECT_FALSE(p.has_attribute(empty, "missing"));
    EXPECT_TRUE(p.node_attribute(empty, "k").empty());
    EXPECT_TRUE(p.node_attribute(empty, "missing").empty());
    EXPECT_TRUE(p.node_attribute(nullptr, "k").empty());
}

TEST(XMLParserTest, FailedLoadsAndNullBuffers)
{
    XMLParser p;
    const char good[] = "<r><x/></r>";
    p.load_from_memory(good, sizeof(good) - 1);
    ASSERT_NE(p.root(), nullptr);
    // A null buffer is ignored: the previously loaded document and its root stay in place.
    p.load_from_memory(nullptr, 10);
    ASSERT_NE(p.root(), nullptr); // null buffer keeps the document
    p.load_from_string(nullptr);
    ASSERT_NE(p.root(), nullptr);

    // The failed parse logs to stdout with the function name as a prefix; capturing stdout both
    // checks that prefix and keeps it out of the test output.
    testing::internal::CaptureStdout();
    p.load_from_string(reinterpret_cast<const unsigned char*>("<r><unclosed></r>"));
    const std::string log = testing::internal::GetCapturedStdout();
    // Unlike a null buffer, a buffer that fails to parse drops the old document, so root() becomes
    // null.
    EXPECT_EQ(p.root(), nullptr);
    EXPECT_NE(log.find("[XMLParser::load_from_string]"), std::string::npos);

    p.load_from_memory(good, sizeof(good) - 1);
    // final() releases the loaded document, so root() is null afterwards.
    p.final();
    EXPECT_EQ(p.root(), nullptr);
}

TEST(XMLParserTest, LoadsNoExternalEntities)
{
    ScratchDir dir;
    const std::string secret = dir.file("secret.txt");
    writeBytes(secret, {'S', 'E', 'C', 'R', 'E', 'T'});
    // The DOCTYPE declares an entity that points at the scratch file; the test expects v to hold
    // none of the file's bytes while the rest of the document still parses.
    const std::string xml = "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e SYSTEM 'file://" + secret +
                            "'>]><r><v>&e;</v><w a='1'/></r>";
    XMLParser p;
    testing::internal::CaptureStdout();
    p.load_from_memory(xml.data(), xml.size());
    // Parser messages are captured only to discard them.
    testing::internal::GetCapturedStdout();
    ASSERT_NE(p.root(), nullptr);
    EXPECT_EQ(p.node_value(p.child(p.root(), "v")).getString().find("SECRET"), std::string::npos);
    EXPECT_EQ(p.node_attribute(p.child(p.root(), "w"), "a"), std::string("1"));
}

TEST(VarTypeTest, ConversionsAndTexts)
{
    VarType seven(7);
    EXPECT_EQ(static_cast<int>(seven), 7);
    EXPECT_EQ(static_cast<unsigned int>(seven), 7u);
    EXPECT_EQ(static_cast<unsigned long long>(seven), 7ull);
    VarType half(1.5);
    // A double is printed with six decimals, and the int conversion truncates 1.5 to 1.
    EXPECT_EQ(half.getString(), "1.500000");
    EXPECT_EQ(static_cast<int>(half), 1);
    EXPECT_EQ(VarType(4000000000u).getString(), "4000000000");
    // Text that is not a number, and a null pointer, both convert to 0.
    EXPECT_EQ(static_cast<int>(VarType("abc")), 0);
    EXPECT_EQ(static_cast<int>(VarType(static_cast<const char*>(nullptr))), 0);
    EXPECT_TRUE(VarType("12") == 12);
    EXPECT_TRUE(VarType("12") == std::string("12"));
    // Comparison with a string is textual, so "12" differs from "012" even though their numbers
    // match.
    EXPECT_FALSE(VarType("12") == std::string("012"));
    EXPECT_EQ(static_cast<unsigned long long>(VarType("123456789012")), 123456789012ull);

    // The copy takes the text only.
    VarType parent("1:2");
    // Filling the list before the copy makes the emptiness checks below meaningful.
    parent.children();
    parent.map[VarType("k")] = VarType("v");
    VarType copy(parent);
    EXPECT_EQ(copy.getString(), "1:2");
    EXPECT_TRUE(copy.list.empty());
    EXPECT_TRUE(copy.map.empty());

    // A cached conversion follows the text after clear().
    VarType v("5");
    EXPECT_EQ(static_cast<int>(v), 5);
    // Without dropping the cached 5, the conversion after clear() would still give 5 instead of 0.
    v.clear();
    EXPECT_EQ(static_cast<int>(v), 0);
    EXPECT_TRUE(v.empty());
}

TEST(VarTypeTest, OrderingNumericForDigitsElseBytewise)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // The cases expect numeric order between texts of digits ("9" before "10") and a text of
    // digits before a text with other characters ("0" before "-1", "10" before "9a"). "007" and
    // "7" are each not less than the other, so a map treats them as one key. The 20-digit pair
    // shows that the comparison does not depend on converting to a 64-bit integer.
    const Case cases[] = {
        {"9", "10", true},   {"10", "9", false}, {"10", "9a", true}, {"", "1", true},
        {"1", "", false},    {"-1", "0", false}, {"0", "-1", true},  {"abc", "abd", true}, {"ab", "abc", true},
        {"007", "7", false}, {"7", "007", false},
        {"99999999999999999998", "99999999999999999999", true}, // beyond 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(VarType(c.a) < VarType(c.b), c.less) << c.a << " < " << c.b;

    // Mixed keys must still form one strict order (a cycle would break map lookups).
    const char* mixed[] = {"9", "10", "1a", "9a", "", "-1", "x"};
    // Checks transitivity over every triple of the mixed keys, 7 × 7 × 7 combinations.
    for (const char* a : mixed)
        for (const char* b : mixed)
            for (const char* c : mixed)
                if (VarType(a) < VarType(b) && VarType(b) < VarType(c)) {
                    EXPECT_TRUE(VarType(a) < VarType(c)) << a << " < " << b << " < " << c;
                }

    std::map<VarType, int> zones;
    zones[VarType("10")] = 10;
    zones[VarType("9")] = 9;
    zones[VarType("x1")] = 0;
    std::vector<std::string> keys;
    for (auto& z : zones)
        keys.push_back(z.first.getString());
    // Iteration follows the order above: 9 before 10 numerically, and the digit keys before "x1".
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "10", "x1"}));
}

std::vector<std::string> texts(const std::vector<VarType>& values)
{
    std::vector<std::string> out;
    for (const VarType& v : values)
        out.push_back(v.getString());
    return out;
}

TEST(StringTok, SkipsEmptyPiecesAndHonoursTheLimit)
{
    std::vector<VarType> out{VarType("x")};
    // stringtok appends after the existing "x". With a limit of 2, "a" and "b" are cut off and the
    // remainder "c d" stays whole.
    Dod::stringtok(out, "a b c d", " ", 2);
    EXPECT_EQ(texts(out), (std::vector<std::string>{"x", "a", "b", "c d"}));
    out.clear();
    // Leading, doubled and trailing separators produce no empty pieces, so "::1::2:" gives only 1
    // and 2.
    Dod::stringtok(out, "::1::2:", ":", 0);
    EXPECT_EQ(texts(out), (std::vector<std::string>{"1", "2"}));
    out.clear();
    Dod::stringtok(out, "", ":", 0);
    Dod::stringtok(out, ":::", ":", 0);
    EXPECT_TRUE(out.empty());
    VarType reward("2:1001");
    ASSERT_EQ(reward.children().size(), 2u);
    EXPECT_EQ(static_cast<int>(reward.children()[1]), 1001);
}

TEST(StringUtilTest, SplitParseRectAndColor)
{
    typedef std::vector<std::string> S;
    // split drops empty pieces, yet an empty input gives one empty string while ",," gives none.
    // With a limit of 1 a leading separator does not use up the cut: ",a,b" gives "a,b".
    EXPECT_EQ(StringUtil::split("a,b,,c", ","), (S{"a", "b", "c"}));
    EXPECT_EQ(StringUtil::split("", ","), (S{""}));
    EXPECT_EQ(StringUtil::split(",,", ","), S{});
    EXPECT_EQ(StringUtil::split("a,b,c", ",", 1), (S{"a", "b,c"}));
    EXPECT_EQ(StringUtil::split(",a,b", ",", 1), (S{"a,b"}));
    EXPECT_EQ(StringUtil::split(",a,", ","), (S{"a"}));

    // parseInt skips leading blanks and stops at the first non-digit, so "1.5" gives 1.
    EXPECT_EQ(StringUtil::parseInt("  42x"), 42);
    EXPECT_EQ(StringUtil::parseInt("x"), 0);
    EXPECT_EQ(StringUtil::parseInt("1.5"), 1);

    // A missing fourth field leaves height at 0.
    StringUtil::Rect r = StringUtil::parseRect("10, 20, 30");
    EXPECT_EQ(r.x, 10.0f);
    EXPECT_EQ(r.y, 20.0f);
    EXPECT_EQ(r.width, 30.0f);
    EXPECT_EQ(r.height, 0.0f);
    // The four values are packed one byte each, red highest: 255,0,0,255 gives 0xFF0000FF.
    EXPECT_EQ(StringUtil::parseColor("255, 0, 0, 255"), 0xFF0000FFu);
    EXPECT_EQ(StringUtil::parseColor("255,255,255,0"), 0xFFFFFF00u);
    // Components are added without masking: blue 1 << 8 = 0x100 plus alpha 256 = 0x100 gives
    // 0x200.
    EXPECT_EQ(StringUtil::parseColor("0,0,1,256"), 0x00000200u); // carries, not masked
    EXPECT_TRUE(StringUtil::BLANK.empty());
}

} // namespace
