// The player's relations as the server reports them: friend requests
// received (state 1) and friends (state 2), one list per state in arrival
// order. Every command is read within its received length: a cut one is
// dropped with a log line and changes nothing. Main thread only.
#ifndef PLAYER_FRIENDMANAGER_H
#define PLAYER_FRIENDMANAGER_H

#include <map>
#include <vector>

#include "RelationCmd.h"
#include "Singleton.h"
#include "message.pb.h"

class FriendManager : public Dod::Singleton<FriendManager> {
public:
    // Files a copy under its state unless that list holds the id already.
    void add_friend(const msg::relation_data_cell& record);

    // False when the command was dropped.
    bool process_loadfriend(const Cmd::stLoadFriend* cmd, unsigned int length);
    bool process_addfriend(const Cmd::stReturnAddFriend* cmd, unsigned int length);
    bool process_findfriend(const Cmd::stReturnFriendInfo* cmd, unsigned int length);
    bool process_delfriend(const Cmd::stDelFriend* cmd, unsigned int length);
    bool process_addresult(const Cmd::stReturnAddResult* cmd, unsigned int length);

    // Replaces out with the list of that state; leaves it when there is none.
    void get_friendInfo(int state, std::vector<msg::relation_data_cell>& out) const;
    // The first record of the id, lists by ascending state; out unchanged
    // when none.
    void get_friend(uint32_t friendId, msg::relation_data_cell& out) const;
    // The friend screen's order: online longer first, then by name bytes.
    static bool friend_data_sort(const msg::relation_data_cell& a, const msg::relation_data_cell& b);

    std::map<int, std::vector<msg::relation_data_cell>> relationLists;

private:
    // Takes the first record of a 64-bit user id out of a list.
    bool takeRecord(int state, uint64_t userId, msg::relation_data_cell* taken);
};

#endif
