/*
 * Forwards each of the game's channel calls to the shared QKLibrary one to one. Each C text is
 * first turned into a std::string, and the numbers and flags pass through unchanged.
 */
#include "VornaThirdPlatform.h"

#include "QKLibrary.h"

namespace {
std::string textOf(const char* text)
{
    // A null pointer becomes an empty string, because building a std::string from null is
    // undefined.
    return text ? text : "";
}
} // namespace

void VornaThirdPlatform::initQKLib(const char* gameName, const char* gameCode, bool landscape)
{
    QKLibrary::shared()->initLib(textOf(gameName), textOf(gameCode), landscape);
}

void VornaThirdPlatform::set_zoneId(const char* zoneId)
{
    QKLibrary::shared()->set_zoneId(textOf(zoneId));
}

void VornaThirdPlatform::load(bool autoLogin)
{
    QKLibrary::shared()->load(autoLogin);
}

void VornaThirdPlatform::pay(const char* productId, const char* productName, int price, int count,
                             int exchangeRate, const char* extra)
{
    QKLibrary::shared()->pay(textOf(productId), textOf(productName), price, count, exchangeRate, textOf(extra));
}

void VornaThirdPlatform::showUserCenter()
{
    QKLibrary::shared()->userCenterQKGame();
}
