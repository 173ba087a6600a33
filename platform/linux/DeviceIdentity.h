// Device identity: an id that stays the same on this machine for this user.
//
// The id lives in a key store file in the writable folder ("keystore/uuid", mode 0600 in a
// 0700 folder). When the store has none, it is made from the machine id (/etc/machine-id),
// turned into an id of this application (an HMAC of the machine id, so the machine id itself
// never leaves the machine) in UUID text form, or from random bytes when there is no machine
// id; then stored. A store that cannot be written leaves the id uncached (the same id is made
// again at the next start). Failures are logged, never returned as the id.
#ifndef KAV_DEVICE_IDENTITY_H
#define KAV_DEVICE_IDENTITY_H

#include <string>

namespace core {
// The device id; empty only when no id can be made at all.
std::string ios_uuid();
} // namespace core

class SvUDIDTools {
public:
    // The stored id, else a new one (stored when possible).
    static std::string UDID();
    // The stored id; empty when there is none (or it is not a plausible id).
    static std::string getUDIDFromKeyChain();
    // Writes the id to the store (replacing one); false when the store cannot be written.
    static bool settUDIDToKeyChain(const std::string& id);
    static bool removeUDIDFromKeyChain();

    // The id made from the machine id (empty without one), or from random bytes.
    static std::string machineUDID();
    static std::string randomUDID();
    // 16 bytes as upper-case UUID text (8-4-4-4-12).
    static std::string formatUUID(const unsigned char bytes[16]);

    static std::string keyStorePath();
    // Tests: where the machine id is read ("" restores the system's).
    static void setMachineIdPath(const std::string& path);
};

#endif
