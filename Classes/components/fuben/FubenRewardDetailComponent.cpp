/*
 * Shows the rewards a stage can give in a bar of four slots. onShow takes the stage id from the
 * component parameter, and update redraws through setUIData. setUIData reads the stage's
 * rewardPreview from the questMapConfig table, splits it on '_' into "kind:id" entries and hands
 * each one to setLoderData, which fills one slot. The slot width measured at creation sets how far
 * the bar shifts to centre odd counts.
 */
#include "FubenRewardDetailComponent.h"

#include <cstdlib>
#include <vector>

#include "INS_UIWidgets.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_fuben_rewarddetail.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char kName[] = "ui_fuben_reward_detail";

// Always yields at least one piece, with empty pieces for adjacent or trailing separators: "a__b"
// gives "a", "", "b", and "a_" gives "a", "".
std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

// Succeeds only when all of the text is a base-10 number: "12" gives 12, while "" and "12a" fail
// and leave value unchanged.
bool readInt(const std::string& text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        return false;
    value = int(v);
    return true;
}

} // namespace

FubenRewardDetailComponent::~FubenRewardDetailComponent()
{
    UI_fuben_rewarddetail::disposeUIAssets();
}

void FubenRewardDetailComponent::onCreationComplete()
{
    m_layout = UI_fuben_rewarddetail::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // The bar holds four slots, so each one is a quarter of its width.
    if (CCNode* bar = m_layout->getMc_rewardbar())
        m_slotWidth = int(bar->getContentSize().width * 0.25f);
}

void FubenRewardDetailComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam())
        m_stageId = para->getUInt32Param();
}

void FubenRewardDetailComponent::update()
{
    setUIData();
}

void FubenRewardDetailComponent::setUIData()
{
    UI_fuben_rewarddetail_mc_rewardbar* bar = m_layout ? m_layout->getMc_rewardbar() : nullptr;
    if (!bar)
        return;
    // Every slot is hidden first so none keeps a reward from the stage shown before; setLoderData
    // shows only the slots it fills.
    INS_UIContainer* slots[4] = {bar->getMc_item_0(), bar->getMc_item_1(), bar->getMc_item_2(), bar->getMc_item_3()};
    for (INS_UIContainer* s : slots) {
        if (s)
            s->setVisible(false);
    }
    const Table_questMapConfig* row = Table_Manager::sharedDirector()->getTable_questMapConfig(int(m_stageId));
    if (!row) {
        CCLog("[FubenRewardDetailComponent::setUIData]stage %u has no row", m_stageId);
        return;
    }
    std::vector<std::string> entries;
    if (!row->rewardPreview.empty())
        entries = split(row->rewardPreview, '_');
    const float half = float(m_slotWidth) * 0.5f;
    // With a 400-wide bar (slot 100), one reward goes in slot 1 and the bar moves 50 right, so its
    // centre lands on 200; three rewards fill slots 0 to 2 and also move 50; two or four fill
    // whole halves and stay at 0. An empty rewardPreview gives no entries, and five or more show
    // nothing.
    switch (entries.size()) {
    case 1:
        setLoderData(slots[1], entries[0]);
        bar->setPositionX(half);
        break;
    case 2:
        setLoderData(slots[1], entries[0]);
        setLoderData(slots[2], entries[1]);
        bar->setPositionX(0);
        break;
    case 3:
    case 4:
        for (size_t i = 0; i < entries.size(); ++i)
            setLoderData(slots[i], entries[i]);
        bar->setPositionX(entries.size() == 3 ? half : 0.0f);
        break;
    default:
        CCLog("[FubenRewardDetailComponent::setUIData]stage %u lists %zu rewards: none shown", m_stageId,
              entries.size());
        break;
    }
}

void FubenRewardDetailComponent::setLoderData(INS_UIContainer* slot, std::string entry)
{
    const std::vector<std::string> fields = split(entry, ':');
    int kind = 0;
    int id = 0;
    // An entry must be exactly two integer fields, such as "3:1001"; anything else, or a null
    // slot, leaves the slot hidden and is logged.
    if (!slot || fields.size() != 2 || !readInt(fields[0], kind) || !readInt(fields[1], id)) {
        CCLog("[FubenRewardDetailComponent::setLoderData]reward \"%s\" is not a kind and an id", entry.c_str());
        return;
    }
    slot->setVisible(true);
    if (kind == 5 && id == 999)
        kind = 3;
    UIDataManager::instance()->fillLoadContainer(slot, kind, id, 0, IMG_SIZE_SMALL);
}

void FubenRewardDetailComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && element->getUIName() == "btn_close")
        UIManager::sharedDirector()->hide(kName);
}
