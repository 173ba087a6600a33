/*
 * Creates the container autoreleased, so whatever adds it keeps it alive.
 */
#include "TowerMapContainer.h"

TowerMapContainer::~TowerMapContainer() = default;

TowerMapContainer* TowerMapContainer::create()
{
    TowerMapContainer* c = new TowerMapContainer();
    c->autorelease();
    return c;
}
