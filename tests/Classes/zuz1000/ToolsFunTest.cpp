/*
 * Tests the free helpers declared in ToolsFun.h: text splitting and replacing, number and case
 * formatting, packed colours and point distance, sprite frames built from XML attributes, and
 * recursive directory removal on a temporary tree. Each test builds its own input, and only the
 * directory tests share a fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "ToolsFun.h"

namespace {

typedef std::vector<std::string> Strings;

TEST(ToolsFunSplit, KeepsEmptyPiecesAndAppends)
{
    struct Case {
        const char* text;
        const char* sep;
        Strings expected;
    };
    // Splitting keeps every empty piece, so one separator alone gives two empty strings while
    // empty text gives none. A separator of several characters is matched whole, so the single ':'
    // in 'a:b::c' stays inside its piece.
    const Case cases[] = {
        {"", ",", {}},
        {"5", ",", {"5"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {",", ",", {"", ""}},
        {"a::b", "::", {"a", "b"}},
        {"a:b::c", "::", {"a:b", "c"}},
        {"x<txtDateSeparator>y<txtDateSeparator>", "<txtDateSeparator>", {"x", "y", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sep);
        Strings out;
        splitStr(c.text, c.sep, out);
        EXPECT_EQ(out, c.expected);
    }

    Strings out{"x"};
    // Pieces are appended after whatever the vector already holds.
    splitStr("a,b", ",", out);
    EXPECT_EQ(out, (Strings{"x", "a", "b"}));
}

TEST(ToolsFunSplit, NumberFormUsesAtoi)
{
    std::vector<int> out{7};
    // Each piece goes through atoi: an empty piece gives 0, '12abc' gives 12, 'x' gives 0, and '
    // -4' gives -4, since leading spaces are skipped.
    splitStr("1__3", "_", out);
    splitStr("12abc_x_ -4", "_", out);
    EXPECT_EQ(out, (std::vector<int>{7, 1, 0, 3, 12, 0, -4}));
    std::vector<int> none;
    splitStr("", "_", none);
    EXPECT_TRUE(none.empty());
}

TEST(ToolsFunSplit, EmptySeparatorGivesWholeText)
{
    Strings out;
    splitStr("abc", "", out);
    EXPECT_EQ(out, (Strings{"abc"}));
}

TEST(ToolsFunReplace, ReplacesCreatedOccurrencesAndEnds)
{
    std::string text = "a<br>b<br>c";
    replaceAllStr(text, "<br>", "\n");
    EXPECT_EQ(text, "a\nb\nc");

    text = "aabb";
    // Occurrences that a replacement itself forms are replaced too: 'aabb' loses its middle 'ab'
    // to become 'ab', which is then removed as well.
    replaceAllStr(text, "ab", "");
    EXPECT_EQ(text, "");

    text = "plain";
    replaceAllStr(text, "<br>", "\n");
    EXPECT_EQ(text, "plain");

    // A replacement that holds the pattern must not loop forever.
    text = "a b";
    replaceAllStr(text, "b", "bb");
    EXPECT_EQ(text, "a bb");
}

TEST(ToolsFunFormat, NumbersAndCase)
{
    EXPECT_EQ(intToString(-5), "-5");
    // INT_MIN prints in full, and int64ToString prints ULLONG_MAX as its unsigned value.
    EXPECT_EQ(intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(int64ToString(ULLONG_MAX), "18446744073709551615");
    std::string text = "UI_Login中文";
    // The ASCII letters are lowered, and the non-ASCII bytes after them come through unchanged.
    lowerCaseStr(text);
    EXPECT_EQ(text, "ui_login中文");
}

TEST(ToolsFunColour, PackedIntegers)
{
    // ccc3BInt reads red, green and blue from the low three bytes, high to low (0x10, 0x20, 0x30
    // give 16, 32, 48), and ignores the top byte. ccc4BInt takes alpha from the top byte, so 0x80
    // gives 128, and 0x00FFFFFF is white with alpha 0 rather than opaque.
    cocos2d::ccColor3B c3 = ccc3BInt(0xFF102030u);
    EXPECT_EQ((int)c3.r, 16);
    EXPECT_EQ((int)c3.g, 32);
    EXPECT_EQ((int)c3.b, 48);
    cocos2d::ccColor4B c4 = ccc4BInt(0x80102030u);
    EXPECT_EQ((int)c4.r, 16);
    EXPECT_EQ((int)c4.g, 32);
    EXPECT_EQ((int)c4.b, 48);
    EXPECT_EQ((int)c4.a, 128);
    cocos2d::ccColor4B white = ccc4BInt(0x00FFFFFFu);
    EXPECT_EQ((int)white.r + white.g + white.b, 765);
    EXPECT_EQ((int)white.a, 0);
    EXPECT_FLOAT_EQ(getTowPointDistance(cocos2d::CCPoint(0, 0), cocos2d::CCPoint(3, 4)), 5.0f);
}

TEST(ToolsFunSpriteFrame, TrimOffsetsAndRotation)
{
    cocos2d::CCTexture2D* texture = new cocos2d::CCTexture2D("toolsfun_test");
    EXPECT_EQ(createSpriteFrame(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, false), nullptr);

    tinyxml2::XMLDocument doc;
    // Frame a is trimmed and rotated, b is untrimmed with rotation 2, and c has an attribute that
    // is not a number.
    ASSERT_EQ(doc.Parse("<f><a x='2' y='3' width='50' height='40' offsetX='4' offsetY='8' originalWidth='60' "
                        "originalHeight='60' rotation='1'/><b width='10' height='12' originalWidth='10' "
                        "originalHeight='12' rotation='2'/><c x='oops'/></f>"),
              tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = doc.RootElement();
    EXPECT_EQ(createSpriteFrame(nullptr, root->FirstChildElement("a")), nullptr);

    cocos2d::CCSpriteFrame* trimmed = createSpriteFrame(texture, root->FirstChildElement("a"));
    ASSERT_NE(trimmed, nullptr);
    // The expected offsets fit offsetX + width/2 - originalWidth/2 = 4 + 25 - 30 = -1 and
    // originalHeight/2 - offsetY - height/2 = 30 - 8 - 20 = 2, with the y axis turned upward.
    EXPECT_FLOAT_EQ(trimmed->getOffset().x, -1.0f);
    EXPECT_FLOAT_EQ(trimmed->getOffset().y, 2.0f);
    EXPECT_FLOAT_EQ(trimmed->getOriginalSize().width, 60.0f);
    EXPECT_FLOAT_EQ(trimmed->getOriginalSize().height, 60.0f);
    EXPECT_FLOAT_EQ(trimmed->getRect().origin.x, 2.0f);
    EXPECT_FLOAT_EQ(trimmed->getRect().size.width, 50.0f);
    EXPECT_TRUE(trimmed->isRotated());

    cocos2d::CCSpriteFrame* plain = createSpriteFrame(texture, root->FirstChildElement("b"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->getOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(plain->getOffset().y, 0.0f);
    EXPECT_FALSE(plain->isRotated());

    cocos2d::CCSpriteFrame* broken = createSpriteFrame(texture, root->FirstChildElement("c"));
    ASSERT_NE(broken, nullptr); // unparsable attributes read as 0
    EXPECT_FLOAT_EQ(broken->getRect().origin.x, 0.0f);
    texture->release();
}

class RemoveDirTree : public testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kav_rmtree_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
    }
    void TearDown() override
    {
        // The lock test leaves locked without write permission; restoring it lets rm -rf delete
        // the file inside, so the whole temporary tree goes.
        chmod((root + "/locked").c_str(), 0755);
        std::string cmd = "rm -rf '" + root + "'";
        if (system(cmd.c_str()) != 0)
            ADD_FAILURE() << "cleanup failed";
    }
    void touch(const std::string& path)
    {
        FILE* f = fopen(path.c_str(), "w");
        // An ASSERT inside this helper returns only from the helper, and the calling test carries
        // on.
        ASSERT_NE(f, nullptr);
        fputs("x", f);
        fclose(f);
    }
    std::string root;
};

TEST_F(RemoveDirTree, RemovesNestedTreeButNotLinkTargets)
{
    std::string target = root + "/outside";
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    touch(target + "/keep.txt");
    std::string tree = root + "/tree";
    ASSERT_EQ(mkdir(tree.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((tree + "/sub").c_str(), 0755), 0);
    touch(tree + "/a.txt");
    touch(tree + "/sub/b.txt");
    // The link inside the tree points at a folder outside it, so removal must delete the link and
    // leave keep.txt in place.
    ASSERT_EQ(symlink(target.c_str(), (tree + "/link").c_str()), 0);

    EXPECT_TRUE(removeDirTree(tree));
    EXPECT_NE(access(tree.c_str(), F_OK), 0);
    EXPECT_EQ(access((target + "/keep.txt").c_str(), F_OK), 0);
    EXPECT_FALSE(removeDirTree(root + "/missing"));
}

TEST_F(RemoveDirTree, StopsAtEntryItCannotDelete)
{
    // Root ignores directory permissions, so the locked folder could be emptied and the test would
    // prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    std::string locked = root + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    touch(locked + "/f.txt");
    // Without write permission on locked, f.txt cannot be unlinked, so removal reports false and
    // the file stays.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    EXPECT_FALSE(removeDirTree(root));
    EXPECT_EQ(access((locked + "/f.txt").c_str(), F_OK), 0);
}

} // namespace
