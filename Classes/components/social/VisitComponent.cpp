/*
 * Shows the heroes of a visit reply held in m_heroes: a horizontal strip of faces and a paged
 * picture view with one page per hero, plus the current hero's runes, attack and defence, union
 * skills, stars, name and quality effect. onCreationComplete builds the two scroll views inside
 * layout placeholders. initEnvironment must run after m_heroes is filled; it sets m_count, resets
 * the page and selection, rebuilds all cells and refreshes. m_page is the picture page and
 * m_selected the highlighted face; adjustScrollView keeps the two equal and refreshes when the
 * page changes. Touches go through m_strip, which tells picture drags from taps on elements.
 */
#include "VisitComponent.h"

#include <cmath>
#include <cstdio>

#include "AnimateActionManager.h"
#include "HeroScreenRules.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "EffectNodes.h"
#include "NodeSetters.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_hero_cell.h"
#include "UI_visiting.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

const char* const VisitComponent::kName = "ui_visit";

namespace {

std::string numbered(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

const Table_heroInfo* heroRow(uint32_t baseid)
{
    return Table_Manager::sharedDirector()->getTable_heroInfo(int(baseid));
}

} // namespace

void VisitComponent::onCreationComplete()
{
    // When create fails, every view pointer stays null. refreshUI returns early on a null layout,
    // which lets the set* helpers it calls use m_layout without their own checks.
    m_layout = UI_visiting::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    if (INS_ControlButton* area = m_layout->getMc_herotouchmove()) {
        const CCSize size = area->getContentSize();
        m_faceView = INS_ScrollView::create(size);
        m_faceView->setDirection(extension::kCCScrollViewDirectionHorizontal);
        area->addChild(m_faceView);
        m_faces = INS_UIContainer::create();
        m_faces->setAnchorPoint(CCPointZero);
        // The face container is a fixed 960 wide, whatever the number of faces; the faces
        // themselves sit kFaceWidth apart.
        m_faces->setContentSize(CCSize(960, size.height));
        m_faces->setPosition(CCPointZero);
        m_faceView->setContainer(m_faces);
    }
    if (INS_UILoader* picture = m_layout->getLoader_hero()) {
        // Each hero page is the loader's size. With 3 heroes and 400-wide pages, the container
        // becomes 1200 wide.
        m_pageSize = picture->getContentSize();
        m_pictureView = INS_ScrollView::create(m_pageSize);
        m_pictureView->setDirection(extension::kCCScrollViewDirectionHorizontal);
        m_pictureView->setPosition(CCPointZero);
        picture->addChild(m_pictureView);
        m_pictures = INS_UIContainer::create();
        m_pictures->setAnchorPoint(CCPointZero);
        m_pictures->setPosition(CCPointZero);
        m_pictureView->setContainer(m_pictures);
    }
    setHideToDisposeUILoaders(false);
}

const msg::heroinfo* VisitComponent::pageHero() const
{
    // Returns null with no heroes (m_count 0) or with a page out of range. Every caller treats
    // null as nothing to show.
    return m_page >= 0 && m_page < m_heroes.card_size() ? &m_heroes.card(m_page) : nullptr;
}

void VisitComponent::initEnvironment()
{
    m_count = m_heroes.card_size();
    m_page = 0;
    m_selected = 0;
    createCells();
    refreshUI();
}

void VisitComponent::createCells()
{
    createHeroPictureCells();
    createHeroFaceCells();
    setHeroFaceCellsData();
    setHeroPictureCellsData();
    // Puts the view back on the first page, to match the reset m_page of 0.
    if (m_pictureView)
        m_pictureView->setContentOffset(CCPointZero, false);
}

void VisitComponent::createHeroPictureCells()
{
    if (!m_pictures)
        return;
    // Clearing first keeps a second initEnvironment from stacking new pages on top of the old
    // ones.
    m_pictures->removeAllChildren();
    for (int i = 0; i < m_count; ++i) {
        INS_UILoader* page = INS_UILoader::createWithSize(int(m_pageSize.width), int(m_pageSize.height));
        page->setAnchorPoint(CCPointZero);
        page->unLoad();
        // Page i sits at i times the page width, so an offset of minus that amount (see
        // adjustScrollView) brings it into view.
        page->setPositionX(i * m_pageSize.width);
        // The indexed name is how setHeroPictureCellsData finds the page again.
        page->setUIName(numbered("mc_heroPicture_", i));
        m_pictures->addChild(page);
    }
    m_pictures->setContentSize(CCSize(m_count * m_pageSize.width, m_pageSize.height));
}

void VisitComponent::createHeroFaceCells()
{
    if (!m_faces)
        return;
    m_faces->removeAllChildren();
    float x = 0;
    for (int i = 0; i < m_count; ++i) {
        UI_hero_cell* face = UI_hero_cell::create();
        // A face that fails to build is skipped without moving x, so later faces close the gap
        // while keeping their own index in the name.
        if (!face)
            continue;
        face->setUIName(numbered("mc_heroFace_", i));
        face->setPosition(CCPoint(x, 0));
        m_faces->addChild(face);
        x += kFaceWidth;
    }
}

void VisitComponent::setHeroFaceCellsData()
{
    for (int i = 0; m_faces && i < m_count; ++i) {
        auto* face = dynamic_cast<UI_hero_cell*>(m_faces->getChildContainerByName(numbered("mc_heroFace_", i)));
        UI_hero_cell_mc_hero_cell* cell = face ? face->getMc_hero_cell() : nullptr;
        if (!cell)
            continue;
        // Every marker and the level are cleared first, so a hero without a table row ends up as a
        // blank face rather than the previous contents.
        if (cell->getTxt_level())
            cell->getTxt_level()->setString("");
        setShown(cell->getMc_none(), false);
        setShown(cell->getMc_select(), false);
        setShown(cell->getMc_lock(), false);
        setShown(cell->getTxt_lock_level(), false);
        setShown(cell->getMc_redpoint_hero(), false);
        const msg::heroinfo& hero = m_heroes.card(i);
        const Table_heroInfo* row = heroRow(hero.dwbaseid());
        if (!row) {
            // Nothing to draw the face from: it stays empty.
            CCLog("[VisitComponent::setHeroFaceCellsData]hero %u has no row", hero.dwbaseid());
            continue;
        }
        UIDataManager::instance()->fillHeroContainer(cell, nullptr, row, IMG_SIZE_MIDDLE, true);
        if (cell->getTxt_level())
            cell->getTxt_level()->setString(std::to_string(hero.level()));
    }
}

void VisitComponent::setHeroPictureCellsData()
{
    for (int i = 0; m_pictures && i < m_count; ++i) {
        auto* page = dynamic_cast<INS_UILoader*>(m_pictures->getUIChildByName(numbered("mc_heroPicture_", i)));
        const Table_heroInfo* row = heroRow(m_heroes.card(i).dwbaseid());
        if (page && row)
            page->loadRGBAJPG("itemicon/" + std::to_string(row->portraitId));
    }
}

void VisitComponent::refreshUI()
{
    if (!m_layout)
        return;
    // No heroes: the frame alone, with empty strips.
    setShown(m_layout->getMc_heroinfo(), pageHero() != nullptr);
    // The order matters: pageHeroFaceScroll and setSelectHeroEffect read m_page and m_selected,
    // which the caller sets beforehand.
    setFuWenData();
    setAttackAndDeffenceNum();
    setHeroUnionSkills();
    setStarLevel();
    setHeroInfo();
    pageHeroFaceScroll();
    addHeroEffet();
    setSelectHeroEffect();
}

void VisitComponent::setFuWenData()
{
    INS_UIContainer* bar = m_layout->getMc_fuwenbar();
    const msg::heroinfo* hero = pageHero();
    // Slots 0 to 3 are each cleared, then filled from any rune whose pos matches. A rune with
    // baseid 0 leaves its slot empty. Two runes with the same pos are both drawn into that place,
    // in list order.
    for (int slot = 0; bar && slot < 4; ++slot) {
        INS_UIContainer* place = bar->getChildContainerByName(numbered("mc_fuwen", slot));
        if (!place)
            continue;
        UIDataManager::instance()->clearItemContainer(place);
        for (int r = 0; hero && r < hero->fuwen_size(); ++r) {
            const msg::Fuwen& rune = hero->fuwen(r);
            if (rune.pos() != uint32_t(slot) || rune.baseid() == 0)
                continue;
            if (const Table_item* row = ItemManager::getbase(rune.baseid()))
                UIDataManager::instance()->fillItemContainer(place, nullptr, row, IMG_SIZE_SMALL);
            else
                CCLog("[VisitComponent::setFuWenData]rune %u has no item row", rune.baseid());
        }
    }
    // Runes with pos above 3 have no place on the bar and are only logged.
    for (int r = 0; hero && r < hero->fuwen_size(); ++r) {
        if (hero->fuwen(r).pos() > 3)
            CCLog("[VisitComponent::setFuWenData]a rune in slot %u is not shown", hero->fuwen(r).pos());
    }
}

void VisitComponent::setAttackAndDeffenceNum()
{
    UI_visiting_mc_heroinfo* info = m_layout->getMc_heroinfo();
    const msg::heroinfo* hero = pageHero();
    if (!info || !hero)
        return;
    // The visit reply carries attack and defence in these two fields.
    if (info->getTxt_attack())
        info->getTxt_attack()->setString(std::to_string(uint32_t(hero->qwthisid())));
    if (info->getTxt_defence())
        info->getTxt_defence()->setString(std::to_string(uint32_t(hero->exp())));
}

void VisitComponent::setHeroUnionSkills()
{
    const msg::heroinfo* hero = pageHero();
    const Table_heroInfo* row = hero ? heroRow(hero->dwbaseid()) : nullptr;
    // With no hero or no table row, an empty list is passed, so the lambda's hero pointer is never
    // dereferenced.
    herorules::showUnionSkills(
        m_layout->getHero_unionskill_container(),
        row ? herorules::unionSkillsOf(*row, "VisitComponent::setHeroUnionSkills")
            : std::vector<const Table_unionskill*>(),
        [hero](uint32_t skill) { return propertymanager::instance()->isUnionSkillActivity(*hero, skill); });
}

void VisitComponent::setStarLevel()
{
    // With no hero the star bar shows 0.
    herorules::showStarBar(m_layout->getMc_starbar(), pageHero() ? int(pageHero()->star()) : 0);
}

void VisitComponent::setHeroInfo()
{
    const msg::heroinfo* hero = pageHero();
    const Table_heroInfo* row = hero ? heroRow(hero->dwbaseid()) : nullptr;
    if (!row)
        return;
    setShown(m_layout->getMc_heroinfo(), true);
    setHeroName(row->name, row->quality);
    if (m_layout->getMc_heroinfo())
        setShown(m_layout->getMc_heroinfo()->getLoader_career(), false);
}

void VisitComponent::setHeroName(const std::string& name, int quality)
{
    UI_visiting_mc_heroinfo* info = m_layout->getMc_heroinfo();
    if (!info)
        return;
    // The five labels and the quality go to showHeroName, which decides how they are used.
    INS_ImageLabel* const labels[5] = {info->getTxt_heroname(), info->getTxt_heroname2(), info->getTxt_heroname3(),
                                       info->getTxt_heroname4(), info->getTxt_heroname5()};
    herorules::showHeroName(labels, name, quality);
}

void VisitComponent::pageHeroFaceScroll()
{
    if (!m_faceView)
        return;
    // The face strip offset is worked out from its current offset, the page and the count, and set
    // without animation.
    const float x = herorules::pageFaceStrip(m_faceView->getContentOffset().x, m_page, m_count);
    m_faceView->setContentOffset(CCPoint(x, 0), false);
}

void VisitComponent::addHeroEffet()
{
    INS_UIContainer* point = m_layout->getMc_heropoint();
    if (!point)
        return;
    // The old effect is removed before any early return, so turning to a hero without a row leaves
    // no stale effect.
    point->removeChildByTag(kEffectTag);
    const msg::heroinfo* hero = pageHero();
    const Table_heroInfo* row = hero ? heroRow(hero->dwbaseid()) : nullptr;
    if (!row)
        return;
    char file[64];
    // The effect file is picked by quality; for example, quality 3 gives
    // "ccb/yingxiongjiemian03.ccbi".
    std::snprintf(file, sizeof file, "ccb/yingxiongjiemian0%d.ccbi", row->quality);
    SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(file);
    if (!effect) {
        CCLog("[VisitComponent::addHeroEffet]%s did not load", file);
        return;
    }
    effect->setTag(kEffectTag);
    // With autoRemove off, the effect stays until the next removeChildByTag.
    effect->autoRemove = false;
    point->addChild(effect);
}

void VisitComponent::setSelectHeroEffect()
{
    // Only the face at m_selected shows the select marker; every other face has it hidden.
    for (int i = 0; m_faces && i < m_count; ++i) {
        auto* face = dynamic_cast<UI_hero_cell*>(m_faces->getChildContainerByName(numbered("mc_heroFace_", i)));
        if (face && face->getMc_hero_cell())
            setShown(face->getMc_hero_cell()->getMc_select(), i == m_selected);
    }
}

void VisitComponent::showHeroDetailInfo()
{
    const msg::heroinfo* hero = pageHero();
    if (!hero)
        return;
    UIComponentPara* para = new UIComponentPara();
    para->setUInt64Param(hero->dwbaseid());
    UIManager::sharedDirector()->show("ui_heroStarDetail", 100, para, true);
}

// Clamps the index into the hero range. For example, with 4 heroes, -1 becomes 0 and 4 becomes 3;
// with no heroes, m_count - 1 is -1, which the second check turns into 0.
void VisitComponent::adjustScrollView(int index)
{
    m_page = index;
    if (index <= -1)
        m_page = 0;
    else if (index >= m_count)
        m_page = m_count - 1;
    if (m_page < 0)
        m_page = 0; // no heroes
    if (m_pictureView)
        m_pictureView->setContentOffsetInDuration(CCPoint(-m_pageSize.width * m_page, 0), 0.2f);
    // refreshUI runs only when the page differs from the current selection.
    if (m_page != m_selected) {
        m_selected = m_page;
        refreshUI();
    }
}

// ---- touches ----

bool VisitComponent::isInside(const char* element, CCTouch* touch) const
{
    // Finds the named element in the layout and tests the touch, converted into layout space,
    // against its bounding box. A null layout, touch or element counts as outside.
    CCNode* node = m_layout && touch ? dynamic_cast<CCNode*>(m_layout->getUIChildByName(element)) : nullptr;
    if (!node)
        return false;
    return node->boundingBox().containsPoint(m_layout->convertToNodeSpace(touch->getLocation()));
}

void VisitComponent::onTouchBeginCompoment(CCTouch* touch, CCEvent*)
{
    // Records where the gesture started and whether it began on the hero picture, which the move
    // and end handlers depend on.
    m_strip.begin(m_faceView, m_pictureView, touch, isInside("loader_hero", touch));
}

void VisitComponent::onTouchMovedCompoment(CCTouch* touch, CCEvent*)
{
    m_strip.move(m_pictureView, touch);
}

void VisitComponent::onTouchEndCompoment(CCTouch* touch, CCEvent*)
{
    float dragged = 0;
    // Returns false when the gesture was not a picture drag; otherwise it fills in the distance
    // dragged.
    if (!m_strip.pictureDrag(m_pictureView, touch, dragged))
        return;
    // A picture tap opens the detail only when it lands inside mc_touchhero.
    if (herorules::isPictureTap(dragged)) {
        if (isInside("mc_touchhero", touch))
            showHeroDetailInfo();
        return;
    }
    // pagerTarget picks a page from the distance and the current page, and adjustScrollView clamps
    // the result.
    adjustScrollView(herorules::pagerTarget(dragged, m_page));
}

void VisitComponent::onTouchCancelledCompoment(CCTouch*, CCEvent*)
{
    // A cancelled picture drag snaps back to the current page.
    if (m_strip.onPicture())
        adjustScrollView(m_page);
}

void VisitComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // A touch that dragged either strip is not taken as a tap on an element.
    if (m_strip.dragged(m_faceView, m_pictureView))
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide(kName);
        return;
    }
    if (name == "hero_unionskill_container") {
        showHeroDetailInfo();
        return;
    }
    // Only the first six faces answer; the others' heroes are reached through the pictures.
    for (int i = 0; i < m_count && i < 6; ++i) {
        if (name != numbered("mc_heroFace_", i))
            continue;
        auto* face = dynamic_cast<INS_UIContainer*>(element);
        if (!face || !face->getChildContainerByName("mc_hero_cell"))
            return;
        // m_selected is set before adjustScrollView, so that method sees no change and skips its
        // refresh. That is why refreshUI is called explicitly after the view has scrolled to page
        // i.
        if (m_selected != i) {
            m_selected = i;
            adjustScrollView(i);
            refreshUI();
        }
        return;
    }
}
