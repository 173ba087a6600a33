// The campaign on the handler fixture: a fresh model of the sample tables,
// battles recorded through the battle hook, a fake clock, recording screens
// that serve the campaign's views, and builders of the campaign's replies.
#ifndef KAV_TEST_CAMPAIGNFIXTURE_H
#define KAV_TEST_CAMPAIGNFIXTURE_H

#include <set>

#include "BattleHooks.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCUserDefault.h"
#include "FubenCmd.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "HandlerFixture.h"
#include "INS_Label.h"
#include "INS_UIContainer.h"
#include "PlayerStateViews.h"

namespace handlertest {

// A widget tree as the layouts name it: containers down to a label.
inline zuz1000::INS_Label* addPath(zuz1000::INS_UIContainer* root, const std::vector<const char*>& containers,
                                   zuz1000::INS_UIContainer** last = nullptr)
{
    // Each name becomes a new container under the one before it, so the names build a chain rather
    // than siblings. The label, always named "txt_timer", goes under the last container. For
    // example, {"mc_discovery", "mc_timer"} on a cell gives cell → mc_discovery → mc_timer →
    // txt_timer, and *last is set to mc_timer. An empty list puts the label straight under root,
    // with *last = root.
    zuz1000::INS_UIContainer* at = root;
    for (const char* name : containers) {
        zuz1000::INS_UIContainer* child = zuz1000::INS_UIContainer::create();
        child->setUIName(name);
        at->addChild(child);
        at = child;
    }
    zuz1000::INS_Label* label = zuz1000::INS_Label::create();
    label->setUIName("txt_timer");
    at->addChild(label);
    if (last)
        *last = at;
    return label;
}

// Stage-list screen that records each view call as a text line in `calls` and counts update() in
// `updates`. Its discovery cell carries the mc_discovery/mc_timer/txt_timer path, so tests can
// read the timer container and label the handler writes.
struct RecFubenList : kavtest::FakeScreen, FubenNormalView {
    RecFubenList()
    {
        cell = zuz1000::INS_UIContainer::create();
        // The cell is given no parent here, so this retain, paired with the release in the
        // destructor, is what ties its life to the screen's.
        cell->retain();
        label = addPath(cell, {"mc_discovery", "mc_timer"}, &timer);
    }
    ~RecFubenList() override { cell->release(); }
    void starDig(FubenInfo* stage, const Cmd::stReturnEnterFuben*) override
    {
        // Only the stage id is recorded; the reply argument is ignored.
        calls.push_back("starDig " + std::to_string(stage->fubenId));
    }
    void showRaceFubenUI(int stageId, const std::string& text) override
    {
        calls.push_back("showRaceFubenUI " + std::to_string(stageId) + " " + text);
    }
    void updateCellData(const std::vector<FubenInfo*>& list) override
    {
        calls.push_back("updateCellData " + std::to_string(list.size()));
    }
    zuz1000::INS_UIContainer* getDiscoveryCell() override { return cell; }
    void update() override { ++updates; }

    std::vector<std::string> calls;
    int updates = 0;
    zuz1000::INS_UIContainer* cell;
    zuz1000::INS_UIContainer* timer = nullptr;
    zuz1000::INS_Label* label = nullptr;
};

// World-map screen whose layer holds one container per section point. The point names and section
// data come from the tests through addPoint. Discovery animations are recorded in `pops` as
// "sectionId:kind", for example "3:1".
struct RecWorldMap : kavtest::FakeScreen, MainMapView {
    RecWorldMap()
    {
        layer = zuz1000::INS_UIContainer::create();
        layer->retain();
    }
    ~RecWorldMap() override { layer->release(); }
    void updateQuestSectionList() override { ++listUpdates; }
    zuz1000::INS_UIContainer* getSectionUI() override { return layer; }
    void playDiscoveryAnimation(SectionInfo* section, zuz1000::INS_UIContainer*, int kind) override
    {
        pops.push_back(std::to_string(section->sectionId) + ":" + std::to_string(kind));
    }
    void addPoint(const char* name, SectionInfo* section)
    {
        // The section pointer is stored as the point's UI data, so a handler walking the layer can
        // get back from a point to its section.
        zuz1000::INS_UIContainer* point = zuz1000::INS_UIContainer::create();
        point->setUIName(name);
        point->setUIData(section);
        layer->addChild(point);
        addPath(point, {"mc_discovery", "mc_discoverytimer"});
    }
    zuz1000::INS_UIContainer* timerOf(const char* point)
    {
        // Follows the exact path addPoint built under the point, so only names passed to addPoint
        // resolve here.
        return layer->getChildContainerByName(point)
            ->getChildContainerByName("mc_discovery")
            ->getChildContainerByName("mc_discoverytimer");
    }
    zuz1000::INS_Label* labelOf(const char* point) { return timerOf(point)->getChildLabelByName("txt_timer"); }

    zuz1000::INS_UIContainer* layer;
    int listUpdates = 0;
    std::vector<std::string> pops;
};

struct RecTower : kavtest::FakeScreen, TowerView {
    void updateFubenInfo() override { ++updates; }
    int updates = 0;
};

class CampaignFixture : public HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        me()->set_level(20);
        // Both singletons are destroyed before loading, so no stage status or queued post-battle
        // screen carries over from an earlier test.
        FubenManager::destroyInstance();
        FubenEndUIManager::destroyInstance();
        fb()->loadData();
        // Plain recording screens for every name the campaign handlers may show, so showing one
        // succeeds and leaves an event trail.
        for (const char* name :
             {"ui_battleDialog", "ui_newitem_shine", "ui_discovery_open", "ui_manyitem", "ui_fuben_info",
              "ui_stargift", "ui_stargift_button", "ui_newTower", "ui_newTowerSection", "ui_towerStatuBonus",
              "ui_tower_rank", "ui_corporate_boss", "ui_newitem"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        for (const char* name : {"ui_dailysignin", "ui_newtowerexchange", "ui_newtowerrank", "ui_fuwen_sao"})
            UICompomentCreater::registerScreen<kavtest::FakeListScreen>(name);
        UICompomentCreater::registerScreen<RecFubenList>("ui_fuben_normal");
        UICompomentCreater::registerScreen<RecWorldMap>("ui_mainUI");
        UICompomentCreater::registerScreen<RecTower>("ui_tower");
        // Battles are not started; the stage id of each request is appended to `battles` in order.
        BattleHooks::get().startStageBattle = [this](int stage) { battles.push_back(stage); };
        setNow(1000);
        // Every onShow is appended to showOrder by screen name, so shownInTurn can later report
        // the order in which the post-battle screens appeared.
        kavtest::FakeScreenHooks::onEvent() = [this](UICompoment* screen, const std::string& event) {
            if (event == "onShow")
                showOrder.push_back(screen->getUIName());
        };
    }
    void TearDown() override
    {
        // The hooks and the clock hold lambdas that capture this fixture. They are cleared before
        // it is destroyed so a later test cannot call into a dead object.
        kavtest::FakeScreenHooks::onEvent() = nullptr;
        BattleHooks::get().startStageBattle = nullptr;
        GameTime::instance()->setClock(nullptr);
        FubenEndUIManager::destroyInstance();
        FubenManager::destroyInstance();
        HandlerFixture::TearDown();
    }

    static FubenManager* fb() { return FubenManager::instance(); }
    static FubenEndUIManager* queue() { return FubenEndUIManager::instance(); }
    static UICompoment* screen(const char* name) { return UIManager::sharedDirector()->getUICompomentPtrByName(name); }
    static UIComponentPara* paraOf(const char* name) { return screen(name)->getComponentParam(); }
    static int updatesOf(const std::string& name)
    {
        // Counts only the "update" entries in the screen's recorded event list; a screen never
        // shown gives 0.
        const auto events = kavtest::FakeScreenHooks::eventsOf(name);
        return int(std::count(events.begin(), events.end(), "update"));
    }
    // The screen created (shown, then hidden) and returned as its class.
    template <class T>
    static T* created(const char* name)
    {
        // A missing screen is shown once and hidden again, so it exists, with its constructor run,
        // without being left on display.
        if (!screen(name)) {
            show(name);
            UIManager::sharedDirector()->hide(name);
        }
        // The dynamic_cast gives null if the name was registered with a different screen class.
        return dynamic_cast<T*>(screen(name));
    }
    static RecFubenList* stageList() { return created<RecFubenList>("ui_fuben_normal"); }
    static RecWorldMap* worldMap() { return created<RecWorldMap>("ui_mainUI"); }
    static RecTower* towerScreen() { return created<RecTower>("ui_tower"); }

    void setNow(time_t now)
    {
        m_now = now;
        // The clock lambda reads m_now on every call, so the time stays fixed at the set value
        // until setNow is called again.
        GameTime::instance()->setClock([this] { return m_now; });
    }
    // Whole seconds through the scheduler, one tick each.
    static void step(int seconds)
    {
        // Each pass runs one scheduler update of 1.0 s, so step(3) means three one-second updates
        // rather than a single three-second one.
        for (int i = 0; i < seconds; ++i)
            cocos2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f);
    }

    // Every stage of a chapter cleared with one star but one (0: none) and
    // the discoveries.
    static void clearAllBut(int section, int left)
    {
        // Entries that are null, have no config, or have stageType 4 are skipped, as is the stage
        // `left`. Every other stage of the chapter gets status 1.
        for (FubenInfo* f : fb()->getSectionInfo(section)->fubenList)
            if (f && f->config && f->config->stageType != 4 && f->fubenId != left)
                fb()->setFubenStatus(f->fubenId, 1);
    }
    // The post-battle screens shown from now on, the queue run to its end.
    std::vector<std::string> shownInTurn()
    {
        // Only these names count. showOrder also holds every other screen shown since SetUp, for
        // example the stage list.
        static const std::set<std::string> queued = {"ui_battleDialog", "ui_newitem_shine", "ui_discovery_open",
                                                     "ui_dailysignin", "ui_role_levelup"};
        // Each pass shows one queued screen until the queue reports idle. The cap of 10 ends the
        // loop even if the queue never reaches idle.
        for (int i = 0; i < 10 && queue()->getState() != FUBENENDUI_IDLE; ++i)
            queue()->showNextComponent();
        std::vector<std::string> out;
        for (const std::string& name : showOrder)
            if (queued.count(name))
                out.push_back(name);
        return out;
    }

public:
    // ---- replies (also for tests outside the fixture) ----
    static Bytes head(uint16_t id, size_t extra = 0)
    {
        // The id fills bytes 0–1 in host byte order, and bytes 2–5 plus any `extra` stay zero. For
        // example, head(10122, 4) is 10 bytes with only the first two set.
        Bytes b(6 + extra, 0);
        std::memcpy(b.data(), &id, 2);
        return b;
    }
    static msg::fuben_data stageData(const std::vector<std::pair<int, int>>& statuses)
    {
        // Entries keep the order of `statuses`; duplicates are not merged.
        msg::fuben_data data;
        for (const auto& s : statuses) {
            msg::fubenInfo* f = data.add_fuben_list();
            f->set_fubenid(uint32_t(s.first));
            f->set_status(uint32_t(s.second));
        }
        return data;
    }
    static Bytes enterReply(int stage, bool accepted, uint32_t gold = 0, uint32_t exp = 0,
                            const msg::reward_data& reward = msg::reward_data(), bool sweep = false,
                            const std::string& race = std::string())
    {
        // accepted and sweep become 1 or 0, and the race text is copied into its fixed field.
        Cmd::stReturnEnterFuben c = Cmd::makeCmd<Cmd::stReturnEnterFuben>();
        c.fubenid = uint32_t(stage);
        c.result = accepted ? 1 : 0;
        c.gold = gold;
        c.exp = exp;
        c.saodang = sweep ? 1 : 0;
        Cmd::copyText(c.raceTime, race.c_str());
        Bytes b = bytesOf(c);
        // The last 4 bytes of the struct are cut off, and PlayerGateway::withMessage then adds the
        // reward message after what remains.
        b.resize(b.size() - 4);
        return PlayerGateway::withMessage(b, reward);
    }
    static Bytes finishReply(int stage, const std::vector<std::pair<int, int>>& statuses)
    {
        return PlayerGateway::stageEnd(uint32_t(stage), stageData(statuses));
    }
    static Bytes openReply(uint32_t section, uint32_t openTime, uint16_t times)
    {
        // A fixed struct with no message after it, so its bytes go out exactly as filled.
        Cmd::stRetOpenDiscovery c = Cmd::makeCmd<Cmd::stRetOpenDiscovery>();
        c.sectionid = section;
        c.opentime = openTime;
        c.times = times;
        return bytesOf(c);
    }
    static Bytes rewardReply(uint32_t section, uint32_t openTime, uint8_t result, uint16_t times,
                             const msg::reward_data& reward)
    {
        Cmd::stRetDiscoveryReward c = Cmd::makeCmd<Cmd::stRetDiscoveryReward>();
        c.sectionid = section;
        c.opentime = openTime;
        c.result = result;
        c.times = times;
        // Built the same way as enterReply: the final 4 bytes are dropped and the reward is added
        // by withMessage.
        Bytes b = bytesOf(c);
        b.resize(b.size() - 4);
        return PlayerGateway::withMessage(b, reward);
    }
    // Command 10001 carrying a message under its full type name.
    static Bytes protoCommand(const google::protobuf::Message& message)
    {
        Cmd::stProtoMessage c = Cmd::makeCmd<Cmd::stProtoMessage>();
        // GetTypeName gives the message's name including its package, for example "msg.fuben_data"
        // for a fuben_data.
        Cmd::copyText(c.name, message.GetTypeName().c_str());
        Bytes b = bytesOf(c);
        b.resize(b.size() - 4);
        return PlayerGateway::withMessage(b, message);
    }

protected:
    // Stage ids passed to the battle hook, in call order.
    std::vector<int> battles;
    // Names of all screens shown since SetUp, in order, repeats included.
    std::vector<std::string> showOrder;
    time_t m_now = 0;
};

} // namespace handlertest

#endif
