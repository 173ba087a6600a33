/*
 * Parses animation files from XML into per-animation assets and keeps the parsed files in a
 * process-wide cache. INS_AnimationAssetsCache maps a file name to an INS_AnimationAssetsMap. The
 * map first loads the root's listed images as textures and records their IDs in load order, then
 * builds one INS_AnimationAssets for each named animation element. Each assets object turns its
 * frame elements into sprite frames (anim type 0) or retained node trees (any other type). It also
 * records a rectangle per frame, frame names and four named points. Texture IDs are resolved to
 * engine textures on each lookup, and the map's destructor unregisters the IDs it loaded.
 */
#include "INS_AnimationAssets.h"

#include "AnimationSupport.h"
#include "INS_Texture2D.h"
#include "ToolsFun.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>

using namespace cocos2d;

namespace zuz1000
{

namespace
{

// Each name is read as an attribute of the animation element; parse stores every one, falling back
// to the centre, so a parsed element always yields all four.
const char* const kPointNames[] = {"mc_gravityPoint", "mc_centerPoint", "mc_shootPoint", "mc_headPoint"};

// Bone trees nest a few levels; anything deeper is a broken file, not art.
const int kMaxBoneDepth = 64;

}

// Counts element children only; tinyxml2's FirstChildElement and NextSiblingElement step over text
// and comments, so these are the frames parse later walks.
int getXMLElementsCount(tinyxml2::XMLElement* element)
{
    int count = 0;
    if (element != nullptr)
        for (tinyxml2::XMLElement* e = element->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
            ++count;
    return count;
}

// Steps index siblings forward; once e becomes null the loop stops, so any index at or past the
// count returns null.
tinyxml2::XMLElement* getXMLElementAt(tinyxml2::XMLElement* element, int index)
{
    if (element == nullptr || index < 0)
        return nullptr;
    tinyxml2::XMLElement* e = element->FirstChildElement();
    for (int i = 0; e != nullptr && i < index; ++i)
        e = e->NextSiblingElement();
    return e;
}

// ---------------------------------------------------------------- INS_AnimationAssets

INS_AnimationAssets::INS_AnimationAssets()
    : m_width(0), m_height(0), m_totalFrames(0), m_animType(0)
{
}

// Each stored frame and tree was retained once while parsing; this pairs with that retain.
INS_AnimationAssets::~INS_AnimationAssets()
{
    for (auto& entry : m_spriteFrames)
        entry.second->release();
    for (auto& entry : m_nodeFrames)
    {
        // A tree may still hang under the sprite of a player that showed it last.
        entry.second->removeFromParentAndCleanup(false);
        entry.second->release();
    }
}

// The IDs are copied into the object before parse because getOriginalTextureAt indexes this copy
// while the frames are built.
INS_AnimationAssets* INS_AnimationAssets::create(tinyxml2::XMLElement* element,
                                                 const std::vector<unsigned long long>& textureIds)
{
    INS_AnimationAssets* assets = new INS_AnimationAssets();
    assets->m_textureIds = textureIds;
    assets->parse(element);
    assets->autorelease();
    return assets;
}

// A null element leaves the constructor's zeros and empty maps, so every named point later falls
// back to the centre (0, 0).
void INS_AnimationAssets::parse(tinyxml2::XMLElement* element)
{
    if (element == nullptr)
        return;
    m_name = xmlText(element, "name");
    m_width = xmlFloat(element, "width");
    m_height = xmlFloat(element, "height");
    m_animType = xmlInt(element, "animType");
    // Every child counts as a frame, key frame or not, so frame indices run from 0 to
    // m_totalFrames - 1 in document order.
    m_totalFrames = getXMLElementsCount(element);

    // Only type 0 is a frame animation; every other value, unknown ones included, is parsed as
    // bones.
    if (m_animType == 0)
        parseFrameAnimation(element);
    else
        parseBoneAnimation(element);

    for (const char* name : kPointNames)
    {
        // The default is the frame centre: width 100 and height 60 give (50, 30).
        CCPoint point(m_width * 0.5f, m_height * 0.5f);
        if (const char* text = element->Attribute(name))
        {
            CCPoint read = CCPointFromString(text);
            // Truncation goes toward zero, so "{12.7,-3.9}" is stored as (12, -3).
            point = CCPoint(std::trunc(read.x), std::trunc(read.y));
        }
        m_points[name] = point;
    }
}

void INS_AnimationAssets::parseFrameAnimation(tinyxml2::XMLElement* element)
{
    // i counts every child, so rectangle and sprite frame keys match the frame's position while
    // names map to i + 1.
    int i = 0;
    for (tinyxml2::XMLElement* frame = element->FirstChildElement(); frame != nullptr;
         frame = frame->NextSiblingElement(), ++i)
    {
        // A later frame with the same name overwrites the earlier number.
        if (const char* name = frame->Attribute("frameName"))
            m_frameNames[name] = i + 1;
        const char* keyFrame = frame->Attribute("isKeyFrame");
        // Only the exact text "true" marks a key frame. A key frame whose texture is missing
        // stores no sprite frame, so getSpriteFrameAt returns null for it, as it does for other
        // frames.
        if (keyFrame != nullptr && strcmp(keyFrame, "true") == 0)
        {
            // textureID counts from 1, so the default 0 gives -1, which getOriginalTextureAt
            // rejects; widening before subtracting keeps INT_MIN from overflowing.
            const long long index = static_cast<long long>(xmlInt(frame, "textureID", 0)) - 1;
            CCTexture2D* texture = getOriginalTextureAt(index);
            if (texture != nullptr)
            {
                CCSpriteFrame* spriteFrame = createSpriteFrame(texture, frame);
                // Retained so the frame outlives the autorelease pool; the destructor releases it.
                spriteFrame->retain();
                m_spriteFrames[i] = spriteFrame;
            }
            else
            {
                CCLog("[createSpriteFrameWithXML]original texture has not found, index=%lld", index);
            }
        }
        // The file's top-down offset becomes a bottom-left origin: originalHeight 100, height 40
        // and offsetY 10 give y = 100 - 40 - 10 = 50. A rectangle is stored for every frame.
        const float height = xmlFloat(frame, "height");
        m_frameRects[i] = CCRect(xmlFloat(frame, "offsetX"),
                                 xmlFloat(frame, "originalHeight") - height - xmlFloat(frame, "offsetY"),
                                 xmlFloat(frame, "width"), height);
    }
}

void INS_AnimationAssets::parseBoneAnimation(tinyxml2::XMLElement* element)
{
    int i = 0;
    for (tinyxml2::XMLElement* frame = element->FirstChildElement(); frame != nullptr;
         frame = frame->NextSiblingElement(), ++i)
    {
        const float width = xmlFloat(frame, "width");
        const float height = xmlFloat(frame, "height");
        // A frame that is not a key frame keeps the last tree; nothing of it is built.
        if (xmlInt(frame, "keyFrame") != 0)
        {
            // Each key frame gets its own root, and the frame's top-level bone elements start at
            // depth 1.
            CCNode* root = CCNode::create();
            for (tinyxml2::XMLElement* child = frame->FirstChildElement(); child != nullptr;
                 child = child->NextSiblingElement())
                buildBoneNode(child, root, 1);
            root->setContentSize(CCSize(width, height));
            // Retained here; the destructor detaches the root from any parent a player gave it
            // before releasing it.
            root->retain();
            m_nodeFrames[i] = root;
        }
        if (const char* name = frame->Attribute("frameName"))
            m_frameNames[name] = i + 1;
        // Both offsets are negated: offsetX 12 and offsetY -5 give the origin (-12, 5).
        m_frameRects[i] = CCRect(-xmlFloat(frame, "offsetX"), -xmlFloat(frame, "offsetY"), width, height);
    }
}

void INS_AnimationAssets::buildBoneNode(tinyxml2::XMLElement* element, CCNode* parent, int depth)
{
    // The element and its whole subtree are skipped, which bounds the recursion.
    if (depth > kMaxBoneDepth)
    {
        CCLog("[INS_AnimationAssets]%s: bone nodes nested deeper than %d are left out", m_name.c_str(),
              kMaxBoneDepth);
        return;
    }
    const char* kind = element->Name();
    CCNode* node = nullptr;
    // An element without "al" is fully opaque (255).
    GLubyte opacity = element->Attribute("al") != nullptr ? opacityOf(xmlFloat(element, "al", 1.0f)) : 255;
    // "n" elements become plain containers and "i" elements become image sprites; any other tag is
    // dropped together with its children.
    if (strcmp(kind, "n") == 0)
    {
        CCNodeRGBA* container = CCNodeRGBA::create();
        container->setOpacity(opacity);
        node = container;
    }
    else if (strcmp(kind, "i") == 0)
    {
        // tID counts from 1 and defaults to 1, so an image without tID uses the first texture.
        const long long index = static_cast<long long>(xmlInt(element, "tID", 1)) - 1;
        CCTexture2D* texture = getOriginalTextureAt(index);
        CCSpriteFrame* frame = createSpriteFrame(
            texture, xmlFloat(element, "x"), xmlFloat(element, "y"), xmlFloat(element, "w"), xmlFloat(element, "h"),
            xmlFloat(element, "oX"), xmlFloat(element, "oY"), xmlFloat(element, "oW"), xmlFloat(element, "oH"),
            xmlInt(element, "ir") == 1);
        CCSprite* sprite = nullptr;
        if (frame != nullptr)
        {
            sprite = CCSprite::createWithSpriteFrame(frame);
        }
        else
        {
            // Kept as an empty piece so that its children still stand where they should.
            CCLog("[INS_AnimationAssets]%s: bone image names no loaded image, index=%lld", m_name.c_str(), index);
            sprite = CCSprite::create();
        }
        // Only the exact value "add" switches to additive blending (GL_ONE, GL_ONE); every other
        // value keeps the sprite's default.
        if (xmlText(element, "bM") == "add")
        {
            ccBlendFunc additive = {GL_ONE, GL_ONE};
            sprite->setBlendFunc(additive);
        }
        sprite->setFlipY(true);
        sprite->setOpacity(opacity);
        node = sprite;
    }
    else
    {
        return;
    }
    // The anchor at the origin lets the element's matrix alone place the node; a and d fall back
    // to 1 so a bare element keeps its scale.
    node->setAnchorPoint(CCPointZero);
    node->setAdditionalTransform(CCAffineTransformMake(xmlFloat(element, "a", 1.0f), xmlFloat(element, "b"),
                                                       xmlFloat(element, "c"), xmlFloat(element, "d", 1.0f),
                                                       xmlFloat(element, "tx"), xmlFloat(element, "ty")));
    // The node is attached before its children are built, so they hang beneath it.
    parent->addChild(node);
    for (tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        buildBoneNode(child, node, depth + 1);
}

int INS_AnimationAssets::getFrameIndexByName(const std::string& name) const
{
    auto it = m_frameNames.find(name);
    // Names are numbered from 1, so 0 never collides with a real frame.
    return it == m_frameNames.end() ? 0 : it->second;
}

CCPoint INS_AnimationAssets::getPointByName(const std::string& name, int flipType) const
{
    auto it = m_points.find(name);
    // An unknown name gives the same centre that parse uses as its default.
    CCPoint point = it != m_points.end() ? it->second : CCPoint(m_width * 0.5f, m_height * 0.5f);
    // The point mirrors across the width, so width 100 and x 30 give 70; any flipType other than 1
    // leaves the point as stored.
    if (flipType == 1)
        point.x = m_width - point.x;
    return point;
}

// Keys are frame positions from 0, as parse stored them.
CCRect INS_AnimationAssets::getSpriteRectAt(int index) const
{
    auto it = m_frameRects.find(index);
    return it == m_frameRects.end() ? CCRect(0, 0, 0, 0) : it->second;
}

CCSpriteFrame* INS_AnimationAssets::getSpriteFrameAt(int index) const
{
    auto it = m_spriteFrames.find(index);
    return it == m_spriteFrames.end() ? nullptr : it->second;
}

CCNode* INS_AnimationAssets::getAnimNodeAt(int index) const
{
    auto it = m_nodeFrames.find(index);
    return it == m_nodeFrames.end() ? nullptr : it->second;
}

CCTexture2D* INS_AnimationAssets::getOriginalTextureAt(long long index) const
{
    // The index is the file's number minus one; negative indices and those past the texture list
    // give null.
    if (index < 0 || index >= static_cast<long long>(m_textureIds.size()))
        return nullptr;
    // The texture is looked up by ID on every call, so once the ID leaves the registry, later
    // calls return null.
    INS_Texture2D* texture = INS_Texture2D::getTextureByID(m_textureIds[static_cast<size_t>(index)]);
    return texture != nullptr ? texture->getTexture2D() : nullptr;
}

// ---------------------------------------------------------------- INS_AnimationAssetsMap

INS_AnimationAssetsMap::INS_AnimationAssetsMap() : m_loaded(false)
{
}

INS_AnimationAssetsMap::~INS_AnimationAssetsMap()
{
    // Each animation here was retained once by putAssets; every texture ID that parse recorded is
    // then unregistered.
    for (auto& entry : m_assets)
        entry.second->release();
    for (unsigned long long id : m_textureIds)
        INS_Texture2D::removeTextureByID(id);
}

INS_AnimationAssetsMap* INS_AnimationAssetsMap::create(const std::string& folder, const std::string& file)
{
    INS_AnimationAssetsMap* map = new INS_AnimationAssetsMap();
    // The map is autoreleased before parsing, so an unreadable file still yields a pooled, empty
    // map.
    map->autorelease();
    const std::string path = folder + "/" + file;
    tinyxml2::XMLDocument doc;
    // When the file fails to load, parse never runs and m_loaded stays false.
    if (loadXmlFile(path, doc))
        map->parse(folder, path, doc);
    return map;
}

INS_AnimationAssetsMap* INS_AnimationAssetsMap::createWithData(const std::string& folder, const std::string& name,
                                                               const char* data, size_t size)
{
    INS_AnimationAssetsMap* map = new INS_AnimationAssetsMap();
    map->autorelease();
    tinyxml2::XMLDocument doc;
    if (parseXmlText(name, data, size, doc))
        map->parse(folder, name, doc);
    return map;
}

void INS_AnimationAssetsMap::parse(const std::string& folder, const std::string& name, tinyxml2::XMLDocument& doc)
{
    tinyxml2::XMLElement* root = doc.FirstChildElement();
    // The root's "image" attribute lists image files, comma separated, relative to the folder.
    const char* images = root->Attribute("image");
    if (images == nullptr)
    {
        CCLog("[INS_AnimationAssetsMap]%s: the root has no image list", name.c_str());
        return;
    }
    std::vector<std::string> names;
    splitStr(images, ",", names);
    // Example: with "a.png,b.png,c.png" where b fails to load, c takes index 1. A textureID of 2
    // then finds c, and a textureID of 3 finds nothing.
    for (const std::string& image : names)
    {
        // An image that does not load takes no number: the later ones move down.
        INS_Texture2D* texture = INS_Texture2D::createINSTexture(folder + "/" + image);
        if (texture == nullptr)
        {
            CCLog("[INS_AnimationAssetsMap]%s: image %s not loaded", name.c_str(), image.c_str());
            continue;
        }
        // The texture object is retained so it stays alive; animations store only its ID and
        // resolve it later.
        texture->retain();
        m_textureIds.push_back(texture->getID());
    }
    // Each root child is one animation; because all images load first, every animation sees the
    // full texture list.
    for (tinyxml2::XMLElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        const char* animName = element->Attribute("name");
        if (animName == nullptr)
        {
            CCLog("[INS_AnimationAssetsMap]%s: an animation without a name is left out", name.c_str());
            continue;
        }
        // Two animations of one name: the first is kept, so the second is not built.
        if (m_assets.count(animName) != 0)
            continue;
        putAssets(animName, INS_AnimationAssets::create(element, m_textureIds));
    }
    // The flag is set even when some images failed or no animation was kept; only an unreadable
    // file or a missing image list leaves it false.
    m_loaded = true;
}

void INS_AnimationAssetsMap::putAssets(const std::string& name, INS_AnimationAssets* assets)
{
    // Null or an existing name is ignored, so the first stored animation wins; each stored one is
    // retained once and released by the destructor.
    if (assets == nullptr || m_assets.count(name) != 0)
        return;
    assets->retain();
    m_assets[name] = assets;
}

INS_AnimationAssets* INS_AnimationAssetsMap::getAssets(const std::string& name) const
{
    auto it = m_assets.find(name);
    return it == m_assets.end() ? nullptr : it->second;
}

std::vector<std::string> INS_AnimationAssetsMap::getAssetsNames() const
{
    std::vector<std::string> names;
    // Names come out in std::map order, sorted by string.
    for (const auto& entry : m_assets)
        names.push_back(entry.first);
    return names;
}

// ---------------------------------------------------------------- INS_AnimationAssetsCache

INS_AnimationAssetsCache* INS_AnimationAssetsCache::sharedDirector()
{
    // The function-local static is created on the first call; later calls return the same object.
    static INS_AnimationAssetsCache* s_cache = new INS_AnimationAssetsCache();
    return s_cache;
}

INS_AnimationAssetsCache::~INS_AnimationAssetsCache()
{
    for (auto& entry : m_maps)
        entry.second->release();
}

INS_AnimationAssetsMap* INS_AnimationAssetsCache::createAnimationAssetsMap(const std::string& folder,
                                                                           const std::string& file)
{
    // The lookup uses the file name only, so a second call with another folder but the same file
    // returns the first map.
    auto it = m_maps.find(file);
    if (it != m_maps.end())
        return it->second;
    INS_AnimationAssetsMap* map = INS_AnimationAssetsMap::create(folder, file);
    // Unloaded maps are not cached, so the next call tries the file again.
    if (map->isLoaded())
        pushAnimationAssetsMap(file, map);
    return map;
}

INS_AnimationAssetsMap* INS_AnimationAssetsCache::getAnimationAssetsMap(const std::string& file) const
{
    auto it = m_maps.find(file);
    return it == m_maps.end() ? nullptr : it->second;
}

INS_AnimationAssets* INS_AnimationAssetsCache::getAnimationAssets(const std::string& folder,
                                                                 const std::string& file,
                                                                 const std::string& name)
{
    // create always returns a map, so null here means only that the name is unknown.
    return createAnimationAssetsMap(folder, file)->getAssets(name);
}

void INS_AnimationAssetsCache::pushAnimationAssetsMap(const std::string& file, INS_AnimationAssetsMap* map)
{
    if (map == nullptr || m_maps.count(file) != 0)
        return;
    // The cache takes one retain per file; removeAssets gives it back.
    map->retain();
    m_maps[file] = map;
}

void INS_AnimationAssetsCache::removeAssets(const std::string& file)
{
    auto it = m_maps.find(file);
    if (it == m_maps.end())
        return;
    INS_AnimationAssetsMap* map = it->second;
    // The entry is erased before release, so the cache no longer points at the map even if release
    // destroys it and its textures.
    m_maps.erase(it);
    map->release();
}

}
