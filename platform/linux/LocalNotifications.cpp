/*
 * Keeps a list of local reminders and a badge count in a JSON file in the writable folder. Every
 * public call loads the file, changes it and writes it back, so nothing is held between calls.
 * setupAtLaunch resets the badge, the list and the ten dynamic slots in user settings, then
 * schedules the fixed reminders. rebuildDynamic later drops reminders flagged needdel and
 * schedules new ones from the slot strings. Times are Unix seconds; parseLocalDate turns local
 * date text into them.
 */
#include "LocalNotifications.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCUserDefault.h"

USING_NS_CC;
using nlohmann::json;

namespace {

const char* const kAction = " 进入游戏";

struct Store {
    int badge = 0;
    std::vector<LocalNotifications::Notification> list;
};

Store load()
{
    Store s;
    std::ifstream in(LocalNotifications::storePath());
    // A missing file gives badge 0 and an empty list.
    if (!in) return s;
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        CCLog("[LocalNotifications] %s is not readable; starting afresh", LocalNotifications::storePath().c_str());
        return s;
    }
    // Missing fields take defaults matching the Notification members, so files with fewer keys
    // still load.
    s.badge = j.value("badge", 0);
    const json& list = j.contains("scheduled") ? j["scheduled"] : json::array();
    // A "scheduled" value that is not an array keeps the badge and leaves the list empty.
    if (!list.is_array()) return s;
    for (const json& e : list) {
        if (!e.is_object()) continue;
        LocalNotifications::Notification n;
        n.fireDate = e.value("fireDate", 0LL);
        n.repeat = e.value("repeat", 0);
        n.body = e.value("body", std::string());
        n.action = e.value("action", std::string());
        n.badge = e.value("badge", 1);
        n.sound = e.value("sound", true);
        n.needdel = e.value("needdel", false);
        n.tag = e.value("tag", std::string());
        s.list.push_back(n);
    }
    return s;
}

void save(const Store& s)
{
    json list = json::array();
    for (const auto& n : s.list)
        list.push_back({{"fireDate", n.fireDate}, {"repeat", n.repeat}, {"body", n.body}, {"action", n.action},
                        {"badge", n.badge}, {"sound", n.sound}, {"needdel", n.needdel}, {"tag", n.tag}});
    json j = {{"badge", s.badge}, {"scheduled", list}};
    const std::string path = LocalNotifications::storePath();
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(1);
        if (!out) {
            CCLog("[LocalNotifications] cannot write %s", path.c_str());
            return;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) CCLog("[LocalNotifications] cannot write %s", path.c_str());
}

// Badge 1, sound on and needdel false come from the Notification defaults, so these reminders
// survive rebuildDynamic.
LocalNotifications::Notification reminder(long long fireDate, int repeat, const char* body, const char* tag)
{
    LocalNotifications::Notification n;
    n.fireDate = fireDate;
    n.repeat = repeat;
    n.body = body;
    n.action = kAction;
    n.tag = tag;
    return n;
}

} // namespace

std::string LocalNotifications::storePath()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "local_notifications.json";
}

std::string LocalNotifications::slotKey(int slot)
{
    return "localnotication_" + std::to_string(slot);
}

std::vector<LocalNotifications::Notification> LocalNotifications::scheduled()
{
    return load().list;
}

int LocalNotifications::badgeNumber()
{
    return load().badge;
}

void LocalNotifications::cancelAll()
{
    Store s = load();
    if (!s.list.empty()) CCLog("[LocalNotifications] cancelled all %zu reminders", s.list.size());
    s.list.clear();
    save(s);
}

void LocalNotifications::schedule(const Notification& n)
{
    Store s = load();
    s.list.push_back(n);
    save(s);
    CCLog("[LocalNotifications] scheduled at %lld (repeat %d): %s", n.fireDate, n.repeat, n.body.c_str());
}

bool LocalNotifications::parseLocalDate(const std::string& text, long long& out)
{
    struct tm t = {};
    char rest = 0;
    // The trailing %c makes any extra text a seventh field. "2020-1-2 3:04:05x", for example,
    // returns 7 and is rejected.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec, &rest) != 6)
        return false;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 60 || t.tm_hour < 0 || t.tm_min < 0 || t.tm_sec < 0)
        return false;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // -1 lets mktime decide whether daylight saving applies at that local time.
    t.tm_isdst = -1;
    time_t v = mktime(&t);
    if (v == (time_t)-1) return false;
    out = (long long)v;
    return true;
}

void LocalNotifications::setupAtLaunch(time_t now)
{
    {
        // The badge is zeroed in its own load and save before cancelAll loads the file again.
        Store s = load();
        s.badge = 0;
        save(s);
    }
    cancelAll();
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    // Empty strings mark unused slots, which rebuildDynamic skips.
    for (int slot = 1; slot <= kSlotCount; ++slot) settings->setStringForKey(slotKey(slot).c_str(), "");

    auto fixed = [](const Notification& n) {
        schedule(n);
        CCLog("%s,content:%s", n.tag.c_str(), n.body.c_str());
    };
    // 604800 seconds is 7 × 86400, so the weekly reminder first fires one week after now.
    fixed(reminder((long long)now + 604800, kRepeatWeekday, "英雄,大陆上还有许多怪物和美人等着你,赶快回来吧!",
                   "perweek"));
    // Three one-off reminders, at 3, 6 and 9 days (k × 259200 seconds, where 259200 is 3 × 86400).
    for (int k = 1; k <= 3; ++k)
        fixed(reminder((long long)now + k * 259200LL, kRepeatNone,
                       "石魔：小样儿你好几天没刷了。巨龙：不会是被打怕了吧哈哈", "per3days"));
    for (const char* date : {"2014-6-21 12:00:00", "2014-6-21 18:00:00"}) {
        long long when = 0;
        // A date that does not parse is skipped rather than scheduled at time 0.
        if (!parseLocalDate(date, when)) continue;
        fixed(reminder(when, kRepeatDay, "窈窕动人的乐师妹子邀您一起吃饭，来吗？", "perdays"));
    }
}

void LocalNotifications::rebuildDynamic()
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    std::vector<std::string> kept;
    // The slots are read before the list is changed, and empty strings are skipped.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        std::string value = settings->getStringForKey(slotKey(slot).c_str());
        if (!value.empty()) kept.push_back(value);
    }

    Store s = load();
    size_t before = s.list.size();
    std::vector<Notification> stay;
    // Only needdel reminders are dropped, so the fixed ones from setupAtLaunch stay.
    for (const Notification& n : s.list)
        if (!n.needdel) stay.push_back(n);
    s.list.swap(stay);
    if (before != s.list.size())
        CCLog("[LocalNotifications] cancelled %zu dynamic reminders", before - s.list.size());
    save(s);

    for (const std::string& entry : kept) {
        size_t at = entry.find('@');
        if (at == std::string::npos) {
            CCLog("[LocalNotifications] skipped the entry %s (no '@')", entry.c_str());
            continue;
        }
        // For example, "2@5000" gives kind 2 and fireDate 5000. Non-numeric text gives 0 through
        // atoi, and any kind other than 1 or 2 schedules a badge-only reminder with an empty body.
        const int kind = std::atoi(entry.substr(0, at).c_str());
        const long long when = std::atoll(entry.substr(at + 1).c_str());
        Notification n;
        n.fireDate = when;
        n.body = kind == 1 ? "主人，新鲜的贡品又到了，快去收钱吧！"
                 : kind == 2 ? "主人，体力满了。石魔巨龙他们又想念您的拳头了！"
                             : "";
        n.action = kAction;
        n.needdel = true;
        n.tag = "dynamic";
        // Each schedule reloads and rewrites the file, so there is one write per kept slot.
        schedule(n);
    }
}
