// The web notice's screen on the login fixture: the browser recorded instead of opened, and
// a copy of the sample notice pages served by the loopback update site on a free port.
#ifndef KAV_TEST_NOTICEFIXTURE_H
#define KAV_TEST_NOTICEFIXTURE_H

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CCApplication.h"
#include "CCControlButton.h"
#include "CCLabelTTFExtend.h"
#include "CCScrollMediaText.h"
#include "LoginFixture.h"
#include "NoticeComponentIOS.h"
#include "OthersManager.h"
#include "process_temp_dir.h"
#include "UI_announcement2.h"
#include "update_site.h"

namespace logintest {

class NoticeTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        cocos2d::CCApplication::setURLLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override
    {
        cocos2d::CCApplication::setURLLauncher(nullptr);
        OthersManager::instance()->setDailySignGet(false);
        OthersManager::instance()->signAwardState = 0;
        LoginScreenTest::TearDown();
        site.reset();
        if (!pages.empty())
            std::filesystem::remove_all(pages);
    }
    NoticeComponentIOS* showNotice()
    {
        ui()->show("ui_announcement_net_version", 1000, nullptr, true);
        return screen<NoticeComponentIOS>("ui_announcement_net_version");
    }
    // The update site serving a copy of the sample pages on a free port (extra: its options).
    void servePages(const std::vector<std::string>& extra = {})
    {
        pages = kavtest::processTempDir("kav_notice_") + "pages";
        std::filesystem::remove_all(pages);
        std::filesystem::remove(pages + ".log"); // each test counts its own fetches
        std::filesystem::create_directories(pages);
        std::filesystem::copy(KAV_SOURCE_DIR + "/tools/updatesite/sample/pages", pages,
                              std::filesystem::copy_options::recursive);
        site.reset(new kavtest::UpdateSite(pages));
        ASSERT_TRUE(site->start(0, extra));
    }
    static void setPage(const std::string& link)
    {
        config::dod().url[config::var("kavir_AnnounceURL")].link = config::var(link);
    }
    // Frames until the page's fetch is over (the thread answers within the transfer's time-out).
    bool awaitPage(NoticeComponentIOS* s)
    {
        for (int i = 0; i < 8000 && s->isLoading(); ++i) {
            scene->step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !s->isLoading();
    }
    // The text of each paragraph drawn, link titles included, and the links' buttons.
    static std::vector<std::string> paragraphs(NoticeComponentIOS* s,
                                               std::vector<cocos2d::extension::CCControlButton*>* links = nullptr)
    {
        std::vector<std::string> out;
        CCMediaText* text = s->getPageText()->getMediaText();
        for (unsigned int i = 0; i < text->getChildrenCount(); ++i) {
            cocos2d::CCNode* p = static_cast<cocos2d::CCNode*>(text->getChildren()->objectAtIndex(i));
            std::string line;
            for (unsigned int j = 0; j < p->getChildrenCount(); ++j) {
                cocos2d::CCObject* piece = p->getChildren()->objectAtIndex(j);
                if (CCLabelTTFExtend* label = dynamic_cast<CCLabelTTFExtend*>(piece))
                    line += label->getString();
                if (auto* button = dynamic_cast<cocos2d::extension::CCControlButton*>(piece)) {
                    line += button->getTitleForState(cocos2d::extension::CCControlStateNormal)->getCString();
                    if (links != nullptr)
                        links->push_back(button);
                }
            }
            out.push_back(line);
        }
        return out;
    }
    int fetches() const
    {
        const std::string log = site->log();
        int n = 0;
        for (size_t at = log.find("GET /notice/"); at != std::string::npos; at = log.find("GET /notice/", at + 1))
            ++n;
        return n;
    }

    std::vector<std::string> opened;
    std::string pages;
    std::unique_ptr<kavtest::UpdateSite> site;
};

} // namespace logintest

#endif
