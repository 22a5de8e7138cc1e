// A form under Qt: a top-level window holding the menu bar (when the form has a main menu) and,
// below it, the client area that the form's controls live in.
//
// The window's client area has the form's ClientWidth and ClientHeight; the window sits at the
// form's Left and Top. What the user does to the window comes back to the form: closing asks
// HandleCloseRequest, activation HandleActivate, moving, resizing, maximising and minimising
// HandleWindowStateChanged with the bounds the framework's fixed frame gives the new client size.
// A disabled form's window stays as it is (its input is dropped); activating it brings the modal
// form forward instead.
#pragma once

#include "vcl/qt/QtPeer.h"

#include "vcl/Forms.h"

#include <functional>
#include <memory>

class QMenuBar;
class TCustomForm;
class TQtMenuBar;
class TQtFormWindow;

class TQtFormPeer : public TQtPeer {
public:
    explicit TQtFormPeer(TCustomForm& Form);
    ~TQtFormPeer() override;

    TCustomForm& Form() const { return FForm; }
    QWidget* ClientWidget() const override;
    QWidget* FocusWidget() const override;
    void SetFocus() override;
    void BringToFront() override;

    // From the window.
    void WindowCloseRequested();
    void WindowActivated(bool Active);
    void WindowGeometryChanged();
    void ClientPainted();
    // Opens the menu of the menu bar whose accelerator is Key.
    bool OpenMenuByAccelerator(Word Key);
    // Lays out the menu bar and the client area in the window.
    void LayOut();

protected:
    void ApplyBounds() override;
    void ApplyVisible() override;
    void ApplyEnabled() override;
    void ApplyText() override;
    void ApplyFont() override;
    void ApplyHint() override;
    void ApplyCursor() override;
    void ApplyOther(TPeerChange What) override;
    bool MouseOnlyToNative(QWidget* Receiver) const override;

private:
    void ApplyWindowFlags();
    void ApplyWindowState();
    TWindowState ShownWindowState() const;
    void RebuildMenu();
    int MenuBarHeight() const;
    QSize WindowSizeFor(Integer Width, Integer Height, int Free) const;
    bool Sizeable() const;
    TCustomForm& FForm;
    TQtFormWindow* FWindow = nullptr;
    QWidget* FClient = nullptr;
    QMenuBar* FMenuBar = nullptr;
    std::unique_ptr<TQtMenuBar> FMenu;
    bool FPainted = false;
};

// Opens the menu of Control's form whose accelerator is Key (Alt+letter that nothing else took).
bool OpenMenuByAccelerator(TControl& Control, Word Key);

// Called once when a form's client area has been painted for the first time (screenshots).
void SetFormPaintedHook(std::function<void(TCustomForm&)> Hook);
