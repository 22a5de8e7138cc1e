/*
 * Registers the classes the form definitions name, creates and frees the data module and both
 * windows, and collects each module's language component. It also builds paths in the user's data
 * folder and maps language names to numbers. The data module must exist before the windows, whose
 * constructors attach to its dispatcher.
 */
#include "MultilingualApp.h"

#include "DetailsForm.h"
#include "MainForm.h"
#include "SharedData.h"

#include "engine/mlDialog.h"

#include "vcl/SysUtils.h"

#include <cstdlib>

void RegisterMultilingualClasses()
{
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterMenus();
    RegisterComCtrls();
    RegisterDb();
    mlDialog::Register();
}

void CreateMultilingualForms()
{
    InitApplication();
    // The data module comes first: the windows follow its dispatcher as they are made.
    dmShared = new TdmShared(Application);
    Application->CreateForm<TfrmMain>();
    Application->CreateForm<TfrmDetails>();
}

std::vector<TmlCustomLang*> MultilingualLanguageComponents()
{
    std::vector<TmlCustomLang*> Langs;
    // Only the first language component of each owned module is taken, because of the break. A
    // module without one adds nothing.
    for (Integer I = 0; I < Application->ComponentCount(); ++I) {
        TComponent* Module = Application->Components(I);
        for (Integer C = 0; C < Module->ComponentCount(); ++C)
            if (auto* Lang = dynamic_cast<TmlCustomLang*>(Module->Components(C))) {
                Langs.push_back(Lang);
                break;
            }
    }
    return Langs;
}

void FreeMultilingualForms()
{
    // The data module goes last, after the windows that follow its dispatcher. Each global is set
    // to null, so the data module's check of frmDetails sees a freed window as gone.
    for (TComponent** Made : {reinterpret_cast<TComponent**>(&frmDetails), reinterpret_cast<TComponent**>(&frmMain),
                              reinterpret_cast<TComponent**>(&dmShared)})
        if (*Made) {
            (*Made)->Free();
            *Made = nullptr;
        }
}

String MultilingualDataFile(const String& Name)
{
    String Folder;
    // An empty variable counts as unset. For example, HOME=/home/u with no XDG_DATA_HOME gives
    // /home/u/.local/share/tmllang/multilingual; with neither, the current folder is used.
    if (const char* Data = std::getenv("XDG_DATA_HOME"); Data && *Data)
        Folder = Data;
    else if (const char* Home = std::getenv("HOME"); Home && *Home)
        Folder = String(Home) + "/.local/share";
    else
        Folder = ".";
    Folder += "/tmllang/multilingual";
    ForceDirectories(Folder);
    return Folder + "/" + Name;
}

Integer MultilingualLanguageNumber(const String& Name)
{
    const char* const Names[][3] = {
        {"1", "ENGLISH", "ENGLISH"}, {"2", "GERMAN", "DEUTSCH"}, {"3", "FRENCH", "FRANÇAIS"}};
    // Each row holds a number, an English name and a native name, compared without case: "german",
    // "Deutsch" and "2" all give 2.
    for (Integer I = 0; I < 3; ++I)
        for (const char* Candidate : Names[I])
            if (AnsiUpperCase(Name) == AnsiUpperCase(Candidate))
                return I + 1;
    return 0;
}
