/*
 * A particle emitter simulated on the CPU. initWithTotalParticles allocates a fixed array and
 * schedules update; each update emits new particles at m_fEmissionRate through addParticle and
 * initParticle, then ages every live particle, moves it by gravity or radius mode, steps colour,
 * size and rotation by per-second deltas and passes the position to updateQuadWithParticle. At
 * birth each particle gets up to five targets, the four life stages plus an end-of-life target,
 * and particalToNextLift recomputes its deltas whenever the current stage's time runs out. Live
 * particles occupy the first m_uParticleCount slots, and a dead one is replaced by the last.
 * Texture and blend setters keep the blend pair and m_bOpacityModifyRGB matched to the texture's
 * premultiplied alpha.
 */
#include "CCParticleSystem.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CCTexture2D.h"

namespace cocos2d {

namespace {

// Uniform random number in -1..1.
float rnd()
{
    // Draws from the process-wide std::rand sequence, so results follow whatever seed the process
    // has set.
    return 2.0f * (static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX)) - 1.0f;
}

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

const float kDegToRad = 0.01745329252f;
const float kRadToDeg = 57.29577951f;

} // namespace

CCParticleSystem::CCParticleSystem()
{
    // The default pair suits textures with premultiplied alpha; updateBlendFunc changes it once a
    // texture without premultiplied alpha is set.
    m_tBlendFunc.src = GL_ONE;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

CCParticleSystem::~CCParticleSystem()
{
    delete[] m_pParticles;
    if (m_pTexture) m_pTexture->release();
}

CCParticleSystem* CCParticleSystem::createWithTotalParticles(unsigned int number)
{
    CCParticleSystem* p = new CCParticleSystem();
    return ccAutoreleaseIfInit(p, p->initWithTotalParticles(number));
}

bool CCParticleSystem::init()
{
    // Defaults to 150 particles.
    return initWithTotalParticles(150);
}

bool CCParticleSystem::initWithTotalParticles(unsigned int number)
{
    if (!CCNode::init()) return false;
    m_uTotalParticles = number;
    delete[] m_pParticles;
    // At least one element is allocated, so a count of 0 still yields an array; with 0 particles
    // isFull is true from the start and nothing is emitted.
    m_pParticles = new (std::nothrow) tCCParticle[number ? number : 1]();
    if (!m_pParticles) {
        CCLog("[CCParticleSystem::initWithTotalParticles] cannot allocate %u particles", number);
        return false;
    }
    m_uAllocatedParticles = number;
    m_uParticleCount = 0;
    m_bIsActive = true;
    m_tBlendFunc.src = GL_ONE;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    m_bTransformSystemDirty = false;
    // Every life stage starts disabled, so particles follow only the start-to-end values until
    // stages are filled.
    for (auto& s : m_lifeStages) s = sCCParticleLifeStage();
    scheduleUpdateWithPriority(1);
    return true;
}

// Grows only: a smaller count keeps the larger array and lowers the particle count, and
// resetSystem then ends every live particle.
void CCParticleSystem::setTotalParticles(unsigned int n)
{
    if (n > m_uAllocatedParticles) {
        tCCParticle* bigger = new (std::nothrow) tCCParticle[n]();
        if (!bigger) {
            CCLog("[CCParticleSystem::setTotalParticles] cannot allocate %u particles", n);
            return;
        }
        // Only the live particles are copied; the rest of the new array stays value-initialised.
        if (m_pParticles) std::copy(m_pParticles, m_pParticles + m_uParticleCount, bigger);
        delete[] m_pParticles;
        m_pParticles = bigger;
        m_uAllocatedParticles = n;
    }
    m_uTotalParticles = n;
    if (m_uParticleCount > n) m_uParticleCount = n;
    resetSystem();
}

sCCParticleLifeStage* CCParticleSystem::getLifeStage(int index)
{
    if (index < 0 || index >= kCCParticleLifeStages) return nullptr;
    return &m_lifeStages[index];
}

bool CCParticleSystem::addParticle()
{
    // Returns false without changes when full; otherwise the new particle takes the first free
    // slot after the live ones.
    if (isFull()) return false;
    tCCParticle* p = &m_pParticles[m_uParticleCount];
    initParticle(p);
    ++m_uParticleCount;
    return true;
}

void CCParticleSystem::initParticle(tCCParticle* p)
{
    *p = tCCParticle();

    // Life is base plus or minus variance, clamped at 0.
    p->timeToLive = std::max(0.0f, m_fLife + m_fLifeVar * rnd());
    p->totalLife = p->timeToLive;
    const float ttl = p->timeToLive;
    // A particle born dead gets no rates; it is removed on the next step.
    auto perSecond = [ttl](float change) { return ttl > 0.0f ? change / ttl : 0.0f; };

    // Positions are relative to the emitter origin, offset by the source position and a random
    // spread.
    p->pos.x = m_tSourcePosition.x + m_tPosVar.x * rnd();
    p->pos.y = m_tSourcePosition.y + m_tPosVar.y * rnd();

    // A colour within base +- var, each channel kept in 0..1.
    auto randomColor = [](const ccColor4F& base, const ccColor4F& var) {
        ccColor4F c;
        c.r = clamp01(base.r + var.r * rnd());
        c.g = clamp01(base.g + var.g * rnd());
        c.b = clamp01(base.b + var.b * rnd());
        c.a = clamp01(base.a + var.a * rnd());
        return c;
    };
    const ccColor4F start = randomColor(m_tStartColor, m_tStartColorVar);
    const ccColor4F end = randomColor(m_tEndColor, m_tEndColorVar);
    p->color = start;
    p->deltaColor.r = perSecond(end.r - start.r);
    p->deltaColor.g = perSecond(end.g - start.g);
    p->deltaColor.b = perSecond(end.b - start.b);
    p->deltaColor.a = perSecond(end.a - start.a);

    // A random start size and its change per second towards a random end size (none when the
    // end is marked equal to the start); returns the end size.
    auto sizeTowards = [&](float start, float startVar, float end, float endVar, float& size, float& delta) {
        // Example: start 10 with var 4 gives a size between 6 and 14; end 30 gives a change of (30
        // - start) divided by the life per second.
        size = std::max(0.0f, start + startVar * rnd());
        // Only the unrandomised end value is compared with the marker, and the start size is then
        // also the end size.
        if (end == kCCParticleStartSizeEqualToEndSize) {
            delta = 0.0f;
            return size;
        }
        float endSize = std::max(0.0f, end + endVar * rnd());
        delta = perSecond(endSize - size);
        return endSize;
    };
    // The uniform size's end value is not used for any target; only sizeX and sizeY get stage
    // targets.
    sizeTowards(m_fStartSize, m_fStartSizeVar, m_fEndSize, m_fEndSizeVar, p->size, p->deltaSize);
    const float endSizeX =
        sizeTowards(m_fStartSizeX, m_fStartSizeXVar, m_fEndSizeX, m_fEndSizeXVar, p->sizeX, p->deltaSizeX);
    const float endSizeY =
        sizeTowards(m_fStartSizeY, m_fStartSizeYVar, m_fEndSizeY, m_fEndSizeYVar, p->sizeY, p->deltaSizeY);

    const float startA = m_fStartSpin + m_fStartSpinVar * rnd();
    float endA = m_fEndSpin + m_fEndSpinVar * rnd();
    p->rotation = startA;
    p->deltaRotation = perSecond(endA - startA);

    // Records where the emitter is at birth so update can keep the particle in place while the
    // emitter moves; grouped particles record nothing.
    if (m_ePositionType == kCCPositionTypeFree)
        p->startPos = convertToWorldSpace(CCPointZero);
    else if (m_ePositionType == kCCPositionTypeRelative)
        p->startPos = getPosition();

    // The emission angle is in degrees plus or minus variance, converted to radians for both
    // modes.
    const float a = (m_fAngle + m_fAngleVar * rnd()) * kDegToRad;
    if (m_nEmitterMode == kCCParticleModeGravity) {
        float s = modeA.speed + modeA.speedVar * rnd();
        p->modeA.dir = CCPoint(std::cos(a) * s, std::sin(a) * s);
        p->modeA.radialAccel = modeA.radialAccel + modeA.radialAccelVar * rnd();
        p->modeA.tangentialAccel = modeA.tangentialAccel + modeA.tangentialAccelVar * rnd();
        p->modeA.rotationIsDir = modeA.rotationIsDir;
        if (modeA.rotationIsDir)
            p->rotation = -std::atan2(p->modeA.dir.y, p->modeA.dir.x) * kRadToDeg;
    } else {
        float startRadius = modeB.startRadius + modeB.startRadiusVar * rnd();
        float endRadius = modeB.endRadius + modeB.endRadiusVar * rnd();
        p->modeB.radius = startRadius;
        // Marks a constant radius with the base end radius, not the randomised one.
        p->modeB.deltaRadius = modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius
                                   ? 0.0f : perSecond(endRadius - startRadius);
        p->modeB.angle = a;
        // Stored in radians per second despite the field's name, since update adds it to a radian
        // angle.
        p->modeB.degreesPerSecond = (modeB.rotatePerSecond + modeB.rotatePerSecondVar * rnd()) * kDegToRad;
    }

    // Stage targets: the four life stages, then the end of life.
    const bool gravityDir = m_nEmitterMode == kCCParticleModeGravity && modeA.rotationIsDir;
    for (int k = 0; k < kCCParticleLifeStages; ++k) {
        const sCCParticleLifeStage& st = m_lifeStages[k];
        sCCParticleTarget& t = p->targets[k];
        t.enabled = st.enabled;
        if (!st.enabled) continue;
        // A stage is reached after keyRateLife of the life has passed; for example keyRateLife
        // 0.25 with a 2 s life gives a target at 1.5 s left.
        t.timeToLive = p->totalLife * (1.0f - st.keyRateLife);
        const ccColor4F c = randomColor(st.color, st.colorVar);
        t.r = c.r;
        t.g = c.g;
        t.b = c.b;
        t.a = c.a;
        t.sizeX = std::max(0.0f, st.sizeX + st.sizeXVar * rnd());
        t.sizeY = std::max(0.0f, st.sizeY + st.sizeYVar * rnd());
        // With direction-based rotation every stage keeps the birth rotation, so stage spin is
        // ignored.
        t.rotation = gravityDir ? p->rotation : st.spin + st.spinVar * rnd();
        float sp = st.speed + st.speedVar * rnd();
        t.speed = CCPoint(sp * std::cos(a), sp * std::sin(a));
    }
    // The end-of-life target at index 4 is always enabled and reached at 0 s left, with the end
    // colour and sizes and the birth rotation.
    sCCParticleTarget& last = p->targets[kCCParticleTargets - 1];
    last.timeToLive = 0;
    last.enabled = true;
    last.r = end.r;
    last.g = end.g;
    last.b = end.b;
    last.a = end.a;
    last.sizeX = endSizeX;
    last.sizeY = endSizeY;
    last.rotation = p->rotation;
    last.speed = p->modeA.dir;

    p->targetIndex = 0;
    // For a particle with life above 0 this replaces the deltas computed above with ones aimed at
    // the first reachable target.
    particalToNextLift(p);
}

void CCParticleSystem::particalToNextLift(tCCParticle* p)
{
    for (int k = p->targetIndex; k < kCCParticleTargets; ++k) {
        const sCCParticleTarget& t = p->targets[k];
        // A target counts only if it is enabled and lies ahead in time; with 0 s left none
        // qualifies and the particle keeps its zero rates.
        if (!t.enabled || !(t.timeToLive < p->timeToLive)) continue;
        // The deltas make each value land on the target exactly when time left falls to the
        // target's time; for example 2 s left, a target at 1.5 s and red going from 0 to 1 give d
        // = 0.5 and a red rate of 2 per second.
        const float d = p->timeToLive - t.timeToLive;
        p->deltaColor.r = (t.r - p->color.r) / d;
        p->deltaColor.g = (t.g - p->color.g) / d;
        p->deltaColor.b = (t.b - p->color.b) / d;
        p->deltaColor.a = (t.a - p->color.a) / d;
        p->deltaSizeX = (t.sizeX - p->sizeX) / d;
        p->deltaSizeY = (t.sizeY - p->sizeY) / d;
        p->deltaRotation = (t.rotation - p->rotation) / d;
        if (m_bUseParticleSpeedModel) p->modeA.dir = t.speed;
        p->stageTimeLeft = d;
        p->targetIndex = k + 1;
        return;
    }
}

void CCParticleSystem::stopSystem()
{
    m_bIsActive = false;
    // Setting elapsed to the duration and clearing the emit counter stops emission, but live
    // particles keep running until they die.
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

void CCParticleSystem::resetSystem()
{
    m_bIsActive = true;
    m_fElapsed = 0;
    // Zeroing each life makes the next visible update remove every live particle; the count itself
    // is unchanged here.
    for (m_uParticleIdx = 0; m_uParticleIdx < m_uParticleCount; ++m_uParticleIdx)
        m_pParticles[m_uParticleIdx].timeToLive = 0;
}

void CCParticleSystem::onEnter()
{
    CCNode::onEnter();
    scheduleUpdateWithPriority(1);
}

void CCParticleSystem::onExit()
{
    unscheduleUpdate();
    CCNode::onExit();
}

void CCParticleSystem::update(float dt)
{
    if (m_bIsActive && m_fEmissionRate > 0.0f) {
        // rate is seconds per particle; for example 10 per second gives 0.1, so dt 0.25 emits two
        // particles and leaves 0.05 in the counter.
        const float rate = 1.0f / m_fEmissionRate;
        // Time is banked only while there is room, so a full system does not burst on freeing
        // slots.
        if (m_uParticleCount < m_uTotalParticles) m_fEmitCounter += dt;
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        // A duration of -1 never stops; otherwise emission stops once elapsed exceeds the
        // duration.
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed) stopSystem();
    } else if (m_bIsActive) {
        m_fElapsed += dt;
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed) stopSystem();
    }

    m_uParticleIdx = 0;
    CCPoint currentPosition = CCPointZero;
    // Free uses the node origin in world space, Relative the node's position; Grouped stays at
    // zero and adds no offset.
    if (m_ePositionType == kCCPositionTypeFree) currentPosition = convertToWorldSpace(CCPointZero);
    else if (m_ePositionType == kCCPositionTypeRelative) currentPosition = getPosition();

    // An invisible system ages and moves no particles, though emission above still runs.
    if (isVisible()) {
        while (m_uParticleIdx < m_uParticleCount) {
            tCCParticle* p = &m_pParticles[m_uParticleIdx];
            p->timeToLive -= dt;
            p->stageTimeLeft -= dt;
            if (p->timeToLive > 0) {
                // Advances to the next target when the current stage's time is used up.
                if (p->stageTimeLeft <= 0) particalToNextLift(p);

                if (m_nEmitterMode == kCCParticleModeGravity) {
                    if (!m_bUseParticleSpeedModel) {
                        CCPoint radial = CCPointZero;
                        // The radial direction is the unit vector from the emitter origin; a
                        // particle exactly at the origin gets no radial or tangential push,
                        // avoiding a division by zero.
                        if (p->pos.x != 0 || p->pos.y != 0) {
                            float len = std::sqrt(p->pos.x * p->pos.x + p->pos.y * p->pos.y);
                            radial = CCPoint(p->pos.x / len, p->pos.y / len);
                        }
                        // The tangential direction is the radial one turned by 90 degrees
                        // counter-clockwise.
                        CCPoint tangential(-radial.y, radial.x);
                        radial = CCPoint(radial.x * p->modeA.radialAccel, radial.y * p->modeA.radialAccel);
                        tangential = CCPoint(tangential.x * p->modeA.tangentialAccel,
                                             tangential.y * p->modeA.tangentialAccel);
                        CCPoint acc(radial.x + tangential.x + modeA.gravity.x,
                                    radial.y + tangential.y + modeA.gravity.y);
                        p->modeA.dir.x += acc.x * dt;
                        p->modeA.dir.y += acc.y * dt;
                    }
                    p->pos.x += p->modeA.dir.x * dt;
                    p->pos.y += p->modeA.dir.y * dt;
                } else {
                    p->modeB.angle += p->modeB.degreesPerSecond * dt;
                    p->modeB.radius += p->modeB.deltaRadius * dt;
                    // The minus signs place the particle on the side opposite its angle.
                    p->pos.x = -std::cos(p->modeB.angle) * p->modeB.radius;
                    p->pos.y = -std::sin(p->modeB.angle) * p->modeB.radius;
                }

                p->color.r = clamp01(p->color.r + p->deltaColor.r * dt);
                p->color.g = clamp01(p->color.g + p->deltaColor.g * dt);
                p->color.b = clamp01(p->color.b + p->deltaColor.b * dt);
                p->color.a = clamp01(p->color.a + p->deltaColor.a * dt);
                p->size = std::max(0.0f, p->size + p->deltaSize * dt);
                p->sizeX = std::max(0.0f, p->sizeX + p->deltaSizeX * dt);
                p->sizeY = std::max(0.0f, p->sizeY + p->deltaSizeY * dt);
                p->rotation += p->deltaRotation * dt;

                CCPoint newPos = p->pos;
                if (m_ePositionType == kCCPositionTypeFree || m_ePositionType == kCCPositionTypeRelative) {
                    // Subtracts how far the emitter has moved since birth; for example a start at
                    // (100, 0), an emitter now at (130, 0) and pos (5, 0) give (-25, 0), so the
                    // particle stays put on screen.
                    newPos.x = p->pos.x - (currentPosition.x - p->startPos.x);
                    newPos.y = p->pos.y - (currentPosition.y - p->startPos.y);
                }
                updateQuadWithParticle(p, newPos, dt);
                ++m_uParticleIdx;
            } else {
                // Dead: the last live particle takes its slot.
                if (m_uParticleIdx != m_uParticleCount - 1)
                    m_pParticles[m_uParticleIdx] = m_pParticles[m_uParticleCount - 1];
                // The index is not advanced, so the particle moved into this slot is processed in
                // the same pass.
                --m_uParticleCount;
                if (m_uParticleCount == 0 && !m_bIsActive && m_bIsAutoRemoveOnFinish) {
                    unscheduleUpdate();
                    if (getParent()) {
                        getParent()->removeChild(this, true);
                        // Returns at once, skipping postStep, once the finished system has been
                        // removed from its parent.
                        return;
                    }
                }
            }
        }
        m_bTransformSystemDirty = false;
    }
    postStep();
}

void CCParticleSystem::updateWithNoTime()
{
    // Refreshes quads without ageing; particles already at 0 s left, such as after resetSystem,
    // are still removed.
    update(0.0f);
}

void CCParticleSystem::updateQuadWithParticle(tCCParticle*, const CCPoint&, float) {}

void CCParticleSystem::postStep() {}

CCTexture2D* CCParticleSystem::getTexture()
{
    return m_pTexture;
}

void CCParticleSystem::setTexture(CCTexture2D* texture)
{
    if (m_pTexture == texture) return;
    // After the swap the blend pair is re-checked against the new texture.
    ccSetRetained(m_pTexture, texture);
    updateBlendFunc();
}

ccBlendFunc CCParticleSystem::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCParticleSystem::setBlendFunc(ccBlendFunc blend)
{
    // Only a real change re-runs updateBlendFunc.
    if (m_tBlendFunc.src != blend.src || m_tBlendFunc.dst != blend.dst) {
        m_tBlendFunc = blend;
        updateBlendFunc();
    }
}

bool CCParticleSystem::isBlendAdditive()
{
    return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE;
}

void CCParticleSystem::setBlendAdditive(bool additive)
{
    if (additive) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE;
    } else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha()) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    } else {
        m_tBlendFunc.src = GL_ONE;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
}

void CCParticleSystem::updateBlendFunc()
{
    if (!m_pTexture) return;
    const bool premultiplied = m_pTexture->hasPremultipliedAlpha();
    // m_bOpacityModifyRGB is set only when the default pair meets a premultiplied texture; any
    // other blend pair is left as it is.
    m_bOpacityModifyRGB = false;
    if (m_tBlendFunc.src == GL_ONE && m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA) {
        if (premultiplied) m_bOpacityModifyRGB = true;
        else {
            // A texture without premultiplied alpha switches the default pair to straight alpha.
            m_tBlendFunc.src = GL_SRC_ALPHA;
            m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
        }
    }
}

} // namespace cocos2d
