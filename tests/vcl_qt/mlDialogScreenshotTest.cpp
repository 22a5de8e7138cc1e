// The localized open dialog as a real window on Qt's offscreen platform, in each language of a
// language component: its buttons show the translations, and a screenshot of it is taken. With
// ML_DIALOG_SCREENSHOTS naming a folder the screenshots are kept there to be looked at.
#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtPeer.h"

#include "engine/mlDialog.h"

#include "vcl/Backend.h"
#include "vcl/DialogForms.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

struct TOpenDialogTranslation {
    // The text as the system dialog shows it in English; the translations are found by this key.
    const char* Key;
    const char* German;
    const char* French;
};

const TOpenDialogTranslation Translations[] = {
    {"Look in:", "&Suchen in:", "Regarder &dans :"},
    {"File name:", "Datei&name:", "&Nom du fichier :"},
    {"Files of type:", "Datei&typ:", "&Type de fichiers :"},
    {"Drives:", "&Laufwerke:", "&Lecteurs :"},
    {"Read-only", "&Schreibgeschützt", "&Lecture seule"},
    {"Help", "&Hilfe", "&Aide"},
    {"Open", "Ö&ffnen", "&Ouvrir"},
    {"Cancel", "Abbrechen", "Annuler"},
};

class mlDialogOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The platform is set before the backend is created, so no window appears on a real
        // desktop.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        Folder = fs::temp_directory_path() / "ml-dialog-on-screen";
        // Each test starts from an empty folder, with a subfolder and three files for the dialog
        // to list.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "Briefe");
        for (const char* Name : {"Angebot.txt", "Rechnung.txt", "Notizen.txt"})
            std::ofstream(Folder / Name) << "x";
        Owner.reset(new TComponent(nullptr));
        Lang = new TmlLang(Owner.get());
        // Three languages: language 1 is English, 2 is German and 3 is French, as the test cases
        // use them.
        Lang->SetNumLang(3);
        TStrings* Store = Lang->DlgsCaptions();
        Store->Clear();
        for (const TOpenDialogTranslation& Row : Translations)
            // Language 1 is left empty: the dialog keeps the system's English texts there.
            Store->Add(String(Row.Key) + "\t\t" + Row.German + '\t' + Row.French + '\t');
    }
    void TearDown() override
    {
        // Freeing the owner frees Lang and any dialog still owned. The events are then pumped so
        // that their windows go away.
        Owner.reset();
        Application->ProcessMessages();
        std::error_code Ignored;
        // The error code keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(Folder, Ignored);
    }

    // Shows the dialog in the active language; while it is shown, reads the buttons' texts as
    // Qt shows them, takes the screenshot and cancels.
    void ShowAndCapture(const String& LanguageName, std::vector<String>& ButtonTexts)
    {
        std::unique_ptr<TmlOpenDialog, TFreeDeleter> Dialog(new TmlOpenDialog(Owner.get()));
        Dialog->SetmlLang(Lang);
        Dialog->SetInitialDir(Folder.string());
        Dialog->SetFilter("Text files (*.txt)|*.txt|All files|*.*");
        Dialog->SetOptions(TOpenOptions{ofShowHelp, ofNoChangeDir, ofEnableSizing});
        const fs::path Shot = ScreenshotFolder() / ("ml-open-dialog-" + LanguageName + ".png");
        bool Captured = false;
        // The timer fires while Execute runs its modal loop. It waits until the dialog's form is
        // visible, then acts once because Captured is set.
        const Integer Timer = Backend().StartTimer(30, [&] {
            TWinControl* Window = FindControl(Dialog->Handle());
            // The dialog's form is found through the dialog's window handle and that window's
            // parent form.
            auto* Form = Window ? dynamic_cast<TOpenDialogForm*>(Window->GetParentForm()) : nullptr;
            if (Captured || !Form || !QtWidgetOf(Form) || !QtWidgetOf(Form)->isVisible())
                return;
            Captured = true;
            for (TButton* Button : {Form->OkButton, Form->CancelButton, Form->HelpButton})
                if (auto* Native = qobject_cast<QAbstractButton*>(QtWidgetOf(Button)))
                    ButtonTexts.push_back(Native->text().toStdString());
            EXPECT_TRUE(Backend().SaveScreenshot(*Form, Shot.string()));
            // Closing with mrCancel is what makes Execute return false below.
            Form->SetModalResult(mrCancel);
        });
        EXPECT_FALSE(Dialog->Execute());
        Backend().StopTimer(Timer);
        // Fails when the timer never found a visible dialog.
        ASSERT_TRUE(Captured);
        QImage Image;
        EXPECT_TRUE(Image.load(QString::fromStdString(Shot.string()), "PNG"));
        // A screenshot wider than 400 pixels shows that the whole dialog was captured.
        EXPECT_GT(Image.width(), 400);
        if (!KeepScreenshots())
            fs::remove(Shot);
    }

    static bool KeepScreenshots() { return std::getenv("ML_DIALOG_SCREENSHOTS") != nullptr; }
    fs::path ScreenshotFolder() const
    {
        // With the variable set, screenshots go to that folder and are kept; otherwise they go to
        // the temporary folder and are deleted.
        return KeepScreenshots() ? fs::path(std::getenv("ML_DIALOG_SCREENSHOTS")) : Folder;
    }

    fs::path Folder;
    std::unique_ptr<TComponent, TFreeDeleter> Owner;
    TmlLang* Lang = nullptr;
};

TEST_F(mlDialogOnScreen, TheOpenDialogShowsEachLanguagesTexts)
{
    struct {
        const char* Name;
        Integer Language;
        std::vector<String> Buttons;
    } Cases[] = {
        {"English", 1, {"&Open", "Cancel", "&Help"}},
        {"German", 2, {"Ö&ffnen", "Abbrechen", "&Hilfe"}},
        {"French", 3, {"&Ouvrir", "Annuler", "&Aide"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The active language is set before the dialog is created, so the dialog shows that
        // language's texts.
        Lang->SetActLang(C.Language);
        std::vector<String> Buttons;
        ShowAndCapture(C.Name, Buttons);
        EXPECT_EQ(Buttons, C.Buttons);
    }
}

} // namespace
