/*
 * Drives game battles, headless or in a window, by stepping the engine's scheduler 1/60 s per call
 * to step(). The constructor sets up the view, scene and UI manager, registers result, dialog and
 * round screens that record into the process-wide Seen record, and installs a sender that keeps
 * each battle command; connect() can log in to a loopback server first. Each run calls begin() to
 * reset that record, apply the player fixture and seed the generators. It then starts a battle and
 * lets fight() step it to its result or a bound, playing scripted moves and taking screenshots
 * into a StageResult.
 */
#include "BattleRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "AnimateActionManager.h"
#include "BattleBeginGuideComponent.h"
#include "BattleDialogComponent.h"
#include "BattleResultComponent.h"
#include "BattleRoundComponent.h"
#include "CCEGLView.h"
#include "CmdHandler.h"
#include "CmdHandlerSetup.h"
#include "FailHandleComponent.h"
#include "Grid.h"
#include "PvpCmd.h"
#include "UILayoutRender.h"
#include "BattleDialogNotifyData.h"
#include "BattleModule.h"
#include "BattleResultComponentParam.h"
#include "BattleScene.h"
#include "BattleUI.h"
#include "Cards.h"
#include "FubenManager.h"
#include "GridManager.h"
#include "PVPUserManager.h"
#include "RandomUtil.h"
#include "SkillManager.h"
#include "Warrior.h"
#include "WarriorManager.h"
#include "GlobalFunc.h"
#include "GameState.h"
#include "GlobleSession.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "INS_UISprite.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "UICompoment.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "UpdateNode.h"
#include "config.h"
#include "cocos2d.h"

USING_NS_CC;

namespace kavrun {

namespace {

// How long the loopback server may take to answer (the login, a lost stage's help): a bound
// for a server that is gone, generous enough for a sanitized build on a loaded machine.
const std::chrono::seconds kServerWait(120);

// What the recording screens saw since the last stage began.
struct Seen {
    // Set by the result screen; fight() steps the battle until it turns true.
    bool result = false;
    BattleResultComponentParam record;
    // Raised by each dialog shown and set back to 0 by fight() once it ends the dialog, so fight()
    // notices a newly opened one.
    int dialogsOpen = 0;
    int dialogID = 0;      // the last dialog shown
    bool failAsked = false; // a lost stage's 10124, step 1
    // Round banners shown so far; fight() compares this with its own count to time one screenshot
    // per new banner.
    int banners = 0;
    // Commands that the battle's sender counted as checks, judged by their id and length header.
    int checks = 0;
    // heroes and kills are summed over player-side warriors when the result screen shows; skills
    // is the running script count at that same moment.
    int heroes = 0;
    int kills = 0;
    int skills = 0;
    // Raw bytes of every command sent during the stage, in order, whether it went to the server or
    // not.
    std::vector<std::vector<unsigned char>> commands;
};

// One record per process, shared by every screen and runner; begin() and connect() reset it by
// assigning a fresh Seen.
Seen& seen()
{
    static Seen s_seen;
    return s_seen;
}

// "ui_battleResult": keeps the record; the runner then leaves the battle.
// Headless over a bare screen, in the window over the real one.
template <class Base>
class ResultScreen : public Base {
public:
    // Copies the record only when the screen's param really is a BattleResultComponentParam. With
    // any other param, result stays false and fight() keeps stepping. Base::onShow runs last,
    // after the counts are taken.
    void onShow() override
    {
        if (auto* record = dynamic_cast<BattleResultComponentParam*>(this->getComponentParam())) {
            seen().result = true;
            seen().record.fubenID = record->fubenID;
            seen().record.isWin = record->isWin;
            seen().record.starLevel = record->starLevel;
            seen().record.battleType = record->battleType;
            seen().record.waveReached = record->waveReached;
            seen().record.isSkip = record->isSkip;
        }
        // Shown before the battle lets its heroes and scripts go.
        for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList()) {
            Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
            // Ids with no warrior, and warriors of other camps, are skipped. kills add up across
            // warriors because the record is reset once per stage.
            if (hero != nullptr && hero->getCarmpType() == CarmpType_Player) {
                seen().kills += hero->getKillNum();
                ++seen().heroes;
            }
        }
        seen().skills = static_cast<int>(SkillManager::sharedDirector()->getRunningScriptCount());
        Base::onShow();
    }
};

// "ui_battleDialog": the story is read; the runner ends it (at once headless).
template <class Base>
class DialogScreen : public Base {
public:
    void onShow() override
    {
        ++seen().dialogsOpen;
        // The dialog's int param, or 0 without one; fight() sends this id back with the end
        // notice.
        seen().dialogID = this->getComponentParam() != nullptr ? this->getComponentParam()->getIntParam() : 0;
        Base::onShow();
    }
};

// "ui_battle_round": counted.
template <class Base>
class RoundScreen : public Base {
public:
    void onShow() override
    {
        ++seen().banners;
        Base::onShow();
    }
};

// The window mode's connection: what the result screen sends is kept with
// the battle's commands. Logged in to a loopback gateway (`live`), the
// commands go there and its replies come back through the real dispatch;
// otherwise a lost stage's report is answered here as the gateway answers it
// (the help popup in mode 1).
class RunnerConnection : public CmdHandler {
public:
    // Set by connect() before login. When true, commands go through the real handler; when false,
    // they are answered locally and the battle stays off the network.
    bool live = false;
    // The login road's worker tasks, run on the runner's thread between frames.
    std::map<std::string, Task> tasks;

    // Takes tasks in key order and erases each before running it, so a task that registers itself
    // again, or adds others, runs in the same call. Each task is retried until it returns true, at
    // most 50 times, then dropped. The loop ends only when the map is empty.
    void runTasks()
    {
        while (!tasks.empty()) {
            Task task = tasks.begin()->second;
            tasks.erase(tasks.begin());
            for (int i = 0; i < 50 && !task(); ++i) {
            }
        }
    }

    // Every command is kept; a non-positive length is ignored and counts as sent. Only the first
    // step-1 fail report of a stage sets failAsked, in both modes, so fight() waits for the help
    // popup. Offline, that first report also opens the popup in box mode, as a gateway reply
    // would.
    bool sendcmd(const void* cmd, int length) override
    {
        const unsigned char* p = static_cast<const unsigned char*>(cmd);
        if (length <= 0)
            return true;
        seen().commands.emplace_back(p, p + length);
        Cmd::stReqBattleFailCmd fail;
        bool firstFail = false;
        // The header is read only when the command is at least as long as the fail command, so a
        // shorter one is never mistaken for it.
        if (length >= static_cast<int>(sizeof fail)) {
            std::memcpy(&fail, p, sizeof fail);
            firstFail = fail.cmd_id == Cmd::stReqBattleFailCmd::cmd_id && fail.step == 1 && !seen().failAsked;
        }
        if (firstFail)
            seen().failAsked = true;
        if (live)
            return CmdHandler::sendcmd(cmd, length);
        if (firstFail) {
            UIComponentPara* para = new UIComponentPara();
            para->setIntParam(FailHandleComponent::kModeBox);
            UIManager::sharedDirector()->show("ui_failhandle", 101, para, true);
        }
        return true;
    }
};

// Window-mode state shared by the static command sender, step() and the destructor; in headless
// mode view and connection stay null.
struct WindowState {
    cocos2d::CCEGLView* view = nullptr;
    cocos2d::CCScene* scene = nullptr;
    // The constructor replaces this with max(1, drawEvery), so the modulo in step() never divides
    // by zero; with 2, frames 2, 4 and 6 are drawn.
    int drawEvery = 2;
    // Counts only the steps taken while a view and a scene exist.
    long frame = 0;
    std::vector<std::string> shots;
    // Created by the constructor in window mode and deleted by the destructor.
    RunnerConnection* connection = nullptr;
    UpdateNode* pump = nullptr;  // with a server: the connection's frame
};

// Process-wide, like seen(); the destructor nulls each pointer it frees.
WindowState& window()
{
    static WindowState s_window;
    return s_window;
}

// Counts the battle's ticks: a battle timer pauses and stops with the battle.
class TickCounter : public CCObject {
public:
    // Advanced by the battle timer's callback, so it stays still while the battle is paused.
    // fight() compares it with move ticks and with maxTicks.
    long ticks = 0;
    unsigned long long timerId = 0;
    void start()
    {
        zuz1000::INS_Timer* timer = zuz1000::INS_Timer::createBattleTimer(1, 0);
        timer->setOnTimerHandle(this, timer_selector(TickCounter::onTick));
        timerId = timer->getTimerID();
        timer->start();
    }
    void onTick(unsigned long long) { ++ticks; }
    // Removes the timer so its callback never reaches a freed counter; fight() drops the counter
    // with release().
    ~TickCounter() { zuz1000::INS_Timer::removeTimerByID(timerId); }
};

// Carries only a UI name, so taps can be fed to onTouchEndCompoment without a real button.
class TapSprite : public zuz1000::INS_UISprite {};

// Taps a script move on the map: the hero's cell, then the target cell. True
// when the hero set off.
bool tapMove(BattleScene* scene, const MoveScript::Move& move)
{
    GridManager* grids = GridManager::sharedDirector();
    std::string from = move.from;
    std::string to = move.to;
    // Script keys are converted with the map's row count before lookup; an unknown cell returns
    // false before any tap.
    transformGridType(from, grids->getRowNum());
    transformGridType(to, grids->getRowNum());
    Grid* a = grids->getGridByKey(from);
    Grid* b = grids->getGridByKey(to);
    if (a == nullptr || b == nullptr)
        return false;
    // Looked up while the hero still stands on the first cell.
    Warrior* hero = Warrior::getWarriorByAttackTargetID(WarriorManager::sharedDirector()->findWarriorIDByGrid(a));
    const int steps = scene->getMoveSteps();
    scene->onTouchEndBattleScene(grids->getGridPosition(a->getColIndex(), a->getRowIndex()));
    scene->onTouchEndBattleScene(grids->getGridPosition(b->getColIndex(), b->getRowIndex()));
    // Both taps happen even when no hero is there. Success means exactly one move step was spent,
    // e.g. 3 before and 2 after.
    return hero != nullptr && scene->getMoveSteps() == steps - 1;
}

// Takes the rechargeNeeded of the last vip row with this level and returns a tenth of it, rounded
// up: 95 gives (95 + 9) / 10 = 10, and 100 also gives 10. A level of 0 or below, or one with no
// row, gives 0.
int chargeForVip(int level)
{
    if (level <= 0)
        return 0;
    int needed = -1;
    for (Table_vip* row : Table_Manager::sharedDirector()->getTable_vipList()) {
        if (row != nullptr && row->level == level)
            needed = row->rechargeNeeded;
    }
    return needed < 0 ? 0 : (needed + 9) / 10;
}

} // namespace

// A failed window leaves m_view null and returns before anything else is set up; the destructor
// checks for that. Headless, a bare view protocol takes the same 640-by-height frame.
// window().view is set only for a real window, and the destructor uses it to choose between end()
// and delete.
BattleRunner::BattleRunner(const PlayerFixture& player, const WindowOptions& options)
    : m_player(player), m_window(options), m_view(nullptr), m_scene(nullptr)
{
    if (options.window) {
        CCEGLView* view = CCEGLView::create(640, options.height, "kav_battlerunner");
        if (view == nullptr)
            return;
        m_view = view;
        window().view = view;
        window().drawEvery = std::max(1, options.drawEvery);
        if (!options.shotDir.empty())
        {
            // The error code keeps a failed directory creation from throwing; each screenshot that
            // then cannot be written is reported by shoot().
            std::error_code error;
            std::filesystem::create_directories(options.shotDir, error);
        }
    } else {
        m_view = new CCEGLViewProtocol();
        m_view->setFrameSize(640, options.height);
    }
    m_view->setDesignResolutionSize(640, options.height, kResolutionShowAll);
    CCDirector::sharedDirector()->setOpenGLView(m_view);
    zuz1000::INS_TimerManager::initTimer(60);
    m_scene = CCScene::create();
    // Retained so the per-step pool pop cannot free it; the destructor pairs this with onExit and
    // release.
    m_scene->retain();
    m_scene->onEnter();
    window().scene = m_scene;
    UIManager::sharedDirector()->init(m_scene);
    // Window mode wraps the real components, so the game's own screens draw while they record.
    // Headless mode wraps a bare UICompoment, and only the three recording screens are registered.
    if (options.window) {
        // The real battle screens; the others are shown by name and logged as absent.
        UICompomentCreater::registerScreen<ResultScreen<BattleResultComponent>>("ui_battleResult");
        UICompomentCreater::registerScreen<DialogScreen<BattleDialogComponent>>("ui_battleDialog");
        UICompomentCreater::registerScreen<RoundScreen<BattleRoundComponent>>("ui_battle_round");
        UICompomentCreater::registerScreen<FailHandleComponent>("ui_failhandle");
        UICompomentCreater::registerScreen<BattleBeginGuideComponent>("ui_battle_firstguide");
        if (options.server) {
            // The replies' handlers enrolled before the connection exists, as at start-up.
            installCmdHandlers();
            window().pump = UpdateNode::create();
        }
        window().connection = new RunnerConnection();
        // The connection's tasks are stored by name instead of being run elsewhere; step() runs
        // them through runTasks() on this thread. A task stored under an existing name replaces
        // the old one.
        window().connection->setTaskRunner([](const std::string& name, const CmdHandler::Task& task) {
            window().connection->tasks[name] = task;
        });
    } else {
        UICompomentCreater::registerScreen<ResultScreen<UICompoment>>("ui_battleResult");
        UICompomentCreater::registerScreen<DialogScreen<UICompoment>>("ui_battleDialog");
        UICompomentCreater::registerScreen<RoundScreen<UICompoment>>("ui_battle_round");
    }
    // For commands of at least 10 bytes, reads a 2-byte id at offset 0 and a 4-byte size at offset
    // 6 in host byte order. A check is counted when the id is 10185 and size + 10 equals the
    // length, e.g. size 22 in a 32-byte command. Live, the command goes through the connection,
    // which records it; otherwise it is recorded here.
    BattleScene::setCommandSender([](const void* bytes, int length) {
        uint16_t id = 0;
        uint32_t size = 0;
        if (length >= 10) {
            std::memcpy(&id, bytes, 2);
            std::memcpy(&size, static_cast<const char*>(bytes) + 6, 4);
        }
        if (id == 10185 && size + 10u == static_cast<uint32_t>(length))
            ++seen().checks;
        RunnerConnection* connection = window().connection;
        if (connection != nullptr && connection->live) {
            const bool sent = connection->sendcmd(bytes, length);
            connection->takeCmdCounter();  // no reply comes
            return sent;
        }
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        if (length > 0)
            seen().commands.emplace_back(p, p + length);
        return true;
    });
}

bool BattleRunner::connect(unsigned short port, std::string& error)
{
    RunnerConnection* connection = window().connection;
    if (connection == nullptr) {
        error = "a server needs the window";
        return false;
    }
    // The login road as the client takes it: the login server on the port names its gateway.
    config::dod_t& dod = config::dod();
    dod.Clear();
    dod.reconn.disconn_interval = config::var(0);
    dod.reconn.interval = config::var(0);
    dod.reconn.maxcount = config::var(3);
    config::dod_t::server_t server;
    server.ip = config::var("127.0.0.1");
    server.port = config::var(unsigned(port));
    dod.plat_server.push_back(server);
    GameState::instance()->setState(GameState::STATE_NONE);
    MainCharacter* me = MainCharacter::instance();
    me->setZoneId(1);
    me->setDeviceId("kav_battlerunner");
    // Stays true even when the login then fails.
    connection->live = true;
    me->login();
    const auto until = std::chrono::steady_clock::now() + kServerWait;
    while (GameState::instance()->getState() != GameState::STATE_GAME && std::chrono::steady_clock::now() < until) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (GameState::instance()->getState() != GameState::STATE_GAME) {
        error = "no login through the login server on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    // What the entry sent is not a battle's.
    seen() = Seen();
    std::printf("in game through the login server on 127.0.0.1:%u\n", unsigned(port));
    return true;
}

// Runs only when the constructor got a view. A running battle is ended and given up to 30 steps to
// go, and the sender is cleared before the connection it may use is deleted. The scene is released
// before a last step so the pool pop can free what it held. The view is detached from the director
// before a window view is ended or a headless one deleted.
BattleRunner::~BattleRunner()
{
    if (m_view == nullptr)
        return;
    if (BattleModule::getBattleModule() != nullptr)
        BattleModule::endBattle();
    for (int i = 0; i < 30 && BattleModule::getBattleModule() != nullptr; ++i)
        step();
    BattleScene::setCommandSender(nullptr);
    // The frame step below must not draw the scene it is about to free.
    window().scene = nullptr;
    m_scene->onExit();
    m_scene->removeAllChildren();
    m_scene->release();
    step();
    if (window().pump != nullptr) {
        window().pump->stop();
        window().pump->release();
        window().pump = nullptr;
    }
    delete window().connection;
    window().connection = nullptr;
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    if (window().view != nullptr) {
        window().view->end();
        window().view = nullptr;
    } else {
        delete m_view;
    }
}

// One frame: the scheduler advances 1/60 s, queued connection tasks run, and on every drawEvery-th
// frame in window mode events are processed and the scene is drawn. Buffers are swapped only when
// drawing succeeds. Popping the autorelease pool last frees what the frame autoreleased, so
// anything kept across steps must be retained.
void BattleRunner::step()
{
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    WindowState& w = window();
    if (w.connection != nullptr)
        w.connection->runTasks();
    if (w.view != nullptr && w.scene != nullptr && ++w.frame % w.drawEvery == 0) {
        w.view->processEvents();
        if (uigen::drawFrame(w.scene))
            w.view->swapBuffers();
    }
    CCPoolManager::sharedPoolManager()->pop();
}

const std::vector<std::string>& BattleRunner::shots()
{
    return window().shots;
}

// Acts only in window mode with a shot directory. It writes shotDir/prefix+name.png and records
// the name without the directory. A failure is printed, not returned, and the run goes on.
void BattleRunner::shoot(const std::string& name)
{
    if (window().view == nullptr || m_window.shotDir.empty())
        return;
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    const std::string file = m_window.shotDir + "/" + m_prefix + name + ".png";
    if (uigen::renderFrame(m_scene, rgba, width, height) && uigen::savePNG(rgba, width, height, file)) {
        window().shots.push_back(m_prefix + name + ".png");
        std::printf("  screenshot %s\n", file.c_str());
    } else {
        std::fprintf(stderr, "kav_battlerunner: could not write %s\n", file.c_str());
    }
}

// The data pack file is checked before anything changes, and the search paths are replaced by dir
// alone. The animation manager is initialised once per process, while the campaign data reloads on
// every call.
bool BattleRunner::loadResources(const std::string& dir, std::string& error)
{
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!files->isFileExist(dir + "/settings/kav_base_data.kavdata")) {
        error = "no data pack in " + dir + "/settings";
        return false;
    }
    files->setSearchPaths({dir});
    Table_Manager* tables = Table_Manager::sharedDirector();
    tables->loadTxt(dir + "/settings");
    if (!tables->isLoaded()) {
        error = "the data pack of " + dir + " does not load";
        return false;
    }
    static bool s_loaders = false;
    if (!s_loaders) {
        AnimateActionManager::instance()->init();
        s_loaders = true;
    }
    FubenManager::instance()->loadData();
    return true;
}

namespace {

// Parses without exceptions: bad JSON comes back as a discarded value and becomes an error, as
// does a document whose top level is not an object.
bool readJson(const std::string& path, nlohmann::json& doc, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + " is not a JSON object";
        return false;
    }
    return true;
}

// Assigns only when key holds an integer; a missing key, a float or a string leaves out as it was,
// so the fixture's defaults stand.
template <typename T>
void readNumber(const nlohmann::json& node, const char* key, T& out)
{
    auto it = node.find(key);
    if (it != node.end() && it->is_number_integer())
        out = it->get<T>();
}

// "heroes": [{"id", "thisid", ...}] and "lineup": [thisid...].
bool readHeroes(const nlohmann::json& doc, std::vector<HeroFixture>& heroes, std::vector<uint64_t>& lineup,
                std::string& error)
{
    // Both lists are optional. The first bad entry stops the read, and the entries before it stay
    // appended.
    auto list = doc.find("heroes");
    if (list != doc.end()) {
        if (!list->is_array()) {
            error = "\"heroes\" is not a list";
            return false;
        }
        for (const nlohmann::json& entry : *list) {
            if (!entry.is_object()) {
                error = "a hero is not an object";
                return false;
            }
            HeroFixture hero;
            readNumber(entry, "id", hero.id);
            readNumber(entry, "thisid", hero.thisid);
            readNumber(entry, "level", hero.level);
            readNumber(entry, "star", hero.star);
            readNumber(entry, "soul", hero.soul);
            readNumber(entry, "attack", hero.attack);
            readNumber(entry, "defence", hero.defence);
            if (hero.id == 0 || hero.thisid == 0) {
                error = "a hero needs \"id\" and \"thisid\"";
                return false;
            }
            heroes.push_back(hero);
        }
    }
    auto ids = doc.find("lineup");
    if (ids != doc.end()) {
        if (!ids->is_array()) {
            error = "\"lineup\" is not a list";
            return false;
        }
        for (const nlohmann::json& id : *ids) {
            // Only non-negative integers pass; a negative, fractional or string entry is an error.
            if (!id.is_number_unsigned()) {
                error = "a line-up entry is not a card id";
                return false;
            }
            lineup.push_back(id.get<uint64_t>());
        }
    }
    return true;
}

} // namespace

// Each reward material defaults to a count of 1; an entry that is not an object, or has no id,
// fails. A rewardMaterials or runeTower value of the wrong type is ignored, unlike heroes and
// lineup. Errors from readHeroes get the path in front; readJson's errors already name it.
bool BattleRunner::readPlayerFixture(const std::string& path, PlayerFixture& fixture, std::string& error)
{
    nlohmann::json doc;
    if (!readJson(path, doc, error))
        return false;
    readNumber(doc, "level", fixture.level);
    readNumber(doc, "vipLevel", fixture.vipLevel);
    readNumber(doc, "rewardGold", fixture.rewardGold);
    auto materials = doc.find("rewardMaterials");
    if (materials != doc.end() && materials->is_array()) {
        for (const nlohmann::json& entry : *materials) {
            std::pair<uint32_t, uint32_t> material{0, 1};
            if (entry.is_object()) {
                readNumber(entry, "id", material.first);
                readNumber(entry, "num", material.second);
            }
            if (material.first == 0) {
                error = path + ": a reward material without an id";
                return false;
            }
            fixture.rewardMaterials.push_back(material);
        }
    }
    auto tower = doc.find("runeTower");
    if (tower != doc.end() && tower->is_object()) {
        readNumber(*tower, "floor", fixture.runeTowerFloor);
        readNumber(*tower, "attr", fixture.runeTowerAttr);
        readNumber(*tower, "difficulty", fixture.runeTowerDifficulty);
    }
    if (!readHeroes(doc, fixture.heroes, fixture.lineup, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Works like the player fixture: numbers keep their defaults when absent, the name is taken only
// when it is a string, and hero errors are prefixed with the path.
bool BattleRunner::readOpponentFixture(const std::string& path, OpponentFixture& fixture, std::string& error)
{
    nlohmann::json doc;
    if (!readJson(path, doc, error))
        return false;
    readNumber(doc, "userID", fixture.userID);
    readNumber(doc, "level", fixture.level);
    readNumber(doc, "gold", fixture.gold);
    readNumber(doc, "robotID", fixture.robotID);
    auto name = doc.find("name");
    if (name != doc.end() && name->is_string())
        fixture.name = name->get<std::string>();
    if (!readHeroes(doc, fixture.heroes, fixture.lineup, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// A file without moves is valid. Each move needs an integer tick and string from and to values.
// The stable sort keeps file order among equal ticks, so ticks 30 A, 10 B, 10 C become B, C, A,
// the order in which fight() plays them.
bool BattleRunner::readMoveScript(const std::string& path, MoveScript& script, std::string& error)
{
    nlohmann::json doc;
    if (!readJson(path, doc, error))
        return false;
    auto automatic = doc.find("auto");
    if (automatic != doc.end() && automatic->is_boolean())
        script.autoPlacement = automatic->get<bool>();
    auto moves = doc.find("moves");
    if (moves == doc.end())
        return true;
    if (!moves->is_array()) {
        error = path + ": \"moves\" is not a list";
        return false;
    }
    for (const nlohmann::json& entry : *moves) {
        auto tick = entry.find("tick");
        auto from = entry.find("from");
        auto to = entry.find("to");
        if (!entry.is_object() || tick == entry.end() || !tick->is_number_integer() || from == entry.end() ||
            !from->is_string() || to == entry.end() || !to->is_string()) {
            error = path + ": a move needs \"tick\", \"from\" and \"to\"";
            return false;
        }
        MoveScript::Move move;
        move.tick = tick->get<long>();
        move.from = from->get<std::string>();
        move.to = to->get<std::string>();
        script.moves.push_back(move);
    }
    std::stable_sort(script.moves.begin(), script.moves.end(),
                     [](const MoveScript::Move& a, const MoveScript::Move& b) { return a.tick < b.tick; });
    return true;
}

// Overwrites the player's level, VIP charge, hero bag, line-up, rune tower state and campaign
// rewards from the fixture. Level is raised to at least 1, and star, soul and tower values to at
// least 0, before the unsigned casts. The rune tower and reward data are cleared first, so nothing
// from a previous stage remains.
void BattleRunner::applyPlayer(const PlayerFixture& fixture)
{
    MainCharacter* me = MainCharacter::instance();
    me->getPlayerBaseInfo()->level = static_cast<uint32_t>(std::max(1, fixture.level));
    msg::vip_get_step vip;
    vip.set_charge_num(static_cast<uint64_t>(chargeForVip(fixture.vipLevel)));
    me->set_charge_info(vip);
    msg::pack_hero bag;
    for (const HeroFixture& hero : fixture.heroes) {
        msg::heroinfo* card = bag.add_card();
        card->set_dwbaseid(static_cast<uint32_t>(hero.id));
        card->set_qwthisid(hero.thisid);
        card->set_level(static_cast<uint32_t>(std::max(1, hero.level)));
        card->set_star(static_cast<uint32_t>(std::max(0, hero.star)));
        card->set_soullevel(static_cast<uint32_t>(std::max(0, hero.soul)));
    }
    me->set_bagcards(bag, 0);
    me->set_battlecards(fixture.lineup);
    FubenManager* campaign = FubenManager::instance();
    campaign->getNewFuWenData().Clear();
    campaign->getNewFuWenData().set_curlevel(static_cast<uint32_t>(std::max(0, fixture.runeTowerFloor)));
    campaign->setAttrAddInfo(static_cast<uint32_t>(std::max(0, fixture.runeTowerAttr)));
    campaign->setNewTowerDifficulty(fixture.runeTowerDifficulty);
    campaign->setRewardGold(static_cast<uint32_t>(std::max(0, fixture.rewardGold)));
    campaign->getRewardData().Clear();
    for (const std::pair<uint32_t, uint32_t>& material : fixture.rewardMaterials) {
        msg::reward_material* entry = campaign->getRewardData().add_material_list();
        entry->set_baseid(material.first);
        entry->set_num(material.second);
    }
}

// Returns stage ids, in table order, whose row has waves and a positive battle kind with stage
// enemies.
std::vector<int> BattleRunner::heroBattleStages()
{
    std::vector<int> stages;
    for (Table_questMapConfig* row : Table_Manager::sharedDirector()->getTable_questMapConfigList()) {
        if (row == nullptr || row->waveList.empty())
            continue;
        const int kind = BattleModule::getStageBattleType(row->id);
        if (kind > 0 && BattleKind::hasStageEnemies(kind))
            stages.push_back(row->id);
    }
    return stages;
}

// Same walk as above, keeping only the tower-defence kinds.
std::vector<int> BattleRunner::towerDefenceStages()
{
    std::vector<int> stages;
    for (Table_questMapConfig* row : Table_Manager::sharedDirector()->getTable_questMapConfigList()) {
        if (row == nullptr || row->waveList.empty())
            continue;
        const int kind = BattleModule::getStageBattleType(row->id);
        if (kind > 0 && isTDBattle(kind))
            stages.push_back(row->id);
    }
    return stages;
}

// Keeps roleNotCreated in a local and restores it after the fight, so only the tutorial runs with
// it forced true. A battle is started only when no battle module exists, so one already running,
// such as one the tutorial entry started, is not started twice.
StageResult BattleRunner::runStage(int stage, int speed, unsigned seed, long maxTicks, const MoveScript& script)
{
    StageResult result;
    result.stage = stage;
    begin(speed, seed);
    // The tutorial is fought before the role exists, with the hero it lends,
    // as the first entry does; its result leaves through the first exit.
    const bool tutorial = stage == MainCharacter::TUTORIAL_BATTLE;
    MainCharacter* me = MainCharacter::instance();
    const bool roleNotCreated = me->roleNotCreated;
    if (tutorial) {
        me->roleNotCreated = true;
        me->firstEnterBattle();
    }
    if (BattleModule::getBattleModule() == nullptr)
        BattleModule::startBattle(stage);
    StageResult fought = fight(result, script, maxTicks);
    me->roleNotCreated = roleNotCreated;
    return fought;
}

// Each run reassigns the static record, so the previous opponent's cards are gone before this
// one's are added. The map is the pvpMapId of the role-exp row for the player's level (at least
// 1), or 0 when there is no row. The battle runs with no move script.
StageResult BattleRunner::runOpponent(const OpponentFixture& opponent, int kind, int speed, unsigned seed,
                                      long maxTicks)
{
    StageResult result;
    begin(speed, seed);
    // The manager keeps the pointer: one opponent record for the whole process.
    static BaseUser s_user;
    BaseUser& user = s_user;
    user = BaseUser();
    user.userID = opponent.userID;
    user.name = opponent.name;
    user.level = opponent.level;
    user.gold = opponent.gold;
    user.robotID = opponent.robotID;
    for (const HeroFixture& hero : opponent.heroes) {
        msg::pvp_hero_info card;
        card.set_dwbaseid(static_cast<uint32_t>(hero.id));
        card.set_qwthisid(hero.thisid);
        card.set_level(static_cast<uint32_t>(std::max(1, hero.level)));
        card.set_attack(hero.attack);
        card.set_defence(hero.defence);
        user.add_card(card, 0);
    }
    user.set_battlecards(opponent.lineup);
    PVPUserManager::instance()->addUser(&user);
    Table_roleExp* row = Table_Manager::sharedDirector()->getTable_roleExp(std::max(1, m_player.level));
    result.stage = row != nullptr ? row->pvpMapId : 0;
    BattleModule::startBattle(result.stage, &user, static_cast<BattleType>(kind));
    return fight(result, MoveScript(), maxTicks);
}

// Called before every battle: resets the record, reapplies the player, seeds the C generators and
// the game's own with the same seed, and picks screen type 1 for a height of 960 and 2 otherwise.
void BattleRunner::begin(int speed, unsigned seed)
{
    seen() = Seen();
    applyPlayer(m_player);
    srandom(seed);
    srand(seed);
    RandomUtil::sharedDirector()->seed(seed);
    GlobleSession::instance()->battleSpeed = speed;
    GlobleSession::instance()->screenType = m_window.height == 960 ? 1 : 2;
}

namespace {

// The tutorial's hero move as the guide leads it: the first hero, then the
// first cell it may walk to without closing the monsters' road. Without any,
// the battle is let go on, as the guide's own page would.
void tutorialMove(BattleScene* scene)
{
    // Taps the hero, then each candidate cell in turn. A drop in move steps means the hero set
    // off; otherwise the hero is tapped again to select it for the next try. With no hero, no cell
    // or no working target, it falls through to unpausing.
    Warrior* hero = WarriorManager::sharedDirector()->getFirstBattleWarrior();
    Grid* cell = hero != nullptr ? hero->getCurrentGrid() : nullptr;
    GridManager* grids = GridManager::sharedDirector();
    auto tap = [scene, grids](Grid* at) {
        scene->onTouchEndBattleScene(grids->getGridPosition(at->getColIndex(), at->getRowIndex()));
    };
    if (cell != nullptr) {
        tap(cell);
        const std::vector<Grid*> cells = scene->getWarriorMoveGridList();
        const int steps = scene->getMoveSteps();
        for (Grid* target : cells) {
            if (target == nullptr)
                continue;
            tap(target);
            if (scene->getMoveSteps() < steps)
                return;
            tap(cell);
        }
    }
    std::fprintf(stderr, "kav_battlerunner: the tutorial hero found no move; the battle goes on\n");
    scene->setBattlePause(false);
}

const long kFightShotFrame = 180;   // the fight with its HUD and HP bars
const long kPauseShotFrame = 200;   // the pause layer over it
const int kDialogShotFrames = 40;   // a dialog step, its texts in place
const int kBannerShotFrames = 20;   // the wave banner halfway in
const int kResultShotFrames = 150;  // the result's sequence played
const int kResultTapFrames = 600;   // the touch is enabled by then (8 s fallback at twice the speed)

} // namespace

// Returns the result unchanged, with started false, when no battle exists. Preloading is stepped
// for at most 1000 frames, and the counter starts before the start button so ticks count from the
// start. Each loop pass handles dialogs, banner shots and due moves, checks the bounds, then steps
// once, until the result screen sets its flag.
StageResult BattleRunner::fight(StageResult result, const MoveScript& script, long maxTicks)
{
    BattleModule* module = BattleModule::getBattleModule();
    if (module == nullptr)
        return result;
    const bool drawn = window().view != nullptr;
    m_prefix = "stage" + std::to_string(result.stage) + "_";
    result.started = true;
    result.kind = module->getBattleType();
    // These kinds are named by kind rather than by stage in screenshot file names.
    if (result.kind == 2 || result.kind == 7 || result.kind == 9)
        m_prefix = "kind" + std::to_string(result.kind) + "_";
    while (module->getBattlePreload() != nullptr && result.preloadFrames < 1000) {
        step();
        ++result.preloadFrames;
        if (result.preloadFrames == 10)
            shoot("loading");
    }
    BattleScene* scene = module->getBattleScene();
    step();
    shoot("begin");
    if (scene != nullptr)
        result.startLife = scene->getBattleLife();
    // Auto placement taps the button, then posts the confirmation box's notice.
    if (script.autoPlacement) {
        TapSprite button;
        button.setUIName("btn_auto");
        module->onTouchEndCompoment(&button, nullptr, nullptr);
        // The confirmation box's OK.
        CCNotificationCenter::sharedNotificationCenter()->postNotification("onConfirmAutoBattle");
    }
    TickCounter* counter = new TickCounter();
    counter->start();
    TapSprite start;
    start.setUIName("btn_start");
    module->onTouchEndCompoment(&start, nullptr, nullptr);
    size_t nextMove = 0;
    int dialogWait = -1;
    int bannerWait = -1;
    int bannersSeen = 0;
    bool dialogShot = false;
    while (!seen().result) {
        // A new dialog waits 40 frames in a window so its shot shows the text, and none headless.
        // Only the first dialog of a stage is shot.
        if (seen().dialogsOpen > 0 && dialogWait < 0)
            dialogWait = drawn ? kDialogShotFrames : 0;
        if (dialogWait == 0) {
            if (!dialogShot) {
                shoot("dialog");
                dialogShot = true;
            }
            // The story was read: the dialog ends (its screen hands the notice over).
            const int id = seen().dialogID;
            seen().dialogsOpen = 0;
            dialogWait = -1;
            CCNotificationCenter::sharedNotificationCenter()->postNotification("onBattleDialogEnd",
                                                                                BattleDialogNotifyData::create(id));
            // For this one stage and dialog pair, the guide page is shown and shot in a window;
            // then tutorialMove makes the move the battle waits for.
            if (scene != nullptr && scene->getFubenID() == 9999 && id == 54) {
                // The guide's page over the paused battle, then the move it teaches.
                if (drawn) {
                    UIManager::sharedDirector()->show("ui_battle_firstguide", 300, nullptr, true);
                    for (int i = 0; i < 60; ++i)
                        step();
                    shoot("guide");
                    UIManager::sharedDirector()->hide("ui_battle_firstguide");
                }
                tutorialMove(scene);
            }
        } else if (dialogWait > 0) {
            --dialogWait;
        }
        if (seen().banners > bannersSeen) {
            bannersSeen = seen().banners;
            bannerWait = kBannerShotFrames;
        }
        if (bannerWait > 0 && --bannerWait == 0)
            shoot("wave_banner");
        // Plays every move whose tick has come, in sorted order, several in one frame if the ticks
        // jumped. A move that fails still counts as taken.
        while (scene != nullptr && nextMove < script.moves.size() && script.moves[nextMove].tick <= counter->ticks) {
            result.movesDone += tapMove(scene, script.moves[nextMove]) ? 1 : 0;
            ++nextMove;
        }
        // A battle held paused counts no ticks: frames bound it too.
        if (counter->ticks > maxTicks || result.frames > 4 * maxTicks) {
            result.timedOut = true;
            break;
        }
        step();
        ++result.frames;
        if (drawn && result.frames == kFightShotFrame && seen().dialogsOpen == 0)
            shoot("fight");
        // The pause shot is taken only while fighting with no dialog open, and the battle is
        // resumed right after one step.
        if (drawn && result.frames == kPauseShotFrame && scene != nullptr && seen().dialogsOpen == 0 &&
            scene->getBattleState() == BattleScene::kStateFighting) {
            scene->setBattlePause(true);
            step();
            shoot("pause");
            scene->setBattlePause(false);
        }
    }
    // Results are read before the battle ends, while the scene still exists.
    result.ticks = counter->ticks;
    result.checks = seen().checks;
    result.heroes = seen().heroes;
    if (scene != nullptr) {
        result.life = scene->getBattleLife();
        result.wave = scene->getCurWave();
        result.dropGold = scene->getDropGold();
        result.dropItem = scene->getDropItem();
        // For hero-against-hero kinds, the scene's count replaces the one taken at the result
        // screen.
        if (BattleKind::isHeroAgainstHero(result.kind))
            result.heroes = scene->getPKMyHeroNum();
    }
    if (seen().result) {
        result.win = seen().record.isWin;
        result.stars = seen().record.starLevel;
        if (result.kind == 5)
            result.wave = seen().record.waveReached;
        if (drawn) {
            // The result screen plays, is shot, then tapped away as the player
            // would once its touch is enabled; it reports the end itself.
            for (int i = 0; i < kResultShotFrames; ++i)
                step();
            shoot(result.win ? "win" : "loss");
            UIManager* ui = UIManager::sharedDirector();
            TapSprite touch;
            touch.setUIName("mc_touch");
            // Up to 600 − 150 = 450 taps, stopping as soon as the screen hides.
            for (int i = kResultShotFrames; i < kResultTapFrames && ui->isShow("ui_battleResult"); ++i) {
                if (UICompoment* screen = ui->getUICompomentPtrByName("ui_battleResult"))
                    screen->onTouchEndCompoment(&touch, nullptr, nullptr);
                if (ui->isShow("ui_battleResult"))
                    step();
            }
            // Waits until the help popup has been shown for 30 frames or kServerWait passes,
            // sleeping only while the popup is not yet shown.
            if (seen().failAsked) {
                // The answer may come over the connection: bounded in time, never in frames alone.
                const auto until = std::chrono::steady_clock::now() + kServerWait;
                int shownFrames = 0;
                while (shownFrames < 30 && std::chrono::steady_clock::now() < until) {
                    step();
                    if (ui->isShow("ui_failhandle"))
                        ++shownFrames;
                    else
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                UICompoment* popup = ui->getUICompomentPtrByName("ui_failhandle");
                if (popup != nullptr && ui->isShow("ui_failhandle")) {
                    UIComponentPara* para = popup->getComponentParam();
                    const int mode = para != nullptr ? para->getIntParam() : 0;
                    std::printf("  help popup shown, mode %d\n", mode);
                    shoot("fail_handle");
                    ui->hide("ui_failhandle");
                } else {
                    std::fprintf(stderr, "kav_battlerunner: no help popup after the lost stage's report\n");
                }
            }
        } else {
            // Headless, the screen is hidden at once since nothing taps it.
            UIManager::sharedDirector()->hide("ui_battleResult");
        }
    }
    result.kills = seen().kills;
    result.skills = seen().skills;
    result.commands = seen().commands;
    // The counter is dropped before the battle ends; up to 100 steps let the module go, then one
    // more step follows.
    counter->release();
    BattleModule::endBattle();
    for (int i = 0; i < 100 && BattleModule::getBattleModule() != nullptr; ++i)
        step();
    step();
    return result;
}

// Stars are shown clamped to 0 to 3, so 4 prints as 3 stars shown, flawless, and 1 as 1 star
// shown. Life and wave are added only for kinds that are not hero against hero.
std::string BattleRunner::format(const StageResult& r)
{
    char line[512];
    if (!r.started) {
        std::snprintf(line, sizeof line, "stage %d: no battle", r.stage);
        return line;
    }
    // The result screen draws a star for each of levels 1 to 3: level 4, the flawless win,
    // shows three like level 3.
    const int shown = std::clamp(r.stars, 0, 3);
    char stars[64];
    if (shown == 0)
        std::snprintf(stars, sizeof stars, "no stars");
    else
        std::snprintf(stars, sizeof stars, "%d star%s shown%s", shown, shown == 1 ? "" : "s",
                      r.stars == 4 ? ", flawless" : "");
    int n = std::snprintf(line, sizeof line, "stage %d kind %d %s: star level %d (%s)", r.stage, r.kind,
                          r.timedOut ? "time-out" : (r.win ? "win" : "loss"), r.stars, stars);
    // Only the tower-defence kinds have a base that monsters reach, and waves.
    if (!BattleKind::isHeroAgainstHero(r.kind))
        n += std::snprintf(line + n, sizeof line - n, ", base life %d of %d, wave %d", r.life, r.startLife, r.wave);
    std::snprintf(line + n, sizeof line - n,
                  ", ticks %ld, frames %ld, fight checks %d, heroes %d, kills %d, skills %d, moves %d, gold %d, "
                  "boxes %d",
                  r.ticks, r.frames, r.checks, r.heroes, r.kills, r.skills, r.movesDone, r.dropGold, r.dropItem);
    return line;
}

// Writes one line per command: the id from its first two bytes in host byte order (0 when the
// command is shorter), then the byte count, then every byte as two hex digits.
std::string BattleRunner::formatCommands(const StageResult& r)
{
    std::string out;
    for (const std::vector<unsigned char>& bytes : r.commands) {
        uint16_t id = 0;
        if (bytes.size() >= 2)
            std::memcpy(&id, bytes.data(), 2);
        char head[64];
        std::snprintf(head, sizeof head, "  command %u, %zu bytes:", static_cast<unsigned>(id), bytes.size());
        out += head;
        for (unsigned char b : bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", b);
            out += hex;
        }
        out += "\n";
    }
    return out;
}

} // namespace kavrun
