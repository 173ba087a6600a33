/*
 * Keeps one shared map from resolved file path to texture, holding one reference per entry and
 * releasing it when an entry is removed or replaced, or when the cache is destroyed. Each add
 * resolves the caller's path through the shared file utilities first and treats an empty result as
 * failure, so no entry is ever stored under an empty key. Image files are decoded into a CCImage
 * and turned into a texture, paths containing ".pvr" go to the PVR loader, and ".pkm" goes to the
 * ETC stub. A lookup that hits returns the cached texture without adding a reference.
 */
#include "CCTextureCache.h"

#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCRenderUtils.h"
#include "CCTexturePVR.h"

namespace cocos2d {

namespace {
// Created lazily by sharedTextureCache and reset to null by purgeSharedTextureCache, so a later
// call builds a fresh, empty cache.
CCTextureCache* s_sharedTextureCache = nullptr;

// The texture cached under full, else a new one named path, made by init and cached
// (the cache holds the creation reference).
template <class Init>
CCTexture2D* findOrAdd(std::map<std::string, CCTexture2D*>& textures, const std::string& full, const char* path,
                       Init init)
{
    // A hit skips init, so a second load of the same path never reads the file again.
    auto it = textures.find(full);
    if (it != textures.end())
        return it->second;
    CCTexture2D* texture = new CCTexture2D(path);
    // A failed init releases the new texture's only reference, and nothing is cached.
    if (!init(texture)) {
        texture->release();
        return nullptr;
    }
    textures[full] = texture;
    return texture;
}

// The image file at a resolved path, decoded; null when it cannot be read.
CCImage* imageAt(const std::string& full)
{
    CCImage* image = new CCImage();
    // The decoder is told the format picked from the path text, not from the file contents.
    if (!image->initWithImageFile(full.c_str(), CCTextureCache::formatForPath(full))) {
        image->release();
        return nullptr;
    }
    return image;
}

// A new texture named path from image, cached under full in place of any earlier one.
CCTexture2D* storeImage(std::map<std::string, CCTexture2D*>& textures, const std::string& full, const char* path,
                        CCImage* image)
{
    CCTexture2D* texture = new CCTexture2D(path);
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    auto it = textures.find(full);
    if (it != textures.end()) {
        // Replacing releases the earlier texture's cache reference; other holders keep it alive,
        // but it can no longer be found by path.
        it->second->release();
        it->second = texture;
    } else {
        textures[full] = texture;
    }
    return texture; // the cache holds the creation reference
}
} // namespace

CCTextureCache* CCTextureCache::sharedTextureCache()
{
    if (!s_sharedTextureCache)
        s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache()
{
    if (s_sharedTextureCache)
        s_sharedTextureCache->release();
    s_sharedTextureCache = nullptr;
}

CCTextureCache::~CCTextureCache()
{
    removeAllTextures();
}

std::string CCTextureCache::fullPath(const char* path) const
{
    // Null and empty paths give an empty string, which every caller treats as not found.
    if (!path || !*path)
        return std::string();
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

CCImage::EImageFormat CCTextureCache::formatForPath(const std::string& full)
{
    std::string lower = renderutils::lowerCase(full);
    // These are substring tests checked in order, so the first hit wins: "a.png.jpg" gives PNG,
    // and ".tiff" is caught by ".tif".
    if (lower.find(".png") != std::string::npos)
        return CCImage::kFmtPng;
    if (lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos)
        return CCImage::kFmtJpg;
    if (lower.find(".tif") != std::string::npos)
        return CCImage::kFmtTiff;
    if (lower.find(".webp") != std::string::npos)
        return CCImage::kFmtWebp;
    return CCImage::kFmtUnKnown;
}

CCImage* CCTextureCache::createImage(const char* path)
{
    if (!path || !*path)
        return nullptr;
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    // Resolves and decodes only, leaving the cache untouched, so the image can be handed to
    // addImageWithData later.
    return full.empty() ? nullptr : imageAt(full);
}

CCTexture2D* CCTextureCache::addImageWithData(const char* path, CCImage* image)
{
    if (!image || !path)
        return nullptr;
    std::string full = fullPath(path);
    if (full.empty())
        return nullptr;
    // Unlike addImage there is no lookup first, so an existing entry for the path is replaced.
    return storeImage(m_textures, full, path, image);
}

CCTexture2D* CCTextureCache::addImage(const char* path)
{
    std::string full = fullPath(path);
    if (full.empty())
        return nullptr;
    auto it = m_textures.find(full);
    if (it != m_textures.end())
        return it->second;
    std::string lower = renderutils::lowerCase(full);
    // The cache lookup runs before this dispatch, so a cached PVR path never reaches addPVRImage;
    // ".pvr" anywhere counts, as in "hero.pvr.ccz".
    if (lower.find(".pvr") != std::string::npos)
        return addPVRImage(path);
    if (lower.find(".pkm") != std::string::npos)
        return addETCImage(path);
    // The path is resolved once here; the image and the entry take the result.
    CCImage* image = imageAt(full);
    if (!image) {
        CCLog("[CCTextureCache::addImage]cannot load %s", path);
        return nullptr;
    }
    CCTexture2D* texture = storeImage(m_textures, full, path, image);
    // Drops the decode reference; the texture keeps the image itself only while it waits for a GL
    // context.
    image->release();
    return texture;
}

bool CCTextureCache::readPVRData(const char* path, unsigned char*& data, int& size)
{
    return CCTexturePVR::readPVRData(path, data, size);
}

CCTexture2D* CCTextureCache::addPVRImageWithData(const char* path, unsigned char* data, int size)
{
    std::string full = fullPath(path);
    if (full.empty())
        return nullptr;
    return findOrAdd(m_textures, full, path, [&](CCTexture2D* texture) {
        if (!texture->initWithPVRFileData(data, size))
            return false;
        // A caller on the loading path gets one more reference, held until the pool drains.
        texture->retain();
        texture->autorelease();
        return true;
    });
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path)
{
    std::string full = fullPath(path);
    if (full.empty())
        return nullptr;
    return findOrAdd(m_textures, full, path, [&](CCTexture2D* texture) {
        if (texture->initWithPVRFile(full.c_str()))
            return true;
        CCLog("[CCTextureCache::addPVRImage]cannot load %s", path);
        return false;
    });
}

CCTexture2D* CCTextureCache::addETCImage(const char* path)
{
    // This always fails, so addImage also returns null for any path containing ".pkm".
    CCLog("[CCTextureCache::addETCImage]ETC textures are not supported here: %s", path ? path : "");
    return nullptr;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key)
{
    if (!image)
        return nullptr;
    // A key is resolved like a file path; with no key, or one that resolves to nothing, the
    // texture is made but not cached.
    std::string k = key ? fullPath(key) : std::string();
    if (!k.empty()) {
        auto it = m_textures.find(k);
        if (it != m_textures.end())
            return it->second;
    }
    CCTexture2D* texture = new CCTexture2D(key ? key : "");
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (!k.empty()) {
        m_textures[k] = texture;
    } else {
        // Uncached textures come back autoreleased, so a caller that keeps one past the pool drain
        // must retain it.
        texture->autorelease();
    }
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key)
{
    std::string k = fullPath(key);
    // Because no entry is stored under an empty key, a null or unresolvable key finds nothing.
    auto it = m_textures.find(k);
    return it == m_textures.end() ? nullptr : it->second;
}

void CCTextureCache::removeTexture(CCTexture2D* texture)
{
    if (!texture)
        return;
    // Removes every entry that points at this texture, not just the first, and each removal gives
    // up one cache reference.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* key)
{
    std::string k = fullPath(key);
    auto it = m_textures.find(k);
    if (it != m_textures.end()) {
        it->second->release();
        m_textures.erase(it);
    }
}

void CCTextureCache::removeUnusedTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means only the cache's reference is left; a texture from
        // addPVRImageWithData counts 2 until its pool drains, so it survives a call made before
        // then.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeAllTextures()
{
    for (auto& kv : m_textures)
        kv.second->release();
    m_textures.clear();
}

void CCTextureCache::dumpCachedTextureInfo()
{
    unsigned long long bytes = 0;
    for (auto& kv : m_textures) {
        CCTexture2D* t = kv.second;
        // Counted at 4 bytes per pixel whatever the format: 512 x 256 gives 524288 bytes, logged
        // as 512 KB.
        unsigned long long b = (unsigned long long)t->getPixelsWide() * t->getPixelsHigh() * 4;
        bytes += b;
        CCLog("[CCTextureCache::dumpCachedTextureInfo]\"%s\" rc=%u id=%llu %u x %u => %llu KB", kv.first.c_str(),
              t->retainCount(), (unsigned long long)t->getID(), t->getPixelsWide(), t->getPixelsHigh(), b / 1024);
    }
    // The total is divided once from the summed bytes, so it can exceed the sum of the truncated
    // per-texture figures.
    CCLog("[CCTextureCache::dumpCachedTextureInfo]%zu textures, %llu KB", m_textures.size(), bytes / 1024);
}

} // namespace cocos2d
