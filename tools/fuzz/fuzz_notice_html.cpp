// libFuzzer target: a web page read into rich-text markup (the desktop's web notice). Any
// bytes: the links are web addresses of printable ASCII, the page stays within its bounds,
// and the markup reads back into the rich text without a fault, with one link label per
// link and none from the page's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCLog.h"
#include "CCMediaText.h"
#include "FuzzSupport.h"
#include "HtmlMediaText.h"

using namespace cocos2d;

namespace {

bool g_malformed = false;

void onLog(const char* line)
{
    if (line != nullptr && std::strstr(line, "[CCMediaParagraph::pareseScript]") != nullptr)
        g_malformed = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCMediaText::setMeasurer(kavfuzz::fixedTextSize);
    const HtmlMediaText::Page page = HtmlMediaText::read(reinterpret_cast<const char*>(data), size,
                                                         "http://127.0.0.1:18080/notice/index.html");
    if (page.paragraphs > HtmlMediaText::kMaxParagraphs)
        abort();
    for (const std::string& link : page.links) {
        if (link.size() > HtmlMediaText::kMaxURLBytes ||
            (link.compare(0, 7, "http://") != 0 && link.compare(0, 8, "https://") != 0))
            abort();
        for (unsigned char c : link)
            if (c <= 0x20 || c >= 0x7F)
                abort();
    }

    g_malformed = false;
    CCLogSetHook(&onLog);
    CCMediaText* text = CCMediaText::create(CCSize(370, 100), 0);
    text->setMaxParagraphs(HtmlMediaText::kMaxParagraphs);
    text->setAutoGrow(true);
    text->pareseScript(page.script);
    CCLogSetHook(nullptr);
    if (g_malformed)
        abort(); // the page's text broke the markup
    if (text->getChildrenCount() != static_cast<unsigned int>(page.paragraphs) || kavfuzz::mediaButtonCount(text) != page.links.size())
        abort();

    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
