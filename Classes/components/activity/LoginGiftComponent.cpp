/*
 * Builds the login gift panel and keeps it in step with the login day and claim state stored on
 * MainCharacter. update reads loginDays and loginGiftState, where only 1 counts as claimed. It
 * picks a special row from the login gift table, lays out the reward boxes through
 * updateRewardPosition, and fills each box through setRewardItem, which also stores the reward's
 * kind, row and id on the box. A touch on a box reads those back to open the item tips. The OK
 * button closes the screen once the gift is claimed, and before that sends the claim through
 * giveLoginGift.
 */
#include "LoginGiftComponent.h"

#include <vector>

#include "CmdHandler.h"
#include "EventKit.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "PvpCmd.h"
#include "ConnectionHooks.h"
#include "TableRecords.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_logingift.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Screen name handed to UIManager when the panel hides itself.
const char* const kScreen = "ui_logingift";

} // namespace

LoginGiftComponent::LoginGiftComponent() {}

LoginGiftComponent::~LoginGiftComponent()
{
    // Releases the layout's shared UI assets along with the component.
    UI_logingift::disposeUIAssets();
}

void LoginGiftComponent::onCreationComplete()
{
    m_layout = UI_logingift::create();
    // Without a layout, every drawing method returns early, since each one checks m_layout.
    if (!m_layout)
        return;
    addChild(m_layout);
}

void LoginGiftComponent::onShow()
{
    eventkit::playSound(kSound);
    MainCharacter* me = MainCharacter::instance();
    // State 0 becomes 2 on the first show; update treats only 1 as claimed, so state 2 still draws
    // the unclaimed layout.
    if (me->loginGiftState == 0)
        me->loginGiftState = 2;
}

void LoginGiftComponent::update()
{
    MainCharacter* me = MainCharacter::instance();
    // The day and claim flag are stored before the layout check, so giveLoginGift and the OK
    // button work from them even without a layout.
    m_loginDay = me->loginDays;
    m_claimed = me->loginGiftState == 1;
    if (!m_layout)
        return;
    std::vector<Table_logingift*> rows = Table_Manager::sharedDirector()->getTable_logingiftList();
    // Rows 0 and 1 are drawn as the two everyday rewards, so fewer than two leaves the panel as it
    // was.
    if (rows.size() < 2) {
        CCLog("[LoginGiftComponent::update]%zu login gift rows, two needed", rows.size());
        return;
    }
    Table_logingift* special = nullptr;
    // Unclaimed, the special row is the first whose day equals the login day; claimed, it is the
    // first with a later day, in table order. With loginDays 3 and claimed, rows of days 1, 5 and
    // 7 give the day-5 row.
    for (Table_logingift* row : rows) {
        if (row && (m_claimed ? uint32_t(row->day) > m_loginDay : uint32_t(row->day) == m_loginDay)) {
            special = row;
            break;
        }
    }
    // Claimed shows only the special box, centred; unclaimed shows all three boxes when today has
    // a special row, and otherwise only the two everyday boxes.
    updateRewardPosition(m_claimed ? REWARD_POS_SPECIAL : (special ? REWARD_POS_ALL : REWARD_POS_NORMAL));
    if (!m_claimed) {
        setRewardItem(rows[0], 0, LOGIN_GIFT_NORMAL);
        setRewardItem(rows[1], 1, LOGIN_GIFT_NORMAL);
    }
    // A null special row draws nothing, because setRewardItem returns at once and the box keeps
    // what it last showed.
    setRewardItem(special, 0, LOGIN_GIFT_SPECIAL);
    if (INS_Label* title = m_layout->getTxt_title())
        title->setString("第" + std::to_string(m_loginDay) + "天登陆");
    INS_ImageLabel* info = m_layout->getTxt_info();
    INS_ImageLabel* caption = m_layout->getMc_ok() ? m_layout->getMc_ok()->getMc_button() : nullptr;
    if (m_claimed) {
        if (info) {
            info->setVisible(special != nullptr);
            if (special) {
                const uint32_t day = uint32_t(special->day);
                // Worked: on login day 3, a day-4 row gives the tomorrow text, and a day-5 row
                // gives 5 - 3 = 2 before the days-later text.
                info->setString(day == m_loginDay + 1 ? std::string("明天即可获得")
                                                      : std::to_string(int(day - m_loginDay)) + "天后可获得");
            }
        }
        if (caption)
            caption->setString("关闭");
    } else {
        if (info)
            info->setString("今日奖励");
        if (caption)
            caption->setString("领取");
    }
}

void LoginGiftComponent::updateRewardPosition(em_RewardPosition position)
{
    if (!m_layout)
        return;
    INS_UIContainer* special = m_layout->getChildContainerByName("mc_special_0");
    INS_UIContainer* normal0 = m_layout->getChildContainerByName("mc_normal_0");
    INS_UIContainer* normal1 = m_layout->getChildContainerByName("mc_normal_1");
    // All three boxes are hidden first, so a layout drops any box it does not place.
    for (INS_UIContainer* c : {special, normal0, normal1})
        if (c)
            c->setVisible(false);
    // Places are counted from the panel's left edge.
    CCNode* panel = m_layout->getUi_logingift_defaultName_2();
    const float w = panel ? panel->getContentSize().width : 0;
    // left is the panel's left edge in its parent's space: x 300, width 400 and anchor 0.5 give
    // 300 - 200 = 100.
    const float left = panel ? panel->getPositionX() - panel->getContentSize().width * panel->getAnchorPoint().x : 0;
    auto place = [left](INS_UIContainer* c, float x) {
        if (c) {
            c->setVisible(true);
            c->setPositionX(left + x);
        }
    };
    switch (position) {
    case REWARD_POS_ALL:
        place(special, 120);
        place(normal0, 254);
        place(normal1, 351);
        break;
    case REWARD_POS_SPECIAL:
        // Centred: a 400-wide panel puts the 128-wide special box at (400 - 128) / 2 = 136 from
        // its left edge.
        place(special, (w - kSpecialWidth) * 0.5f);
        break;
    case REWARD_POS_NORMAL: {
        // The two 91-wide boxes and the 6 gap are centred as one group: in 400, x0 = (400 - 188) /
        // 2 = 106, and the second box sits at 106 + 97 = 203.
        const float x0 = (w - 2 * kNormalWidth - kGap) * 0.5f;
        place(normal0, x0);
        place(normal1, x0 + kNormalWidth + kGap);
        break;
    }
    default:
        break;
    }
}

void LoginGiftComponent::setRewardItem(Table_logingift* row, int index, em_LoginGift kind)
{
    if (!row || !m_layout)
        return;
    kavtables::RewardItem reward;
    // A row whose reward text getRewardItem cannot read leaves the box as it was.
    if (!row->getRewardItem(reward)) {
        CCLog("[LoginGiftComponent::setRewardItem]row %d: reward \"%s\" is not three numbers", row->id,
              row->reward.c_str());
        return;
    }
    // The special box uses middle icons and frames, the everyday boxes small ones; index picks
    // mc_normal_0 or mc_normal_1 and is ignored for the special box.
    const bool big = kind == LOGIN_GIFT_SPECIAL;
    INS_UIContainer* box =
        m_layout->getChildContainerByName(big ? std::string("mc_special_0") : "mc_normal_" + std::to_string(index));
    if (!box)
        return;
    Table_Manager* tables = Table_Manager::sharedDirector();
    int quality = 0, icon = 0, rowId = 0;
    bool piece = false;
    void* data = nullptr;
    // Type 1 reads the hero table and any other type the item table; a missing row logs and leaves
    // the box unchanged.
    if (reward.type == 1) {
        Table_heroInfo* hero = tables->getTable_heroInfo(reward.id);
        if (!hero) {
            CCLog("[LoginGiftComponent::setRewardItem]no hero %d", reward.id);
            return;
        }
        quality = hero->quality;
        icon = big ? hero->middleIconId : hero->smallIconId;
        rowId = hero->id;
        data = hero;
    } else {
        Table_item* item = tables->getTable_item(reward.id);
        if (!item) {
            CCLog("[LoginGiftComponent::setRewardItem]no item %d", reward.id);
            return;
        }
        quality = item->quality;
        icon = big ? item->middleIconId : item->smallIconId;
        rowId = item->id;
        piece = item->kind == 100 || item->kind == 101;
        data = item;
    }
    // Kind, row pointer and row id are what onTouchEndCompoment reads back to open the tips.
    box->setUIIntData(reward.type);
    box->setUIData(data);
    box->setUIUInt32Data(uint32_t(rowId));
    if (INS_UILoader* frame = box->getChildUILoader("loader_iconbottom"))
        frame->loadRGBAJPG((big ? "itemicon/img_miditem_" : "itemicon/img_item_") + std::to_string(quality));
    if (INS_UILoader* picture = box->getChildUILoader("loader_icon"))
        picture->loadRGBAJPG("itemicon/" + std::to_string(icon));
    // Never cleared: a later whole item in this box keeps the mark.
    if (piece)
        if (INS_UILoader* mark = box->getChildUILoader("loader_piece"))
            mark->loadRGBAJPG(big ? "itemicon/img_itempiece_128" : "itemicon/img_itempiece_91");
    if (INS_ImageLabel* count = box->getChildImageLabelByName("txt_level"))
        count->setString(std::to_string(reward.count));
}

void LoginGiftComponent::giveLoginGift()
{
    // On login day 1, a status of 0 for section 5 shows the locked reminder and sends nothing.
    if (m_loginDay == 1 && FubenManager::instance()->getSectionStatus(5) == 0) {
        ConnectionHooks::reminder(kReminderLocked);
        return;
    }
    Cmd::stGetLoginGiftInfo cmd = Cmd::makeCmd<Cmd::stGetLoginGiftInfo>();
    // Sends the claim request as built by makeCmd; no fields are set here.
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void LoginGiftComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide(kScreen);
    } else if (name == "btn_ok") {
        // Once claimed, the OK button only closes the screen; before that, it claims.
        if (m_claimed)
            ui->hide(kScreen);
        else
            giveLoginGift();
    } else if (name == "mc_special_0" || name == "mc_normal_0" || name == "mc_normal_1") {
        INS_UIContainer* box = m_layout ? m_layout->getChildContainerByName(name) : nullptr;
        if (!box)
            return;
        // The tip gets the reward kind, plus the row id only when a row pointer was stored; a box
        // holding a null row passes the kind alone.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(box->getUIIntData());
        if (box->getUIData())
            para->setUInt64Param((unsigned long long)(long long)int32_t(box->getUIUInt32Data()));
        ui->show("ui_itemtips", 499, para, true);
    }
}
