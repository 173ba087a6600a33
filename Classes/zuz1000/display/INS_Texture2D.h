#ifndef __INS_TEXTURE2D_H__
#define __INS_TEXTURE2D_H__

#include "CCObject.h"
#include "CCTexture2D.h"

#include <string>

namespace zuz1000
{

// An engine texture with an id of its own, so that animation data can find
// its textures again by id, or find nothing once they have been dropped.
class INS_Texture2D : public cocos2d::CCObject
{
public:
    // Loads (or finds) the image through the engine's texture cache; null
    // when it cannot be loaded. Autoreleased.
    static INS_Texture2D* createINSTexture(std::string path);

    explicit INS_Texture2D(cocos2d::CCTexture2D* texture);
    virtual ~INS_Texture2D();

    unsigned long long getID() const { return m_id; }
    cocos2d::CCTexture2D* getTexture2D() const { return m_texture; }

    static INS_Texture2D* getTextureByID(unsigned long long id);
    // Gives back one reference of the live wrapper with that id.
    static void removeTextureByID(unsigned long long id);

private:
    INS_Texture2D(const INS_Texture2D&) = delete;
    INS_Texture2D& operator=(const INS_Texture2D&) = delete;

    unsigned long long m_id;
    cocos2d::CCTexture2D* m_texture;
};

}

#endif
