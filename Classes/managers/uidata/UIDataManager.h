#ifndef KAV_UIDATAMANAGER_H
#define KAV_UIDATAMANAGER_H

// Shared UI services that read the tables and the player state: the standard hero and item
// icon containers, reward tips, the shortage and info popups, random player names and the
// battle loading screen's hero and tip.

#include <string>
#include <vector>

#include "Singleton.h"

namespace msg {
class reward_data;
}
namespace zuz1000 {
class INS_UIContainer;
}
class HeroCard;
class ItemBase;
class Table_heroInfo;
class Table_item;

// Which image set an icon uses.
enum IMG_SIZE_TYPE {
    IMG_SIZE_SMALL = 2,
    IMG_SIZE_MIDDLE = 3,
    IMG_SIZE_BIG = 4,
    IMG_SIZE_PORTRAIT = 5, // the hero's portrait only, no frame
    IMG_SIZE_WHOLE = 6,    // the full-size card
};

class UIDataManager : public Dod::Singleton<UIDataManager> {
public:
    UIDataManager();

    // ---- icon containers: children named "loader_icon", "txt_level", "mc_star_0", ... ----
    // useCard: show the card's own totals (else the hero kind's values at the level).
    void fillHeroContainer(zuz1000::INS_UIContainer* container, const HeroCard* card, const Table_heroInfo* hero,
                           IMG_SIZE_TYPE size, bool useCard);
    void clearHeroContainer(zuz1000::INS_UIContainer* container);
    void fillItemContainer(zuz1000::INS_UIContainer* container, const ItemBase* item, const Table_item* row,
                           IMG_SIZE_TYPE size);
    void clearItemContainer(zuz1000::INS_UIContainer* container);
    // Material slots: "owned/needed", in "txt_num_red" while short.
    void fillHeroMetialContainer(zuz1000::INS_UIContainer* container, const Table_heroInfo* hero, int owned,
                                 int needed, IMG_SIZE_TYPE size);
    void clearHeroMetialContainer(zuz1000::INS_UIContainer* container);
    void fillItemMetialContainer(zuz1000::INS_UIContainer* container, const Table_item* row, int owned, int needed,
                                 IMG_SIZE_TYPE size);
    void clearItemMetialContainer(zuz1000::INS_UIContainer* container);
    // A reward slot: type 1 a hero, any other an item.
    void fillLoadContainer(zuz1000::INS_UIContainer* container, int type, int id, int count, IMG_SIZE_TYPE size);
    // The star bar: 6 to 10 stars read as 1 to 5 suns over a full row of stars.
    void setHeroStar(zuz1000::INS_UIContainer* container, const HeroCard* card);
    void setFuWenStar(zuz1000::INS_UIContainer* container, const ItemBase* item);

    // ---- popups and tips ----
    // Queues the reward's texts on the toasts, one per second.
    void showRewardDataTips(msg::reward_data* reward);
    // The many-item screen with the heroes, materials and equipment; experience as a toast.
    void showRewardDataManyItem(msg::reward_data* reward);
    void showAllTips();
    // The shortage dialog: 1 stamina, 2 coins, 3 diamonds, 4 energy.
    void showNeedAlter(int kind);
    void showIconTips(int type, int id);

    // The floating texts of a reward, in the order they are shown: heroes, materials,
    // equipment (each "name × 1"), then coins, diamonds and experience when not 0.
    static std::vector<std::string> rewardTipTexts(const msg::reward_data& reward);

    // A first part and a second part of the player-name table, picked at random.
    std::string getRandomUserName();
    // A hero id and a tip of the battle-preload table, picked at random (0 / "" without rows).
    int getPreBattleRandomHero();
    std::string getPreBattleRandomTip();

private:
    void countNames();
    void countPreload();

    int m_firstNameCount = 0;
    int m_secondNameCount = 0;
    int m_preloadHeroCount = 0;
    int m_preloadTipCount = 0;
};

#endif
