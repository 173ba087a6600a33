// Rich-text layout with a fixed-width measurer: ASCII characters 10 points wide, every other
// character (and each replaced byte of a broken sequence) 20, lines 24 high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCControlButton.h"
#include "CCLabelTTFExtend.h"
#include "CCMediaText.h"
#include "CCScrollMediaText.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "CCTextRaster.h"
#include "CCTexture2D.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Line height the measurer gives for any non-empty text, and the row height the tests expect.
const float kLine = 24;

// "中" measures 20 and "a" 10. A broken byte sequence decodes as one replaced character per byte,
// each 20 wide. Empty text is 0 high.
CCSize richMeasure(const std::string& text, const std::string&, float)
{
    float w = 0;
    for (char32_t c : TextRaster::decodeUtf8(text))
        w += c < 0x80 ? 10 : 20;
    return CCSize(w, text.empty() ? 0 : kLine);
}

// A sprite frame of the given size under a name, as a loaded sheet would give.
void addFrame(const char* name, float w, float h)
{
    // The texture name includes the frame name, so each frame gets its own texture.
    CCTexture2D* tex = new CCTexture2D(std::string("richtext:") + name);
    // Opaque white pixels, four bytes each for RGBA8888.
    std::vector<unsigned char> pixels((size_t)(w * h * 4), 255);
    tex->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, (unsigned)w, (unsigned)h, CCSize(w, h));
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, w, h)), name);
    tex->release();
}

struct Click {
    int type;
    std::string tag;
    long long data;
};

// Records every click, whatever its type, so tests can check type, tag and data together.
class Recorder : public MediaClickListener {
public:
    void onMediaClick(int type, const std::string& tag, long long data, const CCPoint&) override
    {
        clicks.push_back({ type, tag, data });
    }
    std::vector<Click> clicks;
};

class RichTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Installed before any rich text is made; the line height checked later comes from this
        // measurer.
        CCMediaText::setMeasurer(richMeasure);
        // The 30 by 16 frame a button without a title takes its size from; icon48 is the image the
        // layout tests place.
        addFrame("JH_empty.png", 30, 16);
        addFrame("icon48.png", 48, 48);
    }
    // Put back an empty measurer so nothing outside this fixture measures with it.
    void TearDown() override { CCMediaText::setMeasurer(CCMediaText::Measurer()); }

    CCMediaText* make(float width, int alignment = 0)
    {
        // The height of 200 is fixed. Each text is retained and kept until the fixture's
        // destructor releases it.
        CCMediaText* t = CCMediaText::create(CCSize(width, 200), alignment);
        t->retain();
        m_keep.push_back(t);
        return t;
    }

    ~RichTextTest() override
    {
        for (CCMediaText* t : m_keep)
            t->release();
    }

    // Children in order, cast without checking, since a media text holds only paragraphs.
    static std::vector<CCMediaParagraph*> paragraphs(CCMediaText* t)
    {
        std::vector<CCMediaParagraph*> out;
        for (unsigned int i = 0; i < t->getChildrenCount(); ++i)
            out.push_back(static_cast<CCMediaParagraph*>(t->getChildren()->objectAtIndex(i)));
        return out;
    }

    // Filters by dynamic type; a label also counts as a sprite, so sprite lists include labels.
    template <class T>
    static std::vector<T*> pieces(CCNode* p)
    {
        std::vector<T*> out;
        for (unsigned int i = 0; i < p->getChildrenCount(); ++i)
            if (T* n = dynamic_cast<T*>(static_cast<CCNode*>(p->getChildren()->objectAtIndex(i))))
                out.push_back(n);
        return out;
    }

    static std::vector<std::string> labelTexts(CCNode* p)
    {
        std::vector<std::string> out;
        for (CCLabelTTFExtend* l : pieces<CCLabelTTFExtend>(p))
            out.push_back(l->getString());
        return out;
    }

    std::vector<CCMediaText*> m_keep;
};

TEST_F(RichTextTest, ScriptsSplitIntoParagraphsOrGoToTheCurrentOne)
{
    CCMediaText* t = make(300);
    EXPECT_EQ((int)kLine, t->getLineHeight()); // measured on "新"
    // Each "<p>...</p>" makes a new paragraph.
    t->pareseScript("<p><text>one</text></p><p><text>two</text></p>trailing");
    ASSERT_EQ(2u, paragraphs(t).size());
    EXPECT_EQ(std::vector<std::string>{ "one" }, labelTexts(paragraphs(t)[0]));
    // The second paragraph has tag 3.
    EXPECT_EQ(3, paragraphs(t)[1]->getTag()); // tags from 2 up

    // No leading "<p>": whole into the newest paragraph.
    t->pareseScript("<text>more</text>");
    ASSERT_EQ(2u, paragraphs(t).size());
    EXPECT_EQ((std::vector<std::string>{ "two", "more" }), labelTexts(paragraphs(t)[1]));

    // An unclosed "<p>": the rest goes into the current paragraph too.
    t->pareseScript("<p><text>open</text>");
    ASSERT_EQ(2u, paragraphs(t).size());
    EXPECT_EQ((std::vector<std::string>{ "two", "more", "open" }), labelTexts(paragraphs(t)[1]));

    // Removing all paragraphs restarts tag numbering, so the next paragraph gets 2 again.
    t->removeAllParagraph();
    t->pareseScript("<text>x</text>");
    EXPECT_EQ(2, paragraphs(t)[0]->getTag());
}

TEST_F(RichTextTest, TwentyFirstParagraphDropsTheOldest)
{
    CCMediaText* t = make(300);
    // 21 paragraphs against the default limit of 20: the first, "0", is dropped, leaving "1" to
    // "20".
    for (int i = 0; i < 21; ++i)
        t->pareseScript("<p><text>" + std::to_string(i) + "</text></p>");
    auto ps = paragraphs(t);
    ASSERT_EQ(20u, ps.size());
    EXPECT_EQ(std::vector<std::string>{ "1" }, labelTexts(ps.front()));
    EXPECT_EQ(std::vector<std::string>{ "20" }, labelTexts(ps.back()));
    // Lowering the limit trims the existing paragraphs at once.
    t->setMaxParagraphs(5);
    EXPECT_EQ(5u, paragraphs(t).size());
}

TEST_F(RichTextTest, RowsBreakAtTheWidthAndAlign)
{
    struct Case {
        int alignment;
        float secondRowX;
    } cases[] = { { 0, 0 }, { 1, 25 }, { 2, 50 } };
    for (const Case& c : cases) {
        CCMediaText* t = make(100, c.alignment);
        t->pareseScript("<p><text>aaaaaaaaaaaaaaa</text></p>");
        CCMediaParagraph* p = paragraphs(t)[0];
        auto labels = pieces<CCLabelTTFExtend>(p);
        ASSERT_EQ(2u, labels.size());
        EXPECT_EQ("aaaaaaaaaa", std::string(labels[0]->getString()));
        EXPECT_EQ("aaaaa", std::string(labels[1]->getString()));
        EXPECT_FLOAT_EQ(0, labels[0]->getPositionX());
        EXPECT_FLOAT_EQ(c.secondRowX, labels[1]->getPositionX()) << "alignment " << c.alignment;
        EXPECT_FLOAT_EQ(0, labels[0]->getPositionY());
        // Rows go downward from y 0, one line height each.
        EXPECT_FLOAT_EQ(-kLine, labels[1]->getPositionY());
        EXPECT_FLOAT_EQ(100, p->getContentSize().width);
        EXPECT_FLOAT_EQ(2 * kLine, p->getContentSize().height);
    }
}

TEST_F(RichTextTest, PiecesOfARowAreCentredVerticallyAndImagesScale)
{
    CCMediaText* t = make(300);
    t->pareseScript("<p><text>ab</text><image src='icon48.png'/><image src='icon48.png' scale='0.5'/>"
                    "<image src='missing.png'/></p>");
    CCMediaParagraph* p = paragraphs(t)[0];
    auto sprites = pieces<CCSprite>(p);
    auto labels = pieces<CCLabelTTFExtend>(p);
    ASSERT_EQ(1u, labels.size());
    // The sprites are the label, the full-size image and the half-size image.
    ASSERT_EQ(3u, sprites.size()); // the label is a sprite too; the missing frame adds nothing
    EXPECT_FLOAT_EQ(-12, labels[0]->getPositionY()); // (48 - 24) / 2 below the row top
    // The image comes after "ab" (20 wide) and sets the row height to 48 with its top at 0.
    EXPECT_FLOAT_EQ(20, sprites[1]->getPositionX());
    EXPECT_FLOAT_EQ(0, sprites[1]->getPositionY());
    // 20 + 48 = 68. At scale 0.5 the image is 24 high, centred in the 48-high row, so 12 down.
    EXPECT_FLOAT_EQ(68, sprites[2]->getPositionX());
    EXPECT_FLOAT_EQ(-12, sprites[2]->getPositionY());
    // 20 + 48 + 24 = 92.
    EXPECT_FLOAT_EQ(92, p->getContentSize().width);
}

TEST_F(RichTextTest, LineBreaksAndBrStartRows)
{
    CCMediaText* t = make(300);
    t->pareseScript("<p><text>a\n\nb</text><br/><text>c</text></p>");
    CCMediaParagraph* p = paragraphs(t)[0];
    auto labels = pieces<CCLabelTTFExtend>(p);
    ASSERT_EQ(3u, labels.size());
    EXPECT_FLOAT_EQ(0, labels[0]->getPositionY());
    // "a" is on row 0 and the blank line is row 1, so "b" is on row 2 at -48. The <br/> puts "c"
    // on row 3 at -72, and four rows make the paragraph 96 high.
    EXPECT_FLOAT_EQ(-2 * kLine, labels[1]->getPositionY()); // an empty row one line high between
    EXPECT_FLOAT_EQ(-3 * kLine, labels[2]->getPositionY());
    EXPECT_FLOAT_EQ(4 * kLine, p->getContentSize().height);
}

TEST_F(RichTextTest, PieceLimitKeepsTheFirstLabel)
{
    CCMediaText* t = make(100);
    CCMediaParagraph* p = t->addParagraph(1);
    // A width of 100 splits the 25 "a"s into rows of 10, 10 and 5. With 1 passed to addParagraph,
    // only the first row's label stays.
    p->pareseScript("<text>aaaaaaaaaaaaaaaaaaaaaaaaa</text>");
    EXPECT_EQ(std::vector<std::string>{ "aaaaaaaaaa" }, labelTexts(p));
}

TEST_F(RichTextTest, TextColourIsAlphaRedGreenBlue)
{
    CCMediaText* t = make(300);
    // "128,255,255,0" reads as alpha 128, red 255, green 255 and blue 0.
    t->pareseScript("<p><text color='128,255,255,0'>x</text><text>y</text></p>");
    auto labels = pieces<CCLabelTTFExtend>(paragraphs(t)[0]);
    ASSERT_EQ(2u, labels.size());
    EXPECT_EQ(255, labels[0]->getColor().r);
    EXPECT_EQ(255, labels[0]->getColor().g);
    EXPECT_EQ(0, labels[0]->getColor().b);
    EXPECT_EQ(128, labels[0]->getOpacity());
    EXPECT_EQ(255, labels[1]->getColor().b); // default: opaque white
    EXPECT_EQ(255, labels[1]->getOpacity());
}

TEST_F(RichTextTest, Utf8IsWalkedByRealSequenceLengths)
{
    struct Case {
        const char* name;
        float width;
        std::string text;
        std::vector<std::string> rows;
    } cases[] = {
        { "2-byte", 50, "\xC3\xA9\xC3\xA9" "a\xC3\xA9", { "\xC3\xA9\xC3\xA9" "a", "\xC3\xA9" } },
        { "4-byte", 40, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
          { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" } },
        { "3-byte", 40, "中文字", { "中文", "字" } },
        // Each byte of a cut sequence is one replaced character; nothing is read past the end.
        { "broken", 40, "a\xE4\xB8" "b\xF0\x9F", { "a\xE4", "\xB8" "b", "\xF0\x9F" } },
    };
    for (const Case& c : cases) {
        CCMediaText* t = make(c.width);
        CCMediaParagraph* p = t->addParagraph(0);
        p->addTextRun(c.text, 0xFFFFFFFFu);
        EXPECT_EQ(c.rows, labelTexts(p)) << c.name;
    }
    // The same through the markup reader.
    CCMediaText* t = make(40);
    t->pareseScript("<p><text>\xF0\x9F\x98\x80中文</text></p>");
    // The emoji and "中" fill the 40 points (20 + 20), so "文" starts the next row.
    EXPECT_EQ((std::vector<std::string>{ "\xF0\x9F\x98\x80中", "文" }), labelTexts(paragraphs(t)[0]));
}

TEST_F(RichTextTest, CharacterWiderThanTheTextTakesARowOfItsOwn)
{
    // "中" (20) is wider than the whole 15-point text, so it is placed alone on its row and not
    // broken further. Empty labels may appear, which is why they are filtered below.
    CCMediaText* t = make(15);
    t->pareseScript("<p><text>a中中a</text></p>");
    CCMediaParagraph* p = paragraphs(t)[0];
    std::vector<std::string> texts = labelTexts(p);
    std::vector<std::string> nonEmpty;
    for (const std::string& s : texts)
        if (!s.empty())
            nonEmpty.push_back(s);
    EXPECT_EQ((std::vector<std::string>{ "a", "中", "中", "a" }), nonEmpty);
    auto labels = pieces<CCLabelTTFExtend>(p);
    // "a", "中", "中" and "a" take four rows, the last at -72.
    EXPECT_FLOAT_EQ(-3 * kLine, labels.back()->getPositionY());
}

TEST_F(RichTextTest, ButtonsReportTheirTypeTagAndData)
{
    CCMediaText* t = make(300);
    Recorder rec;
    t->setClickListener(&rec);
    // The shell sets its type explicitly. A linkLabel reports type 1 and a plain button type 2.
    // Data is read as a signed number, and 0 when absent.
    t->pareseScript("<p><shell type='5' tag='hero' data='42' text='go'/><linkLabel text='l' tag='a'/>"
                    "<button tag='b' data='-7'/></p>");
    auto buttons = pieces<CCControlButton>(paragraphs(t)[0]);
    ASSERT_EQ(3u, buttons.size());
    EXPECT_NE(buttons[0]->getTag(), buttons[1]->getTag());
    for (CCControlButton* b : buttons)
        b->sendActionsForControlEvents(CCControlEventTouchUpInside);
    ASSERT_EQ(3u, rec.clicks.size());
    EXPECT_EQ(5, rec.clicks[0].type);
    EXPECT_EQ("hero", rec.clicks[0].tag);
    EXPECT_EQ(42, rec.clicks[0].data);
    EXPECT_EQ(1, rec.clicks[1].type);
    EXPECT_EQ(0, rec.clicks[1].data);
    EXPECT_EQ(2, rec.clicks[2].type);
    EXPECT_EQ(-7, rec.clicks[2].data);

    // Sized by the title, or by the normal image without one.
    EXPECT_FLOAT_EQ(20, buttons[0]->getContentSize().width);
    // With no title, the button takes the JH_empty.png frame's 30 by 16.
    EXPECT_FLOAT_EQ(30, buttons[2]->getContentSize().width);
    EXPECT_FLOAT_EQ(16, buttons[2]->getContentSize().height);

    // With the listener cleared, clicks are no longer reported.
    t->setClickListener(nullptr);
    buttons[0]->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(3u, rec.clicks.size());
}

TEST_F(RichTextTest, UnderlineTakesTheButtonColour)
{
    CCMediaText* t = make(300);
    // Colour is alpha first. The underline colour holds components from 0 to 1, so red 255 gives
    // 1.0 and 128 gives about 0.5. A label without underline='1' has no underline node.
    t->pareseScript("<p><linkLabel text='red' underline='1' color='255,255,0,0'/>"
                    "<linkLabel text='half' underline='1' color='255,128,0,0'/><linkLabel text='none'/></p>");
    auto buttons = pieces<CCControlButton>(paragraphs(t)[0]);
    ASSERT_EQ(3u, buttons.size());
    auto underline = [](CCControlButton* b) {
        return static_cast<CCLabelTTFExtend*>(b->getTitleLabelForState(CCControlStateNormal));
    };
    ASSERT_NE(nullptr, underline(buttons[0])->getUnderline());
    EXPECT_FLOAT_EQ(1.0f, underline(buttons[0])->getUnderlineColor().r);
    EXPECT_FLOAT_EQ(0.0f, underline(buttons[0])->getUnderlineColor().g);
    EXPECT_NEAR(0.5f, underline(buttons[1])->getUnderlineColor().r, 0.01f);
    EXPECT_EQ(nullptr, underline(buttons[2])->getUnderline());
    // Redrawn, not piled up, at every state change of the button.
    CCDrawNode* line = underline(buttons[0])->getUnderline();
    // The triangle count stays the same after highlighting on and off, so each state change
    // redraws the line rather than adding to it.
    const unsigned int triangles = line->getTriangleCount();
    EXPECT_GT(triangles, 0u);
    buttons[0]->setHighlighted(true);
    buttons[0]->setHighlighted(false);
    EXPECT_EQ(triangles, line->getTriangleCount());
}

TEST_F(RichTextTest, EscapedPlayerTextStaysText)
{
    // Holds markup, quotes, an entity and paragraph tags that would change the script if written
    // raw.
    const std::string name = "<button tag='x' data='1'/>\"&amp;'</p><p>";
    const std::string escaped = CCMediaText::escapeText(name);
    EXPECT_EQ(std::string::npos, escaped.find_first_of("<>\"'"));
    // Wide enough that the text stays on one row and makes a single label.
    CCMediaText* t = make(2000);
    Recorder rec;
    t->setClickListener(&rec);
    t->pareseScript("<p><text>" + escaped + "</text><linkLabel text='" + escaped + "' tag='" + escaped + "'/></p>");
    ASSERT_EQ(1u, paragraphs(t).size());
    CCMediaParagraph* p = paragraphs(t)[0];
    auto labels = pieces<CCLabelTTFExtend>(p);
    ASSERT_EQ(1u, labels.size());
    // The label text and the click tag both give back the name exactly, and its "</p><p>" makes no
    // extra paragraph.
    EXPECT_EQ(name, std::string(labels[0]->getString()));
    auto buttons = pieces<CCControlButton>(p);
    ASSERT_EQ(1u, buttons.size());
    buttons[0]->sendActionsForControlEvents(CCControlEventTouchUpInside);
    ASSERT_EQ(1u, rec.clicks.size());
    EXPECT_EQ(name, rec.clicks[0].tag);
}

TEST_F(RichTextTest, MalformedMarkupIsDrawnAsFarAsItParses)
{
    // Each script breaks after a good "ok" text: an unclosed text, an unknown tag, a stray closing
    // tag, a cut-off button and a bad entity with a cut-off image.
    const char* scripts[] = {
        "<p><text>ok</text><text>cut</p>",
        "<p><text>ok</text><unknown a='1'>x</unknown></p>",
        "<p><text>ok</text></text></p>",
        "<p><text>ok</text><!-- c --><button</p>",
        "<p><text>ok</text>&bogus;<image</p>",
    };
    for (const char* s : scripts) {
        CCMediaText* t = make(300);
        t->pareseScript(s);
        ASSERT_EQ(1u, paragraphs(t).size()) << s;
        std::vector<std::string> texts = labelTexts(paragraphs(t)[0]);
        ASSERT_FALSE(texts.empty()) << s;
        EXPECT_EQ("ok", texts[0]) << s;
    }
}

TEST_F(RichTextTest, StylesStackParagraphsAndAutoGrowFits)
{
    CCMediaText* up = make(300);
    up->setStyle(kMediaStyleBottomUp);
    // Bottom-up stacking: the newest paragraph, two rows (48) high, has its top at y 48 so it ends
    // at the bottom edge, and the older one sits a line above at 72.
    up->pareseScript("<p><text>old</text></p><p><text>new\nnew</text></p>");
    auto ps = paragraphs(up);
    EXPECT_FLOAT_EQ(2 * kLine, ps[1]->getPositionY()); // newest ends at the bottom edge
    EXPECT_FLOAT_EQ(3 * kLine, ps[0]->getPositionY());

    CCMediaText* down = make(300);
    down->setContentSize(CCSize(300, 30));
    down->pareseScript("<p><text>a</text></p><p><text>b</text></p>");
    // A height of 30 is smaller than the two 24-high paragraphs, but the height is kept without
    // auto-grow, and the first paragraph's top is at y 30, the top edge.
    EXPECT_FLOAT_EQ(30, down->getContentSize().height); // no auto-grow: kept
    EXPECT_FLOAT_EQ(30, paragraphs(down)[0]->getPositionY());
    down->setAutoGrow(true);
    down->pareseScript("<p><text>c</text></p>");
    // With auto-grow, three paragraphs of 24 make the height 72. The first one's top is at 72 and
    // the third's at 24.
    EXPECT_FLOAT_EQ(3 * kLine, down->getContentSize().height);
    EXPECT_FLOAT_EQ(3 * kLine, paragraphs(down)[0]->getPositionY());
    EXPECT_FLOAT_EQ(kLine, paragraphs(down)[2]->getPositionY());
}

TEST_F(RichTextTest, ScrollTextKeepsItsBottomInView)
{
    CCScrollMediaText* chat = CCScrollMediaText::create(CCSize(200, 50), 0, false);
    ASSERT_NE(nullptr, chat);
    chat->retain();
    chat->pareseScript("<p><text>one</text></p>");
    // One 24-high line is less than the 50-high view, so the text keeps the view's height.
    EXPECT_FLOAT_EQ(50, chat->getMediaText()->getContentSize().height);
    for (int i = 0; i < 4; ++i)
        chat->pareseScript("<p><text>line</text></p>");
    // Five lines make 120, more than the view, so the text grows with them.
    EXPECT_FLOAT_EQ(5 * kLine, chat->getMediaText()->getContentSize().height);
    // A y offset of 0 keeps the bottom of the grown text in view.
    EXPECT_FLOAT_EQ(0, chat->getScrollView()->getContentOffset().y);
    EXPECT_TRUE(chat->getMediaText()->isAutoGrow());
    chat->release();
}

} // namespace
