/*
 * Connects framework controls to Qt widgets. A TQtPeer registers its widgets in a process-wide
 * map, so that one application-wide event filter can route mouse, key, drop, input-method and
 * focus events to the peer owning the receiving widget. The peer turns those events into the
 * framework's handler calls through QtDispatch. Property changes arrive through Changed and are
 * applied to the main widget by the Apply methods. Painted widgets draw by calling the framework's
 * PaintControl on a canvas over a QPainter. A handler may free the control and its peer, so such
 * calls go through DeliverAndSurvive, which checks FAlive afterwards.
 */
#include "vcl/qt/QtPeer.h"

#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtDispatch.h"
#include "vcl/qt/QtFormPeer.h"
#include "vcl/qt/QtInput.h"
#include "vcl/qt/QtText.h"

#include "vcl/Backend.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QDropEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

namespace {

// Maps every widget registered by a peer to that peer; the peer's destructor removes its entries.
QHash<const QWidget*, TQtPeer*>& PeerOfWidget()
{
    static QHash<const QWidget*, TQtPeer*> Map;
    return Map;
}

// Walks up the parent chain, so a drop over a child is taken when any container above it accepts
// files.
bool AcceptsFilesUp(TWinControl* Control)
{
    for (; Control; Control = Control->Parent())
        if (Control->AcceptsFiles())
            return true;
    return false;
}

// Only local file URLs are kept; a drag that carries only other URLs yields an empty list and is
// refused.
std::vector<String> LocalFilesOf(const QMimeData* Data)
{
    std::vector<String> Files;
    if (!Data)
        return Files;
    for (const QUrl& Url : Data->urls())
        if (Url.isLocalFile())
            Files.push_back(FromQt(Url.toLocalFile()));
    return Files;
}

// Routes input events of the peers' widgets to their peers.
class TQtInputFilter : public QObject {
public:
    // Installed on qApp, so it sees events of all widgets before they do; returning true consumes
    // the event.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (!IsInput(Event->type()) || !Watched->isWidgetType())
            return false;
        auto* Receiver = static_cast<QWidget*>(Watched);
        TQtPeer* Peer = TQtPeer::Owning(Receiver);
        return Peer && Peer->FilterInput(Receiver, Event);
    }

private:
    // Events not listed here, such as paint and resize, pass to Qt untouched.
    static bool IsInput(QEvent::Type Type)
    {
        switch (Type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

// Any cursor not listed falls back to the arrow.
Qt::CursorShape QtCursorShape(TCursor Cursor)
{
    switch (Cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Input is refused while InputBlocked holds, or when the control or any of its ancestors is
// disabled; e.g. an enabled button on a disabled panel gets nothing.
bool InputReaches(const TControl& Control)
{
    if (InputBlocked())
        return false;
    for (const TControl* C = &Control; C; C = C->Parent())
        if (!C->Enabled())
            return false;
    return true;
}

// A non-windowed control takes keys and drops through its parent, which may be null.
TWinControl* WindowedOf(TControl& Control)
{
    if (auto* Win = dynamic_cast<TWinControl*>(&Control))
        return Win;
    return Control.Parent();
}

// Installs the filter once per process; later calls return at once.
void InstallQtInputFilter()
{
    static TQtInputFilter* Filter = nullptr;
    if (Filter)
        return;
    Filter = new TQtInputFilter;
    qApp->installEventFilter(Filter);
}

// --- TQtPeer ---

TQtPeer::TQtPeer(TControl& Control) : FControl(Control), FContext(new QObject) {}

// The map entries are removed so that the filter can no longer route events to this peer. FAlive
// is then reset, so a DeliverAndSurvive that is running on the stack sees the peer gone. Only
// after that is the widget handed to QtDispatch for disposal.
TQtPeer::~TQtPeer()
{
    FContext.reset();
    for (const QPointer<QWidget>& W : FWidgets)
        if (W)
            PeerOfWidget().remove(W.data());
    FAlive.reset();
    QtDispatch::DisposeWidget(FWidget.data());
}

TQtPeer* TQtPeer::Of(const TControl* Control)
{
    return Control ? dynamic_cast<TQtPeer*>(Control->Peer()) : nullptr;
}

// Exact lookup only; Owning also searches the widget's ancestors.
TQtPeer* TQtPeer::OfWidget(const QWidget* Widget)
{
    return PeerOfWidget().value(Widget, nullptr);
}

// Walks up from the widget to the first registered one and stops at a window boundary; e.g. a
// drop-down list's popup inside a peer's widget yields null, so its events stay Qt's.
TQtPeer* TQtPeer::Owning(const QWidget* Widget)
{
    const QHash<const QWidget*, TQtPeer*>& Map = PeerOfWidget();
    for (const QWidget* W = Widget; W; W = W->parentWidget()) {
        auto It = Map.constFind(W);
        if (It != Map.constEnd())
            return *It;
        // Popups and other windows inside a peer's widgets (menus, drop-down lists) are Qt's own.
        if (W->isWindow())
            return nullptr;
    }
    return nullptr;
}

void TQtPeer::SetWidget(QWidget* Widget)
{
    FWidget = Widget;
    Register(Widget);
}

void TQtPeer::AddWidget(QWidget* Widget)
{
    Register(Widget);
}

// Child widgets that exist at registration also get NoFocus, but windows among them are left
// alone. Mouse tracking makes MouseMove arrive without a pressed button. Only windowed controls
// accept drops, matching FilterDrag's use of WindowedOf.
void TQtPeer::Register(QWidget* Widget)
{
    FWidgets.emplace_back(Widget);
    PeerOfWidget().insert(Widget, this);
    // The focus moves only when the framework moves it.
    Widget->setFocusPolicy(Qt::NoFocus);
    for (QWidget* Child : Widget->findChildren<QWidget*>())
        if (!Child->isWindow())
            Child->setFocusPolicy(Qt::NoFocus);
    Widget->setMouseTracking(true);
    Widget->setAcceptDrops(dynamic_cast<TWinControl*>(&FControl) != nullptr);
}

QWidget* TQtPeer::ContainerFor(TControl&) const
{
    return ClientWidget();
}

void TQtPeer::Init()
{
    TUpdating Guard(*this);
    // Applies every aspect once: bounds before visibility, so the widget appears already in its
    // place.
    ApplyFont();
    ApplyColor();
    ApplyText();
    for (TPeerChange What : {pcItems, pcState, pcSelection, pcScroll, pcImages, pcBorder, pcMenu})
        ApplyOther(What);
    ApplyHint();
    ApplyCursor();
    ApplyEnabled();
    ApplyBounds();
    ApplyVisible();
}

void TQtPeer::Changed(TPeerChange What)
{
    // A change that arrives before the peer has a widget is ignored here.
    if (!FWidget)
        return;
    TUpdating Guard(*this);
    switch (What) {
    case pcBounds:
        ApplyBounds();
        break;
    case pcVisible:
        ApplyVisible();
        break;
    case pcEnabled:
        ApplyEnabled();
        break;
    case pcText:
        ApplyText();
        break;
    case pcFont:
        ApplyFont();
        break;
    case pcColor:
        ApplyColor();
        break;
    case pcHint:
        ApplyHint();
        break;
    case pcCursor:
        ApplyCursor();
        break;
    case pcParent:
    case pcTabOrder:
        // Re-parenting gives the control new peers; the framework moves the focus itself.
        break;
    default:
        ApplyOther(What);
        break;
    }
}

void TQtPeer::Invalidate(const TRect* Area)
{
    // Area is in client coordinates. When the main widget is a separate frame around the client,
    // the frame is repainted whole as well.
    if (QWidget* Client = ClientWidget())
        Area ? Client->update(ToQRect(*Area)) : Client->update();
    if (FWidget && FWidget != ClientWidget())
        FWidget->update();
}

void TQtPeer::SetFocus()
{
    if (QWidget* Target = FocusWidget())
        Target->setFocus(Qt::OtherFocusReason);
}

void TQtPeer::BringToFront()
{
    if (FWidget)
        FWidget->raise();
}

void TQtPeer::SendToBack()
{
    if (FWidget)
        FWidget->lower();
}

TPoint TQtPeer::ClientOrigin() const
{
    QWidget* Client = ClientWidget();
    if (!Client)
        return {};
    // In screen coordinates; a peer without a client widget gives (0, 0).
    const QPoint Origin = Client->mapToGlobal(QPoint(0, 0));
    return {Origin.x(), Origin.y()};
}

void TQtPeer::ApplyBounds()
{
    FWidget->setGeometry(FControl.Left(), FControl.Top(), FControl.Width(), FControl.Height());
}

void TQtPeer::ApplyVisible()
{
    FWidget->setVisible(FControl.Visible());
}

void TQtPeer::ApplyEnabled()
{
    FWidget->setEnabled(FControl.Enabled());
}

void TQtPeer::ApplyFont()
{
    FWidget->setFont(ToQFont(*FControl.Font()));
    // The font's colour is the text's while the control is enabled; disabled, the text keeps the
    // palette's grey.
    QPalette Palette = FWidget->palette();
    const QColor TextColor = ToQColor(FControl.Font()->Color());
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            Palette.setColor(Group, Role, TextColor);
    FWidget->setPalette(Palette);
    // The explicit update repaints widgets that draw their text through the framework.
    FWidget->update();
}

void TQtPeer::ApplyColor()
{
    FWidget->update();
}

void TQtPeer::ApplyHint()
{
    const String Short = GetShortHint(FControl.Hint());
    FWidget->setToolTip(FControl.ShowHint() && !Short.empty() ? ToQt(Short) : QString());
}

void TQtPeer::ApplyCursor()
{
    if (FControl.Cursor() == crDefault)
        FWidget->unsetCursor();
    else
        FWidget->setCursor(QtCursorShape(FControl.Cursor()));
}

// Only windowed controls fill their Color behind the framework's painting; other controls leave
// the parent's pixels showing.
bool TQtPeer::FillsBackground() const
{
    return dynamic_cast<TWinControl*>(&FControl) != nullptr;
}

// Area serves both as Qt's dirty rectangle and as the clip passed to PaintControl, so the
// framework paints only what Qt repaints.
void TQtPeer::PaintThroughFramework(QWidget* Target, const QRect& Area)
{
    QPainter Painter(Target);
    if (FillsBackground())
        Painter.fillRect(Area, ToQColor(FControl.Color()));
    TQtCanvasDevice Device(Painter);
    const TRect Clip = FromQRect(Area);
    DeliverPainting([&] { ::PaintControl(FControl, Device, Clip); });
}

// Converts to client-widget coordinates: directly for a descendant, and through screen coordinates
// otherwise, e.g. for a frame's scroll bar outside the client.
TPoint TQtPeer::ClientPoint(QWidget* Receiver, QPointF Position) const
{
    QWidget* Client = ClientWidget();
    QPoint P = Position.toPoint();
    if (Client && Receiver != Client) {
        if (Client->isAncestorOf(Receiver))
            P = Receiver->mapTo(Client, P);
        else
            P = Client->mapFromGlobal(Receiver->mapToGlobal(P));
    }
    return {P.x(), P.y()};
}

// Returns false when the call destroyed this peer; the caller must not touch any member after
// that.
bool TQtPeer::DeliverAndSurvive(const std::function<void()>& Call)
{
    std::weak_ptr<int> Alive = FAlive;
    QtDispatch::Deliver(Call);
    return !Alive.expired();
}

void TQtPeer::DeliverPainting(const std::function<void()>& Call)
{
    QtDispatch::DeliverPainting(Call, FPaintFailing);
}

bool TQtPeer::MouseAlsoToNative(QWidget*) const
{
    return false;
}

// Scroll bars inside the peer's widget keep Qt's own mouse handling, and the framework never sees
// those events.
bool TQtPeer::MouseOnlyToNative(QWidget* Receiver) const
{
    for (QWidget* W = Receiver; W && W != FWidget; W = W->parentWidget())
        if (qobject_cast<QScrollBar*>(W))
            return true;
    return false;
}

// --- Input ---

bool TQtPeer::FilterInput(QWidget* Receiver, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return FilterMouse(Receiver, static_cast<QMouseEvent*>(Event));
    case QEvent::Wheel:
        // The wheel goes to the native widget unless the control cannot take input, in which case
        // it is swallowed.
        return !InputReaches(FControl);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return FilterKey(static_cast<QKeyEvent*>(Event));
    case QEvent::ShortcutOverride:
        // Taking the key here keeps Qt's shortcuts (mnemonics of buttons and menus) out: the
        // framework routes every key.
        Event->accept();
        return true;
    // Composed text, such as input-method text, is delivered as a whole to the windowed control.
    // The event is consumed even when empty, so the native widget never inserts text on its own.
    case QEvent::InputMethod: {
        auto* Method = static_cast<QInputMethodEvent*>(Event);
        TWinControl* Target = WindowedOf(FControl);
        if (Target && InputReaches(*Target) && !Method->commitString().isEmpty()) {
            const String Text = FromQt(Method->commitString());
            QtDispatch::Deliver([&] { Target->HandleTypeText(Text); });
        }
        Event->accept();
        return true;
    }
    case QEvent::ContextMenu:
        // The framework pops its own menus up when the right button is released.
        Event->accept();
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return FilterDrag(Receiver, Event);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Focus changes are reported to the framework but still passed on, so the Qt widget keeps
        // its own focus state.
        if (auto* Win = dynamic_cast<TWinControl*>(&FControl)) {
            const bool In = Event->type() == QEvent::FocusIn;
            QtDispatch::Deliver([Win, In] { In ? Win->HandleFocusIn() : Win->HandleFocusOut(); });
        }
        return false;
    default:
        return false;
    }
}

bool TQtPeer::FilterMouse(QWidget* Receiver, QMouseEvent* Event)
{
    // A disabled control in design state can still be selected by its designer.
    if (!InputReaches(FControl) && (InputBlocked() || !FControl.IsDesigning())) {
        Event->accept();
        return true;
    }
    // Scroll-bar events go to Qt before any framework handler runs.
    if (MouseOnlyToNative(Receiver))
        return false;
    Event->accept();
    // A control in design state is the designer's: its native widget reacts to nothing.
    const bool Native = MouseAlsoToNative(Receiver) && !FControl.IsDesigning();
    const TPoint P = ClientPoint(Receiver, Event->position());
    const TShiftState Shift = ShiftStateOf(Event->modifiers(), Event->buttons());
    TMouseButton Button = mbLeft;
    const bool Known = MouseButtonOf(Event->button(), Button);
    const QEvent::Type Type = Event->type();
    TControl& C = FControl;
    // Tracks whether the receiving widget outlives the handlers, apart from whether the peer
    // survives.
    QPointer<QWidget> Target = Receiver;
    const bool Survived = DeliverAndSurvive([&] {
        switch (Type) {
        case QEvent::MouseButtonPress:
            if (Known)
                C.HandleMouseDown(Button, Shift, P.X, P.Y);
            break;
        case QEvent::MouseButtonRelease:
            if (Known)
                C.HandleMouseUp(Button, Shift, P.X, P.Y);
            break;
        case QEvent::MouseButtonDblClick:
            // For a double click, the left button becomes HandleDblClick and other known buttons
            // are reported as another press.
            if (Known && Button == mbLeft)
                C.HandleDblClick(Shift, P.X, P.Y);
            else if (Known)
                C.HandleMouseDown(Button, Shift, P.X, P.Y);
            break;
        default:
            C.HandleMouseMove(Shift, P.X, P.Y);
            break;
        }
    });
    // The event reaches the native widget only if the peer and the receiver both survived and the
    // peer asked for native mouse handling; otherwise it is consumed.
    return !(Survived && Target && Native);
}

// Keys go to the control that has the framework's focus (the form's ActiveControl); should Qt's
// focus be elsewhere, it follows.
bool TQtPeer::FilterKey(QKeyEvent* Event)
{
    Event->accept();
    TWinControl* Target = WindowedOf(FControl);
    TCustomForm* Form = FControl.GetParentForm();
    if (Form && Form->ActiveControl() && Form->ActiveControl() != Target && Form->ActiveControl()->Peer()) {
        Target = Form->ActiveControl();
        Target->Peer()->SetFocus();
    }
    if (!Target || !InputReaches(*Target))
        return true;
    // Key may be 0; then no KeyDown or KeyUp is sent, but any typed text is still delivered.
    const Word Key = VirtualKeyOf(*Event);
    const TShiftState Shift = ShiftStateOf(Event->modifiers(), Qt::NoButton);
    // The native widget gets the key only when the target is this peer's own control and
    // KeyToNative agrees.
    const bool Native = Target == WindowedOf(FControl) && KeyToNative(*Event);
    // The target may be another control than this peer's; a handler may free either.
    TControlGuard TargetGuard(*Target);
    auto DeliverToTarget = [&](const std::function<void()>& Call) {
        return DeliverAndSurvive(Call) && !TargetGuard.Gone();
    };
    if (Event->type() == QEvent::KeyRelease) {
        if (Key && !DeliverToTarget([&] { Target->HandleKeyUp(Key, Shift); }))
            return true;
        return !Native;
    }
    bool Handled = false;
    if (Key && !DeliverToTarget([&] { Handled = Target->HandleKeyDown(Key, Shift); }))
        return true;
    // A handled KeyDown consumes the key, and no KeyPress follows.
    if (Handled)
        return true;
    const String Typed = TypedText(*Event, Key, Shift);
    if (!Typed.empty()) {
        const bool Survived = DeliverToTarget([&] {
            // A single character goes to HandleKeyPress; longer UTF-8 text goes to HandleTypeText.
            if (Typed.size() == 1)
                Target->HandleKeyPress(Typed[0]);
            else
                Target->HandleTypeText(Typed);
        });
        if (!Survived)
            return true;
    } else if (TQtPeer* TargetPeer = Of(Target); !Native && TargetPeer && TargetPeer->KeyNobodyTook(*Event)) {
        return true;
    } else if (Shift == TShiftState{ssAlt} && OpenMenuByAccelerator(FControl, Key)) {
        return true;
    }
    return !Native;
}

bool TQtPeer::FilterDrag(QWidget* Receiver, QEvent* Event)
{
    // Every drag event is consumed; ignore on the drop event refuses the drag, and
    // acceptProposedAction accepts it.
    Event->accept();
    if (Event->type() == QEvent::DragLeave)
        return true;
    auto* Drop = static_cast<QDropEvent*>(Event);
    TWinControl* Target = WindowedOf(FControl);
    const std::vector<String> Files = LocalFilesOf(Drop->mimeData());
    if (!Target || Files.empty() || !AcceptsFilesUp(Target) || !InputReaches(*Target)) {
        Drop->ignore();
        return true;
    }
    Drop->acceptProposedAction();
    // DragEnter and DragMove only signal acceptance; the files are delivered on Drop, at the point
    // in client coordinates.
    if (Event->type() == QEvent::Drop) {
        const TPoint Where = ClientPoint(Receiver, Drop->position());
        QtDispatch::Deliver([&] { Target->HandleDropFiles(Files, Where); });
    }
    return true;
}

// --- Painted widgets ---

void TQtPaintedWidget::paintEvent(QPaintEvent* Event)
{
    // A widget that is not registered to a peer paints nothing.
    if (TQtPeer* Peer = TQtPeer::OfWidget(this))
        Peer->PaintThroughFramework(this, Event->rect());
}

TQtPaintedPeer::TQtPaintedPeer(TControl& Control, QWidget* Parent) : TQtPeer(Control)
{
    SetWidget(new TQtPaintedWidget(Parent));
}

// The peer's main widget; null for a control without a Qt peer.
QWidget* QtWidgetOf(const TControl* Control)
{
    TQtPeer* Peer = TQtPeer::Of(Control);
    return Peer ? Peer->Widget() : nullptr;
}

// The client widget, which takes the input and holds child controls; null for a control without a
// Qt peer.
QWidget* QtInputWidgetOf(const TControl* Control)
{
    TQtPeer* Peer = TQtPeer::Of(Control);
    return Peer ? Peer->ClientWidget() : nullptr;
}
