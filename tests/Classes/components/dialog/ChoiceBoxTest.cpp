// The confirmation box over all its kinds: one table row per opening (parameters in; title,
// detail and captions shown; what OK then does, in order), all on one box, so each opening
// follows another one's texts and captions.
#include "CardSelectComponentPara.h"
#include "DialogFixture.h"
#include "INS_UIWidgets.h"
#include "UI_choisebox.h"

using namespace dialogtest;
using cocos2d::CCUserDefault;

namespace {

// One opening of the box. `gold` is set on the player before opening, `noRecord` opens with a null
// parameter, and `handler` attaches the fixture's OK handler.
struct Opening
{
    int kind = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    std::string text;
    bool flag = false;
    bool handler = false;
    bool cards = false; // a card-select record: target 5, materials 7 and 8
    bool noRecord = false;
    uint32_t gold = 150;
};

// Expected texts and captions, and the events seen after OK once the box's own hide has been
// removed.
struct KindCase
{
    Opening in;
    std::string title, detail, ok, cancel;
    std::vector<std::string> onOk; // after the box's own hide
};

// `kind`, `with`, `gold` and `handler` each return a modified copy, so they nest, as in
// gold(with(kind(8), 2, 0), 200).
Opening kind(int k)
{
    Opening o;
    o.kind = k;
    return o;
}
Opening with(Opening o, uint32_t u32, uint64_t u64, const std::string& text = "")
{
    o.u32 = u32;
    o.u64 = u64;
    o.text = text;
    return o;
}
Opening gold(Opening o, uint32_t g)
{
    o.gold = g;
    return o;
}
Opening handler(Opening o)
{
    o.handler = true;
    return o;
}

const char* const kOk = "确定";
const char* const kCancel = "取消";

// Rows run in order on one box, so each row checks that no texts or captions leak from the
// previous one. Gold decides some rows. For example, kind 8 with u32 2 at the default 150 gives
// reminder 1, while at 200 it sends. Kind 27 with u32 100 at 150 leaves "gold 50" before the
// handler, while at 99 it gives reminder 1.
std::vector<KindCase> cases()
{
    // Kind 22 encodes the flag in its body. A blank text still shows the title and still sends.
    Opening k22 = with(kind(22), 7, 6, "兑换?");
    k22.flag = true;
    Opening k22off = k22;
    k22off.flag = false;
    // A good the shop could not word a question for is confirmed all the same.
    Opening k22blank = k22off;
    k22blank.text = "";
    // Kinds 6 and 7 need a card-select record. Plain `kind(6)` has none and shows nothing.
    Opening cards6 = kind(6), cards7 = kind(7);
    cards6.cards = cards7.cards = true;
    Opening noRecord = kind(9);
    noRecord.noRecord = true;
    // An empty title means nothing is confirmed. OK then only hides, and the default captions
    // return. The kind 1 row is repeated after the null-record row to check that its own captions
    // still apply.
    return {
        {with(kind(1), 0, 101), "上阵数量增加", "新位置开放,是否前往添加英雄?", "添加", "继续",
         {"show ui_playerInfo", "show ui_mainUI", "show ui_stargift_button", "show ui_hero"}},
        {with(kind(2), 3, 0x100000065ULL), "购买次数", "是否花费50钻石购买3次挑战?", kOk, kCancel, {"cmd 10092 65000000"}},
        {with(kind(3), 0, 1), "商城购买", "是否花费50钻石购买 体力药水 1个", kOk, kCancel, {"cmd 10105 0100000001000000"}},
        {with(kind(3), 0, 5), "商城购买", "是否花费200钻石购买 符文之羽 10个", kOk, kCancel, {"reminder 1"}},
        {with(kind(3), 0, 3), "商城购买", "是否花费2000金币购买 金币袋 1个", kOk, kCancel, {"reminder 26"}},
        {with(kind(3), 0, 99), "", "", kOk, kCancel, {}},
        {with(kind(4), 0, 77), "吞噬提醒", "是否继续吞噬高级卡牌?", kOk, kCancel, {"post onComfirmSelectCard 77"}},
        {kind(5), "强行刷新", "是否消耗强刷次数?", kOk, kCancel, {"cmd 10112 01"}},
        {cards6, "溢出警告", "卡牌等级不得高于角色,是否继续？", kOk, kCancel,
         {"cmd 10070 050000000000000002000700000000000000" "0800000000000000"}},
        {kind(6), "", "", kOk, kCancel, {}},
        {cards7, "溢出警告", "装备等级不得高于角色,是否继续？", kOk, kCancel,
         {"cmd 10102 050000000000000002000700000000000000" "0800000000000000"}},
        {with(kind(8), 2, 0), "刷新提醒", "是否花费200钻石刷新日曜马戏团？", kOk, kCancel, {"reminder 1"}},
        {gold(with(kind(8), 2, 0), 200), "刷新提醒", "是否花费200钻石刷新日曜马戏团？", kOk, kCancel, {"cmd 10121 0201"}},
        {with(kind(8), 1, 0), "刷新提醒", "是否花费20钻石刷新日曜马戏团？", kOk, kCancel, {"cmd 10121 0101"}},
        {with(kind(8), 3, 0), "刷新提醒", "是否花费0钻石刷新日曜马戏团？", kOk, kCancel, {}},
        {kind(9), "购买限制", "VIP等级不足，是否查看更多VIP特权？", kOk, kCancel, {"show ui_vip"}},
        {with(kind(10), 0, 0x102, "是否加入天庭?"), "阵营选择", "是否加入天庭?", kOk, kCancel, {"cmd 10140 02"}},
        {with(kind(10), 0, 2), "", "", kOk, kCancel, {}},
        {with(kind(11), 0, 2003, "3001"), "万能石", "是否将万能石变换为赤霄剑", kOk, kCancel,
         {"cmd 10107 b90b000000000000d307", "hide ui_superstone"}},
        {with(kind(11), 0, 9999, "3101"), "", "", kOk, kCancel, {}},
        {kind(12), "阵营战", "遭遇一名敌对阵营玩家，是否和他决斗", kOk, kCancel, {"hide ui_pvpAllianceBattle", "cmd 10144 "}},
        {kind(13), "最优站位", "是否花10钻查看最优站位", kOk, kCancel, {"post onConfirmAutoBattle"}},
        {gold(kind(13), 10), "最优站位", "是否花10钻查看最优站位", kOk, kCancel, {"post onConfirmAutoBattle"}},
        {gold(kind(13), 9), "最优站位", "是否花10钻查看最优站位", kOk, kCancel, {"reminder 1"}},
        {with(kind(14), 0, 101), "副本选择", "本地不产出您所选的装备,是否继续", kOk, kCancel, {"cmd 10088 650000000000000000"}},
        {with(kind(15), 0, 3, "兑换?"), "确认兑换", "兑换?", kOk, kCancel, {"cmd 10120 03000000"}},
        {kind(16), "退出游戏", "是否确定退出游戏？", kOk, kCancel, {"exit"}},
        {with(kind(17), 0, 88), "溢出警告", "吞噬更高品质的附文,是否继续？", kOk, kCancel, {"post onComfirmSelectFuWen 88"}},
        {with(kind(18), 0, 3), "升级VIP等级", "VIP3级即可得，是否充值？", kOk, kCancel,
         {"hide ui_dailysignin", "show ui_charge"}},
        {kind(19), "溢出提醒", "体力即将溢出，是否继续", kOk, kCancel, {"cmd 10153 "}},
        {with(kind(20), 0, 4, "换符文?"), "确认兑换", "换符文?", kOk, kCancel, {"cmd 10161 04000000"}},
        {with(kind(21), 0, 0x100000005ULL, "换?"), "确认兑换", "换?", kOk, kCancel,
         {"cmd 10166 05000000010000000000000000"}},
        {k22, "确认兑换", "兑换?", kOk, kCancel, {"cmd 10123 020000000700000006000000"}},
        {k22off, "确认兑换", "兑换?", kOk, kCancel, {"cmd 10123 010000000700000006000000"}},
        {k22blank, "确认兑换", "", kOk, kCancel, {"cmd 10123 010000000700000006000000"}},
        {kind(23), "注销", "请重新登陆游戏", kOk, kCancel, {"exit"}},
        {with(kind(24), 0, 0x1ff, "刷新?"), "确认刷新", "刷新?", kOk, kCancel, {"cmd 10199 01ff"}},
        {with(kind(25), 2, 10, "抽十次?"), "钻石抽卡", "抽十次?", kOk, kCancel, {"cmd 10103 02000a000000"}},
        {with(kind(26), 3, 500), "选择房屋", "是否选择这间房屋作为军团居住地", kOk, kCancel,
         {"proto corps.ReqChooseHouse corpsid: 500 pos: 3"}},
        {handler(with(kind(27), 100, 0, "召唤?")), "确定召唤", "召唤?", kOk, kCancel, {"gold 50", "handler"}},
        {handler(gold(with(kind(27), 100, 0, "召唤?"), 99)), "确定召唤", "召唤?", kOk, kCancel, {"reminder 1"}},
        {handler(with(kind(28), 0, 0, "抽取?")), "确定抽取", "抽取?", kOk, kCancel, {"handler"}},
        {handler(with(kind(29), 0, 0, "英雄升星_材料中含有高阶英雄,确定升星?")), "英雄升星", "材料中含有高阶英雄,确定升星?", kOk,
         kCancel, {"handler"}},
        {handler(with(kind(29), 0, 0, "a_b_c")), "", "", kOk, kCancel, {}},
        {with(kind(30), 0, 12, "换?"), "确认兑换", "换?", kOk, kCancel, {"proto corps.ReqGetCorpsGood id: 12"}},
        {with(kind(31), 2, 700, "取消?"), "取消申请", "取消?", kOk, kCancel, {"proto corps.ReqJoinCorps id: 700 type: 2"}},
        {with(kind(32), 40, 0), "购买能量", "是否花费40钻回满能量", kOk, kCancel, {"proto boss.ReqSpeedUpOrBuy type: 1"}},
        {with(kind(33), 0, 0x100000009ULL, "协助?"), "协助加速", "协助?", kOk, kCancel,
         {"proto corps.ReqHouseSpeedup charid: 9 type: 0"}},
        {with(kind(33), 1, 9, "加速?"), "加速", "加速?", kOk, kCancel, {"proto corps.ReqHouseSpeedup charid: 9 type: 1"}},
        {kind(34), "抽奖", "是否开始抽奖？", kOk, kCancel, {"post onStartRollTurnplate"}},
        {noRecord, "", "", kOk, kCancel, {}},
        {with(kind(1), 0, 101), "上阵数量增加", "新位置开放,是否前往添加英雄?", "添加", "继续",
         {"show ui_playerInfo", "show ui_mainUI", "show ui_stargift_button", "show ui_hero"}},
        {kind(0), "", "", kOk, kCancel, {}},
        {kind(35), "", "", kOk, kCancel, {}},
    };
}

class ChoiceBoxTest : public DialogFixture
{
protected:
    // Opens the box as every opener does.
    void open(const Opening& o)
    {
        // A null parameter is passed only for `noRecord` openings.
        UIComponentPara* para = nullptr;
        if (!o.noRecord) {
            para = o.cards ? new CardSelectComponentPara() : new UIComponentPara();
            para->setIntParam(o.kind);
            para->setUInt32Param(o.u32);
            para->setUInt64Param(o.u64);
            para->setStringparam(o.text);
            para->setBoolParam(o.flag);
            if (o.handler)
                para->setMessageBoxOnOkHandler(listener, callfunc_selector(OkListener::onOk));
            if (CardSelectComponentPara* cards = dynamic_cast<CardSelectComponentPara*>(para)) {
                cards->targetId = 5;
                cards->setSelectCardData({7, 8});
            }
        }
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
        // Forty frames let the show effect end before any tap.
        kavtest::UITestScene::step(40); // the show effect ends
    }
    ChoiceBoxComponent* box()
    {
        return static_cast<ChoiceBoxComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_choisebox"));
    }
    UI_choisebox* layout() { return box()->getLayout(); }
};

TEST_F(ChoiceBoxTest, EveryKindShowsItsTextsAndActsOnOk)
{
    // Money is fixed for every row, while gold is set per row.
    me()->set_money(1000);
    // Screens some kinds hide: they exist, so their hide is seen.
    for (const char* name : {"ui_pvpAllianceBattle", "ui_superstone"}) {
        UIManager::sharedDirector()->show(name, 0, nullptr, false);
        UIManager::sharedDirector()->hide(name);
    }
    for (const KindCase& c : cases()) {
        SCOPED_TRACE("kind " + std::to_string(c.in.kind) + " u32 " + std::to_string(c.in.u32) + " u64 " +
                     std::to_string(c.in.u64) + " text " + c.in.text + " gold " + std::to_string(c.in.gold));
        me()->set_gold(c.in.gold);
        // The sign-in screen, the VIP box's opener, goes away when hidden.
        if (c.in.kind == 18)
            UIManager::sharedDirector()->show("ui_dailysignin", 0, nullptr, false);
        // The log is captured per row. Exactly one "nothing to confirm" line is expected for
        // empty-title rows, and none otherwise.
        kavtest::LogCapture log;
        open(c.in);
        ASSERT_TRUE(UIManager::sharedDirector()->isShow("ui_choisebox"));
        EXPECT_EQ(c.title, layout()->getTxt_title()->getString());
        EXPECT_EQ(c.detail, layout()->getTxt_detail()->getString());
        EXPECT_EQ(c.ok, layout()->getMc_ok()->getTxt_ok()->getString());
        EXPECT_EQ(c.cancel, layout()->getMc_cancel()->getTxt_cancel()->getString());
        EXPECT_EQ(c.title.empty() ? 1 : 0, log.countContaining("nothing to confirm"));

        const uint32_t goldBefore = me()->getBaseInfo()->getGold();
        takeEvents();
        tapOn(layout()->getMc_ok());
        kavtest::UITestScene::step(40); // the hide effect ends
        std::vector<std::string> seen = takeEvents();
        ASSERT_FALSE(seen.empty());
        // The first event after OK must be the box's own hide.
        EXPECT_EQ("hide ui_choisebox", seen.front()) << "the box is hidden before its action";
        seen.erase(seen.begin());
        // The diamond setter's change shows up before the handler.
        if (me()->getBaseInfo()->getGold() != goldBefore) {
            auto handlerAt = std::find(seen.begin(), seen.end(), "handler");
            seen.insert(handlerAt, "gold " + std::to_string(me()->getBaseInfo()->getGold()));
        }
        EXPECT_EQ(c.onOk, seen);
        EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_choisebox"));
        // Screens some rows open are hidden again, so the next row starts from the same state.
        for (const char* name : {"ui_hero", "ui_vip", "ui_charge", "ui_mainUI", "ui_playerInfo"})
            UIManager::sharedDirector()->hide(name);
    }
}

TEST_F(ChoiceBoxTest, CancelEntersTheStageForKindOneAndEndsTheGameForKind23)
{
    // Kind 1's cancel sends its request and marks the player busy before the box hides, the
    // reverse of OK's order.
    open(with(kind(1), 0, 0x100000066ULL));
    takeEvents();
    tapOn(layout()->getMc_cancel());
    EXPECT_EQ((std::vector<std::string>{"cmd 10088 660000000000000000", "hide ui_choisebox"}), takeEvents());
    EXPECT_EQ(USER_STATUS_BUSY, me()->getUserStatus()) << "a stage entry marks the player busy";

    open(kind(23));
    takeEvents();
    tapOn(layout()->getMc_cancel());
    EXPECT_EQ((std::vector<std::string>{"exit", "hide ui_choisebox"}), takeEvents());

    // For these kinds, cancel only hides, even with a handler attached.
    for (int k : {2, 9, 16, 27}) {
        open(handler(with(kind(k), 5, 101, "text")));
        takeEvents();
        tapOn(layout()->getMc_cancel());
        EXPECT_EQ(std::vector<std::string>{"hide ui_choisebox"}, takeEvents()) << k;
    }
}

TEST_F(ChoiceBoxTest, TouchesElsewhereDoNothing)
{
    open(kind(9));
    takeEvents();
    // Taps on the texts and a touch end with a null sender change nothing.
    tapOn(layout()->getTxt_title());
    tapOn(layout()->getTxt_detail());
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_choisebox"));
    box()->onTouchEndCompoment(nullptr, nullptr, nullptr);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(ChoiceBoxTest, ThePopupSoundFollowsTheSetting)
{
    open(kind(9));
    // A missing setting plays the popup sound. Once the setting is false, the sound is silent. The
    // setting is put back to true at the end.
    EXPECT_EQ(std::vector<std::string>{"sound/ui_popup.mp3"}, sounds) << "no setting counts as on";
    CCUserDefault::sharedUserDefault()->setBoolForKey(SOUND_ON_OFF_KEY, false);
    sounds.clear();
    open(kind(9));
    EXPECT_TRUE(sounds.empty());
    CCUserDefault::sharedUserDefault()->setBoolForKey(SOUND_ON_OFF_KEY, true);
}

TEST_F(ChoiceBoxTest, CaptionSetsChangeOnlyForKnownValues)
{
    open(kind(9));
    box()->changeButtonName(BUTTONNAME_YES_NO);
    EXPECT_EQ("是", layout()->getMc_ok()->getTxt_ok()->getString());
    EXPECT_EQ("否", layout()->getMc_cancel()->getTxt_cancel()->getString());
    // Values 4 and 0 leave the yes/no captions in place.
    box()->changeButtonName(BUTTONNAME_TYPE(4));
    box()->changeButtonName(BUTTONNAME_TYPE(0));
    EXPECT_EQ("是", layout()->getMc_ok()->getTxt_ok()->getString());
}

} // namespace
