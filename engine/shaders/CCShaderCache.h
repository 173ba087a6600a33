#ifndef KAV_CCSHADERCACHE_H
#define KAV_CCSHADERCACHE_H

#include <map>
#include <string>

#include "CCObject.h"

namespace cocos2d {

class CCGLProgram;

#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"

// Programs by key; the standard ones are made on first use of the cache.
class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    void loadDefaultShaders();
    void reloadDefaultShaders();
    CCGLProgram* programForKey(const char* key);
    void addProgram(CCGLProgram* program, const char* key);
    // The program under key, made from the sources the first time it is asked for, with the
    // vertex attributes flagged (kCCVertexAttribFlag_*).
    CCGLProgram* loadProgram(const char* key, const char* vert, const char* frag, unsigned attribs, bool batchable);

private:
    CCShaderCache() = default;
    virtual ~CCShaderCache();
    std::map<std::string, CCGLProgram*> m_programs;
};

} // namespace cocos2d

#endif
