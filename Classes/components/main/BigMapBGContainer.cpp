#include "BigMapBGContainer.h"

#include <algorithm>
#include <cstdlib>

#include "CCDirector.h"
#include "CCTextureCache.h"
#include "GlobleSession.h"

USING_NS_CC;

BigMapBGContainer::BigMapBGContainer(const std::vector<std::string>& tileNames) : m_tileNames(tileNames)
{
}

BigMapBGContainer* BigMapBGContainer::create(std::vector<std::string>& tileNames)
{
    BigMapBGContainer* container = new BigMapBGContainer(tileNames);
    container->init();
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
    // Whole points: no seams between the tiles.
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    INS_UIContainer::setPosition(CCPoint(static_cast<float>(x), static_cast<float>(y)));
    if (!m_tileNode)
        return;
    const int width = tileWidth();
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
        m_tileNode->removeAllChildren();
        for (int index : window)
            if (CCSprite* sprite = createBGSprite(m_tileNames[index])) {
                // A tile that fails leaves a gap; the others keep their places.
                sprite->setPositionX(static_cast<float>(index * width));
                m_tileNode->addChild(sprite);
            }
    }
    m_loadedTiles = files;
}
