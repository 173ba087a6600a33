/*
 * Drives the star-up screen for one owned hero. update reads the hero id from the component
 * parameter and clears the picked materials. It then draws the hero, fills up to six material
 * slots, and writes the next-star text and coin cost. Slot entries come from the herostar row of
 * the hero's union, one list per current star; getMetialResultByUnionID turns each entry into an
 * owned card and records it in chosenMaterials, so later entries skip that card. The OK touch
 * compares the picks with needCount, checks coins, asks for confirmation when a pick has grade 2
 * or more, and sends the request.
 */
#include "HeroStarComponent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "EffectNodes.h"
#include "HeroCmd.h"
#include "HeroGrowthRules.h"
#include "MainCharacter.h"
#include "ScrollMessageManager.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_herolist_star.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

// Template row of an owned card: the card's base id looked up through propertymanager.
const Table_heroInfo* heroRowOf(uint64_t id)
{
    return propertymanager::instance()->getbase(MainCharacter::instance()->get_card(id).dwbaseid());
}

// The herostar row is keyed by the hero row's lineId, the union id; a null row gives null.
const Table_herostar* starRowOf(const Table_heroInfo* row)
{
    return row ? Table_Manager::sharedDirector()->getTable_herostar(row->lineId) : nullptr;
}

void setText(INS_Label* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

} // namespace

HeroStarComponent::~HeroStarComponent()
{
    UI_herolist_star::disposeUIAssets();
}

void HeroStarComponent::onCreationComplete()
{
    layout = UI_herolist_star::create();
    if (layout)
        addChild(layout);
}

// The reset order matters: chosenMaterials and needCount must be empty before setMaterialData,
// because each slot lookup adds to chosenMaterials and the OK touch compares its size with
// needCount.
void HeroStarComponent::update()
{
    if (UIComponentPara* para = getComponentParam())
        heroId = para->getUInt64Param();
    chosenMaterials.clear();
    needCount = 0;
    setMainHeroData();
    setMaterialData();
    starUpInfo();
}

void HeroStarComponent::setMainHeroData()
{
    HeroCard* card = MainCharacter::instance()->get_cardData(heroId);
    const Table_heroInfo* row = card ? propertymanager::instance()->getbase(card->info.dwbaseid()) : nullptr;
    if (layout && layout->getMc_mainhero() && row)
        UIDataManager::instance()->fillHeroContainer(layout->getMc_mainhero(), card, row, IMG_SIZE_WHOLE, true);
}

void HeroStarComponent::setMaterialData()
{
    INS_UIContainer* material = layout ? layout->getMc_material() : nullptr;
    const msg::heroinfo& hero = MainCharacter::instance()->get_card(heroId);
    const Table_heroInfo* row = heroRowOf(heroId);
    if (!row)
        return;
    const Table_herostar* star = starRowOf(row);
    if (!star) {
        CCLog("[HeroStarComponent] union %d has no star row", row->lineId);
        return;
    }
    // One list per star at ":", its union ids at "_"; a piece that is no number reads as its
    // leading digits, as any list cell does.
    const std::vector<std::string> lists = kavtables::splitTexts(star->materialLines, ":");
    auto slot = [material](int i) {
        return material ? material->getChildContainerByName("mc_eathero_" + std::to_string(i)) : nullptr;
    };
    // The current star indexes the lists: star 0 uses the first, star 2 the third. A star past the
    // last list hides all six slots and leaves needCount at the 0 set by update, so an empty
    // chosenMaterials matches it at OK.
    if (hero.star() >= lists.size()) {
        for (int i = 0; i < 6; ++i)
            if (INS_UIContainer* s = slot(i))
                s->setVisible(false);
        return;
    }
    const std::string& list = lists[hero.star()];
    const std::vector<int> unions = kavtables::splitInts(list, "_");
    // The strict parse only decides whether to log a malformed list; the lenient ids from
    // splitInts still drive the slots.
    std::vector<uint32_t> strict;
    if (!growthrules::splitNumbers(list, '_', strict) && !list.empty())
        CCLog("[HeroStarComponent] union %d: the material list of star %u holds a piece that is no number: \"%s\"",
              row->lineId, hero.star(), list.c_str());
    // More entries than the six slots: the others are never chosen, so OK only reminds.
    if (unions.size() > 6)
        CCLog("[HeroStarComponent] union %d: the material list of star %u names %zu heroes, more than six slots",
              row->lineId, hero.star(), unions.size());
    // needCount counts every entry, also ones the player lacks, so OK only passes when each entry
    // found a usable card.
    needCount = int32_t(unions.size());
    for (int i = 0; i < 6; ++i) {
        INS_UIContainer* s = slot(i);
        if (i >= needCount) {
            if (s)
                s->setVisible(false);
            continue;
        }
        // The lookup runs before the slot null check, so an entry with no slot still reserves its
        // card. Entries resolve in list order: with two entries of one union, the first takes the
        // preferred card and the second the next one.
        const MetialResult result = getMetialResultByUnionID(uint64_t(int64_t(unions[size_t(i)])));
        if (!s)
            continue;
        const Table_heroInfo* shown = propertymanager::instance()->getbase(uint32_t(result.templateId));
        // have is 1 only for an owned card outside the line-up; otherwise the slot still shows the
        // template, or template 0 when no table row has the union.
        UIDataManager::instance()->fillHeroMetialContainer(s, shown, result.have, 1, IMG_SIZE_SMALL);
        s->setVisible(true);
        // The template id kept on the slot is what the slot touch sends to the item tip.
        s->setUIIntData(int(result.templateId));
    }
}

// Scans the bag for cards of the union, skipping the raised hero. The first card not yet chosen
// becomes the candidate, and getPriorThisID weighs it against each later match. A candidate in the
// line-up gives its template but have 0 and is not recorded, so it never counts toward needCount.
HeroStarComponent::MetialResult HeroStarComponent::getMetialResultByUnionID(uint64_t unionId)
{
    MetialResult result;
    MainCharacter* me = MainCharacter::instance();
    uint64_t candidate = 0;
    for (auto& entry : me->bagcards()) {
        // The hero being raised is never its own material.
        if (entry.first == heroId)
            continue;
        const Table_heroInfo* row = propertymanager::instance()->getbase(entry.second.info.dwbaseid());
        if (!row || uint64_t(int64_t(row->lineId)) != unionId)
            continue;
        // While there is no candidate, an already chosen card is passed over; once one exists,
        // getPriorThisID itself rejects a chosen b.
        if (candidate == 0) {
            if (chosenMaterials.count(entry.first) == 0)
                candidate = entry.first;
        } else {
            candidate = getPriorThisID(candidate, entry.first);
        }
    }
    if (candidate != 0) {
        result.templateId = me->get_card(candidate).dwbaseid();
        if (!me->is_battlecard(candidate)) {
            const Table_heroInfo* row = heroRowOf(candidate);
            // The stored grade feeds the high-grade confirmation in onClickWhenMatialIsEnough.
            chosenMaterials[candidate] = row ? row->grade : 0;
            result.cardId = candidate;
            result.have = 1;
        }
        return result;
    }
    // No owned card of the union: show the first table hero with that lineId, leaving have and
    // cardId at 0.
    for (const Table_heroInfo* row : Table_Manager::sharedDirector()->getTable_heroInfoList()) {
        if (row && uint64_t(int64_t(row->lineId)) == unionId) {
            result.templateId = row->id;
            break;
        }
    }
    return result;
}

// Example: a at grade 3 and b at grade 1, both outside the line-up, gives b, the lower step; equal
// grades give a. If only a is in the line-up, b wins whatever the grades; if only b is, a wins;
// with both in it the lower step wins.
uint64_t HeroStarComponent::getPriorThisID(uint64_t a, uint64_t b)
{
    if (chosenMaterials.count(b))
        return a;
    const Table_heroInfo* rowA = heroRowOf(a);
    const Table_heroInfo* rowB = heroRowOf(b);
    const int stepA = rowA ? rowA->grade : 0;
    const int stepB = rowB ? rowB->grade : 0;
    const uint64_t lower = stepA > stepB ? b : a;
    MainCharacter* me = MainCharacter::instance();
    const bool aIn = me->is_battlecard(a);
    const bool bIn = me->is_battlecard(b);
    if (aIn)
        return bIn ? lower : b;
    return bIn ? a : lower;
}

void HeroStarComponent::starUpInfo()
{
    if (!layout)
        return;
    const msg::heroinfo& hero = MainCharacter::instance()->get_card(heroId);
    const Table_heroInfo* row = heroRowOf(heroId);
    if (!row)
        return;
    // maxStar is 10 from the constructor, so a hero at star 10 or above gets the fixed top-star
    // message and empty gain and cost texts.
    if (hero.star() >= uint32_t(maxStar)) {
        setText(layout->getTxt_star(), "您的英雄已经到达最高星级");
        setText(layout->getTxt_info(), "");
        setText(layout->getTxt_gold2(), "");
        return;
    }
    const Table_herostar* star = starRowOf(row);
    if (!star)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "即将升级为%d星英雄", int(hero.star() + 1));
    setText(layout->getTxt_star(), text);
    // Attack and defence rise by the same amount, derived from the current star and the hero's
    // quality.
    const int gain = growthrules::starGain(hero.star(), row->quality);
    std::snprintf(text, sizeof text, "增加%d攻击、%d防御", gain, gain);
    setText(layout->getTxt_info(), text);
    // Same starCost call as onClickWhenMatialIsEnough, so the shown cost is the one checked at OK.
    std::snprintf(text, sizeof text, "需金币 %d", growthrules::starCost(star->coinBase, hero.star(), row->quality));
    setText(layout->getTxt_gold2(), text);
}

// ---- touches ----

void HeroStarComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_back") {
        ui()->show("ui_hero", 0, nullptr, true);
        ui()->hide("ui_heroStar");
    } else if (name == "mc_book") {
        // A tap ends on the buttons too, which sit in these areas: only the areas act, once.
        Cmd::stReqHeroRecordInfo req = Cmd::makeCmd<Cmd::stReqHeroRecordInfo>();
        CmdHandler::instance()->sendcmd(&req, int(sizeof req));
        ui()->hide("ui_heroStar");
        ui()->show("ui_heroList", 12, nullptr, true);
    } else if (name == "mc_ok") {
        // Any entry that found no usable card leaves chosenMaterials smaller than needCount, so
        // the reminder is shown instead.
        if (int32_t(chosenMaterials.size()) == needCount)
            onClickWhenMatialIsEnough();
        else
            ScrollMessageManager::sharedDirector()->showReminder(74);
    } else if (name.find("mc_eathero_") != std::string::npos) {
        // The touched element may be a child of the slot. The loop climbs parents until a name
        // begins with mc_eathero_, whose 11 characters the compare checks. It stops at a parent
        // that is not an INS_UISprite and then falls back to the element.
        INS_UISprite* slot = element;
        // A part of the slot stands for the slot.
        while (slot && slot->getUIName().compare(0, 11, "mc_eathero_") != 0)
            slot = dynamic_cast<INS_UISprite*>(slot->getUIParent());
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(1);
        // The slot's int data is the template id that setMaterialData stored.
        para->setUInt64Param(uint64_t(int64_t((slot ? slot : element)->getUIIntData())));
        ui()->show("ui_itemtips", 499, para, true);
    }
}

void HeroStarComponent::onClickWhenMatialIsEnough()
{
    const msg::heroinfo& hero = MainCharacter::instance()->get_card(heroId);
    const Table_heroInfo* row = heroRowOf(heroId);
    const Table_herostar* star = starRowOf(row);
    if (!star)
        return;
    const int cost = growthrules::starCost(star->coinBase, hero.star(), row->quality);
    // Both sides widen to int64 before comparing; a cost above the money opens the coin alert and
    // nothing is sent.
    if (int64_t(cost) > int64_t(MainCharacter::instance()->getPlayerBaseInfo()->getMoney())) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    // Highest grade among the picks; with no picks it stays 0 and the request goes out without
    // asking.
    int32_t highest = 0;
    for (const auto& chosen : chosenMaterials)
        highest = std::max(highest, chosen.second);
    if (highest < 2) {
        sendStarUpMessage();
        return;
    }
    // A pick of grade 2 or more needs confirmation: the choice box calls sendStarUpMessage on OK.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(29);
    para->setStringparam("英雄升星_材料中含有高阶英雄,确定升星?");
    para->setMessageBoxOnOkHandler(this, callfunc_selector(HeroStarComponent::sendStarUpMessage));
    ui()->showAlert("ui_choisebox", 1000, para);
}

void HeroStarComponent::sendStarUpMessage()
{
    Cmd::stReqHeroUpgradeStar req = Cmd::makeCmd<Cmd::stReqHeroUpgradeStar>();
    req.heroId = heroId;
    // The request holds six ids: picks in ascending card id order, padded with 0. For example,
    // picks 40 and 12 send 12, 40, 0, 0, 0, 0. Any pick past six is dropped.
    size_t i = 0;
    for (const auto& chosen : chosenMaterials) {
        if (i == 6)
            break;
        req.materials[i++] = chosen.first;
    }
    for (; i < 6; ++i)
        req.materials[i] = 0;
    CmdHandler::instance()->sendcmd(&req, int(sizeof req));
}

// ---- result effects ----

void HeroStarComponent::addStarUpEffect()
{
    INS_UIContainer* material = layout ? layout->getMc_material() : nullptr;
    // Only the first needCount slots, the ones setMaterialData showed, get the effect, centred in
    // each.
    for (int i = 0; material && i < needCount; ++i) {
        INS_UIContainer* slot = material->getChildContainerByName("mc_eathero_" + std::to_string(i));
        if (!slot)
            continue;
        SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/shenxing_1.ccbi");
        if (!effect)
            continue;
        const CCSize size = slot->getContentSize();
        effect->setPosition(CCPoint(size.width / 2, size.height / 2));
        slot->addChild(effect);
    }
    // The hero's own effect follows half a second later through addMainCardEffect.
    scheduleOnce(schedule_selector(HeroStarComponent::addMainCardEffect), 0.5f);
}

void HeroStarComponent::addMainCardEffect(float)
{
    unschedule(schedule_selector(HeroStarComponent::addMainCardEffect));
    INS_UIContainer* hero = layout ? layout->getMc_mainhero() : nullptr;
    if (!hero)
        return;
    SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/shenxing_2.ccbi");
    if (!effect)
        return;
    const CCSize size = hero->getContentSize();
    // Centred on the hero container, shifted 10 points left.
    effect->setPosition(CCPoint(size.width / 2 - 10, size.height / 2));
    hero->addChild(effect);
}
