/*
 * Gives each test its own new folder under /tmp as the cocos2d writable path, a fresh shared
 * user-defaults object and a captured log, then undoes them in TearDown. Fixtures that derive from
 * it call PlatformTest::SetUp first and PlatformTest::TearDown last, so that dir and log exist for
 * the whole test body.
 */
#ifndef KAV_PLATFORM_TEST_UTIL_H
#define KAV_PLATFORM_TEST_UTIL_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "cocos2d.h"
#include "log_capture.h"

// A private writable folder per test, with the log captured.
class PlatformTest : public ::testing::Test
{
public:
    // Reads the whole file as bytes, so line endings and any trailing newline come back as
    // written. A missing file yields an empty string, not an error.
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, which is why the template is a writable array and
        // not a literal.
        char tmpl[] = "/tmp/kav_platform_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        // The trailing slash is needed because callers append file names directly to the writable
        // path.
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir + "/");
        // Purging drops the cached defaults so the next sharedUserDefault() loads from the new
        // folder and no settings leak in from the previous test.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        log.reset(new kavtest::LogCapture());
    }
    void TearDown() override
    {
        log.reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(0, system(cmd.c_str()));
        // Pops the autorelease pool so objects made with create() during the test are released
        // before the next test.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    static bool logHas(const std::string& text) { return kavtest::LogCapture::countContaining(text) > 0; }
    std::unique_ptr<kavtest::LogCapture> log;

    std::string dir;
};

#endif
