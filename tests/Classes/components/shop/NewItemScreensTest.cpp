// The draw result and the new-hero shine: the card sequence stepped through the scheduler,
// banners, the guarantee line, an upgrade's rows, when each screen may be closed and what
// follows the close.
#include "ShopScreenFixture.h"

#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "NewItemComponent.h"
#include "NewItemShineComponent.h"
#include "NodeAnimateActionManager.h"
#include "UI_newitem.h"
#include "UI_newitem_shine.h"
#include "ItemManager.h"
#include "propertymanager.h"

using namespace shoptest;
using namespace zuz1000;

namespace {

class NewItemScreens : public ShopScreenTest {
protected:
    void TearDown() override
    {
        NodeAnimateActionManager::instance()->reset();
        ShopScreenTest::TearDown();
    }
    static showCardInfo card(int kind, unsigned int id, uint32_t before = 0, uint32_t after = 0)
    {
        showCardInfo c;
        c.kind = kind;
        c.id = id;
        c.levelBefore = before;
        c.levelAfter = after;
        return c;
    }
    NewItemComponent* showCards(int mode, std::vector<showCardInfo> cards, int intParam = 0)
    {
        showCardComponentPara* para = new showCardComponentPara();
        para->mode = mode;
        para->setIntParam(intParam);
        para->getCards() = std::move(cards);
        ui()->show("ui_newitem", 100, para, false);
        return screen<NewItemComponent>("ui_newitem");
    }
    // Taps "mc_touch"; true when the screen hid.
    bool tapToClose(NewItemComponent* n)
    {
        touch(n, n->getLayout()->getMc_touch());
        return !shown("ui_newitem");
    }
    // Frames of 1/60 s until the tap is enabled (at most 4 s), -1 when it never is.
    int framesUntilClosable(NewItemComponent* n)
    {
        for (int f = 0; f < 240; ++f) {
            if (n->isTapEnabled())
                return f;
            frames(1);
        }
        return -1;
    }
    // The shown comparison rows as "name old new".
    static std::vector<std::string> rows(NewItemComponent* n)
    {
        std::vector<std::string> out;
        UI_newitem_mc_info* info = n->getLayout()->getMc_info();
        if (!info->isVisible())
            return out;
        for (UI_newitem_txt_info_0* r : {info->getTxt_info_0(), info->getTxt_info_1(), info->getTxt_info_2()})
            if (r->isVisible())
                out.push_back(txt(r->getTxt_name()) + " " + txt(r->getTxt_number0()) + " " + txt(r->getTxt_number1()));
        return out;
    }
    // Which banners show: s(uccess) h(ero) e(quipment) g(uarantee line).
    static std::string banners(NewItemComponent* n)
    {
        UI_newitem* l = n->getLayout();
        std::string out;
        out += l->getMc_success()->isVisible() ? 's' : '-';
        out += l->getMc_getsuccess()->isVisible() ? 'h' : '-';
        out += l->getMc_getequipment()->isVisible() ? 'e' : '-';
        out += l->getTxt_shopinfo()->isVisible() ? 'g' : '-';
        return out;
    }
};

TEST_F(NewItemScreens, GuaranteeLine)
{
    const char* const expected[] = {"再抽4次必紫", "再抽3次必紫", "再抽2次必紫", "下一次必紫", "再抽10次必紫",
                                    "再抽9次必紫",  "再抽8次必紫", "再抽7次必紫", "再抽6次必紫", "再抽5次必紫",
                                    "再抽4次必紫",  "再抽3次必紫", "再抽2次必紫", "下一次必紫", "再抽10次必紫"};
    for (uint32_t c = 0; c < 15; ++c)
        EXPECT_EQ(expected[c], NewItemComponent::guaranteeLine(c)) << c;
}

// A draw: nothing for a second (taps ignored), then the card grows and the banner of its kind
// shows; with the int parameter the guarantee line of the player's counter.
TEST_F(NewItemScreens, DrawResultBannersByKind)
{
    struct Case {
        int mode;
        int kind;
        unsigned int id;
        int intParam;
        const char* banners;
    };
    const Case cases[] = {
        {2, 1, 1001, 0, "-h--"}, {2, 3, 2001, 1, "--eg"}, {2, 4, 98, 0, "--e-"},
        {3, 1, 1001, 1, "----"}, {2, 9, 1001, 0, "-h--"}, // an unknown kind: the card empty, a hero's banner
        {2, 1, 99999, 0, "-h--"},                          // a card without its row
    };
    me()->drawCounters[7] = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.kind) + " " + std::to_string(c.id));
        NewItemComponent* n = showCards(c.mode, {card(c.kind, c.id)}, c.intParam);
        ASSERT_NE(nullptr, n);
        EXPECT_TRUE(n->getBuyBackground()->isVisible());
        EXPECT_FALSE(n->getLayout()->getMc_hero()->isVisible());
        frames(50);
        EXPECT_FALSE(n->getLayout()->getMc_hero()->isVisible());
        EXPECT_FALSE(tapToClose(n)); // too early
        const int more = framesUntilClosable(n);
        EXPECT_GE(more, 10);
        EXPECT_LE(more, 40);
        EXPECT_TRUE(n->getLayout()->getMc_hero()->isVisible());
        EXPECT_FLOAT_EQ(1.33f, n->getLayout()->getMc_hero()->getScale());
        EXPECT_EQ(c.banners, banners(n));
        if (c.intParam != 0) {
            EXPECT_EQ("再抽2次必紫", txt(n->getLayout()->getTxt_shopinfo()));
        }
        touch(n, n->getLayout()->getMc_info()); // outside mc_touch
        EXPECT_TRUE(shown("ui_newitem"));
        EXPECT_TRUE(tapToClose(n));
        EXPECT_FALSE(n->getBuyBackground()->isVisible());
        EXPECT_EQ("---", banners(n).substr(0, 3));
    }
}

// Upgrades stepped through the scheduler: the rows slide in, then the tap is enabled.
TEST_F(NewItemScreens, UpgradeRows)
{
    propertymanager* stats = propertymanager::instance();
    const std::string heroAttack =
        "攻击力 " + std::to_string(stats->getAttByBaseid(1001, 1)) + " " + std::to_string(stats->getAttByBaseid(1001, 5));
    const std::string heroDefence =
        "防御力 " + std::to_string(stats->getDefByBaseid(1001, 1)) + " " + std::to_string(stats->getDefByBaseid(1001, 5));
    struct Case {
        showCardInfo card;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {card(1, 1001, 1, 5), {"等级 1 5", heroAttack, heroDefence}},
        {card(3, 2011, 1, 3), {"等级 1 3", "防御力 " + std::to_string(ItemManager::instance()->getDefByBaseid(2011, 1)) +
                                              " " + std::to_string(ItemManager::instance()->getDefByBaseid(2011, 3))}},
        {card(3, 2001, 2, 2), {"等级 2 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        NewItemComponent* n = showCards(1, {c.card});
        EXPECT_TRUE(n->getUpgradeBackground()->isVisible());
        EXPECT_FALSE(n->isTapEnabled());
        EXPECT_FALSE(tapToClose(n));
        frames(19); // the card grows for 0.3 s
        EXPECT_EQ("s---", banners(n));
        EXPECT_EQ(c.rows, rows(n));
        EXPECT_FALSE(n->isTapEnabled()); // rows still sliding
        const int more = framesUntilClosable(n);
        EXPECT_GT(more, 10);
        EXPECT_EQ(c.rows, rows(n));
        EXPECT_TRUE(tapToClose(n));
    }
}

// The cases the card sequence alone would leave open for good now close.
TEST_F(NewItemScreens, FormerlyStuckCasesClose)
{
    // An upgrade without both levels: no rows, the tap enabled when the card has grown.
    NewItemComponent* n = showCards(1, {card(1, 1001, 0, 5)});
    EXPECT_GE(framesUntilClosable(n), 0);
    EXPECT_TRUE(rows(n).empty());
    EXPECT_TRUE(tapToClose(n));
    // An empty card list and a show type outside 1 to 3: closable at once.
    n = showCards(2, {});
    EXPECT_TRUE(tapToClose(n));
    n = showCards(7, {card(1, 1001)});
    EXPECT_TRUE(tapToClose(n));
    // Three cards: only the first shows; the hide drops the rest and the next show reads
    // its own record.
    n = showCards(3, {card(1, 1001), card(1, 1011), card(3, 2001)});
    EXPECT_GE(framesUntilClosable(n), 0);
    EXPECT_EQ(2u, n->cardsLeft());
    EXPECT_TRUE(tapToClose(n));
    EXPECT_EQ(0u, n->cardsLeft());
    EXPECT_FALSE(n->isListTaken());
    n = showCards(2, {card(3, 2001)});
    EXPECT_GE(framesUntilClosable(n), 0);
    EXPECT_EQ("--e-", banners(n));
}

class ShineScreen : public NewItemScreens {
protected:
    NewItemShineComponent* showShine(const std::string& text, bool draw)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam(text);
        para->setBoolParam(draw);
        ui()->show("ui_newitem_shine", 100, para, true);
        return screen<NewItemShineComponent>("ui_newitem_shine");
    }
    void tapShine(NewItemShineComponent* s) { touch(s, s->getLayout()->getMc_touch()); }
};

TEST_F(ShineScreen, DrawCardStagesAndHeroScreen)
{
    for (const char* text : {"1:1001", "1:1001:5"}) {
        SCOPED_TRACE(text);
        NewItemShineComponent* s = showShine(text, true);
        ASSERT_NE(nullptr, s);
        EXPECT_NE(nullptr, s->getDropEffect());
        frames(100);
        tapShine(s); // before 2 s: nothing
        EXPECT_EQ(NewItemShineComponent::kWaiting, s->getStage());
        frames(25);
        EXPECT_EQ(NewItemShineComponent::kBoxDropped, s->getStage());
        EXPECT_TRUE(s->getLayout()->getMc_fail_txt()->isVisible());
        EXPECT_FALSE(s->getLayout()->getMc_txt()->isVisible());
        tapShine(s);
        EXPECT_EQ(nullptr, s->getDropEffect());
        EXPECT_NE(nullptr, s->getOpenEffect());
        EXPECT_TRUE(s->getLayout()->getMc_hero()->isVisible());
        EXPECT_EQ("后羿", txt(s->getLayout()->getMc_hero()->getChildLabelByName("txt_name")));
        tapShine(s); // during the growth: nothing
        EXPECT_TRUE(shown("ui_newitem_shine"));
        frames(16);
        EXPECT_EQ(NewItemShineComponent::kCardShown, s->getStage());
        EXPECT_FLOAT_EQ(1.5f, s->getLayout()->getMc_hero()->getScale());
        takeEvents();
        tapShine(s);
        const std::vector<std::string> events = takeEvents();
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ("hide ui_newitem_shine", events[0]);
        EXPECT_EQ("show ui_hero", events.back());
    }
}

TEST_F(ShineScreen, StageCardGoesOnWithTheQueue)
{
    FubenEndUIManager* queue = FubenEndUIManager::instance();
    ComponentInfo next;
    next.name = "ui_role_levelup";
    queue->addComponentInfo(FubenEndUIManager::kKeyRoleLevelup, next);
    // As the queue shows it: a queued screen is on show.
    queue->setState(FUBENENDUI_SHOWING);
    NewItemShineComponent* s = showShine("3:98:1", false);
    frames(125);
    EXPECT_TRUE(s->getLayout()->getMc_txt()->isVisible());
    EXPECT_FALSE(s->getLayout()->getMc_fail_txt()->isVisible());
    // A hide before the box opened does not go on with the queue.
    takeEvents();
    ui()->hide("ui_newitem_shine");
    EXPECT_EQ((std::vector<std::string>{"hide ui_newitem_shine"}), takeEvents());
    EXPECT_EQ(1u, queue->queued());
    s = showShine("3:98:1", false);
    frames(125);
    tapShine(s);
    frames(16);
    takeEvents();
    tapShine(s);
    const std::vector<std::string> events = takeEvents();
    // The hide runs the screen's own hide (which shows the next one) before it is logged.
    EXPECT_EQ((std::vector<std::string>{"show ui_role_levelup", "hide ui_newitem_shine"}), events);
    for (const std::string& e : events)
        EXPECT_NE("show ui_hero", e);
}

TEST_F(ShineScreen, ShortCardTextStillCloses)
{
    for (const char* text : {"", "1"}) {
        SCOPED_TRACE(text);
        NewItemShineComponent* s = showShine(text, true);
        frames(125);
        tapShine(s);
        EXPECT_EQ(NewItemShineComponent::kCardShown, s->getStage());
        EXPECT_FALSE(s->getLayout()->getMc_hero()->isVisible());
        tapShine(s);
        EXPECT_FALSE(shown("ui_newitem_shine"));
    }
}

} // namespace
