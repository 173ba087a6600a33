// libFuzzer target: a BMFont text description (.fnt).
#include <cstddef>
#include <cstdint>
#include <string>

#include "CCBMFontConfiguration.h"

using namespace cocos2d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCBMFontConfiguration* config = new CCBMFontConfiguration();
    // The input is parsed as the font's text, with the path only naming it; the glyph and kerning
    // lookups run only after a successful parse.
    if (config->initWithString(std::string(reinterpret_cast<const char*>(data), size), "fonts/fuzz.fnt")) {
        config->fontDef('0');
        config->kerningAmount('0', '1');
    }
    // Released whether or not parsing succeeded, balancing the single reference that new gave it.
    config->release();
    return 0;
}
