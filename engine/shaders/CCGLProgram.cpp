/*
 * Wraps a GL shader program whose sources are kept, so it can be compiled and linked lazily and
 * rebuilt when the context generation changes. init stores prefixed sources and, with a context,
 * compiles both stages at once so errors show early; addAttribute and link mark the program for
 * rebuilding. Every user (use, getProgram, the uniform setters) goes through ensureBuilt, which
 * builds at most once per generation and caches the result. Program binds go through
 * ccGLUseProgram, which first draws any batched quads.
 */
#include "CCGLProgram.h"

#include <vector>

#include "CCFileUtils.h"
#include "CCLog.h"

namespace cocos2d {

namespace {

// Declared in front of every shader; explicit precisions so both stages agree.
const char kUniformHeader[] =
    "uniform highp mat4 CC_PMatrix;\n"
    "uniform highp mat4 CC_MVMatrix;\n"
    "uniform highp mat4 CC_MVPMatrix;\n"
    "uniform highp vec4 CC_Time;\n"
    "uniform highp vec4 CC_SinTime;\n"
    "uniform highp vec4 CC_CosTime;\n"
    "uniform highp vec4 CC_Random01;\n"
    "uniform lowp sampler2D CC_Texture0;\n"
    "//CC INCLUDES END\n\n";

// Fragment shaders have no default float precision, so this goes in front of the fragment source
// only, ahead of the uniform header.
const char kFragmentPrecision[] = "precision mediump float;\n";

// The string is built from the byte count, so the data needs no terminating zero; an unreadable
// file gives an empty string, which the caller treats as failure.
std::string readText(const char* file)
{
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(file, "rb", &size);
    std::string out(data ? reinterpret_cast<const char*>(data) : "", data ? size : 0);
    delete[] data;
    return out;
}

} // namespace

// -1 is what glGetUniformLocation returns for a missing uniform, and every user checks for >= 0,
// so an unbuilt program sets nothing.
CCGLProgram::CCGLProgram()
{
    for (GLint& u : m_uUniforms)
        u = -1;
}

CCGLProgram::~CCGLProgram()
{
    dropShaders();
    dropProgram();
}

// Shader names belong to the context that made them; when that context is gone the ids are only
// forgotten, since deleting them in a new context could hit unrelated objects.
void CCGLProgram::dropShaders()
{
    if (m_shaderGeneration == ccGLContextGeneration() && ccGLHasContext()) {
        if (m_vertShader)
            glDeleteShader(m_vertShader);
        if (m_fragShader)
            glDeleteShader(m_fragShader);
    }
    m_vertShader = 0;
    m_fragShader = 0;
}

// Setting m_generation to 0 makes the next ensureBuilt rebuild, because the context generation
// starts at 1 and never matches 0.
void CCGLProgram::dropProgram()
{
    if (m_uProgram && m_builtGeneration == ccGLContextGeneration() && ccGLHasContext())
        ccGLDeleteProgram(m_uProgram);
    m_uProgram = 0;
    m_builtOk = false;
    m_generation = 0;
}

bool CCGLProgram::initWithVertexShaderByteArray(const char* vShaderByteArray, const char* fShaderByteArray)
{
    if (!vShaderByteArray || !fShaderByteArray) {
        CCLog("[CCGLProgram::initWithVertexShaderByteArray]missing shader source");
        return false;
    }
    m_vertSource = std::string(kUniformHeader) + vShaderByteArray;
    m_fragSource = std::string(kFragmentPrecision) + kUniformHeader + fShaderByteArray;
    m_attributes.clear();
    // A new source needs a new link() before isLinked reports true again.
    m_linkRequested = false;
    dropProgram();
    dropShaders();
    // Without a context only the sources are kept, and the build waits for first use once a
    // context exists.
    if (ccGLHasContext()) {
        // Compile now so errors show at once; the first build links these stages.
        m_shaderGeneration = ccGLContextGeneration();
        if (!compileShader(&m_vertShader, GL_VERTEX_SHADER, m_vertSource, m_vertLog) ||
            !compileShader(&m_fragShader, GL_FRAGMENT_SHADER, m_fragSource, m_fragLog)) {
            dropShaders();
            return false;
        }
    }
    return true;
}

bool CCGLProgram::initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename)
{
    // Null names read as empty paths; both files must yield text, or init fails and leaves the
    // current sources untouched.
    std::string v = readText(vShaderFilename ? vShaderFilename : "");
    std::string f = readText(fShaderFilename ? fShaderFilename : "");
    if (v.empty() || f.empty()) {
        CCLog("[CCGLProgram::initWithVertexShaderFilename]cannot read %s / %s", vShaderFilename ? vShaderFilename : "",
              fShaderFilename ? fShaderFilename : "");
        return false;
    }
    return initWithVertexShaderByteArray(v.c_str(), f.c_str());
}

// Bindings only take effect at link time, so the built program is dropped and the next build
// relinks with this binding.
void CCGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    if (!attributeName)
        return;
    m_attributes.emplace_back(attributeName, index);
    dropProgram();
}

// Without a context the request is recorded and true is returned; the link happens on first use.
bool CCGLProgram::link()
{
    m_linkRequested = true;
    if (!ccGLHasContext())
        return true;
    dropProgram();
    return ensureBuilt();
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const std::string& source, std::string& log)
{
    *shader = glCreateShader(type);
    const GLchar* src = source.c_str();
    glShaderSource(*shader, 1, &src, nullptr);
    glCompileShader(*shader);
    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (!status) {
        GLint len = 0;
        glGetShaderiv(*shader, GL_INFO_LOG_LENGTH, &len);
        // Room for the reported length plus one zeroed byte, at least two bytes, so the log is
        // terminated even when the driver writes nothing; a reported length of 0 gives a 2-byte
        // buffer.
        std::vector<char> buf((size_t)(len > 0 ? len : 1) + 1, 0);
        glGetShaderInfoLog(*shader, (GLsizei)buf.size(), nullptr, buf.data());
        log = buf.data();
        CCLog("[CCGLProgram::compileShader]%s shader failed: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
              log.c_str());
        // A failed stage is deleted and its id zeroed, so callers only ever clean up stages that
        // compiled.
        glDeleteShader(*shader);
        *shader = 0;
        return false;
    }
    return true;
}

bool CCGLProgram::ensureBuilt()
{
    if (!ccGLHasContext() || m_vertSource.empty())
        return false;
    if (m_generation == ccGLContextGeneration())
        return m_builtOk;
    dropProgram();
    m_generation = ccGLContextGeneration();
    // Recorded before any GL object is made, so dropProgram can tell whether m_uProgram belongs to
    // the current context.
    m_builtGeneration = m_generation;
    GLuint vs = 0, fs = 0;
    // Stages from init are reused only if compiled in this generation; the fields are zeroed
    // because the build now owns them and dropShaders must not delete them again.
    if (m_vertShader && m_fragShader && m_shaderGeneration == m_generation) {
        vs = m_vertShader;
        fs = m_fragShader;
        m_vertShader = m_fragShader = 0;
    } else {
        dropShaders();
        // If the fragment stage fails, compileShader has already deleted it, so only vs can be
        // left over.
        if (!compileShader(&vs, GL_VERTEX_SHADER, m_vertSource, m_vertLog) ||
            !compileShader(&fs, GL_FRAGMENT_SHADER, m_fragSource, m_fragLog)) {
            if (vs)
                glDeleteShader(vs);
            return false;
        }
    }
    m_uProgram = glCreateProgram();
    glAttachShader(m_uProgram, vs);
    glAttachShader(m_uProgram, fs);
    // Attribute locations must be bound before glLinkProgram to take effect.
    for (const auto& a : m_attributes)
        glBindAttribLocation(m_uProgram, a.second, a.first.c_str());
    glLinkProgram(m_uProgram);
    // Attached shaders are only flagged for deletion and go with the program, so they can be
    // released right after linking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint status = 0;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
    if (!status) {
        std::vector<char> buf(4096, 0);
        // One byte short of the buffer, so its final zero always terminates the log (at most 4095
        // characters).
        glGetProgramInfoLog(m_uProgram, (GLsizei)buf.size() - 1, nullptr, buf.data());
        m_progLog = buf.data();
        CCLog("[CCGLProgram::link]failed: %s", m_progLog.c_str());
        return false;
    }
    // Names in the order of the kCCUniform enum, so m_uUniforms[i] is the location of names[i], or
    // -1 when the shader does not use it.
    static const char* const names[kCCUniform_MAX] = { kCCUniformPMatrix_s, kCCUniformMVMatrix_s, kCCUniformMVPMatrix_s,
                                                       kCCUniformTime_s, kCCUniformSinTime_s, kCCUniformCosTime_s,
                                                       kCCUniformRandom01_s, kCCUniformSampler_s };
    for (int i = 0; i < kCCUniform_MAX; ++i)
        m_uUniforms[i] = glGetUniformLocation(m_uProgram, names[i]);
    m_builtOk = true;
    // glUniform* acts on the bound program, so it is bound before pointing the sampler at texture
    // unit 0.
    ccGLUseProgram(m_uProgram);
    if (m_uUniforms[kCCUniformSampler] >= 0)
        glUniform1i(m_uUniforms[kCCUniformSampler], 0);
    return true;
}

void CCGLProgram::updateUniforms()
{
    if (ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        if (m_uUniforms[kCCUniformSampler] >= 0)
            glUniform1i(m_uUniforms[kCCUniformSampler], 0);
    }
}

void CCGLProgram::use()
{
    if (ensureBuilt())
        ccGLUseProgram(m_uProgram);
}

// Builds first when needed and returns the id even when that build failed.
GLuint CCGLProgram::getProgram()
{
    ensureBuilt();
    return m_uProgram;
}

// Forces a rebuild on next use while keeping sources and attribute bindings.
void CCGLProgram::reset()
{
    dropProgram();
}

GLint CCGLProgram::getUniformLocationForName(const char* name)
{
    if (!name || !ensureBuilt())
        return -1;
    return glGetUniformLocation(m_uProgram, name);
}

// Binding through ccGLUseProgram also draws queued quads before the uniform changes under them;
// the same holds for the setters below.
void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    if (location >= 0 && ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        glUniform1i(location, i1);
    }
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    if (location >= 0 && ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        glUniform1f(location, f1);
    }
}

void CCGLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2)
{
    if (location >= 0 && ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        glUniform2f(location, f1, f2);
    }
}

void CCGLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3)
{
    if (location >= 0 && ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        glUniform3f(location, f1, f2, f3);
    }
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4)
{
    if (location >= 0 && ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        glUniform4f(location, f1, f2, f3, f4);
    }
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays)
{
    if (location >= 0 && floats && ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        glUniform4fv(location, (GLsizei)numberOfArrays, floats);
    }
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                  unsigned int numberOfMatrices)
{
    if (location >= 0 && matrixArray && ensureBuilt()) {
        ccGLUseProgram(m_uProgram);
        glUniformMatrix4fv(location, (GLsizei)numberOfMatrices, GL_FALSE, matrixArray);
    }
}

// Sends P, MV and MVP = P·MV (ccMultiplyMat4(p, mv) computes p·mv), skipping uniforms the shader
// does not declare.
void CCGLProgram::setUniformsForBuiltins()
{
    if (!ensureBuilt())
        return;
    float p[16], mv[16], mvp[16];
    ccGLGetMatrices(p, mv);
    ccMultiplyMat4(p, mv, mvp);
    ccGLUseProgram(m_uProgram);
    if (m_uUniforms[kCCUniformPMatrix] >= 0)
        glUniformMatrix4fv(m_uUniforms[kCCUniformPMatrix], 1, GL_FALSE, p);
    if (m_uUniforms[kCCUniformMVMatrix] >= 0)
        glUniformMatrix4fv(m_uUniforms[kCCUniformMVMatrix], 1, GL_FALSE, mv);
    if (m_uUniforms[kCCUniformMVPMatrix] >= 0)
        glUniformMatrix4fv(m_uUniforms[kCCUniformMVPMatrix], 1, GL_FALSE, mvp);
}

void CCGLProgram::setMVPMatrix(const float mvp[16])
{
    if (!ensureBuilt())
        return;
    ccGLUseProgram(m_uProgram);
    if (m_uUniforms[kCCUniformMVPMatrix] >= 0)
        glUniformMatrix4fv(m_uUniforms[kCCUniformMVPMatrix], 1, GL_FALSE, mvp);
    if (m_uUniforms[kCCUniformPMatrix] >= 0)
        glUniformMatrix4fv(m_uUniforms[kCCUniformPMatrix], 1, GL_FALSE, mvp);
}

} // namespace cocos2d
