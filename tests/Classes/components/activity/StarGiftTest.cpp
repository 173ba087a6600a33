// The star gifts, their button and the diamond goal popup: the rows by the claimed id and the
// stars, the claim's gates and bytes, the special reward line, the bar with its glow and the
// popup's two goals. The sample table: gifts 1-5 at 10-50 stars, specials on 1 and 3, two
// rewards on gift 2.
#include "CampaignStars.h"
#include "EventScreenFixture.h"

#include "CCScrollView.h"
#include "FubenManager.h"
#include "INS_Animation.h"
#include "INS_UIWidgets.h"
#include "StarGiftButtonComponent.h"
#include "StarGiftComponent.h"
#include "StarInfoComponent.h"
#include "TableRecords.h"
#include "UI_stargift.h"
#include "UI_stargift_button.h"
#include "UI_stargift_cell.h"
#include "UI_starinfo.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;


namespace {

class StarGiftTest : public eventtest::EventScreenTest {
protected:
    void SetUp() override
    {
        EventScreenTest::SetUp();
        // ui_shop_random is passed to standIn because StarInfoAtTwoDiamondCounts expects it to be
        // shown from the star info.
        standIn({"ui_shop_random"});
    }
    // Sets the stars first and checks FubenManager reports them, then hands the claimed id to the
    // screen as its int parameter.
    StarGiftComponent* showGifts(int claimed, int stars)
    {
        eventtest::setStars(stars);
        EXPECT_EQ(FubenManager::instance()->getTotalStar(), stars);
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(claimed);
        ui()->show("ui_stargift", 0, para, true);
        return screen<StarGiftComponent>("ui_stargift");
    }
    static std::vector<UI_stargift_cell*> rows(StarGiftComponent* s)
    {
        // Children in container order; a child that is not a gift cell is kept as null.
        std::vector<UI_stargift_cell*> out;
        CCArray* children = s->getContainer()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            out.push_back(dynamic_cast<UI_stargift_cell*>(children->objectAtIndex(i)));
        return out;
    }
    // Each cell's UI data holds its Table_stargift row.
    static const Table_stargift* rowOf(UI_stargift_cell* c) { return static_cast<const Table_stargift*>(c->getUIData()); }
    static INS_Button* getButton(UI_stargift_cell* c) { return c->getMc_get()->getBtn_get(); }
    static INS_UIContainer* slot(UI_stargift_cell* c, int k)
    {
        return c->getMc_reward()->getChildContainerByName("mc_item_" + std::to_string(k));
    }
};

TEST_F(StarGiftTest, RowsByClaimedIdAndStars)
{
    struct Case {
        int claimed, stars;
        std::vector<int> ids;
        std::vector<bool> reached;
        int next;
        std::string special;
    };
    // Rows start at the first unclaimed gift, three at most. The special line counts the next
    // special gift's stars minus those held, floored at 0: claimed 1 at 25 stars points to gift 3
    // at 30, giving 5, while claimed 0 points to gift 1 at 10, already passed, giving 0.
    const Case cases[] = {
        {0, 25, {1, 2, 3}, {true, true, false}, 1, "再获0星即可得"},
        {1, 25, {2, 3, 4}, {true, false, false}, 2, "再获5星即可得"},
        {2, 30, {3, 4, 5}, {true, false, false}, 3, "再获0星即可得"},
        // Claims only grow: once no special is left the icon stays hidden.
        {4, 25, {5}, {false}, 5, "星魂达到一定数量即可获得奖励"},
        {5, 25, {}, {}, 5, "星魂达到一定数量即可获得奖励"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("claimed " + std::to_string(c.claimed));
        StarGiftComponent* s = showGifts(c.claimed, c.stars);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(txt(s->getLayout()->getTxt_starnum()), " × " + std::to_string(c.stars));
        const std::vector<UI_stargift_cell*> r = rows(s);
        ASSERT_EQ(r.size(), c.ids.size());
        EXPECT_EQ(s->getContentHeight(), int(140 * c.ids.size()));
        const CCSize frame = s->getLayout()->getMc_touch()->getContentSize();
        // The offset is the frame height less the content height, which shows the top of the list;
        // with three rows it is frame.height - 420.
        EXPECT_FLOAT_EQ(s->getScrollView()->getContentOffset().y, frame.height - 140 * float(c.ids.size()));
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(rowOf(r[i])->id, c.ids[i]);
            EXPECT_EQ(visible(r[i]->getMc_done()), c.reached[i]) << i;
            EXPECT_EQ(getButton(r[i])->isEnabled(), c.reached[i]) << i;
            // Rows stack downward: of three, row 0 sits at 280, row 1 at 140 and row 2 at 0.
            EXPECT_FLOAT_EQ(r[i]->getPositionY(), float(140 * (int(r.size()) - 1 - int(i))));
            EXPECT_EQ(txt(r[i]->getTxt_name()), " × " + std::to_string(rowOf(r[i])->starsRequired));
        }
        EXPECT_EQ(s->getNextId(), c.next);
        EXPECT_EQ(txt(s->getLayout()->getTxt_special()), c.special);
        EXPECT_EQ(visible(s->getLayout()->getItem()), c.special != "星魂达到一定数量即可获得奖励");
        // Hidden between cases so each show builds the list for its own claimed id.
        ui()->hide("ui_stargift");
    }
}

TEST_F(StarGiftTest, ClaimGatesTipsAndClose)
{
    StarGiftComponent* s = showGifts(0, 25);
    const std::vector<UI_stargift_cell*> r = rows(s);
    ASSERT_EQ(r.size(), 3u);
    takeEvents();
    // Gift 2 is reached but not next and gets reminder 124, gift 3 lacks stars and gets 123, and
    // only gift 1 sends its claim.
    for (UI_stargift_cell* cell : {r[1], r[2], r[0]}) {
        s->onTouchBeginCompoment(cell->getMc_get(), nullptr, nullptr);
        touch(s, cell->getMc_get());
    }
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"reminder 124", "reminder 123", "cmd 10098 01000000"}));
    // The two-entry gift hides its third slot; the first slot's tip names its item.
    EXPECT_FALSE(visible(slot(r[1], 2)));
    EXPECT_TRUE(visible(slot(r[0], 2)));
    touch(s, slot(r[0], 0));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3001 str="}));
    // A dragged list presses nothing.
    s->onTouchBeginCompoment(r[0]->getMc_get(), nullptr, nullptr);
    s->getScrollView()->getContainer()->setPosition(CCPoint(0, s->getScrollView()->getContentOffset().y + 30));
    touch(s, r[0]->getMc_get());
    EXPECT_TRUE(takeEvents().empty());
    // With a touch begun on the claim button, the close press hides the list and sends no claim.
    s->onTouchBeginCompoment(getButton(r[0]), nullptr, nullptr);
    touch(s, s->getLayout()->getChildContainerByName("mc_close")->getUIChildByName("mc_close"));
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"hide ui_stargift"});
}

TEST_F(StarGiftTest, ARealTapOnTheClaimButtonSendsOneClaim)
{
    StarGiftComponent* s = showGifts(0, 25);
    // Thirty frames let the scale-in finish, so the button's screen position is final before the
    // tap.
    frames(30); // the screen's scale-in
    const std::vector<UI_stargift_cell*> r = rows(s);
    ASSERT_FALSE(r.empty());
    takeEvents();
    // The touch ends on the button and on the area that holds it: the area alone claims.
    tapOn(getButton(r[0]));
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"cmd 10098 01000000"});
}

TEST_F(StarGiftTest, BadRewardTextsAreLoggedAndTheRestDrawn)
{
    kavtest::LogCapture logs;
    Table_stargift one, two, twin, three;
    one.id = 1;
    one.starsRequired = 10;
    one.rewards = "2_3001_2";
    one.specialReward = "2_3003"; // not three numbers: no special
    two.id = twin.id = 2;
    two.starsRequired = twin.starsRequired = 20;
    two.rewards = "2_3005:2_3001_1"; // the first entry skipped
    three.id = 3;
    three.starsRequired = 30;
    three.rewards = "2_3001_1:2_3004_1:2_3003_1:2_3005_1"; // four: three shown
    three.specialReward = "1_1031_1";
    // sortedRows drops the null entry and orders by id; the duplicate id 2 is kept, making four
    // rows, and logged once.
    const std::vector<Table_stargift*> rows =
        StarGiftComponent::sortedRows({&three, nullptr, &two, &one, &twin});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.front(), &one);
    EXPECT_EQ(logs.countContaining("gift 2 is listed twice"), 1);

    StarGiftComponent* s = showGifts(0, 12);
    // Gift 1's special is skipped, so the line points to gift 3: 30 - 12 = 18.
    s->showSpecialReward(rows);
    EXPECT_EQ(txt(s->getLayout()->getTxt_special()), "再获18星即可得");
    EXPECT_EQ(logs.countContaining("special reward \"2_3003\" is not kind_id_count"), 1);
    UI_stargift_cell* cell = UI_stargift_cell::create();
    s->getContainer()->addChild(cell);
    // The unparsable first entry still uses slot 0, left with int data 0; the good entry lands in
    // slot 1 with kind 2, and slot 2 hides.
    s->fillCellData(cell, &two, 0);
    EXPECT_EQ(logs.countContaining("reward \"2_3005\" is not kind_id_count"), 1);
    EXPECT_EQ(slot(cell, 0)->getUIIntData(), 0);
    EXPECT_EQ(slot(cell, 1)->getUIIntData(), 2);
    EXPECT_FALSE(visible(slot(cell, 2)));
    s->fillCellData(cell, &three, 0);
    EXPECT_EQ(logs.countContaining("gift 3: 4 rewards, only three are shown"), 1);
    // Only the first three entries are drawn, so slot 2 holds the third entry's 3003.
    EXPECT_EQ(slot(cell, 2)->getUIUInt32Data(), 3003u);
    // A null cell or a null row must return without touching anything; nothing is checked after,
    // so only a crash fails here.
    s->fillCellData(nullptr, &three, 0);
    s->fillCellData(cell, nullptr, 0);
}

class StarButtonTest : public StarGiftTest {
protected:
    StarGiftButtonComponent* showButton(uint32_t claimed, int stars)
    {
        // The claimed id is set before the stars and the show, and update() redraws at once
        // instead of on a tick.
        me()->starGiftState = claimed;
        eventtest::setStars(stars);
        ui()->show("ui_stargift_button", 0, nullptr, false);
        StarGiftButtonComponent* b = screen<StarGiftButtonComponent>("ui_stargift_button");
        if (b)
            b->update();
        return b;
    }
};

TEST_F(StarButtonTest, BarNumbersAndGlow)
{
    struct Case {
        uint32_t claimed;
        int stars;
        std::string text;
        float fill;
        bool glow;
    };
    // In order on one button: the glow comes at the target and goes below it.
    const Case cases[] = {
        {0, 7, "7 / 10", 0.7f, false}, {0, 12, "12 / 10", 1.0f, true}, {1, 12, "2 / 10", 0.2f, false},
        {9, 12, "12 / 50", 0.24f, false}, {4, 36, "-4 / 10", 0.0f, false},
    };
    // The bar counts from the claimed gift: claimed 1 at 12 stars is 12 - 10 = 2 of 20 - 10 = 10.
    // Claimed 9 has no row, so the base is 0 and the target gift 5's 50, giving 0.24. Claimed 4 at
    // 36 gives 36 - 40 = -4, the fill clamped to 0, as 12 / 10 is clamped to 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StarGiftButtonComponent* b = showButton(c.claimed, c.stars);
        ASSERT_NE(nullptr, b);
        EXPECT_FLOAT_EQ(b->getLayout()->getPositionX(), 5);
        EXPECT_FLOAT_EQ(b->getLayout()->getPositionY(), 110);
        UI_stargift_button_mc_star* star = b->getLayout()->getMc_star();
        EXPECT_EQ(txt(star->getTxt_starnum()), c.text);
        EXPECT_FLOAT_EQ(star->getMc_starbar_bar()->getScaleX(), c.fill);
        EXPECT_EQ(b->getGlow() != nullptr, c.glow);
        if (c.glow) {
            EXPECT_EQ(b->getGlow()->getParent(), b->getLayout());
        }
    }
    takeEvents();
    StarGiftButtonComponent* b = screen<StarGiftButtonComponent>("ui_stargift_button");
    touch(b, b->getLayout()->getMc_star());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_stargift"}));
    // The list opens with the claimed id left by the last case, 4.
    EXPECT_EQ(screen<StarGiftComponent>("ui_stargift")->getClaimedId(), 4);
}

TEST(StarProgress, AnEmptyTableAndAClaimedIdWithoutRow)
{
    // No gift at all: an empty bar and nothing to reach.
    const StarGiftButtonComponent::Progress none = StarGiftButtonComponent::progressOf({}, 0, 12);
    EXPECT_FALSE(none.any);
    EXPECT_FLOAT_EQ(none.fill(), 0);
    Table_stargift a, b;
    a.id = 1;
    a.starsRequired = 10;
    b.id = 3;
    b.starsRequired = 30;
    // Claimed 2 has no row: base 0, the next gift is 3.
    const StarGiftButtonComponent::Progress p = StarGiftButtonComponent::progressOf({&a, &b}, 2, 12);
    EXPECT_EQ(p.base, 0);
    EXPECT_EQ(p.target, 30);
    // 12 of 30 stars from base 0 gives 0.4.
    EXPECT_FLOAT_EQ(p.fill(), 0.4f);
    // Every gift claimed: target and base both the last gift's; a full bar, no 0 / 0.
    for (int stars : {30, 33}) {
        const StarGiftButtonComponent::Progress all = StarGiftButtonComponent::progressOf({&a, &b}, 3, stars);
        EXPECT_EQ(all.base, 30);
        EXPECT_EQ(all.target, 30);
        EXPECT_FLOAT_EQ(all.fill(), 1.0f);
        EXPECT_TRUE(all.reached());
    }
}

TEST_F(StarGiftTest, StarInfoAtTwoDiamondCounts)
{
    struct Case {
        uint32_t gold;
        std::string count, left, caption;
        float fill;
        std::vector<std::string> after;
    };
    // The goal is 300 diamonds: 120 fills 0.4 and leaves 180. At 300 the caption changes and the
    // press also shows ui_shop_random after closing both screens.
    const Case cases[] = {
        {120, "120 / 300", "180", "确定", 0.4f, {"hide ui_starinfo", "hide ui_stargift"}},
        {300, "300 / 300", "0", "去抽卡", 1.0f,
         {"hide ui_starinfo", "hide ui_stargift", "show ui_shop_random", "param ui_shop_random int=0 u32=0 u64=0 str="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Gold is set before the screens are shown, so each case's star info reads its own count.
        base()->gold = c.gold;
        showGifts(0, 0);
        ui()->show("ui_starinfo", 9, nullptr, true);
        StarInfoComponent* s = screen<StarInfoComponent>("ui_starinfo");
        ASSERT_NE(nullptr, s);
        UI_starinfo_mc_starinfo* panel = s->getLayout()->getMc_starinfo();
        EXPECT_EQ(txt(panel->getMc_loadingbar()->getTxt_crystalnum()), c.count);
        EXPECT_FLOAT_EQ(panel->getMc_loadingbar()->getMc_bar()->getMc_bar_defaultName_0()->getScaleX(), c.fill);
        EXPECT_EQ(txt(panel->getTxt_left()), c.left);
        EXPECT_EQ(txt(panel->getMc_accept()->getTxt_button()), c.caption);
        takeEvents();
        touch(s, panel->getMc_accept()->getChildButtonByName("mc_accept"));
        EXPECT_EQ(takeEvents(), c.after);
    }
}

} // namespace
