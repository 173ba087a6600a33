// The CocosBuilder reader: documents (.ccbi), node loaders and timelines.
#ifndef KAV_COCOSBUILDER_H
#define KAV_COCOSBUILDER_H

#include "CCBValue.h"
#include "CCBSequence.h"
#include "CCBMemberVariableAssigner.h"
#include "CCBSelectorResolver.h"
#include "CCNodeLoaderListener.h"
#include "CCNodeLoader.h"
#include "CCNodeLoaderLibrary.h"
#include "CCStandardNodeLoaders.h"
#include "CCBReader.h"
#include "CCBAnimationManager.h"

#endif
