// The dictionary manager's windows as real windows on Qt's offscreen platform: the main window
// with a dictionary open and highlighting on, the options dialog and the about box, each taken as
// a screenshot. With LEXDESK_SCREENSHOTS naming a folder the pictures are kept there.
#include "vcl/qt/QtBackend.h"

#include "_about.h"
#include "_lexdsk.h"
#include "_options.h"
#include "mldict.h"

#include "vcl/Backend.h"
#include "vcl/RegistryStore.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;

class LexDeskOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        RegisterLexDeskClasses();
        RegistryStore::UseMemory();
        // Each test runs in a process of its own, possibly beside the others.
        Folder = fs::temp_directory_path() /
                 ("lexdesk-on-screen-" + String(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(std::random_device()()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        const char* Kept = std::getenv("LEXDESK_SCREENSHOTS");
        Shots = Kept ? fs::path(Kept) : Folder;
        fs::create_directories(Shots);
        WriteSample((Folder / "sample.dic").string());
        SetCommandLine(std::vector<String>{"lexdesk", (Folder / "sample.dic").string()});
        Window.reset(new TfrmLexDesk(nullptr));
        Window->Show();
        Settle();
    }
    void TearDown() override
    {
        Window.reset();
        Application->OnHint = nullptr;
        Application->ProcessMessages();
        RegistryStore::Reset();
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    }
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

    // Shows a modal window through Show; once it is on the screen its picture goes into File and it
    // is closed.
    void ScreenshotOfModal(const String& File, const std::function<void()>& Show)
    {
        bool Written = false;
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

} // namespace
