// The story dialog: parsing, the speaker and silent steps, title cards, movies and its
// three endings; and the movie backdrop.
#include "BattleDialogComponent.h"
#include "BattleDialogNotifyData.h"
#include "BattleModule.h"
#include "BattleScreenFixture.h"
#include "INS_Animation.h"
#include "MoveBackComponent.h"
#include "UI_dialog.h"
#include "UI_movieback.h"

using namespace battletest;
using namespace cocos2d;

namespace {

// Hears the dialog's notifications, releasing each object as the battle scene does.
class Posts : public CCObject {
public:
    // Observes the three names the dialog posts and sends each of them to onPost.
    Posts()
    {
        CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
        for (const char* name : {"onBattleDialogEnd", "onModifyBattleMap", "onAddNPCWarrior"})
            centre->addObserver(this, callfuncO_selector(Posts::onPost), name, nullptr);
    }
    // Removes every registration, so the notification centre keeps no pointer to a destroyed
    // Posts.
    ~Posts() override { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // Each post becomes one string, so a test compares a whole sequence of posts in one EXPECT. If
    // the object is not a BattleDialogNotifyData, the ASSERT returns early and the object is not
    // released.
    void onPost(CCObject* object)
    {
        auto* data = dynamic_cast<BattleDialogNotifyData*>(object);
        ASSERT_NE(nullptr, data);
        seen.push_back("map:" + data->mapName + " npc:" + std::to_string(data->npcID) +
                       " dialog:" + std::to_string(data->dialogID));
        data->release();
    }
    // One entry per post, in post order.
    std::vector<std::string> seen;
};

// Steps in a dialog cell are split by colons, and their fields by dashes in the order type, param,
// name, text. Type 0 speaks on the right panel and type 1 on the left; 3 changes the map, 4 posts
// an NPC, 5 is silent, 6 is a title card and 999 plays a movie.
class DialogTest : public BattleScreenTest {
protected:
    void SetUp() override
    {
        BattleScreenTest::SetUp();
        // Rows in turn: three speakers; a map change; the player's own speaker; a line break and
        // an extra dash; title cards, one with a missing picture; an NPC then a movie; refused
        // movie names followed by a bare type-2 step; a silent step and a speaker with no name or
        // text.
        addRows("dialog.txt",
                {"901\t0-1011-刑天-第一句:1-5002-九婴-第二句:0-1011-刑天-第三句",
                 "902\t3-map_1_2--:1-5002-九婴-换了地图",
                 "903\t0-00000-无名-我来也",
                 "904\t1-5002-九婴-上一行<br>下一行:0-1011-刑天-剑-出鞘",
                 "905\t6-img_title_wild-洪荒之地-:0-1011-刑天-到了",
                 "906\t6-img_missing-无图之地-:6-img_title_cave-魔窟-:1-5002-九婴-来了",
                 "907\t4-1031--:999-kav_sample.mp4",
                 "908\t999-../../etc/passwd:999-a_very_long_movie_name_that_goes_past_the_limit.mp4:2",
                 "909\t5:1-5002"});
    }
    // The int, bool and uint64 params carry the dialog id, whether it stands alone outside a
    // battle, and the stage it starts when it ends. Returns null if no dialog component is shown.
    BattleDialogComponent* showDialog(int id, bool standalone, unsigned long long stage = 0)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(id);
        para->setBoolParam(standalone);
        para->setUInt64Param(stage);
        ui()->show("ui_battleDialog", 299, para, true);
        return screen<BattleDialogComponent>("ui_battleDialog");
    }
    // Taps the full-screen touch area of the dialog layout, as a player's tap anywhere would.
    void tap(BattleDialogComponent* d) { tapOn(d->getDialogUI()->getChildContainerByName("mc_touch")); }
    // Reads the speech text of the right or the left speaker panel.
    static std::string speech(BattleDialogComponent* d, bool right)
    {
        UI_dialog* layout = d->getDialogUI();
        return right ? layout->getMc_right()->getTxt_dialog()->getString()
                     : layout->getMc_left()->getTxt_dialog()->getString();
    }
    // A member, so its observers are in place before SetUp shows any dialog, and they are removed
    // with the fixture.
    Posts posts;
};

TEST_F(DialogTest, StepsAreReadFromTheCell)
{
    // Four steps: a left speaker whose <br> becomes a newline, a movie, a speaker whose speech
    // stops at the extra dash, and a title step with only two fields.
    const std::vector<DialogInfo> steps =
        BattleDialogComponent::parseDialog("1-5002-九婴-上一行<br>下一行:999-m.mp4:0-1011-刑天-剑-出鞘:6-x");
    ASSERT_EQ(4u, steps.size());
    EXPECT_EQ(1, steps[0].type);
    EXPECT_EQ("5002", steps[0].param);
    EXPECT_EQ("九婴", steps[0].name);
    EXPECT_EQ("上一行\n下一行", steps[0].text);
    EXPECT_EQ(999, steps[1].type);
    EXPECT_EQ("m.mp4", steps[1].param);
    EXPECT_EQ("", steps[1].name);
    // A dash ends the speech; a short step reads its missing fields as empty.
    EXPECT_EQ("剑", steps[2].text);
    EXPECT_EQ(6, steps[3].type);
    EXPECT_EQ("x", steps[3].param);
    EXPECT_EQ("", steps[3].name);
    // A short step is kept, and its field count is logged.
    EXPECT_TRUE(logHas("step \"6-x\" has 2 of 4 fields"));
}

TEST_F(DialogTest, ThreeSpeakersNeedThreeTapsAndTheLastEndsTheBattleDialog)
{
    BattleDialogComponent* d = showDialog(901, false);
    ASSERT_NE(nullptr, d);
    ASSERT_NE(nullptr, d->getDialogUI());
    // Step 0 has type 0, so only the right panel shows.
    EXPECT_TRUE(d->getDialogUI()->getMc_right()->isVisible());
    EXPECT_FALSE(d->getDialogUI()->getMc_left()->isVisible());
    EXPECT_EQ("第一句", speech(d, true));
    // Only the first 13 characters are compared, so the check holds whatever suffix follows the
    // hero id in the portrait path.
    EXPECT_EQ("itemicon/1011", d->getDialogUI()->getMc_right()->getLoader_hero()->getImagePath().substr(0, 13));
    // In a battle no scene picture or title bar shows.
    EXPECT_FALSE(d->getDialogUI()->getLoader_back()->isVisible());
    EXPECT_FALSE(d->getDialogUI()->getMc_backnamebar()->isVisible());
    ASSERT_NE(nullptr, d->getHandAnim());
    EXPECT_TRUE(d->getHandAnim()->isPlaying());
    tap(d);
    EXPECT_TRUE(d->getDialogUI()->getMc_left()->isVisible());
    EXPECT_FALSE(d->getDialogUI()->getMc_right()->isVisible());
    EXPECT_EQ("第二句", speech(d, false));
    tap(d);
    // The tap onto the last step posts nothing; only the tap past it ends the dialog. A battle
    // dialog's end carries its id with an empty map and NPC 0.
    EXPECT_TRUE(posts.seen.empty());
    tap(d);
    EXPECT_EQ(std::vector<std::string>({"map: npc:0 dialog:901"}), posts.seen);
}

TEST_F(DialogTest, AMapChangeRunsStraightToTheNextSpeaker)
{
    BattleDialogComponent* d = showDialog(902, false);
    // The map step posts at once, with dialog 0, and moves on to step 1 without waiting for a tap.
    EXPECT_EQ(std::vector<std::string>({"map:map_1_2 npc:0 dialog:0"}), posts.seen);
    EXPECT_EQ(1, d->getCurIndex());
    EXPECT_EQ("换了地图", speech(d, false));
}

TEST_F(DialogTest, ThePlayersOwnSpeakerIsTheFirstHeroOfTheLineUp)
{
    BattleDialogComponent* d = showDialog(903, false);
    // With no line-up, the 00000 placeholder stays as it is and the row's own name is shown.
    EXPECT_EQ("00000", d->getDialogList()[0].param);
    EXPECT_EQ("无名", d->getDialogUI()->getMc_right()->getTxt_name()->getString());
    ui()->hide("ui_battleDialog");

    MainCharacter* me = MainCharacter::instance();
    msg::heroinfo hero;
    hero.set_qwthisid(77);
    hero.set_dwbaseid(1031);
    // Hero 77, of base 1031, is made the only battle card, so the placeholder becomes 1031 and its
    // name comes from the hero table.
    me->add_card(hero);
    me->set_battlecards(std::vector<uint64_t>{77});
    d = showDialog(903, false);
    EXPECT_EQ("1031", d->getDialogList()[0].param);
    EXPECT_EQ("精卫", d->getDialogUI()->getMc_right()->getTxt_name()->getString());
}

TEST_F(DialogTest, LineBreaksAndDashes)
{
    BattleDialogComponent* d = showDialog(904, false);
    EXPECT_EQ("上一行\n下一行", speech(d, false));
    tap(d);
    EXPECT_EQ("剑", speech(d, true));
}

TEST_F(DialogTest, ATitleCardFadesItsPictureInAndMovesOnByItself)
{
    BattleDialogComponent* d = showDialog(905, true, 0);
    // A stand-alone dialog shows its backdrop and title bar, and the card's name goes into the
    // bar.
    EXPECT_EQ(1, d->getIsShowingTitle());
    EXPECT_TRUE(d->getDialogUI()->getLoader_back()->isVisible());
    EXPECT_TRUE(d->getDialogUI()->getMc_backnamebar()->isVisible());
    EXPECT_EQ("洪荒之地", std::string(d->getDialogUI()->getMc_backnamebar()->getTxt_backname()->getString()));
    ASSERT_NE(nullptr, d->getDialogUI()->getLoader_back()->getChildSprite());
    // The picture starts fully transparent and has reached 255 after 1.1 s; the hand prompt stays
    // hidden while the card is on.
    EXPECT_EQ(0, d->getDialogUI()->getLoader_back()->getChildSprite()->getOpacity());
    EXPECT_FALSE(d->getHandAnim()->isVisible());
    wait(1.1f);
    EXPECT_EQ(255, d->getDialogUI()->getLoader_back()->getChildSprite()->getOpacity());
    EXPECT_EQ(0, d->getCurIndex());
    // About 2 s after the show the card moves on by itself to the speaker, and the hand shows
    // again.
    wait(1.0f);
    EXPECT_EQ(1, d->getCurIndex());
    EXPECT_EQ(0, d->getIsShowingTitle());
    EXPECT_TRUE(d->getHandAnim()->isVisible());
    EXPECT_EQ("到了", speech(d, true));
}

// A stand-alone dialog shows its title bar behind the speakers, empty until a title card names
// the scene (never the layout's own caption); the next dialog starts with it empty again. In a
// battle neither the picture nor the bar shows.
TEST_F(DialogTest, TheTitleBarShowsWhenStandAloneAndCarriesOnlyATitleCardsName)
{
    // Taken from the first show; the checks after later shows read the same node through this
    // pointer.
    BattleDialogComponent* d = showDialog(904, true, 0);
    UI_dialog_mc_backnamebar* bar = d->getDialogUI()->getMc_backnamebar();
    auto title = [bar] { return std::string(bar->getTxt_backname()->getString()); };
    EXPECT_TRUE(d->getDialogUI()->getLoader_back()->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ("", title());
    tap(d);
    EXPECT_TRUE(bar->isVisible());
    ui()->hide("ui_battleDialog");

    d = showDialog(905, true, 0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ("洪荒之地", title());
    wait(2.1f);
    EXPECT_EQ("到了", speech(d, true));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ("洪荒之地", title());
    ui()->hide("ui_battleDialog");

    showDialog(904, true, 0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ("", title());
    ui()->hide("ui_battleDialog");

    // Not stand-alone: both the picture and the bar stay hidden even though the row has a title
    // card.
    d = showDialog(905, false);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(d->getDialogUI()->getLoader_back()->isVisible());
}

TEST_F(DialogTest, ATapPastACardWithoutItsPictureLetsTheNextCardWork)
{
    BattleDialogComponent* d = showDialog(906, true, 0);
    EXPECT_EQ(1, d->getIsShowingTitle());
    // The card with no picture is logged, and it does not move on by itself: the index is still 0
    // after 3 s.
    EXPECT_TRUE(logHas("title picture img_missing did not load"));
    wait(3.0f);
    EXPECT_EQ(0, d->getCurIndex());
    tap(d);
    // The next card shows and goes on by itself.
    EXPECT_EQ(1, d->getCurIndex());
    EXPECT_EQ(1, d->getIsShowingTitle());
    EXPECT_EQ("魔窟", std::string(d->getDialogUI()->getMc_backnamebar()->getTxt_backname()->getString()));
    // The second card ran its own timer, so 2.1 s after the tap the speaker is reached.
    wait(2.1f);
    EXPECT_EQ(2, d->getCurIndex());
    EXPECT_EQ("来了", speech(d, false));
}

TEST_F(DialogTest, AStandAloneDialogEndsByStartingItsStageOrByTheQueue)
{
    BattleDialogComponent* d = showDialog(904, true, 0);
    // This state is set before the taps so the check below can see the end put it back to idle.
    FubenEndUIManager::instance()->setState(FUBENENDUI_SHOWING);
    tap(d);
    tap(d);
    // A stand-alone dialog with stage 0 hides itself and resets the end-screen state, and posts
    // nothing.
    EXPECT_FALSE(shownNow("ui_battleDialog"));
    EXPECT_EQ(FUBENENDUI_IDLE, FubenEndUIManager::instance()->getState());
    EXPECT_TRUE(posts.seen.empty());

    // (A stage without its record: the module is asked, and starts nothing here.)
    showDialog(904, true, 4243);
    tap(d);
    tap(d);
    EXPECT_FALSE(shownNow("ui_battleDialog"));
    // The stage id reaches BattleModule, which keeps it as the last stage started.
    EXPECT_EQ(4243, BattleModule::lastStartedStage());
}

TEST_F(DialogTest, ADialogWithoutItsRowEndsAtOnceAsItsKindEnds)
{
    showDialog(4242, false);
    // A missing row ends the dialog at once with its kind's usual ending, here a post carrying the
    // unknown id, and is logged.
    EXPECT_EQ(std::vector<std::string>({"map: npc:0 dialog:4242"}), posts.seen);
    EXPECT_TRUE(logHas("dialog 4242 has no row"));
}

TEST_F(DialogTest, AMovieHidesTheDialogUnderItsBackdropAndItsEndGoesOn)
{
    BattleDialogComponent* d = showDialog(907, false);
    // The NPC step posts NPC 1031 with dialog 0 before the movie starts.
    EXPECT_EQ(std::vector<std::string>({"map: npc:1031 dialog:0"}), posts.seen);
    ASSERT_NE(nullptr, d->getMoviePlayer());
    EXPECT_FALSE(shownNow("ui_battleDialog"));
    EXPECT_TRUE(shownNow("ui_moveback"));
    MoveBackComponent* back = screen<MoveBackComponent>("ui_moveback");
    ASSERT_NE(nullptr, back);
    // The backdrop is shown with its button hidden.
    EXPECT_FALSE(back->getBackUI()->getMc_button()->isVisible());
    // No application runs here: the movie cannot play, and its end comes on the next frame.
    wait(0.1f);
    EXPECT_EQ(nullptr, d->getMoviePlayer());
    EXPECT_FALSE(shownNow("ui_moveback"));
    EXPECT_EQ(2u, posts.seen.size());
    // The movie's end removes the player and the backdrop, then the dialog ends with the second
    // post.
    EXPECT_EQ("map: npc:0 dialog:907", posts.seen.back());
}

TEST_F(DialogTest, MovieNamesThatLeaveTheirFolderOrRunTooLongAreRefused)
{
    BattleDialogComponent* d = showDialog(908, false);
    // A name that climbs out of its folder, and one longer than 49 characters, are both logged and
    // refused.
    EXPECT_TRUE(logHas("movie name \"../../etc/passwd\" refused"));
    EXPECT_TRUE(logHas("is longer than 49 characters, refused"));
    EXPECT_EQ(nullptr, d->getMoviePlayer());
    // Both steps ended at once; the silent step waits for its tap.
    EXPECT_EQ(2, d->getCurIndex());
    EXPECT_TRUE(shownNow("ui_battleDialog"));
    tap(d);
    // The tap on the silent step ends the dialog with its single post.
    EXPECT_EQ(1u, posts.seen.size());
}

TEST_F(DialogTest, SilentStepsWaitForATap)
{
    BattleDialogComponent* d = showDialog(909, false);
    // The silent step holds at index 0 until it is tapped.
    EXPECT_EQ(0, d->getCurIndex());
    tap(d);
    EXPECT_EQ(1, d->getCurIndex());
    // The step with only a type and a param shows an empty speech.
    EXPECT_EQ("", speech(d, false));
    tap(d);
    EXPECT_EQ(1u, posts.seen.size());
}

} // namespace
