#ifndef KAV_RANDOMUTIL_H
#define KAV_RANDOMUTIL_H

// Random numbers of the battle (skill chances).
class RandomUtil {
public:
    // Created on first use (which seeds the C library's generator once), never freed.
    static RandomUtil* sharedDirector();
    // 0 to 99.
    int getRandomValue();

private:
    RandomUtil();
};

#endif
