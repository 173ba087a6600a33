/*
 * Tests INS_Texture2D wrappers. Ids are assigned in increasing order on successful creation only,
 * and wrappers of the same file share one cached texture. Lookup and removal go by id, and a
 * removed id is not handed out again. Pool pushes and pops bracket each creation, so explicit
 * retains decide how long the wrappers live.
 */
#include "CCAutoreleasePool.h"
#include "CCTextureCache.h"
#include "INS_Texture2D.h"

#include <gtest/gtest.h>

#include <string>

using zuz1000::INS_Texture2D;

namespace
{

TEST(INS_Texture2D, IdsLookupsAndRelease)
{
    const std::string path = std::string(KAV_TEST_FIXTURES) + "/battle/dot.png";
    cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
    cocos2d::CCPoolManager::sharedPoolManager()->push();

    // A missing file yields null instead of a wrapper.
    EXPECT_EQ(nullptr, INS_Texture2D::createINSTexture(std::string(KAV_TEST_FIXTURES) + "/battle/none.png"));
    INS_Texture2D* first = INS_Texture2D::createINSTexture(path);
    ASSERT_NE(nullptr, first);
    INS_Texture2D* second = INS_Texture2D::createINSTexture(path);
    ASSERT_NE(nullptr, second);
    // A failed load takes no id.
    EXPECT_EQ(first->getID() + 1, second->getID());
    EXPECT_EQ(first->getTexture2D(), second->getTexture2D());
    // Retained before the pop, otherwise the pool would free both wrappers.
    first->retain();
    second->retain();
    const unsigned long long idFirst = first->getID();
    const unsigned long long idSecond = second->getID();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();

    EXPECT_EQ(first, INS_Texture2D::getTextureByID(idFirst));
    // Id 0 and unknown ids find nothing, and removing them must have no effect.
    EXPECT_EQ(nullptr, INS_Texture2D::getTextureByID(0));
    INS_Texture2D::removeTextureByID(0);
    INS_Texture2D::removeTextureByID(987654321);

    // Confirms the cache holds the texture before the removal, so the null check that follows is
    // meaningful.
    ASSERT_NE(nullptr, cache->textureForKey(path.c_str()));
    INS_Texture2D::removeTextureByID(idFirst);
    EXPECT_EQ(nullptr, INS_Texture2D::getTextureByID(idFirst));
    EXPECT_EQ(second, INS_Texture2D::getTextureByID(idSecond));
    // Destroying a wrapper drops its texture from the cache; the other
    // wrapper keeps a valid texture through its own reference.
    EXPECT_EQ(nullptr, cache->textureForKey(path.c_str()));
    EXPECT_NE(nullptr, second->getTexture2D());
    INS_Texture2D::removeTextureByID(idSecond);
    EXPECT_EQ(nullptr, INS_Texture2D::getTextureByID(idSecond));

    // A fresh pool for the autoreleased third wrapper.
    cocos2d::CCPoolManager::sharedPoolManager()->push();
    INS_Texture2D* third = INS_Texture2D::createINSTexture(path);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(idSecond + 1, third->getID());  // never reused
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

}
