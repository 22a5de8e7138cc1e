// The multilingual example: two windows and a data module, each with a language component that
// follows one dispatcher; the Language menu switches them all between English, German and French.
//
//   multilingual_example [--language=German] [--screenshots=DIR] [--backend=qt|headless]
//
// --language starts in that language; --screenshots writes a picture of each window, the About
// box and the open dialog in each language into DIR (main-english.png, details-german.png,
// about-french.png, open-german.png ...) and ends the program.
#include "DetailsForm.h"
#include "MainForm.h"
#include "MultilingualApp.h"
#include "SharedData.h"

#include "vcl/Backend.h"
#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <functional>
#include <iostream>

namespace {

String OptionValue(int Argc, char** Argv, const String& Option)
{
    for (int I = 1; I < Argc; ++I) {
        const String Arg = Argv[I];
        if (Arg.rfind(Option + '=', 0) == 0)
            return Arg.substr(Option.size() + 1);
    }
    return String();
}

void WriteScreenshot(TCustomForm& Form, const String& File)
{
    std::cerr << (Backend().SaveScreenshot(Form, File) ? "written: " : "could not write: ") << File << '\n';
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
                Form->SetModalResult(mrCancel);
            }
        }
    });
    Show();
    Backend().StopTimer(Timer);
}

// Shows both windows, then writes their pictures in every language, with the About box and the
// open dialog of "Load translations", and ends the program.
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
            ScreenshotOfModal(Folder + "/open" + Suffix, [] { frmMain->LoadTranslationsClick(frmMain); });
        }
        Application->Terminate();
    };
}

} // namespace

int main(int Argc, char** Argv)
{
    SetCommandLine(Argc, Argv);
    RegisterQtBackend();
    InitApplication();
    RegisterMultilingualClasses();
    Application->Initialize();
    Application->SetTitle("Multilingual demo");
    CreateMultilingualForms();

    const String Language = OptionValue(Argc, Argv, "--language");
    if (!Language.empty()) {
        const Integer Number = MultilingualLanguageNumber(Language);
        if (Number == 0) {
            std::cerr << "unknown language '" << Language << "': English, German or French\n";
            return 2;
        }
        dmShared->LangDispatcher->SetActiveLanguage(Number);
    }
    const String Shots = OptionValue(Argc, Argv, "--screenshots");
    if (!Shots.empty())
        TakeScreenshots(Shots);
    Application->Run();
    FreeMultilingualForms();
    return 0;
}
