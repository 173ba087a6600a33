#ifndef KAV_RANDOMUTIL_H
#define KAV_RANDOMUTIL_H

#include <random>

// Random numbers of the battle (skill chances). A generator of its own, so that
// what else draws from the C library's (particle effects, drops, on engine
// time) does not change the heroes' choices.
class RandomUtil {
public:
    // Created on first use (seeded from the clock once), never freed.
    static RandomUtil* sharedDirector();
    // 0 to 99.
    int getRandomValue();
    // 0 to n - 1 (0 when n is not above 0).
    int below(int n);
    // Starts the sequence again from a seed (tools and tests repeat battles).
    void seed(unsigned value);

private:
    RandomUtil();

    std::mt19937 m_engine;
};

#endif
