/*
 * Builds and runs the events hub. On creation it makes the layout and a row list over the layout's
 * touch area. update lays out the open entries of the others table in rows of kColumns cells, and
 * each cell stores its entry kind. It then redraws the badges at once and every second until
 * onHide stops the timer. Touching an element that carries a kind goes through showOtherListInfo,
 * which closes the hub, opens that kind's screen and, for kinds 7, 8 and 11, sends the request
 * that fills it.
 */
#include "OtherComponent.h"

#include <string>

#include "ActivityCmd.h"
#include "CCScrollView.h"
#include "CmdHandler.h"
#include "EventKit.h"
#include "OthersManager.h"
#include "RewardManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_otherslist.h"
#include "UI_otherslist_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Positions the visibility map does not hold are hidden.
bool entryOpen(OthersManager* others, int key)
{
    auto it = others->otherListOpen.find(key);
    // find is used rather than operator[], so a lookup never inserts a key into the shared map,
    // and a stored false counts as closed too.
    return it != others->otherListOpen.end() && it->second;
}

} // namespace

OtherComponent::~OtherComponent()
{
    // The layout's shared assets are released when the component is destroyed, not on each hide.
    UI_otherslist::disposeUIAssets();
}

void OtherComponent::onCreationComplete()
{
    m_layout = UI_otherslist::create();
    addChild(m_layout);
    // The grid that update fills and the scroll view around it come from eventkit; update and
    // setTipNum both check them for null before use.
    m_scrollView = eventkit::addRowList(m_layout->getMc_touch(), m_layout, m_grid, "OtherComponent::onCreationComplete");
}

void OtherComponent::onTouchBeginCompoment(CCPoint)
{
    // Records how far the list was scrolled when a touch starts.
    if (m_scrollView)
        m_touchOffset = m_scrollView->getContentOffset();
}

void OtherComponent::update()
{
    if (!m_scrollView || !m_grid)
        return;
    // Old cells are removed first, so repeated updates never stack rows.
    eventkit::clearRows(m_scrollView, m_grid);
    const std::vector<Table_others*> entries = Table_Manager::sharedDirector()->getTable_othersList();
    // rows counts every table entry, hidden ones included, plus one: 9 entries in 4 columns give
    // 9/4+1 = 3 rows.
    const int rows = static_cast<int>(entries.size()) / kColumns + 1;
    float height = 0;
    float offset = kTopGap;
    float x = 0;
    int shown = 0;
    OthersManager* others = OthersManager::instance();
    for (size_t j = 0; j < entries.size(); ++j) {
        const Table_others* row = entries[j];
        if (!row || !entryOpen(others, static_cast<int>(j) + 1))
            continue;
        // An out-of-range kind is only logged; the cell is still made, and touching it later
        // closes the hub without opening anything.
        if (row->entryKind < 1 || row->entryKind > 11)
            CCLog("[OtherComponent::update]entry %d has kind %d, which opens nothing", row->id, row->entryKind);
        UI_otherslist_cell* cell = UI_otherslist_cell::create();
        if (!cell)
            continue;
        m_grid->addChild(cell);
        const float h = cell->getContentSize().height;
        // The grid height is fixed from the first shown cell's height: with h = 100 and 3 rows it
        // is 115*3+15 = 360.
        if (shown == 0)
            height = (h + kRowGap) * rows + kRowGap;
        // Every fourth cell starts a new row at x 10, moved down by h+15. The first cell sits at
        // (10, 360-135 = 225), the second at (155, 225) and the fifth at (10, 110).
        if (shown % kColumns == 0) {
            x = kFirstColumn;
            offset += h + kRowGap;
        } else {
            x += kColumnStep;
        }
        cell->setPosition(CCPoint(x, height - offset));
        if (UI_otherslist_cell_mc_otherslist* entry = cell->getMc_otherslist()) {
            if (entry->getTxt_name())
                entry->getTxt_name()->setString(row->name);
            if (entry->getLoader_img())
                entry->getLoader_img()->loadRGBAJPG("itemicon/" + row->icon);
        }
        // setTipNum chooses the cell's badge by this stored kind.
        cell->setUIIntData(row->entryKind);
        ++shown;
    }
    eventkit::fitRows(m_scrollView, m_grid, m_layout ? m_layout->getMc_touch() : nullptr, height);
    // Badges are drawn once now, then every second until onHide unschedules the timer.
    setTipNum();
    schedule(schedule_selector(OtherComponent::setTipNum), 1.0f);
}

void OtherComponent::onHide()
{
    unschedule(schedule_selector(OtherComponent::setTipNum));
}

void OtherComponent::setTipNum(float)
{
    if (!m_grid || !m_grid->getChildren())
        return;
    OthersManager* others = OthersManager::instance();
    CCArray* cells = m_grid->getChildren();
    for (unsigned i = 0; i < cells->count(); ++i) {
        UI_otherslist_cell* cell = dynamic_cast<UI_otherslist_cell*>(cells->objectAtIndex(i));
        UI_otherslist_cell_mc_otherslist* entry = cell ? cell->getMc_otherslist() : nullptr;
        UI_otherslist_cell_mc_listnum* badge = entry ? entry->getMc_listnum() : nullptr;
        if (!badge)
            continue;
        auto mark = [badge](bool visible, const std::string& text) {
            badge->setVisible(visible);
            if (visible && badge->getTxt_num())
                badge->getTxt_num()->setString(text);
        };
        // Kind 6 shows "1" while hasEaten is false and the time allows. Kind 8 shows the claimable
        // count and hides at 0. Kind 10 shows "1" while dailySignGet is non-zero. Other known
        // kinds hide the badge, and unknown kinds leave it as it was.
        switch (cell->getUIIntData()) {
        case 6:
            mark(!others->hasEaten() && OthersManager::timeIsAble(), "1");
            break;
        case 8: {
            const int count = RewardManager::instance()->getcangetnum();
            mark(count != 0, std::to_string(count));
            break;
        }
        case 10:
            mark(others->dailySignGet != 0, "1");
            break;
        case 1: case 2: case 3: case 4: case 5: case 7: case 9: case 11:
            badge->setVisible(false);
            break;
        default:
            break;
        }
    }
}

void OtherComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // The close check does not return, so an element named btn_close that also carries a kind
    // closes the hub and then opens that kind's screen.
    if (element->getUIName() == "btn_close")
        UIManager::sharedDirector()->hide("ui_otherslist");
    if (element->getUIIntData() != 0)
        showOtherListInfo(element->getUIIntData());
}

void OtherComponent::showOtherListInfo(int kind)
{
    struct Entry {
        const char* screen;
        int z;
    };
    static const Entry kScreens[] = {
        {"ui_levelupgift", 0}, {"ui_logingift", 0}, {"ui_announcement_net_version", 1000}, {"ui_charge", 0},
        {"ui_vip", 0}, {"ui_lunch", 0}, {"ui_cardactive", 0}, {"ui_commonactive", 0},
        {"ui_giftexchange", 0}, {"ui_dailysignin", 0}, {"ui_serveropen", 0},
    };
    UIManager* ui = UIManager::sharedDirector();
    ui->hide("ui_otherslist");
    // The hub is hidden before the range check, so a bad kind still closes it.
    if (kind < 1 || kind > 11) {
        CCLog("[OtherComponent::showOtherListInfo]kind %d opens nothing", kind);
        return;
    }
    // kScreens is indexed by kind-1: kind 3 opens ui_announcement_net_version at z 1000, and every
    // other kind opens at z 0.
    ui->show(kScreens[kind - 1].screen, kScreens[kind - 1].z, nullptr, true);
    // The screen exists before its answer comes.
    CmdHandler* net = CmdHandler::instance();
    if (kind == 7) {
        Cmd::stClickCardDrawing cmd = Cmd::makeCmd<Cmd::stClickCardDrawing>();
        net->sendcmd(&cmd, sizeof cmd);
    } else if (kind == 8) {
        Cmd::stClickActivityButton cmd = Cmd::makeCmd<Cmd::stClickActivityButton>();
        net->sendcmd(&cmd, sizeof cmd);
    } else if (kind == 11) {
        Cmd::stClickServerOpen cmd = Cmd::makeCmd<Cmd::stClickServerOpen>();
        net->sendcmd(&cmd, sizeof cmd);
    }
}
