#ifndef KAV_CCTEXTURECACHE_H
#define KAV_CCTEXTURECACHE_H

#include <map>
#include <string>

#include "CCImage.h"
#include "CCObject.h"
#include "CCTexture2D.h"

namespace cocos2d {

// Textures by full path. Loading splits into a file step (createImage, readPVRData:
// any thread, no GL) and a texture step (addImageWithData, addPVRImageWithData: main thread).
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    CCTexture2D* addImage(const char* path);
    static CCImage* createImage(const char* path);
    CCTexture2D* addImageWithData(const char* path, CCImage* image);
    static bool readPVRData(const char* path, unsigned char*& data, int& size);
    CCTexture2D* addPVRImageWithData(const char* path, unsigned char* data, int size);
    CCTexture2D* addPVRImage(const char* path);
    CCTexture2D* addETCImage(const char* path);
    // An image added under a key (not a file); the texture is named with the key.
    CCTexture2D* addUIImage(CCImage* image, const char* key);

    CCTexture2D* textureForKey(const char* key);
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* key);
    // Drops textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    void dumpCachedTextureInfo();
    size_t count() const { return m_textures.size(); }

    // Image format picked for a path: the lower-cased path is searched for ".png", ".jpg",
    // ".jpeg", ".tif", ".tiff", ".webp" in that order.
    static CCImage::EImageFormat formatForPath(const std::string& fullPath);

private:
    CCTextureCache() = default;
    virtual ~CCTextureCache();
    std::string fullPath(const char* path) const;

    std::map<std::string, CCTexture2D*> m_textures;
};

} // namespace cocos2d

#endif
