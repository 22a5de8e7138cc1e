// The small subset of the Win32 interface that the framework's users call: window handles of
// forms and controls (text, control identifiers, enabling), messages, system metrics, the message
// font, the memory status, the shell, help, dropped files, and DrawText.
//
// A window handle (HWND) is the Handle() of a TWinControl; functions given a handle that names no
// control do nothing and return 0 / false. Text crosses as UTF-8.
#pragma once

#include "vcl/Forms.h"

#include <cstdint>
#include <functional>
#include <vector>

using DWORD = Cardinal;
using UINT = Cardinal;
using LONG = Integer;
// The files dropped on a control: its window handle (DragQueryFile reads its DroppedFiles).
using HDROP = HWND;

// --- Messages ---
inline constexpr UINT WM_ENABLE = 0x000A;
// lParam: const char* text. Returns true.
inline constexpr UINT WM_SETTEXT = 0x000C;
// wParam: the buffer's size in bytes, lParam: char* buffer. Returns the bytes copied (without the 0).
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// wParam: the virtual key code. Sent to a control, the key reaches the control itself (its
// KeyDown or KeyUp, without modifiers), not the form's key preview or the menus' shortcuts.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_USER = 0x0400;
// Sent to a dialog: sets the text of its control wParam (a control identifier) to lParam (const char*).
inline constexpr UINT CDM_FIRST = WM_USER + 100;
inline constexpr UINT CDM_SETCONTROLTEXT = CDM_FIRST + 4;

// --- Window handles ---
HWND GetParent(HWND Wnd);
// The first control below Dialog (depth first, in z-order) whose control identifier is ID.
HWND GetDlgItem(HWND Dialog, Integer ID);
bool SetDlgItemText(HWND Dialog, Integer ID, const String& Text);
// Copies the control's text into Buffer (at most MaxCount - 1 bytes and a 0); returns the bytes copied.
UINT GetDlgItemText(HWND Dialog, Integer ID, char* Buffer, Integer MaxCount);
bool SetWindowText(HWND Wnd, const String& Text);
Integer GetWindowText(HWND Wnd, char* Buffer, Integer MaxCount);
// Sends a message to the control (its Perform); CDM_SETCONTROLTEXT is answered by the dialog's
// control of that identifier.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

inline constexpr Integer GWL_ID = -12;
// GWL_ID reads and writes the control identifier; the set returns the previous value.
LONG GetWindowLong(HWND Wnd, Integer Index);
LONG SetWindowLong(HWND Wnd, Integer Index, LONG NewLong);
// Returns whether the window was disabled before.
bool EnableWindow(HWND Wnd, bool Enable);
bool IsWindowEnabled(HWND Wnd);
// Whether the control and all its parents are shown.
bool IsWindowVisible(HWND Wnd);

// --- System metrics ---
inline constexpr Integer SM_CXSCREEN = 0;
inline constexpr Integer SM_CYSCREEN = 1;
inline constexpr Integer SM_CXVSCROLL = 2;
inline constexpr Integer SM_CYHSCROLL = 3;
inline constexpr Integer SM_CYCAPTION = 4;
inline constexpr Integer SM_CXBORDER = 5;
inline constexpr Integer SM_CYBORDER = 6;
inline constexpr Integer SM_CXICON = 11;
inline constexpr Integer SM_CYICON = 12;
inline constexpr Integer SM_CYMENU = 15;
inline constexpr Integer SM_CXFRAME = 32;
inline constexpr Integer SM_CYFRAME = 33;
// The screen's size from the backend; the frame sizes are the framework's fixed ones. 0 for an
// index not listed above.
Integer GetSystemMetrics(Integer Index);

inline constexpr Integer LF_FACESIZE = 32;
inline constexpr Integer FW_NORMAL = 400;
inline constexpr Integer FW_BOLD = 700;
inline constexpr Byte DEFAULT_PITCH = 0;
inline constexpr Byte FIXED_PITCH = 1;
inline constexpr Byte VARIABLE_PITCH = 2;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    Byte lfItalic = 0;
    Byte lfUnderline = 0;
    Byte lfStrikeOut = 0;
    Byte lfCharSet = DEFAULT_CHARSET;
    Byte lfOutPrecision = 0;
    Byte lfClipPrecision = 0;
    Byte lfQuality = 0;
    Byte lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[LF_FACESIZE] = {};
};

// Makes Font the font that LogFont describes (the colour stays); OnChange fires once.
void AssignLogFont(TFont& Font, const LOGFONT& LogFont);

struct NONCLIENTMETRICS {
    UINT cbSize = sizeof(NONCLIENTMETRICS);
    Integer iBorderWidth = 0;
    Integer iScrollWidth = 0;
    Integer iScrollHeight = 0;
    Integer iCaptionWidth = 0;
    Integer iCaptionHeight = 0;
    LOGFONT lfCaptionFont;
    Integer iSmCaptionWidth = 0;
    Integer iSmCaptionHeight = 0;
    LOGFONT lfSmCaptionFont;
    Integer iMenuWidth = 0;
    Integer iMenuHeight = 0;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
};

inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
// SPI_GETNONCLIENTMETRICS fills the NONCLIENTMETRICS that Param points to (its cbSize set);
// false for other actions or a wrong size.
bool SystemParametersInfo(UINT Action, UINT UIParam, void* Param, UINT WinIni);

// --- Memory ---
// Sizes in bytes, each at most 4 GB - 1 (the fields are 32-bit).
struct MEMORYSTATUS {
    DWORD dwLength = sizeof(MEMORYSTATUS);
    DWORD dwMemoryLoad = 0; // percent of physical memory in use
    DWORD dwTotalPhys = 0;
    DWORD dwAvailPhys = 0;
    DWORD dwTotalPageFile = 0;
    DWORD dwAvailPageFile = 0;
    DWORD dwTotalVirtual = 0;
    DWORD dwAvailVirtual = 0;
};
void GlobalMemoryStatus(MEMORYSTATUS& Status);

// The same in 64-bit fields, so that no figure is cut at 4 GB (dwLength as the caller set it).
struct MEMORYSTATUSEX {
    DWORD dwLength = sizeof(MEMORYSTATUSEX);
    DWORD dwMemoryLoad = 0; // percent of physical memory in use
    std::uint64_t ullTotalPhys = 0;
    std::uint64_t ullAvailPhys = 0;
    std::uint64_t ullTotalPageFile = 0;
    std::uint64_t ullAvailPageFile = 0;
    std::uint64_t ullTotalVirtual = 0;
    std::uint64_t ullAvailVirtual = 0;
    std::uint64_t ullAvailExtendedVirtual = 0;
};
bool GlobalMemoryStatusEx(MEMORYSTATUSEX& Status);

// Where both take their figures: the system's (/proc) by default; a test installs a source of
// fixed figures and gets the previous source back (null: the system's).
using TMemoryStatusSource = std::function<void(MEMORYSTATUSEX& Status)>;
TMemoryStatusSource SetMemoryStatusSource(TMemoryStatusSource Source);

// --- Shell and help ---
inline constexpr Integer SW_HIDE = 0;
inline constexpr Integer SW_SHOWNORMAL = 1;
inline constexpr Integer SW_NORMAL = 1;
inline constexpr Integer SW_SHOWMINIMIZED = 2;
inline constexpr Integer SW_SHOWMAXIMIZED = 3;
inline constexpr Integer SW_SHOW = 5;
inline constexpr Integer ERROR_FILE_NOT_FOUND = 2;
inline constexpr Integer SE_ERR_NOASSOC = 31;
// Opens File (a document or an address) with the desktop's opener: Operation "open" or none,
// File relative to Directory when given. Returns a value > 32 on success. A command line
// (Parameters) cannot be handed to the opener: asking for one fails with SE_ERR_NOASSOC.
Integer ShellExecute(HWND Wnd, const char* Operation, const char* File, const char* Parameters,
                     const char* Directory, Integer ShowCmd);

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_FINDER = 0x000B;
bool WinHelp(HWND Wnd, const String& HelpFile, UINT Command, std::uintptr_t Data);

// --- Dropped files ---
void DragAcceptFiles(HWND Wnd, bool Accept);
// Index 0xFFFFFFFF: the number of files. Otherwise the length of file Index, copied into Buffer
// (at most Size - 1 bytes and a 0) when Buffer is given; 0 for an index out of range.
UINT DragQueryFile(HDROP Drop, UINT Index, char* Buffer, UINT Size);
void DragFinish(HDROP Drop);

// --- Odds and ends ---
// Records the beep (MB_OK, MB_ICONHAND ...) in MessageBeeps(); makes no sound.
bool MessageBeep(UINT Type);
// The beeps asked for, oldest first; tests read and clear it.
std::vector<UINT>& MessageBeeps();
// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD GetTickCount();

// --- DrawText ---
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// Draws Text in Rect with the canvas's font and brush, measured with the canvas:
// - lines end at line breaks unless DT_SINGLELINE; DT_WORDBREAK also breaks a line at the space
//   before a word that would cross the right edge (a word wider than the rectangle keeps a line
//   of its own);
// - DT_LEFT / DT_CENTER / DT_RIGHT place each line; DT_VCENTER and DT_BOTTOM place a single line;
// - unless DT_NOPREFIX, "&x" draws x underlined and "&&" draws "&";
// - DT_EXPANDTABS expands tabs to stops every 8 characters;
// - the text is clipped to Rect unless DT_NOCLIP;
// - DT_CALCRECT draws nothing and sets Rect's Right and Bottom to the laid-out text's extent.
// Returns the height of the text (with DT_VCENTER or DT_BOTTOM: from Rect's top to the text's
// bottom); an empty text has no lines.
Integer DrawText(TCanvas* Canvas, const String& Text, TRect& Rect, UINT Format);
