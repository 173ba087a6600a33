#include "CreateArmyComponent.h"

#include <iconv.h>

#include <vector>

#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "ConnectionHooks.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_gang_create.h"
#include "corps.pb.h"

USING_NS_CC;
using namespace zuz1000;

const char* const CreateArmyComponent::kPrompt = "点击输入军团名";

CreateArmyComponent::~CreateArmyComponent()
{
    UI_gang_create::disposeUIAssets();
}

void CreateArmyComponent::onCreationComplete()
{
    m_layout = UI_gang_create::create();
    if (!m_layout) {
        CCLog("[CreateArmyComponent::onCreationComplete]the creation layout could not be built");
        return;
    }
    addChild(m_layout);
}

void CreateArmyComponent::update()
{
    if (m_layout && m_layout->getTxt_input())
        m_layout->getTxt_input()->setText(kPrompt);
}

size_t CreateArmyComponent::gbkLength(const std::string& utf8)
{
    if (utf8.empty())
        return 0;
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1)) {
        CCLog("[CreateArmyComponent::gbkLength]no UTF-8 to GBK conversion: the name counts as empty");
        return 0;
    }
    // GBK never takes more bytes than UTF-8 for the same text.
    std::vector<char> in(utf8.begin(), utf8.end());
    std::vector<char> out(utf8.size() + 4);
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (done == size_t(-1) || srcLeft != 0)
        return 0;
    return out.size() - dstLeft;
}

void CreateArmyComponent::onClickCreate()
{
    INS_TextInput* input = m_layout ? m_layout->getTxt_input() : nullptr;
    const std::string name = input && input->getText() ? input->getText() : "";
    const size_t length = gbkLength(name);
    if (length > size_t(MAX_NAME_BYTES)) {
        ConnectionHooks::reminder(REMINDER_TOO_LONG);
        return;
    }
    if (length == 0) {
        ConnectionHooks::reminder(REMINDER_EMPTY);
        return;
    }
    if (MainCharacter::instance()->getPlayerBaseInfo()->getMoney() < kCreationCoins) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    corps::ReqCreateCorps req;
    req.set_name(name);
    CmdHandler::instance()->send_protomsg(req);
    UIManager::sharedDirector()->hide("ui_gang_create");
}

void CreateArmyComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_gang_create");
    } else if (name == "btn_create") {
        onClickCreate();
    } else if (name == "txt_input") {
        if (m_layout && m_layout->getTxt_input())
            m_layout->getTxt_input()->setText("");
    }
}

void CreateArmyComponent::onHide()
{
    UIManager::sharedDirector()->remove("ui_gang_create");
}
