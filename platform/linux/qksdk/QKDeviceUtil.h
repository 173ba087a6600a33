// Device facts the account SDK sends to the maker's services, from what a desktop has.
#ifndef KAV_QKDEVICEUTIL_H
#define KAV_QKDEVICEUTIL_H

#include <string>

class QKDeviceUtil {
public:
    // The device id of the device identity (no advertising id on a desktop, so the same id).
    static std::string getUDID();
    static std::string getIDFA();
    // Not sent on current systems: always empty.
    static std::string getMacAddress();
    // The IPv4 address of the first running interface other than the loopback, dotted;
    // "0.0.0.0" when there is none.
    static std::string getIPAddress();
    // No cellular provider on a desktop.
    static std::string getCarrierName();
    // The machine's hardware type ("x86_64").
    static std::string getMachine();
    // A desktop label in place of the phone model's name: "Linux " and the hardware type.
    static std::string getMachineName();
};

#endif
