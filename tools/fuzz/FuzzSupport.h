// Helpers shared by the fuzz targets.
#ifndef KAV_FUZZ_SUPPORT_H
#define KAV_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCGeometry.h"

class CCMediaText;

namespace kavfuzz {

// A folder of this process's own, made on first use and removed at exit.
const std::string& scratchDir();
// Writes the input to scratchDir()/name (replacing it) and returns its path,
// for readers that only take a file.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);
// Makes scratchDir() the engine's writable folder (once) and writes the input
// there as name, for readers that look only in the writable folder.
std::string writeWritable(const std::string& name, const uint8_t* data, size_t size);

// A rich-text measurer of fixed widths (ASCII 10, anything else 20, lines 24): what is fuzzed
// is the layout, not FreeType.
cocos2d::CCSize fixedTextSize(const std::string& text, const std::string& font, float size);
// The buttons and links laid out in a rich text, over all its paragraphs.
unsigned int mediaButtonCount(CCMediaText* text);

} // namespace kavfuzz

#endif
