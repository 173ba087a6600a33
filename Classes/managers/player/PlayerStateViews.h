// What the player-state managers ask of screens that live above them. A
// screen's controller derives from the view it serves as well as from
// UICompoment; the managers find the screen by name through the screen
// manager and reach it through a checked cast, so a screen that is absent or
// does not serve the view is simply not refreshed.
#ifndef PLAYER_PLAYERSTATEVIEWS_H
#define PLAYER_PLAYERSTATEVIEWS_H

#include <string>
#include <vector>

#include "message.pb.h"

namespace zuz1000 {
class INS_UIContainer;
}
namespace Cmd {
struct stReturnEnterFuben;
}
struct FubenInfo;
struct SectionInfo;

// The stage list "ui_fuben_normal" (FubenNormalComponent).
class FubenNormalView {
public:
    virtual ~FubenNormalView() {}
    // The treasure dig of a stage of type 3 (it reports the stage itself).
    virtual void starDig(FubenInfo* stage, const Cmd::stReturnEnterFuben* reply) = 0;
    // The race-time offer; accepted, it enters the stage.
    virtual void showRaceFubenUI(int stageId, const std::string& text) = 0;
    // Redraws the rows of an unchanged list.
    virtual void updateCellData(const std::vector<FubenInfo*>& list) = 0;
    // The row kept for the section's discovery stage (a UI_fuben_cell); null
    // when the list has none.
    virtual zuz1000::INS_UIContainer* getDiscoveryCell() = 0;
};

// The world map "ui_mainUI" (MainComponent).
class MainMapView {
public:
    virtual ~MainMapView() {}
    virtual void updateQuestSectionList() = 0;
    // The layer of section points, each bound to its SectionInfo; null
    // before it is built.
    virtual zuz1000::INS_UIContainer* getSectionUI() = 0;
    // The point's discovery pop: kind 1 running, kind 2 reward ready.
    virtual void playDiscoveryAnimation(SectionInfo* section, zuz1000::INS_UIContainer* discovery, int kind) = 0;
};

// The old tower "ui_tower" (TowerComponent).
class TowerView {
public:
    virtual ~TowerView() {}
    virtual void updateFubenInfo() = 0;
};

// The random shop "ui_shop_random" (ShopComponent): the free draw's count-down.
class ShopFreeTimeView {
public:
    virtual ~ShopFreeTimeView() {}
    virtual void showFreeColdDownTime() = 0;
};

// The bounty task screen "ui_task" (TaskComponent).
class TaskCountDownView {
public:
    virtual ~TaskCountDownView() {}
    virtual void taskColdDown() = 0;
};

// The player bar "ui_playerInfo" (PlayerInfoComponent): claimable daily tasks.
class OthersNumView {
public:
    virtual ~OthersNumView() {}
    virtual void updateOthersNum(int count) = 0;
};

// The player bar "ui_playerInfo" (PlayerInfoComponent): the mail badge.
class MailNumView {
public:
    virtual ~MailNumView() {}
    virtual void updateMailNum() = 0;
};

// The friend screen "ui_friend" (FriendComponent): a search result, possibly
// empty.
class FriendSearchView {
public:
    virtual ~FriendSearchView() {}
    virtual void showSearchResult(const msg::relation_data_cell& record) = 0;
};

#endif
