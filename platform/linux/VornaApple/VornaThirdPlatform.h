// The channel bridge: the only way the game reaches the store channel's login, payment and
// user centre. Texts are NUL-terminated UTF-8 (null counts as empty); results come back to
// the player state.
#ifndef KAV_VORNATHIRDPLATFORM_H
#define KAV_VORNATHIRDPLATFORM_H

class VornaThirdPlatform {
public:
    // Starts the account SDK; its login follows (the login screen passes "卡维尔", "RXP417",
    // false).
    static void initQKLib(const char* gameName, const char* gameCode, bool landscape);
    // The chosen zone, as decimal text.
    static void set_zoneId(const char* zoneId);
    // The channel's login view.
    static void load(bool autoLogin);
    // A purchase: price in fen, count, diamonds per yuan, a text handed back to the server.
    static void pay(const char* productId, const char* productName, int price, int count, int exchangeRate,
                    const char* extra);
    static void showUserCenter();
};

#endif
