/*
 * Computes the player's VIP progress and fills a level's reward icons for the recharge screens.
 * vipProgress gathers the level, charge total and table rows, then hands them to progressOf, which
 * reads no game state. fillRewardIcons parses the level's reward text into icon data, and
 * readAmount is the number parser used for both rewards and typed amounts.
 */
#include "ChargeRules.h"

#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "Table_Template.h"

USING_NS_CC;
using namespace zuz1000;

namespace chargerules {

VipProgress progressOf(int level, uint64_t chargeNum, int levels, const Table_vip* nextRow)
{
    VipProgress p;
    p.level = level;
    p.next = level + 1;
    // Levels are counted by table rows: with 10 rows, level 9 has next 10 and is the top.
    if (p.next >= levels) {
        p.top = true;
        return p;
    }
    // Only the low 32 bits of the total count; a total of 30 gives have 300.
    p.have = int64_t(uint32_t(chargeNum)) * 10;
    p.need = nextRow != nullptr ? nextRow->rechargeNeeded : 0;
    // Without a threshold the bar is full rather than divided by 0.
    p.fill = p.need != 0 ? float(double(p.have) / double(p.need)) : 1.0f;
    return p;
}

VipProgress vipProgress()
{
    MainCharacter* me = MainCharacter::instance();
    Table_Manager* tables = Table_Manager::sharedDirector();
    const int level = me->getCurrentVipLevel();
    const int levels = int(tables->getTable_vipList().size());
    const Table_vip* next = tables->getTable_vip(level + 1);
    // The missing row is only logged; progressOf then gives need 0 and a full bar.
    if (next == nullptr && level + 1 < levels)
        CCLog("[chargerules::vipProgress]no VIP row for level %d; the bar shows full", level + 1);
    return progressOf(level, me->getChargeInfo().charge_num(), levels, next);
}

std::string missingText(const VipProgress& p)
{
    // With have 300, need 1000 and next 2, the numbers shown are 700 and 2.
    return "再充" + std::to_string(p.need - p.have) + "钻得VIP" + std::to_string(p.next);
}

void fillRewardIcons(unsigned int level, CCArray* icons, IMG_SIZE_TYPE size, const char* who)
{
    const Table_vip* row = Table_Manager::sharedDirector()->getTable_vip(int(level));
    if (row == nullptr) {
        CCLog("[%s]no VIP row for level %u; rewards left as they were", who, level);
        return;
    }
    // Every piece counts, so an empty list is one empty entry.
    std::vector<std::string> entries = kavtables::splitTexts(row->rewards, ":");
    if (entries.empty())
        entries.push_back(std::string());
    const unsigned int count = icons != nullptr ? icons->count() : 0;
    // The count is checked before any icon changes, so too many entries leave every icon as it
    // was.
    if (entries.size() > count) {
        CCLog("[%s]VIP level %u: %u rewards for %u icons; none shown", who, level, unsigned(entries.size()), count);
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string> fields = kavtables::splitTexts(entries[i], "_");
        if (fields.size() < 3) {
            CCLog("[%s]VIP level %u: reward \"%s\" is not kind_id_count; its icon left empty", who, level,
                  entries[i].c_str());
            continue;
        }
        // An element that is not a container is skipped and keeps its old data.
        INS_UIContainer* icon = dynamic_cast<INS_UIContainer*>(icons->objectAtIndex(unsigned(i)));
        if (icon == nullptr)
            continue;
        // Fields past the third are ignored and a non-numeric field reads as 0; "1_2005_3" gives
        // kind 1, id 2005 and count 3.
        const int kind = readAmount(fields[0]);
        const int id = readAmount(fields[1]);
        const int num = readAmount(fields[2]);
        icon->setUIIntData(kind);
        icon->setUIUInt32Data(uint32_t(id));
        icon->setVisible(true);
        UIDataManager::instance()->fillLoadContainer(icon, kind, id, num, size);
    }
}

int readAmount(const std::string& text)
{
    // The flag handed to cellToInt is not read afterwards.
    bool clean = true;
    return kavtables::cellToInt(text, clean);
}

} // namespace chargerules
