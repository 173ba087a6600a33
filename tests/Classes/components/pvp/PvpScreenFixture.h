// The PvP screens' tests: the dialogs' fixture (real controllers, sample bundle, one ordered
// log of shows, hides, sends and reminders) with a fixed server clock.
#ifndef KAV_TEST_PVPSCREENFIXTURE_H
#define KAV_TEST_PVPSCREENFIXTURE_H

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"

namespace pvptest {

const uint32_t kNow = 1800000000; // the server clock of every test

class PvpScreenTest : public dialogtest::DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        GameTime::instance()->setClock([] { return time_t(kNow); });
        GameTime::instance()->initTimestamp();
    }
    void TearDown() override
    {
        GameTime::instance()->setClock(nullptr);
        DialogFixture::TearDown();
    }
    template <class T>
    static T* screen(const char* name)
    {
        return UIManager::sharedDirector()->existing<T>(name);
    }
    static void settle() { kavtest::UITestScene::step(40); }
    static void setLevel(uint32_t level) { MainCharacter::instance()->getPlayerBaseInfo()->level = level; }
};

} // namespace pvptest

#endif
