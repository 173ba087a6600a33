/*
 * Declares the shared sprite frame cache; the constructor and destructor are private, so instances
 * come only from sharedSpriteFrameCache and end through release.
 */
#ifndef KAV_CCSPRITEFRAMECACHE_H
#define KAV_CCSPRITEFRAMECACHE_H

#include <map>
#include <set>
#include <string>

#include "CCObject.h"

namespace cocos2d {

class CCSpriteFrame;
class CCTexture2D;

// Sprite frames by name. Sheets are read from ".plist" files (formats 0 to 3).
class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    void addSpriteFramesWithFile(const char* plist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
    void addSpriteFrame(CCSpriteFrame* frame, const char* frameName);
    CCSpriteFrame* spriteFrameByName(const char* name);
    void removeSpriteFrameByName(const char* name);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

private:
    CCSpriteFrameCache() = default;
    virtual ~CCSpriteFrameCache();
    bool loadPlist(const std::string& plist, CCTexture2D* texture, const std::string& textureFile);

    // Frame name → frame; the cache owns one reference to each.
    std::map<std::string, CCSpriteFrame*> m_frames;
    // Alias → frame name, filled from format 3 sheets.
    std::map<std::string, std::string> m_aliases;
    // Plists loaded through the one-argument addSpriteFramesWithFile; cleared when frames are
    // removed by name, all at once, or as unused.
    std::set<std::string> m_loadedFiles;
};

} // namespace cocos2d

#endif
