#ifndef KAV_HTMLMEDIATEXT_H
#define KAV_HTMLMEDIATEXT_H

// Reads a web page into rich-text markup for CCMediaText, so a page can be shown as text
// inside the game (the desktop's web notice). The page is outside input: libxml2's HTML
// parser reads the bytes with no network and no entities from outside, and every text and
// address goes into the markup escaped.
//
// Headings, paragraphs, list items and other blocks become paragraphs (headings in their own
// colour, list items after a bullet); "br" ends a row; a link becomes an underlined link
// label whose tag is its address, made absolute against the page's own, when that address is
// http or https (other links stay plain text); images, scripts, styles, forms and the head
// are skipped. White space runs collapse to one space, except inside "pre".

#include <cstddef>
#include <string>
#include <vector>

namespace HtmlMediaText {

struct Style {
    // Colours as CCMediaText reads them: alpha, red, green, blue from the highest byte down.
    unsigned int text = 0xFF160000u;
    unsigned int heading = 0xFF8C2800u;
    unsigned int link = 0xFF1040C0u;
};

struct Page {
    std::string script;             // "<p>...</p>" paragraphs for CCMediaText::pareseScript
    int paragraphs = 0;
    std::vector<std::string> links; // the addresses of the link labels, in page order
    bool truncated = false;         // the page had more than the limits below; the rest is left out
};

// What one page may give, whatever its size.
const int kMaxParagraphs = 200;
const size_t kMaxTextBytes = 64 * 1024;
const size_t kMaxURLBytes = 2048;

// pageURL: the page's own address, the base of relative links (may be empty: then only
// absolute links are kept).
Page read(const char* data, size_t size, const std::string& pageURL, const Style& style = Style());

// The address a link opens, or empty when it is not an http or https address of printable
// ASCII within kMaxURLBytes (after resolving it against base).
std::string linkTarget(const std::string& href, const std::string& base);

} // namespace HtmlMediaText

#endif
