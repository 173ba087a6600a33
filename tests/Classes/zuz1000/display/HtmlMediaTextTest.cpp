// A web page read into rich-text markup: blocks, breaks, lists and white space as a browser
// shows them; scripts, styles and images left out; links only to web addresses, made
// absolute; the page's text always staying text in the markup; the bounds on what a page
// may give. The markup is read back by the rich text with a fixed-width measurer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCControlButton.h"
#include "CCLabelTTFExtend.h"
#include "CCMediaText.h"
#include "CCTextRaster.h"
#include "HtmlMediaText.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

const std::string kPage = "http://127.0.0.1:18080/notice/index.html";

// Colours told apart by their last byte: text 1, headings 2, links 3.
HtmlMediaText::Style style()
{
    HtmlMediaText::Style s;
    s.text = 0xFF000001u;
    s.heading = 0xFF000002u;
    s.link = 0xFF000003u;
    return s;
}

std::string read(const std::string& html)
{
    // Keeps only the markup; the paragraph count, link list and truncation flag of the returned
    // page are dropped here, and the tests that check them call the reader directly.
    return HtmlMediaText::read(html.data(), html.size(), kPage, style()).script;
}

// Opening tags the reader is expected to write for body text and headings: with alpha first, the
// style colour 0xFF000001 is written out as "255,0,0,1" and 0xFF000002 as "255,0,0,2".
const std::string T = "<text color=\"255,0,0,1\">";
const std::string H = "<text color=\"255,0,0,2\">";
const std::string E = "</text>";

// Same widths as in the rich-text tests: 10 per ASCII character, 20 for any other, height 24
// unless the text is empty. For example, "看" measures 20 by 24.
CCSize fixedMeasure(const std::string& text, const std::string&, float)
{
    float w = 0;
    for (char32_t c : TextRaster::decodeUtf8(text))
        w += c < 0x80 ? 10 : 20;
    return CCSize(w, text.empty() ? 0 : 24);
}

class Clicks : public MediaClickListener {
public:
    // Keeps only clicks of type 1, the type a link label reports, so only the link's tag is
    // recorded.
    void onMediaClick(int type, const std::string& tag, long long, const CCPoint&) override
    {
        if (type == 1)
            tags.push_back(tag);
    }
    std::vector<std::string> tags;
};

TEST(HtmlMediaText, BlocksListsBreaksAndSpacesReadAsABrowserShowsThem)
{
    // Expected results: white-space runs fold to one space; inline tags add no markup; a trailing
    // break is dropped and leading or doubled ones are kept; list items get a bullet and are
    // trimmed; pre keeps its spaces and turns a newline into a break; table cells join with a
    // space; &nbsp; gives a space that is not folded; control bytes vanish; an apostrophe becomes
    // &apos;; empty blocks give no paragraph.
    const struct {
        const char* html;
        std::string script;
    } cases[] = {
        {"<h1>游戏公告</h1><p>一 <b>二</b>\n  三</p>", "<p>" + H + "游戏公告" + E + "</p><p>" + T + "一 二 三" + E + "</p>"},
        {"<p>a<br>b<br></p>", "<p>" + T + "a" + E + "<br/>" + T + "b" + E + "</p>"},
        {"<p><br>a<br><br>b</p>", "<p><br/>" + T + "a" + E + "<br/><br/>" + T + "b" + E + "</p>"},
        {"<ul><li>x</li><li>  y </li></ul>", "<p>" + T + "\xE2\x80\xA2 x" + E + "</p><p>" + T + "\xE2\x80\xA2 y" + E + "</p>"},
        {"<pre>a  b\nc</pre>", "<p>" + T + "a  b" + E + "<br/>" + T + "c" + E + "</p>"},
        {"top<div>in</div>tail", "<p>" + T + "top" + E + "</p><p>" + T + "in" + E + "</p><p>" + T + "tail" + E + "</p>"},
        {"<table><tr><td>a</td><td>b</td></tr></table>", "<p>" + T + "a b" + E + "</p>"},
        {"<p>a&nbsp;&nbsp;b\x01</p>", "<p>" + T + "a  b" + E + "</p>"},
        {"<h2>标<i>题</i></h2>", "<p>" + H + "标题" + E + "</p>"},
        // What only runs or draws is left out, its text with it.
        {"<head><title>t</title><style>p{color:red}</style></head><body><script>alert('x')</script>"
         "<p>k<img src='a.png' alt='图'>m</p><noscript>开启脚本</noscript><form><input value='v'>f</form></body>",
         "<p>" + T + "km" + E + "</p><p>" + T + "f" + E + "</p>"},
        // The page's text stays text.
        {"<p>1 &lt; 2 &amp; &quot;q&quot; '&lt;/text&gt;'</p>",
         "<p>" + T + "1 &lt; 2 &amp; &quot;q&quot; &apos;&lt;/text&gt;&apos;" + E + "</p>"},
        {"<p>  </p><div><br></div>", ""},
        {"", ""},
    };
    // Each failure message carries its input page.
    for (const auto& c : cases)
        EXPECT_EQ(c.script, read(c.html)) << c.html;
}

TEST(HtmlMediaText, LinksAreWebAddressesMadeAbsolute)
{
    // Only http and https targets are kept, with surrounding white space trimmed and the scheme's
    // letter case left as written. "//" takes the base's scheme. Non-ASCII bytes, quotes and
    // spaces are percent-encoded, e.g. "页" as its three UTF-8 bytes. Other schemes, relative links
    // with no base, addresses with no host and control bytes all give "".
    const struct {
        const char* href;
        const char* base;
        const char* target;
    } cases[] = {
        {"events.html", "http://h:1/notice/index.html", "http://h:1/notice/events.html"},
        {" /x?y=1#z ", "http://h:1/notice/index.html", "http://h:1/x?y=1#z"},
        {"HTTPS://Other.example/p", "http://h/", "HTTPS://Other.example/p"},
        {"//cdn.example/p", "https://h/", "https://cdn.example/p"},
        {"页.html", "http://h/n/", "http://h/n/%E9%A1%B5.html"},
        {"a\"b c.html", "http://h/", "http://h/a%22b%20c.html"},
        {"javascript:alert(1)", "http://h/", ""},
        {"mailto:a@b.example", "http://h/", ""},
        {"file:///etc/passwd", "http://h/", ""},
        {"other:x", "", ""},
        {"rel.html", "", ""},
        {"http://", "", ""},
        {"http:///path", "", ""},
        {"http://h/a\x01", "", ""},
        {"", "http://h/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.target, HtmlMediaText::linkTarget(c.href, c.base)) << c.href;
    EXPECT_EQ("", HtmlMediaText::linkTarget("http://h/" + std::string(HtmlMediaText::kMaxURLBytes, 'a'), ""));
    // The explicit length of 12 keeps the NUL inside the string; an address holding it is refused.
    EXPECT_EQ("", HtmlMediaText::linkTarget(std::string("http://h/a\0b", 12), ""));

    // The script link gives no target, so its text "那里" joins the plain text after "和". The
    // image-only link has no text and gives no link. Its &amp; is decoded before the quotes are
    // percent-encoded.
    const std::string html = "<p>看<a href='more.html?a=1&amp;b=\"2\"'>这 <b>里</b></a>和<a href='javascript:x()'>那里</a>"
                             "<a href='x.html'><img src='i.png'></a></p>";
    const HtmlMediaText::Page page = HtmlMediaText::read(html.data(), html.size(), kPage, style());
    ASSERT_EQ(1u, page.links.size());
    const std::string target = page.links[0];
    EXPECT_EQ("http://127.0.0.1:18080/notice/more.html?a=1&b=%222%22", target);

    // Read back: the link is an underlined label whose click reports the address; the rest text.
    CCMediaText::setMeasurer(fixedMeasure);
    // Counts log lines from the paragraph parser; none are expected for markup the reader wrote.
    kavtest::LogCapture log;
    CCMediaText* text = CCMediaText::create(CCSize(600, 100), 0);
    text->retain();
    Clicks clicks;
    text->setClickListener(&clicks);
    text->pareseScript(page.script);
    ASSERT_EQ(1u, text->getChildrenCount());
    CCNode* paragraph = static_cast<CCNode*>(text->getChildren()->objectAtIndex(0));
    std::vector<std::string> labels;
    std::vector<CCControlButton*> buttons;
    for (unsigned int i = 0; i < paragraph->getChildrenCount(); ++i) {
        CCObject* child = paragraph->getChildren()->objectAtIndex(i);
        if (CCLabelTTFExtend* label = dynamic_cast<CCLabelTTFExtend*>(child))
            labels.push_back(label->getString());
        if (CCControlButton* button = dynamic_cast<CCControlButton*>(child))
            buttons.push_back(button);
    }
    // Plain text on each side of the link button becomes its own label.
    EXPECT_EQ((std::vector<std::string>{"看", "和那里"}), labels);
    ASSERT_EQ(1u, buttons.size());
    // The space before the inline b survives in the button title.
    EXPECT_EQ("这 里", std::string(buttons[0]->getTitleForState(CCControlStateNormal)->getCString()));
    // Sends the touch-up-inside event a tap would end with, which drives the click listener.
    buttons[0]->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(std::vector<std::string>{target}, clicks.tags);
    EXPECT_EQ(0, log.countContaining("[CCMediaParagraph::pareseScript]"));
    text->release();
    // Puts back an empty measurer so later tests are not left with this one.
    CCMediaText::setMeasurer(CCMediaText::Measurer());
}

TEST(HtmlMediaText, AnyPageGivesBoundedWellFormedMarkup)
{
    // More paragraphs than the limit allows; the reader must stop at kMaxParagraphs and flag
    // truncation.
    std::string many;
    for (int i = 0; i < 500; ++i)
        many += "<p>第" + std::to_string(i) + "段</p>";
    // One 100 KiB paragraph followed by a second one, which must be cut away.
    std::string long_(100 * 1024, 'x');
    long_ = "<p>" + long_ + "</p><p>after</p>";
    std::string deep;
    // Nesting 10,000 tags deep, with no closing tags.
    for (int i = 0; i < 5000; ++i)
        deep += "<div><span>";
    deep += "底";
    // Unclosed and stray tags, a NUL and broken UTF-8 (the length of 14 keeps them), and a link
    // with no text and no end.
    const std::string inputs[] = {many, long_, deep, "<p>unclosed <b>bold <i>and", "<<<>>>&&&;</p></p>",
                                  std::string("\0\xff\xfe<p>\xc3(\xe9\x80</p>", 14), "<a href='x.html'>",
                                  // Bytes the markup's XML may not hold: control characters, a run of 0xFF.
                                  "<p>a\x0e\x01b</p>", "<p>a<br>b &" + std::string(80, '\xff') + "lt;c&gt;</p>"};
    CCMediaText::setMeasurer(fixedMeasure);
    for (const std::string& html : inputs) {
        const HtmlMediaText::Page page = HtmlMediaText::read(html.data(), html.size(), kPage, style());
        // Bounds any page must keep: the paragraph limit and a script size under eight times
        // kMaxTextBytes.
        EXPECT_LE(page.paragraphs, HtmlMediaText::kMaxParagraphs);
        EXPECT_LT(page.script.size(), HtmlMediaText::kMaxTextBytes * 8);
        kavtest::LogCapture log;
        CCMediaText* text = CCMediaText::create(CCSize(300, 100), 0);
        text->retain();
        // Set to the reader's own limit, so every paragraph in the markup is kept and the count
        // check below holds.
        text->setMaxParagraphs(HtmlMediaText::kMaxParagraphs);
        text->pareseScript(page.script);
        // Each paragraph the reader counts becomes exactly one child node of the rich text.
        EXPECT_EQ(static_cast<unsigned int>(page.paragraphs), text->getChildrenCount());
        EXPECT_EQ(0, log.countContaining("[CCMediaParagraph::pareseScript]")) << html.substr(0, 40);
        text->release();
    }
    CCMediaText::setMeasurer(CCMediaText::Measurer());

    const HtmlMediaText::Page first = HtmlMediaText::read(many.data(), many.size(), kPage, style());
    EXPECT_EQ(HtmlMediaText::kMaxParagraphs, first.paragraphs);
    EXPECT_TRUE(first.truncated);
    // The first paragraph opens the script, so truncation keeps the start of the page.
    EXPECT_EQ(0u, first.script.find("<p>" + T + "第0段" + E + "</p>"));
    const HtmlMediaText::Page cut = HtmlMediaText::read(long_.data(), long_.size(), kPage, style());
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(std::string::npos, cut.script.find("after"));
}

} // namespace
