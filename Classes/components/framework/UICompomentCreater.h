#ifndef KAV_UICOMPOMENTCREATER_H
#define KAV_UICOMPOMENTCREATER_H

#include "UITableViewComponent.h"

#include <cstddef>
#include <string>
#include <type_traits>

class UIEffectScript;

// Which base a screen's controller derives from.
enum ScreenBase
{
    kScreenPlain,
    kScreenList,
};

// Turns a screen name into a new controller and its effect script. The table of every screen
// name is fixed here; the screens' own library installs each controller's creator at start-up
// (registerScreen), so a name whose screen is not built yet creates nothing.
class UICompomentCreater
{
public:
    typedef UICompoment* (*ScreenCreator)();
    typedef UIEffectScript* (*EffectCreator)();

    struct Row
    {
        const char* name;
        const char* controller;
        ScreenBase base;
        EffectCreator effect;
    };

    // For a listed name with an installed controller: a new controller and, where the table
    // gives one, a new effect script (both with one reference, not autoreleased). Otherwise
    // neither out-parameter is touched.
    void create(std::string name, UICompoment*& screen, UIEffectScript*& effect);

    // Installs T as the controller of name. Refused (false, with a log line) for a name that is
    // not listed or a T of the other base.
    template <class T>
    static bool registerScreen(const std::string& name)
    {
        static_assert(std::is_base_of<UICompoment, T>::value, "a screen controller derives from UICompoment");
        return setCreator(name, std::is_base_of<UITableViewComponent, T>::value ? kScreenList : kScreenPlain,
                          &construct<T>);
    }
    static bool setCreator(const std::string& name, ScreenBase base, ScreenCreator creator);
    // Takes every installed controller out again.
    static void clearCreators();

    // The row of a name, or null when it is not listed.
    static const Row* findRow(const std::string& name);
    static const Row* rows();
    static size_t rowCount();

private:
    template <class T>
    static UICompoment* construct()
    {
        return new T();
    }
};

#endif
