/*
 * Plays one row of the dialog table step by step. onShow reads the dialog id, the stand-alone flag
 * and the next stage from the parameter; initDialogData parses the row into dialogList, and
 * updateDialog shows the step at curIndex. Speaker steps wait for a tap, titles wait for their
 * timer or a tap, map and NPC steps post a notification and advance at once, and a movie step
 * hides the page until onPlayVideoEnd. Every advance goes through next, which increments curIndex
 * and calls updateDialog; an index past the list ends the dialog through endDialog.
 */
#include "BattleDialogComponent.h"

#include <cstdlib>

#include "BattleDialogNotifyData.h"
#include "BattleModule.h"
#include "BattleText.h"
#include "Cards.h"
#include "FubenEndUIManager.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_dialog.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_battleDialog";
const char* const kLeadingHero = "00000";
// The movie player's path limit: a longer name is refused, never cut.
const size_t kMoviePathMax = 49;

void post(const char* name, BattleDialogNotifyData* data)
{
    // The observer takes the reference over.
    CCNotificationCenter::sharedNotificationCenter()->postNotification(name, data);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not scanned again; "a<br>b<br>" becomes "a\nb\n".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A name from the data that is joined to a folder: refused unless it stays inside it.
bool usableName(const std::string& name, const char* what)
{
    // A refusal only logs; each caller decides what it means: unload the loader, skip the post, or
    // skip the movie.
    if (BattleText::isSafeRelativeName(name))
        return true;
    CCLog("[BattleDialogComponent::updateDialog]%s name \"%s\" refused", what, name.c_str());
    return false;
}

template <class Speaker>
void fillSpeaker(Speaker* box, const DialogInfo& step)
{
    if (box == nullptr)
        return;
    box->setVisible(true);
    if (box->getTxt_name() != nullptr)
        box->getTxt_name()->setString(step.name);
    if (box->getTxt_dialog() != nullptr)
        box->getTxt_dialog()->setString(step.text);
    // A refused portrait name clears the loader, so an earlier speaker's portrait is not left
    // showing.
    if (zuz1000::INS_UILoader* portrait = box->getLoader_hero()) {
        if (usableName(step.param, "portrait"))
            portrait->loadRGBAJPG("itemicon/" + step.param);
        else
            portrait->unLoad();
    }
}
} // namespace

BattleDialogComponent::~BattleDialogComponent()
{
    // Clearing the delegate leaves the player with no pointer back to this object once it is
    // destroyed.
    if (moviePlayer != nullptr)
        moviePlayer->setDelegate(nullptr);
    UI_dialog::disposeUIAssets();
}

void BattleDialogComponent::onCreationComplete()
{
    dialogUI = UI_dialog::create();
    if (dialogUI == nullptr)
        return;
    addChild(dialogUI);
    // The bar's layout position is kept as its home, the end point of the slide in showTitle.
    if (dialogUI->getMc_backnamebar() != nullptr)
        nameBarHome = dialogUI->getMc_backnamebar()->getPosition();
    zuz1000::INS_AnimationAssets* assets =
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", "comic_handeffect.xml",
                                                                                 "hand");
    handAnim = assets != nullptr ? zuz1000::INS_Animation::createWithAssets(assets) : nullptr;
    if (handAnim == nullptr)
        return;
    handAnim->setLoop(0);
    dialogUI->addChild(handAnim);
    handAnim->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (dialogUI->getMc_gravityPoint() != nullptr)
        handAnim->setPosition(dialogUI->getMc_gravityPoint()->getPosition());
}

std::vector<DialogInfo> BattleDialogComponent::parseDialog(const std::string& cell)
{
    std::vector<DialogInfo> steps;
    std::vector<std::string> parts;
    // "0-101-Kai-Hi<br>there:999-intro.mp4" gives a right-speaker step with param "101", name
    // "Kai" and text "Hi\nthere", then a movie step with param "intro.mp4".
    BattleText::split(cell, ":", parts);
    for (const std::string& part : parts) {
        std::vector<std::string> fields;
        BattleText::split(part, "-", fields);
        DialogInfo step;
        step.type = fields.empty() ? 0 : std::atoi(fields[0].c_str());
        // A movie step needs only type and param; every other step also needs name and text.
        // Padding to that size lets fields[1] to fields[3] be read safely. A type that is not a
        // number reads as 0 through atoi, which is a right-speaker step.
        const size_t needed = step.type == DialogInfo::kMovie ? 2 : 4;
        if (fields.size() < needed)
            CCLog("[BattleDialogComponent::initDialogData]step \"%s\" has %zu of %zu fields; the rest read as empty",
                  part.c_str(), fields.size(), needed);
        fields.resize(std::max(fields.size(), needed));
        step.param = fields[1];
        if (step.type != DialogInfo::kMovie) {
            step.name = fields[2];
            step.text = fields[3];
            replaceAll(step.text, "<br>", "\n");
        }
        steps.push_back(step);
    }
    return steps;
}

void BattleDialogComponent::initDialogData(int id)
{
    dialogID = id;
    curIndex = 0;
    dialogList.clear();
    // The bar names only what a title card of this dialog set: no design text, no earlier title.
    if (dialogUI != nullptr && dialogUI->getMc_backnamebar() != nullptr &&
        dialogUI->getMc_backnamebar()->getTxt_backname() != nullptr)
        dialogUI->getMc_backnamebar()->getTxt_backname()->setString(std::string());
    Table_dialog* row = Table_Manager::sharedDirector()->getTable_dialog(id);
    if (row == nullptr) {
        CCLog("[BattleDialogComponent::initDialogData]dialog %d has no row; it ends at once", id);
        return;
    }
    dialogList = parseDialog(row->lines);
    // "00000" speaks as the first hero of the player's line-up.
    std::vector<HeroCard*> lineup = MainCharacter::instance()->getBattleCardsData();
    const Table_heroInfo* lead = nullptr;
    if (!lineup.empty() && lineup[0] != nullptr)
        lead = Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(lineup[0]->info.dwbaseid()));
    for (DialogInfo& step : dialogList) {
        // Only non-movie steps whose param is exactly "00000" are rewritten, and only when the
        // first line-up card has a hero row; otherwise the step keeps "00000" as it is.
        if (step.type == DialogInfo::kMovie || step.param != kLeadingHero || lead == nullptr)
            continue;
        // The portrait id replaces the param, so fillSpeaker loads that hero's icon.
        step.param = std::to_string(lead->portraitId);
        step.name = lead->name;
    }
}

void BattleDialogComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    const int id = para != nullptr ? para->getIntParam() : 0;
    isStandalone = para != nullptr && para->getBoolParam();
    // Only the low 32 bits of the 64-bit value are taken as the next stage id; with no parameter
    // the page plays dialog 0 in battle mode with no next stage.
    nextFubenID = para != nullptr ? static_cast<int>(para->getUInt64Param() & 0xFFFFFFFFull) : 0;
    initDialogData(id);
    updateDialog();
    if (handAnim != nullptr)
        handAnim->play();
}

void BattleDialogComponent::setDialogBackImgVisible()
{
    if (dialogUI == nullptr)
        return;
    if (dialogUI->getLoader_back() != nullptr)
        dialogUI->getLoader_back()->setVisible(isStandalone);
    if (dialogUI->getMc_backnamebar() != nullptr)
        dialogUI->getMc_backnamebar()->setVisible(isStandalone);
}

void BattleDialogComponent::endDialog()
{
    UIManager* ui = UIManager::sharedDirector();
    // In battle the page is not hidden here; only the end is posted, carrying the dialog id.
    if (!isStandalone) {
        post("onBattleDialogEnd", BattleDialogNotifyData::create(dialogID));
        return;
    }
    ui->hide(kName);
    if (nextFubenID != 0)
        BattleModule::startBattle(nextFubenID);
    else
        FubenEndUIManager::instance()->showNextComponent();
}

void BattleDialogComponent::showSpeaker(const DialogInfo& step, bool right)
{
    if (dialogUI == nullptr)
        return;
    // Only one side shows at a time: filling one box hides the other.
    if (right) {
        fillSpeaker(dialogUI->getMc_right(), step);
        if (dialogUI->getMc_left() != nullptr)
            dialogUI->getMc_left()->setVisible(false);
    } else {
        fillSpeaker(dialogUI->getMc_left(), step);
        if (dialogUI->getMc_right() != nullptr)
            dialogUI->getMc_right()->setVisible(false);
    }
    setDialogBackImgVisible();
}

void BattleDialogComponent::showTitle(const DialogInfo& step)
{
    // The flag blocks a repeated showTitle while a card is up; only hideDialogBackImg clears it.
    if (isShowingTitle == 1)
        return;
    isShowingTitle = 1;
    if (handAnim != nullptr)
        handAnim->setVisible(false);
    setDialogBackImgVisible();
    if (dialogUI == nullptr)
        return;
    if (UI_dialog_mc_backnamebar* bar = dialogUI->getMc_backnamebar()) {
        bar->stopAllActions();
        // The bar starts just past the right edge at its home height and slides to its home in 0.2
        // s.
        bar->setPosition(CCPoint(CCDirector::sharedDirector()->getWinSize().width, nameBarHome.y));
        bar->runAction(CCMoveTo::create(0.2f, nameBarHome));
        if (bar->getTxt_backname() != nullptr)
            bar->getTxt_backname()->setString(step.name);
    }
    zuz1000::INS_UILoader* back = dialogUI->getLoader_back();
    if (back == nullptr)
        return;
    if (usableName(step.param, "picture"))
        back->loadRGBAJPG("sceneAssets/" + step.param);
    else
        back->unLoad();
    CCSprite* picture = back->getChildSprite();
    // Only a picture that loaded fades in and schedules the 2 s timer; hideDialogBackImg then
    // clears the flag and advances.
    if (picture != nullptr && picture->getTexture() != nullptr) {
        picture->setOpacity(0);
        picture->runAction(CCFadeTo::create(1.0f, 255));
        scheduleOnce(schedule_selector(BattleDialogComponent::hideDialogBackImg), 2.0f);
    } else {
        // Without its picture the card waits for a tap.
        CCLog("[BattleDialogComponent::updateDialog]title picture %s did not load", step.param.c_str());
    }
}

void BattleDialogComponent::playMovie(const DialogInfo& step)
{
    // A player that already exists means a movie is running, so this step is ignored.
    if (moviePlayer != nullptr)
        return;
    const std::string path = "data/movie/" + step.param;
    // The length is checked after joining. "data/movie/" is 11 characters, so the param can be at
    // most 38.
    if (!usableName(step.param, "movie") || path.size() > kMoviePathMax) {
        if (path.size() > kMoviePathMax)
            CCLog("[BattleDialogComponent::updateDialog]movie path %s is longer than %zu characters, refused",
                  path.c_str(), kMoviePathMax);
        // As if the movie had ended: the dialog goes on.
        next();
        return;
    }
    moviePlayer = VideoPlayer::create();
    addChild(moviePlayer, 1000);
    moviePlayer->setDelegate(this);
    moviePlayer->play(path.c_str());
    isPlayingVideo = true;
    UIManager* ui = UIManager::sharedDirector();
    // The page is hidden and "ui_moveback" is shown while the movie plays; onPlayVideoEnd later
    // hides "ui_moveback" and advances.
    ui->hide(kName);
    ui->show("ui_moveback", 1000, nullptr, true);
}

void BattleDialogComponent::updateDialog()
{
    // An index past the list covers both an empty dialog (no row or no steps) and the step after
    // the last one.
    if (curIndex < 0 || static_cast<size_t>(curIndex) >= dialogList.size()) {
        endDialog();
        return;
    }
    const DialogInfo step = dialogList[curIndex];
    UI_dialog_mc_left* left = dialogUI != nullptr ? dialogUI->getMc_left() : nullptr;
    UI_dialog_mc_right* right = dialogUI != nullptr ? dialogUI->getMc_right() : nullptr;
    auto hideSpeakers = [left, right] {
        if (left != nullptr)
            left->setVisible(false);
        if (right != nullptr)
            right->setVisible(false);
    };
    switch (step.type) {
    case DialogInfo::kRight:
    case DialogInfo::kLeft:
        showSpeaker(step, step.type == DialogInfo::kRight);
        break;
    case DialogInfo::kMap:
        hideSpeakers();
        setDialogBackImgVisible();
        if (usableName(step.param, "map"))
            post("onModifyBattleMap", BattleDialogNotifyData::create(0, step.param));
        next();
        break;
    case DialogInfo::kNPC:
        hideSpeakers();
        setDialogBackImgVisible();
        // The hero id goes through atoi, so a param that is not a number posts id 0.
        post("onAddNPCWarrior", BattleDialogNotifyData::create(0, "", std::atoi(step.param.c_str())));
        next();
        break;
    case DialogInfo::kTitle:
        hideSpeakers();
        showTitle(step);
        break;
    case DialogInfo::kMovie:
        hideSpeakers();
        if (handAnim != nullptr)
            handAnim->setVisible(false);
        playMovie(step);
        break;
    default:
        // Silent steps wait for a tap.
        break;
    }
}

void BattleDialogComponent::next()
{
    // Map and NPC steps call next from inside updateDialog, so a run of them recurses once per
    // step until a step that waits is shown.
    curIndex += 1;
    updateDialog();
}

void BattleDialogComponent::hideDialogBackImg(float)
{
    isShowingTitle = 0;
    unschedule(schedule_selector(BattleDialogComponent::hideDialogBackImg));
    if (handAnim != nullptr)
        handAnim->setVisible(true);
    next();
}

void BattleDialogComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr || sprite->getUIName() != "mc_touch" || isPlayingVideo)
        return;
    // A tap on a title card ends it now: its timer (if its picture loaded) is
    // dropped, so the card moves on once, and a card without its picture no
    // longer holds the title flag.
    if (isShowingTitle == 1) {
        hideDialogBackImg(0);
        return;
    }
    next();
}

void BattleDialogComponent::onPlayVideoEnd(CCNode*)
{
    // The player is detached and removed first, so a later movie step can create a new one;
    // playMovie refuses while one exists.
    if (moviePlayer != nullptr) {
        moviePlayer->setDelegate(nullptr);
        moviePlayer->removeFromParent();
        moviePlayer = nullptr;
    }
    isPlayingVideo = false;
    UIManager::sharedDirector()->hide("ui_moveback");
    next();
}

void BattleDialogComponent::onHide()
{
    if (handAnim != nullptr)
        handAnim->stop();
    // Hiding stops the hand loop; the next onShow plays it again.
    isPlayingVideo = false;
}
