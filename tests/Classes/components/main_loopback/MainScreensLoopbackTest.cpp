// The world map and the events hub in a client logged in to the loopback gateway: the
// gateway's request log receives each of their requests byte for byte.
#include "CmdDesc.h"
#include "FubenManager.h"
#include "MainComponent.h"
#include "OtherComponent.h"
#include "RequestLoopback.h"
#include "UI_bigmap.h"

using namespace handlertest;

namespace {

class MainScreensLoopback : public RecordedLoopback {
protected:
    void tapChapter(MainComponent* map, int pointNumber)
    {
        auto* point = dynamic_cast<UI_bigmap_mc_point_12*>(
            map->getSectionUI()->getChildContainerByName("mc_point_" + std::to_string(pointNumber)));
        ASSERT_NE(nullptr, point) << pointNumber;
        cocos2d::CCTouch touch;
        map->onTouchBeginCompoment(&touch, nullptr);
        map->onTouchEndCompoment(point->getMc_point_ed(), &touch, nullptr);
    }
};

TEST_F(MainScreensLoopback, TheGatewayReceivesWhatTheMapAndTheHubSend)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    // Every chapter open: a high level, chapter 1 cleared, its exploration over.
    me()->getBaseInfo()->level = 40;
    FubenManager* campaign = FubenManager::instance();
    for (FubenInfo* stage : campaign->getSectionInfo(1)->fubenList)
        if (stage)
            campaign->setFubenStatus(stage->fubenId, 3);
    campaign->calSectionStatus();
    campaign->getSectionInfo(1)->discoveryOpenTime = 1;
    UIManager::sharedDirector()->show("ui_mainUI", -100, nullptr, true);
    MainComponent* map = dynamic_cast<MainComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_mainUI"));
    ASSERT_NE(nullptr, map);

    tapChapter(map, 14);  // sunshine
    expectReceived(10121, "0000");
    tapChapter(map, 10);  // rune tower
    expectReceived(10155, "00");
    tapChapter(map, 15);  // bounty tasks
    expectReceived(10182, "");
    tapChapter(map, 1);   // the exploration's reward
    expectReceived(10096, "01000000d1070000");
    // Recorded beside the gateway's answer, which still comes: the reward is collected.
    ASSERT_TRUE(pumpUntil([campaign] { return campaign->getSectionInfo(1)->discoveryOpenTime == 0; }));
    tapChapter(map, 16);  // world boss
    kavtest::RequestLog::Entry e;
    ASSERT_TRUE(requests->take("boss.ReqWorldBossInfo", e, kWaitMs));
    std::string type;
    const unsigned char* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(Cmd::getProtoMessage(reinterpret_cast<const Cmd::NullCmd*>(e.bytes.data()), unsigned(e.bytes.size()),
                                     type, &data, &size));
    EXPECT_EQ("boss.ReqWorldBossInfo", type);
    EXPECT_EQ(0u, size);

    OtherComponent::showOtherListInfo(7);
    expectReceived(10168, "00000000");
    OtherComponent::showOtherListInfo(8);
    expectReceived(10173, std::string(40, '0'));
    OtherComponent::showOtherListInfo(11);
    expectReceived(10179, std::string(48, '0'));
    EXPECT_EQ(0u, requests->size()) << "nothing else was sent";
}

} // namespace
