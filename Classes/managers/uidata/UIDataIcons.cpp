// UIDataManager: the standard hero and item icon containers.
#include "UIDataManager.h"

#include <cstdio>

#include "Cards.h"
#include "INS_Label.h"
#include "INS_UIContainer.h"
#include "INS_UILoader.h"
#include "ItemManager.h"
#include "TableRecords.h"
#include "propertymanager.h"

using zuz1000::INS_UIContainer;

namespace {

// The frame image prefix and the piece overlay of each size ("" for none).
const char* framePrefix(IMG_SIZE_TYPE size)
{
    switch (size) {
    // Any other size, such as a portrait, gets "", and face then passes an empty path for the
    // frame.
    case IMG_SIZE_SMALL: return "itemicon/img_item_";
    case IMG_SIZE_MIDDLE: return "itemicon/img_miditem_";
    case IMG_SIZE_BIG: return "itemicon/img_bigitem_";
    case IMG_SIZE_WHOLE: return "itemicon/img_wholeitem_";
    default: return "";
    }
}

const char* pieceOverlay(IMG_SIZE_TYPE size)
{
    switch (size) {
    // The big size has no piece overlay and gets an empty path.
    case IMG_SIZE_SMALL: return "itemicon/img_itempiece_91";
    case IMG_SIZE_MIDDLE: return "itemicon/img_itempiece_128";
    case IMG_SIZE_WHOLE: return "itemicon/img_itempiece_big";
    default: return "";
    }
}

int heroPortrait(const Table_heroInfo& hero, IMG_SIZE_TYPE size)
{
    switch (size) {
    case IMG_SIZE_SMALL: return hero.smallIconId;
    case IMG_SIZE_MIDDLE: return hero.middleIconId;
    case IMG_SIZE_PORTRAIT: return hero.portraitId;
    // The big and whole sizes both fall through to bigIconId.
    default: return hero.bigIconId;
    }
}

int itemIcon(const Table_item& row, IMG_SIZE_TYPE size)
{
    switch (size) {
    case IMG_SIZE_SMALL: return row.smallIconId;
    case IMG_SIZE_MIDDLE: return row.middleIconId;
    // Items have no portrait id, so every size other than small and middle uses bigIconId.
    default: return row.bigIconId;
    }
}

// Named children of an icon container; a child the layout lacks is skipped.
class Icon {
public:
    explicit Icon(INS_UIContainer* c) : m_c(c) {}

    void load(const char* name, const std::string& path)
    {
        // A loader missing from the layout is skipped, as are the other named children below.
        if (zuz1000::INS_UILoader* l = m_c->getChildUILoader(name))
            l->loadRGBAJPG(path);
    }
    void unload(const char* name)
    {
        if (zuz1000::INS_UILoader* l = m_c->getChildUILoader(name))
            l->unLoad();
    }
    // The label of that name, else the bitmap label.
    void text(const char* name, const std::string& t)
    {
        if (zuz1000::INS_Label* l = m_c->getChildLabelByName(name))
            l->setString(t);
        else
            imageText(name, t);
    }
    void imageText(const char* name, const std::string& t)
    {
        if (zuz1000::INS_ImageLabel* l = m_c->getChildImageLabelByName(name))
            l->setString(t);
    }
    void labelText(const char* name, const std::string& t)
    {
        if (zuz1000::INS_Label* l = m_c->getChildLabelByName(name))
            l->setString(t);
    }
    bool hasLabel(const char* name) { return m_c->getChildLabelByName(name) != nullptr; }
    void show(const std::string& name, bool visible)
    {
        if (zuz1000::INS_UISprite* w = m_c->getUIChildByName(name))
            if (cocos2d::CCNode* n = w->getUINode())
                n->setVisible(visible);
    }
    void plates(bool visible)
    {
        show("mc_img_itembottom2", visible);
        show("mc_img_itembottom3", visible);
    }
    // Icon, plates and frame.
    void face(int iconNumber, bool hasIcon, int grade, IMG_SIZE_TYPE size)
    {
        // With hasIcon false the icon loader gets an empty path.
        load("loader_icon", hasIcon ? "itemicon/" + std::to_string(iconNumber) : std::string());
        plates(true);
        const std::string prefix = framePrefix(size);
        // Example: small size and grade 3 give "itemicon/img_item_3".
        load("loader_iconbottom", prefix.empty() ? prefix : prefix + std::to_string(grade));
    }

private:
    INS_UIContainer* m_c;
};

std::string starSlot(int i)
{
    char name[16];
    // A 16-byte buffer holds "mc_star_" and the one-digit indexes 0 to 4 used here.
    snprintf(name, sizeof name, "mc_star_%d", i);
    return name;
}

// Suns in the first (star - 5) slots from 6 stars up; stars below that; nothing at 0.
void showStars(INS_UIContainer* bar, int star)
{
    // Example: star 7 puts suns in slots 0 and 1 and stars in slots 2 to 4. Star 3 lights slots 0
    // to 2. Star 10 or more gives five suns.
    for (int i = 0; i < 5; ++i) {
        INS_UIContainer* slot = bar->getChildContainerByName(starSlot(i));
        // A slot is left untouched when the slot itself, or either of its two children, is
        // missing.
        if (!slot || !slot->getUIChildByName("mc_onestar") || !slot->getUIChildByName("mc_onesun"))
            continue;
        bool sun = false, lit = false;
        if (star >= 6) {
            sun = i < star - 5;
            lit = !sun;
        } else if (star >= 1) {
            lit = i < star;
        }
        Icon s(slot);
        s.show("mc_onestar", lit);
        s.show("mc_onesun", sun);
    }
}

// The bar's visibility, and its slots for a star count (none for a negative count).
void starBar(INS_UIContainer* container, bool visible, int star)
{
    INS_UIContainer* bar = container ? container->getChildContainerByName("mc_starbar") : nullptr;
    if (!bar)
        return;
    bar->setVisible(visible);
    if (star >= 0)
        showStars(bar, star);
}

} // namespace

void UIDataManager::setHeroStar(INS_UIContainer* container, const HeroCard* card)
{
    // Without a card a hero's bar is hidden.
    starBar(container, card != nullptr, card ? (int)card->info.star() : -1);
}

void UIDataManager::setFuWenStar(INS_UIContainer* container, const ItemBase* item)
{
    // A rune's bar always shows; without an item its slots stay as they are.
    starBar(container, true, item ? (int)item->info.star() : -1);
}

void UIDataManager::fillHeroContainer(INS_UIContainer* container, const HeroCard* card, const Table_heroInfo* hero,
                                      IMG_SIZE_TYPE size, bool useCard)
{
    if (!container || !hero)
        return;
    Icon icon(container);
    icon.face(heroPortrait(*hero, size), true, hero->quality, size);

    // The level shown is at least 1, so a card at level 0 or 1 shows 1.
    const int level = card && card->info.level() > 1 ? (int)card->info.level() : 1;
    const std::string levelText = std::to_string(level);
    icon.text("txt_level", levelText);

    propertymanager* props = propertymanager::instance();
    // A card's own stats are used only with useCard and a non-zero thisid. Otherwise the base
    // stats at the shown level are used.
    const bool own = card && useCard && card->info.qwthisid() != 0;
    icon.text("txt_attack", std::to_string(own ? props->getAttByThisid(card->info.qwthisid())
                                               : props->getAttByBaseid((uint32_t)hero->id, (uint32_t)level)));
    icon.text("txt_defence", std::to_string(own ? props->getDefByThisid(card->info.qwthisid())
                                                : props->getDefByBaseid((uint32_t)hero->id, (uint32_t)level)));
    icon.load("loader_career", "itemicon/img_career" + std::to_string(hero->career));
    setHeroStar(container, card);

    if (icon.hasLabel("txt_name")) {
        icon.show("mc_namebottom", true);
        icon.labelText("txt_name", hero->name);
    } else {
        icon.imageText("txt_name", hero->name);
    }
    // Only the whole card keeps the attack; the smaller icons show the level there.
    if (size != IMG_SIZE_WHOLE)
        icon.text("txt_attack", levelText);
    // Below grade 2 the step loader is not touched, so only a cleared container shows no step.
    if (hero->grade >= 2)
        icon.load("loader_herostep", "itemicon/img_herostep" + std::to_string(hero->grade));
    if (card && card->info.soullevel() != 0)
        icon.load("loader_herosoul", "itemicon/img_soul_" + std::to_string(card->info.soullevel()));
}

void UIDataManager::fillItemContainer(INS_UIContainer* container, const ItemBase* item, const Table_item* row,
                                      IMG_SIZE_TYPE size)
{
    if (!container || !row)
        return;
    Icon icon(container);
    // The portrait size loads no item icon.
    icon.face(itemIcon(*row, size), size != IMG_SIZE_PORTRAIT, row->quality, size);
    // Kinds 100 and 101 get the piece overlay; at the big size its path is empty.
    if (row->kind == 100 || row->kind == 101)
        icon.load("loader_piece", pieceOverlay(size));
    // Only kind 110 shows the star bar; every other item kind hides it.
    if (row->kind == 110)
        setFuWenStar(container, item);
    else
        icon.show("mc_starbar", false);
    // Unlike the hero, the item name has no bitmap-label fallback.
    if (icon.hasLabel("txt_name")) {
        icon.show("mc_namebottom", true);
        icon.labelText("txt_name", row->name);
    }
    const int level = item && item->info.level() > 1 ? (int)item->info.level() : 1;
    const std::string levelText = std::to_string(level);
    icon.text("txt_level", levelText);
    ItemManager* items = ItemManager::instance();
    icon.text("txt_attack", std::to_string(items->getAttByBaseid((uint32_t)row->id, (uint32_t)level)));
    icon.text("txt_defence", std::to_string(items->getDefByBaseid((uint32_t)row->id, (uint32_t)level)));
    if (size != IMG_SIZE_WHOLE) {
        icon.text("txt_attack", levelText);
    } else {
        // Example: quality 3 shows star slots 0 to 2 and hides slots 3 and 4.
        for (int i = 0; i < 5; ++i)
            icon.show(starSlot(i), i < row->quality);
    }
}

void UIDataManager::clearHeroContainer(INS_UIContainer* container)
{
    if (!container)
        return;
    Icon icon(container);
    // The piece, step and soul loaders are cleared here but not in clearItemContainer, so
    // fillLoadContainer uses this clear for both kinds.
    for (const char* l : { "loader_icon", "loader_piece", "loader_iconbottom", "loader_herostep", "loader_herosoul" })
        icon.unload(l);
    // Label or bitmap label alike: a reused slot must not keep an old count or level.
    for (const char* t : { "txt_level", "txt_attack", "txt_defence", "txt_name", "txt_num" })
        icon.text(t, "");
    for (int i = 0; i < 5; ++i)
        icon.show(starSlot(i), false);
    icon.show("mc_namebottom", false);
    icon.plates(false);
}

void UIDataManager::clearItemContainer(INS_UIContainer* container)
{
    if (!container)
        return;
    Icon icon(container);
    for (const char* l : { "loader_icon", "loader_iconbottom" })
        icon.unload(l);
    for (const char* t : { "txt_level", "txt_attack", "txt_defence", "txt_name" })
        icon.text(t, "");
    for (int i = 0; i < 5; ++i)
        icon.show(starSlot(i), false);
    icon.show("mc_namebottom", false);
    icon.plates(false);
}

namespace {

void clearMaterial(INS_UIContainer* container)
{
    Icon icon(container);
    icon.unload("loader_icon");
    // Only the bitmap labels are cleared.
    icon.imageText("txt_num", "");
    icon.imageText("txt_num_red", "");
}

// "owned/needed" in "txt_num" when enough is owned, else in "txt_num_red".
void materialCount(INS_UIContainer* container, int owned, int needed)
{
    Icon icon(container);
    const std::string text = std::to_string(owned) + "/" + std::to_string(needed);
    // Example: owned 3 and needed 5 give "3/5" in "txt_num_red". Owned 5 and needed 5 give "5/5"
    // in "txt_num".
    const bool enough = owned >= needed;
    icon.show("txt_num", enough);
    icon.show("txt_num_red", !enough);
    icon.imageText(enough ? "txt_num" : "txt_num_red", text);
}

} // namespace

void UIDataManager::clearHeroMetialContainer(INS_UIContainer* container)
{
    if (container)
        clearMaterial(container);
}

void UIDataManager::clearItemMetialContainer(INS_UIContainer* container)
{
    if (container)
        clearMaterial(container);
}

void UIDataManager::fillHeroMetialContainer(INS_UIContainer* container, const Table_heroInfo* hero, int owned,
                                            int needed, IMG_SIZE_TYPE size)
{
    if (!container || !hero)
        return;
    // Clearing first keeps an old count out of the label that this fill does not write.
    clearHeroMetialContainer(container);
    Icon(container).face(heroPortrait(*hero, size), true, hero->quality, size);
    materialCount(container, owned, needed);
}

void UIDataManager::fillItemMetialContainer(INS_UIContainer* container, const Table_item* row, int owned,
                                            int needed, IMG_SIZE_TYPE size)
{
    if (!container || !row)
        return;
    clearItemMetialContainer(container);
    Icon(container).face(itemIcon(*row, size), size != IMG_SIZE_PORTRAIT, row->quality, size);
    materialCount(container, owned, needed);
}

void UIDataManager::fillLoadContainer(INS_UIContainer* container, int type, int id, int count, IMG_SIZE_TYPE size)
{
    // With type 0 or id 0 the container is not even cleared.
    if (!container || type == 0 || id == 0)
        return;
    // The hero clear also empties "txt_num", so a count below 1 leaves it blank.
    clearHeroContainer(container);
    if (count >= 1)
        Icon(container).imageText("txt_num", std::to_string(count));
    // Type 1 is a hero and every other non-zero type is an item. A null table row makes the fill
    // return, leaving the container cleared.
    if (type == 1)
        fillHeroContainer(container, nullptr, propertymanager::instance()->getbase((uint32_t)id), size, true);
    else
        fillItemContainer(container, nullptr, ItemManager::getbase((uint32_t)id), size);
}
