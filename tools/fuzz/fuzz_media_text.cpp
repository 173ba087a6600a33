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
#include "FuzzSupport.h"

using namespace cocos2d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    CCMediaText::setMeasurer(kavfuzz::fixedTextSize);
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
    if (kavfuzz::mediaButtonCount(player) > 1)
        abort(); // escaped player text made a button of its own

    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
