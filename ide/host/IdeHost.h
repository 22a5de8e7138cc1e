// The host program's environment and windows: the main window with the menus and the component
// palette, the project manager, the Object Inspector and the code view, each form open in its
// designer. It listens to the environment and keeps the windows in step: the project manager
// lists the project's units, the Object Inspector shows the selection of the designer used last,
// the code view shows the unit of that designer (or the one chosen).
//
// Packages: the host loads the packages it is given, else its edition's package (DefaultPackage),
// before it shows anything, and their registration procedures run then, as the platform's
// environment runs the registration of its installed packages at start.
#pragma once

#include "ide/Environment.h"

#include <memory>
#include <vector>

class TfrmIdeMain;
class TProjectManagerForm;
class TObjectInspectorForm;
class TCodeViewForm;
class TFormDesigner;
class TCustomForm;

class TIdeHost {
public:
    explicit TIdeHost(TIdeEdition Edition);
    ~TIdeHost();
    TIdeHost(const TIdeHost&) = delete;
    TIdeHost& operator=(const TIdeHost&) = delete;

    TIdeEnvironment& Environment() { return *FEnvironment; }
    TfrmIdeMain* MainForm() const { return FMain; }
    TProjectManagerForm* ProjectManager() const { return FProjectManager; }
    TObjectInspectorForm* Inspector() const { return FInspector; }
    TCodeViewForm* CodeView() const { return FCodeView; }

    // The package built for the host's edition beside the host (package/tmllang-<id>.so in the
    // build folder); "" when there is none.
    String DefaultPackage() const;
    // Loads each package; a package that cannot be loaded is reported and the others still load.
    void LoadPackages(const std::vector<String>& Files);
    // Loads one package while the host runs (Component > Load Package).
    bool LoadPackage(const String& File);

    void ShowWindows();
    // Closes the open project first (asking, see CloseProject); reports what fails.
    bool OpenProject(const String& FileName);
    // Asks whether to save each modified module (Yes saves, No drops the changes, Cancel keeps
    // the project open); false when the user cancelled or a save failed.
    bool CloseProject();
    // Opens a unit with its form; reports what fails.
    bool OpenUnit(const String& FileName);
    // Saves every modified module; false when a save failed (it was reported).
    bool SaveAll();

    // The designer the user worked in last, while its module is open.
    TFormDesigner* ActiveDesigner() const;
    // The module the user worked in last (its designer's, or the one the code view shows).
    TIdeModule* ActiveModule() const;
    // Puts a new component of the class on the active designer's form at its default place.
    void DropComponent(TClass ComponentClass);
    // Shows the active form as it looks at run time, in a window of its own; ends the earlier ones.
    void RunActiveForm();
    void EndRun();
    TCustomForm* RunningForm() const;

    void SetStatus(const String& Text);

private:
    void ConnectEnvironment();
    void ModuleOpened(TIdeModule& Module);
    void ModuleClosing(TIdeModule& Module);
    void ModuleChanged(TIdeModule& Module);
    void SelectionChanged(TFormDesigner& Designer);
    void ReportError(const String& Message);

    std::unique_ptr<TIdeEnvironment> FEnvironment;
    TfrmIdeMain* FMain = nullptr;
    TProjectManagerForm* FProjectManager = nullptr;
    TObjectInspectorForm* FInspector = nullptr;
    TCodeViewForm* FCodeView = nullptr;
    TIdeModule* FActiveModule = nullptr;
    std::vector<TCustomForm*> FRunning;
};
