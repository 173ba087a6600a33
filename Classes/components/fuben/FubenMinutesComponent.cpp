/*
 * Shows the race offer. onShow takes the stage id, the rival name and the single reward item from
 * a RewardBoxParam. update reads the stage's five race parameters, derives the time limit, stores
 * it as the campaign's race time and renders the offer as markup in a CCMediaText laid over the
 * hidden tips label. Accepting hides the offer and enters the stage; closing hides it and sets the
 * player back to normal status. update relies on the stage id and item that onShow stored.
 */
#include "FubenMinutesComponent.h"

#include <cstdlib>

#include "CCMediaText.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "RewardBoxParam.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_minutes.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char kName[] = "ui_minutes";
const char kHighlight[] = "<text color=\"255,254,156,2\" style=\"0\">";
const char kPlain[] = "<text color=\"255,255,255,255\" style=\"0\">";

// A function-local static shared by every instance. It starts empty, so update falls back to
// std::rand until setRandomSource installs a function.
std::function<int()>& randomSource()
{
    static std::function<int()> source;
    return source;
}

// Exactly five decimal integers joined by ":"; false otherwise.
bool raceParams(const std::string& column, int (&out)[5])
{
    size_t start = 0;
    int n = 0;
    for (;;) {
        const size_t colon = column.find(':', start);
        const std::string piece = column.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Checked before parsing, so a sixth piece fails instead of writing past out. Fewer than
        // five pieces fail at the end, and an empty piece as in "1::2:3:4" fails at once.
        if (n == 5)
            return false;
        char* end = nullptr;
        const long v = std::strtol(piece.c_str(), &end, 10);
        if (piece.empty() || *end != '\0')
            return false;
        out[n++] = int(v);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return n == 5;
}

} // namespace

void FubenMinutesComponent::setRandomSource(std::function<int()> source)
{
    randomSource() = std::move(source);
}

uint32_t FubenMinutesComponent::raceSeconds(int base, int easedLevel, int level, int r)
{
    // Players at or above the eased level get the base time unchanged.
    if (level >= easedLevel)
        return uint32_t(base);
    // Example: base 60, eased level 30, level 25 and r 96 give f = 0.5, g = 90 and t = 86.4,
    // truncated to 86. With r 100 the result is exactly 90.
    const float f = float(easedLevel - level) / 10.0f;
    const float g = float(base) * (1.0f + f);
    const float t = float(r) / 100.0f * g;
    return uint32_t(t);
}

std::string FubenMinutesComponent::offerMarkup(const std::string& rival, uint32_t seconds,
                                               const std::string& itemName, uint32_t count)
{
    std::string m;
    // Each run wraps its text in an opening color tag and "</text>". The rival, the seconds and
    // the item with its count get the highlight color.
    auto run = [&m](const char* tag, const std::string& text) { m += tag + text + "</text>"; };
    run(kHighlight, CCMediaText::escapeText(rival));
    run(kPlain, "仅用");
    run(kHighlight, std::to_string(seconds));
    run(kPlain, "秒3星通过本副本, 快过他即可获得");
    run(kHighlight, itemName + "×" + std::to_string(count));
    run(kPlain, ", 跳过将无法获得奖励。");
    return m;
}

FubenMinutesComponent::~FubenMinutesComponent()
{
    // The layout's assets are disposed of together with the component.
    UI_minutes::disposeUIAssets();
}

void FubenMinutesComponent::onCreationComplete()
{
    m_layout = UI_minutes::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // The media text takes the tips label's size and position, and the label is hidden, so the
    // markup shows in its place. Without the label the text is zero-sized at the origin.
    INS_Label* tips = m_layout->getTxt_itemtips();
    m_offerText = CCMediaText::create(tips ? tips->getContentSize() : CCSizeZero, 0);
    if (tips)
        m_offerText->setPosition(tips->getPosition());
    m_offerText->setDefaultFont("黑体", 24, 0xFFFFFFFFu);
    m_layout->addChild(m_offerText);
    if (tips)
        tips->setVisible(false);
}

void FubenMinutesComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    if (!para)
        return;
    RewardBoxParam* offer = dynamic_cast<RewardBoxParam*>(para);
    if (!offer) {
        // Only the stage list opens the offer, with a reward parameter; anything else carries none.
        CCLog("[FubenMinutesComponent::onShow]the show parameter is no reward parameter: ignored");
        return;
    }
    // The stage id and rival name are taken before the reward is checked, so a reward of the wrong
    // size still updates them.
    m_stageId = offer->getIntParam();
    m_rivalName = offer->getStringParam();
    const msg::reward_data& reward = offer->get_reward_data();
    if (reward.comm_list_size() == 1)
        m_offerItem.CopyFrom(reward.comm_list(0));
    else
        CCLog("[FubenMinutesComponent::onShow]the entry's reward holds %d items, not one: the offer keeps its item",
              reward.comm_list_size());
}

void FubenMinutesComponent::update()
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    // A missing row or malformed parameters return before setRaceTime, so the campaign keeps
    // whatever race time it held.
    const Table_questMapConfig* row = tables->getTable_questMapConfig(m_stageId);
    if (!row) {
        CCLog("[FubenMinutesComponent::update]stage %d has no row: nothing is shown", m_stageId);
        return;
    }
    int values[5];
    if (!raceParams(row->raceReward, values)) {
        CCLog("[FubenMinutesComponent::update]stage %d: race parameters \"%s\" are not five numbers", m_stageId,
              row->raceReward.c_str());
        return;
    }
    if (m_layout)
        UIDataManager::instance()->fillLoadContainer(m_layout->getItem(), int(m_offerItem.itemtype()),
                                                     int(m_offerItem.itemid()), int(m_offerItem.itemnum()),
                                                     IMG_SIZE_MIDDLE);
    std::string itemName;
    // Item type 1 names a hero and any other type an item. A missing record leaves the name empty.
    if (m_offerItem.itemtype() == 1) {
        if (const Table_heroInfo* hero = tables->getTable_heroInfo(int(m_offerItem.itemid())))
            itemName = hero->name;
    } else if (const Table_item* item = tables->getTable_item(int(m_offerItem.itemid()))) {
        itemName = item->name;
    }
    // The third parameter is the base in seconds and the fourth the eased level.
    uint32_t seconds = uint32_t(values[2]);
    const int level = int(MainCharacter::instance()->getPlayerBaseInfo()->getLevel());
    if (level < values[3]) {
        // r lands in 96..105, since the draw is taken modulo 10 as unsigned and even a negative
        // draw gives 0..9.
        const int draw = randomSource() ? randomSource()() : std::rand();
        seconds = raceSeconds(values[2], values[3], level, 96 + int(unsigned(draw) % 10u));
    }
    FubenManager::instance()->setRaceTime(int32_t(seconds));
    m_markup = offerMarkup(m_rivalName, seconds, itemName, m_offerItem.itemnum());
    if (m_offerText) {
        // The old paragraphs are removed first, so a second update does not stack a second offer.
        m_offerText->removeAllParagraph();
        m_offerText->pareseScript(m_markup);
    }
}

void FubenMinutesComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_ok") {
        // The offer is hidden before entry; with a stage id of 0 it is only hidden.
        UIManager::sharedDirector()->hide(kName);
        if (m_stageId != 0)
            FubenManager::instance()->enterFuben(uint32_t(m_stageId));
    } else if (name == "btn_close") {
        UIManager::sharedDirector()->hide(kName);
        // An offer closed unaccepted frees the player; the race time stays until an entry clears it.
        MainCharacter::instance()->setUserStatus(USER_STATUS_NORMAL);
    }
}
