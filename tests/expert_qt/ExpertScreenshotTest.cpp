// The expert's windows as real windows on Qt's offscreen platform, over the example projects open
// in the host: the expert window, the found-strings review of both modes, the unit selection, the
// options dialog (both pages) and the about box, each taken as a screenshot while it is shown.
// With EXPERT_SCREENSHOTS naming a folder the pictures are kept there.
#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtPeer.h"

#include "IdeHost.h"
#include "IdeTestSupport.h"

#include "expert/_about.h"
#include "expert/_expopt.h"
#include "expert/_scan.h"
#include "expert/_selunit.h"
#include "expert/mlLangExpert.h"
#include "expert/mlLangWindow.h"

#include "vcl/Backend.h"
#include "vcl/RegistryStore.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

namespace {

namespace fs = std::filesystem;

// Fixture for one edition per test: Open copies an example project, opens it in a host and shows
// the expert window, and TearDown undoes each step in reverse before it resets the in-memory
// registry and deletes a temporary screenshot folder.
class ExpertOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the backend and InitApplication, so that Qt starts on the offscreen platform
        // whatever display the machine has.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        // Options that the dialogs read or write stay in memory and are dropped by
        // RegistryStore::Reset in TearDown.
        RegistryStore::UseMemory();
        RegisterClasses({TmlLang::StaticClass(), TmlLangDispatcher::StaticClass()});
        const char* Kept = std::getenv("EXPERT_SCREENSHOTS");
        // Without EXPERT_SCREENSHOTS the pictures go to a temporary folder with a random suffix,
        // so that test runs at the same time do not share it; only this folder is removed
        // afterwards.
        Shots = Kept ? fs::path(Kept)
                     : fs::temp_directory_path() / ("expert-on-screen-" + std::to_string(std::random_device()()));
        Temporary = !Kept;
        fs::create_directories(Shots);
    }
    void TearDown() override
    {
        // The expert is created with new in Open and ends through Release, not delete; it is null
        // when Open never got that far.
        if (Expert)
            Expert->Release();
        Host.reset();
        Application->ProcessMessages();
        // Folder is still empty when Open never ran or CopyExampleProject was not reached.
        if (!Folder.empty())
            RemoveFolder(Folder);
        RegistryStore::Reset();
        // The error_code overload of remove_all reports a failed delete in Ignored instead of
        // throwing from TearDown.
        std::error_code Ignored;
        if (Temporary)
            fs::remove_all(Shots, Ignored);
    }
    void Open(TIdeEdition Edition)
    {
        // The edition's language picks the example: the Pascal copy with Orders.dpr, otherwise the
        // C++ copy with Orders.bpr; Folder is joined straight to the file name, so it ends with a
        // separator.
        const bool Pascal = EditionTraits(Edition).Language == slPascal;
        Folder = CopyExampleProject(Pascal ? "Pascal" : "Cpp");
        Host = std::make_unique<TIdeHost>(Edition);
        ASSERT_TRUE(Host->OpenProject(Folder + (Pascal ? "Orders.dpr" : "Orders.bpr")));
        Expert = new TmlLangExpert(ExpertTraits(Edition));
        // With no sender the click opens the expert window; the check that follows expects this to
        // set the global frmmlLang.
        Expert->RunItemClick(nullptr);
        ASSERT_NE(frmmlLang, nullptr);
        Settle();
    }
    // Several rounds let layout and painting that queue further messages finish before a picture
    // is taken.
    static void Settle()
    {
        for (int I = 0; I < 5; ++I)
            Application->ProcessMessages();
    }
    String Shot(const String& Name) const { return (Shots / Name).string(); }
    // A file that fails to load gives a null image of width 0, so a later width check fails
    // instead of crashing.
    static QImage Load(const String& File)
    {
        QImage Image;
        Image.load(QString::fromStdString(File), "PNG");
        return Image;
    }

    // The colours of the window as the screen shows it (not painted anew for the picture): one,
    // black or the background alone, for a window that was never painted.
    static int ColoursOnScreen(const TCustomForm& Form)
    {
        // Every third pixel in each direction is sampled, and the count stops at 10, because
        // callers only need to know that there are more than two colours.
        QWidget* Window = QtWidgetOf(&Form);
        const QImage Image = Window->screen()->grabWindow(Window->winId()).toImage();
        std::set<QRgb> Colours;
        for (int Y = 0; Y < Image.height() && Colours.size() < 10; Y += 3)
            for (int X = 0; X < Image.width() && Colours.size() < 10; X += 3)
                Colours.insert(Image.pixel(X, Y));
        return static_cast<int>(Colours.size());
    }
    // Runs Show; once a form of the class ClassName is on the screen, Prepare runs on it and its
    // picture goes into File, and it is closed with Cancel.
    void ScreenshotOfModal(const String& ClassName, const String& File, const std::function<void()>& Show,
                           const std::function<void(TCustomForm&)>& Prepare = {})
    {
        bool Written = false;
        // The timer fires while Show is blocked in the modal loop: every 100 ms it looks, newest
        // form first, for a showing form of ClassName, and it stops looking once a picture is
        // written.
        const Integer Timer = Backend().StartTimer(100, [&] {
            for (Integer I = Screen->FormCount() - 1; I >= 0 && !Written; --I) {
                TCustomForm* Form = Screen->Forms(I);
                // A form of the class that exists but is not shown yet is skipped until a later
                // tick.
                if (Form->ClassName() != ClassName || !Form->Showing())
                    continue;
                if (Prepare)
                    Prepare(*Form);
                Settle();
                Written = Backend().SaveScreenshot(*Form, File);
                EXPECT_GT(ColoursOnScreen(*Form), 2) << ClassName << " shows blank";
                // Cancel ends the modal loop, so Show returns even when the picture could not be
                // saved.
                Form->SetModalResult(mrCancel);
            }
        });
        Show();
        // Stopped after Show returns, so the timer cannot act on the dialogs of later steps.
        Backend().StopTimer(Timer);
        // Written stays false when no matching form was ever shown, for example when Show returned
        // without opening a modal form.
        EXPECT_TRUE(Written) << File;
    }
    // The review's identifiers, texts and replacements show whole.
    static void ExpectReadableReview(TfrmFound& Found)
    {
        // Columns 0 to 2 are checked over rows 0 to DataRowCount, one row more than the data rows;
        // each column must be at least its text width plus 4 pixels, so a 96-pixel text needs a
        // column of 100 or more.
        TStringGrid* Grid = Found.sgStrings;
        EXPECT_GT(Found.DataRowCount(), 0);
        for (Integer C = 0; C < 3; ++C)
            for (Integer R = 0; R <= Found.DataRowCount(); ++R)
                EXPECT_GE(Grid->ColWidths(C), Grid->Canvas()->TextWidth(Grid->Cells(C, R)) + 4) << Grid->Cells(C, R);
    }
    // Returns the list view row whose caption is FormName, or null when no row has it.
    TListItem* Row(const String& FormName) const
    {
        TListItems* Rows = frmmlLang->lvFormNames->Items();
        for (Integer I = 0; I < Rows->Count(); ++I)
            if (Rows->Item(I)->Caption() == FormName)
                return Rows->Item(I);
        return nullptr;
    }

    std::unique_ptr<TIdeHost> Host;
    TmlLangExpert* Expert = nullptr;
    String Folder;
    fs::path Shots;
    bool Temporary = false;
};

TEST_F(ExpertOnScreen, TheDelphiEditionsWindows)
{
    Open(TIdeEdition::Delphi3);
    // The picture is only as wide as the client area, not the window frame.
    ASSERT_TRUE(Backend().SaveScreenshot(*frmmlLang, Shot("expert-window-d3.png")));
    const QImage Window = Load(Shot("expert-window-d3.png"));
    EXPECT_EQ(Window.width(), frmmlLang->ClientWidth());

    frmmlLang->lvFormNames->SetSelected(Row("frmMain"));
    Settle();
    ASSERT_TRUE(Backend().SaveScreenshot(*frmmlLang, Shot("expert-window-selected-d3.png")));
    ScreenshotOfModal("TfrmFound", Shot("found-strings-d3.png"), [] { frmmlLang->Translatesource1Click(nullptr); },
                      [](TCustomForm& F) { ExpectReadableReview(dynamic_cast<TfrmFound&>(F)); });
    // A constant that another constant's value uses stays as it is, and the review says so.
    TEditBuffer& Main = Host->Environment().FindModule(Folder + "Main.pas")->Unit();
    // The searched line must match exactly, two leading spaces included; otherwise nothing is
    // replaced and the note check below fails.
    Main.SetText(StringReplace(Main.Text(), "  SNoOrders: string = 'No orders yet';",
                               "  SNoOrders: string = 'No orders yet';\r\n  SPrefix = 'Order ';\r\n"
                               "  SOrderList = SPrefix + 'list';",
                               {}));
    ScreenshotOfModal("TfrmFound", Shot("found-constants-d3.png"), [] { frmmlLang->Const1Click(nullptr); },
                      [](TCustomForm& F) {
                          auto& Found = dynamic_cast<TfrmFound&>(F);
                          ExpectReadableReview(Found);
                          EXPECT_EQ(Found.pnNote->Caption(), "Left as they are: SPrefix (used in a constant expression)");
                          // A row is marked before the picture, so the screenshot shows a marked
                          // row.
                          Found.MarkRow(2);
                      });
    ScreenshotOfModal("TfrmTranslUnits", Shot("unit-selection-d3.png"), [] { frmmlLang->TranslateUnit1Click(nullptr); },
                      [](TCustomForm& F) {
                          auto& Dialog = dynamic_cast<TfrmTranslUnits&>(F);
                          Dialog.edUnitName->SetText("Not");
                          // Setting ItemIndex from code does not run the change handler, so it is
                          // called directly; with a unit name and a form chosen, btOK is expected
                          // to be enabled.
                          Dialog.cbFormNames->SetItemIndex(0);
                          Dialog.cbFormNamesChange(nullptr);
                          EXPECT_TRUE(Dialog.btOK->Enabled());
                      });
    ScreenshotOfModal("TfrmOptions", Shot("options-main-d3.png"), [this] { RunOptionsDialog(*Expert); });
    // The same dialog is opened a second time, now with the tsTmlLang page active for its picture.
    ScreenshotOfModal("TfrmOptions", Shot("options-tmllang-d3.png"), [this] { RunOptionsDialog(*Expert); },
                      [](TCustomForm& F) {
                          auto& Options = dynamic_cast<TfrmOptions&>(F);
                          Options.PageControl1->SetActivePage(Options.tsTmlLang);
                      });
    ScreenshotOfModal("TfrmAbout", Shot("about.png"), [] { frmmlLang->sbAboutClick(nullptr); });
}

TEST_F(ExpertOnScreen, TheCppEditionsReview)
{
    Open(TIdeEdition::CBuilder5);
    frmmlLang->lvFormNames->SetSelected(Row("frmMain"));
    ScreenshotOfModal("TfrmFound", Shot("found-strings-cb5.png"), [] { frmmlLang->Translatesource1Click(nullptr); },
                      [](TCustomForm& F) {
                          auto& Found = dynamic_cast<TfrmFound&>(F);
                          ExpectReadableReview(Found);
                          // In the C++ edition the review is expected to hide its PChar typecast
                          // item.
                          EXPECT_FALSE(Found.TypecasttoPChar1->Visible());
                      });
}

} // namespace
