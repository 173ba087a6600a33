#ifndef DIALOG_CHOICEBOXCOMPONENT_H
#define DIALOG_CHOICEBOXCOMPONENT_H

#include <functional>

#include "UICompoment.h"

class UI_choisebox;

// Caption sets of the two buttons.
enum BUTTONNAME_TYPE : int // fixed type: a value from a caller outside 1..3 is legal and refused
{
    BUTTONNAME_YES_NO = 1,       // "是" / "否"
    BUTTONNAME_OK_CANCEL = 2,    // "确定" / "取消"
    BUTTONNAME_ADD_CONTINUE = 3, // "添加" / "继续"
};

// "ui_choisebox": the confirmation box. The opener's int parameter is one of 34 kinds; the
// kind fixes the texts and what OK does (a request, a post, other screens, a call back of the
// opener, or the end of the game). OK hides the box before its action runs. A kind outside
// 1-34, a missing parameter record or one that does not carry what the kind needs shows empty
// texts and confirms nothing.
class ChoiceBoxComponent : public UICompoment
{
public:
    enum { KIND_COUNT = 34 };

    ~ChoiceBoxComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void addEvent() override {}
    void onCreationComplete() override;
    virtual void onUpdate() {}
    using UICompoment::onTouchEndCompoment;

    void changeButtonName(BUTTONNAME_TYPE type);
    void clickOkButton();

    // Opens the box of a kind on the alert layer (z 1000) with what the kind reads: the 64-bit and
    // 32-bit values and the text of its parameter record.
    static void ask(int kind, uint64_t value, uint32_t count = 0, const std::string& text = std::string());

    // What ends the game (kinds 16 and 23); tests install their own. Null: exitKAVIRGame.
    static void setExitHandler(std::function<void()> handler);

    UI_choisebox* getLayout() const { return m_layout; }
    int getKind() const { return m_kind; }

    // Texts (true when the opening carries what the kind shows) and actions of the kinds.
    bool updateAddHero();
    void okAddHero();
    bool updateBuyFubenTime();
    void okBuyFubenTime();
    bool set_choiseShopbuyString();
    void shopBuyOk();
    bool updateHeroLevelup();
    void OKHeroLevelup();
    bool updatePvpRefreshUser();
    void OkPvpRefreshUser();
    bool updateHeroCardLevelUp();
    void okHeroCardLevelUp();
    bool updateHeroItemLevelUp();
    void okHeroItemLevelUp();
    bool updateSunShineRefresh();
    void okSunShineRefresh();
    bool updateOpenVip();
    void okOpenVip();
    bool updatePVPAlliance();
    void okPvpAlliance();
    bool updateSuperStone();
    void okSuperStone();
    bool updateJoinAlliance();
    void okJoinAlliance();
    bool updateAutoBattle();
    void okAutoBattle();
    bool updateFreshFubenItem();
    void okFreshFubenItem();
    bool updatePVPExchange();
    void okPVPExchange();
    bool updateConfimExitGameBox();
    bool updateHigherQualitySelected();
    void okSelectHigherQuality();
    bool updateSignVipLevelUp();
    void okOpenVipLvup();
    bool updateEatLunch();
    void okEatLunch();
    bool updateFuWenTowerExchange();
    void okFuWenTowerExchange();
    bool updateAthleticExchange();
    void okAthleticExchange();
    bool updateShineExchange();
    void okShineExchange();
    bool updateSDKSwitch();
    bool updateFoxActiveRefresh();
    void okFoxActiveRefresh();
    bool updateBuyHeroCards();
    void okBuyHeroCards();
    bool updateSelectHouse();
    void okSelectHouse();
    bool updateAngleActiveCall();
    void okAngleActiveCall();
    bool updateMagicBoxActive();
    void okMagicBoxActive();
    bool updateInfo();
    void okCallBack();
    bool updateArmyExchange();
    void okArmyExchange();
    bool updateArmyExit();
    void okArmyExit();
    bool updateBuyEnergyForBoss();
    void okBuyEnergyForBoss();
    bool updateHouseSpeed();
    void okHouseSpeed();
    bool updateTurnplateAlert();
    void okStartTurnplate();
    void exitGame();

private:
    struct KindRow;
    static const KindRow* rowOf(int kind);

    UIComponentPara* para() const { return getComponentParam(); }
    // The low 32 bits of the 64-bit parameter.
    uint32_t low() const { return (uint32_t)getComponentParam()->getUInt64Param(); }
    void setTexts(const std::string& title, const std::string& detail);
    // Title and the text parameter as the detail; false when the opener gave no text.
    bool setQuestion(const std::string& title);
    void callOkHandler();

    UI_choisebox* m_layout = nullptr;
    int m_kind = 0;
    // The opening's texts were filled: OK may act.
    bool m_ready = false;
};

#endif
