// Particle emitter: gravity and radius modes, per-axis sizes, four life stages
// per system and an optional speed model. The simulation needs no GL context.
#ifndef KAV_CC_PARTICLE_SYSTEM_H
#define KAV_CC_PARTICLE_SYSTEM_H

#include "CCNode.h"

namespace cocos2d {

class CCTexture2D;

// Marker values compared with the duration, end size and end radius: a duration of -1 never stops,
// and an end size or end radius of -1 keeps that value constant.
enum {
    kCCParticleDurationInfinity = -1,
    kCCParticleStartSizeEqualToEndSize = -1,
    kCCParticleStartRadiusEqualToEndRadius = -1,
};

// update treats any mode other than gravity as radius mode.
enum {
    kCCParticleModeGravity = 0,
    kCCParticleModeRadius = 1,
};

// Free records the emitter's world position at birth and Relative its parent-space position, so
// moving the emitter leaves those particles behind; Grouped applies no offset, so particles move
// with the node.
typedef enum {
    kCCPositionTypeFree = 0,
    kCCPositionTypeRelative = 1,
    kCCPositionTypeGrouped = 2,
} tCCPositionType;

// One life stage of a system (filled by the effect loaders).
struct sCCParticleLifeStage {
    // Example: 0.25 of a 2 s life puts the stage at 1.5 s left; a value of 0 makes the stage start
    // at birth, and it is then skipped.
    float keyRateLife = 0;   // share of a particle's life after which the stage is reached
    // Disabled stages are skipped when a particle looks for its next target.
    bool enabled = false;
    // Each particle gets a colour in color plus or minus colorVar, every channel clamped to 0..1.
    ccColor4F color = {0, 0, 0, 0};
    ccColor4F colorVar = {0, 0, 0, 0};
    // Randomised sizes are clamped at 0.
    float sizeX = 0, sizeXVar = 0;
    float sizeY = 0, sizeYVar = 0;
    // Ignored in gravity mode when rotation follows direction.
    float spin = 0, spinVar = 0;   // degrees
    // Applied along the emission angle, and only when the speed model is on.
    float speed = 0, speedVar = 0; // points per second
};

// Where a particle is heading in its current stage.
struct sCCParticleTarget {
    float timeToLive = 0; // reached when the particle's time to live falls to this
    bool enabled = false;
    // Colour channels already clamped to 0..1.
    float r = 0, g = 0, b = 0, a = 0;
    float sizeX = 0, sizeY = 0;
    float rotation = 0;
    // Replaces the velocity on reaching this target when the speed model is on.
    CCPoint speed;
};

// Targets 0..3 mirror the life stages; target 4 is the end of life.
enum { kCCParticleLifeStages = 4, kCCParticleTargets = 5 };

typedef struct sCCParticle {
    // Offset from the emitter origin; radius mode recomputes it each step from angle and radius.
    CCPoint pos;
    // Emitter position at birth, used to offset the drawn position for Free and Relative types.
    CCPoint startPos;
    ccColor4F color;
    // Per-second rates, clamped to 0..1 as they are applied.
    ccColor4F deltaColor;
    float size;
    // The uniform size follows only its start-to-end rate; stage targets drive sizeX and sizeY.
    float deltaSize;
    float sizeX, deltaSizeX;
    float sizeY, deltaSizeY;
    float rotation;
    float deltaRotation;
    // Seconds left, counted down by update; the particle dies at 0 or below.
    float timeToLive;
    float totalLife;
    // Seconds until the current target is reached; at 0 or below particalToNextLift looks for the
    // next one.
    float stageTimeLeft;
    unsigned int atlasIndex;
    int frameIndex;
    float frameTimer;
    struct {
        // Velocity in points per second.
        CCPoint dir;
        float radialAccel;
        float tangentialAccel;
        bool rotationIsDir;
    } modeA;
    struct {
        float angle;
        // Holds radians per second, converted at birth.
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    } modeB;
    sCCParticleTarget targets[kCCParticleTargets];
    // Index from which the next target search starts; one past the target in use.
    int targetIndex;
} tCCParticle;

// A scene node that emits, ages and moves particles each scheduled update; subclasses draw them
// through updateQuadWithParticle and postStep.
class CCParticleSystem : public CCNode {
public:
    CCParticleSystem();
    virtual ~CCParticleSystem();

    static CCParticleSystem* createWithTotalParticles(unsigned int number);

    virtual bool init();
    virtual bool initWithTotalParticles(unsigned int number);

    // Returns false when full.
    bool addParticle();
    // Resets the particle and fills it from the system's current settings, including its stage
    // targets.
    virtual void initParticle(tCCParticle* particle);
    // Moves a particle on to its next enabled stage target.
    void particalToNextLift(tCCParticle* particle);
    void stopSystem();
    // Restarts emission and ends every live particle on the next visible update.
    void resetSystem();
    bool isActive() const { return m_bIsActive; }
    // The live count never exceeds the total, since setTotalParticles lowers it and emission stops
    // at the total.
    bool isFull() const { return m_uParticleCount == m_uTotalParticles; }

    // Writes one particle's quad; newPosition is in the system's space.
    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition, float elapsed);
    // Called at the end of each update unless the system removed itself.
    virtual void postStep();

    virtual void update(float dt);
    virtual void updateWithNoTime();
    virtual void onEnter();
    virtual void onExit();

    // Simulation access (also for tests).
    unsigned int getParticleCount() const { return m_uParticleCount; }
    // Live particles are the first getParticleCount entries; their order changes as particles die.
    tCCParticle* getParticles() { return m_pParticles; }
    float getElapsed() const { return m_fElapsed; }

    bool isAutoRemoveOnFinish() const { return m_bIsAutoRemoveOnFinish; }
    // When on, the system unschedules itself and leaves its parent once it is stopped and its last
    // particle has died.
    void setAutoRemoveOnFinish(bool v) { m_bIsAutoRemoveOnFinish = v; }

    int getEmitterMode() const { return m_nEmitterMode; }
    // update reads the mode for every live particle each step, while initParticle filled only the
    // chosen mode's fields.
    void setEmitterMode(int mode) { m_nEmitterMode = mode; }
    tCCPositionType getPositionType() const { return m_ePositionType; }
    void setPositionType(tCCPositionType t) { m_ePositionType = t; }

    // Gravity mode.
    const CCPoint& getGravity() const { return modeA.gravity; }
    // Added to the velocity each step unless the speed model is on.
    void setGravity(const CCPoint& g) { modeA.gravity = g; }
    float getSpeed() const { return modeA.speed; }
    void setSpeed(float v) { modeA.speed = v; }
    float getSpeedVar() const { return modeA.speedVar; }
    void setSpeedVar(float v) { modeA.speedVar = v; }
    float getTangentialAccel() const { return modeA.tangentialAccel; }
    void setTangentialAccel(float v) { modeA.tangentialAccel = v; }
    float getTangentialAccelVar() const { return modeA.tangentialAccelVar; }
    void setTangentialAccelVar(float v) { modeA.tangentialAccelVar = v; }
    float getRadialAccel() const { return modeA.radialAccel; }
    // Acceleration along the unit vector from the emitter origin to the particle.
    void setRadialAccel(float v) { modeA.radialAccel = v; }
    float getRadialAccelVar() const { return modeA.radialAccelVar; }
    void setRadialAccelVar(float v) { modeA.radialAccelVar = v; }
    bool getRotationIsDir() const { return modeA.rotationIsDir; }
    void setRotationIsDir(bool v) { modeA.rotationIsDir = v; }
    // Radius mode.
    float getStartRadius() const { return modeB.startRadius; }
    void setStartRadius(float v) { modeB.startRadius = v; }
    float getStartRadiusVar() const { return modeB.startRadiusVar; }
    void setStartRadiusVar(float v) { modeB.startRadiusVar = v; }
    float getEndRadius() const { return modeB.endRadius; }
    // -1 keeps the radius constant.
    void setEndRadius(float v) { modeB.endRadius = v; }
    float getEndRadiusVar() const { return modeB.endRadiusVar; }
    void setEndRadiusVar(float v) { modeB.endRadiusVar = v; }
    float getRotatePerSecond() const { return modeB.rotatePerSecond; }
    // Degrees per second, converted to radians at birth.
    void setRotatePerSecond(float v) { modeB.rotatePerSecond = v; }
    float getRotatePerSecondVar() const { return modeB.rotatePerSecondVar; }
    void setRotatePerSecondVar(float v) { modeB.rotatePerSecondVar = v; }

    float getDuration() const { return m_fDuration; }
    // Seconds of emission; -1 emits forever.
    void setDuration(float v) { m_fDuration = v; }
    const CCPoint& getSourcePosition() const { return m_tSourcePosition; }
    void setSourcePosition(const CCPoint& p) { m_tSourcePosition = p; }
    const CCPoint& getPosVar() const { return m_tPosVar; }
    void setPosVar(const CCPoint& p) { m_tPosVar = p; }
    float getLife() const { return m_fLife; }
    // Seconds; randomised lives are clamped at 0.
    void setLife(float v) { m_fLife = v; }
    float getLifeVar() const { return m_fLifeVar; }
    void setLifeVar(float v) { m_fLifeVar = v; }
    float getAngle() const { return m_fAngle; }
    // Emission direction in degrees.
    void setAngle(float v) { m_fAngle = v; }
    float getAngleVar() const { return m_fAngleVar; }
    void setAngleVar(float v) { m_fAngleVar = v; }
    float getStartSize() const { return m_fStartSize; }
    void setStartSize(float v) { m_fStartSize = v; }
    float getStartSizeVar() const { return m_fStartSizeVar; }
    void setStartSizeVar(float v) { m_fStartSizeVar = v; }
    float getEndSize() const { return m_fEndSize; }
    // -1 keeps the size constant.
    void setEndSize(float v) { m_fEndSize = v; }
    float getEndSizeVar() const { return m_fEndSizeVar; }
    void setEndSizeVar(float v) { m_fEndSizeVar = v; }
    float getStartSizeX() const { return m_fStartSizeX; }
    void setStartSizeX(float v) { m_fStartSizeX = v; }
    float getStartSizeXVar() const { return m_fStartSizeXVar; }
    void setStartSizeXVar(float v) { m_fStartSizeXVar = v; }
    float getEndSizeX() const { return m_fEndSizeX; }
    void setEndSizeX(float v) { m_fEndSizeX = v; }
    float getEndSizeXVar() const { return m_fEndSizeXVar; }
    void setEndSizeXVar(float v) { m_fEndSizeXVar = v; }
    float getStartSizeY() const { return m_fStartSizeY; }
    void setStartSizeY(float v) { m_fStartSizeY = v; }
    float getStartSizeYVar() const { return m_fStartSizeYVar; }
    void setStartSizeYVar(float v) { m_fStartSizeYVar = v; }
    float getEndSizeY() const { return m_fEndSizeY; }
    void setEndSizeY(float v) { m_fEndSizeY = v; }
    float getEndSizeYVar() const { return m_fEndSizeYVar; }
    void setEndSizeYVar(float v) { m_fEndSizeYVar = v; }
    const ccColor4F& getStartColor() const { return m_tStartColor; }
    void setStartColor(const ccColor4F& c) { m_tStartColor = c; }
    const ccColor4F& getStartColorVar() const { return m_tStartColorVar; }
    void setStartColorVar(const ccColor4F& c) { m_tStartColorVar = c; }
    const ccColor4F& getEndColor() const { return m_tEndColor; }
    void setEndColor(const ccColor4F& c) { m_tEndColor = c; }
    const ccColor4F& getEndColorVar() const { return m_tEndColorVar; }
    void setEndColorVar(const ccColor4F& c) { m_tEndColorVar = c; }
    float getStartSpin() const { return m_fStartSpin; }
    void setStartSpin(float v) { m_fStartSpin = v; }
    float getStartSpinVar() const { return m_fStartSpinVar; }
    void setStartSpinVar(float v) { m_fStartSpinVar = v; }
    float getEndSpin() const { return m_fEndSpin; }
    void setEndSpin(float v) { m_fEndSpin = v; }
    float getEndSpinVar() const { return m_fEndSpinVar; }
    void setEndSpinVar(float v) { m_fEndSpinVar = v; }
    float getEmissionRate() const { return m_fEmissionRate; }
    // Particles per second; 0 or below emits nothing, though the duration still counts.
    void setEmissionRate(float v) { m_fEmissionRate = v; }
    unsigned int getTotalParticles() const { return m_uTotalParticles; }
    // Growing reallocates; any call ends all live particles.
    virtual void setTotalParticles(unsigned int n);
    bool getUseParticleSpeedModel() const { return m_bUseParticleSpeedModel; }
    // When on, velocity comes from stage targets and gravity and accelerations are skipped.
    void setUseParticleSpeedModel(bool v) { m_bUseParticleSpeedModel = v; }

    // The four life stages, index 0..3; null outside that range.
    sCCParticleLifeStage* getLifeStage(int index);

    virtual CCTexture2D* getTexture();
    virtual void setTexture(CCTexture2D* texture);
    virtual ccBlendFunc getBlendFunc();
    virtual void setBlendFunc(ccBlendFunc blend);
    bool getOpacityModifyRGB() const { return m_bOpacityModifyRGB; }
    // Overwritten by updateBlendFunc whenever a texture is set.
    void setOpacityModifyRGB(bool v) { m_bOpacityModifyRGB = v; }
    bool isBlendAdditive();
    // Additive means source alpha with destination one.
    void setBlendAdditive(bool additive);

    // Not used by this engine's particles; always null.
    CCNode* getBatchNode() const { return nullptr; }

protected:
    // Reconciles the blend pair and m_bOpacityModifyRGB with the texture; does nothing without
    // one.
    virtual void updateBlendFunc();

    // Owned and deleted in the destructor; at least one element once initialised.
    tCCParticle* m_pParticles = nullptr;
    unsigned int m_uParticleCount = 0;
    // Capacity of the array; it never shrinks.
    unsigned int m_uAllocatedParticles = 0;
    // Upper limit for emission, at most the capacity.
    unsigned int m_uTotalParticles = 0;
    // Cursor shared by update and resetSystem.
    unsigned int m_uParticleIdx = 0;
    // Seconds banked toward the next emission.
    float m_fEmitCounter = 0;
    float m_fElapsed = 0;
    bool m_bIsActive = true;
    bool m_bIsAutoRemoveOnFinish = false;
    // update clears it after each visible pass.
    bool m_bTransformSystemDirty = false;
    int m_nEmitterMode = kCCParticleModeGravity;
    tCCPositionType m_ePositionType = kCCPositionTypeFree;

    struct {
        CCPoint gravity;
        float speed = 0, speedVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        bool rotationIsDir = false;
    } modeA;
    struct {
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
    } modeB;

    // With the default 0, an active system stops emitting on its first step with dt above 0.
    float m_fDuration = 0;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife = 0, m_fLifeVar = 0;
    float m_fAngle = 0, m_fAngleVar = 0;
    float m_fStartSize = 0, m_fStartSizeVar = 0;
    float m_fEndSize = 0, m_fEndSizeVar = 0;
    float m_fStartSizeX = 0, m_fStartSizeXVar = 0;
    float m_fEndSizeX = 0, m_fEndSizeXVar = 0;
    float m_fStartSizeY = 0, m_fStartSizeYVar = 0;
    float m_fEndSizeY = 0, m_fEndSizeYVar = 0;
    ccColor4F m_tStartColor = {0, 0, 0, 0}, m_tStartColorVar = {0, 0, 0, 0};
    ccColor4F m_tEndColor = {0, 0, 0, 0}, m_tEndColorVar = {0, 0, 0, 0};
    float m_fStartSpin = 0, m_fStartSpinVar = 0;
    float m_fEndSpin = 0, m_fEndSpinVar = 0;
    float m_fEmissionRate = 0;
    bool m_bUseParticleSpeedModel = false;
    // All disabled after init until filled through getLifeStage.
    sCCParticleLifeStage m_lifeStages[kCCParticleLifeStages];

    // Retained while set and released in the destructor.
    CCTexture2D* m_pTexture = nullptr;
    ccBlendFunc m_tBlendFunc;
    bool m_bOpacityModifyRGB = false;
};

} // namespace cocos2d

#endif
