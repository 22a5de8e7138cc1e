/*
 * Turns a form into a Qt top-level window that holds a menu bar and, below it, a painted client
 * widget. The framework pushes its changes in through the Apply methods, which set flags, state,
 * bounds and visibility and then lay both children out again. The window's own events come back
 * through WindowCloseRequested, WindowActivated and WindowGeometryChanged, and each of these runs
 * the form's handler inside QtDispatch::Deliver. While the TUpdating guard is held, geometry
 * events are not reported back.
 */
#include "vcl/qt/QtFormPeer.h"

#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtDispatch.h"
#include "vcl/qt/QtMenus.h"
#include "vcl/qt/QtText.h"

#include "vcl/Forms.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QWindow>

namespace {

std::function<void(TCustomForm&)>& FormPaintedHook()
{
    static std::function<void(TCustomForm&)> Hook;
    return Hook;
}

// The form a modal form is shown from: the active one, else the main form.
TCustomForm* OpenerOf(const TCustomForm& Modal)
{
    // Either global may be null. The active form counts only when it is another form and is
    // showing, and the main form only when it is not the modal form itself.
    TCustomForm* Active = Screen ? Screen->ActiveForm() : nullptr;
    if (Active && Active != &Modal && Active->Showing())
        return Active;
    TCustomForm* Main = Application ? Application->MainForm() : nullptr;
    return Main != &Modal ? Main : nullptr;
}

TWindowState FrameworkStateOf(Qt::WindowStates States)
{
    // Minimised wins when Qt reports both states; full screen also maps to wsMaximized.
    if (States.testFlag(Qt::WindowMinimized))
        return wsMinimized;
    if (States.testFlag(Qt::WindowMaximized) || States.testFlag(Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

} // namespace

// The form's top-level window: tells its peer what the user and the window system do to it.
class TQtFormWindow : public QWidget {
public:
    TQtFormWindow() : QWidget(nullptr, Qt::Window) {}

protected:
    // The peer may be null, so each handler below checks it before calling.
    TQtFormPeer* Peer() const { return dynamic_cast<TQtFormPeer*>(TQtPeer::OfWidget(this)); }

    void closeEvent(QCloseEvent* Event) override
    {
        // The framework decides: OnCloseQuery, OnClose, and hiding the form.
        Event->ignore();
        if (TQtFormPeer* P = Peer())
            P->WindowCloseRequested();
    }

    bool event(QEvent* Event) override
    {
        if (Event->type() == QEvent::WindowActivate || Event->type() == QEvent::WindowDeactivate)
            if (TQtFormPeer* P = Peer())
                P->WindowActivated(Event->type() == QEvent::WindowActivate);
        return QWidget::event(Event);
    }

    void changeEvent(QEvent* Event) override
    {
        QWidget::changeEvent(Event);
        if (Event->type() == QEvent::WindowStateChange)
            if (TQtFormPeer* P = Peer())
                P->WindowGeometryChanged();
    }

    void moveEvent(QMoveEvent* Event) override
    {
        QWidget::moveEvent(Event);
        if (TQtFormPeer* P = Peer())
            P->WindowGeometryChanged();
    }

    void resizeEvent(QResizeEvent* Event) override
    {
        QWidget::resizeEvent(Event);
        if (TQtFormPeer* P = Peer()) {
            // Laying out first sets the client's size, which WindowGeometryChanged then reads.
            P->LayOut();
            P->WindowGeometryChanged();
        }
    }
};

namespace {

// The client area: painted through the form (its colour and OnPaint).
class TQtFormClient : public TQtPaintedWidget {
public:
    using TQtPaintedWidget::TQtPaintedWidget;

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        // After the client paints itself, the peer is told, so the first-paint hook can run.
        TQtPaintedWidget::paintEvent(Event);
        if (auto* P = dynamic_cast<TQtFormPeer*>(TQtPeer::Owning(this)))
            P->ClientPainted();
    }
};

} // namespace

TQtFormPeer::TQtFormPeer(TCustomForm& Form) : TQtPeer(Form), FForm(Form)
{
    // The client and the menu bar are Qt children of the window and are deleted with it; the bar
    // stays hidden until LayOut finds menu items.
    FWindow = new TQtFormWindow;
    FClient = new TQtFormClient(FWindow);
    FMenuBar = new QMenuBar(FWindow);
    FMenuBar->hide();
    SetWidget(FWindow);
    AddWidget(FClient);
    ApplyWindowFlags();
}

TQtFormPeer::~TQtFormPeer()
{
    FMenu.reset();
}

QWidget* TQtFormPeer::ClientWidget() const
{
    return FClient;
}

QWidget* TQtFormPeer::FocusWidget() const
{
    return FWindow;
}

void TQtFormPeer::SetFocus()
{
    FWindow->raise();
    FWindow->activateWindow();
}

void TQtFormPeer::BringToFront()
{
    FWindow->raise();
    if (FWindow->isVisible())
        FWindow->activateWindow();
}

bool TQtFormPeer::Sizeable() const
{
    return FForm.BorderStyle() == bsSizeable || FForm.BorderStyle() == bsSizeToolWin;
}

int TQtFormPeer::MenuBarHeight() const
{
    // The height is 0 without a menu or with an empty one, so the bar then takes no room and
    // LayOut hides it.
    return FMenu && FMenu->HasItems() ? FMenuBar->sizeHint().height() : 0;
}

void TQtFormPeer::LayOut()
{
    const int MenuHeight = MenuBarHeight();
    FMenuBar->setVisible(MenuHeight > 0);
    // E.g. a 300-pixel-high window with a 20-pixel bar puts the client at y 20 with height 280; a
    // bar taller than the window leaves the client a height of 0.
    FMenuBar->setGeometry(0, 0, FWindow->width(), MenuHeight);
    FClient->setGeometry(0, MenuHeight, FWindow->width(), std::max(FWindow->height() - MenuHeight, 0));
}

void TQtFormPeer::ApplyBounds()
{
    // A minimised or maximised window keeps the size the window system gives it.
    if (ShownWindowState() != wsNormal)
        return;
    // The Qt window holds the menu bar, so its size is the client size plus the bar's height.
    const QSize Size(FForm.ClientWidth(), FForm.ClientHeight() + MenuBarHeight());
    FWindow->move(FForm.Left(), FForm.Top());
    // Only a sizeable window gets the constraints as limits and a plain resize; other border
    // styles get a fixed size.
    if (Sizeable()) {
        const TSizeConstraints& Limits = *FForm.Constraints();
        FWindow->setMinimumSize(WindowSizeFor(Limits.MinWidth(), Limits.MinHeight(), 0));
        FWindow->setMaximumSize(WindowSizeFor(Limits.MaxWidth(), Limits.MaxHeight(), QWIDGETSIZE_MAX));
        FWindow->resize(Size);
    } else
        FWindow->setFixedSize(Size);
    LayOut();
}

// The window's size for an outer size of the form: the frame taken off, the menu bar kept. A side
// of 0 (a constraint that leaves it free) is Free.
QSize TQtFormPeer::WindowSizeFor(Integer Width, Integer Height, int Free) const
{
    // The frame is the outer size less the client size, and the menu bar is taken off the height's
    // frame because the Qt window contains the bar. E.g. Width 416 and ClientWidth 400 give a
    // frame of 16, so a MinWidth of 216 becomes 200; a limit below the frame gives 0.
    const Integer FrameWidth = FForm.Width() - FForm.ClientWidth();
    const Integer FrameHeight = FForm.Height() - FForm.ClientHeight() - MenuBarHeight();
    return QSize(Width > 0 ? std::max<int>(Width - FrameWidth, 0) : Free,
                 Height > 0 ? std::max<int>(Height - FrameHeight, 0) : Free);
}

void TQtFormPeer::ApplyVisible()
{
    if (!FForm.Visible()) {
        FWindow->hide();
        return;
    }
    // A modal form stays above the form it was opened from (the window system's modal dialog);
    // the framework has disabled the other forms already.
    FWindow->setWindowModality(FForm.IsModal() ? Qt::WindowModal : Qt::NonModal);
    if (FForm.IsModal())
        if (QWidget* Owner = QtWidgetOf(OpenerOf(FForm))) {
            // winId() gives both widgets native windows, so windowHandle() is not null below.
            FWindow->winId();
            Owner->winId();
            FWindow->windowHandle()->setTransientParent(Owner->windowHandle());
        }
    // A form shown non-modally drops any transient parent that an earlier modal showing left on
    // it.
    if (!FForm.IsModal() && FWindow->windowHandle())
        FWindow->windowHandle()->setTransientParent(nullptr);
    // The state is applied before show, so the window first appears minimised or maximised as
    // asked.
    ApplyWindowState();
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

void TQtFormPeer::ApplyEnabled()
{
    // A disabled form keeps its look; the input filter drops its input.
    FClient->update();
}

void TQtFormPeer::ApplyText()
{
    FWindow->setWindowTitle(ToQt(FForm.Caption()));
}

void TQtFormPeer::ApplyFont()
{
    FClient->setFont(ToQFont(*FForm.Font()));
    FClient->update();
}

void TQtFormPeer::ApplyHint()
{
    const String Short = GetShortHint(FForm.Hint());
    // Only the hint's short part becomes the tooltip; the tooltip is cleared when ShowHint is off
    // or that part is empty.
    FClient->setToolTip(FForm.ShowHint() && !Short.empty() ? ToQt(Short) : QString());
}

void TQtFormPeer::ApplyCursor()
{
    if (FForm.Cursor() == crDefault)
        FClient->unsetCursor();
    else
        TQtPeer::ApplyCursor();
}

void TQtFormPeer::ApplyOther(TPeerChange What)
{
    switch (What) {
    case pcMenu:
        RebuildMenu();
        break;
    case pcBorder:
        ApplyWindowFlags();
        // The new flags can switch between fixed and sizeable sizing, so the bounds are applied
        // again afterwards.
        ApplyBounds();
        break;
    case pcWindowState:
        ApplyWindowState();
        break;
    default:
        break;
    }
}

void TQtFormPeer::RebuildMenu()
{
    // Only a change in the bar's height changes the window's size, since the client size stays the
    // form's; the layout is redone either way.
    const int Before = MenuBarHeight();
    if (!FForm.Menu())
        FMenu.reset();
    else if (!FMenu)
        FMenu = std::make_unique<TQtMenuBar>(*FMenuBar, FForm);
    else
        FMenu->Rebuild();
    if (MenuBarHeight() != Before)
        ApplyBounds();
    LayOut();
}

void TQtFormPeer::ApplyWindowFlags()
{
    Qt::WindowFlags Flags = Qt::Window;
    switch (FForm.BorderStyle()) {
    case bsNone:
        Flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        Flags = Qt::Dialog;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        Flags = Qt::Tool;
        break;
    default:
        break;
    }
    if (FForm.BorderStyle() != bsNone) {
        // With CustomizeWindowHint each button shows only when asked for: minimise never on
        // dialogs, and maximise only when the form is sizeable.
        Flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const TBorderIcons Icons = FForm.BorderIcons();
        if (Icons.Contains(biSystemMenu))
            Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (Icons.Contains(biMinimize) && FForm.BorderStyle() != bsDialog)
            Flags |= Qt::WindowMinimizeButtonHint;
        if (Icons.Contains(biMaximize) && Sizeable())
            Flags |= Qt::WindowMaximizeButtonHint;
    }
    if (FForm.FormStyle() == fsStayOnTop)
        Flags |= Qt::WindowStaysOnTopHint;
    // Qt hides a window whose flags are set, so equal flags skip the call and a window that was
    // visible is shown again.
    if (FWindow->windowFlags() == Flags)
        return;
    const bool WasVisible = FWindow->isVisible();
    FWindow->setWindowFlags(Flags);
    if (WasVisible)
        FWindow->show();
}

// A form in design state shows as a normal window whatever its WindowState.
TWindowState TQtFormPeer::ShownWindowState() const
{
    return FForm.IsDesigning() ? wsNormal : FForm.WindowState();
}

void TQtFormPeer::ApplyWindowState()
{
    // Only the minimised and maximised bits are replaced. Other bits, such as full screen, are
    // kept, and an unchanged state is not set again.
    Qt::WindowStates States = FWindow->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (ShownWindowState() == wsMinimized)
        States |= Qt::WindowMinimized;
    else if (ShownWindowState() == wsMaximized)
        States |= Qt::WindowMaximized;
    if (States != FWindow->windowState())
        FWindow->setWindowState(States);
}

bool TQtFormPeer::MouseOnlyToNative(QWidget* Receiver) const
{
    return Receiver == FMenuBar || FMenuBar->isAncestorOf(Receiver) || TQtPeer::MouseOnlyToNative(Receiver);
}

// --- From the window ---

void TQtFormPeer::WindowCloseRequested()
{
    TCustomForm& Form = FForm;
    // Running the handler inside Deliver keeps an exception from OnCloseQuery or OnClose off Qt's
    // event loop.
    QtDispatch::Deliver([&] { Form.HandleCloseRequest(); });
}

void TQtFormPeer::WindowActivated(bool Active)
{
    TCustomForm& Form = FForm;
    if (!Active) {
        QtDispatch::Deliver([&] { Form.HandleActivate(false); });
        return;
    }
    if (Form.Enabled()) {
        QtDispatch::Deliver([&] { Form.HandleActivate(true); });
        return;
    }
    // A form disabled by a modal one: the modal form comes forward.
    if (TCustomForm* Modal = Screen ? Screen->TopModalForm() : nullptr)
        if (TQtPeer* ModalPeer = TQtPeer::Of(Modal))
            ModalPeer->BringToFront();
}

// The bounds the framework gives the window: the client size with the fixed frame around it.
void TQtFormPeer::WindowGeometryChanged()
{
    // Nothing is reported while this peer applies its own changes or while the window is hidden.
    if (Updating() || !FWindow->isVisible())
        return;
    const bool Framed = FForm.BorderStyle() != bsNone;
    // The size comes from the framework's fixed frame, caption and menu heights placed around the
    // Qt client size; only the position comes from Qt's frame. E.g. a 400 by 300 client with frame
    // F, caption C and menu M gives 400+2F by 300+2F+C+M.
    const Integer Frame = Framed ? TCustomForm::FrameWidth : 0;
    const Integer Caption = Framed ? TCustomForm::CaptionHeight : 0;
    const Integer Menu = FForm.Menu() ? TCustomForm::MenuHeight : 0;
    const QRect Outer = FWindow->frameGeometry();
    const TRect Bounds = ::Bounds(Outer.x(), Outer.y(), FClient->width() + 2 * Frame,
                                  FClient->height() + 2 * Frame + Caption + Menu);
    const TWindowState State = FrameworkStateOf(FWindow->windowState());
    // An unchanged state sends nothing: a minimised window never sends, and a normal or maximised
    // one sends only when its bounds differ from the form's.
    if (State == ShownWindowState() && (State == wsMinimized || Bounds == FForm.BoundsRect()))
        return;
    TCustomForm& Form = FForm;
    // The guard is held through the handler, so geometry events that the handler causes return
    // early at the Updating check.
    TUpdating Guard(*this);
    QtDispatch::Deliver([&] { Form.HandleWindowStateChanged(State, Bounds); });
}

void TQtFormPeer::ClientPainted()
{
    if (FPainted)
        return;
    FPainted = true;
    if (FormPaintedHook())
        FormPaintedHook()(FForm);
}

bool TQtFormPeer::OpenMenuByAccelerator(Word Key)
{
    return FMenu && FMenu->OpenByAccelerator(Key);
}

bool OpenMenuByAccelerator(TControl& Control, Word Key)
{
    // Returns false when Control's form has no Qt form peer, or when no menu took the key.
    auto* Peer = dynamic_cast<TQtFormPeer*>(TQtPeer::Of(Control.GetParentForm()));
    return Peer && Peer->OpenMenuByAccelerator(Key);
}

void SetFormPaintedHook(std::function<void(TCustomForm&)> Hook)
{
    // Replaces any earlier hook; an empty function turns it off.
    FormPaintedHook() = std::move(Hook);
}
