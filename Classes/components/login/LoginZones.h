#ifndef LOGIN_LOGINZONES_H
#define LOGIN_LOGINZONES_H

#include <string>
#include <vector>

// The zone choices the login screen and the zone list share.
namespace loginzones {

// The setting of the recently used zones, most recent first, joined by ":".
extern const char* const kRecentKey; // "selectedzone"

// The recent zones of the setting's text: every piece that is a decimal number, in order,
// each zone once. Empty and garbage pieces are dropped with a log line, so they can never
// name zone 0.
std::vector<unsigned> parseRecent(const std::string& text);

// The setting's text after a login to zone: the zone first, then the earlier zones without
// it; no empty piece and no trailing ":".
std::string afterLogin(const std::string& text, unsigned zone);

// The key of the zones this client may enter: channel + "_" + system version.
std::string versionKey();

// The zones this client may enter, highest order first.
std::vector<unsigned> allowedZones();

} // namespace loginzones

#endif
