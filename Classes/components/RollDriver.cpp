/*
 * Moves the highlight of a spinning draw round eight slots. start picks the step count and the
 * starting offset, then starts a timer whose firings call fire. fire shows a new slot each time
 * the clock reaches the wait, and the wait grows as k squared plus 10. end runs when the last step
 * is shown, and finishNow, cancel and the destructor remove the timer.
 */
#include "RollDriver.h"

#include <algorithm>
#include <random>

#include "INS_Timer.h"

namespace eventkit {

namespace {

class ProcessRandom : public RandomSource {
public:
    // Seeded once from random_device when rollRandom first needs it.
    ProcessRandom() : m_engine(std::random_device()()) {}
    unsigned next() override { return unsigned(m_engine()); }

private:
    std::mt19937 m_engine;
};

RandomSource* g_installed = nullptr;

} // namespace

RandomSource& rollRandom()
{
    // An installed source takes precedence until it is set back to null.
    if (g_installed)
        return *g_installed;
    static ProcessRandom process;
    return process;
}

void setRollRandom(RandomSource* source)
{
    g_installed = source;
}

RollDriver::RollDriver(ShowSlot show, Finished finished) : m_show(std::move(show)), m_finished(std::move(finished))
{
}

RollDriver::~RollDriver()
{
    removeTimer();
}

void RollDriver::start(int range, int last)
{
    removeTimer();
    // Example: range 10 with a draw of 5 gives 29 steps. std::max stops a range of 0 or less from
    // dividing by zero.
    m_total = 24 + int(rollRandom().next() % unsigned(std::max(1, range)));
    m_done = 0;
    m_clock = 10;
    m_wait = 10;
    m_k = 0;
    m_firings = 0;
    m_last = ((last % kSlots) + kSlots) % kSlots;
    // So that step total - 1 lands on the last slot.
    m_offset = kSlots + m_last + 1 - m_total % kSlots;
    zuz1000::INS_Timer* timer = zuz1000::INS_Timer::createTimer(1, 0);
    timer->setOnTimerHandle(this, timer_selector(RollDriver::onTimer));
    m_timer = timer->getTimerID();
    timer->start();
    m_rolling = true;
}

void RollDriver::onTimer(unsigned long long)
{
    fire();
}

void RollDriver::fire()
{
    if (!m_rolling)
        return;
    ++m_firings;
    if (m_clock >= m_wait && m_done < m_total) {
        m_clock = 0;
        // The waits run 10, 11, 14, 19, 26, ... up to 2000, while the clock gains 20 per firing,
        // so the steps come further apart.
        m_wait = std::min(int(kLongestWait), int(double(m_k) * double(m_k) + 10.0));
        ++m_k;
        const int slot = (m_done + m_offset) % kSlots;
        ++m_done;
        if (m_show)
            m_show(slot);
    }
    if (m_done >= m_total) {
        end();
        return;
    }
    m_clock += 20;
}

void RollDriver::finishNow()
{
    if (!m_rolling)
        return;
    if (m_done < m_total) {
        m_done = m_total;
        if (m_show)
            m_show(m_last);
    }
    end();
}

void RollDriver::cancel()
{
    removeTimer();
    m_rolling = false;
}

void RollDriver::end()
{
    removeTimer();
    // The timer is removed first, and m_rolling guards against running finished twice.
    if (!m_rolling)
        return;
    m_rolling = false;
    if (m_finished)
        m_finished();
}

void RollDriver::removeTimer()
{
    if (m_timer != 0)
        zuz1000::INS_Timer::removeTimerByID(m_timer);
    m_timer = 0;
}

void showHighlightOn(cocos2d::CCNode* light, cocos2d::CCNode* slot)
{
    if (!light || !slot)
        return;
    // Retained so the node is not freed while it has no parent.
    light->retain();
    light->removeFromParentAndCleanup(false);
    slot->addChild(light);
    light->release();
    light->setPosition(cocos2d::CCPoint(0, -100));
    light->setVisible(true);
}

} // namespace eventkit
