// The hero screen and the hero picker on a headless scene (the main screens' fixture): the
// sample tables with a few rows of their own, heroes put into the bags, touches handed to
// the screens as the framework hands them.
#ifndef KAV_TEST_HEROFIXTURE_H
#define KAV_TEST_HEROFIXTURE_H

#include "../main/MainScreenFixture.h"

#include <fstream>
#include <initializer_list>

#include "BGMManager.h"
#include "CCTouch.h"
#include "config.h"
#include "HeroComponent.h"
#include "HeroSelectComponent.h"
#include "INS_UIContainer.h"
#include "ScrollMessageManager.h"

namespace herotest {

// Rows of the test program: heroes made from the sample row of 1031 with another id,
// quality, union id, equipment and union skill texts and voice row.
struct HeroRow {
    int id;
    int quality;
    int line;
    std::string equip;
    std::string unions;
    int voice;
};

inline std::string heroRowText(const HeroRow& r)
{
    std::ifstream in(KAV_SOURCE_DIR + "/tools/packbuilder/tables/heroInfo.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 5, "1031\t") != 0)
            continue;
        std::vector<std::string> cells;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        cells[0] = std::to_string(r.id);
        cells[3] = std::to_string(r.line);
        cells[5] = std::to_string(r.quality);
        cells[7] = std::to_string(r.voice);
        cells[8] = r.equip;
        cells[9] = r.unions;
        std::string out;
        for (size_t i = 0; i < cells.size(); ++i)
            out += (i ? "\t" : "") + cells[i];
        return out;
    }
    return std::string();
}

enum {
    kQuality0 = 9100,
    kQuality6 = 9106,
    kFiveSlots = 9205,
    kBadTexts = 9300,
    kOwnMaterial = 9400,
    kBadMaterials = 9401,
    kNoUpgradeRow = 9402,
    kNoVoiceRow = 9500,
    kNeedsTwo = 9410,        // upgrade: 2 of hero 1041
    kFaultyMaterials = 9411, // upgrade: hero 1041, a non-numeric entry, kind 5, a short entry
    kSixSlots = 1061, // a sample row: 2001, 2011, 2002, 2012, 2003, 2013; upgrade: hero 1041 and 5 of 2201
};

// An equipment row of the test program: a blue sword with its own get paths.
inline std::string equipRow(int id, const char* sources)
{
    return std::to_string(id) + "\t测试剑\t1\t3\t0\t1000\t0\t0\t0\t1000\t1002\t100\t10\t12002\t2002\t22002\t测试\t" +
           sources;
}

// A weapon of the test program activating those heroes.
inline std::string activatingRow(int id, const char* heroes)
{
    return std::to_string(id) + "\t激活剑\t1\t3\t0\t1000\t0\t0\t0\t1000\t" + heroes +
           "\t100\t10\t12002\t2002\t22002\t激活\t1_101";
}

inline std::vector<std::pair<std::string, std::vector<std::string>>> extraRows()
{
    const char* six = "2001:2011:2002:2012:2003:2013";
    std::vector<std::string> heroes;
    for (const HeroRow& r : std::initializer_list<HeroRow>{
             {kQuality0, 0, 190, "2001:2011:0:0:0:0", "4", 43},
             {kQuality6, 6, 191, "2001:2011:0:0:0:0", "4", 43},
             {kFiveSlots, 3, 192, "2001:2011:2002:2012:2003", "4", 43},
             {kBadTexts, 3, 193, "2001:x1:2002", "1:zz", 43},
             {kOwnMaterial, 3, 194, six, "4", 43},
             {kBadMaterials, 3, 195, six, "4", 43},
             {kNoUpgradeRow, 3, 196, six, "4", 43},
             {kNoVoiceRow, 3, 197, "2001:2011:0:0:0:0", "4", 999},
             {9989, 2, 189, "2001:2011:0:0:0:0", "4", 43},
             // The quality upgrade: a need of two met by one card, and faulty materials.
             {kNeedsTwo, 3, 198, six, "4", 43},
             {kFaultyMaterials, 3, 199, six, "4", 43},
             {10000, 2, 200, "2001:2011:0:0:0:0", "4", 43}})
        heroes.push_back(heroRowText(r));
    return {{"heroInfo.txt", heroes},
            {"heroupgrate.txt",
             {"9400\t1021\t1_9400_1:2_2201_1\t5000", "9401\t1021\t1_1041_1:2_2201\t5000",
              "9410\t1021\t1_1041_2\t5000", "9411\t1021\t1_1041_1:2_x_1:5_2201_1:2_2201\t100"}},
            // The equipment screen's formulas of one to five entries, one with malformed
            // entries, and items with malformed get paths (EquipNewTest).
            {"item.txt",
             {equipRow(7001, "1_101"), equipRow(7002, "1_101"), equipRow(7003, "1_101"), equipRow(7004, "1_101"),
              equipRow(7005, "1_101"), equipRow(7006, "1_101"), equipRow(7007, "5:1_106:x_1:9999"),
              // The hero detail screen's items: activated hero lists with zeros, a piece
              // that is no number and a hero without a row.
              activatingRow(7101, "0:1001"), activatingRow(7102, "1001:x:9876:0"), activatingRow(7103, ""),
              "7030\t测试符文\t110\t1\t0\t120\t0\t50\t0\t0\t\t0\t0\t12101\t2101\t22101\t测试\t",
              "7031\t空符文\t110\t1\t0\t0\t0\t0\t0\t0\t\t0\t0\t12101\t2101\t22101\t测试\t",
              // The rune result: flat attack 100 alone, and all four attributes.
              "7040\t百攻符文\t110\t3\t0\t100\t0\t0\t0\t0\t\t0\t0\t12101\t2101\t22101\t测试\t",
              "7041\t全能符文\t110\t5\t0\t100\t80\t25\t30\t0\t\t0\t0\t12102\t2102\t22102\t测试\t"}},
            {"equipmix.txt",
             {"701\t7001\t2_3101_1\t", "702\t7002\t2_3101_1:2_3102_1\t",
              "703\t7003\t2_3101_1:2_3102_1:2_3103_1\t", "704\t7004\t2_3101_1:2_3102_1:2_3103_1:2_3104_1\t",
              "705\t7005\t2_3101_1:2_3102_1:2_3103_1:2_3104_1:2_2211_1\t",
              "706\t7006\t2_3101_1:3_2001:2_x_1:2_3104_1\t"}}};
}

inline msg::heroinfo hero(uint64_t thisid, uint32_t baseid, uint32_t level = 1, uint32_t star = 0,
                          uint32_t soul = 0)
{
    msg::heroinfo h;
    h.set_qwthisid(thisid);
    h.set_dwbaseid(baseid);
    h.set_level(level);
    h.set_star(star);
    h.set_soullevel(soul);
    return h;
}

inline msg::iteminfo item(uint64_t thisid, uint32_t baseid, uint32_t type, uint32_t num = 1, uint64_t heroid = 0)
{
    msg::iteminfo i;
    i.set_qwthisid(thisid);
    i.set_dwbaseid(baseid);
    i.set_type(type);
    i.set_level(1);
    i.set_num(num);
    i.set_heroid(heroid);
    return i;
}

class HeroFixture : public maintest::MainScreenTest {
protected:
    explicit HeroFixture(float height = 960, cocos2d::CCEGLViewProtocol* view = nullptr)
        : MainScreenTest(height, view)
    {
    }

    void TearDown() override
    {
        BGMManager::setEffectPlayer(nullptr);
        BGMManager::setEffectListener(nullptr);
        MainScreenTest::TearDown();
    }

    static void addHeroes(std::initializer_list<msg::heroinfo> heroes)
    {
        for (const msg::heroinfo& h : heroes)
            MainCharacter::instance()->add_card(h);
    }
    static void lineUp(const std::vector<uint64_t>& ids) { MainCharacter::instance()->set_battlecards(ids); }

    // Worn equipment: each (item id, base id, slot) as an item of the bag worn by the hero.
    static void wear(uint64_t heroId, std::initializer_list<std::tuple<uint64_t, uint32_t, uint16_t>> pieces)
    {
        MainCharacter* me = MainCharacter::instance();
        for (const auto& p : pieces) {
            me->add_item(item(std::get<0>(p), std::get<1>(p), 1));
            me->set_item_to_hero(heroId, std::get<0>(p), std::get<2>(p));
        }
    }

    static UIComponentPara* para(int i = 0, bool b = false, uint64_t u = 0)
    {
        UIComponentPara* p = new UIComponentPara();
        p->setIntParam(i);
        p->setBoolParam(b);
        p->setUInt64Param(u);
        return p;
    }

    HeroComponent* showHero(UIComponentPara* p = nullptr)
    {
        ui()->show("ui_hero", 0, p, true);
        scene->step(2);
        return screen<HeroComponent>("ui_hero");
    }

    // A touch at a point of the layout (its own space), as the window would place it.
    static cocos2d::CCTouch* touchAt(cocos2d::CCNode* layout, cocos2d::CCPoint point)
    {
        static cocos2d::CCTouch touch;
        const cocos2d::CCPoint world = layout->convertToWorldSpace(point);
        const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
        touch.setTouchInfo(1, world.x, win.height - world.y);
        return &touch;
    }

    // A tap on a named element, off the hero picture: the screen's raw begin and end, then
    // the element's end.
    template <class Screen>
    static void tap(Screen* s, zuz1000::INS_UISprite* element)
    {
        cocos2d::CCTouch touch;
        touch.setTouchInfo(1, 1, 1);
        s->onTouchBeginCompoment(&touch, nullptr);
        s->onTouchEndCompoment(&touch, nullptr);
        s->onTouchEndCompoment(element, &touch, nullptr);
    }
    // A real tap at the middle of the first element of that name under the screen, through the
    // engine's touch walk (after the screen's scale-in): a button in a touchable group reports
    // both.
    void tapReal(cocos2d::CCNode* screen, const std::string& name)
    {
        scene->step(30);
        cocos2d::CCNode* node = nodeNamed(screen, name);
        ASSERT_NE(nullptr, node) << name;
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
    }
    static cocos2d::CCNode* nodeNamed(cocos2d::CCNode* n, const std::string& name)
    {
        auto* w = dynamic_cast<zuz1000::INS_UISprite*>(n);
        if (w && w->getUIName() == name)
            return n;
        cocos2d::CCArray* kids = n->getChildren();
        for (unsigned i = 0; kids && i < kids->count(); ++i)
            if (cocos2d::CCNode* found = nodeNamed(static_cast<cocos2d::CCNode*>(kids->objectAtIndex(i)), name))
                return found;
        return nullptr;
    }
    // A stand-in element of that name.
    static zuz1000::INS_UIContainer* named(const std::string& name)
    {
        zuz1000::INS_UIContainer* e = zuz1000::INS_UIContainer::create();
        e->setUIName(name);
        return e;
    }

    // The texts of the floating reminders shown so far.
    static std::vector<std::string> toastTexts()
    {
        std::vector<std::string> out;
        cocos2d::CCNode* layer = toasts();
        if (layer == nullptr || layer->getChildren() == nullptr)
            return out;
        cocos2d::CCObject* child = nullptr;
        CCARRAY_FOREACH(layer->getChildren(), child)
        {
            if (ScrollMessage* m = dynamic_cast<ScrollMessage*>(child))
                out.push_back(m->getMessage());
        }
        return out;
    }
    static std::string reminderText(int id)
    {
        auto it = config::remindstring().string.find(Dod::VarType(id));
        return it != config::remindstring().string.end() ? it->second.detail.getString() : std::string();
    }
    static void clearToasts() { toasts()->removeAllChildren(); }

    // The parameter a stand-in screen was last shown with, or null.
    static UIComponentPara* paraOf(const char* name)
    {
        UICompoment* s = ui()->getUICompomentPtrByName(name);
        return s ? s->getComponentParam() : nullptr;
    }
};

} // namespace herotest

#endif
