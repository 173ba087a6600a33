// The equipment screen ("ui_equip_new"): one item with its icon, texts, count line and one
// button (wear, close, open its compose formula or its get paths), and a detail panel that
// shows the formula or the get paths. Tapping a short ingredient walks down into its own
// formula or get paths; a stack of the formulas walked through brings the player back up,
// also after each compose.
#ifndef KAV_EQUIPNEWCOMPONENT_H
#define KAV_EQUIPNEWCOMPONENT_H

#include <cstdint>
#include <vector>

#include "EquipNewRules.h"
#include "UICompoment.h"

namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}
class UI_equip_new;

class EquipNewComponent : public UICompoment {
public:
    void onCreationComplete() override;
    void onShow() override;
    void onHide() override {}
    void update() override;

    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;

    void showEquipDetail();
    void wearEquip();
    void composeEquip();
    // The compose reply and the back button: one level up the stack, or the panel alone.
    virtual void retEquipCompose();
    void delayShowEquipCompose();
    void delayShowEquipGet();
    void updateEquipCompose();
    void updateEquipGet();

    // ---- state, for tests ----
    UI_equip_new* getLayout() const { return layout; }
    zuz1000::INS_ScrollView* getScrollView() const { return scrollView; }
    zuz1000::INS_UIContainer* getScrollContainer() const { return scrollContainer; }
    int getPanelState() const { return panelState; }
    int getOkAction() const { return okAction; }
    int getDetailMode() const { return detailMode; }
    int getDetailItemId() const { return detailItemId; }
    int getComposeTargetId() const { return composeTargetId; }
    const std::vector<int>& getComposeStack() const { return composeStack; }

protected:
    // Where the guild's copy of the screen differs.
    virtual const char* screenName() const { return "ui_equip_new"; }
    virtual equiprules::OkChoice okChoice(uint32_t held, bool hasFormula) const;
    virtual std::string countText(uint32_t held, bool& red) const;
    // Before a get-path row's jump: the screens to leave.
    virtual void leaveForGetPath();
    // A material short at compose time.
    virtual void remindShortMaterial();
    // The id a compose names.
    virtual int composedId() const { return detailItemId; }
    // A tapped material without formula or get path still becomes the target.
    virtual bool targetsUnreachableMaterial() const { return true; }

    void runEquipCompose(float);
    void runEquipGet(float);

    UI_equip_new* layout = nullptr;
    int panelState = 1;
    int okAction = 0;
    int equipBaseId = 0;
    uint64_t heroThisId = 0;
    bool isWorn = false;
    int slotIndex = 0;
    cocos2d::CCPoint equipPanelPos;
    int composeTargetId = 0;
    int detailItemId = 0;
    int detailMode = 0;
    std::vector<int> composeStack;
    zuz1000::INS_ScrollView* scrollView = nullptr;
    zuz1000::INS_UIContainer* scrollContainer = nullptr;
    cocos2d::CCPoint touchBeginOffset;
};

#endif
