// Device id: from the key store, else made from the machine id (or random bytes) and stored.
#include "platform_test_util.h"

#include <sys/stat.h>

#include "DeviceIdentity.h"

namespace {

// TearDown clears the machine-id override before the base TearDown deletes the folder that the
// override points into.
class DeviceIdentityTest : public PlatformTest
{
protected:
    void TearDown() override
    {
        SvUDIDTools::setMachineIdPath("");
        PlatformTest::TearDown();
    }
    // Writes the given text as the machine id in the test folder and points SvUDIDTools at that
    // file.
    std::string writeMachineId(const std::string& text)
    {
        std::string path = dir + "/machine-id";
        std::ofstream(path) << text;
        SvUDIDTools::setMachineIdPath(path);
        return path;
    }
    // Accepts only 36 characters with dashes at 8, 13, 18 and 23 and uppercase hex elsewhere. For
    // example, a lowercase "a" anywhere fails the check.
    static bool isUuidText(const std::string& id)
    {
        if (id.size() != 36) return false;
        for (size_t i = 0; i < id.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            if (dash ? id[i] != '-' : !std::isxdigit((unsigned char)id[i]) || std::islower((unsigned char)id[i]))
                return false;
        }
        return true;
    }
};

TEST_F(DeviceIdentityTest, MadeFromTheMachineIdThenReadFromTheStore)
{
    writeMachineId("0123456789abcdef0123456789abcdef\n");
    const std::string id = core::ios_uuid();
    EXPECT_TRUE(isUuidText(id)) << id;
    // The id is derived from the machine id, not copied from it.
    EXPECT_EQ(std::string::npos, id.find("0123456789")); // not the machine id itself
    // machineUDID gives the same id from the same machine id, so the derivation is deterministic.
    EXPECT_EQ(id, SvUDIDTools::machineUDID());           // the same on every start

    struct stat st;
    ASSERT_EQ(0, stat(SvUDIDTools::keyStorePath().c_str(), &st));
    // The stored id is readable and writable by the owner only.
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ(id + "\n", readFile(SvUDIDTools::keyStorePath()));

    // Another machine id does not matter once the store holds one.
    writeMachineId("fedcba9876543210fedcba9876543210");
    EXPECT_EQ(id, core::ios_uuid());
    // A new machine id would give a new derived id, but the stored one wins.
    EXPECT_NE(id, SvUDIDTools::machineUDID());
}

TEST_F(DeviceIdentityTest, WithoutAMachineIdARandomIdIsStored)
{
    writeMachineId("not an id");
    const std::string id = core::ios_uuid();
    EXPECT_TRUE(isUuidText(id)) << id;
    // Equal on the second call because the random id was stored, not made again.
    EXPECT_EQ(id, core::ios_uuid()); // stored
    EXPECT_TRUE(logHas("does not hold a machine id"));
}

TEST_F(DeviceIdentityTest, AStoreThatCannotBeWrittenStillGivesTheId)
{
    writeMachineId("0123456789abcdef0123456789abcdef");
    // A plain file named keystore stands where the store's folder belongs, so writing the id
    // fails.
    std::ofstream(dir + "/keystore") << "a file where the folder should be";
    const std::string id = core::ios_uuid();
    EXPECT_TRUE(isUuidText(id)) << id; // never an error text
    EXPECT_TRUE(logHas("Add KeyChain Item Error"));
    EXPECT_EQ("", SvUDIDTools::getUDIDFromKeyChain());
    // Nothing was stored, yet the same machine id gives the same id again.
    EXPECT_EQ(id, core::ios_uuid()); // made again, the same
}

TEST_F(DeviceIdentityTest, AStoredTextThatIsNoIdIsReplaced)
{
    writeMachineId("0123456789abcdef0123456789abcdef");
    // Stores text that is not a UUID. The getter then reports it as empty, and ios_uuid falls back
    // to the machine-derived id.
    ASSERT_TRUE(SvUDIDTools::settUDIDToKeyChain("if_nametoindex failure"));
    EXPECT_EQ("", SvUDIDTools::getUDIDFromKeyChain());
    EXPECT_EQ(SvUDIDTools::machineUDID(), core::ios_uuid());
    EXPECT_TRUE(SvUDIDTools::removeUDIDFromKeyChain());
    // The second remove returns false because nothing is left in the store.
    EXPECT_FALSE(SvUDIDTools::removeUDIDFromKeyChain());
}

} // namespace
