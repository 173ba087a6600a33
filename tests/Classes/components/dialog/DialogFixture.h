// The dialogs' tests: the real dialog controllers (registered as the start-up does) over the
// player-state fixture, the sample bundle on the search path, and one ordered log of what
// happens: screens shown and hidden, requests sent, notifications posted, reminders, OK
// handlers called and the game's end.
#ifndef KAV_TEST_DIALOGFIXTURE_H
#define KAV_TEST_DIALOGFIXTURE_H

#include <cstdio>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>

#include "BGMManager.h"
#include "ChoiceBoxComponent.h"
#include "CmdDesc.h"
#include "HandlerFixture.h"
#include "ScreenControllers.h"
#include "SelectNotifyData.h"

namespace dialogtest {

inline std::vector<std::string>& events()
{
    static std::vector<std::string> e;
    return e;
}

inline std::string hex(const unsigned char* p, size_t n)
{
    std::string out;
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        out += b;
    }
    return out;
}

// A command as the log shows it: "cmd <id> <bytes after the header>" or, for a wrapped
// message, "proto <type> <fields>".
inline std::string describe(const std::vector<unsigned char>& cmd)
{
    const Cmd::NullCmd* head = reinterpret_cast<const Cmd::NullCmd*>(cmd.data());
    std::string type;
    const unsigned char* data = nullptr;
    unsigned size = 0;
    if (cmd.size() >= 6 && head->cmdid == 10001 && Cmd::getProtoMessage(head, unsigned(cmd.size()), type, &data, &size)) {
        using namespace google::protobuf;
        const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(type);
        if (d == nullptr)
            return "proto " + type + " ?";
        std::unique_ptr<Message> m(MessageFactory::generated_factory()->GetPrototype(d)->New());
        m->ParseFromArray(data, int(size));
        return "proto " + type + " " + m->ShortDebugString();
    }
    if (cmd.size() < 6)
        return "cmd ?";
    return "cmd " + std::to_string(head->cmdid) + " " + hex(cmd.data() + 6, cmd.size() - 6);
}

class EventCmdHandler : public handlertest::RecordingCmdHandler {
public:
    bool sendcmd(const void* cmd, int length) override
    {
        const unsigned char* p = static_cast<const unsigned char*>(cmd);
        events().push_back(describe(std::vector<unsigned char>(p, p + length)));
        return RecordingCmdHandler::sendcmd(cmd, length);
    }
};

// The opener of a box that wants to hear OK.
class OkListener : public cocos2d::CCObject {
public:
    void onOk() { events().push_back("handler"); }
};

// Logs the posts of one notification, with the id its object carries.
class PostLog : public cocos2d::CCObject {
public:
    explicit PostLog(const char* name) : m_name(name)
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(PostLog::onPost), name, nullptr);
    }
    ~PostLog() override { cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_name.c_str()); }
    void onPost(cocos2d::CCObject* object)
    {
        const uint64_t id = SelectNotifyData::idOf(object);
        events().push_back("post " + m_name + (id ? " " + std::to_string(id) : ""));
    }

private:
    std::string m_name;
};

class DialogFixture : public handlertest::HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        net.reset();
        net.reset(new EventCmdHandler());
        net->setTaskRunner([this](const std::string& name, const CmdHandler::Task&) { tasks.push_back(name); });
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(KAV_RESOURCES) + "/"});
        for (const char* name : {"ui_charge", "ui_pvpAllianceBattle", "ui_fuben_normal", "ui_fuben_new", "ui_mainUI"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        for (const char* name : {"ui_vip", "ui_dailysignin", "ui_superstone"})
            UICompomentCreater::registerScreen<kavtest::FakeListScreen>(name);
        registerScreenControllers();
        events().clear();
        sounds.clear();
        UIManager* ui = UIManager::sharedDirector();
        ui->setShowHook([](const std::string& name) { events().push_back("show " + name); });
        ui->setHideHook([](const std::string& name) { events().push_back("hide " + name); });
        ConnectionHooks::get().showReminder = [](int id) { events().push_back("reminder " + std::to_string(id)); };
        ChoiceBoxComponent::setExitHandler([] { events().push_back("exit"); });
        BGMManager::setEffectListener([this](const std::string& path) { sounds.push_back(path); });
        listener = new OkListener();
        for (const char* name : {"onComfirmSelectCard", "onComfirmSelectFuWen", "onConfirmAutoBattle", "onStartRollTurnplate"})
            posts.push_back(new PostLog(name));
    }
    void TearDown() override
    {
        for (PostLog* p : posts)
            p->release();
        listener->release();
        BGMManager::setEffectListener(nullptr);
        ChoiceBoxComponent::setExitHandler(nullptr);
        UIManager* ui = UIManager::sharedDirector();
        ui->setShowHook(nullptr);
        ui->setHideHook(nullptr);
        HandlerFixture::TearDown();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    }

    // A tap on the middle of a node, through the engine's touch dispatch.
    void tapOn(cocos2d::CCNode* node)
    {
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
    }
    // The log so far, emptied.
    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(events());
        return taken;
    }

    OkListener* listener = nullptr;
    std::vector<PostLog*> posts;
    std::vector<std::string> sounds;
};

} // namespace dialogtest

#endif
