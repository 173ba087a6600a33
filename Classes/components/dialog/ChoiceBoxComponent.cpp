/*
 * Runs one confirmation box for the kinds listed in rowOf. ask packs a kind, a 64-bit value, a
 * 32-bit count and a text into a parameter and shows the box as an alert. onShow takes the kind.
 * update then finds the kind's row, and the row's text method fills the title and detail and
 * reports whether the parameter holds what the action needs. A tap on OK hides the box and runs
 * the row's action only when that report was true and the parameter is still the one shown. Cancel
 * only hides, except for kinds 1 and 23.
 */
#include "ChoiceBoxComponent.h"

#include <cstdio>
#include <cstdlib>

#include "BGMManager.h"
#include "CardSelectComponentPara.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "DialogCmd.h"
#include "DialogSupport.h"
#include "FubenManager.h"
#include "GlobalFunc.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "SelectNotifyData.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_choisebox.h"
#include "boss.pb.h"
#include "corps.pb.h"

USING_NS_CC;

namespace {

const char* const kName = "ui_choisebox";
const int kReminderNoDiamonds = 1;
const int kReminderNoCoins = 26;
const int kSoundPopup = 6;

std::function<void()>& exitHandler()
{
    // One handler shared by every box and kept across openings; while it is empty, exitGame falls
    // back to exitKAVIRGame.
    static std::function<void()> s_handler;
    return s_handler;
}

template <class T>
void send(const T& cmd)
{
    // Sends the struct's own bytes, sizeof cmd of them, so T must be a plain command struct.
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void sendMessage(const google::protobuf::Message& message)
{
    CmdHandler::instance()->send_protomsg(message);
}

uint32_t diamonds()
{
    return MainCharacter::instance()->getBaseInfo()->getGold();
}

uint32_t coins()
{
    return MainCharacter::instance()->getBaseInfo()->getMoney();
}

void post(const char* name, CCObject* object = nullptr)
{
    CCNotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

void showScreen(const char* name)
{
    UIManager::sharedDirector()->show(name, 0, nullptr, true);
}

// The shop offer of kind 3 and the item it sells; false when either row is missing.
bool shopOffer(uint32_t offerId, const Table_shopsell*& offer, const Table_item*& item)
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    offer = tables->getTable_shopsell((int)offerId);
    item = offer != nullptr ? tables->getTable_item(offer->goodsId) : nullptr;
    return offer != nullptr && item != nullptr;
}

// The currency an offer is paid in: 2 diamonds, 1 coins.
const char* currencyName(int currency)
{
    switch (currency) {
    case 2: return "钻石";
    case 1: return "金币";
    default: return nullptr;
    }
}

// Kind 8: the refresh costs 20 or 200 diamonds; 0 for any other value.
uint32_t sunshineCost(uint32_t which)
{
    // Example: 1 gives 20, 2 gives 200, 3 gives 0; a cost of 0 makes okSunShineRefresh send
    // nothing.
    return which == 1 ? 20 : which == 2 ? 200 : 0;
}

} // namespace

// ---- the kinds: text and action, in kind order ----

struct ChoiceBoxComponent::KindRow {
    // The kind's text method: fills the texts and returns false when the parameter lacks what the
    // action needs.
    bool (ChoiceBoxComponent::*text)();
    // The kind's action, run only after its text method returned true.
    void (ChoiceBoxComponent::*ok)();
};

const ChoiceBoxComponent::KindRow* ChoiceBoxComponent::rowOf(int kind)
{
    typedef ChoiceBoxComponent C;
    static const KindRow kRows[KIND_COUNT] = {
        {&C::updateAddHero, &C::okAddHero},                             // 1
        {&C::updateBuyFubenTime, &C::okBuyFubenTime},                   // 2
        {&C::set_choiseShopbuyString, &C::shopBuyOk},                   // 3
        {&C::updateHeroLevelup, &C::OKHeroLevelup},                     // 4
        {&C::updatePvpRefreshUser, &C::OkPvpRefreshUser},               // 5
        {&C::updateHeroCardLevelUp, &C::okHeroCardLevelUp},             // 6
        {&C::updateHeroItemLevelUp, &C::okHeroItemLevelUp},             // 7
        {&C::updateSunShineRefresh, &C::okSunShineRefresh},             // 8
        {&C::updateOpenVip, &C::okOpenVip},                             // 9
        {&C::updatePVPAlliance, &C::okPvpAlliance},                     // 10
        {&C::updateSuperStone, &C::okSuperStone},                       // 11
        {&C::updateJoinAlliance, &C::okJoinAlliance},                   // 12
        {&C::updateAutoBattle, &C::okAutoBattle},                       // 13
        {&C::updateFreshFubenItem, &C::okFreshFubenItem},               // 14
        {&C::updatePVPExchange, &C::okPVPExchange},                     // 15
        {&C::updateConfimExitGameBox, &C::exitGame},                    // 16
        {&C::updateHigherQualitySelected, &C::okSelectHigherQuality},   // 17
        {&C::updateSignVipLevelUp, &C::okOpenVipLvup},                  // 18
        {&C::updateEatLunch, &C::okEatLunch},                           // 19
        {&C::updateFuWenTowerExchange, &C::okFuWenTowerExchange},       // 20
        {&C::updateAthleticExchange, &C::okAthleticExchange},           // 21
        {&C::updateShineExchange, &C::okShineExchange},                 // 22
        {&C::updateSDKSwitch, &C::exitGame},                            // 23
        {&C::updateFoxActiveRefresh, &C::okFoxActiveRefresh},           // 24
        {&C::updateBuyHeroCards, &C::okBuyHeroCards},                   // 25
        {&C::updateSelectHouse, &C::okSelectHouse},                     // 26
        {&C::updateAngleActiveCall, &C::okAngleActiveCall},             // 27
        {&C::updateMagicBoxActive, &C::okMagicBoxActive},               // 28
        {&C::updateInfo, &C::okCallBack},                               // 29
        {&C::updateArmyExchange, &C::okArmyExchange},                   // 30
        {&C::updateArmyExit, &C::okArmyExit},                           // 31
        {&C::updateBuyEnergyForBoss, &C::okBuyEnergyForBoss},           // 32
        {&C::updateHouseSpeed, &C::okHouseSpeed},                       // 33
        {&C::updateTurnplateAlert, &C::okStartTurnplate},               // 34
    };
    // Kind k sits at kRows[k − 1], e.g. kind 3 at kRows[2]; a kind outside 1..KIND_COUNT has no
    // row, so update leaves it not ready.
    return kind >= 1 && kind <= KIND_COUNT ? &kRows[kind - 1] : nullptr;
}

// ---- the box ----

ChoiceBoxComponent::~ChoiceBoxComponent()
{
    UI_choisebox::disposeUIAssets();
}

void ChoiceBoxComponent::ask(int kind, uint64_t value, uint32_t count, const std::string& text)
{
    // The box reads these four values back through getComponentParam.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(kind);
    para->setUInt64Param(value);
    para->setUInt32Param(count);
    para->setStringparam(text);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}

void ChoiceBoxComponent::setExitHandler(std::function<void()> handler)
{
    exitHandler() = std::move(handler);
}

void ChoiceBoxComponent::onCreationComplete()
{
    m_layout = UI_choisebox::create();
    addChild(m_layout);
}

void ChoiceBoxComponent::onShow()
{
    BGMManager::instance();
    BGMManager::playSoundOnce(kSoundPopup);
    if (UIComponentPara* para = getComponentParam())
        m_kind = para->getIntParam();
}

void ChoiceBoxComponent::update()
{
    if (m_layout == nullptr)
        return;
    // Captions return to OK/Cancel before each text method runs, so a kind that switches them,
    // such as kind 1, does not carry its captions into the next opening.
    changeButtonName(BUTTONNAME_OK_CANCEL);
    const KindRow* row = rowOf(m_kind);
    // Ready needs a row, a parameter and a true text method; the text method runs only when the
    // first two hold.
    m_ready = row != nullptr && getComponentParam() != nullptr && (this->*row->text)();
    if (!m_ready) {
        // Never the texts of an earlier opening over an action that will not run.
        setTexts("", "");
        CCLog("[ChoiceBoxComponent::update]kind %d without what it shows: nothing to confirm", m_kind);
    }
}

void ChoiceBoxComponent::changeButtonName(BUTTONNAME_TYPE type)
{
    static const char* const kCaptions[][2] = {{"是", "否"}, {"确定", "取消"}, {"添加", "继续"}};
    // Each type takes its caption pair at index type − 1; a type outside the named range leaves
    // the captions unchanged.
    if (m_layout == nullptr || type < BUTTONNAME_YES_NO || type > BUTTONNAME_ADD_CONTINUE)
        return;
    m_layout->getMc_ok()->getTxt_ok()->setString(kCaptions[type - 1][0]);
    m_layout->getMc_cancel()->getTxt_cancel()->setString(kCaptions[type - 1][1]);
}

void ChoiceBoxComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "mc_cancel") {
        // Kind 23 exits on either button; kind 1's cancel enters the stage given by the 64-bit
        // value, cut to 32 bits.
        if (m_ready && m_kind == 23)
            exitGame();
        if (m_ready && m_kind == 1)
            FubenManager::instance()->reqEnterFuben((uint32_t)getComponentParam()->getUInt64Param(), false, 0);
        UIManager::sharedDirector()->hide(kName);
    } else if (name == "mc_ok") {
        clickOkButton();
    }
}

void ChoiceBoxComponent::clickOkButton()
{
    // The record stays the screen's until the next opening replaces it.
    UIComponentPara* para = getComponentParam();
    if (para != nullptr)
        para->retain();
    // Kind and readiness are read before the hide, so the action matches what was shown.
    const int kind = m_kind;
    const bool ready = m_ready;
    UIManager::sharedDirector()->hide(kName);
    const KindRow* row = rowOf(kind);
    // The action runs only if getComponentParam still returns the retained record after the hide;
    // if another opening replaced it, the old answer is not run.
    if (ready && row != nullptr && para != nullptr && para == getComponentParam())
        (this->*row->ok)();
    if (para != nullptr)
        para->release();
}

void ChoiceBoxComponent::setTexts(const std::string& title, const std::string& detail)
{
    // Assumes the layout exists; update checks it before any text method runs.
    m_layout->getTxt_title()->setString(title);
    m_layout->getTxt_detail()->setString(detail);
}

bool ChoiceBoxComponent::setQuestion(const std::string& title)
{
    const std::string text = getComponentParam()->getStringParam();
    // An empty text leaves the kind not ready, so OK does nothing.
    if (text.empty())
        return false;
    setTexts(title, text);
    return true;
}

void ChoiceBoxComponent::callOkHandler()
{
    // Runs the handler bound to this parameter; kinds 27, 28 and 29 confirm through it.
    dialog::OkHandler::of(getComponentParam()).run();
}

void ChoiceBoxComponent::exitGame()
{
    if (exitHandler())
        exitHandler()();
    else
        exitKAVIRGame();
}

// ---- texts and actions ----

bool ChoiceBoxComponent::updateAddHero()
{
    setTexts("上阵数量增加", "新位置开放,是否前往添加英雄?");
    // Kind 1 switches to its own captions; update resets them at the next opening.
    changeButtonName(BUTTONNAME_ADD_CONTINUE);
    return true;
}

void ChoiceBoxComponent::okAddHero()
{
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllExcept("ui_mainbutton");
    showScreen("ui_playerInfo");
    ui->show("ui_mainUI", -100, nullptr, true);
    showScreen("ui_hero");
}

bool ChoiceBoxComponent::updateBuyFubenTime()
{
    // The count shown is the 32-bit parameter; the price in the text is fixed.
    setTexts("购买次数", "是否花费50钻石购买" + std::to_string(para()->getUInt32Param()) + "次挑战?");
    return true;
}

void ChoiceBoxComponent::okBuyFubenTime()
{
    FubenManager::instance()->reqBuyFubenTime(low());
}

bool ChoiceBoxComponent::set_choiseShopbuyString()
{
    // The title is set first; a missing row or an unknown currency returns false, and update then
    // blanks both texts.
    setTexts("商城购买", "");
    const Table_shopsell* offer = nullptr;
    const Table_item* item = nullptr;
    if (!shopOffer(low(), offer, item))
        return false;
    const char* currency = currencyName(offer->currency);
    if (currency == nullptr)
        return false;
    // The whole amount, as the purchase checks it.
    const unsigned long long total = (unsigned long long)(uint32_t)offer->price * (uint32_t)offer->count;
    m_layout->getTxt_detail()->setString("是否花费" + std::to_string(total) + currency + "购买 " + item->name + " " +
                                         std::to_string(offer->count) + "个");
    return true;
}

void ChoiceBoxComponent::shopBuyOk()
{
    const Table_shopsell* offer = nullptr;
    const Table_item* item = nullptr;
    if (!shopOffer(low(), offer, item))
        return;
    // Kept in 64 bits so price × count cannot wrap: price 50, count 3 gives 150, checked against
    // the offer's currency.
    const unsigned long long total = (unsigned long long)(uint32_t)offer->price * (uint32_t)offer->count;
    if (offer->currency == 2 && diamonds() < total) {
        ConnectionHooks::reminder(kReminderNoDiamonds);
        return;
    }
    if (offer->currency == 1 && coins() < total) {
        ConnectionHooks::reminder(kReminderNoCoins);
        return;
    }
    Cmd::stReqRandomBuyCard cmd = Cmd::makeCmd<Cmd::stReqRandomBuyCard>();
    // The request carries the offer id and a count of 1.
    cmd.offerId = low();
    cmd.count = 1;
    send(cmd);
}

bool ChoiceBoxComponent::updateHeroLevelup()
{
    setTexts("吞噬提醒", "是否继续吞噬高级卡牌?");
    return true;
}

void ChoiceBoxComponent::OKHeroLevelup()
{
    // The 64-bit value goes back to the card selection, wrapped in SelectNotifyData.
    post("onComfirmSelectCard", SelectNotifyData::create(para()->getUInt64Param()));
}

bool ChoiceBoxComponent::updatePvpRefreshUser()
{
    setTexts("强行刷新", "是否消耗强刷次数?");
    return true;
}

void ChoiceBoxComponent::OkPvpRefreshUser()
{
    Cmd::stReqPvpMatchUser cmd = Cmd::makeCmd<Cmd::stReqPvpMatchUser>();
    cmd.refresh = 1;
    send(cmd);
}

bool ChoiceBoxComponent::updateHeroCardLevelUp()
{
    // Kinds 6 and 7 need the parameter to be a CardSelectComponentPara, since their actions read
    // its target and selection.
    if (dynamic_cast<CardSelectComponentPara*>(para()) == nullptr)
        return false;
    setTexts("溢出警告", "卡牌等级不得高于角色,是否继续？");
    return true;
}

void ChoiceBoxComponent::okHeroCardLevelUp()
{
    if (CardSelectComponentPara* cards = dynamic_cast<CardSelectComponentPara*>(para()))
        MainCharacter::instance()->levelup_card(cards->targetId, cards->selectCardData);
}

bool ChoiceBoxComponent::updateHeroItemLevelUp()
{
    if (dynamic_cast<CardSelectComponentPara*>(para()) == nullptr)
        return false;
    setTexts("溢出警告", "装备等级不得高于角色,是否继续？");
    return true;
}

void ChoiceBoxComponent::okHeroItemLevelUp()
{
    if (CardSelectComponentPara* cards = dynamic_cast<CardSelectComponentPara*>(para()))
        MainCharacter::instance()->send_item_levelup(cards->targetId, cards->selectCardData);
}

bool ChoiceBoxComponent::updateSunShineRefresh()
{
    setTexts("刷新提醒", "是否花费" + std::to_string(sunshineCost(para()->getUInt32Param())) + "钻石刷新日曜马戏团？");
    return true;
}

void ChoiceBoxComponent::okSunShineRefresh()
{
    const uint32_t cost = sunshineCost(para()->getUInt32Param());
    // Values other than 1 and 2 send nothing; the diamonds are checked before sending.
    if (cost == 0)
        return;
    if (diamonds() < cost) {
        ConnectionHooks::reminder(kReminderNoDiamonds);
        return;
    }
    Cmd::stReqOpenSunShine cmd = Cmd::makeCmd<Cmd::stReqOpenSunShine>();
    // The same 32-bit value becomes the command's one-byte kind.
    cmd.kind = (uint8_t)para()->getUInt32Param();
    cmd.open = 1;
    send(cmd);
}

bool ChoiceBoxComponent::updateOpenVip()
{
    setTexts("购买限制", "VIP等级不足，是否查看更多VIP特权？");
    return true;
}

void ChoiceBoxComponent::okOpenVip()
{
    showScreen("ui_vip");
}

bool ChoiceBoxComponent::updatePVPAlliance()
{
    return setQuestion("阵营选择");
}

void ChoiceBoxComponent::okPvpAlliance()
{
    Cmd::stReqWarChooseCamp cmd = Cmd::makeCmd<Cmd::stReqWarChooseCamp>();
    // The camp is the 64-bit value cut to one byte.
    cmd.camp = (uint8_t)para()->getUInt64Param();
    send(cmd);
}

bool ChoiceBoxComponent::updateSuperStone()
{
    const Table_item* item = ItemManager::getbase(low());
    if (item == nullptr)
        return false;
    setTexts("万能石", "是否将万能石变换为" + item->name);
    return true;
}

void ChoiceBoxComponent::okSuperStone()
{
    // The string parameter is parsed with atoi, so text that is not a number gives 0; low() is cut
    // to 16 bits.
    MainCharacter::instance()->use_prop((uint32_t)std::atoi(para()->getStringParam().c_str()), (uint16_t)low());
    UIManager::sharedDirector()->hide("ui_superstone");
}

bool ChoiceBoxComponent::updateJoinAlliance()
{
    setTexts("阵营战", "遭遇一名敌对阵营玩家，是否和他决斗");
    return true;
}

void ChoiceBoxComponent::okJoinAlliance()
{
    UIManager::sharedDirector()->hide("ui_pvpAllianceBattle");
    send(Cmd::makeCmd<Cmd::stReqWarMatchUser>());
}

bool ChoiceBoxComponent::updateAutoBattle()
{
    setTexts("最优站位", "是否花10钻查看最优站位");
    return true;
}

void ChoiceBoxComponent::okAutoBattle()
{
    // Only the 10-diamond balance is checked here; nothing is deducted before the notification.
    if (diamonds() >= 10)
        post("onConfirmAutoBattle");
    else
        ConnectionHooks::reminder(kReminderNoDiamonds);
}

bool ChoiceBoxComponent::updateFreshFubenItem()
{
    setTexts("副本选择", "本地不产出您所选的装备,是否继续");
    return true;
}

void ChoiceBoxComponent::okFreshFubenItem()
{
    FubenManager::instance()->reqEnterFuben(low(), false, 0);
}

bool ChoiceBoxComponent::updatePVPExchange()
{
    return setQuestion("确认兑换");
}

void ChoiceBoxComponent::okPVPExchange()
{
    Cmd::stReqPvpExchange cmd = Cmd::makeCmd<Cmd::stReqPvpExchange>();
    cmd.entry = low();
    send(cmd);
}

bool ChoiceBoxComponent::updateConfimExitGameBox()
{
    setTexts("退出游戏", "是否确定退出游戏？");
    return true;
}

bool ChoiceBoxComponent::updateHigherQualitySelected()
{
    setTexts("溢出警告", "吞噬更高品质的附文,是否继续？");
    return true;
}

void ChoiceBoxComponent::okSelectHigherQuality()
{
    post("onComfirmSelectFuWen", SelectNotifyData::create(para()->getUInt64Param()));
}

bool ChoiceBoxComponent::updateSignVipLevelUp()
{
    char detail[128];
    // snprintf cuts the text to at most 127 bytes.
    std::snprintf(detail, sizeof detail, "VIP%d级即可得，是否充值？", (int)low());
    setTexts("升级VIP等级", detail);
    changeButtonName(BUTTONNAME_OK_CANCEL);
    return true;
}

void ChoiceBoxComponent::okOpenVipLvup()
{
    UIManager::sharedDirector()->hide("ui_dailysignin");
    showScreen("ui_charge");
}

bool ChoiceBoxComponent::updateEatLunch()
{
    setTexts("溢出提醒", "体力即将溢出，是否继续");
    return true;
}

void ChoiceBoxComponent::okEatLunch()
{
    send(Cmd::makeCmd<Cmd::stReqCharge>());
}

bool ChoiceBoxComponent::updateFuWenTowerExchange()
{
    return setQuestion("确认兑换");
}

void ChoiceBoxComponent::okFuWenTowerExchange()
{
    Cmd::stNewFuwenExchangeCmd cmd = Cmd::makeCmd<Cmd::stNewFuwenExchangeCmd>();
    cmd.entry = low();
    send(cmd);
}

bool ChoiceBoxComponent::updateAthleticExchange()
{
    return setQuestion("确认兑换");
}

void ChoiceBoxComponent::okAthleticExchange()
{
    Cmd::stClickExchange cmd = Cmd::makeCmd<Cmd::stClickExchange>();
    // Unlike the other exchanges, this one sends the full 64-bit value.
    cmd.entry = para()->getUInt64Param();
    send(cmd);
}

bool ChoiceBoxComponent::updateShineExchange()
{
    // The shop's question may be empty (a good without a known currency or name): the box
    // still confirms the exchange.
    setTexts("确认兑换", getComponentParam()->getStringParam());
    return true;
}

void ChoiceBoxComponent::okShineExchange()
{
    Cmd::stReqBuySunShineItem cmd = Cmd::makeCmd<Cmd::stReqBuySunShineItem>();
    // A true bool parameter picks kind 2, otherwise kind 1.
    cmd.kind = para()->getBoolParam() ? 2 : 1;
    cmd.value = para()->getUInt32Param();
    cmd.entry = low();
    send(cmd);
}

bool ChoiceBoxComponent::updateSDKSwitch()
{
    // Kind 23 runs exitGame from OK and from cancel alike.
    setTexts("注销", "请重新登陆游戏");
    return true;
}

bool ChoiceBoxComponent::updateFoxActiveRefresh()
{
    return setQuestion("确认刷新");
}

void ChoiceBoxComponent::okFoxActiveRefresh()
{
    Cmd::stReqBaoZiPuOpen cmd = Cmd::makeCmd<Cmd::stReqBaoZiPuOpen>();
    cmd.open = 1;
    // The 64-bit value becomes a one-byte refresh flag.
    cmd.refresh = (uint8_t)para()->getUInt64Param();
    send(cmd);
}

bool ChoiceBoxComponent::updateBuyHeroCards()
{
    return setQuestion("钻石抽卡");
}

void ChoiceBoxComponent::okBuyHeroCards()
{
    Cmd::stReqRandomBuyHero cmd = Cmd::makeCmd<Cmd::stReqRandomBuyHero>();
    // Kind from the 32-bit value and count from the 64-bit value, each cut to 16 bits.
    cmd.kind = (uint16_t)para()->getUInt32Param();
    cmd.count = (uint16_t)para()->getUInt64Param();
    send(cmd);
}

bool ChoiceBoxComponent::updateSelectHouse()
{
    setTexts("选择房屋", "是否选择这间房屋作为军团居住地");
    return true;
}

void ChoiceBoxComponent::okSelectHouse()
{
    corps::ReqChooseHouse message;
    // Corps id from the 64-bit value, house position from the 32-bit value.
    message.set_corpsid(para()->getUInt64Param());
    message.set_pos(para()->getUInt32Param());
    sendMessage(message);
}

bool ChoiceBoxComponent::updateAngleActiveCall()
{
    return setQuestion("确定召唤");
}

void ChoiceBoxComponent::okAngleActiveCall()
{
    const uint32_t cost = para()->getUInt32Param();
    if (diamonds() < cost) {
        ConnectionHooks::reminder(kReminderNoDiamonds);
        return;
    }
    // The cost leaves the local balance before the handler runs; with too few diamonds neither
    // happens.
    MainCharacter::instance()->set_gold(diamonds() - cost);
    callOkHandler();
}

bool ChoiceBoxComponent::updateMagicBoxActive()
{
    return setQuestion("确定抽取");
}

void ChoiceBoxComponent::okMagicBoxActive()
{
    callOkHandler();
}

bool ChoiceBoxComponent::updateInfo()
{
    const std::vector<std::string> pieces = dialog::textPieces(para()->getStringParam());
    // Exactly two pieces, title then detail; any other count leaves the kind not ready.
    if (pieces.size() != 2)
        return false;
    setTexts(pieces[0], pieces[1]);
    return true;
}

void ChoiceBoxComponent::okCallBack()
{
    callOkHandler();
}

bool ChoiceBoxComponent::updateArmyExchange()
{
    return setQuestion("确认兑换");
}

void ChoiceBoxComponent::okArmyExchange()
{
    corps::ReqGetCorpsGood message;
    message.set_id(low());
    sendMessage(message);
}

bool ChoiceBoxComponent::updateArmyExit()
{
    return setQuestion("取消申请");
}

void ChoiceBoxComponent::okArmyExit()
{
    corps::ReqJoinCorps message;
    // Corps id from the 64-bit value, request type from the 32-bit value.
    message.set_id(para()->getUInt64Param());
    message.set_type(para()->getUInt32Param());
    sendMessage(message);
}

bool ChoiceBoxComponent::updateBuyEnergyForBoss()
{
    char detail[128];
    std::snprintf(detail, sizeof detail, "是否花费%u钻回满能量", para()->getUInt32Param());
    setTexts("购买能量", detail);
    return true;
}

void ChoiceBoxComponent::okBuyEnergyForBoss()
{
    boss::ReqSpeedUpOrBuy message;
    // Type 1 of the boss request; the diamond amount is shown but not checked here.
    message.set_type(1);
    sendMessage(message);
}

bool ChoiceBoxComponent::updateHouseSpeed()
{
    // A nonzero 32-bit value picks the first title, zero the second.
    return setQuestion(para()->getUInt32Param() != 0 ? "加速" : "协助加速");
}

void ChoiceBoxComponent::okHouseSpeed()
{
    corps::ReqHouseSpeedup message;
    message.set_charid(low());
    // Target from low(), speed-up type from the 32-bit value.
    message.set_type(para()->getUInt32Param());
    sendMessage(message);
}

bool ChoiceBoxComponent::updateTurnplateAlert()
{
    setTexts("抽奖", "是否开始抽奖？");
    changeButtonName(BUTTONNAME_OK_CANCEL);
    return true;
}

void ChoiceBoxComponent::okStartTurnplate()
{
    // Only posts the notification; no request is sent from here.
    post("onStartRollTurnplate");
}
