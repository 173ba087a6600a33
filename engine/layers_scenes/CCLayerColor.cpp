/*
 * Draws a solid rectangle the size of the layer as a four-vertex triangle strip. setContentSize
 * rewrites the corner positions and updateColor rewrites the per-vertex colours from the displayed
 * colour and opacity, so each colour or opacity path here calls updateColor after the base class
 * has updated the displayed values. draw sends both arrays straight from client memory on each
 * call.
 */
#include "CCLayerColor.h"

#include "CCDirector.h"
#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "ccGLStateCache.h"

namespace cocos2d {

CCLayerColor::CCLayerColor()
{
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    // Vertex 0 stays at the origin; setContentSize only ever moves vertices 1 to 3.
    for (int i = 0; i < 4; ++i) {
        m_pSquareVertices[i] = vertex2(0, 0);
        m_pSquareColors[i] = ccc4f(0, 0, 0, 0);
    }
}

CCLayerColor::~CCLayerColor() {}

CCLayerColor* CCLayerColor::create(const ccColor4B& color)
{
    CCLayerColor* l = new CCLayerColor();
    return ccAutoreleaseIfInit(l, l->initWithColor(color));
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height)
{
    CCLayerColor* l = new CCLayerColor();
    return ccAutoreleaseIfInit(l, l->initWithColor(color, width, height));
}

bool CCLayerColor::init()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(ccc4(0, 0, 0, 0), s.width, s.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color)
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat width, GLfloat height)
{
    if (!CCLayerRGBA::init())
        return false;
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    // Fields are set directly rather than through setColor and setOpacity, so no cascade runs here
    // and updateColor is called once below.
    _displayedColor.r = _realColor.r = color.r;
    _displayedColor.g = _realColor.g = color.g;
    _displayedColor.b = _realColor.b = color.b;
    _displayedOpacity = _realOpacity = color.a;
    // Replaces the window size that CCLayerRGBA::init gave; e.g. create(color, 100, 50) ends with
    // corners (0,0), (100,0), (0,50), (100,50).
    setContentSize(CCSize(width, height));
    updateColor();
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
    return true;
}

void CCLayerColor::setContentSize(const CCSize& size)
{
    // Strip order is bottom-left, bottom-right, top-left, top-right; e.g. 480×320 gives (0,0),
    // (480,0), (0,320), (480,320).
    m_pSquareVertices[1].x = size.width;
    m_pSquareVertices[2].y = size.height;
    m_pSquareVertices[3].x = size.width;
    m_pSquareVertices[3].y = size.height;
    CCLayerRGBA::setContentSize(size);
}

void CCLayerColor::changeWidthAndHeight(GLfloat w, GLfloat h)
{
    setContentSize(CCSize(w, h));
}

void CCLayerColor::changeWidth(GLfloat w)
{
    setContentSize(CCSize(w, m_obContentSize.height));
}

void CCLayerColor::changeHeight(GLfloat h)
{
    setContentSize(CCSize(m_obContentSize.width, h));
}

void CCLayerColor::updateColor()
{
    // Normalises the displayed bytes to 0–1 for the float colour attribute, e.g. opacity 128
    // becomes about 0.502; all four vertices get the same colour.
    for (int i = 0; i < 4; ++i)
        m_pSquareColors[i] = ccc4f(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                                   _displayedOpacity / 255.0f);
}

void CCLayerColor::setColor(const ccColor3B& color)
{
    // The base call updates the displayed colour first, so updateColor reads the new value.
    CCLayerRGBA::setColor(color);
    updateColor();
}

void CCLayerColor::setOpacity(GLubyte opacity)
{
    CCLayerRGBA::setOpacity(opacity);
    updateColor();
}

void CCLayerColor::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCLayerRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCLayerColor::updateDisplayedOpacity(GLubyte parentOpacity)
{
    CCLayerRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCLayerColor::draw()
{
    // Without a GL context or a shader the call returns without drawing.
    if (!ccGLHasContext() || !m_pShaderProgram)
        return;
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // Unbinding the array buffer makes the attribute pointers below refer to the member arrays in
    // client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ccGLCountDrawCall();
}

} // namespace cocos2d
