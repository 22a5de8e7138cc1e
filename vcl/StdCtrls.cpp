/*
 * Implements the standard controls: labels, single-line and multi-line edits, buttons, check and
 * radio boxes, group boxes, list boxes and combo boxes, plus their registration and property
 * publishing. Edit positions are UTF-8 byte offsets; the helpers here snap them to character
 * starts and step over a CR LF pair as one character. List and combo boxes keep their strings in
 * TControlItems, which reports every insert, change, delete, clear and reorder to its host so the
 * selected index, the anchor and the multi-select flags stay on the same items. A memo's Lines is
 * a view parsed from its text, cached until the next TextChanged. Controls send changes outward
 * with NotifyPeer and take changes from the native side through their User* methods.
 */
#include "vcl/StdCtrls.h"

#include "vcl/Backend.h"
#include "vcl/Clipbrd.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

VCL_IMPLEMENT_CLASS(TCustomLabel);
VCL_IMPLEMENT_CLASS(TLabel);
VCL_IMPLEMENT_CLASS(TCustomEdit);
VCL_IMPLEMENT_CLASS(TEdit);
VCL_IMPLEMENT_CLASS(TCustomMemo);
VCL_IMPLEMENT_CLASS(TMemo);
VCL_IMPLEMENT_CLASS(TButtonControl);
VCL_IMPLEMENT_CLASS(TButton);
VCL_IMPLEMENT_CLASS(TCustomCheckBox);
VCL_IMPLEMENT_CLASS(TCheckBox);
VCL_IMPLEMENT_CLASS(TRadioButton);
VCL_IMPLEMENT_CLASS(TCustomGroupBox);
VCL_IMPLEMENT_CLASS(TGroupBox);
VCL_IMPLEMENT_CLASS(TCustomListBox);
VCL_IMPLEMENT_CLASS(TListBox);
VCL_IMPLEMENT_CLASS(TCustomComboBox);
VCL_IMPLEMENT_CLASS(TComboBox);

void RegisterStdCtrls()
{
    // Registers the eleven published control classes with RegisterClasses, so they can be looked
    // up by class name.
    RegisterClasses({TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(), TButton::StaticClass(),
                     TCheckBox::StaticClass(), TRadioButton::StaticClass(), TGroupBox::StaticClass(),
                     TListBox::StaticClass(), TComboBox::StaticClass(), TScrollBar::StaticClass(),
                     TStaticText::StaticClass()});
}

void stdctrls_detail::PublishAll(TClassInfo& c, std::initializer_list<TPublished> Properties)
{
    // Properties are published in the order listed, which is the order they are streamed; the
    // TComboBox list relies on that.
    for (const TPublished& P : Properties) {
        // PopupMenu is published only when a class in the chain already declared it; every other
        // name goes to Publish without that check.
        if (std::strcmp(P.Name, "PopupMenu") == 0 && !c.FindDeclared(P.Name))
            continue;
        TPropInfo& Info = c.Publish(P.Name);
        // A default given in the list replaces the inherited one, as for ParentColor or TabStop
        // defaulting to true.
        if (P.Default)
            Info.Default(*P.Default);
    }
}

using stdctrls_detail::PublishAll;

// --- The item list of list and combo boxes ---

// The lines and objects of a list or combo box. The control learns of every change, so that its
// selection stays on the same items.
class TControlItems : public TStrings {
    // The host owns this list (its FItems is built with the host itself), so the FHost reference
    // lives as long as the list does.
    VCL_CLASS(TControlItems, TStrings)
public:
    explicit TControlItems(stdctrls_detail::TItemsHost& Host) : FHost(Host) {}

    Integer Add(const String& S) override
    {
        // With sorting on, the new string goes after its case-insensitive equals; for example
        // adding "B" to "a","b","b","c" lands at index 3, and that index is returned.
        Integer Index = FHost.ItemsSorted() ? SortedPlace(S) : GetCount();
        Insert(Index, S);
        return Index;
    }
    void Insert(Integer Index, const String& S) override
    {
        // Index may equal the count, which appends.
        if (Index < 0 || Index > GetCount())
            RaiseIndexError(Index);
        FItems.insert(FItems.begin() + Index, TItem{S, nullptr});
        // The change stamp moves before the host is told, so the host sees the list already
        // changed.
        IncrementChangeStamp();
        FHost.ItemInserted(Index);
    }
    void Put(Integer Index, const String& S) override
    {
        Check(Index);
        FItems[Index].Str = S;
        IncrementChangeStamp();
        FHost.ItemChanged(Index);
    }
    void PutObject(Integer Index, TObject* Obj) override
    {
        Check(Index);
        FItems[Index].Obj = Obj;
        IncrementChangeStamp();
    }
    void Delete(Integer Index) override
    {
        Check(Index);
        FItems.erase(FItems.begin() + Index);
        IncrementChangeStamp();
        FHost.ItemDeleted(Index);
    }
    void Clear() override
    {
        // Clearing an empty list changes nothing: no stamp, no host call.
        if (FItems.empty())
            return;
        FItems.clear();
        IncrementChangeStamp();
        FHost.ItemsCleared();
    }
    // Sorts the items ignoring case; equal items keep their order.
    void Sort()
    {
        // Order[i] ends up as the old index of the item placed at i; sorting indices lets the host
        // learn the whole permutation.
        std::vector<Integer> Order(FItems.size());
        std::iota(Order.begin(), Order.end(), 0);
        std::stable_sort(Order.begin(), Order.end(),
                         [this](Integer A, Integer B) { return CompareItems(FItems[A].Str, FItems[B].Str) < 0; });
        // An identity order means the list was already sorted, so neither the stamp nor the host
        // is touched.
        if (std::is_sorted(Order.begin(), Order.end()))
            return;
        std::vector<TItem> Sorted;
        Sorted.reserve(FItems.size());
        for (Integer Old : Order)
            Sorted.push_back(FItems[Old]);
        FItems = std::move(Sorted);
        IncrementChangeStamp();
        // The host receives Order to move its selection and anchor to the new positions.
        FHost.ItemsReordered(Order);
    }
    Integer FindExact(const String& S, Integer StartAfter) const
    {
        const Integer N = GetCount();
        if (N == 0)
            return -1;
        // The search starts just after StartAfter and wraps around; a negative or too-large
        // StartAfter starts at 0. For example with 4 items and StartAfter 2 the order checked is
        // 3, 0, 1, 2.
        Integer Start = StartAfter < 0 || StartAfter >= N ? 0 : StartAfter + 1;
        for (Integer K = 0; K < N; ++K) {
            Integer I = (Start + K) % N;
            // The match ignores case, so "abc" finds "ABC"; -1 means no item matched.
            if (AnsiSameText(FItems[I].Str, S))
                return I;
        }
        return -1;
    }

protected:
    String Get(Integer Index) const override
    {
        Check(Index);
        return FItems[Index].Str;
    }
    Integer GetCount() const override { return static_cast<Integer>(FItems.size()); }
    TObject* GetObject(Integer Index) const override
    {
        Check(Index);
        return FItems[Index].Obj;
    }

private:
    struct TItem {
        String Str;
        TObject* Obj = nullptr;
    };
    // Reads and writes of a missing index raise through RaiseIndexError instead of touching the
    // vector.
    void Check(Integer Index) const
    {
        if (Index < 0 || Index >= GetCount())
            RaiseIndexError(Index);
    }
    static Integer CompareItems(const String& A, const String& B) { return AnsiCompareText(A, B); }
    // After the items equal to S, so that equal items keep the order they were added in.
    Integer SortedPlace(const String& S) const
    {
        // upper_bound passes the searched value first, so the lambda takes (Value, Item); a
        // comparison returning less than 0 means S sorts strictly before the item.
        auto It = std::upper_bound(FItems.begin(), FItems.end(), S,
                                   [](const String& Value, const TItem& Item) { return CompareItems(Value, Item.Str) < 0; });
        return static_cast<Integer>(It - FItems.begin());
    }

    stdctrls_detail::TItemsHost& FHost;
    // Each entry keeps its string and object together, so Sort and Insert move both at once.
    std::vector<TItem> FItems;
};

VCL_IMPLEMENT_CLASS(TControlItems);
void TControlItems::DeclareProperties(TClassInfo&) {}

namespace {

// --- UTF-8 text positions ---

bool IsContinuation(char C)
{
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx; every other byte starts a character.
    return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

// The start of the character that Position lies in.
Integer SnapToChar(const String& Text, Integer Position)
{
    // The position is clamped to 0..size first, then moved back over continuation bytes; the end
    // of the text stays where it is.
    Position = std::clamp<Integer>(Position, 0, static_cast<Integer>(Text.size()));
    while (Position > 0 && Position < static_cast<Integer>(Text.size()) && IsContinuation(Text[Position]))
        --Position;
    return Position;
}

// The position after the character at Position; a CR LF pair is one step.
Integer NextCharPos(const String& Text, Integer Position)
{
    const Integer Size = static_cast<Integer>(Text.size());
    if (Position >= Size)
        return Size;
    // A CR LF pair counts as one step, so the caret never stops between the two bytes.
    if (Text[Position] == '\r' && Position + 1 < Size && Text[Position + 1] == '\n')
        return Position + 2;
    ++Position;
    while (Position < Size && IsContinuation(Text[Position]))
        ++Position;
    return Position;
}

Integer PrevCharPos(const String& Text, Integer Position)
{
    if (Position <= 0)
        return 0;
    // Stepping back over a CR LF pair moves two bytes, matching NextCharPos.
    if (Position >= 2 && Text[Position - 1] == '\n' && Text[Position - 2] == '\r')
        return Position - 2;
    --Position;
    while (Position > 0 && IsContinuation(Text[Position]))
        --Position;
    return Position;
}

Integer CharCount(const String& Text)
{
    // Counts characters by counting the bytes that start one; a CR LF pair counts as two here.
    return static_cast<Integer>(std::count_if(Text.begin(), Text.end(), [](char C) { return !IsContinuation(C); }));
}

// The first Count characters of Text.
String FirstChars(const String& Text, Integer Count)
{
    Integer Position = 0;
    // Stops early when the text has fewer than Count characters, returning the whole text.
    for (Integer I = 0; I < Count && Position < static_cast<Integer>(Text.size()); ++I) {
        ++Position;
        while (Position < static_cast<Integer>(Text.size()) && IsContinuation(Text[Position]))
            ++Position;
    }
    return Text.substr(0, Position);
}

TTextSelection ClampSelection(const String& Text, TTextSelection Sel)
{
    // Both ends are snapped to character starts and a negative length becomes 0. For example with
    // "a" followed by a two-byte character, a selection of bytes 0 to 2 becomes start 0, length 1.
    Sel.Start = SnapToChar(Text, Sel.Start);
    Integer End = SnapToChar(Text, Sel.Start + std::max(Sel.Length, 0));
    Sel.Length = End - Sel.Start;
    return Sel;
}

String ReplaceRange(const String& Text, TTextSelection Sel, const String& Insert)
{
    // Sel must lie inside Text; callers pass selections that went through ClampSelection or come
    // from the caret helpers.
    return Text.substr(0, Sel.Start) + Insert + Text.substr(Sel.Start + Sel.Length);
}

// What a user may still insert into Text in place of Sel under MaxLength (0: no limit).
String LimitInsert(const String& Text, TTextSelection Sel, const String& Insert, Integer MaxLength)
{
    if (MaxLength <= 0)
        return Insert;
    // Remaining is the character count left after the selection is removed; for example MaxLength
    // 5, text "abcd" with one character selected leaves 3, so at most 2 characters of Insert are
    // kept.
    Integer Remaining = CharCount(Text) - CharCount(Text.substr(Sel.Start, Sel.Length));
    return FirstChars(Insert, std::max(MaxLength - Remaining, 0));
}

bool IsPrintable(char Key)
{
    auto C = static_cast<unsigned char>(Key);
    // Control characters and DEL are rejected; bytes 0x80 and above pass, so UTF-8 bytes of typed
    // text are accepted.
    return C >= 0x20 && C != 0x7F;
}

// The text up to the first line break.
String FirstLine(const String& Text)
{
    // With no line break find_first_of returns npos and substr keeps the whole text.
    return Text.substr(0, Text.find_first_of("\r\n"));
}

Integer LineHeight(const TFont& Font)
{
    // Measures a capital and a letter with a descender so the height covers the font's full line.
    return Backend().TextExtent("Wg", Font).cy;
}

// A device that draws nothing and measures text as the backend does: lent to a canvas to lay out
// text outside painting.
class TMeasuringDevice : public TCanvasDevice {
public:
    void FillRect(const TRect&, const TBrush&) override {}
    void FrameRect(const TRect&, TColor) override {}
    void Line(TPoint, TPoint, const TPen&) override {}
    void Rectangle(const TRect&, const TPen&, const TBrush&) override {}
    void Ellipse(const TRect&, const TPen&, const TBrush&) override {}
    void TextOut(Integer, Integer, const String&, const TFont&, const TBrush&, const TRect*) override {}
    // Measuring through the backend makes DT_CALCRECT layout give the same sizes as painting.
    TSize TextExtent(const String& Text, const TFont& Font) override { return Backend().TextExtent(Text, Font); }
    void DrawGraphic(const TRect&, const TGraphic&) override {}
    void DrawFocusRect(const TRect&) override {}
    void SetClipRect(const TRect*) override {}
};

// Lends a canvas the measuring device unless it is painting on a device already.
class TMeasureScope {
public:
    // FLent is fixed at construction from whether the canvas had a device, so the destructor
    // undoes only what the constructor did.
    explicit TMeasureScope(TCanvas& Canvas) : FCanvas(Canvas), FLent(!Canvas.Device())
    {
        if (FLent)
            FCanvas.SetDevice(&FDevice, TRect{});
    }
    ~TMeasureScope()
    {
        // A device already in place for painting is left as it is.
        if (FLent)
            FCanvas.SetDevice(nullptr, TRect{});
    }
    TMeasureScope(const TMeasureScope&) = delete;
    TMeasureScope& operator=(const TMeasureScope&) = delete;

private:
    TMeasuringDevice FDevice;
    TCanvas& FCanvas;
    bool FLent;
};

// Lends a canvas a device for one paint.
class TDeviceScope {
public:
    TDeviceScope(TCanvas& Canvas, TCanvasDevice& Device, const TRect& Clip) : FCanvas(Canvas)
    {
        FCanvas.SetDevice(&Device, Clip);
    }
    // The destructor always detaches the device, also when painting an item throws.
    ~TDeviceScope() { FCanvas.SetDevice(nullptr, TRect{}); }
    TDeviceScope(const TDeviceScope&) = delete;
    TDeviceScope& operator=(const TDeviceScope&) = delete;

private:
    TCanvas& FCanvas;
};

bool AltOnly(TShiftState Shift)
{
    // The shift state must be Alt exactly, so Alt+Shift or Alt+Ctrl does not count.
    return Shift == TShiftState{ssAlt};
}

// The colours and the font of an item's paint, then the item (OnDrawItem or the default), then
// the focus rectangle.
template <class Control, class DrawDefault>
void PaintItem(Control& Self, TCanvas& Canvas, Integer Index, const TRect& Rect, TOwnerDrawState State,
               bool OwnerDraw, DrawDefault&& Default)
{
    // Font and brush are set anew for each item so a selected item's colours do not carry over to
    // the next one.
    Canvas.SetFont(Self.Font());
    Canvas.Brush()->SetColor(Self.Color());
    Canvas.Brush()->SetStyle(bsSolid);
    if (State.Contains(odSelected)) {
        Canvas.Brush()->SetColor(clHighlight);
        Canvas.Font()->SetColor(clHighlightText);
    }
    // OnDrawItem is used only when the control is in an owner-draw style and a handler is
    // assigned; otherwise the default drawing runs.
    if (OwnerDraw && Self.OnDrawItem)
        Self.OnDrawItem(&Self, Index, Rect, State);
    else
        Default();
    // The focus rectangle comes after the item so the item's paint cannot cover it.
    if (State.Contains(odFocused))
        Canvas.DrawFocusRect(Rect);
}

} // namespace

// Returns the character after the first single '&', in upper case; "&&" stands for a literal
// ampersand and is skipped. For example "Save && &Exit" gives 'E'; a trailing '&' or a non-ASCII
// letter gives '\0'.
char AcceleratorOf(const String& Caption)
{
    for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&')
            continue;
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        const auto Hot = static_cast<unsigned char>(Caption[I + 1]);
        return Hot >= 0x80 ? '\0' : static_cast<char>(std::toupper(Hot));
    }
    return '\0';
}

bool IsAccel(Word Key, const String& Caption)
{
    const char Accelerator = AcceleratorOf(Caption);
    // The key is upper-cased before comparing, so 'e' and 'E' both match an accelerator of 'E'; a
    // caption with no accelerator never matches.
    return Accelerator != '\0' && Accelerator == std::toupper(static_cast<unsigned char>(Key));
}

// --- TCustomLabel ---

void TCustomLabel::DeclareProperties(TClassInfo& c)
{
    // The label's own properties, with the defaults the streaming code compares against.
    c.Declare("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
    c.Declare("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
    c.Declare("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
    c.Declare("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
    c.Declare("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
    c.Declare("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
    c.Declare("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
}

void TLabel::DeclareProperties(TClassInfo& c)
{
    // ParentColor is published with default true because the constructor turns it on.
    PublishAll(c, {"Align", "Alignment", "Anchors", "AutoSize", "Caption", "Color", "Enabled", "FocusControl", "Font",
                   {"ParentColor", true}, "ParentFont", "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint",
                   "Transparent", "Layout", "Visible", "WordWrap", "OnClick", "OnDblClick", "OnDragDrop",
                   "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Default size 65 by 17 until AdjustBounds measures the caption.
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::SetAlignment(TAlignment Value)
{
    // Each setter returns early when the value is unchanged, so setting the same value does not
    // resize or repaint.
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value)
{
    if (FFocusControl == Value)
        return;
    // The old target stops notifying this label before the new one is subscribed, so only the
    // current target can clear the field in Notification.
    if (FFocusControl)
        FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    if (FShowAccelChar == Value)
        return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::TextChanged()
{
    TGraphicControl::TextChanged();
    // Every caption change re-measures the label when AutoSize is on.
    AdjustBounds();
}

void TCustomLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    // Bounds are computed after loading because AdjustBounds does nothing while IsLoading holds.
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    // Clears the pointer when the focus target is destroyed, so DialogKey never reaches a freed
    // control.
    if (Operation == opRemove && AComponent == FFocusControl)
        FFocusControl = nullptr;
}

Cardinal TCustomLabel::DrawTextFormat() const
{
    // The flags shared by measuring and painting; for example WordWrap, centred text and
    // ShowAccelChar off give DT_EXPANDTABS, DT_WORDBREAK, DT_NOPREFIX and DT_CENTER.
    Cardinal Format = DT_EXPANDTABS;
    if (FWordWrap)
        Format |= DT_WORDBREAK;
    if (!FShowAccelChar)
        Format |= DT_NOPREFIX;
    if (FAlignment == taRightJustify)
        Format |= DT_RIGHT;
    else if (FAlignment == taCenter)
        Format |= DT_CENTER;
    return Format;
}

namespace {

// An empty caption (or a lone accelerator mark) still measures one line.
String MeasuredCaption(const String& Caption, bool ShowAccelChar)
{
    if (Caption.empty() || (ShowAccelChar && Caption == "&"))
        return Caption + " ";
    return Caption;
}

} // namespace

void TCustomLabel::AdjustBounds()
{
    // Skipped without AutoSize and while loading; Loaded calls it once the properties are in.
    if (!FAutoSize || IsLoading())
        return;
    TCanvas& C = *Canvas();
    // The font is set before the scope, so the measuring device sees the label's own font.
    C.SetFont(Font());
    // Outside painting the canvas has no device, so the measuring device is lent for this one
    // DT_CALCRECT call.
    TMeasureScope Scope(C);
    // R starts as the client rectangle so that with WordWrap the current width limits the lines
    // and only the height follows the text.
    TRect R = ClientRect();
    DrawText(&C, MeasuredCaption(Caption(), FShowAccelChar), R, DrawTextFormat() | DT_CALCRECT);
    Integer X = Left();
    // A right-justified label keeps its right edge: Left 10, Width 100 and a new width of 60 give
    // X = 50, so the edge stays at 110.
    if (FAlignment == taRightJustify)
        X += Width() - R.Right;
    SetBounds(X, Top(), R.Right, R.Bottom);
}

void TCustomLabel::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    // A transparent label leaves the background untouched and paints only the text.
    if (!FTransparent) {
        C.Brush()->SetColor(Color());
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(R);
    }
    C.Brush()->SetStyle(bsClear);
    C.SetFont(Font());
    const Cardinal Format = DrawTextFormat();
    // For tlCenter and tlBottom the text height is measured first and the text rectangle moved
    // down; for example height 40 and text 13 leave 27 free, so centring moves it 13 and bottom
    // alignment 27.
    if (FLayout != tlTop) {
        TRect Calc = R;
        DrawText(&C, MeasuredCaption(Caption(), FShowAccelChar), Calc, Format | DT_CALCRECT);
        Integer Free = Height() - Calc.Bottom;
        OffsetRect(R, 0, FLayout == tlBottom ? Free : Free / 2);
    }
    if (Enabled()) {
        DrawText(&C, Caption(), R, Format);
        return;
    }
    // Disabled text is engraved: a highlight one pixel down and right, the shadow on top.
    OffsetRect(R, 1, 1);
    C.Font()->SetColor(clBtnHighlight);
    DrawText(&C, Caption(), R, Format);
    OffsetRect(R, -1, -1);
    C.Font()->SetColor(clBtnShadow);
    DrawText(&C, Caption(), R, Format);
}

void TCustomLabel::DialogKey(Word& Key, TShiftState Shift)
{
    // The same conditions as the static text's: the key is consumed only when focus is handed
    // over.
    if (FFocusControl && FShowAccelChar && Enabled() && AltOnly(Shift) && IsAccel(Key, Caption()) &&
        FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Key = 0;
    }
}

// --- TCustomEdit ---

void TCustomEdit::DeclareProperties(TClassInfo& c)
{
    // The edit's own properties and their defaults; OnChange is declared with the same member for
    // reading and writing.
    c.Declare("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
    c.Declare("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
    c.Declare("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
    c.Declare("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
    c.Declare("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
    c.Declare("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
    c.Declare("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).Default(0);
    c.Declare("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
    c.Declare("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
}

void TEdit::DeclareProperties(TClassInfo& c)
{
    // TabStop is published with default true because the constructor turns it on.
    PublishAll(c, {"Anchors", "AutoSelect", "AutoSize", "BorderStyle", "CharCase", "Color", "Ctl3D", "Enabled",
                   "Font", "HideSelection", "MaxLength", "ParentColor", "ParentFont", "ParentShowHint",
                   "PasswordChar", "PopupMenu", "ReadOnly", "ShowHint", "TabOrder", {"TabStop", true}, "Text",
                   "Visible", "OnChange", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit",
                   "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    // Default size 121 by 21; with AutoSize the height is recomputed from the font.
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetText(const String& Value)
{
    // The case conversion is applied before storing, so Text always reads back in the chosen case.
    switch (FCharCase) {
    case ecUpperCase:
        TWinControl::SetText(AnsiUpperCase(Value));
        break;
    case ecLowerCase:
        TWinControl::SetText(AnsiLowerCase(Value));
        break;
    default:
        TWinControl::SetText(Value);
        break;
    }
}

// Text set from code puts the caret at the start and clears Modified; an edit keeps what it set.
void TCustomEdit::TextChanged()
{
    TWinControl::TextChanged();
    if (!FEditing) {
        FSelection = TTextSelection{};
        FSelectionAnchor = 0;
        FModified = false;
    }
    // The text may be shorter than before, so the selection is clamped in either case.
    FSelection = ClampSelection(Text(), FSelection);
    NotifyPeer(pcSelection);
    // OnChange fires for text set from code as well as for edits.
    Change();
}

void TCustomEdit::Change()
{
    OnChange(this);
}

void TCustomEdit::EditText(const String& Value, TTextSelection NewSelection)
{
    // Selection and Modified are set and FEditing raised before SetText, so TextChanged keeps them
    // instead of resetting them.
    FSelection = NewSelection;
    FSelectionAnchor = NewSelection.Start;
    FModified = true;
    FEditing = true;
    // OnChange may free the edit (a grid's OnSetEditText freeing its form, say).
    TControlGuard Guard(*this);
    try {
        SetText(Value);
    } catch (...) {
        // If the edit was freed by a handler, none of its members may be touched before
        // rethrowing.
        if (!Guard.Gone())
            FEditing = false;
        throw;
    }
    if (Guard.Gone())
        return;
    FEditing = false;
    // The stored text can differ from Value after case conversion, so the new selection is clamped
    // to the text actually kept.
    FSelection = ClampSelection(Text(), FSelection);
    NotifyPeer(pcSelection);
}

void TCustomEdit::FontChanged()
{
    TWinControl::FontChanged();
    AdjustHeight();
}

void TCustomEdit::AdjustHeight()
{
    // Multi-line edits never auto-size; otherwise the height is the line height plus 8 with a
    // single border, 2 without. For example a 13 pixel line gives 21, the default height.
    if (!FAutoSize || IsLoading() || MultiLine())
        return;
    SetHeight(LineHeight(*Font()) + (FBorderStyle == bsSingle ? 8 : 2));
}

void TCustomEdit::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    NotifyPeer(pcBorder);
    AdjustHeight();
}

void TCustomEdit::SetCharCase(TEditCharCase Value)
{
    if (FCharCase == Value)
        return;
    FCharCase = Value;
    // Switching to upper or lower case converts the current text through SetText; switching back
    // to normal keeps the text as it is.
    if (Value != ecNormal)
        SetText(Text());
}

void TCustomEdit::SetMaxLength(Integer Value)
{
    // Negative values become 0, which LimitInsert treats as no limit.
    FMaxLength = std::max(Value, 0);
    NotifyPeer(pcState);
}

void TCustomEdit::SetPasswordChar(char Value)
{
    if (FPasswordChar == Value)
        return;
    FPasswordChar = Value;
    NotifyPeer(pcState);
    Invalidate();
}

void TCustomEdit::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    NotifyPeer(pcState);
}

// --- Selection ---

void TCustomEdit::SetSelStart(Integer Value)
{
    // Setting the start collapses the selection to a caret there and moves the anchor with it.
    FSelection = ClampSelection(Text(), TTextSelection{Value, 0});
    FSelectionAnchor = FSelection.Start;
    NotifyPeer(pcSelection);
}

void TCustomEdit::SetSelLength(Integer Value)
{
    // The start stays, the length is clamped to the text; a negative length becomes 0.
    FSelection = ClampSelection(Text(), TTextSelection{FSelection.Start, Value});
    FSelectionAnchor = FSelection.Start;
    NotifyPeer(pcSelection);
}

String TCustomEdit::SelText() const
{
    // Start and Length are byte offsets into the UTF-8 text.
    return Text().substr(FSelection.Start, FSelection.Length);
}

void TCustomEdit::SetSelText(const String& Value)
{
    // Replacement from code applies neither ReadOnly nor MaxLength; the caret lands after the
    // inserted bytes.
    EditText(ReplaceRange(Text(), FSelection, Value),
             TTextSelection{FSelection.Start + static_cast<Integer>(Value.size()), 0});
}

void TCustomEdit::SelectAll()
{
    // The length is the byte size of the text, with the anchor at 0 so Shift+arrows extend from
    // the end.
    FSelection = TTextSelection{0, static_cast<Integer>(Text().size())};
    FSelectionAnchor = 0;
    NotifyPeer(pcSelection);
}

void TCustomEdit::ClearSelection()
{
    UserReplaceSelection("");
}

// Returns false when read-only, or when the limit leaves nothing to insert and nothing is
// selected; with a selection an empty insert still deletes it.
bool TCustomEdit::UserReplaceSelection(const String& Value)
{
    if (FReadOnly)
        return false;
    const String Insert = LimitInsert(Text(), FSelection, Value, FMaxLength);
    if (Insert.empty() && FSelection.Length == 0)
        return false;
    EditText(ReplaceRange(Text(), FSelection, Insert),
             TTextSelection{FSelection.Start + static_cast<Integer>(Insert.size()), 0});
    return true;
}

// A password edit gives nothing to the clipboard.
void TCustomEdit::CopyToClipboard()
{
    if (FSelection.Length > 0 && FPasswordChar == '\0')
        Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard()
{
    // The password check also keeps the selection from being deleted when nothing would be copied.
    if (FReadOnly || FPasswordChar != '\0')
        return;
    CopyToClipboard();
    ClearSelection();
}

// A single-line edit takes the clipboard's text up to its first line break.
void TCustomEdit::PasteFromClipboard()
{
    // Only text on the clipboard is pasted; anything else leaves the edit unchanged.
    if (!Clipboard()->HasFormat(CF_TEXT))
        return;
    String Pasted = Clipboard()->AsText();
    UserReplaceSelection(MultiLine() ? Pasted : FirstLine(Pasted));
}

// The native control already changed the text; the current selection is kept and clamped to it.
void TCustomEdit::UserChangedText(const String& Value)
{
    EditText(Value, FSelection);
}

void TCustomEdit::UserChangedSelection(Integer Start, Integer Length)
{
    // The selection is stored and clamped without calling NotifyPeer.
    FSelection = ClampSelection(Text(), TTextSelection{Start, Length});
    FSelectionAnchor = FSelection.Start;
}

// --- Keyboard and mouse ---

void TCustomEdit::DoEnter()
{
    // Single-line edits select their whole text when entered with AutoSelect on; memos keep their
    // caret.
    if (FAutoSelect && !MultiLine())
        SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::KeyDown(Word& Key, TShiftState Shift)
{
    // The base call runs OnKeyDown first; a handler setting Key to 0 falls to the default case and
    // nothing more happens.
    TWinControl::KeyDown(Key, Shift);
    const bool ShiftDown = Shift.Contains(ssShift);
    const bool CtrlDown = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        MoveCaret(Key, ShiftDown);
        break;
    // Shift+Delete cuts, Delete removes the character after the caret; Ctrl+Insert copies and
    // Shift+Insert pastes.
    case VK_DELETE:
        if (ShiftDown)
            CutToClipboard();
        else
            DeleteAtCaret(true);
        break;
    case VK_INSERT:
        if (CtrlDown)
            CopyToClipboard();
        else if (ShiftDown)
            PasteFromClipboard();
        break;
    default:
        break;
    }
}

void TCustomEdit::KeyPress(char& Key)
{
    // OnKeyPress runs first and can swallow the key by setting it to 0.
    TWinControl::KeyPress(Key);
    if (Key != '\0')
        ActOnTypedKey(Key);
}

void TCustomEdit::ActOnTypedKey(char Key)
{
    // Ctrl+C, Ctrl+V and Ctrl+X arrive as control characters 3, 22 and 24; other control
    // characters are dropped by IsPrintable.
    switch (Key) {
    case '\0':
        return;
    case '\b':
        DeleteAtCaret(false);
        return;
    case '\x03': // Ctrl+C
        CopyToClipboard();
        return;
    case '\x16': // Ctrl+V
        PasteFromClipboard();
        return;
    case '\x18': // Ctrl+X
        CutToClipboard();
        return;
    default:
        if (IsPrintable(Key))
            UserReplaceSelection(String(1, Key));
        return;
    }
}

void TCustomEdit::TypeText(const String& Text)
{
    UserReplaceSelection(Text);
}

bool TCustomEdit::WantsKey(Word Key, TShiftState) const
{
    // Only the caret keys are claimed as the edit's own.
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_HOME || Key == VK_END;
}

void TCustomEdit::DeleteAtCaret(bool Forward)
{
    if (FReadOnly)
        return;
    // A selection is deleted as a whole, whichever direction was asked for.
    if (FSelection.Length > 0) {
        UserReplaceSelection("");
        return;
    }
    const String& Current = Text();
    // Otherwise one character goes, or a whole CR LF pair: with "ab" followed by CR LF and the
    // caret at 4, Backspace removes bytes 2 to 4.
    Integer From = Forward ? FSelection.Start : PrevCharPos(Current, FSelection.Start);
    Integer To = Forward ? NextCharPos(Current, FSelection.Start) : FSelection.Start;
    // Backspace at the start or Delete at the end removes nothing and fires no change.
    if (From == To)
        return;
    EditText(ReplaceRange(Current, TTextSelection{From, To - From}, ""), TTextSelection{From, 0});
}

void TCustomEdit::PlaceCaret(Integer Position, bool Extend)
{
    Position = SnapToChar(Text(), Position);
    // Without Extend the anchor moves to the caret and the selection collapses there.
    if (!Extend)
        FSelectionAnchor = Position;
    // The selection spans from the anchor to the caret in either order; for example anchor 5 and
    // caret 2 give start 2, length 3, with the anchor still 5.
    Integer From = std::min(FSelectionAnchor, Position);
    Integer To = std::max(FSelectionAnchor, Position);
    Integer Anchor = FSelectionAnchor;
    FSelection = TTextSelection{From, To - From};
    FSelectionAnchor = Anchor;
    NotifyPeer(pcSelection);
}

void TCustomEdit::MoveCaret(Word Key, bool Extend)
{
    const String& Current = Text();
    const Integer SelEnd = FSelection.Start + FSelection.Length;
    // The end of the selection that is not the anchor is where the caret is.
    Integer Caret = FSelectionAnchor == FSelection.Start ? SelEnd : FSelection.Start;
    switch (Key) {
    case VK_LEFT:
        // Left without Shift on a selection jumps to its start instead of moving one character;
        // Right likewise goes to its end.
        Caret = !Extend && FSelection.Length > 0 ? FSelection.Start : PrevCharPos(Current, Caret);
        break;
    case VK_RIGHT:
        Caret = !Extend && FSelection.Length > 0 ? SelEnd : NextCharPos(Current, Caret);
        break;
    case VK_HOME:
        if (MultiLine()) {
            // Home in a memo searches back from the byte before the caret for a line break; for
            // example with "ab", CR LF, "cd" and the caret at 5 the break is found at 3, so the
            // caret goes to 4.
            auto Break = Caret > 0 ? Current.find_last_of("\r\n", Caret - 1) : String::npos;
            Caret = Break == String::npos ? 0 : static_cast<Integer>(Break) + 1;
        } else
            Caret = 0;
        break;
    case VK_END:
        if (MultiLine()) {
            // End in a memo stops at the next line break at or after the caret, or at the end of
            // the text.
            auto Break = Current.find_first_of("\r\n", Caret);
            Caret = Break == String::npos ? static_cast<Integer>(Current.size()) : static_cast<Integer>(Break);
        } else
            Caret = static_cast<Integer>(Current.size());
        break;
    default:
        return;
    }
    PlaceCaret(Caret, Extend);
}

Integer TCustomEdit::CaretPosAt(Integer X) const
{
    // The text starts two pixels inside the border.
    const Integer TextX = X - 2;
    const String& Current = Text();
    Integer Position = 0;
    Integer PreviousWidth = 0;
    while (Position < static_cast<Integer>(Current.size())) {
        Integer Next = NextCharPos(Current, Position);
        Integer Width = Backend().TextExtent(Current.substr(0, Next), *Font()).cx;
        if (Width >= TextX)
            return TextX - PreviousWidth < Width - TextX ? Position : Next;
        PreviousWidth = Width;
        Position = Next;
    }
    // A click beyond the text places the caret at the end.
    return Position;
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // Only left presses that are not double clicks in single-line edits move the caret; Shift
    // extends the selection.
    if (Button == mbLeft && !MultiLine() && !Shift.Contains(ssDouble))
        PlaceCaret(CaretPosAt(X), Shift.Contains(ssShift));
    TWinControl::MouseDown(Button, Shift, X, Y);
}

// --- TCustomMemo and its lines ---

// The memo's text seen as lines. The text is the truth: every change of the lines is an edit of
// the text, placed where the native memo places it (a line added at the end goes after a line
// break, and a line added to an empty memo is followed by one).
class TMemoStrings : public TStrings {
    VCL_CLASS(TMemoStrings, TStrings)
public:
    // The memo owns this list, so the FMemo reference is valid for the list's whole life.
    explicit TMemoStrings(TCustomMemo& Memo) : FMemo(Memo) {}

    void Insert(Integer Index, const String& S) override
    {
        if (Index < 0 || Index > GetCount())
            RaiseIndexError(Index);
        const auto& Lines = Spans();
        String Current = FMemo.Text();
        // Inserting before an existing line puts S and a line break at that line's start; with "a"
        // followed by a line break, inserting at 1 uses the empty last span, giving "a", break,
        // "b", break.
        if (Index < static_cast<Integer>(Lines.size()))
            Current.insert(Lines[Index].Start, S + "\r\n");
        else
            Current += "\r\n" + S;
        // Every change goes through the memo's SetText, so case conversion applies and TextChanged
        // discards the cached spans.
        FMemo.SetText(Current);
    }
    void Put(Integer Index, const String& S) override
    {
        Check(Index);
        // Only the characters of the line are replaced; its line break stays.
        const TSpan Line = Spans()[Index];
        FMemo.SetText(ReplaceRange(FMemo.Text(), TTextSelection{Line.Start, Line.Length}, S));
    }
    void Delete(Integer Index) override
    {
        Check(Index);
        const auto& Lines = Spans();
        const TSpan Line = Lines[Index];
        // The line is removed with its line break up to the next line's start; the last line loses
        // only its text, so deleting "b" from "a", CR LF, "b" leaves "a" and the break.
        Integer End = Index + 1 < static_cast<Integer>(Lines.size()) ? Lines[Index + 1].Start : Line.Start + Line.Length;
        FMemo.SetText(ReplaceRange(FMemo.Text(), TTextSelection{Line.Start, End - Line.Start}, ""));
    }
    void Clear() override { FMemo.SetText(""); }
    String Text() const override { return FMemo.Text(); }
    // Line breaks become CR LF.
    void SetText(const String& Value) override
    {
        String Normalized;
        Normalized.reserve(Value.size());
        for (std::size_t I = 0; I < Value.size(); ++I) {
            // A lone CR, a lone LF and a CR LF pair each become one CR LF; LF followed by CR
            // counts as two breaks.
            if (Value[I] == '\r' || Value[I] == '\n') {
                Normalized += "\r\n";
                if (Value[I] == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n')
                    ++I;
            } else
                Normalized += Value[I];
        }
        FMemo.SetText(Normalized);
    }
    // The memo's text changed: the lines are read again.
    void TextChanged()
    {
        // The cache is marked stale before the stamp moves, so anything reacting to the stamp
        // reads the new lines.
        FSpansValid = false;
        IncrementChangeStamp();
    }

protected:
    String Get(Integer Index) const override
    {
        Check(Index);
        const TSpan Line = Spans()[Index];
        return FMemo.Text().substr(Line.Start, Line.Length);
    }
    // A line break at the end starts no line of its own.
    Integer GetCount() const override
    {
        // Spans always holds at least one entry, so back() is valid even for empty text.
        const auto& Lines = Spans();
        Integer Count = static_cast<Integer>(Lines.size());
        // An empty last span is a trailing break, not a line: empty text gives 0 lines, "a" plus
        // CR LF gives 1.
        return Lines.back().Length == 0 ? Count - 1 : Count;
    }
    void ReplaceLines(const std::vector<String>& Lines) override
    {
        String Joined;
        // Every line, the last included, is followed by CR LF.
        for (const String& Line : Lines)
            Joined += Line + "\r\n";
        FMemo.SetText(Joined);
    }

private:
    struct TSpan {
        Integer Start = 0;
        Integer Length = 0;
    };
    void Check(Integer Index) const
    {
        if (Index < 0 || Index >= GetCount())
            RaiseIndexError(Index);
    }
    // Every line of the text, the empty one after a final line break included (at least one).
    const std::vector<TSpan>& Spans() const
    {
        // The spans are parsed once per text and reused until TextChanged clears the flag.
        if (FSpansValid)
            return FSpans;
        FSpans.clear();
        const String& Text = FMemo.Text();
        Integer Start = 0;
        const Integer Size = static_cast<Integer>(Text.size());
        for (Integer I = 0; I < Size; ++I) {
            if (Text[I] != '\r' && Text[I] != '\n')
                continue;
            FSpans.push_back(TSpan{Start, I - Start});
            if (Text[I] == '\r' && I + 1 < Size && Text[I + 1] == '\n')
                ++I;
            // Start moves past the break, past both bytes of a CR LF pair.
            Start = I + 1;
        }
        FSpans.push_back(TSpan{Start, Size - Start});
        FSpansValid = true;
        return FSpans;
    }

    TCustomMemo& FMemo;
    // Mutable because the cache is filled from the const Spans.
    mutable std::vector<TSpan> FSpans;
    mutable bool FSpansValid = false;
};

VCL_IMPLEMENT_CLASS(TMemoStrings);
void TMemoStrings::DeclareProperties(TClassInfo&) {}

void TCustomMemo::DeclareProperties(TClassInfo& c)
{
    // The memo's own properties; Lines is read and written through the TStrings view.
    c.Declare("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
    c.Declare("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
    c.Declare("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone);
    c.Declare("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true);
    c.Declare("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
    c.Declare("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
}

void TMemo::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Alignment", "Anchors", "BorderStyle", "Color", "Ctl3D", "Enabled", "Font",
                   "HideSelection", "Lines", "MaxLength", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu",
                   "ReadOnly", "ScrollBars", "ShowHint", "TabOrder", {"TabStop", true}, "Visible", "WantReturns",
                   "WantTabs", "WordWrap", "OnChange", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver",
                   "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                   "OnMouseUp"});
}

// FLines exists before the constructor body runs, so any TextChanged reaching the memo finds it.
TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TMemoStrings(*this))
{
    // AutoSize is turned off, then the memo gets its default 185 by 89 size at its current
    // position.
    SetAutoSize(false);
    SetBounds(Left(), Top(), 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::Lines() const
{
    return FLines.get();
}

void TCustomMemo::SetLines(TStrings* Value)
{
    // Assign copies the given lines into the memo's text; the memo keeps its own list object.
    FLines->Assign(Value);
}

void TCustomMemo::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    NotifyPeer(pcState);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value)
        return;
    FScrollBars = Value;
    NotifyPeer(pcScroll);
}

void TCustomMemo::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    NotifyPeer(pcState);
}

void TCustomMemo::TextChanged()
{
    // The lines are marked stale before the base class fires OnChange, so a handler reading Lines
    // sees the new text.
    FLines->TextChanged();
    TCustomEdit::TextChanged();
}

// OnKeyPress sees every key once. Return and Tab that the memo does not want reach OnKeyPress
// but not the text; a key that the handler turns into Return or Tab goes in only when the memo
// wants that one.
void TCustomMemo::KeyPress(char& Key)
{
    // Whether the key is wanted is judged before the handler runs, from the key as it arrived.
    const bool Unwanted = (Key == '\r' && !FWantReturns) || (Key == '\t' && !FWantTabs);
    TWinControl::KeyPress(Key);
    if (!Unwanted && Key != '\0')
        ActOnTypedKey(Key);
}

void TCustomMemo::ActOnTypedKey(char Key)
{
    if (Key == '\r') {
        // Return inserts a CR LF pair, the memo's line break.
        if (FWantReturns)
            UserReplaceSelection("\r\n");
    } else if (Key == '\t') {
        if (FWantTabs)
            UserReplaceSelection("\t");
    } else {
        TCustomEdit::ActOnTypedKey(Key);
    }
}

bool TCustomMemo::WantsKey(Word Key, TShiftState Shift) const
{
    if (Key == VK_RETURN)
        return FWantReturns;
    // Ctrl+Tab is not claimed even when the memo wants tabs.
    if (Key == VK_TAB)
        return FWantTabs && !Shift.Contains(ssCtrl);
    // Up, Down, Page Up and Page Down are claimed as well as the single-line caret keys.
    return Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || TCustomEdit::WantsKey(Key, Shift);
}

// --- Buttons ---

void TButtonControl::DeclareProperties(TClassInfo&) {}

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TButton::DeclareProperties(TClassInfo& c)
{
    c.Declare("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    c.Declare("Default", &TButton::Default, &TButton::SetDefault).Default(false);
    c.Declare("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
    // Cancel, Default and ModalResult are declared on the button itself, then published with the
    // inherited properties.
    PublishAll(c, {"Action", "Anchors", "Cancel", "Caption", "Default", "Enabled", "Font", "ModalResult", "ParentFont",
                   "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", {"TabStop", true}, "Visible", "OnClick",
                   "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                   "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    // Default size 75 by 25.
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool Value)
{
    if (FDefault == Value)
        return;
    FDefault = Value;
    NotifyPeer(pcState);
}

void TButton::Click()
{
    // The modal result goes to the parent form before the base Click runs, so OnClick sees it
    // already set.
    if (TCustomForm* Form = GetParentForm())
        Form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::DialogKey(Word& Key, TShiftState Shift)
{
    // Return answers a Default button and Escape a Cancel one only with no shift keys down; Alt
    // with the caption's accelerator answers any button.
    const bool Answers = (Shift.Empty() && ((Key == VK_RETURN && FDefault) || (Key == VK_ESCAPE && FCancel))) ||
                         (AltOnly(Shift) && IsAccel(Key, Caption()));
    // A button that cannot be focused does not answer, and the key is not consumed.
    if (Answers && CanFocus()) {
        Key = 0;
        Click();
    }
}

void TButton::KeyDown(Word& Key, TShiftState Shift)
{
    TButtonControl::KeyDown(Key, Shift);
    // Return or Space with no shift keys clicks the focused button and is consumed.
    if ((Key == VK_RETURN || Key == VK_SPACE) && Shift.Empty()) {
        Key = 0;
        Click();
    }
}

// --- Check boxes ---

void TCustomCheckBox::DeclareProperties(TClassInfo& c)
{
    // Alignment defaults to right, as the constructor leaves it.
    c.Declare("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).Default(taRightJustify);
    c.Declare("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(false);
    // Written beside State when True, as the designer writes a checked box; State alone tells a
    // grayed one.
    c.Declare("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked)
        .Default(false)
        .Stored(&TCustomCheckBox::IsCheckedStored);
    c.Declare("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Default(cbUnchecked);
}

void TCheckBox::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Action", "Alignment", "AllowGrayed", "Anchors", "Caption", "Checked", "Color", "Ctl3D", "Enabled", "Font",
                   {"ParentColor", true}, "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "State",
                   "TabOrder", {"TabStop", true}, "Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEnter",
                   "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner)
{
    // Default size 97 by 17, a tab stop, with the parent's colour.
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    SetParentColor(true);
}

void TCustomCheckBox::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    NotifyPeer(pcState);
}

void TCustomCheckBox::SetState(TCheckBoxState Value)
{
    if (FState == Value)
        return;
    // Setting a new state notifies the peer and repaints; OnClick is raised only outside loading,
    // for changes from code too.
    FState = Value;
    NotifyPeer(pcState);
    Invalidate();
    if (!IsLoading())
        FireClick();
}

void TCustomCheckBox::Toggle()
{
    // The cycle is unchecked, grayed (with AllowGrayed), checked, unchecked; without AllowGrayed
    // it is unchecked, checked.
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCustomCheckBox::Click()
{
    // A click only toggles; the OnClick event is raised by SetState after the change.
    Toggle();
}

void TCustomCheckBox::KeyPress(char& Key)
{
    TButtonControl::KeyPress(Key);
    // Space toggles the box and is consumed.
    if (Key == ' ') {
        Key = 0;
        Click();
    }
}

void TCustomCheckBox::DialogKey(Word& Key, TShiftState Shift)
{
    if (AltOnly(Shift) && IsAccel(Key, Caption()) && CanFocus()) {
        Key = 0;
        // Focus moves to the box first and it toggles only if the focus really arrived there.
        SetFocus();
        if (Focused())
            Toggle();
    }
}

// --- Radio buttons ---

void TRadioButton::DeclareProperties(TClassInfo& c)
{
    c.Declare("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).Default(taRightJustify);
    c.Declare("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
    PublishAll(c, {"Action", "Alignment", "Anchors", "Caption", "Checked", "Color", "Ctl3D", "Enabled", "Font",
                   {"ParentColor", true}, "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
                   "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit",
                   "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    // Default size 113 by 17 with the parent's colour; not a tab stop until checked.
    SetBounds(0, 0, 113, 17);
    SetParentColor(true);
}

void TRadioButton::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    NotifyPeer(pcState);
}

void TRadioButton::SetChecked(bool Value)
{
    if (FChecked == Value)
        return;
    FChecked = Value;
    // Only the checked button is a tab stop, so Tab enters a group at its checked button.
    SetTabStop(Value);
    NotifyPeer(pcState);
    Invalidate();
    if (!Value)
        return;
    // Every other radio button with the same parent is unchecked, so the parent is the group;
    // those calls return early once their state is false.
    if (TWinControl* Siblings = Parent())
        for (Integer I = 0; I < Siblings->ControlCount(); ++I)
            if (auto* Other = dynamic_cast<TRadioButton*>(Siblings->Controls(I)); Other && Other != this)
                Other->SetChecked(false);
    // OnClick is raised only when a button becomes checked and not while loading.
    if (!IsLoading())
        FireClick();
}

void TRadioButton::Click()
{
    // Clicking a checked button changes nothing and raises no event.
    SetChecked(true);
}

void TRadioButton::KeyPress(char& Key)
{
    TButtonControl::KeyPress(Key);
    // Space checks the button and is consumed.
    if (Key == ' ') {
        Key = 0;
        Click();
    }
}

void TRadioButton::DialogKey(Word& Key, TShiftState Shift)
{
    if (AltOnly(Shift) && IsAccel(Key, Caption()) && CanFocus()) {
        Key = 0;
        SetFocus();
        // The button is checked only if the focus really arrived there.
        if (Focused())
            SetChecked(true);
    }
}

// --- Group boxes ---

void TCustomGroupBox::DeclareProperties(TClassInfo&) {}

void TGroupBox::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Anchors", "Caption", "Color", "Ctl3D", "Enabled", "Font", {"ParentColor", true},
                   "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
                   "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnMouseDown",
                   "OnMouseMove", "OnMouseUp"});
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Default size 185 by 105 with the parent's colour.
    SetBounds(0, 0, 185, 105);
    SetParentColor(true);
}

void TCustomGroupBox::AlignControls(TControl* AControl, TRect& Rect)
{
    // Children are laid out below a caption-high band and inside the frame: for example a 13 pixel
    // caption and Ctl3D give a top of 13 + 2 = 15 and 2 pixels on every other side.
    Rect.Top += Backend().TextExtent("0", *Font()).cy;
    Integer Frame = Ctl3D() ? 2 : 1;
    InflateRect(Rect, -Frame, -Frame);
    TCustomControl::AlignControls(AControl, Rect);
}

void TCustomGroupBox::FontChanged()
{
    TCustomControl::FontChanged();
    // The caption's height changed, so the children are laid out again.
    Realign();
}

// A frame from the middle of the caption's line down, the caption on it 8 pixels in.
void TCustomGroupBox::Paint()
{
    TCanvas& C = *Canvas();
    C.SetFont(Font());
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Color());
    C.FillRect(ClientRect());
    const Integer H = C.TextHeight("0");
    // The frame starts just above half the caption height, so the caption sits across its top
    // edge.
    TRect R = Rect(0, H / 2 - 1, Width(), Height());
    // With Ctl3D a highlight frame one pixel down and right is drawn first, then the shadow frame
    // over it at the original place.
    if (Ctl3D()) {
        ++R.Left;
        ++R.Top;
        C.Brush()->SetColor(clBtnHighlight);
        C.FrameRect(R);
        OffsetRect(R, -1, -1);
        C.Brush()->SetColor(clBtnShadow);
    } else
        C.Brush()->SetColor(clWindowFrame);
    C.FrameRect(R);
    if (Caption().empty())
        return;
    // A zero-width rectangle 8 pixels in; DT_CALCRECT widens it to the caption's size.
    TRect TextRect = Rect(8, 0, 0, H);
    DrawText(&C, Caption(), TextRect, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The caption is drawn on a solid brush of the control colour, which blanks the frame line
    // behind it.
    C.Brush()->SetColor(Color());
    DrawText(&C, Caption(), TextRect, DT_LEFT | DT_SINGLELINE);
}

// --- List boxes ---

void TCustomListBox::DeclareProperties(TClassInfo& c)
{
    // The list box's own properties; OnDrawItem and OnMeasureItem are read and written through the
    // same member.
    c.Declare("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle).Default(bsSingle);
    c.Declare("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns).Default(0);
    c.Declare("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect).Default(true);
    c.Declare("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight).Default(false);
    c.Declare("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(16);
    c.Declare("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
    c.Declare("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(false);
    c.Declare("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
    c.Declare("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard);
    c.Declare("OnDrawItem", &TCustomListBox::OnDrawItem, &TCustomListBox::OnDrawItem);
    c.Declare("OnMeasureItem", &TCustomListBox::OnMeasureItem, &TCustomListBox::OnMeasureItem);
}

void TListBox::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Anchors", "BorderStyle", "Color", "Columns", "Ctl3D", "Enabled", "ExtendedSelect",
                   "Font", "IntegralHeight", "ItemHeight", "Items", "MultiSelect", "ParentColor", "ParentFont",
                   "ParentShowHint", "PopupMenu", "ShowHint", "Sorted", "Style", "TabOrder", {"TabStop", true},
                   "Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnDrawItem", "OnEnter", "OnExit",
                   "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMeasureItem", "OnMouseDown", "OnMouseMove",
                   "OnMouseUp"});
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(new TControlItems(*this)), FCanvas(new TCanvas)
{
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    // White-on-window colours and tab stop by default, size 121 by 97.
    SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() = default;

TStrings* TCustomListBox::Items() const
{
    return FItems.get();
}

void TCustomListBox::SetItems(TStrings* Value)
{
    FItems->Assign(Value);
}

Integer TCustomListBox::Count() const
{
    return FItems->Count();
}

void TCustomListBox::Clear()
{
    FItems->Clear();
}

// --- Selection ---

// Without MultiSelect ItemIndex is the selection (a value out of range selects nothing); with it,
// the focused item, whose selection does not change.
void TCustomListBox::SetItemIndex(Integer Value)
{
    if (Value < -1 || Value >= Count())
        Value = -1;
    if (FItemIndex == Value)
        return;
    FItemIndex = Value;
    // The anchor follows only real items; clearing the index keeps the old anchor for Shift+click.
    if (Value >= 0)
        FAnchorIndex = Value;
    MakeVisible(Value);
    SelectionChanged();
}

bool TCustomListBox::Selected(Integer Index) const
{
    // Both accessors raise for an index outside the list.
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    // FSelected is kept only while MultiSelect is on; otherwise the single item at ItemIndex is
    // the selection.
    return FMultiSelect ? FSelected[Index] : Index == FItemIndex;
}

void TCustomListBox::SetSelected(Integer Index, bool Value)
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    // Without MultiSelect, deselecting an item clears ItemIndex only when that item was the
    // selected one.
    if (!FMultiSelect) {
        if (Value)
            SetItemIndex(Index);
        else if (FItemIndex == Index)
            SetItemIndex(-1);
        return;
    }
    if (FSelected[Index] == Value)
        return;
    FSelected[Index] = Value;
    SelectionChanged();
}

Integer TCustomListBox::SelCount() const
{
    // Returns -1 without MultiSelect, as the single selection has no count.
    if (!FMultiSelect)
        return -1;
    return static_cast<Integer>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TCustomListBox::ClearSelection()
{
    if (!FMultiSelect) {
        SetItemIndex(-1);
        return;
    }
    std::fill(FSelected.begin(), FSelected.end(), false);
    SelectionChanged();
}

void TCustomListBox::SelectAll()
{
    if (!FMultiSelect)
        return;
    std::fill(FSelected.begin(), FSelected.end(), true);
    SelectionChanged();
}

void TCustomListBox::SelectionChanged()
{
    NotifyPeer(pcSelection);
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    if (FMultiSelect == Value)
        return;
    FMultiSelect = Value;
    // The flags are rebuilt at each switch, since ItemInserted and the others keep them only in
    // multi-select mode; turning it on selects the focused item.
    FSelected.assign(Count(), false);
    if (Value && FItemIndex >= 0)
        FSelected[FItemIndex] = true;
    NotifyPeer(pcState);
    SelectionChanged();
}

void TCustomListBox::SelectRange(Integer From, Integer To)
{
    // Marks From to To inclusive, in either order, clipped to the list; it never unselects
    // anything.
    if (From > To)
        std::swap(From, To);
    for (Integer I = std::max(From, 0); I <= To && I < Count(); ++I)
        FSelected[I] = true;
}

void TCustomListBox::ClickItem(Integer Index, TShiftState Shift)
{
    if (Index < 0 || Index >= Count())
        return;
    if (!FMultiSelect) {
        // Without MultiSelect the clicked item simply becomes the selection.
        FItemIndex = Index;
    } else if (!FExtendedSelect) {
        // Multi-select without ExtendedSelect toggles each clicked item.
        FSelected[Index] = !FSelected[Index];
        FItemIndex = Index;
    } else if (Shift.Contains(ssShift) && FAnchorIndex >= 0) {
        // Shift+click selects from the anchor to the item, keeping the anchor; with Ctrl too the
        // range is added to what is already selected. For example anchor 2 and Shift+click on 5
        // select 2 to 5.
        if (!Shift.Contains(ssCtrl))
            std::fill(FSelected.begin(), FSelected.end(), false);
        SelectRange(FAnchorIndex, Index);
        FItemIndex = Index;
    } else if (Shift.Contains(ssCtrl)) {
        // Ctrl+click toggles the item and makes it the new anchor.
        FSelected[Index] = !FSelected[Index];
        FItemIndex = FAnchorIndex = Index;
    } else {
        // A plain click selects only this item.
        std::fill(FSelected.begin(), FSelected.end(), false);
        FSelected[Index] = true;
        FItemIndex = FAnchorIndex = Index;
    }
    if (!FMultiSelect)
        FAnchorIndex = Index;
    MakeVisible(Index);
    SelectionChanged();
    // The base Click is called directly so this class's Click, which swallows one click after a
    // mouse press, does not drop it.
    TWinControl::Click();
}

void TCustomListBox::UserSelected(Integer Index)
{
    ClickItem(Index, TShiftState{});
}

void TCustomListBox::UserChangedSelection(const std::vector<Integer>& SelectedItems, Integer FocusedItem)
{
    const Integer N = Count();
    if (FMultiSelect) {
        std::fill(FSelected.begin(), FSelected.end(), false);
        // Indices outside the list are ignored; without MultiSelect only the first reported index
        // counts.
        for (Integer I : SelectedItems)
            if (I >= 0 && I < N)
                FSelected[I] = true;
        FItemIndex = FocusedItem >= 0 && FocusedItem < N ? FocusedItem : -1;
    } else {
        Integer First = SelectedItems.empty() ? -1 : SelectedItems.front();
        FItemIndex = First >= 0 && First < N ? First : -1;
    }
    SelectionChanged();
    // The base Click is called directly so OnClick fires even while a mouse press has
    // FClickHandled set.
    TWinControl::Click();
}

void TCustomListBox::SetTopIndex(Integer Value)
{
    // The top index stays in 0 to Count minus 1; an empty list gives 0.
    Value = std::clamp(Value, 0, std::max(Count() - 1, 0));
    if (FTopIndex == Value)
        return;
    FTopIndex = Value;
    NotifyPeer(pcScroll);
    Invalidate();
}

void TCustomListBox::UserScrolled(Integer NewTopIndex)
{
    // The native list already scrolled, so the value is only stored, with no repaint or peer
    // notification.
    FTopIndex = std::clamp(NewTopIndex, 0, std::max(Count() - 1, 0));
}

void TCustomListBox::UserScrolledHorizontally(Integer NewScrollLeft)
{
    FScrollLeft = std::clamp(NewScrollLeft, 0, MaxScrollLeft());
}

Integer TCustomListBox::MaxScrollLeft() const
{
    // For example an extent of 300 and a client width of 200 allow scrolling 100 pixels; an extent
    // narrower than the client allows none.
    return std::max(FHorizontalExtent - ClientWidth(), 0);
}

void TCustomListBox::MakeVisible(Integer Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // An item above the top becomes the top.
    if (Index < FTopIndex) {
        SetTopIndex(Index);
        return;
    }
    // The lowest top from which Index still fits in the client area.
    Integer Room = ClientHeight();
    Integer Top = Index;
    // Heights are subtracted upward from Index while they fit; with a 40 pixel client and 16 pixel
    // items, Index and the one above it fit, so Top becomes Index minus 1.
    for (Integer I = Index; I >= FTopIndex; --I) {
        Integer H = 0;
        const_cast<TCustomListBox*>(this)->MeasureItem(I, H);
        Room -= H;
        if (Room < 0)
            break;
        Top = I;
    }
    // The list only scrolls down when needed; if Index already shows from the current top, nothing
    // changes.
    if (Top > FTopIndex)
        SetTopIndex(Top);
}

// --- Items ---

void TCustomListBox::ItemInserted(Integer Index)
{
    if (FMultiSelect)
        FSelected.insert(FSelected.begin() + Index, false);
    // Indices at or after the insert point move up one: selected item 3 with an insert at 1
    // becomes 4; -1 never moves.
    if (FItemIndex >= Index)
        ++FItemIndex;
    if (FAnchorIndex >= Index)
        ++FAnchorIndex;
    NotifyPeer(pcItems);
    Invalidate();
}

void TCustomListBox::ItemDeleted(Integer Index)
{
    if (FMultiSelect)
        FSelected.erase(FSelected.begin() + Index);
    // Deleting the selected or anchor item clears it; later indices move down one.
    if (FItemIndex == Index)
        FItemIndex = -1;
    else if (FItemIndex > Index)
        --FItemIndex;
    if (FAnchorIndex == Index)
        FAnchorIndex = -1;
    else if (FAnchorIndex > Index)
        --FAnchorIndex;
    // The top index is clamped so it never points past the shortened list.
    FTopIndex = std::clamp(FTopIndex, 0, std::max(Count() - 1, 0));
    NotifyPeer(pcItems);
    Invalidate();
}

void TCustomListBox::ItemChanged(Integer)
{
    NotifyPeer(pcItems);
    Invalidate();
}

void TCustomListBox::ItemsCleared()
{
    FSelected.clear();
    // Clearing resets selection, anchor and scroll position.
    FItemIndex = FAnchorIndex = -1;
    FTopIndex = 0;
    NotifyPeer(pcItems);
    Invalidate();
}

void TCustomListBox::ItemsReordered(const std::vector<Integer>& NewOrder)
{
    // NewOrder[i] is the old index of the item now at i.
    const Integer N = static_cast<Integer>(NewOrder.size());
    auto NewPlace = [&](Integer Old) {
        if (Old < 0)
            return Old;
        // An old index is found by a linear search; for example with order 1, 2, 0 the item
        // formerly at 0 is now at 2. -1 stays -1.
        return static_cast<Integer>(std::find(NewOrder.begin(), NewOrder.end(), Old) - NewOrder.begin());
    };
    if (FMultiSelect) {
        std::vector<bool> Selected(N);
        // Each new slot takes the flag of the item that moved into it.
        for (Integer I = 0; I < N; ++I)
            Selected[I] = FSelected[NewOrder[I]];
        FSelected = std::move(Selected);
    }
    FItemIndex = NewPlace(FItemIndex);
    FAnchorIndex = NewPlace(FAnchorIndex);
    NotifyPeer(pcItems);
    Invalidate();
}

// Sorting keeps the selection on the same items.
void TCustomListBox::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    FSorted = Value;
    // Turning Sorted on sorts the current items once; turning it off leaves the order as it is.
    if (Value)
        FItems->Sort();
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    NotifyPeer(pcState);
    Invalidate();
}

Integer TCustomListBox::ItemHeight() const
{
    // The stored height applies only when OwnerDraw() is true; otherwise items are one font line
    // high.
    return OwnerDraw() ? FItemHeight : LineHeight(*Font());
}

void TCustomListBox::SetItemHeight(Integer Value)
{
    // Zero and negative heights are ignored.
    if (Value <= 0 || FItemHeight == Value)
        return;
    FItemHeight = Value;
    NotifyPeer(pcItems);
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    NotifyPeer(pcBorder);
}

void TCustomListBox::SetColumns(Integer Value)
{
    // Negative column counts become 0.
    Value = std::max(Value, 0);
    if (FColumns == Value)
        return;
    FColumns = Value;
    NotifyPeer(pcState);
}

Integer TCustomListBox::FindStringExact(const String& S, Integer StartAfter) const
{
    return FItems->FindExact(S, StartAfter);
}

LRESULT TCustomListBox::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam)
{
    // LParam carries a string pointer, null searching for the empty string; WParam is read as a
    // signed start index so -1 searches from the first item.
    if (Msg == LB_FINDSTRINGEXACT) {
        const char* S = reinterpret_cast<const char*>(LParam);
        return FindStringExact(S ? S : "", static_cast<Integer>(static_cast<std::intptr_t>(WParam)));
    }
    if (Msg == LB_GETHORIZONTALEXTENT)
        return FHorizontalExtent;
    if (Msg == LB_SETHORIZONTALEXTENT) {
        // The extent is capped at 0x7FFF, and the horizontal scroll is re-clamped so it does not
        // exceed the new maximum.
        FHorizontalExtent = static_cast<Integer>(std::min<WPARAM>(WParam, 0x7FFF));
        FScrollLeft = std::min(FScrollLeft, MaxScrollLeft());
        NotifyPeer(pcScroll);
        Invalidate();
        return 0;
    }
    return TWinControl::Perform(Msg, WParam, LParam);
}

// --- Geometry and painting ---

void TCustomListBox::MeasureItem(Integer Index, Integer& Height)
{
    Height = ItemHeight();
    // Only the variable-height owner-draw style asks OnMeasureItem, which starts from ItemHeight
    // and may change it.
    if (FStyle == lbOwnerDrawVariable && OnMeasureItem)
        OnMeasureItem(this, Index, Height);
}

TRect TCustomListBox::ItemRect(Integer Index) const
{
    const Integer N = Count();
    // Index may equal Count, giving the empty slot after the last item; anything beyond gives an
    // empty rectangle.
    if (Index < 0 || Index > N)
        return TRect{};
    auto* Self = const_cast<TCustomListBox*>(this);
    Integer Top = 0;
    // Top is measured from the top index: with TopIndex 2 and 16 pixel items, item 4 starts at 32
    // and item 0 at -32.
    for (Integer I = FTopIndex; I < Index; ++I) {
        Integer H = 0;
        Self->MeasureItem(I, H);
        Top += H;
    }
    for (Integer I = Index; I < FTopIndex; ++I) {
        Integer H = 0;
        Self->MeasureItem(I, H);
        Top -= H;
    }
    Integer Height = 0;
    if (Index < N)
        Self->MeasureItem(Index, Height);
    else
        Height = ItemHeight();
    // Scrolled sideways, an item spans the whole extent, shifted left.
    return Rect(-FScrollLeft, Top, std::max(ClientWidth(), FHorizontalExtent) - FScrollLeft, Top + Height);
}

Integer TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const
{
    const Integer N = Count();
    if (!ClientRect().Contains(Pos))
        return Existing ? -1 : N;
    auto* Self = const_cast<TCustomListBox*>(this);
    Integer Top = 0;
    // Only items starting inside the client height are checked.
    for (Integer I = FTopIndex; I < N && Top < ClientHeight(); ++I) {
        Integer H = 0;
        Self->MeasureItem(I, H);
        if (Pos.Y >= Top && Pos.Y < Top + H)
            return I;
        Top += H;
    }
    return Existing ? -1 : N;
}

void TCustomListBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State)
{
    PaintItem(*this, *FCanvas, Index, Rect, State, OwnerDraw(), [&] { DrawItemDefault(Index, Rect); });
}

void TCustomListBox::DrawItemDefault(Integer Index, const TRect& Rect)
{
    // The brush set by PaintItem fills the item; the text sits 2 pixels in from the left.
    FCanvas->FillRect(Rect);
    if (Index >= 0 && Index < Count())
        FCanvas->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

void TCustomListBox::DrawItems(TCanvasDevice& Device, const TRect& ClipRect)
{
    // The canvas draws on the given device only during this call.
    TDeviceScope Scope(*FCanvas, Device, ClipRect);
    const TRect Client = ClientRect();
    Integer Bottom = 0;
    // Items are painted from the top index until one reaches the client bottom.
    for (Integer I = FTopIndex; I < Count() && Bottom < Client.Bottom; ++I) {
        TRect R = ItemRect(I);
        TOwnerDrawState State;
        if (Selected(I))
            State.Include(odSelected);
        // The focus mark goes only to the ItemIndex item and only while the list box has focus.
        if (I == FItemIndex && Focused())
            State.Include(odFocused);
        if (!Enabled())
            State.Include(odDisabled);
        DrawItem(I, R, State);
        Bottom = R.Bottom;
    }
    // The space below the last item is filled with the background colour.
    if (Bottom < Client.Bottom) {
        FCanvas->Brush()->SetColor(Color());
        FCanvas->Brush()->SetStyle(bsSolid);
        FCanvas->FillRect(Rect(Client.Left, Bottom, Client.Right, Client.Bottom));
    }
}

// --- Mouse and keyboard ---

// The press selects (as the native list does) and fires OnClick for an item; the release fires no
// second click.
void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft) {
        // Set before selecting, so the one click that follows this press reaches Click and is
        // swallowed there.
        FClickHandled = true;
        // OnClick may free the list box.
        TControlGuard Guard(*this);
        // The press of a double click does not select again.
        if (!Shift.Contains(ssDouble))
            ClickItem(ItemAtPos({X, Y}, true), Shift);
        // If a handler freed the list box, nothing more may touch it.
        if (Guard.Gone())
            return;
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft)
        FClickHandled = false;
    TWinControl::MouseUp(Button, Shift, X, Y);
}

void TCustomListBox::Click()
{
    // The flag swallows one click only, then clears itself.
    if (FClickHandled) {
        FClickHandled = false;
        return;
    }
    TWinControl::Click();
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    // A key swallowed by OnKeyDown or an empty list does nothing.
    const Integer N = Key == 0 ? 0 : Count();
    if (N == 0)
        return;
    const Integer Current = FItemIndex;
    Integer Target;
    switch (Key) {
    case VK_UP:
        // Up and Down go to item 0 when nothing is selected and stop at the ends.
        Target = Current < 0 ? 0 : std::max(Current - 1, 0);
        break;
    case VK_DOWN:
        Target = Current < 0 ? 0 : std::min(Current + 1, N - 1);
        break;
    case VK_HOME:
        Target = 0;
        break;
    case VK_END:
        Target = N - 1;
        break;
    default:
        return;
    }
    // Without MultiSelect, a key that lands on the current item does nothing; with it the click
    // still runs and can narrow the selection.
    if (Target == Current && !FMultiSelect)
        return;
    // Ctrl is removed so keys never toggle items; Shift still extends from the anchor.
    ClickItem(Target, Shift - TShiftState{ssCtrl});
}

bool TCustomListBox::WantsKey(Word Key, TShiftState) const
{
    // Page Up and Page Down are claimed too, though KeyDown leaves them unhandled.
    return Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END || Key == VK_PRIOR || Key == VK_NEXT;
}

// --- Combo boxes ---

void TCustomComboBox::DeclareProperties(TClassInfo& c)
{
    // The combo box's own properties and their defaults.
    c.Declare("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown);
    c.Declare("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8);
    c.Declare("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(16);
    c.Declare("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
    c.Declare("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
    c.Declare("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::OnChange);
    c.Declare("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::OnDrawItem);
    c.Declare("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::OnDropDown);
    c.Declare("OnMeasureItem", &TCustomComboBox::OnMeasureItem, &TCustomComboBox::OnMeasureItem);
    c.Declare("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
}

// Style comes first, so that the text read later is taken as the style asks; Items come last.
void TComboBox::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Style", "Anchors", "Color", "Ctl3D", "DropDownCount", "Enabled", "Font", "ItemHeight",
                   "MaxLength", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Sorted",
                   "TabOrder", {"TabStop", true}, "Text", "Visible", "OnChange", "OnClick", "OnDblClick",
                   "OnDragDrop", "OnDragOver", "OnDrawItem", "OnDropDown", "OnEnter", "OnExit", "OnKeyDown",
                   "OnKeyPress", "OnKeyUp", "OnMeasureItem", "Items"});
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(new TControlItems(*this)), FCanvas(new TCanvas)
{
    // Default size 145 by 21, a tab stop, window colour.
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() = default;

TStrings* TCustomComboBox::Items() const
{
    return FItems.get();
}

void TCustomComboBox::SetItems(TStrings* Value)
{
    FItems->Assign(Value);
}

Integer TCustomComboBox::Count() const
{
    return FItems->Count();
}

void TCustomComboBox::Clear()
{
    FItems->Clear();
    // The text is emptied here as well, including while loading, where ItemsCleared keeps it.
    SetTextKeepingSelection("");
}

// While a form is read the text is kept as read; Loaded matches it with the items read after it.
void TCustomComboBox::SetText(const String& Value)
{
    if (IsLoading()) {
        // While loading the items may not be read yet, so no lookup is made.
        TWinControl::SetText(Value);
        return;
    }
    if (ListOnly()) {
        // A list-only style can show only an item's text: an unmatched value selects nothing and
        // empties the text.
        Select(FindStringExact(Value));
        return;
    }
    // Editable styles keep the text as given; the index follows a case-insensitive exact match, or
    // -1.
    FItemIndex = FindStringExact(Value);
    SetTextKeepingSelection(Value);
    NotifyPeer(pcSelection);
}

void TCustomComboBox::SetTextKeepingSelection(const String& Value)
{
    TWinControl::SetText(Value);
    // The selection is kept and clamped to the new text rather than reset.
    FSelection = ClampSelection(Text(), FSelection);
}

void TCustomComboBox::Loaded()
{
    TWinControl::Loaded();
    // Running SetText again after loading matches the text read from the form with the items read
    // after it.
    SetText(Text());
}

void TCustomComboBox::Select(Integer Index)
{
    // An index outside the list becomes -1 and empties the text.
    if (Index < -1 || Index >= Count())
        Index = -1;
    FItemIndex = Index;
    SetTextKeepingSelection(Index >= 0 ? FItems->Strings(Index) : String());
    // The new text is selected whole.
    FSelection = TTextSelection{0, static_cast<Integer>(Text().size())};
    NotifyPeer(pcSelection);
}

void TCustomComboBox::SetItemIndex(Integer Value)
{
    // Setting the current index again does nothing, leaving the text as it is.
    if (Value == FItemIndex)
        return;
    Select(Value);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    NotifyPeer(pcState);
    // Switching to a list-only style re-selects the current item so the text is that item's; while
    // loading Loaded does this through SetText.
    if (ListOnly() && !IsLoading())
        Select(FItemIndex);
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (FDroppedDown == Value)
        return;
    FDroppedDown = Value;
    NotifyPeer(pcState);
    // OnDropDown is raised only when the list opens.
    if (Value)
        DropDown();
}

void TCustomComboBox::DropDown()
{
    OnDropDown(this);
}

void TCustomComboBox::Change()
{
    OnChange(this);
}

void TCustomComboBox::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    FSorted = Value;
    // Turning Sorted on sorts the items once; turning it off keeps the order.
    if (Value)
        FItems->Sort();
}

Integer TCustomComboBox::ItemHeight() const
{
    // The stored height applies only when OwnerDraw() is true; otherwise one font line.
    return OwnerDraw() ? FItemHeight : LineHeight(*Font());
}

void TCustomComboBox::SetItemHeight(Integer Value)
{
    // Zero and negative heights are ignored.
    if (Value <= 0 || FItemHeight == Value)
        return;
    FItemHeight = Value;
    NotifyPeer(pcItems);
}

void TCustomComboBox::SetSelStart(Integer Value)
{
    // The combo box keeps no anchor; setting the start collapses the selection there.
    FSelection = ClampSelection(Text(), TTextSelection{Value, 0});
    NotifyPeer(pcSelection);
}

void TCustomComboBox::SetSelLength(Integer Value)
{
    FSelection = ClampSelection(Text(), TTextSelection{FSelection.Start, Value});
    NotifyPeer(pcSelection);
}

String TCustomComboBox::SelText() const
{
    return Text().substr(FSelection.Start, FSelection.Length);
}

void TCustomComboBox::SelectAll()
{
    FSelection = TTextSelection{0, static_cast<Integer>(Text().size())};
    NotifyPeer(pcSelection);
}

Integer TCustomComboBox::FindStringExact(const String& S, Integer StartAfter) const
{
    return FItems->FindExact(S, StartAfter);
}

LRESULT TCustomComboBox::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam)
{
    // LParam carries the string (null searches for the empty string) and WParam the signed start
    // index.
    if (Msg == CB_FINDSTRINGEXACT) {
        const char* S = reinterpret_cast<const char*>(LParam);
        return FindStringExact(S ? S : "", static_cast<Integer>(static_cast<std::intptr_t>(WParam)));
    }
    return TWinControl::Perform(Msg, WParam, LParam);
}

// --- Items ---

// The selection stays on its item while others come and go; the list losing the selected item
// loses the selection (and, for the list-only styles, the text).
void TCustomComboBox::ItemInserted(Integer Index)
{
    // Items inserted at or before the selected one move it down one; -1 is never moved.
    if (FItemIndex >= Index)
        ++FItemIndex;
    NotifyPeer(pcItems);
}

void TCustomComboBox::ItemDeleted(Integer Index)
{
    if (FItemIndex == Index) {
        FItemIndex = -1;
        if (ListOnly())
            SetTextKeepingSelection("");
        NotifyPeer(pcSelection);
    } else if (FItemIndex > Index)
        --FItemIndex;
    NotifyPeer(pcItems);
}

// A new text for the selected item becomes the text.
void TCustomComboBox::ItemChanged(Integer Index)
{
    NotifyPeer(pcItems);
    // The peer is notified first, then the selected item's new string becomes the text.
    if (Index == FItemIndex)
        SetTextKeepingSelection(FItems->Strings(Index));
}

void TCustomComboBox::ItemsCleared()
{
    FItemIndex = -1;
    // While loading the text read from the form is kept for Loaded to match.
    if (!IsLoading())
        SetTextKeepingSelection("");
    NotifyPeer(pcItems);
    NotifyPeer(pcSelection);
}

void TCustomComboBox::ItemsReordered(const std::vector<Integer>& NewOrder)
{
    // The selected index is looked up in the new order by a linear search; -1 stays.
    if (FItemIndex >= 0)
        FItemIndex = static_cast<Integer>(std::find(NewOrder.begin(), NewOrder.end(), FItemIndex) - NewOrder.begin());
    NotifyPeer(pcItems);
}

// --- Painting ---

void TCustomComboBox::MeasureItem(Integer Index, Integer& Height)
{
    Height = ItemHeight();
    // Only the variable-height owner-draw style asks OnMeasureItem, which starts from ItemHeight.
    if (FStyle == csOwnerDrawVariable && OnMeasureItem)
        OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State)
{
    // A negative index paints an empty item: background and, when focused, the focus rectangle.
    if (Index < 0) {
        FCanvas->SetFont(Font());
        FCanvas->Brush()->SetColor(Color());
        FCanvas->Brush()->SetStyle(bsSolid);
        FCanvas->FillRect(Rect);
        if (State.Contains(odFocused))
            FCanvas->DrawFocusRect(Rect);
        return;
    }
    PaintItem(*this, *FCanvas, Index, Rect, State, OwnerDraw(), [&] { DrawItemDefault(Index, Rect); });
}

void TCustomComboBox::DrawItemDefault(Integer Index, const TRect& Rect)
{
    FCanvas->FillRect(Rect);
    if (Index >= 0 && Index < Count())
        FCanvas->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

// --- Input ---

void TCustomComboBox::UserSelected(Integer Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // Picking the selected item still counts as a change when the text differs from it, as after
    // typing.
    const bool Changed = Index != FItemIndex || Text() != FItems->Strings(Index);
    // The drop-down closes on any pick, even one that changes nothing.
    if (FDroppedDown) {
        FDroppedDown = false;
        NotifyPeer(pcState);
    }
    if (!Changed)
        return;
    // The item is selected before OnClick and OnChange, so both handlers see the new index and
    // text.
    Select(Index);
    TWinControl::Click();
    Change();
}

void TCustomComboBox::UserChangedText(const String& Value)
{
    // Text from the native side is ignored for the list-only styles.
    if (!ListOnly())
        UserTyped(Value);
}

void TCustomComboBox::UserTyped(const String& Value)
{
    // Every typed change re-matches the index against the items and raises OnChange.
    FItemIndex = FindStringExact(Value);
    SetTextKeepingSelection(Value);
    NotifyPeer(pcSelection);
    Change();
}

void TCustomComboBox::UserDroppedDown(bool Down)
{
    if (FDroppedDown == Down)
        return;
    // The native list already opened or closed, so only the state is stored and OnDropDown raised
    // on opening.
    FDroppedDown = Down;
    if (Down)
        DropDown();
}

// A press opens or closes the list (a simple combo box shows it always); the release fires no click.
void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft) {
        FClickHandled = true;
        // A press opens a closed list and closes an open one; a double click's press does not.
        if (FStyle != csSimple && !Shift.Contains(ssDouble))
            SetDroppedDown(!FDroppedDown);
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft)
        FClickHandled = false;
    TWinControl::MouseUp(Button, Shift, X, Y);
}

void TCustomComboBox::Click()
{
    if (FClickHandled) {
        FClickHandled = false;
        return;
    }
    TWinControl::Click();
}

void TCustomComboBox::KeyDown(Word& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    // A key swallowed by OnKeyDown does nothing.
    if (Key == 0)
        return;
    // Alt+Down and F4 toggle the list; Return and Escape close an open one; all are consumed.
    if ((Key == VK_DOWN && Shift.Contains(ssAlt)) || Key == VK_F4) {
        SetDroppedDown(!FDroppedDown);
        Key = 0;
        return;
    }
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && FDroppedDown) {
        SetDroppedDown(false);
        Key = 0;
        return;
    }
    const Integer N = Count();
    if (N == 0 || (Key != VK_UP && Key != VK_DOWN))
        return;
    // From no selection either key goes to item 0; otherwise the index moves one and stops at the
    // ends, and no move means no event.
    Integer Target = FItemIndex < 0 ? 0 : std::clamp(FItemIndex + (Key == VK_UP ? -1 : 1), 0, N - 1);
    if (Target != FItemIndex)
        UserSelected(Target);
}

void TCustomComboBox::KeyPress(char& Key)
{
    TWinControl::KeyPress(Key);
    // Typed characters are ignored by the list-only styles.
    if (Key == '\0' || ListOnly())
        return;
    const String& Current = Text();
    if (Key == '\b') {
        TTextSelection Sel = FSelection;
        // Without a selection Backspace takes the character before the caret, or a whole CR LF
        // pair; at the start nothing is removed.
        if (Sel.Length == 0) {
            Integer From = PrevCharPos(Current, Sel.Start);
            Sel = TTextSelection{From, Sel.Start - From};
        }
        if (Sel.Length == 0)
            return;
        String NewText = ReplaceRange(Current, Sel, "");
        // The caret is set before UserTyped so SetTextKeepingSelection clamps it against the new
        // text.
        FSelection = TTextSelection{Sel.Start, 0};
        UserTyped(NewText);
        return;
    }
    if (IsPrintable(Key))
        TypeText(String(1, Key));
}

void TCustomComboBox::TypeText(const String& Typed)
{
    if (ListOnly())
        return;
    // MaxLength counts characters; a full box with nothing selected takes no more input.
    const String Insert = LimitInsert(Text(), FSelection, Typed, FMaxLength);
    if (Insert.empty() && FSelection.Length == 0)
        return;
    String NewText = ReplaceRange(Text(), FSelection, Insert);
    FSelection = TTextSelection{FSelection.Start + static_cast<Integer>(Insert.size()), 0};
    UserTyped(NewText);
}

bool TCustomComboBox::WantsKey(Word Key, TShiftState) const
{
    // Return and Escape are claimed only while the list is open, so a closed combo box leaves them
    // unhandled.
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && FDroppedDown)
        return true;
    return Key == VK_UP || Key == VK_DOWN || Key == VK_F4;
}
