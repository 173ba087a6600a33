// Every screen of the login road shown, touched and hidden on a bundle without its layout,
// effect and animation files: log lines, no crash, the screen still answers.
#include "AnnounceComponentPara.h"
#include "INS_AnimationAssets.h"
#include "LoginCompoment.h"
#include "LoginFixture.h"

using namespace logintest;

namespace {

class MissingFilesTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        LoginCompoment::channel().initQKLib = [](const char*, const char*, bool) {};
        LoginCompoment::channel().load = [](bool) {};
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        paths = files->getSearchPaths();
        bare = std::filesystem::temp_directory_path().string() + "/kav_login_empty_" + std::to_string(::getpid());
        std::filesystem::create_directories(bare);
        // The configuration stays (it was read before); only the pictures and layouts go.
        files->setSearchPaths({bare});
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets("comic_loading.xml");
    }
    void TearDown() override
    {
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(paths);
        std::filesystem::remove_all(bare);
        LoginCompoment::resetChannel();
        LoginScreenTest::TearDown();
    }
    std::vector<std::string> paths;
    std::string bare;
};

TEST_F(MissingFilesTest, EveryScreenStillShowsAndHides)
{
    MainCharacter::setBattleStarter([](int) {});
    for (const char* name : {"ui_login", "ui_loading", "ui_login_server", "ui_login_login", "ui_login_enroll",
                             "ui_3to1", "ui_firstEnterGame", "ui_announcement", "ui_announcement_net_version"}) {
        kavtest::LogCapture::lines().clear();
        UIComponentPara* para = nullptr;
        if (std::string(name) == "ui_announcement") {
            AnnounceComponentPara* list = new AnnounceComponentPara();
            list->data.add_announce_list()->add_detail("公告");
            para = list;
        }
        ui()->show(name, 10, para, true);
        UICompoment* s = ui()->getUICompomentPtrByName(name);
        ASSERT_NE(nullptr, s) << name;
        EXPECT_GT(kavtest::LogCapture::lines().size(), 0u) << name;
        s->update();
        // A touch on nothing in particular, then on the screen itself.
        scene->tap(320, 480);
        s->onTouchEndCompoment(nullptr, nullptr, nullptr);
        settle();
        ui()->hide(name);
        settle();
    }
    MainCharacter::setBattleStarter(nullptr);
}

} // namespace
