// The mirror of the player's state: base record, bags and line-up, account,
// rules and first play. Written by the command handlers, read by the screens;
// main thread only.
#ifndef PLAYER_MAINCHARACTER_H
#define PLAYER_MAINCHARACTER_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Cards.h"
#include "PlayerBaseInfo.h"
#include "ChannelAccount.h"
#include "Singleton.h"
#include "message.pb.h"

enum USER_STATUS { USER_STATUS_NORMAL = 0, USER_STATUS_BUSY = 1 };

class Table_heroupgrate;

class MainCharacter : public Dod::Singleton<MainCharacter> {
public:
    typedef std::map<uint64_t, HeroCard> HeroBag;
    typedef std::map<uint64_t, ItemCard> ItemBag;
    typedef std::map<uint64_t, PropCard> PropBag;

    MainCharacter();
    ~MainCharacter() override;

    // ---- base record ----
    PlayerBaseInfo* getBaseInfo() { return &m_baseInfo; }
    PlayerBaseInfo* getPlayerBaseInfo() { return &m_baseInfo; }
    // The game entry's values; experience arrives in 32 bits.
    void modifyPlayerBaseInfo(uint64_t charid, uint32_t level, uint32_t exp, uint32_t money,
                              uint32_t gold, uint32_t unknown32, uint32_t strength,
                              uint32_t maxStrength, uint32_t elapse, uint32_t energy,
                              uint32_t maxEnergy, uint32_t energyElapse, uint8_t unknown8,
                              uint32_t exploit, uint32_t campID, const std::string& name);
    // Each setter posts "onUpdatePlayerInfo".
    void set_exp(uint64_t value);
    void set_level(uint32_t value);
    void set_money(uint32_t value);
    void set_gold(uint32_t value);
    void set_exploit(uint32_t value);
    void set_campID(uint32_t value);
    void set_str(uint32_t value);
    void set_energy(uint32_t value);
    bool checkStrFull() const;
    bool checkEnergyFull() const;
    // Stores when stamina will be full under "localnotication_2".
    void calStrFullTime();
    uint32_t getlevel() const { return m_baseInfo.level; }
    uint32_t getExploit() const { return m_baseInfo.exploit; }

    USER_STATUS getUserStatus() const { return m_userStatus; }
    // Busy (1) back to normal (0) shows a level-up that came meanwhile.
    void setUserStatus(USER_STATUS status);
    bool isLevelUpPending() const { return m_levelUpPending != 0; }

    int getCurrentVipLevel() const;
    void set_charge_info(const msg::vip_get_step& info);
    const msg::vip_get_step& getChargeInfo() const { return m_chargeInfo; }

    // ---- bags ----
    HeroBag& bagcards() { return m_heroBag; }
    ItemBag& item_bag() { return m_itemBag; }
    PropBag& prop_bag() { return m_propBag; }

    // Records of held cards; an id not held reads a shared empty record.
    const msg::heroinfo& get_card(uint64_t id) const;
    const msg::iteminfo& get_item(uint64_t id) const;
    const msg::iteminfo& get_prop(uint64_t id) const;
    HeroCard* get_cardData(uint64_t id);
    ItemCard* get_itemData(uint64_t id);
    PropCard* get_propData(uint64_t id);

    // Unworn equipment entries of a base id (entries, not their num).
    uint32_t get_item_num(uint32_t baseid) const;
    // num of the prop stack keyed by the base id; 0 when none.
    uint32_t get_prop_num(uint32_t baseid) const;
    uint32_t get_fuwen_num() const;
    uint32_t get_hero_num_by_baseid(uint32_t baseid) const;
    uint32_t get_hero_num_by_unionid(uint32_t unionid, uint64_t excluded) const;
    // Line-up heroes that belong to the item's slots and lack it; name gets
    // the last one's name.
    uint32_t getCanEquipHeroByItem(uint32_t itemBaseid, std::string& name) const;
    // A worn item (heroid set) counts as used.
    bool get_item_isused(const ItemCard* card) const;

    // Full bags from the server (the value of the hero list is kept as base
    // value 1).
    void set_bagcards(const msg::pack_hero& pack, uint16_t value);
    void set_bag_items(const msg::pack_item& pack, uint16_t value);
    void set_bag_props(const msg::pack_item& pack, uint16_t value);
    void add_card(const msg::heroinfo& info, int reason = 0);
    void add_item(const msg::iteminfo& info, int reason = 0);
    void add_prop(const msg::iteminfo& info, int reason = 0);
    void remove_card(uint64_t id, bool flag);
    void remove_card(const std::vector<uint64_t>& ids, int flag);
    void remove_item(const std::vector<uint64_t>& ids, int flag);
    void remove_prop(uint32_t baseid);
    void remove_prop(const std::vector<uint64_t>& ids, int flag);
    // The hero wears the item in a slot (replacing what the slot held).
    void set_item_to_hero(uint64_t heroId, uint64_t itemId, uint16_t slot);
    // The item leaves its former wearer.
    void romove_item_from_hero(uint64_t heroId, uint64_t itemId);

    // ---- line-up ----
    const std::vector<uint64_t>& battlecards() const { return m_battlecards; }
    void set_battlecards(const std::vector<uint64_t>& ids);
    void onBattleCardsChanged();
    bool is_battlecard(uint64_t id) const;
    std::vector<HeroCard*> getBattleCardsData();

    // ---- account ----
    // Starts the login with the chosen zone: through a login server from
    // phase 0, to the gateway from phase 2.
    void login();
    // The store channel's login result (the record the channel bridge delivers).
    typedef ChannelAccount ThirdPlatData;
    void addThirdPlatdata(int devid, const char* account, int pt_id, int accid, const char* mac,
                          const char* action, int mobile, const char* token, const char* device_type,
                          const char* imei, const char* ip);
    // The channel bridge's login result: stored, then "onLoginSDKResult".
    void onLoginPlatOK(int devid, const char* account, int pt_id, int accid, const char* mac,
                       const char* action, int mobile, const char* token, const char* device_type,
                       const char* imei, const char* ip);
    bool isLoginPlatOK() const { return m_loginPlatOK != 0; }
    // Remembers the channel account, id and token in the settings.
    void endLoginPlatform();
    const ThirdPlatData& getThirdPlatData() const { return m_thirdPlat; }
    void setAccount(const std::string& account) { m_thirdPlat.account = account; }
    void setAccid(int accid) { m_thirdPlat.accid = accid; }
    void setToken(const std::string& token) { m_thirdPlat.token = token; }

    // The settings "last_user_type" and "last_user_name"; the setters flush.
    int getLastUserType() const;
    void setLastUserType(int type);
    std::string getLastUserName() const;
    void setLastUserName(const std::string& name);

    // The game's own account, the device id and the chosen zone.
    const std::string& getUserName() const { return m_userName; }
    void setUserName(const std::string& name) { m_userName = name; }
    const std::string& getPassword() const { return m_password; }
    void setPassword(const std::string& password) { m_password = password; }
    // Both, also into the settings "userName" and "password" (flushed).
    void saveOwnAccount(const std::string& name, const std::string& password);
    const std::string& getDeviceId() const { return m_deviceId; }
    void setDeviceId(const std::string& id) { m_deviceId = id; }
    uint32_t getZoneId() const { return m_zoneId; }
    void setZoneId(uint32_t zone) { m_zoneId = zone; }

    // ---- rules ----
    bool canSaoDang() const;
    bool isShowLoginGift() const;
    bool isInUseMonthBag() const;
    bool isBoughtThisBag(uint32_t bagid) const;
    uint32_t getUsedLimitNumByItemID(uint32_t itemid) const;
    void setNewFuwenExchangeInfo(const msg::pack_pvp_exchange& info);
    // An id never stored is entered with 0.
    uint32_t getNewFuwenExchangeTime(uint32_t id);
    msg::shop_buy_limit& getShopBuyLimit() { return m_shopBuyLimit; }
    msg::month_consume& getMonthConsume() { return m_monthConsume; }

    // ---- first play ----
    // The prologue, once per run.
    void firstEnterGame();
    // Character creation.
    void firstEnterMainScene();
    // The tutorial battle with a borrowed hero, and its end.
    void firstEnterBattle();
    void firstExitBattle();
    enum { TUTORIAL_HERO = 100000000, TUTORIAL_HERO_BASE = 9003, TUTORIAL_BATTLE = 9999 };
    // The battle lives above the player state: the start-up installs how a
    // battle is started.
    typedef std::function<void(int battleId)> BattleStarter;
    static void setBattleStarter(BattleStarter starter);

    // ---- purchases ----
    // 1 while a purchase the client started is pending.
    int getPayResult() const { return m_payResult; }
    void setPayResult(int result) { m_payResult = result; }
    int getPayFinishFlag() const { return m_payFinishFlag; }
    void setPayFinishFlag(int flag) { m_payFinishFlag = flag; }
    // The store reported the end of a purchase.
    void onPayReturn()
    {
        m_payResult = 0;
        m_payFinishFlag = 0;
    }

    // ---- requests ----
    // Bag checksums (10035, 10050, 10052): CRC-32 of the bag serialized as a
    // pack in this-id order, 0 for an empty bag.
    void check_heroinfo_crc();
    void check_iteminfo_crc();
    void check_propinfo_crc();
    uint32_t heroBagCrc() const;
    uint32_t itemBagCrc() const;
    uint32_t propBagCrc() const;
    // Leader (10030) and line-up (10032): the line-up changes at once.
    void set_leadercard(uint64_t id);
    void change_battlemembers(const std::vector<uint64_t>& ids);
    void levelup_card(uint64_t heroId, const std::vector<uint64_t>& materials);
    void send_change_item(uint64_t heroId, uint64_t itemId);
    // Refused with the coin shortage dialog when the materials cost more
    // coins than held.
    void send_item_levelup(uint64_t itemId, const std::vector<uint64_t>& materials);
    void use_prop(uint32_t baseid, uint16_t count);
    // Whether the hero (kind 0) or equipment item (kinds 1, 2) may still be
    // upgraded: its level must stay below the player's.
    bool checkHeroOrEquipLevel(uint64_t id, int kind) const;

    // ---- upgrades ----
    // The level the hero reaches with added experience; 0 for a hero not held.
    uint32_t getHeroLevelupNum(uint64_t heroId, uint64_t added) const;
    // Appends the materials of a hero-upgrade row.
    static void getMaterialList(const Table_heroupgrate* row, std::vector<HeroUpgradeMaterial>& materials);
    // Appends the card or prop that serves the material, or 0.
    void getHeroUpgradeCard(HeroUpgradeMaterial& material, std::vector<uint64_t>& chosen) const;

    // ---- flags and holders that screens and handlers share ----
    uint8_t roleNotCreated = 0;     // set by a game entry without a character
    uint8_t prologueShown = 0;
    uint8_t stageResultSeen = 0;
    uint8_t campaignDataReceived = 0;
    uint32_t selectHeroId = 0;      // starting hero chosen at character creation
    uint64_t shownHeroId = 0;       // hero shown on the hero screen
    uint32_t starGiftState = 0;
    uint32_t drawCounters[10] = {};  // random-shop counter data, in command order
    // Server seconds of the last free use of the shop's 24-hour (coin) and 48-hour (diamond)
    // timed draws: the 64-bit values at words 3-4 and 6-7 of the counters; 0 before any.
    uint64_t dailyDrawTime() const { return drawCounters[2] | uint64_t(drawCounters[3]) << 32; }
    uint64_t twoDayDrawTime() const { return drawCounters[5] | uint64_t(drawCounters[6]) << 32; }
    uint8_t loginGiftState = 0;     // 0 at login, 1 claimed today, 2 the login gift screen shown
    uint32_t loginDays = 0;         // the login day the server last sent (10013)
    uint8_t monthBagFlag = 0;
    int32_t lastLostFubenID = 0;    // the stage last lost; the battle eases its retry

private:
    void postChanged();
    void setField(uint32_t PlayerBaseInfo::*field, uint32_t value);
    // The level-up popup: queued after a battle's result, or shown now when
    // a busy status ends.
    void openLevelUp(uint32_t level, bool now);

    ThirdPlatData m_thirdPlat;
    uint8_t m_loginPlatOK = 0;
    std::string m_userName;
    std::string m_password;
    std::string m_deviceId;
    uint32_t m_zoneId = 0;
    msg::shop_buy_limit m_shopBuyLimit;
    msg::month_consume m_monthConsume;
    std::map<uint32_t, uint32_t> m_fuwenExchange;
    int m_payResult = 0;
    int m_payFinishFlag = 0;
    USER_STATUS m_userStatus = USER_STATUS_NORMAL;
    uint8_t m_levelUpPending = 0;
    msg::vip_get_step m_chargeInfo;
    std::vector<uint64_t> m_battlecards;
    PlayerBaseInfo m_baseInfo;
    HeroBag m_heroBag;
    ItemBag m_itemBag;
    PropBag m_propBag;
};

#endif
