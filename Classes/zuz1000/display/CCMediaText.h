#ifndef KAV_CCMEDIATEXT_H
#define KAV_CCMEDIATEXT_H

// Rich text: a node that lays out "<p>...</p>" paragraphs of text runs, line breaks, images
// and clickable buttons in rows that fit its width (chat, notices, the campaign minutes).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CCNode.h"
#include "ScissorClip.h"
#include "XMLParser.h"
#include "ccTypes.h"

struct _xmlNode;

// Told when a button, link or shell element of a rich text is clicked.
class MediaClickListener {
public:
    virtual ~MediaClickListener() {}
    virtual void onMediaClick(int type, const std::string& tag, long long data, const cocos2d::CCPoint& worldPos) = 0;
};

// The node tag of the next button of any rich text, from 1.
extern int gsCurrentTag;

enum MediaStyle {
    kMediaStyleTopDown = 0,  // the oldest paragraph at the top
    kMediaStyleBottomUp = 1, // the newest paragraph at the bottom edge
};

class CCMediaText;

// One paragraph: its pieces in rows, and the click data of its buttons by node tag.
class CCMediaParagraph : public cocos2d::CCNodeRGBA {
public:
    struct EventNodeData {
        int type = 0;
        std::string tag;
        long long data = 0;
    };

    static CCMediaParagraph* create(int pieceLimit);

    // Lays out one paragraph's content (XML content without the "<p>" wrapper). Malformed
    // content is laid out as far as it parses, with a log line.
    void pareseScript(const std::string& content);
    void pareseScript(Dod::XMLParser& parser, const _xmlNode* node);

    // Starts a new row first when the node does not fit behind the row's last piece.
    void addNode(cocos2d::CCNode* node);
    void append(cocos2d::CCNode* node);
    void newRow();
    // Places the current row's pieces by the alignment and centres them in the row.
    void format();
    void onButtonClick(cocos2d::CCObject* sender, unsigned int event);
    // One run of plain text in a colour (alpha, red, green, blue from the highest byte down),
    // broken into labels that fit the rows.
    void addTextRun(const std::string& run, unsigned int color);

    virtual void onEnter();
    virtual void onExit();
    virtual void setOpacity(GLubyte opacity);

    const std::map<int, EventNodeData>& getEventNodeData() const { return m_events; }
    int getPieceLimit() const { return m_pieceLimit; }

private:
    CCMediaText* owner();
    float width();
    void addImage(Dod::XMLParser& parser, const _xmlNode* node);
    void addButton(Dod::XMLParser& parser, const _xmlNode* node, int type);

    std::map<int, EventNodeData> m_events;
    int m_x = 0;
    int m_widest = 0;
    int m_rowHeight = 0;
    int m_y = 0;
    int m_pieceLimit = 0;
    std::vector<cocos2d::CCNode*> m_row;
};

class CCMediaText : public cocos2d::CCNodeRGBA {
public:
    // Measures a text in a font and size as a label would show it.
    typedef std::function<cocos2d::CCSize(const std::string& text, const std::string& font, float size)> Measurer;

    CCMediaText();
    virtual ~CCMediaText();

    static CCMediaText* create(const cocos2d::CCSize& size, int alignment);
    static CCMediaText* create(const cocos2d::CCSize& size, int alignment, bool flag);
    virtual bool init();

    // color: alpha, red, green, blue from the highest byte down.
    void setDefaultFont(const std::string& name, unsigned int size, unsigned int color);
    void setMaxParagraphs(int count);
    void setStyle(MediaStyle style) { m_style = style; }
    void setParagraphFocus(bool focus) { m_paragraphFocus = focus; }
    void setAutoGrow(bool grow) { m_autoGrow = grow; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    void setLineSpacing(int spacing) { m_lineSpacing = spacing; }
    void setClickListener(MediaClickListener* listener) { m_listener = listener; }

    // Appends the markup's paragraphs and lays them out.
    void pareseScript(const std::string& script);
    void removeAllParagraph();
    CCMediaParagraph* addParagraph(int pieceLimit);
    CCMediaParagraph* getCurParagraph();
    void clampParagraphs();
    void layOut();

    virtual void draw() {}
    virtual void visit();
    virtual void setOpacity(GLubyte opacity);
    void beforeDraw();
    void afterDraw();

    const std::string& getDefaultFontName() const { return m_fontName; }
    unsigned int getDefaultFontSize() const { return m_fontSize; }
    unsigned int getDefaultColor() const { return m_color; }
    int getLineHeight() const { return m_lineHeight; }
    int getLineSpacing() const { return m_lineSpacing; }
    int getMaxParagraphs() const { return m_maxParagraphs; }
    int getAlignment() const { return m_alignment; }
    MediaStyle getStyle() const { return m_style; }
    bool getFlag() const { return m_flag; }
    bool isAutoGrow() const { return m_autoGrow; }
    bool isParagraphFocus() const { return m_paragraphFocus; }
    MediaClickListener* getClickListener() const { return m_listener; }

    // Makes a text safe to put into markup as character data or an attribute value: "<",
    // ">", "&" and both quotes become entities. Every text that comes from another player
    // (chat lines, player and guild names) goes through it; the game's own markup does not.
    // What XML may not hold (broken UTF-8, control characters) becomes U+FFFD.
    static std::string escapeText(const std::string& text);

    // Replaces how texts are measured (tests use a fixed-width measurer); an empty function
    // restores the font measurer.
    static void setMeasurer(const Measurer& measurer);
    static cocos2d::CCSize measure(const std::string& text, const std::string& font, float size);

private:
    int m_currentTag = 1;
    int m_lineHeight = 0;
    int m_lineSpacing = 0;
    int m_maxParagraphs = 20;
    bool m_flag = true;
    ScissorClip m_clip; // the saved outer scissor box while the paragraphs draw
    MediaClickListener* m_listener = nullptr;
    int m_alignment = 0;
    std::string m_fontName = "Helvetica";
    unsigned int m_fontSize = 20;
    unsigned int m_color = 0xFFFFFFFFu;
    MediaStyle m_style = kMediaStyleTopDown;
    bool m_autoGrow = false;
    bool m_paragraphFocus = false;
};

#endif
