/*
 * Parses text-format bitmap font descriptions into per-character glyph rectangles and kerning
 * pairs, and shares parsed fonts through a cache keyed by name. initWithFNTfile reads the file
 * through CCFileUtils and hands the text to initWithString. That method splits each line with
 * pairsOf into a tag and key=value pairs, then reads the info, common, page, char and kerning
 * lines. FNTConfigLoadFile returns the cached object without adding a reference, so users take
 * their own. The cache's reference is dropped by FNTConfigRemoveCache, or when the static cache is
 * destroyed at exit.
 */
#include "CCBMFontConfiguration.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "CCFileUtils.h"
#include "CCLog.h"

namespace cocos2d {

namespace {

// Labels retain what they use; the cache's own references go at a purge and
// at exit.
struct ConfigCache {
    // Keyed by the name passed to FNTConfigLoadFile, not the resolved path; each entry holds one
    // reference.
    std::map<std::string, CCBMFontConfiguration*> entries;
    ~ConfigCache()
    {
        for (auto& kv : entries)
            kv.second->release();
    }
};

std::map<std::string, CCBMFontConfiguration*>& configCache()
{
    static ConfigCache cache;
    return cache.entries;
}

// key=value pairs of one line; quoted values may hold spaces.
std::map<std::string, std::string> pairsOf(const std::string& line, std::string& tag)
{
    std::map<std::string, std::string> out;
    size_t i = 0, n = line.size();
    while (i < n && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    // The tag is the first word of the line, after any leading blanks.
    size_t t = i;
    while (i < n && line[i] != ' ' && line[i] != '\t')
        ++i;
    tag = line.substr(t, i - t);
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t k = i;
        // A key ends at '=' or a space; a word with no '=' is skipped by the continue below.
        while (i < n && line[i] != '=' && line[i] != ' ')
            ++i;
        std::string key = line.substr(k, i - k);
        if (i >= n || line[i] != '=') {
            continue;
        }
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            // A quoted value runs to the next quote, or to the end of the line when none closes
            // it: face="My Font" gives key face and value My Font.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t v = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(v, i - v);
        }
        // A repeated key keeps its last value.
        out[key] = value;
    }
    return out;
}

int intOf(const std::map<std::string, std::string>& m, const char* key)
{
    auto it = m.find(key);
    // Absent keys and non-numeric values both read as 0.
    return it == m.end() ? 0 : std::atoi(it->second.c_str());
}

} // namespace

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile)
{
    CCBMFontConfiguration* c = new CCBMFontConfiguration();
    // Unlike FNTConfigLoadFile, this path does not put the object in the cache.
    return ccAutoreleaseIfInit(c, c->initWithFNTfile(fntFile));
}

bool CCBMFontConfiguration::initWithFNTfile(const char* fntFile)
{
    if (!fntFile || !*fntFile)
        return false;
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(full.c_str(), "rb", &size);
    if (!data || size == 0) {
        // delete[] still frees a non-null buffer of zero length.
        delete[] data;
        CCLog("[CCBMFontConfiguration::initWithFNTfile]cannot read %s", fntFile);
        return false;
    }
    std::string text(reinterpret_cast<char*>(data), size);
    delete[] data;
    // Text starting with BMF marks the binary variant, which this parser does not read.
    if (text.compare(0, 3, "BMF") == 0) {
        CCLog("[CCBMFontConfiguration::initWithFNTfile]binary font files are not supported: %s", fntFile);
        return false;
    }
    if (!initWithString(text, full)) {
        CCLog("[CCBMFontConfiguration::initWithFNTfile]bad font file %s", fntFile);
        return false;
    }
    return true;
}

bool CCBMFontConfiguration::initWithString(const std::string& text, const std::string& fntPath)
{
    // Cleared so that a second parse does not mix in glyphs, kerning or a page from the first.
    m_fontDefs.clear();
    m_kerning.clear();
    m_sAtlasName.clear();
    std::istringstream in(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        std::string tag;
        auto kv = pairsOf(line, tag);
        if (tag == "info") {
            auto it = kv.find("padding");
            // padding holds four comma-separated numbers in top, right, bottom, left order.
            if (it != kv.end())
                std::sscanf(it->second.c_str(), "%d,%d,%d,%d", &m_tPadding.top, &m_tPadding.right, &m_tPadding.bottom,
                            &m_tPadding.left);
        } else if (tag == "common") {
            m_nCommonHeight = intOf(kv, "lineHeight");
            sawCommon = true;
            // Only page 0 is read below; other pages are just logged here.
            if (intOf(kv, "pages") > 1)
                CCLog("[CCBMFontConfiguration]only one page is supported in %s", fntPath.c_str());
        } else if (tag == "page") {
            if (intOf(kv, "id") != 0)
                continue;
            std::string file = kv["file"];
            size_t slash = fntPath.find_last_of('/');
            // The page image is looked up beside the .fnt file: fntPath fonts/ui.fnt with
            // file=ui.png gives fonts/ui.png, and a path with no slash gives the bare file name.
            m_sAtlasName = (slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1)) + file;
        } else if (tag == "char") {
            ccBMFontDef def;
            def.charID = (unsigned int)intOf(kv, "id");
            def.rect = CCRect((float)intOf(kv, "x"), (float)intOf(kv, "y"), (float)intOf(kv, "width"),
                              (float)intOf(kv, "height"));
            def.xOffset = (short)intOf(kv, "xoffset");
            def.yOffset = (short)intOf(kv, "yoffset");
            def.xAdvance = (short)intOf(kv, "xadvance");
            // A negative width or height drops the character, and a repeated id replaces the
            // earlier definition.
            if (def.rect.size.width < 0 || def.rect.size.height < 0)
                continue;
            m_fontDefs[def.charID] = def;
        } else if (tag == "kerning") {
            // Both ids go into one 64-bit key with first in the high half: first=65, second=86
            // gives (65 << 32) | 86, the same key that kerningAmount builds.
            uint64_t key = ((uint64_t)(unsigned)intOf(kv, "first") << 32) | (unsigned)intOf(kv, "second");
            m_kerning[key] = intOf(kv, "amount");
        }
    }
    // Fails unless a common line appeared and page 0 named an image.
    return sawCommon && !m_sAtlasName.empty();
}

const ccBMFontDef* CCBMFontConfiguration::fontDef(unsigned int charID) const
{
    auto it = m_fontDefs.find(charID);
    // The pointer stays valid until the next parse of this object clears the map.
    return it == m_fontDefs.end() ? nullptr : &it->second;
}

int CCBMFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const
{
    auto it = m_kerning.find(((uint64_t)first << 32) | second);
    // Pairs without an entry kern by 0.
    return it == m_kerning.end() ? 0 : it->second;
}

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile)
{
    if (!fntFile)
        return nullptr;
    auto& cache = configCache();
    auto it = cache.find(fntFile);
    // A hit returns the shared object without taking a new reference.
    if (it != cache.end())
        return it->second;
    CCBMFontConfiguration* c = new CCBMFontConfiguration();
    if (!c->initWithFNTfile(fntFile)) {
        // The only reference, from new, is dropped. Failures are not cached, so a later call tries
        // the file again.
        c->release();
        return nullptr;
    }
    cache[fntFile] = c;
    return c;
}

void FNTConfigRemoveCache()
{
    // Labels that retained a configuration keep it; only the cache's references go.
    for (auto& kv : configCache())
        kv.second->release();
    configCache().clear();
}

} // namespace cocos2d
