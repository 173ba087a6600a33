/*
 * Answers the account SDK's device questions from what a Linux desktop offers. The ids come from
 * the device identity and the address from the interface list. The hardware type comes from uname,
 * and the carrier and MAC are fixed answers.
 */
#include "QKDeviceUtil.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include "DeviceIdentity.h"

std::string QKDeviceUtil::getUDID()
{
    return core::ios_uuid();
}

std::string QKDeviceUtil::getIDFA()
{
    return core::ios_uuid();
}

std::string QKDeviceUtil::getMacAddress()
{
    return "";
}

std::string QKDeviceUtil::getIPAddress()
{
    std::string address = "0.0.0.0";
    struct ifaddrs* list = nullptr;
    // When getifaddrs fails nothing was allocated, so this early return needs no freeifaddrs.
    if (getifaddrs(&list) != 0)
        return address;
    for (struct ifaddrs* a = list; a; a = a->ifa_next) {
        // Entries with no address and non-IPv4 families are skipped, because only an AF_INET
        // address can be read as sockaddr_in below.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {0};
        const struct sockaddr_in* in = reinterpret_cast<const struct sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
            address = text;
            // The list order decides: the first interface that is up, not loopback and has IPv4
            // wins.
            break;
        }
    }
    // Every path after a successful getifaddrs reaches this, found or not, so the list is freed
    // exactly once.
    freeifaddrs(list);
    return address;
}

std::string QKDeviceUtil::getCarrierName()
{
    return "WiFi";
}

std::string QKDeviceUtil::getMachine()
{
    struct utsname name;
    if (uname(&name) != 0)
        return "";
    return name.machine;
}

std::string QKDeviceUtil::getMachineName()
{
    std::string machine = getMachine();
    // An empty hardware type (uname failed) gives just "Linux"; otherwise the result is, for
    // example, "Linux x86_64".
    return machine.empty() ? "Linux" : "Linux " + machine;
}
