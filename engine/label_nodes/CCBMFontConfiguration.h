#ifndef KAV_CCBMFONTCONFIGURATION_H
#define KAV_CCBMFONTCONFIGURATION_H

#include <cstdint>
#include <map>
#include <string>

#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

struct ccBMFontDef {
    unsigned int charID = 0;
    CCRect rect;
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
};

struct ccBMFontPadding {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A parsed text-format ".fnt" file (AngelCode BMFont).
class CCBMFontConfiguration : public CCObject {
public:
    static CCBMFontConfiguration* create(const char* fntFile);
    bool initWithFNTfile(const char* fntFile);
    // Parses the text of a font file; fntPath locates the page image.
    bool initWithString(const std::string& text, const std::string& fntPath);

    const ccBMFontDef* fontDef(unsigned int charID) const;
    int kerningAmount(unsigned int first, unsigned int second) const;
    int getCommonHeight() const { return m_nCommonHeight; }
    const std::string& getAtlasName() const { return m_sAtlasName; }
    void setAtlasName(const std::string& name) { m_sAtlasName = name; }
    const std::map<unsigned int, ccBMFontDef>& fontDefs() const { return m_fontDefs; }

private:
    std::map<unsigned int, ccBMFontDef> m_fontDefs;
    std::map<uint64_t, int> m_kerning;
    int m_nCommonHeight = 0;
    ccBMFontPadding m_tPadding;
    std::string m_sAtlasName;
};

// Shared configurations by file name; null (and a log line) when the file cannot be read.
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
void FNTConfigRemoveCache();

} // namespace cocos2d

#endif
