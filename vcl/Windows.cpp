/*
 * Maps a set of the platform's window, metric, memory, shell, drag-and-drop and text-drawing calls
 * onto the framework's controls and the backend. Handles are resolved with FindControl, and each
 * call then reads or sets the matching control property, so a handle with no control gives 0,
 * false or empty text. Memory figures come from the /proc files unless a source is installed with
 * SetMemoryStatusSource. DrawText runs text through a fixed pipeline: prefixes are resolved into
 * per-byte underline marks, then the text is split into paragraphs, tabs are expanded, lines are
 * wrapped, and the lines are drawn with their underlines.
 */
#include "vcl/Windows.h"

#include "vcl/Backend.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

namespace {

// Copies Text into a caller's buffer of MaxCount bytes, always 0-terminated; a UTF-8 character
// that does not fit whole is left out rather than cut. Returns the bytes copied.
Integer CopyToBuffer(const String& Text, char* Buffer, Integer MaxCount)
{
    // A null buffer or a size of 0 copies nothing and writes no terminator; one byte is always
    // kept for the terminating 0.
    if (!Buffer || MaxCount <= 0)
        return 0;
    size_t Count = std::min(Text.size(), static_cast<size_t>(MaxCount - 1));
    // Backs up over continuation bytes so a character is never split. For example, "aé" (bytes a,
    // C3, A9) with MaxCount 3 gives Count 2, which lands on A9, so Count becomes 1 and only "a" is
    // copied.
    while (Count > 0 && Count < Text.size() && (static_cast<Byte>(Text[Count]) & 0xC0) == 0x80)
        --Count;
    std::memcpy(Buffer, Text.data(), Count);
    Buffer[Count] = '\0';
    return static_cast<Integer>(Count);
}

String TextAt(LPARAM LParam)
{
    const char* Text = reinterpret_cast<const char*>(LParam);
    // A null pointer in the message parameter reads as empty text.
    return Text ? String(Text) : String();
}

TWinControl* FindDlgItem(const TWinControl& Parent, Integer ID)
{
    // Depth-first search in control order, so the first match wins when two controls share an ID.
    // Children that are not TWinControl are skipped, and their own children are not searched.
    for (Integer I = 0; I < Parent.ControlCount(); ++I) {
        auto* Child = dynamic_cast<TWinControl*>(Parent.Controls(I));
        if (!Child)
            continue;
        if (Child->CtlID() == ID)
            return Child;
        if (TWinControl* Found = FindDlgItem(*Child, ID))
            return Found;
    }
    return nullptr;
}

TWinControl* DlgItem(HWND Dialog, Integer ID)
{
    TWinControl* Parent = FindControl(Dialog);
    // The dialog handle must itself belong to a control; otherwise no item is found.
    return Parent ? FindDlgItem(*Parent, ID) : nullptr;
}

} // namespace

// --- Window handles ---

HWND GetParent(HWND Wnd)
{
    TWinControl* Control = FindControl(Wnd);
    return Control && Control->Parent() ? Control->Parent()->Handle() : 0;
}

HWND GetDlgItem(HWND Dialog, Integer ID)
{
    TWinControl* Item = DlgItem(Dialog, ID);
    return Item ? Item->Handle() : 0;
}

bool SetDlgItemText(HWND Dialog, Integer ID, const String& Text)
{
    TWinControl* Item = DlgItem(Dialog, ID);
    if (!Item)
        return false;
    Item->SetText(Text);
    return true;
}

UINT GetDlgItemText(HWND Dialog, Integer ID, char* Buffer, Integer MaxCount)
{
    TWinControl* Item = DlgItem(Dialog, ID);
    // A missing item still terminates the caller's buffer, giving empty text and a result of 0.
    return Item ? CopyToBuffer(Item->Text(), Buffer, MaxCount) : CopyToBuffer("", Buffer, MaxCount);
}

bool SetWindowText(HWND Wnd, const String& Text)
{
    TWinControl* Control = FindControl(Wnd);
    if (!Control)
        return false;
    Control->SetText(Text);
    return true;
}

Integer GetWindowText(HWND Wnd, char* Buffer, Integer MaxCount)
{
    TWinControl* Control = FindControl(Wnd);
    // An unknown handle copies empty text, so the buffer still ends up 0-terminated.
    return CopyToBuffer(Control ? Control->Text() : String(), Buffer, MaxCount);
}

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The framework's dialogs are forms whose controls carry the platform's identifiers, so the
    // dialog message is answered by finding that control.
    if (Msg == CDM_SETCONTROLTEXT)
        return SetDlgItemText(Wnd, static_cast<Integer>(WParam), TextAt(LParam)) ? 1 : 0;
    // Other messages go straight to the control; an unknown handle answers 0.
    TWinControl* Control = FindControl(Wnd);
    return Control ? Control->Perform(Msg, WParam, LParam) : 0;
}

LONG GetWindowLong(HWND Wnd, Integer Index)
{
    TWinControl* Control = FindControl(Wnd);
    // Only the control ID is kept per window; any other index reads 0.
    return Control && Index == GWL_ID ? Control->CtlID() : 0;
}

LONG SetWindowLong(HWND Wnd, Integer Index, LONG NewLong)
{
    TWinControl* Control = FindControl(Wnd);
    if (!Control || Index != GWL_ID)
        return 0;
    // Returns the previous ID, as the platform call does. Unsupported indices and unknown handles
    // return 0 and change nothing.
    LONG Previous = Control->CtlID();
    Control->SetCtlID(NewLong);
    return Previous;
}

bool EnableWindow(HWND Wnd, bool Enable)
{
    TWinControl* Control = FindControl(Wnd);
    if (!Control)
        return false;
    // The result is whether the window was disabled before the call, not whether the call
    // succeeded.
    bool WasDisabled = !Control->Enabled();
    Control->SetEnabled(Enable);
    return WasDisabled;
}

bool IsWindowEnabled(HWND Wnd)
{
    TWinControl* Control = FindControl(Wnd);
    return Control && Control->Enabled();
}

bool IsWindowVisible(HWND Wnd)
{
    TWinControl* Control = FindControl(Wnd);
    // Showing rather than Visible, so a control inside a hidden parent reads as not visible.
    return Control && Control->Showing();
}

// --- System metrics and fonts ---

namespace {
// The non-client sizes of the framework's fixed window frame; the caption and menu bars are one
// pixel taller than their buttons, as the system measures them.
constexpr Integer CaptionButtonSize = TCustomForm::CaptionHeight - 1;
// With these sizes, a form's caption and menu bars keep their heights, and the metrics report a
// button one pixel smaller.
constexpr Integer MenuButtonSize = TCustomForm::MenuHeight - 1;
constexpr Integer ScrollBarSize = 16;
constexpr Integer IconSize = 32;

LOGFONT MakeLogFont(const char* FaceName, LONG Height, LONG Weight)
{
    // Only height, weight, charset and face name are set here.
    LOGFONT Font;
    Font.lfHeight = Height;
    Font.lfWeight = Weight;
    Font.lfCharSet = DEFAULT_CHARSET;
    // LF_FACESIZE - 1 leaves room for the terminator.
    std::strncpy(Font.lfFaceName, FaceName, LF_FACESIZE - 1);
    return Font;
}

void FillNonClientMetrics(NONCLIENTMETRICS& Metrics)
{
    // A negative height asks for the character height, not the cell height, in the LOGFONT
    // convention.
    const LOGFONT Normal = MakeLogFont("MS Sans Serif", -11, FW_NORMAL);
    const LOGFONT Bold = MakeLogFont("MS Sans Serif", -11, FW_BOLD);
    Metrics.iBorderWidth = 1;
    Metrics.iScrollWidth = ScrollBarSize;
    Metrics.iScrollHeight = ScrollBarSize;
    Metrics.iCaptionWidth = CaptionButtonSize;
    Metrics.iCaptionHeight = CaptionButtonSize;
    Metrics.lfCaptionFont = Bold;
    // The small caption sizes do not follow the form constants.
    Metrics.iSmCaptionWidth = 12;
    Metrics.iSmCaptionHeight = 14;
    Metrics.lfSmCaptionFont = Bold;
    Metrics.iMenuWidth = MenuButtonSize;
    Metrics.iMenuHeight = MenuButtonSize;
    Metrics.lfMenuFont = Normal;
    Metrics.lfStatusFont = Normal;
    Metrics.lfMessageFont = Normal;
}
} // namespace

Integer GetSystemMetrics(Integer Index)
{
    // Screen sizes come from the backend on each call; the other answers are fixed framework
    // sizes. Any index not listed returns 0.
    switch (Index) {
    case SM_CXSCREEN:
        return Backend().ScreenRect().Width();
    case SM_CYSCREEN:
        return Backend().ScreenRect().Height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return ScrollBarSize;
    case SM_CYCAPTION:
        return TCustomForm::CaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
        return IconSize;
    case SM_CYMENU:
        return TCustomForm::MenuHeight;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return TCustomForm::FrameWidth;
    default:
        return 0;
    }
}

bool SystemParametersInfo(UINT Action, UINT, void* Param, UINT)
{
    // Only the non-client metrics query is answered; every other action returns false and leaves
    // Param untouched.
    if (Action != SPI_GETNONCLIENTMETRICS || !Param)
        return false;
    auto& Metrics = *static_cast<NONCLIENTMETRICS*>(Param);
    // The caller must have set cbSize to the structure's size, as the platform requires; any other
    // size is refused.
    if (Metrics.cbSize != sizeof(NONCLIENTMETRICS))
        return false;
    FillNonClientMetrics(Metrics);
    return true;
}

void AssignLogFont(TFont& Font, const LOGFONT& LogFont)
{
    // Built aside and assigned whole, so that the font changes (and reports it) once.
    std::unique_ptr<TFont, TFreeDeleter> Described(new TFont);
    // The face name may fill the whole array with no terminator, so the end is searched within
    // LF_FACESIZE.
    const char* FaceEnd = std::find(LogFont.lfFaceName, LogFont.lfFaceName + LF_FACESIZE, '\0');
    Described->SetName(String(LogFont.lfFaceName, FaceEnd));
    Described->SetHeight(LogFont.lfHeight);
    Described->SetCharset(LogFont.lfCharSet);
    // A LOGFONT carries no color, so the target font keeps its own.
    Described->SetColor(Font.Color());
    TFontStyles Style;
    // Weights at FW_BOLD or above are bold; anything lighter, semibold included, is plain.
    if (LogFont.lfWeight >= FW_BOLD)
        Style.Include(fsBold);
    if (LogFont.lfItalic)
        Style.Include(fsItalic);
    if (LogFont.lfUnderline)
        Style.Include(fsUnderline);
    if (LogFont.lfStrikeOut)
        Style.Include(fsStrikeOut);
    Described->SetStyle(Style);
    // Only the low two bits hold the pitch; the font family sits in the higher bits.
    switch (LogFont.lfPitchAndFamily & 0x3) {
    case FIXED_PITCH:
        Described->SetPitch(fpFixed);
        break;
    case VARIABLE_PITCH:
        Described->SetPitch(fpVariable);
        break;
    default:
        Described->SetPitch(fpDefault);
    }
    Font.Assign(Described.get());
}

// --- Memory ---

namespace {
using TMemInfo = std::map<String, std::uint64_t>;

// "Name:   1234 kB" lines of a /proc file, in bytes.
TMemInfo ReadKilobyteFields(const char* FileName)
{
    TMemInfo Fields;
    std::ifstream File(FileName);
    String Line;
    // Lines with no colon or no leading number are skipped. A missing file gives an empty map, so
    // every field then reads 0.
    while (std::getline(File, Line)) {
        auto Colon = Line.find(':');
        if (Colon == String::npos)
            continue;
        std::istringstream Value(Line.substr(Colon + 1));
        std::uint64_t Kilobytes = 0;
        if (Value >> Kilobytes)
            Fields[Line.substr(0, Colon)] = Kilobytes * 1024;
    }
    return Fields;
}

std::uint64_t Field(const TMemInfo& Fields, const char* Name)
{
    auto It = Fields.find(Name);
    // An absent field reads as 0 rather than raising an error.
    return It == Fields.end() ? 0 : It->second;
}

DWORD Saturated(std::uint64_t Bytes)
{
    // Clamps to the 32-bit maximum, so large amounts of memory read as about 4 GiB in the older
    // structure.
    return static_cast<DWORD>(std::min<std::uint64_t>(Bytes, std::numeric_limits<DWORD>::max()));
}

// The user address spaces of a 32-bit and of a 64-bit program.
constexpr std::uint64_t AddressSpace32 = 0x7FFE0000;
constexpr std::uint64_t AddressSpace64 = 0x7FFFFFFE0000;

void SystemMemoryStatus(MEMORYSTATUSEX& Status)
{
    const TMemInfo Memory = ReadKilobyteFields("/proc/meminfo");
    const std::uint64_t Total = Field(Memory, "MemTotal");
    // Older kernels lack MemAvailable; there, free plus buffers plus cache stands in for it.
    std::uint64_t Available = Memory.count("MemAvailable")
                                  ? Field(Memory, "MemAvailable")
                                  : Field(Memory, "MemFree") + Field(Memory, "Buffers") + Field(Memory, "Cached");
    // The clamp keeps Total - Available from wrapping below zero in the load figure.
    Available = std::min(Available, Total);
    const std::uint64_t Resident = Field(ReadKilobyteFields("/proc/self/status"), "VmRSS");

    // The load is the percentage in use: with Total 8 GiB and Available 2 GiB, (6 * 100) / 8 gives
    // 75. A zero total, as with an unreadable file, gives 0.
    Status.dwMemoryLoad = Total ? static_cast<DWORD>((Total - Available) * 100 / Total) : 0;
    Status.ullTotalPhys = Total;
    Status.ullAvailPhys = Available;
    Status.ullTotalPageFile = Total + Field(Memory, "SwapTotal");
    Status.ullAvailPageFile = Available + Field(Memory, "SwapFree");
    Status.ullTotalVirtual = AddressSpace64;
    // Virtual memory in use is taken to be the process's resident set, subtracted from the 64-bit
    // address space.
    Status.ullAvailVirtual = AddressSpace64 - std::min(Resident, AddressSpace64);
    Status.ullAvailExtendedVirtual = 0;
}

TMemoryStatusSource& InstalledMemoryStatusSource()
{
    // A function-local static, built on first use and shared by every caller.
    static TMemoryStatusSource Source;
    return Source;
}
} // namespace

TMemoryStatusSource SetMemoryStatusSource(TMemoryStatusSource Source)
{
    // Installs Source and hands back the previous one, so a caller can restore it later. An empty
    // source brings back the /proc readings.
    std::swap(InstalledMemoryStatusSource(), Source);
    return Source;
}

bool GlobalMemoryStatusEx(MEMORYSTATUSEX& Status)
{
    // dwLength is kept through the reset; every other field starts at zero before it is filled.
    const DWORD Length = Status.dwLength;
    Status = MEMORYSTATUSEX{};
    Status.dwLength = Length;
    // An installed source that tests true replaces the system readings entirely.
    if (const TMemoryStatusSource& Source = InstalledMemoryStatusSource())
        Source(Status);
    else
        SystemMemoryStatus(Status);
    return true;
}

void GlobalMemoryStatus(MEMORYSTATUS& Status)
{
    MEMORYSTATUSEX Ex;
    GlobalMemoryStatusEx(Ex);
    // The older structure reports a 32-bit program's figures, with each byte count clamped by
    // Saturated.
    Status = MEMORYSTATUS{};
    Status.dwMemoryLoad = Ex.dwMemoryLoad;
    Status.dwTotalPhys = Saturated(Ex.ullTotalPhys);
    Status.dwAvailPhys = Saturated(Ex.ullAvailPhys);
    Status.dwTotalPageFile = Saturated(Ex.ullTotalPageFile);
    Status.dwAvailPageFile = Saturated(Ex.ullAvailPageFile);
    Status.dwTotalVirtual = Saturated(AddressSpace32);
    // Recovers the bytes in use as the 64-bit space minus the available amount, caps that at the
    // 32-bit space and subtracts it. For example, 100 MiB in use leaves 0x7FFE0000 minus 100 MiB.
    Status.dwAvailVirtual =
        Saturated(AddressSpace32 - std::min(AddressSpace64 - Ex.ullAvailVirtual, AddressSpace32));
}

// --- Shell and help ---

namespace {
constexpr Integer ShellExecuteSucceeded = 42;

// "http://...", "mailto:..." and the like: a scheme of two or more letters before a colon.
bool HasUrlScheme(const String& Target)
{
    auto Colon = Target.find(':');
    // A colon at index 0 or 1 is refused, so a drive path such as "C:\x" is not read as a URL.
    if (Colon == String::npos || Colon < 2)
        return false;
    return std::all_of(Target.begin(), Target.begin() + static_cast<std::ptrdiff_t>(Colon), [](char C) {
        // The scheme may hold letters, digits, '+', '-' and '.'; any other character before the
        // colon rules out a URL.
        return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '+' || C == '-' ||
               C == '.';
    });
}

bool IsEmpty(const char* Text)
{
    return !Text || !*Text;
}
} // namespace

Integer ShellExecute(HWND, const char* Operation, const char* File, const char* Parameters, const char* Directory,
                     Integer)
{
    // Only "open", in any case, or no operation is supported; anything else reports no
    // association.
    if (!IsEmpty(Operation) && !SameText(Operation, "open"))
        return SE_ERR_NOASSOC;
    // Command-line parameters cannot be passed to the backend, so any parameters cause a refusal.
    if (!IsEmpty(Parameters))
        return SE_ERR_NOASSOC;
    if (IsEmpty(File))
        return ERROR_FILE_NOT_FOUND;
    String Target = File;
    // A relative path is joined to Directory, but absolute paths and URLs are used as given.
    if (!IsEmpty(Directory) && Target[0] != '/' && !HasUrlScheme(Target))
        Target = IncludeTrailingPathDelimiter(Directory) + Target;
    return Backend().ShellOpen(Target) ? ShellExecuteSucceeded : SE_ERR_NOASSOC;
}

bool WinHelp(HWND, const String& HelpFile, UINT Command, std::uintptr_t Data)
{
    // Command and Data are handed on to the backend unchanged.
    return Backend().ShowHelp(HelpFile, Command, Data);
}

// --- Dropped files ---

void DragAcceptFiles(HWND Wnd, bool Accept)
{
    // An unknown handle is ignored.
    if (TWinControl* Control = FindControl(Wnd))
        Control->SetAcceptFiles(Accept);
}

UINT DragQueryFile(HDROP Drop, UINT Index, char* Buffer, UINT Size)
{
    // The drop handle is the handle of the control that received the files.
    TWinControl* Control = FindControl(Drop);
    if (!Control)
        return 0;
    const std::vector<String>& Files = Control->DroppedFiles();
    // An index with all bits set asks for the number of files.
    if (Index == 0xFFFFFFFFu)
        return static_cast<UINT>(Files.size());
    if (Index >= Files.size())
        return 0;
    // A null buffer asks for the length in bytes, without the terminator.
    if (!Buffer)
        return static_cast<UINT>(Files[Index].size());
    // Sizes beyond the Integer range are capped before the copy; the copy itself may shorten the
    // name to fit the buffer.
    const auto MaxCount = static_cast<Integer>(std::min<UINT>(Size, std::numeric_limits<Integer>::max()));
    return static_cast<UINT>(CopyToBuffer(Files[Index], Buffer, MaxCount));
}

// Nothing to release: the file list stays on the control.
void DragFinish(HDROP) {}

// --- Odds and ends ---

std::vector<UINT>& MessageBeeps()
{
    // Records each beep type in order instead of sounding it; the list is never cleared here.
    static std::vector<UINT> Beeps;
    return Beeps;
}

bool MessageBeep(UINT Type)
{
    MessageBeeps().push_back(Type);
    return true;
}

DWORD GetTickCount()
{
    // Milliseconds since the steady clock's epoch, truncated to 32 bits, so the value wraps around
    // about every 49.7 days.
    auto Elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed).count());
}

// --- DrawText ---

namespace {
// Text with a mark per byte: whether that byte belongs to an underlined (prefixed) character.
struct TMarkedText {
    String Text;
    // Holds one entry per byte of Text; each Append keeps the two the same length.
    std::vector<bool> Underlined;

    void Append(const TMarkedText& Source, size_t From, size_t Count)
    {
        Text.append(Source.Text, From, Count);
        Underlined.insert(Underlined.end(), Source.Underlined.begin() + static_cast<std::ptrdiff_t>(From),
                          Source.Underlined.begin() + static_cast<std::ptrdiff_t>(From + Count));
    }
    void Append(char C, bool Underline = false)
    {
        Text += C;
        Underlined.push_back(Underline);
    }
    void Clear()
    {
        Text.clear();
        Underlined.clear();
    }
};

size_t Utf8Length(const String& Text, size_t At)
{
    size_t Length = 1;
    // Counts the lead byte plus the continuation bytes that follow it, stopping at the end of the
    // text.
    while (At + Length < Text.size() && (static_cast<Byte>(Text[At + Length]) & 0xC0) == 0x80)
        ++Length;
    return Length;
}

// "&&" is an ampersand; "&x" is x, underlined; a final "&" is dropped.
TMarkedText ResolvePrefixes(const String& Text, bool NoPrefix)
{
    TMarkedText Result;
    for (size_t I = 0; I < Text.size(); ++I) {
        // With NoPrefix set, every '&' is copied as ordinary text.
        if (NoPrefix || Text[I] != '&') {
            Result.Append(Text[I]);
            continue;
        }
        // A '&' at the very end is dropped.
        if (++I == Text.size())
            break;
        if (Text[I] == '&') {
            Result.Append('&');
            continue;
        }
        // Marks every byte of the prefixed character, so a multi-byte character stays whole.
        const size_t Length = Utf8Length(Text, I);
        for (size_t K = 0; K < Length; ++K)
            Result.Append(Text[I + K], true);
        I += Length - 1;
    }
    return Result;
}

// Splits at "\r\n", "\n" and "\r".
std::vector<TMarkedText> SplitParagraphs(const TMarkedText& Text)
{
    // Starts with one empty paragraph, so each break adds one more. "a\r\nb\n" gives "a", "b" and
    // a final empty paragraph, which is drawn as a blank line.
    std::vector<TMarkedText> Paragraphs(1);
    for (size_t I = 0; I < Text.Text.size(); ++I) {
        char C = Text.Text[I];
        if (C != '\r' && C != '\n') {
            Paragraphs.back().Append(Text, I, 1);
            continue;
        }
        if (C == '\r' && I + 1 < Text.Text.size() && Text.Text[I + 1] == '\n')
            ++I;
        Paragraphs.emplace_back();
    }
    return Paragraphs;
}

constexpr Integer TabStopChars = 8;

TMarkedText ExpandTabs(const TMarkedText& Paragraph)
{
    TMarkedText Result;
    // Column counts characters, not bytes: a continuation byte does not advance it.
    Integer Column = 0;
    for (size_t I = 0; I < Paragraph.Text.size(); ++I) {
        char C = Paragraph.Text[I];
        if (C == '\t') {
            // Pads with spaces up to the next multiple of 8. From column 3 this adds 5 spaces;
            // from column 8 it adds a full 8. The spaces are never underlined.
            do
                Result.Append(' ');
            while (++Column % TabStopChars != 0);
            continue;
        }
        Result.Append(Paragraph, I, 1);
        if ((static_cast<Byte>(C) & 0xC0) != 0x80)
            ++Column;
    }
    return Result;
}

// Greedy word wrap: a line takes words while it fits in Width; the spaces where a line breaks
// are dropped; a word wider than Width gets a line of its own. Leading spaces of a paragraph stay.
std::vector<TMarkedText> WrapParagraph(const TMarkedText& Paragraph, Integer Width, TCanvas& Canvas)
{
    std::vector<TMarkedText> Lines;
    TMarkedText Line;
    const String& Text = Paragraph.Text;
    auto Fits = [&](const TMarkedText& Candidate) { return Canvas.TextWidth(Candidate.Text) <= Width; };
    bool FirstWord = true;
    size_t I = 0;
    while (I < Text.size()) {
        // Each pass takes a run of spaces and the word after it, and measures the current line
        // with both added.
        const size_t SpaceStart = I;
        while (I < Text.size() && Text[I] == ' ')
            ++I;
        const size_t WordStart = I;
        while (I < Text.size() && Text[I] != ' ')
            ++I;
        TMarkedText Candidate = Line;
        Candidate.Append(Paragraph, SpaceStart, I - SpaceStart);
        // No word follows, so these are trailing spaces.
        if (WordStart == I) {
            // Spaces at the paragraph's end stay only where they fit.
            if (FirstWord || Fits(Candidate))
                Line = std::move(Candidate);
            break;
        }
        // The first word is always taken, even when it is too wide, so a line is never left empty.
        if (FirstWord || Fits(Candidate)) {
            Line = std::move(Candidate);
        } else {
            Lines.push_back(std::move(Line));
            Line.Clear();
            // A new line starts with the word itself; the spaces before it are dropped.
            Line.Append(Paragraph, WordStart, I - WordStart);
        }
        FirstWord = false;
    }
    // The final line is always pushed, so an empty paragraph still yields one line.
    Lines.push_back(std::move(Line));
    return Lines;
}

std::vector<TMarkedText> LayOutLines(const TMarkedText& Text, const TRect& Rect, UINT Format, TCanvas& Canvas)
{
    std::vector<TMarkedText> Paragraphs;
    // A single line keeps its line-break characters as text and is never wrapped.
    if (Format & DT_SINGLELINE)
        Paragraphs.push_back(Text);
    else
        Paragraphs = SplitParagraphs(Text);
    std::vector<TMarkedText> Lines;
    for (TMarkedText& Paragraph : Paragraphs) {
        if (Format & DT_EXPANDTABS)
            Paragraph = ExpandTabs(Paragraph);
        // Word breaking applies only to multi-line text, with wrapping done against the
        // rectangle's width.
        if ((Format & DT_WORDBREAK) && !(Format & DT_SINGLELINE)) {
            for (TMarkedText& Line : WrapParagraph(Paragraph, Rect.Width(), Canvas))
                Lines.push_back(std::move(Line));
        } else
            Lines.push_back(std::move(Paragraph));
    }
    return Lines;
}

// Underlines the marked characters of a line drawn at (X, Y), within the clip when there is one.
// The underline lies a fifth of the line height above the line's bottom: just below the glyphs.
void DrawUnderlines(TCanvas& Canvas, const TMarkedText& Line, Integer X, Integer Y, Integer LineHeight,
                    const TRect* Clip)
{
    TPen UnderlinePen;
    UnderlinePen.SetColor(Canvas.Font()->Color());
    // For example, Y 10 and LineHeight 15 put the underline at 10 + 15 - 3 = 22.
    const Integer UnderlineY = Y + LineHeight - LineHeight / 5;
    // The whole line's underlines are skipped when that row lies outside the clip.
    if (Clip && (UnderlineY < Clip->Top || UnderlineY >= Clip->Bottom))
        return;
    for (size_t I = 0; I < Line.Text.size(); ++I) {
        // Only lead bytes start a character, so each underlined character is drawn once.
        if (!Line.Underlined[I] || (static_cast<Byte>(Line.Text[I]) & 0xC0) == 0x80)
            continue;
        // Measures the text before the character and through its end, so the segment follows the
        // font's real spacing, kerning included.
        Integer From = X + Canvas.TextWidth(Line.Text.substr(0, I));
        Integer To = X + Canvas.TextWidth(Line.Text.substr(0, I + Utf8Length(Line.Text, I)));
        if (Clip) {
            From = std::max(From, Clip->Left);
            To = std::min(To, Clip->Right);
        }
        // An underline clipped away entirely is not drawn.
        if (From < To)
            Canvas.Device()->Line({From, UnderlineY}, {To, UnderlineY}, UnderlinePen);
    }
}
} // namespace

Integer DrawText(TCanvas* Canvas, const String& Text, TRect& Rect, UINT Format)
{
    if (!Canvas)
        return 0;
    const TMarkedText Resolved = ResolvePrefixes(Text, Format & DT_NOPREFIX);
    std::vector<TMarkedText> Lines;
    // Empty text lays out no lines, giving a height of 0.
    if (!Resolved.Text.empty())
        Lines = LayOutLines(Resolved, Rect, Format, *Canvas);

    // Every line gets the same height, measured from a sample with an ascender and a descender.
    const Integer LineHeight = Canvas->TextHeight("Wg");
    const Integer TextHeight = LineHeight * static_cast<Integer>(Lines.size());
    std::vector<Integer> Widths;
    for (const TMarkedText& Line : Lines)
        Widths.push_back(Canvas->TextWidth(Line.Text));

    if (Format & DT_CALCRECT) {
        // Only Right and Bottom are changed: the width of the widest line and the total height.
        Rect.Right = Rect.Left + (Widths.empty() ? 0 : *std::max_element(Widths.begin(), Widths.end()));
        Rect.Bottom = Rect.Top + TextHeight;
        return TextHeight;
    }

    Integer Y = Rect.Top;
    // Vertical alignment applies only to single-line text; multi-line text always starts at the
    // top.
    if (Format & DT_SINGLELINE) {
        if (Format & DT_VCENTER)
            Y = Rect.Top + (Rect.Height() - TextHeight) / 2;
        else if (Format & DT_BOTTOM)
            Y = Rect.Bottom - TextHeight;
    }
    const Integer TextBottom = Y + TextHeight;
    TCanvasDevice* Device = Canvas->Device();
    const TRect* Clip = (Format & DT_NOCLIP) ? nullptr : &Rect;
    // Without a device nothing is drawn, but the height is still returned.
    for (size_t I = 0; Device && I < Lines.size(); ++I, Y += LineHeight) {
        Integer X = Rect.Left;
        if (Format & DT_CENTER)
            X = Rect.Left + (Rect.Width() - Widths[I]) / 2;
        else if (Format & DT_RIGHT)
            X = Rect.Right - Widths[I];
        Device->TextOut(X, Y, Lines[I].Text, *Canvas->Font(), *Canvas->Brush(), Clip);
        DrawUnderlines(*Canvas, Lines[I], X, Y, LineHeight, Clip);
    }
    // When aligned to the middle or the bottom, the result is the distance from the top to the
    // text's bottom. A 30-pixel rectangle with one 13-pixel line gives Y = Top + 8, so the result
    // is 21.
    return (Format & DT_SINGLELINE) && (Format & (DT_VCENTER | DT_BOTTOM)) ? TextBottom - Rect.Top : TextHeight;
}
