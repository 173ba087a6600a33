// The guild, chat, mail and event replies on the handler fixture: recording
// screens for the screens they open and refresh, the player's character id,
// fresh guild and mail mirrors, and the protobuf requests the handlers send.
#ifndef KAV_TEST_SOCIALFIXTURE_H
#define KAV_TEST_SOCIALFIXTURE_H

#include <google/protobuf/message.h>

#include "ArmyHomeComponent.h"
#include "ArmyHouseDetailComponent.h"
#include "ArmyManager.h"
#include "CampaignFixture.h"
#include "ChatComponent.h"
#include "MailManager.h"
#include "VisitComponent.h"

namespace handlertest {

// Each hook only records its name against the screen in the FakeScreenHooks log, so takeScreenLog
// can report which hooks the handlers called and in what order.
struct RecArmyHome : ArmyHomeComponent {
    void playGainAnimation() override { kavtest::FakeScreenHooks::record(this, "playGainAnimation"); }
    void update() override { kavtest::FakeScreenHooks::record(this, "update"); }
    void onShow() override { kavtest::FakeScreenHooks::record(this, "onShow"); }
    void onHide() override { kavtest::FakeScreenHooks::record(this, "onHide"); }
};
struct RecHouseDetail : ArmyHouseDetailComponent {
    void playGainAnimation() override { kavtest::FakeScreenHooks::record(this, "playGainAnimation"); }
    void update() override { kavtest::FakeScreenHooks::record(this, "update"); }
    void onShow() override { kavtest::FakeScreenHooks::record(this, "onShow"); }
    void onHide() override { kavtest::FakeScreenHooks::record(this, "onHide"); }
};
// Records how many cards the visit hero list holds when the screen sets itself up, so a case can
// see how many heroes it was built from.
struct RecVisit : VisitComponent {
    void initEnvironment() override
    {
        kavtest::FakeScreenHooks::record(this, "initEnvironment:" + std::to_string(getVisitHeroList()->card_size()));
    }
    void onShow() override { kavtest::FakeScreenHooks::record(this, "onShow"); }
};
// Logs updateMailNum to Calls rather than to the screen hook log, so it appears in Calls::log().
struct RecMailBar : RecPlayerInfo {
    void updateMailNum() override { Calls::log().push_back("updateMailNum"); }
};

// The screens the event, guild, chat and mail replies open or refresh.
inline void registerSocialScreens()
{
    using kavtest::FakeScreen;
    // Names registered with FakeScreen or FakeListScreen; the trailing space in the exchange
    // screen's name is part of that name and matches what the exchange cases expect in the log.
    for (const char* name : {"ui_gang_hall", "ui_scoialwhole", "ui_otherlist2", "ui_active_angel",
                             "ui_trun_plate", "ui_active_magicbox", "ui_active_god", "ui_sunshine_begin",
                             "ui_announcement_net_version", "ui_friend"})
        UICompomentCreater::registerScreen<FakeScreen>(name);
    for (const char* name : {"ui_gang_join", "ui_gang_exchange ", "ui_task", "ui_cardactive", "ui_dailysignin",
                             "ui_commonactive", "ui_serveropen", "ui_active_fox", "ui_active_expend", "ui_mail"})
        UICompomentCreater::registerScreen<kavtest::FakeListScreen>(name);
    UICompomentCreater::registerScreen<RecArmyHome>("ui_gang_home");
    UICompomentCreater::registerScreen<RecHouseDetail>("ui_gang_information");
    UICompomentCreater::registerScreen<RecVisit>("ui_visit");
    UICompomentCreater::registerScreen<ChatComponent>("ui_chat");
    UICompomentCreater::registerScreen<RecMailBar>("ui_playerInfo");
}

class SocialFixture : public HandlerFixture {
protected:
    // The player's own character id, given to modifyPlayerBaseInfo in SetUp and used to tell the
    // own house apart from another member's.
    enum : uint64_t { SELF = 10001 };

    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Fresh guild and mail mirrors for every case, made after the base SetUp; the hook log is
        // cleared last so that nothing from setting up appears in takeScreenLog.
        ArmyManager::destroyInstance();
        MailManager::destroyInstance();
        registerSocialScreens();
        me()->modifyPlayerBaseInfo(SELF, 20, 0, 0, 0, 0, 50, 120, 0, 20, 60, 0, 0, 0, 1, "自己");
        kavtest::FakeScreenHooks::log().clear();
    }
    void TearDown() override
    {
        // The mirrors are dropped before the base TearDown runs, the reverse of SetUp.
        ArmyManager::destroyInstance();
        MailManager::destroyInstance();
        HandlerFixture::TearDown();
    }

    static ArmyManager* army() { return ArmyManager::instance(); }
    static MailManager* mail() { return MailManager::instance(); }

    bool receiveMessage(const google::protobuf::Message& message)
    {
        // Wraps the message in the protobuf command the way CampaignFixture builds it, then feeds
        // it through the ordinary receive path.
        return receive(CampaignFixture::protoCommand(message));
    }

    // The protobuf requests sent so far, as "type|bytes", and then forgotten.
    std::vector<std::string> takeSentProtos()
    {
        std::vector<std::string> out;
        for (const Bytes& b : net->sent) {
            // Skips any packet that is not a protobuf message or is shorter than that header. The
            // type name starts at byte 6 and is read up to 33 bytes or its first zero, the body
            // length sits at byte 39, and the body starts at byte 43.
            if (idOf(b) != Cmd::stProtoMessage::cmd_id || b.size() < sizeof(Cmd::stProtoMessage))
                continue;
            const char* name = reinterpret_cast<const char*>(b.data() + 6);
            const uint32_t size = read<uint32_t>(b, 39);
            // The body length is clamped to the bytes actually present, so a declared size larger
            // than the packet cannot read past its end.
            out.push_back(std::string(name, strnlen(name, 33)) + "|" +
                          std::string(b.begin() + 43, b.begin() + 43 + long(std::min<size_t>(size, b.size() - 43))));
        }
        // Clears the sent list, so each call reports only what was sent since the previous one.
        net->sent.clear();
        return out;
    }
    // Builds the same type|bytes text from a message, so an expected request compares equal to an
    // entry from takeSentProtos.
    static std::string sentOf(const google::protobuf::Message& m) { return m.GetTypeName() + "|" + m.SerializeAsString(); }

    // What the screens heard since the last call: "X:show" (shown and
    // drawn), "X:update", "X:onHide" and the screens' own calls.
    static std::vector<std::string> takeScreenLog()
    {
        std::vector<std::string> raw = kavtest::FakeScreenHooks::log();
        kavtest::FakeScreenHooks::log().clear();
        std::vector<std::string> out;
        auto ends = [](const std::string& s, const std::string& tail) {
            return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
        };
        // Creation, initUI, addEvent and delayed-update entries are dropped, and an onShow
        // directly followed by the same screen's update folds into one X:show; for example
        // [ui_gang_home:onShow, ui_gang_home:update, ui_gang_home:onHide] becomes
        // [ui_gang_home:show, ui_gang_home:onHide].
        for (size_t i = 0; i < raw.size(); ++i) {
            const std::string& e = raw[i];
            if (ends(e, ":onCreationComplete") || ends(e, ":initUI") || ends(e, ":addEvent") ||
                ends(e, ":onDelayUpdate"))
                continue;
            if (ends(e, ":onShow")) {
                // Strips the seven characters of :onShow to get the screen name; an onShow with no
                // update after it still becomes X:show.
                const std::string screen = e.substr(0, e.size() - 7);
                if (i + 1 < raw.size() && raw[i + 1] == screen + ":update")
                    ++i;
                out.push_back(screen + ":show");
                continue;
            }
            out.push_back(e);
        }
        return out;
    }
};

} // namespace handlertest

#endif
