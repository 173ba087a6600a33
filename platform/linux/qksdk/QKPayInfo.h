// The payment order under way: what the game asked for and the order id the order service
// gave it.
#ifndef KAV_QKPAYINFO_H
#define KAV_QKPAYINFO_H

#include <cstdint>
#include <string>

#include "Singleton.h"

// getInstance(); destroyInstance() starts over (tests).
class QKPayInfo : public Dod::Singleton<QKPayInfo> {
public:

    std::string orderId;
    std::string productId;
    std::string productName;
    std::string extra;
    int productPrice = 0; // fen
    int count = 0;
    int exchangeRate = 0;

    // Price x count in fen, without overflow.
    int64_t amountFen() const { return static_cast<int64_t>(productPrice) * count; }
    // An amount in fen as yuan with two decimals ("0.99", "1000.00", "-0.05"), computed
    // from the whole fen so no rounding can creep in.
    static std::string yuanText(int64_t fen);
};

#endif
