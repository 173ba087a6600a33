// The star gift button of the main screen "ui_stargift_button": the stars earned since the last
// claimed gift over those the next one needs, as a bar and numbers, a glow while the next gift
// can be claimed; a touch opens the star gifts.
#ifndef KAV_STARGIFTBUTTONCOMPONENT_H
#define KAV_STARGIFTBUTTONCOMPONENT_H

#include "UICompoment.h"

#include <cstdint>
#include <vector>

class UI_stargift_button;
class Table_stargift;
namespace zuz1000 {
class INS_Animation;
}

class StarGiftButtonComponent : public UICompoment {
public:
    // Stars since the last claimed gift towards the next one.
    struct Progress {
        bool any = false; // the table has a gift
        int base = 0;     // stars of the claimed gift
        int target = 0;   // stars of the next gift (of the last one once all are claimed)
        int stars = 0;
        // An empty table: an empty bar; a target not above the base: a full one.
        float fill() const;
        bool reached() const { return any && stars >= target; }
    };
    // rows in load order; the claimed gift is found among them.
    static Progress progressOf(const std::vector<Table_stargift*>& rows, uint32_t claimed, int stars);

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    UI_stargift_button* getLayout() const { return m_layout; }
    zuz1000::INS_Animation* getGlow() const { return m_glow; }

private:
    void removeGlow();

    UI_stargift_button* m_layout = nullptr;
    zuz1000::INS_Animation* m_glow = nullptr;
};

#endif
