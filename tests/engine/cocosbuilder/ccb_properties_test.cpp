// Writer-to-reader round trips of every property type, and the engine loaders' mapping
// of the usual property names onto their nodes.
#include "ccb_test_util.h"

#include <cmath>


using namespace ccbtest;

namespace {

// %g gives the shortest plain form: 300.0f prints "300" and 10.5f prints "10.5". It keeps six
// significant digits, so -123456 prints exactly, while a seventh digit would switch to exponent
// form.
std::string fmt(float v)
{
    char b[32];
    snprintf(b, sizeof b, "%g", v);
    return b;
}

// Records every property handed to it as "name:Kind=value".
class RecordingLoader : public CCNodeLoader
{
public:
    // Autoreleased; registering it in the library keeps it alive for the test.
    static RecordingLoader* loader()
    {
        RecordingLoader* l = new RecordingLoader();
        l->autorelease();
        return l;
    }
    // The caller clears this between loads, since one loader is reused for every case.
    std::vector<std::string> seen;

protected:
    // Builds records such as "p:Position=10,300".
    void rec(const char* n, const char* kind, const std::string& v) { seen.push_back(std::string(n) + ":" + kind + "=" + v); }
    static std::string pt(const CCPoint& p) { return fmt(p.x) + "," + fmt(p.y); }
    // A null frame prints "null"; otherwise the frame rectangle's size is printed, e.g. "8x4" for
    // the test image.
    static std::string frameText(CCSpriteFrame* f)
    {
        return f ? fmt(f->getRect().size.width) + "x" + fmt(f->getRect().size.height) : "null";
    }

    // Each override records instead of applying, so the record is exactly what the reader decoded
    // and scaled.
    void onHandlePropTypePosition(CCNode*, CCNode*, const char* n, CCPoint p, CCBReader*) override { rec(n, "Position", pt(p)); }
    void onHandlePropTypePoint(CCNode*, CCNode*, const char* n, CCPoint p, CCBReader*) override { rec(n, "Point", pt(p)); }
    void onHandlePropTypePointLock(CCNode*, CCNode*, const char* n, CCPoint p, CCBReader*) override { rec(n, "PointLock", pt(p)); }
    void onHandlePropTypeSize(CCNode*, CCNode*, const char* n, CCSize s, CCBReader*) override
    {
        rec(n, "Size", fmt(s.width) + "x" + fmt(s.height));
    }
    // Only the two scale factors reach this hook, not the third item of the description; [-1, 0.5,
    // 1] records "-1,0.5".
    void onHandlePropTypeScaleLock(CCNode*, CCNode*, const char* n, float* v, CCBReader*) override { rec(n, "ScaleLock", fmt(v[0]) + "," + fmt(v[1])); }
    // Float, Degrees and FloatScale share one printer, so these cases differ only in how the
    // reader decoded each value.
    void onHandlePropTypeFloat(CCNode*, CCNode*, const char* n, float v, CCBReader*) override { rec(n, "Float", fmt(v)); }
    void onHandlePropTypeDegrees(CCNode*, CCNode*, const char* n, float v, CCBReader*) override { rec(n, "Degrees", fmt(v)); }
    // Receives one value that has already been scaled. At resolution scale 1, both [12, 0] and
    // [12, 1] record 12.
    void onHandlePropTypeFloatScale(CCNode*, CCNode*, const char* n, float v, CCBReader*) override { rec(n, "FloatScale", fmt(v)); }
    // Integers use to_string, so extremes such as -2147483648 print exactly.
    void onHandlePropTypeInteger(CCNode*, CCNode*, const char* n, int v, CCBReader*) override { rec(n, "Integer", std::to_string(v)); }
    void onHandlePropTypeIntegerLabeled(CCNode*, CCNode*, const char* n, int v, CCBReader*) override { rec(n, "IntegerLabeled", std::to_string(v)); }
    // Value then its variance: [5, 0.25] records "5,0.25".
    void onHandlePropTypeFloatVar(CCNode*, CCNode*, const char* n, float* v, CCBReader*) override { rec(n, "FloatVar", fmt(v[0]) + "," + fmt(v[1])); }
    void onHandlePropTypeFloatXY(CCNode*, CCNode*, const char* n, float* v, CCBReader*) override { rec(n, "FloatXY", fmt(v[0]) + "," + fmt(v[1])); }
    void onHandlePropTypeCheck(CCNode*, CCNode*, const char* n, bool v, CCBReader*) override { rec(n, "Check", v ? "true" : "false"); }
    void onHandlePropTypeSpriteFrame(CCNode*, CCNode*, const char* n, CCSpriteFrame* f, CCBReader*) override { rec(n, "SpriteFrame", frameText(f)); }
    // The file arrives with the root path in front and the name unchanged, e.g.
    // "root/anim.plist,walk".
    void onHandlePropTypeAnimation(CCNode*, CCNode*, const char* n, const char* f, const char* a, CCBReader*) override
    {
        rec(n, "Animation", std::string(f) + "," + a);
    }
    // Records the texture's pixel size, or "null" when no texture was loaded.
    void onHandlePropTypeTexture(CCNode*, CCNode*, const char* n, CCTexture2D* t, CCBReader*) override
    {
        rec(n, "Texture", t ? std::to_string(t->getPixelsWide()) + "x" + std::to_string(t->getPixelsHigh()) : "null");
    }
    void onHandlePropTypeByte(CCNode*, CCNode*, const char* n, unsigned char v, CCBReader*) override { rec(n, "Byte", std::to_string(v)); }
    void onHandlePropTypeColor3(CCNode*, CCNode*, const char* n, ccColor3B c, CCBReader*) override
    {
        rec(n, "Color3", std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    void onHandlePropTypeColor4FVar(CCNode*, CCNode*, const char* n, ccColor4F* c, CCBReader*) override
    {
        // Two colours, the value and its variance, each printed as r,g,b,a and joined by "/".
        rec(n, "Color4FVar", fmt(c[0].r) + "," + fmt(c[0].g) + "," + fmt(c[0].b) + "," + fmt(c[0].a) + "/" + fmt(c[1].r) +
                                 "," + fmt(c[1].g) + "," + fmt(c[1].b) + "," + fmt(c[1].a));
    }
    void onHandlePropTypeFlip(CCNode*, CCNode*, const char* n, bool* f, CCBReader*) override
    {
        // Each flag prints as 1 or 0, so [1, 0] records "10".
        rec(n, "Flip", std::string(f[0] ? "1" : "0") + (f[1] ? "1" : "0"));
    }
    void onHandlePropTypeBlendFunc(CCNode*, CCNode*, const char* n, ccBlendFunc b, CCBReader*) override
    {
        // Source factor, then destination factor, as given: [770, 1] records "770,1".
        rec(n, "Blendmode", std::to_string(b.src) + "," + std::to_string(b.dst));
    }
    // The cases show the root path prefixed, "root/fonts/a.fnt", and an empty string when the name
    // holds a zero byte.
    void onHandlePropTypeFntFile(CCNode*, CCNode*, const char* n, const char* f, CCBReader*) override { rec(n, "FntFile", f); }
    void onHandlePropTypeString(CCNode*, CCNode*, const char* n, const char* s, CCBReader*) override { rec(n, "String", s); }
    void onHandlePropTypeText(CCNode*, CCNode*, const char* n, const char* s, CCBReader*) override { rec(n, "Text", s); }
    // The cases show a bare family name passed unchanged ("Arial") and a path prefixed with the
    // root path ("root/fonts/x.ttf").
    void onHandlePropTypeFontTTF(CCNode*, CCNode*, const char* n, const char* s, CCBReader*) override { rec(n, "FontTTF", s); }
};

struct PropCase
{
    // A type name in the writer's description format.
    const char* type;
    // Parsed with json::parse before being placed in the property.
    const char* value; // JSON
    // Compared with the first record after a "p:" prefix; every case still expects the trailing
    // property to be recorded too.
    const char* expected; // "" when nothing may reach the loader
    // Empty means no root path; "@img" is replaced with imageDir() before loading.
    const char* rootPath; // "@img" for the test image folder
};

// Worked numbers against the 480 x 320 root. Position type 1 keeps x and gives y = 320 - 20 = 300;
// type 2 gives x = 480 - 10 = 470; type 4 takes 50 % of 480 = 240 and 25 % of 320 = 80. Size type
// 1 takes a percentage of each side (240 x 160) and type 2 subtracts (480 - 80 = 400, 320 - 20 =
// 300). Type 3 takes a percentage of the width only and type 4 of the height only.
const PropCase kPropCases[] = {
    {"Position", "[10.5, -3, 0]", "Position=10.5,-3", ""},
    {"Position", "[10, 20, 1]", "Position=10,300", ""},   // top-left of 480 x 320
    {"Position", "[10, 20, 2]", "Position=470,300", ""},  // top-right
    {"Position", "[10, 20, 3]", "Position=470,20", ""},   // bottom-right
    {"Position", "[50, 25, 4]", "Position=240,80", ""},   // percent
    {"Position", "[3, 4, 5]", "Position=3,4", ""},        // times the resolution scale (1)
    {"Size", "[100, 50, 0]", "Size=100x50", ""},
    {"Size", "[50, 50, 1]", "Size=240x160", ""},
    {"Size", "[80, 20, 2]", "Size=400x300", ""},
    {"Size", "[50, 20, 3]", "Size=240x20", ""},
    {"Size", "[10, 50, 4]", "Size=10x160", ""},
    {"Point", "[0.25, 0.75]", "Point=0.25,0.75", ""},
    {"PointLock", "[1, 2]", "PointLock=1,2", ""},
    {"ScaleLock", "[1.5, 2, 0]", "ScaleLock=1.5,2", ""},
    {"ScaleLock", "[-1, 0.5, 1]", "ScaleLock=-1,0.5", ""},
    // every float encoding: 0, 1, -1, 0.5, whole numbers, IEEE
    {"Degrees", "0", "Degrees=0", ""},
    {"Degrees", "1", "Degrees=1", ""},
    {"Degrees", "-1", "Degrees=-1", ""},
    {"Degrees", "0.5", "Degrees=0.5", ""},
    {"Degrees", "-123456", "Degrees=-123456", ""},
    {"Degrees", "37.25", "Degrees=37.25", ""},
    {"Float", "0.001", "Float=0.001", ""},
    {"Integer", "0", "Integer=0", ""},
    {"Integer", "-1", "Integer=-1", ""},
    {"Integer", "2147483647", "Integer=2147483647", ""},
    {"Integer", "-2147483648", "Integer=-2147483648", ""},
    {"IntegerLabeled", "2", "IntegerLabeled=2", ""},
    {"FloatVar", "[5, 0.25]", "FloatVar=5,0.25", ""},
    {"FloatXY", "[3, -4]", "FloatXY=3,-4", ""},
    {"FloatScale", "[12, 0]", "FloatScale=12", ""},
    {"FloatScale", "[12, 1]", "FloatScale=12", ""},
    {"Check", "true", "Check=true", ""},
    {"Check", "false", "Check=false", ""},
    {"Byte", "200", "Byte=200", ""},
    {"Color3", "[1, 2, 255]", "Color3=1,2,255", ""},
    {"Color4FVar", "[[0.25, 0.5, 0.75, 1], [0, 0, 0.125, 0]]", "Color4FVar=0.25,0.5,0.75,1/0,0,0.125,0", ""},
    {"Flip", "[1, 0]", "Flip=10", ""},
    {"Blendmode", "[770, 1]", "Blendmode=770,1", ""},
    {"FntFile", "\"fonts/a.fnt\"", "FntFile=root/fonts/a.fnt", "root/"},
    {"Text", "\"\u4f60\u597d\"", "Text=\u4f60\u597d", ""},
    {"String", "\"\"", "String=", ""},
    {"FontTTF", "\"Arial\"", "FontTTF=Arial", "root/"},
    {"FontTTF", "\"fonts/x.ttf\"", "FontTTF=root/fonts/x.ttf", "root/"},
    {"Animation", "[\"anim.plist\", \"walk\"]", "Animation=root/anim.plist,walk", "root/"},
    // image names pass through formatImageName after the root path
    {"SpriteFrame", "[\"\", \"dot.png\"]", "SpriteFrame=8x4", "@img"},
    {"SpriteFrame", "[\"\", \"missing.png\"]", "SpriteFrame=null", "@img"},
    {"SpriteFrame", "[\"\", \"\"]", "SpriteFrame=null", "@img"},
    {"Texture", "\"dot.png\"", "Texture=8x4", "@img"},
    {"Texture", "\"\"", "Texture=null", ""},
    // a name holding a zero byte would open the file named by its first part
    {"Texture", "\"dot.png\\u0000/x\"", "Texture=null", "@img"},
    {"SpriteFrame", "[\"\", \"dot.png\\u0000.x\"]", "SpriteFrame=null", "@img"},
    {"FntFile", "\"fonts/a.fnt\\u0000x\"", "FntFile=", "root/"},
};

class CcbPropertiesTest : public CcbTest
{
};

// Each case loads a fresh document whose root node is built by the recording loader.
TEST_F(CcbPropertiesTest, EveryPropertyTypeRoundTrips)
{
    // Registered under "Rec" so that each case's root class resolves to this loader.
    RecordingLoader* rec = RecordingLoader::loader();
    m_lib->registerCCNodeLoader("Rec", rec);
    for (const PropCase& c : kPropCases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // Without clearing, records from earlier cases would pile up in the shared loader.
        rec->seen.clear();
        json prop = {{"name", "p"}, {"type", c.type}, {"value", json::parse(c.value)}};
        // A second property after it proves the first consumed exactly its bytes.
        json after = {{"name", "after"}, {"type", "Integer"}, {"value", 77}};
        json root = {{"class", "Rec"}, {"properties", {prop, after}}};
        // "@img" switches to the folder holding dot.png; any other value is used as given.
        std::string rootPath = std::string(c.rootPath) == "@img" ? imageDir() : c.rootPath;
        CCNode* n = load(docWith(root), nullptr, CCSize(480, 320), nullptr, nullptr, nullptr, rootPath);
        ASSERT_NE(n, nullptr);
        // Exactly two records, one for the property under test and one for "after". A property
        // that consumed too few or too many bytes would garble or drop the second record.
        ASSERT_EQ(rec->seen.size(), 2u);
        EXPECT_EQ(rec->seen[0], std::string("p:") + c.expected);
        EXPECT_EQ(rec->seen[1], "after:Integer=77");
    }
}

TEST_F(CcbPropertiesTest, OtherPlatformsAreSkippedAndExtraPropertiesReachTheHooks)
{
    RecordingLoader* rec = RecordingLoader::loader();
    m_lib->registerCCNodeLoader("Rec", rec);
    // Properties marked platform 1 or 2 must not reach the loader. The one without a platform
    // does, and the extra properties follow it.
    json root = {{"class", "Rec"},
                 {"properties",
                  {{{"name", "ios"}, {"type", "Position"}, {"value", {1, 2, 0}}, {"platform", 1}},
                   {{"name", "mac"}, {"type", "Texture"}, {"value", "dot.png"}, {"platform", 2}},
                   {{"name", "all"}, {"type", "Float"}, {"value", 2.5}}}},
                 {"extraProperties", {{{"name", "splitX"}, {"type", "Integer"}, {"value", 4}}}}};
    ASSERT_NE(load(docWith(root)), nullptr);
    // The order shows that regular properties are handled before extra ones.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"all:Float=2.5", "splitX:Integer=4"}));
}

TEST(CcbFormatImageName, PngBecomesTheColourJpeg)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a/b.png", "a/b.rgba.jpg"},
        {"a/b.jpg", "a/b.jpg.rgba.jpg"},
        {"x.png.png", "x.rgba.jpg"}, // cut at the first ".png"
        {"", ".rgba.jpg"},
    };
    // ".png" is cut at its first occurrence and replaced by ".rgba.jpg". Names without it just
    // gain the suffix, and an empty name becomes ".rgba.jpg".
    for (const auto& c : cases) EXPECT_EQ(CCNodeLoader::formatImageName(c.in), c.out) << c.in;
}

// The engine loaders put the usual names onto their nodes.
TEST_F(CcbPropertiesTest, LabelMeasuresOutOfRangeAreRefusedWithALogLine)
{
    // Builds one property description from a name, a type and a value.
    auto p = [](const char* name, const char* type, json v) { return json{{"name", name}, {"type", type}, {"value", v}}; };
    // NaN must be refused just like values that are too large or negative.
    const double nan = std::nan("");
    struct Case {
        json prop;
        const char* logged;
    } cases[] = {
        {p("fontSize", "FloatScale", {1e10, 0}), "fontSize"},
        {p("fontSize", "FloatScale", {nan, 0}), "fontSize"},
        {p("fontSize", "FloatScale", {-3, 0}), "fontSize"},
        {p("dimensions", "Size", {1e10, 20, 0}), "dimensions"},
        {p("dimensions", "Size", {20, nan, 0}), "dimensions"},
        {p("horizontalAlignment", "IntegerLabeled", 7), "horizontalAlignment"},
        {p("verticalAlignment", "IntegerLabeled", -1), "verticalAlignment"},
    };
    // A label with engine defaults. Each refused value must leave the loaded label's settings
    // equal to these.
    CCLabelTTF* fresh = CCLabelTTF::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop.dump());
        logLines().clear();
        // The text comes first, so only the second property varies between cases.
        json root = {{"class", "CCLabelTTF"}, {"properties", {p("string", "Text", "hi"), c.prop}}};
        CCNode* n = load(docWith(root));
        CCLabelTTF* l = dynamic_cast<CCLabelTTF*>(n);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getFontSize(), fresh->getFontSize());
        EXPECT_EQ(l->getDimensions().width, fresh->getDimensions().width);
        EXPECT_EQ(l->getDimensions().height, fresh->getDimensions().height);
        EXPECT_EQ(l->getHorizontalAlignment(), fresh->getHorizontalAlignment());
        EXPECT_EQ(l->getVerticalAlignment(), fresh->getVerticalAlignment());
        // The log line must name the property and say it is out of range.
        EXPECT_TRUE(logHas(c.logged, "out of range"));
    }
}

// Here the engine's own loaders handle each class, so the property names must reach real node
// setters.
TEST_F(CcbPropertiesTest, EngineLoadersApplyTheirProperties)
{
    auto p = [](const char* name, const char* type, json v) { return json{{"name", name}, {"type", type}, {"value", v}}; };
    // The sprite takes its frame from dot.png, so its content size comes from the image.
    json sprite = {{"class", "CCSprite"},
                   {"properties",
                    {p("displayFrame", "SpriteFrame", {"", "dot.png"}), p("color", "Color3", {10, 20, 30}),
                     p("opacity", "Byte", 99), p("flip", "Flip", {1, 1}), p("tag", "Integer", 7),
                     p("anchorPoint", "Point", {0, 1}), p("scale", "ScaleLock", {2, 3, 0}), p("rotation", "Degrees", 45),
                     p("skew", "FloatXY", {5, 6}), p("visible", "Check", false)}}};
    // contentSize type 1 is a percentage of the parent: 50 of the root's 200-wide size gives 100.
    json layerColor = {{"class", "CCLayerColor"},
                       {"properties",
                        {p("contentSize", "Size", {50, 100, 1}), p("color", "Color3", {1, 2, 3}), p("opacity", "Byte", 40),
                         p("blendFunc", "Blendmode", {770, 1}), p("touchEnabled", "Check", true), p("tag", "Integer", 8)}}};
    json ttf = {{"class", "CCLabelTTF"},
                {"properties",
                 {p("string", "Text", "hi"), p("fontSize", "FloatScale", {18, 0}), p("horizontalAlignment", "IntegerLabeled", 2),
                  p("dimensions", "Size", {64, 32, 0}), p("color", "Color3", {9, 8, 7}), p("tag", "Integer", 9)}}};
    // Covers the particle loader's value-and-variance pairs, a Color4FVar, and a texture loaded
    // from the image folder.
    json particles = {{"class", "CCParticleSystemQuad"},
                      {"properties",
                       {p("emitterMode", "IntegerLabeled", 1), p("totalParticles", "Integer", 25),
                        p("emissionRate", "Float", 12.5), p("duration", "Float", -1), p("life", "FloatVar", {2, 0.5}),
                        p("startRadius", "FloatVar", {30, 3}), p("posVar", "Point", {4, 5}), p("gravity", "Point", {0, -10}),
                        p("startColor", "Color4FVar", {{1, 0.5, 0.25, 1}, {0, 0, 0, 0.5}}),
                        p("blendFunc", "Blendmode", {1, 1}), p("texture", "Texture", "dot.png"), p("tag", "Integer", 10)}}};
    json scale9 = {{"class", "CCScale9Sprite"},
                   {"properties",
                    {p("spriteFrame", "SpriteFrame", {"", "dot.png"}), p("preferedSize", "Size", {40, 30, 0}),
                     p("color", "Color3", {4, 5, 6}), p("opacity", "Byte", 50), p("blendFunc", "Blendmode", {1, 1}),
                     p("tag", "Integer", 11)}}};
    // "titleColor|2" is read back below for CCControlStateHighlighted.
    json button = {{"class", "CCControlButton"},
                   {"properties",
                    {p("color", "Color3", {7, 8, 9}), p("titleColor|2", "Color3", {1, 1, 1}), p("opacity", "Byte", 60),
                     p("tag", "Integer", 12)}}};
    // A plain node has no colour: the name is logged, not applied.
    json plain = {{"class", "CCNode"}, {"properties", {p("opacity", "Byte", 70), p("tag", "Integer", 13)}}};
    // The root's 200 x 100 content size is the base for the children's percentage sizes.
    json root = {{"class", "CCNode"},
                 {"properties", {p("contentSize", "Size", {200, 100, 0})}},
                 {"children", {sprite, layerColor, ttf, particles, scale9, button, plain}}};
    // imageDir as the root path lets dot.png resolve for the sprite, the nine-slice sprite and the
    // particle texture.
    CCNode* n = load(docWith(root), nullptr, CCSize(480, 320), nullptr, nullptr, nullptr, imageDir());
    ASSERT_NE(n, nullptr);

    CCSprite* s = dynamic_cast<CCSprite*>(n->getChildByTag(7));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->getTexture(), nullptr);
    // 8 is dot.png's width, the same frame size seen in the round-trip cases.
    EXPECT_FLOAT_EQ(s->getContentSize().width, 8);
    EXPECT_TRUE(ccc3BEqual(s->getColor(), ccc3(10, 20, 30)));
    EXPECT_EQ(s->getOpacity(), 99);
    EXPECT_TRUE(s->isFlipX() && s->isFlipY());
    EXPECT_FLOAT_EQ(s->getAnchorPoint().y, 1);
    EXPECT_FLOAT_EQ(s->getScaleX(), 2);
    // ScaleLock [2, 3, 0] sets X and Y scale separately.
    EXPECT_FLOAT_EQ(s->getScaleY(), 3);
    EXPECT_FLOAT_EQ(s->getRotation(), 45);
    EXPECT_FLOAT_EQ(s->getSkewY(), 6);
    // "visible" false is applied to the node, not only accepted.
    EXPECT_FALSE(s->isVisible());

    CCLayerColor* lc = dynamic_cast<CCLayerColor*>(n->getChildByTag(8));
    ASSERT_NE(lc, nullptr);
    EXPECT_FLOAT_EQ(lc->getContentSize().width, 100); // 50 % of the parent's 200
    EXPECT_EQ(lc->getOpacity(), 40);
    EXPECT_TRUE(ccc3BEqual(lc->getColor(), ccc3(1, 2, 3)));
    EXPECT_EQ(lc->getBlendFunc().dst, 1u);
    EXPECT_TRUE(lc->isTouchEnabled());

    CCLabelTTF* l = dynamic_cast<CCLabelTTF*>(n->getChildByTag(9));
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->getString(), "hi");
    EXPECT_FLOAT_EQ(l->getFontSize(), 18);
    // The labelled value 2 reads back as kCCTextAlignmentRight.
    EXPECT_EQ(l->getHorizontalAlignment(), kCCTextAlignmentRight);
    EXPECT_FLOAT_EQ(l->getDimensions().width, 64);
    EXPECT_TRUE(ccc3BEqual(l->getColor(), ccc3(9, 8, 7)));

    CCParticleSystemQuad* ps = dynamic_cast<CCParticleSystemQuad*>(n->getChildByTag(10));
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getEmitterMode(), 1);
    EXPECT_EQ(ps->getTotalParticles(), 25u);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 12.5f);
    EXPECT_FLOAT_EQ(ps->getDuration(), -1);
    EXPECT_FLOAT_EQ(ps->getLife(), 2);
    EXPECT_FLOAT_EQ(ps->getLifeVar(), 0.5f);
    EXPECT_FLOAT_EQ(ps->getStartRadius(), 30);
    EXPECT_FLOAT_EQ(ps->getStartRadiusVar(), 3);
    EXPECT_FLOAT_EQ(ps->getPosVar().y, 5);
    EXPECT_FLOAT_EQ(ps->getGravity().y, -10);
    EXPECT_FLOAT_EQ(ps->getStartColor().b, 0.25f);
    EXPECT_FLOAT_EQ(ps->getStartColorVar().a, 0.5f);
    EXPECT_EQ(ps->getBlendFunc().src, 1u);
    ASSERT_NE(ps->getTexture(), nullptr);
    // A width of 8 confirms that the particle texture is dot.png.
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 8u);

    CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(n->getChildByTag(11));
    ASSERT_NE(s9, nullptr);
    // The original size comes from the frame (8 wide), while the preferred size comes from the
    // property (40).
    EXPECT_FLOAT_EQ(s9->getOriginalSize().width, 8);
    EXPECT_FLOAT_EQ(s9->getPreferredSize().width, 40);
    EXPECT_TRUE(ccc3BEqual(s9->getColor(), ccc3(4, 5, 6)));
    EXPECT_EQ(s9->getOpacity(), 50);
    EXPECT_FALSE(logHas("blendFunc")); // the nine pieces keep their own; not an unknown name

    CCControlButton* b = dynamic_cast<CCControlButton*>(n->getChildByTag(12));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(ccc3BEqual(b->getColor(), ccc3(7, 8, 9)));
    EXPECT_TRUE(ccc3BEqual(b->getTitleColorForState(CCControlStateHighlighted), ccc3(1, 1, 1)));
    EXPECT_EQ(b->getOpacity(), 60);

    ASSERT_NE(n->getChildByTag(13), nullptr);
    // The plain CCNode still loads; its opacity is only logged.
    EXPECT_TRUE(logHas("opacity"));
}

TEST_F(CcbPropertiesTest, UnknownPropertyNamesAreLoggedAndSkipped)
{
    json root = {{"class", "CCNode"},
                 {"properties",
                  {{{"name", "sparkle"}, {"type", "Float"}, {"value", 1.5}},
                   {{"name", "tag"}, {"type", "Integer"}, {"value", 3}}}}};
    CCNode* n = load(docWith(root));
    ASSERT_NE(n, nullptr);
    // The tag after the unknown name is still applied, so the skipped value's bytes were consumed.
    EXPECT_EQ(n->getTag(), 3);
    // The log names both the file and the unknown property.
    EXPECT_TRUE(logHas("test.ccbi", "sparkle"));
}

} // namespace
