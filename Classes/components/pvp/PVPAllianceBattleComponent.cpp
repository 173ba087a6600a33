/*
 * Draws the weekly camp war screen in one of two modes, chosen by whether the player has a camp.
 * setUIData runs on each update and calls either setUIDataWithOutCamp or setUIDataWithCamp.
 * setUIDataWithOutCamp hides the scores and puts a hand animation on both go buttons.
 * setUIDataWithCamp draws scores, winners, the share bar and the top players from PVPUserManager,
 * and the player's line from the component parameter. Both modes clear the go points' animations
 * before adding new ones, and the phase in the parameter decides what the tips and player lines
 * show. Taps join a camp, ask for a match, request and open the member list, or open the reward
 * description.
 */
#include "PVPAllianceBattleComponent.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "CmdHandler.h"
#include "GameTime.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "PVPUserManager.h"
#include "PvpCmd.h"
#include "ConnectionHooks.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_pvpalliancebattle.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Every call passes three long long values, so each conversion in pattern must be %lld. Unused
// trailing values are ignored, and the result is cut to 159 characters.
std::string format(const char* pattern, long long a, long long b = 0, long long c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Returns a hero list panel's five name labels in order, or an empty list when the panel is
// missing; setHerosInfo then has nothing to fill.
std::vector<INS_Label*> heroLabels(UI_pvpalliancebattle_mc_herolist_0* list)
{
    if (!list)
        return {};
    return {list->getTxt_hero_0(), list->getTxt_hero_1(), list->getTxt_hero_2(), list->getTxt_hero_3(),
            list->getTxt_hero_4()};
}

} // namespace

PVPAllianceBattleComponent::~PVPAllianceBattleComponent()
{
    UI_pvpalliancebattle::disposeUIAssets();
}

void PVPAllianceBattleComponent::onCreationComplete()
{
    m_layout = UI_pvpalliancebattle::create();
    if (!m_layout) {
        CCLog("[PVPAllianceBattleComponent::onCreationComplete]the camp war layout could not be built");
        return;
    }
    addChild(m_layout);
    if (m_layout->getBtn_check1())
        m_layout->getBtn_check1()->setUIIntData(Cmd::CAMP_ONE);
    if (m_layout->getBtn_check2())
        m_layout->getBtn_check2()->setUIIntData(Cmd::CAMP_TWO);
}

void PVPAllianceBattleComponent::update()
{
    setUIData();
}

void PVPAllianceBattleComponent::setUIData()
{
    // A camp ID of 0 means the player has not joined a camp.
    if (MainCharacter::instance()->getPlayerBaseInfo()->getCampID() != 0)
        setUIDataWithCamp();
    else
        setUIDataWithOutCamp();
}

void PVPAllianceBattleComponent::clearPoints()
{
    // Removes every child of both go points, the hand and sword animations included, so
    // addAnimation's duplicate check passes again. m_layout must be non-null here.
    for (UI_pvpalliancebattle_mc_go_0* go : {m_layout->getMc_go_0(), m_layout->getMc_go_1()})
        if (go && go->getMc_gravityPoint())
            go->getMc_gravityPoint()->removeAllChildren();
}

void PVPAllianceBattleComponent::setUIDataWithOutCamp()
{
    UIComponentPara* para = getComponentParam();
    if (!m_layout || !para)
        return;
    UI_pvpalliancebattle* l = m_layout;
    const int phase = para->getIntParam();
    // Without a camp, the war phase shows a prompt in the player's line, and the result phase
    // shows only the tips line.
    if (phase == PHASE_WAR) {
        setShown(l->getTxt_tips(), false);
        setShown(l->getTxt_me(), true);
        setText(l->getTxt_me(), "赶快选择阵营，阵营战将在周六24:00结束");
    } else if (phase == PHASE_RESULT) {
        setShown(l->getTxt_tips(), true);
        setShown(l->getTxt_me(), false);
    } else {
        CCLog("[PVPAllianceBattleComponent::setUIDataWithOutCamp]unknown phase %d", phase);
    }
    setShown(l->getMc_ping(), false);
    if (l->getMc_alliance_0())
        setShown(l->getMc_alliance_0()->getMc_win(), false);
    if (l->getMc_alliance_1())
        setShown(l->getMc_alliance_1()->getMc_win(), false);
    // Until the player joins a camp, both scores show a placeholder and the share bar sits at
    // half.
    if (l->getMc_alliance_0())
        setText(l->getMc_alliance_0()->getTxt_score_0(), "???");
    if (l->getMc_alliance_1())
        setText(l->getMc_alliance_1()->getTxt_score_1(), "???");
    if (l->getMc_scorebar1())
        l->getMc_scorebar1()->setScaleX(0.5f);
    setShown(l->getMc_addinfo(), true);
    if (l->getMc_alliance_0())
        setShown(l->getMc_alliance_0()->getMc_me(), false);
    if (l->getMc_alliance_1())
        setShown(l->getMc_alliance_1()->getMc_me(), false);
    setShown(l->getMc_herolist_0(), false);
    setShown(l->getMc_herolist_1(), false);
    clearPoints();
    // Both go buttons get the hand animation, since either one joins a camp.
    for (UI_pvpalliancebattle_mc_go_0* go : {l->getMc_go_0(), l->getMc_go_1()})
        if (go)
            addAnimation("comic_warhand.xml", "comic_warhand", go->getMc_gravityPoint(), HAND_TAG);
}

void PVPAllianceBattleComponent::setUIDataWithCamp()
{
    UIComponentPara* para = getComponentParam();
    PVPUserManager* pvp = PVPUserManager::instance();
    // getAllianceScore is dereferenced before any check. With fewer than two scores nothing is
    // drawn.
    const std::vector<uint64_t>& scores = *pvp->getAllianceScore();
    if (!m_layout || !para || scores.size() < 2)
        return;
    UI_pvpalliancebattle* l = m_layout;
    // The rank arrives as text, and atoll yields 0 for text that is not a number. The diamond
    // count keeps only the low 32 bits of the 64-bit parameter.
    const long long rank = std::atoll(para->getStringParam().c_str());
    const long long diamonds = (long long)uint32_t(para->getUInt64Param());
    const uint32_t camp = MainCharacter::instance()->getPlayerBaseInfo()->getCampID();
    struct tm* now = GameTime::instance()->getFormatTime();
    // tm_wday runs from 0 for Sunday to 6 for Saturday. Without a time the day is treated as
    // Monday.
    const int weekday = now ? now->tm_wday : 1;
    UI_pvpalliancebattle_mc_alliance_0* one = l->getMc_alliance_0();
    UI_pvpalliancebattle_mc_alliance_1* two = l->getMc_alliance_1();
    const int phase = para->getIntParam();
    if (phase == PHASE_RESULT) {
        // Equal scores set neither flag and show the draw marker instead.
        const bool oneWins = scores[0] > scores[1], twoWins = scores[1] > scores[0];
        if (one)
            setShown(one->getMc_win(), oneWins);
        if (two)
            setShown(two->getMc_win(), twoWins);
        setShown(l->getMc_ping(), !oneWins && !twoWins);
        setShown(l->getTxt_tips(), true);
        // The player's line gives the rank only on Sunday; on other days it is emptied.
        setText(l->getTxt_me(), weekday == 0 ? format("本周排名%lld,钻石战即将在周一开启，敬请期待", rank) : "");
        setShown(l->getTxt_me(), true);
        clearPoints();
    } else if (phase == PHASE_WAR) {
        setShown(l->getTxt_tips(), false);
        setShown(l->getTxt_me(), true);
        if (one)
            setShown(one->getMc_win(), false);
        if (two)
            setShown(two->getMc_win(), false);
        setShown(l->getMc_ping(), false);
        std::string line;
        // Monday to Friday show the challenges left, Saturday shows unlimited challenges, and
        // Sunday leaves the line empty.
        if (weekday >= 1 && weekday <= 5)
            line = format("当前%lld钻,排名%lld,今日剩余%lld次挑战", diamonds, rank, (long long)pvp->challengesLeft);
        else if (weekday == 6)
            line = format("当前%lld钻,排名%lld,今日可无限次挑战", diamonds, rank);
        setText(l->getTxt_me(), line);
        clearPoints();
        // The sword goes on the opposing camp's go point, the only one onClickMcGo acts on. A camp
        // that is neither one nor two gets no sword.
        UI_pvpalliancebattle_mc_go_0* other =
            camp == Cmd::CAMP_ONE ? l->getMc_go_1() : camp == Cmd::CAMP_TWO ? l->getMc_go_0() : nullptr;
        if (other)
            addAnimation("comic_warsword.xml", "comic_warsword", other->getMc_gravityPoint(), SWORD_TAG);
    } else {
        CCLog("[PVPAllianceBattleComponent::setUIDataWithCamp]unknown phase %d", phase);
    }
    if (one)
        setText(one->getTxt_score_0(), std::to_string(scores[0]));
    if (two)
        setText(two->getTxt_score_1(), std::to_string(scores[1]));
    setShown(l->getMc_addinfo(), false);
    // The own-camp marker is set only for the two known camps; any other camp leaves both markers
    // as they were.
    if (camp == Cmd::CAMP_ONE || camp == Cmd::CAMP_TWO) {
        if (one)
            setShown(one->getMc_me(), camp == Cmd::CAMP_ONE);
        if (two)
            setShown(two->getMc_me(), camp == Cmd::CAMP_TWO);
    }
    setScoreBar();
    setShown(l->getMc_herolist_0(), true);
    setShown(l->getMc_herolist_1(), true);
    setHerosInfo(heroLabels(l->getMc_herolist_0()), *pvp->getCampOneInfoList());
    setHerosInfo(heroLabels(l->getMc_herolist_1()), *pvp->getCampTwoInfoList());
}

float PVPAllianceBattleComponent::scoreShare(uint64_t one, uint64_t two)
{
    // The scores arrive as 32-bit fields: as unsigned values their 64-bit sum cannot wrap.
    const uint64_t a = uint32_t(one), b = uint32_t(two);
    // Examples: 30 and 10 give 0.75, 0 and 0 give 0.5, 5 and 0 give 1.
    if (b == 0)
        return a != 0 ? 1.0f : 0.5f;
    return float(double(a) / double(a + b));
}

void PVPAllianceBattleComponent::setScoreBar()
{
    const std::vector<uint64_t>& scores = *PVPUserManager::instance()->getAllianceScore();
    if (!m_layout || !m_layout->getMc_scorebar1() || scores.size() < 2)
        return;
    m_layout->getMc_scorebar1()->setScaleX(scoreShare(scores[0], scores[1]));
}

void PVPAllianceBattleComponent::setHerosInfo(const std::vector<INS_Label*>& labels,
                                              const msg::camp_info_user_list& list)
{
    size_t i = 0;
    // Labels and users are paired while both last. With five labels and two users, labels 2 to 4
    // get the placeholder.
    for (; i < labels.size() && int(i) < list.user_list_size(); ++i) {
        if (INS_Label* label = labels[i]) {
            const msg::camp_info_user& user = list.user_list(int(i));
            label->setString(user.playername() + " " + std::to_string(user.value()) + " 钻");
            label->setVisible(true);
        }
    }
    // Placeholder labels keep their current visibility.
    for (; i < labels.size(); ++i)
        if (labels[i])
            labels[i]->setString("?????");
}

void PVPAllianceBattleComponent::addAnimation(const std::string& file, const std::string& name, CCNode* node, int tag)
{
    // A node holds at most one animation per tag; a node that already has a child with this tag is
    // left alone.
    if (!node || node->getChildByTag(tag))
        return;
    INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", file, name);
    INS_Animation* player = assets ? INS_Animation::createWithAssets(assets) : nullptr;
    if (!player)
        return;
    // The tag lets the duplicate check above find this animation on the next refresh.
    player->setTag(tag);
    node->addChild(player);
    player->setLoop(0);
    player->play();
    player->setPlayEndRemove(true);
}

void PVPAllianceBattleComponent::onClickMcGo(const std::string& name)
{
    PlayerBaseInfo* me = MainCharacter::instance()->getPlayerBaseInfo();
    UIManager* ui = UIManager::sharedDirector();
    const uint32_t camp = me->getCampID();
    // A player without a camp gets a join confirmation instead. mc_go_0 proposes camp 1 and the
    // other button camp 2, passed as the 64-bit parameter.
    if (camp == 0) {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(10);
        const bool first = name == "mc_go_0";
        para->setUInt64Param(first ? 1 : 2);
        para->setStringparam(first ? "本周是否确认加入卡维联盟?" : "本周是否确认加入zaze?");
        ui->showAlert("ui_choisebox", 1000, para);
        return;
    }
    UIComponentPara* shown = getComponentParam();
    // Matches are asked for only during the war phase.
    if (!shown || shown->getIntParam() != PHASE_WAR)
        return;
    if (PVPUserManager::instance()->challengesLeft == 0) {
        ConnectionHooks::reminder(50);
        return;
    }
    // Energy is compared unsigned against MIN_ENERGY, which is 10.
    if (me->getEnergy() < unsigned(MIN_ENERGY)) {
        UIDataManager::instance()->showNeedAlter(4);
        return;
    }
    // Tapping one's own camp's button does nothing. Only the opposing button reaches the match
    // confirmation.
    if ((name == "mc_go_0" && camp == Cmd::CAMP_ONE) || (name == "mc_go_1" && camp == Cmd::CAMP_TWO))
        return;
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(12);
    ui->showAlert("ui_choisebox", 1000, para);
}

void PVPAllianceBattleComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "mc_back") {
        // The overview screen is shown before this one is hidden.
        ui->show("ui_pvpWhole", 0, nullptr, true);
        ui->hide("ui_pvpAllianceBattle");
    } else if (name == "mc_go_0" || name == "mc_go_1") {
        onClickMcGo(name);
    } else if (name == "btn_check1" || name == "btn_check2") {
        // The button carries its camp, set in onCreationComplete. The member request is sent
        // before the member list opens, and the list's update reads the same camp as its parameter
        // to pick one of its two count lines.
        const int camp = element->getUIIntData();
        Cmd::stReqWarCampUser cmd = Cmd::makeCmd<Cmd::stReqWarCampUser>();
        cmd.camp = uint8_t(camp);
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(camp);
        ui->show("ui_pvpAllianceCheck", 1000, para, true);
    } else if (name == "btn_reward") {
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam("function_3_1");
        ui->show("ui_description", 1000, para, true);
    }
}
