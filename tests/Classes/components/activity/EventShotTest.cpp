// The hub, bounty tasks, sign-in, login gift, level-up gift and gift card screens drawn
// offscreen at 640x960 on fixture state, each checked at a few pixels (a claimable bar, today's
// purple cell, a hidden reward slot, ...) and kept as a PNG to look at.
#include "EventScreenFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCEGLView.h"
#include "DailySigninComponent.h"
#include "DailyTaskComponent.h"
#include "GiftCardExchangeComponent.h"
#include "LevelupGiftComponet.h"
#include "LoginGiftComponent.h"
#include "TaskComponent.h"
#include "TaskManager.h"
#include "UI_fuben_normal.h"
#include "UI_giftexchange.h"
#include "UI_levelupgift.h"
#include "UI_levelupgift_cell.h"
#include "UI_logingift.h"
#include "UI_others_cell.h"
#include "UI_otherslist2.h"
#include "UI_sign.h"
#include "UI_sign_gift_cell.h"
#include "config.h"
// The exchange shops.
#include "HighSunShineComponent.h"
#include "RecoverComponent.h"
#include "SunShineComponent.h"
#include "UI_active_fox.h"
#include "UI_active_fox_cell.h"
#include "UI_sunshine.h"
#include "UI_sunshine_begin.h"
#include "UI_sunshine_cell.h"
// Star gifts, meals and the list events.
#include "CampaignStars.h"
#include "StarGiftButtonComponent.h"
#include "StarGiftComponent.h"
#include "StarInfoComponent.h"
#include "UI_stargift.h"
#include "UI_stargift_button.h"
#include "UI_stargift_cell.h"
#include "UI_starinfo.h"
#include "ExpendComponent.h"
#include "GodActiveComponent.h"
#include "LunchComponent.h"
#include "RewardComponent.h"
#include "RewardManager.h"
#include "ServerOpenComponent.h"
#include "UI_active_expend.h"
#include "UI_active_expend_cell.h"
#include "UI_active_god.h"
#include "UI_commonactive.h"
#include "UI_commonactive_cell.h"
#include "UI_lunch.h"
#include "UI_serveropen.h"
#include "UI_serveropen_cell.h"
#include "gl_test_frame.h"
// The spinning draws and diamond events.
#include "AngleActiveComponent.h"
#include "CardActive.h"
#include "INS_TimerManager.h"
#include "MagicActiveComponent.h"
#include "RollDriver.h"
#include "TrunplateComponent.h"
#include "UI_active_angel.h"
#include "UI_active_angel_get.h"
#include "UI_active_magicbox.h"
#include "UI_cardactive.h"
#include "UI_turnplate.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// Frame height shared by the offscreen view, the fixture, every capture and the bounds in
// lightPixels; the width of 640 is written out as a literal in each of those places, so a size
// change has to touch both.
const int kHeight = 960;

CCEGLView* offscreenView()
{
    // A function-local static, so the view is created on the first call and every test in the
    // binary gets the same one; a null result is kept as well and makes SetUp skip each test.
    static CCEGLView* view = CCEGLView::create(640, kHeight, "event screens test");
    return view;
}

// One captured frame; tests read the first three bytes of a pixel as red, green and blue.
struct Shot {
    std::vector<unsigned char> pixels;
    // Looks a pixel up through kavtest::framePixel with the frame's 640 by kHeight size, so points
    // from convertToWorldSpace can be passed straight in.
    const unsigned char* at(int x, int y) const { return kavtest::framePixel(pixels, 640, kHeight, x, y); }
    // Truncates the float point toward zero, e.g. (12.7, 28.9) reads pixel (12, 28).
    const unsigned char* at(const CCPoint& p) const { return at(int(p.x), int(p.y)); }
};

// The pixels inside a node's box light enough to be white text.
int lightPixels(const Shot& shot, CCNode* node)
{
    // Bottom-left and top-right corners of the node's box in world space; the loops assume a is
    // below and left of b, which holds only for a node that is not rotated or flipped.
    const CCPoint a = node->convertToWorldSpace(CCPointZero);
    const CCPoint b = node->convertToWorldSpace(CCPoint(node->getContentSize().width, node->getContentSize().height));
    int n = 0;
    // Both ranges are clamped to the frame, so a label partly off-screen counts only its visible
    // part and one wholly outside gives 0.
    for (int y = std::max(0, int(a.y)); y < std::min(kHeight, int(b.y)); ++y) {
        for (int x = std::max(0, int(a.x)); x < std::min(640, int(b.x)); ++x) {
            const unsigned char* p = shot.at(x, y);
            // All three channels must pass 200: (210, 220, 205) counts, but a yellow (255, 255,
            // 180) does not.
            if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                ++n;
        }
    }
    return n;
}

// Lays the screens out on the shared 640x960 offscreen view rather than the base fixture's default
// view.
class EventShot : public eventtest::EventScreenTest {
protected:
    EventShot() : EventScreenTest(float(kHeight), offscreenView()) {}
    void SetUp() override
    {
        // Checked before the base SetUp, so a machine without a context skips without building any
        // screen state.
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        EventScreenTest::SetUp();
        // A fixed local clock; every start, end and purchase time below is set relative to it, so
        // the colours do not depend on the day the test runs.
        now = localTime(2026, 6, 10, 9);
        // Overrides the level 30 set by EventScreenTest::SetUp.
        base()->level = 20;
    }
    // Runs 60 frames so the screens finish laying out before the capture, then renders the scene
    // and writes it next to the run, e.g. "event_hub" becomes "event_hub_640x960.png"; the
    // returned Shot is what the pixel checks read.
    Shot draw(const std::string& name)
    {
        frames(60);
        Shot shot;
        kavtest::drawFrame(offscreenView(), scene->scene(), shot.pixels, 640, kHeight);
        kavtest::saveFrame(shot.pixels, 640, kHeight, (name + "_640x960.png").c_str());
        return shot;
    }
    static CCPoint middle(CCNode* node) { return kavtest::middleInWindow(node); }
};

TEST_F(EventShot, HubWithAClaimableBar)
{
    others()->setActivityOpen(10, 1);
    // State 1 is what makes task 3 the first row, as the assertion on the container's first child
    // checks.
    task(3)->state = 1;
    task(1)->finish_counter = 2;
    ui()->show("ui_otherlist2", 0, nullptr, true);
    DailyTaskComponent* hub = screen<DailyTaskComponent>("ui_otherlist2");
    ASSERT_NE(nullptr, hub);
    const Shot shot = draw("event_hub");
    UI_others_cell* first = dynamic_cast<UI_others_cell*>(hub->getContainer()->getChildren()->objectAtIndex(0));
    ASSERT_EQ(first->getUIIntData(), 3);
    // The highlighted bar is gold; an open task's bar is blue.
    const unsigned char* gold = shot.at(first->convertToWorldSpace(CCPoint(8, 65)));
    EXPECT_GT(gold[0], gold[2]);
    UI_others_cell* second = dynamic_cast<UI_others_cell*>(hub->getContainer()->getChildren()->objectAtIndex(1));
    const unsigned char* blue = shot.at(second->convertToWorldSpace(CCPoint(8, 65)));
    EXPECT_GT(blue[2], blue[0]);
}

TEST_F(EventShot, BountyTasks)
{
    // The interval is set in the shared config singleton, so it stays in force for later tests in
    // the same process unless they set it again.
    config::massiveconfig().randtask.interval = 30;
    msg::user_task_info* t = TaskManager::instance()->taskList.add_tasklist();
    t->set_taskid(1);
    t->set_type(1);
    t->set_finished(1);
    t = TaskManager::instance()->taskList.add_tasklist();
    t->set_taskid(2);
    t->set_type(2);
    t->set_daytimes(1);
    // The second task is stamped 120 seconds before the fixed clock.
    t->set_tasktime(uint32_t(now - 120));
    ui()->show("ui_task", 0, nullptr, true);
    TaskComponent* s = screen<TaskComponent>("ui_task");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_tasks");
    // The list area holds the first row's bar.
    const CCPoint area = middle(s->getLayout()->getMc_touch());
    // The first int cast makes the sum an int, which can reach 765; more than 30 means the area is
    // not the near-black empty background.
    EXPECT_GT(int(shot.at(area)[0]) + shot.at(area)[1] + shot.at(area)[2], 30);
}

TEST_F(EventShot, SigninWithTodayPurple)
{
    ui()->show("ui_dailysignin", 0, nullptr, true);
    DailySigninComponent* s = screen<DailySigninComponent>("ui_dailysignin");
    ASSERT_NE(nullptr, s);
    msg::sign_award_data_list month;
    // Thirty days: VIP 2 on days 6, 12, 18, 24 and 30, the ordinary reward already taken on days 1
    // to 4, and item ids alternating 3001 and 3004.
    for (int d = 1; d <= 30; ++d) {
        msg::sign_award_data* day = month.add_itemlist();
        day->set_day(uint32_t(d));
        day->set_vip(d % 6 == 0 ? 2 : 0);
        day->set_isget_general(d < 5);
        day->mutable_reward()->set_itemtype(2);
        day->mutable_reward()->set_itemid(d % 2 ? 3001 : 3004);
        day->mutable_reward()->set_itemnum(uint32_t(d % 3 + 1));
    }
    // The month is pushed in directly after the screen is shown; the checks below then expect day
    // 5's cell purple and day 6's yellow.
    s->updateSignStateData(4, 5, month);
    const Shot shot = draw("event_signin");
    const CCPoint today = s->cellOfDay(5)->convertToWorldSpace(CCPoint(8, 8));
    const unsigned char* p = shot.at(today);
    EXPECT_GT(p[2], p[1]); // purple: blue and red over green
    EXPECT_GT(p[0], p[1]);
    const unsigned char* later = shot.at(s->cellOfDay(6)->convertToWorldSpace(CCPoint(8, 8)));
    EXPECT_GT(later[1], later[2]); // yellow
}

TEST_F(EventShot, LoginGiftOfTheThirdDay)
{
    // Chooses which day's gift the screen opens on.
    me()->loginDays = 3;
    ui()->show("ui_logingift", 0, nullptr, true);
    LoginGiftComponent* s = screen<LoginGiftComponent>("ui_logingift");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_logingift");
    // Sampled at (10, 28) inside the button container, where the button face is expected rather
    // than its edge.
    const unsigned char* ok = shot.at(s->getLayout()->getMc_ok()->convertToWorldSpace(CCPoint(10, 28)));
    EXPECT_GT(ok[1], ok[0]); // the green claim button
}

TEST_F(EventShot, LevelupGiftWithAHiddenSlot)
{
    ui()->show("ui_levelupgift", 0, nullptr, true);
    LevelupGiftComponet* s = screen<LevelupGiftComponet>("ui_levelupgift");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_levelupgift");
    UI_levelupgift_cell* first = dynamic_cast<UI_levelupgift_cell*>(s->getContainer()->getChildren()->objectAtIndex(0));
    INS_UIContainer* hidden = first->getMc_reward()->getChildContainerByName("mc_item_1");
    INS_UIContainer* shown = first->getMc_reward()->getChildContainerByName("mc_item_0");
    // The first row fills only slot 0, so slot 1 must be hidden before its pixel means anything.
    ASSERT_FALSE(hidden->isVisible());
    // Where the hidden slot stands only the row's blue bar shows.
    const unsigned char* bar = shot.at(middle(hidden));
    EXPECT_GT(bar[2], bar[0]);
    const unsigned char* icon = shot.at(middle(shown));
    // Packs each pixel as 0xRRGGBB so the whole colour is compared in one check, e.g. (10, 20,
    // 200) becomes 10*65536 + 20*256 + 200 = 660680.
    EXPECT_NE(int(icon[0]) * 65536 + icon[1] * 256 + icon[2], int(bar[0]) * 65536 + bar[1] * 256 + bar[2]);
}

TEST_F(EventShot, GiftCardExchange)
{
    ui()->show("ui_giftexchange", 0, nullptr, true);
    GiftCardExchangeComponent* s = screen<GiftCardExchangeComponent>("ui_giftexchange");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_giftexchange");
    INS_UIContainer* search = s->getLayout()->getMc_searchbar()->getChildContainerByName("mc_search");
    const unsigned char* ok = shot.at(search->convertToWorldSpace(CCPoint(10, 28)));
    EXPECT_GT(ok[1], ok[0]);
}

// ---- the exchange shops ----

TEST_F(EventShot, SunshineShopOnBothTiers)
{
    // The high tier stays open for 5000 seconds after the fixed clock.
    others()->sunShineHighEndTime = uint32_t(now + 5000);
    msg::pack_sunshine_item items;
    for (uint32_t id = 1; id <= 10; ++id) {
        msg::sunshine_item* g = items.add_sunshine_item_list();
        g->set_sunshine_id(id);
        // Goods 1 to 6 belong to tier 1 and goods 7 to 10 to tier 2; only good 2 is marked bought.
        g->set_type(id <= 6 ? 1 : 2);
        g->set_is_buy(id == 2 ? 1 : 0);
    }
    // The shop's own end is an hour after the fixed clock.
    others()->setSunShineItemInfo(uint32_t(now + 3600), items);
    ui()->show("ui_sunshine", 359, nullptr, true);
    SunShineComponent* s = screen<SunShineComponent>("ui_sunshine");
    ASSERT_NE(nullptr, s);
    Shot shot = draw("event_sunshine_tier1");
    // The first good's price mark is the orange sunshine stone; the bought good's button is grey.
    const unsigned char* stone = shot.at(middle(s->cellAt(0)->getMc_sunshine()));
    EXPECT_GT(stone[0], stone[2]);
    const unsigned char* off = shot.at(s->cellAt(1)->getMc_get()->convertToWorldSpace(CCPoint(10, 28)));
    // Grey is read as red and green within 40 of each other.
    EXPECT_LT(std::abs(int(off[0]) - int(off[1])), 40);
    UIComponentPara* high = new UIComponentPara();
    // Shows the same screen again with the int parameter 2 to switch it to the second tier without
    // reopening it.
    high->setIntParam(2);
    ui()->show("ui_sunshine", 359, high, true);
    shot = draw("event_sunshine_tier2");
    // Four goods, ids 7 to 10, so cellAt(2) is good 9.
    ASSERT_EQ(s->getCurItems().size(), 4u);
    const unsigned char* gem = shot.at(s->cellAt(2)->getMc_stone()->convertToWorldSpace(CCPoint(6, 16)));
    EXPECT_GT(gem[2], gem[0]); // the blue diamond mark of good 9
}

TEST_F(EventShot, SunshineHighTierNotice)
{
    ui()->show("ui_sunshine_begin", 399, new UIComponentPara(), true);
    HighSunShineComponent* h = screen<HighSunShineComponent>("ui_sunshine_begin");
    ASSERT_NE(nullptr, h);
    const Shot shot = draw("event_sunshine_begin");
    // The notice must have built its effect node before its colours are checked.
    ASSERT_NE(nullptr, h->getEffect());
    // The prompt bar is brown-orange over the darkened screen.
    const unsigned char* bar = shot.at(h->getLayout()->getMc_info()->convertToWorldSpace(CCPoint(20, 10)));
    EXPECT_GT(bar[0], bar[2]);
    // The red floor rules out the darkened backdrop, which would also pass red over blue.
    EXPECT_GT(int(bar[0]), 60);
}

TEST_F(EventShot, BunShopWithASelectedOfferAndAnOpenedPacket)
{
    msg::pack_baozipu data;
    for (uint32_t tab = 0; tab < 3; ++tab) {
        msg::baozipu_cell_info* cell = data.add_list();
        for (uint32_t o = 0; o < 3; ++o)
            cell->add_prop_list()->set_table_id(tab == 0 ? (o == 0 ? 1 : o == 1 ? 3 : 5) : 3 * tab + o);
    }
    others()->baoZiPuData = data;
    others()->baoZiPuInfo[0] = 1;
    // A time two hours after the fixed clock.
    others()->baoZiPuInfo[3] = uint32_t(now + 7200);
    me()->bagcards()[105].info.set_dwbaseid(1031);
    me()->bagcards()[106].info.set_dwbaseid(1031);
    ui()->show("ui_active_fox", 0, nullptr, true);
    RecoverComponent* r = screen<RecoverComponent>("ui_active_fox");
    ASSERT_NE(nullptr, r);
    // The screen is expected to preselect offer 0 on show; the colour checks below depend on it.
    ASSERT_TRUE(r->hasSelection());
    ASSERT_EQ(r->getSelected(), 0);
    // Tapping the first closed packet, then setting the full amount, gives the opened look checked
    // at the end.
    touch(r, r->getLayout()->getBtn_packetclose1());
    r->setReward(r->getFullAmount());
    const Shot shot = draw("event_bunshop");
    // The selected offer's bar is gold, the others grey; packet 1 is open with the big face.
    const unsigned char* chosen = shot.at(r->cellOf(0)->convertToWorldSpace(CCPoint(540, 20)));
    EXPECT_GT(chosen[0], chosen[2]);
    const unsigned char* closed = shot.at(r->cellOf(1)->convertToWorldSpace(CCPoint(540, 20)));
    // Grey here is red and blue within 20, a tighter bound than the gold bar would meet.
    EXPECT_LT(std::abs(int(closed[0]) - int(closed[2])), 20);
    // The prop offer's name is drawn: light text pixels on its row.
    auto* name = r->cellOf(1)->getTxt_name();
    ASSERT_EQ(std::string("肉包子"), name->getString());
    // Counts light pixels only inside the name label's box, so more than 10 means its text was
    // actually drawn.
    EXPECT_GT(lightPixels(shot, name), 10);
    ASSERT_TRUE(r->getLayout()->getMc_img_packetopenbe1()->isVisible());
    const unsigned char* open = shot.at(r->getLayout()->getMc_img_packetopenbe1()->convertToWorldSpace(CCPoint(25, 70)));
    EXPECT_GT(open[1], open[2]); // yellow
}

// ---- star gifts, meals and the list events ----

TEST_F(EventShot, StarGiftsWithADisabledButton)
{
    eventtest::setStars(25);
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(0);
    ui()->show("ui_stargift", 0, para, true);
    StarGiftComponent* s = screen<StarGiftComponent>("ui_stargift");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_stargift");
    CCArray* cells = s->getContainer()->getChildren();
    // Exactly three gift rows, so index 2 is the last gift.
    ASSERT_EQ(cells->count(), 3u);
    // The first gift's button is green; the third's (30 stars of 25) is the disabled grey.
    INS_Button* on = dynamic_cast<UI_stargift_cell*>(cells->objectAtIndex(0))->getMc_get()->getBtn_get();
    INS_Button* off = dynamic_cast<UI_stargift_cell*>(cells->objectAtIndex(2))->getMc_get()->getBtn_get();
    const unsigned char* green = shot.at(on->convertToWorldSpace(CCPoint(10, 10)));
    // Green must lead red by 40, which the grey of a disabled button cannot.
    EXPECT_GT(green[1], green[0] + 40);
    const unsigned char* grey = shot.at(off->convertToWorldSpace(CCPoint(10, 10)));
    EXPECT_LT(std::abs(int(grey[1]) - int(grey[0])), 30);
}

TEST_F(EventShot, StarButtonWithAFullBar)
{
    // Enough stars for the button's bar to reach its right end, which is what the point at x 95
    // samples.
    eventtest::setStars(12);
    ui()->show("ui_stargift_button", 0, nullptr, false);
    StarGiftButtonComponent* b = screen<StarGiftButtonComponent>("ui_stargift_button");
    ASSERT_NE(nullptr, b);
    const Shot shot = draw("event_stargift_button");
    CCNode* bar = b->getLayout()->getMc_star()->getMc_starbar_bar();
    // The whole bar is the gold fill, to its right end.
    const unsigned char* end = shot.at(bar->convertToWorldSpace(CCPoint(95, 12)));
    // Gold is read as red over 150, green over 120 and blue under 100.
    EXPECT_GT(end[0], 150);
    EXPECT_GT(end[1], 120);
    EXPECT_LT(end[2], 100);
}

TEST_F(EventShot, StarInfoAtTwoFifths)
{
    base()->gold = 120;
    ui()->show("ui_stargift", 0, nullptr, true);
    // The info panel is shown with 9 on top of the gift list shown just before it.
    ui()->show("ui_starinfo", 9, nullptr, true);
    StarInfoComponent* s = screen<StarInfoComponent>("ui_starinfo");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_starinfo");
    CCNode* fill = s->getLayout()->getMc_starinfo()->getMc_loadingbar()->getMc_bar();
    // Gold at a fifth of the bar, not at four fifths.
    const unsigned char* in = shot.at(fill->convertToWorldSpace(CCPoint(40, 12)));
    const unsigned char* out = shot.at(fill->convertToWorldSpace(CCPoint(160, 12)));
    EXPECT_GT(in[0], 150);
    // The far point only has to be darker in red than the near one, so the test does not fix the
    // empty bar's colour.
    EXPECT_LT(out[0], in[0]);
}


// ---- the spinning draws and diamond events ----

// The highlight's ring: magenta at the bottom of its 104-pixel circle.
void expectHighlight(const Shot& shot, CCNode* light)
{
    // A failed ASSERT here returns from this helper only; the calling test goes on with its
    // remaining checks.
    ASSERT_NE(nullptr, light);
    // (52, 4) is the middle of the 104-pixel circle, 4 pixels above its bottom edge.
    const unsigned char* ring = shot.at(light->convertToWorldSpace(CCPoint(52, 4)));
    EXPECT_GT(ring[0], 200);
    EXPECT_LT(ring[1], 110);
    // Magenta is read as red over 200, green under 110 and blue over 110.
    EXPECT_GT(ring[2], 110);
}

TEST_F(EventShot, WheelWithTheHighlightOnSlotFive)
{
    massive::RetChargeLuckyDialInfo& dial = others()->chargeLuckyDial;
    // The dial lives on the OthersManager singleton, so it is cleared before being filled.
    dial.Clear();
    // Opened an hour before the fixed clock and closing a day after it.
    dial.set_starttime(uint32_t(now - 3600));
    dial.set_endtime(uint32_t(now + 86400));
    dial.set_dayconsume(100);
    dial.set_dayitems("2_3005_1");
    massive::lucky_dial_info* step = dial.add_rewards();
    step->set_step(1);
    step->set_consume(6);
    // The step's result names the slot the highlight is parented to, checked against mc_touch5
    // below.
    step->set_result(5);
    step->set_getflag(1);
    // Eight slots: slots 0 to 6 cycle ids 3001, 3002, 3003, 3004, 3005, 3001, 3002 of type 2, the
    // last is 1001 of type 1, and slot j holds j + 1.
    for (int j = 0; j < 8; ++j) {
        msg::comm_item_data* item = step->add_info()->mutable_item();
        item->set_itemtype(j == 7 ? 1 : 2);
        item->set_itemid(j == 7 ? 1001 : uint32_t(3001 + j % 5));
        item->set_itemnum(uint32_t(j + 1));
    }
    ui()->show("ui_trun_plate", 0, nullptr, true);
    TrunplateComponent* s = screen<TrunplateComponent>("ui_trun_plate");
    ASSERT_NE(nullptr, s);
    // Called after show to redraw the screen from the dial filled above.
    s->updateTrunplateData();
    const Shot shot = draw("event_wheel");
    CCNode* light = s->getLayout()->getMc_img_color();
    EXPECT_EQ(light->getParent(), s->getLayout()->getMc_item_group()->getMc_touch5());
    expectHighlight(shot, light);
    // The spun step's button is greyed.
    const unsigned char* spin = shot.at(s->getLayout()->getButton_exchange()->getBtn_buy()->convertToWorldSpace(CCPoint(12, 28)));
    EXPECT_LT(std::abs(int(spin[0]) - int(spin[2])), 40);
}

TEST_F(EventShot, MagicBoxAfterARoll)
{
    // A source that always returns 1 makes the roll land on the same slot on every run.
    struct Fixed : eventkit::RandomSource {
        unsigned next() override { return 1; }
    } fixed;
    eventkit::setRollRandom(&fixed);
    MagicBoxData& data = others()->getMagicBoxData();
    data.starttime = uint32_t(now);
    data.timelast = 7 * 86400;
    massive::magic_box_cell box;
    box.set_id(1);
    box.set_type(2);
    box.set_neednum(20);
    box.set_leftnum(3);
    // Eight prizes in type-id-count form separated by semicolons, one for each slot of the box.
    box.set_itemstr("2-3001-1;2-3002-1;2-3003-1;2-3004-1;2-3005-1;2-2001-1;2-2011-1;1-1001-1");
    box.mutable_reward()->set_itemtype(2);
    box.mutable_reward()->set_itemid(3004);
    box.mutable_reward()->set_itemnum(1);
    // Three identical boxes fill every tab the screen reads.
    data.boxlist = {box, box, box};
    ui()->show("ui_active_magicbox", 0, nullptr, true);
    MagicActiveComponent* s = screen<MagicActiveComponent>("ui_active_magicbox");
    ASSERT_NE(nullptr, s);
    s->startRoll();
    // At most 400 timer updates, so a roll that never stops ends the loop and fails the assertion
    // below rather than hanging.
    for (int i = 0; i < 400 && s->roll().rolling(); ++i)
        INS_TimerManager::getInstance()->update();
    // Reset before any ASSERT can return, so the roll source never keeps pointing at the local
    // struct once the test ends.
    eventkit::setRollRandom(nullptr);
    ASSERT_FALSE(s->roll().rolling());
    const Shot shot = draw("event_magicbox");
    CCNode* light = s->getLayout()->getMc_img_color();
    EXPECT_EQ(light->getParent(), s->getLayout()->getMc_item_group()->getMc_touch3());
    expectHighlight(shot, light);
    // Bronze is the selected tab: bronze-coloured.
    const unsigned char* tab = shot.at(s->getLayout()->getMc_bronze()->getBtn_hero()->convertToWorldSpace(CCPoint(12, 28)));
    EXPECT_GT(tab[0], tab[2]);
}

TEST_F(EventShot, AngelWithItsPopUp)
{
    AngleDiamondData& data = others()->angleDiamondData;
    // Starts from a default-constructed record, so nothing from an earlier test remains in the
    // shared manager.
    data = AngleDiamondData();
    data.starttime = uint32_t(now - 3600);
    data.timelast = 3 * 86400;
    data.curstep = 20;
    data.leftnum = 2;
    data.getgold = 60;
    massive::angel_reward_user winner;
    winner.set_username("天使之友");
    winner.set_retnum(60);
    data.userlist = {winner};
    others()->angelActiveValues[0] = 20;
    others()->angelActiveValues[1] = 60;
    ui()->show("ui_active_angel", 0, nullptr, true);
    // The pop-up is shown over the event screen so both are drawn in one frame.
    ui()->show("ui_active_angel_get", 0, nullptr, true);
    AngleActiveComponent* s = screen<AngleActiveComponent>("ui_active_angel");
    AngelActiveGetComponent* pop = screen<AngelActiveGetComponent>("ui_active_angel_get");
    ASSERT_NE(nullptr, s);
    ASSERT_NE(nullptr, pop);
    const Shot shot = draw("event_angel");
    EXPECT_EQ(std::string(pop->getLayout()->getTxt_money()->getString()), "60");
    // The pop-up's OK button is green; the event's summon button beside the winners is green too.
    CCNode* okButton = pop->getLayout()->getChildContainerByName("mc_ok")->getChildButtonByName("mc_ok");
    ASSERT_NE(nullptr, okButton);
    const unsigned char* ok = shot.at(okButton->convertToWorldSpace(CCPoint(12, 28)));
    EXPECT_GT(ok[1], ok[0]);
    EXPECT_GT(ok[1], ok[2]);
    const unsigned char* line = shot.at(middle(s->getLayout()->getTxt_get_1()));
    // A sum over 30 means the line's centre is not the dark background.
    EXPECT_GT(int(line[0]) + line[1] + line[2], 30);
}

TEST_F(EventShot, CardRankingWithTwelveRows)
{
    ui()->show("ui_cardactive", 0, nullptr, true);
    CardActive* s = screen<CardActive>("ui_cardactive");
    ASSERT_NE(nullptr, s);
    // The ranking is set after the screen is shown and redrawn by setActivityData.
    msg::retCardDrawing r;
    r.set_startime(uint32_t(now - 3600));
    r.set_timelast(3 * 86400);
    r.set_myscore(180);
    // The free draw's time is a second before the fixed clock, so it is already open.
    r.set_freestartime(uint32_t(now - 1));
    r.mutable_item()->set_itemtype(1);
    r.mutable_item()->set_itemid(1001);
    // Twelve rows ranked 1 to 12 with scores 500 down to 280 in steps of 20.
    for (int i = 0; i < 12; ++i) {
        msg::RankDataCardDrawing* row = r.add_rankdata();
        row->set_rank(uint32_t(i + 1));
        row->set_name("玩家" + std::to_string(i + 1));
        row->set_score(uint32_t(500 - 20 * i));
    }
    s->setActivityData(r);
    const Shot shot = draw("event_cardactive");
    // The free draw is open: its button is green.
    const unsigned char* free =
        shot.at(s->getLayout()->getMc_freebuy()->getBtn_random_stonebuy1()->convertToWorldSpace(CCPoint(12, 28)));
    EXPECT_GT(free[1], free[0]);
    EXPECT_GT(free[1], free[2]);
    // The ranking panel is drawn behind the rows.
    const unsigned char* panel = shot.at(s->getLayout()->getMc_touch()->convertToWorldSpace(CCPoint(5, 5)));
    EXPECT_GT(panel[2], panel[0]);
}

TEST_F(EventShot, MealWithItsPotReady)
{
    // The clock moves to 12:30 so the meal is in its serving time.
    now = localTime(2026, 6, 10, 12, 30);
    // Not yet eaten, so the pot and its food are expected to show.
    OthersManager::instance()->isEated = false;
    ui()->show("ui_lunch", 0, nullptr, true);
    LunchComponent* s = screen<LunchComponent>("ui_lunch");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_lunch");
    UI_lunch_mc_accept* pot = s->getLayout()->getMc_accept();
    ASSERT_TRUE(pot->getMc_food()->isVisible());
    // The pot sprite is found by its tag under the accept container.
    ASSERT_NE(nullptr, pot->getChildByTag(LunchComponent::kPotTag));
    // The food over the pot is red; the panel beside the pot is the dark blue bar.
    const unsigned char* food = shot.at(pot->getMc_food()->convertToWorldSpace(CCPoint(30, 30)));
    EXPECT_GT(food[0], food[2] + 40);
    // A point left of the pot, outside its own box, on the panel beside it.
    const unsigned char* panel = shot.at(pot->convertToWorldSpace(CCPoint(-100, 100)));
    EXPECT_GT(panel[2], panel[0]);
}

TEST_F(EventShot, ServerOpenWithARedPacket)
{
    // Started two days before the fixed clock and lasting seven days, followed by three more
    // values copied into the info array unchanged.
    const uint32_t values[5] = {uint32_t(now - 2 * 86400), 7 * 86400, 98, 1, 3};
    std::copy(values, values + 5, others()->serverOpenInfo);
    // Day 1 has 30, day 3 has 6 and every other day 0; packets 0, 1 and 3 are then checked red,
    // grey and yellow.
    const uint32_t money[7] = {30, 0, 6, 0, 0, 0, 0};
    for (uint32_t d = 0; d < 7; ++d) {
        msg::server_open_data* day = others()->serverOpenCharge.add_chargedata();
        day->set_day(d + 1);
        day->set_money(money[d]);
    }
    ui()->show("ui_serveropen", 0, nullptr, true);
    ServerOpenComponent* s = screen<ServerOpenComponent>("ui_serveropen");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_serveropen");
    extension::CCTableViewCell* row = s->getTable()->cellAtIndex(0);
    ASSERT_NE(nullptr, row);
    const auto packetAt = [&](int k) {
        // Each day's packet cell sits on the first table row under the tag kDayTag + k.
        UI_serveropen_cell* c = dynamic_cast<UI_serveropen_cell*>(row->getChildByTag(ServerOpenComponent::kDayTag + k));
        return shot.at(c->convertToWorldSpace(CCPoint(65, 75)));
    };
    const unsigned char* red = packetAt(0);
    EXPECT_GT(red[0], red[1] + 80);
    const unsigned char* grey = packetAt(1);
    EXPECT_LT(std::abs(int(grey[0]) - int(grey[2])), 20);
    const unsigned char* yellow = packetAt(3);
    EXPECT_GT(yellow[1], yellow[2] + 80);
}

TEST_F(EventShot, ConsumptionWithAClaimableBar)
{
    ExpendDiamondData& d = others()->getExpendDiamondData();
    d.starttime = uint32_t(now);
    // 90061 seconds is 25 hours, 1 minute and 1 second, the same span the count-down test writes
    // as 25:01:01.
    d.timelast = 90061;
    // 600 spent against targets of 100, 500 and 1000: row 0 is already claimed, row 1 is reached
    // and unclaimed, row 2 is out of reach.
    d.consumenum = 600;
    const char* rewards[3] = {"2_3001_1;2_3003_2", "2_3003_1", "2_3001_3;2_3003_1;2_3001_1"};
    const uint32_t nums[3] = {100, 500, 1000};
    for (int i = 0; i < 3; ++i) {
        massive::diamond_consume_cell c;
        c.set_num(nums[i]);
        c.set_reward(rewards[i]);
        c.set_getflag(i == 0 ? 1 : 0);
        d.rewardlist.push_back(c);
    }
    ui()->show("ui_active_expend", 0, nullptr, true);
    ExpendComponent* s = screen<ExpendComponent>("ui_active_expend");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_expend");
    // Claimed grey, claimable gold, below target blue, each at its bar's left edge.
    const unsigned char* claimed = shot.at(s->rowAt(0)->convertToWorldSpace(CCPoint(330, 20)));
    EXPECT_LT(std::abs(int(claimed[0]) - int(claimed[2])), 20);
    const unsigned char* gold = shot.at(s->rowAt(1)->convertToWorldSpace(CCPoint(330, 20)));
    EXPECT_GT(gold[0], gold[2] + 40);
    const unsigned char* blue = shot.at(s->rowAt(2)->convertToWorldSpace(CCPoint(330, 20)));
    EXPECT_GT(blue[2], blue[0] + 20);
}

TEST_F(EventShot, GeneralActivityWithAClaimableBar)
{
    RewardManager* r = RewardManager::instance();
    // Kind 2 is the kind the screen is expected to show with the blue recharge picture checked
    // below.
    r->kind = 2;
    r->starttime = uint32_t(now);
    r->timelast = 3 * 86400;
    r->chargenum = 30;
    const uint32_t conditions[3] = {10, 30, 100};
    for (int i = 0; i < 3; ++i) {
        msg::generalActivityGift* g = r->gifts.add_itemlist();
        g->set_type(2);
        g->set_condition(conditions[i]);
        // Only the first gift is taken and the first two are reachable, so row 1 (condition 30
        // against 30 charged) is the claimable gold bar.
        g->set_isget(i == 0);
        g->set_canget(i < 2);
        // Gift i holds i + 1 items, so the rows grow from one item to three.
        for (int k = 0; k <= i; ++k) {
            msg::comm_item_data* item = g->add_itemdata();
            item->set_itemtype(2);
            item->set_itemid(k % 2 ? 3003 : 3001);
            item->set_itemnum(uint32_t(k + 1));
        }
    }
    ui()->show("ui_commonactive", 0, nullptr, true);
    RewardComponent* s = screen<RewardComponent>("ui_commonactive");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_commonactive");
    const unsigned char* gold = shot.at(s->rowAt(1)->convertToWorldSpace(CCPoint(330, 20)));
    EXPECT_GT(gold[0], gold[2] + 40);
    // The recharge event's picture is blue.
    const unsigned char* picture = shot.at(middle(s->getLayout()->getLoader_img_active()));
    EXPECT_GT(picture[2], picture[0]);
}

TEST_F(EventShot, WorshipWithItsBar)
{
    NiubilityData& d = others()->getNiubilityData();
    d.starttime = uint32_t(now);
    d.timelast = 7 * 86400;
    d.name = "战神";
    // Five days worshipped against steps at 3 and 10 days.
    d.totaldays = 5;
    d.daymobai = 1;
    for (uint32_t day : {3u, 10u}) {
        massive::mobai_reward_step step;
        step.set_daynum(day);
        msg::comm_item_data* item = step.add_reward();
        item->set_itemtype(2);
        item->set_itemid(day == 3 ? 3001 : 3003);
        item->set_itemnum(1);
        d.stepinfo.push_back(step);
    }
    ui()->show("ui_active_god", 0, nullptr, true);
    GodActiveComponent* s = screen<GodActiveComponent>("ui_active_god");
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("event_god");
    // Half of the upright bar is filled in blue, its top half is the dark back.
    CCNode* back = s->getLayout()->getMc_moneybar1()->getMc_bar1();
    // The low point at y 60 must be clearly blue, the high point at y 220 must have little blue.
    const unsigned char* low = shot.at(back->convertToWorldSpace(CCPoint(18, 60)));
    EXPECT_GT(low[2], low[0] + 60);
    const unsigned char* high = shot.at(back->convertToWorldSpace(CCPoint(18, 220)));
    EXPECT_LT(int(high[2]), 80);
    ASSERT_TRUE(s->getLayout()->getMc_img_txt_now()->isVisible());
}

} // namespace
