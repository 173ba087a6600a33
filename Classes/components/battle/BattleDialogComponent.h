#ifndef BATTLE_BATTLEDIALOGCOMPONENT_H
#define BATTLE_BATTLEDIALOGCOMPONENT_H

#include <string>
#include <vector>

#include "UICompoment.h"
#include "VideoPlayer.h"

class UI_dialog;

namespace zuz1000 {
class INS_Animation;
}

// One step of a story dialog.
struct DialogInfo {
    enum {
        kRight = 0,      // speaker on the right
        kLeft = 1,       // speaker on the left
        kMap = 3,        // the battle changes its map
        kNPC = 4,        // an allied hero joins the battle
        kTitle = 6,      // a scene title card
        kMovie = 999,    // a full-screen movie
    };
    int type = 0;
    std::string param;   // portrait, map, hero id, picture or movie
    std::string name;    // speaker or title
    std::string text;    // the speech
};

// "ui_battleDialog": plays one dialog of the dialog table step by step. In a
// battle (flag false) its end is posted as "onBattleDialogEnd"; a stand-alone
// dialog (flag true) hides itself and starts the stage of the 64-bit value,
// or hands over to the post-battle queue when that is 0.
class BattleDialogComponent : public UICompoment, public VideoPlayerDelegate
{
public:
    ~BattleDialogComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchBeginCompoment;
    void onShow() override;
    void onHide() override;
    void onCreationComplete() override;
    void onPlayVideoEnd(cocos2d::CCNode* player) override;

    void initDialogData(int id);
    void updateDialog();
    void setDialogBackImgVisible();
    void hideDialogBackImg(float dt);

    // The steps of a dialog cell ("type-param-name-text" joined by ":"); the
    // player's own leading hero replaces the speaker "00000".
    static std::vector<DialogInfo> parseDialog(const std::string& cell);

    int getDialogID() const { return dialogID; }
    UI_dialog* getDialogUI() const { return dialogUI; }
    const std::vector<DialogInfo>& getDialogList() const { return dialogList; }
    int getCurIndex() const { return curIndex; }
    zuz1000::INS_Animation* getHandAnim() const { return handAnim; }
    bool getIsPlayingVideo() const { return isPlayingVideo; }
    bool getIsStandalone() const { return isStandalone; }
    int getNextFubenID() const { return nextFubenID; }
    int getIsShowingTitle() const { return isShowingTitle; }
    VideoPlayer* getMoviePlayer() const { return moviePlayer; }

private:
    void endDialog();
    void showSpeaker(const DialogInfo& step, bool right);
    void showTitle(const DialogInfo& step);
    void playMovie(const DialogInfo& step);
    void next();

    int dialogID = 0;
    UI_dialog* dialogUI = nullptr;
    std::vector<DialogInfo> dialogList;
    int curIndex = 0;
    zuz1000::INS_Animation* handAnim = nullptr;
    bool isPlayingVideo = false;
    cocos2d::CCPoint nameBarHome;
    bool isStandalone = false;
    int nextFubenID = 0;
    int isShowingTitle = 0;
    VideoPlayer* moviePlayer = nullptr;
};

#endif
