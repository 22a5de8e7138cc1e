/*
 * Implements a scroll bar control: its published properties with their defaults, its orientation
 * and its range. The position stays between Min and MaxPosition, which a page size lowers.
 * SetParams clamps the position, notifies the peer and fires OnChange, and both SetPageSize and
 * Loaded go through it. Keys reach UserScroll through KeyDown; UserScroll computes a target,
 * clamps it, reports it in OnScroll and then sets it.
 */
#include "vcl/StdCtrls.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TScrollBar);

using stdctrls_detail::PublishAll;

void TScrollBar::DeclareProperties(TClassInfo& c)
{
    c.Declare("Kind", &TScrollBar::Kind, &TScrollBar::SetKind).Default(sbHorizontal);
    c.Declare("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
    c.Declare("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
    c.Declare("Min", &TScrollBar::Min, &TScrollBar::SetMin).Default(0);
    // The designer always writes the page size.
    c.Declare("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize);
    c.Declare("Position", &TScrollBar::Position, &TScrollBar::SetPosition).Default(0);
    c.Declare("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
    c.Declare("OnChange", &TScrollBar::OnChange, &TScrollBar::OnChange);
    c.Declare("OnScroll", &TScrollBar::OnScroll, &TScrollBar::OnScroll);
    PublishAll(c, {"Align", "Anchors", "Ctl3D", "Enabled", "Kind", "LargeChange", "Max", "Min", "PageSize",
                   "ParentShowHint", "PopupMenu", "Position", "ShowHint", "SmallChange", "TabOrder",
                   {"TabStop", true}, "Visible", "OnChange", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit",
                   "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnScroll"});
}

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner)
{
    // The default size is that of a horizontal bar, matching the Kind default sbHorizontal.
    SetBounds(0, 0, 121, 17);
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value)
{
    if (FKind == Value)
        return;
    FKind = Value;
    // Swapping width and height turns a 121x17 horizontal bar into a 17x121 vertical one; while
    // loading, the stored bounds already fit the kind, so they are left alone.
    if (!IsLoading())
        SetBounds(Left(), Top(), Height(), Width());
    NotifyPeer(pcState);
}

Integer TScrollBar::MaxPosition() const
{
    // The last page must fit: Min 0, Max 100 and PageSize 10 give 91, while a page larger than the
    // range gives Min.
    return FPageSize > 0 ? std::max(FMin, FMax - FPageSize + 1) : FMax;
}

// While a form is read the values arrive one by one: they are kept as read, and hold together
// once reading ends.
void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax)
{
    FMin = AMin;
    FMax = AMax;
    // Keeps Min <= MaxPosition so that std::clamp below gets a valid range.
    if (!IsLoading() && FMax < FMin)
        FMax = FMin;
    const Integer Old = FPosition;
    FPosition = IsLoading() ? APosition : std::clamp(APosition, FMin, MaxPosition());
    NotifyPeer(pcState);
    if (FPosition != Old && !IsLoading())
        OnChange(this);
}

void TScrollBar::SetPageSize(Integer Value)
{
    // A negative page size counts as none; SetParams then clamps the position to the new
    // MaxPosition.
    FPageSize = std::max<Integer>(0, Value);
    SetParams(FPosition, FMin, FMax);
}

void TScrollBar::Loaded()
{
    TWinControl::Loaded();
    SetParams(FPosition, FMin, FMax);
}

void TScrollBar::UserScroll(TScrollCode Code, Integer Position)
{
    Integer Target = FPosition;
    switch (Code) {
    case scLineUp: Target -= FSmallChange; break;
    case scLineDown: Target += FSmallChange; break;
    case scPageUp: Target -= FLargeChange; break;
    case scPageDown: Target += FLargeChange; break;
    case scPosition: case scTrack: Target = Position; break;
    case scTop: Target = FMin; break;
    case scBottom: Target = MaxPosition(); break;
    case scEndScroll: break;
    }
    // Example: with Position 95, LargeChange 10, PageSize 10 and Max 100, scPageDown gives 105,
    // which is clamped to 91.
    Target = std::clamp(Target, FMin, MaxPosition());
    OnScroll(this, Code, Target);
    SetPosition(Target);
}

void TScrollBar::KeyDown(Word& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    const bool Back = Key == VK_UP || Key == VK_LEFT;
    const bool Forth = Key == VK_DOWN || Key == VK_RIGHT;
    if (Back || Forth)
        UserScroll(Back ? scLineUp : scLineDown);
    else if (Key == VK_PRIOR || Key == VK_NEXT)
        UserScroll(Key == VK_PRIOR ? scPageUp : scPageDown);
    else if (Key == VK_HOME || Key == VK_END)
        UserScroll(Key == VK_HOME ? scTop : scBottom);
    else
        return;
    // Only handled keys are cleared; all other keys are left as they are.
    Key = 0;
}
