// The hero detail screen (a hero with its skill list, and an item), the template detail and the
// hero list drawn offscreen on the sample bundle at 640x960 and 640x1136 (one window size per
// test): the hero's icon, the own-skills title, the item's picture, a quality header and an owned mark.
#include "HeroShotFixture.h"

#include <string>
#include <vector>

#include "HeroDetailComponent.h"
#include "HeroListComponent.h"
#include "HeroStarDetailComponent.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "INS_UILoader.h"
#include "OthersManager.h"
#include "UI_herodetail.h"
#include "UI_herolist_listcell.h"
#include "UI_herolist_qualitycell.h"
#include "UI_skill_titlecell.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;

namespace {

class HeroDetailShot : public HeroShotFixture {
protected:
    explicit HeroDetailShot(int height) : HeroShotFixture(height) {}
    void SetUp() override
    {
        HeroShotFixture::SetUp();
        if (IsSkipped())
            return;
        BGMManager::setEffectPlayer([](const std::string&) { return 1u; });
    }

    // The hero icon's middle is the sample portrait's fill, not the backdrop.
    void expectIcon(const Frame& frame, UI_herodetail* layout)
    {
        INS_UIContainer* head = layout->getChildContainerByName("mc_hero_head");
        ASSERT_NE(nullptr, head);
        INS_UISprite* icon = head->getUIChildByName("loader_icon");
        ASSERT_NE(nullptr, icon);
        CCNode* loader = icon->getUINode();
        const unsigned char* p = at(frame, loader, middle(loader));
        EXPECT_GT(int(p[0]) + int(p[1]) + int(p[2]), 150) << "the portrait drawn";
    }
    // The item's big picture (赤霄剑's red disc) beside its sign, inside the whole-card frame.
    void expectItemIcon(const Frame& frame, UI_herodetail* layout)
    {
        INS_UIContainer* head = layout->getChildContainerByName("mc_hero_head");
        ASSERT_NE(nullptr, head);
        auto* loader = dynamic_cast<INS_UILoader*>(head->getUIChildByName("loader_icon"));
        ASSERT_NE(nullptr, loader);
        EXPECT_EQ("itemicon/12003.webp", loader->getImagePath());
        CCSprite* picture = loader->getChildSprite();
        ASSERT_NE(nullptr, picture);
        ASSERT_GT(picture->getContentSize().width, 0) << "the picture is in the bundle";
        const CCSize size = picture->getContentSize();
        const unsigned char* p = at(frame, picture, CCPoint(size.width * 0.3f, size.height * 0.5f));
        EXPECT_GT(int(p[0]), int(p[1]) + 60) << "the item's picture drawn";
        EXPECT_GT(int(p[0]), int(p[2]) + 60);
    }

    void drawAll()
    {
        setLevel(30);
        addHeroes({hero(1, 1002, 12), hero(2, 1061, 5)});
        lineUp({1, 2});
        MainCharacter::instance()->add_item(item(60, 2003, 1));

        // The hero with its skill list: the own-skills title in its blue.
        ui()->show("ui_hero_detail", 10, para(1, false, 1), false);
        HeroDetailComponent* d = screen<HeroDetailComponent>("ui_hero_detail");
        Frame frame;
        draw(frame, "hero_detail");
        expectIcon(frame, d->getLayout());
        UI_skill_titlecell* title = nullptr;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(d->getSkillList().getContainer()->getChildren(), child)
        {
            if (!title)
                title = dynamic_cast<UI_skill_titlecell*>(child);
        }
        ASSERT_NE(nullptr, title);
        CCNode* blue = title->getMc_skilltitle1();
        const unsigned char* t = at(frame, blue, CCPoint(100, 20));
        EXPECT_GT(t[2], t[0] + 60) << "the own-skills title";

        // The item: its activated heroes.
        ui()->show("ui_hero_detail", 10, para(2, false, 60), false);
        draw(frame, "hero_detail_equip");
        EXPECT_TRUE(d->getLayout()->getMc_equip_hero()->isVisible());
        expectItemIcon(frame, d->getLayout());
        ui()->hide("ui_hero_detail");

        // The template of 刑天.
        ui()->show("ui_heroStarDetail", 100, para(0, false, 1011), true);
        HeroStarDetailComponent* t2 = screen<HeroStarDetailComponent>("ui_heroStarDetail");
        draw(frame, "hero_template");
        expectIcon(frame, t2->getLayout());
        ui()->hide("ui_heroStarDetail");

        // The list: group 1's header in grey, 后羿 owned.
        OthersManager::instance()->getHeroGotVec().Clear();
        OthersManager::instance()->getHeroGotVec().add_dwvec(1);
        ui()->show("ui_heroList", 12, nullptr, true);
        HeroListComponent* list = screen<HeroListComponent>("ui_heroList");
        draw(frame, "hero_list");
        auto* header = dynamic_cast<UI_herolist_qualitycell*>(
            list->getTableView()->cellAtIndex(0)->getChildByTag(zuz1000::kRowCellTag));
        ASSERT_NE(nullptr, header);
        const unsigned char* h = at(frame, header->getMc_quality_0(), CCPoint(80, 20));
        EXPECT_NEAR(0xA0, h[0], 12) << "the first quality's header";
        EXPECT_NEAR(0xA0, h[1], 12);
        auto* row = dynamic_cast<UI_herolist_listcell*>(
            list->getTableView()->cellAtIndex(1)->getChildByTag(zuz1000::kRowCellTag));
        ASSERT_NE(nullptr, row);
        CCNode* mark = row->getChildContainerByName("hero_info_0")->getChildContainerByName("mc_select");
        ASSERT_TRUE(mark->isVisible());
        const unsigned char* m = at(frame, mark, CCPoint(6, 16));
        EXPECT_GT(m[1], m[0] + 60) << "the green owned mark";
        EXPECT_FALSE(row->getChildContainerByName("hero_info_1")->getChildContainerByName("mc_select")->isVisible());
    }

};

class HeroDetailShot960 : public HeroDetailShot {
protected:
    HeroDetailShot960() : HeroDetailShot(960) {}
};
class HeroDetailShot1136 : public HeroDetailShot {
protected:
    HeroDetailShot1136() : HeroDetailShot(1136) {}
};

TEST_F(HeroDetailShot960, DetailTemplateAndList) { drawAll(); }
TEST_F(HeroDetailShot1136, DetailTemplateAndList) { drawAll(); }

} // namespace
