// The guild's equipment screen "ui_equip_new_gang": the equipment screen's panel, formula and
// get-path views for a material a guild house asks for. Held equipment only closes the screen;
// the count line always shows what is held; a get-path jump leaves the guild screens and marks
// the campaign manager to bring the player back to them; a compose names the formula it checked.
#ifndef KAV_ARMYMATERIALCOMPONENT_H
#define KAV_ARMYMATERIALCOMPONENT_H

#include "EquipNewComponent.h"

class ArmyMaterialComponent : public EquipNewComponent {
public:
    static const char* const kName;

    void onShow() override;
    void onHide() override;
    ~ArmyMaterialComponent() override;

protected:
    const char* screenName() const override { return kName; }
    equiprules::OkChoice okChoice(uint32_t held, bool hasFormula) const override;
    std::string countText(uint32_t held, bool& red) const override;
    void leaveForGetPath() override;
    void remindShortMaterial() override;
    int composedId() const override { return getComposeTargetId(); }
    bool targetsUnreachableMaterial() const override { return false; }
};

#endif
