/*
 * Runs the new-player guide from the guide table. loadTable builds the steps of the window's
 * variant through buildStep, and loadSaveData or applyProgress marks the stored ids done. The
 * trigger methods mark matching conditions met, and checkGuideFinish marks a step met once all its
 * conditions are. It then runs the step's actions through doEventList unless the step waits for a
 * screen, in which case the show and hide hooks reach triggerScreen. doEventList opens and closes
 * screens, then showGuide lays the overlay, plays the step's sound and saves the step as done
 * through saveData. Nothing is written until loadSaveData has set the settings key.
 */
#include "GuideManager.h"

#include <cstdlib>

#include "BGMManager.h"
#include "CCDirector.h"
#include "CCUserDefault.h"
#include "MainCharacter.h"
#include "NewPlayerGuideComponentParam.h"
#include "Table_Manager.h"
#include "ToolsFun.h"
#include "UICompomentCreater.h"
#include "UIManager.h"

USING_NS_CC;

namespace {

// Condition codes that are not conditions but parts of the step.
enum : int {
    // Codes 8 and 10003 fill preId and levelCap, 10001 and 10002 fill hideUI and showUI, and 18 is
    // dropped; every other code becomes a condition.
    kCodePrerequisite = 8,
    kCodeIgnored = 18,
    kCodeHideScreen = 10001,
    kCodeShowScreen = 10002,
    kCodeLevelCap = 10003,
};

// Accepts an optional leading minus followed by at least one decimal digit; spaces and plus signs
// fail, and only the characters are checked, not the size.
bool isInteger(const std::string& text)
{
    // i starts past any sign, so i == size means nothing is left to check: the text is empty or a
    // lone "-".
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// A name counts as a screen when the component table has a row for it.
bool isScreen(const std::string& name)
{
    return UICompomentCreater::findRow(name) != nullptr;
}

// One "|"-separated item cut into its ":"-separated fields (repeated separators as one).
std::vector<Dod::VarType> fieldsOf(const std::string& item)
{
    std::vector<Dod::VarType> fields;
    Dod::stringtok(fields, item, ":");
    return fields;
}

} // namespace

// Example: conditions "8:101|10002:ui_hero|3:2001" give preId 101, showUI "ui_hero" and one
// condition of type 3 with argument 2001. Any bad item rejects the whole row with why set, and
// step may then be partly filled.
bool GuideManager::buildStep(const Table_newPlayerGuide& row, guideInfo& step, std::string& why)
{
    // Reset so nothing from an earlier use of the object survives.
    step = guideInfo();
    step.id = row.id;
    std::vector<std::string> items;
    if (!row.conditions.empty())
        splitStr(row.conditions, "|", items);
    for (const std::string& item : items) {
        std::vector<Dod::VarType> fields = fieldsOf(item);
        if (fields.empty()) {
            why = "an empty condition";
            return false;
        }
        // A non-numeric code rejects the row before the field is read as an int.
        if (!isInteger(fields[0].getString())) {
            why = "condition code \"" + fields[0].getString() + "\" is not a number";
            return false;
        }
        const int code = fields[0];
        const bool hasValue = fields.size() >= 2;
        switch (code) {
        case kCodePrerequisite:
        case kCodeLevelCap:
            if (!hasValue || !isInteger(fields[1].getString())) {
                why = "condition " + item + " lacks its number";
                return false;
            }
            (code == kCodePrerequisite ? step.preId : step.levelCap) = fields[1];
            break;
        case kCodeHideScreen:
        case kCodeShowScreen:
            if (!hasValue || !isScreen(fields[1].getString())) {
                why = "condition " + item + " names no screen";
                return false;
            }
            (code == kCodeHideScreen ? step.hideUI : step.showUI) = fields[1].getString();
            break;
        case kCodeIgnored:
            // Nothing meets it and nothing may block on it: not stored.
            break;
        default: {
            guideCondition condition;
            condition.type = code;
            // Every field after the code becomes an argument, read as a number only when an event
            // is matched.
            condition.args.assign(fields.begin() + 1, fields.end());
            step.conditions.push_back(condition);
            break;
        }
        }
    }
    // The same vector is reused for the events.
    items.clear();
    if (!row.events.empty())
        splitStr(row.events, "|", items);
    for (const std::string& item : items) {
        std::vector<Dod::VarType> fields = fieldsOf(item);
        if (fields.empty()) {
            why = "an empty action";
            return false;
        }
        guideDo action;
        action.name = fields[0].getString();
        action.args.assign(fields.begin() + 1, fields.end());
        // An openui with no arguments passes this check but is skipped by doEventList.
        if (action.name == "openui" && !action.args.empty() && !isScreen(action.args[0].getString())) {
            why = "action " + item + " names no screen";
            return false;
        }
        // Only a single-argument closeui is checked; "all" is handled by doCloseUI, and
        // doEventList runs no closeui with another argument count.
        if (action.name == "closeui" && action.args.size() == 1 && action.args[0] != "all" &&
            !isScreen(action.args[0].getString())) {
            why = "action " + item + " names no screen";
            return false;
        }
        // Unknown actions are logged but kept; doEventList does nothing for them.
        if (action.name != "openui" && action.name != "closeui")
            CCLog("[GuideManager::loadTable]step %d: action \"%s\" is not known, ignored", step.id, action.name.c_str());
        step.actions.push_back(action);
    }
    return true;
}

namespace {

// The argument of a condition as a number; false when the table left it out.
bool argument(const guideCondition& c, size_t i, int& value)
{
    // An index past the end, such as i = 1 on a one-argument condition, gives false and leaves
    // value untouched.
    if (c.args.size() <= i)
        return false;
    value = c.args[i];
    return true;
}

int playerLevel()
{
    return (int)MainCharacter::instance()->getlevel();
}

} // namespace

guideInfo* GuideManager::findStep(int id)
{
    for (guideInfo& step : m_steps) {
        if (step.id == id)
            return &step;
    }
    return nullptr;
}

void GuideManager::loadTable()
{
    m_steps.clear();
    // Variant 1 only for a window exactly 1136 high, 0 for every other height; rows of the other
    // variant and null rows are passed over.
    m_screenVariant = CCDirector::sharedDirector()->getWinSize().height == 1136 ? 1 : 0;
    for (Table_newPlayerGuide* row : Table_Manager::sharedDirector()->getTable_newPlayerGuideList()) {
        if (row == nullptr || row->screenVariant != m_screenVariant)
            continue;
        guideInfo step;
        std::string why;
        // A rejected row is left out, so a step naming it as preId finds no step and counts as
        // ready in prerequisiteDone.
        if (!buildStep(*row, step, why)) {
            CCLog("[GuideManager::loadTable]step %d skipped: %s", row->id, why.c_str());
            continue;
        }
        m_steps.push_back(step);
    }
    // Progress read before this load belongs to these steps too.
    if (m_loaded)
        applyProgress(CCUserDefault::sharedUserDefault()->getStringForKey(m_saveKey.c_str(), ""));
}

// Example: "3_7_" marks steps 3 and 7 done. Ids of 0 and ids without a step are passed over, and
// no flag is ever cleared here.
void GuideManager::applyProgress(const std::string& text)
{
    std::vector<int> ids;
    splitStr(text, "_", ids);
    for (int id : ids) {
        if (id == 0)
            continue;
        if (guideInfo* step = findStep(id))
            step->done = true;
    }
}

void GuideManager::loadSaveData(const std::string& account, int zone)
{
    // Example: account "abc" and zone 2 give "guide_abc_zone_2".
    const std::string key = "guide_" + account + "_zone_" + std::to_string(zone);
    // The same key again keeps the in-memory progress, including marks not yet written.
    if (m_loaded && key == m_saveKey)
        return;
    if (m_loaded) {
        // Another account or zone: its own progress, not the previous player's.
        for (guideInfo& step : m_steps) {
            // Every flag but running is cleared before the new key's progress is applied.
            step.done = step.met = false;
            for (guideCondition& c : step.conditions)
                c.met = false;
        }
        m_currentGuideId = 0;
    }
    m_saveKey = key;
    applyProgress(CCUserDefault::sharedUserDefault()->getStringForKey(m_saveKey.c_str(), ""));
    // From here on loadTable applies this key's progress again after rebuilding.
    m_loaded = true;
}

std::string GuideManager::progressText() const
{
    std::string text;
    // Example: steps 1 and 3 done give "1_3_", the form applyProgress reads back.
    for (const guideInfo& step : m_steps) {
        if (step.done)
            text += std::to_string(step.id) + "_";
    }
    return text;
}

void GuideManager::saveData(int id)
{
    // Id 0 only writes the current progress; an id without a step writes nothing.
    if (id != 0) {
        guideInfo* step = findStep(id);
        if (step == nullptr)
            return;
        step->met = step->done = true;
        m_currentGuideId = id;
    }
    // Without a key the marks stay in memory and are written by the first saveData after
    // loadSaveData.
    if (m_saveKey.empty()) {
        CCLog("[GuideManager::saveData]progress not loaded yet, kept in memory");
        return;
    }
    CCUserDefault::sharedUserDefault()->setStringForKey(m_saveKey.c_str(), progressText());
    CCUserDefault::sharedUserDefault()->flush();
}

// Example with id 5: steps with ids up to 5 become done; step 6 is pending again, and is met at
// once only when it has no conditions. Ids are compared by value, not by table order, and running
// is left alone.
void GuideManager::flushGuideData(int id)
{
    for (guideInfo& step : m_steps) {
        if (step.id > id) {
            step.done = false;
            step.met = step.conditions.empty();
            for (guideCondition& c : step.conditions)
                c.met = false;
        } else {
            step.done = true;
        }
    }
    saveData(0);
}

// A preId without a step, whether its row is missing or was rejected, does not block.
bool GuideManager::prerequisiteDone(const guideInfo& step)
{
    if (step.preId == 0)
        return true;
    const guideInfo* before = findStep(step.preId);
    return before == nullptr || before->done;
}

bool GuideManager::underLevelCap(const guideInfo& step) const
{
    // Example: levelCap 10 allows levels up to 10; at 11 the step no longer triggers or finishes.
    return step.levelCap == 0 || playerLevel() <= step.levelCap;
}

bool GuideManager::beforeTrigger(guideInfo* step)
{
    // The gate of the event triggers: a step that is neither done nor met, whose prerequisite is
    // done and whose level cap allows.
    return step != nullptr && !step->done && !step->met && prerequisiteDone(*step) && underLevelCap(*step);
}

// A step with no conditions only becomes met here and runs nothing, leaving it to triggerScreen. A
// step with conditions runs its actions only when it waits for no screen.
void GuideManager::checkGuideFinish(guideInfo* step)
{
    if (step == nullptr || step->done || step->met || !underLevelCap(*step))
        return;
    if (step->conditions.empty()) {
        step->met = true;
        return;
    }
    for (const guideCondition& c : step->conditions) {
        if (!c.met)
            return;
    }
    step->met = true;
    if (step->showUI.empty() && step->hideUI.empty())
        doEventList(step);
}

// Marks each unmet condition of the type that match accepts, in every step passing beforeTrigger,
// then checks that step even if nothing was marked. kFirstMatch stops after the first step given a
// new mark; kAll goes through every step.
template <class Match>
void GuideManager::triggerConditions(int type, Scope scope, Match match)
{
    // Indexes: the steps' actions show screens, which come back here.
    for (size_t i = 0; i < m_steps.size(); ++i) {
        guideInfo* step = &m_steps[i];
        if (!beforeTrigger(step))
            continue;
        bool marked = false;
        for (guideCondition& c : step->conditions) {
            if (c.type == type && !c.met && match(c)) {
                c.met = true;
                marked = true;
            }
        }
        checkGuideFinish(step);
        if (marked && scope == kFirstMatch)
            return;
    }
}

namespace {
// A condition whose first argument equals value.
auto argumentIs(int value)
{
    // Example: argumentIs(5) accepts "3:5" but not "3", which has no argument, or "3:6".
    return [value](const guideCondition& c) {
        int a = 0;
        return argument(c, 0, a) && a == value;
    };
}
// A condition whose first argument is 0 or equals value.
auto argumentIsZeroOr(int value)
{
    // A 0 in the table stands for any value.
    return [value](const guideCondition& c) {
        int a = 0;
        return argument(c, 0, a) && (a == 0 || a == value);
    };
}
// Accepts every condition of the type, whatever its arguments.
auto always()
{
    return [](const guideCondition&) { return true; };
}
} // namespace

void GuideManager::triggerUserCreate()
{
    // No level check here: every pending step with its prerequisite done.
    for (size_t i = 0; i < m_steps.size(); ++i) {
        guideInfo* step = &m_steps[i];
        if (step->done || step->met || !prerequisiteDone(*step))
            continue;
        for (guideCondition& c : step->conditions) {
            // Type 1 conditions are met whatever their arguments.
            if (c.type == 1)
                c.met = true;
        }
        checkGuideFinish(step);
    }
}

// Type 2 conditions carry a stage and a second number. With a non-zero state, a condition naming
// this non-zero stage with a non-zero second number is met; with state 0, only "2:0:0" is met, and
// the search stops after that step. Example: stage 3 with state 1 first clears every "2:3:x" mark
// everywhere, then marks them again in the steps passing beforeTrigger. Stage 0 with a non-zero
// state meets nothing.
void GuideManager::triggerFubenFinish(int stage, int state)
{
    if (stage != 0 && state != 0)
        triggerFubenUnFinish(stage, false);
    for (size_t i = 0; i < m_steps.size(); ++i) {
        guideInfo* step = &m_steps[i];
        if (!beforeTrigger(step))
            continue;
        bool stop = false;
        for (guideCondition& c : step->conditions) {
            int a = 0, b = 0;
            // Conditions lacking either number are passed over.
            if (c.type != 2 || c.met || !argument(c, 0, a) || !argument(c, 1, b))
                continue;
            if (state != 0 && a != 0 && b != 0 && a == stage) {
                c.met = true;
            } else if (a == 0 && b == 0 && state == 0) {
                c.met = true;
                stop = true;
            }
        }
        checkGuideFinish(step);
        if (stop)
            return;
    }
}

// Sets the mark of every type-2 condition naming this stage in every step, done or not; stage 0
// touches none.
void GuideManager::triggerFubenUnFinish(int stage, bool met)
{
    for (guideInfo& step : m_steps) {
        for (guideCondition& c : step.conditions) {
            int a = 0;
            if (c.type == 2 && argument(c, 0, a) && a != 0 && a == stage)
                c.met = met;
        }
    }
}

void GuideManager::triggerHeroCardAdd(const msg::heroinfo& hero)
{
    triggerConditions(3, kFirstMatch, argumentIs((int)hero.dwbaseid()));
}

void GuideManager::triggerItemCardAdd(const msg::iteminfo& item)
{
    triggerConditions(4, kFirstMatch, argumentIs((int)item.dwbaseid()));
}

void GuideManager::triggerPropCardAdd(const msg::iteminfo& prop)
{
    triggerConditions(5, kFirstMatch, argumentIs((int)prop.dwbaseid()));
}

void GuideManager::triggerLevelUp(int level)
{
    triggerConditions(7, kAll, argumentIs(level));
}

void GuideManager::triggerSelectUISelectAdd(int value)
{
    triggerConditions(9, kFirstMatch, argumentIsZeroOr(value));
}

void GuideManager::triggerOptionUISelectAdd(int value)
{
    triggerConditions(10, kFirstMatch, argumentIsZeroOr(value));
}

void GuideManager::triggerBattleBegin(int stage)
{
    triggerConditions(11, kFirstMatch, argumentIs(stage));
}

void GuideManager::triggerBattleHeroTouch(int stage)
{
    triggerConditions(12, kFirstMatch, argumentIs(stage));
}

void GuideManager::triggerBattleStarAdd(int, int)
{
    triggerConditions(13, kFirstMatch, always());
}

void GuideManager::triggerHeroCardUpgrade(const msg::heroinfo& hero)
{
    triggerConditions(14, kFirstMatch, argumentIsZeroOr((int)hero.dwbaseid()));
}

void GuideManager::triggerHeroUIClick(int value)
{
    triggerConditions(15, kFirstMatch, argumentIsZeroOr(value));
}

void GuideManager::triggerHeroEquipSix(const msg::heroinfo& hero)
{
    // Every type-16 condition matches only when the hero holds exactly 6 equipment entries.
    const bool six = hero.equip_size() == 6;
    triggerConditions(16, kFirstMatch, [six](const guideCondition&) { return six; });
}

void GuideManager::triggerGetDiamond(int count)
{
    // Met once the count reaches the table's amount: "17:100" is met at 100 or more.
    triggerConditions(17, kFirstMatch, [count](const guideCondition& c) {
        int a = 0;
        return argument(c, 0, a) && a <= count;
    });
}

void GuideManager::triggerUIShow(const std::string& name)
{
    triggerScreen(name, true);
}

void GuideManager::triggerUIHide(const std::string& name)
{
    triggerScreen(name, false);
}

// Runs only the first step in table order that waits for this screen, is neither done nor running,
// has its prerequisite done and its level allowed, and is met or has no conditions.
void GuideManager::triggerScreen(const std::string& name, bool show)
{
    for (size_t i = 0; i < m_steps.size(); ++i) {
        guideInfo* step = &m_steps[i];
        if (step->done || step->running || !prerequisiteDone(*step) || !underLevelCap(*step))
            continue;
        if ((show ? step->showUI : step->hideUI) != name)
            continue;
        if (!step->conditions.empty() && !step->met)
            continue;
        doEventList(step);
        return;
    }
}

// Runs the step's actions in order, then showGuide lays the overlay and saves the step as done.
void GuideManager::doEventList(guideInfo* step)
{
    // Marked before the actions, whose shows and hides come back here.
    if (step == nullptr || step->running)
        return;
    const int id = step->id;
    step->running = true;
    // Copied, with the id kept, so the loop does not rely on the step staying in place while the
    // screen hooks call back into the guide; the step is found again by id afterwards.
    const std::vector<guideDo> actions = step->actions;
    for (const guideDo& action : actions) {
        if (action.name == "closeui") {
            if (action.args.size() == 1)
                doCloseUI(action.args[0].getString());
        } else if (action.name == "openui" && !action.args.empty()) {
            // The arguments are the screen name, then optional z order (0), the screen parameter's
            // string and the flag (true). Example: "openui:ui_hero:5:x:0" shows ui_hero at z 5
            // with parameter "x" and flag false.
            const int z = action.args.size() >= 2 ? (int)action.args[1] : 0;
            UIComponentPara* para = nullptr;
            if (action.args.size() >= 3) {
                para = new UIComponentPara();
                para->setStringparam(action.args[2].getString());
            }
            const bool flag = action.args.size() >= 4 ? (int)action.args[3] != 0 : true;
            doOpenUI(action.args[0].getString(), z, para, flag);
        }
    }
    showGuide(step);
    if (guideInfo* same = findStep(id))
        same->running = false;
}

void GuideManager::doOpenUI(const std::string& name, int z, UIComponentPara* para, bool flag)
{
    UIManager::sharedDirector()->show(name, z, para, flag);
}

void GuideManager::doCloseUI(const std::string& name)
{
    UIManager* ui = UIManager::sharedDirector();
    if (name == "all") {
        // closeui "all" hides every screen but the main button bar, then shows the player info and
        // main screens again.
        ui->hideAllExcept("ui_mainbutton");
        ui->show("ui_playerInfo", 0, nullptr, false);
        ui->show("ui_mainUI", -100, nullptr, true);
        return;
    }
    ui->hide(name);
}

void GuideManager::showGuide(guideInfo* step)
{
    if (step == nullptr || step->id == 0)
        return;
    const int id = step->id;
    guideInfo* stored = findStep(id);
    if (stored == nullptr || stored->done)
        return;
    // The row is looked up with the same window variant the steps were built from.
    const Table_newPlayerGuide* row = Table_Manager::sharedDirector()->getTable_newPlayerGuide(id, m_screenVariant);
    if (row == nullptr) {
        CCLog("[GuideManager::showGuide]no table row for step %d", id);
        return;
    }
    // The overlay at z 999 is shown only for a row with a picture, and the step is saved as done
    // either way.
    if (!row->picture.empty()) {
        NewPlayerGuideComponentParam* para = new NewPlayerGuideComponentParam();
        para->setGuideID(id);
        UIManager::sharedDirector()->show("ui_newPlayerGuide", 999, para, false);
    }
    // Timing 1 plays the row's sound here, but only for a sound row of 1 or more.
    if (row->soundTiming == 1) {
        const int sound = row->getSoundIdValue();
        if (sound >= 1)
            BGMManager::playSoundOnce(sound);
    }
    saveData(id);
}
