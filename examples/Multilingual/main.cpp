// The multilingual example: two windows and a data module, each with a language component that
// follows one dispatcher; the Language menu switches them all between English, German and French.
//
//   multilingual_example [--language=German] [--screenshots=DIR] [--backend=qt] [--help]
//
// --language starts in that language; --screenshots writes a picture of each window, the About
// box, the save and open dialogs and the run-time translation editor in each language into DIR,
// which it makes when it is missing (main-english.png, details-german.png, about-french.png,
// save-german.png, open-french.png, rteditor-english.png ...),
// and ends the program: with exit code 1 when a picture could not be written.
#include "DetailsForm.h"
#include "ExampleStart.h"
#include "MainForm.h"
#include "MultilingualApp.h"
#include "SharedData.h"

#include "editors/NewCapt.h"

#include "vcl/Backend.h"
#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"

#include <functional>
#include <iostream>

namespace {

const char* const Program = "multilingual_example";

// How many pictures could not be written.
int FailedScreenshots = 0;

void WriteScreenshot(TCustomForm& Form, const String& File)
{
    const bool Written = Backend().SaveScreenshot(Form, File);
    if (!Written)
        ++FailedScreenshots;
    std::cerr << (Written ? "written: " : "could not write: ") << File << '\n';
}

// The form that Show opens modally, once it is on the screen: its picture goes into File and the
// form is closed.
void ScreenshotOfModal(const String& File, const std::function<void()>& Show)
{
    bool Written = false;
    const Integer Timer = Backend().StartTimer(50, [&] {
        for (Integer I = Screen->FormCount() - 1; I >= 0 && !Written; --I) {
            TCustomForm* Form = Screen->Forms(I);
            if (Form != frmMain && Form != frmDetails && Form->Showing()) {
                Written = true;
                WriteScreenshot(*Form, File);
                // The translation editor asks before it closes without changes: its Close
                // button does not.
                if (auto* Editor = dynamic_cast<TDlgForm*>(Form))
                    Editor->BitBtn2Click(Editor);
                else
                    Form->SetModalResult(mrCancel);
            }
        }
    });
    Show();
    Backend().StopTimer(Timer);
}

// Shows both windows, then writes their pictures in every language, with the About box, the
// dialogs of "Save translations" and "Load translations" and the run-time translation editor of
// the details window, and ends the program.
void TakeScreenshots(const String& Folder)
{
    frmDetails->Show();
    auto* Timer = new TTimer(frmMain);
    Timer->SetInterval(300);
    Timer->OnTimer = [Timer, Folder](TObject*) {
        Timer->SetEnabled(false);
        const char* const Names[] = {"english", "german", "french"};
        for (Integer Language = 1; Language <= 3; ++Language) {
            dmShared->LangDispatcher->SetActiveLanguage(Language);
            Application->ProcessMessages();
            const String Suffix = String("-") + Names[Language - 1] + ".png";
            WriteScreenshot(*frmMain, Folder + "/main" + Suffix);
            WriteScreenshot(*frmDetails, Folder + "/details" + Suffix);
            ScreenshotOfModal(Folder + "/about" + Suffix, [] { frmMain->AboutClick(frmMain); });
            ScreenshotOfModal(Folder + "/save" + Suffix, [] { frmMain->SaveTranslationsClick(frmMain); });
            ScreenshotOfModal(Folder + "/open" + Suffix, [] { frmMain->LoadTranslationsClick(frmMain); });
            ScreenshotOfModal(Folder + "/rteditor" + Suffix, [] { frmDetails->EditTranslationsClick(frmDetails); });
        }
        Application->Terminate();
    };
}

} // namespace

int main(int Argc, char** Argv)
{
    SetCommandLine(Argc, Argv);
    std::map<String, String> Options;
    int Exit = 0;
    if (!ReadExampleOptions(Argc, Argv,
                            {Program,
                             {"[options]"},
                             {{"language", "NAME", "English, German or French: the language to start in"},
                              {"screenshots", "DIR", "writes pictures of every window in every language into DIR"}},
                             "It starts in English."},
                            Options, Exit))
        return Exit;
    if (!StartExampleFramework(Program, Exit))
        return Exit;
    RegisterMultilingualClasses();
    Application->Initialize();
    Application->SetTitle("Multilingual demo");

    auto Option = [&](const char* Name) {
        auto It = Options.find(Name);
        return It == Options.end() ? String() : It->second;
    };
    Integer Language = 0;
    if (Options.count("language") && (Language = MultilingualLanguageNumber(Option("language"))) == 0) {
        std::cerr << Program << ": unknown language '" << Option("language") << "': English, German or French\n";
        return 2;
    }
    const String Shots = Option("screenshots");
    if (Options.count("screenshots") && (Shots.empty() || !ForceDirectories(Shots))) {
        std::cerr << Program << ": cannot make the folder '" << Shots << "' for the screenshots\n";
        return 1;
    }
    CreateMultilingualForms();
    if (Language != 0)
        dmShared->LangDispatcher->SetActiveLanguage(Language);
    if (!Shots.empty())
        TakeScreenshots(Shots);
    Application->Run();
    FreeMultilingualForms();
    return FailedScreenshots > 0 ? 1 : 0;
}
