// The development environment of this stand-in, one object per program: the edition, the open
// project and modules, the main menu that add-ins extend, the add-in notifiers, the loaded
// packages with their experts, and the tool services over all of it.
//
// While it exists it is the environment: ToolServices points to its tool services, experts that
// packages register come to it, and DelphiIDE answers palette images. A host program makes one,
// gives it its main menu and listens to its events (the On... members) to show what changes;
// tests make one without a host.
//
// Failures that the user should see (a form file that cannot be read, a file that cannot be
// written, a form file and unit that disagree, an add-in's RaiseException) go to ReportError:
// OnError when set, else an error box.
#pragma once

#include "ide/Edition.h"
#include "ide/ExptIntf.h"
#include "ide/Module.h"
#include "ide/Packages.h"
#include "ide/Project.h"

#include "vcl/SysUtils.h"

#include <functional>
#include <memory>
#include <vector>

class TMainMenu;
class TFormDesigner;

struct TLoadedPackage {
    String FileName;
    String Description;
    Integer Number = 0;
    std::vector<String> Units;
    std::vector<TIExpert*> Experts;
};

class TIdeEnvironment {
public:
    explicit TIdeEnvironment(TIdeEdition Edition);
    // Closes the project, unloads the packages (their experts are released while the environment
    // still works) and stops being the environment.
    ~TIdeEnvironment();
    TIdeEnvironment(const TIdeEnvironment&) = delete;
    TIdeEnvironment& operator=(const TIdeEnvironment&) = delete;

    // The environment that exists, or null.
    static TIdeEnvironment* Current();

    const TEditionTraits& Traits() const { return EditionTraits(FEdition); }
    TSourceLanguage Language() const { return Traits().Language; }
    TIToolServices* Services() const { return FServices; }

    // --- Packages ---
    // Loads a package and runs its registration procedures (Packages.h); raises EPackageError.
    const TLoadedPackage& LoadPackage(const String& FileName);
    const std::vector<TLoadedPackage>& Packages() const { return FPackages; }
    // Every expert registered, in order.
    std::vector<TIExpert*> Experts() const;
    // Releases every package's experts and takes its editors back, the last loaded first.
    void UnloadPackages();

    // --- The project ---
    // Closes the open project (without saving) and opens the project of FileName; raises
    // EProjectError or the error reading the project source.
    void OpenProject(const String& FileName);
    // Closes every module without saving; notifies the add-ins first.
    void CloseProject();
    TProject* Project() const { return FProject.get(); }
    std::vector<TProjectUnit> ProjectUnits() const;
    std::vector<TProjectEntry> ProjectEntries() const;
    // The project source's module; null without a project.
    TIdeModule* ProjectSource() const;
    // Adds a unit (an existing file) to the project, or removes one; notifies the add-ins.
    void AddUnitToProject(const String& UnitFile);
    void RemoveUnitFromProject(const String& UnitFile);

    // --- Modules ---
    // The open module holding FileName, or null.
    TIdeModule* FindModule(const String& FileName) const;
    std::shared_ptr<TIdeModule> ModulePointer(const TIdeModule* Module) const;
    // The open module of the form named FormName (ignoring case), or null.
    TIdeModule* FindFormModule(const String& FormName) const;
    // Opens the unit FileName names (its source, header or form file) with its form, or brings an
    // open one forward; raises on failure.
    TIdeModule* OpenModule(const String& FileName);
    // Saves the module; raises on failure.
    void SaveModule(TIdeModule& Module);
    // Saves the module under a new unit file name, updating the project source.
    void SaveModuleAs(TIdeModule& Module, const String& NewUnitFile);
    // Closes the module without saving (the project source stays open while the project is).
    void CloseModule(TIdeModule& Module);
    // Saves every modified module, the project source included.
    void SaveAll();
    std::vector<TIdeModule*> Modules() const;

    // --- The main menu that add-ins extend ---
    TMainMenu* MainMenu() const { return FMainMenu; }
    void SetMainMenu(TMainMenu* Menu) { FMainMenu = Menu; }

    // --- Add-in notifiers ---
    void AddNotifier(TIAddInNotifier* Notifier);
    void RemoveNotifier(TIAddInNotifier* Notifier);
    void NotifyFile(TFileNotification Code, const String& FileName);

    // --- Reports and host events ---
    void ReportError(const String& Message);
    std::function<void(const String& Message)> OnError;
    // A module was opened, is about to close, or was brought forward.
    std::function<void(TIdeModule& Module)> OnModuleOpened;
    std::function<void(TIdeModule& Module)> OnModuleClosing;
    std::function<void(TIdeModule& Module)> OnModuleActivated;
    // A module's text or form changed, or its modified state or file names did.
    std::function<void(TIdeModule& Module)> OnModuleChanged;
    // The designer's selection changed (also when a property of the selection was changed).
    std::function<void(TFormDesigner& Designer)> OnSelectionChanged;
    // A designer was asked to show a method's body: its line in the unit (from 0).
    std::function<void(TIdeModule& Module, Integer Line)> OnShowSource;
    // The project was opened, closed, or its units changed.
    std::function<void()> OnProjectChanged;
    // Asked before the tool services close a file: false keeps it open (CloseFile answers false).
    std::function<bool(const String& FileName)> OnCloseQuery;

    // The host's main-menu shortcuts, for keys that a designer does not take.
    bool IsShortCut(Word Key, TShiftState Shift);

private:
    friend class TIdeModule;
    void ModuleChanged(TIdeModule& Module);
    std::shared_ptr<TIdeModule> NewModule(const String& UnitFile, bool ProjectSource);
    String UnitFileOf(const String& FileName) const;
    void AddExpert(TIExpert* Expert);

    TIdeEdition FEdition;
    TIToolServices* FServices = nullptr;
    std::unique_ptr<TProject> FProject;
    std::vector<std::shared_ptr<TIdeModule>> FModules;
    TMainMenu* FMainMenu = nullptr;
    std::vector<TIAddInNotifier*> FNotifiers;
    std::vector<TLoadedPackage> FPackages;
    // The experts that came while no package was loading (the environment's own).
    std::vector<TIExpert*> FOwnExperts;
    TLoadedPackage* FLoading = nullptr;
    Integer FNextPackage = 1;
};
