// The dictionary manager's windows as real windows on Qt's offscreen platform: the main window
// with a dictionary open and highlighting on, the incremental search in progress, the options
// dialog, the about box, the Remove language dialog, the multi-line editor and the warning on
// closing while automation clients hold objects, each taken as a screenshot; and the commands driven by Qt's own key and mouse events, with Qt's clipboard.
// With LEXDESK_SCREENSHOTS naming a folder the pictures are kept there.
#include "vcl/qt/QtBackend.h"

#include "_about.h"
#include "_lexdsk.h"
#include "_options.h"
#include "dictintf.h"
#include "mldict.h"

#include "vcl/Backend.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/RegistryStore.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;

// Fixture for every test here: each gets a fresh main window, already shown, over a sample
// dictionary written to its own temporary folder, with settings kept in memory. Folder holds the
// dictionary, Shots receives the pictures, and Window is destroyed in TearDown before anything
// else is cleaned up.
class LexDeskOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt reads the platform name when its application object is created, so this has to come
        // before the backend and the application start; offscreen lets windows paint and be
        // captured without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        RegisterLexDeskClasses();
        // Settings the window reads and writes stay in memory for this process; TearDown's Reset
        // pairs with this.
        RegistryStore::UseMemory();
        // Each test runs in a process of its own, possibly beside the others.
        Folder = fs::temp_directory_path() /
                 ("lexdesk-on-screen-" + String(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(std::random_device()()));
        // A leftover folder of the same name would otherwise keep an earlier run's files.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        const char* Kept = std::getenv("LEXDESK_SCREENSHOTS");
        // Without LEXDESK_SCREENSHOTS the pictures land in Folder, which TearDown deletes.
        Shots = Kept ? fs::path(Kept) : Folder;
        fs::create_directories(Shots);
        WriteSample((Folder / "sample.dic").string());
        // The window takes the dictionary it opens from the command line, so this must come before
        // it is constructed.
        SetCommandLine(std::vector<String>{"lexdesk", (Folder / "sample.dic").string()});
        Window.reset(new TfrmLexDesk(nullptr));
        Window->Show();
        // Lets the window's show and first paint finish before a test looks at it or captures it.
        Settle();
    }
    void TearDown() override
    {
        // The window goes first, so that the queued messages processed next and the store reset
        // after them come after its destruction.
        Window.reset();
        Application->OnHint = nullptr;
        Application->ProcessMessages();
        RegistryStore::Reset();
        // The non-throwing overload keeps a failed cleanup from turning into an exception in
        // TearDown.
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    }
    // Handling one message can post others, so a fixed five rounds are run rather than one; this
    // is a count, not a wait until the queue is idle.
    static void Settle()
    {
        for (int I = 0; I < 5; ++I)
            Application->ProcessMessages();
    }
    static void WriteSample(const String& Path)
    {
        std::unique_ptr<TDictionary, TFreeDeleter> D(new TDictionary(Path));
        for (const char16_t* Name : {u"English", u"Deutsch", u"Fran\u00E7ais"})
            D->AddLang(Name);
        const char* const Rows[][3] = {
            {"File", "Datei", "Fichier"},     {"Open...", "\xC3\x96" "ffnen...", "Ouvrir..."},
            {"Save", "Speichern", ""},         {"Two lines\r\nof text", "Zwei Zeilen\r\nText", "Deux lignes\r\nde texte"},
            {"Cancel", "", "Annuler"},         {"Help", "Hilfe", "Aide"},
        };
        for (const auto& Row : Rows)
            for (Integer L = 0; L < 3; ++L)
                D->ItemList(L)->Add(Row[L]);
        D->SaveFile();
    }
    String Shot(const char* Name) const { return (Shots / Name).string(); }

    // A key pressed and released on the control's widget, as Qt delivers it.
    static void Key(const TControl* Control, int QtKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
                    const QString& Text = QString())
    {
        // A null widget makes the ASSERT leave this void helper at once. Both events go through
        // sendEvent, so they are handled before it returns, and Settle then processes whatever
        // they posted.
        QWidget* Target = QtInputWidgetOf(Control);
        ASSERT_NE(Target, nullptr);
        QKeyEvent Press(QEvent::KeyPress, QtKey, Modifiers, Text);
        QKeyEvent Release(QEvent::KeyRelease, QtKey, Modifiers, Text);
        QCoreApplication::sendEvent(Target, &Press);
        QCoreApplication::sendEvent(Target, &Release);
        Settle();
    }
    static void Type(const TControl* Control, const QString& Text)
    {
        // Works for letters only: Qt's key codes for A to Z are consecutive. For 'h', toUpper
        // gives 'H', and Key_A + 7 is Key_H. The event's text keeps the original case.
        for (QChar C : Text)
            Key(Control, Qt::Key_A + (C.toUpper().unicode() - 'A'), Qt::NoModifier, QString(C));
    }
    static void Click(const TControl* Control, QPoint At)
    {
        QWidget* Target = QtInputWidgetOf(Control);
        ASSERT_NE(Target, nullptr);
        // The press reports the left button as held; the release reports no buttons held, as Qt
        // gives the button state after the event.
        const QPointF Global = Target->mapToGlobal(QPointF(At));
        QMouseEvent Press(QEvent::MouseButtonPress, QPointF(At), Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(At), Global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(Target, &Press);
        QCoreApplication::sendEvent(Target, &Release);
        Settle();
    }
    // The pixels of a picture in the highlight colour.
    static Integer HighlightPixels(const QImage& Image, const QRect& Area)
    {
        const auto Color = static_cast<std::uint32_t>(ColorToRGB(clHighlight));
        // The low byte of the VCL colour is taken as red and the third byte as blue when building
        // the Qt value. Alpha is masked off both here and in each pixel, so only RGB is compared.
        // QRect's bottom() and right() are inclusive, so the loops cover exactly the area.
        const QRgb Highlight = qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF) & 0xFFFFFF;
        Integer Count = 0;
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            for (int X = Area.left(); X <= Area.right(); ++X)
                Count += (Image.pixel(X, Y) & 0xFFFFFF) == Highlight;
        return Count;
    }

    // Shows a modal window through Show; once it is on the screen its picture goes into File and it
    // is closed.
    void ScreenshotOfModal(const String& File, const std::function<void()>& Show)
    {
        bool Written = false;
        // Show blocks in the modal loop, and this timer fires inside that loop every 100 ms. It
        // captures the first showing form other than the main window, scanning from the end of the
        // form list. Setting mrCancel ends the modal loop so Show returns. Written stops later
        // ticks from capturing again. A form whose capture fails is still cancelled.
        const Integer Timer = Backend().StartTimer(100, [&] {
            for (Integer I = Screen->FormCount() - 1; I >= 0 && !Written; --I) {
                TCustomForm* Form = Screen->Forms(I);
                if (Form != Window.get() && Form->Showing()) {
                    Written = Backend().SaveScreenshot(*Form, File);
                    Form->SetModalResult(mrCancel);
                }
            }
        });
        Show();
        // Stopped only after Show returns, so the timer stays active for the whole modal loop.
        Backend().StopTimer(Timer);
        EXPECT_TRUE(Written) << File;
    }

    fs::path Folder;
    fs::path Shots;
    std::unique_ptr<TfrmLexDesk, TFreeDeleter> Window;
};

TEST_F(LexDeskOnScreen, TheMainWindowShowsEmptyCellsHighlighted)
{
    ASSERT_EQ(Window->sgReposit->ColCount(), 3);
    ASSERT_TRUE(Backend().SaveScreenshot(*Window, Shot("lexdesk-main.png")));
    QImage Image;
    ASSERT_TRUE(Image.load(QString::fromStdString(Shot("lexdesk-main.png"))));
    // The two empty cells ("Save" in French, "Cancel" in German) are painted in clYellow.
    Integer Yellow = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Yellow += (Image.pixel(X, Y) & 0xFFFFFF) == 0xFFFF00u;
    const TRect Cell = Window->sgReposit->CellRect(2, 3);
    EXPECT_GT(Yellow, Cell.Width() * Cell.Height()) << "more than one cell's worth of yellow";
    EXPECT_LT(Yellow, 3 * Cell.Width() * Cell.Height()) << "only the empty cells";
}

TEST_F(LexDeskOnScreen, TheOptionsDialogAndTheAboutBox)
{
    ScreenshotOfModal(Shot("lexdesk-options.png"), [this] { Window->Options1Click(Window.get()); });
    ScreenshotOfModal(Shot("lexdesk-about.png"), [this] { Window->About1Click(Window.get()); });
}

TEST_F(LexDeskOnScreen, ClosingWithClientsShowsTheWarning)
{
    // Registering the factory in-process lets CreateOleObject return an object served by this
    // window's process. Holding Client makes the close query warn and refuse; the warning is
    // cancelled by the capture, so CanClose stays false.
    RegisterInprocServer(TAutoObjectFactory::Of<TTmlLangLexDesk>(LexDeskClass()));
    Variant Client = CreateOleObject(LexDeskProgID);
    bool CanClose = true;
    ScreenshotOfModal(Shot("lexdesk-clients-warning.png"), [&] { Window->FormCloseQuery(Window.get(), CanClose); });
    EXPECT_FALSE(CanClose);
    // Released before the factory is unregistered.
    Client = Unassigned;
    UnregisterInprocServer(LexDeskProgID);
}

TEST_F(LexDeskOnScreen, TheIncrementalSearchHighlightsTheMatchInTheCell)
{
    Window->sgReposit->SetFocus();
    Window->sgReposit->SetCol(1);
    // Ctrl+Alt+E on the grid opens the search panel, which then takes the typed letters.
    Key(Window->sgReposit, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(Window->pnIncSrch->Visible());
    // Matching ignores case: "hil" finds "Hilfe" in column 1, row 6. Start 1 and end 4 differ by
    // the three matched characters.
    Type(Window->edIncSrch, "hil");
    EXPECT_EQ(Window->sgReposit->Row(), 6);
    EXPECT_EQ(Window->FIncStart, 1);
    EXPECT_EQ(Window->FIncEnd, 4);
    ASSERT_TRUE(Backend().SaveScreenshot(*Window, Shot("lexdesk-incremental-search.png")));
    QImage Image;
    ASSERT_TRUE(Image.load(QString::fromStdString(Shot("lexdesk-incremental-search.png"))));
    // The matched "Hil" of "Hilfe" stands on the highlight colour inside its cell.
    const TRect Cell = Window->sgReposit->CellRect(1, 6);
    // The cell's screen position minus the form's client origin places it within the client area.
    // The capture covers the form's outer widget, whose client widget can sit lower (under a
    // menu), so that offset is added too.
    const TPoint Origin = Window->sgReposit->ClientToScreen(Point(Cell.Left, Cell.Top));
    const TPoint FormOrigin = Window->ClientToScreen(Point(0, 0));
    QWidget* Client = QtInputWidgetOf(Window.get());
    const QPoint Offset = Client->mapTo(QtWidgetOf(Window.get()), QPoint(0, 0));
    const QRect InShot(Origin.X - FormOrigin.X + Offset.x(), Origin.Y - FormOrigin.Y + Offset.y(), Cell.Width(),
                       Cell.Height());
    EXPECT_GT(HighlightPixels(Image, InShot), 40) << "the match is highlighted";
    // The event's text carries the Escape character as a keyboard would give it. The panel closes.
    Key(Window->edIncSrch, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_FALSE(Window->pnIncSrch->Visible());
}

TEST_F(LexDeskOnScreen, ShortcutsAndTheClipboardWorkInTheRealWindow)
{
    TStringGrid* Grid = Window->sgReposit;
    Grid->SetFocus();
    Grid->SetRow(1);
    Grid->SetCol(1);
    // Ctrl+letter events carry the control character a keyboard would produce, here 3 for C. Row
    // 1, column 1 holds "Datei".
    Key(Grid, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Datei"));

    // A cell copied from a spreadsheet program arrives as text.
    QGuiApplication::clipboard()->setText("Fichier");
    Grid->SetRow(3);
    Grid->SetCol(2);
    // Row 3, column 2 is the empty French cell of "Save", so the paste fills it and marks the
    // dictionary changed.
    Key(Grid, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(Grid->Cells(2, 3), "Fichier");
    EXPECT_TRUE(Window->FModified);

    // Del while editing deletes in the editor.
    Key(Grid, Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    Key(Grid->InplaceEditor(), Qt::Key_Home);
    Key(Grid->InplaceEditor(), Qt::Key_Delete);
    // The grid cell follows the in-place editor at once: Home then Delete removes the first
    // letter.
    EXPECT_EQ(Grid->Cells(2, 3), "ichier");
    Key(Grid->InplaceEditor(), Qt::Key_Return, Qt::NoModifier, "\r");

    // Ctrl+A adds an item row; a click on a header sorts by that column.
    Key(Grid, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    // Seven rows (the header plus six items) become eight.
    EXPECT_EQ(Grid->RowCount(), 8);
    const TRect Header = Grid->CellRect(0, 0);
    // Five pixels down from the header's top lands inside the header row. Sorting column 0
    // ascending puts the new empty row before "Cancel", the alphabetically first item.
    Click(Grid, QPoint(Header.Left + Header.Width() / 2, Header.Top + 5));
    EXPECT_EQ(Window->FSortCol, 0);
    EXPECT_EQ(Grid->Cells(0, 1), "") << "the empty new row sorts first";
    EXPECT_EQ(Grid->Cells(0, 2), "Cancel");
}

TEST_F(LexDeskOnScreen, TheRemoveLanguageDialogAndTheMultilineEditor)
{
    Window->sgReposit->SetCol(1);
    ScreenshotOfModal(Shot("lexdesk-remove-language.png"), [this] { Window->Removelanguage1Click(Window.get()); });
    // Both dialogs are closed with mrCancel by ScreenshotOfModal, so the column count and the CRLF
    // text of row 4 stay as they were.
    EXPECT_EQ(Window->sgReposit->ColCount(), 3) << "cancelled";
    Window->sgReposit->SetRow(4);
    ScreenshotOfModal(Shot("lexdesk-multiline-editor.png"), [this] { Window->Multilineeditor1Click(Window.get()); });
    EXPECT_EQ(Window->sgReposit->Cells(1, 4), "Zwei Zeilen\r\nText");
}

} // namespace
