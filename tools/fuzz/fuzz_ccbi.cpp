// libFuzzer target: a CocosBuilder document read into a node graph with the
// engine's loaders, put on stage and stepped for a few frames so that its
// timelines run.
#include <cstddef>
#include <cstdint>

#include "CCBAnimationManager.h"
#include "CCBReader.h"
#include "CCNodeLoaderLibrary.h"
#include "FuzzSupport.h"
#include "cocos2d.h"

using namespace cocos2d;
using namespace cocos2d::extension;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CCNodeLoaderLibrary* library = [] {
        CCNodeLoaderLibrary* lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        lib->retain();
        return lib;
    }();
    CCBReader* reader = new CCBReader(library);
    // Names in the document resolve inside an empty folder of our own.
    reader->setCCBRootPath((kavfuzz::scratchDir() + "/").c_str());
    CCNode* root = reader->readNodeGraphFromData(data, size, nullptr, CCSize(480, 320), "fuzz.ccbi");
    if (root) {
        root->retain();
        root->onEnter();
        CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
        for (int i = 0; i < 8; ++i)
            scheduler->update(0.125f);
        root->onExit();
        root->cleanup();
        root->release();
    }
    reader->release();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
