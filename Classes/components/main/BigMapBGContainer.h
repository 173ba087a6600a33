// The world map's tiled background: screen-wide images side by side, of which only the (at
// most three) around the visible window exist as sprites. Moving the container (every scroll
// step) snaps it to whole points and rebuilds the tiles only when the window reaches a tile not
// loaded yet.
#ifndef KAV_BIGMAPBGCONTAINER_H
#define KAV_BIGMAPBGCONTAINER_H

#include <string>
#include <vector>

#include "CCSprite.h"
#include "INS_UIContainer.h"

class BigMapBGContainer : public zuz1000::INS_UIContainer {
public:
    static BigMapBGContainer* create(std::vector<std::string>& tileNames);
    ~BigMapBGContainer() override;

    // The texture through the engine's cache, nearest-neighbour filtered, as a sprite anchored at
    // its lower left and scaled by the map scale; null (logged) when it cannot be loaded.
    static cocos2d::CCSprite* createBGSprite(const std::string& file);

    void setPosition(const cocos2d::CCPoint& p) override;
    using INS_UIContainer::setPosition;

    // The tiles of the window for a container at x, in the order they are made.
    static std::vector<int> tileWindow(int x, int tileWidth, int tileCount);
    // One screen wide, scaled: the window width times the map's X scale (taken when a container
    // is made).
    static int tileWidth();

    cocos2d::CCNode* getTileNode() const { return m_tileNode; }
    const std::vector<std::string>& getLoadedTiles() const { return m_loadedTiles; }
    const std::vector<std::string>& getTileNames() const { return m_tileNames; }
    int getRebuildCount() const { return m_rebuilds; }

private:
    explicit BigMapBGContainer(const std::vector<std::string>& tileNames);

    cocos2d::CCNode* m_tileNode = nullptr;
    std::vector<std::string> m_loadedTiles;
    std::vector<std::string> m_tileNames;
    int m_rebuilds = 0;
    // Tile sprites made once a texture of the cache is known: rebuilding the window does not
    // look the files up again (the textures are kept while the map lives).
    cocos2d::CCSprite* tileSprite(int index);
    // The window of a container at x: the tiles made anew when one is not loaded yet.
    __attribute__((noinline)) void loadWindow(int x);
    std::vector<cocos2d::CCTexture2D*> m_textures;
    // The tile width when the container was made (window and map scale are set by then).
    int m_tileWidth = 0;
    // Distances of the container from 0 that keep the window last computed: (from, to].
    long long m_windowFrom = 0;
    long long m_windowTo = -1;
};

#endif
