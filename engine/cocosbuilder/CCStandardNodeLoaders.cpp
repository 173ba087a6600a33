/*
 * Implements the standard node loaders: each createCCNode builds an empty engine node, and each
 * property handler matches the property name, applies the value through the node's own setter, and
 * hands any name it does not know to its base loader. Every handler static_casts pNode to its
 * concrete type, so it must receive the node its own loader created. Values from the file are
 * range-checked where a bad number would reach a label size or particle count, and a rejected
 * value is logged with the file name and skipped. Button properties carry a "|N" suffix that
 * stateOf turns into a control state.
 */
#include "CCStandardNodeLoaders.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "CCBReader.h"
#include "CCLog.h"
#include "CCControlButton.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCLayer.h"
#include "CCLayerColor.h"
#include "CCParticleSystemQuad.h"
#include "CCScale9Sprite.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCString.h"

NS_CC_EXT_BEGIN

namespace {

// Exact, case-sensitive match; both arguments must be non-null C strings, as strcmp requires.
bool is(const char* a, const char* b)
{
    return strcmp(a, b) == 0;
}

// Label measures from the file: finite and within what a label can draw.
const float kMaxFontSize = 1024;
const float kMaxLabelSide = 8192;

// Accepts only 0 < v <= 1024. NaN fails both comparisons and infinity fails the upper one, so both
// are rejected; 0 or 2048 is logged with file and property name and false comes back, leaving the
// font size unchanged.
bool fontSizeOk(float v, const char* n, CCBReader* r)
{
    if (v > 0 && v <= kMaxFontSize) return true;
    CCLog("[CCBReader]%s: %s %g out of range, ignored", r->getFileName().c_str(), n, v);
    return false;
}

// "name|N" -> control state for N (1 normal, 2 highlighted, 3 disabled); 0 when the name
// does not start with prefix + "|".
CCControlState stateOf(const char* name, const char* prefix)
{
    // Worked case: stateOf("titleTTF|2", "titleTTF") matches eight characters, finds '|' at index
    // 8 and atoi("2") gives highlighted; stateOf("titleTTFSize|2", "titleTTF") finds 'S' at index
    // 8 and returns 0, so a shorter prefix never claims a longer property name.
    size_t n = strlen(prefix);
    if (strncmp(name, prefix, n) != 0 || name[n] != '|') return 0;
    // atoi reads leading digits only, so "title|12" yields 12 and returns 0, as does a suffix with
    // no digits.
    switch (atoi(name + n + 1)) {
    case 1: return CCControlStateNormal;
    case 2: return CCControlStateHighlighted;
    case 3: return CCControlStateDisabled;
    default: return 0;
    }
}

} // namespace

// ---- CCLayer

CCNode* CCLayerLoader::createCCNode(CCNode*, CCBReader*)
{
    // Parent and reader are unused; the node comes from the engine's create() factory and its
    // properties are applied afterwards by the handlers.
    return CCLayer::create();
}

void CCLayerLoader::onHandlePropTypeCheck(CCNode* pNode, CCNode* pParent, const char* n, bool v, CCBReader* r)
{
    CCLayer* layer = static_cast<CCLayer*>(pNode);
    // Each flag is accepted with and without the "is" prefix; keyboard flags map to
    // setKeypadEnabled.
    if (is(n, "touchEnabled") || is(n, "isTouchEnabled")) layer->setTouchEnabled(v);
    else if (is(n, "accelerometerEnabled") || is(n, "isAccelerometerEnabled")) layer->setAccelerometerEnabled(v);
    else if (is(n, "keyboardEnabled") || is(n, "isKeyboardEnabled")) layer->setKeypadEnabled(v);
    else if (is(n, "mouseEnabled") || is(n, "isMouseEnabled")) {
        // no mouse layer on this build
    } else {
        // Names not matched above go to CCNodeLoader's check handler.
        CCNodeLoader::onHandlePropTypeCheck(pNode, pParent, n, v, r);
    }
}

// ---- CCLayerColor

CCNode* CCLayerColorLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCLayerColor::create();
}

// ---- CCSprite

CCNode* CCSpriteLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCSprite::create();
}

void CCSpriteLoader::onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* n, CCSpriteFrame* f, CCBReader* r)
{
    if (is(n, "displayFrame")) {
        // A null frame leaves the sprite's current frame in place and is not passed on.
        if (f) static_cast<CCSprite*>(pNode)->setDisplayFrame(f);
    } else {
        CCNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, n, f, r);
    }
}

void CCSpriteLoader::onHandlePropTypeFlip(CCNode* pNode, CCNode* pParent, const char* n, bool* f, CCBReader* r)
{
    if (is(n, "flip")) {
        // f[0] is the X flip and f[1] the Y flip.
        static_cast<CCSprite*>(pNode)->setFlipX(f[0]);
        static_cast<CCSprite*>(pNode)->setFlipY(f[1]);
    } else {
        CCNodeLoader::onHandlePropTypeFlip(pNode, pParent, n, f, r);
    }
}

// ---- CCLabelTTF

CCNode* CCLabelTTFLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCLabelTTF::create();
}

void CCLabelTTFLoader::onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* n, const char* f, CCBReader* r)
{
    if (is(n, "fontName")) static_cast<CCLabelTTF*>(pNode)->setFontName(f);
    else CCNodeLoader::onHandlePropTypeFontTTF(pNode, pParent, n, f, r);
}

void CCLabelTTFLoader::onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* n, const char* t, CCBReader* r)
{
    if (is(n, "string")) static_cast<CCLabelTTF*>(pNode)->setString(t);
    else CCNodeLoader::onHandlePropTypeText(pNode, pParent, n, t, r);
}

void CCLabelTTFLoader::onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* n, float v, CCBReader* r)
{
    if (is(n, "fontSize")) {
        // A rejected size is only logged; once the name matches, it never falls through to the
        // base loader.
        if (fontSizeOk(v, n, r)) static_cast<CCLabelTTF*>(pNode)->setFontSize(v);
    }
    else CCNodeLoader::onHandlePropTypeFloatScale(pNode, pParent, n, v, r);
}

void CCLabelTTFLoader::onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, const char* n, int v, CCBReader* r)
{
    // The flag picks the setter once either alignment name matches: verticalAlignment 1 goes to
    // setVerticalAlignment, while 3 or -1 is logged.
    const bool horizontal = is(n, "horizontalAlignment");
    if (horizontal || is(n, "verticalAlignment")) {
        // Both lists run 0..2; anything else is no alignment at all.
        if (v < 0 || v > 2)
            CCLog("[CCBReader]%s: %s %d out of range, ignored", r->getFileName().c_str(), n, v);
        else if (horizontal)
            static_cast<CCLabelTTF*>(pNode)->setHorizontalAlignment((CCTextAlignment)v);
        else
            static_cast<CCLabelTTF*>(pNode)->setVerticalAlignment((CCVerticalTextAlignment)v);
    } else
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, n, v, r);
}

void CCLabelTTFLoader::onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* n, CCSize s, CCBReader* r)
{
    if (is(n, "dimensions")) {
        // Zero sides are allowed and the bound is inclusive, so 8192x0 passes, while 8193x10 or a
        // NaN side is logged and skipped because every comparison with NaN is false.
        if (s.width >= 0 && s.width <= kMaxLabelSide && s.height >= 0 && s.height <= kMaxLabelSide)
            static_cast<CCLabelTTF*>(pNode)->setDimensions(s);
        else
            CCLog("[CCBReader]%s: dimensions %gx%g out of range, ignored", r->getFileName().c_str(),
                  s.width, s.height);
    }
    else CCNodeLoader::onHandlePropTypeSize(pNode, pParent, n, s, r);
}

// ---- CCLabelBMFont

CCNode* CCLabelBMFontLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCLabelBMFont::create();
}

void CCLabelBMFontLoader::onHandlePropTypeFntFile(CCNode* pNode, CCNode* pParent, const char* n, const char* f, CCBReader* r)
{
    if (!is(n, "fntFile")) {
        CCNodeLoader::onHandlePropTypeFntFile(pNode, pParent, n, f, r);
        return;
    }
    CCLabelBMFont* label = static_cast<CCLabelBMFont*>(pNode);
    // Loading the font re-initialises the label; keep what was set before it.
    std::string text = label->getString() ? label->getString() : "";
    ccColor3B color = label->getColor();
    GLubyte opacity = label->getOpacity();
    // Colour and opacity are written back only when initWithString succeeds.
    if (label->initWithString(text.c_str(), f)) {
        label->setColor(color);
        label->setOpacity(opacity);
    }
}

void CCLabelBMFontLoader::onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* n, const char* t, CCBReader* r)
{
    if (is(n, "string")) static_cast<CCLabelBMFont*>(pNode)->setString(t);
    else CCNodeLoader::onHandlePropTypeText(pNode, pParent, n, t, r);
}

// ---- CCScale9Sprite

CCNode* CCScale9SpriteLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCScale9Sprite::create();
}

void CCScale9SpriteLoader::onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* n, CCSpriteFrame* f, CCBReader* r)
{
    if (is(n, "spriteFrame")) {
        // A null frame is skipped and not passed on.
        if (f) static_cast<CCScale9Sprite*>(pNode)->setSpriteFrame(f);
    } else {
        CCNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, n, f, r);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* n, ccBlendFunc b, CCBReader* r)
{
    // The nine pieces keep the sprite default; the editor writes the property anyway.
    if (!is(n, "blendFunc")) CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, n, b, r);
}

void CCScale9SpriteLoader::onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* n, CCSize s, CCBReader* r)
{
    // "contentSize" is routed to setPreferredSize as well, so for this node it never reaches the
    // base loader's size handling.
    if (is(n, "contentSize") || is(n, "preferedSize") || is(n, "preferredSize"))
        static_cast<CCScale9Sprite*>(pNode)->setPreferredSize(s);
    else
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, n, s, r);
}

void CCScale9SpriteLoader::onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* n, float v, CCBReader* r)
{
    CCScale9Sprite* s = static_cast<CCScale9Sprite*>(pNode);
    // Inset values are passed to the sprite as read.
    if (is(n, "insetLeft")) s->setInsetLeft(v);
    else if (is(n, "insetTop")) s->setInsetTop(v);
    else if (is(n, "insetRight")) s->setInsetRight(v);
    else if (is(n, "insetBottom")) s->setInsetBottom(v);
    else CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, n, v, r);
}

// ---- CCControlButton

CCNode* CCControlButtonLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCControlButton::create();
}

void CCControlButtonLoader::onHandlePropTypeCheck(CCNode* pNode, CCNode* pParent, const char* n, bool v, CCBReader* r)
{
    CCControlButton* b = static_cast<CCControlButton*>(pNode);
    // Unmatched names go to CCLayerLoader rather than CCNodeLoader, so layer touch and keypad
    // flags also apply to buttons.
    if (is(n, "zoomOnTouchDown")) b->setZoomOnTouchDown(v);
    else if (is(n, "enabled")) b->setEnabled(v);
    else if (is(n, "selected")) b->setSelected(v);
    else CCLayerLoader::onHandlePropTypeCheck(pNode, pParent, n, v, r);
}

void CCControlButtonLoader::onHandlePropTypeString(CCNode* pNode, CCNode* pParent, const char* n, const char* s, CCBReader* r)
{
    // st lives only in this branch; a zero state means the name is not a title and falls through
    // to the layer loader.
    if (CCControlState st = stateOf(n, "title")) static_cast<CCControlButton*>(pNode)->setTitleForState(s, st);
    else CCLayerLoader::onHandlePropTypeString(pNode, pParent, n, s, r);
}

void CCControlButtonLoader::onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* n, const char* f, CCBReader* r)
{
    if (CCControlState st = stateOf(n, "titleTTF")) static_cast<CCControlButton*>(pNode)->setTitleTTFForState(f, st);
    else CCLayerLoader::onHandlePropTypeFontTTF(pNode, pParent, n, f, r);
}

void CCControlButtonLoader::onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* n, float v, CCBReader* r)
{
    // Once the name matches, an out-of-range size is only logged, never passed on.
    if (CCControlState st = stateOf(n, "titleTTFSize")) {
        if (fontSizeOk(v, n, r)) static_cast<CCControlButton*>(pNode)->setTitleTTFSizeForState(v, st);
    } else
        CCLayerLoader::onHandlePropTypeFloatScale(pNode, pParent, n, v, r);
}

void CCControlButtonLoader::onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* n, CCPoint p, CCBReader* r)
{
    if (is(n, "labelAnchorPoint")) static_cast<CCControlButton*>(pNode)->setLabelAnchorPoint(p);
    else CCLayerLoader::onHandlePropTypePoint(pNode, pParent, n, p, r);
}

void CCControlButtonLoader::onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* n, CCSize s, CCBReader* r)
{
    // Both spellings of preferred size set the same value.
    if (is(n, "preferedSize") || is(n, "preferredSize")) static_cast<CCControlButton*>(pNode)->setPreferredSize(s);
    else CCLayerLoader::onHandlePropTypeSize(pNode, pParent, n, s, r);
}

void CCControlButtonLoader::onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* n, CCSpriteFrame* f, CCBReader* r)
{
    if (CCControlState st = stateOf(n, "backgroundSpriteFrame")) {
        // A null frame for a matched state is skipped.
        if (f) static_cast<CCControlButton*>(pNode)->setBackgroundSpriteFrameForState(f, st);
    } else {
        CCLayerLoader::onHandlePropTypeSpriteFrame(pNode, pParent, n, f, r);
    }
}

void CCControlButtonLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* n, ccColor3B c, CCBReader* r)
{
    if (CCControlState st = stateOf(n, "titleColor")) static_cast<CCControlButton*>(pNode)->setTitleColorForState(c, st);
    else CCLayerLoader::onHandlePropTypeColor3(pNode, pParent, n, c, r);
}

void CCControlButtonLoader::onHandlePropTypeBlockCCControl(CCNode* pNode, CCNode* pParent, const char* n, BlockCCControlData* d, CCBReader* r)
{
    // d must be non-null; its target, selector and event mask go to the button, with the mask cast
    // to CCControlEvent.
    if (is(n, "ccControl"))
        static_cast<CCControlButton*>(pNode)->addTargetWithActionForControlEvents(d->mTarget, d->mSELCCControlHandler,
                                                                                  (CCControlEvent)d->mControlEvents);
    else
        CCLayerLoader::onHandlePropTypeBlockCCControl(pNode, pParent, n, d, r);
}

// ---- CCParticleSystemQuad

CCNode* CCParticleSystemQuadLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCParticleSystemQuad::create();
}

void CCParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, const char* n, int v, CCBReader* r)
{
    CCParticleSystemQuad* p = static_cast<CCParticleSystemQuad*>(pNode);
    // emitterMode goes to the setter as read, and positionType is cast to tCCPositionType.
    if (is(n, "emitterMode")) p->setEmitterMode(v);
    else if (is(n, "positionType")) p->setPositionType((tCCPositionType)v);
    else CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, n, v, r);
}

void CCParticleSystemQuadLoader::onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* n, CCPoint v, CCBReader* r)
{
    CCParticleSystemQuad* p = static_cast<CCParticleSystemQuad*>(pNode);
    if (is(n, "posVar")) p->setPosVar(v);
    else if (is(n, "gravity")) p->setGravity(v);
    else CCNodeLoader::onHandlePropTypePoint(pNode, pParent, n, v, r);
}

void CCParticleSystemQuadLoader::onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* n, float v, CCBReader* r)
{
    CCParticleSystemQuad* p = static_cast<CCParticleSystemQuad*>(pNode);
    if (is(n, "emissionRate")) p->setEmissionRate(v);
    else if (is(n, "duration")) p->setDuration(v);
    else CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, n, v, r);
}

void CCParticleSystemQuadLoader::onHandlePropTypeInteger(CCNode* pNode, CCNode* pParent, const char* n, int v, CCBReader* r)
{
    if (is(n, "totalParticles")) {
        // Worked case: 500 sets 500 particles; 0 or -5 is logged and the count stays as it was, so
        // the unsigned cast only sees positive values.
        if (v > 0) static_cast<CCParticleSystemQuad*>(pNode)->setTotalParticles((unsigned int)v);
        else CCLog("[CCParticleSystemQuadLoader]%s: totalParticles %d ignored", r->getFileName().c_str(), v);
    } else {
        CCNodeLoader::onHandlePropTypeInteger(pNode, pParent, n, v, r);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeFloatVar(CCNode* pNode, CCNode* pParent, const char* n, float* v, CCBReader* r)
{
    CCParticleSystemQuad* p = static_cast<CCParticleSystemQuad*>(pNode);
    // Value and variance setters by property name.
    static const struct {
        const char* name;
        void (CCParticleSystem::*set)(float);
        void (CCParticleSystem::*setVar)(float);
    } table[] = {
        {"life", &CCParticleSystem::setLife, &CCParticleSystem::setLifeVar},
        {"startSize", &CCParticleSystem::setStartSize, &CCParticleSystem::setStartSizeVar},
        {"endSize", &CCParticleSystem::setEndSize, &CCParticleSystem::setEndSizeVar},
        {"startSpin", &CCParticleSystem::setStartSpin, &CCParticleSystem::setStartSpinVar},
        {"endSpin", &CCParticleSystem::setEndSpin, &CCParticleSystem::setEndSpinVar},
        {"angle", &CCParticleSystem::setAngle, &CCParticleSystem::setAngleVar},
        {"speed", &CCParticleSystem::setSpeed, &CCParticleSystem::setSpeedVar},
        {"tangentialAccel", &CCParticleSystem::setTangentialAccel, &CCParticleSystem::setTangentialAccelVar},
        {"radialAccel", &CCParticleSystem::setRadialAccel, &CCParticleSystem::setRadialAccelVar},
        {"startRadius", &CCParticleSystem::setStartRadius, &CCParticleSystem::setStartRadiusVar},
        {"endRadius", &CCParticleSystem::setEndRadius, &CCParticleSystem::setEndRadiusVar},
        {"rotatePerSecond", &CCParticleSystem::setRotatePerSecond, &CCParticleSystem::setRotatePerSecondVar},
    };
    // Linear scan where the first matching name wins, v[0] being the value and v[1] the variance:
    // life {2, 0.5} sets life 2 and life variance 0.5.
    for (const auto& e : table) {
        if (is(n, e.name)) {
            (p->*e.set)(v[0]);
            (p->*e.setVar)(v[1]);
            return;
        }
    }
    // Reached only when no row matched.
    CCNodeLoader::onHandlePropTypeFloatVar(pNode, pParent, n, v, r);
}

void CCParticleSystemQuadLoader::onHandlePropTypeColor4FVar(CCNode* pNode, CCNode* pParent, const char* n, ccColor4F* c, CCBReader* r)
{
    CCParticleSystemQuad* p = static_cast<CCParticleSystemQuad*>(pNode);
    if (is(n, "startColor")) {
        // c[0] is the colour and c[1] its variance, for both start and end.
        p->setStartColor(c[0]);
        p->setStartColorVar(c[1]);
    } else if (is(n, "endColor")) {
        p->setEndColor(c[0]);
        p->setEndColorVar(c[1]);
    } else {
        CCNodeLoader::onHandlePropTypeColor4FVar(pNode, pParent, n, c, r);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* n, ccBlendFunc b, CCBReader* r)
{
    if (is(n, "blendFunc")) static_cast<CCParticleSystemQuad*>(pNode)->setBlendFunc(b);
    else CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, n, b, r);
}

void CCParticleSystemQuadLoader::onHandlePropTypeTexture(CCNode* pNode, CCNode* pParent, const char* n, CCTexture2D* t, CCBReader* r)
{
    if (is(n, "texture")) {
        // A null texture is skipped and not passed on.
        if (t) static_cast<CCParticleSystemQuad*>(pNode)->setTexture(t);
    } else {
        CCNodeLoader::onHandlePropTypeTexture(pNode, pParent, n, t, r);
    }
}

// ---- CCBFile

CCBFile* CCBFile::create()
{
    CCBFile* f = new CCBFile();
    return ccAutoreleaseIfInit(f, f->init());
}

CCBFile::~CCBFile()
{
    // Drops the reference held for the nested root, if one was set.
    if (m_pCCBFileNode) m_pCCBFileNode->release();
}

void CCBFile::setCCBFileNode(CCNode* node)
{
    // Holds the nested root through ccSetRetained; the destructor releases whichever node is held
    // last.
    ccSetRetained(m_pCCBFileNode, node);
}

CCNode* CCBFileLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCBFile::create();
}

void CCBFileLoader::onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* n, CCNode* f, CCBReader* r)
{
    // f is the nested document's root node as handed over for this property.
    if (is(n, "ccbFile")) static_cast<CCBFile*>(pNode)->setCCBFileNode(f);
    else CCNodeLoader::onHandlePropTypeCCBFile(pNode, pParent, n, f, r);
}

NS_CC_EXT_END
