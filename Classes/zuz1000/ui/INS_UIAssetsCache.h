#ifndef INS_UIASSETSCACHE_H
#define INS_UIASSETSCACHE_H

#include <map>
#include <string>
#include <vector>

#include "INS_UIAssets.h"

namespace tinyxml2 {
class XMLElement;
}

// Loaded layout files by file name (the folder is not part of the key). Main
// thread only; created on first use and kept for the process.
class INS_UIAssetsCache {
public:
    static INS_UIAssetsCache* sharedDirector();

    // The cached assets of the file, else loads dir/file and caches them.
    // Null, with a log line naming the file, for a file that cannot be read,
    // is not XML or lacks the layout or texture element.
    INS_UIAssets* createUIAssets(std::string dir, std::string file);
    // The first entry of a name stays.
    void addUIAssets(std::string file, INS_UIAssets* assets);
    void removeUIAssets(std::string file);
    INS_UIAssets* getUIAssets(const std::string& file) const;
    // Reads dir/file again (not cached): its textures as dir/name, in list order.
    std::vector<std::string> getTexturePathList(std::string dir, std::string file);

    INS_UIAttributeMap* createUIAttributeMap(tinyxml2::XMLElement* layoutElement);
    INS_UISpriteFrameMap* createUISpriteFrameMap(tinyxml2::XMLElement* textureElement, std::string dir);
    INS_UIAttribute createAttribute(tinyxml2::XMLElement* element);

    // Parses a layout document held in memory; what createUIAssets does after
    // reading the file. label names the file in log lines. Not cached.
    INS_UIAssets* parseUIAssets(const char* data, size_t size, const std::string& dir, const std::string& label);

private:
    INS_UIAssetsCache() = default;
    std::map<std::string, INS_UIAssets*> m_assets;
};

#endif
