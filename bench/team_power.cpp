// The line-up's power as the player bar asks for it on every base-value change:
// six heroes, each wearing six items and six runes, against the table look-ups
// the same work needs, done alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/packbuilder/KavPackWriter.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "config.h"
#include "propertymanager.h"

namespace {

const uint32_t kHeroes[6] = {1001, 1011, 1021, 1031, 1041, 1051};
const uint32_t kItems[6] = {2001, 2011, 2002, 2012, 2003, 2013};
const uint32_t kRunes[2] = {2101, 2102};

void loadSampleTables()
{
    const std::string folder =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "tools/packbuilder/tables").string();
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() != ".txt")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        entries.emplace_back(e.path().filename().string(), text.str());
    }
    std::vector<unsigned char> pack;
    kavpack::compressPack(kavpack::joinEntries(entries), pack);
    Table_Manager::sharedDirector()->loadPackBytes(pack.data(), pack.size());
}

// Six heroes of level 10, star 2, soul 1, each wearing six items of level 5
// and six runes of star 2, all in the line-up.
void buildPlayer()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    loadSampleTables();
    config::massiveconfig().herosoul.fightnum = Dod::VarType(15);
    MainCharacter* me = MainCharacter::instance();
    std::vector<uint64_t> lineUp;
    uint64_t next = 1000;
    for (int h = 0; h < 6; ++h) {
        msg::heroinfo hero;
        hero.set_qwthisid(h + 1);
        hero.set_dwbaseid(kHeroes[h]);
        hero.set_level(10);
        hero.set_star(2);
        hero.set_soullevel(1);
        hero.set_developlevel(1);
        for (int slot = 1; slot <= 6; ++slot) {
            msg::iteminfo item;
            item.set_qwthisid(++next);
            item.set_dwbaseid(kItems[slot - 1]);
            item.set_level(5);
            item.set_heroid(hero.qwthisid());
            me->add_item(item);
            msg::Equip* e = hero.add_equip();
            e->set_thisid(item.qwthisid());
            e->set_baseid(item.dwbaseid());
            e->set_level(slot);

            msg::iteminfo rune;
            rune.set_qwthisid(++next);
            rune.set_dwbaseid(kRunes[slot % 2]);
            rune.set_type(110);
            rune.set_star(2);
            me->add_prop(rune);
            hero.add_fuwen()->set_thisid(rune.qwthisid());
        }
        me->add_card(hero);
        lineUp.push_back(hero.qwthisid());
    }
    me->set_battlecards(lineUp);
}

void BM_TeamPower(benchmark::State& state)
{
    buildPlayer();
    propertymanager* pm = propertymanager::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(pm->getTeamPower());
}
BENCHMARK(BM_TeamPower);

// The rows getTeamPower reads, looked up directly: per hero for attack and for
// defence its row, level, quality and soul rows; per rune and per item its
// item row; per item its level row.
void BM_TableLookupsAlone(benchmark::State& state)
{
    buildPlayer();
    const Table_Manager* t = Table_Manager::sharedDirector();
    for (auto _ : state) {
        uintptr_t sum = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (int h = 0; h < 6; ++h) {
                const Table_heroInfo* row = t->getTable_heroInfo(int(kHeroes[h]));
                sum += uintptr_t(row) + uintptr_t(t->getTable_upgrateExp(10)) +
                       uintptr_t(t->getTable_qualityInfo(row->quality)) +
                       uintptr_t(Table_soulupData::find(row->quality, 1, t));
                for (int slot = 1; slot <= 6; ++slot) {
                    sum += uintptr_t(t->getTable_item(int(kRunes[slot % 2])));
                    sum += uintptr_t(t->getTable_item(int(kItems[slot - 1])));
                    sum += uintptr_t(t->getTable_equipment_upgrateExp(5));
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TableLookupsAlone);

} // namespace
