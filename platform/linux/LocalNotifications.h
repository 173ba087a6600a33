// Local reminder notifications. The desktop has no notification scheduler of its own, so
// the scheduled list is kept in the writable folder ("local_notifications.json") and each
// scheduling and cancelling is written to the log.
//
// At launch: badge cleared, everything cancelled, the ten dynamic slots (settings
// "localnotication_1" .. "_10") cleared, the fixed reminders scheduled. On entering the
// background: the dynamic reminders ("needdel") are cancelled and one is scheduled for each
// non-empty slot ("kind@unix time").
#ifndef KAV_LOCAL_NOTIFICATIONS_H
#define KAV_LOCAL_NOTIFICATIONS_H

#include <ctime>
#include <string>
#include <vector>

class LocalNotifications {
public:
    // The calendar units of a repeating reminder.
    enum Repeat { kRepeatNone = 0, kRepeatDay = 16, kRepeatWeekday = 512 };

    struct Notification {
        long long fireDate = 0;   // Unix time
        int repeat = kRepeatNone; // calendar unit
        std::string body;         // empty: badge only
        std::string action;
        int badge = 1;
        bool sound = true;
        bool needdel = false;     // a dynamic reminder
        std::string tag;
    };

    static constexpr int kSlotCount = 10;

    static void setupAtLaunch(time_t now = time(nullptr));
    static void rebuildDynamic();

    // The scheduled list and the badge as stored.
    static std::vector<Notification> scheduled();
    static int badgeNumber();

    static void cancelAll();
    static void schedule(const Notification& n);
    static std::string slotKey(int slot);
    static std::string storePath();

    // "yyyy-MM-dd HH:mm:ss" (fields may have one digit) in local time; false when it does
    // not parse.
    static bool parseLocalDate(const std::string& text, long long& out);
};

#endif
