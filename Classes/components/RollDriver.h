// The spinning draws' highlight: it walks a ring of eight slots, slowing down, and stops on the
// slot the server fixed. One frame timer paces it; the number of steps comes from a random
// source of its own (the battle's generator stays untouched by the draws).
#ifndef KAV_ROLLDRIVER_H
#define KAV_ROLLDRIVER_H

#include <functional>

#include "cocos2d.h"

namespace eventkit {

// Where the draws take their numbers from.
class RandomSource {
public:
    virtual ~RandomSource() {}
    virtual unsigned next() = 0;
};

// The draws' source: a generator seeded once per process, or the one a test installed.
RandomSource& rollRandom();
// Installs a source (tests); null brings back the process's generator. Not owned.
void setRollRandom(RandomSource* source);

class RollDriver : public cocos2d::CCObject {
public:
    enum { kSlots = 8, kLongestWait = 2000 };
    typedef std::function<void(int slot)> ShowSlot;
    typedef std::function<void()> Finished;

    // show: moves the highlight to a slot (0 to 7); finished: the roll has shown its last slot.
    RollDriver(ShowSlot show, Finished finished);
    // The timer goes with the driver: nothing fires into a freed screen.
    ~RollDriver() override;

    // steps: 24 plus a number of the random source below range (10 for the wheel, 3 for the
    // box). last: the slot (0 to 7) the roll ends on. A roll still running is dropped first.
    void start(int range, int last);
    // One firing of the timer: the next slot once its wait has passed; the end with the last.
    void fire();
    // Shows the last slot and ends at once (the end callback, if not run yet).
    void finishNow();
    // Drops a running roll without its end.
    void cancel();

    bool rolling() const { return m_rolling; }
    int total() const { return m_total; }
    int done() const { return m_done; }
    int startOffset() const { return m_offset; }
    // Firings of the roll under way (or the last one).
    int firings() const { return m_firings; }

private:
    void onTimer(unsigned long long);
    void removeTimer();
    void end();

    ShowSlot m_show;
    Finished m_finished;
    unsigned long long m_timer = 0;
    bool m_rolling = false;
    int m_k = 0;
    int m_clock = 0;
    int m_wait = 0;
    int m_offset = 0;
    int m_total = 0;
    int m_done = 0;
    int m_last = 0;
    int m_firings = 0;
};

// The last slot (0 to 7) of a 1-based slot number as the server sends it; any number counts
// round the ring, so 0 is the eighth slot.
inline int lastSlotOf(unsigned slot)
{
    return int((slot + RollDriver::kSlots - 1u) % unsigned(RollDriver::kSlots));
}

// Moves the draw's highlight picture onto a slot, 100 points below its origin, and shows it.
void showHighlightOn(cocos2d::CCNode* light, cocos2d::CCNode* slot);

} // namespace eventkit

#endif
