#ifndef KAV_CCGLPROGRAM_H
#define KAV_CCGLPROGRAM_H

#include <string>
#include <utility>
#include <vector>

#include "CCObject.h"
#include "ccGLStateCache.h"

namespace cocos2d {

#define kCCAttributeNameColor "a_color"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameTexCoord "a_texCoord"

#define kCCUniformPMatrix_s "CC_PMatrix"
#define kCCUniformMVMatrix_s "CC_MVMatrix"
#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCUniformTime_s "CC_Time"
#define kCCUniformSinTime_s "CC_SinTime"
#define kCCUniformCosTime_s "CC_CosTime"
#define kCCUniformRandom01_s "CC_Random01"
#define kCCUniformSampler_s "CC_Texture0"
#define kCCUniformAlphaTestValue "CC_alpha_value"

enum {
    kCCUniformPMatrix,
    kCCUniformMVMatrix,
    kCCUniformMVPMatrix,
    kCCUniformTime,
    kCCUniformSinTime,
    kCCUniformCosTime,
    kCCUniformRandom01,
    kCCUniformSampler,
    kCCUniform_MAX,
};

// A vertex + fragment program. The sources are kept, so a program made before a GL
// context exists (logic tests, early start-up) is compiled and linked on first use.
class CCGLProgram : public CCObject {
public:
    CCGLProgram();
    virtual ~CCGLProgram();

    bool initWithVertexShaderByteArray(const char* vShaderByteArray, const char* fShaderByteArray);
    bool initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename);
    void addAttribute(const char* attributeName, GLuint index);
    bool link();
    void use();
    void updateUniforms();
    void reset();

    GLint getUniformLocationForName(const char* name);
    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);
    // P, MV and MVP from the matrix stack.
    void setUniformsForBuiltins();
    // MVP set to the given matrix (batched quads are already in world space).
    void setMVPMatrix(const float mvp[16]);

    GLuint getProgram();
    GLint getUniform(int which) const { return m_uUniforms[which]; }
    std::string vertexShaderLog() const { return m_vertLog; }
    std::string fragmentShaderLog() const { return m_fragLog; }
    std::string programLog() const { return m_progLog; }

    // Programs whose only uniforms are the built-ins may have their quads batched.
    bool isBatchable() const { return m_batchable; }
    void setBatchable(bool b) { m_batchable = b; }
    bool isLinked() const { return m_linkRequested; }

private:
    bool ensureBuilt();
    // Deletes the GL program when it belongs to the current context (one of an older
    // context went with it) and asks for a rebuild.
    void dropProgram();
    // Deletes the stages compiled by init that no build has taken yet.
    void dropShaders();
    bool compileShader(GLuint* shader, GLenum type, const std::string& source, std::string& log);

    GLuint m_uProgram = 0;
    GLint m_uUniforms[kCCUniform_MAX];
    std::string m_vertSource;
    std::string m_fragSource;
    std::vector<std::pair<std::string, GLuint>> m_attributes;
    std::string m_vertLog, m_fragLog, m_progLog;
    bool m_linkRequested = false;
    bool m_builtOk = false;
    bool m_batchable = false;
    // Context generation of the last build attempt (0: none yet, or sources changed since);
    // a failed build is not retried until the sources or the context change.
    unsigned m_generation = 0;
    // Context generation m_uProgram was made in.
    unsigned m_builtGeneration = 0;
    // Stages init compiled (to report errors at once), linked by the first build in that context.
    GLuint m_vertShader = 0;
    GLuint m_fragShader = 0;
    unsigned m_shaderGeneration = 0;
};

} // namespace cocos2d

#endif
