// The race-time offer "ui_minutes": a rival cleared the stage with three stars in t seconds; beat
// that to win an item. It works t out from the stage's race parameters and the player's level,
// writes it into the campaign's race time left, and enters the stage on acceptance.
#ifndef KAV_FUBENMINUTESCOMPONENT_H
#define KAV_FUBENMINUTESCOMPONENT_H

#include <functional>
#include <string>

#include "UICompoment.h"
#include "message.pb.h"

class UI_minutes;
class CCMediaText;

class FubenMinutesComponent : public UICompoment {
public:
    ~FubenMinutesComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;

    // The time limit: the base at or above the eased level; below it base × (1 + levels short / 10)
    // scaled by r / 100, all in single precision, truncated.
    static uint32_t raceSeconds(int base, int easedLevel, int level, int r);
    // The offer's six runs of markup (the rival's name escaped: it comes from the server).
    static std::string offerMarkup(const std::string& rival, uint32_t seconds, const std::string& itemName,
                                   uint32_t count);
    // Where the random factor's draw comes from (the C library's rand() when empty).
    static void setRandomSource(std::function<int()> source);

    UI_minutes* getLayout() const { return m_layout; }
    CCMediaText* getOfferText() const { return m_offerText; }
    int getStageId() const { return m_stageId; }
    const std::string& getRivalName() const { return m_rivalName; }
    const msg::comm_item_data& getOfferItem() const { return m_offerItem; }
    const std::string& getMarkup() const { return m_markup; }

private:
    UI_minutes* m_layout = nullptr;
    int m_stageId = 0;
    std::string m_rivalName;
    msg::comm_item_data m_offerItem;
    CCMediaText* m_offerText = nullptr;
    std::string m_markup;
};

#endif
