// libFuzzer target: the layout file reader (attribute sets, "BigImage" children,
// the texture list and frames) and the element builders over whatever it read.
// Nothing is cached; textures named by the input are dropped after each run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCTextureCache.h"
#include "INS_UIAssetsCache.h"
#include "INS_UIWidgets.h"

using namespace cocos2d;
using namespace zuz1000;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    INS_UIAssets* assets =
        INS_UIAssetsCache::sharedDirector()->parseUIAssets(reinterpret_cast<const char*>(data), size, "uis", "fuzz");
    if (assets) {
        INS_UIObject* obj = new INS_UIObject();
        obj->init();
        obj->initUIAssets(assets);
        std::vector<std::string> keys;
        for (const auto& kv : assets->getUIAttributeMap()->entries())
            keys.push_back(kv.first);
        for (const std::string& key : keys) {
            obj->addChild(obj->createImage(key));
            obj->addChild(obj->createColorImage(key));
            obj->addChild(obj->createButton(key));
            obj->addChild(obj->createUILoader(key));
            obj->addChild(obj->createControlButton(key));
            INS_UIContainer* box = INS_UIContainer::create();
            obj->setUIContainerAttribute(box, key);
            obj->addChild(box);
        }
        obj->release();
    }
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    return 0;
}
