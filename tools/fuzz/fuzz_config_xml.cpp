// libFuzzer target: the six configuration XML files. First byte: which file
// the rest is (corps, dod, massiveconfig, remindstring, signactivity,
// zonelist); the others are absent, as a missing file would be.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "XMLParser.h"
#include "config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kFiles[] = {"corps.xml", "dod.xml", "massiveconfig.xml",
                                         "remindstring.xml", "signactivity.xml", "zonelist.xml"};
    if (size < 1)
        return 0;
    const char* file = kFiles[data[0] % 6];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const unsigned long length = size - 1;
    config::init([&](Dod::XMLParser& parser, const char* name) -> const _xmlNode* {
        parser.final();
        if (!name || strcmp(name, file) != 0)
            return nullptr;
        parser.load_from_memory(text, length);
        return parser.root();
    });
    return 0;
}
