// A visit to another player ("ui_visit"). For now only what the command
// handlers call: the visited team's heroes and the call that draws them.
#ifndef KAV_VISITCOMPONENT_H
#define KAV_VISITCOMPONENT_H

#include "UICompoment.h"
#include "message.pb.h"

class VisitComponent : public UICompoment {
public:
    msg::pack_hero* getVisitHeroList() { return &m_heroes; }
    // Builds and draws the visited team from the hero list.
    virtual void initEnvironment() {}

private:
    msg::pack_hero m_heroes;
};

#endif
