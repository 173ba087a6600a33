// The new-player guide. For now only what the screen manager and the player
// state call: progress loading and the events they report; the steps, their
// conditions and the overlay come with the guide itself.
#ifndef GUIDE_GUIDEMANAGER_H
#define GUIDE_GUIDEMANAGER_H

#include <string>

#include "Singleton.h"
#include "message.pb.h"

class GuideManager : public Dod::Singleton<GuideManager> {
public:
    void loadSaveData(const std::string& account, int zone);
    void flushGuideData(int id);
    int getCurrentGuideId() const { return m_currentGuideId; }

    // A screen is about to be shown; a screen that exists was hidden.
    void triggerUIShow(const std::string&) {}
    void triggerUIHide(const std::string&) {}
    void triggerUserCreate() {}
    void triggerHeroCardAdd(const msg::heroinfo&) {}
    void triggerItemCardAdd(const msg::iteminfo&) {}
    void triggerPropCardAdd(const msg::iteminfo&) {}
    void triggerLevelUp(int) {}
    void triggerGetDiamond(int) {}
    void triggerHeroCardUpgrade(const msg::heroinfo&) {}
    void triggerHeroEquipSix(const msg::heroinfo&) {}

private:
    bool m_loaded = false;
    std::string m_saveKey;
    int m_currentGuideId = 0;
};

#endif
