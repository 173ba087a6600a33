/*
 * Holds the GLSL source of the built-in shader programs as string constants, so no code runs here.
 * Each vertex stage transforms a_position by CC_MVPMatrix and passes colour and texture
 * coordinates on as varyings. The fragment stages combine those varyings with CC_Texture0 or with
 * a uniform colour. Two stage texts are defined once in the anonymous namespace and exported under
 * several names, so programs with identical stages point at the same string.
 */
#include "ccShaders.h"

namespace cocos2d {

namespace {

// Stages two programs share.
constexpr char kColourFrag[] = R"(
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// Vertex stage with position and texture coordinate but no colour attribute, so its fragment
// partner has to get colour from elsewhere or go without it.
constexpr char kTextureVert[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

} // namespace

const char* const ccPositionTextureColor_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const ccPositionTextureColor_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// A texel whose alpha is at or below CC_alpha_value is dropped. With CC_alpha_value 0.5, a texel
// of alpha 0.5 is discarded and one of 0.51 is kept and multiplied by the vertex colour.
const char* const ccPositionTextureColorAlphaTest_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform float CC_alpha_value;
void main()
{
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    if (texColor.a <= CC_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const ccPositionColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// Shares kColourFrag with ccPosition_uColor_frag, because both vertex stages write
// v_fragmentColor.
const char* const ccPositionColor_frag = kColourFrag;

const char* const ccPositionTexture_vert = kTextureVert;

const char* const ccPositionTexture_frag = R"(
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

// Same text as ccPositionTexture_vert; colour comes from the u_color uniform in the fragment
// stage, so no colour attribute is needed.
const char* const ccPositionTexture_uColor_vert = kTextureVert;

const char* const ccPositionTexture_uColor_frag = R"(
uniform lowp vec4 u_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

// Only alpha is read from the texture: rgb is the vertex colour and alpha is vertex alpha times
// texel alpha, so 1.0 and 0.5 give 0.5.
const char* const ccPositionTextureA8Color_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

// Colour and point size come from uniforms, so every vertex of one draw gets the same colour;
// gl_PointSize only matters when drawing points.
const char* const ccPosition_uColor_vert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* const ccPosition_uColor_frag = kColourFrag;

// v_fragmentColor is declared but never read.
const char* const pszGrayEffect = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    vec4 c = texture2D(CC_Texture0, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

} // namespace cocos2d
