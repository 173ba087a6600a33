// The reward boxes: slots centred by the number of rewards, the fragment mark, rows without a
// table row skipped, OK's follow-ups; the big box's grid and rebuilds.
#include "ShopScreenFixture.h"

#include <algorithm>

#include "INS_UIWidgets.h"
#include "RewardBoxComponent.h"
#include "RewardBoxParam.h"
#include "UI_rewardbox.h"
#include "UI_rewardbox_big.h"
#include "UI_small_cell.h"

using namespace shoptest;

namespace {

// list picks the reward list an entry goes to; baseid and num are copied as given.
struct Entry {
    int list; // 1 hero, 3 equipment, 2 material
    uint32_t baseid, num;
};

// Value 1 goes to hero_list and 3 to equip_list; every other value goes to material_list. Order is
// kept within each list, but not across lists.
msg::reward_data rewardOf(const std::vector<Entry>& entries)
{
    msg::reward_data r;
    for (const Entry& e : entries) {
        if (e.list == 1) {
            msg::reward_hero* h = r.add_hero_list();
            h->set_baseid(e.baseid);
            h->set_num(e.num);
        } else if (e.list == 3) {
            msg::reward_equip* q = r.add_equip_list();
            q->set_baseid(e.baseid);
            q->set_num(e.num);
        } else {
            msg::reward_material* m = r.add_material_list();
            m->set_baseid(e.baseid);
            m->set_num(e.num);
        }
    }
    return r;
}

class RewardBox : public ShopScreenTest {
protected:
    // The three screens the OK follow-ups can show are stood in before any test opens a box.
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        standIn({"ui_failhandle", "ui_stargift", "ui_starinfo"});
    }
    // Builds a RewardBoxParam from the entries, shows the named box at depth 369, and returns it
    // as T.
    template <class T>
    T* openBox(const char* name, const std::vector<Entry>& entries)
    {
        RewardBoxParam* p = new RewardBoxParam();
        p->set_reward_data(rewardOf(entries));
        ui()->show(name, 369, p, true);
        T* box = screen<T>(name);
        EXPECT_NE(nullptr, box);
        return box;
    }
    // Slot k is the container mc_item_k.
    static zuz1000::INS_UIContainer* slot(RewardBoxComponent* b, int k)
    {
        return b->getLayout()->getChildContainerByName("mc_item_" + std::to_string(k));
    }
    static std::string slotName(RewardBoxComponent* b, int k) { return txt(slot(b, k)->getChildLabelByName("txt_name")); }
    // Gives the image path on the slot's loader_piece, which is empty when no fragment mark is
    // shown.
    static std::string piece(RewardBoxComponent* b, int k)
    {
        return slot(b, k)->getChildUILoader("loader_piece")->getImagePath();
    }
    static zuz1000::INS_Button* okOf(RewardBoxComponent* b)
    {
        return b->getLayout()->getChildContainerByName("mc_ok")->getChildButtonByName("btn_ok");
    }
};

TEST_F(RewardBox, SlotsCentredByCount)
{
    // Each case pairs a list of entries with the number of slots expected to be visible.
    const struct {
        std::vector<Entry> entries;
        int shown;
    } cases[] = {
        {{{2, 3001, 2}}, 1},
        {{{1, 1001, 1}, {3, 2001, 1}, {2, 3001, 5}, {2, 2201, 3}}, 4},
        // Five entries: the first four, logged.
        {{{1, 1001, 1}, {3, 2001, 1}, {2, 3001, 5}, {2, 2201, 3}, {2, 3002, 1}}, 4},
        {{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries.size()) + " entries");
        RewardBoxComponent* b = openBox<RewardBoxComponent>("ui_rewardbox", c.entries);
        const float W = b->getLayout()->getContentSize().width;
        const float w = slot(b, 0)->getContentSize().width;
        // The visible slots are centred as one block. If W were 600 and w 100, four slots would
        // start at x0=100 and sit at 100, 200, 300 and 400.
        const float x0 = (W - c.shown * w) / 2;
        for (int k = 0; k < RewardBoxComponent::SLOTS; ++k) {
            EXPECT_EQ(k < c.shown, slot(b, k)->isVisible()) << k;
            if (k < c.shown) {
                EXPECT_FLOAT_EQ(x0 + k * w, slot(b, k)->getPositionX()) << k;
            }
        }
        // Hiding between cases makes each openBox a fresh show.
        ui()->hide("ui_rewardbox");
    }
}

TEST_F(RewardBox, SlotTextsAndTheFragmentMark)
{
    // Hero 4242 has no table row. Equipment and material 2201 share a row but differ in kind.
    RewardBoxComponent* b = openBox<RewardBoxComponent>(
        "ui_rewardbox", {{1, 1001, 1}, {1, 4242, 1}, {3, 2201, 1}, {2, 2201, 12}});
    // The hero without a row is skipped: the rest move up one slot.
    EXPECT_EQ("后羿", slotName(b, 0));
    EXPECT_EQ("后羿魂魄", slotName(b, 1));
    EXPECT_EQ("后羿魂魄", slotName(b, 2));
    // The material's count, 12, shows on its txt_level label.
    EXPECT_EQ("12", txt(slot(b, 2)->getChildImageLabelByName("txt_level")));
    EXPECT_EQ("itemicon/img_miditem_3.webp", slot(b, 0)->getChildUILoader("loader_iconbottom")->getImagePath());
    // Only a material of a fragment kind carries the mark; equipment of the same row does not.
    EXPECT_EQ("", piece(b, 0));
    EXPECT_EQ("", piece(b, 1));
    EXPECT_EQ("itemicon/img_itempiece_128.webp", piece(b, 2));
    // The next box clears it.
    b = openBox<RewardBoxComponent>("ui_rewardbox", {{2, 3001, 1}, {2, 3002, 1}, {2, 3003, 1}});
    EXPECT_EQ("", piece(b, 2));
    EXPECT_EQ("精力药水", slotName(b, 1));
}

TEST_F(RewardBox, OkFollowUps)
{
    // ui_starinfo follows only with stargift shown, failhandle hidden, counter 7 at zero and level
    // at least 5. The level-5 row passes and level 4 does not.
    const struct {
        bool failShown, starShown;
        uint32_t draws, level;
        bool starInfo;
    } cases[] = {
        {true, true, 0, 10, false}, {false, true, 0, 5, true},  {false, true, 0, 4, false},
        {false, true, 1, 10, false}, {false, false, 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.failShown) + std::to_string(c.starShown) + " draws " +
                     std::to_string(c.draws) + " level " + std::to_string(c.level));
        // Each case starts from a fresh fixture, so screens and counters do not carry over.
        TearDown();
        SetUp();
        if (c.failShown)
            ui()->show("ui_failhandle", 0, nullptr, false);
        if (c.starShown)
            ui()->show("ui_stargift", 0, nullptr, false);
        me()->drawCounters[7] = c.draws;
        base()->level = c.level;
        RewardBoxComponent* b = openBox<RewardBoxComponent>("ui_rewardbox", {{2, 3001, 1}});
        // Events from setting up are dropped, so events[0] comes from the OK tap.
        takeEvents();
        touch(b, okOf(b));
        const std::vector<std::string> events = takeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ("hide ui_rewardbox", events[0]);
        EXPECT_EQ(c.starInfo, shown("ui_starinfo"));
        if (c.failShown) {
            // Shown (update), then refreshed by the OK.
            const std::vector<std::string> fail = kavtest::FakeScreenHooks::eventsOf("ui_failhandle");
            // One update comes from showing failhandle and one from the OK.
            EXPECT_EQ(2, std::count(fail.begin(), fail.end(), std::string("update")));
        }
    }
}

TEST_F(RewardBox, BigBoxGrid)
{
    const struct {
        size_t entries;
        float height; // 0: the touch area's own
    } cases[] = {{4, 0}, {5, 0}, {0, 0}, {17, 5 * 111.0f}};
    std::vector<Entry> all;
    // Entries rotate hero 1001, equipment 2001 and material 3001.
    for (int i = 0; i < 17; ++i)
        all.push_back({i % 3 == 0 ? 1 : i % 3 == 1 ? 3 : 2, i % 3 == 0 ? 1001u : i % 3 == 1 ? 2001u : 3001u, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries");
        RewardBoxBigComponent* b = openBox<RewardBoxBigComponent>(
            "ui_rewardbox_big", std::vector<Entry>(all.begin(), all.begin() + long(c.entries)));
        const cocos2d::CCSize area = b->getLayout()->getMc_touch()->getContentSize();
        const float H = b->getContainer()->getContentSize().height;
        EXPECT_EQ(c.height ? c.height : area.height, H);
        EXPECT_GE(H, area.height);
        cocos2d::CCArray* cells = b->getContainer()->getChildren();
        // With no cells, getChildren can return null, which counts as zero.
        ASSERT_EQ(c.entries, cells ? size_t(cells->count()) : 0u);
        if (c.entries >= 5) {
            auto* fifth = dynamic_cast<UI_small_cell*>(cells->objectAtIndex(4));
            // The fifth cell opens the second row at x=20, 222 below the top. The fourth ends the
            // first row at x=353.
            EXPECT_EQ(cocos2d::CCPoint(20, H - 222), fifth->getPosition());
            EXPECT_FALSE(fifth->getHero_info_0()->getMc_ok()->isVisible());
        }
        if (c.entries >= 4) {
            auto* fourth = dynamic_cast<UI_small_cell*>(cells->objectAtIndex(3));
            EXPECT_EQ(cocos2d::CCPoint(353, H - 111), fourth->getPosition());
        }
    }
    // The box left from the last case closes through mc_close.
    auto* b = screen<RewardBoxBigComponent>("ui_rewardbox_big");
    touch(b, b->getLayout()->getChildButtonByName("mc_close"));
    EXPECT_FALSE(shown("ui_rewardbox_big"));
}

TEST_F(RewardBox, AnotherParameterKeepsTheLastReward)
{
    RewardBoxComponent* b = openBox<RewardBoxComponent>("ui_rewardbox", {{2, 3001, 1}, {2, 3002, 1}});
    UIComponentPara* plain = new UIComponentPara();
    // A show with a plain parameter keeps the earlier reward and its two visible slots.
    ui()->show("ui_rewardbox", 369, plain, true);
    EXPECT_EQ(2, b->getReward().material_list_size());
    EXPECT_TRUE(slot(b, 1)->isVisible());
}

} // namespace
