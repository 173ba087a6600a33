/*
 * Decodes the server's relation commands into relationLists, keyed by state, and refreshes the
 * friend screen. Records with friend id 0 are ignored on load and on add. An accepted request
 * moves its record from the request list to the friend list through takeRecord and then
 * add_friend.
 */
#include "FriendManager.h"

#include <algorithm>
#include <cstring>

#include "CmdReader.h"
#include "ConnectionHooks.h"
#include "PlayerStateViews.h"
#include "UIManager.h"

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

// A record or list behind its 16-bit byte count.
template <class Msg>
bool readRecord(const void* cmd, unsigned int length, Msg& out, const char* where)
{
    if (!cmd)
        return false;
    CmdReader r(cmd, length);
    r.message(out, 2);
    return r.logFailure(where);
}

// A 64-bit user id names a 32-bit friend id only with its high half 0.
bool sameUser(uint64_t userId, const msg::relation_data_cell& record)
{
    // Example: a user id of 2^32 + 5 never matches friend 5 because its high half is 1, while the
    // user id 5 does.
    return (userId >> 32) == 0 && uint32_t(userId) == record.friendid();
}

enum { REQUESTS = 1, FRIENDS = 2 };

} // namespace

void FriendManager::add_friend(const msg::relation_data_cell& record)
{
    // operator[] creates the list on first use, so any state value, including ones other than 1
    // and 2, gets its own list.
    std::vector<msg::relation_data_cell>& list = relationLists[int(record.state())];
    // Duplicates are checked only within that state's list; the same id may sit under two states.
    for (const msg::relation_data_cell& held : list) {
        if (held.friendid() == record.friendid())
            return;
    }
    list.push_back(record);
}

bool FriendManager::process_loadfriend(const Cmd::stLoadFriend* cmd, unsigned int length)
{
    msg::relation_data data;
    if (!readRecord(cmd, length, data, "[FriendManager::process_loadfriend]"))
        return false;
    for (const msg::relation_data_cell& record : data.relation_list()) {
        if (record.friendid() != 0)
            add_friend(record);
    }
    // Only a shown friend screen is refreshed.
    if (UICompoment* screen = ui()->shown("ui_friend"))
        screen->update();
    return true;
}

bool FriendManager::process_addfriend(const Cmd::stReturnAddFriend* cmd, unsigned int length)
{
    msg::relation_data_cell record;
    if (!readRecord(cmd, length, record, "[FriendManager::process_addfriend]"))
        return false;
    if (record.friendid() != 0)
        add_friend(record);
    return true;
}

bool FriendManager::process_findfriend(const Cmd::stReturnFriendInfo* cmd, unsigned int length)
{
    msg::relation_data_cell record;
    if (!readRecord(cmd, length, record, "[FriendManager::process_findfriend]"))
        return false;
    // A search result is not stored: it goes straight to the friend screen if that exists and is
    // dropped otherwise.
    if (FriendSearchView* screen = ui()->existing<FriendSearchView>("ui_friend"))
        screen->showSearchResult(record);
    return true;
}

bool FriendManager::takeRecord(int state, uint64_t userId, msg::relation_data_cell* taken)
{
    auto list = relationLists.find(state);
    if (list == relationLists.end())
        return false;
    // Only the first match is removed; a duplicate id in the same list would stay.
    auto it = std::find_if(list->second.begin(), list->second.end(),
                           [userId](const msg::relation_data_cell& r) { return sameUser(userId, r); });
    if (it == list->second.end())
        return false;
    if (taken)
        *taken = *it;
    list->second.erase(it);
    return true;
}

bool FriendManager::process_delfriend(const Cmd::stDelFriend* cmd, unsigned int length)
{
    if (!cmd)
        return false;
    CmdReader r(cmd, length);
    const uint64_t userId = r.u64();
    const uint8_t state = r.u8();
    if (!r.logFailure("[FriendManager::process_delfriend]"))
        return false;
    // An unknown user or state is not an error: the command still counts as handled.
    takeRecord(state, userId, nullptr);
    if (UICompoment* screen = ui()->shown("ui_friend")) {
        screen->update();
        ConnectionHooks::reminder(27);
    }
    return true;
}

bool FriendManager::process_addresult(const Cmd::stReturnAddResult* cmd, unsigned int length)
{
    if (!cmd)
        return false;
    CmdReader r(cmd, length);
    const uint64_t userId = r.u64();
    const uint8_t result = r.u8();
    const uint8_t side = r.u8();
    if (!r.logFailure("[FriendManager::process_addresult]"))
        return false;
    // Side 1 only shows reminder 45 on result 1; side values other than 1 and 2 are ignored.
    if (side == 1) {
        if (result == 1)
            ConnectionHooks::reminder(45);
        return true;
    }
    if (side != 2)
        return true;
    if (result == 2 || result == 3) {
        ConnectionHooks::reminder(result == 2 ? 47 : 48);
    } else if (result == 1) {
        // Accepted: the request becomes a friend.
        msg::relation_data_cell record;
        // If the request is not held, no friend is added, but the screen is still refreshed.
        if (takeRecord(REQUESTS, userId, &record)) {
            record.set_state(FRIENDS);
            add_friend(record);
        }
        // Uses existing rather than shown, so the screen refreshes here even when hidden, while
        // the delete path refreshes only a shown one.
        if (UICompoment* screen = ui()->existing("ui_friend")) {
            screen->update();
            ConnectionHooks::reminder(46);
        }
    }
    return true;
}

void FriendManager::get_friendInfo(int state, std::vector<msg::relation_data_cell>& out) const
{
    auto it = relationLists.find(state);
    // Copy assignment replaces the whole of out rather than appending.
    if (it != relationLists.end())
        out = it->second;
}

void FriendManager::get_friend(uint32_t friendId, msg::relation_data_cell& out) const
{
    // std::map iterates in ascending key order, which gives the search by ascending state.
    for (const auto& list : relationLists) {
        for (const msg::relation_data_cell& record : list.second) {
            if (record.friendid() == friendId) {
                out = record;
                return;
            }
        }
    }
}

bool FriendManager::friend_data_sort(const msg::relation_data_cell& a, const msg::relation_data_cell& b)
{
    // Greater online_time goes first. Equal times fall back to strcmp on the names, which compares
    // only up to a name's first zero byte.
    if (a.online_time() != b.online_time())
        return a.online_time() > b.online_time();
    return std::strcmp(a.friendname().c_str(), b.friendname().c_str()) < 0;
}
