/*
 * Keeps a horizontal strip of screen-wide background tiles, and only the tiles in the window
 * around the container's current x are on the tile node. create builds the container and its tile
 * node and fixes the tile width. Each setPosition rounds the position to whole points. When the
 * distance from 0 leaves the cached (from, to] range, loadWindow recomputes the window with
 * tileWindow and rebuilds the sprites if any of its files is missing from the loaded list.
 * tileSprite loads a tile through createBGSprite once, then reuses the retained texture, which the
 * destructor releases.
 */
#include "BigMapBGContainer.h"

#include <algorithm>
#include <cstdlib>

#include "CCDirector.h"
#include "CCTextureCache.h"
#include "GlobleSession.h"

USING_NS_CC;

// Starts with one null texture slot per tile name, so m_textures and m_tileNames share indices.
BigMapBGContainer::BigMapBGContainer(const std::vector<std::string>& tileNames)
    : m_tileNames(tileNames), m_textures(tileNames.size(), nullptr)
{
}

BigMapBGContainer::~BigMapBGContainer()
{
    for (CCTexture2D* texture : m_textures)
        if (texture)
            texture->release();
}

CCSprite* BigMapBGContainer::tileSprite(int index)
{
    // A retained texture skips the file lookup; the sprite gets the same anchor and scale as
    // createBGSprite gives.
    if (CCTexture2D* texture = m_textures[index]) {
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setAnchorPoint(CCPoint(0, 0));
        sprite->setScaleX(GlobleSession::instance()->bigMapScaleX);
        sprite->setScaleY(GlobleSession::instance()->bigMapScaleY);
        return sprite;
    }
    CCSprite* sprite = createBGSprite(m_tileNames[index]);
    if (sprite) {
        // Retained so the texture outlives the engine cache; each slot is retained at most once,
        // since later calls take the first branch.
        m_textures[index] = sprite->getTexture();
        m_textures[index]->retain();
    }
    return sprite;
}

BigMapBGContainer* BigMapBGContainer::create(std::vector<std::string>& tileNames)
{
    BigMapBGContainer* container = new BigMapBGContainer(tileNames);
    container->init();
    // Read here, so the map scale must be set before create; loadWindow uses this width for every
    // later move.
    container->m_tileWidth = tileWidth();
    container->m_tileNode = CCNode::create();
    container->addChild(container->m_tileNode);
    container->autorelease();
    return container;
}

CCSprite* BigMapBGContainer::createBGSprite(const std::string& file)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
    if (!texture) {
        CCLog("[BigMapBGContainer::createBGSprite]cannot load %s", file.c_str());
        return nullptr;
    }
    texture->setAliasTexParameters();
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setScaleX(GlobleSession::instance()->bigMapScaleX);
    sprite->setScaleY(GlobleSession::instance()->bigMapScaleY);
    return sprite;
}

int BigMapBGContainer::tileWidth()
{
    return static_cast<int>(CCDirector::sharedDirector()->getWinSize().width * GlobleSession::instance()->bigMapScaleX);
}

std::vector<int> BigMapBGContainer::tileWindow(int x, int tileWidth, int tileCount)
{
    std::vector<int> window;
    if (tileWidth <= 0)
        return window;
    const long long distance = std::llabs(static_cast<long long>(x));
    // k is the distance rounded up to whole tiles: for T = 1000 and x = -1500, k = 2 and the
    // window is tiles 1, 2, 3 (with 8 tiles); x = 0 gives k = 0 and tiles 0, 1; a k above
    // tileCount gives an empty window.
    const long long k = distance / tileWidth + (distance % tileWidth != 0 ? 1 : 0);
    if (k >= 1 && k <= tileCount)
        window.push_back(static_cast<int>(k - 1));
    if (k < tileCount)
        window.push_back(static_cast<int>(k));
    if (k < tileCount - 1)
        window.push_back(static_cast<int>(k + 1));
    return window;
}

void BigMapBGContainer::setPosition(const CCPoint& p)
{
    // Whole points: no seams between the tiles. (Each coordinate read on its own: callers
    // store them one by one, and a paired read would wait for both stores.)
    const volatile float px = p.x;
    const int x = static_cast<int>(px);
    const int y = static_cast<int>(p.y);
    INS_UIContainer::setPosition(CCPoint(static_cast<float>(x), static_cast<float>(y)));
    if (!m_tileNode)
        return;
    // Most scroll steps stay in the window (the same k): nothing to load and the same list.
    const long long distance = x < 0 ? -static_cast<long long>(x) : x;
    // m_windowTo starts at -1 and m_windowFrom at 0, so no distance is in range and the first move
    // always loads.
    if (distance > m_windowFrom && distance <= m_windowTo)
        return;
    loadWindow(x);
}

void BigMapBGContainer::loadWindow(int x)
{
    const int width = m_tileWidth;
    if (width > 0) {
        // The distances that give this window's k: (k - 1) T < d <= k T, or d = 0 for k = 0.
        const long long distance = x < 0 ? -static_cast<long long>(x) : x;
        const long long k = distance / width + (distance % width != 0 ? 1 : 0);
        // For T = 1000 and x = -1500, k = 2 and the range is (1000, 2000]; k = 0 uses (-1, 0], so
        // only a distance of 0 matches.
        m_windowFrom = k == 0 ? -1 : (k - 1) * width;
        m_windowTo = k * width;
    }
    const std::vector<int> window = tileWindow(x, width, static_cast<int>(m_tileNames.size()));
    std::vector<std::string> files;
    for (int index : window)
        files.push_back(m_tileNames[index]);
    bool rebuild = false;
    for (const std::string& file : files)
        if (std::find(m_loadedTiles.begin(), m_loadedTiles.end(), file) == m_loadedTiles.end())
            rebuild = true;
    if (rebuild) {
        ++m_rebuilds;
        // Every sprite is dropped and the whole window is made again from retained textures where
        // they exist.
        m_tileNode->removeAllChildren();
        for (int index : window)
            if (CCSprite* sprite = tileSprite(index)) {
                // A tile that fails leaves a gap; the others keep their places.
                sprite->setPositionX(static_cast<float>(index * width));
                m_tileNode->addChild(sprite);
            }
    }
    // Replaced even without a rebuild, so after a move to a smaller window it can list fewer files
    // than the node holds sprites; the next window is checked against this list.
    m_loadedTiles = files;
}
