/*
 * Keeps programs under string keys in a lazily created shared cache, which builds the standard
 * programs from a fixed table when it is made. Every program made here goes through build, which
 * stores the sources, binds the flagged attributes before linking and sets the batchable flag. The
 * map holds one reference per program, released when a key is replaced or the cache is destroyed.
 */
#include "CCShaderCache.h"

#include "CCGLProgram.h"
#include "ccShaders.h"

namespace cocos2d {

namespace {
CCShaderCache* s_sharedShaderCache = nullptr;

struct StandardProgram {
    const char* key;
    // Pointers to the source pointers, read when a program is built.
    const char* const* vert;
    const char* const* frag;
    unsigned attribs; // kCCVertexAttribFlag_*
    bool batchable;
};

const unsigned kPos = kCCVertexAttribFlag_Position;
const unsigned kPosColour = kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color;
const unsigned kPosTex = kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords;
const unsigned kAll = kCCVertexAttribFlag_PosColorTex;

const StandardProgram kStandard[] = {
    { kCCShader_PositionTextureColor, &ccPositionTextureColor_vert, &ccPositionTextureColor_frag, kAll, true },
    { kCCShader_PositionTextureColorAlphaTest, &ccPositionTextureColor_vert, &ccPositionTextureColorAlphaTest_frag, kAll, false },
    { kCCShader_PositionColor, &ccPositionColor_vert, &ccPositionColor_frag, kPosColour, false },
    { kCCShader_PositionTexture, &ccPositionTexture_vert, &ccPositionTexture_frag, kPosTex, false },
    { kCCShader_PositionTexture_uColor, &ccPositionTexture_uColor_vert, &ccPositionTexture_uColor_frag, kPosTex, false },
    { kCCShader_PositionTextureA8Color, &ccPositionTextureColor_vert, &ccPositionTextureA8Color_frag, kAll, true },
    { kCCShader_Position_uColor, &ccPosition_uColor_vert, &ccPosition_uColor_frag, kPos, false },
};

// addAttribute drops any built program, so attributes come before link; updateUniforms then points
// the sampler at unit 0.
void build(CCGLProgram* p, const char* vert, const char* frag, unsigned attribs, bool batchable)
{
    p->initWithVertexShaderByteArray(vert, frag);
    if (attribs & kCCVertexAttribFlag_Position)
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    if (attribs & kCCVertexAttribFlag_Color)
        p->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    if (attribs & kCCVertexAttribFlag_TexCoords)
        p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    p->link();
    p->updateUniforms();
    p->setBatchable(batchable);
}
} // namespace

CCShaderCache* CCShaderCache::sharedShaderCache()
{
    // Standard programs are loaded with the cache, so programForKey finds them from the first
    // call.
    if (!s_sharedShaderCache) {
        s_sharedShaderCache = new CCShaderCache();
        s_sharedShaderCache->loadDefaultShaders();
    }
    return s_sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache()
{
    // The destructor is private, so release is how the cache goes away; the pointer is cleared so
    // the next call makes a new one.
    if (s_sharedShaderCache)
        s_sharedShaderCache->release();
    s_sharedShaderCache = nullptr;
}

CCShaderCache::~CCShaderCache()
{
    for (auto& kv : m_programs)
        kv.second->release();
}

void CCShaderCache::loadDefaultShaders()
{
    for (const StandardProgram& s : kStandard)
        loadProgram(s.key, *s.vert, *s.frag, s.attribs, s.batchable);
}

void CCShaderCache::reloadDefaultShaders()
{
    // Rebuilt in place so pointers to these programs held elsewhere stay valid; reset drops the
    // old GL program first.
    for (const StandardProgram& s : kStandard) {
        auto it = m_programs.find(s.key);
        if (it != m_programs.end()) {
            it->second->reset();
            build(it->second, *s.vert, *s.frag, s.attribs, s.batchable);
        }
    }
}

CCGLProgram* CCShaderCache::programForKey(const char* key)
{
    if (!key)
        return nullptr;
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

CCGLProgram* CCShaderCache::loadProgram(const char* key, const char* vert, const char* frag, unsigned attribs,
                                        bool batchable)
{
    if (!key)
        return nullptr;
    auto it = m_programs.find(key);
    // An existing key wins: the new sources, attributes and flag are ignored.
    if (it != m_programs.end())
        return it->second;
    CCGLProgram* p = new CCGLProgram();
    build(p, vert, frag, attribs, batchable);
    m_programs[key] = p;
    return p;
}

void CCShaderCache::addProgram(CCGLProgram* program, const char* key)
{
    if (!program || !key)
        return;
    // Retained before the old entry is released, so adding a program under the key it already has
    // does not free it.
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end())
        it->second->release();
    m_programs[key] = program;
}

} // namespace cocos2d
