#include "FixtureClock.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kavtest {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Where a field holds moments. A repeated field of numbers names the places that are moments;
// a moment kept as two 32-bit words (low first) is wide.
struct MomentField {
    const char* name;
    int index; // -1: every value of the field
    bool wide;
};

const MomentField kMoments[] = {
    {"kavfixture.SamplePlayer.meal_time", -1, false},
    {"kavfixture.SamplePlayer.sunshine_end", -1, false},
    // The coin draw's and the diamond draw's last free draw (10106).
    {"kavfixture.SamplePlayer.draw_counters", 2, true},
    {"kavfixture.SamplePlayer.draw_counters", 5, true},
    // Only activity 14 (the bun shop) uses the values: its start first, its length third.
    {"kavfixture.ActivitySwitch.values", 0, false},
    {"kavfixture.Events.next_free_draw", -1, false},
    {"kavfixture.Events.activity_start", -1, false},
    // 10179: start, length, diamonds, recharged today, day.
    {"kavfixture.Events.server_open_values", 0, false},
    // 10200: free refreshes, paid refreshes, a third value, the refresh time.
    {"kavfixture.Events.bun_shop_values", 3, false},
    {"kavfixture.Guild.upgrade_finish", -1, false},
    {"msg.sectionInfo.discovery_open_time", -1, false},
    {"msg.mail_info.createtime", -1, false},
    {"msg.user_task_info.tasktime", -1, false},
    {"msg.month_consume.starttime", -1, false},
    {"msg.month_consume.endtime", -1, false},
    {"msg.RetSuShineHighTime.endtime", -1, false},
    {"msg.retCardDrawing.startime", -1, false},
    {"msg.retCardDrawing.freestartime", -1, false},
    {"msg.relation_data_cell.online_time", -1, false},
    {"massive.RetChargeLuckyDialInfo.starttime", -1, false},
    {"massive.RetChargeLuckyDialInfo.endtime", -1, false},
    {"massive.RetAngelDiamondInfo.starttime", -1, false},
    {"massive.RetDiamondConsumeInfo.starttime", -1, false},
    {"massive.RetMagicBoxInfo.starttime", -1, false},
    {"massive.RetNiubilityInfo.starttime", -1, false},
    {"corps.CorpsMember.now_gain_time", -1, false},
    {"boss.RetWorldBossInfo.endtime", -1, false},
    {"boss.RetWorldBossInfo.nexttime", -1, false},
    {"boss.UserInfo.oldtime", -1, false},
    {"boss.UserInfo.waittime", -1, false},
    {"boss.UserInfo.freshtime", -1, false},
};

// Fields whose names speak of a time but hold no moment.
const char* const kNotMoments[] = {
    "kavfixture.Events.free_draw_after", // seconds after a free draw
    "kavfixture.Campaign.boss_next_in",  // seconds after the request
    "kavfixture.HouseLog.ago",           // seconds before the request
    "boss.WaitTimeInfo.waittime",        // seconds after the request, in the fixture
    "msg.sectionInfo.times",             // counts
    "msg.user_task_info.daytimes",
    "msg.daily_task_info.finish_counter",
    "msg.month_consume.gettimes",
    "msg.pvp_match_user.today_pvp_time",
    "msg.pvp_exchange.time",
    "msg.retCardDrawing.timelast", // lengths
    "massive.RetAngelDiamondInfo.timelast",
    "massive.RetDiamondConsumeInfo.timelast",
    "massive.RetMagicBoxInfo.timelast",
    "massive.RetNiubilityInfo.timelast",
};

const uint64_t kForEver = std::numeric_limits<uint32_t>::max();

uint64_t read(const Reflection* r, const Message& m, const FieldDescriptor* f, int i)
{
    const bool u64 = f->cpp_type() == FieldDescriptor::CPPTYPE_UINT64;
    if (i < 0)
        return u64 ? r->GetUInt64(m, f) : r->GetUInt32(m, f);
    return u64 ? r->GetRepeatedUInt64(m, f, i) : r->GetRepeatedUInt32(m, f, i);
}

void write(const Reflection* r, Message& m, const FieldDescriptor* f, int i, uint64_t v)
{
    const bool u64 = f->cpp_type() == FieldDescriptor::CPPTYPE_UINT64;
    if (i < 0) {
        if (u64)
            r->SetUInt64(&m, f, v);
        else
            r->SetUInt32(&m, f, uint32_t(v));
    } else if (u64) {
        r->SetRepeatedUInt64(&m, f, i, v);
    } else {
        r->SetRepeatedUInt32(&m, f, i, uint32_t(v));
    }
}

void visitField(Message& m, const FieldDescriptor* f, const MomentField& place,
                const std::function<void(uint64_t&)>& visit)
{
    const Reflection* r = m.GetReflection();
    auto one = [&](int low) {
        uint64_t v = read(r, m, f, low);
        if (place.wide && low + 1 < r->FieldSize(m, f))
            v |= read(r, m, f, low + 1) << 32;
        if (v == 0 || v == kForEver)
            return;
        visit(v);
        write(r, m, f, low, place.wide ? v & 0xFFFFFFFFu : v);
        if (place.wide && low + 1 < r->FieldSize(m, f))
            write(r, m, f, low + 1, v >> 32);
    };
    if (!f->is_repeated()) {
        if (r->HasField(m, f))
            one(-1);
    } else if (place.index >= 0) {
        if (place.index < r->FieldSize(m, f))
            one(place.index);
    } else {
        for (int i = 0; i < r->FieldSize(m, f); ++i)
            one(i);
    }
}

void walk(Message& m, const std::function<void(uint64_t&)>& visit)
{
    const Reflection* r = m.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    r->ListFields(m, &fields);
    for (const FieldDescriptor* f : fields) {
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (f->is_repeated())
                for (int i = 0; i < r->FieldSize(m, f); ++i)
                    walk(*r->MutableRepeatedMessage(&m, f, i), visit);
            else
                walk(*r->MutableMessage(&m, f), visit);
            continue;
        }
        if (f->cpp_type() != FieldDescriptor::CPPTYPE_UINT32 && f->cpp_type() != FieldDescriptor::CPPTYPE_UINT64)
            continue;
        for (const MomentField& place : kMoments)
            if (f->full_name() == place.name)
                visitField(m, f, place, visit);
    }
}

} // namespace

void forEachMoment(kavfixture::SamplePlayer& player, const std::function<void(uint64_t& moment)>& visit)
{
    walk(player, visit);
}

void moveMomentsTo(kavfixture::SamplePlayer& player, time_t now)
{
    if (!player.has_clock())
        return;
    const int64_t by = int64_t(now) - int64_t(player.clock());
    // A moment stays a moment: never 0, never "for ever", never past what its field holds.
    forEachMoment(player, [by](uint64_t& moment) {
        const int64_t moved = std::clamp<int64_t>(int64_t(moment) + by, 1, int64_t(kForEver) - 1);
        moment = uint64_t(moved);
    });
    player.set_clock(uint32_t(now));
}

TimeField timeFieldKind(const std::string& fullName)
{
    for (const MomentField& place : kMoments)
        if (fullName == place.name)
            return TimeField::Moment;
    for (const char* name : kNotMoments)
        if (fullName == name)
            return TimeField::NotAMoment;
    return TimeField::Unknown;
}

} // namespace kavtest
