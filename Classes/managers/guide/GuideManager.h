// The new-player guide: steps read from the guide table wait for game events and screens,
// then open and close screens and lay the guide overlay. Its progress is kept in the local
// settings per account and zone. Main thread only.
#ifndef GUIDE_GUIDEMANAGER_H
#define GUIDE_GUIDEMANAGER_H

#include <string>
#include <vector>

#include "Singleton.h"
#include "VarType.h"
#include "message.pb.h"

class Table_newPlayerGuide;
class UIComponentPara;

struct guideCondition {
    int type = 0;
    bool met = false;
    std::vector<Dod::VarType> args;
};

struct guideDo {
    std::string name; // "openui" or "closeui"; others are kept and ignored
    std::vector<Dod::VarType> args;
};

struct guideInfo {
    int id = 0;
    bool done = false;
    bool met = false;
    // Its actions are running now: screen triggers do not start it again.
    bool running = false;
    int preId = 0;    // the step that must be done first; 0: none
    int levelCap = 0; // only while the player's level is at most this; 0: always
    std::string hideUI;
    std::string showUI;
    std::vector<guideCondition> conditions;
    std::vector<guideDo> actions;
};

class GuideManager : public Dod::Singleton<GuideManager> {
public:
    // Builds the steps of the window's variant from the guide table, replacing any earlier
    // ones; progress read before is applied again.
    void loadTable();
    // The step of a table row; false, with the reason, for a row the guide cannot use.
    static bool buildStep(const Table_newPlayerGuide& row, guideInfo& step, std::string& why);
    // Reads the progress of account and zone. The same account and zone again keep the
    // progress in memory; another account or zone starts from its own stored progress.
    void loadSaveData(const std::string& account, int zone);
    // Steps up to id done, later ones pending again; then saved.
    void flushGuideData(int id);
    int getCurrentGuideId() const { return m_currentGuideId; }
    // Marks the step done (id 0: none) and writes the progress.
    void saveData(int id);

    bool beforeTrigger(guideInfo* step);
    void checkGuideFinish(guideInfo* step);
    void doEventList(guideInfo* step);
    void doOpenUI(const std::string& name, int z, UIComponentPara* para, bool flag);
    void doCloseUI(const std::string& name);
    void showGuide(guideInfo* step);

    // Game events.
    void triggerUserCreate();
    void triggerFubenFinish(int stage, int state);
    void triggerFubenUnFinish(int stage, bool met);
    void triggerHeroCardAdd(const msg::heroinfo& hero);
    void triggerItemCardAdd(const msg::iteminfo& item);
    void triggerPropCardAdd(const msg::iteminfo& prop);
    void triggerLevelUp(int level);
    void triggerSelectUISelectAdd(int value);
    void triggerOptionUISelectAdd(int value);
    void triggerBattleBegin(int stage);
    void triggerBattleHeroTouch(int stage);
    void triggerBattleStarAdd(int, int);
    void triggerHeroCardUpgrade(const msg::heroinfo& hero);
    void triggerHeroUIClick(int value);
    void triggerHeroEquipSix(const msg::heroinfo& hero);
    void triggerGetDiamond(int count);
    // A screen is about to be shown; a screen that exists was hidden.
    void triggerUIShow(const std::string& name);
    void triggerUIHide(const std::string& name);

    int getScreenVariant() const { return m_screenVariant; }
    const std::string& getSaveKey() const { return m_saveKey; }
    const std::vector<guideInfo>& getSteps() const { return m_steps; }
    // The first step of that id, or null.
    guideInfo* findStep(int id);
    // The ids of the done steps in table order, each followed by "_".
    std::string progressText() const;

private:
    enum Scope { kFirstMatch, kAll };
    template <class Match>
    void triggerConditions(int type, Scope scope, Match match);
    void triggerScreen(const std::string& name, bool show);
    bool prerequisiteDone(const guideInfo& step);
    bool underLevelCap(const guideInfo& step) const;
    void applyProgress(const std::string& text);

    int m_screenVariant = 0;
    std::string m_saveKey;
    int m_currentGuideId = 0;
    std::vector<guideInfo> m_steps;
    bool m_loaded = false;
};

#endif
