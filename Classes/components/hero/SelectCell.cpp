/*
 * Builds one grid slot: each call names it from a shared counter, builds its layout, autoreleases
 * it and hides the red point when there is one.
 */
#include "SelectCell.h"

#include <string>

int SelectCell::s_count = 0;

SelectCell* SelectCell::create()
{
    SelectCell* cell = new SelectCell();
    cell->setUIName("SelectCell_" + std::to_string(++s_count));
    cell->createUI();
    cell->autorelease();
    if (UI_select_cell_hero_info_0* icon = cell->getHero_info_0())
        if (UI_select_cell_mc_redpoint* red = icon->getMc_redpoint())
            red->setVisible(false);
    return cell;
}
