/*
 * Turns reward messages and table rows into what the UI shows. A reward_data becomes either
 * floating toast texts or the many-item card screen. The player-name and battle-preload tables
 * give random picks. Small popups open through UIManager with a UIComponentPara. The random picks
 * share four counts that countNames and countPreload fill from the tables on first use and then
 * reuse. A row lookup that returns null is skipped, so a reward naming an unknown id just loses
 * that line.
 */
#include "UIDataManager.h"

#include <cstdlib>

#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "message.pb.h"
#include "showCardComponentPara.h"

UIDataManager::UIDataManager() {}

// Materials and equipment both resolve through the item table via the items lambda, so an
// equipment id missing there gives no text. Example: one hero, gold 50 and exp 0 yield two texts,
// the hero's line then the gold line.
std::vector<std::string> UIDataManager::rewardTipTexts(const msg::reward_data& reward)
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    std::vector<std::string> texts;
    for (const msg::reward_hero& hero : reward.hero_list())
        if (Table_heroInfo* row = tables->getTable_heroInfo((int)hero.baseid()))
            texts.push_back(row->name + " × 1");
    auto items = [&](unsigned int id) {
        if (Table_item* row = tables->getTable_item((int)id))
            texts.push_back(row->name + " × 1");
    };
    for (const msg::reward_material& m : reward.material_list())
        items(m.baseid());
    for (const msg::reward_equip& e : reward.equip_list())
        items(e.baseid());
    if (reward.gold())
        texts.push_back("金币 + " + std::to_string(reward.gold()));
    if (reward.crystal())
        texts.push_back("钻石 + " + std::to_string(reward.crystal()));
    if (reward.exp())
        texts.push_back("经验 + " + std::to_string(reward.exp()));
    return texts;
}

void UIDataManager::countNames()
{
    // The counts are kept once both are nonzero; if either part never occurs in the table, both
    // are counted again on every call.
    if (m_firstNameCount != 0 && m_secondNameCount != 0)
        return;
    m_firstNameCount = m_secondNameCount = 0;
    for (Table_playername* row : Table_Manager::sharedDirector()->getTable_playernameList()) {
        // A row adds to one count, both or neither, by which of its parts are non-empty.
        m_firstNameCount += !row->firstPart.empty();
        m_secondNameCount += !row->secondPart.empty();
    }
}

std::string UIDataManager::getRandomUserName()
{
    countNames();
    Table_Manager* tables = Table_Manager::sharedDirector();
    std::string name;
    // rand() % count + 1 draws an id from 1 to count: with 5 first parts the id lies in 1..5, so
    // those ids are taken to be the first-part rows. A missing row leaves that half out of the
    // name.
    if (m_firstNameCount > 0)
        if (Table_playername* row = tables->getTable_playername(rand() % m_firstNameCount + 1))
            name += row->firstPart;
    if (m_secondNameCount > 0)
        if (Table_playername* row = tables->getTable_playername(rand() % m_secondNameCount + 1))
            name += row->secondPart;
    return name;
}

void UIDataManager::countPreload()
{
    // Same caching rule as countNames: a count of zero makes every call scan the table again.
    if (m_preloadHeroCount != 0 && m_preloadTipCount != 0)
        return;
    m_preloadHeroCount = m_preloadTipCount = 0;
    for (Table_battlePreload* row : Table_Manager::sharedDirector()->getTable_battlePreloadList()) {
        m_preloadHeroCount += row->kind == 1;
        m_preloadTipCount += row->kind == 2;
    }
}

int UIDataManager::getPreBattleRandomHero()
{
    countPreload();
    // With no hero rows there is nothing to draw from, and the modulo below would divide by zero.
    if (m_preloadHeroCount <= 0)
        return 0;
    Table_battlePreload* row = Table_Manager::sharedDirector()->getTable_battlePreload(rand() % m_preloadHeroCount + 1);
    // The row's content holds the hero id as text; atoi gives 0 for text that is not a number.
    return row ? atoi(row->content.c_str()) : 0;
}

std::string UIDataManager::getPreBattleRandomTip()
{
    countPreload();
    // Tip ids are offset past the hero rows: with 3 hero rows and 4 tips, the id drawn below lies
    // in 4 to 7.
    if (m_preloadTipCount <= 0)
        return "";
    // The tips follow the hero rows.
    Table_battlePreload* row =
        Table_Manager::sharedDirector()->getTable_battlePreload(m_preloadHeroCount + rand() % m_preloadTipCount + 1);
    return row ? row->content : "";
}

void UIDataManager::showAllTips()
{
    ScrollMessageManager::sharedDirector()->showAll();
}

void UIDataManager::showRewardDataTips(msg::reward_data* reward)
{
    if (!reward)
        return;
    ScrollMessageManager* toasts = ScrollMessageManager::sharedDirector();
    // Every text is queued in rewardTipTexts order before startQueue, so the whole reward plays as
    // one sequence.
    for (const std::string& text : rewardTipTexts(*reward))
        toasts->addMessage(text);
    toasts->startQueue();
}

void UIDataManager::showRewardDataManyItem(msg::reward_data* reward)
{
    if (!reward)
        return;
    // The para goes to UIManager::show only when it holds cards; with none it is released here, so
    // a reward of only coins or experience opens no screen.
    showCardComponentPara* para = new showCardComponentPara();
    auto add = [para](int kind, unsigned int id) {
        showCardInfo card;
        card.kind = kind;
        card.id = id;
        para->addCard(card);
    };
    for (const msg::reward_hero& h : reward->hero_list())
        add(1, h.baseid());
    for (const msg::reward_material& m : reward->material_list())
        add(4, m.baseid());
    for (const msg::reward_equip& e : reward->equip_list())
        add(3, e.baseid());
    // Experience has no card, so it goes to the toasts; the queue starts only after the screen is
    // shown.
    const bool expText = reward->exp() != 0;
    if (expText)
        ScrollMessageManager::sharedDirector()->addMessage("经验 + " + std::to_string(reward->exp()));
    if (para->getCards().empty())
        para->release();
    else
        UIManager::sharedDirector()->show("ui_manyitem", 100, para, false);
    if (expText)
        ScrollMessageManager::sharedDirector()->startQueue();
}

void UIDataManager::showNeedAlter(int kind)
{
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(kind);
    UIManager::sharedDirector()->show("ui_needalter", 500, para, true);
}

void UIDataManager::showIconTips(int type, int id)
{
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(type);
    // The signed id is widened through long long, so a negative id keeps its sign bits in the
    // 64-bit param.
    para->setUInt64Param((unsigned long long)(long long)id);
    UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
}
