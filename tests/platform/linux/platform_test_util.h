#ifndef KAV_PLATFORM_TEST_UTIL_H
#define KAV_PLATFORM_TEST_UTIL_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "cocos2d.h"

// A private writable folder per test, with the log captured.
class PlatformTest : public ::testing::Test
{
public:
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
        char tmpl[] = "/tmp/kav_platform_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir + "/");
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        lines().clear();
        cocos2d::CCLogSetHook(&PlatformTest::capture);
    }
    void TearDown() override
    {
        cocos2d::CCLogSetHook(nullptr);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(0, system(cmd.c_str()));
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    static bool logHas(const std::string& text)
    {
        for (const std::string& l : lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> v;
        return v;
    }
    static void capture(const char* line) { lines().push_back(line); }

    std::string dir;
};

#endif
