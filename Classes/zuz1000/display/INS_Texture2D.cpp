/*
 * Wraps engine textures in reference-counted objects, each with its own id, and keeps a registry
 * of the live wrappers so that code holding only an id can find a texture or drop it. The
 * constructor registers the wrapper and retains the texture. The destructor unregisters it,
 * removes the texture from the engine cache and releases it.
 */
#include "INS_Texture2D.h"
#include "CCTextureCache.h"

#include <algorithm>
#include <vector>

namespace zuz1000
{

namespace
{
// Pre-incremented in the constructor, so the first id is 1 and 0 never names a texture.
unsigned long long s_textureStaticID = 0;

// Never destroyed: textures the caches keep live until the process ends, and
// one released during exit must still find the list.
std::vector<INS_Texture2D*>& liveList()
{
    static std::vector<INS_Texture2D*>* s_live = new std::vector<INS_Texture2D*>();
    return *s_live;
}
}

INS_Texture2D* INS_Texture2D::createINSTexture(std::string path)
{
    cocos2d::CCTexture2D* texture = cocos2d::CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    if (texture == nullptr)
        return nullptr;
    INS_Texture2D* wrapper = new INS_Texture2D(texture);
    wrapper->autorelease();
    return wrapper;
}

INS_Texture2D::INS_Texture2D(cocos2d::CCTexture2D* texture) : m_id(++s_textureStaticID), m_texture(texture)
{
    liveList().push_back(this);
    if (m_texture != nullptr)
        m_texture->retain();
}

INS_Texture2D::~INS_Texture2D()
{
    std::vector<INS_Texture2D*>& live = liveList();
    auto it = std::find_if(live.begin(), live.end(), [this](const INS_Texture2D* t) { return t->m_id == m_id; });
    if (it != live.end())
        live.erase(it);
    if (m_texture != nullptr)
    {
        cocos2d::CCTextureCache::sharedTextureCache()->removeTexture(m_texture);
        m_texture->release();
        m_texture = nullptr;
    }
}

INS_Texture2D* INS_Texture2D::getTextureByID(unsigned long long id)
{
    // 0 is never given out, so it always finds nothing.
    if (id == 0)
        return nullptr;
    for (INS_Texture2D* t : liveList())
    {
        if (t->m_id == id)
            return t;
    }
    return nullptr;
}

void INS_Texture2D::removeTextureByID(unsigned long long id)
{
    INS_Texture2D* t = getTextureByID(id);
    // Releases one reference only; the wrapper stays listed and findable until its count reaches
    // zero and the destructor runs.
    if (t != nullptr)
        t->release();
}

}
