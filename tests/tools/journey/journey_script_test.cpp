// The journey's script reader and its flatness check.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "JourneyScript.h"

namespace {

using journey::Step;

// One script holds every step kind; each assertion below fixes which shared Step field a kind's
// value lands in.
TEST(JourneyScript, ReadsEveryKindOfStep)
{
    journey::Script s;
    std::string error;
    // default_wait fills the wait of any step that names none. The control text holds non-ASCII
    // characters that must reach target byte for byte.
    ASSERT_TRUE(journey::readScript(R"({"default_wait": 90, "player": "journey_player.txtpb", "steps": [
        {"tap": "btn_hero", "on": "ui_mainbutton"},
        {"wait_screen": "ui_hero", "wait": 30},
        {"wait_reply": 10037},
        {"screenshot": "hero", "settle": 5},
        {"control": "notice 100 今晚维护"},
        {"drag": "mc_list", "on": "ui_bag", "by": [0, 250.5]},
        {"close": "ui_hero"},
        {"close": "ui_mail", "button": "mc_close"},
        {"frames": 12}]})", s, error))
        << error;
    ASSERT_EQ(9u, s.steps.size());
    EXPECT_EQ(Step::Tap, s.steps[0].kind);
    EXPECT_EQ("btn_hero", s.steps[0].target);
    EXPECT_EQ("ui_mainbutton", s.steps[0].screen);
    // steps[0] names no wait, so it takes the script-level 90; steps[1] keeps its own 30.
    EXPECT_EQ(90, s.steps[0].wait) << "the script's default bound";
    EXPECT_EQ(30, s.steps[1].wait);
    EXPECT_EQ(10037u, s.steps[2].reply);
    // A screenshot's settle count is kept in frames, the same field a frames step uses.
    EXPECT_EQ(5, s.steps[3].frames);
    EXPECT_EQ("notice 100 今晚维护", s.steps[4].target);
    // drag's "by" pair is split into dx and dy; the fractional 250.5 survives as a float.
    EXPECT_FLOAT_EQ(250.5f, s.steps[5].dy);
    // A close step that names no button gets btn_close from the reader; steps[7] names mc_close
    // and keeps it.
    EXPECT_EQ("btn_close", s.steps[6].button) << "a close button's usual name";
    EXPECT_EQ("mc_close", s.steps[7].button);
    EXPECT_EQ(12, s.steps[8].frames);
    // describe numbers steps from 1, so steps[1] reports itself as step 2.
    EXPECT_EQ("step 2 wait_screen ui_hero", s.steps[1].describe());
    EXPECT_EQ("journey_player.txtpb", s.player);
}

// A fight waits for the screen its end shows, through many frames: a bound of its own, up to
// the reader's limit, and the screen named.
TEST(JourneyScript, AFightWaitsForTheScreenItsEndShows)
{
    journey::Script s;
    std::string error;
    // A fight's target is the screen whose appearance ends it. Its wait may be as large as 36000;
    // a fight without a wait takes default_wait like any other step.
    ASSERT_TRUE(journey::readScript(R"({"default_wait": 90, "steps": [
        {"fight": "ui_battleResult", "wait": 36000},
        {"fight": "ui_battle_round"}]})", s, error))
        << error;
    ASSERT_EQ(2u, s.steps.size());
    EXPECT_EQ(Step::Fight, s.steps[0].kind);
    EXPECT_EQ("ui_battleResult", s.steps[0].target);
    EXPECT_EQ(36000, s.steps[0].wait);
    EXPECT_EQ(90, s.steps[1].wait) << "the script's default bound";
    EXPECT_EQ("step 1 fight until ui_battleResult", s.steps[0].describe());
    // These are refused, in order: an empty screen name, a screen that is not a string, an "on"
    // key that a fight does not take, and a wait one above 36000.
    for (const char* bad : {R"({"steps": [{"fight": ""}]})", R"({"steps": [{"fight": 3}]})",
                            R"({"steps": [{"fight": "ui_battleResult", "on": "battle"}]})",
                            R"({"steps": [{"fight": "ui_battleResult", "wait": 36001}]})"}) {
        // s and error are reused across these calls, so each check relies on readScript
        // overwriting error on every failure.
        EXPECT_FALSE(journey::readScript(bad, s, error)) << bad;
        EXPECT_NE(std::string::npos, error.find("step 1: ")) << bad << " -> " << error;
    }
}

TEST(JourneyScript, ASeedIsAWholeNumber)
{
    journey::Script s;
    std::string error;
    // A seed is stored in frames. 2147483647 is the largest int, and it is accepted; 2147483648
    // and -1 are refused below, as are a quoted number and a wait key.
    ASSERT_TRUE(journey::readScript(R"({"steps": [{"seed": 2147483647}, {"seed": 0}]})", s, error)) << error;
    EXPECT_EQ(Step::Seed, s.steps[0].kind);
    EXPECT_EQ(2147483647, s.steps[0].frames);
    EXPECT_EQ("step 2 seed 0", s.steps[1].describe());
    for (const char* bad : {R"({"steps": [{"seed": -1}]})", R"({"steps": [{"seed": 2147483648}]})",
                            R"({"steps": [{"seed": "7"}]})", R"({"steps": [{"seed": 7, "wait": 3}]})"}) {
        EXPECT_FALSE(journey::readScript(bad, s, error)) << bad;
        EXPECT_NE(std::string::npos, error.find("step 1: ")) << bad << " -> " << error;
    }
}

// A fight's speed is one its speed button gives: 1 or 2.
TEST(JourneyScript, ASpeedIsOneOrTwo)
{
    journey::Script s;
    std::string error;
    // A speed value is also stored in frames, and a speed step accepts its own wait.
    ASSERT_TRUE(journey::readScript(R"({"steps": [{"speed": 2}, {"speed": 1, "wait": 30}]})", s, error)) << error;
    EXPECT_EQ(Step::Speed, s.steps[0].kind);
    EXPECT_EQ(2, s.steps[0].frames);
    EXPECT_EQ(30, s.steps[1].wait);
    EXPECT_EQ("step 2 speed 1", s.steps[1].describe());
    // 0 and 3 are outside 1 to 2, "2" is a string, 1.5 is not whole, and "on" is not a key a speed
    // step takes.
    for (const char* bad : {R"({"steps": [{"speed": 0}]})", R"({"steps": [{"speed": 3}]})",
                            R"({"steps": [{"speed": "2"}]})", R"({"steps": [{"speed": 1.5}]})",
                            R"({"steps": [{"speed": 2, "on": "battle"}]})"}) {
        EXPECT_FALSE(journey::readScript(bad, s, error)) << bad;
        EXPECT_NE(std::string::npos, error.find("step 1: ")) << bad << " -> " << error;
    }
}

// A move names the battle field's cells as the grid keys them: column, then row from the bottom.
TEST(JourneyScript, AMoveNamesTwoCellsOfTheBattleField)
{
    journey::Script s;
    std::string error;
    // from and to are [column, row] pairs. The second step shows that 99 is accepted on both axes,
    // and the refusals below show that -1 and 100 are not.
    ASSERT_TRUE(journey::readScript(R"({"default_wait": 90, "steps": [
        {"move": [0, 6], "to": [3, 7]},
        {"move": [99, 0], "to": [0, 99], "wait": 30}]})", s, error))
        << error;
    ASSERT_EQ(2u, s.steps.size());
    EXPECT_EQ(Step::Move, s.steps[0].kind);
    EXPECT_EQ(0, s.steps[0].from[0]);
    EXPECT_EQ(6, s.steps[0].from[1]);
    EXPECT_EQ(3, s.steps[0].to[0]);
    EXPECT_EQ(7, s.steps[0].to[1]);
    EXPECT_EQ(90, s.steps[0].wait) << "the script's default bound";
    EXPECT_EQ(30, s.steps[1].wait);
    // describe writes each cell as column_row.
    EXPECT_EQ("step 1 move 0_6 to 3_7", s.steps[0].describe());
    const struct {
        const char* step;
        const char* error;
    } bad[] = {
        {R"({"move": [0, 6]})", "missing \"to\""},
        {R"({"to": [0, 6]})", "unknown step"},
        {R"({"move": [0], "to": [1, 1]})", "\"move\" is not a cell"},
        {R"({"move": [0, 6, 1], "to": [1, 1]})", "\"move\" is not a cell"},
        {R"({"move": [0, 1.5], "to": [1, 1]})", "\"move\" is not a cell"},
        {R"({"move": [0, 6], "to": [-1, 1]})", "\"to\" is not a cell"},
        {R"({"move": [0, 6], "to": [1, 100]})", "\"to\" is not a cell"},
        {R"({"move": "0_6", "to": [1, 1]})", "\"move\" is not a cell"},
        {R"({"move": [0, 6], "to": [1, 1], "on": "battle"})", "unknown key \"on\""},
    };
    for (const auto& c : bad) {
        // Each fragment is wrapped into a one-step script, so every error is expected to begin
        // with "step 1: ".
        const std::string text = std::string(R"({"steps": [)") + c.step + "]}";
        EXPECT_FALSE(journey::readScript(text, s, error)) << c.step;
        EXPECT_NE(std::string::npos, error.find(std::string("step 1: ") + c.error)) << c.step << " -> " << error;
    }
}

// Every malformed script must be refused with a message containing its fragment. The cases include
// an empty "steps" list counted as not a list, a script-level "speed" that is unknown there, a
// drag past 4096, a reply id of 70000, a screenshot name that is a path, a control command with a
// newline, and check_player naming an unknown or repeated field.
TEST(JourneyScript, RefusesBadScriptsNamingTheStep)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"{\"steps\": [", "not JSON"},
        {"[{\"frames\": 1}]", "not a JSON object"},
        {"{}", "\"steps\" is not a list"},
        {"{\"steps\": []}", "\"steps\" is not a list"},
        {"{\"steps\": [{\"frames\": 1}], \"speed\": 2}", "unknown key \"speed\""},
        {"{\"steps\": [{\"frames\": 1}, {\"jump\": \"x\"}]}", "step 2: unknown step (keys: jump)"},
        {"{\"steps\": [{}]}", "step 1: unknown step (keys: none)"},
        {"{\"steps\": [7]}", "step 1: not an object"},
        {"{\"steps\": [{\"tap\": \"btn_hero\"}]}", "step 1: missing \"on\""},
        {"{\"steps\": [{\"tap\": \"\", \"on\": \"ui_main\"}]}", "step 1: \"tap\" is not a non-empty string"},
        {"{\"steps\": [{\"tap\": \"a\", \"on\": \"b\", \"by\": [1, 2]}]}", "step 1: unknown key \"by\""},
        {"{\"steps\": [{\"drag\": \"a\", \"on\": \"b\"}]}", "step 1: missing \"by\""},
        {"{\"steps\": [{\"drag\": \"a\", \"on\": \"b\", \"by\": [1]}]}", "step 1: \"by\" is not [dx, dy]"},
        {"{\"steps\": [{\"drag\": \"a\", \"on\": \"b\", \"by\": [1, 1e9]}]}", "past 4096"},
        {"{\"steps\": [{\"wait_reply\": \"10037\"}]}", "not a command id"},
        {"{\"steps\": [{\"wait_reply\": 70000}]}", "not a command id"},
        {"{\"steps\": [{\"wait_screen\": \"ui_hero\", \"wait\": -1}]}", "\"wait\" is not a whole number"},
        {"{\"steps\": [{\"wait_screen\": \"ui_hero\", \"wait\": 1.5}]}", "\"wait\" is not a whole number"},
        {"{\"steps\": [{\"screenshot\": \"../hero\"}]}", "names a file"},
        {"{\"steps\": [{\"control\": \"chat\\nnewmail\"}]}", "is one line"},
        {"{\"steps\": [{\"frames\": \"ten\"}]}", "\"frames\" is not a whole number"},
        {"{\"default_wait\": 1e30, \"steps\": [{\"frames\": 1}]}", "\"default_wait\" is not a whole number"},
        {"{\"player\": 7, \"steps\": [{\"frames\": 1}]}", "\"player\" is not a non-empty string"},
        {"{\"new_player\": 1, \"steps\": [{\"frames\": 1}]}", "\"new_player\" is not true or false"},
        {"{\"steps\": [{\"check_player\": []}]}", "step 1: \"check_player\" is not a list"},
        {"{\"steps\": [{\"check_player\": \"gold\"}]}", "step 1: \"check_player\" is not a list"},
        {"{\"steps\": [{\"check_player\": [\"gold\", \"diamonds\"]}]}", "names \"diamonds\": not one of"},
        {"{\"steps\": [{\"check_player\": [\"gold\", 3]}]}", "names 3: not one of"},
        {"{\"steps\": [{\"check_player\": [\"stage\", \"stage\"]}]}", "names \"stage\" twice"},
        {"{\"steps\": [{\"check_player\": [\"gold\"], \"on\": \"x\"}]}", "unknown key \"on\""},
        {"{\"steps\": [{\"fight\": \"\"}]}", "step 1: \"fight\" is not a non-empty string"},
        {"{\"steps\": [{\"tap_at\": [1, 2]}]}", "step 1: missing \"on\""},
        {"{\"steps\": [{\"tap_at\": [1], \"on\": \"ui_x\"}]}", "\"tap_at\" is not [x, y]"},
        {"{\"steps\": [{\"tap_at\": [-1, 2], \"on\": \"ui_x\"}]}", "outside 0 to 4096"},
        {"{\"steps\": [{\"tap_guide\": 1}]}", "\"tap_guide\" is not true"},
        {"{\"steps\": [{\"tap_guide\": true, \"on\": \"ui_x\"}]}", "unknown key \"on\""},
        {"{\"steps\": [{\"fight\": \"ui_x\", \"by\": [1, 2]}]}", "unknown key \"by\""},
    };
    for (const auto& c : cases) {
        journey::Script s;
        std::string error;
        EXPECT_FALSE(journey::readScript(c.text, s, error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.text << " -> " << error;
        // Even where step 1 was valid and only step 2 failed, as in the "jump" case, a refused
        // script must leave steps empty.
        EXPECT_TRUE(s.steps.empty()) << c.text;
    }
}

// openui shows a screen as the guide table's action does, its arguments kept as the table holds
// them (text); only a screen that nothing a player does opens may be shown so.
TEST(JourneyScript, OpenuiShowsOnlyAScreenNoPlayerOpens)
{
    journey::Script s;
    std::string error;
    // openui's list is [screen, z, parameter, history flag]. Every argument is kept as text in
    // fields, so -5 becomes "-5" and 0 becomes "0".
    ASSERT_TRUE(journey::readScript(R"({"steps": [
        {"openui": ["ui_otherslist"]},
        {"openui": ["ui_charge_month", -5, "月卡", 0]}]})", s, error))
        << error;
    ASSERT_EQ(2u, s.steps.size());
    EXPECT_EQ(Step::OpenUI, s.steps[0].kind);
    EXPECT_EQ("ui_otherslist", s.steps[0].target);
    // Given only the screen, fields hold one entry; z, parameter and flag are not filled in by the
    // reader.
    EXPECT_EQ(std::vector<std::string>{"ui_otherslist"}, s.steps[0].fields) << "z, parameter and flag left to the guide";
    EXPECT_EQ((std::vector<std::string>{"ui_charge_month", "-5", "月卡", "0"}), s.steps[1].fields);
    // describe quotes every field, numbers included.
    EXPECT_EQ("step 2 openui \"ui_charge_month\" \"-5\" \"月卡\" \"0\"", s.steps[1].describe());

    const struct {
        const char* step;
        const char* error;
    } cases[] = {
        {R"({"openui": ["ui_hero"]})", "names ui_hero, which a player opens"},
        {R"({"openui": ["ui_levelupgift"]})", "which a player opens"},
        {R"({"openui": []})", "\"openui\" is not [screen"},
        {R"({"openui": "ui_otherslist"})", "\"openui\" is not [screen"},
        {R"({"openui": ["ui_otherslist", 0, "", 1, 2]})", "\"openui\" is not [screen"},
        {R"({"openui": [7]})", "names no screen"},
        {R"({"openui": ["ui_otherslist", "10"]})", "z is not a whole number"},
        {R"({"openui": ["ui_otherslist", 1e9]})", "z is not a whole number"},
        {R"({"openui": ["ui_otherslist", 0, 3]})", "parameter is not a string"},
        {R"({"openui": ["ui_otherslist", 0, "", 2]})", "history flag is not 0 or 1"},
        {R"({"openui": ["ui_otherslist", 0, "", true]})", "history flag is not 0 or 1"},
        {R"({"openui": ["ui_otherslist"], "wait": 5})", "unknown key \"wait\""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("{\"steps\": [") + c.step + "]}";
        EXPECT_FALSE(journey::readScript(text, s, error)) << c.step;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.step << " -> " << error;
    }
    // hasNoPlayerOpener answers the same question on its own: ui_fuben_new may be shown by openui,
    // and ui_fuben_normal may not.
    EXPECT_TRUE(journey::hasNoPlayerOpener("ui_fuben_new"));
    EXPECT_FALSE(journey::hasNoPlayerOpener("ui_fuben_normal"));
}

// A tap may pick its element by the text it shows; the step's report names the text.
TEST(JourneyScript, ATapMayNameTheTextItsElementShows)
{
    journey::Script s;
    std::string error;
    // text picks, among the elements the path matches, the one showing that text; only a tap takes
    // it, since the drag and close cases below refuse the key.
    ASSERT_TRUE(journey::readScript(R"({"steps": [
        {"tap": "mc_bar/mc_show", "on": "ui_otherlist2", "text": "天使召唤"},
        {"tap": "btn_hero", "on": "ui_mainbutton"}]})", s, error))
        << error;
    ASSERT_EQ(2u, s.steps.size());
    EXPECT_EQ("天使召唤", s.steps[0].text);
    EXPECT_EQ("step 1 tap mc_bar/mc_show on ui_otherlist2 showing \"天使召唤\"", s.steps[0].describe());
    // Without text, the field is empty and describe leaves out the "showing" clause.
    EXPECT_EQ("", s.steps[1].text);
    EXPECT_EQ("step 2 tap btn_hero on ui_mainbutton", s.steps[1].describe());

    const struct {
        const char* text;
        const char* error;
    } refused[] = {
        {R"({"steps": [{"tap": "a", "on": "b", "text": ""}]})", "\"text\" is not a non-empty string"},
        {R"({"steps": [{"tap": "a", "on": "b", "text": 3}]})", "\"text\" is not a non-empty string"},
        {R"({"steps": [{"drag": "a", "on": "b", "by": [0, 1], "text": "x"}]})", "unknown key \"text\""},
        {R"({"steps": [{"close": "ui_hero", "text": "x"}]})", "unknown key \"text\""},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(journey::readScript(c.text, s, error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.text << " -> " << error;
    }
}

// A first login's script: no character yet, and the end state compared with the gateway's.
TEST(JourneyScript, ReadsAFirstLoginAndTheEndStateCheck)
{
    journey::Script s;
    std::string error;
    // new_player true sets newPlayer. tap_at keeps y in dy, as drag keeps its vertical offset, and
    // tap_guide needs only true.
    ASSERT_TRUE(journey::readScript(R"({"new_player": true, "steps": [
        {"wait_screen": "ui_login"},
        {"check_player": ["gold", "heroes", "stage"], "wait": 40},
        {"fight": "ui_battle_result", "wait": 3000},
        {"tap_at": [320, 600.5], "on": "ui_newPlayerGuide"},
        {"tap_guide": true, "wait": 90}]})", s, error))
        << error;
    EXPECT_TRUE(s.newPlayer);
    ASSERT_EQ(5u, s.steps.size());
    EXPECT_EQ(Step::CheckPlayer, s.steps[1].kind);
    EXPECT_EQ((std::vector<std::string>{"gold", "heroes", "stage"}), s.steps[1].fields);
    EXPECT_EQ(40, s.steps[1].wait);
    EXPECT_EQ("step 2 check_player gold heroes stage", s.steps[1].describe());
    EXPECT_EQ(Step::Fight, s.steps[2].kind);
    EXPECT_EQ("ui_battle_result", s.steps[2].target);
    EXPECT_EQ(3000, s.steps[2].wait);
    EXPECT_EQ(Step::TapAt, s.steps[3].kind);
    EXPECT_FLOAT_EQ(600.5f, s.steps[3].dy);
    EXPECT_EQ("step 4 tap_at 320,600.5 on ui_newPlayerGuide", s.steps[3].describe());
    EXPECT_EQ(Step::TapGuide, s.steps[4].kind);
    // The tap_guide step names no screen, yet it reads ui_newPlayerGuide, which the reader fills
    // in.
    EXPECT_EQ("ui_newPlayerGuide", s.steps[4].screen);
    EXPECT_EQ(90, s.steps[4].wait);

    // Reading into the same s again clears newPlayer, so a script that says nothing logs in with a
    // character even after a first-login script.
    ASSERT_TRUE(journey::readScript(R"({"steps": [{"frames": 1}]})", s, error)) << error;
    EXPECT_FALSE(s.newPlayer) << "a script logs in with a character unless it says otherwise";
}

TEST(JourneyScript, AMissingFileIsNamed)
{
    journey::Script s;
    std::string error;
    // readScriptFile puts the path it could not open into error.
    EXPECT_FALSE(journey::readScriptFile("/nonexistent/journey.json", s, error));
    EXPECT_NE(std::string::npos, error.find("/nonexistent/journey.json"));
}

// Parts: read in the script's place, named in reports, and kept alone with the script's own steps.
TEST(JourneyScript, PartsRunInTheScriptsPlace)
{
    // files maps part names to the texts the reader serves. "bad" fails at its own step 2 and
    // "extra" has a script-level key, to check how errors inside a part are reported.
    const std::map<std::string, std::string> files = {
        {"hero", R"({"comment": "x", "steps": [{"tap": "btn_hero", "on": "ui_mainbutton"}, {"close": "ui_hero"}]})"},
        {"mail", R"({"steps": [{"frames": 3}]})"},
        {"nested", R"({"steps": [{"part": "mail"}]})"},
        {"extra", R"({"steps": [{"frames": 3}], "player": "p"})"},
        {"bad", R"({"steps": [{"frames": 1}, {"wait_screen": 3}]})"},
    };
    // The reader fills text for a known name; otherwise it returns false with error naming the
    // file it looked for, which readScript then prefixes with the calling step.
    journey::PartReader reader = [&](const std::string& name, std::string& text, std::string& error) {
        auto it = files.find(name);
        if (it == files.end()) {
            error = "cannot read parts/" + name + ".json";
            return false;
        }
        text = it->second;
        return true;
    };
    journey::Script s;
    std::string error;
    // hero's two steps and mail's one step are spliced in where they are named, giving 2 + 1 + own
    // 2 = 5 steps, and s.parts lists the parts in the order named.
    ASSERT_TRUE(journey::readScript(
        R"({"steps": [{"frames": 1}, {"part": "hero"}, {"part": "mail"}, {"frames": 2}]})", s, error, reader))
        << error;
    ASSERT_EQ(5u, s.steps.size());
    EXPECT_EQ((std::vector<std::string>{"hero", "mail"}), s.parts);
    // steps[2] is hero's second step, so describe counts within the part ("step 2 of part hero")
    // rather than by its place in the script.
    EXPECT_EQ("step 2 of part hero close ui_hero (btn_close)", s.steps[2].describe());
    // The script's own steps are counted with each part as one: frames 1 is 1, part hero 2, part
    // mail 3, so frames 2 is step 4.
    EXPECT_EQ("step 4 frames 2", s.steps[4].describe());

    journey::Script one = s;
    // keepParts drops the steps of every part not named and keeps the script's own, taking 5 steps
    // to 3: frames 1, mail's frames 3, frames 2.
    ASSERT_TRUE(journey::keepParts(one, {"mail"}, error)) << error;
    ASSERT_EQ(3u, one.steps.size());
    EXPECT_EQ("mail", one.steps[1].part);
    EXPECT_EQ(2, one.steps[2].frames);
    // one no longer holds hero, so asking to keep it fails and names the part.
    EXPECT_FALSE(journey::keepParts(one, {"hero"}, error)) << "a part already left out";
    EXPECT_NE(std::string::npos, error.find("no part \"hero\""));

    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"steps": [{"part": "nested"}]})", "step 1: part nested: step 1: a part names no part"},
        {R"({"steps": [{"part": "gone"}]})", "step 1: cannot read parts/gone.json"},
        {R"({"steps": [{"part": "../hero"}]})", "is not a name"},
        {R"({"steps": [{"part": "Hero"}]})", "is not a name"},
        {R"({"steps": [{"part": "hero"}, {"part": "hero"}]})", "step 2: the part \"hero\" is named twice"},
        {R"({"steps": [{"part": "hero", "wait": 3}]})", "no other key"},
        {R"({"steps": [{"part": "extra"}]})", "part extra: unknown key \"player\""},
        {R"({"steps": [{"part": "bad"}]})", "part bad: step 2: \"wait_screen\" is not a non-empty string"},
    };
    for (const auto& c : cases) {
        journey::Script bad;
        EXPECT_FALSE(journey::readScript(c.text, bad, error, reader)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.text << " -> " << error;
        // A refused script leaves both steps and parts empty.
        EXPECT_TRUE(bad.steps.empty() && bad.parts.empty()) << c.text;
    }
    // Without a reader, any part step makes the read fail.
    EXPECT_FALSE(journey::readScript(R"({"steps": [{"part": "hero"}]})", s, error)) << "no reader";
}

// image fills w*h RGBA pixels with (10,20,30,255), then sets the red byte of the first otherPixels
// pixels to 100 + i % 100. Each of those differs from the base colour, so image(10,10,4) has 96
// pixels of one colour.
std::vector<unsigned char> image(int w, int h, int otherPixels)
{
    std::vector<unsigned char> rgba(size_t(w) * h * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = 10, rgba[i + 1] = 20, rgba[i + 2] = 30, rgba[i + 3] = 255;
    for (int i = 0; i < otherPixels; ++i)
        rgba[size_t(i) * 4] = static_cast<unsigned char>(100 + i % 100);
    return rgba;
}

TEST(JourneyScript, ElementPathLevelsPickByNameIndexAndRowId)
{
    // Each level is a name followed by an optional #index and @id in either order, or a name
    // ending in "*". The refusals cover no name, a "*" that is not last, a doubled "*", an empty
    // or negative index, an id with letters, a repeated suffix, and an id past the 64-bit range.
    struct Case {
        const char* level;
        bool ok;
        const char* name;
        long index;
        bool byId;
        unsigned long long id;
    } const cases[] = {
        {"mc_close", true, "mc_close", 0, false, 0},
        {"mc_object#2", true, "mc_object", 2, false, 0},
        {"hero_info_0@3006", true, "hero_info_0", 0, true, 3006},
        {"hero_info_0@18446744073709551#1", true, "hero_info_0", 1, true, 18446744073709551ull},
        {"hero_info_0#1@7", true, "hero_info_0", 1, true, 7},
        {"fuben_cell_*", true, "fuben_cell_", 0, false, 0},
        {"fuben_cell_*#3", true, "fuben_cell_", 3, false, 0},
        {"#2", false, "", 0, false, 0},
        {"*", false, "", 0, false, 0},
        {"fuben_*_cell", false, "", 0, false, 0},
        {"fuben**", false, "", 0, false, 0},
        {"mc#", false, "", 0, false, 0},
        {"mc@", false, "", 0, false, 0},
        {"mc#-1", false, "", 0, false, 0},
        {"mc@1x", false, "", 0, false, 0},
        {"mc#1#2", false, "", 0, false, 0},
        {"mc@1@2", false, "", 0, false, 0},
        {"mc@99999999999999999999", false, "", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        journey::ElementPick pick;
        ASSERT_EQ(c.ok, journey::parseElementPick(c.level, pick));
        if (!c.ok)
            continue;
        // pick.name holds the part before any suffix with the trailing "*" removed, which is why
        // "fuben_cell_*" gives "fuben_cell_".
        EXPECT_EQ(c.name, pick.name);
        EXPECT_EQ(c.index, pick.index);
        EXPECT_EQ(c.byId, pick.byId);
        EXPECT_EQ(c.id, pick.id);
    }
    // A name ending in "*" names every widget whose name it begins; any other names one.
    journey::ElementPick rows;
    // names matches by prefix when the level ended in "*", so "fuben_cell_" itself matches but
    // "mc_fuben_cell_1" does not; a plain level such as "mc_go#4" matches its exact name only,
    // with the index ignored.
    ASSERT_TRUE(journey::parseElementPick("fuben_cell_*", rows));
    EXPECT_TRUE(rows.names("fuben_cell_0"));
    EXPECT_TRUE(rows.names("fuben_cell_12"));
    EXPECT_TRUE(rows.names("fuben_cell_"));
    EXPECT_FALSE(rows.names("fuben_cel"));
    EXPECT_FALSE(rows.names("mc_fuben_cell_1"));
    journey::ElementPick one;
    ASSERT_TRUE(journey::parseElementPick("mc_go#4", one));
    EXPECT_TRUE(one.names("mc_go"));
    EXPECT_FALSE(one.names("mc_go2"));
}

TEST(JourneyFlatness, OneColourOver95PercentIsFlat)
{
    // 100 pixels: 96 of one colour is flat, 95 is not; alpha does not tell colours apart.
    EXPECT_TRUE(journey::isFlat(image(10, 10, 4).data(), 10, 10));
    EXPECT_FALSE(journey::isFlat(image(10, 10, 5).data(), 10, 10));
    std::vector<unsigned char> alphas = image(10, 10, 0);
    // i starts at the alpha byte and steps 16 bytes, so every fourth pixel, 25 of 100, gets alpha
    // 0, and the image still counts as flat.
    for (size_t i = 3; i < alphas.size(); i += 16)
        alphas[i] = 0;
    EXPECT_TRUE(journey::isFlat(alphas.data(), 10, 10));
    // 2x4 makes 8 pixels, 4 of which get their own red, so the commonest colour holds 4 of 8,
    // which is 0.5.
    EXPECT_DOUBLE_EQ(0.5, journey::commonestColourShare(image(2, 4, 4).data(), 2, 4));
    // An image with no pixels, passed as a null pointer, is reported as flat.
    EXPECT_TRUE(journey::isFlat(nullptr, 0, 0)) << "nothing drawn is flat";
}

} // namespace

namespace {

TEST(JourneyLog, TheClientsOwnWordsForWhatCannotBeReadFailARun)
{
    // Lines in which the client reports that a screen, layout, image, sprite sheet, font or ccb
    // file cannot be found, read, loaded or built must fail the run. A font fallback, a server
    // reply trace and a missing child tag are what a healthy run prints, and must not.
    const struct {
        const char* line;
        bool fails;
    } cases[] = {
        {"UIManager::showUI]ui_nowhere is not found.", true},
        {"layout uis/UI_hero.xml: cannot be read", true},
        {"layout UI_bag: not an XML document", true},
        {"[MailComponent::onCreationComplete]the mail layout could not be built", true},
        {"[CCTextureCache::addImage]cannot load uis/kav_sample_ui.png", true},
        {"[CCSprite::initWithFile]cannot load sceneAssets/x.png", true},
        {"[CCBReader::loadSpriteFrame]ccb/a.ccbi: cannot load image ccb/a.rgba.jpg", true},
        {"[CCSpriteFrameCache::addSpriteFramesWithFile]cannot read uis/a.plist", true},
        {"[CCBMFontConfiguration::initWithFNTfile]cannot read fonts/kav_sample.fnt", true},
        {"[CCBReader::readNodeGraphFromFile]ccb/x.ccbi: cannot read the file", true},
        // What a healthy run says.
        {"touch begin........... btn_close", false},
        {"[CCLabelTTF]font Arial not in the bundle, drawing with /usr/share/fonts/truetype/wqy/wqy-microhei.ttc", false},
        {"end msgParese: : server message: 10038,stReturnBattleMemberUserCmd cmd:54,para:39", false},
        {"[CCNode::removeChildByTag] child not found: tag 500", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fails, journey::isFailingLogLine(c.line)) << c.line;
}

} // namespace
