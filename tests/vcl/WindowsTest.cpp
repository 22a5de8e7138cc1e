/*
 * Checks the Windows-style functions of the library: DrawText draws into a TRecordingCanvas whose
 * recorded text and line operations are read back, with 6 by 13 pixel characters so every position
 * can be worked out by hand. Window-handle functions are checked on a form built in code, where a
 * handle leads to a control's identifier, text, enabled and visible state and dropped files.
 * Desktop services record their calls in Headless, which the services fixture resets before and
 * after each test. The last test installs its own memory status source and restores the previous
 * one, so later tests see the system's figures again.
 */
#include "vcl/Windows.h"

#include "vcl/Headless.h"
#include "vcl/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

// --- DrawText ---

struct TDrawnLine {
    Integer X;
    Integer Y;
    String Text;
    bool operator==(const TDrawnLine&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TDrawnLine& L)
{
    return Out << "(" << L.X << "," << L.Y << ",\"" << L.Text << "\")";
}

// The default font draws 6 x 13 pixel characters; the rectangle is 10 characters wide.
struct WindowsDrawTextTest : ::testing::Test {
    std::unique_ptr<TCanvas, TFreeDeleter> Canvas{new TCanvas};
    TRecordingCanvas Device;
    const TRect Box = Rect(0, 0, 60, 40);

    void SetUp() override
    {
        // The canvas draws into the recording device over a 200 by 200 area, which is the canvas's
        // own clip seen in the clipping test; Clear drops anything recorded while setting up.
        Canvas->SetDevice(&Device, Rect(0, 0, 200, 200));
        Device.Clear();
    }
    // Collects only text output, in drawing order, so underline strokes do not disturb the line
    // comparison.
    std::vector<TDrawnLine> Lines() const
    {
        std::vector<TDrawnLine> Result;
        for (const TCanvasOp& Op : Device.Ops)
            if (Op.Kind == TCanvasOpKind::TextOut)
                Result.push_back({Op.From.X, Op.From.Y, Op.Text});
        return Result;
    }
    // Returns pointers into Device.Ops, valid only until the device is cleared or records again.
    std::vector<const TCanvasOp*> Underlines() const
    {
        std::vector<const TCanvasOp*> Result;
        for (const TCanvasOp& Op : Device.Ops)
            if (Op.Kind == TCanvasOpKind::Line)
                Result.push_back(&Op);
        return Result;
    }
};

// Worked numbers for the 60 by 40 box: "Hello" is 5 × 6 = 30 pixels wide, so centring puts it at
// (60 − 30) / 2 = 15 and right alignment at 60 − 30 = 30; vertical centring gives (40 − 13) / 2 =
// 13 and bottom alignment 40 − 13 = 27. Since the box starts at 0, each expected result equals the
// y just below the last line, for example 13 + 13 = 26.
TEST_F(WindowsDrawTextTest, LaysOutLinesAsAligned)
{
    const UINT Single = DT_SINGLELINE;
    struct Case {
        const char* Name;
        String Text;
        UINT Format;
        std::vector<TDrawnLine> Lines;
        Integer Result;
    } Cases[] = {
        {"left", "Hello", Single, {{0, 0, "Hello"}}, 13},
        {"centred", "Hello", Single | DT_CENTER, {{15, 0, "Hello"}}, 13},
        {"right", "Hello", Single | DT_RIGHT, {{30, 0, "Hello"}}, 13},
        {"vertically centred", "Hello", Single | DT_VCENTER, {{0, 13, "Hello"}}, 26},
        {"bottom", "Hello", Single | DT_BOTTOM | DT_RIGHT, {{30, 27, "Hello"}}, 40},
        {"single line keeps line breaks as text", "a\nb", Single, {{0, 0, "a\nb"}}, 13},
        {"line breaks", "ab\ncd\r\nef\rg", DT_LEFT, {{0, 0, "ab"}, {0, 13, "cd"}, {0, 26, "ef"}, {0, 39, "g"}}, 52},
        {"empty lines count", "a\n\nb", DT_LEFT, {{0, 0, "a"}, {0, 13, ""}, {0, 26, "b"}}, 39},
        {"vertical placement needs a single line", "ab\ncd", DT_VCENTER | DT_BOTTOM, {{0, 0, "ab"}, {0, 13, "cd"}}, 26},
        {"each line centred", "ab\nabcd", DT_CENTER, {{24, 0, "ab"}, {18, 13, "abcd"}}, 26},
        {"no word break without the flag", "one two three four", DT_LEFT, {{0, 0, "one two three four"}}, 13},
        {"word break at spaces", "one two three four", DT_WORDBREAK, {{0, 0, "one two"}, {0, 13, "three four"}}, 26},
        {"a long word keeps a line of its own", "a verylongwordhere b", DT_WORDBREAK,
         {{0, 0, "a"}, {0, 13, "verylongwordhere"}, {0, 26, "b"}}, 39},
        {"spaces at a break are dropped", "abcde     fghij", DT_WORDBREAK, {{0, 0, "abcde"}, {0, 13, "fghij"}}, 26},
        {"leading spaces stay", "  ab cd", DT_WORDBREAK, {{0, 0, "  ab cd"}}, 13},
        {"wrapped lines centred", "one two three four", DT_WORDBREAK | DT_CENTER,
         {{9, 0, "one two"}, {0, 13, "three four"}}, 26},
        {"word break within paragraphs", "aaaa bbbb cccc\ndd", DT_WORDBREAK,
         {{0, 0, "aaaa bbbb"}, {0, 13, "cccc"}, {0, 26, "dd"}}, 39},
        {"tabs expand to stops of 8", "a\tb\tc", Single | DT_EXPANDTABS, {{0, 0, "a       b       c"}}, 13},
        {"tabs stay without the flag", "a\tb", Single, {{0, 0, "a\tb"}}, 13},
        {"prefix removed", "&File", Single, {{0, 0, "File"}}, 13},
        {"double ampersand", "Save &&Exit", Single, {{0, 0, "Save &Exit"}}, 13},
        {"final ampersand dropped", "Tom&", Single, {{0, 0, "Tom"}}, 13},
        {"no prefix", "&File", Single | DT_NOPREFIX, {{0, 0, "&File"}}, 13},
        {"empty text has no lines", "", DT_LEFT, {}, 0},
        {"a lone prefix is empty text", "&", Single, {}, 0},
    };
    // Word-break rows: the box holds 10 characters, so "one two three" (13) cannot share a line
    // and the break falls after "one two", while "three four" is exactly 10 and fits; centred,
    // "one two" is 42 pixels wide and starts at (60 − 42) / 2 = 9.
    for (const Case& C : Cases) {
        Device.Clear();
        // A fresh copy each round, since DrawText takes the rectangle by reference; the last check
        // requires it to come back unchanged when DT_CALCRECT is not set.
        TRect R = Box;
        EXPECT_EQ(DrawText(Canvas.get(), C.Text, R, C.Format), C.Result) << C.Name;
        EXPECT_EQ(Lines(), C.Lines) << C.Name;
        EXPECT_EQ(R, Box) << C.Name;
    }
}

TEST_F(WindowsDrawTextTest, PrefixedCharactersAreUnderlinedInTheFontColour)
{
    Canvas->Font()->SetColor(clRed);
    TRect R = Rect(10, 5, 100, 40);
    DrawText(Canvas.get(), "Save &As", R, DT_SINGLELINE | DT_CENTER);
    // "Save As" is 42 pixels wide, centred in 90: it starts at 10 + 24; "A" is the sixth character.
    auto Underlines = this->Underlines();
    ASSERT_EQ(Underlines.size(), 1u);
    // The underline spans only the prefixed character, 30 to 36 pixels from the start of the text
    // and 11 pixels below the line's top, in the pen colour taken from the font.
    EXPECT_EQ(Underlines[0]->From, Point(34 + 30, 5 + 11));
    EXPECT_EQ(Underlines[0]->To, Point(34 + 36, 5 + 11));
    EXPECT_EQ(Underlines[0]->PenColor, clRed);

    Device.Clear();
    // A doubled ampersand is a literal one and DT_NOPREFIX turns prefixes off, so neither call
    // draws an underline.
    DrawText(Canvas.get(), "&&Save", R, DT_SINGLELINE);
    DrawText(Canvas.get(), "&Save", R, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(this->Underlines().empty());

    // Prefixes follow their characters into wrapped lines.
    Device.Clear();
    R = Box;
    // Wrapping at 10 characters puts "three" at the start of the second line, so its underline
    // starts at x 0 and y 13 + 11.
    DrawText(Canvas.get(), "one two &three", R, DT_WORDBREAK);
    Underlines = this->Underlines();
    ASSERT_EQ(Underlines.size(), 1u);
    EXPECT_EQ(Underlines[0]->From, Point(0, 13 + 11));
}

TEST_F(WindowsDrawTextTest, ClipsToTheRectangleUnlessNoClip)
{
    // The rectangle is smaller than the text, so the first call must clip to it; with DT_NOCLIP
    // the second is limited only by the canvas's own clip.
    TRect R = Rect(5, 5, 20, 20);
    DrawText(Canvas.get(), "Hello", R, DT_SINGLELINE);
    DrawText(Canvas.get(), "Hello", R, DT_SINGLELINE | DT_NOCLIP);
    ASSERT_EQ(Device.Ops.size(), 2u);
    EXPECT_TRUE(Device.Ops[0].Clipped);
    EXPECT_EQ(Device.Ops[0].Clip, R);
    EXPECT_EQ(Device.Ops[1].Clip, Rect(0, 0, 200, 200)); // only the canvas's own clip
}

TEST_F(WindowsDrawTextTest, CalcRectMeasuresWithoutDrawing)
{
    struct Case {
        const char* Name;
        String Text;
        UINT Format;
        TRect Result;
    } Cases[] = {
        {"one line", "Hello", DT_SINGLELINE, Rect(3, 4, 33, 17)},
        {"widest line", "ab\nlonger\nc", DT_LEFT, Rect(3, 4, 39, 43)},
        {"wrapped at the given width", "one two three four", DT_WORDBREAK, Rect(3, 4, 63, 30)},
        {"prefixes do not count", "&File", DT_SINGLELINE, Rect(3, 4, 27, 17)},
        {"empty text", "", DT_LEFT, Rect(3, 4, 3, 4)},
    };
    for (const Case& C : Cases) {
        // Worked numbers from (3, 4, 63, 44): "Hello" gives (3, 4, 33, 17); three lines, the
        // widest of six characters, give width 36 and height 39, so (3, 4, 39, 43); wrapping at
        // width 60 gives two lines and bottom 4 + 26 = 30; empty text shrinks to no size.
        TRect R = Rect(3, 4, 63, 44);
        // With DT_CALCRECT the return value is the measured height and the right and bottom edges
        // move to fit the text.
        EXPECT_EQ(DrawText(Canvas.get(), C.Text, R, C.Format | DT_CALCRECT), C.Result.Height()) << C.Name;
        EXPECT_EQ(R, C.Result) << C.Name;
    }
    EXPECT_TRUE(Device.Ops.empty());
    TRect R = Box;
    // Without a canvas the call measures nothing and returns 0.
    EXPECT_EQ(DrawText(nullptr, "x", R, DT_CALCRECT), 0);
}

// --- System information ---

TEST(WindowsSystemTest, MemoryStatusIsPlausible)
{
    MEMORYSTATUS Status;
    // A value no memory load can take, so the range check below shows the call overwrote it.
    Status.dwMemoryLoad = 12345;
    GlobalMemoryStatus(Status);
    EXPECT_EQ(Status.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_LE(Status.dwMemoryLoad, 100u);
    EXPECT_GT(Status.dwTotalPhys, 0u);
    EXPECT_GT(Status.dwAvailPhys, 0u);
    EXPECT_LE(Status.dwAvailPhys, Status.dwTotalPhys);
    EXPECT_GE(Status.dwTotalPageFile, Status.dwTotalPhys);
    EXPECT_LE(Status.dwAvailPageFile, Status.dwTotalPageFile);
    EXPECT_EQ(Status.dwTotalVirtual, 0x7FFE0000u);
    EXPECT_GT(Status.dwAvailVirtual, 0u);
    EXPECT_LT(Status.dwAvailVirtual, Status.dwTotalVirtual);
}

TEST(WindowsSystemTest, MessageFontIsTheDefaultFont)
{
    NONCLIENTMETRICS Metrics;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0));
    EXPECT_EQ(Metrics.lfMessageFont.lfHeight, -11);
    EXPECT_STREQ(Metrics.lfMessageFont.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(Metrics.lfCaptionFont.lfWeight, FW_BOLD);
    // The form's caption height is one pixel more than the reported caption height.
    EXPECT_EQ(Metrics.iCaptionHeight + 1, TCustomForm::CaptionHeight);

    NONCLIENTMETRICS WrongSize;
    WrongSize.cbSize = 12;
    // A structure whose cbSize is wrong is refused, as are a null pointer and an unknown action
    // code.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &WrongSize, 0));
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(0x1234, 0, &Metrics, 0));

    std::unique_ptr<TFont, TFreeDeleter> Font(new TFont);
    Font->SetName("Arial");
    Font->SetSize(20);
    Font->SetStyle({fsItalic});
    Font->SetColor(clRed);
    int Changes = 0;
    Font->OnChange = [&](TObject*) { ++Changes; };
    // AssignLogFont sets name, height, style and pitch as one change, so the handler runs once,
    // and it leaves the colour as it was.
    AssignLogFont(*Font, Metrics.lfMessageFont);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Font->Name(), "MS Sans Serif");
    EXPECT_EQ(Font->Height(), -11);
    EXPECT_TRUE(Font->Style().Empty());
    EXPECT_EQ(Font->Color(), clRed);

    LOGFONT Styled = Metrics.lfMessageFont;
    Styled.lfWeight = FW_BOLD;
    Styled.lfUnderline = 1;
    Styled.lfPitchAndFamily = FIXED_PITCH;
    std::memset(Styled.lfFaceName, 'x', LF_FACESIZE); // no terminating 0
    AssignLogFont(*Font, Styled);
    EXPECT_EQ(Font->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(Font->Pitch(), fpFixed);
    // With no terminator the face name is read up to LF_FACESIZE characters and no further.
    EXPECT_EQ(Font->Name(), String(LF_FACESIZE, 'x'));
}

TEST(WindowsSystemTest, MessageBeepsAreRecorded)
{
    // The beep log is shared state, so it is emptied before and after the test.
    MessageBeeps().clear();
    EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
    EXPECT_TRUE(MessageBeep(MB_OK));
    EXPECT_EQ(MessageBeeps(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_OK}));
    MessageBeeps().clear();
    DWORD Start = GetTickCount();
    // Both counts are unsigned, so the difference stays right even if the counter wraps between
    // the two reads.
    EXPECT_LE(GetTickCount() - Start, 1000u);
}

// --- Window handles ---

// A dialog built in code: a panel holding a label and an edit, and a second control that carries
// the edit's identifier again further up in z-order.
struct WindowsDialogItemTest : ::testing::Test {
    // Members are initialised in declaration order: the form must exist before AddControl makes it
    // the owner, Panel comes before Duplicate in z-order, and Wnd takes the form's handle last.
    std::unique_ptr<TForm, TFreeDeleter> Dialog{new TForm(nullptr, CreateNew)};
    TWinControl* Panel = AddControl(Dialog.get(), 100);
    TWinControl* Label = AddControl(Panel, 1090);
    TWinControl* NameEdit = AddControl(Panel, 1152);
    TWinControl* Duplicate = AddControl(Dialog.get(), 1152);
    HWND Wnd = Dialog->Handle();

    // The dialog owns every control and frees it with itself, while Parent decides where the
    // control sits in the window tree.
    TWinControl* AddControl(TWinControl* Parent, Integer ID)
    {
        auto* Control = new TWinControl(Dialog.get());
        Control->SetParent(Parent);
        Control->SetCtlID(ID);
        return Control;
    }
    // Reads through the handle rather than the control, with room for 63 bytes and the terminator.
    String TextOf(HWND Control)
    {
        char Buffer[64];
        GetWindowText(Control, Buffer, sizeof Buffer);
        return Buffer;
    }
};

TEST_F(WindowsDialogItemTest, FindsTheFirstControlOfAnIdentifierDepthFirst)
{
    // The depth-first search reaches NameEdit inside Panel before Duplicate, which the dialog
    // received after Panel.
    EXPECT_EQ(GetDlgItem(Wnd, 1152), NameEdit->Handle());
    EXPECT_EQ(GetDlgItem(Wnd, 1090), Label->Handle());
    EXPECT_EQ(GetDlgItem(Panel->Handle(), 1152), NameEdit->Handle());
    EXPECT_EQ(GetDlgItem(Wnd, 4711), 0u);
    EXPECT_EQ(GetParent(NameEdit->Handle()), Panel->Handle());
    EXPECT_EQ(GetParent(Panel->Handle()), Wnd);
    EXPECT_EQ(GetParent(Wnd), 0u);

    // SetWindowLong returns the previous identifier and writes through to the control, so
    // afterwards the search for 1152 finds Duplicate.
    EXPECT_EQ(SetWindowLong(NameEdit->Handle(), GWL_ID, 1153), 1152);
    EXPECT_EQ(GetWindowLong(NameEdit->Handle(), GWL_ID), 1153);
    EXPECT_EQ(NameEdit->CtlID(), 1153);
    EXPECT_EQ(GetDlgItem(Wnd, 1152), Duplicate->Handle());
}

TEST_F(WindowsDialogItemTest, SetsAndGetsTheTextOfControls)
{
    EXPECT_TRUE(SetDlgItemText(Wnd, 1090, "&Name:"));
    EXPECT_EQ(Label->Caption(), "&Name:");
    EXPECT_FALSE(SetDlgItemText(Wnd, 4711, "nobody"));

    // The message reaches a control by its identifier and returns 1 when one is found, 0 when none
    // carries it.
    EXPECT_EQ(SendMessage(Wnd, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>("Gr\xC3\xB6\xC3\x9F" "e")), 1);
    EXPECT_EQ(NameEdit->Text(), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(SendMessage(Wnd, CDM_SETCONTROLTEXT, 4711, reinterpret_cast<LPARAM>("x")), 0);

    // A short buffer takes whole characters only, and always ends with a 0.
    char Buffer[8];
    struct Case {
        Integer Size;
        UINT Copied;
        String Text;
    } Cases[] = {{8, 7, "Gr\xC3\xB6\xC3\x9F" "e"}, {7, 6, "Gr\xC3\xB6\xC3\x9F"}, {4, 2, "Gr"}, {1, 0, ""}};
    // The text is seven bytes in which \xC3\xB6 and \xC3\x9F each form one character: a buffer of
    // 7 takes 6 bytes and the terminator, a buffer of 4 has room for 3 bytes but the third would
    // split a character so only "Gr" is copied, and a buffer of 1 holds just the terminator.
    for (const Case& C : Cases) {
        EXPECT_EQ(GetDlgItemText(Wnd, 1152, Buffer, C.Size), C.Copied) << C.Size;
        EXPECT_EQ(String(Buffer), C.Text) << C.Size;
    }
    EXPECT_EQ(GetDlgItemText(Wnd, 1152, nullptr, 8), 0u);

    EXPECT_TRUE(SetWindowText(Wnd, "Open"));
    EXPECT_EQ(Dialog->Caption(), "Open");
    EXPECT_EQ(TextOf(Wnd), "Open");
    EXPECT_EQ(SendMessage(Label->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("File &name:")), 1);
    EXPECT_EQ(TextOf(Label->Handle()), "File &name:");
    // The length counts the ampersand: "File &name:" has 11 characters.
    EXPECT_EQ(SendMessage(Label->Handle(), WM_GETTEXTLENGTH, 0, 0), 11);
}

TEST_F(WindowsDialogItemTest, EnablesAndShowsWindows)
{
    // EnableWindow returns whether the window was disabled before the call, so the first call
    // returns false and the second true.
    EXPECT_FALSE(EnableWindow(NameEdit->Handle(), false));
    EXPECT_FALSE(NameEdit->Enabled());
    EXPECT_FALSE(IsWindowEnabled(NameEdit->Handle()));
    EXPECT_TRUE(EnableWindow(NameEdit->Handle(), true));
    EXPECT_TRUE(IsWindowEnabled(NameEdit->Handle()));

    // The edit counts as visible only when it and its parents are shown: the form starts hidden,
    // and hiding Panel hides the edit inside it.
    EXPECT_FALSE(IsWindowVisible(NameEdit->Handle()));
    Dialog->Show();
    EXPECT_TRUE(IsWindowVisible(NameEdit->Handle()));
    Panel->Hide();
    EXPECT_FALSE(IsWindowVisible(NameEdit->Handle()));
    Dialog->Hide();
}

TEST_F(WindowsDialogItemTest, DroppedFilesAreReadThroughTheHandle)
{
    DragAcceptFiles(Wnd, true);
    EXPECT_TRUE(Dialog->AcceptsFiles());
    Dialog->HandleDropFiles({"/tmp/a.ltf", "/home/user/\xC3\xA9t\xC3\xA9.txt"}, {5, 5});
    // Index 0xFFFFFFFF with no buffer asks for the number of files; another index with no buffer
    // asks for the length of that name.
    EXPECT_EQ(DragQueryFile(Wnd, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFile(Wnd, 1, nullptr, 0), 20u); // bytes, not characters
    char Buffer[32];
    // The first name is 10 bytes and fits; the result counts the bytes copied without the
    // terminator.
    EXPECT_EQ(DragQueryFile(Wnd, 0, Buffer, sizeof Buffer), 10u);
    EXPECT_STREQ(Buffer, "/tmp/a.ltf");
    // A buffer of 5 takes 4 bytes and the terminator.
    EXPECT_EQ(DragQueryFile(Wnd, 0, Buffer, 5), 4u);
    EXPECT_STREQ(Buffer, "/tmp");
    EXPECT_EQ(DragQueryFile(Wnd, 2, Buffer, sizeof Buffer), 0u);
    DragFinish(Wnd);
    DragAcceptFiles(Wnd, false);
    EXPECT_FALSE(Dialog->AcceptsFiles());
}

TEST_F(WindowsDialogItemTest, HandlesThatNameNothingDoNothing)
{
    // The handle is read before the control is freed, so afterwards it names no window.
    HWND Gone = NameEdit->Handle();
    NameEdit->Free();
    // The buffer starts non-empty to show that GetWindowText on an unknown handle still writes an
    // empty string.
    char Buffer[4] = "abc";
    for (HWND Unknown : {HWND(0), Gone}) {
        EXPECT_FALSE(SetWindowText(Unknown, "x"));
        EXPECT_EQ(GetWindowText(Unknown, Buffer, sizeof Buffer), 0);
        EXPECT_STREQ(Buffer, "");
        EXPECT_EQ(SendMessage(Unknown, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
        EXPECT_EQ(GetWindowLong(Unknown, GWL_ID), 0);
        EXPECT_EQ(SetWindowLong(Unknown, GWL_ID, 5), 0);
        EXPECT_FALSE(EnableWindow(Unknown, true));
        EXPECT_FALSE(IsWindowEnabled(Unknown));
        EXPECT_FALSE(IsWindowVisible(Unknown));
        EXPECT_EQ(GetParent(Unknown), 0u);
        EXPECT_EQ(GetDlgItem(Unknown, 1090), 0u);
        EXPECT_EQ(DragQueryFile(Unknown, 0xFFFFFFFF, nullptr, 0), 0u);
    }
    EXPECT_EQ(GetWindowLong(Wnd, -16), 0); // only the control identifier is kept
}

// --- Desktop services ---

struct WindowsServicesTest : ::testing::Test {
    // Headless keeps recorded calls across tests, so each test starts and ends with an empty
    // record.
    void SetUp() override { Headless::Reset(); }
    void TearDown() override { Headless::Reset(); }
};

TEST_F(WindowsServicesTest, ShellExecuteOpensDocumentsAndAddresses)
{
    // A result above 32 means success; addresses are opened as given, a relative document is
    // joined to its directory, an absolute path ignores the directory, the verb is matched without
    // regard to case, and a null verb counts as open.
    EXPECT_GT(ShellExecute(0, "open", "http://example.org/help", nullptr, nullptr, SW_SHOWNORMAL), 32);
    EXPECT_GT(ShellExecute(0, nullptr, "manual.pdf", "", "/usr/share/doc", SW_SHOW), 32);
    EXPECT_GT(ShellExecute(0, "OPEN", "/abs/file.txt", nullptr, "/ignored", SW_SHOW), 32);
    EXPECT_GT(ShellExecute(0, "open", "mailto:support@example.org", nullptr, "/ignored", SW_SHOW), 32);
    // Verbs other than open and calls with parameters are refused with SE_ERR_NOASSOC, empty file
    // text with ERROR_FILE_NOT_FOUND, and none of these is recorded.
    EXPECT_EQ(ShellExecute(0, "print", "manual.pdf", nullptr, nullptr, SW_SHOW), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecute(0, "open", "editor", "file.txt", nullptr, SW_SHOW), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecute(0, "open", "", nullptr, nullptr, SW_SHOW), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Headless::ShellOpens(), (std::vector<String>{"http://example.org/help", "/usr/share/doc/manual.pdf",
                                                           "/abs/file.txt", "mailto:support@example.org"}));
}

TEST_F(WindowsServicesTest, WinHelpReachesTheHelpService)
{
    // Both commands are recorded in order with their file, command and data.
    EXPECT_TRUE(WinHelp(0, "app.hlp", HELP_CONTEXT, 120));
    EXPECT_TRUE(WinHelp(0, "app.hlp", HELP_QUIT, 0));
    ASSERT_EQ(Headless::HelpCalls().size(), 2u);
    EXPECT_EQ(Headless::HelpCalls()[0].HelpFile, "app.hlp");
    EXPECT_EQ(Headless::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(Headless::HelpCalls()[0].Data, 120u);
    EXPECT_EQ(Headless::HelpCalls()[1].Command, HELP_QUIT);
}

TEST_F(WindowsServicesTest, SystemMetricsAreTheScreenAndTheFixedFrame)
{
    struct Case {
        Integer Index;
        Integer Value;
    } Cases[] = {
        {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16}, {SM_CYCAPTION, 19},
        {SM_CXFRAME, 4},     {SM_CYFRAME, 4},    {SM_CYMENU, 19},    {SM_CXICON, 32},    {SM_CYICON, 32},
        {SM_CXBORDER, 1},    {SM_CYBORDER, 1},   {9999, 0},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(GetSystemMetrics(C.Index), C.Value) << C.Index;
}

} // namespace

TEST(WindowsSystemTest, MemoryStatusComesFromTheInstalledSourceWithoutA4GBCut)
{
    // The installed source fills the extended structure; the previous source is kept so it can be
    // put back at the end.
    const TMemoryStatusSource Previous = SetMemoryStatusSource([](MEMORYSTATUSEX& Status) {
        Status.dwMemoryLoad = 37;
        Status.ullTotalPhys = 24ull << 30;
        Status.ullAvailPhys = 15ull << 30;
    });
    MEMORYSTATUSEX Ex;
    EXPECT_TRUE(GlobalMemoryStatusEx(Ex));
    EXPECT_EQ(Ex.dwLength, sizeof(MEMORYSTATUSEX));
    EXPECT_EQ(Ex.dwMemoryLoad, 37u);
    EXPECT_EQ(Ex.ullTotalPhys, 24ull << 30);
    MEMORYSTATUS Status;
    GlobalMemoryStatus(Status);
    // 24 GiB does not fit in 32 bits, so the older call reports the largest 32-bit value while the
    // memory load passes through unchanged.
    EXPECT_EQ(Status.dwTotalPhys, 0xFFFFFFFFu) << "the 32-bit figure saturates";
    EXPECT_EQ(Status.dwMemoryLoad, 37u);
    // EXPECT failures do not stop the test, so this restore is reached even when a check above
    // fails; from here on the figures come from the system again.
    SetMemoryStatusSource(Previous);
    GlobalMemoryStatusEx(Ex);
    EXPECT_GT(Ex.ullTotalPhys, 0u);
    EXPECT_NE(Ex.ullTotalPhys, 24ull << 30) << "the system's figures again";
}
