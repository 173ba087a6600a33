/*
 * Shows a one-button message: update splits the string parameter at "_" into title, detail and OK
 * caption, and a touch on OK hides the box and then calls the opener's handler, while cancel only
 * hides it.
 */
#include "MessageBoxComponent.h"

#include "DialogSupport.h"
#include "INS_UIWidgets.h"
#include "UIManager.h"
#include "UI_messagebox.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_messagebox";
}

MessageBoxComponent::~MessageBoxComponent()
{
    UI_messagebox::disposeUIAssets();
}

void MessageBoxComponent::onCreationComplete()
{
    m_layout = UI_messagebox::create();
    addChild(m_layout);
}

void MessageBoxComponent::update()
{
    UIComponentPara* para = getComponentParam();
    if (para == nullptr || m_layout == nullptr)
        return;
    // "Hi_Text_Go" gives title Hi, detail Text and caption Go; "Hi_a_b_c" gives title Hi and
    // detail a_b_c.
    const std::vector<std::string> pieces = dialog::textPieces(para->getStringParam());
    // An empty split leaves the texts of the last opening.
    if (pieces.empty())
        return;
    zuz1000::INS_Label* title = m_layout->getTxt_title();
    zuz1000::INS_Label* detail = m_layout->getTxt_detail();
    if (pieces.size() == 1) {
        // A plain text: no title of an earlier box stays above it.
        title->setString("");
        detail->setString(pieces[0]);
        return;
    }
    title->setString(pieces[0]);
    if (pieces.size() == 3) {
        detail->setString(pieces[1]);
        m_layout->getMc_ok()->getTxt_ok()->setString(pieces[2]);
        return;
    }
    // Two pieces, or a detail that itself holds "_".
    detail->setString(dialog::joinFrom(pieces, 1));
}

void MessageBoxComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "mc_cancel") {
        UIManager::sharedDirector()->hide(kName);
    } else if (name == "mc_ok") {
        // The handler is read before the hide and run after it, so whatever the callback opens
        // appears with this box already gone.
        const dialog::OkHandler ok = dialog::OkHandler::of(getComponentParam());
        UIManager::sharedDirector()->hide(kName);
        ok.run();
    }
}
