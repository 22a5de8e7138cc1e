// The wait window on Qt's offscreen platform, taken as a screenshot in the middle of a long export
// to the word processor: the save dialog is answered from a timer, and the same timer takes the
// picture once the window shows some rows done. With LEXDESK_SCREENSHOTS naming a folder the
// picture is kept there.
#include "vcl/qt/QtBackend.h"

#include "_lexdsk.h"
#include "_splash.h"
#include "mldict.h"

#include "office/OfficeServers.h"

#include "vcl/Backend.h"
#include "vcl/DialogForms.h"
#include "vcl/RegistryStore.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// Enough items for the export to run across many timer ticks. With the header the grid holds 8,001
// rows, the number the progress caption is checked for.
constexpr Integer Items = 8000;

TEST(WaitWindowOnScreen, ALongExportShowsTheRowsDone)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetBackend(std::make_unique<TQtBackend>());
    InitApplication();
    RegisterLexDeskClasses();
    RegisterOfficeServers();
    RegistryStore::UseMemory();
    const fs::path Folder = fs::temp_directory_path() / ("lexdesk-wait-window-" + std::to_string(std::random_device()()));
    fs::create_directories(Folder);
    const char* Kept = std::getenv("LEXDESK_SCREENSHOTS");
    const fs::path Shot = (Kept ? fs::path(Kept) : Folder) / "lexdesk-wait-window.png";
    {
        std::unique_ptr<TDictionary, TFreeDeleter> D(new TDictionary((Folder / "big.dic").string()));
        for (const char16_t* Name : {u"English", u"Deutsch", u"Fran\u00E7ais"})
            D->AddLang(Name);
        for (Integer I = 0; I < Items; ++I)
            for (Integer L = 0; L < 3; ++L)
                D->ItemList(L)->Add("Text " + IntToStr(I) + " in language " + IntToStr(L + 1));
        D->SaveFile();
    }
    SetCommandLine(std::vector<String>{"lexdesk", (Folder / "big.dic").string()});
    std::unique_ptr<TfrmLexDesk, TFreeDeleter> Window(new TfrmLexDesk(nullptr));
    Window->Show();
    Application->ProcessMessages();

    String Progress;
    bool Answered = false;
    // In its first phase the timer answers the save dialog that the export opens: file type 2,
    // big.doc in Folder, then OK. It returns afterwards so the same tick takes no picture. In the
    // second phase it captures the wait window once, and only when the caption is neither empty
    // nor starting with "0 of"; rfind at position 0 is a prefix test. Progress keeps that caption
    // and stops later captures.
    const Integer Timer = Backend().StartTimer(20, [&] {
        if (!Answered) {
            TWinControl* Control = FindControl(Window->sdSave->Handle());
            if (auto* Dialog = Control ? dynamic_cast<TOpenDialogForm*>(Control->GetParentForm()) : nullptr) {
                Answered = true;
                Dialog->FileTypeCombo->SetItemIndex(2);
                Dialog->FileNameEdit->SetText((Folder / "big.doc").string());
                Dialog->OkButton->Click();
            }
            return;
        }
        if (Progress.empty() && frmSplash && frmSplash->Showing() &&
            frmSplash->lbProgress->Caption().rfind("0 of", 0) != 0 && !frmSplash->lbProgress->Caption().empty() &&
            Backend().SaveScreenshot(*frmSplash, Shot.string()))
            Progress = frmSplash->lbProgress->Caption();
    });
    // Runs the whole export; the timer fires in the message processing done while it runs.
    Window->sbExportClick(Window.get());
    Backend().StopTimer(Timer);

    EXPECT_TRUE(Answered);
    // The wait window is gone once the export returns.
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_TRUE(fs::exists(Folder / "big.doc"));
    ASSERT_FALSE(Progress.empty()) << "no picture was taken while the export ran";
    EXPECT_NE(Progress.find(" of 8,001 rows"), String::npos) << Progress;
    QImage Image;
    ASSERT_TRUE(Image.load(QString::fromStdString(Shot.string()), "PNG"));
    EXPECT_EQ(Image.width(), 327);
    EXPECT_EQ(Image.height(), 53);
    // "Please wait..." is written in red.
    Integer Red = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb Pixel = Image.pixel(X, Y);
            // A pixel counts as red when its red channel is strong and its green and blue channels
            // are weak, so both the pure and the antialiased pixels of the red text count.
            Red += qRed(Pixel) > 180 && qGreen(Pixel) < 80 && qBlue(Pixel) < 80;
        }
    EXPECT_GT(Red, 100);

    // Same cleanup order as the fixture's TearDown: window first, then queued messages, then the
    // settings store and the folder.
    Window.reset();
    Application->OnHint = nullptr;
    Application->ProcessMessages();
    RegistryStore::Reset();
    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
}

} // namespace
