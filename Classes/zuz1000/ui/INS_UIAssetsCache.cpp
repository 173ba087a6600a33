/*
 * Loads layout XML files into INS_UIAssets and caches them by file name. The root's first child
 * element holds the attribute sets, each stored under its attributeName. Its next sibling lists
 * textures in its comma-separated "image" attribute, and its children become sprite frames chosen
 * by a 1-based textureID. The number readers turn missing or unparseable values into 0, and
 * non-finite ones into 0 with a log line. t_currentFile holds the label of the file being parsed,
 * so those log lines can name it.
 */
#include "INS_UIAssetsCache.h"

#include <cmath>
#include <memory>

#include <tinyxml2.h>

#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "ToolsFun.h"

using namespace cocos2d;
using tinyxml2::XMLElement;

namespace {

// Numbers that are missing or do not parse read as 0; so do numbers that are
// not finite, which would otherwise place or size a widget nowhere.
float finiteFloat(const XMLElement* e, const char* name, const std::string& where)
{
    // Missing or unparseable values return 0 without a log line.
    float v = 0.0f;
    if (e->QueryFloatAttribute(name, &v) != tinyxml2::XML_SUCCESS)
        return 0.0f;
    // The log names the attribute set by its attributeName, or by its element name when it has
    // none.
    if (!std::isfinite(v)) {
        CCLog("layout %s: attribute %s of %s is not a finite number; read as 0", where.c_str(), name,
              e->Attribute("attributeName") ? e->Attribute("attributeName") : e->Name());
        return 0.0f;
    }
    return v;
}

int intAttribute(const XMLElement* e, const char* name)
{
    int v = 0;
    // A missing or unparseable int reads as 0, without a log line.
    if (e->QueryIntAttribute(name, &v) != tinyxml2::XML_SUCCESS)
        return 0;
    return v;
}

// Position and size are integers; a value that is not a finite number is
// reported, anything else that does not parse reads as 0 silently.
float integerAsFloat(const XMLElement* e, const char* name, const std::string& where)
{
    // Whatever the int reader accepts is used. Otherwise the result is always 0, and the float
    // parse below only decides whether to log.
    int v = 0;
    if (e->QueryIntAttribute(name, &v) == tinyxml2::XML_SUCCESS)
        return static_cast<float>(v);
    float f = 0.0f;
    if (e->QueryFloatAttribute(name, &f) == tinyxml2::XML_SUCCESS && !std::isfinite(f))
        CCLog("layout %s: attribute %s of %s is not a finite number; read as 0", where.c_str(), name,
              e->Attribute("attributeName") ? e->Attribute("attributeName") : e->Name());
    return 0.0f;
}

unsigned int unsignedAttribute(const XMLElement* e, const char* name)
{
    unsigned int v = 0;
    // Used for the packed colour; missing values read as 0.
    if (e->QueryUnsignedAttribute(name, &v) != tinyxml2::XML_SUCCESS)
        return 0;
    return v;
}

void copyText(const XMLElement* e, const char* name, std::string& out)
{
    // An absent attribute leaves the output unchanged, which is its default empty string.
    if (const char* v = e->Attribute(name))
        out = v;
}

// Owns the buffer from getFileData and frees it on every return path.
struct FileData {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    ~FileData() { delete[] bytes; }
};

// The file being parsed, for log lines from the attribute readers.
thread_local std::string t_currentFile;

} // namespace

INS_UIAssetsCache* INS_UIAssetsCache::sharedDirector()
{
    // Created on the first call and never deleted; C++ initialises a function-local static only
    // once.
    static INS_UIAssetsCache* cache = new INS_UIAssetsCache();
    return cache;
}

INS_UIAssets* INS_UIAssetsCache::getUIAssets(const std::string& file) const
{
    // Looks up without inserting; null when the file is not cached.
    auto it = m_assets.find(file);
    return it == m_assets.end() ? nullptr : it->second;
}

INS_UIAssets* INS_UIAssetsCache::createUIAssets(std::string dir, std::string file)
{
    // The cache key is the file name alone, so the same name under a different dir returns the
    // entry loaded first.
    if (INS_UIAssets* cached = getUIAssets(file))
        return cached;
    const std::string path = dir + "/" + file;
    FileData data;
    data.bytes = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &data.size);
    // An empty file is reported the same way as an unreadable one.
    if (!data.bytes || data.size == 0) {
        CCLog("layout %s: cannot be read", path.c_str());
        return nullptr;
    }
    // dir is used for the texture paths, and the full path labels the log lines.
    INS_UIAssets* assets = parseUIAssets(reinterpret_cast<const char*>(data.bytes), data.size, dir, path);
    // A failed parse is not cached, so a later call tries again.
    if (assets)
        addUIAssets(file, assets);
    return assets;
}

INS_UIAssets* INS_UIAssetsCache::parseUIAssets(const char* data, size_t size, const std::string& dir,
                                               const std::string& label)
{
    // The size is passed to Parse, so the buffer needs no terminating zero.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!data || doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        CCLog("layout %s: not an XML document", label.c_str());
        return nullptr;
    }
    // Only element order matters: the first child of the root is the layout and its next sibling
    // is the texture element, whatever they are named.
    XMLElement* root = doc.FirstChildElement();
    XMLElement* layout = root ? root->FirstChildElement() : nullptr;
    XMLElement* texture = layout ? layout->NextSiblingElement() : nullptr;
    if (!layout || !texture) {
        CCLog("layout %s: lacks the layout or texture element", label.c_str());
        return nullptr;
    }
    // Set before the maps are built so their log lines name the file, and cleared afterwards.
    t_currentFile = label;
    INS_UIAttributeMap* attributes = createUIAttributeMap(layout);
    INS_UISpriteFrameMap* frames = createUISpriteFrameMap(texture, dir);
    t_currentFile.clear();
    // The layout element's own x, y, width and height, read as integers with 0 for missing values.
    return INS_UIAssets::create(frames, attributes, intAttribute(layout, "x"), intAttribute(layout, "y"),
                                intAttribute(layout, "width"), intAttribute(layout, "height"));
}

void INS_UIAssetsCache::addUIAssets(std::string file, INS_UIAssets* assets)
{
    // The entry stored first for a file stays; a duplicate add is neither retained nor stored.
    if (!assets || m_assets.count(file))
        return;
    // The cache holds one reference, which removeUIAssets releases.
    assets->retain();
    m_assets.emplace(std::move(file), assets);
}

void INS_UIAssetsCache::removeUIAssets(std::string file)
{
    auto it = m_assets.find(file);
    if (it == m_assets.end())
        return;
    INS_UIAssets* assets = it->second;
    // The entry is erased before the release, so the map never holds a pointer that the release
    // may have freed.
    m_assets.erase(it);
    assets->release();
}

// Reads and parses the file again, without caching, and returns only the full texture paths.
std::vector<std::string> INS_UIAssetsCache::getTexturePathList(std::string dir, std::string file)
{
    std::vector<std::string> paths;
    const std::string path = dir + "/" + file;
    FileData data;
    data.bytes = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &data.size);
    if (!data.bytes || data.size == 0) {
        CCLog("layout %s: cannot be read", path.c_str());
        return paths;
    }
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(reinterpret_cast<const char*>(data.bytes), data.size) != tinyxml2::XML_SUCCESS) {
        CCLog("layout %s: not an XML document", path.c_str());
        return paths;
    }
    XMLElement* root = doc.FirstChildElement();
    XMLElement* layout = root ? root->FirstChildElement() : nullptr;
    XMLElement* texture = layout ? layout->NextSiblingElement() : nullptr;
    const char* images = texture ? texture->Attribute("image") : nullptr;
    if (!images) {
        CCLog("layout %s: no texture list", path.c_str());
        return paths;
    }
    std::vector<std::string> names;
    splitStr(images, ",", names);
    for (const std::string& name : names)
        if (!name.empty()) // an empty name is no texture to preload
            paths.push_back(dir + "/" + name);
    return paths;
}

INS_UIAttributeMap* INS_UIAssetsCache::createUIAttributeMap(XMLElement* layoutElement)
{
    INS_UIAttributeMap* map = INS_UIAttributeMap::create();
    if (!layoutElement)
        return map;
    for (XMLElement* e = layoutElement->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // When two sets share a key, the later one replaces the earlier through putUIAttribute.
        const char* key = e->Attribute("attributeName");
        if (!key) {
            CCLog("layout %s: an attribute set without attributeName is skipped (line %d)", t_currentFile.c_str(),
                  e->GetLineNum());
            continue;
        }
        map->putUIAttribute(key, createAttribute(e));
    }
    return map;
}

INS_UIAttribute INS_UIAssetsCache::createAttribute(XMLElement* e)
{
    INS_UIAttribute a;
    if (!e)
        return a;
    // Refers to the thread-local label so the readers' log lines name the file.
    const std::string& where = t_currentFile;
    a.kind = e->Name();
    copyText(e, "name", a.name);
    a.x = integerAsFloat(e, "x", where);
    a.y = integerAsFloat(e, "y", where);
    a.width = integerAsFloat(e, "width", where);
    a.height = integerAsFloat(e, "height", where);
    a.scaleX = finiteFloat(e, "scaleX", where);
    a.scaleY = finiteFloat(e, "scaleY", where);
    a.alpha = finiteFloat(e, "alpla", where);
    a.color = unsignedAttribute(e, "color");
    copyText(e, "assetsID", a.assetsID);
    copyText(e, "upStateAssetsID", a.upStateAssetsID);
    copyText(e, "downStateAssetsID", a.downStateAssetsID);
    copyText(e, "disabledStateAssetsID", a.disabledStateAssetsID);
    copyText(e, "selectedStateAssetsID", a.selectedStateAssetsID);
    copyText(e, "text", a.text);
    a.fontSize = intAttribute(e, "fontSize");
    copyText(e, "fontName", a.fontName);
    copyText(e, "textAlign", a.textAlign);
    a.charGap = finiteFloat(e, "charGap", where);
    // Only the exact value 1 marks the set as empty; a missing value means false.
    a.isEmpty = intAttribute(e, "isEmpty") == 1;
    // Only BigImage elements have their child elements read, recursively; children of other kinds
    // are ignored.
    if (a.kind == "BigImage")
        for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            a.children.push_back(createAttribute(c));
    return a;
}

INS_UISpriteFrameMap* INS_UIAssetsCache::createUISpriteFrameMap(XMLElement* textureElement, std::string dir)
{
    INS_UISpriteFrameMap* map = INS_UISpriteFrameMap::create();
    if (!textureElement)
        return map;
    // Without a list the frames are still walked, but the textureID check skips each one.
    const char* images = textureElement->Attribute("image");
    if (!images)
        CCLog("layout %s: texture element without an image list", t_currentFile.c_str());
    std::vector<std::string> names;
    if (images)
        splitStr(images, ",", names);
    std::vector<CCTexture2D*> textures;
    // An empty name keeps a null slot, so textures stays aligned with the list: textureID 1 always
    // means the first name, textureID 2 the second.
    for (const std::string& name : names)
        textures.push_back(name.empty() ? nullptr
                                        : CCTextureCache::sharedTextureCache()->addImage((dir + "/" + name).c_str()));
    // These geometry values are checked before a frame is made from them.
    static const char* const geometry[] = {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
                                           "originalHeight"};
    for (XMLElement* f = textureElement->FirstChildElement(); f; f = f->NextSiblingElement()) {
        const char* name = f->Attribute("name");
        if (!name) {
            CCLog("layout %s: a frame without a name is skipped (line %d)", t_currentFile.c_str(), f->GetLineNum());
            continue;
        }
        const int id = intAttribute(f, "textureID");
        // textureID is 1-based. A frame is skipped silently when the ID is 0 or missing, lies
        // beyond the list, or points at a texture that failed to load.
        if (id < 1 || static_cast<size_t>(id) > textures.size() || !textures[id - 1])
            continue;
        bool finite = true;
        for (const char* g : geometry) {
            float v = 0;
            // Only a value that is present, parses and is not finite rejects the frame; missing
            // values pass.
            if (f->QueryFloatAttribute(g, &v) == tinyxml2::XML_SUCCESS && !std::isfinite(v))
                finite = false;
        }
        if (!finite) {
            CCLog("layout %s: frame %s has a coordinate that is not a finite number; skipped", t_currentFile.c_str(),
                  name);
            continue;
        }
        // putSpriteFrame ignores a null frame and keeps the first frame for each name.
        map->putSpriteFrame(name, createSpriteFrame(textures[id - 1], f));
    }
    return map;
}
