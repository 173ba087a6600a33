// The batch buying dialog: the count within the purchase limit, the price label, the
// shortage dialog when short, and the bytes of 10105.
#include "ShopScreenFixture.h"

#include "BatchShopComponent.h"
#include "INS_UIWidgets.h"
#include "UI_batchshopping.h"

using namespace shoptest;

namespace {

class BatchShop : public ShopScreenTest {
protected:
    BatchShopComponent* open(int offer)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(offer);
        ui()->show("ui_batch_shop", 100, para, true);
        BatchShopComponent* d = screen<BatchShopComponent>("ui_batch_shop");
        EXPECT_NE(nullptr, d);
        return d;
    }
    void press(BatchShopComponent* d, const char* button)
    {
        touch(d, d->getLayout()->getChildButtonByName(button));
    }
    // Presses buttons and notes the count after each, or "r<id>" for a reminder.
    std::string run(BatchShopComponent* d, std::initializer_list<const char*> buttons)
    {
        std::string out;
        for (const char* b : buttons) {
            takeEvents();
            press(d, b);
            std::string step = std::to_string(d->getCount());
            for (const std::string& e : takeEvents())
                if (e.compare(0, 9, "reminder ") == 0)
                    step += "r" + e.substr(9);
            out += (out.empty() ? "" : " ") + step;
        }
        EXPECT_EQ(std::to_string(d->getCount()), txt(d->getLayout()->getTxt_count()));
        return out;
    }
};

// Sample offers: 1 (item 3001, limits 0:1_3:2_6:3), 2 (3003, 0:5_4:10), 3 (3004, coins
// 2000, no limit), 5 (854, diamonds 20 for 10 each).
TEST_F(BatchShop, CountSequencesWithinTheLimit)
{
    // VIP 3 with nothing bought of offer 2 (limit 5 from VIP 0): +10 gives 5, again reminder 20.
    setVip(3);
    EXPECT_EQ("5 5r20", run(open(2), {"btn_plus10", "btn_plus10"}));
    // Three left: +1 to 3, then reminder 20.
    setBought(3003, 2);
    ui()->hide("ui_batch_shop");
    EXPECT_EQ("2 3 3r20", run(open(2), {"btn_plus", "btn_plus", "btn_plus"}));
    // No limit: +10 to 11; -10 from 15 to 5, from 8 to 1, from 1 reminder 19; -1 at 1 too.
    ui()->hide("ui_batch_shop");
    EXPECT_EQ("11 12 13 14 15 5 6 7 8 1 1r19 1r19",
              run(open(3), {"btn_plus10", "btn_plus", "btn_plus", "btn_plus", "btn_plus", "btn_minus10", "btn_plus",
                            "btn_plus", "btn_plus", "btn_minus10", "btn_minus10", "btn_minus"}));
    // Every opening starts at 1.
    ui()->hide("ui_batch_shop");
    EXPECT_EQ(1, open(3)->getCount());
}

TEST_F(BatchShop, LabelsAndPurchase)
{
    setVip(3);
    BatchShopComponent* d = open(3);
    EXPECT_EQ("金币袋", txt(d->getLayout()->getTxt_goodname()));
    run(d, {"btn_plus"});
    EXPECT_EQ("金币: 4000", txt(d->getLayout()->getTxt_price()));
    // The quantity per purchase does not enter the total: offer 5 sells 10 for 20 each.
    ui()->hide("ui_batch_shop");
    d = open(5);
    run(d, {"btn_plus", "btn_plus"});
    EXPECT_EQ("钻石: 60", txt(d->getLayout()->getTxt_price()));

    // 59 diamonds: the shortage dialog, nothing sent, the dialog keeps its count.
    base()->gold = 59;
    takeEvents();
    press(d, "btn_ok");
    EXPECT_EQ((std::vector<std::string>{"show ui_needalter"}), takeEvents());
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(3, d->getCount());
    // 60: 10105 with offer 5 and count 3, and the dialog closes.
    base()->gold = 60;
    takeEvents();
    press(d, "btn_ok");
    EXPECT_EQ((std::vector<std::string>{"cmd 10105 0500000003000000", "hide ui_batch_shop"}), takeEvents());
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(14u, net->sent[0].size());
}

TEST_F(BatchShop, MissingOfferOrGoods)
{
    // No offer row: nothing drawn, OK does nothing.
    BatchShopComponent* d = open(4242);
    const std::string before = txt(d->getLayout()->getTxt_goodname());
    takeEvents();
    press(d, "btn_ok");
    EXPECT_TRUE(onlyCmds(takeEvents()).empty());
    EXPECT_EQ(before, txt(d->getLayout()->getTxt_goodname()));
    // An offer whose item row is missing keeps the old labels.
    ui()->hide("ui_batch_shop");
    d = open(3);
    ui()->hide("ui_batch_shop");
    d = open(11);
    EXPECT_EQ("金币袋", txt(d->getLayout()->getTxt_goodname()));
}

} // namespace
