/*
 * Turns an HTML page into CCMediaText markup. libxml2 parses the bytes in recover mode, and Reader
 * walks the tree depth-first, gathering runs of coloured text, breaks and links into paragraphs.
 * Block elements close the open paragraph before and after their content. finish writes each
 * paragraph as "<p>...</p>", passing page text and URLs through escapeText, and lists the link
 * URLs. linkTarget accepts only absolute http or https addresses with a host. Limits on depth,
 * text bytes, paragraph count and link text set the page's truncated flag when reached.
 */
#include "HtmlMediaText.h"

#include <libxml/HTMLparser.h>
#include <libxml/uri.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#include "CCMediaText.h"

namespace HtmlMediaText {

namespace {

// Deeper than any page a person writes; the parser keeps its own bound too.
const int kMaxDepth = 256;
// Link text is cut to this length on a character boundary. collect stops gathering once it holds
// more than four times this.
const size_t kMaxLinkTextBytes = 256;

enum PieceKind { kText, kBreak, kLink };

// Breaks carry no text and colour 0. Only links use url.
struct Piece {
    PieceKind kind;
    std::string text;
    std::string url;
    unsigned int color;
};

bool oneOf(const char* name, const std::set<std::string>& names)
{
    return names.count(name) != 0;
}

// Elements whose content is not text to read: scripts and styles, what only draws, forms.
bool isSkipped(const char* name)
{
    static const std::set<std::string> names = {
        "head", "script", "style", "img", "iframe", "frame", "frameset", "object", "embed", "applet",
        "svg", "math", "template", "canvas", "video", "audio", "picture", "source", "track", "map",
        "input", "select", "textarea", "button", "option", "noscript", "link", "meta", "base"};
    return oneOf(name, names);
}

// "hr" has no content, so it only forces a paragraph boundary.
bool isBlock(const char* name)
{
    static const std::set<std::string> names = {
        "html", "body", "p", "div", "section", "article", "header", "footer", "main", "nav", "aside",
        "blockquote", "pre", "ul", "ol", "dl", "dt", "dd", "li", "table", "thead", "tbody", "tfoot",
        "tr", "form", "fieldset", "legend", "figure", "figcaption", "address", "center", "hr",
        "details", "summary", "caption", "h1", "h2", "h3", "h4", "h5", "h6"};
    return oneOf(name, names);
}

bool isHeading(const char* name)
{
    // For "h", name[1] is the terminator and fails the range test, so name[2] is never read.
    return name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == '\0';
}

// Alpha first: 0xFF336699 gives "255,51,102,153".
std::string colorText(unsigned int c)
{
    char text[48];
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", (c >> 24) & 0xFFu, (c >> 16) & 0xFFu, (c >> 8) & 0xFFu,
                  c & 0xFFu);
    return text;
}

// The first n bytes of a UTF-8 text, not cutting a character.
std::string cutUtf8(const std::string& text, size_t n)
{
    if (text.size() <= n)
        return text;
    // Steps back until text[n], the first byte dropped, is not a continuation byte. For "aé" (61
    // C3 A9) with n = 2, text[2] is A9, so n becomes 1 and the result is "a".
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0u) == 0x80u)
        --n;
    return text.substr(0, n);
}

// m_rowStart holds back a pending space at the start of a paragraph or after a break. m_space
// records white space seen since the last visible character.
class Reader {
public:
    Reader(const std::string& base, const Style& style) : m_base(base), m_style(style), m_color(style.text) {}

    void walk(const xmlNode* node, int depth)
    {
        for (const xmlNode* n = node; n != nullptr && !m_full; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                if (n->content != nullptr)
                    addText(reinterpret_cast<const char*>(n->content));
                continue;
            }
            if (n->type != XML_ELEMENT_NODE || n->name == nullptr)
                continue;
            // Elements past the depth limit are dropped and mark the page truncated, but their
            // text siblings are still read.
            if (depth >= kMaxDepth) {
                m_truncated = true;
                continue;
            }
            element(n, depth);
        }
    }

    Page finish()
    {
        // Closes the last open paragraph, which no block end has pushed.
        endParagraph();
        Page page;
        page.truncated = m_truncated;
        for (const std::vector<Piece>& paragraph : m_paragraphs) {
            page.script += "<p>";
            for (const Piece& piece : paragraph) {
                switch (piece.kind) {
                case kText:
                    page.script += "<text color=\"" + colorText(piece.color) + "\">" +
                                   CCMediaText::escapeText(piece.text) + "</text>";
                    break;
                case kBreak:
                    page.script += "<br/>";
                    break;
                // The URL goes both into the label's tag and, in order of appearance, into
                // page.links.
                case kLink:
                    page.script += "<linkLabel text=\"" + CCMediaText::escapeText(piece.text) + "\" color=\"" +
                                   colorText(piece.color) + "\" underline=\"1\" tag=\"" +
                                   CCMediaText::escapeText(piece.url) + "\"/>";
                    page.links.push_back(piece.url);
                    break;
                }
            }
            page.script += "</p>";
        }
        page.paragraphs = static_cast<int>(m_paragraphs.size());
        return page;
    }

private:
    void element(const xmlNode* n, int depth)
    {
        const char* name = reinterpret_cast<const char*>(n->name);
        // Tested before "br" and "a", so skipped elements drop everything inside them.
        if (isSkipped(name))
            return;
        if (std::strcmp(name, "br") == 0) {
            addBreak();
            return;
        }
        // When link() returns false, the anchor falls through and its content is read as ordinary
        // inline text.
        if (std::strcmp(name, "a") == 0 && link(n))
            return;
        // Sets a pending space so that adjacent table cells do not run together.
        if (std::strcmp(name, "td") == 0 || std::strcmp(name, "th") == 0)
            m_space = true;
        const bool block = isBlock(name);
        if (!block) {
            walk(n->children, depth + 1);
            return;
        }
        endParagraph();
        const unsigned int color = m_color;
        const bool pre = std::strcmp(name, "pre") == 0;
        if (isHeading(name))
            m_color = m_style.heading;
        // A counter rather than a flag, so that nested "pre" elements restore correctly.
        m_pre += pre ? 1 : 0;
        if (std::strcmp(name, "li") == 0)
            addText("\xE2\x80\xA2 ");
        walk(n->children, depth + 1);
        m_pre -= pre ? 1 : 0;
        // Restoring the saved colour ends the heading colour at the heading's close. Links keep
        // m_style.link even inside headings.
        m_color = color;
        endParagraph();
    }

    // A link to a web address becomes a link label; false leaves its content as plain text.
    bool link(const xmlNode* n)
    {
        xmlChar* href = xmlGetProp(n, reinterpret_cast<const xmlChar*>("href"));
        if (href == nullptr)
            return false;
        const std::string target = linkTarget(reinterpret_cast<const char*>(href), m_base);
        // Freed at once, since the target is already copied into a std::string.
        xmlFree(href);
        if (target.empty())
            return false;
        std::string text;
        collect(n->children, text, 0);
        text = collapse(text);
        if (text.empty())
            return true; // an image link: the image is skipped, and the link with it
        text = cutUtf8(text, kMaxLinkTextBytes);
        // Counts text and URL against the byte budget together. When there is no room, the link is
        // dropped but still counts as handled.
        if (!room(text.size() + target.size()))
            return true;
        // A pending space is written as a text piece, because the link label itself carries no
        // leading space.
        if (m_space && !m_rowStart)
            current(kText, m_color).text += ' ';
        m_space = false;
        m_rowStart = false;
        m_current.push_back(Piece{kLink, text, target, m_style.link});
        return true;
    }

    // The text inside a link, skipped elements left out.
    void collect(const xmlNode* node, std::string& out, int depth)
    {
        for (const xmlNode* n = node; n != nullptr && depth < kMaxDepth && out.size() <= kMaxLinkTextBytes * 4;
             n = n->next) {
            if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content != nullptr)
                out += reinterpret_cast<const char*>(n->content);
            else if (n->type == XML_ELEMENT_NODE && n->name != nullptr &&
                     !isSkipped(reinterpret_cast<const char*>(n->name)))
                collect(n->children, out, depth + 1);
        }
    }

    static bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

    // One space for each run of white space, none at the ends; control characters dropped.
    static std::string collapse(const std::string& text)
    {
        std::string out;
        bool space = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (isSpace(c) || (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0)) {
                if (c == 0xC2)
                    ++i;
                space = true;
                continue;
            }
            if (c < 0x20 || c == 0x7F)
                continue;
            if (space && !out.empty())
                out += ' ';
            space = false;
            out += static_cast<char>(c);
        }
        return out;
    }

    void addText(const std::string& text)
    {
        for (size_t i = 0; i < text.size() && !m_full; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // Inside "pre", "\r" is not handled by these branches and only sets a pending space. A
            // following "\n" adds a break, which clears that space, so CRLF gives one break.
            if (m_pre > 0 && c == '\n') {
                addBreak();
                continue;
            }
            if (m_pre > 0 && (c == ' ' || c == '\t')) {
                addChar(' ');
                continue;
            }
            if (isSpace(c)) {
                m_space = true;
                continue;
            }
            // A no-break space shows as a space.
            if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
                ++i;
                addChar(' ');
                continue;
            }
            if (c < 0x20 || c == 0x7F)
                continue;
            if (m_space && !m_rowStart)
                addChar(' ');
            m_space = false;
            addChar(static_cast<char>(c));
        }
    }

    // Each byte of a multi-byte character is counted against the byte budget on its own.
    void addChar(char c)
    {
        if (!room(1))
            return;
        current(kText, m_color).text += c;
        m_rowStart = false;
    }

    // Not counted against the byte budget. It sets m_rowStart, so white space right after the
    // break is not shown.
    void addBreak()
    {
        if (m_full)
            return;
        m_current.push_back(Piece{kBreak, std::string(), std::string(), 0});
        m_rowStart = true;
        m_space = false;
    }

    // The text piece at the end of the paragraph in this colour, made when the last piece is
    // something else.
    Piece& current(PieceKind kind, unsigned int color)
    {
        // Merges runs: two texts in the same colour become one piece, while a colour change starts
        // a new piece.
        if (m_current.empty() || m_current.back().kind != kind || m_current.back().color != color)
            m_current.push_back(Piece{kind, std::string(), std::string(), color});
        return m_current.back();
    }

    bool room(size_t bytes)
    {
        // Once full, the reader stays full and refuses everything after.
        if (m_full)
            return false;
        // At the paragraph limit, any further text stops the read, even though endParagraph would
        // drop it anyway.
        if (m_textBytes + bytes > kMaxTextBytes || static_cast<int>(m_paragraphs.size()) >= kMaxParagraphs) {
            m_full = true;
            m_truncated = true;
            return false;
        }
        m_textBytes += bytes;
        return true;
    }

    void endParagraph()
    {
        // A break at the end of a block draws nothing in a browser either.
        while (!m_current.empty() && m_current.back().kind == kBreak)
            m_current.pop_back();
        // Empty paragraphs, such as those between nested blocks, are never stored.
        if (!m_current.empty()) {
            if (static_cast<int>(m_paragraphs.size()) < kMaxParagraphs)
                m_paragraphs.push_back(m_current);
            else
                m_truncated = m_full = true;
        }
        m_current.clear();
        m_rowStart = true;
        m_space = false;
    }

    std::string m_base;
    Style m_style;
    unsigned int m_color;
    std::vector<std::vector<Piece>> m_paragraphs;
    std::vector<Piece> m_current;
    bool m_rowStart = true;
    bool m_space = false;
    int m_pre = 0;
    size_t m_textBytes = 0;
    bool m_full = false;
    bool m_truncated = false;
};

// strchr would also find the terminating zero.
bool isOneOf(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// Only text is lowered, so prefix must be lowercase.
bool startsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

std::string linkTarget(const std::string& href, const std::string& base)
{
    // Spaces around an address are not part of it; bytes above ASCII and the characters an
    // address may not hold travel percent-encoded, as a browser sends them.
    size_t from = 0, to = href.size();
    while (from < to && isOneOf(href[from], " \t\n\r\f"))
        ++from;
    while (to > from && isOneOf(href[to - 1], " \t\n\r\f"))
        --to;
    std::string ref;
    for (size_t i = from; i < to; ++i) {
        const unsigned char c = static_cast<unsigned char>(href[i]);
        // Bytes are encoded one by one: " café " trims to "café" and becomes "caf%C3%A9". The
        // "%XX" form plus its terminator fits hex[4].
        if (c >= 0x80 || isOneOf(static_cast<char>(c), " \"<>\\^`{|}")) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            ref += hex;
        } else if (c < 0x20 || c == 0x7F) {
            return std::string();
        } else {
            ref += static_cast<char>(c);
        }
        // Checked while building, so a huge href stops early.
        if (ref.size() > kMaxURLBytes)
            return std::string();
    }
    if (ref.empty())
        return std::string();
    std::string url = ref;
    // A relative href is resolved against the page URL. With an empty base it must already be
    // absolute, or the scheme test rejects it.
    if (!base.empty()) {
        xmlChar* built =
            xmlBuildURI(reinterpret_cast<const xmlChar*>(ref.c_str()), reinterpret_cast<const xmlChar*>(base.c_str()));
        if (built == nullptr)
            return std::string();
        url = reinterpret_cast<const char*>(built);
        xmlFree(built);
    }
    if (url.size() > kMaxURLBytes)
        return std::string();
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F)
            return std::string();
    const size_t hostAt = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (hostAt == 0 || hostAt >= url.size() || isOneOf(url[hostAt], "/?#"))
        return std::string();
    return url;
}

Page read(const char* data, size_t size, const std::string& pageURL, const Style& style)
{
    Page page;
    // Nothing to read gives an empty page that is not marked truncated.
    if (data == nullptr || size == 0)
        return page;
    // htmlReadMemory takes an int size, so larger input cannot be passed.
    if (size > static_cast<size_t>(INT_MAX)) {
        page.truncated = true;
        return page;
    }
    // No network, no error text on the console; the page is read as far as it goes.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    // With no encoding given, libxml2 detects it from the page.
    htmlDocPtr doc = htmlReadMemory(data, static_cast<int>(size), nullptr, nullptr, options);
    if (doc == nullptr)
        return page;
    Reader reader(pageURL, style);
    reader.walk(xmlDocGetRootElement(doc), 0);
    // Freeing the document before finish works, because every Piece holds its own copy of the
    // text.
    xmlFreeDoc(doc);
    return reader.finish();
}

} // namespace HtmlMediaText
