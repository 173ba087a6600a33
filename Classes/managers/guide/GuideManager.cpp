#include "GuideManager.h"

void GuideManager::triggerUIShow(const std::string& name)
{
    (void)name;
}

void GuideManager::triggerUIHide(const std::string& name)
{
    (void)name;
}
