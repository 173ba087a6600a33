// The factory of named screens: every listed name, its controller base and its effect script;
// names that are not listed (or whose screen is not built) leave the out-parameters alone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "ComponentEffects.h"
#include "UICompomentCreater.h"
#include "fake_screens.h"

using kavtest::FakeListScreen;
using kavtest::FakeScreen;

namespace {

// The screens of each effect script, as the effect scripts' own descriptions list them.
const std::map<std::type_index, std::vector<std::string>>& screensByEffect()
{
    // Each effect type maps to the exact screen names it serves, spaces included, so
    // "ui_gang_exchange " counts only with its trailing space. The counts are
    // 1+1+1+1+7+16+7+1+1+1+1+1+1+1+1 = 42 names, the figure both tests below check.
    static const std::map<std::type_index, std::vector<std::string>> table = {
        {typeid(CommunicationComponentEffect), {"ui_chat"}},
        {typeid(StarInfoComponentEffect), {"ui_starinfo"}},
        {typeid(StarGiftComponentEffect), {"ui_stargift"}},
        {typeid(SocialComponentEffect), {"ui_friend"}},
        {typeid(ShopComponentEffect),
         {"ui_shop_random", "ui_pvpWhole", "ui_otherlist2", "ui_gang_join", "ui_gang_exchange ", "ui_scoialwhole",
          "ui_active_angel"}},
        {typeid(CommonSmallComponentEffect),
         {"ui_randomfuben", "ui_choisebox", "ui_needalter", "ui_cardactive", "ui_login_login", "ui_login_enroll",
          "ui_login_server", "ui_itemtips", "ui_minutes", "ui_lunch", "ui_visit", "ui_fuben_info", "ui_settings",
          "ui_active_expend", "ui_active_magicbox", "ui_active_god"}},
        {typeid(CommonEaseComponentEffect),
         {"ui_saodang_result", "ui_logingift", "ui_rewardbox", "ui_announcement", "ui_fuwen_sao", "ui_gang_create",
          "ui_active_angel_get"}},
        {typeid(OthersComponentEffect), {"ui_otherslist"}},
        {typeid(MailComponentEffect), {"ui_mail"}},
        {typeid(LoginComponentEffect), {"ui_login"}},
        {typeid(ChargeBenifitComponentEffect), {"ui_chargebenifht"}},
        {typeid(HeroComponentEffect), {"ui_hero"}},
        {typeid(FuBenComponentEffect), {"ui_fuben_normal"}},
        {typeid(UpgradeComponentEffect), {"ui_upgrade"}},
        {typeid(RoleLevelupComponentEffect), {"ui_role_levelup"}},
    };
    return table;
}

class UICompomentCreaterTest : public ::testing::Test
{
protected:
    // Registrations are static state of the creator, so clearing them here keeps one test's fakes
    // from building screens in the next.
    void TearDown() override { UICompomentCreater::clearCreators(); }

    // Installs a fake of the row's own base for every listed name.
    static void registerFakes()
    {
        // Walks every row rather than the effect table, so rows without an effect script also get
        // a creator.
        for (size_t i = 0; i < UICompomentCreater::rowCount(); ++i)
        {
            const UICompomentCreater::Row& row = UICompomentCreater::rows()[i];
            // The fake must match the row's base, because registration refuses a base that differs
            // from the row (see RegistrationRefusesUnlistedNamesAndTheWrongBase).
            bool done = row.base == kScreenList ? UICompomentCreater::registerScreen<FakeListScreen>(row.name)
                                                : UICompomentCreater::registerScreen<FakeScreen>(row.name);
            ASSERT_TRUE(done) << row.name;
        }
    }
};

TEST_F(UICompomentCreaterTest, TableHoldsEveryScreenNameOnce)
{
    // 119 rows in all; the counts below are checked against this fixed table.
    ASSERT_EQ(119u, UICompomentCreater::rowCount());
    std::set<std::string> names;
    int lists = 0, withEffect = 0;
    for (size_t i = 0; i < UICompomentCreater::rowCount(); ++i)
    {
        const UICompomentCreater::Row& row = UICompomentCreater::rows()[i];
        // std::set::insert reports false in .second for a name it already holds, so any duplicate
        // row fails here with its name.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        // rfind with position 0 can only match at the start, so the result is 0 exactly when the
        // name begins with "ui_".
        EXPECT_EQ(0u, std::string(row.name).rfind("ui_", 0)) << row.name;
        // The comparison adds 1 for a list row and 0 otherwise, giving 23 list rows and 42 rows
        // with an effect.
        lists += row.base == kScreenList;
        withEffect += row.effect != nullptr;
    }
    EXPECT_EQ(23, lists);
    EXPECT_EQ(42, withEffect);
    // The first and last rows fix the table's order at both ends.
    EXPECT_STREQ("ui_login", UICompomentCreater::rows()[0].name);
    EXPECT_STREQ("ui_fuben_new", UICompomentCreater::rows()[118].name);
}

TEST_F(UICompomentCreaterTest, EveryListedNameCreatesItsBaseAndItsEffectScript)
{
    registerFakes();
    // emplace keeps the first type for a repeated name, so a name listed under two effects would
    // leave fewer than 42 entries and fail the size check.
    std::map<std::string, std::type_index> expectedEffect;
    for (const auto& entry : screensByEffect())
    {
        for (const std::string& name : entry.second)
            expectedEffect.emplace(name, entry.first);
    }
    EXPECT_EQ(42u, expectedEffect.size());
    for (size_t i = 0; i < UICompomentCreater::rowCount(); ++i)
    {
        const UICompomentCreater::Row& row = UICompomentCreater::rows()[i];
        SCOPED_TRACE(row.name);
        UICompoment* screen = nullptr;
        UIEffectScript* effect = nullptr;
        // A temporary creator is enough, since the registered builders live in static state.
        UICompomentCreater().create(row.name, screen, effect);
        ASSERT_NE(nullptr, screen);
        // dynamic_cast succeeds only for a UITableViewComponent, so list rows must produce a
        // table-view screen and plain rows must not.
        EXPECT_EQ(row.base == kScreenList, dynamic_cast<UITableViewComponent*>(screen) != nullptr);
        // The caller receives exactly one reference, which it gives back with release below.
        EXPECT_EQ(1u, screen->retainCount()) << "handed over with one reference";
        auto found = expectedEffect.find(row.name);
        // A name absent from the effect table must come back with no effect script.
        if (found == expectedEffect.end())
        {
            EXPECT_EQ(nullptr, effect);
        }
        else
        {
            ASSERT_NE(nullptr, effect);
            // typeid on the dereferenced pointer gives the dynamic type, so the exact effect class
            // is compared, not just the base.
            EXPECT_EQ(found->second, std::type_index(typeid(*effect)));
            EXPECT_EQ(1u, effect->retainCount());
            effect->release();
        }
        screen->release();
    }
}

TEST_F(UICompomentCreaterTest, SpecialRowsResolveAsListed)
{
    struct Case
    {
        const char* name;
        const char* controller;
        ScreenBase base;
    };
    // Pins rows whose controller or base is easy to mistake, including the name with a trailing
    // space.
    const Case cases[] = {
        {"ui_gang_exchange ", "ArmyExchangeComponent", kScreenList},
        {"ui_hero_detail", "HeroDetailComponent", kScreenPlain},
        {"ui_gang_information", "ArmyHouseDetailComponent", kScreenPlain},
        {"ui_fuben_new", "FubenComponent", kScreenPlain},
        {"ui_login", "LoginCompoment", kScreenPlain},
        {"ui_fuwenstarup", "FuWenStarUp", kScreenList},
    };
    for (const Case& c : cases)
    {
        // findRow returns null for a name that is not in the table.
        const UICompomentCreater::Row* row = UICompomentCreater::findRow(c.name);
        ASSERT_NE(nullptr, row) << c.name;
        EXPECT_STREQ(c.controller, row->controller);
        EXPECT_EQ(c.base, row->base);
    }
}

TEST_F(UICompomentCreaterTest, UnlistedAndUnbuiltNamesLeaveTheOutParametersAlone)
{
    // Only "ui_login" is built, so "ui_hero" below is listed but has no creator.
    UICompomentCreater::registerScreen<FakeScreen>("ui_login");
    // Non-null sentinels are never dereferenced; any write by create would replace them and fail
    // the comparisons.
    UICompoment* screenSentinel = reinterpret_cast<UICompoment*>(0x1);
    UIEffectScript* effectSentinel = reinterpret_cast<UIEffectScript*>(0x2);
    // Changes in case, a leading or trailing space, and the missing trailing space on the
    // gang-exchange name each fall through, so lookup is an exact, case-sensitive match.
    for (const char* name : {"ui_gang_exchange", "UI_LOGIN", "ui_Login", "ui_login ", " ui_login", "", "ui_nothing",
                             "ui_hero" /* listed, not built */})
    {
        SCOPED_TRACE(name);
        UICompoment* screen = screenSentinel;
        UIEffectScript* effect = effectSentinel;
        UICompomentCreater().create(name, screen, effect);
        EXPECT_EQ(screenSentinel, screen);
        EXPECT_EQ(effectSentinel, effect);
    }
}

TEST_F(UICompomentCreaterTest, EachCreateMakesNewObjects)
{
    // "ui_choisebox" has CommonSmallComponentEffect, so both calls also return an effect script.
    UICompomentCreater::registerScreen<FakeScreen>("ui_choisebox");
    UICompoment* first = nullptr;
    UICompoment* second = nullptr;
    UIEffectScript* firstEffect = nullptr;
    UIEffectScript* secondEffect = nullptr;
    UICompomentCreater().create("ui_choisebox", first, firstEffect);
    UICompomentCreater().create("ui_choisebox", second, secondEffect);
    ASSERT_NE(nullptr, first);
    // Each call builds a fresh screen and effect; nothing is cached between calls.
    EXPECT_NE(first, second);
    ASSERT_NE(nullptr, firstEffect);
    EXPECT_NE(firstEffect, secondEffect);
    // Each object was handed over with one reference, so one release each balances it.
    first->release();
    second->release();
    firstEffect->release();
    secondEffect->release();
}

TEST_F(UICompomentCreaterTest, RegistrationRefusesUnlistedNamesAndTheWrongBase)
{
    // Without its trailing space this name is not listed, so registration fails.
    EXPECT_FALSE(UICompomentCreater::registerScreen<FakeScreen>("ui_gang_exchange"));
    EXPECT_FALSE(UICompomentCreater::registerScreen<FakeScreen>("ui_mail")) << "a list screen";
    EXPECT_FALSE(UICompomentCreater::registerScreen<FakeListScreen>("ui_chat")) << "a plain screen";
    // With the matching list base the same name is accepted.
    EXPECT_TRUE(UICompomentCreater::registerScreen<FakeListScreen>("ui_mail"));
    UICompoment* screen = nullptr;
    UIEffectScript* effect = nullptr;
    // The refused registration left "ui_chat" without a builder.
    UICompomentCreater().create("ui_chat", screen, effect);
    EXPECT_EQ(nullptr, screen);
    // Clearing also drops the accepted "ui_mail" builder, so create leaves the screen null.
    UICompomentCreater::clearCreators();
    UICompomentCreater().create("ui_mail", screen, effect);
    EXPECT_EQ(nullptr, screen);
}

} // namespace
