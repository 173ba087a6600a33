/*
 * Drives the soul-up and develop screen for one hero whose id comes from the component parameter.
 * `update` shows the panel of the current tab (develop first), redraws it from the hero's card,
 * hero row and soul row, then syncs the tab buttons. Each redraw looks these rows up again through
 * `grownOf`, so changes to the character data show on the next `update`. The OK handlers run their
 * checks in a fixed order, show a reminder or a coin alert on the first one that fails, and
 * otherwise send a single request command to the server. `addEffectByType` puts an animation over
 * the material area of the matching panel.
 */
#include "HeroSoulupComponent.h"

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "EffectNodes.h"
#include "HeroCmd.h"
#include "HeroGrowthRules.h"
#include "INS_Button.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_soulup.h"
#include "config.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// The same coin icon is loaded into the money slot of both panels.
const char* const kCoinIcon = "itemicon/img_soulup_gold";

void reminder(int id)
{
    ScrollMessageManager::sharedDirector()->showReminder(id);
}

// The hero's card, hero row and soul row of its quality and soul level (null where missing).
struct Grown {
    HeroCard* card = nullptr;
    const Table_heroInfo* row = nullptr;
    const Table_soulupData* soul = nullptr;
};

// Lookup stops at the first missing piece, so a non-null `row` implies a non-null `card`. The soul
// row is keyed by the hero row's quality and the card's current soul level.
Grown grownOf(uint64_t heroId)
{
    Grown g;
    g.card = MainCharacter::instance()->get_cardData(heroId);
    if (!g.card)
        return g;
    g.row = propertymanager::instance()->getbase(g.card->info.dwbaseid());
    if (!g.row)
        return g;
    g.soul = propertymanager::instance()->getSoulupData(uint32_t(g.row->quality), g.card->info.soullevel());
    if (!g.soul)
        CCLog("[HeroSoulupComponent] no soul row of quality %d, soul level %u", g.row->quality,
              g.card->info.soullevel());
    return g;
}

// Needs `g.row` non-null; callers check it first. The union id passed is the hero row's `lineId`.
uint32_t otherHeroesOfUnion(const Grown& g, uint64_t heroId)
{
    return MainCharacter::instance()->get_hero_num_by_unionid(uint32_t(g.row->lineId), heroId);
}

} // namespace

HeroSoulupComponent::~HeroSoulupComponent()
{
    UI_soulup::disposeUIAssets();
}

// Starting in `kDevelop` means the develop tab is the first one shown.
void HeroSoulupComponent::onCreationComplete()
{
    layout = UI_soulup::create();
    if (layout)
        addChild(layout);
    mode = kDevelop;
}

void HeroSoulupComponent::onShow()
{
    // Without a parameter the previous `heroId` is kept.
    if (UIComponentPara* para = getComponentParam())
        heroId = para->getUInt64Param();
}

void HeroSoulupComponent::update()
{
    // Neither panel is shown unless both exist. The tab buttons are still synced below.
    if (layout && layout->getMc_ui_soulup() && layout->getMc_ui_develop()) {
        if (mode == kDevelop) {
            layout->getMc_ui_soulup()->setVisible(false);
            layout->getMc_ui_develop()->setVisible(true);
            updateDevelop();
        } else if (mode == kSoulup) {
            layout->getMc_ui_develop()->setVisible(false);
            layout->getMc_ui_soulup()->setVisible(true);
            updateSoulup();
        }
    }
    updateTypeSelectState();
}

void HeroSoulupComponent::updateTypeSelectState()
{
    if (!layout)
        return;
    INS_Button* develop = layout->getMc_develop() ? layout->getMc_develop()->getBtn_equip() : nullptr;
    INS_Button* soulup = layout->getMc_soulup() ? layout->getMc_soulup()->getBtn_item() : nullptr;
    if (develop)
        develop->setSelected(false);
    if (soulup)
        soulup->setSelected(false);
    // Both buttons are cleared first, so at most one is selected. A mode other than 1 or 2 leaves
    // none selected.
    if (mode == kDevelop && develop)
        develop->setSelected(true);
    else if (mode == kSoulup && soulup)
        soulup->setSelected(true);
}

// ---- touches ----

void HeroSoulupComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // Each tab answers to both its area and its button name, and switching tabs redraws at once.
    if (name == "mc_soulup" || name == "btn_item") {
        mode = kSoulup;
        update();
    } else if (name == "mc_develop" || name == "btn_equip") {
        mode = kDevelop;
        update();
    } else if (name == "btn_back") {
        UIManager::sharedDirector()->hide("ui_soulup");
        UIManager::sharedDirector()->show("ui_hero", 0, nullptr, true);
    } else if (name == "mc_ok") {
        // A tap ends on the OK buttons too, which sit in these areas: only the areas send, once.
        okHeroSoulup();
    } else if (name == "mc_goldok") {
        // Kind 1 is passed straight into the develop request.
        okHeroDevelop(1);
    }
}

// ---- panels ----

void HeroSoulupComponent::updateSoulup()
{
    UI_soulup_mc_ui_soulup* panel = layout ? layout->getMc_ui_soulup() : nullptr;
    const Grown g = grownOf(heroId);
    // `g.row` being set also guarantees `g.card` for the fill below.
    if (!panel || !g.row)
        return;
    if (panel->getMc_mainhero())
        UIDataManager::instance()->fillHeroContainer(panel->getMc_mainhero(), g.card, g.row, IMG_SIZE_WHOLE, true);
    UI_soulup_mc_material* material = panel->getMc_material();
    if (!material)
        return;
    UI_soulup_mc_eathero_0* slot = material->getMc_eathero_0();
    if (slot) {
        UIDataManager::instance()->fillLoadContainer(slot, 1, g.row->id, 1, IMG_SIZE_MIDDLE);
        setText(slot->getTxt_heroname(), growthrules::nameBeforePlus(g.row->name));
    }
    if (material->getMc_money() && material->getMc_money()->getLoader_gold())
        material->getMc_money()->getLoader_gold()->loadRGBAJPG(kCoinIcon);
    // Without a soul row, the coin cost, union count and next-level info are left as they were.
    if (!g.soul)
        return;
    updateSoulupMoney();
    const uint32_t others = otherHeroesOfUnion(g, heroId);
    if (slot && slot->getTxt_num() && slot->getTxt_num_red()) {
        const std::string count = "1/" + std::to_string(others);
        // Shows "1/N", where N comes from `otherHeroesOfUnion`. It uses the red label when N is 0,
        // for example "1/0", and hides the other label.
        setText(others > 0 ? slot->getTxt_num() : slot->getTxt_num_red(), count);
        slot->getTxt_num()->setVisible(others > 0);
        slot->getTxt_num_red()->setVisible(others == 0);
    }
    UI_soulup_mc_info* info = panel->getMc_info();
    if (!info)
        return;
    const uint32_t soul = g.card->info.soullevel();
    const Table_soulupData* next = propertymanager::instance()->getSoulupData(uint32_t(g.row->quality), soul + 1);
    if (next) {
        setText(info->getTxt_level(), "下一灵阶: " + getSoullevelName(int(soul + 1)));
        // The required level shown is the current soul row's, which is the same value
        // `okHeroSoulup` checks against.
        setText(info->getTxt_levellimit(), "需英雄等级: " + std::to_string(g.soul->heroLevelRequired));
        // Each line shows the step to the next row. For example, attack bonuses of 40 now and 65
        // next show "+25".
        setText(info->getTxt_attack(), "攻击力 ＋" + std::to_string(next->attackBonus - g.soul->attackBonus));
        setText(info->getTxt_defence(), "防御力 ＋" + std::to_string(next->defenceBonus - g.soul->defenceBonus));
        setText(info->getTxt_maxsoul(), "潜力 ＋" + std::to_string(next->potential - g.soul->potential));
    } else {
        setText(info->getTxt_level(), "已达最高灵阶");
        setText(info->getTxt_attack(), "攻击力 ＋???");
        setText(info->getTxt_defence(), "防御力 ＋???");
        setText(info->getTxt_maxsoul(), "潜力 ＋???");
    }
}

void HeroSoulupComponent::updateSoulupMoney()
{
    UI_soulup_mc_ui_soulup* panel = layout ? layout->getMc_ui_soulup() : nullptr;
    const Grown g = grownOf(heroId);
    if (!panel || !g.soul || !panel->getMc_material() || !panel->getMc_material()->getMc_money())
        return;
    INS_Label* gold = panel->getMc_material()->getMc_money()->getTxt_gold();
    if (!gold)
        return;
    gold->setString(std::to_string(g.soul->coinCost));
    // The comparison is done in `int64_t` so the signed/unsigned mix cannot wrap. Red means the
    // coins held are below the cost.
    const bool short_ = int64_t(MainCharacter::instance()->getPlayerBaseInfo()->getMoney()) < int64_t(g.soul->coinCost);
    gold->setColor(short_ ? ccRED : ccWHITE);
}

void HeroSoulupComponent::updateDevelop()
{
    UI_soulup_mc_ui_develop* panel = layout ? layout->getMc_ui_develop() : nullptr;
    const Grown g = grownOf(heroId);
    if (!panel || !g.row)
        return;
    if (panel->getMc_mainhero())
        UIDataManager::instance()->fillHeroContainer(panel->getMc_mainhero(), g.card, g.row, IMG_SIZE_WHOLE, true);
    const uint32_t d = g.card->info.developlevel();
    if (UI_soulup_mc_material_2* material = panel->getMc_material()) {
        if (UI_soulup_mc_eathero_0_2* slot = material->getMc_eathero_0()) {
            UIDataManager::instance()->fillLoadContainer(slot, 2, int(kDevelopItem), 1, IMG_SIZE_MIDDLE);
            // Both count labels are emptied first so only the one set below shows text. For
            // example, needing 3 while holding 2 puts "3/2" in the red label.
            setText(slot->getTxt_num(), "");
            setText(slot->getTxt_num_red(), "");
            const int32_t need = growthrules::developMaterial(d);
            const uint32_t held = MainCharacter::instance()->get_prop_num(kDevelopItem);
            const std::string count = std::to_string(need) + "/" + std::to_string(held);
            if (int64_t(held) >= need)
                setText(slot->getTxt_num(), count);
            else
                setText(slot->getTxt_num_red(), count);
        }
        if (UI_soulup_mc_money* money = material->getMc_money()) {
            if (money->getLoader_gold())
                money->getLoader_gold()->loadRGBAJPG(kCoinIcon);
            setText(money->getTxt_gold(), std::to_string(growthrules::developCost(d)));
        }
    }
    UI_soulup_mc_info_2* info = panel->getMc_info();
    if (!info || !g.soul)
        return;
    // Each develop level adds `fightnum` to attack and defence. The total is `fightnum` × develop
    // level, computed in 64 bits.
    const int f = static_cast<int>(config::massiveconfig().herosoul.fightnum);
    setText(info->getTxt_soulstone(), "每次增加攻击" + std::to_string(f) + ", 防御" + std::to_string(f));
    const std::string total = std::to_string(int64_t(f) * d);
    setText(info->getTxt_attack(), "当前总计已增加攻击" + total + ", 防御" + total);
    // Remaining potential is floored at 0. For example, potential 10 and develop level 4 give 6.
    const int64_t left = int64_t(d) < int64_t(g.soul->potential) ? int64_t(g.soul->potential) - d : 0;
    setText(info->getTxt_maxsoul(), "剩余潜力 " + std::to_string(left));
}

// ---- OK ----

void HeroSoulupComponent::okHeroSoulup()
{
    MainCharacter* me = MainCharacter::instance();
    if (!me->get_cardData(heroId))
        return;
    // Checks run in this order: card present (silent), player level above 19 (69), rows present,
    // soul level below 4 (70), hero level at least the soul row's requirement (71), at least one
    // other union hero (72), then coins (alert 2).
    if (me->getlevel() <= 19) {
        reminder(69);
        return;
    }
    const Grown g = grownOf(heroId);
    if (!g.row || !g.soul)
        return;
    if (g.card->info.soullevel() >= 4) {
        reminder(70);
        return;
    }
    if (int64_t(g.card->info.level()) < int64_t(g.soul->heroLevelRequired)) {
        reminder(71);
        return;
    }
    if (otherHeroesOfUnion(g, heroId) == 0) {
        reminder(72);
        return;
    }
    if (int64_t(me->getPlayerBaseInfo()->getMoney()) < int64_t(g.soul->coinCost)) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    Cmd::stReqHeroSoulupCmd req = Cmd::makeCmd<Cmd::stReqHeroSoulupCmd>();
    req.heroId = heroId;
    CmdHandler::instance()->sendcmd(&req, int(sizeof req));
}

void HeroSoulupComponent::okHeroDevelop(int kind)
{
    MainCharacter* me = MainCharacter::instance();
    if (!me->get_cardData(heroId))
        return;
    // Same order as soul-up: player level (55), develop level below the soul row's potential (73),
    // material held at least `developMaterial` (72), then coins at least `developCost`.
    if (me->getlevel() <= 19) {
        reminder(55);
        return;
    }
    const Grown g = grownOf(heroId);
    if (!g.row || !g.soul)
        return;
    const uint32_t d = g.card->info.developlevel();
    if (int64_t(d) >= int64_t(g.soul->potential)) {
        reminder(73);
        return;
    }
    if (int64_t(me->get_prop_num(kDevelopItem)) < growthrules::developMaterial(d)) {
        reminder(72);
        return;
    }
    if (int64_t(me->getPlayerBaseInfo()->getMoney()) < growthrules::developCost(d)) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    Cmd::stReqHeroDevelopCmd req = Cmd::makeCmd<Cmd::stReqHeroDevelopCmd>();
    req.heroId = heroId;
    // `kind` is narrowed to one byte for the request.
    req.kind = uint8_t(kind);
    CmdHandler::instance()->sendcmd(&req, int(sizeof req));
}

// ---- effects ----

void HeroSoulupComponent::addEffectByType(int kind)
{
    if (!layout)
        return;
    const char* file = nullptr;
    INS_UIContainer* target = nullptr;
    // Kind 1 targets the soul-up material area; kinds 2 and 3 target the develop one with
    // different effect files.
    if (kind == 1) {
        file = "ccb/shenling2.ccbi";
        target = layout->getMc_ui_soulup() ? layout->getMc_ui_soulup()->getMc_material() : nullptr;
    } else if (kind == 2 || kind == 3) {
        file = kind == 2 ? "ccb/peiyangchenggong.ccbi" : "ccb/peiyangbaoji.ccbi";
        target = layout->getMc_ui_develop() ? layout->getMc_ui_develop()->getMc_material() : nullptr;
    }
    if (!file || !target)
        return;
    SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(file);
    if (!effect)
        return;
    const CCSize size = target->getContentSize();
    effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The effect is placed slightly left of and above the target's centre, at z-order 100 so it
    // draws over the slots.
    effect->setPosition(CCPoint(size.width / 2 - 10, size.height / 2 + 50));
    effect->setZOrder(100);
    target->addChild(effect, 100);
}

std::string HeroSoulupComponent::getSoullevelName(int level)
{
    // Used by the next-level line in `updateSoulup`.
    return growthrules::soulLevelName(level);
}
