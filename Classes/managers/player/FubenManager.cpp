/*
 * Keeps the campaign's stage and section records, built from the quest map and section tables, and
 * drives the stage flow with the server. Requests go out as fixed-size commands; replies are read
 * with CmdReader and update the records, the reward data and the screens. Stage records live in
 * _fubenInfoMap, and sections hold pointers into it that stay valid because std::map nodes never
 * move. For the same reason clearMemData resets records in place rather than erasing them.
 * calSectionStatus derives section completion, total stars and the current section from stage
 * statuses, and the countdowns run only once both section and stage data are marked ready.
 */
#include "FubenManager.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "BattleHooks.h"
#include "CCLog.h"
#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "CmdReader.h"
#include "ConnectionHooks.h"
#include "FubenCmd.h"
#include "FubenEndUIManager.h"
#include "GameTime.h"
#include "INS_Label.h"
#include "INS_UIContainer.h"
#include "MainCharacter.h"
#include "PlayerCmd.h"
#include "PlayerStateViews.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIManager.h"

#include "AnimateActionManager.h"
#include "EffectNodes.h"
#include "UIDataManager.h"

namespace {

// Stage and section types the campaign treats apart.
enum {
    STAGE_DIG = 3,       // treasure dig
    STAGE_DISCOVERY = 4, // opens once its section is complete
    STAGE_NO_STARS = 6,  // never blocks completion, gives no stars
    SECTION_OLD_TOWER = 8,
    SECTION_RUNE_TOWER = 10,
    SECTION_NO_MAP_TIMER = 11,
    BATTLE_RUNE_TOWER = 8,
};

UIManager* ui()
{
    return UIManager::sharedDirector();
}

Table_Manager* tables()
{
    return Table_Manager::sharedDirector();
}

template <class T>
void send(const T& cmd)
{
    // Sends the raw bytes of a fixed-size command struct, so T must be a command with no variable
    // tail.
    CmdHandler::instance()->sendcmd(&cmd, int(sizeof(cmd)));
}

int stageType(const FubenInfo* f)
{
    // A missing stage or table row reads as type 0, which matches none of the special types.
    return f && f->config ? f->config->stageType : 0;
}

int sectionType(const SectionInfo* s)
{
    return s && s->config ? s->config->sectionType : 0;
}

void setVisible(zuz1000::INS_UIContainer* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// Remaining seconds until a discovery's end; 0 once it is over.
bool discoveryEnd(FubenInfo* stage, SectionInfo* section, int64_t& end)
{
    // end is absolute: the open time plus the limit. The function returns true while the game
    // clock is before it, and callers work out the remaining time themselves.
    end = int64_t(section->discoveryOpenTime) + FubenManager::getDiscoverLimitTime(stage, section);
    return int64_t(GameTime::instance()->getTimestamp()) < end;
}

} // namespace

FubenManager::FubenManager() {}

// ---- model ----

FubenInfo& FubenManager::addFuben(int id)
{
    // operator[] creates a default record on first use, so this both finds and adds; setting
    // fubenId keeps new records named.
    FubenInfo& f = _fubenInfoMap[id];
    f.fubenId = id;
    return f;
}

void FubenManager::loadData()
{
    for (Table_questMapConfig* row : tables()->getTable_questMapConfigList()) {
        if (!row)
            continue;
        FubenInfo& f = addFuben(row->id);
        f.config = row;
        f.waveCount = int32_t(row->getWaveIdList().size());
    }
    for (Table_questSectionConfig* row : tables()->getTable_questSectionConfigList()) {
        if (!row)
            continue;
        SectionInfo fresh;
        fresh.sectionId = row->id;
        fresh.needLevel = row->levelRequired;
        fresh.config = row;
        // A stage listed by a section but absent from the map table gets a record here, with its
        // config looked up by id.
        for (int id : row->getStageIdList()) {
            FubenInfo* found = getFubenInfo(id);
            if (!found) {
                FubenInfo& added = addFuben(id);
                added.config = tables()->getTable_questMapConfig(id);
                added.sectionId = row->id;
            } else {
                found->sectionId = row->id;
            }
            // An id first met here leaves an empty place, as the list was
            // taken before the record existed.
            fresh.fubenList.push_back(found);
        }
        // Assigned in place: a pointer to the section stays valid.
        _sectionInfoMap[row->id] = std::move(fresh);
    }
}

void FubenManager::clearMemData()
{
    ++m_clears;
    _currentSectionId = 0;
    _rewardData.Clear();
    _fubenRewardGold = 0;
    _fubenRewardExp = 0;
    _curEquipId = 0;
    _curSectionInfo = nullptr;
    // Records are reset, not freed: screens may still hold pointers to them.
    for (auto& e : _fubenInfoMap) {
        // Assigning a fresh record keeps the map node and its address, so pointers held elsewhere
        // see a blank record until loadData refills it.
        e.second = FubenInfo();
        e.second.fubenId = e.first;
    }
    for (auto& e : _sectionInfoMap) {
        e.second = SectionInfo();
        e.second.sectionId = e.first;
    }
    // loadData restores configs, wave counts, section ids and section lists; it has to run after
    // the resets, or the fresh records would keep no table links.
    loadData();
    _totalStar = 0;
    _discoveryLeftMin = 0;
    _rankData.Clear();
    _newFuWenData.Clear();
    _newFuWenRankData.Clear();
    _attrAddInfo = 0;
}

FubenInfo* FubenManager::getFubenInfo(int id)
{
    // Id 0 means no stage, so it is refused before the lookup.
    if (id == 0)
        return nullptr;
    auto it = _fubenInfoMap.find(id);
    return it == _fubenInfoMap.end() ? nullptr : &it->second;
}

SectionInfo* FubenManager::getSectionInfo(int id)
{
    if (id == 0)
        return nullptr;
    auto it = _sectionInfoMap.find(id);
    return it == _sectionInfoMap.end() ? nullptr : &it->second;
}

int FubenManager::getFubenStatus(int id)
{
    if (id == 0)
        return 0;
    // Unlike getFubenInfo, this creates a record for an unknown id; a negative status is clamped
    // to 0 and stored.
    FubenInfo& f = addFuben(id);
    if (f.status < 0)
        f.status = 0;
    return f.status;
}

int FubenManager::getSectionStatus(int id)
{
    if (id == 0)
        return 0;
    // Also creates the section record when it is missing, with status 0.
    SectionInfo& s = _sectionInfoMap[id];
    s.sectionId = id;
    return s.status;
}

void FubenManager::setFubenStatus(int id, int value)
{
    if (id == 0)
        return;
    FubenInfo& f = addFuben(id);
    // The previous status is kept in oldStatus before the overwrite.
    f.oldStatus = f.status;
    f.status = value;
}

void FubenManager::setFubenCanEnter(int id, int value)
{
    if (id == 0)
        return;
    addFuben(id).canEnter = value;
}

FubenInfo* FubenManager::getDiscoveryFuben(SectionInfo* section)
{
    if (!section)
        return nullptr;
    for (FubenInfo* f : section->fubenList) {
        // Only the first discovery stage in the list counts; null places are skipped.
        if (f && stageType(f) == STAGE_DISCOVERY)
            return f;
    }
    return nullptr;
}

int FubenManager::getLastDiscoverSectionID()
{
    // Scans sections in table order and keeps the last one that has a discovery stage with an open
    // time of 1 or more, or 0 if there is none.
    int last = 0;
    for (Table_questSectionConfig* row : tables()->getTable_questSectionConfigList()) {
        if (!row)
            continue;
        SectionInfo* s = getSectionInfo(row->id);
        if (s && getDiscoveryFuben(s) && s->discoveryOpenTime >= 1)
            last = row->id;
    }
    return last;
}

bool FubenManager::isHeroInDiscovery(uint64_t heroId) const
{
    // A linear search of every section's discovery hero list.
    for (const auto& e : _sectionInfoMap) {
        const std::vector<uint64_t>& heroes = e.second.discoveryHeroes;
        if (std::find(heroes.begin(), heroes.end(), heroId) != heroes.end())
            return true;
    }
    return false;
}

namespace {

// Whether a stage of a section's list is shown.
bool canShow(FubenManager& m, FubenInfo* f)
{
    // A discovery stage shows once its section is complete (status 1 or more), whatever its own
    // status.
    if (stageType(f) == STAGE_DISCOVERY)
        return m.getSectionStatus(f->sectionId) >= 1;
    const int before = f->config->prerequisiteStageId;
    // Other stages show if already played, if they have no prerequisite, or once the prerequisite
    // has status 1 or more. Example: a prerequisite at status 0 and an own status of 0 hide the
    // stage. These lookups create records for unknown ids.
    return m.getFubenStatus(f->fubenId) > 0 || before == 0 || m.getFubenStatus(before) >= 1;
}

} // namespace

std::vector<FubenInfo*> FubenManager::getCanShowFubenList(SectionInfo* section)
{
    std::vector<FubenInfo*> shown;
    if (!section)
        return shown;
    // The list is walked from its end, so the result holds the shown stages in reverse list order.
    for (auto it = section->fubenList.rbegin(); it != section->fubenList.rend(); ++it) {
        FubenInfo* f = *it;
        if (f && f->config && canShow(*this, f))
            shown.push_back(f);
    }
    return shown;
}

bool FubenManager::isOpenFuben(int sectionId, int fubenId)
{
    SectionInfo* section = getSectionInfo(sectionId);
    if (!section)
        return false;
    for (auto it = section->fubenList.rbegin(); it != section->fubenList.rend(); ++it) {
        FubenInfo* f = *it;
        // Returns at the first match from the end, using the same rule as getCanShowFubenList.
        if (f && f->config && f->fubenId == fubenId)
            return canShow(*this, f);
    }
    return false;
}

bool FubenManager::isSameFubenList(const std::vector<FubenInfo*>& a, const std::vector<FubenInfo*>& b)
{
    // Compares pointers element by element: equal only with the same records in the same order.
    return a == b;
}

void FubenManager::calSectionStatus()
{
    // _totalStar is rebuilt from scratch on each call.
    _totalStar = 0;
    const int level = int(MainCharacter::instance()->getlevel());
    const std::vector<Table_questSectionConfig*> rows = tables()->getTable_questSectionConfigList();

    for (Table_questSectionConfig* row : rows) {
        SectionInfo* s = row ? getSectionInfo(row->id) : nullptr;
        if (!s)
            continue;
        // Tower sections (types 8 and 10) count toward completion but add no stars.
        const bool stars = row->sectionType != SECTION_OLD_TOWER && row->sectionType != SECTION_RUNE_TOWER;
        bool complete = true;
        for (FubenInfo* f : s->fubenList) {
            if (!f)
                continue;
            const int status = getFubenStatus(f->fubenId);
            const int type = stageType(f);
            // Any stage that is neither a discovery nor a star-less stage and still has status 0
            // keeps the section incomplete; null places are skipped and so never block it.
            if (type != STAGE_DISCOVERY && type != STAGE_NO_STARS && status == 0)
                complete = false;
            // Stages of type 2 or less add their status as stars, with status 4 counting as 3.
            // Example: statuses 1, 2 and 4 give 1 + 2 + 3 = 6 stars.
            if (stars && type <= 2 && status >= 1)
                _totalStar += status == 4 ? 3 : status;
        }
        // Completion only sets status 1; an incomplete section keeps whatever status it had.
        if (complete)
            s->status = 1;
    }

    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        Table_questSectionConfig* row = rows[i];
        if (!row)
            continue;
        const int type = row->sectionType;
        // Sections of these types never become the current section.
        if (type == 8 || type == 9 || type == 10 || type == 12)
            continue;
        // The chapter after it (or the one after that) must name it.
        if (i + 1 < n) {
            Table_questSectionConfig* next = rows[i + 1];
            Table_questSectionConfig* after = i + 2 < n ? rows[i + 2] : nullptr;
            // Example: row i passes if row i+1 or row i+2 names it as prerequisite; when row i is
            // second to last, any non-null next row lets it pass, and the last row skips this
            // check.
            const bool named = next && (next->prerequisiteChapterId == row->id || i + 2 >= n ||
                                        (after && after->prerequisiteChapterId == row->id));
            if (!named)
                continue;
        }
        if (!getSectionInfo(row->id))
            continue;
        // A section whose prerequisite chapter is not complete is skipped.
        if (row->prerequisiteChapterId != 0 && getSectionStatus(row->prerequisiteChapterId) == 0)
            continue;
        // _currentSectionId only moves forward, and only to sections the player's level reaches.
        // Example: with current 5 and level 20, a row with id 7 needing level 25 is skipped, while
        // one needing level 15 becomes current.
        if (row->id <= _currentSectionId || level < row->levelRequired)
            continue;
        _currentSectionId = row->id;
        // The world map reaches as far as the chapters that became current.
        if (row->progressValue > _mapScreenCount)
            _mapScreenCount = row->progressValue;
    }

    // The map and the star-gift button refresh whenever they exist, shown or not.
    if (MainMapView* map = ui()->existing<MainMapView>("ui_mainUI"))
        map->updateQuestSectionList();
    if (UICompoment* button = ui()->existing("ui_stargift_button"))
        button->update();
}

// ---- requests ----

void FubenManager::reqCampaignData()
{
    send(Cmd::makeCmd<Cmd::stReqSectionResult>());
    send(Cmd::makeCmd<Cmd::stReqFubenResult>());
}

void FubenManager::reqEnterFuben(uint32_t stageId, bool sweep, int count)
{
    // The player is marked busy until the reply; retrunEnterFuben sets the status back to normal
    // on refusal or when no battle follows.
    MainCharacter::instance()->setUserStatus(USER_STATUS_BUSY);
    Cmd::stReqEnterFuben cmd = Cmd::makeCmd<Cmd::stReqEnterFuben>();
    cmd.fubenid = stageId;
    cmd.saodang = sweep ? 1 : 0;
    cmd.count = uint32_t(count);
    send(cmd);
}

bool FubenManager::retrunEnterFuben(const Cmd::stReturnEnterFuben* reply, unsigned int length)
{
    if (!reply)
        return false;
    CmdReader r(reply, length);
    const uint32_t stageId = r.u32();
    const uint8_t result = r.u8();
    const uint32_t gold = r.u32();
    const uint32_t exp = r.u32();
    const uint8_t sweep = r.u8();
    std::string race;
    // race is read from the fixed-size raceTime field; a non-empty value selects the race screen
    // below.
    r.text(sizeof(reply->raceTime), race);
    msg::reward_data reward;
    r.message(reward);
    // Every field is read before any is used, so a cut reply changes nothing.
    if (!r.logFailure("[FubenManager::retrunEnterFuben]"))
        return false;

    MainCharacter* me = MainCharacter::instance();
    SectionInfo* s = _curSectionInfo;
    // Result 0 is a refusal: old-tower sections show one reminder, and others show another and
    // request the campaign data again.
    if (result == 0) {
        // Nothing runs: the player is free again.
        me->setUserStatus(USER_STATUS_NORMAL);
        if (!s)
            return true;
        if (sectionType(s) == SECTION_OLD_TOWER) {
            ConnectionHooks::reminder(50);
        } else {
            ConnectionHooks::reminder(51);
            reqCampaignData();
        }
        return true;
    }

    FubenInfo* f = getFubenInfo(int(stageId));
    // An accepted stage with no current section or no known record starts nothing and frees the
    // player.
    if (!s || !f || !f->config) {
        cocos2d::CCLog("[FubenManager::retrunEnterFuben]stage %u accepted without %s: nothing started", stageId,
                       s ? "a known stage" : "a current section");
        me->setUserStatus(USER_STATUS_NORMAL);
        return true;
    }
    // Stages the server settles itself: no battle follows.
    if ((sectionType(s) == SECTION_RUNE_TOWER && stageType(f) == STAGE_DIG) || stageType(f) == STAGE_NO_STARS) {
        me->setUserStatus(USER_STATUS_NORMAL);
        return true;
    }
    // Swap moves the decoded reward in without copying; the local takes the old data and is
    // discarded.
    _rewardData.Swap(&reward);
    _fubenRewardGold = gold;
    _fubenRewardExp = exp;
    cocos2d::CCLog("_fubenRewardGold %d", int(gold));
    cocos2d::CCLog("_fubenRewardExp %d", int(exp));
    cocos2d::CCLog("hero size %d", _rewardData.hero_list_size());
    cocos2d::CCLog("material size %d", _rewardData.material_list_size());
    cocos2d::CCLog("equip size %d", _rewardData.equip_list_size());
    // The sweep's rounds arrive as their own reply.
    if (sweep)
        return true;
    if (FubenNormalView* list = ui()->existing<FubenNormalView>("ui_fuben_normal")) {
        // Dig stages and race stages open their own screens instead of the battle; without the
        // stage list screen, both go straight to enterFuben.
        if (stageType(f) == STAGE_DIG) {
            list->starDig(f, reply);
            return true;
        }
        if (!race.empty()) {
            list->showRaceFubenUI(int(stageId), race);
            return true;
        }
    }
    enterFuben(stageId);
    return true;
}

void FubenManager::enterFuben(uint32_t stageId)
{
    // Every campaign and main screen is hidden before the battle or its opening dialog appears.
    for (const char* name : {"ui_tower", "ui_fuben_normal", "ui_mainUI", "ui_stargift_button", "ui_mainbutton",
                             "ui_playerInfo", "ui_newTower", "ui_newTowerSection"})
        ui()->hide(name);
    showBattleBeginDailog(int(stageId));
}

void FubenManager::showBattleBeginDailog(int stageId)
{
    FubenInfo* f = getFubenInfo(stageId);
    if (!f || !f->config)
        return;
    const int dialog = f->config->beginDialogId;
    // The opening dialog plays only on a stage's first run (status 0) and only when a dialog is
    // set; otherwise the battle starts at once. The dialog screen receives the dialog id and the
    // stage id as its parameters.
    if (dialog == 0 || f->status != 0) {
        BattleHooks::startBattle(stageId);
        return;
    }
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(dialog);
    para->setUInt64Param(uint64_t(stageId));
    para->setBoolParam(true);
    ui()->show("ui_battleDialog", 299, para, true);
}

void FubenManager::showBattleEndDailog(int stageId)
{
    FubenInfo* f = getFubenInfo(stageId);
    // The closing dialog is not shown here but queued with FubenEndUIManager under its
    // battle-dialog key, only for a stage with status 0 or less.
    if (!f || !f->config || f->status > 0 || f->config->endDialogId == 0)
        return;
    ComponentInfo info;
    info.name = "ui_battleDialog";
    info.intParam = f->config->endDialogId;
    info.boolParam = true;
    FubenEndUIManager::instance()->addComponentInfo(FubenEndUIManager::kKeyBattleDialog, info);
}

void FubenManager::fubenEnd(int battleType, int stageId, int stars, bool flagA, bool flagB, bool report)
{
    // Nothing is sent for stage 0, before the role exists, or when the caller asks not to report.
    if (stageId == 0 || MainCharacter::instance()->roleNotCreated || !report)
        return;
    Cmd::stSendFubenResult cmd = Cmd::makeCmd<Cmd::stSendFubenResult>();
    cmd.fubenid = uint32_t(stageId);
    cmd.star = uint8_t(stars);
    cmd.win = stars != 0 ? 1 : 0;
    // Rune tower battles reuse win and flag for the move and HP counts held in _newFuWenData.
    if (battleType == BATTLE_RUNE_TOWER) {
        const msg::tower_add_cell& add = _newFuWenData.addattr();
        cmd.win = uint8_t(add.movenum());
        cmd.flag = uint8_t(add.hpnum());
    } else {
        cmd.flag = flagA ? 1 : 0;
        // bonus is 1 when flagB is set; otherwise it is 2 when _raceTime is non-zero and stars are
        // 3 or more; otherwise 0. Example: flagB false, _raceTime 5 and 3 stars give 2.
        cmd.bonus = flagB ? 1 : (_raceTime != 0 && stars >= 3 ? 2 : 0);
    }
    send(cmd);
}

void FubenManager::reqBuyFubenTime(uint32_t stageId)
{
    Cmd::stReqBuyFubenTime cmd = Cmd::makeCmd<Cmd::stReqBuyFubenTime>();
    cmd.fubenid = stageId;
    send(cmd);
}

void FubenManager::sendOpenDiscovery(const std::vector<uint64_t>& heroIds)
{
    SectionInfo* s = _curSectionInfo;
    if (!s)
        return;
    Cmd::stReqOpenDiscovery head = Cmd::makeCmd<Cmd::stReqOpenDiscovery>();
    head.sectionid = uint32_t(s->sectionId);
    FubenInfo* discovery = getDiscoveryFuben(s);
    head.fubenid = discovery ? uint32_t(discovery->fubenId) : 0;
    std::vector<unsigned char> cmd;
    // If the build returns false, nothing is sent and the end screens are not held.
    if (!Cmd::buildIdListCmd(head, &Cmd::stReqOpenDiscovery::count, heroIds, cmd))
        return;
    // The post-battle screens wait for the discovery's own screen.
    FubenEndUIManager::instance()->hold();
    CmdHandler::instance()->sendcmd(cmd.data(), int(cmd.size()));
}

void FubenManager::getDiscoveryReward(uint32_t sectionId, uint32_t stageId)
{
    Cmd::stReqDiscoveryReward cmd = Cmd::makeCmd<Cmd::stReqDiscoveryReward>();
    cmd.sectionid = sectionId;
    cmd.fubenid = stageId;
    send(cmd);
}

bool FubenManager::retDiscoveryReward(const Cmd::stRetDiscoveryReward* reply, unsigned int length)
{
    if (!reply)
        return false;
    CmdReader r(reply, length);
    const uint32_t sectionId = r.u32();
    // The four bytes between the section id and the open time are skipped unread.
    r.skip(4);
    const uint32_t openTime = r.u32();
    const uint8_t result = r.u8();
    const uint16_t times = r.u16();
    msg::reward_data reward;
    r.message(reward);
    if (!r.logFailure("[FubenManager::retDiscoveryReward]"))
        return false;
    SectionInfo* s = getSectionInfo(int(sectionId));
    // A refused reward or an unknown section leaves the records alone but still counts as handled.
    if (result == 0 || !s)
        return true;
    s->discoveryOpenTime = int32_t(openTime);
    s->times = times;
    // The reward is swapped into the section, which outlives this call, before its address goes to
    // the reward popup.
    s->discoveryReward.Swap(&reward);
    UIDataManager::instance()->showRewardDataManyItem(&s->discoveryReward);
    if (UICompoment* map = ui()->existing("ui_mainUI")) {
        // The coin-drop animation is added to the main map at the top centre of the window, only
        // when the map exists.
        if (GoldDropNode* gold = AnimateActionManager::instance()->createAniNode<GoldDropNode>(
                "ccb/jinbidiaoluo02.ccbi")) {
            const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getWinSize();
            gold->setPosition(cocos2d::CCPoint(size.width / 2, size.height));
            map->addChild(gold);
        }
    }
    return true;
}

// ---- countdowns ----

int64_t FubenManager::getDiscoverLimitTime(FubenInfo* stage, SectionInfo* section)
{
    if (!stage || !section)
        return 0;
    // Stages 2001 and 2002 have fixed limits for their first two runs: 1800 at times 0 and 10800
    // at times 1, in the units of the game timestamp. After that they use the table's duration.
    if (stage->fubenId == 2001 || stage->fubenId == 2002) {
        if (section->times == 0)
            return 1800;
        if (section->times == 1)
            return 10800;
    }
    return stage->config ? int64_t(stage->config->discoveryDuration) : 0;
}

void FubenManager::timeCounter()
{
    if (!_sectionDataReady || !_fubenDataReady)
        return;
    fubenTimeCounter();
    SectionListTimeCounter();
}

void FubenManager::fubenTimeCounter()
{
    SectionInfo* s = _curSectionInfo;
    // Runs only while the stage list screen is shown and visible, with a current section that has
    // a discovery stage.
    if (!s || !ui()->isShow("ui_fuben_normal"))
        return;
    FubenInfo* discovery = getDiscoveryFuben(s);
    FubenNormalView* list = ui()->existing<FubenNormalView>("ui_fuben_normal");
    UICompoment* screen = ui()->existing("ui_fuben_normal");
    if (!discovery || !list || !screen->isVisible())
        return;
    zuz1000::INS_UIContainer* cell = list->getDiscoveryCell();
    zuz1000::INS_UIContainer* part = cell ? cell->getChildContainerByName("mc_discovery") : nullptr;
    zuz1000::INS_UIContainer* timer = part ? part->getChildContainerByName("mc_timer") : nullptr;
    zuz1000::INS_Label* label = timer ? timer->getChildLabelByName("txt_timer") : nullptr;
    if (!label)
        return;
    // An open time of 0 means the discovery has not started, so its timer is hidden.
    if (s->discoveryOpenTime == 0) {
        setVisible(timer, false);
        return;
    }
    setVisible(timer, true);
    int64_t end = 0;
    if (discoveryEnd(discovery, s, end))
        label->setString(std::string(
            GameTime::getTimeCountDownString(uint64_t(end - int64_t(GameTime::instance()->getTimestamp())))));
    else
        label->setString(std::string("已完成"));
}

void FubenManager::SectionListTimeCounter()
{
    MainMapView* map = ui()->shown<MainMapView>("ui_mainUI");
    zuz1000::INS_UIContainer* layer = map ? map->getSectionUI() : nullptr;
    if (!layer)
        return;
    // The smallest remaining time is rebuilt on every tick across the map points; 0 means no
    // discovery is running.
    _discoveryLeftMin = 0;
    for (Table_questSectionConfig* row : tables()->getTable_questSectionConfigList()) {
        if (!row || row->sectionType == SECTION_NO_MAP_TIMER)
            continue;
        zuz1000::INS_UIContainer* point = layer->getChildContainerByName(row->mapPointName);
        // Each map point carries its SectionInfo as UI data; the static cast relies on the map
        // storing exactly that type.
        SectionInfo* s = point ? static_cast<SectionInfo*>(const_cast<void*>(point->getUIData())) : nullptr;
        if (!s || s->status < 1)
            continue;
        zuz1000::INS_UIContainer* part = point->getChildContainerByName("mc_discovery");
        zuz1000::INS_UIContainer* timer = part ? part->getChildContainerByName("mc_discoverytimer") : nullptr;
        zuz1000::INS_Label* label = timer ? timer->getChildLabelByName("txt_timer") : nullptr;
        FubenInfo* discovery = getDiscoveryFuben(s);
        if (!discovery) {
            setVisible(part, false);
            continue;
        }
        setVisible(part, true);
        if (s->discoveryOpenTime < 1) {
            setVisible(timer, false);
            continue;
        }
        int64_t end = 0;
        if (discoveryEnd(discovery, s, end)) {
            setVisible(timer, true);
            const int64_t remaining = end - int64_t(GameTime::instance()->getTimestamp());
            // Keeps the smallest remaining time, capped to fit in int32. Example: remaining times
            // of 600 and 300 leave 300.
            if (_discoveryLeftMin == 0 || _discoveryLeftMin > remaining)
                _discoveryLeftMin = int32_t(std::min<int64_t>(remaining, INT32_MAX));
            if (label)
                label->setString(std::string(GameTime::formatTimeCountDownString(uint64_t(remaining))));
            map->playDiscoveryAnimation(s, part, 1);
        } else {
            setVisible(timer, false);
            map->playDiscoveryAnimation(s, part, 2);
        }
    }
    if (_discoveryLeftMin > 0) {
        char text[32];
        // Stores the epoch second at which the nearest discovery ends, after a "1@" prefix, under
        // the notification key. When none is running, nothing is written and any older value
        // stays.
        snprintf(text, sizeof(text), "1@%" PRId64, int64_t(time(nullptr)) + _discoveryLeftMin);
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("localnotication_1", text);
    }
}

bool FubenManager::isRetHeroComponent()
{
    for (const msg::reward_material& m : _rewardData.material_list()) {
        const Table_item* row = tables()->getTable_item(int(m.baseid()));
        // A material of item kind 100 or 101 ends the search with false at once, even if a later
        // entry would match.
        if (row && (row->kind == 100 || row->kind == 101))
            return false;
        // Otherwise any material or equipment with the current equipment's base id is a match.
        if (m.baseid() == _curEquipId)
            return true;
    }
    for (const msg::reward_equip& e : _rewardData.equip_list()) {
        if (e.baseid() == _curEquipId)
            return true;
    }
    return false;
}

// ---- held replies ----

void FubenManager::setRankData(const msg::pve_rank_list& list)
{
    // Copies the list and refreshes the tower rank screen only if it is shown.
    _rankData.CopyFrom(list);
    if (ui()->isShow("ui_tower_rank"))
        ui()->updateComponent("ui_tower_rank");
}

void FubenManager::reduceRaceTime()
{
    // Stops at 0 rather than wrapping.
    if (_raceTime != 0)
        --_raceTime;
}
