/*
 * CocosBuilder loaders for the extended sprite and particle-system nodes. Each handler compares
 * the property name with the names it adds and sets the value through the node's own setter. Any
 * other name goes to the engine's base loader, so standard properties still load. Paired
 * value-and-variance properties are looked up in two row tables walked by applyPair, while single
 * properties are matched by chains of name tests. Every handler casts the node without a check, so
 * it relies on createCCNode having built the node of that class.
 */
#include "CCBExtLoaders.h"

#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"

#include <cstring>

NS_CC_EXT_BEGIN

namespace
{

// A null name from the reader matches nothing and falls through to the base loader instead of
// reaching strcmp.
bool is(const char* a, const char* b)
{
    return a != nullptr && strcmp(a, b) == 0;
}

typedef CCBPParticleSystemExt Ext;

// A float property with its variance: the setters of its name and of its name plus "Var".
struct FloatVarRow
{
    const char* name;
    void (Ext::*set)(float);
    void (Ext::*setVar)(float);
};

// Expands to four rows for life keyframe n: for n = 2, "life2_SizeX" with setLife2_SizeX and
// setLife2_SizeXVar, then SizeY, Spin and Speed.
#define KAV_LIFE_ROWS(n) \
    {"life" #n "_SizeX", &Ext::setLife##n##_SizeX, &Ext::setLife##n##_SizeXVar}, \
    {"life" #n "_SizeY", &Ext::setLife##n##_SizeY, &Ext::setLife##n##_SizeYVar}, \
    {"life" #n "_Spin", &Ext::setLife##n##_Spin, &Ext::setLife##n##_SpinVar}, \
    {"life" #n "_Speed", &Ext::setLife##n##_Speed, &Ext::setLife##n##_SpeedVar},

// Four start/end size rows plus four keyframes of four rows each, 20 rows in all, searched in
// order with the first match winning.
const FloatVarRow kFloatVarRows[] = {
    {"startSizeX", &Ext::setStartSizeX, &Ext::setStartSizeXVar},
    {"endSizeX", &Ext::setEndSizeX, &Ext::setEndSizeXVar},
    {"startSizeY", &Ext::setStartSizeY, &Ext::setStartSizeYVar},
    {"endSizeY", &Ext::setEndSizeY, &Ext::setEndSizeYVar},
    KAV_LIFE_ROWS(1) KAV_LIFE_ROWS(2) KAV_LIFE_ROWS(3) KAV_LIFE_ROWS(4)
};
#undef KAV_LIFE_ROWS

struct ColorVarRow
{
    const char* name;
    void (Ext::*set)(ccColor4F);
    void (Ext::*setVar)(ccColor4F);
};

#define KAV_LIFE_COLOR_ROW(n) {"life" #n "_Color", &Ext::setLife##n##_Color, &Ext::setLife##n##_ColorVar},
// One color row per life keyframe, "life1_Color" through "life4_Color".
const ColorVarRow kColorVarRows[] = {KAV_LIFE_COLOR_ROW(1) KAV_LIFE_COLOR_ROW(2) KAV_LIFE_COLOR_ROW(3)
                                         KAV_LIFE_COLOR_ROW(4)};
#undef KAV_LIFE_COLOR_ROW

// Sets the value and its variance through the row of that name; false when no row has it.
template <class Row, class Value, size_t N>
bool applyPair(const Row (&rows)[N], const char* name, CCNode* node, const Value* values)
{
    // N comes from the array reference, so each table is searched whole without a separate count.
    for (const Row& row : rows)
    {
        if (is(name, row.name))
        {
            // values must hold at least two entries: values[0] goes to the plain setter and
            // values[1] to the variance setter.
            Ext* system = static_cast<Ext*>(node);
            (system->*row.set)(values[0]);
            (system->*row.setVar)(values[1]);
            return true;
        }
    }
    return false;
}

}

// ---------------------------------------------------------------- CCSpriteExtendLoader

CCNode* CCSpriteExtendLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCSpriteExtend::create();
}

void CCSpriteExtendLoader::onHandlePropTypeDegrees(CCNode* node, CCNode* parent, const char* name, float degrees,
                                                   CCBReader* reader)
{
    // The degrees value is handed to setColorLevel as it is, with no conversion.
    if (is(name, "colorLevel"))
        static_cast<CCSpriteExtend*>(node)->setColorLevel(degrees);
    else
        CCSpriteLoader::onHandlePropTypeDegrees(node, parent, name, degrees, reader);
}

void CCSpriteExtendLoader::onHandlePropTypeColor3(CCNode* node, CCNode* parent, const char* name, ccColor3B color,
                                                  CCBReader* reader)
{
    if (is(name, "lightColor"))
        static_cast<CCSpriteExtend*>(node)->setLightColor(color);
    else
        CCSpriteLoader::onHandlePropTypeColor3(node, parent, name, color, reader);
}

// ---------------------------------------------------------------- ParticleSystemExtLoader

CCNode* ParticleSystemExtLoader::createCCNode(CCNode*, CCBReader*)
{
    return CCBPParticleSystemExt::create();
}

void ParticleSystemExtLoader::onHandlePropTypePoint(CCNode* node, CCNode* parent, const char* name, CCPoint point,
                                                    CCBReader* reader)
{
    if (is(name, "particleAnthorPoint"))
        static_cast<Ext*>(node)->setParticleAnthorPoint(point);
    else
        CCParticleSystemQuadLoader::onHandlePropTypePoint(node, parent, name, point, reader);
}

void ParticleSystemExtLoader::onHandlePropTypeFloat(CCNode* node, CCNode* parent, const char* name, float value,
                                                    CCBReader* reader)
{
    Ext* system = static_cast<Ext*>(node);
    // "intervalTime" is tested first and returns, so it never reaches the keyframe loop.
    if (is(name, "intervalTime"))
    {
        system->setIntervalTime(value);
        return;
    }
    // Builds "keyRatelife1" to "keyRatelife4" and passes the matching index, so "keyRatelife3"
    // calls setKeyRatelife(3, value); "keyRatelife5" falls through to the base loader.
    for (int n = 1; n <= 4; ++n)
    {
        if (is(name, ("keyRatelife" + std::to_string(n)).c_str()))
        {
            system->setKeyRatelife(n, value);
            return;
        }
    }
    CCParticleSystemQuadLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
}

void ParticleSystemExtLoader::onHandlePropTypeInteger(CCNode* node, CCNode* parent, const char* name, int value,
                                                      CCBReader* reader)
{
    if (is(name, "splitX"))
        static_cast<Ext*>(node)->setSplitX(value);
    else if (is(name, "splitY"))
        static_cast<Ext*>(node)->setSplitY(value);
    else
        CCParticleSystemQuadLoader::onHandlePropTypeInteger(node, parent, name, value, reader);
}

void ParticleSystemExtLoader::onHandlePropTypeFloatVar(CCNode* node, CCNode* parent, const char* name, float* value,
                                                       CCBReader* reader)
{
    // Names missing from kFloatVarRows, such as the engine's own variance properties, go to the
    // base loader unchanged.
    if (!applyPair(kFloatVarRows, name, node, value))
        CCParticleSystemQuadLoader::onHandlePropTypeFloatVar(node, parent, name, value, reader);
}

void ParticleSystemExtLoader::onHandlePropTypeColor4FVar(CCNode* node, CCNode* parent, const char* name,
                                                         ccColor4F* color, CCBReader* reader)
{
    if (!applyPair(kColorVarRows, name, node, color))
        CCParticleSystemQuadLoader::onHandlePropTypeColor4FVar(node, parent, name, color, reader);
}

void ParticleSystemExtLoader::onHandlePropTypeCheck(CCNode* node, CCNode* parent, const char* name, bool check,
                                                    CCBReader* reader)
{
    Ext* system = static_cast<Ext*>(node);
    // Five boolean flags are handled here; every other check property is left to the base loader.
    if (is(name, "active"))
        system->setActive(check);
    else if (is(name, "randomFrameMode"))
        system->setRandomFrameMode(check);
    else if (is(name, "rotationIsDir"))
        system->setRotationIsDir(check);
    else if (is(name, "useRectParticle"))
        system->setUseRectParticle(check);
    else if (is(name, "useParticleSpeedModel"))
        system->setUseParticleSpeedModel(check);
    else
        CCParticleSystemQuadLoader::onHandlePropTypeCheck(node, parent, name, check, reader);
}

NS_CC_EXT_END
