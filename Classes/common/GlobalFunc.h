// Free functions several parts of the game share.
#ifndef KAV_GLOBALFUNC_H
#define KAV_GLOBALFUNC_H

#include <functional>
#include <string>

#include "CCNode.h"
#include "CommonDefine.h"

// The device id: the setting "ios_uuidKey" when it is not empty; otherwise the id of the
// device-identity provider, which is then stored under that key. Empty when neither has one.
std::string getUUID();
// The device-identity code sits above this library: the start-up installs it here.
typedef std::function<std::string()> UUIDProvider;
void setUUIDProvider(const UUIDProvider& provider);

// The download cache folder: the writable folder + "KAVIR_resources".
std::string getResResPath();
// Puts the download cache folder once at the front of the engine's search paths.
void setGameResSearchPath();

// Ends the process at once with status 0 (the quit confirmation, the account switch).
[[noreturn]] void exitKAVIRGame();

// Enters the main screens: sets the in-game flag, then runs the handler the screen layer
// installs (hide every screen, show "ui_mainUI", "ui_playerInfo" and "ui_mainbutton").
void enterGameMainScene();
void setMainScreensHandler(const std::function<void()>& handler);

// Hero-against-hero battles (PvP, camp war, arena): kinds 2, 7 and 9.
bool isPVPBattle(int battleType);
// Tower-defence battles of the campaign and the rune tower: kinds 4, 5, 6 and 8.
bool isTDBattle(int battleType);

// "column_row" -> "column_(rows - 1 - row)": turns a map cell upside down. An empty cell,
// or one without "_", is left alone.
void transformGridType(std::string& cell, int rows);

// Gives every sprite of the subtree the shader effect.
void setNodeEffect(cocos2d::CCNode* node, cocos2d::ShaderEffect effect);

// The setting "sound_off_on" (default on).
bool isSoundOn();

#endif
