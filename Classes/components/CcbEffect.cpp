/*
 * Reads a CocosBuilder effect file into a node graph. The particle and sprite loaders are
 * registered under the class names the files use, and the owner is the target of the timeline
 * callbacks.
 */
#include "CcbEffect.h"

#include "CCBExtLoaders.h"
#include "CocosBuilder.h"

USING_NS_CC;
USING_NS_CC_EXT;

CCNode* readCcbEffect(const char* file, CCObject* owner)
{
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("CCParticleSystemQuadExt", ParticleSystemExtLoader::loader());
    library->registerCCNodeLoader("CCSpriteExtend", CCSpriteExtendLoader::loader());
    CCBReader* reader = new CCBReader(library);
    // The library and the reader are created here with new and are released here once they are no
    // longer needed.
    library->release();
    CCNode* node = reader->readNodeGraphFromFile(file, owner);
    reader->release();
    return node;
}
