// The host's main window: the nine main-menu sections that add-ins extend ("FileMenu" ...
// "HelpMenu", each with working items), a few tool buttons, the component palette (one page per
// palette page, one button per class, with the class's palette picture where there is one) and
// the status bar.
#pragma once

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

class TIdeHost;

class TfrmIdeMain : public TForm {
    VCL_CLASS(TfrmIdeMain, TForm)
public:
    TfrmIdeMain(TComponent* AOwner, TIdeHost& Host);

    TPanel* pnlTools = nullptr;
    TSpeedButton* sbOpenProject = nullptr;
    TSpeedButton* sbSaveAll = nullptr;
    TSpeedButton* sbOpenUnit = nullptr;
    TSpeedButton* sbRun = nullptr;
    TPageControl* pcPalette = nullptr;
    TStatusBar* sbStatus = nullptr;
    TMainMenu* mmMain = nullptr;

    // Builds the palette anew from the registered pages (after a package was loaded).
    void RebuildPalette();
    // The palette button of a class, or null.
    TSpeedButton* PaletteButton(const String& ClassName) const;
    // The caption: the edition and the open project's name.
    void UpdateCaption();

    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void OpenProjectClick(TObject* Sender);
    void OpenUnitClick(TObject* Sender);
    void SaveClick(TObject* Sender);
    void SaveAsClick(TObject* Sender);
    void SaveAllClick(TObject* Sender);
    void CloseAllClick(TObject* Sender);
    void ExitClick(TObject* Sender);
    void DeleteClick(TObject* Sender);
    void SelectFormClick(TObject* Sender);
    void BringToFrontClick(TObject* Sender);
    void SendToBackClick(TObject* Sender);
    void FindClick(TObject* Sender);
    void FindNextClick(TObject* Sender);
    void GoToLineClick(TObject* Sender);
    void ViewProjectManagerClick(TObject* Sender);
    void ViewObjectInspectorClick(TObject* Sender);
    void ViewCodeClick(TObject* Sender);
    void AddToProjectClick(TObject* Sender);
    void RemoveFromProjectClick(TObject* Sender);
    void ViewSourceClick(TObject* Sender);
    void RunClick(TObject* Sender);
    void ProgramResetClick(TObject* Sender);
    void InstalledPackagesClick(TObject* Sender);
    void LoadPackageClick(TObject* Sender);
    void PaletteClick(TObject* Sender);
    void ExpertsClick(TObject* Sender);
    void EnvironmentClick(TObject* Sender);
    void KeyboardClick(TObject* Sender);
    void AboutClick(TObject* Sender);

private:
    void PaletteButtonClick(TObject* Sender);
    // The file a dialog chose ("" when cancelled).
    String ChooseFile(const String& Title, const String& Filter, bool Save, const String& Initial = "");
    TControl* SelectedControl() const;

    TIdeHost& FHost;
    std::vector<TClass> FPaletteClasses;
    String FFindText;
};
