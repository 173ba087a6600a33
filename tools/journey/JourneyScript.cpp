/*
 * Reads a journey script, a JSON object whose "steps" list becomes Step records, and holds the
 * checks a run applies to log lines and screenshots. readScriptFile loads the text and gives
 * readScript a reader for parts kept in a parts folder beside the script. readScript checks the
 * top-level keys and passes the list to readSteps, which reads each part step's own steps in place
 * and sends every other entry to readStep. readStep picks the kind by the first key it knows,
 * reads fields through Reader and refuses keys that kind does not take. keepParts can then drop
 * the steps of unwanted parts.
 */
#include "JourneyScript.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace journey {

namespace {

using nlohmann::json;

// Bounds that keep a mistyped number from making a run that never ends.
constexpr int kMaxWait = 60 * 60 * 10;
// Also bounds each coordinate of tap_at, in points.
constexpr float kMaxDrag = 4096;
constexpr int kMaxSeed = 0x7fffffff;
constexpr int kMaxCell = 99;

// Reads the keys of one step. Each check that fails writes its message to error and returns false,
// so callers chain checks with && and stop at the first failure.
struct Reader {
    const json& step;
    std::string& error;

    bool fail(const std::string& why)
    {
        error = why;
        return false;
    }
    // An absent optional key leaves out as it was, but a present key must be a non-empty string
    // even when it is optional.
    bool text(const char* key, std::string& out, bool required)
    {
        auto it = step.find(key);
        if (it == step.end())
            return required ? fail(std::string("missing \"") + key + "\"") : true;
        if (!it->is_string() || it->get<std::string>().empty())
            return fail(std::string("\"") + key + "\" is not a non-empty string");
        out = it->get<std::string>();
        return true;
    }
    // An absent key leaves out unchanged, so any default the caller set beforehand holds; 1.5, -1
    // and max + 1 are all refused.
    bool count(const char* key, int& out, int max)
    {
        auto it = step.find(key);
        if (it == step.end())
            return true;
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > max)
            return fail(std::string("\"") + key + "\" is not a whole number 0 to " + std::to_string(max));
        out = int(it->get<long long>());
        return true;
    }
    // A battle field's cell: [column, row], whole numbers 0 to 99.
    bool cell(const char* key, int (&out)[2])
    {
        auto it = step.find(key);
        if (it == step.end())
            return fail(std::string("missing \"") + key + "\"");
        const json& c = *it;
        // [3, 99] passes, while [3, 100], [3] and [3.0, 1] do not.
        if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer() ||
            c[0].get<long long>() < 0 || c[0].get<long long>() > kMaxCell || c[1].get<long long>() < 0 ||
            c[1].get<long long>() > kMaxCell)
            return fail(std::string("\"") + key + "\" is not a cell [column, row] of whole numbers 0 to " +
                        std::to_string(kMaxCell));
        out[0] = int(c[0].get<long long>());
        out[1] = int(c[1].get<long long>());
        return true;
    }
};

// The keys each kind takes beside its own.
bool onlyKeys(const json& step, std::initializer_list<const char*> keys, std::string& error)
{
    // Every key of the step must be among the listed ones, and the first other key found is named
    // in the error.
    for (auto it = step.begin(); it != step.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known) {
            error = "unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// The guide table's "openui" action: ["NAME", z, "string parameter", history flag], all but
// the name optional. Its arguments are kept as the table holds them, as text.
bool readOpenUI(const json& j, Step& s, std::string& error)
{
    // fields receives the screen name and then the z, parameter and flag as text in that order, so
    // ["ui_announcement", 5] leaves fields holding "ui_announcement" and "5".
    Reader r{j, error};
    s.kind = Step::OpenUI;
    const json& args = j["openui"];
    if (!args.is_array() || args.empty() || args.size() > 4)
        return r.fail("\"openui\" is not [screen, z, string parameter, history flag] (the screen alone at least)");
    if (!args[0].is_string() || args[0].get<std::string>().empty())
        return r.fail("\"openui\" names no screen");
    s.target = args[0].get<std::string>();
    // Only the screens listed by hasNoPlayerOpener may be opened directly, and any other must be
    // reached by taps.
    if (!hasNoPlayerOpener(s.target))
        return r.fail("\"openui\" names " + s.target + ", which a player opens: tap where a player does");
    s.fields.push_back(s.target);
    if (args.size() >= 2) {
        if (!args[1].is_number_integer() || args[1].get<long long>() < -100000 || args[1].get<long long>() > 100000)
            return r.fail("\"openui\"'s z is not a whole number -100000 to 100000");
        s.fields.push_back(std::to_string(args[1].get<long long>()));
    }
    if (args.size() >= 3) {
        if (!args[2].is_string())
            return r.fail("\"openui\"'s parameter is not a string");
        s.fields.push_back(args[2].get<std::string>());
    }
    if (args.size() == 4) {
        // Comparing the JSON value with 0 and 1 lets only those two integers reach get<int>.
        if (!args[3].is_number_integer() || (args[3] != 0 && args[3] != 1))
            return r.fail("\"openui\"'s history flag is not 0 or 1");
        s.fields.push_back(std::to_string(args[3].get<int>()));
    }
    return onlyKeys(j, {"openui"}, error);
}

// Checks run in a fixed order and the first key found decides the kind. A step holding both "tap"
// and "speed" is read as a tap and then refused by onlyKeys for its "speed".
bool readStep(const json& j, Step& s, std::string& error)
{
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    Reader r{j, error};
    // "wait" is read before the kind is known, and kinds whose key list lacks it, such as seed,
    // control, screenshot and frames, refuse it afterwards.
    if (!r.count("wait", s.wait, kMaxWait))
        return false;
    if (j.contains("tap") || j.contains("drag")) {
        // When a step has both "tap" and "drag" it is read as a tap, and onlyKeys then refuses
        // "drag".
        const bool tap = j.contains("tap");
        s.kind = tap ? Step::Tap : Step::Drag;
        if (!r.text(tap ? "tap" : "drag", s.target, true) || !r.text("on", s.screen, true))
            return false;
        if (tap)
            return r.text("text", s.text, false) && onlyKeys(j, {"tap", "on", "text", "wait"}, error);
        auto by = j.find("by");
        if (by == j.end())
            return r.fail("missing \"by\"");
        if (!by->is_array() || by->size() != 2 || !(*by)[0].is_number() || !(*by)[1].is_number())
            return r.fail("\"by\" is not [dx, dy]");
        // The numbers may be fractional and are kept as float.
        s.dx = (*by)[0].get<float>();
        s.dy = (*by)[1].get<float>();
        // The range test is written negated so that a NaN, which fails every comparison, is
        // refused too.
        if (!(s.dx >= -kMaxDrag && s.dx <= kMaxDrag && s.dy >= -kMaxDrag && s.dy <= kMaxDrag))
            return r.fail("\"by\" reaches past 4096 points");
        return onlyKeys(j, {"drag", "on", "by", "wait"}, error);
    }
    if (j.contains("tap_at")) {
        // A touch at a point of the window (points, y up) on a screen where no widget stands
        // there (a map's open ground).
        s.kind = Step::TapAt;
        const json& at = j["tap_at"];
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
            return r.fail("\"tap_at\" is not [x, y]");
        s.dx = at[0].get<float>();
        s.dy = at[1].get<float>();
        if (!(s.dx >= 0 && s.dx <= kMaxDrag && s.dy >= 0 && s.dy <= kMaxDrag))
            return r.fail("\"tap_at\" lies outside 0 to 4096 points");
        return r.text("on", s.screen, true) && onlyKeys(j, {"tap_at", "on", "wait"}, error);
    }
    if (j.contains("tap_guide")) {
        // A touch at the middle of the new-player guide's picture (no widget: the window's
        // height places it), as a player taps what the guide shows.
        s.kind = Step::TapGuide;
        // Anything but the JSON value true is refused.
        if (j["tap_guide"] != true)
            return r.fail("\"tap_guide\" is not true");
        s.screen = "ui_newPlayerGuide";
        return onlyKeys(j, {"tap_guide", "wait"}, error);
    }
    if (j.contains("move")) {
        // A hero of the running fight moved from its cell to another, as a player moves one.
        s.kind = Step::Move;
        return r.cell("move", s.from) && r.cell("to", s.to) && onlyKeys(j, {"move", "to", "wait"}, error);
    }
    if (j.contains("speed")) {
        // The running fight's speed, set by its speed button as a player sets it: 1 or 2.
        s.kind = Step::Speed;
        const json& x = j["speed"];
        if (!x.is_number_integer() || x.get<long long>() < 1 || x.get<long long>() > 2)
            return r.fail("\"speed\" is not 1 or 2");
        s.frames = int(x.get<long long>());
        return onlyKeys(j, {"speed", "wait"}, error);
    }
    if (j.contains("wait_screen")) {
        s.kind = Step::WaitScreen;
        return r.text("wait_screen", s.target, true) && onlyKeys(j, {"wait_screen", "wait"}, error);
    }
    if (j.contains("fight")) {
        // A wait_screen whose frames run unpaced: a battle's minutes in seconds.
        s.kind = Step::Fight;
        return r.text("fight", s.target, true) && onlyKeys(j, {"fight", "wait"}, error);
    }
    if (j.contains("seed")) {
        // The client's random sequences start again from it: a fight then plays the same each run.
        s.kind = Step::Seed;
        if (!j["seed"].is_number_integer())
            return r.fail("\"seed\" is not a whole number 0 to " + std::to_string(kMaxSeed));
        return r.count("seed", s.frames, kMaxSeed) && onlyKeys(j, {"seed"}, error);
    }
    if (j.contains("wait_reply")) {
        s.kind = Step::WaitReply;
        const json& id = j["wait_reply"];
        if (!id.is_number_integer() || id.get<long long>() <= 0 || id.get<long long>() > 65535)
            return r.fail("\"wait_reply\" is not a command id 1 to 65535");
        s.reply = unsigned(id.get<long long>());
        return onlyKeys(j, {"wait_reply", "wait"}, error);
    }
    if (j.contains("screenshot")) {
        s.kind = Step::Screenshot;
        // The step settles for thirty frames unless "settle" gives another count, since count
        // leaves this value in place when the key is absent.
        s.frames = 30;
        if (!r.text("screenshot", s.target, true) || !r.count("settle", s.frames, kMaxWait))
            return false;
        // Only letters, digits, '_' and '-' are allowed, so "shop_2-open" passes while "a/b" and
        // "x.png" do not.
        for (char c : s.target)
            if (!(isalnum((unsigned char)c) || c == '_' || c == '-'))
                return r.fail("\"screenshot\" names a file: letters, digits, '_' and '-' only");
        return onlyKeys(j, {"screenshot", "settle"}, error);
    }
    if (j.contains("control")) {
        s.kind = Step::Control;
        if (!r.text("control", s.target, true))
            return false;
        if (s.target.find('\n') != std::string::npos)
            return r.fail("\"control\" is one line");
        return onlyKeys(j, {"control"}, error);
    }
    if (j.contains("close")) {
        s.kind = Step::Close;
        // This default stands when the step has no "button".
        s.button = "btn_close";
        return r.text("close", s.target, true) && r.text("button", s.button, false) &&
               onlyKeys(j, {"close", "button", "wait"}, error);
    }
    if (j.contains("check_player")) {
        s.kind = Step::CheckPlayer;
        const json& list = j["check_player"];
        if (!list.is_array() || list.empty())
            return r.fail("\"check_player\" is not a list of what to compare");
        for (const json& f : list) {
            if (!f.is_string() || !isPlayerField(f.get<std::string>()))
                return r.fail("\"check_player\" names " + f.dump() +
                              ": not one of money, gold, level, heroes, stage");
            // ["money", "money"] fails at its second entry.
            if (std::find(s.fields.begin(), s.fields.end(), f.get<std::string>()) != s.fields.end())
                return r.fail("\"check_player\" names " + f.dump() + " twice");
            s.fields.push_back(f.get<std::string>());
        }
        return onlyKeys(j, {"check_player", "wait"}, error);
    }
    if (j.contains("openui"))
        return readOpenUI(j, s, error);
    if (j.contains("frames")) {
        s.kind = Step::Frames;
        if (!j["frames"].is_number_integer())
            return r.fail("\"frames\" is not a whole number 0 to " + std::to_string(kMaxWait));
        return r.count("frames", s.frames, kMaxWait) && onlyKeys(j, {"frames"}, error);
    }
    // nlohmann's default object keeps its keys sorted, so {"tpa": 1, "on": "x"} reports "unknown
    // step (keys: on, tpa)" and {} reports "none".
    std::string keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys += (keys.empty() ? "" : ", ") + it.key();
    return r.fail("unknown step (keys: " + (keys.empty() ? std::string("none") : keys) + ")");
}

} // namespace

// Reads a name with an optional trailing '*' (a prefix match), followed by "#index" and "@id" in
// either order, each at most once. "btn_ok*#2@15" gives name btn_ok, a prefix match, index 2 and
// id 15, and "list@7#0" gives id 7 and index 0.
bool parseElementPick(const std::string& level, ElementPick& out)
{
    // The digits after a mark, to its end or the next mark.
    const auto digits = [&level](size_t at, size_t end, unsigned long long& value) {
        // An end of npos makes substr run to the string's end.
        const std::string text = level.substr(at, end - at);
        // A limit of 19 digits keeps stoull within unsigned long long, whose largest value has 20
        // digits.
        if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoull(text);
        return true;
    };
    // out is reset first, but after a false return it may still hold the fields read before the
    // one that failed.
    out = ElementPick();
    const size_t hash = level.find('#'), at = level.find('@');
    const size_t nameEnd = std::min(hash, at);
    out.name = level.substr(0, nameEnd);
    const size_t star = out.name.find('*');
    if (star != std::string::npos) {
        // A '*' anywhere but last in the name, as in "a*b", fails.
        if (star + 1 != out.name.size())
            return false;
        out.name.pop_back();
        out.prefix = true;
    }
    // A second '#' or a second '@' anywhere fails, as does an empty name such as "#3".
    if (out.name.empty() || (hash != std::string::npos && level.find('#', hash + 1) != std::string::npos) ||
        (at != std::string::npos && level.find('@', at + 1) != std::string::npos))
        return false;
    if (hash != std::string::npos) {
        unsigned long long n = 0;
        // The index runs to the '@' when that follows the '#', and otherwise to the end; a value
        // above 100000 fails.
        if (!digits(hash + 1, at > hash ? at : std::string::npos, n) || n > 100000)
            return false;
        out.index = long(n);
    }
    if (at != std::string::npos) {
        out.byId = true;
        if (!digits(at + 1, hash > at ? hash : std::string::npos, out.id))
            return false;
    }
    return true;
}

// Gives the 1-based step number, its part when it has one, and the step in the script's own words,
// such as "step 4 of part intro tap btn_go on ui_main".
std::string Step::describe() const
{
    std::ostringstream o;
    o << "step " << index << (part.empty() ? "" : " of part " + part) << " ";
    switch (kind) {
    case Tap:
        o << "tap " << target << " on " << screen;
        if (!text.empty())
            o << " showing \"" << text << "\"";
        break;
    case Drag: o << "drag " << target << " on " << screen << " by " << dx << "," << dy; break;
    case WaitScreen: o << "wait_screen " << target; break;
    case WaitReply: o << "wait_reply " << reply; break;
    case Screenshot: o << "screenshot " << target; break;
    case Control: o << "control " << target; break;
    case Close: o << "close " << target << " (" << button << ")"; break;
    case Frames: o << "frames " << frames; break;
    case Fight: o << "fight until " << target; break;
    case TapAt: o << "tap_at " << dx << "," << dy << " on " << screen; break;
    case TapGuide: o << "tap_guide"; break;
    case CheckPlayer:
        o << "check_player";
        for (const std::string& f : fields)
            o << " " << f;
        break;
    case Seed: o << "seed " << frames; break;
    case OpenUI:
        o << "openui";
        for (const std::string& a : fields)
            o << " \"" << a << "\"";
        break;
    case Move: o << "move " << from[0] << "_" << from[1] << " to " << to[0] << "_" << to[1]; break;
    case Speed: o << "speed " << frames; break;
    }
    return o.str();
}

// The screens an "openui" step may open; readOpenUI refuses every other name.
bool hasNoPlayerOpener(const std::string& screen)
{
    static const char* const kScreens[] = {"ui_otherslist",   "ui_announcement",   "ui_charge_month",
                                           "ui_messagebox2",  "ui_login_login",    "ui_fuben_new",
                                           "ui_saodang_result", "ui_charge_othermoney"};
    for (const char* s : kScreens)
        if (screen == s)
            return true;
    return false;
}

// The names "check_player" may compare; the message in readStep lists the same five.
bool isPlayerField(const std::string& name)
{
    static const char* const kFields[] = {"money", "gold", "level", "heroes", "stage"};
    for (const char* f : kFields)
        if (name == f)
            return true;
    return false;
}

namespace {

// Only lower-case letters, digits, '_' and '-' are allowed, so a name holds no '/' or '.' and
// stays one file name under the parts folder.
bool isPartName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
        if (!(islower((unsigned char)c) || isdigit((unsigned char)c) || c == '_' || c == '-'))
            return false;
    return true;
}

// The "steps" of a script or a part, appended to out. A part's steps name no part.
bool readSteps(const json& doc, const std::string& part, Script& out, std::string& error, const PartReader& parts)
{
    // An absent, non-list or empty "steps" fails, in a part as in a script.
    auto steps = doc.find("steps");
    if (steps == doc.end() || !steps->is_array() || steps->empty()) {
        error = "\"steps\" is not a list of steps";
        return false;
    }
    for (size_t i = 0; i < steps->size(); ++i) {
        const json& j = (*steps)[i];
        // Numbers count within this list, so an error inside a part reads as "step 3: part intro:
        // step 2: ...", with the outer step first.
        const std::string where = "step " + std::to_string(i + 1) + ": ";
        if (j.is_object() && j.contains("part")) {
            std::string why;
            const json& name = j["part"];
            // These checks run in order and the first failure gives the message. A part step
            // inside a part fails before anything else, which keeps parts one level deep.
            if (!part.empty())
                why = "a part names no part";
            else if (j.size() != 1)
                why = "a part step has no other key";
            else if (!name.is_string() || !isPartName(name.get<std::string>()))
                why = "\"part\" is not a name of lower-case letters, digits, '_' and '-'";
            else if (!parts)
                why = "parts are read only from a script file";
            else if (std::find(out.parts.begin(), out.parts.end(), name.get<std::string>()) != out.parts.end())
                why = "the part \"" + name.get<std::string>() + "\" is named twice";
            if (!why.empty()) {
                error = where + why;
                return false;
            }
            const std::string n = name.get<std::string>();
            std::string text;
            // The reader's own message, which from readScriptFile is "cannot read" and the path,
            // follows the step's place.
            if (!parts(n, text, why)) {
                error = where + why;
                return false;
            }
            // Parsing runs without exceptions, so bad JSON comes back as a discarded value instead
            // of throwing.
            json sub = json::parse(text, nullptr, false);
            if (sub.is_discarded() || !sub.is_object()) {
                error = where + "part " + n + ": not a JSON object with \"steps\"";
                return false;
            }
            // A part takes only "steps" and "comment", so "player" or "default_wait" in a part
            // fails.
            for (auto it = sub.begin(); it != sub.end(); ++it)
                if (it.key() != "steps" && it.key() != "comment") {
                    error = where + "part " + n + ": unknown key \"" + it.key() + "\"";
                    return false;
                }
            // The name is recorded before its steps are read, so it counts for the duplicate
            // check, and readScript clears the list if reading fails.
            out.parts.push_back(n);
            if (!readSteps(sub, n, out, why, parts)) {
                error = where + "part " + n + ": " + why;
                return false;
            }
            continue;
        }
        Step s;
        // The step keeps its number within its own list, not its place in the whole run.
        s.index = i + 1;
        s.part = part;
        std::string why;
        if (!readStep(j, s, why)) {
            error = where + why;
            return false;
        }
        // An explicit "wait": 0 also takes the default, since it cannot be told apart from an
        // absent wait.
        if (s.wait == 0)
            s.wait = out.defaultWait;
        out.steps.push_back(s);
    }
    return true;
}

} // namespace

bool readScript(const std::string& text, Script& out, std::string& error, const PartReader& parts)
{
    // Each call starts from an empty Script. On failure, steps and parts are cleared below, while
    // default_wait, player and new_player may keep what was read.
    out = Script();
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object with \"steps\"";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "steps" && it.key() != "default_wait" && it.key() != "comment" && it.key() != "player" &&
            it.key() != "new_player") {
            error = "unknown key \"" + it.key() + "\"";
            return false;
        }
    Reader top{doc, error};
    if (!top.count("default_wait", out.defaultWait, kMaxWait) || !top.text("player", out.player, false))
        return false;
    if (doc.contains("new_player")) {
        if (!doc["new_player"].is_boolean()) {
            error = "\"new_player\" is not true or false";
            return false;
        }
        out.newPlayer = doc["new_player"].get<bool>();
    }
    if (!readSteps(doc, "", out, error, parts)) {
        out.steps.clear();
        out.parts.clear();
        return false;
    }
    return true;
}

// Every name must be a part the script read, or nothing changes, and steps outside any part always
// stay. With parts intro, shop and fight and names {shop}, the steps of intro and fight go and
// parts becomes {shop}.
bool keepParts(Script& script, const std::vector<std::string>& names, std::string& error)
{
    for (const std::string& n : names)
        if (std::find(script.parts.begin(), script.parts.end(), n) == script.parts.end()) {
            error = "the script has no part \"" + n + "\"";
            return false;
        }
    auto dropped = [&](const Step& s) {
        return !s.part.empty() && std::find(names.begin(), names.end(), s.part) == names.end();
    };
    script.steps.erase(std::remove_if(script.steps.begin(), script.steps.end(), dropped), script.steps.end());
    // parts takes the given names in their given order.
    script.parts = names;
    return true;
}

namespace {

bool readText(const std::string& path, std::string& text, std::string& error)
{
    // Binary mode keeps the bytes as stored, with no line-ending changes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

} // namespace

bool readScriptFile(const std::string& path, Script& out, std::string& error)
{
    std::string text;
    if (!readText(path, text, error))
        return false;
    // Parts sit in a folder named parts beside the script, so "journeys/a.json" reads
    // "journeys/parts/intro.json" and a bare "a.json" reads "./parts/intro.json".
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // The reader captures dir by reference and is used only during the readScript call below.
    PartReader parts = [&](const std::string& name, std::string& partText, std::string& why) {
        return readText((dir.empty() ? std::string(".") : dir) + "/parts/" + name + ".json", partText, why);
    };
    if (!readScript(text, out, error, parts)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The pattern may match anywhere in the line, except that the layout alternative must start it;
// the regex is built once, on first use.
bool isFailingLogLine(const std::string& line)
{
    // The engine's and the layout loader's own words (engine/, Classes/zuz1000, UIManager).
    static const std::regex r(
        R"(is not found\.|cannot load|could not be built|^layout .*: (cannot be read|not an XML document)|)"
        R"(addSpriteFramesWithFile\]cannot read|initWithFNTfile\]cannot read|cannot read the file)");
    return std::regex_search(line, r);
}

bool isMissingCharacterLine(const std::string& line)
{
    // Matches only at the line's start, with the character given as decimal digits.
    static const std::regex r(R"(^\[CCLabelBMFont::createFontChars\]character [0-9]+ not in )");
    return std::regex_search(line, r);
}

// Gives the share of pixels holding the most frequent RGB colour, with alpha ignored, so 97 alike
// pixels out of 100 give 0.97. A null or empty image counts as all one colour and gives 1.0. rgba
// must hold width * height * 4 bytes.
double commonestColourShare(const unsigned char* rgba, int width, int height)
{
    if (rgba == nullptr || width <= 0 || height <= 0)
        return 1.0;
    const size_t n = size_t(width) * size_t(height);
    std::unordered_map<uint32_t, size_t> counts;
    size_t best = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = rgba + i * 4;
        const uint32_t key = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        const size_t c = ++counts[key];
        if (c > best)
            best = c;
    }
    return double(best) / double(n);
}

} // namespace journey
