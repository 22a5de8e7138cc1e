// ExtCtrls: panels, bevels, images, splitters, paint boxes, radio groups and the timer.
//
// The panel, bevel, image, splitter and paint box paint themselves (Paint on their Canvas). The
// radio group's buttons are TRadioButton children that the group owns: they are not streamed and
// a form does not find them by name; a backend shows them as it shows any radio button, and the
// user's click on one (its Click()) sets the group's ItemIndex. The splitter follows the mouse
// (HandleMouseDown/Move/Up). The timer is a component, not a control: it runs on the backend's
// timers (Backend().StartTimer).
#pragma once

#include "vcl/StdCtrls.h"

#include <memory>
#include <vector>

VCL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
using TPanelBevel = TBevelCut;
VCL_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
VCL_ENUM(TBevelStyle, bsLowered, bsRaised)
VCL_ENUM(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)

VCL_EVENT(TCanResizeEvent, TObject*, Integer&, bool&);

void RegisterExtCtrls();

// Draws a 3D frame of the given width inside Rect and shrinks Rect by it: the top and left edges
// in TopColor, the bottom and right ones in BottomColor.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width);

// --- Panels ---

class TCustomPanel : public TCustomControl {
    VCL_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel Value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { FFullRepaint = Value; }

    void Paint() override;
    TNotifyEvent OnResize;

protected:
    // The children are laid out inside the bevels.
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void BoundsChanged() override;

private:
    TAlignment FAlignment = taCenter;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    Integer FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
    VCL_CLASS(TPanel, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};

// --- Bevels ---

class TBevel : public TGraphicControl {
    VCL_CLASS(TBevel, TGraphicControl)
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// --- Images ---

class TImage : public TGraphicControl {
    VCL_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    // Sizes the control to the picture whenever the picture changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool Value) { FIncrementalDisplay = Value; }
    // Where the picture is drawn in the client area.
    TRect DestRect() const;

    void Paint() override;

private:
    void PictureChanged(TObject* Sender);
    std::unique_ptr<TPicture, TFreeDeleter> FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FStretch = false;
    bool FTransparent = false;
    bool FIncrementalDisplay = false;
};

// --- Splitters ---

// A bar between an aligned control and the rest of its parent: dragging it with the left button
// resizes that control (the visible, enabled sibling that touches the splitter's aligned edge),
// keeping it and the remaining room at least MinSize. With rsUpdate the control follows the mouse,
// otherwise it is resized when the button is released.
class TSplitter : public TGraphicControl {
    VCL_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* AOwner);

    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool Value);
    Integer MinSize() const { return FMinSize; }
    void SetMinSize(Integer Value) { FMinSize = Value < 1 ? 1 : Value; }
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }
    // The control that a drag would resize, or null.
    TControl* FindResizedControl() const;

    void Paint() override;
    // Asked before each resize with the new size; may change it or refuse.
    TCanResizeEvent OnCanResize;
    // Fired after a drag resized the control.
    TNotifyEvent OnMoved;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
    // The size the control gets for the mouse at (X, Y), within MinSize and the room there is.
    Integer NewSizeAt(Integer X, Integer Y) const;
    void ApplySize(Integer NewSize);
    TControl* FControl = nullptr;
    TPoint FDownPos;
    Integer FOldSize = 0;
    Integer FMaxSize = 0;
    bool FBeveled = false;
    Integer FMinSize = 30;
    TResizeStyle FResizeStyle = rsPattern;
};

// --- Paint boxes ---

class TPaintBox : public TGraphicControl {
    VCL_CLASS(TPaintBox, TGraphicControl)
public:
    explicit TPaintBox(TComponent* AOwner);
    // Fires OnPaint.
    void Paint() override;
    TNotifyEvent OnPaint;
};

// --- Radio groups ---

class TCustomRadioGroup : public TCustomGroupBox {
    VCL_CLASS(TCustomRadioGroup, TCustomGroupBox)
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;

    // One radio button per line.
    TStrings* Items() const;
    void SetItems(TStrings* Value);
    // The checked button, -1 for none. Setting it checks that button and fires OnClick.
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    // The buttons are arranged in this many columns, filled top to bottom (1..16).
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
    TRadioButton* Buttons(Integer Index) const;

protected:
    void Loaded() override;
    void BoundsChanged() override;
    void FontChanged() override;

private:
    void ItemsChanged(TObject* Sender);
    void ButtonClicked(TObject* Sender);
    void UpdateButtons();
    void ArrangeButtons();
    std::unique_ptr<TStringList, TFreeDeleter> FItems;
    std::vector<TRadioButton*> FButtons;
    Integer FItemIndex = -1;
    Integer FColumns = 1;
    bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
    VCL_CLASS(TRadioGroup, TCustomRadioGroup)
public:
    using TCustomRadioGroup::TCustomRadioGroup;
};

// --- Timers ---

// Fires OnTimer every Interval milliseconds while Enabled (and Interval > 0), from the event loop.
// A timer read from a form definition starts when loading ends.
class TTimer : public TComponent {
    VCL_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal Value);
    // Whether the backend's timer runs.
    bool Running() const { return FTimerId != 0; }

    TNotifyEvent OnTimer;

protected:
    void Loaded() override;
    virtual void Timer();

private:
    void UpdateTimer();
    void StopBackendTimer();
    bool FEnabled = true;
    Cardinal FInterval = 1000;
    Integer FTimerId = 0;
    // Lets a timer callback find out whether the timer still exists.
    std::shared_ptr<int> FLifeToken = std::make_shared<int>(0);
};

// --- Shapes ---

VCL_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

// A figure drawn with the control's pen and brush; the square and circle kinds take the shorter
// side and stand in the middle. Rounded kinds are drawn with square corners.
class TShape : public TGraphicControl {
    VCL_CLASS(TShape, TGraphicControl)
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType Value);
    void Paint() override;
    // The rectangle the figure fills, in client coordinates.
    TRect FigureRect() const;

private:
    void StyleChanged(TObject*) { Invalidate(); }
    std::unique_ptr<TBrush, TFreeDeleter> FBrush;
    std::unique_ptr<TPen, TFreeDeleter> FPen;
    TShapeType FShape = stRectangle;
};

// --- Labeled edits ---

VCL_ENUM(TLabelPosition, lpAbove, lpBelow, lpLeft, lpRight)

class TCustomLabeledEdit;

// The label of a labeled edit: a part of the edit (a sub-component it owns), placed on the edit's
// parent beside the edit and moved with it. Its form definition is the edit's "EditLabel.*".
class TBoundLabel : public TCustomLabel {
    VCL_CLASS(TBoundLabel, TCustomLabel)
public:
    explicit TBoundLabel(TComponent* AOwner);

protected:
    void BoundsChanged() override;
};

class TCustomLabeledEdit : public TCustomEdit {
    VCL_CLASS(TCustomLabeledEdit, TCustomEdit)
public:
    explicit TCustomLabeledEdit(TComponent* AOwner);
    ~TCustomLabeledEdit() override;

    TBoundLabel* EditLabel() const { return FEditLabel; }
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    Integer LabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(Integer Value);
    // Places the label beside the edit as LabelPosition and LabelSpacing say.
    void PlaceLabel();

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void SetParent(TWinControl* AParent) override;

protected:
    void VisibleChanged() override;
    void EnabledChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TBoundLabel* FEditLabel = nullptr;
    TLabelPosition FLabelPosition = lpAbove;
    Integer FLabelSpacing = 3;
    bool FPlacing = false;
};

class TLabeledEdit : public TCustomLabeledEdit {
    VCL_CLASS(TLabeledEdit, TCustomLabeledEdit)
public:
    using TCustomLabeledEdit::TCustomLabeledEdit;
};
