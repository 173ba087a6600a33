/*
 * Swaps a node's drawing program to show one of the ShaderEffect looks, keeping the node's own
 * program aside so that kShaderEffectNone can put it back; highlight programs are looked up by key
 * in the shared shader cache, the grey one is loaded through it.
 */
#include "CCNode.h"

#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "ccShaders.h"

NS_CC_BEGIN

namespace {

const char* const kEffectKeys[] = {
    nullptr,
    "ShaderPositionTextureColorSuperHightlight",
    "ShaderPositionTextureColorHightlight",
    "ShaderPositionTextureColorLowlight",
    "GrayEffect",
};

// The grey program is made the first time a node asks for it.
CCGLProgram* grayProgram()
{
    return CCShaderCache::sharedShaderCache()->loadProgram("GrayEffect", ccPositionTextureColor_vert, pszGrayEffect,
                                                           kCCVertexAttribFlag_PosColorTex, true);
}

} // namespace

void CCNode::setEffect(ShaderEffect effect)
{
    const unsigned char value = (unsigned char)effect;
    // Asking for the effect already shown does nothing.
    if (value == m_cEffect)
        return;
    if (value == kShaderEffectNone) {
        if (m_pSavedShaderProgram) {
            // The saved program is restored before the saved reference is dropped.
            setShaderProgram(m_pSavedShaderProgram);
            m_pSavedShaderProgram->release();
            m_pSavedShaderProgram = nullptr;
        }
    } else if (value <= kShaderEffectGray) {
        // Only the first switch away from none saves, so going highlight → grey still keeps the
        // node's own program, not the highlight one.
        if (!m_pSavedShaderProgram && m_pShaderProgram) {
            m_pSavedShaderProgram = m_pShaderProgram;
            m_pSavedShaderProgram->retain();
        }
        CCGLProgram* program = value == kShaderEffectGray
                                   ? grayProgram()
                                   : CCShaderCache::sharedShaderCache()->programForKey(kEffectKeys[value]);
        // Nothing registers the highlight programs; without one the node keeps drawing as it did.
        if (program)
            setShaderProgram(program);
    }
    m_cEffect = value;
}

NS_CC_END
