#ifndef KAV_GUIDEMANAGER_H
#define KAV_GUIDEMANAGER_H

#include "Singleton.h"

#include <string>

// The new-player guide, told of screens shown and hidden.
class GuideManager : public Dod::Singleton<GuideManager>
{
public:
    void triggerUIShow(const std::string& name);
    void triggerUIHide(const std::string& name);
};

#endif
