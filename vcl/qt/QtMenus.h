// Menus under Qt: a form's menu bar built from its main menu, and popup menus.
//
// Menus show the visible items: separators for "-", the shortcut's text after a tab (Qt shows
// it; the shortcut itself stays the framework's, so no QAction has one), check marks, radio
// marks for radio items, the default item in bold, images from the menu's image list. A submenu
// is filled each time it opens, after its item's HandleOpening, so that an OnClick that rebuilds
// the subitems is seen. Choosing an item from the menu bar calls its HandleClick from the event
// loop once the menu has closed; a popup menu's item is clicked when TPopupMenu::Popup's presenter
// returns.
#pragma once

#include "vcl/Menus.h"

#include <memory>

#include <QMenuBar>
#include <QPointer>

class TCustomForm;
class TQtComponentWatch;

// Keeps a QMenuBar in step with a form's main menu.
class TQtMenuBar {
public:
    TQtMenuBar(QMenuBar& Bar, TCustomForm& Form);
    ~TQtMenuBar();
    TQtMenuBar(const TQtMenuBar&) = delete;
    TQtMenuBar& operator=(const TQtMenuBar&) = delete;

    // Builds the bar again from the form's menu; while one of its menus is open, once it closes.
    void Rebuild();
    // Opens the top-level menu whose caption has Key as accelerator; false when there is none.
    bool OpenByAccelerator(Word Key);
    bool HasItems() const;

private:
    void BuildNow();
    void MenuOpened();
    void MenuClosed();
    QPointer<QMenuBar> FBar;
    TCustomForm& FForm;
    std::shared_ptr<TQtComponentWatch> FWatch;
    // Lets the menus' signals find out whether the bar still exists: a menu that goes while it
    // shows tells that it hides.
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
    int FOpenMenus = 0;
    bool FStale = false;
};

// Shows TPopupMenu::Popup's menus under the backend named "qt".
void RegisterQtPopupPresenter();
