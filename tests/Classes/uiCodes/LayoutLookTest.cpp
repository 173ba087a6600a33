// The sample layouts' look, on the built widget trees of every generated layout at both
// window sizes: nothing drawn outside the layout, no caption over another, hidden, cut
// off or half on a button, no drawn marker squares, no sample figures; every container that
// holds a button or is a tap area is as large as its children, so the touch walk reaches it;
// and one real tap on the tower screen's close button reaching its controller as "mc_close";
// the chapter map's close button clear of the player bar above it; the check of the live scene
// on a page between two bars, its taps through the screens' own touch walk, and on a result
// popup's dims.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "INS_TableView.h"
#include "INS_UIAssetsCache.h"
#include "INS_UIWidgets.h"
#include "UICompoment.h"
#include "UICompomentCreater.h"
#include "UILayoutCheck.h"
#include "UI_fuben_new.h"
#include "UI_fx_faults.h"
#include "UI_fx_livebar.h"
#include "UI_fx_livepage.h"
#include "UI_fx_livepopup.h"
#include "UI_info.h"
#include "UI_tower.h"
#include "layout_test_env.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

class LayoutLookTest : public ::testing::Test {
protected:
    void SetUp() override { kavtest::useLayoutBundles(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += "\n  " + l;
    return out;
}

// Each expected fault (a line's beginning) found once, and no other.
void expectEachFaultOnce(const std::vector<std::string>& faults, const std::vector<const char*>& expected)
{
    for (const char* e : expected) {
        SCOPED_TRACE(e);
        EXPECT_EQ(1, std::count_if(faults.begin(), faults.end(), [e](const std::string& f) { return f.find(e) == 0; }))
            << joined(faults);
    }
    EXPECT_EQ(expected.size(), faults.size()) << joined(faults);
}

// Builds every generated layout at both window sizes (alternates hidden) and hands it
// to what, which returns the layout's faults.
void everyLayoutAtBothSizes(const std::function<std::vector<std::string>(CCNode*, const char*)>& what)
{
    for (float height : {960.0f, 1136.0f}) {
        kavtest::WindowSize window(height);
        for (const uigen::RootInfo* r : uigenAllRoots()) {
            if (r->library)
                continue;
            SCOPED_TRACE(std::string(r->name) + " at 640x" + std::to_string((int)height));
            CCNode* root = r->make();
            ASSERT_NE(nullptr, root);
            uigen::hideAlternates(*r, root);
            const std::vector<std::string> faults = what(root, r->name);
            EXPECT_TRUE(faults.empty()) << joined(faults);
            INS_UIAssetsCache::sharedDirector()->removeUIAssets(r->fileName());
            CCPoolManager::sharedPoolManager()->pop();
        }
    }
}

TEST_F(LayoutLookTest, EveryLayoutLooksRightAtBothSizes)
{
    everyLayoutAtBothSizes(
        [](CCNode* root, const char*) { return uigen::checkLayout(root, root->getContentSize()); });
}

// The pictures under node, at any depth, with their boxes in root's space.
void picturesUnder(CCNode* node, CCNode* root, std::vector<std::pair<INS_Image*, CCRect>>& out)
{
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (auto* picture = dynamic_cast<INS_Image*>(child)) {
            CCAffineTransform t = child->nodeToParentTransform();
            for (CCNode* p = child->getParent(); p && p != root; p = p->getParent())
                t = CCAffineTransformConcat(t, p->nodeToParentTransform());
            out.emplace_back(picture, CCRectApplyAffineTransform(
                                          CCRect(0, 0, child->getContentSize().width, child->getContentSize().height), t));
        }
        picturesUnder(child, root, out);
    }
}

// A page's backdrop (its first element, the decoration mc_img_black21 or mc_img_red1, or a
// container of that name) hides the screens beneath it: its pictures cover the whole window
// and are drawn opaque.
TEST_F(LayoutLookTest, APagesBackdropCoversTheWindowOpaque)
{
    int pages = 0;
    everyLayoutAtBothSizes([&pages](CCNode* root, const char*) {
        std::vector<std::string> faults;
        CCArray* children = root->getChildren();
        auto* backdrop = children && children->count() ? dynamic_cast<INS_UIContainer*>(children->objectAtIndex(0)) : nullptr;
        if (backdrop == nullptr || (backdrop->getUIName() != "mc_img_black21" && backdrop->getUIName() != "mc_img_red1"))
            return faults;
        ++pages;
        std::vector<std::pair<INS_Image*, CCRect>> pictures;
        picturesUnder(backdrop, root, pictures);
        for (const auto& p : pictures)
            if (p.first->getOpacity() != 255)
                faults.push_back(backdrop->getUIName() + " is drawn at opacity " + std::to_string(p.first->getOpacity()) +
                                 ": the screen beneath shows through");
        const CCSize size = root->getContentSize();
        for (float y = 0.5f; y < size.height && faults.empty(); y += 8)
            for (float x = 0.5f; x < size.width && faults.empty(); x += 8)
                if (std::none_of(pictures.begin(), pictures.end(),
                                 [x, y](const std::pair<INS_Image*, CCRect>& p) { return p.second.containsPoint(CCPoint(x, y)); }))
                    faults.push_back(backdrop->getUIName() + " leaves (" + std::to_string((int)x) + "," +
                                     std::to_string((int)y) + ") uncovered: the screen beneath shows through");
        return faults;
    });
    EXPECT_GT(pages, 0);
}

bool holdsButton(CCNode* node)
{
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        CCObject* c = children->objectAtIndex(i);
        if (dynamic_cast<INS_Button*>(c) || dynamic_cast<INS_ControlButton*>(c))
            return true;
    }
    return false;
}

// Containers whose box must hold their children's boxes, with what sticks out.
void containersSmallerThanTheirChildren(CCNode* node, const std::string& path, std::vector<std::string>& out)
{
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        INS_UIContainer* c = dynamic_cast<INS_UIContainer*>(child);
        if (c == nullptr || dynamic_cast<INS_ControlButton*>(child) != nullptr)
            continue;
        const std::string here = path + "/" + c->getUIName();
        if (holdsButton(c) || c->getUIName() == "mc_touch") {
            const CCSize size = c->getContentSize();
            CCArray* kids = c->getChildren();
            for (unsigned int k = 0; kids && k < kids->count(); ++k) {
                const CCRect box = static_cast<CCNode*>(kids->objectAtIndex(k))->boundingBox();
                if (box.getMinX() < -1 || box.getMinY() < -1 || box.getMaxX() > size.width + 1 ||
                    box.getMaxY() > size.height + 1)
                    out.push_back(here + " (" + std::to_string((int)size.width) + "x" +
                                  std::to_string((int)size.height) + ") is smaller than its child " +
                                  std::to_string(k));
            }
        }
        containersSmallerThanTheirChildren(c, here, out);
    }
}

TEST_F(LayoutLookTest, ContainersHoldingButtonsOrTapAreasAreAsLargeAsTheirChildren)
{
    everyLayoutAtBothSizes([](CCNode* root, const char* name) {
        std::vector<std::string> small;
        containersSmallerThanTheirChildren(root, name, small);
        return small;
    });
}

// The check itself: a fixture layout with each fault once, and a button with its caption
// inside it that is no fault.
TEST_F(LayoutLookTest, TheCheckFindsEachFault)
{
    kavtest::WindowSize window(960);
    UI_fx_faults* root = UI_fx_faults::create();
    const std::vector<std::string> faults = uigen::checkLayout(root, root->getContentSize());
    expectEachFaultOnce(faults, {
        "captions over each other: txt_first \"第一章\"",
        "caption half on a button: mc_half/txt_half \"确定\"",
        "caption hidden: txt_hidden \"物品\"",
        "txt_cut \"一段放不下的很长很长的说明文字\" does not fit its label's box",
        "img_out (600,400 64x64) is drawn outside the layout's (0,0 640x960)",
        "mc_gravityPoint/img_marker (320,200 10x10) is a marker square that is drawn",
        "design figure shown: mc_figure/mc_figure_defaultName_1 \"6\"",
    });
    for (const std::string& f : faults) {
        EXPECT_EQ(std::string::npos, f.find("mc_good")) << "a caption inside its button is no fault";
        EXPECT_EQ(std::string::npos, f.find("mc_price")) << "a price beside its coin stands as it is";
    }
    // In a layout for the taller window, a tap area of the shorter window's whole size leaves
    // the top without taps.
    const std::vector<std::string> tall = uigen::checkLayout(root, CCSize(640, 1136));
    EXPECT_EQ(1, std::count_if(tall.begin(), tall.end(), [](const std::string& f) {
                  return f.find("mc_touch (0,0 640x960) is as high as the 640x960 window") == 0;
              })) << joined(tall);
    UI_fx_faults::disposeUIAssets();
}

// The old tower's screen as its controller would build it, recording the names of what it
// is clicked on.
class TowerScreen : public UICompoment {
public:
    void onCreationComplete() override
    {
        m_layout = UI_tower::create();
        addChild(m_layout);
    }
    void onClick(INS_UISprite* widget, CCTouch*, CCEvent*) override { clicks().push_back(widget->getUIName()); }
    using UICompoment::onClick;
    UI_tower* layout() { return m_layout; }
    static std::vector<std::string>& clicks()
    {
        static std::vector<std::string> s_clicks;
        return s_clicks;
    }

private:
    UI_tower* m_layout = nullptr;
};

TEST_F(LayoutLookTest, ATapOnTheTowerScreensCloseButtonReachesItsControllerAsMcClose)
{
    UICompomentCreater::registerScreen<TowerScreen>("ui_tower");
    TowerScreen::clicks().clear();
    {
        kavtest::UITestScene scene(960);
        UIManager* manager = UIManager::sharedDirector();
        manager->show("ui_tower", 0, nullptr, true);
        auto* screen = static_cast<TowerScreen*>(manager->getUICompomentPtrByName("ui_tower"));
        ASSERT_NE(nullptr, screen);
        ASSERT_NE(nullptr, screen->layout());
        kavtest::UITestScene::step(2);
        INS_UIContainer* close = screen->layout()->getChildContainerByName("mc_close");
        ASSERT_NE(nullptr, close);
        INS_Button* button = close->getChildButtonByName("btn_close");
        ASSERT_NE(nullptr, button);
        // The middle of the close button, where a player taps.
        const CCSize size = button->getContentSize();
        const CCPoint middle = button->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
        scene.tap(middle.x, middle.y);
        const std::vector<std::string>& clicks = TowerScreen::clicks();
        EXPECT_NE(clicks.end(), std::find(clicks.begin(), clicks.end(), "mc_close")) << clicks.size();
        EXPECT_NE(clicks.end(), std::find(clicks.begin(), clicks.end(), "btn_close"));
        manager->remove("ui_tower");
        kavtest::UITestScene::step(6);
    }
    UICompomentCreater::clearCreators();
    UI_tower::disposeUIAssets();
}

// The rectangle a widget covers in its root's space.
CCRect coverOf(CCNode* node)
{
    const CCPoint corner = node->convertToWorldSpace(CCPointZero);
    const CCPoint far = node->convertToWorldSpace(CCPoint(node->getContentSize().width, node->getContentSize().height));
    return CCRect(std::min(corner.x, far.x), std::min(corner.y, far.y), std::abs(far.x - corner.x),
                  std::abs(far.y - corner.y));
}

// The names of the shown widgets under root (root too) whose cover meets the rectangle.
void widgetsOver(CCNode* node, const CCRect& rect, std::vector<std::string>& out)
{
    if (!node->isVisible())
        return;
    auto* widget = dynamic_cast<INS_UISprite*>(node);
    const CCRect cover = coverOf(node);
    if (widget && cover.size.width > 0 && cover.size.height > 0 && cover.intersectsRect(rect))
        out.push_back(widget->getUIName());
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        widgetsOver(static_cast<CCNode*>(children->objectAtIndex(i)), rect, out);
}

// The chapter map goes beneath the player bar when it shows (z -100, the world map's place), so
// a close button under the bar or its bug button takes no touch: the bar's widgets get it.
TEST_F(LayoutLookTest, TheChapterMapsCloseButtonLiesClearOfThePlayerBar)
{
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        kavtest::WindowSize window(height);
        UI_fuben_new* map = UI_fuben_new::create();
        UI_info* bar = UI_info::create();
        ASSERT_NE(nullptr, map);
        ASSERT_NE(nullptr, bar);
        CCNode* close = nullptr;
        std::vector<CCNode*> queue{map};
        for (size_t i = 0; i < queue.size() && !close; ++i) {
            auto* w = dynamic_cast<INS_UISprite*>(queue[i]);
            if (w && queue[i] != map && w->getUIName() == "btn_close")
                close = queue[i];
            CCArray* children = queue[i]->getChildren();
            for (unsigned k = 0; children && k < children->count(); ++k)
                queue.push_back(static_cast<CCNode*>(children->objectAtIndex(k)));
        }
        ASSERT_NE(nullptr, close);
        const CCRect cover = coverOf(close);
        ASSERT_GT(cover.size.height, 0);
        std::vector<std::string> over;
        widgetsOver(bar, cover, over);
        EXPECT_TRUE(over.empty()) << "the close button lies under" << joined(over);
        UI_fuben_new::disposeUIAssets();
        UI_info::disposeUIAssets();
        CCPoolManager::sharedPoolManager()->pop();
    }
}

// A screen of the live-scene fixture: its layout, and the touches its hooks were told of.
template <class Layout>
class FixtureScreen : public UICompoment {
public:
    void onCreationComplete() override { addChild(Layout::create()); }
    void onTouchBeginCompoment(CCTouch*, CCEvent*) override { touches().push_back(getUIName()); }
    void onClick(INS_UISprite* widget, CCTouch*, CCEvent*) override { touches().push_back(widget->getUIName()); }
    using UICompoment::onClick;
    using UICompoment::onTouchBeginCompoment;
    static std::vector<std::string>& touches()
    {
        static std::vector<std::string> s_touches;
        return s_touches;
    }
};
typedef FixtureScreen<UI_fx_livebar> BarScreen;

// The page fills its list area with one row, as a list screen does.
class PageScreen : public FixtureScreen<UI_fx_livepage> {
public:
    void onCreationComplete() override
    {
        UI_fx_livepage* page = UI_fx_livepage::create();
        addChild(page);
        INS_ScrollView* list = INS_ScrollView::create(CCSize(200, 100));
        INS_UIContainer* rows = INS_UIContainer::create();
        INS_Label* row = INS_Label::create("列表行", "Helvetica", 22, CCSize(200, 30), kCCTextAlignmentLeft);
        row->setAnchorPoint(CCPointZero);
        row->setPosition(CCPoint(0, 60));
        rows->addChild(row);
        list->setContainer(rows);
        page->getChildContainerByName("mc_list")->addChild(list);
    }
};

// A page in front, a bar beneath it at the top (as the player bar), one above it at the bottom
// (as the main button bar at z 99) and the screen it opened on beneath, partly under its panel:
// each fault once, found without telling the screens.
TEST_F(LayoutLookTest, TheLiveSceneCheckFindsEachFaultAndTapsAsARealTouchWalks)
{
    const char* names[] = {"ui_mainUI", "ui_playerInfo", "ui_heroStar", "ui_mainbutton"};
    UICompomentCreater::registerScreen<BarScreen>("ui_mainUI");
    UICompomentCreater::registerScreen<BarScreen>("ui_playerInfo");
    UICompomentCreater::registerScreen<PageScreen>("ui_heroStar");
    UICompomentCreater::registerScreen<BarScreen>("ui_mainbutton");
    {
        kavtest::UITestScene scene(960);
        UIManager* ui = UIManager::sharedDirector();
        ui->show("ui_mainUI", -100, nullptr, false);
        ui->show("ui_playerInfo", 0, nullptr, false);
        ui->show("ui_heroStar", 0, nullptr, true);
        ui->show("ui_mainbutton", 99, nullptr, false);
        // A screen's position is its middle: the bars at y 600 and 900.
        ui->getUICompomentPtrByName("ui_mainUI")->setPosition(320, 480 + 600);
        ui->getUICompomentPtrByName("ui_playerInfo")->setPosition(320, 480 + 900);
        kavtest::UITestScene::step(30);
        std::vector<uigen::LiveScreen> screens(4);
        for (int i = 0; i < 4; ++i) {
            screens[i].name = names[i];
            screens[i].node = ui->getUICompomentPtrByName(names[i]);
            screens[i].around = i == 1 || i == 3;
        }
        screens[2].front = true;
        BarScreen::touches().clear();
        PageScreen::touches().clear();
        const std::vector<std::string> faults =
            uigen::checkLiveScene(scene.scene(), CCSize(640, 960), screens, ui->tapProbe(screens));
        EXPECT_TRUE(BarScreen::touches().empty() && PageScreen::touches().empty()) << "the probe told a screen";
        expectEachFaultOnce(faults, {
            "ui_heroStar UI_fx_livepage/mc_ok: a tap at the middle of its shown part (75,28) is taken by ui_mainbutton "
            "UI_fx_livebar/btn_home",
            "ui_heroStar UI_fx_livepage/mc_ok/btn_ok: a tap at the middle of its shown part (75,28) is taken by "
            "ui_mainbutton UI_fx_livebar/btn_home",
            "caption hidden: ui_playerInfo UI_fx_livebar/txt_gold \"钻石100\"",
            "caption hidden: ui_heroStar UI_fx_livepage/mc_ok/txt_ok \"确定\"",
            "ui_heroStar UI_fx_livepage/txt_input \"一段很长很长很长很长很长的聊天文字\"",
            "captions over each other: ui_heroStar UI_fx_livepage/txt_under \"第二章\"",
            "placeholder shown: ui_heroStar UI_fx_livepage/txt_title \"标题\"",
            "placeholder shown: ui_heroStar UI_fx_livepage/txt_name \"txt_name\"",
        });

        // A real tap where the probe went reaches the bar, not the page's OK.
        scene.tap(75, 28);
        EXPECT_TRUE(PageScreen::touches().empty()) << PageScreen::touches().front();
        EXPECT_NE(BarScreen::touches().end(),
                  std::find(BarScreen::touches().begin(), BarScreen::touches().end(), "btn_home"));
        for (const char* name : names)
            ui->remove(name);
        kavtest::UITestScene::step(6);
    }
    UICompomentCreater::clearCreators();
    UI_fx_livebar::disposeUIAssets();
    UI_fx_livepage::disposeUIAssets();
}

// A result popup over the screen it opened on: its dim band leaves the window above and below
// it undimmed; under a light dim the caption beneath still reads, so the popup's figure over it
// is two texts over each other, and a dim that leaves an eighth of the light hides it.
TEST_F(LayoutLookTest, APopupsDimCoversTheWholeWindowAndHidesWhatItsFiguresLieOn)
{
    const char* names[] = {"ui_mainUI", "ui_newitem_shine"};
    UICompomentCreater::registerScreen<BarScreen>("ui_mainUI");
    UICompomentCreater::registerScreen<FixtureScreen<UI_fx_livepopup>>("ui_newitem_shine");
    {
        kavtest::UITestScene scene(960);
        UIManager* ui = UIManager::sharedDirector();
        ui->show("ui_mainUI", -100, nullptr, false);
        ui->show("ui_newitem_shine", 0, nullptr, true);
        ui->getUICompomentPtrByName("ui_mainUI")->setPosition(320, 480 + 600); // the bar at y 600
        kavtest::UITestScene::step(30);
        std::vector<uigen::LiveScreen> screens(2);
        for (int i = 0; i < 2; ++i) {
            screens[i].name = names[i];
            screens[i].node = ui->getUICompomentPtrByName(names[i]);
        }
        screens[1].front = true;
        std::vector<CCNode*> dims;
        std::vector<CCNode*> queue{screens[1].node};
        for (size_t i = 0; i < queue.size(); ++i) {
            if (auto* w = dynamic_cast<INS_UISprite*>(queue[i]))
                if (w->getUIName() == "img_dim")
                    dims.push_back(queue[i]);
            CCArray* children = queue[i]->getChildren();
            for (unsigned k = 0; children && k < children->count(); ++k)
                queue.push_back(static_cast<CCNode*>(children->objectAtIndex(k)));
        }
        ASSERT_EQ(1u, dims.size());
        const char* band = "dim layer over a band: ui_newitem_shine UI_fx_livepopup/mc_band/img_band (0,100 640x200) "
                           "dims only part of the window (0,0 640x960)";
        struct Case {
            GLubyte dim;
            std::vector<const char*> faults;
        } cases[] = {
            {0x80, {band, "captions over each other: ui_mainUI UI_fx_livebar/txt_chapter \"第一章\""}},
            {0xE0, {band}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.dim));
            dynamic_cast<CCRGBAProtocol*>(dims[0])->setOpacity(c.dim);
            expectEachFaultOnce(uigen::checkLiveScene(scene.scene(), CCSize(640, 960), screens, ui->tapProbe(screens)),
                                c.faults);
        }
        for (const char* name : names)
            ui->remove(name);
        kavtest::UITestScene::step(6);
    }
    UICompomentCreater::clearCreators();
    UI_fx_livebar::disposeUIAssets();
    UI_fx_livepopup::disposeUIAssets();
}

} // namespace
