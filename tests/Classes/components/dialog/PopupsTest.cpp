// The message box, the item tip, the second message box, the help picture and the
// new-function popup, each on its generated sample layout and touched through the engine.
#include "AnimateActionManager.h"
#include "DescriptionComponent.h"
#include "DialogFixture.h"
#include "FubenManager.h"
#include "GuideNewFunctionComponent.h"
#include "INS_UIWidgets.h"
#include "InfoTipComponent.h"
#include "MessageBox2Component.h"
#include "MessageBoxComponent.h"
#include "UIDataManager.h"
#include "UI_description.h"
#include "UI_guide_newfunction.h"
#include "UI_itemtips.h"
#include "UI_messagebox.h"
#include "UI_messagebox2.h"

using namespace dialogtest;
using namespace zuz1000;
using cocos2d::CCSprite;

namespace {

// Each popup here is a real component on its generated layout, reached by its registered name.
class PopupsTest : public DialogFixture
{
protected:
    // This is an unchecked cast, so the name must be registered with a component of type T.
    template <class T>
    T* screen(const char* name)
    {
        return static_cast<T*>(UIManager::sharedDirector()->getUICompomentPtrByName(name));
    }
    bool shown(const char* name) { return UIManager::sharedDirector()->isShow(name); }
    // The text goes in the string parameter, and kind goes in the int parameter.
    UIComponentPara* textPara(const std::string& text, int kind = 0)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam(text);
        para->setIntParam(kind);
        return para;
    }
    // This advances the test scene 40 steps. The tests call it after opening a box and before
    // touching it.
    static void settle() { kavtest::UITestScene::step(40); }
};

// The text is split on underscores. One piece fills only the detail and blanks the title. Two
// pieces fill the title and detail. Three pieces also set the OK caption. With more than three,
// the first piece is the title and the rest, rejoined, is the detail. An empty text leaves
// everything as it was.
TEST_F(PopupsTest, MessageBoxTextsByTheirPieces)
{
    struct Row
    {
        const char* text;
        const char* title;
        const char* detail;
        const char* ok;
    };
    // Each opening follows the one above it on the same box.
    const Row rows[] = {
        {"版本错误_是否下载最新版本?", "版本错误", "是否下载最新版本?", "确定"},
        {"网络异常_请检测网络是否正常！_重试", "网络异常", "请检测网络是否正常！", "重试"},
        {"标题_内容", "标题", "内容", "重试"}, // the caption changes with three pieces only
        {"服务器已关闭", "", "服务器已关闭", "重试"},
        {"提示_等级_10_开放", "提示", "等级_10_开放", "重试"},
        {"", "提示", "等级_10_开放", "重试"},
    };
    // The same box is reused for every row, so a row's expectations depend on the rows before it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        UIManager::sharedDirector()->show("ui_messagebox", 1000, textPara(row.text), false);
        UI_messagebox* layout = screen<MessageBoxComponent>("ui_messagebox")->getLayout();
        EXPECT_EQ(std::string(row.title), layout->getTxt_title()->getString());
        EXPECT_EQ(std::string(row.detail), layout->getTxt_detail()->getString());
        EXPECT_EQ(std::string(row.ok), layout->getMc_ok()->getTxt_ok()->getString());
    }
}

TEST_F(PopupsTest, MessageBoxOkClosesThenCallsTheOpener)
{
    // As the connection opens it.
    ConnectionHooks::messageBox("网络异常_请检测网络是否正常！", listener, callfunc_selector(OkListener::onOk));
    settle();
    MessageBoxComponent* box = screen<MessageBoxComponent>("ui_messagebox");
    ASSERT_NE(nullptr, box);
    // This drops the show events, so only what the taps cause is compared.
    takeEvents();
    // A tap on the detail text must not close the box.
    tapOn(box->getLayout()->getTxt_detail());
    EXPECT_TRUE(shown("ui_messagebox"));
    tapOn(box->getLayout()->getMc_ok());
    // The box hides first, and only then calls the opener's handler.
    EXPECT_EQ((std::vector<std::string>{"hide ui_messagebox", "handler"}), takeEvents());

    // Opening through show() carries no handler, and the earlier opener's handler is not called
    // again.
    UIManager::sharedDirector()->show("ui_messagebox", 1000, textPara("a_b"), false);
    settle();
    takeEvents();
    tapOn(box->getLayout()->getMc_ok());
    EXPECT_EQ(std::vector<std::string>{"hide ui_messagebox"}, takeEvents()) << "no handler: it only closes";
}

// Kind 1 looks up a hero, and kinds 2 and 3 look up an item. An id with high bits set (0x100000000
// + 1031) still finds hero 1031. An unknown id logs once and leaves the previous name and tips.
TEST_F(PopupsTest, ItemTipShowsAHeroOrAnItem)
{
    struct Row
    {
        int kind;
        uint64_t id;
        const char* name;
        const char* tips;
    };
    const Row rows[] = {
        {1, 1001, "后羿", "射日英雄，远程攻击，擅长贯穿直线上的敌人。"},
        {2, 2001, "青铜剑", "青铜铸成的短剑。"},
        {1, 0x100000000ULL + 1031, "精卫", "衔石填海的神鸟，攻击迅速。"},
        {3, 2001, "青铜剑", "青铜铸成的短剑。"},
        {2, 777777, "青铜剑", "青铜铸成的短剑。"}, // unknown: the last contents stay
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        kavtest::LogCapture log;
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(row.kind);
        para->setUInt64Param(row.id);
        UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
        UI_itemtips* layout = screen<InfoTipComponent>("ui_itemtips")->getLayout();
        EXPECT_EQ(std::string(row.name), layout->getTxt_itemname()->getString());
        EXPECT_EQ(std::string(row.tips), layout->getTxt_itemtips()->getString());
        EXPECT_FALSE(layout->getItem()->getTxt_level()->isVisible());
        EXPECT_EQ(row.id == 777777 ? 1 : 0, log.countContaining("no item 777777"));
    }
    // After the loop, the icon is still item 2001's. The last row failed, so it loaded nothing
    // new.
    INS_UILoader* icon = screen<InfoTipComponent>("ui_itemtips")->getLayout()->getItem()->getChildUILoader("loader_icon");
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(std::string("itemicon/2001"), icon->getImagePath().substr(0, 13));

    // The reward icons' opener; only its OK button closes it.
    UIDataManager::instance()->showIconTips(2, 2001);
    settle();
    InfoTipComponent* tip = screen<InfoTipComponent>("ui_itemtips");
    EXPECT_EQ(2, tip->getKind());
    tapOn(tip->getLayout()->getTxt_itemtips());
    EXPECT_TRUE(shown("ui_itemtips"));
    tapOn(tip->getLayout()->getChildContainerByName("mc_ok"));
    settle();
    EXPECT_FALSE(shown("ui_itemtips"));
}

TEST_F(PopupsTest, SecondBoxOpensTheStageListOfItsChapter)
{
    FubenManager* campaign = FubenManager::instance();
    campaign->loadData();
    // This clears the choice, so the first assertion after OK shows that the box itself set it.
    campaign->_curSectionInfo = nullptr;
    struct Row
    {
        int kind;
        uint64_t section;
        int chosen; // afterwards; 0: none
        std::vector<std::string> onOk;
    };
    // For kind 1, section 0x100000002 opens the normal stage list with section 2 chosen. Section
    // 99 still opens the list but keeps the previous choice. Kinds 0 and 5 only close the box.
    const Row rows[] = {
        {1, 0x100000002ULL, 2, {"show ui_fuben_normal", "hide ui_messagebox2"}},
        {1, 99, 2, {"show ui_fuben_normal", "hide ui_messagebox2"}},
        {0, 1, 2, {"hide ui_messagebox2"}},
        {5, 1, 2, {"hide ui_messagebox2"}},
    };
    for (const Row& row : rows) {
        // The trace label combines kind and the section's low byte, so kind 1 with section
        // 0x100000002 shows as 1002.
        SCOPED_TRACE(row.kind * 1000 + int(row.section & 0xff));
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(row.kind);
        para->setUInt64Param(row.section);
        UIManager::sharedDirector()->show("ui_messagebox2", 1000, para, false);
        settle();
        MessageBox2Component* box = screen<MessageBox2Component>("ui_messagebox2");
        // The prompt text is checked only for kind 1.
        if (row.kind == 1) {
            EXPECT_EQ(std::string("探索开启,是否前往?"), box->getLayout()->getTxt_info()->getString());
        }
        takeEvents();
        tapOn(box->getLayout()->getChildContainerByName("mc_ok"));
        EXPECT_EQ(row.onOk, takeEvents());
        ASSERT_NE(nullptr, campaign->_curSectionInfo);
        EXPECT_EQ(row.chosen, campaign->_curSectionInfo->sectionId);
    }
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(1);
    para->setUInt64Param(1);
    UIManager::sharedDirector()->show("ui_messagebox2", 1000, para, false);
    settle();
    takeEvents();
    tapOn(screen<MessageBox2Component>("ui_messagebox2")->getLayout()->getChildContainerByName("mc_cancel"));
    EXPECT_EQ(std::vector<std::string>{"hide ui_messagebox2"}, takeEvents());
    EXPECT_EQ(2, campaign->_curSectionInfo->sectionId) << "cancel chooses nothing";
    // This drops the manager, so later tests start without this test's loaded data or chosen
    // section.
    FubenManager::destroyInstance();
}

TEST_F(PopupsTest, HelpPictureShowsOnlyTheNewPictureAndClosesOnItsControl)
{
    // The picture is loaded into the loader, centred in it, and is the only child.
    UIManager::sharedDirector()->show("ui_description", 1000, textPara("function_3_1"), true);
    DescriptionComponent* help = screen<DescriptionComponent>("ui_description");
    INS_UILoader* loader = help->getLayout()->getLoader_back();
    ASSERT_EQ(1u, loader->getChildrenCount());
    CCSprite* picture = dynamic_cast<CCSprite*>(loader->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(loader->getContentSize().width / 2, picture->getPositionX());
    EXPECT_EQ(loader->getContentSize().height / 2, picture->getPositionY());
    EXPECT_EQ(520, picture->getContentSize().width) << "guide/function_3_1.rgba.jpg";

    // Taps on the picture and on the bottom bar leave the help open. Only mc_touch closes it.
    tapOn(picture);
    tapOn(help->getLayout()->getChildContainerByName("mc_bottom"));
    EXPECT_TRUE(shown("ui_description"));
    INS_UISprite* close = help->getLayout()->getUIChildByName("mc_touch");
    ASSERT_NE(nullptr, close);
    tapOn(close->getUINode());
    EXPECT_FALSE(shown("ui_description"));
    EXPECT_EQ(0u, loader->getChildrenCount()) << "hiding unloads the loader";

    UIManager::sharedDirector()->show("ui_description", 1000, textPara("guide_01"), true);
    ASSERT_EQ(1u, loader->getChildrenCount());
    EXPECT_EQ(280, static_cast<CCSprite*>(loader->getChildren()->objectAtIndex(0))->getContentSize().width);

    kavtest::LogCapture log;
    // The help is hidden first, which empties the loader, so the zero count below shows that the
    // failed load added nothing.
    UIManager::sharedDirector()->hide("ui_description");
    UIManager::sharedDirector()->show("ui_description", 1000, textPara("nosuch"), true);
    EXPECT_EQ(0u, loader->getChildrenCount());
    EXPECT_EQ(1, log.countContaining("no picture guide/nosuch.rgba.jpg"));
}

TEST_F(PopupsTest, NewFunctionPopupShowsItsTextOverOneAnimation)
{
    // Initialised before the show so the popup can make its animation.
    AnimateActionManager::instance()->init();
    UIManager::sharedDirector()->show("ui_guide_newfunction", 500, textPara("竞技场开放"), false);
    settle();
    GuideNewFunctionComponent* popup = screen<GuideNewFunctionComponent>("ui_guide_newfunction");
    UI_guide_newfunction* layout = popup->getLayout();
    EXPECT_EQ("竞技场开放", layout->getTxt_function()->getString());
    ASSERT_NE(nullptr, popup->getAnimation());
    // The animation sits on the layout at the gravity point. Because it is not auto-removed, it is
    // still there after it finishes playing.
    EXPECT_EQ(layout, popup->getAnimation()->getParent());
    EXPECT_TRUE(layout->getMc_gravityPoint()->getPosition().equals(popup->getAnimation()->getPosition()));
    EXPECT_FALSE(popup->getAnimation()->autoRemove);
    kavtest::UITestScene::step(120); // past its one play: it stays
    EXPECT_EQ(layout, popup->getAnimation()->getParent());

    // Shown again while up: the new text and still one animation.
    UIManager::sharedDirector()->show("ui_guide_newfunction", 500, textPara("商城开放"), false);
    EXPECT_EQ("商城开放", layout->getTxt_function()->getString());
    // The children are counted to show that a second show while the popup is open reuses the one
    // animation instead of adding another.
    int animations = 0;
    for (unsigned i = 0; i < layout->getChildrenCount(); ++i)
        animations += dynamic_cast<AnimateNode*>(layout->getChildren()->objectAtIndex(i)) != nullptr;
    EXPECT_EQ(1, animations);

    scene->tap(5, 5);
    scene->tap(620, 900);
    EXPECT_TRUE(shown("ui_guide_newfunction")) << "touches elsewhere do nothing";
    // Only mc_touch closes the popup. Closing also blanks the text and drops the animation.
    tapOn(layout->getChildContainerByName("mc_touch"));
    EXPECT_FALSE(shown("ui_guide_newfunction"));
    EXPECT_EQ("", layout->getTxt_function()->getString());
    EXPECT_EQ(nullptr, popup->getAnimation());

    // An empty text leaves the label empty.
    UIManager::sharedDirector()->show("ui_guide_newfunction", 500, textPara(""), false);
    EXPECT_EQ("", layout->getTxt_function()->getString());
}

} // namespace
