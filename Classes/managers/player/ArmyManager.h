// The guild mirror: the last guild list, the own guild, the member houses
// with one detail of the player's house and one of another member's, the
// exchange goods, the member list (kept in rank order) and the applicants,
// plus the few values the guild screens keep here. Written by the guild
// replies, read by the guild screens. Main thread only.
#ifndef PLAYER_ARMYMANAGER_H
#define PLAYER_ARMYMANAGER_H

#include <cstdint>

#include "Singleton.h"
#include "corps.pb.h"

class ArmyManager : public Dod::Singleton<ArmyManager> {
public:
    // Each getter gives the stored message itself.
    corps::RetCorpsList* getArmyInfoList() { return &armyInfoList; }
    corps::CorpsInfo* getArmyInfo() { return &armyInfo; }
    corps::RetCorpsMembers* getMemberHouseList() { return &memberHouseList; }
    corps::CorpsMemberDetail* getOherHouseInfo() { return &otherHouseInfo; }
    corps::CorpsMemberDetail* getMyHouseInfo() { return &myHouseInfo; }
    corps::RetCorpsGoodList* getExchangeData() { return &exchangeData; }
    corps::RetOpMemberList* getOpMemberList() { return &opMemberList; }
    corps::RetJoinCheckList* getCheckMemberList() { return &checkMemberList; }

    // A new member house list; the player's place in it is looked up again
    // (a player put out of a guild gets no leaving reply, and would otherwise
    // keep the old guild's place in the next one).
    void setMemberHouseList(const corps::RetCorpsMembers& list);
    // The player has left the guild: the house place is looked up again. The
    // guild records stay until replies replace them, as they do before any
    // screen reads them again.
    void leaveGuild();

    // Master first, then the deputies, then the others; by level within each.
    void sortOpMemberList();
    // The player's index in the member list, or -1.
    int getSelfIndexOfOpMemberList() const;
    // The player's index in the member house list (cached), or -1.
    int getHouseIndex();

    // Whether a 32-bit id of a guild record names the player.
    static bool isSelf(uint32_t charid);
    // The guild id as a house detail request carries it: its low 32 bits,
    // sign-extended (the server reads that field so).
    static uint64_t houseDetailGuildId(uint64_t guildId)
    {
        return uint64_t(int64_t(int32_t(uint32_t(guildId))));
    }

    // Kept by the guild screens.
    bool isShowHouseDetail = false;  // the home screen asked for a house detail
    int32_t selectHouseIndex = -1;   // the house place last tapped
    uint32_t upgradeContribution = 0; // what the pending house upgrade grants

private:
    corps::RetCorpsList armyInfoList;
    corps::CorpsInfo armyInfo;
    corps::RetCorpsMembers memberHouseList;
    corps::CorpsMemberDetail otherHouseInfo;
    corps::CorpsMemberDetail myHouseInfo;
    int32_t houseIndex = -1;
    corps::RetCorpsGoodList exchangeData;
    corps::RetOpMemberList opMemberList;
    corps::RetJoinCheckList checkMemberList;
};

#endif
