// The journey's script: a JSON object with a default wait bound (in frames) and a list of
// steps, each one of a few kinds, read into a plain list before anything runs, so a bad
// script fails at once with the step and the reason.
#ifndef KAV_JOURNEY_SCRIPT_H
#define KAV_JOURNEY_SCRIPT_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace journey {

struct Step {
    enum Kind { Tap, WaitScreen, WaitReply, Screenshot, Control, Drag, Close, Frames, CheckPlayer, Fight, TapAt, Seed, OpenUI, Move, Speed, TapGuide };
    Kind kind = Frames;
    std::string target;   // element (tap, drag), screen (wait_screen, close, fight), name, control line
    std::string screen;   // the screen the element is on (tap, drag)
    std::string button;   // close: the screen's close button
    std::string text;     // tap: the path's first element shows this text (a label of its own or within)
    unsigned reply = 0;   // wait_reply: command id
    float dx = 0, dy = 0; // drag: how far, in points (y up); tap_at: where in the window
    int wait = 0;         // frames before a waiting step gives up (the script's default when absent)
    int frames = 0;       // frames: how many; screenshot: frames to settle first; seed: the seed; speed: it
    size_t index = 0;     // 1-based position in the script, or in its part
    std::string part;     // the part the step comes from (empty: the script's own steps)
    std::vector<std::string> fields; // check_player: what of the player to compare; openui: its arguments
    int from[2] = {0, 0}, to[2] = {0, 0}; // move: the battle field's cells (column, row)
    // One line naming the step, for reports.
    std::string describe() const;
};

// A script's own steps may name a part, {"part": "NAME"}: the steps of "parts/NAME.json" beside
// it (an object with "steps", and a "comment"), which run in its place. Each part begins and
// ends on the main screen, so a run may take the script's own steps and one part alone.
struct Script {
    int defaultWait = 600;
    std::string player; // the gateway's player fixture, beside the script (empty: the sample player)
    // A first login: the account has no character yet and the login screen is walked by the
    // script's own steps, not passed by itself.
    bool newPlayer = false;
    std::vector<Step> steps;
    std::vector<std::string> parts; // in the order the script names them
};

// What check_player may compare between the client's mirror of the player and the gateway's
// record: "money", "gold", "level", "heroes" (the hero bag's ids) and "stage" (the status of
// every stage the gateway holds).
bool isPlayerField(const std::string& name);

// Reads a part's JSON text by its name; false with the reason otherwise.
using PartReader = std::function<bool(const std::string& name, std::string& text, std::string& error)>;

// Reads a script from JSON text; false with the reason (and the step's number) otherwise.
// Without a part reader a step naming a part is refused.
bool readScript(const std::string& text, Script& out, std::string& error, const PartReader& parts = {});
bool readScriptFile(const std::string& path, Script& out, std::string& error);
// Keeps the script's own steps and those of the named parts; false, naming it, for a part
// the script does not have.
bool keepParts(Script& script, const std::vector<std::string>& names, std::string& error);

// The screens no screen, button or reply of the client opens, which openui alone may show
// (through the guide's own "openui" action); any other screen is opened as a player opens it.
bool hasNoPlayerOpener(const std::string& screen);

// One level of an element's path: a widget's name, then "#N" for the N-th shown one of that
// name (from 0) and/or "@ID" for one that carries ID as its row's id (itself or a widget above
// it: the lists mark their rows with the thing's this-id). A name ending in "*" stands for every
// name it begins (a list's rows numbered by their place: "fuben_cell_*"). False for a malformed
// level.
struct ElementPick {
    std::string name;
    bool prefix = false;
    long index = 0;
    bool byId = false;
    unsigned long long id = 0;
    // Whether a widget of that name is one the level names.
    bool names(const std::string& widget) const
    {
        return prefix ? widget.compare(0, name.size(), name) == 0 : widget == name;
    }
};
bool parseElementPick(const std::string& level, ElementPick& out);

// A line of the client's log that fails a run: a screen name the screen factory does not
// know, a layout file or an image (texture, atlas, font page, effect file) that cannot be read.
bool isFailingLogLine(const std::string& line);
// A line of the client's log telling of a character its bitmap font lacks (drawn blank).
bool isMissingCharacterLine(const std::string& line);

// Share (0..1) of the pixels of the most common colour in an RGBA image (alpha ignored);
// 1 for an empty image.
double commonestColourShare(const unsigned char* rgba, int width, int height);
// A screenshot that is one colour over 95 % of its pixels shows nothing.
inline bool isFlat(const unsigned char* rgba, int width, int height)
{
    return commonestColourShare(rgba, width, height) > 0.95;
}

} // namespace journey

#endif
