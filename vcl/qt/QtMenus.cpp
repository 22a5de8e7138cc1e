/*
 * Builds Qt menus from the framework's menu items and reports the user's choices back to them.
 * FillMenu and BuildNow turn each visible item into a QAction or a submenu, and submenus are
 * filled lazily when they open. Every lambda holds items as raw pointers and checks them against a
 * shared TQtComponentWatch before use, because an item's handlers may free items or the whole
 * menu. TQtMenuBar counts its open menus, so a Rebuild requested while one is showing waits until
 * the last one closes. The popup presenter runs a modal QMenu, records the chosen item and clicks
 * it after exec returns.
 */
#include "vcl/qt/QtMenus.h"

#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtComponentWatch.h"
#include "vcl/qt/QtDispatch.h"
#include "vcl/qt/QtText.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

// What the menus built from one framework menu report.
struct TMenuHandlers {
    // Shared by every lambda built from one framework menu. Items are registered in it as they are
    // filled, so Alive can tell whether a captured pointer still refers to a live item.
    std::shared_ptr<TQtComponentWatch> Watch;
    // Gets the triggered item, already checked alive; the menu bar and the popup each decide when
    // to click it.
    std::function<void(TMenuItem*)> Chosen;
    // Optional; only the menu bar sets Opened and Closed, to count its open menus.
    std::function<void()> Opened;
    std::function<void()> Closed;
};

QString ActionText(const TMenuItem& Item, bool WithShortCut)
{
    QString Text = ToQt(Item.Caption());
    if (WithShortCut && Item.ShortCut() != scNone)
        Text += '\t' + ToQt(ShortCutToText(Item.ShortCut()));
    return Text;
}

// The icon is empty when the parent menu has no image list, when the index is negative or past the
// list's count, or when the list has no image at that index.
QIcon ItemIcon(const TMenuItem& Item)
{
    TMenu* Menu = Item.GetParentMenu();
    TImageList* Images = Menu ? Menu->Images() : nullptr;
    if (!Images || Item.ImageIndex() < 0 || Item.ImageIndex() >= Images->Count())
        return QIcon();
    const TBitmap* Image = Images->Image(Item.ImageIndex());
    return Image ? QIcon(QPixmap::fromImage(ToQImage(*Image))) : QIcon();
}

// The state of an item that QAction shows: caption, enabled, checked, default, image.
void ShowItemState(QAction& Action, const TMenuItem& Item, bool WithShortCut)
{
    Action.setText(ActionText(Item, WithShortCut));
    Action.setEnabled(Item.Enabled());
    // A plain item stays non-checkable, so it draws no check box. Radio items are made checkable
    // so that their QActionGroup, which is exclusive by default, can mark one of them.
    Action.setCheckable(Item.Checked() || Item.RadioItem());
    Action.setChecked(Item.Checked());
    Action.setIcon(ItemIcon(Item));
    // Bold is only ever set, never reset, because every fill and build creates fresh actions.
    if (Item.Default()) {
        QFont Bold = Action.font();
        Bold.setBold(true);
        Action.setFont(Bold);
    }
}

void FillMenu(QMenu& Menu, TMenuItem& Parent, const TMenuHandlers& Handlers);

// A hover only updates the application's hint. The item is checked alive first, because a hover
// can arrive after the item has been freed.
void ShowHintOf(const std::shared_ptr<TQtComponentWatch>& Watch, TMenuItem* Item)
{
    QtDispatch::Deliver([&] {
        if (Application && Watch->Alive(Item))
            Application->SetHint(GetLongHint(Item->Hint()));
    });
}

// A submenu: filled each time it opens, after its item's HandleOpening.
QMenu* NewSubmenu(QWidget* Parent, TMenuItem& Item, const TMenuHandlers& Handlers)
{
    auto* Sub = new QMenu(ToQt(Item.Caption()), Parent);
    TMenuItem* ItemPtr = &Item;
    // Opened is called before the alive check, so the bar's count of open menus always matches the
    // Closed call that aboutToHide makes. HandleOpening may free or rebuild the item, so Alive is
    // checked again before filling; a dead item leaves the submenu empty.
    QObject::connect(Sub, &QMenu::aboutToShow, Sub, [Sub, ItemPtr, Handlers] {
        if (Handlers.Opened)
            Handlers.Opened();
        if (!Handlers.Watch->Alive(ItemPtr)) {
            Sub->clear();
            return;
        }
        QtDispatch::Deliver([&] { ItemPtr->HandleOpening(); });
        if (Handlers.Watch->Alive(ItemPtr))
            FillMenu(*Sub, *ItemPtr, Handlers);
        else
            Sub->clear();
    });
    QObject::connect(Sub, &QMenu::aboutToHide, Sub, [Handlers] {
        if (Handlers.Closed)
            Handlers.Closed();
    });
    return Sub;
}

QAction* NewLeafAction(QObject* Parent, TMenuItem& Item, const TMenuHandlers& Handlers)
{
    auto* Action = new QAction(Parent);
    TMenuItem* ItemPtr = &Item;
    QObject::connect(Action, &QAction::triggered, Action, [ItemPtr, Handlers] {
        if (Handlers.Watch->Alive(ItemPtr))
            Handlers.Chosen(ItemPtr);
    });
    QObject::connect(Action, &QAction::hovered, Action, [ItemPtr, Handlers] { ShowHintOf(Handlers.Watch, ItemPtr); });
    return Action;
}

// Replaces the menu's actions and submenus with the visible subitems of Parent.
void FillMenu(QMenu& Menu, TMenuItem& Parent, const TMenuHandlers& Handlers)
{
    // clear removes the actions, but old submenus and action groups remain children of the menu.
    // They are deleted explicitly; otherwise each refill would pile them up.
    Menu.clear();
    // Submenus of an earlier filling are not showing while their parent is about to show.
    for (QMenu* Old : Menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete Old;
    for (QActionGroup* Old : Menu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        delete Old;
    // One group per GroupIndex within this menu level, so radio items with the same GroupIndex
    // share a group even when they are not adjacent.
    std::map<Byte, QActionGroup*> RadioGroups;
    for (Integer I = 0; I < Parent.Count(); ++I) {
        TMenuItem& Item = *Parent.Items(I);
        // Each subitem is watched before the visibility test, so the watch knows every subitem of
        // Parent, including hidden ones.
        Handlers.Watch->Watch(&Item);
        if (!Item.Visible())
            continue;
        if (Item.IsLine()) {
            Menu.addSeparator();
            continue;
        }
        QAction* Action;
        // An item with subitems becomes a submenu whose own items are filled only when it opens.
        if (Item.Count() > 0)
            Action = Menu.addMenu(NewSubmenu(&Menu, Item, Handlers));
        else {
            Action = NewLeafAction(&Menu, Item, Handlers);
            Menu.addAction(Action);
        }
        ShowItemState(*Action, Item, true);
        if (Item.RadioItem()) {
            QActionGroup*& Group = RadioGroups[Item.GroupIndex()];
            if (!Group)
                Group = new QActionGroup(&Menu);
            Group->addAction(Action);
        }
    }
}

} // namespace

// --- The menu bar ---

TQtMenuBar::TQtMenuBar(QMenuBar& Bar, TCustomForm& Form)
    : FBar(&Bar), FForm(Form), FWatch(NewComponentWatch())
{
    // The bar is drawn inside the window instead of being handed to a platform-wide menu bar, and
    // it is built at once.
    FBar->setNativeMenuBar(false);
    BuildNow();
}

TQtMenuBar::~TQtMenuBar()
{
    // FAlive is reset first so that the Opened/Closed lambdas and any posted rebuild ignore this
    // object while the bar's menus go away.
    FAlive.reset();
    if (FBar)
        FBar->clear();
}

bool TQtMenuBar::HasItems() const
{
    return FBar && !FBar->actions().isEmpty();
}

void TQtMenuBar::Rebuild()
{
    // Rebuilding now would delete the menu that is showing; FStale marks the bar so that
    // MenuClosed rebuilds it later.
    if (FOpenMenus > 0) {
        FStale = true;
        return;
    }
    BuildNow();
}

void TQtMenuBar::MenuOpened()
{
    ++FOpenMenus;
}

// A menu bar must not go while one of its menus is being hidden: the rebuild waits for the
// event loop, and for the next menu to close when the user went on to one.
void TQtMenuBar::MenuClosed()
{
    // The guard keeps a Closed without a matching Opened from driving the count negative.
    if (FOpenMenus > 0)
        --FOpenMenus;
    if (FOpenMenus > 0 || !FStale)
        return;
    // The rebuild is posted so that it runs after Qt has finished hiding the menu. When it runs,
    // it is skipped if the bar is gone (Alive expired), another menu has opened meanwhile, or a
    // BuildNow has already cleared FStale.
    std::weak_ptr<int> Alive = FAlive;
    Application->Post([this, Alive] {
        if (!Alive.expired() && FOpenMenus == 0 && FStale)
            BuildNow();
    });
}

void TQtMenuBar::BuildNow()
{
    FStale = false;
    if (!FBar)
        return;
    QMenuBar& Bar = *FBar;
    Bar.clear();
    // The old menus tell that they hide as they go; the bar is not counting them any more.
    FAlive = std::make_shared<int>(0);
    for (QMenu* Old : Bar.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete Old;
    FOpenMenus = 0;
    // A form without a main menu leaves the bar empty.
    TMainMenu* Menu = FForm.Menu();
    if (!Menu)
        return;
    FWatch->Watch(Menu);
    TMenuHandlers Handlers;
    Handlers.Watch = FWatch;
    // Held weakly, so a click posted after the bar's watch is gone does nothing.
    std::weak_ptr<TQtComponentWatch> Watch = FWatch;
    // The click runs from the event loop, after the menu has closed: the item's OnClick may
    // free the form and its menu bar.
    Handlers.Chosen = [Watch](TMenuItem* Item) {
        Application->Post([Watch, Item] {
            auto Alive = Watch.lock();
            if (Alive && Alive->Alive(Item))
                Item->HandleClick();
        });
    };
    std::weak_ptr<int> Alive = FAlive;
    Handlers.Opened = [this, Alive] {
        if (!Alive.expired())
            MenuOpened();
    };
    Handlers.Closed = [this, Alive] {
        if (!Alive.expired())
            MenuClosed();
    };
    TMenuItem& Root = *Menu->Items();
    for (Integer I = 0; I < Root.Count(); ++I) {
        TMenuItem& Item = *Root.Items(I);
        FWatch->Watch(&Item);
        // Separators are skipped at the top level. Items without subitems become plain actions on
        // the bar.
        if (!Item.Visible() || Item.IsLine())
            continue;
        QAction* Action;
        if (Item.Count() > 0)
            Action = Bar.addMenu(NewSubmenu(&Bar, Item, Handlers));
        else {
            Action = NewLeafAction(&Bar, Item, Handlers);
            Bar.addAction(Action);
        }
        // Bar entries show no shortcut text.
        ShowItemState(*Action, Item, false);
    }
}

// Only enabled top-level entries that open a menu are considered, and only while the bar is
// visible. setActiveAction opens the first matching menu as if it had been clicked.
bool TQtMenuBar::OpenByAccelerator(Word Key)
{
    TMainMenu* Menu = FForm.Menu();
    if (!Menu || !FBar || !FBar->isVisible())
        return false;
    for (QAction* Action : FBar->actions())
        if (Action->isEnabled() && Action->menu() && IsAccel(Key, FromQt(Action->text()))) {
            FBar->setActiveAction(Action);
            return true;
        }
    return false;
}

// --- Popup menus ---

void RegisterQtPopupPresenter()
{
    // The watch and handlers live only for this call. Chosen records the item instead of clicking
    // it, and exec blocks in a nested event loop until the menu closes, so the click comes after
    // the menu is gone. The item is checked alive once more first. An empty menu is not shown at
    // all.
    RegisterPopupPresenter("qt", [](TPopupMenu& Menu, TPoint ScreenPoint) {
        auto Watch = NewComponentWatch();
        Watch->Watch(&Menu);
        TMenuItem* Chosen = nullptr;
        TMenuHandlers Handlers;
        Handlers.Watch = Watch;
        Handlers.Chosen = [&Chosen](TMenuItem* Item) { Chosen = Item; };
        QMenu Popup;
        FillMenu(Popup, *Menu.Items(), Handlers);
        if (Popup.actions().isEmpty())
            return;
        Popup.exec(QPoint(ScreenPoint.X, ScreenPoint.Y));
        if (Chosen && Watch->Alive(Chosen))
            Chosen->HandleClick();
    });
}
