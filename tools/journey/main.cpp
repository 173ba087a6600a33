// kav_journey: the real client, in this process and offscreen, logged in to the loopback
// servers with the script's player (else the sample player), walked through its screens by a
// JSON script of touches.
// Writes the screenshots, a contact sheet (journey.png) and a table of the screens opened
// (journey.tsv) into the output folder; exits 1 at the first step that fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "AppController.h"
#include "BattleModule.h"
#include "BattleScene.h"
#include "CCEGLView.h"
#include "CCImage.h"
#include "CCScrollView.h"
#include "CmdDesc.h"
#include "ContactSheet.h"
#include "FubenManager.h"
#include "GameState.h"
#include "Gateway.h"
#include "GatewayControl.h"
#include "Grid.h"
#include "GridManager.h"
#include "GuideManager.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "JourneyScript.h"
#include "LoginServer.h"
#include "MainCharacter.h"
#include "NewPlayerGuideComponent.h"
#include "PlayerGateway.h"
#include "RandomUtil.h"
#include "UICompoment.h"
#include "UICompomentCreater.h"
#include "UILayoutCheck.h"
#include "UIManager.h"
#include "VideoPlayer.h"
#include "INS_Label.h"
#include "Warrior.h"
#include "WarriorManager.h"
#include "INS_UISprite.h"
#include "account_service.h"
#include "cocos2d.h"
#include "update_site.h"

using namespace cocos2d;

namespace {

// ---- the client's log: every line to the log file (stdout), the last ones kept for a report,
// and the lines that fail a run picked out.

std::mutex s_logLock;
std::vector<std::string> s_newLines;

void captureLog(const char* line)
{
    std::lock_guard<std::mutex> lock(s_logLock);
    s_newLines.emplace_back(line ? line : "");
}

// ---- what crosses the gateway: requests in, answers out (server threads).

struct Traffic {
    bool reply = false; // sent by the gateway
    unsigned id = 0;
    std::string name; // the id, or a protobuf message's type name
};

std::string commandName(const std::vector<unsigned char>& cmd)
{
    const unsigned id = cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0;
    if (id == 10001) {
        std::string type;
        const unsigned char* data = nullptr;
        unsigned size = 0;
        if (Cmd::getProtoMessage(reinterpret_cast<const Cmd::NullCmd*>(cmd.data()), unsigned(cmd.size()), type, &data,
                                 &size))
            return type;
    }
    return std::to_string(id);
}

class TrafficLog {
public:
    void add(bool reply, const std::vector<unsigned char>& cmd)
    {
        Traffic t;
        t.reply = reply;
        t.id = cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0;
        t.name = commandName(cmd);
        std::lock_guard<std::mutex> lock(m_lock);
        m_new.push_back(std::move(t));
    }
    std::vector<Traffic> take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Traffic> out;
        out.swap(m_new);
        return out;
    }

private:
    std::mutex m_lock;
    std::vector<Traffic> m_new;
};

// One screen opened on the way: where from, and what went to the gateway and came back while
// it was the last one opened.
struct Row {
    std::string screen, from;
    std::vector<std::string> requests, replies;
    double openMs = -1;          // from the touch (or control line) to the end of the first frame drawing it
    std::vector<double> frameMs; // each frame's work while it was shown
};

// The figures of a screen's opening and drawing, past a frame at 60 per second or a tenth of a
// second to open marked with '*'; figures only, nothing fails on them.
std::string figure(double ms, double mark)
{
    if (ms < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%s", ms, ms > mark ? "*" : "");
    return text;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + long(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2)
        return upper;
    return (*std::max_element(values.begin(), values.begin() + long(mid)) + upper) / 2;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "-" : out;
}

bool parseSize(const std::string& text, int& w, int& h)
{
    char x = 0;
    std::istringstream in(text);
    return (in >> w >> x >> h) && x == 'x' && in.peek() == EOF && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

class Journey {
public:
    struct Options {
        std::string script, out;
        std::string player; // the gateway's player fixture (empty: the script's, else the sample player)
        int width = 640, height = 960;
        int entryWait = 3600;
        bool echo = false;
        std::vector<std::string> parts; // the script's parts to run (none: all of them)
    };

    explicit Journey(const Options& o) : m_opt(o) {}

    int run()
    {
        std::string error;
        if (!journey::readScriptFile(m_opt.script, m_script, error) ||
            (!m_opt.parts.empty() && !journey::keepParts(m_script, m_opt.parts, error))) {
            std::fprintf(stderr, "kav_journey: %s\n", error.c_str());
            return 2;
        }
        std::error_code ec;
        std::filesystem::remove_all(m_opt.out + "/work", ec);
        std::filesystem::remove_all(m_opt.out + "/shots", ec);
        if (!std::filesystem::create_directories(m_opt.out + "/work", ec) ||
            !std::filesystem::create_directories(m_opt.out + "/shots", ec)) {
            std::fprintf(stderr, "kav_journey: cannot make %s\n", m_opt.out.c_str());
            return 2;
        }
        const bool ok = startServers() && startClient() && walk();
        writeTable();
        const bool sheet = journey::writeContactSheet(m_shots, m_opt.out + "/journey.png");
        if (!sheet)
            std::fprintf(stderr, "kav_journey: no contact sheet written (%zu screenshots)\n", m_shots.size());
        stopClient();
        if (m_noView) {
            std::fprintf(stderr, "kav_journey: skipped: %s\n", m_failure.c_str());
            return 77; // a test's skip
        }
        for (const std::string& f : m_lookFaults)
            std::fprintf(stderr, "kav_journey: look: %s\n", f.c_str());
        if (!ok) {
            std::fprintf(stderr, "kav_journey: FAILED at %s: %s\nkav_journey: the last log lines:\n",
                         m_failedStep.c_str(), m_failure.c_str());
            for (const std::string& line : m_lastLines)
                std::fprintf(stderr, "  | %s\n", line.c_str());
            return 1;
        }
        if (!m_lookFaults.empty()) {
            std::fprintf(stderr, "kav_journey: FAILED the look check: %zu faults (above)\n", m_lookFaults.size());
            return 1;
        }
        std::fprintf(stderr, "kav_journey: passed: %zu steps, %zu screenshots, %zu screens opened (%s)\n",
                     m_script.steps.size(), m_shots.size(), m_rows.size(), m_opt.out.c_str());
        return sheet ? 0 : 1;
    }

private:
    // ---- servers

    bool startServers()
    {
        const std::string src = KAV_SOURCE_DIR;
        const std::string work = m_opt.out + "/work";
        kavtest::Gateway::Options g;
        g.replyDelayMs = 50;
        g.log = false;
        g.keepReceived = false;
        m_gateway.reset(new kavtest::Gateway(g));
        m_player.reset(new kavtest::PlayerGateway(*m_gateway));
        std::string error;
        if (!m_gateway->loadProtoReplies(src + "/tools/testserver/fixtures/proto_replies.txt", &error) ||
            !m_player->loadFixture(playerFixture(), &error))
            return setup(error);
        if (m_script.newPlayer)
            m_player->setNoCharacter(true);
        m_gateway->server().setObserver(
            [this](kavtest::TestServer&, int, const std::vector<unsigned char>& cmd) { m_traffic.add(false, cmd); });
        m_gateway->server().setSendObserver(
            [this](kavtest::TestServer&, int, const std::vector<unsigned char>& cmd) { m_traffic.add(true, cmd); });
        m_control.reset(new kavtest::GatewayControl(*m_gateway, *m_player));
        if (!m_control->open(work + "/gateway-control", &error))
            return setup(error);
        if (!m_gateway->start(0))
            return setup("the gateway did not start");
        kavtest::LoginServer::Options l;
        l.gatewayPort = m_gateway->port();
        l.log = false;
        l.keepReceived = false;
        m_login.reset(new kavtest::LoginServer(l));
        if (!m_login->start(0))
            return setup("the login server did not start");
        m_accounts.reset(new kavtest::AccountService(work));
        if (m_accounts->port == 0)
            return setup("the account service did not start");

        // The sample configuration moved to these servers' free ports, published by a
        // loopback update site the client asks before its login screen.
        kavtest::LaunchSite::Options o;
        o.zoneList = src + "/tools/updatesite/sample/overlay/config/zonelist.xml";
        o.pages = src + "/tools/updatesite/sample/pages";
        const std::string loginPort = "port=\"" + std::to_string(m_login->port()) + "\"";
        o.replace = {{"port=\"17000\"", loginPort}, {"port=\"17001\"", loginPort}};
        const std::string base = m_accounts->base();
        o.files = {{"qksdk/qksdk_config.json", "{\"config.appid\": 4170, \"config.domain.passport\": \"" + base +
                                                   "\", \"config.domain.pay\": \"" + base +
                                                   "\", \"config.domain.channel\": \"" + base + "\"}"}};
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        files->setWritablePath(work + "/");
        files->setDefaultResourceRootPath(src + "/Resources");
        m_site.reset(new kavtest::LaunchSite(work, o));
        if (!m_site->ok)
            return setup("the update site did not start");
        std::fprintf(stderr, "kav_journey: login server 127.0.0.1:%u, gateway 127.0.0.1:%u, control pipe %s\n",
                     m_login->port(), m_gateway->port(), (work + "/gateway-control").c_str());
        return true;
    }

    // --player as given; else the script's, beside the script; else the sample player.
    std::string playerFixture() const
    {
        if (!m_opt.player.empty())
            return m_opt.player;
        if (!m_script.player.empty())
            return (std::filesystem::path(m_opt.script).parent_path() / m_script.player).string();
        return std::string(KAV_SOURCE_DIR) + "/tools/testserver/fixtures/sample_player.txtpb";
    }

    bool setup(const std::string& why)
    {
        m_failedStep = "start-up";
        m_failure = why;
        return false;
    }

    // ---- the client

    bool startClient()
    {
        m_view = CCEGLView::create(m_opt.width, m_opt.height, "kav_journey");
        if (!m_view) {
            m_noView = true;
            return setup("no GL view (offscreen needs SDL_VIDEODRIVER=offscreen and Mesa)");
        }
        CCApplication::setURLLauncher([](const std::vector<std::string>& argv) {
            CCLog("[kav_journey] link not opened: %s", argv.empty() ? "" : argv.back().c_str());
            return true;
        });
        // A first login is the script's to walk; any other passes the login screen by itself.
        if (!m_script.newPlayer)
            AppController::enterGameAtLogin();
        m_app.reset(new AppController());
        m_app->setView(m_view);
        if (!m_app->applicationDidFinishLaunching())
            return setup("the client did not launch");
        for (const UICompomentCreater::Row* r = UICompomentCreater::rows();
             r != UICompomentCreater::rows() + UICompomentCreater::rowCount(); ++r)
            m_shown[r->name] = false;
        m_stepName = "entry (login)";
        m_from = "entry";
        const bool newPlayer = m_script.newPlayer;
        const bool in = waitFor(m_opt.entryWait, [newPlayer] {
            if (newPlayer)
                return UIManager::sharedDirector()->isShow("ui_login");
            return GameState::instance()->getState() == GameState::STATE_GAME &&
                   UIManager::sharedDirector()->isShow("ui_mainbutton");
        });
        if (!in && m_failure.empty())
            return fail(std::string(newPlayer ? "the login screen" : "the main screens") + " did not show within " +
                        std::to_string(m_opt.entryWait) + " frames");
        return in;
    }

    void stopClient()
    {
        if (m_app)
            AppController::closeDown();
        m_control.reset();
        if (m_login)
            m_login->stop();
        if (m_gateway) {
            m_gateway->server().setObserver(nullptr);
            m_gateway->server().setSendObserver(nullptr);
            m_gateway->stop();
        }
        m_site.reset();
        m_accounts.reset();
    }

    // One frame of the client at 1/60 s: the window's events, the run loop, the application's
    // tick (a movie that is up shows its pictures there, the director stopped meanwhile), the
    // director's tick and drawing; then the log lines and the gateway's traffic of that frame.
    bool frame()
    {
        using Clock = std::chrono::steady_clock;
        const auto due = Clock::now() + std::chrono::microseconds(16667);
        const auto start = Clock::now();
        m_view->processEvents();
        CCApplication::runRunLoopSources();
        if (MovieViewController* movie = XBridge::presented())
            movie->tick();
        CCDirector::sharedDirector()->mainLoop();
        m_frameEnd = Clock::now();
        m_frameWorkMs = std::chrono::duration<double, std::milli>(m_frameEnd - start).count();
        ++m_frames;
        // A movie runs by the wall clock: even a fight's frames keep its pace, so that a wait's
        // bound in frames is not spent within a second of it.
        if (!m_unpaced || XBridge::presented())
            std::this_thread::sleep_until(due);
        return checkFrame();
    }

    bool checkFrame()
    {
        using Ms = std::chrono::duration<double, std::milli>;
        std::vector<std::string> lines;
        {
            std::lock_guard<std::mutex> lock(s_logLock);
            lines.swap(s_newLines);
        }
        for (const std::string& line : lines) {
            m_lastLines.push_back(line);
            if (m_lastLines.size() > 20)
                m_lastLines.pop_front();
            static const std::string kTouched = "touch begin........... ";
            if (line.compare(0, kTouched.size(), kTouched) == 0)
                m_touched.push_back(line.substr(kTouched.size()));
            if (m_failure.empty() && journey::isFailingLogLine(line))
                fail("the client logged: " + line);
            if (journey::isMissingCharacterLine(line))
                lookFault("the client logged: " + line);
        }
        UIManager* ui = UIManager::sharedDirector();
        for (auto& s : m_shown) {
            const bool now = ui->isShow(s.first);
            if (now && !s.second) {
                Row row;
                row.screen = s.first;
                row.from = m_from;
                row.openMs = Ms(m_frameEnd - m_actionAt).count();
                m_rows.push_back(std::move(row));
                m_openRow[s.first] = m_rows.size() - 1;
            }
            if (now)
                m_rows[m_openRow[s.first]].frameMs.push_back(m_frameWorkMs);
            s.second = now;
        }
        for (Traffic& t : m_traffic.take()) {
            if (t.reply)
                m_replies.push_back(t.id);
            Row* row = currentRow();
            if (row)
                (t.reply ? row->replies : row->requests).push_back(t.name);
            if (!t.reply)
                m_lastRequest = t.name;
            if (t.reply && t.id == 10108 && m_failure.empty())
                fail("the gateway refused a request (10108) after " + m_lastRequest);
        }
        return m_failure.empty();
    }

    // The most recently opened screen that is still shown.
    Row* currentRow()
    {
        for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
            if (m_shown[it->screen])
                return &*it;
        return m_rows.empty() ? nullptr : &m_rows.back();
    }

    bool fail(const std::string& why)
    {
        if (m_failure.empty()) {
            m_failure = why + m_tapNote;
            m_failedStep = m_stepName;
        }
        return false;
    }

    template <class Done>
    bool waitFor(int frames, Done done)
    {
        for (int i = 0; i < frames; ++i) {
            if (!frame())
                return false;
            if (done())
                return true;
        }
        return false;
    }

    bool idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            if (!frame())
                return false;
        return true;
    }

    // ---- elements and touches

    static bool shownOnScreen(CCNode* node, CCNode* screen)
    {
        for (CCNode* n = node; n != nullptr; n = n->getParent()) {
            if (!n->isVisible())
                return false;
            if (n == screen)
                return true;
        }
        return false;
    }

    // Whether a label of the node's own, or one under it, holds the text.
    static bool showsText(CCNode* node, const std::string& text)
    {
        std::string shown;
        if (auto* label = dynamic_cast<CCLabelProtocol*>(node))
            shown = label->getString() ? label->getString() : "";
        else if (auto* image = dynamic_cast<zuz1000::INS_ImageLabel*>(node))
            shown = image->getString();
        if (!shown.empty() && shown.find(text) != std::string::npos)
            return true;
        CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (showsText(static_cast<CCNode*>(children->objectAtIndex(i)), text))
                return true;
        return false;
    }

    // Whether the widget or one above it (up to the screen) carries the row id.
    static bool carriesId(CCNode* node, CCNode* screen, unsigned long long id)
    {
        for (CCNode* n = node; n != nullptr && n != screen; n = n->getParent()) {
            zuz1000::INS_UISprite* w = dynamic_cast<zuz1000::INS_UISprite*>(n);
            if (w && w->getUIUInt64Data() == id)
                return true;
        }
        return false;
    }

    // The widget named name under root, shown, breadth first: the first, or with "#N" the N-th
    // (from 0), with "@ID" of the row carrying that id; a '/' in the path walks down through
    // named widgets ("mc_bar#2/mc_show", "hero_info_0@3006"). With a text, only widgets of the
    // path's first name that show it count (a list's rows move with the hour; their titles do not).
    static CCNode* findElement(CCNode* root, const std::string& path, CCNode* screen, const std::string& text = "")
    {
        const size_t slash = path.find('/');
        journey::ElementPick pick;
        if (!journey::parseElementPick(path.substr(0, slash), pick))
            return nullptr;
        long index = pick.index;
        std::deque<CCNode*> queue{root};
        while (!queue.empty()) {
            CCNode* n = queue.front();
            queue.pop_front();
            zuz1000::INS_UISprite* widget = dynamic_cast<zuz1000::INS_UISprite*>(n);
            if (n != root && widget && pick.names(widget->getUIName()) && shownOnScreen(n, screen) &&
                (!pick.byId || carriesId(n, screen, pick.id)) && (text.empty() || showsText(n, text)) &&
                index-- == 0) {
                if (slash == std::string::npos)
                    return n;
                return findElement(n, path.substr(slash + 1), screen);
            }
            CCArray* children = n->getChildren();
            for (unsigned i = 0; children && i < children->count(); ++i)
                queue.push_back(static_cast<CCNode*>(children->objectAtIndex(i)));
        }
        return nullptr;
    }

    static CCPoint middleOf(CCNode* node)
    {
        const CCSize size = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }

    // Waits for the element, shown on its screen, inside the window and still (a screen that
    // slides or grows in takes no touch where it will end up); null (the run failed) after the
    // step's bound.
    CCNode* awaitElement(const journey::Step& step)
    {
        CCNode* found = nullptr;
        std::string why;
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        CCRect last;
        int still = 0;
        int scrolls = 0;
        waitFor(step.wait, [&] {
            CCNode* screen = shownScreen(step.screen);
            if (screen == nullptr) {
                why = "screen " + step.screen + " is not shown";
                return false;
            }
            CCNode* n = findElement(screen, step.target, screen, step.text);
            if (n == nullptr) {
                why = "no shown element " + step.target + (step.text.empty() ? "" : " showing \"" + step.text + "\"") +
                      " on " + step.screen;
                return false;
            }
            const CCPoint at = middleOf(n);
            // A list draws only what lies in its view: a row outside it is reached by a drag.
            for (CCNode* p = n->getParent(); p != nullptr && p != screen; p = p->getParent()) {
                auto* list = dynamic_cast<extension::CCScrollView*>(p);
                if (!list)
                    continue;
                const CCPoint corner = list->convertToWorldSpace(CCPointZero);
                const CCSize view = list->getViewSize();
                const CCRect shown(corner.x, corner.y, view.width * list->getScaleX(), view.height * list->getScaleY());
                if (!shown.containsPoint(at)) {
                    std::ostringstream o;
                    o << "element " << step.target << " lies outside its list's view at " << at.x << "," << at.y;
                    why = o.str();
                    // A row sought by its text is scrolled to, as a player looks for it.
                    if (!step.text.empty() && scrolls < kMaxScrolls) {
                        ++scrolls;
                        scrollToward(shown, at);
                    }
                    return false;
                }
            }
            if (at.x < 0 || at.y < 0 || at.x > win.width || at.y > win.height) {
                std::ostringstream o;
                o << "element " << step.target << " lies off the window at " << at.x << "," << at.y;
                why = o.str();
                return false;
            }
            const CCRect box(at.x, at.y, n->getContentSize().width * n->getScaleX(), n->getContentSize().height * n->getScaleY());
            still = box.equals(last) ? still + 1 : 0;
            last = box;
            why = "element " + step.target + " does not keep still";
            if (still < kStillFrames)
                return false;
            found = n;
            return true;
        });
        if (!found)
            fail(why + " after " + std::to_string(step.wait) + " frames");
        return found;
    }

    // A drag from the middle of a list's view that brings the point at most 40 % of the view
    // nearer to its middle: it stays inside the view and is held still before the release, so
    // the list moves by just that much and does not glide on.
    bool scrollToward(const CCRect& view, const CCPoint& at)
    {
        const CCPoint from(view.getMidX(), view.getMidY());
        const float dx = std::max(-0.4f * view.size.width, std::min(0.4f * view.size.width, from.x - at.x));
        const float dy = std::max(-0.4f * view.size.height, std::min(0.4f * view.size.height, from.y - at.y));
        return dragBy(from, dx, dy);
    }

    // A finger moved from a point by dx, dy in ten steps and held still before the release (a
    // move of no distance), so a list does not glide on.
    bool dragBy(const CCPoint& from, float dx, float dy)
    {
        touch(0, from);
        for (int k = 1; k <= 10; ++k) {
            touch(1, CCPoint(from.x + dx * k / 10, from.y + dy * k / 10));
            if (!idle(1))
                return false;
        }
        touch(1, CCPoint(from.x + dx, from.y + dy));
        if (!idle(5))
            return false;
        touch(2, CCPoint(from.x + dx, from.y + dy));
        return idle(30);
    }

    // A screen by its factory name, shown; or "battle": the battle module once its loading
    // screen is gone and the fight's buttons show (the module is no screen of the factory).
    // The battle's scene while a battle is up, else null.
    static BattleScene* battleScene()
    {
        BattleModule* module = BattleModule::getBattleModule();
        return module ? module->getBattleScene() : nullptr;
    }

    static CCNode* shownScreen(const std::string& name)
    {
        if (name == kBattle) {
            BattleModule* module = BattleModule::getBattleModule();
            BattleScene* scene = module ? module->getBattleScene() : nullptr;
            const bool ready = scene && module->getBattlePreload() == nullptr && scene->isVisible() &&
                               !module->getIsEnding();
            return ready ? module : nullptr;
        }
        UIManager* ui = UIManager::sharedDirector();
        return ui->isShow(name) ? ui->getUICompomentPtrByName(name) : nullptr;
    }

    // The names of the widget and of every widget under it: a touch on any of them is a touch
    // on it.
    static void widgetNames(CCNode* node, std::vector<std::string>& out)
    {
        if (zuz1000::INS_UISprite* w = dynamic_cast<zuz1000::INS_UISprite*>(node))
            out.push_back(w->getUIName());
        CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            widgetNames(static_cast<CCNode*>(children->objectAtIndex(i)), out);
    }

    // A touch phase at a point of the scene (origin bottom-left), turned into the window's
    // pixels as the window would deliver it.
    void touch(int phase, const CCPoint& at)
    {
        const CCRect port = m_view->getViewPortRect();
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        int ids[] = {1};
        float xs[] = {at.x * m_view->getScaleX() + port.origin.x};
        float ys[] = {(win.height - at.y) * m_view->getScaleY() + port.origin.y};
        switch (phase) {
        case 0: m_view->handleTouchesBegin(1, ids, xs, ys); break;
        case 1: m_view->handleTouchesMove(1, ids, xs, ys); break;
        default: m_view->handleTouchesEnd(1, ids, xs, ys); break;
        }
    }

    bool tap(const journey::Step& step)
    {
        CCNode* n = awaitElement(step);
        if (!n)
            return false;
        std::vector<std::string> names;
        widgetNames(n, names);
        const CCPoint at = middleOf(n);
        m_touched.clear();
        touch(0, at);
        if (!idle(1))
            return false;
        // The screens log each widget a touch begins on. A list's rows take their touches
        // through the list, so a touch that began elsewhere fails nothing by itself; it is
        // told with a later step that fails.
        bool reached = false;
        for (const std::string& t : m_touched)
            reached = reached || std::find(names.begin(), names.end(), t) != names.end();
        m_tapNote.clear();
        if (!reached) {
            std::ostringstream o;
            o << " (the touch of " << step.describe() << " at " << at.x << "," << at.y << " began on "
              << (m_touched.empty() ? std::string("no widget") : joined(m_touched)) << ")";
            m_tapNote = o.str();
        }
        if (!idle(1))
            return false;
        // The release opens most screens, their building included in the figure.
        m_actionAt = std::chrono::steady_clock::now();
        touch(2, at);
        return idle(2);
    }

    // "*" drags the screen itself from the window's middle: a map scrolled anywhere is taken
    // back to a known place without naming an element that may lie off the window.
    bool dragStart(const journey::Step& step, CCPoint& at)
    {
        if (step.target != "*") {
            CCNode* n = awaitElement(step);
            if (n)
                at = middleOf(n);
            return n != nullptr;
        }
        if (!awaitScreen(step))
            return false;
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        at = CCPoint(win.width / 2, win.height / 2);
        return true;
    }

    static std::string describePoint(float x, float y)
    {
        std::ostringstream o;
        o << x << "," << y;
        return o.str();
    }

    // A finger put down at a point, held for some frames, lifted, and some frames run after.
    bool press(const CCPoint& at, int held, int after)
    {
        touch(0, at);
        if (!idle(held))
            return false;
        touch(2, at);
        return idle(after);
    }

    bool awaitScreen(const journey::Step& step)
    {
        UIManager* ui = UIManager::sharedDirector();
        return waitFor(step.wait, [&] { return ui->isShow(step.screen); }) ||
               fail("screen " + step.screen + " is not shown after " + std::to_string(step.wait) + " frames");
    }

    // A touch at a point of the window once the screen is shown (and has kept still a moment).
    bool tapAt(const journey::Step& step)
    {
        return awaitScreen(step) && idle(kStillFrames) && press(CCPoint(step.dx, step.dy), 2, 2);
    }

    // A touch at the middle of the guide's picture once it is shown and still.
    bool tapGuide(const journey::Step& step)
    {
        CCRect last;
        int still = 0;
        CCPoint at;
        const bool shown = waitFor(step.wait, [&] {
            auto* guide = UIManager::sharedDirector()->shown<NewPlayerGuideComponent>(step.screen);
            CCSprite* picture = guide ? guide->getPicture() : nullptr;
            if (!picture || !shownOnScreen(picture, guide))
                return false;
            const CCSize size = picture->getContentSize();
            const CCPoint corner = picture->convertToWorldSpace(CCPointZero);
            const CCRect box(corner.x, corner.y, size.width, size.height);
            still = box.equals(last) ? still + 1 : 0;
            last = box;
            at = CCPoint(box.getMidX(), box.getMidY());
            return still >= kStillFrames;
        });
        return (shown || fail("no still guide picture on " + step.screen + " after " + std::to_string(step.wait) +
                                  " frames")) &&
               press(at, 2, 2);
    }

    bool drag(const journey::Step& step)
    {
        CCPoint at;
        return dragStart(step, at) && dragBy(at, step.dx, step.dy);
    }

    bool screenshot(const journey::Step& step)
    {
        m_view->setKeepLastFrame(true);
        const bool settled = idle(std::max(1, step.frames));
        m_view->setKeepLastFrame(false);
        if (!settled)
            return false;
        const std::string path = m_opt.out + "/shots/" + step.target + ".png";
        if (!m_view->saveLastFrame(path.c_str()))
            return fail("cannot write " + path);
        CCImage image;
        if (!image.initWithImageFile(path.c_str()))
            return fail("cannot read back " + path);
        journey::Shot shot;
        shot.name = step.target;
        shot.width = image.getWidth();
        shot.height = image.getHeight();
        unsigned char* rgba = image.copyAsRGBA();
        shot.rgba.assign(rgba, rgba + size_t(shot.width) * shot.height * 4);
        delete[] rgba;
        const double share = journey::commonestColourShare(shot.rgba.data(), shot.width, shot.height);
        if (share > 0.95) {
            char pct[16];
            std::snprintf(pct, sizeof pct, "%.1f", share * 100);
            return fail("the screenshot " + path + " is flat: one colour over " + pct + " % of it");
        }
        m_shots.push_back(std::move(shot));
        checkLook(step.target);
        return true;
    }

    // A fault of what the window shows: kept (once) with the step that found it; the walk goes on
    // and the run fails at its end.
    void lookFault(const std::string& what, const std::string& shot = "")
    {
        if (m_lookSeen.insert(what).second)
            m_lookFaults.push_back((shot.empty() ? m_stepName : shot) + ": " + what);
    }

    // The main screens stay under every other screen: the world map and its star-gift button
    // beneath, the player bar and the button bar around it.
    static bool isMainScreen(const std::string& name)
    {
        return name == "ui_mainUI" || name == "ui_mainbutton" || name == "ui_playerInfo" ||
               name == "ui_stargift_button";
    }

    // The look check of the live scene at a screenshot: every shown screen; in front, the first
    // one a touch is offered to that is not a main screen, or the main screens when only they show.
    void checkLook(const std::string& shot)
    {
        UIManager* ui = UIManager::sharedDirector();
        std::vector<uigen::LiveScreen> screens;
        for (const auto& s : m_shown)
            if (s.second && ui->getUICompomentPtrByName(s.first)) {
                uigen::LiveScreen screen;
                screen.name = s.first;
                screen.node = ui->getUICompomentPtrByName(s.first);
                screens.push_back(screen);
            }
        if (CCNode* battle = shownScreen(kBattle)) {
            uigen::LiveScreen screen;
            screen.name = kBattle;
            screen.node = battle;
            screens.push_back(screen);
        }
        uigen::LiveScreen* front = nullptr;
        if (UIObjectLayer* layer = ui->getLayer())
            for (int type : {kUILayerAlert, kUILayerScreen, kUILayerModule}) {
                const std::vector<UIObject*> objects = layer->getVisibleChildren(layer->getSubLayer(type));
                for (auto it = objects.rbegin(); it != objects.rend() && !front; ++it)
                    for (uigen::LiveScreen& screen : screens)
                        if (screen.node == *it && !isMainScreen(screen.name))
                            front = &screen;
            }
        for (uigen::LiveScreen& screen : screens) {
            screen.front = front ? &screen == front : isMainScreen(screen.name);
            screen.around = screen.name == "ui_playerInfo" || screen.name == "ui_mainbutton";
        }
        CCDirector* director = CCDirector::sharedDirector();
        for (const std::string& f : uigen::checkLiveScene(director->getRunningScene(), director->getWinSize(), screens,
                                                          ui->tapProbe(screens)))
            lookFault(f, shot);
    }

    // ---- fights

    // The middle of a battle cell, in the window's points.
    static CCPoint cellMiddle(BattleScene* scene, const Grid* cell)
    {
        GridManager* grids = GridManager::sharedDirector();
        const CCPoint onMap(grids->getGridOffestX() + (cell->getColIndex() + 0.5f) * Grid::getGridWidth(),
                            grids->getGridOffestY() + (cell->getRowIndex() + 0.5f) * Grid::getGridHeight());
        CCNode* map = scene->getMapContainer();
        return map ? map->convertToWorldSpace(onMap) : onMap;
    }

    // A fight held until a hero is moved (the tutorial teaches the move so): the first hero
    // that can move, to the first cell it is offered, by two taps on the battle field.
    bool moveAHero(BattleScene* scene)
    {
        std::string why;
        for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList()) {
            Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
            const std::string who = " " + std::to_string(id);
            if (!hero || !hero->canMove() || hero->isMoving() || !hero->getCurrentGrid()) {
                why += who + (!hero ? " gone" : !hero->canMove() ? " cannot move" : hero->isMoving() ? " moving" : " off the field");
                continue;
            }
            if (!press(cellMiddle(scene, hero->getCurrentGrid()), 1, 10))
                return false;
            if (scene->getSelectWarriorID() != id || scene->getWarriorMoveGridList().empty()) {
                why += who + " on " + hero->getCurrentGrid()->getKey() +
                       (scene->getSelectWarriorID() != id ? " not picked by a tap" : " offered no cell");
                continue;
            }
            return press(cellMiddle(scene, scene->getWarriorMoveGridList().front()), 1, 10);
        }
        return fail("the fight waits for a hero to move, and no hero can (heroes:" + (why.empty() ? " none" : why) + ")");
    }

    // A hero of the running fight moved as a player moves one: a tap on the cell it stands on,
    // then a tap on one of the cells it is offered. Frames run as in a fight, so the battle
    // stands where it stood in another run when the taps come.
    bool moveHero(const journey::Step& s)
    {
        const auto name = [](const int (&cell)[2]) {
            return std::to_string(cell[0]) + "_" + std::to_string(cell[1]);
        };
        BattleScene* scene = nullptr;
        Grid* from = nullptr;
        unsigned long long id = 0;
        const auto standing = [&] {
            scene = battleScene();
            if (!scene || scene->getBattleState() != BattleScene::kStateFighting || !scene->canMoveWarriors())
                return false;
            from = GridManager::sharedDirector()->getGridAt(s.from[0], s.from[1]);
            id = from ? WarriorManager::sharedDirector()->findWarriorIDByGrid(from) : 0;
            const Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
            return hero && hero->getCarmpType() == CarmpType_Player && !hero->isMoving();
        };
        if (!waitFor(s.wait, standing)) {
            std::string heroes;
            if (scene)
                for (const auto& placed : scene->getWarriorLocateGridMap())
                    heroes += " " + placed.first;
            return fail("no hero of a running fight stands still on cell " + name(s.from) + " after " +
                        std::to_string(s.wait) + " frames (" +
                        (scene ? "the fight's state " + std::to_string(scene->getBattleState()) +
                                     (scene->canMoveWarriors() ? "" : ", no moves") + ", heroes on" + heroes
                               : std::string("no fight")) +
                        ")");
        }
        Grid* to = GridManager::sharedDirector()->getGridAt(s.to[0], s.to[1]);
        if (!to)
            return fail("the battle field has no cell " + name(s.to));
        if (!press(cellMiddle(scene, from), 2, 2))
            return false;
        if (scene->getSelectWarriorID() != id)
            return fail("a tap on cell " + name(s.from) + " did not pick the hero standing there");
        const std::vector<Grid*>& offered = scene->getWarriorMoveGridList();
        if (std::find(offered.begin(), offered.end(), to) == offered.end()) {
            std::string cells;
            for (const Grid* cell : offered)
                cells += " " + cell->getKey();
            std::string blocking;
            for (const Grid* cell : scene->getWarriorBlockGridList())
                blocking += " " + cell->getKey();
            return fail("the hero on cell " + name(s.from) + " is not offered cell " + name(s.to) + " (offered:" +
                        (cells.empty() ? std::string(" none") : cells) +
                        (blocking.empty() ? std::string() : "; closing the road:" + blocking) + ")");
        }
        if (!press(cellMiddle(scene, to), 2, 2))
            return false;
        const auto& placed = scene->getWarriorLocateGridMap();
        const auto at = placed.find(to->getKey());
        return (at != placed.end() && at->second == id) ||
               fail("the hero on cell " + name(s.from) + " did not set out for cell " + name(s.to));
    }

    // The running fight's speed set as a player sets it: the speed button it shows tapped until
    // the fight runs at the speed asked.
    bool battleSpeed(const journey::Step& s)
    {
        const long start = m_frames;
        int taps = 0;
        while (m_frames - start < s.wait) {
            BattleScene* scene = battleScene();
            if (!scene || scene->getBattleState() != BattleScene::kStateFighting) {
                if (!idle(1))
                    return false;
                continue;
            }
            const int speed = scene->getBattleSpeed();
            if (speed == s.frames)
                return true;
            CCNode* field = CCDirector::sharedDirector()->getRunningScene();
            CCNode* button = field ? findElement(field, "btn_x" + std::to_string(speed), field) : nullptr;
            if (!button || taps++ > 2)
                return fail("the fight runs at speed " + std::to_string(speed) + " and its speed button does not " +
                            "change it to " + std::to_string(s.frames));
            if (!press(middleOf(button), 2, 2))
                return false;
        }
        return fail("no running fight after " + std::to_string(s.wait) + " frames");
    }

    // The shown start button of a fight not yet started; null otherwise.
    static CCNode* startButton(BattleScene* scene)
    {
        if (!scene || scene->getBattleState() > BattleScene::kStateEditing)
            return nullptr;
        CCNode* field = CCDirector::sharedDirector()->getRunningScene();
        CCNode* start = field ? findElement(field, "btn_start", field) : nullptr;
        return start || !field ? start : findElement(field, "btn_start2", field);
    }

    // Plays the running fight until the screen named shows: a fight waiting for its start is
    // started as it stands, its story lines are tapped on, a hero is moved where the fight waits
    // for one (held, with no camera move of its own under way); otherwise the fight plays
    // itself. A battle runs on frame timers, so frames drawn as fast as the view allows, each a
    // fixed 1/60 s for the engine's scheduler as well, play a fight's minutes in seconds as it
    // would play at its own pace; the server's replies still take their real time.
    bool fight(const journey::Step& s)
    {
        return unpaced([&] { return playFight(s); });
    }

    template <class Play>
    bool unpaced(Play play)
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->setFixedDeltaTime(1.0f / 60);
        m_unpaced = true;
        const bool done = play();
        m_unpaced = false;
        director->setFixedDeltaTime(0);
        return done;
    }

    bool playFight(const journey::Step& s)
    {
        UIManager* ui = UIManager::sharedDirector();
        const long start = m_frames;
        const size_t rowsBefore = m_rows.size();
        auto left = [&] { return int(s.wait - (m_frames - start)); };
        // A screen that came and went inside one of the taps below counts too: a movie plays
        // by the clock, and on a loaded machine it can end within the frames of one tap.
        auto reached = [&] {
            return ui->isShow(s.target) ||
                   std::any_of(m_rows.begin() + long(rowsBefore), m_rows.end(),
                               [&](const Row& row) { return row.screen == s.target; });
        };
        while (left() > 0) {
            if (reached())
                return true;
            BattleScene* scene = battleScene();
            if (ui->isShow("ui_battleDialog")) {
                journey::Step line = s;
                line.kind = journey::Step::Tap;
                line.screen = "ui_battleDialog";
                line.target = "mc_touch";
                line.wait = left();
                if (!tap(line))
                    return false;
                if (!idle(5))
                    return false;
            } else if (CCNode* start = startButton(scene)) {
                // The line-up stands as it is: the fight is started.
                if (!idle(kStillFrames))
                    return false;
                if (startButton(scene) == start && !press(middleOf(start), 2, 2))
                    return false;
            } else if (scene && scene->getBattleState() == BattleScene::kStateFighting &&
                       scene->canMoveWarriors() && scene->numberOfRunningActions() == 0 &&
                       zuz1000::INS_TimerManager::isTimerPause(zuz1000::INS_Timer::kTypeBattle)) {
                if (!idle(30) || !moveAHero(scene))
                    return false;
            } else if (!idle(1)) {
                return false;
            }
        }
        return reached() || fail("the fight did not reach " + s.target + " within " +
                                            std::to_string(s.wait) + " frames");
    }

    // The client's mirror of the player against the gateway's record, field by field; the
    // differences, or nothing when they agree.
    std::vector<std::string> playerDifferences(const std::vector<std::string>& fields)
    {
        const kavfixture::SamplePlayer record = m_player->player();
        MainCharacter* me = MainCharacter::instance();
        std::vector<std::string> out;
        auto compare = [&](const std::string& what, long long client, long long gateway) {
            if (client != gateway)
                out.push_back(what + ": the client shows " + std::to_string(client) + ", the gateway holds " +
                              std::to_string(gateway));
        };
        for (const std::string& f : fields) {
            if (f == "money")
                compare(f, me->getBaseInfo()->getMoney(), record.money());
            else if (f == "gold")
                compare(f, me->getBaseInfo()->getGold(), record.gold());
            else if (f == "level")
                compare(f, me->getlevel(), record.level());
            else if (f == "heroes") {
                std::set<uint64_t> client, gateway;
                for (const auto& h : me->bagcards())
                    client.insert(h.first);
                for (const msg::heroinfo& h : record.heroes().card())
                    gateway.insert(h.qwthisid());
                std::string only;
                for (uint64_t id : client)
                    if (!gateway.count(id))
                        only += " " + std::to_string(id) + " (client only)";
                for (uint64_t id : gateway)
                    if (!client.count(id))
                        only += " " + std::to_string(id) + " (gateway only)";
                if (!only.empty())
                    out.push_back("heroes:" + only);
            } else if (f == "stage") {
                if (record.campaign().stages_size() == 0)
                    out.push_back("stage: the gateway holds no stage");
                for (const msg::fubenInfo& st : record.campaign().stages()) {
                    const FubenInfo* mine = FubenManager::instance()->getFubenInfo(int(st.fubenid()));
                    compare("stage " + std::to_string(st.fubenid()), mine ? mine->status : -1, st.status());
                }
            }
        }
        return out;
    }

    // Waits (within the step's bound) for the client to show what the gateway holds: a reply
    // may still be on its way.
    bool checkPlayer(const journey::Step& s)
    {
        std::vector<std::string> diff = playerDifferences(s.fields);
        if (diff.empty() || waitFor(s.wait, [&] { return (diff = playerDifferences(s.fields)).empty(); }))
            return true;
        if (!m_failure.empty())
            return false;
        std::string why = "the client's player differs from the gateway's record after " + std::to_string(s.wait) +
                          " frames:";
        for (const std::string& d : diff)
            why += "\n    " + d;
        return fail(why);
    }

    bool step(const journey::Step& s)
    {
        m_stepName = s.describe();
        if (m_opt.echo)
            std::fprintf(stderr, "kav_journey: %s\n", m_stepName.c_str());
        UIManager* ui = UIManager::sharedDirector();
        switch (s.kind) {
        case journey::Step::Tap:
            m_from = s.screen + ":" + s.target + (s.text.empty() ? "" : " \"" + s.text + "\"");
            m_replyMark = m_replies.size();
            return tap(s);
        case journey::Step::Drag:
            return drag(s);
        case journey::Step::TapAt:
            m_from = s.screen + ":" + describePoint(s.dx, s.dy);
            m_replyMark = m_replies.size();
            return tapAt(s);
        case journey::Step::TapGuide:
            m_from = s.screen + ":picture";
            m_replyMark = m_replies.size();
            return tapGuide(s);
        case journey::Step::WaitScreen:
            return waitFor(s.wait, [&] { return ui->isShow(s.target); }) ||
                   fail("screen " + s.target + " not shown after " + std::to_string(s.wait) + " frames");
        case journey::Step::WaitReply: {
            auto arrived = [&] {
                for (size_t i = m_replyMark; i < m_replies.size(); ++i)
                    if (m_replies[i] == s.reply)
                        return true;
                return false;
            };
            return arrived() || waitFor(s.wait, arrived) ||
                   fail("no reply " + std::to_string(s.reply) + " from the gateway after " +
                        std::to_string(s.wait) + " frames");
        }
        case journey::Step::Screenshot:
            return screenshot(s);
        case journey::Step::Control: {
            m_from = "control:" + s.target;
            m_replyMark = m_replies.size();
            m_actionAt = std::chrono::steady_clock::now();
            std::string error;
            if (!kavtest::GatewayControl::apply(*m_gateway, *m_player, s.target, &error))
                return fail("the gateway's control took no \"" + s.target + "\": " + error);
            return idle(2);
        }
        case journey::Step::Close: {
            // As a player does, the button is tapped again while the screen stays (one still
            // playing its opening takes no tap yet), within the step's bound.
            journey::Step press = s;
            press.screen = s.target;
            press.target = s.button;
            // A screen the close leads on to was opened by that button.
            m_from = s.target + ":" + s.button;
            const int start = int(m_frames);
            while (int(m_frames) - start < s.wait) {
                press.wait = std::max(1, s.wait - (int(m_frames) - start));
                if (!tap(press))
                    return false;
                if (waitFor(std::min(kRetapFrames, std::max(1, s.wait - (int(m_frames) - start))),
                            [&] { return !ui->isShow(s.target); }))
                    return true;
                if (!m_failure.empty())
                    return false;
            }
            return fail("screen " + s.target + " still shown " + std::to_string(s.wait) + " frames after " + s.button +
                        " was first tapped");
        }
        case journey::Step::Frames:
            return idle(s.frames);
        case journey::Step::CheckPlayer:
            return checkPlayer(s);
        case journey::Step::Fight:
            return fight(s);
        case journey::Step::OpenUI:
            return openUI(s);
        case journey::Step::Move:
            return unpaced([&] { return moveHero(s); });
        case journey::Step::Speed:
            return unpaced([&] { return battleSpeed(s); });
        case journey::Step::Seed:
            std::srand(unsigned(s.frames));
            srandom(unsigned(s.frames));
            RandomUtil::sharedDirector()->seed(unsigned(s.frames));
            return true;
        }
        return false;
    }

    // A screen no player action opens, shown as the guide table's "openui" action shows it:
    // a step of the guide's own, with that one action and no step id (so no overlay and no
    // progress saved), run through the guide.
    bool openUI(const journey::Step& s)
    {
        guideInfo step;
        guideDo action;
        action.name = "openui";
        for (const std::string& a : s.fields)
            action.args.emplace_back(a);
        step.actions.push_back(action);
        m_from = "openui";
        m_replyMark = m_replies.size();
        m_actionAt = std::chrono::steady_clock::now();
        GuideManager::instance()->doEventList(&step);
        return idle(2);
    }

    bool walk()
    {
        for (const journey::Step& s : m_script.steps)
            if (!step(s))
                return fail("failed");
        return true;
    }

    void writeTable()
    {
        std::ofstream out(m_opt.out + "/journey.tsv");
        out << "screen\topened from\trequests sent\treplies taken\topen ms\tframe ms\n";
        for (const Row& r : m_rows)
            out << r.screen << '\t' << r.from << '\t' << joined(r.requests) << '\t' << joined(r.replies) << '\t'
                << figure(r.openMs, 100) << '\t' << figure(median(r.frameMs), 16.7) << '\n';
    }

    Options m_opt;
    journey::Script m_script;
    std::unique_ptr<kavtest::Gateway> m_gateway;
    std::unique_ptr<kavtest::PlayerGateway> m_player;
    std::unique_ptr<kavtest::GatewayControl> m_control;
    std::unique_ptr<kavtest::LoginServer> m_login;
    std::unique_ptr<kavtest::AccountService> m_accounts;
    std::unique_ptr<kavtest::LaunchSite> m_site;
    std::unique_ptr<AppController> m_app;
    CCEGLView* m_view = nullptr;
    TrafficLog m_traffic;
    std::map<std::string, bool> m_shown;
    std::vector<Row> m_rows;
    std::string m_from, m_lastRequest = "(none)";
    std::vector<unsigned> m_replies;
    size_t m_replyMark = 0;
    std::vector<journey::Shot> m_shots;
    std::deque<std::string> m_lastLines;
    std::string m_stepName, m_failedStep, m_failure;
    long m_frames = 0;
    // The last touch's release or control line, the end of the last frame and its work.
    std::chrono::steady_clock::time_point m_actionAt = std::chrono::steady_clock::now(), m_frameEnd = m_actionAt;
    double m_frameWorkMs = 0;
    std::map<std::string, size_t> m_openRow; // each shown screen's row
    std::vector<std::string> m_lookFaults;
    std::set<std::string> m_lookSeen;
    bool m_noView = false;
    bool m_unpaced = false; // a fight: frames as fast as they draw
    static constexpr const char* kBattle = "battle";
    std::vector<std::string> m_touched;
    std::string m_tapNote;
    static constexpr int kStillFrames = 10;
    static constexpr int kRetapFrames = 60;
    static constexpr int kMaxScrolls = 20;
};

} // namespace

int main(int argc, char** argv)
{
    Journey::Options o;
    std::string size = "640x960";
    CLI::App app("Walks the client through its screens by a script of touches, against loopback servers.",
                 "kav_journey");
    app.add_option("--script", o.script, "the journey's steps (JSON)")->required()->check(CLI::ExistingFile);
    app.add_option("--out", o.out, "folder for journey.png, journey.tsv, shots/ and the client's log")->required();
    app.add_option("--player", o.player, "the gateway's player fixture (default: the script's \"player\", else "
                                         "the sample player)")
        ->check(CLI::ExistingFile);
    app.add_option("--size", size, "window size (default 640x960)")->type_name("WxH");
    app.add_option("--entry-wait", o.entryWait, "frames the login may take (default 3600)")->check(CLI::Range(1, 216000));
    app.add_option("--part", o.parts, "run the script's own steps and this part only (repeatable)");
    app.add_flag("--echo", o.echo, "name each step on stderr as it starts");
    CLI11_PARSE(app, argc, argv);
    if (!parseSize(size, o.width, o.height)) {
        std::fprintf(stderr, "kav_journey: --size '%s' is not WxH (1 to 4096)\n", size.c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (!std::filesystem::is_directory(o.out)) {
        std::fprintf(stderr, "kav_journey: cannot make %s\n", o.out.c_str());
        return 2;
    }
    // The client's settings and downloads stay in the output folder.
    setenv("XDG_DATA_HOME", (o.out + "/work").c_str(), 1);
    // The client's own log goes to a file; the journey speaks on stderr.
    if (!std::freopen((o.out + "/client.log").c_str(), "w", stdout)) {
        std::fprintf(stderr, "kav_journey: cannot write %s/client.log\n", o.out.c_str());
        return 2;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    CCLogSetHook(&captureLog);
    const int rc = Journey(o).run();
    CCLogSetHook(nullptr);
    return rc;
}
