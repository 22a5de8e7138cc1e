// The Qt backend's peers: one widget (or a few) per control, mirroring the control's state and
// turning the user's input into the control's Handle... and User... calls.
//
// The framework owns the behaviour. Keyboard input always goes to the framework first
// (HandleKeyDown, then HandleKeyPress or HandleTypeText for what the key types, HandleKeyUp), so
// key preview, menu shortcuts, OnKeyPress filtering and the editing rules are the framework's; a
// native widget sees a key only when the framework left it alone and the peer says the widget's
// own reaction is wanted (moving through lines of a memo, say). Mouse input goes to the framework
// too; a native widget also sees it where its own reaction is what the control expects from a
// backend (placing the caret in an edit, dragging a scroll bar), and reports it through the
// control's User... entries. The peers never let Qt move the focus or fire shortcuts on its own:
// the focus follows the form's ActiveControl.
//
// Input to a control whose form (or any parent) is disabled, and all input while the program waits
// for another program (InputBlocked), is dropped; painting goes on.
#pragma once

#include "vcl/Controls.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QDropEvent;

class TQtPeer : public TControlPeer {
public:
    explicit TQtPeer(TControl& Control);
    ~TQtPeer() override;
    TQtPeer(const TQtPeer&) = delete;
    TQtPeer& operator=(const TQtPeer&) = delete;

    TControl& Control() const { return FControl; }
    // The outer widget: the control's bounds and visibility.
    QWidget* Widget() const { return FWidget; }
    // The widget whose coordinates are the control's client coordinates (a scroll area's viewport).
    virtual QWidget* ClientWidget() const { return FWidget; }
    virtual QWidget* FocusWidget() const { return FWidget; }
    // The widget the widget of a child control goes into.
    virtual QWidget* ContainerFor(TControl& Child) const;

    // Applies the control's whole state; called once the peer is complete.
    void Init();

    void Changed(TPeerChange What) override;
    void Invalidate(const TRect* Area) override;
    void SetFocus() override;
    void BringToFront() override;
    void SendToBack() override;
    TPoint ClientOrigin() const override;

    // An input event for one of the peer's widgets; true when it is used up.
    virtual bool FilterInput(QWidget* Receiver, QEvent* Event);
    // Paints the control through the framework (PaintControl) on a widget of this peer.
    void PaintThroughFramework(QWidget* Target, const QRect& Area);

    static TQtPeer* Of(const TControl* Control);
    // The peer that registered exactly this widget, or null.
    static TQtPeer* OfWidget(const QWidget* Widget);
    // The peer of the innermost control whose widgets hold Widget (within its window), or null.
    static TQtPeer* Owning(const QWidget* Widget);

protected:
    // Makes Widget the peer's outer widget; the peer deletes it.
    void SetWidget(QWidget* Widget);
    // Registers another widget of the peer (one that is not inside the outer widget, or one whose
    // events the peer must tell apart).
    void AddWidget(QWidget* Widget);
    // The context object of the peer's signal connections: they end with the peer.
    QObject* Context() const { return FContext.get(); }
    // Whether the peer is writing the control's state into its widgets: their signals are the
    // peer's own doing then, not the user's.
    bool Updating() const { return FUpdating > 0; }
    class TUpdating {
    public:
        explicit TUpdating(TQtPeer& Peer) : FPeer(Peer) { ++FPeer.FUpdating; }
        ~TUpdating() { --FPeer.FUpdating; }
        TUpdating(const TUpdating&) = delete;
        TUpdating& operator=(const TUpdating&) = delete;

    private:
        TQtPeer& FPeer;
    };
    // Lets a callback find out whether the peer still exists after calling into the framework.
    std::weak_ptr<int> LifeToken() const { return FAlive; }

    virtual void ApplyBounds();
    virtual void ApplyVisible();
    virtual void ApplyEnabled();
    virtual void ApplyText() {}
    virtual void ApplyFont();
    virtual void ApplyColor();
    virtual void ApplyHint();
    virtual void ApplyCursor();
    // Items, selection, state, scrolling, images, border, menu: whatever else the control reports.
    virtual void ApplyOther(TPeerChange) {}

    // Whether the native widget also sees a mouse event, after the framework.
    virtual bool MouseAlsoToNative(QWidget* Receiver) const;
    // Whether it sees the event instead of the framework (scroll bars, a form's menu bar).
    virtual bool MouseOnlyToNative(QWidget* Receiver) const;
    // Whether a key the framework did not take goes on to the native widget.
    virtual bool KeyToNative(const QKeyEvent&) const { return false; }
    // A key press that the framework did not take and that types nothing; true when the peer
    // acted on it (F2 starts editing a tree node, say).
    virtual bool KeyNobodyTook(const QKeyEvent&) { return false; }
    // Whether the framework's painting starts on the control's colour (windowed controls).
    virtual bool FillsBackground() const;

    // The client point of a position in Receiver's coordinates.
    TPoint ClientPoint(QWidget* Receiver, QPointF Position) const;
    // Runs a call into the framework; false when the peer went away meanwhile.
    bool DeliverAndSurvive(const std::function<void()>& Call);
    // Runs a painting call into the framework (QtDispatch::DeliverPainting).
    void DeliverPainting(const std::function<void()>& Call);

private:
    bool FilterMouse(QWidget* Receiver, QMouseEvent* Event);
    bool FilterKey(QKeyEvent* Event);
    bool FilterDrag(QWidget* Receiver, QEvent* Event);
    void Register(QWidget* Widget);
    TControl& FControl;
    QPointer<QWidget> FWidget;
    std::vector<QPointer<QWidget>> FWidgets;
    std::unique_ptr<QObject> FContext;
    int FUpdating = 0;
    bool FPaintFailing = false;
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};

// A widget that the framework paints (graphic controls, custom controls, the client area of a
// form): its paint events go to its peer's PaintThroughFramework.
class TQtPaintedWidget : public QWidget {
public:
    explicit TQtPaintedWidget(QWidget* Parent) : QWidget(Parent) {}

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// A peer whose one widget the framework paints: every control without a native widget.
class TQtPaintedPeer : public TQtPeer {
public:
    TQtPaintedPeer(TControl& Control, QWidget* Parent);
};

// Whether user input reaches the control: it and its parents are enabled and input is not blocked.
bool InputReaches(const TControl& Control);
// The Qt cursor of a framework cursor.
Qt::CursorShape QtCursorShape(TCursor Cursor);
// The control itself when it is windowed, else its parent.
TWinControl* WindowedOf(TControl& Control);

// The peer for a control under the Qt backend, or null when its parent has no widget.
std::unique_ptr<TControlPeer> CreateQtPeer(TControl& Control);

// The outer widget of a control shown under the Qt backend, or null (tests send it events).
QWidget* QtWidgetOf(const TControl* Control);
// The widget of a control that receives its keyboard and mouse input.
QWidget* QtInputWidgetOf(const TControl* Control);

// Routes Qt's input events to the peers; installed on the application once.
void InstallQtInputFilter();
