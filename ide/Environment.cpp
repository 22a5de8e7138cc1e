/*
 * The environment object keeps one current instance in a function-local static and publishes a
 * TToolServices wrapper over itself as the global ToolServices. It also installs itself as the
 * library expert proc, so experts that packages register reach AddExpert. Open modules are held as
 * shared pointers in FModules, and the project source is among them while a project is open.
 * Project edits rewrite that module's buffer text through TProject. Packages load in order, with
 * FLoading marking the one whose registration procedures run, and they are released last-loaded
 * first. File events reach add-in notifiers through NotifyFile, and failures the user should see
 * go through ReportError.
 */
#include "ide/Environment.h"

#include "ide/DsgnIntf.h"
#include "ide/FormDesigner.h"
#include "ide/FormDefinitionFile.h"
#include "ide/LibIntf.h"
#include "ide/MenuIntf.h"
#include "ide/ModuleIntf.h"
#include "ide/StdReg.h"
#include "ide/UnitSource.h"

#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

#include <algorithm>

namespace {

// The one pointer that the constructor, the destructor and Current share; as a function-local
// static it is null before any environment is built.
TIdeEnvironment*& CurrentEnvironment()
{
    static TIdeEnvironment* Environment = nullptr;
    return Environment;
}

// The tool services an add-in sees: the environment's operations, with their failures reported
// in the environment and answered as false.
class TToolServices : public TIToolServices {
public:
    explicit TToolServices(TIdeEnvironment& Environment) : FEnvironment(Environment) {}

    String GetProjectName() override
    {
        return FEnvironment.Project() ? FEnvironment.Project()->FileName() : String();
    }
    bool EnumProjectUnits(const TProjectEnumProc& Proc, void* Param) override
    {
        // Fails without a project or a callback; a callback answering false stops the enumeration,
        // and the whole call then answers false.
        if (!FEnvironment.Project() || !Proc)
            return false;
        for (const TProjectEntry& Entry : FEnvironment.ProjectEntries())
            if (!Proc(Param, Entry.FileName, Entry.UnitName, Entry.FormName))
                return false;
        return true;
    }
    bool IsFileOpen(const String& FileName) override { return FEnvironment.FindModule(FileName) != nullptr; }
    bool OpenFile(const String& FileName) override
    {
        // Reported turns an Exception raised by the action into a reported error and a false
        // answer.
        return Reported([&] { FEnvironment.OpenModule(FileName); });
    }
    bool SaveFile(const String& FileName) override
    {
        TIdeModule* Module = FEnvironment.FindModule(FileName);
        // A file that is not open cannot be saved and answers false without any report.
        return Module && Reported([&] { FEnvironment.SaveModule(*Module); });
    }
    bool CloseFile(const String& FileName) override
    {
        TIdeModule* Module = FEnvironment.FindModule(FileName);
        // Closing a file that is not open counts as done.
        if (!Module)
            return true;
        // The project source stays open as long as the project does, so closing it through the
        // tool services is refused.
        if (Module->IsProjectSource())
            return false;
        if (FEnvironment.OnCloseQuery && !FEnvironment.OnCloseQuery(Module->UnitFile()))
            return false;
        // The environment's question whether to save the changes is answered Yes.
        if (Module->Modified() && !Reported([&] { FEnvironment.SaveModule(*Module); }))
            return false;
        FEnvironment.CloseModule(*Module);
        return true;
    }
    TIModuleInterface* GetModuleInterface(const String& FileName) override
    {
        // A name that matches no open module passes a null pointer on to NewModuleInterface.
        return NewModuleInterface(FEnvironment.ModulePointer(FEnvironment.FindModule(FileName)));
    }
    TIModuleInterface* GetFormModuleInterface(const String& FormName) override
    {
        return NewModuleInterface(FEnvironment.ModulePointer(FEnvironment.FindFormModule(FormName)));
    }
    TIMainMenuIntf* GetMainMenu() override { return NewMainMenuInterface(FEnvironment.MainMenu()); }
    bool AddNotifier(TIAddInNotifier* AddInNotifier) override
    {
        if (!AddInNotifier)
            return false;
        FEnvironment.AddNotifier(AddInNotifier);
        return true;
    }
    bool RemoveNotifier(TIAddInNotifier* AddInNotifier) override
    {
        // Answers true whether or not the notifier was registered.
        FEnvironment.RemoveNotifier(AddInNotifier);
        return true;
    }
    void RaiseException(const String& Message) override { FEnvironment.ReportError(Message); }

private:
    // Only Exception and its descendants are caught and reported; anything else propagates to the
    // add-in that called.
    template <class F> bool Reported(F&& Action)
    {
        try {
            Action();
            return true;
        } catch (const Exception& E) {
            FEnvironment.ReportError(E.Message());
            return false;
        }
    }
    TIdeEnvironment& FEnvironment;
};

String FormClassOfFile(const String& FormFile)
{
    // An empty name, which FindFileIgnoringCase gives when no file was found, yields an empty
    // class name without reading anything; read errors from an existing file propagate.
    if (FormFile.empty())
        return String();
    return ReadFormDefinitionFile(FormFile).Definition.ClassName;
}

} // namespace

// --- Construction ---

TIdeEnvironment::TIdeEnvironment(TIdeEdition Edition) : FEdition(Edition)
{
    // Only one environment may exist at a time; a second construction throws before any global
    // state is touched.
    if (CurrentEnvironment())
        throw EInvalidOperation("A development environment exists already");
    CurrentEnvironment() = this;
    // The services object is given up with Release in the destructor, not deleted.
    FServices = new TToolServices(*this);
    ToolServices = FServices;
    // From here on, every expert registered through RegisterLibraryExpert comes to AddExpert.
    SetLibraryExpertProc([this](TIExpert* Expert) { AddExpert(Expert); });
    InstallDelphiIDE(&PaletteImages());
    RegisterStandardComponents();
}

TIdeEnvironment::~TIdeEnvironment()
{
    try {
        // The project and modules close and the packages unload while ToolServices and the expert
        // proc are still installed, so experts being released still find a working environment;
        // only then are the hooks taken down.
        CloseProject();
        UnloadPackages();
        // Modules opened outside any project remain after CloseProject and are closed here, last
        // opened first.
        while (!FModules.empty())
            CloseModule(*FModules.back());
    } catch (...) {
        // Going away: what an add-in raised while it was released is not for anyone to see.
    }
    InstallDelphiIDE(nullptr);
    SetLibraryExpertProc(nullptr);
    ToolServices = nullptr;
    FServices->Release();
    // Cleared last, so Current answers this environment throughout the teardown.
    CurrentEnvironment() = nullptr;
}

TIdeEnvironment* TIdeEnvironment::Current()
{
    return CurrentEnvironment();
}

// --- Packages ---

const TLoadedPackage& TIdeEnvironment::LoadPackage(const String& FileName)
{
    const HMODULE Handle = ::LoadPackage(FileName);
    // A package without the information procedure gets a null Info and is refused below.
    auto InfoProc = reinterpret_cast<TPackageInfoProc>(GetProcAddress(Handle, PackageInfoProcName));
    const TPackageInfo* Info = InfoProc ? InfoProc() : nullptr;
    auto Refuse = [&](const String& Reason) {
        throw EPackageError(Format("Can't load package %s.\n%s", {FileName, Reason}));
    };
    if (!Info)
        Refuse("It is no design-time package of this environment (it has no package information).");
    // Editions are compared by short id, ignoring case; the message names the edition the package
    // was built for when its id is known, e.g. a "cb3" package in a C++Builder 5 environment reads
    // "It was built for C++Builder 3; this environment is C++Builder 5."
    if (!SameText(Info->EditionId, Traits().Id)) {
        TIdeEdition Built;
        Refuse(Format("It was built for %s; this environment is %s.",
                      {EditionByName(Info->EditionId, Built) ? String(EditionTraits(Built).Name) : String(Info->EditionId),
                       String(Traits().Name)}));
    }
    // A unit that an already loaded package contains refuses the whole package, compared ignoring
    // case, before any of its units register.
    for (int I = 0; I < Info->UnitCount; ++I)
        for (const TLoadedPackage& Loaded : FPackages)
            for (const String& Unit : Loaded.Units)
                if (SameText(Unit, Info->Units[I].Name))
                    Refuse(Format("It contains unit %s, which is also contained in package %s.",
                                  {Unit, Loaded.FileName}));

    TLoadedPackage Package;
    Package.FileName = FileName;
    Package.Description = Info->Description ? Info->Description : "";
    // FNextPackage starts at 1 and only grows, so 0, which is set again after registration, means
    // that no package is registering.
    Package.Number = FNextPackage++;
    for (int I = 0; I < Info->UnitCount; ++I)
        Package.Units.push_back(Info->Units[I].Name);
    FPackages.push_back(Package);
    // While FLoading is set, AddExpert files new experts under this package; it is cleared before
    // returning.
    FLoading = &FPackages.back();
    SetRegisteringPackage(FLoading->Number);
    for (int I = 0; I < Info->UnitCount; ++I) {
        if (!Info->Units[I].Register)
            continue;
        // A registration procedure that raises is reported, the later units still register, and
        // the package stays loaded.
        try {
            Info->Units[I].Register();
        } catch (const Exception& E) {
            ReportError(Format("Registration procedure, %s.Register in package %s raised exception class %s: %s.",
                               {String(Info->Units[I].Name), FileName, String(E.ClassName()), E.Message()}));
        }
    }
    SetRegisteringPackage(0);
    FLoading = nullptr;
    // The reference points into FPackages, so a later push_back or UnloadPackages can invalidate
    // it.
    return FPackages.back();
}

// Experts that arrive outside a LoadPackage call count as the environment's own.
void TIdeEnvironment::AddExpert(TIExpert* Expert)
{
    (FLoading ? FLoading->Experts : FOwnExperts).push_back(Expert);
}

std::vector<TIExpert*> TIdeEnvironment::Experts() const
{
    // Own experts come first, then each package's in load order.
    std::vector<TIExpert*> All = FOwnExperts;
    for (const TLoadedPackage& Package : FPackages)
        All.insert(All.end(), Package.Experts.begin(), Package.Experts.end());
    return All;
}

void TIdeEnvironment::UnloadPackages()
{
    while (!FPackages.empty()) {
        TLoadedPackage& Package = FPackages.back();
        // Each expert is popped from its list before Release, so no list still holds an expert
        // while it is being released.
        while (!Package.Experts.empty()) {
            TIExpert* Expert = Package.Experts.back();
            Package.Experts.pop_back();
            Expert->Release();
        }
        // Editors registered under this package's number are taken back after its experts are
        // released.
        UnregisterPackageEditors(Package.Number);
        FPackages.pop_back();
    }
    // The environment's own experts are released after every package.
    while (!FOwnExperts.empty()) {
        TIExpert* Expert = FOwnExperts.back();
        FOwnExperts.pop_back();
        Expert->Release();
    }
}

// --- The project ---

void TIdeEnvironment::OpenProject(const String& FileName)
{
    // The old project and every open module close without saving, even if the new project then
    // fails to open.
    CloseProject();
    // Loading the source or CheckSource can throw; then the new project and its module are
    // dropped, and no project is open.
    auto Opened = std::make_unique<TProject>(FileName, Language());
    std::shared_ptr<TIdeModule> Source = NewModule(Opened->SourceFile(), true);
    Source->Load();
    Opened->CheckSource(Source->Unit().Text());
    // The project and its source module are installed only after the source passed CheckSource.
    FProject = std::move(Opened);
    FModules.push_back(Source);
    if (OnProjectChanged)
        OnProjectChanged();
    NotifyFile(fnProjectOpened, FProject->FileName());
}

void TIdeEnvironment::CloseProject()
{
    if (!FProject)
        return;
    // Notifiers hear of the close before any module closes.
    NotifyFile(fnProjectClosing, FProject->FileName());
    // Every open module closes, not only the project's units.
    while (!FModules.empty())
        CloseModule(*FModules.back());
    FProject.reset();
    if (OnProjectChanged)
        OnProjectChanged();
}

TIdeModule* TIdeEnvironment::ProjectSource() const
{
    for (const auto& Module : FModules)
        if (Module->IsProjectSource())
            return Module.get();
    return nullptr;
}

std::vector<TProjectUnit> TIdeEnvironment::ProjectUnits() const
{
    TIdeModule* Source = ProjectSource();
    // Units are parsed from the project source buffer's current text, so unsaved edits to it
    // count.
    return FProject && Source ? FProject->Units(Source->Unit().Text()) : std::vector<TProjectUnit>();
}

std::vector<TProjectEntry> TIdeEnvironment::ProjectEntries() const
{
    TIdeModule* Source = ProjectSource();
    return FProject && Source ? FProject->Entries(Source->Unit().Text()) : std::vector<TProjectEntry>();
}

void TIdeEnvironment::AddUnitToProject(const String& UnitFile)
{
    if (!FProject)
        throw EProjectError("No project is open");
    TProjectUnit Unit;
    // UnitFileOf makes a header or form file stand for its unit, relative to the project folder,
    // and the file is then looked up on disk ignoring case; e.g. main.h in a C++ project looks for
    // main.cpp.
    Unit.FileName = FindFileIgnoringCase(UnitFileOf(UnitFile));
    if (Unit.FileName.empty())
        throw EFOpenError(Format("Cannot open file %s", {UnitFile}));
    Unit.UnitName = ChangeFileExt(ExtractFileName(Unit.FileName), "");
    // A unit is refused when its file (AnsiSameText) or its unit name (SameText) is already in the
    // project.
    for (const TProjectUnit& Existing : ProjectUnits())
        if (AnsiSameText(Existing.FileName, Unit.FileName) || SameText(Existing.UnitName, Unit.UnitName))
            throw EProjectError("The project already contains a unit named " + Unit.UnitName);
    // A form file next to the unit is optional; without one the unit is added with no form.
    const String FormFile = FindFileIgnoringCase(ChangeFileExt(Unit.FileName, ".dfm"));
    String FormClass;
    if (!FormFile.empty()) {
        const TFormObject Form = ReadFormDefinitionFile(FormFile).Definition;
        Unit.FormName = Form.Name;
        FormClass = Form.ClassName;
        // The ancestor of the form class is read from the header for C++ and from the unit itself
        // for Pascal; an ancestor named TDataModule marks the unit as a data module.
        const String DeclarationsFile = Language() == slCpp ? FindFileIgnoringCase(ChangeFileExt(Unit.FileName, ".h"))
                                                           : Unit.FileName;
        if (!DeclarationsFile.empty())
            Unit.DataModule = SameText(TUnitSource::For(Language())->Ancestor(ReadFileBytes(DeclarationsFile), FormClass),
                                       "TDataModule");
    }
    TIdeModule* Source = ProjectSource();
    // Only the project source's buffer text changes here; nothing is written to disk.
    Source->Unit().SetText(FProject->AddUnit(Source->Unit().Text(), Unit, FormClass));
    if (OnProjectChanged)
        OnProjectChanged();
    NotifyFile(fnAddedToProject, Unit.FileName);
}

void TIdeEnvironment::RemoveUnitFromProject(const String& UnitFile)
{
    if (!FProject)
        throw EProjectError("No project is open");
    const String Wanted = DiskFileName(UnitFileOf(UnitFile));
    for (const TProjectUnit& Unit : ProjectUnits()) {
        // Files are compared with AnsiSameText against the name resolved as AddUnitToProject
        // resolves it.
        if (!AnsiSameText(Unit.FileName, Wanted))
            continue;
        // The class defaults to "T" plus the form name, e.g. Form1 gives TForm1; an open
        // designer's class wins, and otherwise the form file's class is used when that file can be
        // read.
        String FormClass = "T" + Unit.FormName;
        if (TIdeModule* Open = FindModule(Unit.FileName); Open && Open->Designer())
            FormClass = Open->Designer()->FormClassName();
        else if (!Unit.FormName.empty()) {
            try {
                FormClass = FormClassOfFile(FindFileIgnoringCase(ChangeFileExt(Unit.FileName, ".dfm")));
            } catch (const Exception&) {
                // Without its form file the class is taken to be named after the form.
            }
        }
        TIdeModule* Source = ProjectSource();
        Source->Unit().SetText(FProject->RemoveUnit(Source->Unit().Text(), Unit, FormClass));
        if (OnProjectChanged)
            OnProjectChanged();
        NotifyFile(fnRemovedFromProject, Unit.FileName);
        return;
    }
    // Reached only when no project unit matched.
    throw EProjectError(UnitFile + " is not in the project");
}

// --- Modules ---

// A file name as the environment takes it: relative to the project's folder, a header or form
// file standing for its unit.
String TIdeEnvironment::UnitFileOf(const String& FileName) const
{
    String Full = FileName;
    // A name that does not start with '/' is taken relative to the project folder when a project
    // is open.
    if (!Full.empty() && Full[0] != '/' && FProject)
        Full = FProject->Folder() + Full;
    Full = ExpandFileName(Full);
    const String Ext = UpperCase(ExtractFileExt(Full));
    // The extension is compared upper-cased, so "Main.H" maps too; e.g. Form1.dfm becomes
    // Form1.pas in a Pascal edition and Form1.cpp in a C++ one.
    if (Ext == ".H")
        return ChangeFileExt(Full, ".cpp");
    if (Ext == ".DFM")
        return ChangeFileExt(Full, Language() == slCpp ? ".cpp" : ".pas");
    return Full;
}

std::shared_ptr<TIdeModule> TIdeEnvironment::NewModule(const String& UnitFile, bool ProjectSource)
{
    return std::make_shared<TIdeModule>(*this, UnitFile, ProjectSource);
}

TIdeModule* TIdeEnvironment::FindModule(const String& FileName) const
{
    // An empty name never matches; the check also keeps Full[0] below from indexing an empty
    // string.
    if (FileName.empty())
        return nullptr;
    String Full = FileName;
    if (Full[0] != '/' && FProject)
        Full = FProject->Folder() + Full;
    Full = ExpandFileName(Full);
    for (const auto& Module : FModules)
        if (Module->Holds(Full))
            return Module.get();
    return nullptr;
}

std::shared_ptr<TIdeModule> TIdeEnvironment::ModulePointer(const TIdeModule* Module) const
{
    // Turns a raw pointer back into the shared pointer held in FModules, or null once the module
    // is no longer held.
    for (const auto& Held : FModules)
        if (Held.get() == Module)
            return Held;
    return nullptr;
}

TIdeModule* TIdeEnvironment::FindFormModule(const String& FormName) const
{
    if (FormName.empty())
        return nullptr;
    for (const auto& Module : FModules)
        if (Module->Designer() && AnsiSameText(Module->FormName(), FormName))
            return Module.get();
    return nullptr;
}

TIdeModule* TIdeEnvironment::OpenModule(const String& FileName)
{
    // An open module is brought forward rather than loaded a second time.
    if (TIdeModule* Open = FindModule(FileName)) {
        if (Open->Designer())
            Open->Designer()->ShowWindow();
        if (OnModuleActivated)
            OnModuleActivated(*Open);
        return Open;
    }
    // The file must exist on disk, found ignoring case, before any module is made.
    const String UnitFile = FindFileIgnoringCase(UnitFileOf(FileName));
    if (UnitFile.empty())
        throw EFOpenError(Format("Cannot open file %s", {FileName}));
    std::shared_ptr<TIdeModule> Module = NewModule(UnitFile, false);
    // Load runs before the module joins FModules, so a Load that throws leaves nothing registered.
    Module->Load();
    FModules.push_back(Module);
    NotifyFile(fnFileOpened, UnitFile);
    if (OnModuleOpened)
        OnModuleOpened(*Module);
    if (Module->Designer())
        Module->Designer()->ShowWindow();
    // A form and unit that disagree still open; the disagreement is reported after the window
    // shows.
    if (!Module->Disagreement().empty())
        ReportError(Module->Disagreement());
    // The raw pointer stays valid while FModules holds the module, that is until CloseModule.
    return Module.get();
}

void TIdeEnvironment::SaveModule(TIdeModule& Module)
{
    Module.Save();
}

void TIdeEnvironment::SaveModuleAs(TIdeModule& Module, const String& NewUnitFile)
{
    if (Module.IsProjectSource())
        throw EProjectError("The project source is saved with the project");
    const String Target = ExpandFileName(NewUnitFile);
    // Refused when another module holds the target; renaming a module to its own name passes.
    if (FindModule(Target) && FindModule(Target) != &Module)
        throw EProjectError(Target + " is open already");
    // Without a project Source is null, but Units is then empty and InProject false, so Source is
    // never used.
    TIdeModule* Source = ProjectSource();
    const std::vector<TProjectUnit> Units = ProjectUnits();
    const bool InProject = std::any_of(Units.begin(), Units.end(), [&](const TProjectUnit& U) {
        return AnsiSameText(U.FileName, Module.UnitFile());
    });
    String NewSource;
    if (InProject) {
        TProjectUnit Unit;
        Unit.FileName = Module.UnitFile();
        // The new project source text is worked out while the module still has its old file name,
        // and it is applied only after Save returns.
        NewSource = FProject->RenameUnitFile(Source->Unit().Text(), Unit, Target);
    }
    Module.Rename(Target);
    Module.Save();
    if (InProject) {
        Source->Unit().SetText(NewSource);
        if (OnProjectChanged)
            OnProjectChanged();
    }
    Module.Notify(ncModuleRenamed);
}

void TIdeEnvironment::CloseModule(TIdeModule& Module)
{
    // A module that is not held, for example one already closed, is ignored, so a second close
    // does nothing.
    std::shared_ptr<TIdeModule> Held = ModulePointer(&Module);
    if (!Held)
        return;
    // The host and the add-ins hear of the close while the module is still listed and open.
    if (OnModuleClosing)
        OnModuleClosing(Module);
    NotifyFile(fnFileClosing, Module.UnitFile());
    Module.Notify(ncModuleDeleted);
    // Held keeps the module alive through Close after erase drops the list's reference.
    std::erase(FModules, Held);
    Module.Close();
}

void TIdeEnvironment::SaveAll()
{
    // Iterates a snapshot of raw pointers, not FModules itself.
    for (TIdeModule* Module : Modules())
        if (Module->Modified())
            SaveModule(*Module);
}

std::vector<TIdeModule*> TIdeEnvironment::Modules() const
{
    std::vector<TIdeModule*> List;
    for (const auto& Module : FModules)
        List.push_back(Module.get());
    return List;
}

void TIdeEnvironment::ModuleChanged(TIdeModule& Module)
{
    // Changes reported by a closed module are not forwarded.
    if (OnModuleChanged && !Module.Closed())
        OnModuleChanged(Module);
}

// --- Notifiers and reports ---

void TIdeEnvironment::AddNotifier(TIAddInNotifier* Notifier)
{
    // A notifier added twice is kept once, so it hears each event once.
    if (std::find(FNotifiers.begin(), FNotifiers.end(), Notifier) == FNotifiers.end())
        FNotifiers.push_back(Notifier);
}

void TIdeEnvironment::RemoveNotifier(TIAddInNotifier* Notifier)
{
    std::erase(FNotifiers, Notifier);
}

void TIdeEnvironment::NotifyFile(TFileNotification Code, const String& FileName)
{
    // Iterates a copy and skips notifiers removed meanwhile, so a callback may remove itself or
    // another notifier; notifiers added during the loop hear only later events.
    const std::vector<TIAddInNotifier*> Told = FNotifiers;
    for (TIAddInNotifier* Notifier : Told) {
        if (std::find(FNotifiers.begin(), FNotifiers.end(), Notifier) == FNotifiers.end())
            continue;
        // The Cancel answer is ignored.
        bool Cancel = false;
        Notifier->FileNotification(Code, FileName, Cancel);
    }
}

void TIdeEnvironment::ReportError(const String& Message)
{
    if (OnError)
        OnError(Message);
    else
        MessageDlg(Message, mtError, {mbOK}, 0);
}

bool TIdeEnvironment::IsShortCut(Word Key, TShiftState Shift)
{
    // Without a main menu no key is a shortcut.
    return FMainMenu && FMainMenu->IsShortCut(Key, Shift);
}
