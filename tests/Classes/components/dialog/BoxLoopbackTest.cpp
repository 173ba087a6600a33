// Confirmation boxes confirmed in a client logged in to the loopback gateway: the gateway's
// request log receives each request byte for byte, stamped with the server clock.
#include <cstring>

#include "ChoiceBoxComponent.h"
#include "CmdDesc.h"
#include "INS_UIWidgets.h"
#include "RequestLoopback.h"
#include "UI_choisebox.h"
#include "corps.pb.h"

using namespace handlertest;

namespace {

class BoxLoopback : public RecordedLoopback
{
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        // The gateway answers none of these requests: the real waiting screen would stay up
        // over the boxes and take their taps.
        UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_loading");
    }

    // Opens a box and taps its OK button.
    void confirm(int kind, uint32_t u32, uint64_t u64, bool flag = false)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(kind);
        para->setUInt32Param(u32);
        para->setUInt64Param(u64);
        para->setBoolParam(flag);
        para->setStringparam("?");
        UIManager* ui = UIManager::sharedDirector();
        ui->showAlert("ui_choisebox", 1000, para);
        kavtest::UITestScene::step(40);
        ChoiceBoxComponent* box = static_cast<ChoiceBoxComponent*>(ui->getUICompomentPtrByName("ui_choisebox"));
        cocos2d::CCNode* ok = box->getLayout()->getMc_ok();
        const cocos2d::CCPoint at = ok->convertToWorldSpace(
            cocos2d::CCPoint(ok->getContentSize().width / 2, ok->getContentSize().height / 2));
        scene->tap(at.x, at.y);
        kavtest::UITestScene::step(40);
        ASSERT_FALSE(ui->isShow("ui_choisebox"));
    }
};

TEST_F(BoxLoopback, TheGatewayReceivesWhatTheBoxSends)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    ASSERT_GE(me()->getBaseInfo()->getGold(), 200u);

    confirm(5, 0, 0);
    expectReceived(10112, "01");
    confirm(8, 2, 0);
    expectReceived(10121, "0201");
    confirm(22, 7, 0x100000006ULL, true);
    expectReceived(10123, "020000000700000006000000");
    confirm(14, 0, 0x100000065ULL);
    expectReceived(10088, "650000000000000000");
    confirm(26, 3, 0x1234567890ULL);
    kavtest::RequestLog::Entry e;
    ASSERT_TRUE(requests->take("corps.ReqChooseHouse", e, kWaitMs));
    std::string type;
    const unsigned char* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(Cmd::getProtoMessage(reinterpret_cast<const Cmd::NullCmd*>(e.bytes.data()), unsigned(e.bytes.size()),
                                     type, &data, &size));
    corps::ReqChooseHouse house;
    ASSERT_TRUE(house.ParseFromArray(data, int(size)));
    EXPECT_EQ(0x1234567890ULL, house.corpsid());
    EXPECT_EQ(3u, house.pos());
    EXPECT_EQ(0u, requests->size()) << "nothing else was confirmed";
}

} // namespace
