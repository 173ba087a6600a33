/*
 * The zone picker. onCreationComplete puts a vertical scroll view inside the touch area, with a
 * container as its content. Each update rebuilds all rows. Recent zones the version may enter come
 * first, then the other allowed zones. A zone gets a row only when the zone list holds it. Each
 * row is placed from the top using m_height. A touch records the scroll offset when it begins.
 * When it ends, a row tap counts only if the list did not move; it stores the row's zone in
 * gameconfig, hides the picker and updates "ui_login".
 */
#include "MainServerListComponent.h"

#include <algorithm>

#include "CCUserDefault.h"
#include "INS_UIWidgets.h"
#include "LoginZones.h"
#include "NodeSetters.h"
#include "UIManager.h"
#include "UI_login_server.h"
#include "UI_login_server_cell.h"
#include "gameconfig.h"

USING_NS_CC;

namespace {

const char* const kName = "ui_login_server";

// The zone pointer points into the zone list's map and is used only within the same update.
struct Row {
    unsigned id;
    const config::zonelist_t::zone_t* zone;
    bool recent;
};

} // namespace

MainServerListComponent::~MainServerListComponent()
{
    UI_login_server::disposeUIAssets();
}

void MainServerListComponent::onCreationComplete()
{
    m_layout = UI_login_server::create();
    addChild(m_layout);
    UI_login_server_mc_touch* area = m_layout->getMc_touch();
    // Without a touch area the scroll view has zero size and sits on the layout itself.
    const CCSize size = area != nullptr ? area->getContentSize() : CCSizeZero;
    m_scroll = zuz1000::INS_ScrollView::create(size);
    m_scroll->setContentOffset(CCPointZero);
    m_scroll->setDirection(extension::kCCScrollViewDirectionVertical);
    if (area != nullptr)
        area->addChild(m_scroll);
    else
        m_layout->addChild(m_scroll);
    m_container = zuz1000::INS_UIContainer::create();
    m_container->setAnchorPoint(CCPointZero);
    m_scroll->setContainer(m_container);
}

void MainServerListComponent::update()
{
    if (m_container == nullptr)
        return;
    const std::vector<unsigned> allowed = loginzones::allowedZones();
    std::vector<unsigned> recent = loginzones::parseRecent(
        CCUserDefault::sharedUserDefault()->getStringForKey(loginzones::kRecentKey));
    // Recent zones this version may not enter are dropped: recent 5, 9 with allowed 9, 7, 3 leaves
    // 9.
    recent.erase(std::remove_if(recent.begin(), recent.end(),
                                [&](unsigned id) {
                                    return std::find(allowed.begin(), allowed.end(), id) == allowed.end();
                                }),
                 recent.end());

    // Only zones the zone list holds get a row, and only rows take room.
    const auto& zones = config::zonelist().zone;
    std::vector<Row> rows;
    auto add = [&](unsigned id, bool isRecent) {
        auto it = zones.find(config::var(id));
        if (it == zones.end()) {
            CCLog("[MainServerListComponent::update]zone %u is not in the zone list", id);
            return;
        }
        rows.push_back(Row{id, &it->second, isRecent});
    };
    // Recent rows come first in setting order; the allowed loop then adds the rest in its own
    // order, so the example gives 9, 7, 3.
    for (unsigned id : recent)
        add(id, true);
    for (unsigned id : allowed) {
        if (std::find(recent.begin(), recent.end(), id) == recent.end())
            add(id, false);
    }

    // Three rows give 70 * 3 + 20 = 230.
    m_height = kRowHeight * static_cast<int>(rows.size()) + 20;
    // Built anew on every show: the rows of the last show go first.
    m_container->removeAllChildren();
    int index = 0;
    for (const Row& row : rows) {
        UI_login_server_cell* cell = UI_login_server_cell::create();
        m_container->addChild(cell);
        fillCellData(cell, row.zone, index++, row.recent);
    }

    CCNode* area = m_layout != nullptr ? m_layout->getMc_touch() : nullptr;
    const CCSize view = area != nullptr ? area->getContentSize() : CCSizeZero;
    const CCSize content(view.width, static_cast<float>(m_height));
    m_container->setContentSize(content);
    m_scroll->setContentSize(content);
    // The offset puts the content's top at the view's top: a 400-high view with 230 of content
    // gives 170.
    m_scroll->setContentOffset(ccp(0, view.height - m_height), false);
}

void MainServerListComponent::fillCellData(UI_login_server_cell* cell, const config::zonelist_t::zone_t* zone,
                                           int index, bool recent)
{
    if (cell == nullptr || zone == nullptr)
        return;
    cell->setUIData(zone);
    // The zone id is kept on the cell, and a tap reads it from there.
    cell->setUIUInt32Data(static_cast<unsigned>(zone->id));
    // With m_height 230 the rows sit at y 140, 70 and 0; the x position moves 12 to the right.
    cell->setPosition(ccp(cell->getPositionX() + 12, static_cast<float>(m_height - kRowHeight * index - 90)));
    CCLog("[server_list]%d,%s", static_cast<int>(zone->id), zone->name.getString().c_str());
    setText(cell->getTxt_server_id(), zone->disc.getString());
    setText(cell->getTxt_server_name(), zone->name.getString());

    // Every background and badge is hidden first, so a cell shows exactly one background and one
    // badge.
    setShown(cell->getMc_server_cell(), false);
    setShown(cell->getMc_server_cell2(), false);
    setShown(cell->getMc_type_new(), false);
    setShown(cell->getMc_type_hot(), false);
    setShown(cell->getMc_type_now(), false);

    const std::string flag = zone->flag.getString();
    std::string type;
    // Recent rows use the second background and the "now" badge. Other rows use the first
    // background with either the "new" badge or the "hot" badge. The type text depends on the
    // zone's flag.
    if (recent) {
        type = flag == "maintain" ? "维护" : "最近";
        setShown(cell->getMc_server_cell2(), true);
        setShown(cell->getMc_type_now(), true);
    } else {
        setShown(cell->getMc_server_cell(), true);
        if (flag == "new") {
            type = "新服";
            setShown(cell->getMc_type_new(), true);
        } else {
            type = flag == "maintain" ? "维护" : "繁忙";
            setShown(cell->getMc_type_hot(), true);
        }
    }
    setText(cell->getTxt_server_type(), type);
}

void MainServerListComponent::onTouchBeginCompoment(CCTouch*, CCEvent*)
{
    // The offset at touch begin, compared when the touch ends.
    if (m_scroll != nullptr)
        m_beganOffset = m_scroll->getContentOffset();
}

void MainServerListComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    // A finger that moved the list did not choose.
    if (m_scroll != nullptr && !m_scroll->getContentOffset().equals(m_beganOffset))
        return;
    const std::string name = sprite->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "mc_server_cell" || name == "mc_server_cell2") {
        // The tapped background's parent is the cell that fillCellData filled; a parent without
        // data is not a row.
        zuz1000::INS_UISprite* cell = dynamic_cast<zuz1000::INS_UISprite*>(sprite->getUIParent());
        if (cell == nullptr || cell->getUIData() == nullptr)
            return;
        // The id kept with the row, not the record: the configuration may have been read anew.
        const unsigned id = cell->getUIUInt32Data();
        // A cell that holds id 0 chooses nothing.
        if (id == 0)
            return;
        gameconfig::instance()->setzone(id);
        ui->hide(kName);
        // The login screen is updated so it shows the newly chosen zone.
        if (UICompoment* login = ui->getUICompomentPtrByName("ui_login"))
            login->update();
    } else if (name == "mc_close") {
        ui->hide(kName);
    }
}
