// The floor map's scroll content: a plain widget container holding the map layout.
#ifndef KAV_TOWERMAPCONTAINER_H
#define KAV_TOWERMAPCONTAINER_H

#include "INS_UIContainer.h"

class TowerMapContainer : public zuz1000::INS_UIContainer {
public:
    ~TowerMapContainer() override;
    static TowerMapContainer* create();
};

#endif
