/*
 * Shared helper macros: angle conversion, random floats, default blend factors, conversions
 * between points and pixels, a no-op draw counter and the create() factory pattern. Each
 * conversion macro calls CC_CONTENT_SCALE_FACTOR() once per component, which goes through
 * CCDirector::sharedDirector() every time.
 */
#ifndef __CC_MACROS_H__
#define __CC_MACROS_H__

#include <cstdlib>
#include "CCPlatformMacros.h"
#include "CCGeometry.h"

#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif

// x and y are each named twice and assigned to, so they must be assignable expressions of type
// `type` with no side effects.
#define CC_SWAP(x, y, type) { type temp = (x); x = y; y = temp; }
// rand() == 0 gives -1 and rand() == RAND_MAX gives 1, so the result spans [-1, 1].
#define CCRANDOM_MINUS1_1() ((2.0f * ((float)rand() / RAND_MAX)) - 1.0f)
#define CCRANDOM_0_1() ((float)rand() / RAND_MAX)
// Multiplies by about pi/180: 90 degrees gives about 1.5708 radians.
#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__) * 0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__) * 57.29577951f)

#define kCCRepeatForever (UINT_MAX - 1)

#define CC_BLEND_SRC GL_ONE
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

#define CC_CONTENT_SCALE_FACTOR() cocos2d::CCDirector::sharedDirector()->getContentScaleFactor()
// With a content scale factor of 2, a pixel rect (0, 0, 100, 50) becomes (0, 0, 50, 25) in points.
#define CC_RECT_PIXELS_TO_POINTS(__rect__) \
    CCRectMake((__rect__).origin.x / CC_CONTENT_SCALE_FACTOR(), (__rect__).origin.y / CC_CONTENT_SCALE_FACTOR(), \
               (__rect__).size.width / CC_CONTENT_SCALE_FACTOR(), (__rect__).size.height / CC_CONTENT_SCALE_FACTOR())
#define CC_RECT_POINTS_TO_PIXELS(__rect__) \
    CCRectMake((__rect__).origin.x * CC_CONTENT_SCALE_FACTOR(), (__rect__).origin.y * CC_CONTENT_SCALE_FACTOR(), \
               (__rect__).size.width * CC_CONTENT_SCALE_FACTOR(), (__rect__).size.height * CC_CONTENT_SCALE_FACTOR())
#define CC_POINT_PIXELS_TO_POINTS(__p__) CCPointMake((__p__).x / CC_CONTENT_SCALE_FACTOR(), (__p__).y / CC_CONTENT_SCALE_FACTOR())
#define CC_POINT_POINTS_TO_PIXELS(__p__) CCPointMake((__p__).x * CC_CONTENT_SCALE_FACTOR(), (__p__).y * CC_CONTENT_SCALE_FACTOR())
#define CC_SIZE_PIXELS_TO_POINTS(__s__) CCSizeMake((__s__).width / CC_CONTENT_SCALE_FACTOR(), (__s__).height / CC_CONTENT_SCALE_FACTOR())
#define CC_SIZE_POINTS_TO_PIXELS(__s__) CCSizeMake((__s__).width * CC_CONTENT_SCALE_FACTOR(), (__s__).height * CC_CONTENT_SCALE_FACTOR())

// Expands to an empty statement, so calls compile to nothing but still need their trailing
// semicolon.
#define CC_INCREMENT_GL_DRAWS(__n__) do {} while (0)

// Hand-written factory: allocate, init, autorelease.
#define CREATE_FUNC(__TYPE__) \
static __TYPE__* create() \
{ \
    __TYPE__* pRet = new __TYPE__(); \
    return cocos2d::ccAutoreleaseIfInit(pRet, pRet->init()); \
}

#define NODE_FUNC(__TYPE__) CREATE_FUNC(__TYPE__)

#endif
