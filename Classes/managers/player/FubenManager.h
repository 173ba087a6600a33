// The campaign: chapters (sections) of stages built from the tables, filled
// with the server's statuses and discoveries; the stage entry and end
// requests, discoveries, the countdowns, and what the last replies delivered
// for the screens. Main thread only.
#ifndef PLAYER_FUBENMANAGER_H
#define PLAYER_FUBENMANAGER_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Singleton.h"
#include "boss.pb.h"
#include "message.pb.h"

class Table_questMapConfig;
class Table_questSectionConfig;
namespace Cmd {
struct stReturnEnterFuben;
struct stRetDiscoveryReward;
}

// One stage; value-initialised to zeros.
struct FubenInfo {
    int32_t sectionId = 0; // the (last) section whose stage list names it
    int32_t fubenId = 0;
    int32_t status = 0;    // 0 not cleared, 1 to 3 stars (4 counts as 3), towers 20 and up
    int32_t canEnter = 0;
    int32_t oldStatus = 0; // before the last setFubenStatus
    int32_t waveCount = 0; // entries of the wave list
    Table_questMapConfig* config = nullptr;
};

// One section (chapter, or a tower of its own type).
struct SectionInfo {
    int32_t sectionId = 0;
    int32_t needLevel = 0;
    int32_t status = 0;            // 1 complete; set back only by a rebuild
    int32_t times = 0;             // the server's count; picks 2001/2002's discovery length
    int32_t discoveryOpenTime = 0; // server seconds; 0 = no discovery running
    std::vector<uint64_t> discoveryHeroes;
    msg::reward_data discoveryReward;
    Table_questSectionConfig* config = nullptr;
    std::vector<FubenInfo*> fubenList; // null places for ids that had no record
};

class FubenManager : public Dod::Singleton<FubenManager> {
public:
    FubenManager();

    // ---- model ----
    // Builds the records from the tables; statuses of known stages are kept,
    // sections are replaced.
    void loadData();
    // Resets for a new login. Records are reset in place, so stage and
    // section pointers held by screens stay valid.
    void clearMemData();
    unsigned getClearCount() const { return m_clears; }

    // Null for id 0 or an unknown id; adds nothing.
    FubenInfo* getFubenInfo(int id);
    SectionInfo* getSectionInfo(int id);
    // Add a record for an unknown id (not for 0, which reads 0).
    int getFubenStatus(int id);
    int getSectionStatus(int id);
    void setFubenStatus(int id, int value);
    void setFubenCanEnter(int id, int value);
    int getCurrentSectionId() const { return _currentSectionId; }
    int getTotalStar() const { return _totalStar; }
    // The largest map screen count (column 13) of the chapters that became current; never shrinks.
    int getMapScreenCount() const { return _mapScreenCount; }

    // The first type-4 stage of the section; null when none.
    FubenInfo* getDiscoveryFuben(SectionInfo* section);
    int getLastDiscoverSectionID();
    bool isHeroInDiscovery(uint64_t heroId) const;
    // The stages a section's list shows, last first.
    std::vector<FubenInfo*> getCanShowFubenList(SectionInfo* section);
    bool isOpenFuben(int sectionId, int fubenId);
    static bool isSameFubenList(const std::vector<FubenInfo*>& a, const std::vector<FubenInfo*>& b);
    // Completion, stars and the (forward-only) current section; refreshes
    // the world map and the star-gift button.
    void calSectionStatus();

    // ---- requests ----
    void reqEnterFuben(uint32_t stageId, bool sweep, int count);
    // False when the reply was dropped (cut, or a reward that does not parse).
    bool retrunEnterFuben(const Cmd::stReturnEnterFuben* reply, unsigned int length);
    void enterFuben(uint32_t stageId);
    void showBattleBeginDailog(int stageId);
    void showBattleEndDailog(int stageId);
    void fubenEnd(int battleType, int stageId, int stars, bool flagA, bool flagB, bool report);
    void reqBuyFubenTime(uint32_t stageId);
    // Starts the discovery of the current section; a hero list too long for
    // the command is refused.
    void sendOpenDiscovery(const std::vector<uint64_t>& heroIds);
    void getDiscoveryReward(uint32_t sectionId, uint32_t stageId);
    bool retDiscoveryReward(const Cmd::stRetDiscoveryReward* reply, unsigned int length);
    // Section 0 reloads (10084 then 10086).
    void reqCampaignData();

    // ---- countdowns ----
    static int64_t getDiscoverLimitTime(FubenInfo* stage, SectionInfo* section);
    void timeCounter();
    void fubenTimeCounter();
    void SectionListTimeCounter();

    bool isRetHeroComponent();

    // ---- what the replies delivered ----
    msg::reward_data& getRewardData() { return _rewardData; }
    uint32_t getRewardGold() const { return _fubenRewardGold; }
    uint32_t getRewardExp() const { return _fubenRewardExp; }
    void setRewardGold(uint32_t gold) { _fubenRewardGold = gold; }
    void setRewardExp(uint32_t exp) { _fubenRewardExp = exp; }
    msg::pve_rank_list& getRankData() { return _rankData; }
    void setRankData(const msg::pve_rank_list& list);
    msg::new_fuwen_data& getNewFuWenData() { return _newFuWenData; }
    msg::tower_rank_list& getNewFuWenRankData() { return _newFuWenRankData; }
    void setNewFuWenRankData(const msg::tower_rank_list& list) { _newFuWenRankData.CopyFrom(list); }
    uint16_t getNewFuWenRankStart() const { return _newFuWenRankStart; }
    void setNewFuWenRankStart(uint16_t start) { _newFuWenRankStart = start; }
    msg::pack_reward& getSaoDangRewardData() { return _saoDangRewardData; }
    boss::RetWorldBossInfo& getWorldBossInfo() { return _worldBossInfo; }
    boss::UserInfo& getWorldBossUserInfo() { return _worldBossUserInfo; }
    uint32_t getAttrAddInfo() const { return _attrAddInfo; }
    void setAttrAddInfo(uint32_t value) { _attrAddInfo = value; }
    int32_t getNewTowerDifficulty() const { return _newTowerDifficulty; }
    void setNewTowerDifficulty(int32_t difficulty) { _newTowerDifficulty = difficulty; }
    int32_t getTowerChallengeLeft() const { return _towerChallengeLeft; }
    void setTowerChallengeLeft(int32_t left) { _towerChallengeLeft = left; }
    int32_t getRaceTime() const { return _raceTime; }
    void setRaceTime(int32_t seconds) { _raceTime = seconds; }
    // One second off, not below 0.
    void reduceRaceTime();
    uint32_t getCurEquipID() const { return _curEquipId; }
    void setCurEquipID(uint32_t id) { _curEquipId = id; }
    int32_t getDiscoveryLeftMin() const { return _discoveryLeftMin; }
    bool isSectionDataReady() const { return _sectionDataReady; }
    bool isFubenDataReady() const { return _fubenDataReady; }
    void setSectionDataReady(bool ready) { _sectionDataReady = ready; }
    void setFubenDataReady(bool ready) { _fubenDataReady = ready; }

    // The section entered on the world map (or from an item-source list).
    SectionInfo* _curSectionInfo = nullptr;
    uint8_t guildMaterialFlag = 0; // the stage was entered from the guild screens

private:
    FubenInfo& addFuben(int id);

    std::unordered_map<int32_t, SectionInfo> _sectionInfoMap;
    std::unordered_map<int32_t, FubenInfo> _fubenInfoMap;
    int32_t _currentSectionId = 0;
    int32_t _totalStar = 0;
    int32_t _mapScreenCount = 0;
    bool _sectionDataReady = false;
    bool _fubenDataReady = false;

    msg::reward_data _rewardData;
    uint32_t _fubenRewardGold = 0;
    uint32_t _fubenRewardExp = 0;
    int32_t _discoveryLeftMin = 0;
    msg::pve_rank_list _rankData;
    msg::new_fuwen_data _newFuWenData;
    msg::tower_rank_list _newFuWenRankData;
    uint32_t _attrAddInfo = 0;
    msg::pack_reward _saoDangRewardData;
    boss::RetWorldBossInfo _worldBossInfo;
    boss::UserInfo _worldBossUserInfo;
    int32_t _newTowerDifficulty = 0;
    int32_t _towerChallengeLeft = 0;
    int32_t _raceTime = 0;
    uint32_t _curEquipId = 0;
    uint16_t _newFuWenRankStart = 0;
    unsigned m_clears = 0;
};

#endif
