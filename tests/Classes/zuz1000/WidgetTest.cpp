// Widget base (alpha, names, touchable flags, builders) and the controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCTextureCache.h"
#include "CCTouch.h"
#include "CCUserDefault.h"
#include "INS_UIWidgets.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

// Same fixture folder as the layout tests, so the builders here see the attribute sets checked
// there.
const std::string kWidgetDir = std::string(KAV_TEST_FIXTURES) + "/ui";

// Every test starts from a root node loaded from layout.xml. TearDown releases it, drops the
// cached layout so the next SetUp reads the file again, clears the static click-sound handler and
// drains the autorelease pool that holds the widgets each test creates.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made with new, so this fixture holds the reference that TearDown releases.
        root = new INS_UINode();
        root->init();
        root->initUI(kWidgetDir, "layout.xml");
        ASSERT_NE(nullptr, root->getUIAssets());
    }
    void TearDown() override
    {
        root->release();
        INS_UIAssetsCache::sharedDirector()->removeUIAssets("layout.xml");
        // The handler is static, and ButtonStatesAndClickRule sets one that counts into a local of
        // that test, so it is cleared here before any later click.
        INS_Button::setClickSoundHandler(nullptr);
        CCPoolManager::sharedPoolManager()->pop();
    }
    INS_UINode* root = nullptr;
};

TEST_F(WidgetTest, AlphaReadsAndLowers)
{
    INS_UIContainer* c = INS_UIContainer::create();
    c->setOpacity(255);
    EXPECT_FLOAT_EQ(1.0f, c->getAlpha());
    // Alpha is opacity / 255, so 51 reads as 0.2.
    c->setOpacity(51);
    EXPECT_FLOAT_EQ(0.2f, c->getAlpha());
    c->setOpacity(0);
    EXPECT_FLOAT_EQ(0.0f, c->getAlpha());
    c->setAlpha(0.5f);
    EXPECT_EQ(127, c->getOpacity()); // truncated
    c->setAlpha(1.0f);
    EXPECT_EQ(255, c->getOpacity());
    c->initAlpha(0.5f);
    EXPECT_EQ(127, c->getOpacity());
    c->initAlpha(0.8f); // only lowers
    EXPECT_EQ(127, c->getOpacity());
    // 0.3 * 255 = 76.5 is below the current 127, so it applies and truncates to 76.
    c->initAlpha(0.3f);
    EXPECT_EQ(76, c->getOpacity());

    // A widget whose engine half has no opacity: alpha 1, setters do nothing.
    INS_ImageLabel* plain = new INS_ImageLabel();
    plain->init();
    // autorelease hands the widget to the pool that TearDown drains.
    plain->autorelease();
    EXPECT_FLOAT_EQ(1.0f, plain->getAlpha());
    plain->setAlpha(0.1f);
    plain->initAlpha(0.1f);
    EXPECT_FLOAT_EQ(1.0f, plain->getAlpha());
}

TEST_F(WidgetTest, ContainerAlphaCapsItselfAndItsDirectChildren)
{
    INS_UIContainer* box = INS_UIContainer::create();
    INS_UIContainer* child = INS_UIContainer::create();
    INS_UIContainer* grandchild = INS_UIContainer::create();
    INS_UIContainer* faint = INS_UIContainer::create();
    faint->setOpacity(25);
    child->addChild(grandchild);
    box->addChild(child);
    box->addChild(faint);
    // Applies uiConfig_7's name, size, scale, (0, 0) anchor and position, then uses its alpha as a
    // cap: 255 becomes 127 on the box and on each direct child, while the grandchild keeps 255.
    root->setUIContainerAttribute(box, "uiConfig_7"); // alpha 0.5
    EXPECT_EQ(127, box->getOpacity());
    EXPECT_EQ(127, child->getOpacity());
    EXPECT_EQ(255, grandchild->getOpacity());
    EXPECT_EQ(25, faint->getOpacity()); // a lower alpha stays
    EXPECT_EQ("mc_box", box->getUIName());
    EXPECT_FLOAT_EQ(50, box->getContentSize().width);
    EXPECT_FLOAT_EQ(2, box->getScaleX());
    EXPECT_TRUE(box->getAnchorPoint().equals(CCPoint(0, 0)));
    EXPECT_TRUE(box->getPosition().equals(CCPoint(7, 8)));

    INS_UIContainer* other = INS_UIContainer::create();
    INS_UIContainer* dim = INS_UIContainer::create();
    dim->setOpacity(10);
    other->addChild(dim);
    root->setContainerAlpha(other, 1.0f); // alpha 1 changes nothing
    EXPECT_EQ(255, other->getOpacity());
    EXPECT_EQ(10, dim->getOpacity());
}

TEST_F(WidgetTest, ChildrenByNameAndIndex)
{
    INS_UIContainer* c = INS_UIContainer::create();
    EXPECT_EQ(nullptr, c->getUIChildByName("x"));
    EXPECT_EQ(nullptr, c->getChildAt(0));
    CCNode* plain = CCNode::create();
    c->addChild(plain);
    INS_Label* label = INS_Label::create();
    label->setUIName("btn_ok");
    c->addChild(label);
    INS_UIContainer* second = INS_UIContainer::create();
    second->setUIName("btn_ok");
    c->addChild(second);
    // Each addChild overload drops a null child, so only the three real nodes count.
    c->addChild(nullptr);
    c->addChild(nullptr, 1);
    c->addChild(nullptr, 1, 2);
    EXPECT_EQ(3u, c->getChildren()->count());

    EXPECT_EQ(label, dynamic_cast<INS_Label*>(c->getUIChildByName("btn_ok"))); // the first of the name
    EXPECT_EQ(label, c->getChildLabelByName("btn_ok"));
    // The first child named btn_ok is a label, so the button getter gives null.
    EXPECT_EQ(nullptr, c->getChildButtonByName("btn_ok"));
    EXPECT_EQ(nullptr, c->getChildContainerByName("btn_ok")); // a later match of the right class is not looked for
    // Names match whole, not by prefix.
    EXPECT_EQ(nullptr, c->getUIChildByName("btn_o"));
    EXPECT_EQ(plain, c->getChildAt(0));
    // Indexes outside 0 to count - 1 give null.
    EXPECT_EQ(nullptr, c->getChildAt(-1));
    EXPECT_EQ(nullptr, c->getChildAt(3));
    EXPECT_EQ(c, second->getUIParentContainer());
    EXPECT_EQ(c, second->getUISpriteParent());
    EXPECT_EQ(nullptr, c->getUISpriteParent());
}

TEST_F(WidgetTest, AllChildrenTouchableStopsAtPlainNodes)
{
    INS_UIContainer* top = INS_UIContainer::create();
    INS_UIContainer* nested = INS_UIContainer::create();
    INS_Label* deep = INS_Label::create();
    nested->addChild(deep);
    top->addChild(nested);
    CCNode* plain = CCNode::create();
    INS_Label* hidden = INS_Label::create();
    plain->addChild(hidden);
    top->addChild(plain);
    // Flags change on INS widgets down through INS containers. A plain CCNode ends the walk, so
    // the label under it keeps its flag, and top itself is not changed.
    top->setAllChildrenTouchable(false);
    EXPECT_FALSE(nested->isTouchable());
    EXPECT_FALSE(deep->isTouchable());
    EXPECT_TRUE(hidden->isTouchable());
    EXPECT_TRUE(top->isTouchable());
}

TEST_F(WidgetTest, BuildersPlaceByKind)
{
    kavtest::LogCapture log;
    // The button's 100 x 40 box is centred at (60, 25), which ButtonStatesAndClickRule relies on
    // for its touch points.
    INS_Button* button = root->createButton("uiConfig_2");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ("btn_ok", button->getUIName());
    EXPECT_FLOAT_EQ(60, button->getPositionX()); // centre anchor
    EXPECT_FLOAT_EQ(25, button->getPositionY());
    EXPECT_TRUE(button->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_NE(nullptr, button->getBackgroundSpriteForState(CCControlStateSelected));
    // Without a down frame the normal background shows when pressed.
    EXPECT_EQ(button->getBackgroundSpriteForState(CCControlStateNormal),
              button->getBackgroundSpriteForState(CCControlStateHighlighted));

    // uiConfig_3 reads scaleX 0 from a missing attribute (see LayoutAssetsTest); the colour image
    // ignores scale, so it does not collapse.
    INS_ColorImage* color = root->createColorImage("uiConfig_3");
    ASSERT_NE(nullptr, color);
    EXPECT_FLOAT_EQ(10, color->getPositionX());
    EXPECT_TRUE(color->getAnchorPoint().equals(CCPoint(0, 0)));
    EXPECT_FLOAT_EQ(1, color->getScaleX()); // never scaled
    EXPECT_EQ(255, color->getColor().r);
    EXPECT_EQ(0, color->getOpacity()); // layout alpha 0 (missing)
    EXPECT_FLOAT_EQ(30, color->getContentSize().width);

    INS_Image* image = root->createImage("uiConfig_1");
    ASSERT_NE(nullptr, image);
    EXPECT_FLOAT_EQ(32, image->getContentSize().width); // the frame's size, not the set's
    EXPECT_TRUE(image->getPosition().equals(CCPoint(10, 20)));

    INS_Label* label = root->createUILabel("uiConfig_5");
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("txt_info", label->getUIName());
    EXPECT_EQ(0, label->getColor().r);
    EXPECT_EQ(255, label->getColor().g);
    // The set's 'center' text alignment becomes the engine's centre alignment; vertical alignment
    // is top, and the font is the widget font constant.
    EXPECT_EQ(kCCTextAlignmentCenter, label->getHorizontalAlignment());
    EXPECT_EQ(kCCVerticalTextAlignmentTop, label->getVerticalAlignment());
    EXPECT_STREQ(INS_UIObject::kLabelFont, label->getFontName());

    INS_UILoader* loader = root->createUILoader("uiConfig_7");
    ASSERT_NE(nullptr, loader);
    // A loader built from uiConfig_7 takes its 50 width but not its scaleX of 2.
    EXPECT_FLOAT_EQ(50, loader->getContentSize().width);
    EXPECT_FLOAT_EQ(1, loader->getScaleX());
    INS_ControlButton* touch = root->createControlButton("uiConfig_7");
    ASSERT_NE(nullptr, touch);
    EXPECT_FLOAT_EQ(60, touch->getContentSize().height);
    INS_TextInput* input = root->createUITextInput("uiConfig_5");
    ASSERT_NE(nullptr, input);
    // The text input starts with the label set's text, with its entities already expanded.
    EXPECT_EQ("\xE4\xBD\xA0\xE5\xA5\xBD & more", std::string(input->getText()));
    // None of the builders above logged the failure line.
    EXPECT_EQ(0, kavtest::LogCapture::count("wrong ui assets."));

    // Clearing the captured lines makes each count below start from zero.
    log.lines().clear();
    EXPECT_EQ(nullptr, root->createImageLabel("uiConfig_11")); // no font: null without a log
    EXPECT_EQ(0u, log.lines().size());

    struct Bad {
        const char* what;
        std::function<CCNode*()> build;
    };
    // Each bad key or missing frame gives null and exactly one 'wrong ui assets.' line.
    const Bad bad[] = {
        {"missing key", [&] { return root->createImage("uiConfig_99"); }},
        {"missing frame", [&] { return root->createImage("uiConfig_10"); }},
        {"missing up frame", [&] { return root->createButton("uiConfig_9"); }},
        {"missing key label", [&] { return root->createUILabel("uiConfig_98"); }},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        log.lines().clear();
        EXPECT_EQ(nullptr, b.build());
        EXPECT_EQ(1, kavtest::LogCapture::count("wrong ui assets."));
    }

    INS_UIObject* noAssets = new INS_UIObject();
    noAssets->init();
    noAssets->autorelease();
    log.lines().clear();
    // A UI object with no assets logs once for the attribute setter and once for the builder,
    // hence two lines.
    noAssets->setUIContainerAttribute(INS_UIContainer::create(), "uiConfig_1");
    EXPECT_EQ(nullptr, noAssets->createColorImage("uiConfig_3"));
    EXPECT_EQ(2, kavtest::LogCapture::count("wrong ui assets."));
}

TEST_F(WidgetTest, RootTakesTheLayoutSizeAndPosition)
{
    EXPECT_EQ("layout.xml", root->getUIFileName());
    // initUI gives the root the layout's size and position, 640 x 960 at (3, 4).
    EXPECT_FLOAT_EQ(640, root->getContentSize().width);
    EXPECT_FLOAT_EQ(960, root->getContentSize().height);
    EXPECT_TRUE(root->getPosition().equals(CCPoint(3, 4)));

    kavtest::LogCapture log;
    INS_UINode* broken = new INS_UINode();
    broken->init();
    broken->autorelease();
    broken->setPosition(CCPoint(1, 2));
    // A file that cannot be read leaves the node without assets and keeps the position set before.
    broken->initUI(kWidgetDir, "missing.xml");
    EXPECT_EQ(nullptr, broken->getUIAssets());
    EXPECT_TRUE(broken->getPosition().equals(CCPoint(1, 2)));
    EXPECT_EQ(nullptr, broken->createImage("uiConfig_1"));
}

CCTouch* touchAt(float x, float y)
{
    // One static touch is reused, so each call overwrites the previous point; callers use the
    // result before the next call.
    static CCTouch touch;
    // View coordinates have y down; the default window is 640 x 960.
    touch.setTouchInfo(0, x, CCDirector::sharedDirector()->getWinSize().height - y);
    return &touch;
}

// Runs the engine's actions past a short one (the first tick only starts it).
void step()
{
    for (int i = 0; i < 3; ++i)
        CCDirector::sharedDirector()->getScheduler()->update(0.1f);
}

TEST_F(WidgetTest, ButtonStatesAndClickRule)
{
    int sounds = 0;
    // The handler lambda captures nothing, so it reaches the local count through this static
    // pointer.
    static int* counter = nullptr;
    counter = &sounds;
    INS_Button::setClickSoundHandler([] { ++*counter; });
    INS_Button* b = root->createButton("uiConfig_2"); // 100 x 40 around (60, 25)
    ASSERT_NE(nullptr, b);
    b->onEnter(); // actions run on a running node

    // A touch outside the box is refused and makes no sound; a touch inside highlights the button
    // and plays one click.
    EXPECT_FALSE(b->ccTouchBegan(touchAt(300, 300), nullptr)); // outside
    EXPECT_TRUE(b->ccTouchBegan(touchAt(60, 25), nullptr));
    EXPECT_EQ(CCControlStateHighlighted, b->getState());
    EXPECT_EQ(1, sounds);
    b->ccTouchMoved(touchAt(400, 400), nullptr); // the highlight stays off the button
    EXPECT_TRUE(b->isHighlighted());
    // Ending outside the box returns the button to normal without a push.
    b->ccTouchEnded(touchAt(400, 400), nullptr);
    EXPECT_EQ(CCControlStateNormal, b->getState());
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FALSE(b->isPushed());

    b->setSelected(true);
    EXPECT_EQ(CCControlStateSelected, b->getState());
    EXPECT_TRUE(b->ccTouchBegan(touchAt(60, 25), nullptr));
    EXPECT_EQ(CCControlStateSelected, b->getState());
    // The zoom action goes to 1.0 for a selected button: step it to its end.
    step();
    EXPECT_FLOAT_EQ(1.0f, b->getScaleX());
    // Cancelling ends the press before the selection is cleared.
    b->ccTouchCancelled(touchAt(60, 25), nullptr);
    b->setSelected(false);

    EXPECT_TRUE(b->ccTouchBegan(touchAt(60, 25), nullptr));
    step();
    // Unselected, a press zooms to kZoomScale, and the release below zooms back to 1.
    EXPECT_FLOAT_EQ(INS_Button::kZoomScale, b->getScaleX());
    b->ccTouchEnded(touchAt(60, 25), nullptr);
    step();
    EXPECT_FLOAT_EQ(1.0f, b->getScaleX());

    sounds = 0;
    b->setEnabled(false);
    // A disabled button refuses touches and plays nothing.
    EXPECT_FALSE(b->ccTouchBegan(touchAt(60, 25), nullptr));
    EXPECT_EQ(CCControlStateDisabled, b->getState());
    EXPECT_EQ(0, sounds);
    b->setEnabled(true);

    CCNode* hiddenParent = CCNode::create();
    hiddenParent->addChild(b);
    hiddenParent->setVisible(false);
    // A hidden ancestor also makes the button refuse the touch, though the button itself is
    // visible.
    EXPECT_FALSE(b->ccTouchBegan(touchAt(60, 25), nullptr));
    EXPECT_EQ(0, sounds);
    b->removeFromParent();
    // onExit balances the onEnter above.
    b->onExit();
}

TEST_F(WidgetTest, ClickSoundFollowsTheSetting)
{
    // clickSoundPath reads the sound_off_on setting from user defaults, and off gives no path.
    CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", false);
    EXPECT_EQ("", INS_Button::clickSoundPath());
    CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", true);
    // No data pack loaded: no sound row, so no sound either.
    EXPECT_EQ("", INS_Button::clickSoundPath());
}

TEST_F(WidgetTest, LoaderFitsAndCentres)
{
    struct Case {
        const char* image;
        int boxW, boxH;
        float scale;
        float cx, cy;
    };
    // The sprite is scaled by the smaller of box / image over the two sides, never above 1, and
    // centred in the box. For example, 'small' (50 x 50) into 25 x 100 gives min(0.5, 2) = 0.5 at
    // (12.5, 50), while into 100 x 100 min(2, 2) is held to 1.
    const Case cases[] = {
        {"wide", 100, 100, 0.5f, 50, 50},   // 200 x 100 into 100 x 100
        {"small", 100, 100, 1.0f, 50, 50},  // 50 x 50 stays
        {"wide", 400, 50, 0.5f, 200, 25},   // taller than the box
        {"small", 25, 100, 0.5f, 12.5f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + std::to_string(c.boxW) + "x" + std::to_string(c.boxH));
        INS_UILoader* l = INS_UILoader::createWithSize(c.boxW, c.boxH);
        // kLoaderPNG adds the .png suffix, as getImagePath shows below.
        l->loadImage(kWidgetDir + "/" + c.image, kLoaderPNG);
        CCSprite* s = l->getChildSprite();
        ASSERT_NE(nullptr, s);
        EXPECT_FLOAT_EQ(c.scale, s->getScaleX());
        EXPECT_FLOAT_EQ(c.scale, s->getScaleY());
        EXPECT_TRUE(s->getPosition().equals(CCPoint(c.cx, c.cy)));
        EXPECT_TRUE(s->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    }

    INS_UILoader* l = INS_UILoader::createWithSize(100, 100);
    l->loadImage(kWidgetDir + "/small", kLoaderPNG);
    CCSprite* first = l->getChildSprite();
    l->loadImage(kWidgetDir + "/small", kLoaderPNG); // the same image: nothing changes
    EXPECT_EQ(first, l->getChildSprite());
    EXPECT_EQ(kWidgetDir + "/small.png", l->getImagePath());
    l->loadRGBAJPG(kWidgetDir + "/small"); // another full path, missing: an empty sprite
    ASSERT_NE(nullptr, l->getChildSprite());
    EXPECT_NE(first, l->getChildSprite());
    // loadRGBAJPG records the path with a .webp suffix.
    EXPECT_EQ(kWidgetDir + "/small.webp", l->getImagePath());
    l->setOpacity(100);
    // Opacity set on the loader reaches its sprite.
    EXPECT_EQ(100, l->getChildSprite()->getOpacity());
    // An empty path clears both the sprite and the stored path.
    l->loadImage("", kLoaderPNG);
    EXPECT_EQ(nullptr, l->getChildSprite());
    EXPECT_EQ("", l->getImagePath());
    l->loadImage(kWidgetDir + "/wide", kLoaderPNG);
    l->unLoad();
    EXPECT_EQ(nullptr, l->getChildSprite());
    // unLoad also drops the image's texture from the texture cache.
    EXPECT_EQ(nullptr, CCTextureCache::sharedTextureCache()->textureForKey((kWidgetDir + "/wide.png").c_str()));
}

TEST_F(WidgetTest, ImageLabelAlignsInItsBox)
{
    const std::string font = std::string(KAV_TEST_FIXTURES) + "/render/digits.fnt";
    INS_ImageLabel* l = INS_ImageLabel::create("0", font, 100, 20, 0);
    ASSERT_NE(nullptr, l->getLabel());
    CCSprite* glyph = l->getFirstBMFSprite();
    ASSERT_NE(nullptr, glyph);
    // For a one-glyph label the span is simply the glyph's width.
    const float span = glyph->getPositionX() + glyph->getContentSize().width - glyph->getPositionX();
    struct Case {
        int alignment;
        float x;
    };
    // Centre and right positions are cut to whole numbers; a span of 11, for example, would centre
    // at (100 - 11) / 2 = 44.5, kept as 44.
    const Case cases[] = {
        {0, 0},
        {1, static_cast<float>(static_cast<int>((100 - span) * 0.5))},
        {2, static_cast<float>(static_cast<int>(100 - span))},
    };
    for (const Case& c : cases) {
        l->setAlignment(c.alignment);
        // Moving the label away first shows that alignImageLabelBMF sets the position rather than
        // keeping the old one.
        l->getLabel()->setPositionX(-5);
        l->alignImageLabelBMF();
        EXPECT_FLOAT_EQ(c.x, l->getLabel()->getPositionX()) << c.alignment;
    }
    l->setAlignment(7); // unknown: nothing moves
    l->getLabel()->setPositionX(-5);
    l->alignImageLabelBMF();
    EXPECT_FLOAT_EQ(-5, l->getLabel()->getPositionX());

    // Wider than the box: always at the left edge.
    INS_ImageLabel* wide = INS_ImageLabel::create("0000000000000000", font, 20, 20, 0);
    for (int a : {0, 1, 2}) {
        wide->setAlignment(a);
        wide->alignImageLabelBMF();
        EXPECT_FLOAT_EQ(0, wide->getLabel()->getPositionX()) << a;
    }

    // A font file that cannot be loaded leaves no label, and setString is then ignored.
    INS_ImageLabel* none = INS_ImageLabel::create("1", "no/such.fnt", 10, 10, 0);
    EXPECT_EQ(nullptr, none->getLabel());
    none->setString("2"); // no label: nothing
    EXPECT_EQ("", none->getString());
}

TEST_F(WidgetTest, ScrollViewTakesOneTouchPerPermit)
{
    INS_ScrollView* s = INS_ScrollView::create(CCSize(100, 100));
    ASSERT_NE(nullptr, s);
    s->setVisible(true);
    // Touches are taken only after setScrollAble(true), and ending a touch clears that permit
    // again, so each further touch needs a new one.
    EXPECT_FALSE(s->ccTouchBegan(touchAt(50, 50), nullptr));
    s->setScrollAble(true);
    EXPECT_TRUE(s->ccTouchBegan(touchAt(50, 50), nullptr));
    s->ccTouchEnded(touchAt(50, 50), nullptr);
    EXPECT_FALSE(s->isScrollAble());
    EXPECT_FALSE(s->ccTouchBegan(touchAt(50, 50), nullptr));

    EXPECT_EQ(0u, INS_TableViewCell::create()->getIndex());
}

// Ten rows of 40 give the 400-tall container checked below.
class Rows : public CCTableViewDataSource {
public:
    CCSize cellSizeForTable(CCTableView*) override { return CCSize(100, 40); }
    CCTableViewCell* tableCellAtIndex(CCTableView* t, unsigned int idx) override
    {
        INS_TableViewCell* c = INS_TableViewCell::create();
        c->setIndex(idx);
        return c;
    }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return 10; }
};

TEST_F(WidgetTest, TableViewTracksItsGesture)
{
    Rows rows;
    INS_TableView* t = INS_TableView::create(&rows, CCSize(100, 100));
    ASSERT_NE(nullptr, t);
    EXPECT_FLOAT_EQ(400, t->getContainer()->getContentSize().height);
    EXPECT_NE(nullptr, dynamic_cast<INS_UIContainer*>(t->getContainer()));
    t->setVisible(true);
    t->onEnter();
    EXPECT_TRUE(t->ccTouchBegan(touchAt(50, 50), nullptr));
    EXPECT_TRUE(t->isTouchBegan());
    // The end went elsewhere; the next gesture starts clean.
    EXPECT_TRUE(t->ccTouchBegan(touchAt(60, 60), nullptr));
    // The second begin replaces the first gesture instead of adding to it, so only one touch is
    // held.
    EXPECT_EQ(1u, t->getHeldTouchCount());
    t->ccTouchEnded(touchAt(60, 60), nullptr);
    EXPECT_FALSE(t->isTouchBegan());
    // A point outside the 100 x 100 view is refused.
    EXPECT_FALSE(t->ccTouchBegan(touchAt(500, 500), nullptr)); // outside the view
    t->onExit();
}

} // namespace
