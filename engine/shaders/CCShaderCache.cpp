#include "CCShaderCache.h"

#include "CCGLProgram.h"
#include "ccShaders.h"

namespace cocos2d {

namespace {
CCShaderCache* s_sharedShaderCache = nullptr;

struct StandardProgram {
    const char* key;
    const char* const* vert;
    const char* const* frag;
    unsigned attribs; // bit 0 position, 1 colour, 2 texture coordinates
    bool batchable;
};

const StandardProgram kStandard[] = {
    { kCCShader_PositionTextureColor, &ccPositionTextureColor_vert, &ccPositionTextureColor_frag, 7, true },
    { kCCShader_PositionTextureColorAlphaTest, &ccPositionTextureColor_vert, &ccPositionTextureColorAlphaTest_frag, 7, false },
    { kCCShader_PositionColor, &ccPositionColor_vert, &ccPositionColor_frag, 3, false },
    { kCCShader_PositionTexture, &ccPositionTexture_vert, &ccPositionTexture_frag, 5, false },
    { kCCShader_PositionTexture_uColor, &ccPositionTexture_uColor_vert, &ccPositionTexture_uColor_frag, 5, false },
    { kCCShader_PositionTextureA8Color, &ccPositionTextureColor_vert, &ccPositionTextureA8Color_frag, 7, true },
    { kCCShader_Position_uColor, &ccPosition_uColor_vert, &ccPosition_uColor_frag, 1, false },
};

void buildStandard(CCGLProgram* p, const StandardProgram& s)
{
    p->initWithVertexShaderByteArray(*s.vert, *s.frag);
    if (s.attribs & 1)
        p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    if (s.attribs & 2)
        p->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    if (s.attribs & 4)
        p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    p->link();
    p->updateUniforms();
    p->setBatchable(s.batchable);
}
} // namespace

CCShaderCache* CCShaderCache::sharedShaderCache()
{
    if (!s_sharedShaderCache) {
        s_sharedShaderCache = new CCShaderCache();
        s_sharedShaderCache->loadDefaultShaders();
    }
    return s_sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache()
{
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
    for (const StandardProgram& s : kStandard) {
        if (m_programs.count(s.key))
            continue;
        CCGLProgram* p = new CCGLProgram();
        buildStandard(p, s);
        m_programs[s.key] = p;
    }
}

void CCShaderCache::reloadDefaultShaders()
{
    for (const StandardProgram& s : kStandard) {
        auto it = m_programs.find(s.key);
        if (it != m_programs.end()) {
            it->second->reset();
            buildStandard(it->second, s);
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

void CCShaderCache::addProgram(CCGLProgram* program, const char* key)
{
    if (!program || !key)
        return;
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end())
        it->second->release();
    m_programs[key] = program;
}

} // namespace cocos2d
