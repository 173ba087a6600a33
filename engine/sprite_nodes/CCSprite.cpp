/*
 * Implements a node that draws one textured quad, plus the free function ccDrawTexturedQuad that
 * does the drawing. The quad m_sQuad is rewritten by three separate paths: setTextureRect lays out
 * positions from the rect, offset and flips; setTextureCoords maps the rect to normalized atlas
 * coordinates; updateColor writes the displayed colour and opacity. setTexture picks the blend
 * function and the opacity-modifies-RGB mode from whether the texture has premultiplied alpha,
 * which in turn drives updateColor. draw passes the quad to ccDrawTexturedQuad, which either feeds
 * transformed vertices to the batcher or issues a direct triangle-strip draw.
 */
#include "CCSprite.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "CCGLProgram.h"
#include "CCLog.h"
#include "CCRenderBatch.h"
#include "CCShaderCache.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "ccGLStateCache.h"

namespace cocos2d {

void ccDrawTexturedQuad(const ccV3F_C4B_T2F_Quad& quad, CCTexture2D* texture, CCGLProgram* program,
                        const ccBlendFunc& blend)
{
    // Does nothing when there is no GL context, program or texture, or when the texture's GL name
    // is 0.
    if (!ccGLHasContext() || !program || !texture)
        return;
    GLuint name = texture->getName();
    if (!name)
        return;
    float p[16], mv[16];
    ccGLGetMatrices(p, mv);
    if (program->isBatchable()) {
        // Batched vertices are emitted in the order tl, bl, tr, br.
        const ccV3F_C4B_T2F* src[4] = { &quad.tl, &quad.bl, &quad.tr, &quad.br };
        ccBatchVertex out[4];
        for (int i = 0; i < 4; ++i) {
            const ccV3F_C4B_T2F& v = *src[i];
            float x = v.vertices.x, y = v.vertices.y, z = v.vertices.z;
            // Applies the column-major model-view matrix here, so only the projection p goes to
            // the batch with each quad. For example, an identity mv with translation (10,5,0)
            // turns vertex (1,1,0) into (11,6,0).
            out[i].x = mv[0] * x + mv[4] * y + mv[8] * z + mv[12];
            out[i].y = mv[1] * x + mv[5] * y + mv[9] * z + mv[13];
            out[i].z = mv[2] * x + mv[6] * y + mv[10] * z + mv[14];
            out[i].r = v.colors.r;
            out[i].g = v.colors.g;
            out[i].b = v.colors.b;
            out[i].a = v.colors.a;
            out[i].u = v.texCoords.u;
            out[i].v = v.texCoords.v;
        }
        CCRenderBatch::addQuad(out, name, program, blend.src, blend.dst, p);
        return;
    }
    // On the direct path the vertices stay in node space and the program's built-in uniforms carry
    // the transform.
    program->use();
    program->setUniformsForBuiltins();
    ccGLBlendFunc(blend.src, blend.dst);
    ccGLBindTexture2D(name);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    // Unbinds any array buffer so that the attribute pointers below are read as client memory
    // inside quad.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const char* base = reinterpret_cast<const char*>(&quad);
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    // All three attributes share one interleaved stride. Colour bytes are normalized (GL_TRUE), so
    // 255 reaches the shader as 1.0.
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(ccV3F_C4B_T2F, colors));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV3F_C4B_T2F, texCoords));
    // Four vertices drawn as a strip form the quad's two triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ccGLCountDrawCall();
}

CCSprite* CCSprite::create(const char* fileName)
{
    CCSprite* s = new CCSprite();
    return ccAutoreleaseIfInit(s, s->initWithFile(fileName));
}

CCSprite* CCSprite::create(const char* fileName, const CCRect& rect)
{
    CCSprite* s = new CCSprite();
    return ccAutoreleaseIfInit(s, s->initWithFile(fileName, rect));
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture)
{
    CCSprite* s = new CCSprite();
    return ccAutoreleaseIfInit(s, s->initWithTexture(texture));
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    CCSprite* s = new CCSprite();
    return ccAutoreleaseIfInit(s, s->initWithTexture(texture, rect));
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame)
{
    CCSprite* s = new CCSprite();
    // A null frame short-circuits, so initWithSpriteFrame is never called and the result counts as
    // a failed init.
    return ccAutoreleaseIfInit(s, spriteFrame && s->initWithSpriteFrame(spriteFrame));
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* spriteFrameName)
{
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    // Returns null without allocating a sprite when the name is not in the frame cache.
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

CCSprite::CCSprite()
{
    m_sBlendFunc.src = CC_BLEND_SRC;
    m_sBlendFunc.dst = CC_BLEND_DST;
    // Zeroes the quad so positions, texture coordinates and colours are defined before any init.
    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
}

CCSprite::~CCSprite()
{
    if (m_pobTexture)
        m_pobTexture->release();
}

bool CCSprite::init()
{
    // Makes an empty sprite: a null texture and a zero rect still succeed, and setTextureCoords
    // leaves the coordinates untouched.
    return initWithTexture(nullptr, CCRect(0, 0, 0, 0));
}

bool CCSprite::initWithTexture(CCTexture2D* texture)
{
    if (!texture)
        return false;
    // Uses the whole texture; a 64x32 content size gives the rect (0,0,64,32).
    CCRect rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    return initWithTexture(texture, rect);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated)
{
    if (!CCNodeRGBA::init())
        return false;
    // Resets all state so that a re-init starts clean. The four colours default to opaque white so
    // the texture shows unchanged.
    m_bOpacityModifyRGB = true;
    m_sBlendFunc.src = CC_BLEND_SRC;
    m_sBlendFunc.dst = CC_BLEND_DST;
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPoint(0, 0);
    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
    ccColor4B white = { 255, 255, 255, 255 };
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;
    // setTexture must come before setTextureRect, because texture coordinates are divided by the
    // texture's pixel size. It also overwrites the blend function and opacity mode set just above.
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame)
{
    if (!spriteFrame)
        return false;
    // The init alone lays out the rect with no rotation, offset or original size. setDisplayFrame
    // then re-lays the quad with those values, and it runs even when init failed.
    bool ok = initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
    setDisplayFrame(spriteFrame);
    return ok;
}

bool CCSprite::initWithSpriteFrameName(const char* spriteFrameName)
{
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    return frame && initWithSpriteFrame(frame);
}

namespace {

CCTexture2D* textureOfFile(const char* fileName)
{
    // Null and empty names are rejected before the cache is asked; only a failed cache load is
    // logged.
    if (!fileName || !*fileName)
        return nullptr;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    if (!texture)
        CCLog("[CCSprite::initWithFile]cannot load %s", fileName);
    return texture;
}

} // namespace

bool CCSprite::initWithFile(const char* fileName)
{
    CCTexture2D* texture = textureOfFile(fileName);
    return texture && initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* fileName, const CCRect& rect)
{
    CCTexture2D* texture = textureOfFile(fileName);
    return texture && initWithTexture(texture, rect);
}

CCSpriteBatchNode* CCSprite::getBatchNode()
{
    // Null when there is no parent or when the parent is some other node type.
    return dynamic_cast<CCSpriteBatchNode*>(getParent());
}

CCTexture2D* CCSprite::getTexture()
{
    return m_pobTexture;
}

void CCSprite::setTexture(CCTexture2D* texture)
{
    // Every texture change recomputes the blend function and opacity mode, overwriting any blend
    // set earlier through setBlendFunc.
    ccSetRetained(m_pobTexture, texture);
    updateBlendFunc();
}

void CCSprite::updateBlendFunc()
{
    // With no texture, or a texture without premultiplied alpha, the sprite blends with source
    // alpha and leaves colour bytes unscaled. A premultiplied texture uses CC_BLEND_SRC/DST, and
    // updateColor scales rgb by opacity to match.
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc.src = GL_SRC_ALPHA;
        m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
        setOpacityModifyRGB(false);
    } else {
        m_sBlendFunc.src = CC_BLEND_SRC;
        m_sBlendFunc.dst = CC_BLEND_DST;
        setOpacityModifyRGB(true);
    }
}

void CCSprite::setTextureRect(const CCRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize)
{
    m_bRectRotated = rotated;
    // Content size is the untrimmed size while m_obRect is the trimmed rect, so trimming shows as
    // the gap between them.
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX)
        relativeOffset.x = -relativeOffset.x;
    if (m_bFlipY)
        relativeOffset.y = -relativeOffset.y;
    // Centres the trimmed rect in the untrimmed box, then shifts it by the frame offset, mirrored
    // on flipped axes. For content 100x80, rect 60x40 and offset (5,-3), the offset position is
    // (25,17); with flipX it is (15,17).
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    float x1 = m_obOffsetPosition.x;
    float y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width;
    float y2 = y1 + m_obRect.size.height;
    // Positions are in node space, with the origin at the content box's bottom-left. Only the
    // texture coordinates account for rotation; the positions never do.
    m_sQuad.bl.vertices = vertex3(x1, y1, 0);
    m_sQuad.br.vertices = vertex3(x2, y1, 0);
    m_sQuad.tl.vertices = vertex3(x1, y2, 0);
    m_sQuad.tr.vertices = vertex3(x2, y2, 0);
}

void CCSprite::setVertexRect(const CCRect& rect)
{
    m_obRect = rect;
}

void CCSprite::setTextureCoords(CCRect rect)
{
    CCTexture2D* tex = m_pobTexture;
    if (!tex)
        return;
    float atlasWidth = (float)tex->getPixelsWide();
    float atlasHeight = (float)tex->getPixelsHigh();
    // Skips textures with no pixel size, which would otherwise cause a division by zero.
    if (atlasWidth <= 0 || atlasHeight <= 0)
        return;
    float left, right, top, bottom;
    // A rotated rect sits turned in the atlas, so it spans its height across and its width down,
    // and the corners are mapped turned. Rect (10,20,30,50) on a 256x256 atlas gives left 10/256,
    // right 60/256, top 20/256 and bottom 50/256. Flips swap the opposite pair.
    if (m_bRectRotated) {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.height) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        if (m_bFlipX)
            std::swap(top, bottom);
        if (m_bFlipY)
            std::swap(left, right);
        m_sQuad.bl.texCoords = tex2(left, top);
        m_sQuad.br.texCoords = tex2(left, bottom);
        m_sQuad.tl.texCoords = tex2(right, top);
        m_sQuad.tr.texCoords = tex2(right, bottom);
    } else {
        // Atlas y grows downward: top comes from origin.y and bl takes bottom. Rect (0,0,32,16) on
        // a 64x64 atlas gives left 0, right 0.5, top 0 and bottom 0.25.
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.width) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_bFlipX)
            std::swap(left, right);
        if (m_bFlipY)
            std::swap(top, bottom);
        m_sQuad.bl.texCoords = tex2(left, bottom);
        m_sQuad.br.texCoords = tex2(right, bottom);
        m_sQuad.tl.texCoords = tex2(left, top);
        m_sQuad.tr.texCoords = tex2(right, top);
    }
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame)
{
    if (!frame)
        return;
    // Stored before setTextureRect, which reads it to place the quad.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* newTexture = frame->getTexture();
    // Only changes the texture when it differs, since setTexture also resets the blend function.
    if (newTexture != m_pobTexture)
        setTexture(newTexture);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame)
{
    if (!frame)
        return false;
    const CCRect& r = frame->getRect();
    // Compares rect, texture and offset by value, not the frame pointer; rotation and original
    // size are not compared.
    return r.origin.x == m_obRect.origin.x && r.origin.y == m_obRect.origin.y &&
           r.size.width == m_obRect.size.width && r.size.height == m_obRect.size.height &&
           frame->getTexture() == m_pobTexture && frame->getOffset().x == m_obUnflippedOffsetPositionFromCenter.x &&
           frame->getOffset().y == m_obUnflippedOffsetPositionFromCenter.y;
}

CCSpriteFrame* CCSprite::displayFrame()
{
    // Builds a new frame from the current state on each call; flips are not part of it.
    return CCSpriteFrame::createWithTexture(m_pobTexture, m_obRect, m_bRectRotated,
                                            m_obUnflippedOffsetPositionFromCenter, m_obContentSize);
}

void CCSprite::setFlipX(bool flipX)
{
    if (m_bFlipX != flipX) {
        m_bFlipX = flipX;
        // A flip rebuilds both the positions (mirrored offset) and the texture coordinates from
        // the current rect.
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

void CCSprite::setFlipY(bool flipY)
{
    if (m_bFlipY != flipY) {
        m_bFlipY = flipY;
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

void CCSprite::updateColor()
{
    ccColor4B c = { _displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity };
    if (m_bOpacityModifyRGB) {
        // Premultiplies with integer division: colour 200 at opacity 128 becomes 200*128/255 =
        // 100.
        c.r = (GLubyte)(c.r * _displayedOpacity / 255);
        c.g = (GLubyte)(c.g * _displayedOpacity / 255);
        c.b = (GLubyte)(c.b * _displayedOpacity / 255);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = c;
}

void CCSprite::setColor(const ccColor3B& color3)
{
    // Each colour or opacity change rewrites all four vertex colours after the base class updates
    // the displayed values.
    CCNodeRGBA::setColor(color3);
    updateColor();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity)
{
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify)
{
    // Unchanged values are ignored, so updateColor runs only on a real switch.
    if (m_bOpacityModifyRGB != modify) {
        m_bOpacityModifyRGB = modify;
        updateColor();
    }
}

void CCSprite::draw()
{
    if (!m_pobTexture || !ccGLHasContext())
        return;
    // A non-zero vertex Z is written into a copy, so m_sQuad keeps z = 0.
    if (m_fVertexZ != 0) {
        ccV3F_C4B_T2F_Quad q = m_sQuad;
        q.bl.vertices.z = q.br.vertices.z = q.tl.vertices.z = q.tr.vertices.z = m_fVertexZ;
        ccDrawTexturedQuad(q, m_pobTexture, m_pShaderProgram, m_sBlendFunc);
        return;
    }
    ccDrawTexturedQuad(m_sQuad, m_pobTexture, m_pShaderProgram, m_sBlendFunc);
}

} // namespace cocos2d
