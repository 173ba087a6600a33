#ifndef __COCOS2D_H__
#define __COCOS2D_H__

// Umbrella header of the engine layer. Other engine areas append their include lines below.

// platform
#include "CCPlatformMacros.h"
#include "CCLog.h"
#include "CCCommon.h"
#include "CCGL.h"
#include "CCFileUtils.h"
#include "CCEGLViewProtocol.h"
#include "CCApplicationProtocol.h"
#include "CCApplication.h"

// cocoa
#include "CCObject.h"
#include "CCAutoreleasePool.h"
#include "CCArray.h"
#include "CCDictionary.h"
#include "CCSet.h"
#include "CCString.h"
#include "CCInteger.h"
#include "CCBool.h"
#include "CCFloat.h"
#include "CCDouble.h"
#include "CCGeometry.h"
#include "CCAffineTransform.h"
#include "CCNS.h"

// basics
#include "ccMacros.h"
#include "ccTypes.h"
#include "CCProtocols.h"
#include "kazmath.h"
#include "kmGL.h"
#include "TransformUtils.h"
#include "CCPointExtension.h"

// nodes, scenes, layers
#include "CCNode.h"
#include "CCGrid.h"
#include "CCScene.h"
#include "CCLayer.h"

// director, scheduler, actions
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCAction.h"
#include "CCActionManager.h"
#include "CCActionInterval.h"
#include "CCActionInstant.h"
#include "CCActionEase.h"

// touches
#include "CCTouch.h"
#include "CCTouchDelegateProtocol.h"
#include "CCTouchDispatcher.h"

// support
#include "CCNotificationCenter.h"
#include "CCUserDefault.h"
#include "CCScriptSupport.h"

// particles
#include "CCParticleSystem.h"
#include "CCParticleSystemQuad.h"

// drawing: GL view, shaders, textures, sprites, labels, layers, draw nodes, render textures
#include "CCEGLView.h"
#include "ccGLStateCache.h"
#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "ccShaders.h"
#include "CCImage.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "CCTexturePVR.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCSpriteBatchNode.h"
#include "CCLabelTTF.h"
#include "CCLabelBMFont.h"
#include "CCLayerColor.h"
#include "CCDrawNode.h"
#include "CCRenderTexture.h"
#include "CCProgressTimer.h"

#endif
