// The hero quality upgrade screen ("ui_upgrade"): the hero, a preview of its next quality,
// the materials (or, for an upgrade without materials, the six pieces of equipment), the
// coin cost and the upgrade notice; OK sends the upgrade, and the reply plays the result.
#ifndef KAV_HEROUPGRADECOMPONENT_H
#define KAV_HEROUPGRADECOMPONENT_H

#include <cstdint>
#include <vector>

#include "Cards.h"
#include "UICompoment.h"

class UI_upgrate;

class HeroUpgradeComponent : public UICompoment {
public:
    ~HeroUpgradeComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void initUI() override {}
    void onCreationComplete() override;
    virtual void onUpdate() {}

    // Opens the hero picker on the current hero.
    void selectHero();
    // Checks the upgrade's conditions and sends it.
    void updateHero();
    // The upgrade reply for heroId: the screen forgets its hero and plays the result.
    virtual void updateRetInfo(uint64_t heroId);
    // Rewrites the cost against the coins held, only after a request stopped for coins.
    virtual void refreshHeroUpgradeMoney();
    void palyUpgradeQualityState();
    void clearUIAfterEffect(float dt = 0);

    UI_upgrate* getLayout() const { return m_layout; }
    uint64_t getHeroId() const { return m_heroId; }
    const std::vector<uint64_t>& getChosen() const { return m_chosen; }
    bool isCoinsShort() const { return m_coinsShort; }

private:
    void clearTxt();
    void showUpgradeNotify(unsigned int heroBaseId);
    void checkMaterialInBag(std::vector<HeroUpgradeMaterial>& materials);
    void updateWeaponInfo();
    void showCost(int64_t cost);
    void emptySlots();

    UI_upgrate* m_layout = nullptr;
    uint64_t m_heroId = 0;
    std::vector<uint64_t> m_chosen;
    bool m_coinsShort = false;
};

#endif
