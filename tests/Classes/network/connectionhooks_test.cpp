// What the connection reads of the player state when nothing else is installed.
#include <gtest/gtest.h>

#include "ConnectionHooks.h"
#include "MainCharacter.h"

namespace {

TEST(ConnectionHooks, UnsetOperationsReadThePlayerState)
{
    // Assigning a default-constructed ConnectionHooks drops any installed operations, so every
    // read below falls back to the MainCharacter singleton.
    ConnectionHooks::get() = ConnectionHooks();
    MainCharacter* player = MainCharacter::instance();
    player->setDeviceId("dev-9");
    player->setPassword("pw");
    player->setUserName("name");
    player->setAccount("acc");
    player->setAccid(-3);
    player->setToken("tok");
    player->setZoneId(12);
    const LoginIdentity id = ConnectionHooks::identity();
    EXPECT_EQ(id.deviceId, "dev-9");
    EXPECT_EQ(id.password, "pw");
    EXPECT_EQ(id.userName, "name");
    EXPECT_EQ(id.account, "acc");
    EXPECT_EQ(id.accid, -3);
    EXPECT_EQ(id.token, "tok");
    EXPECT_EQ(id.zone, 12);

    ConnectionHooks::userStatus(1);
    // Writing status 1 through the hook stores USER_STATUS_BUSY on the player, and reading through
    // the hook gives 1 back.
    EXPECT_EQ(player->getUserStatus(), USER_STATUS_BUSY);
    EXPECT_EQ(ConnectionHooks::userStatus(), 1);
    // The player's status and pay result are set back to 0 so that later tests start from that
    // state.
    ConnectionHooks::userStatus(0);
    player->setPayResult(1);
    EXPECT_EQ(ConnectionHooks::payResult(), 1);
    player->setPayResult(0);

    // An installed operation wins.
    ConnectionHooks::get().getPayResult = [] { return 7; };
    EXPECT_EQ(ConnectionHooks::payResult(), 7);
    // The defaults are reinstalled so that no later test sees the stubbed pay result of 7.
    ConnectionHooks::get() = ConnectionHooks();
}

} // namespace
