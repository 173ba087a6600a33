// The player-state handlers on a CmdHandler whose sending is recorded: the
// sample tables, recording screens on a headless scene, the connection's
// screen hooks faked, the handlers enrolled as the start-up does.
#ifndef KAV_TEST_HANDLERFIXTURE_H
#define KAV_TEST_HANDLERFIXTURE_H

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../managers/player/PlayerTestSupport.h"
#include "ArmyMaterialComponent.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "EquipNewComponent.h"
#include "EquipOptionComponent.h"
#include "GameState.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "HeroComponent.h"
#include "HeroSoulupComponent.h"
#include "HeroUpgradeComponent.h"
#include "PVPComponent.h"
#include "PlayerGateway.h"
#include "PlayerInfoComponent.h"
#include "BattleModule.h"
#include "CmdHandlerSetup.h"
#include "SubCmdHandler.h"
#include "UICompomentCreater.h"
#include "fake_screens.h"
#include "log_capture.h"
#include "ui_test_scene.h"

namespace handlertest {

typedef std::vector<unsigned char> Bytes;

template <class T>
Bytes bytesOf(const T& cmd)
{
    return kavtest::PlayerGateway::bytesOf(cmd);
}

template <class T>
T read(const Bytes& b, size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof(T));
    return v;
}

inline uint16_t idOf(const Bytes& b)
{
    return b.size() >= 2 ? read<uint16_t>(b, 0) : 0;
}

// Bytes written out by hand from a command's layout, so that a structure with
// two fields swapped cannot produce them: the concatenation of the parts.
inline Bytes wire(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline Bytes le16(uint16_t v)
{
    return {uint8_t(v), uint8_t(v >> 8)};
}
inline Bytes le32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
inline Bytes le64(uint64_t v)
{
    return wire({le32(uint32_t(v)), le32(uint32_t(v >> 32))});
}
// Command 10001: id, a zero stamp, the type name NUL-padded to 33 bytes, the
// body's byte count, the body.
inline Bytes protoWire(const std::string& typeName, const Bytes& body)
{
    Bytes name(typeName.begin(), typeName.end());
    name.resize(33, 0);
    return wire({le16(10001), le32(0), name, le32(uint32_t(body.size())), body});
}

// Commands as the gateway builds them.
using kavtest::PlayerGateway;

// Sends while "online" are recorded and counted as the connection counts
// them; offline, the connection's own send keeps its copies.
class RecordingCmdHandler : public CmdHandler {
public:
    bool sendcmd(const void* cmd, int length) override
    {
        if (!online)
            return CmdHandler::sendcmd(cmd, length);
        addCmdCounter();
        const unsigned char* p = static_cast<const unsigned char*>(cmd);
        sent.emplace_back(p, p + length);
        return true;
    }
    std::vector<uint16_t> sentIds() const
    {
        std::vector<uint16_t> ids;
        for (const Bytes& b : sent)
            ids.push_back(idOf(b));
        return ids;
    }
    bool online = true;
    std::vector<Bytes> sent;
};

// Recording stand-ins of the screens the handlers call.
struct Calls {
    static std::vector<std::string>& log()
    {
        static std::vector<std::string> l;
        return l;
    }
    static int count(const std::string& what)
    {
        return int(std::count(log().begin(), log().end(), what));
    }
};
struct RecPlayerInfo : PlayerInfoComponent {
    // Without the bar's layout, so only the handlers' calls are recorded.
    void onCreationComplete() override {}
    void updateFightValue() override { Calls::log().push_back("updateFightValue"); }
};
struct RecHero : HeroComponent {
    // Without the screen's layout, so only the handlers' calls are recorded.
    void onCreationComplete() override {}
    void onShow() override {}
    void refreshTips() override { Calls::log().push_back("refreshTips"); }
    void update() override { Calls::log().push_back("hero.update"); }
};
struct RecEquipOption : EquipOptionComponent {
    uint32_t getLevelBeforeUpgrade() const override { return 4; }
    void onSubmitAction() override { Calls::log().push_back("onSubmitAction"); }
};
struct RecEquipNew : EquipNewComponent {
    void retEquipCompose() override { Calls::log().push_back("equipNew.retEquipCompose"); }
};
struct RecArmyMaterial : ArmyMaterialComponent {
    void retEquipCompose() override { Calls::log().push_back("armyMaterial.retEquipCompose"); }
};
struct RecPVP : PVPComponent {
    // Without the screen's layout, so only the handlers' calls are recorded.
    void onCreationComplete() override {}
    void onShow() override {}
    void setExchangeTip() override { Calls::log().push_back("setExchangeTip"); }
    void setUserInfoData(const Cmd::stReturnPvpInfo* info) override
    {
        Calls::log().push_back("setUserInfoData " + std::to_string(info->winsToday) + " " +
                               std::to_string(info->refreshCount));
    }
    void updateExchange() override { Calls::log().push_back("updateExchange"); }
};
struct RecUpgrade : HeroUpgradeComponent {
    void refreshHeroUpgradeMoney() override { Calls::log().push_back("refreshHeroUpgradeMoney"); }
    void updateRetInfo(uint64_t heroId) override { Calls::log().push_back("updateRetInfo " + std::to_string(heroId)); }
};
struct RecSoulup : HeroSoulupComponent {
    void updateSoulupMoney() override { Calls::log().push_back("updateSoulupMoney"); }
    void update() override { Calls::log().push_back("soulup.update"); }
    void addEffectByType(int kind) override { Calls::log().push_back("addEffectByType " + std::to_string(kind)); }
};

class HandlerFixture : public playertest::PlayerTest {
protected:
    void SetUp() override
    {
        playertest::PlayerTest::SetUp();
        kavtest::FakeScreenHooks::reset();
        Calls::log().clear();
        registerScreens();
        scene.reset(new kavtest::UITestScene());
        installHooks();
        GameState* s = GameState::instance();
        s->setState(GameState::STATE_GATEWAY);
        s->setReconnecting(false);
        s->setTimeout(false);
        GlobleSession::instance()->reset();
        // Each test is a run of its own: its first charge record is its entry's.
        CmdHandler::chargeInfoReplies() = 0;
        setMainScreensHandler([] {
            UIManager::sharedDirector()->hideAllComponent();
            UIManager::sharedDirector()->show("ui_mainUI", -100, nullptr, true);
            UIManager::sharedDirector()->show("ui_playerInfo", 0, nullptr, true);
            UIManager::sharedDirector()->show("ui_mainbutton", 99, nullptr, true);
        });
        // As the start-up does; the handler objects stay enrolled for the next test.
        installCmdHandlers();
        MainCharacter::setBattleStarter([](int stage) { BattleModule::startBattle(stage); });
        net.reset(new RecordingCmdHandler());
        net->setTaskRunner([this](const std::string& name, const CmdHandler::Task&) { tasks.push_back(name); });
    }
    void TearDown() override
    {
        net.reset();
        ConnectionHooks::get() = ConnectionHooks();
        MainCharacter::setBattleStarter(nullptr);
        setMainScreensHandler(nullptr);
        scene.reset();
        UICompomentCreater::clearCreators();
        GameState::instance()->setState(GameState::STATE_NONE);
        GameState::instance()->setReconnecting(false);
        playertest::PlayerTest::TearDown();
    }

    static void registerScreens()
    {
        using kavtest::FakeScreen;
        using kavtest::FakeListScreen;
        for (const char* name : {"ui_login", "ui_role_levelup", "ui_firstEnterGame", "ui_3to1", "ui_firstExitBattle",
                                 "ui_mainUI", "ui_mainbutton", "ui_newitem", "ui_needalter", "ui_sunshine",
                                 "ui_gang_home", "ui_gang_information", "ui_loading"})
            UICompomentCreater::registerScreen<FakeScreen>(name);
        UICompomentCreater::registerScreen<FakeListScreen>("ui_bag");
        UICompomentCreater::registerScreen<RecPlayerInfo>("ui_playerInfo");
        UICompomentCreater::registerScreen<RecHero>("ui_hero");
        UICompomentCreater::registerScreen<RecEquipOption>("ui_equip_option");
        UICompomentCreater::registerScreen<RecEquipNew>("ui_equip_new");
        UICompomentCreater::registerScreen<RecArmyMaterial>("ui_equip_new_gang");
        UICompomentCreater::registerScreen<RecPVP>("ui_pvp");
        UICompomentCreater::registerScreen<RecUpgrade>("ui_upgrade");
        UICompomentCreater::registerScreen<RecSoulup>("ui_soulup");
    }

    void installHooks()
    {
        ConnectionHooks& h = ConnectionHooks::get();
        h.showText = [this](const std::string& text) { texts.push_back(text); };
        h.showReminder = [this](int id) { reminders.push_back(id); };
    }

    // A received command through the connection's real parse and dispatch.
    bool receive(const Bytes& cmd)
    {
        // A heap copy of exactly the received length: a read past it is caught.
        std::unique_ptr<unsigned char[]> copy(new unsigned char[cmd.size() ? cmd.size() : 1]);
        if (!cmd.empty())
            std::memcpy(copy.get(), cmd.data(), cmd.size());
        return net->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(copy.get()), unsigned(cmd.size()));
    }
    template <class T>
    bool receive(const T& cmd)
    {
        return receive(bytesOf(cmd));
    }

    static void show(const char* name) { UIManager::sharedDirector()->show(name, 0, nullptr, false); }
    static bool shown(const char* name) { return UIManager::sharedDirector()->isShow(name); }
    static int shows(const std::string& name)
    {
        const auto events = kavtest::FakeScreenHooks::eventsOf(name);
        return int(std::count(events.begin(), events.end(), "onShow"));
    }

    std::unique_ptr<kavtest::UITestScene> scene;
    std::unique_ptr<RecordingCmdHandler> net;
    std::vector<std::string> tasks;
    std::vector<std::string> texts;
    std::vector<int> reminders;
    kavtest::LogCapture logs;
};

} // namespace handlertest

#endif
