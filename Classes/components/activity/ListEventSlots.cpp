/*
 * Implements the slot helpers. fillSlot runs drawSlot and then keepTip, so the icon and the tip
 * data stay together. readRewards splits the text on ";" and turns it into at most three triples.
 * An entry that parseRewardItem rejects is logged and becomes a zero triple, so the entries after
 * it keep their positions.
 */
#include "ListEventSlots.h"

#include "INS_UIContainer.h"
#include "ItemManager.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"

namespace listevent {

void fillSlot(zuz1000::INS_UIContainer* slot, int kind, int id, int count)
{
    drawSlot(slot, kind, id, count);
    keepTip(slot, kind, id);
}

void drawSlot(zuz1000::INS_UIContainer* slot, int kind, int id, int count)
{
    // A kind or id of 0 leaves whatever icon the container already showed.
    if (slot && kind != 0 && id != 0)
        UIDataManager::instance()->fillLoadContainer(slot, kind, id, count, IMG_SIZE_SMALL);
}

void keepTip(zuz1000::INS_UIContainer* slot, int kind, int id)
{
    if (!slot)
        return;
    // Kind 1 must exist in the hero table, and any other kind needs a nonzero id known to
    // ItemManager. A known item of kind 3 is stored as 2.
    const bool known = kind == 1 ? Table_Manager::sharedDirector()->getTable_heroInfo(id) != nullptr
                                 : id != 0 && ItemManager::getbase(uint32_t(id)) != nullptr;
    slot->setUIIntData(known ? (kind == 1 ? 1 : 2) : 0);
    slot->setUIUInt32Data(known ? uint32_t(id) : 0);
}

std::vector<Triple> readRewards(const std::string& text, const char* who)
{
    std::vector<Triple> out;
    const std::vector<std::string> entries = kavtables::splitTexts(text, ";");
    for (const std::string& entry : entries) {
        // This check runs before parsing, so a fourth entry logs once and ends the loop.
        if (out.size() == 3) {
            cocos2d::CCLog("[%s]reward \"%s\" has more than three entries; three are drawn", who, text.c_str());
            break;
        }
        kavtables::RewardItem item;
        if (!kavtables::parseRewardItem(entry, item)) {
            cocos2d::CCLog("[%s]reward entry \"%s\" is not kind_id_count", who, entry.c_str());
            out.push_back(Triple());
            continue;
        }
        Triple t;
        t.kind = item.type;
        t.id = item.id;
        t.count = item.count;
        out.push_back(t);
    }
    return out;
}

} // namespace listevent
