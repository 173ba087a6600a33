/*
 * Lays out rich text written in a small markup as rows of labels, images and buttons inside a box
 * of fixed width. CCMediaText splits a script into <p> paragraphs, each a CCMediaParagraph child.
 * A paragraph parses its markup, places pieces left to right and wraps to a new row when the
 * owner's width is passed, then aligns and vertically centres each finished row. After parsing,
 * layOut stacks the paragraphs top-down or bottom-up, and visit clips drawing to the box unless
 * the text grows. Text is measured by a replaceable process-wide measurer, and button clicks reach
 * the owner's click listener with their type, tag and data.
 */
#include "CCMediaText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "CCControlButton.h"
#include "CCLabelTTFExtend.h"
#include "CCLog.h"
#include "CCScale9Sprite.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "CCTextRaster.h"
#include "ScissorClip.h"
#include "StringUtil.h"

using namespace cocos2d;
using namespace cocos2d::extension;

// Next button tag, shared by every paragraph of every text; it wraps from INT_MAX back to 1.
int gsCurrentTag = 1;

namespace {

CCMediaText::Measurer& customMeasurer()
{
    // An empty measurer makes measure fall back to fontMeasure.
    static CCMediaText::Measurer measurer;
    return measurer;
}

// A label of the text takes the size of its text layout, at least 1 x 1 when not empty.
CCSize fontMeasure(const std::string& text, const std::string& font, float size)
{
    if (text.empty())
        return CCSize(0, 0);
    TextRaster::Layout layout;
    if (!TextRaster::layout(text, font, size, 0, layout))
        return CCSize(0, 0);
    // A laid-out text is never zero-sized: a layout of 0 x 12 becomes 1 x 12.
    return CCSize((float)std::max(1, layout.width), (float)std::max(1, layout.height));
}

float realWidth(CCNode* node)
{
    // Scaled sizes are used, so an image with scale 0.5 takes half its frame's room in the row.
    return node->getContentSize().width * node->getScaleX();
}

float realHeight(CCNode* node)
{
    return node->getContentSize().height * node->getScaleY();
}

// alpha, red, green, blue from the highest byte down.
struct Argb {
    GLubyte a, r, g, b;
    // For example, 0x80FF0000 gives a 128, r 255, g 0 and b 0.
    explicit Argb(unsigned int c)
        : a((GLubyte)(c >> 24)), r((GLubyte)(c >> 16)), g((GLubyte)(c >> 8)), b((GLubyte)c)
    {
    }
};

unsigned int colorAttribute(Dod::XMLParser& parser, const _xmlNode* node, unsigned int fallback)
{
    // The fallback applies only when there is no color attribute; a present attribute yields
    // whatever parseColor returns.
    if (!parser.has_attribute(node, "color"))
        return fallback;
    return StringUtil::parseColor(parser.node_attribute(node, "color").getString());
}

// A decimal attribute as a signed 32-bit number (out of range values are clamped).
long long intAttribute(Dod::XMLParser& parser, const _xmlNode* node, const char* name, long long fallback)
{
    if (!parser.has_attribute(node, name))
        return fallback;
    const std::string text = parser.node_attribute(node, name).getString();
    errno = 0;
    // strtoll stops at the first non-digit, so text without digits gives 0; "99999999999" is
    // clamped to 2147483647.
    long long v = strtoll(text.c_str(), nullptr, 10);
    return std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v));
}

std::string textAttribute(Dod::XMLParser& parser, const _xmlNode* node, const char* name, const char* fallback)
{
    return parser.has_attribute(node, name) ? parser.node_attribute(node, name).getString() : std::string(fallback);
}

void setChildrenOpacity(CCNode* node, GLubyte opacity)
{
    CCArray* children = node->getChildren();
    if (!children)
        return;
    // Only direct children implementing CCRGBAProtocol change here; grandchildren are left alone.
    for (unsigned int i = 0; i < children->count(); ++i)
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i)))
            rgba->setOpacity(opacity);
}

} // namespace

// ---- CCMediaParagraph ----

CCMediaParagraph* CCMediaParagraph::create(int pieceLimit)
{
    CCMediaParagraph* p = new CCMediaParagraph();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    // A pieceLimit of 0 or less means no limit (see addTextRun).
    p->m_pieceLimit = pieceLimit;
    p->autorelease();
    return p;
}

CCMediaText* CCMediaParagraph::owner()
{
    // Null when the paragraph is not attached to a CCMediaText; callers then use defaults or add
    // nothing.
    return dynamic_cast<CCMediaText*>(getParent());
}

float CCMediaParagraph::width()
{
    // The wrap width is the owner's width, or 0 without an owner, so every piece after the first
    // in a row wraps.
    CCMediaText* text = owner();
    return text ? text->getContentSize().width : 0;
}

void CCMediaParagraph::onEnter()
{
    CCNodeRGBA::onEnter();
}

void CCMediaParagraph::onExit()
{
    CCNodeRGBA::onExit();
}

void CCMediaParagraph::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    // Also reaches the labels, sprites and buttons placed in the rows.
    setChildrenOpacity(this, opacity);
}

void CCMediaParagraph::pareseScript(const std::string& content)
{
    // A root element is wrapped around the content so that several top-level tags parse as one
    // document; the parse result only decides whether a line is logged.
    const std::string doc = "<root>" + content + "</root>";
    Dod::XMLParser parser;
    const bool wellFormed = parser.load_lenient(doc.data(), doc.size());
    // known and all count top-level elements only, to log unrecognised tags; the second overload
    // skips those tags.
    unsigned int known = 0, all = 0;
    if (const _xmlNode* root = parser.root()) {
        for (const _xmlNode* n = parser.child(root); n; n = parser.next(n)) {
            ++all;
            const std::string name = Dod::XMLParser::node_name(n);
            known += name == "text" || name == "n" || name == "br" || name == "image" || name == "button" ||
                     name == "linkLabel" || name == "shell";
        }
        pareseScript(parser, root);
    }
    if (!wellFormed || known != all)
        CCLog("[CCMediaParagraph::pareseScript]标记有误或含未知元素, 按能读出的部分显示 (%u 字节)",
              (unsigned int)content.size());
    // The height runs from the top (y 0) to the bottom of the current row: m_y -30 with a row
    // height of 20 gives 50.
    setContentSize(CCSize((float)m_widest, (float)(m_rowHeight - m_y)));
}

void CCMediaParagraph::pareseScript(Dod::XMLParser& parser, const _xmlNode* node)
{
    CCMediaText* text = owner();
    // Without an owner, runs default to opaque white, though addTextRun then adds nothing.
    const unsigned int defaultColor = text ? text->getDefaultColor() : 0xFFFFFFFFu;
    for (const _xmlNode* n = parser.child(node); n; n = parser.next(n)) {
        const std::string name = Dod::XMLParser::node_name(n);
        // "text" and "n" are the same run. button clicks report type 2 and linkLabel type 1, while
        // shell takes its type from its "type" attribute, default 0.
        if (name == "text" || name == "n")
            addTextRun(parser.node_value(n).getString(), colorAttribute(parser, n, defaultColor));
        else if (name == "br")
            newRow();
        else if (name == "image")
            addImage(parser, n);
        else if (name == "button")
            addButton(parser, n, 2);
        else if (name == "linkLabel")
            addButton(parser, n, 1);
        else if (name == "shell")
            addButton(parser, n, (int)intAttribute(parser, n, "type", 0));
    }
}

void CCMediaParagraph::addNode(CCNode* node)
{
    if (!node)
        return;
    // A piece wider than the whole text starts at the left of an empty row and stays there.
    if (m_x > 0 && realWidth(node) + m_x > width()) {
        // The finished row is aligned before y moves; rows step down by the row height plus the
        // owner's line spacing.
        format();
        m_y -= m_rowHeight + (owner() ? owner()->getLineSpacing() : 0);
        m_x = 0;
        m_rowHeight = 0;
    }
    append(node);
}

void CCMediaParagraph::append(CCNode* node)
{
    if (!node)
        return;
    // With a top-left anchor, the position is the piece's top-left corner, and y falls from 0 at
    // the paragraph's top.
    node->setAnchorPoint(CCPoint(0, 1));
    node->setPosition(CCPoint((float)m_x, (float)m_y));
    addChild(node);
    // The row height is the tallest piece so far, truncated to int.
    m_rowHeight = std::max(m_rowHeight, (int)realHeight(node));
    m_x += (int)realWidth(node);
    m_widest = std::max(m_widest, m_x);
    m_row.push_back(node);
}

void CCMediaParagraph::newRow()
{
    CCMediaText* text = owner();
    // An empty row, such as a second <br> in a row, still takes one line height.
    if (m_rowHeight == 0)
        m_rowHeight = text ? text->getLineHeight() : 0;
    format();
    m_y -= m_rowHeight + (text ? text->getLineSpacing() : 0);
    m_x = 0;
    m_rowHeight = 0;
}

void CCMediaParagraph::format()
{
    CCMediaText* text = owner();
    const int alignment = text ? text->getAlignment() : 0;
    // Alignment 1 centres, 2 right-aligns, anything else keeps left packing; x is truncated, so
    // width 300 and a centred row of 101 start at 99.
    if (alignment == 1 || alignment == 2) {
        float rowWidth = 0;
        for (CCNode* n : m_row)
            rowWidth += realWidth(n);
        float x = (float)(int)(alignment == 1 ? (width() - rowWidth) / 2 : width() - rowWidth);
        for (CCNode* n : m_row) {
            n->setPositionX(x);
            x += realWidth(n);
        }
    }
    // Each piece is centred vertically in its row: in a row of 30, a piece of 20 sits 5 below the
    // row top.
    for (CCNode* n : m_row)
        n->setPositionY(m_y - (m_rowHeight - realHeight(n)) / 2);
    m_row.clear();
}

void CCMediaParagraph::addTextRun(const std::string& run, unsigned int color)
{
    CCMediaText* text = owner();
    if (!text)
        return;
    const std::string& font = text->getDefaultFontName();
    const float size = (float)text->getDefaultFontSize();
    const Argb c(color);
    int pieces = 0;
    // The limit counts labels per call, not per paragraph.
    auto limitReached = [&] { return m_pieceLimit > 0 && pieces >= m_pieceLimit; };

    size_t pos = 0;
    while (!limitReached()) {
        // The outer loop takes one line per '\n'; the inner loop cuts that line into pieces that
        // fit the row.
        const size_t nl = run.find('\n', pos);
        const std::string line = run.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        size_t start = 0; // the rest of the line begins here
        while (start < line.size() && !limitReached()) {
            // This is the space left in the current row, truncated; it may be zero or negative.
            const int space = (int)(width() - m_x);
            // Character boundaries by real UTF-8 sequence lengths, found only as far as asked.
            std::vector<size_t> ends;
            size_t scan = start;
            auto charactersUpTo = [&](size_t k) {
                while (ends.size() < k && scan < line.size())
                    ends.push_back(scan += TextRaster::utf8CharLength(line, scan));
                return std::min(k, ends.size());
            };
            auto fits = [&](size_t k) {
                return CCMediaText::measure(line.substr(start, ends[k - 1] - start), font, size).width <= space;
            };
            // Widths grow with the prefix: the longest prefix that fits is bracketed by doubling
            // and then found by bisection, so a long run costs no more than its rows.
            size_t lo = 0, hi = 0; // lo characters fit, no more than hi do
            // Trace: if 5 characters fit, the search tries 1 (lo 1), 3 (lo 3) and 7 (fails, hi 6),
            // then bisection over 3..6 settles on 5.
            for (size_t step = 1;; step *= 2) {
                const size_t wanted = lo + step;
                const size_t k = charactersUpTo(wanted);
                if (!fits(k)) {
                    // k characters do not fit, so at most k - 1 do; if even the first fails, lo
                    // and hi are both 0.
                    hi = k - 1;
                    break;
                }
                lo = k;
                // k below wanted means the line ran out, so every remaining character fits.
                if (k < wanted) { // the whole rest fits
                    hi = lo;
                    break;
                }
            }
            while (lo < hi) {
                size_t mid = (lo + hi + 1) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // When nothing fits after earlier pieces, the piece is empty but still counts toward
            // the limit, and newRow below gives the rest a fresh row.
            size_t cut = lo ? ends[lo - 1] : start;
            // A character wider than the whole text gets a row of its own, so the run always ends.
            if (cut == start && m_x == 0)
                cut = ends[0];
            const std::string piece = line.substr(start, cut - start);
            if (CCLabelTTFExtend* label = CCLabelTTFExtend::create(piece.c_str(), font.c_str(), size)) {
                label->setColor(ccc3(c.r, c.g, c.b));
                label->setOpacity(c.a);
                label->setAnchorPoint(CCPoint(0, 1));
                // Layout and measuring must agree, whatever measurer is in use.
                label->setContentSize(CCMediaText::measure(piece, font, size));
                addNode(label);
            }
            ++pieces;
            start = cut;
            // More of the line remains, so it continues on the next row.
            if (start < line.size())
                newRow();
        }
        // The last line of a run leaves its row open, so the next element continues on it; only a
        // '\n' closes the row here.
        if (nl == std::string::npos || limitReached())
            break;
        newRow();
        pos = nl + 1;
    }
}

void CCMediaParagraph::addImage(Dod::XMLParser& parser, const _xmlNode* node)
{
    const std::string src = parser.node_attribute(node, "src").getString();
    // src must name a frame already in the sprite frame cache; an unknown name adds nothing.
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(src.c_str());
    if (!frame)
        return;
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    if (!sprite)
        return;
    sprite->setAnchorPoint(CCPoint(0, 1));
    if (parser.has_attribute(node, "scale"))
        sprite->setScale((float)atof(parser.node_attribute(node, "scale").c_str()));
    addNode(sprite);
}

void CCMediaParagraph::addButton(Dod::XMLParser& parser, const _xmlNode* node, int type)
{
    CCMediaText* text = owner();
    if (!text)
        return;
    const std::string title = textAttribute(parser, node, "text", "");
    const Argb c(colorAttribute(parser, node, text->getDefaultColor()));
    // The normal image defaults to the "JH_empty.png" frame; clickImage is optional.
    const std::string normalImage = textAttribute(parser, node, "normalImage", "JH_empty.png");
    const std::string clickImage = textAttribute(parser, node, "clickImage", "");

    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCSpriteFrame* normalFrame = frames->spriteFrameByName(normalImage.c_str());
    CCScale9Sprite* background = normalFrame ? CCScale9Sprite::createWithSpriteFrame(normalFrame) : nullptr;
    if (!background)
        background = CCScale9Sprite::create(); // a missing image leaves a bare title
    CCLabelTTFExtend* label = CCLabelTTFExtend::create();
    if (!background || !label)
        return;
    // The underline takes the title colour at full alpha, whatever the colour's own alpha.
    if (intAttribute(parser, node, "underline", 0) == 1)
        label->enableUnderline(ccc4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
    CCControlButton* button = CCControlButton::create(label, background);
    if (!button)
        return;
    if (!clickImage.empty())
        if (CCSpriteFrame* f = frames->spriteFrameByName(clickImage.c_str()))
            if (CCScale9Sprite* s = CCScale9Sprite::createWithSpriteFrame(f))
                button->setBackgroundSpriteForState(s, CCControlStateHighlighted);
    button->setAnchorPoint(CCPoint(0, 1));
    if (!title.empty()) {
        button->setTitleForState(title.c_str(), CCControlStateNormal);
        button->setTitleForState(title.c_str(), CCControlStateHighlighted);
        button->setTitleColorForState(ccc3(c.r, c.g, c.b), CCControlStateNormal);
        // Titles turn green while the button is pressed.
        button->setTitleColorForState(ccc3(0, 255, 0), CCControlStateHighlighted);
        button->setTitleTTFSizeForState((float)text->getDefaultFontSize(), CCControlStateNormal);
        button->setTitleTTFSizeForState((float)text->getDefaultFontSize(), CCControlStateHighlighted);
        // The title is measured with the label's own font name and size.
        const CCSize titleSize = CCMediaText::measure(title, label->getFontName(), label->getFontSize());
        label->setContentSize(titleSize); // the button's size follows the measurer, as the pieces do
        button->setPreferredSize(titleSize);
    } else {
        // Without a title the button takes the normal image's untrimmed size, or 0 x 0 when that
        // frame is missing.
        button->setPreferredSize(normalFrame ? normalFrame->getOriginalSize() : CCSize(0, 0));
    }
    // The tag keys m_events, so onButtonClick can find this button's type, tag and data; data is
    // clamped to 32 bits.
    button->setTag(gsCurrentTag);
    EventNodeData& data = m_events[gsCurrentTag];
    data.type = type;
    data.tag = textAttribute(parser, node, "tag", "");
    data.data = intAttribute(parser, node, "data", 0);
    gsCurrentTag = gsCurrentTag == INT_MAX ? 1 : gsCurrentTag + 1;
    button->setZoomOnTouchDown(false);
    button->addTargetWithActionForControlEvents(this, cccontrol_selector(CCMediaParagraph::onButtonClick),
                                                CCControlEventTouchUpInside);
    // The layout runs now so the button has its size before addNode measures it for wrapping.
    button->needsLayout();
    addNode(button);
}

void CCMediaParagraph::onButtonClick(CCObject* sender, unsigned int)
{
    CCNode* node = dynamic_cast<CCNode*>(sender);
    CCMediaText* text = owner();
    // A click does nothing without an owner that has a listener, or for a tag this paragraph did
    // not register.
    if (!node || !text || !text->getClickListener())
        return;
    auto it = m_events.find(node->getTag());
    if (it == m_events.end())
        return;
    const EventNodeData data = it->second; // the listener may drop this paragraph
    // The listener gets the button's bottom-left corner in world space.
    const CCPoint where = node->convertToWorldSpace(CCPoint(0, 0));
    text->getClickListener()->onMediaClick(data.type, data.tag, data.data, where);
}

// ---- CCMediaText ----

CCMediaText::CCMediaText() {}

CCMediaText::~CCMediaText() {}

CCMediaText* CCMediaText::create(const CCSize& size, int alignment)
{
    return create(size, alignment, true);
}

CCMediaText* CCMediaText::create(const CCSize& size, int alignment, bool flag)
{
    CCMediaText* text = new CCMediaText();
    if (!text->init()) {
        delete text;
        return nullptr;
    }
    text->m_flag = flag;
    // Alignment 1 centres rows, 2 right-aligns them, and any other value packs them to the left.
    text->m_alignment = alignment;
    text->setContentSize(size);
    text->autorelease();
    return text;
}

bool CCMediaText::init()
{
    if (!CCNodeRGBA::init())
        return false;
    // The defaults are Helvetica 20 in opaque white.
    setDefaultFont("Helvetica", 20, 0xFFFFFFFFu);
    return true;
}

void CCMediaText::setDefaultFont(const std::string& name, unsigned int size, unsigned int color)
{
    m_fontName = name;
    m_fontSize = size;
    m_color = color;
    // The line height is one measured character's height, so a measurer set later changes it only
    // when setDefaultFont runs again.
    m_lineHeight = (int)measure("新", m_fontName, (float)m_fontSize).height;
}

void CCMediaText::setMaxParagraphs(int count)
{
    m_maxParagraphs = count;
    // The count applies at once, dropping the oldest paragraphs.
    clampParagraphs();
}

void CCMediaText::pareseScript(const std::string& script)
{
    if (script.empty())
        return;
    // Only <p> blocks at the very start, back to back, are split out, so "<p>a</p><p>b</p>" gives
    // two. With blocks found, text after the last block is not shown. Otherwise the script from
    // pos, past an unclosed leading <p>, goes to the current paragraph.
    static const std::string open = "<p>", close = "</p>";
    std::vector<std::string> paragraphs;
    size_t pos = 0;
    while (script.compare(pos, open.size(), open) == 0) {
        pos += open.size();
        size_t end = script.find(close, pos);
        if (end == std::string::npos)
            break;
        paragraphs.push_back(script.substr(pos, end - pos));
        pos = end + close.size();
    }
    if (paragraphs.empty()) {
        CCMediaParagraph* p = getCurParagraph();
        p->pareseScript(script.substr(pos));
        // The last open row is aligned here, since nothing else closes it.
        p->format();
    } else {
        for (const std::string& content : paragraphs) {
            CCMediaParagraph* p = addParagraph(0);
            p->pareseScript(content);
            p->format();
        }
    }
    // Every paragraph is re-stacked after the new content.
    layOut();
}

void CCMediaText::removeAllParagraph()
{
    removeAllChildrenWithCleanup(true);
    // The tag goes back to 1, so the next getCurParagraph finds nothing and creates a paragraph
    // tagged 2.
    m_currentTag = 1;
}

CCMediaParagraph* CCMediaText::addParagraph(int pieceLimit)
{
    // The previous paragraph's last row is aligned before a new paragraph starts.
    if (CCMediaParagraph* current = dynamic_cast<CCMediaParagraph*>(getChildByTag(m_currentTag)))
        current->format();
    ++m_currentTag;
    CCMediaParagraph* p = CCMediaParagraph::create(pieceLimit);
    addChild(p, 0, m_currentTag);
    clampParagraphs();
    return p;
}

CCMediaParagraph* CCMediaText::getCurParagraph()
{
    if (CCMediaParagraph* current = dynamic_cast<CCMediaParagraph*>(getChildByTag(m_currentTag)))
        return current;
    return addParagraph(0);
}

void CCMediaText::clampParagraphs()
{
    // A limit below 1 would drop even the paragraph being written.
    const unsigned int limit = (unsigned int)std::max(1, m_maxParagraphs);
    // The oldest paragraph sits at index 0; with a limit of 3 and 4 paragraphs, the first one is
    // removed.
    while (getChildrenCount() > limit)
        removeChild(static_cast<CCNode*>(getChildren()->objectAtIndex(0)), true);
}

void CCMediaText::layOut()
{
    CCArray* children = getChildren();
    const unsigned int count = children ? children->count() : 0;
    auto at = [&](unsigned int i) { return static_cast<CCNode*>(children->objectAtIndex(i)); };
    const float s = (float)m_lineSpacing;
    // Bottom-up stacking puts the newest paragraph at the bottom, with its top at its own height.
    // A paragraph's position is its top edge because its pieces hang below y 0. The content size
    // is left alone.
    if (m_style == kMediaStyleBottomUp) {
        float sum = 0;
        for (unsigned int i = count; i-- > 0;) {
            const float h = at(i)->getContentSize().height;
            at(i)->setPositionY(sum + h);
            sum += h + s;
        }
        return;
    }
    // The text only grows, never shrinks: heights 40 and 30 with spacing 5 give 40 + 5 + 30 = 75.
    if (m_autoGrow) {
        float total = 0;
        for (unsigned int i = 0; i < count; ++i)
            total += at(i)->getContentSize().height + s;
        if (count >= 2)
            total -= s;
        if (total > getContentSize().height)
            setContentSize(CCSize(getContentSize().width, total));
    }
    // Paragraphs stack top-down from the box's top edge.
    float y = getContentSize().height;
    for (unsigned int i = 0; i < count; ++i) {
        at(i)->setPositionY(y);
        y -= at(i)->getContentSize().height + s;
    }
}

void CCMediaText::visit()
{
    if (!isVisible())
        return;
    // A growing text draws unclipped; otherwise drawing is limited to the box.
    if (m_autoGrow) {
        CCNodeRGBA::visit();
        return;
    }
    beforeDraw();
    CCNodeRGBA::visit();
    afterDraw();
}

void CCMediaText::beforeDraw()
{
    m_clip.begin(ScissorClip::worldBox(this, getContentSize()));
}

void CCMediaText::afterDraw()
{
    m_clip.end();
}

void CCMediaText::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    // The opacity reaches the paragraphs, which pass it on to their pieces.
    setChildrenOpacity(this, opacity);
}

// UTF-8 of the characters XML allows: a broken sequence, a control character or a
// non-character (a web page or a chat line may hold them) becomes U+FFFD.
static std::string xmlSafe(const std::string& text)
{
    static const char kReplacement[] = "\xEF\xBF\xBD";
    // These are the smallest code points per sequence length, so an overlong form such as C0 80
    // for NUL is rejected.
    static const uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // n is the sequence length read from the lead byte; it is 0 for a continuation byte or an
        // invalid lead.
        size_t n = lead < 0x80 ? 1 : (lead & 0xE0u) == 0xC0u ? 2 : (lead & 0xF0u) == 0xE0u ? 3 : (lead & 0xF8u) == 0xF0u ? 4 : 0;
        uint32_t cp = n == 1 ? lead : n == 2 ? (lead & 0x1Fu) : n == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        bool ok = n != 0 && i + n <= text.size();
        for (size_t k = 1; ok && k < n; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0u) == 0x80u;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        ok = ok && cp >= kLeast[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE &&
             cp != 0xFFFF && (cp >= 0x20 || cp == '\t' || cp == '\n' || cp == '\r');
        // A bad sequence replaces only its first byte and the scan resumes at the next byte: E4 B8
        // followed by 'a' gives U+FFFD twice, then 'a'.
        if (ok) {
            out.append(text, i, n);
            i += n;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

std::string CCMediaText::escapeText(const std::string& raw)
{
    // The text is cleaned first, then escaped byte by byte; this works on UTF-8 because multibyte
    // sequences use only bytes of 0x80 and above, which never match these ASCII characters.
    const std::string text = xmlSafe(raw);
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch;
        }
    }
    return out;
}

void CCMediaText::setMeasurer(const Measurer& measurer)
{
    // The measurer is process-wide and affects every CCMediaText; an empty function restores the
    // font-based measure.
    customMeasurer() = measurer;
}

CCSize CCMediaText::measure(const std::string& text, const std::string& font, float size)
{
    return customMeasurer() ? customMeasurer()(text, font, size) : fontMeasure(text, font, size);
}
