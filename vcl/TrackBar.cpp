/*
 * A track bar control. DeclareProperties gives each property its default and publishes it. Most
 * setters store their field and then either tell the peer (pcState) or repaint. SetPosition is the
 * one place where the position is clamped into the Min..Max range and OnChange is raised. SetMin,
 * SetMax, Loaded and KeyDown all pass through SetPosition, so the range is applied again after
 * each of them.
 */
#include "vcl/ComCtrls.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TTrackBar);

using stdctrls_detail::PublishAll;

void TTrackBar::DeclareProperties(TClassInfo& c)
{
    c.Declare("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
    c.Declare("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
    c.Declare("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
    c.Declare("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
    c.Declare("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).Default(trHorizontal);
    c.Declare("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
    c.Declare("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
    c.Declare("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd).Default(0);
    c.Declare("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart).Default(0);
    c.Declare("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible).Default(true);
    c.Declare("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).Default(20);
    c.Declare("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).Default(tmBottomRight);
    c.Declare("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).Default(TTickStyle::tsAuto);
    c.Declare("OnChange", &TTrackBar::OnChange, &TTrackBar::OnChange);
    // TabStop is listed with true, which matches the constructor turning TabStop on.
    PublishAll(c, {"Align", "Anchors", "BorderWidth", "Ctl3D", "Enabled", "LineSize", "Max", "Min", "Orientation",
                   "ParentShowHint", "PageSize", "PopupMenu", "Frequency", "Position", "SliderVisible", "SelEnd",
                   "SelStart", "ShowHint", "TabOrder", {"TabStop", true}, "ThumbLength", "TickMarks", "TickStyle",
                   "Visible", "OnChange", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown",
                   "OnKeyPress", "OnKeyUp"});
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
    // The initial size of 150 by 45 suits the default horizontal orientation.
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    // Width and height are swapped, so a horizontal 150x45 bar becomes a vertical 45x150 one.
    // While loading, the bounds are kept exactly as they were read.
    if (!IsLoading())
        SetBounds(Left(), Top(), Height(), Width());
    NotifyPeer(pcState);
}

void TTrackBar::SetMin(Integer Value)
{
    // Min is not checked against Max. Calling SetPosition again clamps the current position into
    // the new range. Example: with Min 0, Max 10 and Position 8, calling SetMax(5) moves Position
    // to 5 and raises OnChange.
    FMin = Value;
    SetPosition(FPosition);
}

void TTrackBar::SetMax(Integer Value)
{
    FMax = Value;
    SetPosition(FPosition);
}

// While a form is read the position is kept as read; the range holds once reading ends.
void TTrackBar::SetPosition(Integer Value)
{
    const Integer Old = FPosition;
    // The bounds are ordered with min and max because std::clamp needs lo <= hi, so a reversed
    // range also works. Example: with Min 10 and Max 0, a value of 15 becomes 10.
    FPosition = IsLoading() ? Value : std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
    // The peer is told even when the value did not change.
    NotifyPeer(pcState);
    if (FPosition != Old && !IsLoading())
        OnChange(this);
}

void TTrackBar::Loaded()
{
    TWinControl::Loaded();
    // This applies the range to the position that was read. If the position was moved, OnChange
    // fires, because loading has ended.
    SetPosition(FPosition);
}

void TTrackBar::SetFrequency(Integer Value)
{
    FFrequency = Value;
    NotifyPeer(pcState);
}

void TTrackBar::SetSelStart(Integer Value)
{
    // The selection is only repainted; the peer is not notified.
    FSelStart = Value;
    Invalidate();
}

void TTrackBar::SetSelEnd(Integer Value)
{
    FSelEnd = Value;
    Invalidate();
}

void TTrackBar::SetSliderVisible(bool Value)
{
    FSliderVisible = Value;
    NotifyPeer(pcState);
}

void TTrackBar::SetThumbLength(Integer Value)
{
    FThumbLength = Value;
    NotifyPeer(pcState);
}

void TTrackBar::SetTickMarks(TTickMark Value)
{
    FTickMarks = Value;
    NotifyPeer(pcState);
}

void TTrackBar::SetTickStyle(TTickStyle Value)
{
    FTickStyle = Value;
    NotifyPeer(pcState);
}

// The keys move the slider the way the native control does: Up and Left towards Min.
void TTrackBar::KeyDown(Word& Key, TShiftState Shift)
{
    // The ancestor runs first. If it sets Key to 0, the switch takes the default branch and the
    // position stays unchanged.
    TWinControl::KeyDown(Key, Shift);
    Integer Target = FPosition;
    switch (Key) {
    case VK_LEFT: case VK_UP: Target -= FLineSize; break;
    case VK_RIGHT: case VK_DOWN: Target += FLineSize; break;
    case VK_PRIOR: Target -= FPageSize; break;
    case VK_NEXT: Target += FPageSize; break;
    case VK_HOME: Target = FMin; break;
    case VK_END: Target = FMax; break;
    default: return;
    }
    // Key is cleared to mark the key as handled. Example: with Position 5, LineSize 1 and PageSize
    // 2, Left gives 4 and PageDown gives 7, and SetPosition then clamps the result.
    Key = 0;
    SetPosition(Target);
}
