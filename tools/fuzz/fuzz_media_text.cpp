// libFuzzer target: rich-text markup (paragraph split, the XML reader's recovery, text runs,
// row breaking over any bytes, buttons). First byte: the text's width (1 to 256) and bit 0 of
// the second its alignment; the rest is the markup. The same bytes, escaped as a player's text,
// must come out as text alone: no button.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCMediaText.h"
#include "CCTextRaster.h"

using namespace cocos2d;

namespace {

// Fixed widths keep each run cheap; what is fuzzed is the layout, not FreeType.
CCSize measure(const std::string& text, const std::string&, float)
{
    float w = 0;
    for (char32_t c : TextRaster::decodeUtf8(text))
        w += c < 0x80 ? 10 : 20;
    return CCSize(w, text.empty() ? 0 : 24);
}

unsigned int buttonCount(CCMediaText* text)
{
    unsigned int n = 0;
    for (unsigned int i = 0; i < text->getChildrenCount(); ++i)
        n += static_cast<CCMediaParagraph*>(text->getChildren()->objectAtIndex(i))->getEventNodeData().size();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    CCMediaText::setMeasurer(measure);
    const float width = (float)data[0] + 1;
    const int alignment = data[1] & 1;
    const std::string markup(reinterpret_cast<const char*>(data + 2), size - 2);

    CCMediaText* text = CCMediaText::create(CCSize(width, 100), alignment);
    text->setAutoGrow((data[1] & 2) != 0);
    text->pareseScript(markup);
    text->layOut();

    CCMediaText* player = CCMediaText::create(CCSize(width, 100), alignment);
    player->pareseScript("<p><text>" + CCMediaText::escapeText(markup) + "</text><linkLabel text='" +
                         CCMediaText::escapeText(markup) + "'/></p>");
    if (buttonCount(player) > 1)
        abort(); // escaped player text made a button of its own

    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
