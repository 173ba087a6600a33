/*
 * Runs the hero screen: a strip of six hero faces, a picture pager with one page for each open
 * line-up slot, and an area showing the selected hero's stats, stars, union skills, equipment or
 * runes. selectedSlot marks the chosen face and pictureIndex the shown page. adjustScrollView
 * keeps the two equal and calls refreshUIData, which redraws the faces and stores the chosen hero
 * as MainCharacter's shownHeroId. Every later step reads that id back through currentHeroId, so it
 * must be set first. The "onUpdateHeroComponent" notice and onCreationComplete both redraw through
 * update. Tapping named elements opens other screens through UIManager with a parameter record
 * carrying the hero id.
 */
#include "HeroComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "AnimateActionManager.h"
#include "CardSelectComponentPara.h"
#include "EffectNodes.h"
#include "GuideManager.h"
#include "HeroScreenRules.h"
#include "INS_TableView.h"
#include "INS_UILoader.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "ScrollMessageManager.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_hero.h"
#include "UI_hero_cell.h"
#include "heromanager.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Posting this notice anywhere redraws the screen through onUpdateNotice.
const char* const kUpdateNotice = "onUpdateHeroComponent";
// Six faces, each 140 points wide, take 840 of the strip's 960-point container.
const int kFaceCount = 6;
const float kFaceWidth = 140.0f;

void reminder(int id)
{
    ScrollMessageManager::sharedDirector()->showReminder(id);
}

UIManager* ui()
{
    return UIManager::sharedDirector();
}

Table_heroInfo* heroRow(uint32_t baseid)
{
    return Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(baseid));
}

// A parameter record with the current hero as its 64-bit value.
UIComponentPara* paraOf(uint64_t heroId)
{
    UIComponentPara* para = new UIComponentPara();
    para->setUInt64Param(heroId);
    return para;
}

std::string numbered(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

// "mc_hero_0" ... "mc_hero_5": the face's number, else -1.
int faceNumberOf(const std::string& name)
{
    static const std::string kPrefix = "mc_hero_";
    // Exactly one character may follow the prefix: "mc_hero_3" gives 3; "mc_hero_6" gives -1
    // because '6' is not below '0' + 6; "mc_hero_10" gives -1 on length.
    if (name.size() != kPrefix.size() + 1 || name.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    const char c = name.back();
    return c >= '0' && c < '0' + kFaceCount ? c - '0' : -1;
}

// "mc_fuwen0" ... "mc_fuwen3": the slot's number, else -1.
int runeSlotOf(const std::string& name)
{
    static const std::string kPrefix = "mc_fuwen";
    // "mc_fuwen2" gives 2; "mc_fuwen4" and "mc_fuwen" give -1.
    if (name.size() != kPrefix.size() + 1 || name.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    const char c = name.back();
    return c >= '0' && c <= '3' ? c - '0' : -1;
}

} // namespace

HeroComponent::HeroComponent()
{
    // The observer lives as long as the component, so a notice can arrive before the layout
    // exists; refreshUIData returns early in that case.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(HeroComponent::onUpdateNotice), kUpdateNotice, nullptr);
}

HeroComponent::~HeroComponent()
{
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // Releases the reference that playJinhuaGuideEffect retained.
    CC_SAFE_RELEASE_NULL(guideEffect);
    UI_hero::disposeUIAssets();
}

void HeroComponent::onUpdateNotice(CCObject*)
{
    update();
}

// ---- building ----

void HeroComponent::onCreationComplete()
{
    layout = UI_hero::create();
    addChild(layout);

    // The face strip is a horizontal scroll view placed inside the touch-move button and sized to
    // it.
    if (INS_ControlButton* strip = layout->getMc_herotouchmove()) {
        const CCSize size = strip->getContentSize();
        faceScrollView = INS_ScrollView::create(size);
        faceScrollView->setDirection(extension::kCCScrollViewDirectionHorizontal);
        faceContainer = INS_UIContainer::create();
        faceContainer->setAnchorPoint(CCPoint(0, 0));
        faceContainer->setContentSize(CCSize(960, size.height));
        faceContainer->setPosition(CCPoint(0, 0));
        faceScrollView->setContainer(faceContainer);
        strip->addChild(faceScrollView);
    }
    // The picture pager ignores touches itself; the touch handlers move it page by page through
    // stripTouch and adjustScrollView. Each page has the loader's size.
    if (INS_UILoader* picture = layout->getLoader_hero()) {
        pictureCellSize = picture->getContentSize();
        pictureScrollView = INS_ScrollView::create(pictureCellSize);
        pictureScrollView->setTouchEnabled(false);
        pictureScrollView->setDirection(extension::kCCScrollViewDirectionHorizontal);
        pictureScrollView->setPosition(CCPoint(0, 0));
        pictureContainer = INS_UIContainer::create();
        pictureContainer->setAnchorPoint(CCPoint(0, 0));
        pictureContainer->setPosition(CCPoint(0, 0));
        pictureScrollView->setContainer(pictureContainer);
        picture->addChild(pictureScrollView);
    }
    // The faces must exist before update, because setSelectHeroEffect finds them by name.
    setHeroFaceInfo();
    setHideToDisposeUILoaders(false);
    update();
}

void HeroComponent::setHeroFaceInfo()
{
    if (!faceContainer)
        return;
    for (int i = 0; i < kFaceCount; ++i) {
        UI_hero_cell* face = UI_hero_cell::create();
        face->setUIName(numbered("mc_hero_", i));
        face->setPosition(CCPoint(kFaceWidth * i, 0));
        faceContainer->addChild(face);
    }
}

// ---- show and hide ----

void HeroComponent::onShow()
{
    // Picks the slot to show. For example, with 3 heroes in the line-up, 5 open slots and no keep
    // flag, selectedSlot becomes 3, the first empty open slot. With no heroes, selectedSlot stays
    // as it was, possibly -1.
    const int heroes = static_cast<int>(heromanager::instance()->get_battle_cards().size());
    const int open = propertymanager::instance()->getBattleNum(playerLevel());
    bool keep = false;
    uint64_t reset = 0;
    if (UIComponentPara* para = getComponentParam()) {
        keep = para->getBoolParam();
        reset = para->getUInt64Param();
    }
    // Only the low 32 bits of the 64-bit value ask for the reset.
    const bool resetStrip = static_cast<uint32_t>(reset) != 0;
    if (heroes >= 1) {
        // On the first show (-1), or when a reset is asked for, the first face is selected and the
        // strip scrolls back to its start.
        if (selectedSlot == -1 || resetStrip) {
            selectedSlot = 0;
            if (resetStrip && faceScrollView)
                faceScrollView->setContentOffset(CCPoint(0, 0), false);
        }
        if (heroes < open && !keep)
            selectedSlot = heroes;
    }
    // The tab choice survives hide and show through the flag that onHide writes.
    showRuneTab = OthersManager::instance()->heroScreenFlag != 0;
    // Rebuilds the pager and clamps the slot to it; refreshTips then redraws the equipment or rune
    // area for the hero it selected.
    adjustScrollView(selectedSlot, true);
    refreshTips();
}

void HeroComponent::onHide()
{
    OthersManager::instance()->heroScreenFlag = showRuneTab ? 1 : 0;
}

void HeroComponent::update()
{
    refreshUIData();
}

// ---- the picture pager ----

void HeroComponent::setCellDataForHeroPictureScrollView()
{
    if (!pictureContainer)
        return;
    pictureContainer->removeAllChildren();
    pictureCount = 0;
    const std::map<int, heromanager::stCardInfo>& lineUp = heromanager::instance()->get_battle_cards();
    auto entry = lineUp.begin();
    const int open = propertymanager::instance()->getBattleNum(playerLevel());
    const int width = static_cast<int>(std::floor(pictureCellSize.width));
    const int height = static_cast<int>(std::floor(pictureCellSize.height));
    // One page for each open slot. Line-up heroes fill the pages in map key order and the
    // remaining open slots get the empty picture with data 0. For example, 4 open slots and 2
    // heroes give two portraits, then two empty pages.
    for (int slot = 0; slot < open; ++slot) {
        INS_UILoader* page = INS_UILoader::createWithSize(width, height);
        page->setAnchorPoint(CCPoint(0, 0));
        page->loadRGBAJPG("");
        page->setTag(slot);
        if (entry == lineUp.end()) {
            page->setUIUInt64Data(0);
            page->loadRGBAJPG("itemicon/30000");
        } else {
            const Table_heroInfo* row = heroRow(entry->second.baseid);
            if (!row) {
                // The pager stops at a hero it cannot draw; the container keeps its size.
                CCLog("[HeroComponent] line-up hero %llu: no heroInfo row %u", (unsigned long long)entry->second.thisid,
                      entry->second.baseid);
                // pictureCount stays at the number of pages built so far, so adjustScrollView
                // clamps to those pages.
                return;
            }
            page->setUIUInt64Data(static_cast<unsigned long long>(row->portraitId));
            page->loadRGBAJPG("itemicon/" + std::to_string(row->portraitId));
            ++entry;
        }
        // Pages sit side by side, page n at n times the page width.
        page->setPosition(CCPoint(pictureCount * pictureCellSize.width, 0));
        pictureContainer->addChild(page);
        ++pictureCount;
    }
    pictureContainer->setContentSize(CCSize(pictureCellSize.width * pictureCount, pictureCellSize.height));
}

void HeroComponent::adjustScrollView(int index, bool rebuild)
{
    if (rebuild)
        setCellDataForHeroPictureScrollView();
    // Clamps into [0, pictureCount-1]. With no pages the index ends at -1, since 0 is not below 0.
    if (index < 0)
        index = 0;
    if (index >= pictureCount)
        index = pictureCount - 1;
    pictureIndex = index;
    // Scrolls left by whole pages over 0.2 s: page 2 with 400-point pages gives x = -800.
    if (pictureScrollView)
        pictureScrollView->setContentOffsetInDuration(CCPoint(-pictureCellSize.width * index, 0), 0.2f);
    // Redraws only when the slot changes. A caller that has already set selectedSlot, as
    // onFaceTouched does, must call refreshUIData itself.
    if (index != selectedSlot) {
        selectedSlot = index;
        refreshUIData();
    }
    addHeroEffet();
}

void HeroComponent::addHeroEffet()
{
    INS_UIContainer* point = layout ? layout->getMc_heropoint() : nullptr;
    if (!point)
        return;
    // The previous idle effect is removed by tag first, so at most one remains under the point.
    point->removeChildByTag(heroEffectTag);
    const std::map<int, heromanager::stCardInfo>& lineUp = heromanager::instance()->get_battle_cards();
    const int open = propertymanager::instance()->getBattleNum(playerLevel());
    // Empty pages and pages past the open count get no effect.
    if (pictureIndex < 0 || pictureIndex >= open || pictureIndex >= static_cast<int>(lineUp.size()))
        return;
    auto entry = lineUp.begin();
    // Takes the pictureIndex-th hero in key order, the same order the pager used for its pages.
    std::advance(entry, pictureIndex);
    const Table_heroInfo* row = heroRow(entry->second.baseid);
    if (!row)
        return;
    // Qualities 1 to 5 choose the effect file: quality 3 loads "ccb/yingxiongjiemian03.ccbi".
    if (row->quality < 1 || row->quality > 5) {
        CCLog("[HeroComponent] hero %d: quality %d has no idle effect", row->id, row->quality);
        return;
    }
    char file[64];
    std::snprintf(file, sizeof file, "ccb/yingxiongjiemian0%d.ccbi", row->quality);
    SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(file);
    if (!effect)
        return;
    effect->setTag(heroEffectTag);
    // The effect stays until the next call removes it by tag.
    effect->autoRemove = false;
    point->addChild(effect);
}

// ---- redraw ----

void HeroComponent::refreshUIData()
{
    if (!layout)
        return;
    // Every redraw closes both equipment option lists.
    showEquipOption(false, false);
    // The face pass returns the selected hero's id, or 0. updateHeroDetailInfo stores it as
    // shownHeroId, which the tips, equipment and rune steps below read.
    const uint64_t id = setSelectHeroEffect();
    updateHeroDetailInfo(id);
    setBattleNum();
    pageHeroFaceScroll();
    refreshTips();
    freshLockInfo();
}

uint64_t HeroComponent::setSelectHeroEffect()
{
    std::vector<uint64_t> ids;
    const std::map<int, heromanager::stCardInfo>& lineUp = heromanager::instance()->get_battle_cards();
    // Faces take the line-up keys FIRST_SLOT to FIRST_SLOT+5 in turn, and missing keys are
    // skipped. With only FIRST_SLOT and FIRST_SLOT+2 present, faces 0 and 1 show those heroes.
    for (int key = heromanager::FIRST_SLOT; key < heromanager::FIRST_SLOT + kFaceCount; ++key) {
        auto it = lineUp.find(key);
        if (it != lineUp.end())
            ids.push_back(it->second.thisid);
    }
    const int open = propertymanager::instance()->getBattleNum(playerLevel());
    uint64_t selected = 0;
    UIDataManager* icons = UIDataManager::instance();
    for (int i = 0; i < kFaceCount && faceContainer; ++i) {
        UI_hero_cell* face = dynamic_cast<UI_hero_cell*>(faceContainer->getChildContainerByName(numbered("mc_hero_", i)));
        UI_hero_cell_mc_hero_cell* cell = face ? face->getMc_hero_cell() : nullptr;
        if (!cell)
            continue;
        if (cell->getTxt_level())
            cell->getTxt_level()->setString("");
        // Faces at or past the open count are locked and show the level that opens them.
        const bool locked = i >= open;
        if (locked) {
            icons->clearHeroContainer(cell);
            char text[32];
            std::snprintf(text, sizeof text, "%d%s", propertymanager::instance()->getUserLevel(i + 1), "级");
            if (cell->getTxt_lock_level())
                cell->getTxt_lock_level()->setString(text);
        }
        setShown(cell->getMc_lock(), locked);
        setShown(cell->getTxt_lock_level(), locked);
        setShown(cell->getMc_select(), i == selectedSlot);

        const uint64_t id = i < static_cast<int>(ids.size()) ? ids[i] : 0;
        HeroCard* card = id != 0 ? MainCharacter::instance()->get_cardData(id) : nullptr;
        if (card) {
            setShown(cell->getMc_none(), false);
            // A hero is chosen only when the selected face holds a hero from the bag; otherwise 0
            // is returned and the information area is cleared.
            if (i == selectedSlot && selectedSlot >= 0)
                selected = id;
            if (const Table_heroInfo* row = heroRow(card->info.dwbaseid()))
                icons->fillHeroContainer(cell, card, row, IMG_SIZE_MIDDLE, true);
            else
                CCLog("[HeroComponent] face %d: hero %llu has no heroInfo row %u", i, (unsigned long long)id,
                      card->info.dwbaseid());
            continue;
        }
        if (id != 0)
            CCLog("[HeroComponent] face %d: line-up hero %llu is not in the hero bag", i, (unsigned long long)id);
        // Empty (or a hero the bag lacks): the empty-slot face.
        icons->clearHeroContainer(cell);
        if (INS_UILoader* icon = cell->getLoader_icon())
            icon->loadRGBAJPG(locked ? "" : "itemicon/40000");
        if (INS_UILoader* frame = cell->getLoader_iconbottom())
            frame->loadRGBAJPG("");
        setShown(cell->getMc_none(), true);
    }
    return selected;
}

void HeroComponent::pageHeroFaceScroll()
{
    if (!faceScrollView)
        return;
    const float x = herorules::pageFaceStrip(faceScrollView->getContentOffset().x, pictureIndex, pictureCount);
    faceScrollView->setContentOffset(CCPoint(x, 0), false);
}

// ---- the information area ----

void HeroComponent::updateHeroDetailInfo(uint64_t heroId)
{
    // The id is stored even when it is 0, which marks "no hero" for every currentHeroId reader.
    MainCharacter::instance()->shownHeroId = heroId;
    UI_hero_mc_heroinfo* info = layout->getMc_heroinfo();
    if (heroId == 0 || selectedSlot == -1) {
        if (layout->getLoader_herosoul())
            layout->getLoader_herosoul()->loadRGBAJPG("");
        setShown(info, false);
        setUnionSkillEmpty();
        setStarLevel(0);
        return;
    }
    const Table_heroInfo* row = nullptr;
    HeroCard* card = currentHero(&row);
    // A missing card or row leaves the area as it was last drawn.
    if (!card || !row) {
        CCLog("[HeroComponent] hero %llu: not in the hero bag or without a heroInfo row", (unsigned long long)heroId);
        return;
    }
    setShown(info, true);
    setHeroName(row->name, row->quality);
    if (info) {
        propertymanager* props = propertymanager::instance();
        if (info->getTxt_attack())
            info->getTxt_attack()->setString(std::to_string(props->getAttByThisid(heroId)).c_str());
        if (info->getTxt_defence())
            info->getTxt_defence()->setString(std::to_string(props->getDefByThisid(heroId)).c_str());
        if (INS_UILoader* career = info->getLoader_career()) {
            career->loadRGBAJPG("itemicon/img_career" + std::to_string(row->career));
            career->setVisible(false);
        }
    }
    if (INS_UILoader* soul = layout->getLoader_herosoul()) {
        const uint32_t level = card->info.soullevel();
        // Soul level 0 clears the picture; level 3 loads "itemicon/img_soul_3".
        soul->loadRGBAJPG(level == 0 ? std::string() : "itemicon/img_soul_" + std::to_string(level));
    }
    // Beyond ten stars the bar shows five suns, as it does at ten.
    const uint32_t star = card->info.star();
    // The clamp keeps the unsigned star count within int range, so the cast never turns negative.
    setStarLevel(static_cast<int>(std::min<uint32_t>(star, 0x7fffffff)));
    updateHeroUnionSkillList(*card);
}

void HeroComponent::setHeroName(const std::string& name, int quality)
{
    UI_hero_mc_heroinfo* info = layout ? layout->getMc_heroinfo() : nullptr;
    if (!info)
        return;
    INS_ImageLabel* const labels[5] = {info->getTxt_heroname(), info->getTxt_heroname2(), info->getTxt_heroname3(),
                                       info->getTxt_heroname4(), info->getTxt_heroname5()};
    if (!herorules::showHeroName(labels, name, quality))
        CCLog("[HeroComponent] hero name %s: quality %d has no name label", name.c_str(), quality);
}

void HeroComponent::setStarLevel(int star)
{
    herorules::showStarBar(layout ? layout->getMc_starbar() : nullptr, star);
}

void HeroComponent::setUnionSkillEmpty()
{
    // An empty skill list with no predicate clears the container.
    herorules::showUnionSkills(layout ? layout->getHero_unionskill_container() : nullptr, {}, nullptr);
}

void HeroComponent::updateHeroUnionSkillList(const HeroCard& hero)
{
    INS_UIContainer* skills = layout ? layout->getHero_unionskill_container() : nullptr;
    const Table_heroInfo* row = heroRow(hero.info.dwbaseid());
    if (!skills || !row)
        return;
    const uint64_t id = hero.info.qwthisid();
    // The predicate captures the hero id by value and asks propertymanager about each skill as it
    // is drawn.
    herorules::showUnionSkills(skills, herorules::unionSkillsOf(*row, "HeroComponent::updateHeroUnionSkillList"),
                               [id](uint32_t skill) { return propertymanager::instance()->isUnionSkillActivity(id, skill); });
}

void HeroComponent::setBattleNum()
{
    INS_Label* power = layout ? layout->getChildLabelByName("txt_battlepoint") : nullptr;
    if (power)
        power->setString(("战斗力: " + std::to_string(propertymanager::instance()->getTeamPower())).c_str());
}

void HeroComponent::freshLockInfo()
{
    const int level = playerLevel();
    // The three locked buttons open at levels 20, 28 and 25. The touch handler checks the same
    // levels for "btn_bag", "btn_herolist" and "btn_fuwen".
    setShown(layout->getChildContainerByName("mc_lock_0"), level < 20);
    setShown(layout->getChildContainerByName("mc_lock_1"), level < 28);
    setShown(layout->getChildContainerByName("mc_lock_2"), level < 25);
}

void HeroComponent::showEquipOption(bool weaponOpen, bool armorOpen)
{
    INS_UIContainer* touch = layout ? layout->getChildContainerByName("mc_touch") : nullptr;
    if (!touch)
        return;
    // The catcher shows only while a list is open; tapping it ("mc_touch") closes both lists.
    touch->setVisible(weaponOpen || armorOpen);
    touch->setTouchable(weaponOpen || armorOpen);
    // Each side: its slot becomes touchable, its option list shows as its flag says; the
    // walk stops at the first element the layout lacks.
    const struct {
        const char* slot;
        const char* options;
        bool open;
    } sides[] = {{"mc_wepon", "wepon_option_container", weaponOpen}, {"mc_armor", "armor_option_container", armorOpen}};
    for (const auto& side : sides) {
        INS_UIContainer* slot = layout->getChildContainerByName(side.slot);
        if (!slot)
            return;
        slot->setTouchable(true);
        INS_UIContainer* options = layout->getChildContainerByName(side.options);
        if (!options)
            return;
        options->setVisible(side.open);
        options->setAllChildrenTouchable(side.open);
    }
}

// ---- touches ----

CCRect HeroComponent::elementBox(CCNode* element)
{
    // Example: a container box at (10,10) with zero size and a child box (0,0,50,20) in its space.
    // The child shifts to (10,10), and the union is (10,10,50,20). Only direct children are added.
    CCRect box = element ? element->boundingBox() : CCRect();
    if (!dynamic_cast<INS_UIContainer*>(element))
        return box;
    // A container covers its children too, whatever size the layout gave it.
    const CCPoint origin = box.origin;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(element->getChildren(), child)
    {
        CCRect inner = static_cast<CCNode*>(child)->boundingBox();
        inner.origin = inner.origin + origin;
        const float minX = std::min(box.getMinX(), inner.getMinX());
        const float minY = std::min(box.getMinY(), inner.getMinY());
        box = CCRect(minX, minY, std::max(box.getMaxX(), inner.getMaxX()) - minX,
                     std::max(box.getMaxY(), inner.getMaxY()) - minY);
    }
    return box;
}

bool HeroComponent::isInsideRootElement(const char* name, CCTouch* touch)
{
    CCNode* element = layout ? dynamic_cast<CCNode*>(layout->getUIChildByName(name)) : nullptr;
    if (!element || !touch)
        return false;
    // The touch is converted into the layout's space before the test.
    return elementBox(element).containsPoint(layout->convertToNodeSpace(touch->getLocation()));
}

bool HeroComponent::isScrollForHeroPicture(CCTouch* touch)
{
    return isInsideRootElement("loader_hero", touch);
}

bool HeroComponent::isClickForHeroDetailRect(CCTouch* touch)
{
    return isInsideRootElement("mc_touchhero", touch);
}

void HeroComponent::onTouchBeginCompoment(CCTouch* touch, CCEvent*)
{
    // stripTouch remembers whether the touch began on the picture, which decides if later moves
    // drag the pager.
    if (touch)
        stripTouch.begin(faceScrollView, pictureScrollView, touch, isScrollForHeroPicture(touch));
}

void HeroComponent::onTouchMovedCompoment(CCTouch* touch, CCEvent*)
{
    stripTouch.move(pictureScrollView, touch);
}

void HeroComponent::onTouchEndCompoment(CCTouch* touch, CCEvent*)
{
    float dragged = 0;
    // Returns unless this touch was a picture drag; `dragged` receives its distance.
    if (!stripTouch.pictureDrag(pictureScrollView, touch, dragged))
        return;
    // A short drag counts as a tap and opens details only over "mc_touchhero". A longer drag pages
    // to the page pagerTarget picks, which adjustScrollView then clamps.
    if (herorules::isPictureTap(dragged)) {
        if (isClickForHeroDetailRect(touch))
            showHeroDetailInfo();
        return;
    }
    adjustScrollView(herorules::pagerTarget(dragged, pictureIndex), false);
}

void HeroComponent::onTouchCancelledCompoment(CCTouch*, CCEvent*)
{
    // A cancelled picture drag snaps back to the current page.
    if (stripTouch.onPicture())
        adjustScrollView(pictureIndex, false);
}

void HeroComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // A touch that dragged either scroll view is not treated as a tap on an element.
    if (stripTouch.dragged(faceScrollView, pictureScrollView))
        return;
    const std::string name = element->getUIName();
    // The hero chosen by the last redraw, or 0.
    const uint64_t hero = currentHeroId();
    const int level = playerLevel();
    if (name == "btn_close") {
        onTouchCloseBtnDownAction();
    } else if (name == "btn_levelup") {
        if (selectedSlot == -1 || hero == 0) {
            reminder(40);
            return;
        }
        // When the level check refuses, this screen stays open.
        if (!MainCharacter::instance()->checkHeroOrEquipLevel(hero, 0))
            return;
        ui()->hide("ui_hero");
        ui()->hide("ui_bag");
        CardSelectComponentPara* para = new CardSelectComponentPara();
        para->mode = 4;
        para->itemType = 0;
        para->targetId = hero;
        ui()->show("ui_equip_option", 0, para, true);
    } else if (name == "btn_upgrate") {
        if (hero == 0) {
            reminder(40);
            return;
        }
        ui()->hide("ui_hero");
        ui()->hide("ui_bag");
        ui()->show("ui_upgrade", 0, paraOf(hero), true);
    } else if (name == "btn_bag") {
        if (selectedSlot == -1 || hero == 0)
            reminder(40);
        else if (level < 20)
            reminder(55);
        else {
            ui()->hide("ui_hero");
            ui()->show("ui_soulup", 0, paraOf(hero), true);
        }
    } else if (name == "mc_touch") {
        showEquipOption(false, false);
    } else if (name == "btn_adjust") {
        onTouchHeroFaceDownAction(0, true);
    } else if (faceNumberOf(name) >= 0) {
        onFaceTouched(faceNumberOf(name));
    } else if (name.find("mc_wepon") != std::string::npos) {
        // The slot carries the values refreshHeroEquips stored on it.
        onEquipSlotTouched(element);
    } else if (runeSlotOf(name) >= 0) {
        onclickForFuWen(runeSlotOf(name));
    } else if (name == "btn_herolist") {
        if (level < 28)
            reminder(56);
        else if (selectedSlot == -1 || hero == 0)
            reminder(40);
        else {
            ui()->hide("ui_hero");
            ui()->show("ui_heroStar", 11, paraOf(hero), true);
        }
    } else if (name == "hero_unionskill_container") {
        showHeroDetailInfo();
    } else if (name == "btn_fuwen") {
        if (level < 25) {
            reminder(57);
            return;
        }
        // The rune tab needs level 25; the equipment tab is always allowed.
        showRuneTab = true;
        setFuWenState();
    } else if (name == "btn_equip") {
        showRuneTab = false;
        setFuWenState();
    } else if (name == "mc_lock_0") {
        if (level < 20)
            reminder(58);
    } else if (name == "mc_lock_1") {
        if (level < 28)
            reminder(56);
    } else if (name == "mc_lock_2") {
        if (level < 25)
            reminder(57);
    }
}

void HeroComponent::onFaceTouched(int face)
{
    UI_hero_cell* cell = faceContainer ? dynamic_cast<UI_hero_cell*>(
                                             faceContainer->getChildContainerByName(numbered("mc_hero_", face)))
                                       : nullptr;
    UI_hero_cell_mc_hero_cell* inner = cell ? cell->getMc_hero_cell() : nullptr;
    if (!inner)
        return;
    // Locked faces, whose lock setSelectHeroEffect showed, ignore taps.
    if (inner->getMc_lock() && inner->getMc_lock()->isVisible())
        return;
    if (face != selectedSlot) {
        selectedSlot = face;
        // selectedSlot already equals `face`, so adjustScrollView will not redraw; the redraw
        // follows here.
        adjustScrollView(face, false);
        refreshUIData();
    } else {
        // A second tap on the selected face opens the hero selection screen.
        onTouchHeroFaceDownAction(0, true);
    }
    const uint64_t hero = currentHeroId();
    // The guide gets the hero's base id, or 0 for an empty slot.
    GuideManager::instance()->triggerHeroUIClick(
        hero ? static_cast<int>(MainCharacter::instance()->get_card(hero).dwbaseid()) : 0);
}

void HeroComponent::onEquipSlotTouched(INS_UISprite* slot)
{
    const uint64_t hero = currentHeroId();
    if (hero == 0)
        return;
    UIComponentPara* para = paraOf(hero);
    // The item id, whether a piece is worn (its id is not 0), and the slot number 1 to 6, as text.
    para->setIntParam(slot->getUIIntData());
    para->setBoolParam(slot->getUIUInt64Data() != 0);
    para->setStringparam(std::to_string(slot->getUIUInt32Data()));
    ui()->show("ui_equip_new", 299, para, true);
}

void HeroComponent::onTouchHeroFaceDownAction(int slot, bool force)
{
    // Unless forced, acts only for the selected slot.
    if (!force && (selectedSlot < 0 || selectedSlot != slot))
        return;
    ui()->hide("ui_hero");
    UIComponentPara* para = paraOf(currentHeroId());
    para->setIntParam(1);
    ui()->show("ui_select", 0, para, true);
}

void HeroComponent::onTouchCloseBtnDownAction()
{
    ui()->hide("ui_hero");
}

void HeroComponent::showHeroDetailInfo()
{
    const uint64_t hero = currentHeroId();
    // With no hero, tapping acts like tapping the selected empty face: it opens the selection
    // screen, or does nothing with no slot.
    if (hero == 0) {
        if (selectedSlot >= 0)
            onTouchHeroFaceDownAction(selectedSlot, false);
        return;
    }
    UIComponentPara* para = paraOf(hero);
    para->setIntParam(1);
    ui()->show("ui_hero_detail", 10, para, false);
}

// ---- equipment ----

bool HeroComponent::equipIdsOf(const Table_heroInfo& row, std::vector<int>& ids)
{
    // Ids that do not parse are logged, and callers then show no equipment.
    if (herorules::parseIdList(row.equipIds, ids))
        return true;
    CCLog("[HeroComponent] hero %d: equipment ids \"%s\" are not numbers", row.id, row.equipIds.c_str());
    return false;
}

void HeroComponent::setFuWenState()
{
    if (!layout)
        return;
    setShown(layout->getBtn_equip(), showRuneTab);
    setShown(layout->getBtn_fuwen(), !showRuneTab);
    setShown(layout->getMc_equip(), !showRuneTab);
    setShown(layout->getMc_fuwenbar(), showRuneTab);
    if (!showRuneTab)
        return;
    UI_hero_mc_fuwenbar* bar = layout->getMc_fuwenbar();
    if (!bar)
        return;
    UI_hero_mc_fuwen0* slots[] = {bar->getMc_fuwen0(), bar->getMc_fuwen1(), bar->getMc_fuwen2(), bar->getMc_fuwen3()};
    const int level = playerLevel();
    // Each rune slot shows its lock image until the player's level opens it.
    for (int i = 0; i < 4; ++i)
        if (slots[i])
            setShown(slots[i]->getMc_lockimg(), !herorules::runeSlotOpen(i, level));
}

void HeroComponent::refreshHeroEquips()
{
    updateEquipRedPoint();
    INS_UIContainer* equip = layout->getMc_equip();
    if (!equip)
        return;
    UIDataManager* icons = UIDataManager::instance();
    // All six slots lose their icons and data first, so a hero with fewer ids, or no hero, leaves
    // nothing stale.
    for (int k = 0; k < 6; ++k) {
        INS_UIContainer* slot = equip->getChildContainerByName(numbered("mc_wepon", k));
        if (!slot)
            continue;
        icons->clearItemContainer(slot);
        slot->setUIUInt32Data(0);
        slot->setUIIntData(0);
        slot->setUIUInt64Data(0);
    }
    const Table_heroInfo* row = nullptr;
    HeroCard* card = currentHero(&row);
    std::vector<int> ids;
    if (!card || !row || !equipIdsOf(*row, ids))
        return;
    for (size_t k = 0; k < ids.size(); ++k) {
        INS_UIContainer* slot = equip->getChildContainerByName(numbered("mc_wepon", static_cast<int>(k)));
        if (!slot)
            continue;
        const Table_item* item = Table_Manager::sharedDirector()->getTable_item(ids[k]);
        // An id of 0 with no row still gets its slot number; the gray drawing then returns on the
        // null item.
        if (ids[k] != 0 && !item) {
            CCLog("[HeroComponent] hero %d: no item row %d for slot %zu", row->id, ids[k], k + 1);
            continue;
        }
        const msg::Equip* worn = nullptr;
        for (const msg::Equip& piece : card->info.equip()) {
            // A piece fills slot k when its level is k+1 and its base id matches: ids[2] = 501 is
            // worn if some piece has level 3 and base id 501.
            if (piece.level() == k + 1 && piece.baseid() == static_cast<uint32_t>(ids[k])) {
                worn = &piece;
                break;
            }
        }
        slot->setUIUInt32Data(static_cast<unsigned int>(k + 1));
        slot->setUIIntData(ids[k]);
        if (!worn) {
            // Pieces not worn are drawn gray with their quality frame.
            equipGrayHandle(slot, item);
        } else {
            slot->setUIUInt64Data(worn->thisid());
            icons->fillItemContainer(slot, nullptr, item, IMG_SIZE_SMALL);
        }
    }
    // With six pieces worn and the hero ready to upgrade, the upgrade guide effect plays.
    if (card->info.equip_size() == 6 && canUpgradeHero(card->info.qwthisid()))
        playJinhuaGuideEffect();
}

void HeroComponent::equipGrayHandle(INS_UIContainer* slot, const Table_item* item)
{
    if (!slot || !item)
        return;
    // Example: smallIconId 1203 and quality 4 load "itemicon/gray1203" and "itemicon/img_item_4".
    if (INS_UILoader* icon = slot->getChildUILoader("loader_icon"))
        icon->loadRGBAJPG("itemicon/gray" + std::to_string(item->smallIconId));
    if (INS_UILoader* frame = slot->getChildUILoader("loader_iconbottom"))
        frame->loadRGBAJPG("itemicon/img_item_" + std::to_string(item->quality));
}

void HeroComponent::updateEquipRedPoint()
{
    UI_hero_mc_equip* equip = layout->getMc_equip();
    if (!equip)
        return;
    UI_hero_mc_wepon0* slots[] = {equip->getMc_wepon0(), equip->getMc_wepon1(), equip->getMc_wepon2(),
                                  equip->getMc_wepon3(), equip->getMc_wepon4(), equip->getMc_wepon5()};
    for (UI_hero_mc_wepon0* slot : slots) {
        if (!slot)
            continue;
        setShown(slot->getMc_redpoint_equip(), false);
        setShown(slot->getMc_equipable(), false);
    }
    const Table_heroInfo* row = nullptr;
    HeroCard* card = currentHero(&row);
    std::vector<int> ids;
    // Red points are shown only when the hero row lists exactly six ids.
    if (!card || !row || !equipIdsOf(*row, ids) || ids.size() != 6)
        return;
    for (int k = 0; k < 6; ++k) {
        if (!slots[k] || ids[k] == 0)
            continue;
        bool worn = false;
        for (const msg::Equip& piece : card->info.equip())
            worn = worn || (piece.level() == static_cast<uint32_t>(k + 1) &&
                            piece.baseid() == static_cast<uint32_t>(ids[k]));
        // A slot is marked when its piece is not worn and ItemManager reports one can be obtained.
        if (worn || !ItemManager::instance()->canGetThisEquip(static_cast<uint32_t>(ids[k]), 1))
            continue;
        setShown(slots[k]->getMc_redpoint_equip(), true);
        setShown(slots[k]->getMc_equipable(), true);
    }
}

// ---- runes ----

void HeroComponent::refreshHeroFuWens()
{
    // The order matters: setFuWenUIData stores each slot's data index, which updateFuwenIsEquip
    // and onclickForFuWen read back.
    setFuWenState();
    setFuWenUIData();
    updateFuwenRedPoint();
    updateFuwenIsEquip();
}

void HeroComponent::setFuWenUIData()
{
    INS_UIContainer* bar = layout->getMc_fuwenbar();
    if (!bar)
        return;
    if (HeroCard* card = currentHero()) {
        // This check only logs: runes with a slot above 3 never match the slots 0 to 3 that
        // convertPoxIdxToDataIdx is asked about.
        for (const msg::Fuwen& rune : card->info.fuwen())
            if (rune.pos() > 3)
                CCLog("[HeroComponent] hero %llu: rune %llu at slot %u out of range",
                      (unsigned long long)card->info.qwthisid(), (unsigned long long)rune.thisid(), rune.pos());
    }
    UIDataManager* icons = UIDataManager::instance();
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "mc_fuwen%d", i);
        INS_UIContainer* slot = bar->getChildContainerByName(name);
        if (!slot)
            continue;
        if (currentHeroId() == 0) {
            icons->clearItemContainer(slot);
            // -1 marks a slot with no rune.
            slot->setUIIntData(-1);
            continue;
        }
        // The stored value is the rune's index in the hero's rune list, not the slot number: a
        // rune at fuwen(0) with pos 2 gives slot 2 the value 0.
        const int index = convertPoxIdxToDataIdx(i);
        slot->setUIIntData(index);
        HeroCard* card = currentHero();
        if (!card)
            break;
        if (index == -1) {
            icons->clearItemContainer(slot);
            continue;
        }
        const msg::iteminfo& prop = MainCharacter::instance()->get_prop(card->info.fuwen(index).thisid());
        const Table_item* item = Table_Manager::sharedDirector()->getTable_item(static_cast<int>(prop.dwbaseid()));
        if (!item) {
            CCLog("[HeroComponent] rune %llu: no item row %u", (unsigned long long)card->info.fuwen(index).thisid(),
                  prop.dwbaseid());
            icons->clearItemContainer(slot);
            continue;
        }
        icons->fillItemContainer(slot, nullptr, item, IMG_SIZE_SMALL);
    }
}

int HeroComponent::convertPoxIdxToDataIdx(int pos)
{
    HeroCard* card = currentHero();
    if (!card)
        return -1;
    // The first rune at that slot with a nonzero id wins; a zero id counts as empty.
    for (int i = 0; i < card->info.fuwen_size(); ++i) {
        const msg::Fuwen& rune = card->info.fuwen(i);
        if (rune.pos() == static_cast<uint32_t>(pos) && rune.thisid() != 0)
            return i;
    }
    return -1;
}

void HeroComponent::updateFuwenRedPoint()
{
    INS_UIContainer* bar = layout->getMc_fuwenbar();
    for (int i = 0; i < 4 && bar; ++i) {
        INS_UIContainer* slot = bar->getChildContainerByName(numbered("mc_fuwen", i));
        if (slot)
            setShown(slot->getChildContainerByName("mc_redpoint_equip"), false);
    }
}

void HeroComponent::updateFuwenIsEquip()
{
    MainCharacter* me = MainCharacter::instance();
    // Free runes are the player's rune count less the bag runes worn by any hero.
    long long freeRunes = me->get_fuwen_num();
    for (const auto& entry : me->prop_bag())
        if (entry.second.info.type() == 110 && entry.second.info.heroid() != 0)
            --freeRunes;
    INS_UIContainer* bar = layout->getMc_fuwenbar();
    const bool hasHero = currentHeroId() != 0;
    const int level = playerLevel();
    for (int i = 0; i < 4 && bar; ++i) {
        INS_UIContainer* slot = bar->getChildContainerByName(numbered("mc_fuwen", i));
        INS_UIContainer* mark = slot ? slot->getChildContainerByName("mc_equipable") : nullptr;
        if (!mark)
            continue;
        // The state depends on the hero, on whether the slot holds a rune, on whether it is open,
        // and on the free count. It is stored on the slot so a tap can refuse an unavailable slot.
        const herorules::RuneSlotState state = herorules::runeSlotState(
            hasHero, slot->getUIIntData() != -1, herorules::runeSlotOpen(i, level), static_cast<int>(freeRunes));
        mark->setVisible(state == herorules::kRuneFree);
        slot->setUIUInt32Data(state);
    }
}

void HeroComponent::onclickForFuWen(int slot)
{
    const uint64_t hero = currentHeroId();
    if (hero == 0)
        return;
    if (!herorules::runeSlotOpen(slot, playerLevel())) {
        reminder(herorules::runeSlotReminder(slot));
        return;
    }
    INS_UIContainer* bar = layout->getMc_fuwenbar();
    INS_UIContainer* element = bar ? bar->getChildContainerByName(numbered("mc_fuwen", slot)) : nullptr;
    if (!element)
        return;
    // A filled slot opens the rune screen with the rune's data index.
    if (element->getUIIntData() != -1) {
        UIComponentPara* para = paraOf(hero);
        para->setIntParam(element->getUIIntData());
        ui()->show("ui_fuwen", 299, para, true);
        return;
    }
    if (element->getUIUInt32Data() == herorules::kRuneUnavailable) {
        reminder(63);
        return;
    }
    UIComponentPara* para = new UIComponentPara();
    // The slot number comes from the name's last character: "mc_fuwen2" gives 2.
    para->setIntParam(element->getUIName().back() - '0');
    ui()->show("ui_fuwenEquipSelect", 299, para, true);
}

// ---- tips ----

void HeroComponent::refreshTips()
{
    if (!layout)
        return;
    setAllRedPointUnvisable();
    refreshHeroTip();
    refreshHeroEquips();
    refreshHeroFuWens();
    // Evolve tips start at level 7.
    if (playerLevel() >= 7)
        refreshEvolveTip();
}

void HeroComponent::setAllRedPointUnvisable()
{
    for (int i = 0; i < kFaceCount && faceContainer; ++i) {
        UI_hero_cell* face = dynamic_cast<UI_hero_cell*>(faceContainer->getChildContainerByName(numbered("mc_hero_", i)));
        if (face && face->getMc_hero_cell())
            setShown(face->getMc_hero_cell()->getMc_redpoint_hero(), false);
    }
    setShown(layout->getMc_redpoint_levelup(), false);
    setShown(layout->getMc_redpoint_bag(), false);
    setShown(layout->getMc_redpoint_upgrate(), false);
}

void HeroComponent::refreshHeroTip()
{
    setAllRedPointUnvisable();
    const std::vector<HeroCard*> heroes = MainCharacter::instance()->getBattleCardsData();
    // Hero i of the battle list marks face i with a red point when it can wear equipment or
    // upgrade.
    for (size_t i = 0; i < heroes.size() && faceContainer; ++i) {
        const msg::heroinfo& info = heroes[i]->info;
        if (!ItemManager::instance()->isHeroHaveCanWearEquip(info) && !canUpgradeHero(info.qwthisid()))
            continue;
        UI_hero_cell* face = dynamic_cast<UI_hero_cell*>(
            faceContainer->getChildContainerByName(numbered("mc_hero_", static_cast<int>(i))));
        if (face && face->getMc_hero_cell())
            setShown(face->getMc_hero_cell()->getMc_redpoint_hero(), true);
    }
}

void HeroComponent::refreshEvolveTip()
{
    const uint64_t hero = currentHeroId();
    setShown(layout->getMc_redpoint_upgrate(), hero != 0 && canUpgradeHero(hero));
}

void HeroComponent::playJinhuaGuideEffect()
{
    // The previous effect's reference is dropped before a new effect is made; the new one is
    // retained so the destructor can release it.
    CC_SAFE_RELEASE_NULL(guideEffect);
    JinhuaEffectNode* effect = AnimateActionManager::instance()->createAniNode<JinhuaEffectNode>("ccb/jinhua002.ccbi");
    if (!effect)
        return;
    guideEffect = effect;
    guideEffect->retain();
    effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (CCNode* point = layout->getMc_gravityPoint_levelup())
        effect->setPosition(point->getPosition());
    effect->setZOrder(0);
    layout->addChild(effect, 0);
}

// ---- state ----

uint64_t HeroComponent::currentHeroId()
{
    return MainCharacter::instance()->shownHeroId;
}

int HeroComponent::playerLevel()
{
    return static_cast<int>(MainCharacter::instance()->getlevel());
}

HeroCard* HeroComponent::currentHero(const Table_heroInfo** row)
{
    const uint64_t id = currentHeroId();
    // Id 0 gives null without a bag lookup, and the row out-parameter is then null too.
    HeroCard* card = id != 0 ? MainCharacter::instance()->get_cardData(id) : nullptr;
    if (row)
        *row = card ? heroRow(card->info.dwbaseid()) : nullptr;
    return card;
}

bool HeroComponent::canUpgradeHero(uint64_t heroId)
{
    MainCharacter* me = MainCharacter::instance();
    const HeroCard* card = me->get_cardData(heroId);
    if (!card)
        return false;
    int worn = 0;
    for (const msg::Equip& piece : card->info.equip())
        worn += piece.thisid() != 0 ? 1 : 0;
    // Only pieces with a nonzero id count as worn, and six are needed.
    if (worn < 6)
        return false;
    const Table_heroupgrate* row =
        Table_Manager::sharedDirector()->getTable_heroupgrate(static_cast<int>(card->info.dwbaseid()));
    if (!row)
        return false;
    std::vector<HeroUpgradeMaterial> materials;
    MainCharacter::getMaterialList(row, materials);
    // A material entry that does not read as kind_id_count would drop out of the list and
    // make the hero look ready.
    size_t entries = 0;
    // Counts the non-empty ':'-separated entries: "1_2_3:4_5_6" gives 2, "1_2_3::" gives 1, and ""
    // gives 0.
    for (size_t start = 0; start <= row->materials.size();) {
        size_t end = row->materials.find(':', start);
        if (end == std::string::npos)
            end = row->materials.size();
        entries += end > start ? 1 : 0;
        start = end + 1;
    }
    if (entries != materials.size()) {
        CCLog("[HeroComponent] heroupgrate %d: malformed materials \"%s\"", row->heroId, row->materials.c_str());
        return false;
    }
    // The hero itself is never its own material; a card serves one material only.
    std::vector<uint64_t> chosen{heroId};
    for (HeroUpgradeMaterial& material : materials) {
        me->getHeroUpgradeCard(material, chosen);
        if (chosen.back() == 0)
            return false;
    }
    return true;
}
