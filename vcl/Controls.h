// Controls: the base classes of everything on a form.
//
// A control holds all of its state (bounds, text, font, colours, visibility, children). What the
// user sees is a backend's mirror of that state: when a control is shown under a backend that
// has a screen, it gets a TControlPeer, and every change of state is reported to the peer through
// Changed(aspect). Input goes the other way: a backend turns the user's mouse and keyboard
// actions into calls of the Handle... methods below, which route them the way the platform does
// (form key preview and menu shortcuts before the focused control) and fire the events. The
// headless backend creates no peers; tests call the same Handle... methods (see Headless.h).
#pragma once

#include "vcl/Component.h"
#include "vcl/Graphics.h"
#include "vcl/Types.h"

#include <memory>
#include <vector>

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TControlPeer;
class TBasicAction;
struct TActionState;

// A window handle: an identifier of a windowed control, 0 for none (see Windows.h).
using HWND = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
VCL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
VCL_SET(TAnchors, TAnchorKind)
VCL_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
VCL_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
VCL_SET(TShiftState, TShiftStateItem)
// Border styles of forms; controls use the first two (TBorderStyle).
VCL_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
VCL_ENUM(TDragMode, dmManual, dmAutomatic)
// How a control is dragged: as a drag-and-drop source, or (a dockable window) docked into a host.
VCL_ENUM(TDragKind, dkDrag, dkDock)

using TCursor = SmallInt;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = -22;
// The cursor names of form definitions ("crHandPoint"); crSizeAll is the name of -22.
bool CursorToIdent(Integer Cursor, String& Ident);
bool IdentToCursor(const String& Ident, Integer& Cursor);
PTypeInfo TCursorTypeInfo();

// Modal results of buttons and forms.
using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// Virtual key codes.
inline constexpr Word VK_BACK = 0x08;
inline constexpr Word VK_TAB = 0x09;
inline constexpr Word VK_RETURN = 0x0D;
inline constexpr Word VK_SHIFT = 0x10;
inline constexpr Word VK_CONTROL = 0x11;
inline constexpr Word VK_MENU = 0x12;
inline constexpr Word VK_ESCAPE = 0x1B;
inline constexpr Word VK_SPACE = 0x20;
inline constexpr Word VK_PRIOR = 0x21;
inline constexpr Word VK_NEXT = 0x22;
inline constexpr Word VK_END = 0x23;
inline constexpr Word VK_HOME = 0x24;
inline constexpr Word VK_LEFT = 0x25;
inline constexpr Word VK_UP = 0x26;
inline constexpr Word VK_RIGHT = 0x27;
inline constexpr Word VK_DOWN = 0x28;
inline constexpr Word VK_INSERT = 0x2D;
inline constexpr Word VK_DELETE = 0x2E;
inline constexpr Word VK_F1 = 0x70;
inline constexpr Word VK_F2 = 0x71;
inline constexpr Word VK_F3 = 0x72;
inline constexpr Word VK_F4 = 0x73;
inline constexpr Word VK_F5 = 0x74;
inline constexpr Word VK_F10 = 0x79;
inline constexpr Word VK_F12 = 0x7B;

VCL_EVENT(TMouseEvent, TObject*, TMouseButton, TShiftState, Integer, Integer);
VCL_EVENT(TMouseMoveEvent, TObject*, TShiftState, Integer, Integer);
VCL_EVENT(TKeyEvent, TObject*, Word&, TShiftState);
VCL_EVENT(TKeyPressEvent, TObject*, char&);
VCL_EVENT(TDragDropEvent, TObject*, TObject*, Integer, Integer);
VCL_EVENT(TDragOverEvent, TObject*, TObject*, Integer, Integer, Integer, bool&);

// What changed in a control, for its peer.
enum TPeerChange {
    pcBounds, pcVisible, pcEnabled, pcText, pcFont, pcColor, pcParent, pcHint, pcCursor,
    pcTabOrder, pcItems, pcSelection, pcState, pcScroll, pcMenu, pcWindowState, pcBorder, pcImages
};

// A backend's on-screen mirror of one control.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    // The control's state changed in the given aspect; the peer reads the new state from it.
    virtual void Changed(TPeerChange What) = 0;
    virtual void Invalidate(const TRect* Area) = 0;
    virtual void SetFocus() = 0;
    virtual void BringToFront() = 0;
    virtual void SendToBack() = 0;
    // Screen position of the control's client origin.
    virtual TPoint ClientOrigin() const = 0;
};

// The smallest and largest size a control may take; 0 leaves that side free. Every change of a
// control's bounds, the user's resizing of a window included, is kept inside them, and the
// control is brought inside them when they change. A maximum below the minimum lowers the
// minimum with it, a minimum above the maximum raises the maximum; a negative value reads as 0.
class TSizeConstraints : public TPersistent {
    VCL_CLASS(TSizeConstraints, TPersistent)
public:
    void Assign(TPersistent* Source) override;
    Integer MinWidth() const { return FMinWidth; }
    Integer MinHeight() const { return FMinHeight; }
    Integer MaxWidth() const { return FMaxWidth; }
    Integer MaxHeight() const { return FMaxHeight; }
    void SetMinWidth(Integer Value);
    void SetMinHeight(Integer Value);
    void SetMaxWidth(Integer Value);
    void SetMaxHeight(Integer Value);
    // The width and height brought inside the constraints.
    Integer ConstrainedWidth(Integer Width) const { return Constrained(Width, FMinWidth, FMaxWidth); }
    Integer ConstrainedHeight(Integer Height) const { return Constrained(Height, FMinHeight, FMaxHeight); }
    TNotifyEvent OnChange;

private:
    static Integer Constrained(Integer Value, Integer Min, Integer Max);
    void Change(Integer& Field, Integer Value, Integer& Other, bool OtherIsMax);

    Integer FMinWidth = 0;
    Integer FMinHeight = 0;
    Integer FMaxWidth = 0;
    Integer FMaxHeight = 0;
};

class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return FParent != nullptr; }
    void SetParentComponent(TComponent* Value) override;

    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // The client area in the control's own coordinates; controls with a frame make it smaller.
    virtual TRect ClientRect() const;
    Integer ClientWidth() const { return ClientRect().Width(); }
    Integer ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(Integer Value);
    void SetClientHeight(Integer Value);
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;
    // Screen position of the client area's top-left corner: the peer's when there is one, else
    // computed through the parents (a form adds its fixed frame).
    virtual TPoint ClientOrigin() const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent visible (and, for the top, shown as a window).
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    // The control's text: Caption and Text are two names for it, as each control publishes.
    const String& Caption() const { return FText; }
    void SetCaption(const String& Value) { SetText(Value); }
    const String& Text() const { return FText; }
    virtual void SetText(const String& Value);

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);

    const String& Hint() const { return FHint; }
    void SetHint(const String& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }
    // The action the control shows (vcl/ActnList.h), or null.
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* Value);
    // A state only: no backend docks windows.
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind Value) { FDragKind = Value; }

    virtual void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    void Update() {}
    void BringToFront();
    void SendToBack();
    // The form this control is on, or null.
    TCustomForm* GetParentForm() const;

    // Fires OnClick (controls add their own reaction).
    virtual void Click();
    virtual void DblClick();
    // A dialog key offered to every control of the form (see TWinControl::DialogKey); controls
    // without a window answer their accelerators here. The default does nothing.
    virtual void DialogKey(Word& Key, TShiftState Shift);

    // --- Input from the user (backends and tests) ---
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void HandleMouseMove(TShiftState Shift, Integer X, Integer Y);
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void HandleDblClick(TShiftState Shift, Integer X, Integer Y);
    // A click with the left button in the middle of the control.
    void HandleClick();

    // Window messages sent to the control (the small Win32 subset: Windows.h).
    virtual LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam);

    // The backend's mirror, when shown under a backend with a screen.
    TControlPeer* Peer() const { return FPeer.get(); }
    void SetPeer(std::unique_ptr<TControlPeer> Peer);
    // Tells the peer that an aspect of the state changed.
    void NotifyPeer(TPeerChange What) const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;

protected:
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void TextChanged() {}
    virtual void FontChanged();
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void BoundsChanged() {}
    // The parent's font or colour changed; follow it when ParentFont / ParentColor.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    virtual void ColorChanged();
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    TCustomForm* FormOf() const { return GetParentForm(); }
    // Whether user input reaches the control: it and every parent (the form too) are enabled.
    bool InputAllowed() const;
    // Takes the action's properties (see vcl/ActnList.h); controls that show more add theirs.
    virtual void ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults);
    // A property that shows its action's value is the action's to store.
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsVisibleStored() const;
    bool IsHelpContextStored() const;
    bool IsOnClickStored() const;

private:
    friend class TWinControl;
    friend class TControlGuard;
    void FontChangedHandler(TObject*);
    void ConstraintsChangedHandler(TObject*);
    bool IsFontStored() const { return !FParentFont; }
    bool IsColorStored() const { return !FParentColor; }
    bool IsShowHintStored() const { return !FParentShowHint; }
    // Declares PopupMenu: TPopupMenu is complete only in Menus.h, a later unit (see Controls.cpp).
    static void DeclarePopupMenuProperty(TClassInfo& c);
    // Declares Action: TBasicAction is complete only in ActnList.h.
    static void DeclareActionProperty(TClassInfo& c);
    // The form forgets this control (or a control inside it) as its active control. Removing: the
    // control is leaving its form, so no OnExit fires.
    void RemoveFocus(bool Removing);
    void ParentShowHintChanged();

    TWinControl* FParent = nullptr;
    TBasicAction* FAction = nullptr;
    Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    std::unique_ptr<TSizeConstraints, TFreeDeleter> FConstraints;
    bool FVisible = true;
    bool FEnabled = true;
    String FText;
    std::unique_ptr<TFont, TFreeDeleter> FFont;
    bool FParentFont = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    TCursor FCursor = crDefault;
    Integer FHelpContext = 0;
    TDragKind FDragKind = dkDrag;
    bool FMouseDownInside = false;
    bool FUpdatingFromParent = false;
    std::unique_ptr<TControlPeer> FPeer;
    // Expires with the control, for TControlGuard.
    std::shared_ptr<const int> FLifeToken = std::make_shared<const int>(0);
};

// Tells whether a control still exists after an event handler ran. A handler may free the control
// that fired it, or the form it is on (Free() from a button's OnClick); whatever routed the input
// there holds a guard across the handler and leaves the control alone once it is gone. A guard may
// outlive the control (a posted call keeps one).
class TControlGuard {
public:
    explicit TControlGuard(const TControl& Control) : FLife(Control.FLifeToken) {}
    bool Gone() const { return FLife.expired(); }

private:
    std::weak_ptr<const int> FLife;
};

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // Children in z-order (the first is at the back).
    Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
    TControl* Controls(Integer Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* Control) const;
    // The topmost visible child at a client point, or null.
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled = false) const;
    // Lays out the aligned children again.
    void Realign();
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();

    Integer TabOrder() const;
    void SetTabOrder(Integer Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // The windowed children in tab order (Tab visits those with TabStop that can take the focus).
    std::vector<TWinControl*> TabList() const;
    TWinControl* FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop);

    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();

    // The window handle (allocated on first use and known to FindControl until the control goes).
    HWND Handle() const;
    bool HandleAllocated() const { return FHandle != 0; }
    // The control identifier of the window (GWL_ID): dialogs address their controls by it.
    Integer CtlID() const { return FCtlID; }
    void SetCtlID(Integer Value) { FCtlID = Value; }

    TBrush* Brush() const { return FBrush.get(); }
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { FCtl3D = Value; }
    bool DoubleBuffered = false;

    // Whether dropped files are accepted (DragAcceptFiles).
    bool AcceptsFiles() const { return FAcceptFiles; }
    void SetAcceptFiles(bool Value) { FAcceptFiles = Value; }

    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    // --- Input from the user (backends and tests) ---
    // A key pressed while this control has the focus: form key preview, then menu shortcuts, then
    // the control. Returns true when something handled it.
    bool HandleKeyDown(Word Key, TShiftState Shift);
    void HandleKeyUp(Word Key, TShiftState Shift);
    // A character typed while this control has the focus.
    void HandleKeyPress(char Key);
    // Types each character of Text (UTF-8 sequences arrive whole, one per call of KeyPress for
    // ASCII; non-ASCII characters go to TypeText of editing controls).
    void HandleTypeText(const String& Text);
    void HandleFocusIn();
    void HandleFocusOut();
    // Files dropped on the control: the nearest of it and its parents that accepts files keeps
    // them (DroppedFiles) and gets WM_DROPFILES with its handle as the HDROP.
    void HandleDropFiles(const std::vector<String>& Files, TPoint Where);

    // A dialog key (Return, Escape) that the focused control did not take, offered to every
    // control of the form: a control that acts on it sets Key to 0. The default offers it to the
    // children in z-order. Buttons override it (Default: Return, Cancel: Escape).
    void DialogKey(Word& Key, TShiftState Shift) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) override;
    // The files of the last drop, for DragQueryFile.
    const std::vector<String>& DroppedFiles() const { return FDroppedFiles; }

protected:
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    // Text typed into an editing control; the default offers each ASCII character to KeyPress.
    virtual void TypeText(const String& Text);
    virtual void DoEnter();
    virtual void DoExit();
    // Whether the control takes arrow keys, Tab or Return itself instead of the dialog navigation.
    virtual bool WantsKey(Word Key, TShiftState Shift) const;
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    // The dropped-files message (Perform(WM_DROPFILES, HDROP, 0)); forms override it and read the
    // files with DragQueryFile. The default does nothing.
    virtual void WMDropFiles(HWND Drop);
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

private:
    friend class TControl;
    friend class TCustomForm;
    // Lays out the aligned children; AControl (may be null) is the child whose change asked for it.
    void RealignFor(TControl* AControl);
    // Puts the children read from a form definition into the tab order that it asked for.
    void FixupTabList();
    void CollectTabOrder(std::vector<TWinControl*>& List) const;
    // Takes the children's alignments anew after one changed or the children's order did.
    void AlignedControlsChanged();
    std::vector<TControl*> FControls;
    // The children whose Align is not alNone, in the order of FControls: laying out looks at
    // these only, so that placing many unaligned children costs no layout over all of them.
    std::vector<TControl*> FAlignedControls;
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;
    mutable HWND FHandle = 0;
    Integer FCtlID = 0;
    std::unique_ptr<TBrush, TFreeDeleter> FBrush;
    Integer FBorderWidth = 0;
    bool FCtl3D = true;
    bool FAcceptFiles = false;
    Integer FAlignLevel = 0;
    bool FRealigning = false;
    bool FRealignPending = false;
    // The TabOrder a form definition asked for, applied by FixupTabList when loading ends.
    Integer FLoadedTabOrder = -1;
    std::vector<String> FDroppedFiles;
};

// The windowed control of a handle, or null (a handle of a control that is gone names nothing).
TWinControl* FindControl(HWND Handle);

// A control without a window of its own that paints itself on a canvas.
class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    // Paints the control on its canvas, whose device the backend (or a test) has set.
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas, TFreeDeleter> FCanvas;
};

// A windowed control that paints itself on a canvas.
class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas, TFreeDeleter> FCanvas;
};

// Paints any control on a device: runs Paint for the controls that paint themselves (a form: its
// OnPaint), with the canvas's device set for the call and the canvas's font and brush colour taken
// from the control. Backends and tests use it.
void PaintControl(TControl& Control, TCanvasDevice& Device, const TRect& ClipRect);

// Gives Control and the controls inside it peers from the backend (when it makes any),
// parents before children. Forms call it when they are shown, controls when they join a parent
// that has a peer.
void CreatePeers(TControl& Control);
// Drops the peers of Control and of the controls inside it, children first.
void ReleasePeers(TControl& Control);

VCL_ENUM(TResType, rtBitmap, rtCursor, rtIcon)

// A list of same-sized images, drawn by index.
class TImageList : public TComponent {
    VCL_CLASS(TImageList, TComponent)
public:
    explicit TImageList(TComponent* AOwner);
    ~TImageList() override;
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value);
    Integer Count() const { return static_cast<Integer>(FImages.size()); }
    Integer Add(TBitmap* Image, TBitmap* Mask);
    // Adds the images of a strip (a bitmap of Width x Height images side by side), each drawn
    // transparent where it has MaskColor; returns the index of the first.
    Integer AddMasked(TBitmap* Image, TColor MaskColor);
    // Replaces the images by those of the program's bitmap resource Name, a strip as AddMasked
    // takes it; false when there is no such resource or it is no bitmap.
    bool ResourceLoad(TResType ResType, const String& Name, TColor MaskColor);
    Integer AddIcon(TIcon* Icon);
    void Delete(Integer Index);
    void Clear();
    void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true) const;
    const TBitmap* Image(Integer Index) const;
    TNotifyEvent OnChange;

protected:
    // "Bitmap": the images as the platform's image list streams them (vcl/ImageList.cpp).
    void DefineProperties(TFiler* Filer) override;

private:
    void ReadImages(TStream& Stream);
    void WriteImages(TStream& Stream) const;
    void ImagesChanged();
    Integer FWidth = 16;
    Integer FHeight = 16;
    std::vector<std::unique_ptr<TBitmap, TFreeDeleter>> FImages;
    // The image data as read, written back while the images are unchanged.
    String FStreamed;
};

// The short part of a hint "short|long" (the tool tip) and the long part (the status bar); a hint
// without "|" is both.
String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);
