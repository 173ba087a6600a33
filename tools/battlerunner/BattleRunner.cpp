#include "BattleRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AnimateActionManager.h"
#include "BattleDialogNotifyData.h"
#include "BattleModule.h"
#include "BattleResultComponentParam.h"
#include "BattleScene.h"
#include "BattleUI.h"
#include "FubenManager.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "INS_UISprite.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "UICompoment.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "cocos2d.h"

USING_NS_CC;

namespace kavrun {

namespace {

// What the recording screens saw since the last stage began.
struct Seen {
    bool result = false;
    BattleResultComponentParam record;
    int dialogsOpen = 0;
    int banners = 0;
    int checks = 0;
};

Seen& seen()
{
    static Seen s_seen;
    return s_seen;
}

// "ui_battleResult": keeps the record; the runner then leaves the battle.
class ResultScreen : public UICompoment {
public:
    void onShow() override
    {
        if (auto* record = dynamic_cast<BattleResultComponentParam*>(getComponentParam())) {
            seen().result = true;
            seen().record.fubenID = record->fubenID;
            seen().record.isWin = record->isWin;
            seen().record.starLevel = record->starLevel;
            seen().record.battleType = record->battleType;
            seen().record.waveReached = record->waveReached;
            seen().record.isSkip = record->isSkip;
        }
    }
};

// "ui_battleDialog": the story is read at once; it closes on the next frame.
class DialogScreen : public UICompoment {
public:
    void onShow() override { ++seen().dialogsOpen; }
};

// "ui_battle_round": counted.
class RoundScreen : public UICompoment {
public:
    void onShow() override { ++seen().banners; }
};

// Counts the battle's ticks: a battle timer pauses and stops with the battle.
class TickCounter : public CCObject {
public:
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
    ~TickCounter() { zuz1000::INS_Timer::removeTimerByID(timerId); }
};

class TapSprite : public zuz1000::INS_UISprite {};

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

BattleRunner::BattleRunner(const PlayerFixture& player)
    : m_player(player), m_view(new CCEGLViewProtocol()), m_scene(nullptr)
{
    m_view->setFrameSize(640, 960);
    m_view->setDesignResolutionSize(640, 960, kResolutionShowAll);
    CCDirector::sharedDirector()->setOpenGLView(m_view);
    zuz1000::INS_TimerManager::initTimer(60);
    m_scene = CCScene::create();
    m_scene->retain();
    m_scene->onEnter();
    UIManager::sharedDirector()->init(m_scene);
    UICompomentCreater::registerScreen<ResultScreen>("ui_battleResult");
    UICompomentCreater::registerScreen<DialogScreen>("ui_battleDialog");
    UICompomentCreater::registerScreen<RoundScreen>("ui_battle_round");
    BattleScene::setCommandSender([](const void* bytes, int length) {
        uint16_t id = 0;
        uint32_t size = 0;
        if (length >= 10) {
            std::memcpy(&id, bytes, 2);
            std::memcpy(&size, static_cast<const char*>(bytes) + 6, 4);
        }
        if (id == 10185 && size + 10u == static_cast<uint32_t>(length))
            ++seen().checks;
        return true;
    });
}

BattleRunner::~BattleRunner()
{
    if (BattleModule::getBattleModule() != nullptr)
        BattleModule::endBattle();
    for (int i = 0; i < 30 && BattleModule::getBattleModule() != nullptr; ++i)
        step();
    BattleScene::setCommandSender(nullptr);
    m_scene->onExit();
    m_scene->removeAllChildren();
    m_scene->release();
    step();
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    delete m_view;
}

void BattleRunner::step()
{
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    CCPoolManager::sharedPoolManager()->pop();
}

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

bool BattleRunner::readPlayerFixture(const std::string& path, PlayerFixture& fixture, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + " is not a JSON object";
        return false;
    }
    auto number = [&](const nlohmann::json& node, const char* key, int& out) {
        auto it = node.find(key);
        if (it != node.end() && it->is_number_integer())
            out = it->get<int>();
    };
    number(doc, "level", fixture.level);
    number(doc, "vipLevel", fixture.vipLevel);
    number(doc, "rewardGold", fixture.rewardGold);
    auto tower = doc.find("runeTower");
    if (tower != doc.end() && tower->is_object()) {
        number(*tower, "floor", fixture.runeTowerFloor);
        number(*tower, "attr", fixture.runeTowerAttr);
        number(*tower, "difficulty", fixture.runeTowerDifficulty);
    }
    return true;
}

void BattleRunner::applyPlayer(const PlayerFixture& fixture)
{
    MainCharacter* me = MainCharacter::instance();
    me->getPlayerBaseInfo()->level = static_cast<uint32_t>(std::max(1, fixture.level));
    msg::vip_get_step vip;
    vip.set_charge_num(static_cast<uint64_t>(chargeForVip(fixture.vipLevel)));
    me->set_charge_info(vip);
    me->set_battlecards({});
    FubenManager* campaign = FubenManager::instance();
    campaign->getNewFuWenData().Clear();
    campaign->getNewFuWenData().set_curlevel(static_cast<uint32_t>(std::max(0, fixture.runeTowerFloor)));
    campaign->setAttrAddInfo(static_cast<uint32_t>(std::max(0, fixture.runeTowerAttr)));
    campaign->setNewTowerDifficulty(fixture.runeTowerDifficulty);
    campaign->setRewardGold(static_cast<uint32_t>(std::max(0, fixture.rewardGold)));
}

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

StageResult BattleRunner::runStage(int stage, int speed, unsigned seed, long maxTicks)
{
    StageResult result;
    result.stage = stage;
    seen() = Seen();
    applyPlayer(m_player);
    srandom(seed);
    srand(seed);
    GlobleSession::instance()->battleSpeed = speed;
    BattleModule::startBattle(stage);
    BattleModule* module = BattleModule::getBattleModule();
    if (module == nullptr)
        return result;
    result.started = true;
    result.kind = module->getBattleType();
    while (module->getBattlePreload() != nullptr && result.preloadFrames < 1000) {
        step();
        ++result.preloadFrames;
    }
    BattleScene* scene = module->getBattleScene();
    TickCounter* counter = new TickCounter();
    counter->start();
    TapSprite start;
    start.setUIName("btn_start");
    module->onTouchEndCompoment(&start, nullptr, nullptr);
    while (!seen().result) {
        if (seen().dialogsOpen > 0) {
            // The story was read: the dialog ends (its screen hands the notice over).
            seen().dialogsOpen = 0;
            CCNotificationCenter::sharedNotificationCenter()->postNotification("onBattleDialogEnd",
                                                                                BattleDialogNotifyData::create(0));
        }
        if (counter->ticks > maxTicks) {
            result.timedOut = true;
            break;
        }
        step();
        ++result.frames;
    }
    result.ticks = counter->ticks;
    result.checks = seen().checks;
    if (scene != nullptr) {
        result.life = scene->getBattleLife();
        result.wave = scene->getCurWave();
    }
    if (seen().result) {
        result.win = seen().record.isWin;
        result.stars = seen().record.starLevel;
        if (result.kind == 5)
            result.wave = seen().record.waveReached;
        UIManager::sharedDirector()->hide("ui_battleResult");
    }
    counter->release();
    BattleModule::endBattle();
    for (int i = 0; i < 100 && BattleModule::getBattleModule() != nullptr; ++i)
        step();
    step();
    return result;
}

std::string BattleRunner::format(const StageResult& r)
{
    char line[256];
    if (!r.started) {
        std::snprintf(line, sizeof line, "stage %d: no battle", r.stage);
        return line;
    }
    std::snprintf(line, sizeof line, "stage %d kind %d %s stars %d life %d wave %d ticks %ld frames %ld checks %d",
                  r.stage, r.kind, r.timedOut ? "time-out" : (r.win ? "win" : "loss"), r.stars, r.life, r.wave,
                  r.ticks, r.frames, r.checks);
    return line;
}

} // namespace kavrun
