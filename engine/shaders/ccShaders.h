#ifndef KAV_CCSHADERS_H
#define KAV_CCSHADERS_H

namespace cocos2d {

// Built-in shader sources. CCGLProgram puts the CC_* uniform declarations in front.
extern const char* const ccPositionTextureColor_vert;
extern const char* const ccPositionTextureColor_frag;
extern const char* const ccPositionTextureColorAlphaTest_frag;
extern const char* const ccPositionColor_vert;
extern const char* const ccPositionColor_frag;
extern const char* const ccPositionTexture_vert;
extern const char* const ccPositionTexture_frag;
extern const char* const ccPositionTexture_uColor_vert;
extern const char* const ccPositionTexture_uColor_frag;
extern const char* const ccPositionTextureA8Color_frag;
extern const char* const ccPosition_uColor_vert;
extern const char* const ccPosition_uColor_frag;

// Grey effect: grey = 0.299 r + 0.587 g + 0.114 b with the texture's alpha; node colour not applied.
extern const char* const pszGrayEffect;

} // namespace cocos2d

#endif
