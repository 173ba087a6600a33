// Screens shown beneath the main button bar: the bar stays up at z 99 over the feature
// screens at z 0 and takes every touch inside its box, so a screen's touchable elements have
// to lie above it. A real tap on each of them, through the engine's touch dispatch, at both
// window heights, has to begin on the screen's element and never on the bar.
#include "screen_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "INS_UISprite.h"
#include "log_capture.h"

namespace {

using kavtest::ScreenFixture;

struct Case {
    const char* screen;
    int mode;              // the screen's int parameter (the picker's mode)
    const char* path;      // element names from the screen down, '/' between them
    const char* reaction;  // an event the screen's answer to the tap logs, or ""
    const char* first = "";  // a path tapped before, to bring up the element's panel
    uint64_t hero = 0;       // the screen's uint64 parameter
    bool listEdge = false;   // a list's area: the tap goes to where its lowest row shows
};

const Case kCases[] = {
    {"ui_hero", 0, "mc_wepon0", ""},
    {"ui_hero", 0, "mc_wepon1", ""},
    {"ui_hero", 0, "mc_wepon2", ""},
    {"ui_hero", 0, "mc_wepon3", ""},
    {"ui_hero", 0, "mc_wepon4", ""},
    {"ui_hero", 0, "mc_wepon5", ""},
    // The bag opens on the held prop (3004, seven of them): use one, or all.
    {"ui_bag", 0, "mc_option", "cmd 10107 bc0b0000000000000100"},
    {"ui_bag", 0, "mc_whole", "cmd 10107 bc0b0000000000000700"},
    {"ui_chargebenifht", 0, "mc_ok/btn_ok", "show ui_charge"},
    {"ui_select", 3, "button_ok/btn_ok", ""},
    {"ui_select", 3, "button_cancel/btn_cancel", "hide ui_select"},
    {"ui_upgrade", 0, "mc_ok/btn_ok", ""},
    {"ui_soulup", 0, "mc_ui_soulup/mc_ok/btn_ok", "", "btn_item"},
    {"ui_soulup", 0, "mc_ui_develop/mc_goldok/btn_goldok", "", "btn_equip"},
    {"ui_equip_option", 0, "mc_ok/btn_ok", ""},
    {"ui_equip_option", 0, "mc_cancle/btn_cancle", "hide ui_equip_option"},
    // Equipment 2005, none held, with a formula: its button opens the compose panel.
    {"ui_equip_new", 2005, "mc_detail/mc_done/btn_done", "", "mc_equip/mc_ok/btn_ok", 1},
    // VIP 4 or more, nothing claimed: the page of level 4 shows four gifts and its open claim.
    {"ui_vip", 4, "mc_vipreward/mc_item0", ""},
    {"ui_vip", 4, "mc_vipreward/mc_item1", ""},
    {"ui_vip", 4, "mc_vipreward/mc_item2", ""},
    {"ui_vip", 4, "mc_vipreward/mc_item3", ""},
    {"ui_vip", 4, "mc_vipreward/mc_getgifttips", "cmd 10129 04000000"},
    {"ui_pvp", 0, "mc_refresh", ""},
    {"ui_pvp", 0, "mc_refresh_num", ""},
    {"ui_athletics", 0, "mc_refresh", ""},
    {"ui_athletics", 0, "mc_giftlistbutton", "show ui_athleticReward"},
    {"ui_tower", 0, "mc_rank", "show ui_tower_rank"},
    {"ui_tower", 0, "mc_go", ""},
    {"ui_newTower", 0, "mc_refresh", ""},
    {"ui_newTower", 0, "mc_exchange", "show ui_newtowerexchange"},
    {"ui_newTower", 0, "mc_rank", "show ui_newtowerrank"},
    {"ui_fuben_normal", 0, "mc_touch", "", "", 0, true},
    {"ui_heroList", 0, "mc_touch", "", "", 0, true},
    {"ui_newtowerexchange", 0, "mc_touch", "", "", 0, true},
    {"ui_gang_exchange ", 0, "mc_touch", "", "", 0, true},
    {"ui_tower_rank", 0, "mc_touch", "", "", 0, true},
    {"ui_newtowerrank", 0, "mc_touch", "", "", 0, true},
    {"ui_active_expend", 0, "mc_touch_gift", "", "", 0, true},
    {"ui_commonactive", 0, "mc_touch_gift", "", "", 0, true},
    {"ui_gang_join", 0, "mc_create", "show ui_gang_create"},
    {"ui_corporate_boss", 0, "btn_start", ""},
    {"ui_corporate_boss", 0, "btn_communicationopen", "show ui_chat"},
    {"ui_gang_home", 0, "mc_close", "hide ui_gang_home"},
    {"ui_gang_home", 0, "btn_communicationopen", "show ui_chat"},
    {"ui_gang_home", 0, "mc_touch", "", "", 0, true},
    {"ui_gang_information", 0, "mc_touch_all", "", "", 0, true},
    {"ui_active_angel", 0, "mc_charge/btn_option", "show ui_charge"},
    {"ui_active_angel", 0, "mc_get/btn_whole", ""},
    {"ui_active_fox", 0, "mc_giftlistbutton/btn_giftlistbutton", ""},
    {"ui_trun_plate", 0, "mc_item_0", ""},
    {"ui_trun_plate", 0, "mc_charge", "show ui_charge"},
    {"ui_trun_plate", 0, "mc_get/btn_whole", ""},
    {"ui_serveropen", 0, "mc_money", "show ui_charge"},
};

// The first widget of that name under a node, depth first.
cocos2d::CCNode* findWidget(cocos2d::CCNode* node, const std::string& name)
{
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        cocos2d::CCNode* c = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        zuz1000::INS_UISprite* w = dynamic_cast<zuz1000::INS_UISprite*>(c);
        if (w && w->getUIName() == name)
            return c;
        if (cocos2d::CCNode* found = findWidget(c, name))
            return found;
    }
    return nullptr;
}

cocos2d::CCNode* findPath(cocos2d::CCNode* node, const std::string& path)
{
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        node = findWidget(node, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

void widgetNames(cocos2d::CCNode* node, std::vector<std::string>& out)
{
    if (zuz1000::INS_UISprite* w = dynamic_cast<zuz1000::INS_UISprite*>(node))
        out.push_back(w->getUIName());
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        widgetNames(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

class OverTheBar : public ScreenFixture, public ::testing::WithParamInterface<float> {
protected:
    OverTheBar() : ScreenFixture(GetParam()) {}
};

TEST_P(OverTheBar, ATapOnAScreenElementNearTheBottomReachesTheScreen)
{
    static const std::string kBegin = "touch begin........... ";
    msg::iteminfo prop;
    prop.set_dwbaseid(3004);
    prop.set_qwthisid(3004);
    prop.set_num(7);
    msg::vip_get_step charged; // VIP 4 at least
    charged.set_charge_num(200);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.path);
        ui()->hideAllComponent();
        me()->add_prop(prop);
        me()->set_charge_info(charged);
        ASSERT_GE(me()->getCurrentVipLevel(), 4);
        base()->strength = base()->energy = 10;
        base()->maxStrength = base()->maxEnergy = 100;
        ui()->show("ui_mainbutton", 99, nullptr, true);
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(c.mode);
        para->setUInt64Param(c.hero);
        ui()->show(c.screen, 0, para, true);
        frames(30); // the screens' opening effects
        cocos2d::CCNode* bar = dynamic_cast<cocos2d::CCNode*>(ui()->getUICompomentPtrByName("ui_mainbutton"));
        cocos2d::CCNode* screenNode = dynamic_cast<cocos2d::CCNode*>(ui()->getUICompomentPtrByName(c.screen));
        ASSERT_TRUE(bar && screenNode && shown("ui_mainbutton") && shown(c.screen));
        if (*c.first) {
            cocos2d::CCNode* first = findPath(screenNode, c.first);
            ASSERT_NE(nullptr, first) << c.first;
            tapOn(first);
            frames(5);
        }
        cocos2d::CCNode* element = findPath(screenNode, c.path);
        ASSERT_NE(nullptr, element);
        for (cocos2d::CCNode* n = element; n && n != screenNode; n = n->getParent()) {
            zuz1000::INS_UISprite* w = dynamic_cast<zuz1000::INS_UISprite*>(n);
            ASSERT_TRUE(n->isVisible()) << "hidden: " << (w ? w->getUIName() : std::string("a node"));
        }
        std::vector<std::string> inElement, inBar;
        widgetNames(element, inElement);
        widgetNames(bar, inBar);

        takeEvents();
        kavtest::LogCapture logs;
        if (c.listEdge) {
            // The middle of a row 40 points high lying on the area's lower edge.
            const cocos2d::CCPoint at = element->convertToWorldSpace(
                cocos2d::CCPoint(element->getContentSize().width / 2, 20));
            scene->tap(at.x, at.y);
        } else {
            tapOn(element);
        }
        std::vector<std::string> began;
        for (const std::string& line : kavtest::LogCapture::lines())
            if (line.compare(0, kBegin.size(), kBegin) == 0)
                began.push_back(line.substr(kBegin.size(), line.find_last_not_of('\n') + 1 - kBegin.size()));
        ASSERT_FALSE(began.empty()) << "no widget took the touch";
        bool reached = false;
        for (const std::string& name : began) {
            EXPECT_FALSE(contains(inBar, name)) << "the touch began on the bar's " << name;
            reached = reached || contains(inElement, name);
        }
        EXPECT_TRUE(reached) << "the touch began on " << began.front();
        if (*c.reaction) {
            EXPECT_TRUE(contains(takeEvents(), c.reaction)) << c.reaction;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, OverTheBar, ::testing::Values(960.f, 1136.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "h" + std::to_string(static_cast<int>(info.param));
                         });

} // namespace
