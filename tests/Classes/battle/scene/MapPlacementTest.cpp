// The map placed below the battle bar at both screen sizes, with the sample bar's layouts: no
// cell lies under an element of the bar while the fight runs, every cell is on the screen and
// square, and a tap on a cell's middle finds that cell (and the map point under it).
#include <algorithm>
#include <cmath>

#include "BattleTestSupport.h"
#include "BattleUI.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_UISprite.h"
#include "INS_UIWidgets.h"
#include "UI_battle.h"

using namespace battletest;
using namespace cocos2d;

namespace {

class StartButton : public zuz1000::INS_UISprite {
public:
    StartButton() { setUIName("btn_start"); }
};

// A node's box on the screen.
CCRect onScreen(CCNode* node)
{
    const CCSize size = node->getContentSize();
    const CCPoint a = node->convertToWorldSpace(CCPointZero);
    const CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Boxes that share some area (touching edges do not).
bool overlap(const CCRect& a, const CCRect& b)
{
    const float e = 0.01f;
    return a.getMinX() < b.getMaxX() - e && b.getMinX() < a.getMaxX() - e && a.getMinY() < b.getMaxY() - e &&
           b.getMinY() < a.getMaxY() - e;
}

bool visibleOnScreen(CCNode* node)
{
    for (CCNode* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

class MapPlacementTest : public BattleFixture {
protected:
    void useHeight(float height)
    {
        scene.reset();
        scene.reset(new kavtest::UITestScene(height));
        GlobleSession::instance()->screenType = height == 960 ? 1 : 2;
    }
};

TEST_F(MapPlacementTest, NoCellLiesUnderTheBarAtEitherSize)
{
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        useHeight(height);
        BattleScene* battle = enter(1);
        ASSERT_NE(nullptr, battle);
        StartButton start;
        BattleModule::getBattleModule()->onTouchEndCompoment(&start, nullptr, nullptr);
        ASSERT_EQ(BattleScene::kStateFighting, battle->getBattleState());
        UI_battle* bar = battle->getBattleUI()->getBattleLayout();
        ASSERT_NE(nullptr, bar);

        // The bar: what it shows along the top of the window while the fight runs (its lower
        // half holds the moves and the skip button, which the map may lie under).
        std::vector<std::pair<std::string, CCRect>> elements;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(bar->getChildren(), child)
        {
            CCNode* node = static_cast<CCNode*>(child);
            const CCRect box = onScreen(node);
            if (!visibleOnScreen(node) || box.size.width <= 0 || box.size.height <= 0 || box.getMidY() < height / 2)
                continue;
            // A figure without text draws nothing (the race time outside a race).
            zuz1000::INS_ImageLabel* figure = dynamic_cast<zuz1000::INS_ImageLabel*>(node);
            zuz1000::INS_Label* label = dynamic_cast<zuz1000::INS_Label*>(node);
            if ((figure != nullptr && std::string(figure->getString()).empty()) ||
                (label != nullptr && std::string(label->getString()).empty()))
                continue;
            zuz1000::INS_UISprite* widget = dynamic_cast<zuz1000::INS_UISprite*>(node);
            elements.emplace_back(widget != nullptr ? widget->getUIName() : std::string("?"), box);
        }
        ASSERT_GE(elements.size(), 5u);

        GridManager* grid = GridManager::sharedDirector();
        CCNode* map = battle->getMapContainer();
        const float w = static_cast<float>(Grid::getGridWidth());
        const float h = static_cast<float>(Grid::getGridHeight());
        for (int row = 0; row < grid->getRowNum(); ++row) {
            for (int column = 0; column < grid->getColNum(); ++column) {
                const CCPoint centre = grid->getGridPosition(column, row);
                const CCPoint low = map->convertToWorldSpace(CCPoint(centre.x - w / 2, centre.y - h / 2));
                const CCPoint high = map->convertToWorldSpace(CCPoint(centre.x + w / 2, centre.y + h / 2));
                const CCRect cell(low.x, low.y, high.x - low.x, high.y - low.y);
                const std::string key = Grid::makeGridKey(column, row);
                EXPECT_GE(cell.getMinX(), 0.0f) << key;
                EXPECT_LE(cell.getMaxX(), 640.0f) << key;
                EXPECT_GE(cell.getMinY(), 0.0f) << key;
                EXPECT_NEAR(cell.size.width, cell.size.height, 0.01f) << key;
                for (const auto& e : elements)
                    EXPECT_FALSE(overlap(cell, e.second))
                        << key << " under " << e.first << " at " << e.second.getMinY();
                const CCPoint middle = map->convertToWorldSpace(centre);
                EXPECT_EQ(grid->getGridAt(column, row), battle->getTouchGrid(middle)) << key;
            }
        }
        // The top row meets the bar: the map is as large as the room lets it be.
        const CCPoint top = map->convertToWorldSpace(
            CCPoint(0, grid->getGridOffestY() + grid->getRowNum() * h));
        EXPECT_NEAR(battle->getBattleUI()->getBarBottom(), top.y, 1.0f);
        BattleModule::endBattle();
        for (int i = 0; i < 30 && BattleModule::getBattleModule() != nullptr; ++i)
            step(1);
    }
}

} // namespace
