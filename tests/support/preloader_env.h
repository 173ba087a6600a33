#ifndef KAV_TESTS_PRELOADER_ENV_H
#define KAV_TESTS_PRELOADER_ENV_H

// A resource update against the loopback site, in a temporary folder: the client's own files
// ("bundle", searched before the sample bundle for the layouts and effects), its writable
// folder with the download cache, the files the server publishes ("release") and the site
// folder it serves. The configuration of both sides names the site's free port.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AnimateActionManager.h"
#include "CCNotificationCenter.h"
#include "CCUserDefault.h"
#include "GamePreloader.h"
#include "GlobleSession.h"
#include "cocos2d.h"
#include "gameconfig.h"
#include "ui_test_scene.h"
#include "update_site.h"

namespace kavtest {

// Answers the version check at once, as the first scene does when the versions match.
class VersionCheckStub : public cocos2d::CCObject {
public:
    VersionCheckStub()
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(VersionCheckStub::onZoneList), "onZoneListDownLoadComplete", nullptr);
    }
    ~VersionCheckStub() override { cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void onZoneList(cocos2d::CCObject*)
    {
        ++asked;
        if (answer)
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onCheckSystemVersionComplete");
    }
    int asked = 0;
    bool answer = true;
};

class PreloaderEnv : public GamePreloaderDelegateProtocol {
public:
    explicit PreloaderEnv(cocos2d::CCEGLViewProtocol* view = nullptr)
    {
        char tmpl[] = "/tmp/kav_preload_XXXXXX";
        root = mkdtemp(tmpl) ? tmpl : "";
        bundle = root + "/bundle";
        writable = root + "/writable/";
        cache = writable + "KAVIR_resources";
        release = root + "/release";
        siteDir = root + "/site";
        mkdir(writable.c_str(), 0700);
        mkdir(siteDir.c_str(), 0700);
        site.reset(new UpdateSite(siteDir));

        cocos2d::CCFileUtils* fu = cocos2d::CCFileUtils::sharedFileUtils();
        fu->setWritablePath(writable);
        fu->setDefaultResourceRootPath(KAV_SOURCE_DIR + "/Resources");
        fu->setSearchPaths({bundle, KAV_SOURCE_DIR + "/Resources"});
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        GlobleSession::instance()->reset();
        GlobleSession::instance()->screenType = 1;
        scene.reset(new UITestScene(960, view));
        AnimateActionManager::instance()->init();

        ok = site->start();
        // Both sides name the site: the bundle's configuration and the one the site publishes.
        std::string dod = read(KAV_SOURCE_DIR + "/Resources/config/dod.xml");
        const std::string from = "127.0.0.1:18080";
        for (size_t at = dod.find(from); at != std::string::npos; at = dod.find(from, at))
            dod.replace(at, from.size(), "127.0.0.1:" + std::to_string(site->port()));
        const std::string zones = read(KAV_SOURCE_DIR + "/Resources/config/zonelist.xml");
        for (const std::string& dir : {bundle, release}) {
            write(dir + "/config/dod.xml", dod);
            write(dir + "/config/zonelist.xml", zones);
        }
    }

    ~PreloaderEnv() override
    {
        drop();
        site.reset();
        scene.reset();
        gameconfig::destroyInstance();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils* fu = cocos2d::CCFileUtils::sharedFileUtils();
        fu->setWritablePath("");
        fu->setSearchPaths({});
        if (!root.empty()) std::system(("rm -rf '" + root + "'").c_str());
    }

    // Publishes the release folder as version (overlays on top).
    bool publish(const std::string& version, const std::vector<std::string>& overlays = {})
    {
        return UpdateSite::build(release, version, siteDir, overlays);
    }
    bool publishFrom(const std::string& resources, const std::string& version,
                     const std::vector<std::string>& overlays = {})
    {
        return UpdateSite::build(resources, version, siteDir, overlays);
    }

    // A preloader on the scene with this as its delegate (the old one dropped first).
    GamePreloader* make()
    {
        drop();
        reports = 0;
        preloader = GamePreloader::create();
        preloader->retain();
        scene->scene()->addChild(preloader);
        preloader->setDelegate(this);
        return preloader;
    }

    // Takes the preloader off the scene, as its owner does, and lets it go.
    void drop()
    {
        if (!preloader) return;
        preloader->setDelegate(nullptr);
        preloader->removeFromParentAndCleanup(true);
        preloader->release();
        preloader = nullptr;
        UITestScene::step(2);
    }

    // Frames until the delegate heard the end (or about maxSeconds passed).
    bool runToEnd(double maxSeconds = 30)
    {
        return runUntil([this] { return reports > 0; }, maxSeconds);
    }

    template <class Pred>
    bool runUntil(Pred done, double maxSeconds = 30)
    {
        for (int i = 0; i < maxSeconds * 500 && !done(); ++i) {
            UITestScene::step(1);
            usleep(2000);
        }
        return done();
    }

    void onGamePreloadComplete(bool result) override
    {
        ++reports;
        lastOk = result;
    }

    std::string cachedVersion() const
    {
        return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("cacheVersionKey", "");
    }

    static void write(const std::string& path, const std::string& content)
    {
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0700);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool exists(const std::string& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }

    std::string root, bundle, writable, cache, release, siteDir;
    std::unique_ptr<UpdateSite> site;
    std::unique_ptr<UITestScene> scene;
    VersionCheckStub versionCheck;
    GamePreloader* preloader = nullptr;
    int reports = 0;
    bool lastOk = false;
    bool ok = false;
};

} // namespace kavtest

#endif
