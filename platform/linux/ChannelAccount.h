// The eleven values of a store channel's login, in the order the player state takes them
// (keys of the login dictionary: "devid", "account", "pt_id", "accid", "mac", "action",
// "mobile", "token", "device_type", "imei", "ip").
#ifndef KAV_CHANNELACCOUNT_H
#define KAV_CHANNELACCOUNT_H

#include <string>

struct ChannelAccount {
    int devid = 0;
    std::string account;
    int pt_id = 0;
    int accid = 0;
    std::string mac;
    std::string action;
    int mobile = 0;
    std::string token;
    std::string device_type;
    std::string imei;
    std::string ip;
};

#endif
