// The connection's own replies and the PvP replies on the handler fixture:
// recording screens for every screen they open or refresh, battles recorded
// through the battle hooks, fresh PvP, arena and event managers per test,
// and builders of the replies.
#ifndef KAV_TEST_REPLYFIXTURE_H
#define KAV_TEST_REPLYFIXTURE_H

#include "AthleticsManager.h"
#include "BattleHooks.h"
#include "FubenEndUIManager.h"
#include "HandlerFixture.h"
#include "HeroCmd.h"
#include "HeroStarComponent.h"
#include "ItemTenthRewardComponent.h"
#include "LunchComponent.h"
#include "MailComponent.h"
#include "MailManager.h"
#include "OthersManager.h"
#include "PVPUserManager.h"
#include "PvpCmd.h"
#include "RecoverComponent.h"
#include "ShopCmd.h"

namespace handlertest {

struct RecStar : HeroStarComponent {
    void addStarUpEffect() override { Calls::log().push_back("addStarUpEffect"); }
    void update() override { Calls::log().push_back("star.update"); }
};
struct RecTen : ItemTenthRewardComponent {
    void setData(const msg::comm_item_list& items) override
    {
        // Logs the item count, e.g. "setData 3" for three items, then lets the base screen fill
        // itself so the screen's own state is still built.
        Calls::log().push_back("setData " + std::to_string(items.itemlist_size()));
        ItemTenthRewardComponent::setData(items);
    }
};
struct RecRecover : RecoverComponent {
    void setReward(int result) override
    {
        // Logged before the base screen applies the result, so Calls::log shows the call even if
        // the base code logs or fails later.
        Calls::log().push_back("setReward " + std::to_string(result));
        RecoverComponent::setReward(result);
    }
};
struct RecMail : MailComponent {
    void update() override { Calls::log().push_back("mail.update"); }
    void update_scrollview_offset(int operation) override
    {
        Calls::log().push_back("mail.offset " + std::to_string(operation));
        // Records the operation and still runs the base offset change.
        MailComponent::update_scrollview_offset(operation);
    }
};
struct RecLunch : LunchComponent {
    void addLunchEffect() override { Calls::log().push_back("addLunchEffect"); }
};

// A PvP battle as the battle module was asked for it.
struct StartedBattle {
    int map = 0;
    BaseUser* user = nullptr;
    int kind = 0;
    bool screensHidden = false; // no screen was on show at the start
};

// The screens the replies open, and the PvP battles they start, recorded.
class ReplyRecorder {
public:
    static void registerScreens()
    {
        for (const char* name :
             {"ui_fuwenStarSucess", "ui_rewardbox", "ui_rewardbox_big", "ui_newitem_shine", "ui_charge",
              "ui_shop_random", "ui_failhandle", "ui_messagebox", "ui_pvpAllianceBattle", "ui_pvpWhole",
              "ui_athletics"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        // These names are registered as list screens, not plain ones.
        for (const char* name : {"ui_select", "ui_heroList", "ui_vip", "ui_pvpAllianceCheck"})
            UICompomentCreater::registerScreen<kavtest::FakeListScreen>(name);
        UICompomentCreater::registerScreen<RecStar>("ui_heroStar");
        UICompomentCreater::registerScreen<RecTen>("ui_itemTenthReward");
        UICompomentCreater::registerScreen<RecRecover>("ui_active_fox");
        UICompomentCreater::registerScreen<RecLunch>("ui_lunch");
        UICompomentCreater::registerScreen<RecMail>("ui_mail");
    }
    void install()
    {
        // Destroying the singletons first means each test starts with fresh managers; the
        // charge-info reply count is zeroed along with them.
        resetManagers();
        registerScreens();
        BattleHooks& hooks = BattleHooks::get();
        hooks.startUserBattle = [this](int map, BaseUser* user, int kind) {
            StartedBattle b;
            b.map = map;
            b.user = user;
            b.kind = kind;
            // Read at the moment of the call, so a test can tell whether the reply hid the listed
            // screens before it started the battle.
            b.screensHidden = !anyScreenShown();
            battles.push_back(b);
        };
        // A test sets battleFree to false to make the battle module report that no battle can
        // start.
        hooks.canBattle = [this] { return battleFree; };
    }
    void uninstall()
    {
        // Cleared so that no later caller reaches lambdas that capture this recorder after the
        // test ends.
        BattleHooks::get().startUserBattle = nullptr;
        BattleHooks::get().canBattle = nullptr;
        resetManagers();
    }
    static void resetManagers()
    {
        PVPUserManager::destroyInstance();
        AthleticsManager::destroyInstance();
        OthersManager::destroyInstance();
        MailManager::destroyInstance();
        FubenEndUIManager::destroyInstance();
        CmdHandler::chargeInfoReplies() = 0;
    }
    static bool anyScreenShown()
    {
        // Only these six names count; any other screen on show leaves screensHidden true.
        for (const char* name : {"ui_pvp", "ui_hero", "ui_playerInfo", "ui_athletics", "ui_pvpAllianceBattle", "ui_mainUI"})
            if (UIManager::sharedDirector()->isShow(name))
                return true;
        return false;
    }

    std::vector<StartedBattle> battles;
    bool battleFree = true;
};

class ReplyFixture : public HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        recorder.install();
    }
    void TearDown() override
    {
        recorder.uninstall();
        HandlerFixture::TearDown();
    }

    static UICompoment* screen(const char* name) { return UIManager::sharedDirector()->getUICompomentPtrByName(name); }
    template <class T = UIComponentPara>
    static T* paraOf(const char* name)
    {
        UICompoment* s = screen(name);
        // Null when the screen does not exist or its parameter is not a T.
        return s ? dynamic_cast<T*>(s->getComponentParam()) : nullptr;
    }
    // -1 stands for a screen that does not exist.
    static int zOf(const char* name) { return screen(name) ? screen(name)->getZOrder() : -1; }
    static std::string current() { return UIManager::sharedDirector()->getCurrentComponentName(); }
    static int events(const std::string& name, const std::string& what)
    {
        const auto e = kavtest::FakeScreenHooks::eventsOf(name);
        // Counts exact matches of what among the events the fake screen hooks recorded for that
        // screen.
        return int(std::count(e.begin(), e.end(), what));
    }
    // The screen created and hidden again.
    static void createHidden(const char* name)
    {
        // Shown first so that the screen gets created, then hidden, so it exists without being on
        // show.
        show(name);
        UIManager::sharedDirector()->hide(name);
    }

public:
    // ---- replies ----
    // A command whose fixed part ends in the message's 32-bit byte count.
    template <class T>
    static Bytes withMessage(const T& head, const google::protobuf::MessageLite& message)
    {
        return PlayerGateway::messageCmd(head, message);
    }
    template <class T>
    static Bytes withMessage(const google::protobuf::MessageLite& message)
    {
        return PlayerGateway::messageCmd<T>(message);
    }

protected:
    ReplyRecorder recorder;
    // These references bind to the recorder's members, which are declared earlier, so tests read
    // and set them directly.
    std::vector<StartedBattle>& battles = recorder.battles;
    bool& battleFree = recorder.battleFree;
};

} // namespace handlertest

#endif
