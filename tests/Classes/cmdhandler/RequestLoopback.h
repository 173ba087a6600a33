// A client logged in to the loopback gateway on the sample bundle, with the real screens, and
// the gateway's record of the requests those screens send.
#ifndef KAV_TEST_REQUESTLOOPBACK_H
#define KAV_TEST_REQUESTLOOPBACK_H

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>
#include <memory>
#include <string>

#include "DailyTaskComponent.h"
#include "FubenManager.h"
#include "LoopbackFixture.h"
#include "MainCharacter.h"
#include "MainComponent.h"
#include "RequestLog.h"
#include "ScreenControllers.h"
#include "UI_bigmap.h"
#include "UI_others_cell.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"

namespace handlertest {

class RecordedLoopback : public LoopbackPlayer {
protected:
    void SetUp() override
    {
        LoopbackPlayer::SetUp();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(KAV_RESOURCES) + "/"});
        registerScreenControllers();
        requests.reset(new kavtest::RequestLog(*gateway));
    }
    void TearDown() override
    {
        connection.reset(); // no request arrives while the log goes
        requests.reset();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        LoopbackPlayer::TearDown();
    }

    // The first recorded request of that id: its id, a server-clock stamp, and bodyHex after
    // the header (cipher padding may follow).
    void expectReceived(uint16_t id, const std::string& bodyHex)
    {
        kavtest::RequestLog::Entry e;
        ASSERT_TRUE(requests->take(id, e, kWaitMs)) << id;
        ASSERT_GE(e.bytes.size(), 6u);
        uint16_t got = 0;
        uint32_t stamp = 0;
        std::memcpy(&got, e.bytes.data(), 2);
        std::memcpy(&stamp, e.bytes.data() + 2, 4);
        EXPECT_EQ(id, got);
        EXPECT_NE(0u, stamp) << "stamped by the send";
        std::string hex;
        char b[3];
        for (size_t i = 6; i < 6 + bodyHex.size() / 2 && i < e.bytes.size(); ++i) {
            std::snprintf(b, sizeof b, "%02x", e.bytes[i]);
            hex += b;
        }
        EXPECT_EQ(bodyHex, hex) << id;
    }

    // The screen of that name, when it is up as a T.
    template <class T>
    static T* screen(const char* name)
    {
        return UIManager::sharedDirector()->existing<T>(name);
    }
    // A real tap at the middle of a node, through the scene, and the frames after it.
    void tap(cocos2d::CCNode* node)
    {
        ASSERT_NE(nullptr, node);
        const cocos2d::CCPoint at = middleOf(node);
        scene->tap(at.x, at.y);
        kavtest::UITestScene::step(40);
    }
    // The middle of a node in world space.
    static cocos2d::CCPoint middleOf(cocos2d::CCNode* node)
    {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // Drags as a player drags (press at grab, moves, held still, release through the scene), at
    // most reach a drag, until the node's middle lies inside; false if it stays out.
    bool dragInto(cocos2d::CCNode* node, const cocos2d::CCPoint& grab, float reach,
                  const std::function<bool(const cocos2d::CCPoint&)>& inside)
    {
        auto clamp = [reach](float d) { return std::max(-reach, std::min(reach, d)); };
        for (int drag = 0; drag < 12 && !inside(middleOf(node)); ++drag) {
            const cocos2d::CCPoint at = middleOf(node);
            const float dx = clamp(grab.x - at.x), dy = clamp(grab.y - at.y);
            scene->press(grab.x, grab.y);
            for (int k = 1; k <= 10; ++k) {
                scene->move(grab.x + dx * k / 10, grab.y + dy * k / 10);
                kavtest::UITestScene::step(1);
            }
            // Held still before the release, so the content does not glide on.
            scene->move(grab.x + dx, grab.y + dy);
            kavtest::UITestScene::step(5);
            scene->release(grab.x + dx, grab.y + dy);
            kavtest::UITestScene::step(60);
        }
        return inside(middleOf(node));
    }
    // The sample player further on, on the client: level 25 and every stage of chapters 1 and 2 won, so
    // the world map reaches the chapters that opens and the level-gated chapters take a tap.
    static void furtherOn()
    {
        MainCharacter::instance()->getPlayerBaseInfo()->level = 25;
        FubenManager* campaign = FubenManager::instance();
        for (int chapter : {1, 2})
            for (FubenInfo* stage : campaign->getSectionInfo(chapter)->fubenList)
                if (stage && campaign->getFubenStatus(stage->fubenId) == 0)
                    campaign->setFubenStatus(stage->fubenId, 1);
        campaign->calSectionStatus();
    }
    // The world map alone on screen, dragged until the point of the first chapter of that type
    // lies between the bars, then a real tap on its marker.
    void tapMapChapter(int sectionType)
    {
        // What the entry put up (notices, a VIP greeting) closed first, as a player closes it.
        UIManager* ui = UIManager::sharedDirector();
        ui->hideAllComponent();
        ui->show("ui_mainUI", -100, nullptr, true);
        MainComponent* map = screen<MainComponent>("ui_mainUI");
        ASSERT_NE(nullptr, map);
        UI_bigmap_mc_point_12* point = nullptr;
        cocos2d::CCArray* all = map->getSectionUI()->getChildren();
        for (unsigned i = 0; all && i < all->count() && !point; ++i) {
            auto* p = dynamic_cast<UI_bigmap_mc_point_12*>(all->objectAtIndex(i));
            const SectionInfo* chapter = p ? static_cast<const SectionInfo*>(p->getUIData()) : nullptr;
            if (chapter && chapter->config && chapter->config->sectionType == sectionType)
                point = p;
        }
        ASSERT_NE(nullptr, point) << "no chapter of type " << sectionType;
        cocos2d::CCNode* marker = point->getMc_point_ed()->isVisible() ? static_cast<cocos2d::CCNode*>(point->getMc_point_ed())
                                                                       : point->getMc_point_ing();
        const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getWinSize();
        const cocos2d::CCPoint middle(window.width / 2, window.height / 2);
        ASSERT_TRUE(dragInto(marker, middle, 250, [&window](const cocos2d::CCPoint& at) {
            return at.x > 60 && at.x < window.width - 60 && at.y > 200 && at.y < window.height - 200;
        })) << "the chapter stays off screen at " << middleOf(marker).x << "," << middleOf(marker).y
            << " on a map " << map->getScrollView()->getContentSize().width << " wide";
        tap(marker);
    }
    // The event hub alone on screen, its list scrolled until the row of that daily task is in
    // view, and a real tap on the row's button.
    void tapHubRow(int task)
    {
        UIManager::sharedDirector()->hideAllComponent();
        UIManager::sharedDirector()->show("ui_otherlist2", 0, nullptr, true);
        DailyTaskComponent* hub = screen<DailyTaskComponent>("ui_otherlist2");
        ASSERT_NE(nullptr, hub);
        UI_others_cell* row = nullptr;
        ASSERT_TRUE(pumpUntil([&row, hub, task] {
            cocos2d::CCArray* cells = hub->getContainer()->getChildren();
            for (unsigned i = 0; cells && i < cells->count() && !row; ++i) {
                UI_others_cell* c = dynamic_cast<UI_others_cell*>(cells->objectAtIndex(i));
                if (c && c->getUIIntData() == task)
                    row = c;
            }
            return row != nullptr;
        })) << "the hub lists no row " << task;
        // The screen slides in before it takes a touch.
        kavtest::UITestScene::step(60);
        cocos2d::extension::CCScrollView* list = hub->getScrollView();
        const cocos2d::CCSize view = list->getViewSize();
        const cocos2d::CCPoint corner = list->convertToWorldSpace(cocos2d::CCPoint(0, 0));
        const cocos2d::CCRect shown(corner.x, corner.y + 40, view.width, view.height - 80);
        cocos2d::CCNode* button = row->getMc_others_cell()->getMc_bar()->getMc_show();
        ASSERT_TRUE(dragInto(button, cocos2d::CCPoint(corner.x + view.width / 2, corner.y + view.height / 2),
                             view.height / 3, [&shown](const cocos2d::CCPoint& at) { return shown.containsPoint(at); }))
            << "the hub's row " << task << " stays out of view at " << middleOf(button).y;
        tap(button);
    }
    // Until no request waits for its reply.
    bool settled()
    {
        return pumpUntil([this] { return connection->getCmdCounter() == 0; });
    }
    // Not the screens under test: the waiting screen, and the notices the entry brings.
    static void standInEntryScreens()
    {
        for (const char* name : {"ui_loading", "ui_announcement", "ui_announcement_net_version"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
    }

    std::unique_ptr<kavtest::RequestLog> requests;
};

} // namespace handlertest

#endif
