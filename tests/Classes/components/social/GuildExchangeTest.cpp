// The guild exchange: offers paired by position with the server's goods list, their availability
// codes and what a tap on each does, the price against the contribution left, a short server
// list, and a purchase reply that keeps the scroll position; the real controller and layouts.
#include "ArmyExchangeComponent.h"
#include "ArmyManager.h"
#include "CampaignFixture.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "SocialScreenFixture.h"
#include "Table_Manager.h"
#include "UI_gang_exchange.h"
#include "UI_choisebox.h"
#include "UI_gang_exchangecell.h"
#include "log_capture.h"

using namespace socialtest;
using namespace zuz1000;
using namespace cocos2d;

namespace {

// Each test starts from a fresh ArmyManager singleton with guild level 3, house level 2 and a
// four-entry goods list (remaining counts 3, 0, 2, 1) holding 1000 contribution, so the third
// offer starts in stock and within its level needs.
class GuildExchange : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        // The singleton is dropped before levels and stock write into it, so instance() creates a
        // new one and no state from an earlier test leaks in.
        ArmyManager::destroyInstance();
        levels(3, 2);
        stock({3, 0, 2, 1}, 1000);
    }
    void TearDown() override
    {
        // Dropped before the base teardown, so the next SetUp always rebuilds the manager from
        // scratch.
        ArmyManager::destroyInstance();
        SocialScreenTest::TearDown();
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
    static void levels(uint32_t guild, uint32_t house)
    {
        army()->getArmyInfo()->set_level(guild);
        army()->getMyHouseInfo()->set_house_level(house);
    }
    // The server's list, keyed 1, 2, ... in table order.
    static void stock(std::vector<uint32_t> remains, uint32_t tribute)
    {
        // Clear runs first, so a second call replaces the list rather than appending to it; for
        // example, remains {3, 5} gives ids 1 and 2 with counts 3 and 5.
        corps::RetCorpsGoodList* goods = army()->getExchangeData();
        goods->Clear();
        for (size_t i = 0; i < remains.size(); ++i) {
            corps::CorpsGood* g = goods->add_list();
            g->set_id(i + 1);
            g->set_remain_count(remains[i]);
        }
        goods->set_remain_tribute(tribute);
    }
    ArmyExchangeComponent* open()
    {
        // Settling lets the show finish before the lookup; every caller checks the returned
        // pointer with ASSERT_NE.
        UIManager::sharedDirector()->show(ArmyExchangeComponent::kName, 0, nullptr, true);
        settle();
        return screen<ArmyExchangeComponent>(ArmyExchangeComponent::kName);
    }
    static UI_gang_exchangecell* cell(ArmyExchangeComponent* s, unsigned i)
    {
        // cellAtIndex gives null for a row that is not built, and dynamic_cast gives null if the
        // tagged child is not an exchange row, so both cases return null.
        extension::CCTableViewCell* c = s->getTable()->cellAtIndex(i);
        return c ? dynamic_cast<UI_gang_exchangecell*>(c->getChildByTag(zuz1000::kRowCellTag)) : nullptr;
    }
    // A missing label reads as "?" so a comparison fails instead of dereferencing null.
    static std::string text(INS_Label* l) { return l ? std::string(l->getString()) : "?"; }
    std::vector<std::string> actions()
    {
        std::vector<std::string> out;
        // rfind(prefix, 0) == 0 is a prefix test; only reminders, choice-box shows and sent protos
        // are kept, and the events are taken, so a later call sees only newer ones.
        for (const std::string& e : takeEvents())
            if (e.rfind("reminder", 0) == 0 || e == "show ui_choisebox" || e.rfind("proto", 0) == 0)
                out.push_back(e);
        return out;
    }
};

TEST_F(GuildExchange, CodesDetailsAndTaps)
{
    // The third offer (item 2101, 400 contribution) needs guild level 3 and house level 2.
    struct Case {
        // The levels and the third entry's remaining count and tribute go in; the expected
        // availability code, the last word of the name label and the events a tap raises come out.
        uint32_t guild, house, remain, tribute;
        uint64_t code;
        const char* detail;
        std::vector<std::string> tap;
    } cases[] = {
        {2, 1, 2, 1000, 2, "需3级军团", {"reminder 140"}}, // both levels short: the guild's counts
        {3, 1, 2, 1000, 3, "需2级房屋", {"reminder 141"}},
        {3, 2, 0, 1000, 4, "剩余0个", {"reminder 4"}},
        {3, 2, 2, 400, 1, "剩余2个", {"show ui_choisebox"}}, // the price equal to what is left
        {3, 2, 2, 399, 1, "剩余2个", {"reminder 3"}},
        {9, 9, 7, 1000, 1, "剩余7个", {"show ui_choisebox"}},
    };
    // Each case rebuilds the stock and reopens the screen, which the end of the loop body hides
    // and removes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail + std::string(" ") + std::to_string(c.tribute));
        levels(c.guild, c.house);
        stock({3, 0, c.remain, 1}, c.tribute);
        ArmyExchangeComponent* s = open();
        ASSERT_NE(nullptr, s);
        // Row index 2 is the third offer, paired with goods id 3.
        UI_gang_exchangecell* row = cell(s, 2);
        ASSERT_NE(nullptr, row);
        // The code follows the checks in order, guild level (2), then house level (3), then stock
        // (4), otherwise 1; the price is not part of it, since the 399-tribute case still reads 1
        // and only its tap raises a reminder.
        EXPECT_EQ(c.code, row->getUIUInt64Data());
        EXPECT_EQ(c.remain, row->getUIUInt32Data());
        // The row's int data holds its own index.
        EXPECT_EQ(2, row->getUIIntData());
        const std::string name = text(row->getTxt_name());
        // Only the text after the last space of the name label is compared.
        EXPECT_EQ(std::string(c.detail), name.substr(name.rfind(' ') + 1));
        EXPECT_EQ("400", text(row->getButton_exchange()->getTxt_money()));
        // Events raised while opening are dropped so only the tap's events are compared.
        takeEvents();
        s->onTouchEndCompoment(row->getButton_exchange(), nullptr, nullptr);
        EXPECT_EQ(c.tap, actions());
        // The choice box is hidden even in cases that never showed it; the screen must be gone
        // after settling so the next case's open builds a new one.
        UIManager::sharedDirector()->hide("ui_choisebox");
        UIManager::sharedDirector()->hide(ArmyExchangeComponent::kName);
        settle();
        EXPECT_EQ(nullptr, screen<ArmyExchangeComponent>(ArmyExchangeComponent::kName)) << "removed on hide";
    }
}

TEST_F(GuildExchange, ConfirmationNamesTheOfferByKey)
{
    ArmyExchangeComponent* s = open();
    ASSERT_NE(nullptr, s);
    // The title shows the fixture's 1000 contribution.
    EXPECT_EQ("当前贡献值1000", text(s->getLayout()->getTxt_title()));
    // The hero offer (fourth row, 800) and the first item offer (50).
    levels(4, 3);
    s->update();
    for (unsigned i : {3u, 0u}) {
        UI_gang_exchangecell* row = cell(s, i);
        ASSERT_NE(nullptr, row);
        takeEvents();
        s->onTouchEndCompoment(row->getButton_exchange(), nullptr, nullptr);
        settle();
        auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
        ASSERT_NE(nullptr, box);
        // The question names the price and the goods: a hero by its row, an item by its base record.
        const Table_gangExchange* offer = Table_Manager::sharedDirector()->getTable_gangExchange(int(i) + 1);
        ASSERT_NE(nullptr, offer);
        // rewardType 1 takes the name from the hero table, and any other type takes it from the
        // item table.
        const std::string goods = offer->rewardType == 1
                                      ? Table_Manager::sharedDirector()->getTable_heroInfo(offer->rewardId)->name
                                      : Table_Manager::sharedDirector()->getTable_item(offer->rewardId)->name;
        ASSERT_NE(nullptr, box->getComponentParam());
        EXPECT_EQ("是否花费" + std::to_string(offer->contributionPrice) + "贡献值兑换" + goods,
                  box->getComponentParam()->getStringParam());
        // Confirming sends the request last, carrying the 1-based key: row 3 sends id 4 and row 0
        // sends id 1.
        tapOn(box->getLayout()->getMc_ok());
        settle();
        const std::vector<std::string> a = actions();
        ASSERT_FALSE(a.empty());
        EXPECT_EQ("proto corps.ReqGetCorpsGood id: " + std::to_string(i + 1), a.back());
    }
    EXPECT_EQ(205.f, s->tableCellSizeForIndex(s->getTable(), 0).height);
    EXPECT_EQ(185.f, s->tableCellSizeForIndex(s->getTable(), 3).height);
}

TEST_F(GuildExchange, ServerListShorterThanTheTable)
{
    stock({3, 5}, 10);
    kavtest::LogCapture log;
    ArmyExchangeComponent* s = open();
    ASSERT_NE(nullptr, s);
    // The row count follows the table's four offers, not the two-entry server list.
    EXPECT_EQ(4u, s->numberOfCellsInTableView(s->getTable()));
    UI_gang_exchangecell* filled = cell(s, 1);
    UI_gang_exchangecell* unfilled = cell(s, 2);
    ASSERT_NE(nullptr, filled);
    ASSERT_NE(nullptr, unfilled);
    // Row 1 pairs with the second entry (count 5) and reads available (1) even though 10
    // contribution is below any price; row 2 has no entry, so its code and count stay 0.
    EXPECT_EQ(1u, filled->getUIUInt64Data());
    EXPECT_EQ(0u, unfilled->getUIUInt64Data());
    EXPECT_EQ(0u, unfilled->getUIUInt32Data());
    EXPECT_NE(std::string::npos, text(unfilled->getTxt_name()).find("物品")) << "the layout's own text stays";
    // Opening logs the short list at least once.
    EXPECT_GE(log.countContaining("the goods list holds 2 entries"), 1);
    // An unfilled offer names no row: a tap does nothing (it would otherwise act for the first offer).
    takeEvents();
    s->onTouchEndCompoment(unfilled->getButton_exchange(), nullptr, nullptr);
    EXPECT_TRUE(actions().empty());
}

TEST_F(GuildExchange, PurchaseReplyKeepsTheScrollAndShowsTheContributionLeft)
{
    ArmyExchangeComponent* s = open();
    ASSERT_NE(nullptr, s);
    // The offset sits 60 above the minimum, so a reload that reset the scroll would change it.
    const CCPoint scrolled(0, s->getTable()->minContainerOffset().y + 60);
    s->getTable()->setContentOffset(scrolled, false);
    // A successful reply for id 3 with 1 left and 600 contribution remaining.
    corps::RetGetCorpsGood reply;
    reply.set_result(1);
    reply.set_id(3);
    reply.set_remain_count(1);
    reply.set_remain_tribute(600);
    // receive must report the wrapped command as taken.
    ASSERT_TRUE(receive(handlertest::CampaignFixture::protoCommand(reply)));
    settle();
    EXPECT_EQ(scrolled.y, s->getTable()->getContentOffset().y);
    EXPECT_EQ("当前贡献值600", text(s->getLayout()->getTxt_title()));
    // The third row, id 3, takes its remaining count from the reply.
    EXPECT_EQ(1u, cell(s, 2)->getUIUInt32Data());
    // A reply naming no entry refreshes with the numbers unchanged.
    reply.set_id(9);
    reply.set_remain_tribute(5);
    ASSERT_TRUE(receive(handlertest::CampaignFixture::protoCommand(reply)));
    EXPECT_EQ("当前贡献值600", text(s->getLayout()->getTxt_title()));
}

} // namespace
