// The month card calendar: 30 cells in rows of 6, the received days marked.
#include "ShopScreenFixture.h"

#include "ChargeMonthComponent.h"
#include "INS_UIWidgets.h"
#include "UI_charge_month.h"
#include "UI_charge_monthcell.h"

using namespace shoptest;

namespace {

// Fixture that opens the month card calendar after setting how many days have been received, then
// reads each cell's marks back as a string.
class ChargeMonth : public ShopScreenTest {
protected:
    // The received count is written to the player's month consume record before the show, so the
    // screen builds its cells from that value.
    ChargeMonthComponent* open(uint32_t received)
    {
        me()->getMonthConsume().set_gettimes(received);
        ui()->show("ui_charge_month", 0, nullptr, true);
        return screen<ChargeMonthComponent>("ui_charge_month");
    }
    // Per cell: 'x' received, '.' not, '?' both or neither.
    static std::string marks(ChargeMonthComponent* m)
    {
        std::string out;
        cocos2d::CCArray* cells = m->getLayout()->getMc_daily()->getChildren();
        // The null check covers a container with no children, and children that are not calendar
        // cells are skipped, so the string holds one character per calendar cell only.
        for (unsigned i = 0; cells != nullptr && i < cells->count(); ++i) {
            auto* cell = dynamic_cast<UI_charge_monthcell*>(cells->objectAtIndex(i));
            if (cell == nullptr)
                continue;
            const bool done = cell->getMc_monthly_cell()->getTxt_done()->isVisible();
            const bool day = cell->getMc_monthly_cell()->getTxt_day()->isVisible();
            // A cell reads as received when only its done text is visible, and as pending when
            // only its day text is; a cell showing both or neither gives '?', which no expected
            // string contains.
            out += done && !day ? 'x' : day && !done ? '.' : '?';
        }
        return out;
    }
};

TEST_F(ChargeMonth, ReceivedDaysMarked)
{
    // Count 0 leaves all 30 cells pending, 7 marks the first seven and leaves 23, and 30 marks
    // every cell.
    ChargeMonthComponent* m = open(0);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(std::string(30, '.'), marks(m));
    m = open(7);
    EXPECT_EQ(std::string(7, 'x') + std::string(23, '.'), marks(m));
    m = open(30);
    EXPECT_EQ(std::string(30, 'x'), marks(m));
    // A count of 45 is above the 30 cells and still marks exactly 30, so the marking stops at the
    // last cell.
    m = open(45);
    EXPECT_EQ(std::string(30, 'x'), marks(m));
    // A signed count: from 2^31 on it is below 0 and marks none.
    m = open(0x80000000u);
    EXPECT_EQ(std::string(30, '.'), marks(m));
    m = open(0xFFFFFFFFu);
    EXPECT_EQ(std::string(30, '.'), marks(m));
}

TEST_F(ChargeMonth, RowsOfSixAndTwoShowsLeaveThirtyCells)
{
    ChargeMonthComponent* m = open(3);
    // The screen is shown a second time, and the container still holds 30 children afterwards, so
    // a new show does not add to the old cells.
    m = open(3);
    zuz1000::INS_ControlButton* daily = m->getLayout()->getMc_daily();
    ASSERT_EQ(30u, daily->getChildrenCount());
    // Positions are measured down from the container's top. Cell 0 is at x 12, one cell height
    // plus 4 below the top. Each column adds the cell width plus 6, so cell 5 is at 12 + 5*(w+6),
    // and cell 6 wraps back to x 12. Cell 29 is in the sixth row, at top − 5*(h+4).
    const float top = daily->getContentSize().height;
    auto at = [&](int i) { return static_cast<cocos2d::CCNode*>(daily->getChildren()->objectAtIndex(i))->getPosition(); };
    const cocos2d::CCSize cell = static_cast<cocos2d::CCNode*>(daily->getChildren()->objectAtIndex(0))->getContentSize();
    EXPECT_FLOAT_EQ(12, at(0).x);
    EXPECT_FLOAT_EQ(top - (cell.height + 4), at(0).y);
    EXPECT_FLOAT_EQ(12 + 5 * (cell.width + 6), at(5).x);
    EXPECT_FLOAT_EQ(12, at(6).x);
    EXPECT_FLOAT_EQ(top - 5 * (cell.height + 4), at(29).y);
}

TEST_F(ChargeMonth, BothButtonsCloseAndSendNothing)
{
    // Each button's only event is the hide, so neither one sends or shows anything.
    for (const char* name : {"btn_close", "btn_accept"}) {
        ChargeMonthComponent* m = open(1);
        takeEvents();
        zuz1000::INS_UISprite* button = m->getLayout()->getChildButtonByName(name);
        // The accept button may sit inside the mc_accept container instead of directly in the
        // layout, so the lookup falls back to that container.
        if (button == nullptr && m->getLayout()->getChildContainerByName("mc_accept") != nullptr)
            button = m->getLayout()->getChildContainerByName("mc_accept")->getChildButtonByName(name);
        touch(m, button);
        EXPECT_EQ((std::vector<std::string>{"hide ui_charge_month"}), takeEvents()) << name;
    }
}

} // namespace
