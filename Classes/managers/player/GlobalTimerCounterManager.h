// The one-second game timers. For now only their running flag, which the
// game entry turns on.
#ifndef PLAYER_GLOBALTIMERCOUNTERMANAGER_H
#define PLAYER_GLOBALTIMERCOUNTERMANAGER_H

class GlobalTimerCounterManager {
public:
    static GlobalTimerCounterManager* sharedDirector();
    void resumeTimerCounter() { m_running = true; }
    bool isRunning() const { return m_running; }

private:
    bool m_running = false;
};

#endif
