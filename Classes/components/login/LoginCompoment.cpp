/*
 * Runs the login screen: the logo effect, the version, the zone, the account and the login itself.
 * Showing the screen schedules the channel library's start one second later. The channel's result
 * arrives as the onLoginSDKResult notification, which enables the screen and redraws it. update
 * and login both take the zone from checkedZone, which can replace a configured zone that this
 * version may not enter. login checks the platform login, the token, the zone and maintenance,
 * loads the tables once, fills the character, connects through the third platform and saves the
 * zone to the recent list.
 */
#include "LoginCompoment.h"

#include <algorithm>

#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "EffectNodes.h"
#include "FubenManager.h"
#include "GlobleSession.h"
#include "GuideManager.h"
#include "INS_UIWidgets.h"
#include "LoginZones.h"
#include "LuaMsgTransferManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "ScrollMessageManager.h"
#include "SystemUtil.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_login.h"
#include "VornaThirdPlatform.h"
#include "gameconfig.h"
#include "message.pb.h"

USING_NS_CC;

const char* const LoginCompoment::kNoZone = "选择分区";
const char* const LoginCompoment::kNoAccount = "请输入账号";

namespace {

const char* const kName = "ui_login";
const char* const kLogoFile = "ccb/newdenglu_2.ccbi";

} // namespace

// The channel hooks live in a function-local static. Any hook left empty is filled with its
// platform default on every call, so a replaced hook stays until resetChannel; after that, the
// next call restores all three defaults.
LoginCompoment::Channel& LoginCompoment::channel()
{
    static Channel s_channel;
    if (!s_channel.initQKLib)
        s_channel.initQKLib = &VornaThirdPlatform::initQKLib;
    if (!s_channel.load)
        s_channel.load = &VornaThirdPlatform::load;
    if (!s_channel.setZoneId)
        s_channel.setZoneId = &VornaThirdPlatform::set_zoneId;
    return s_channel;
}

void LoginCompoment::resetChannel()
{
    channel() = Channel();
}

LoginCompoment::LoginCompoment()
{
    // The observer stays registered for the component's whole life; the destructor removes every
    // observer entry for this object.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(LoginCompoment::onLoginSDKResult), "onLoginSDKResult", nullptr);
}

LoginCompoment::~LoginCompoment()
{
    UI_login::disposeUIAssets();
    m_layout = nullptr;
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void LoginCompoment::onCreationComplete()
{
    m_layout = UI_login::create();
    addChild(m_layout);
    // mc_back goes to z-order -2, behind the other children; the login button stays hidden until
    // the channel result arrives.
    if (m_layout->getMc_back() != nullptr)
        m_layout->reorderChild(m_layout->getMc_back(), -2);
    if (m_layout->getMc_loginbar() != nullptr)
        m_layout->getMc_loginbar()->setVisible(false);
    addEffect();
    if (m_layout->getMc_login() != nullptr)
        m_layout->getMc_login()->setVisible(false);
    // A touch on the bare background is no touch of the layout.
    m_layout->setTouchable(false);
    BGMManager::instance()->playBackgroundMusicInScence(1);
}

void LoginCompoment::addEffect()
{
    SoulLevelUp* logo = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(kLogoFile);
    if (logo == nullptr) {
        CCLog("[LoginCompoment::addEffect]no logo effect from %s", kLogoFile);
        return;
    }
    if (CCNode* anchor = m_layout->getMc_gravityPoint())
        logo->setPosition(anchor->getPosition());
    // The logo stays when a timeline ends.
    logo->autoRemove = false;
    m_layout->addChild(logo);
    m_effect = logo;
}

void LoginCompoment::onShow()
{
    scheduleOnce(schedule_selector(LoginCompoment::loadVornaThirdPlatform), 1.0f);
}

void LoginCompoment::loadVornaThirdPlatform(float)
{
    // The one-shot is unscheduled explicitly, and the session marks the channel login active
    // before the channel starts.
    unschedule(schedule_selector(LoginCompoment::loadVornaThirdPlatform));
    GlobleSession::instance()->isChannelLoginActive = true;
    channel().initQKLib("卡维尔", "RXP417", false);
}

void LoginCompoment::onLoginSDKResult(CCObject*)
{
    GlobleSession* session = GlobleSession::instance();
    // Clearing loginDataLoaded makes the next login load its tables again; the login button then
    // appears, touches reach the layout, and update redraws the zone and account.
    session->loginDataLoaded = false;
    session->isChannelLoginActive = false;
    MainCharacter::instance()->endLoginPlatform();
    if (m_layout != nullptr) {
        if (m_layout->getMc_login() != nullptr)
            m_layout->getMc_login()->setVisible(true);
        m_layout->setTouchable(true);
    }
    update();
}

void LoginCompoment::setVersionInfo()
{
    if (m_layout != nullptr)
        setText(m_layout->getTxt_copyright(), "版本号:  " + gameconfig::instance()->getShowVersionlId());
}

unsigned LoginCompoment::checkedZone(bool& fellBack)
{
    // The configured zone is kept only if it is nonzero and allowed. Otherwise fellBack is set,
    // and the first allowed zone, if nonzero, becomes the configured zone. For example, configured
    // 5 with allowed {3, 7} returns 3; an empty list returns 0.
    fellBack = false;
    const int zone = gameconfig::instance()->getzone();
    const std::vector<unsigned> allowed = loginzones::allowedZones();
    if (zone != 0 && std::find(allowed.begin(), allowed.end(), static_cast<unsigned>(zone)) != allowed.end())
        return static_cast<unsigned>(zone);
    fellBack = true;
    if (!allowed.empty() && allowed.front() != 0) {
        gameconfig::instance()->setzone(allowed.front());
        return allowed.front();
    }
    return 0;
}

void LoginCompoment::update()
{
    setVersionInfo();
    CmdHandler::instance()->setLoginMode(CmdHandler::LOGIN_ACCOUNT);

    bool fellBack = false;
    unsigned zone = checkedZone(fellBack);
    zuz1000::INS_Label* area = m_layout != nullptr && m_layout->getMc_zone() != nullptr
                                   ? m_layout->getMc_zone()->getTxt_area()
                                   : nullptr;
    // Only a configured, allowed zone is named on the label and passed to the channel; the name is
    // shown only when the zone list has that zone.
    if (!fellBack) {
        const auto& zones = config::zonelist().zone;
        auto it = zones.find(config::var(zone));
        if (it != zones.end())
            setText(area, it->second.disc.getString() + " " + it->second.name.getString());
        channel().setZoneId(std::to_string(zone).c_str());
    } else {
        // A zone chosen just now shows from the next redraw on.
        setText(area, kNoZone);
        zone = 0;
    }

    // A missing account shows kNoAccount; a longer one is cut to a whole-character UTF-8 prefix of
    // at most kAccountBytes.
    std::string account = CCUserDefault::sharedUserDefault()->getStringForKey("account");
    if (account.empty())
        account = kNoAccount;
    else if (account.size() > kAccountBytes)
        account.resize(Dod::SystemUtil::utf8Prefix(account, kAccountBytes));
    if (m_layout != nullptr && m_layout->getMc_name() != nullptr)
        setText(m_layout->getMc_name()->getTxt_id(), account);

    // The character gets zone 0 whenever the fallback was taken.
    MainCharacter::instance()->setZoneId(zone);
}

void LoginCompoment::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    // The scripts' test hook: answered by the scripts when they define these functions.
    msg::camp_match_user probe;
    probe.set_playername("778800");
    LuaMsgTransferManager::sendProtoMsgToLua(probe);
    LuaMsgTransferManager::callLuaGlobalFunction("functionTestParam", "**************");
    LuaMsgTransferManager::callLuaGlobalFunction("functest");

    const std::string name = sprite->getUIName();
    if (name == "mc_zone")
        UIManager::sharedDirector()->show("ui_login_server", 10001, nullptr, true);
    else if (name == "mc_name")
        enterLoginView();
    else if (name == "mc_login")
        login();
}

void LoginCompoment::enterLoginView()
{
    GlobleSession::instance()->isChannelLoginActive = true;
    channel().load(true);
}

void LoginCompoment::login()
{
    MainCharacter* me = MainCharacter::instance();
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    // Without a platform login or a saved account, the login turns into opening the channel's
    // login view.
    if (!me->isLoginPlatOK() || settings->getStringForKey("account").empty()) {
        enterLoginView();
        return;
    }
    const std::string account = settings->getStringForKey("account");
    const int accid = settings->getIntegerForKey("accid", 0);
    const std::string token = settings->getStringForKey("token");
    // The token is a credential: only whether there is one goes to the log.
    CCLog("login info:account=%s, accid=%d, token=%s", account.c_str(), accid, token.empty() ? "(none)" : "(set)");
    if (token.empty()) {
        ScrollMessageManager::sharedDirector()->showReminder(78);
        return;
    }

    // The zone checked here is the zone the login sends.
    bool fellBack = false;
    const unsigned zone = checkedZone(fellBack);
    // Zero means no zone is allowed at all; a zone flagged maintain shows its status text in a
    // message box instead of logging in.
    if (zone == 0) {
        CCLog("[LoginCompoment::login]no zone this version may enter");
        ScrollMessageManager::sharedDirector()->showReminder(86);
        return;
    }
    const auto& zones = config::zonelist().zone;
    auto it = zones.find(config::var(zone));
    if (it != zones.end() && it->second.flag.getString() == "maintain") {
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam(it->second.statusDisc.getString());
        UIManager::sharedDirector()->show("ui_messagebox", 1000, para, false);
        return;
    }

    // The tables load before the character is filled and the connection starts.
    loadLoginData();

    me->setAccount(account);
    me->setAccid(accid);
    me->setToken(token);
    me->setZoneId(zone);
    CmdHandler::instance()->setLoginMode(CmdHandler::LOGIN_ACCOUNT);
    CmdHandler::instance()->thirdPlatConnect();
    saveLoginZone(static_cast<int>(zone));
    // After a fallback the screen is redrawn, so the label names the zone just saved in the
    // configuration.
    if (fellBack)
        update();
}

void LoginCompoment::loadLoginData()
{
    GlobleSession* session = GlobleSession::instance();
    // The tables load once, until onLoginSDKResult clears the flag.
    if (session->loginDataLoaded)
        return;
    CCLog("[LoginCompoment::login]loading the tables");
    Table_Manager::sharedDirector()->loadTxt("settings");
    FubenManager::instance()->loadData();
    GuideManager::instance()->loadTable();
    // The list is appended to, and the table does not change within a run: built once.
    if (OthersManager::instance()->dailyTaskList.empty())
        OthersManager::instance()->loadDailyTaskList();
    session->loginDataLoaded = true;
}

void LoginCompoment::saveLoginZone(int zone)
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    // The recent-zone entry is rebuilt from its stored value and this zone by
    // loginzones::afterLogin.
    settings->setStringForKey(loginzones::kRecentKey,
                              loginzones::afterLogin(settings->getStringForKey(loginzones::kRecentKey),
                                                     static_cast<unsigned>(zone)));
}

void LoginCompoment::onHide()
{
    UIManager::sharedDirector()->remove(kName);
}
