/*
 * Plain value types shared by the renderer: byte and float colours with builder and conversion
 * helpers, vertex, texture-coordinate and quad structs, blend and texture parameters, and text
 * alignment enums. Every helper is static inline in a header, so each translation unit gets its
 * own copy. Byte channels become floats by dividing by 255, and the reverse multiplies by 255 and
 * truncates.
 */
#ifndef __CC_TYPES_H__
#define __CC_TYPES_H__

#include <string>
#include "CCGL.h"
#include "CCGeometry.h"

NS_CC_BEGIN

struct ccColor3B
{
    GLubyte r, g, b;
};

static inline ccColor3B ccc3(const GLubyte r, const GLubyte g, const GLubyte b)
{
    ccColor3B c = {r, g, b};
    return c;
}

// An interpolated channel value (eased past its ends, or NaN) as a byte:
// clamped to 0..255, NaN as 0. Casting an out-of-range float is undefined.
static inline GLubyte ccClampToByte(float v)
{
    // The byte conversion truncates rather than rounds: 12.9 gives 12, and 300.5 gives 255.
    return v > 0 ? (v < 255 ? (GLubyte)v : (GLubyte)255) : (GLubyte)0;
}

static inline bool ccc3BEqual(const ccColor3B& a, const ccColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The constants are static, so each file that includes this header holds its own copy.
static const ccColor3B ccWHITE = {255, 255, 255};
static const ccColor3B ccYELLOW = {255, 255, 0};
static const ccColor3B ccBLUE = {0, 0, 255};
static const ccColor3B ccGREEN = {0, 255, 0};
static const ccColor3B ccRED = {255, 0, 0};
static const ccColor3B ccMAGENTA = {255, 0, 255};
static const ccColor3B ccBLACK = {0, 0, 0};
static const ccColor3B ccORANGE = {255, 127, 0};
static const ccColor3B ccGRAY = {166, 166, 166};

struct ccColor4B
{
    GLubyte r, g, b, a;
};

static inline ccColor4B ccc4(const GLubyte r, const GLubyte g, const GLubyte b, const GLubyte o)
{
    ccColor4B c = {r, g, b, o};
    return c;
}

struct ccColor4F
{
    GLfloat r, g, b, a;
};

static inline ccColor4F ccc4f(const GLfloat r, const GLfloat g, const GLfloat b, const GLfloat a)
{
    ccColor4F c = {r, g, b, a};
    return c;
}

static inline ccColor4F ccc4FFromccc3B(ccColor3B c)
{
    // Alpha is forced to 1: {255, 128, 0} gives about {1.0, 0.502, 0.0, 1.0}.
    ccColor4F c4 = {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
    return c4;
}

static inline ccColor4F ccc4FFromccc4B(ccColor4B c)
{
    ccColor4F c4 = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    return c4;
}

static inline ccColor4B ccc4BFromccc4F(ccColor4F c)
{
    // No clamping or rounding here, unlike ccClampToByte: 0.999 gives 254, so channels must
    // already lie in 0..1.
    ccColor4B ret = {(GLubyte)(c.r * 255), (GLubyte)(c.g * 255), (GLubyte)(c.b * 255), (GLubyte)(c.a * 255)};
    return ret;
}

static inline bool ccc4FEqual(ccColor4F a, ccColor4F b)
{
    // Exact float comparison with no tolerance, so colours reached by different arithmetic can
    // compare unequal.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct ccVertex2F { GLfloat x, y; };
static inline ccVertex2F vertex2(const float x, const float y) { ccVertex2F c = {x, y}; return c; }
struct ccVertex3F { GLfloat x, y, z; };
static inline ccVertex3F vertex3(const float x, const float y, const float z) { ccVertex3F c = {x, y, z}; return c; }
struct ccTex2F { GLfloat u, v; };
static inline ccTex2F tex2(const float u, const float v) { ccTex2F t = {u, v}; return t; }

struct ccPointSprite { ccVertex2F pos; ccColor4B color; GLfloat size; };
struct ccQuad2 { ccVertex2F tl, tr, bl, br; };
// Corner order differs between quad structs (this one bl, br, tl, tr; ccV3F_C4B_T2F_Quad tl, bl,
// tr, br), so copying between them by position mixes up corners.
struct ccQuad3 { ccVertex3F bl, br, tl, tr; };
struct ccV2F_C4B_T2F { ccVertex2F vertices; ccColor4B colors; ccTex2F texCoords; };
struct ccV2F_C4F_T2F { ccVertex2F vertices; ccColor4F colors; ccTex2F texCoords; };
struct ccV3F_C4B_T2F { ccVertex3F vertices; ccColor4B colors; ccTex2F texCoords; };
struct ccV2F_C4B_T2F_Triangle { ccV2F_C4B_T2F a, b, c; };
struct ccV2F_C4B_T2F_Quad { ccV2F_C4B_T2F bl, br, tl, tr; };
struct ccV3F_C4B_T2F_Quad { ccV3F_C4B_T2F tl, bl, tr, br; };
struct ccV2F_C4F_T2F_Quad { ccV2F_C4F_T2F bl, br, tl, tr; };
struct ccT2F_Quad { ccTex2F bl, br, tl, tr; };
struct ccAnimationFrameData { ccT2F_Quad texCoords; float delay; CCSize size; };

struct ccBlendFunc
{
    GLenum src;
    GLenum dst;
};

// With GL blending, src * 1 + dst * 0 means drawn pixels simply replace what is behind them.
static const ccBlendFunc kCCBlendFuncDisable = {GL_ONE, GL_ZERO};

enum CCVerticalTextAlignment
{
    kCCVerticalTextAlignmentTop,
    kCCVerticalTextAlignmentCenter,
    kCCVerticalTextAlignmentBottom
};

enum CCTextAlignment
{
    kCCTextAlignmentLeft,
    kCCTextAlignmentCenter,
    kCCTextAlignmentRight
};

struct ccTexParams
{
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
};

typedef float ccTime;

NS_CC_END

#endif
