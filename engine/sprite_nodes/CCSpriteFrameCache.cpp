/*
 * Keeps named sprite frames, each a rectangle of a texture, in one shared cache, and fills it from
 * plist sprite sheets parsed with tinyxml2. loadPlist turns the plist's top dict into key →
 * element maps, finds or loads the sheet's texture, then builds one frame per entry of "frames"
 * according to the metadata format number (0 to 3), skipping names already cached. Frames are
 * looked up by name or by an alias from format 3 sheets. The cache holds one reference to each
 * frame it stores and drops it on removal, so a frame whose count is 1 is referenced by nothing
 * else.
 */
#include "CCSpriteFrameCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <tinyxml2.h>

#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

namespace {

CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// "{{x,y},{w,h}}" / "{x,y}" → its first count numbers in order; missing ones are 0.
std::vector<float> numbersIn(const char* text, size_t count)
{
    // Scans for anything that can start a number and lets strtof read it, skipping braces and
    // commas. "{{2,4},{30,40}}" with count 4 gives 2, 4, 30, 40; "{5}" with count 2 gives 5, 0; a
    // null text gives all zeros.
    std::vector<float> out;
    const char* p = text ? text : "";
    while (*p && out.size() < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot that strtof cannot read is stepped over, so the loop always
            // advances.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    out.resize(count, 0);
    return out;
}

// A plist <dict> as key → value element.
std::map<std::string, const tinyxml2::XMLElement*> dictEntries(const tinyxml2::XMLElement* dict)
{
    std::map<std::string, const tinyxml2::XMLElement*> out;
    if (!dict)
        return out;
    // A plist dict alternates <key> and value elements: each key's next sibling element is its
    // value. A repeated key keeps the last value, and a key with no text is stored under the empty
    // string.
    for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0)
            continue;
        const tinyxml2::XMLElement* v = e->NextSiblingElement();
        if (v)
            out[e->GetText() ? e->GetText() : ""] = v;
    }
    return out;
}

const char* textOf(const std::map<std::string, const tinyxml2::XMLElement*>& d, const char* key)
{
    auto it = d.find(key);
    return it == d.end() ? nullptr : it->second->GetText();
}

float floatOf(const std::map<std::string, const tinyxml2::XMLElement*>& d, const char* key)
{
    const char* t = textOf(d, key);
    // A missing key reads as 0; text that is not a number also gives 0 from strtof.
    return t ? std::strtof(t, nullptr) : 0.0f;
}

bool boolOf(const std::map<std::string, const tinyxml2::XMLElement*>& d, const char* key)
{
    auto it = d.find(key);
    // Plist booleans are empty <true/> or <false/> elements, so the element's name is the value; a
    // missing key is false.
    return it != d.end() && std::strcmp(it->second->Name(), "true") == 0;
}

} // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_sharedSpriteFrameCache)
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    // Drops the shared pointer's reference, so the next sharedSpriteFrameCache call builds an
    // empty cache.
    if (s_sharedSpriteFrameCache)
        s_sharedSpriteFrameCache->release();
    s_sharedSpriteFrameCache = nullptr;
}

CCSpriteFrameCache::~CCSpriteFrameCache()
{
    removeSpriteFrames();
}

bool CCSpriteFrameCache::loadPlist(const std::string& plist, CCTexture2D* texture, const std::string& textureFile)
{
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist.c_str());
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(full.c_str()) != tinyxml2::XML_SUCCESS) {
        CCLog("[CCSpriteFrameCache::addSpriteFramesWithFile]cannot read %s", full.c_str());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    auto top = dictEntries(root ? root->FirstChildElement("dict") : nullptr);
    auto framesIt = top.find("frames");
    if (framesIt == top.end()) {
        CCLog("[CCSpriteFrameCache::addSpriteFramesWithFile]no frames in %s", full.c_str());
        return false;
    }
    auto meta = dictEntries(top.count("metadata") ? top["metadata"] : nullptr);
    // Without a metadata dict, or without its format key, the format reads as 0.
    int format = (int)floatOf(meta, "format");
    // Texture choice: a passed texture wins, then an explicit file name, then metadata
    // textureFileName taken relative to the plist's folder, then the plist name with its extension
    // swapped for ".png". For "ui/icons.plist" with textureFileName "icons.png", both fallbacks
    // give "ui/icons.png".
    if (!texture) {
        std::string texFile = textureFile;
        if (texFile.empty()) {
            const char* t = textOf(meta, "textureFileName");
            if (t) {
                size_t slash = plist.find_last_of('/');
                texFile = (slash == std::string::npos ? std::string() : plist.substr(0, slash + 1)) + t;
            } else {
                size_t dot = plist.find_last_of('.');
                texFile = plist.substr(0, dot) + ".png";
            }
        }
        texture = CCTextureCache::sharedTextureCache()->addImage(texFile.c_str());
        if (!texture) {
            CCLog("[CCSpriteFrameCache::addSpriteFramesWithFile]cannot load texture %s", texFile.c_str());
            return false;
        }
    }
    auto frames = dictEntries(framesIt->second);
    for (const auto& kv : frames) {
        // A name already cached keeps its existing frame, so of two sheets sharing a name the
        // first one loaded supplies the frame.
        if (m_frames.count(kv.first))
            continue;
        auto f = dictEntries(kv.second);
        CCSpriteFrame* frame = new CCSpriteFrame();
        if (format == 0) {
            float x = floatOf(f, "x"), y = floatOf(f, "y"), w = floatOf(f, "width"), h = floatOf(f, "height");
            float ox = floatOf(f, "offsetX"), oy = floatOf(f, "offsetY");
            // Original sizes are taken as absolute values, so a negative width or height in the
            // sheet still gives a positive size.
            float ow = std::abs(floatOf(f, "originalWidth")), oh = std::abs(floatOf(f, "originalHeight"));
            frame->initWithTexture(texture, CCRect(x, y, w, h), false, CCPoint(ox, oy), CCSize(ow, oh));
        } else if (format == 1 || format == 2) {
            std::vector<float> r = numbersIn(textOf(f, "frame"), 4);
            std::vector<float> o = numbersIn(textOf(f, "offset"), 2);
            std::vector<float> s = numbersIn(textOf(f, "sourceSize"), 2);
            bool rotated = format == 2 && boolOf(f, "rotated");
            frame->initWithTexture(texture, CCRect(r[0], r[1], r[2], r[3]), rotated, CCPoint(o[0], o[1]),
                                   CCSize(s[0], s[1]));
        } else if (format == 3) {
            std::vector<float> sz = numbersIn(textOf(f, "spriteSize"), 2);
            std::vector<float> o = numbersIn(textOf(f, "spriteOffset"), 2);
            std::vector<float> s = numbersIn(textOf(f, "spriteSourceSize"), 2);
            std::vector<float> r = numbersIn(textOf(f, "textureRect"), 4);
            bool rotated = boolOf(f, "textureRotated");
            frame->initWithTexture(texture, CCRect(r[0], r[1], sz[0], sz[1]), rotated, CCPoint(o[0], o[1]),
                                   CCSize(s[0], s[1]));
            auto aliases = f.find("aliases");
            // Each alias maps to this frame's name, not to the frame, so spriteFrameByName
            // resolves it through m_frames; an alias listed by several frames points at the last
            // one read.
            if (aliases != f.end())
                for (const tinyxml2::XMLElement* a = aliases->second->FirstChildElement("string"); a;
                     a = a->NextSiblingElement("string"))
                    if (a->GetText())
                        m_aliases[a->GetText()] = kv.first;
        } else {
            // The format is the same for every entry, so this fails on the first entry read and no
            // frame from this sheet is stored.
            CCLog("[CCSpriteFrameCache::addSpriteFramesWithFile]unsupported format %d in %s", format, full.c_str());
            frame->release();
            return false;
        }
        m_frames[kv.first] = frame;
    }
    return true;
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist)
{
    // Only this overload records the plist in m_loadedFiles, so a repeat call returns at once; the
    // other two overloads parse the file every time, though existing names are still skipped.
    if (!plist || m_loadedFiles.count(plist))
        return;
    // The name is recorded only after a successful load, so a failed plist is tried again next
    // time.
    if (loadPlist(plist, nullptr, std::string()))
        m_loadedFiles.insert(plist);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    if (!plist)
        return;
    loadPlist(plist, nullptr, textureFileName ? textureFileName : "");
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture)
{
    if (!plist)
        return;
    loadPlist(plist, texture, std::string());
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* frameName)
{
    if (!frame || !frameName)
        return;
    // Retained before the old frame is released, so passing the frame already stored under this
    // name keeps it alive. Unlike loading, this replaces an existing frame of the same name.
    frame->retain();
    auto it = m_frames.find(frameName);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames[frameName] = frame;
    }
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (!name)
        return nullptr;
    auto it = m_frames.find(name);
    if (it != m_frames.end())
        return it->second;
    // Frame names take precedence over aliases; an alias whose frame has been removed also ends in
    // the miss below.
    auto a = m_aliases.find(name);
    if (a != m_aliases.end()) {
        it = m_frames.find(a->second);
        if (it != m_frames.end())
            return it->second;
    }
    CCLog("[CCSpriteFrameCache::spriteFrameByName]frame '%s' not found", name);
    return nullptr;
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name)
{
    if (!name)
        return;
    // An alias is resolved to its frame name and that one alias entry erased; other aliases for
    // the same frame remain and then resolve to nothing.
    std::string key = name;
    auto a = m_aliases.find(key);
    if (a != m_aliases.end()) {
        key = a->second;
        m_aliases.erase(a);
    }
    auto it = m_frames.find(key);
    if (it != m_frames.end()) {
        it->second->release();
        m_frames.erase(it);
    }
    // Forgetting loaded files lets addSpriteFramesWithFile(plist) read a sheet again and restore
    // removed frames; names still cached are kept as they are.
    m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeSpriteFrames()
{
    for (auto& kv : m_frames)
        kv.second->release();
    m_frames.clear();
    m_aliases.clear();
    m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames()
{
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 means only the cache holds the frame. erase returns the next iterator, so
        // removal does not invalidate the loop.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture)
{
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // Matches on the texture pointer alone.
        if (it->second->getTexture() == texture) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace cocos2d
