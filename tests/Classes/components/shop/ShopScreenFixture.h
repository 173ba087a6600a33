// The shop screens' tests: the screen fixture with the helpers these screens need (props
// held, VIP level, draw counters, purchases made).
#ifndef KAV_TEST_SHOPSCREENFIXTURE_H
#define KAV_TEST_SHOPSCREENFIXTURE_H

#include "screen_fixture.h"

namespace shoptest {

// A label's text as a string (the labels hand out C strings).
template <class T>
std::string txt(T* label)
{
    return label != nullptr ? std::string(label->getString()) : std::string("<none>");
}

class ShopScreenTest : public kavtest::ScreenFixture {
protected:
    explicit ShopScreenTest(float height = 960, cocos2d::CCEGLViewProtocol* view = nullptr)
        : ScreenFixture(height, view)
    {
    }
    static void hold(uint32_t prop, uint32_t count)
    {
        msg::iteminfo info;
        info.set_dwbaseid(prop);
        info.set_qwthisid(prop);
        info.set_num(count);
        me()->add_prop(info);
    }
    // The lowest charge of a VIP level of the sample table (level L needs threshold / 10).
    static void setVip(int level)
    {
        static const uint64_t kCharge[] = {0, 10, 50, 100, 200, 500, 1000};
        msg::vip_get_step step;
        step.set_charge_num(kCharge[level]);
        me()->set_charge_info(step);
        ASSERT_EQ(level, me()->getCurrentVipLevel());
    }
    static void setBought(uint32_t item, uint32_t count)
    {
        msg::buy_limit_cell* cell = me()->getShopBuyLimit().add_buylimit();
        cell->set_itemid(item);
        cell->set_limitnum(count);
    }
    // The counter words as the counter reply 10106 writes them.
    static void setCounters(uint64_t coinFree, uint64_t diamondFree, uint32_t diamond, uint32_t rune, uint32_t ten)
    {
        uint32_t* w = me()->drawCounters;
        w[2] = uint32_t(coinFree);
        w[3] = uint32_t(coinFree >> 32);
        w[5] = uint32_t(diamondFree);
        w[6] = uint32_t(diamondFree >> 32);
        w[7] = diamond;
        w[8] = rune;
        w[9] = ten;
    }
    static std::vector<std::string> onlyCmds(const std::vector<std::string>& events)
    {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.compare(0, 4, "cmd ") == 0)
                out.push_back(e);
        return out;
    }
};

} // namespace shoptest

#endif
