/*
 * Gives fuzz targets one private temporary folder, created on first use through a function-local
 * static and removed by that static's destructor at exit. Inputs can be written into it as plain
 * files or as files in the engine's writable folder. Two helpers replace font measuring with fixed
 * widths and count the buttons of a laid-out rich text.
 */
#include "FuzzSupport.h"

#include "CCFileUtils.h"
#include "CCMediaText.h"
#include "CCTextRaster.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kavfuzz {

namespace {

struct Scratch {
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavfuzz.XXXXXX").string();
        // mkdtemp replaces the X's in place; on failure path stays empty, and scratchDir aborts.
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~Scratch()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

} // namespace

const std::string& scratchDir()
{
    static Scratch scratch;
    if (scratch.path.empty())
        abort(); // no temporary folder: nothing can be fuzzed
    return scratch.path;
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = scratchDir() + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        abort();
    if (size)
        fwrite(data, 1, size, f);
    fclose(f);
    return path;
}

std::string writeWritable(const std::string& name, const uint8_t* data, size_t size)
{
    // The lambda runs once per process, so the writable path is set before the first write only.
    static const bool ready = [] {
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(scratchDir());
        return true;
    }();
    (void)ready;
    return writeScratch(name, data, size);
}

cocos2d::CCSize fixedTextSize(const std::string& text, const std::string&, float)
{
    float w = 0;
    for (char32_t c : cocos2d::TextRaster::decodeUtf8(text))
        w += c < 0x80 ? 10 : 20;
    return cocos2d::CCSize(w, text.empty() ? 0 : 24);
}

unsigned int mediaButtonCount(CCMediaText* text)
{
    unsigned int n = 0;
    // Each child is treated as a paragraph, and the entries of its event-node data are added up.
    for (unsigned int i = 0; i < text->getChildrenCount(); ++i)
        n += static_cast<CCMediaParagraph*>(text->getChildren()->objectAtIndex(i))->getEventNodeData().size();
    return n;
}

} // namespace kavfuzz
