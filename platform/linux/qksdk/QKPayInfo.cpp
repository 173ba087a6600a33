/*
 * Turns a whole-fen amount into signed yuan text, so -5 gives "-0.05".
 */
#include "QKPayInfo.h"

#include <cstdio>

std::string QKPayInfo::yuanText(int64_t fen)
{
    // Negating in unsigned arithmetic lets INT64_MIN become its magnitude without signed overflow.
    uint64_t magnitude = fen < 0 ? 0 - static_cast<uint64_t>(fen) : static_cast<uint64_t>(fen);
    char text[40];
    snprintf(text, sizeof text, "%s%llu.%02llu", fen < 0 ? "-" : "",
             static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
    return text;
}
