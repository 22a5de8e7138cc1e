/*
 * Connects the environment to the host's four windows and turns user commands into environment
 * calls, reporting each failure in the status bar and in an error box. The constructor builds the
 * windows, then subscribes handlers that keep FActiveModule, the code view and the Object
 * Inspector in step as modules open, close, change or change selection. Project commands go
 * through CloseProject, which asks about unsaved modules before anything closes. Forms shown by
 * Run are kept in FRunning, and every path that changes or closes a project first calls EndRun to
 * free them.
 */
#include "IdeHost.h"

#include "CodeView.h"
#include "IdeMainForm.h"
#include "ObjectInsp.h"
#include "ProjectManager.h"

#include "ide/DesignRoot.h"
#include "ide/FormDesigner.h"

#include "vcl/Dialogs.h"
#include "vcl/Filer.h"

TIdeHost::TIdeHost(TIdeEdition Edition) : FEnvironment(std::make_unique<TIdeEnvironment>(Edition))
{
    // The main form comes first because the environment is handed its main menu before any other
    // window exists.
    FMain = new TfrmIdeMain(nullptr, *this);
    FEnvironment->SetMainMenu(FMain->mmMain);
    FProjectManager = new TProjectManagerForm(nullptr, *this);
    FInspector = new TObjectInspectorForm(nullptr, *this);
    FCodeView = new TCodeViewForm(nullptr, *this);
    // Connected last, so every handler finds all four window pointers already set.
    ConnectEnvironment();
}

TIdeHost::~TIdeHost()
{
    // Running forms are freed before the environment and the windows they were read from go away.
    EndRun();
    // The environment goes first: its experts take their menu items out of the main window's
    // menu, and its designers close their forms, while every window still exists. The windows
    // hear nothing of it any more.
    TIdeEnvironment& E = *FEnvironment;
    E.OnModuleOpened = nullptr;
    E.OnModuleActivated = nullptr;
    E.OnModuleClosing = nullptr;
    E.OnModuleChanged = nullptr;
    E.OnSelectionChanged = nullptr;
    E.OnShowSource = nullptr;
    E.OnProjectChanged = nullptr;
    FEnvironment.reset();
    // Windows are freed in the reverse of the order they were created.
    FCodeView->Free();
    FInspector->Free();
    FProjectManager->Free();
    FMain->Free();
}

void TIdeHost::ConnectEnvironment()
{
    TIdeEnvironment& E = *FEnvironment;
    E.OnError = [this](const String& Message) { ReportError(Message); };
    E.OnModuleOpened = [this](TIdeModule& Module) { ModuleOpened(Module); };
    E.OnModuleActivated = [this](TIdeModule& Module) {
        FActiveModule = &Module;
        // A module without a designer still changes the code view, but the inspector keeps showing
        // the designer it showed before.
        FCodeView->ShowModule(Module);
        if (Module.Designer())
            FInspector->Inspect(Module.Designer());
    };
    E.OnModuleClosing = [this](TIdeModule& Module) { ModuleClosing(Module); };
    E.OnModuleChanged = [this](TIdeModule& Module) { ModuleChanged(Module); };
    E.OnSelectionChanged = [this](TFormDesigner& Designer) { SelectionChanged(Designer); };
    E.OnShowSource = [this](TIdeModule& Module, Integer Line) {
        FCodeView->ShowModule(Module);
        FCodeView->Show();
        FCodeView->GoToLine(Line);
    };
    E.OnProjectChanged = [this] {
        FProjectManager->Refresh();
        FMain->UpdateCaption();
    };
}

// --- Packages ---

String TIdeHost::DefaultPackage() const
{
    // For example, an edition whose Id is "std" looks for IDE_PACKAGE_DIR + "/tmllang-std.so"; if
    // that file is missing the result is empty.
    const String File = String(IDE_PACKAGE_DIR) + "/tmllang-" + FEnvironment->Traits().Id + ".so";
    return FileExists(File) ? File : String();
}

void TIdeHost::LoadPackages(const std::vector<String>& Files)
{
    for (const String& File : Files)
        LoadPackage(File);
    // LoadPackage reports each failure itself, so the palette is rebuilt once, after all the
    // files, whether or not they loaded.
    FMain->RebuildPalette();
}

bool TIdeHost::LoadPackage(const String& File)
{
    try {
        FEnvironment->LoadPackage(File);
        SetStatus("Loaded package " + File);
        return true;
    } catch (const Exception& E) {
        ReportError(E.Message());
        return false;
    }
}

// --- Windows ---

void TIdeHost::ShowWindows()
{
    FMain->Show();
    FProjectManager->Show();
    FInspector->Show();
    FCodeView->Show();
}

void TIdeHost::SetStatus(const String& Text)
{
    FMain->sbStatus->SetSimpleText(Text);
}

void TIdeHost::ReportError(const String& Message)
{
    SetStatus(Message);
    MessageDlg(Message, mtError, {mbOK}, 0);
}

// --- The project ---

bool TIdeHost::OpenProject(const String& FileName)
{
    // If the user cancels or a save fails, the current project stays open and nothing new is
    // opened.
    if (!CloseProject())
        return false;
    try {
        FEnvironment->OpenProject(FileName);
    } catch (const Exception& E) {
        // By this point the earlier project is already closed, so a failed open leaves no project
        // open.
        ReportError(E.Message());
        return false;
    }
    SetStatus("Opened " + FEnvironment->Project()->FileName());
    // As the platform's environment shows the main form: the first unit with a form opens.
    for (const TProjectUnit& Unit : FEnvironment->ProjectUnits())
        if (!Unit.FormName.empty()) {
            OpenUnit(Unit.FileName);
            break;
        }
    return true;
}

bool TIdeHost::CloseProject()
{
    for (TIdeModule* Module : FEnvironment->Modules()) {
        if (!Module->Modified())
            continue;
        const String What = Module->IsProjectSource() ? "project " + Module->UnitName()
                                                      : ExtractFileName(Module->UnitFile());
        const Integer Answer = MessageDlg("Save changes to " + What + "?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
        if (Answer == mrCancel)
            return false;
        // A No answer skips the save, and the module is closed below with its changes lost.
        if (Answer != mrYes)
            continue;
        try {
            FEnvironment->SaveModule(*Module);
        } catch (const Exception& E) {
            ReportError(E.Message());
            return false;
        }
    }
    // Running forms are built from the designers' definitions, so they are freed before the
    // modules close.
    EndRun();
    if (FEnvironment->Project())
        FEnvironment->CloseProject();
    else
        while (!FEnvironment->Modules().empty())
            FEnvironment->CloseModule(*FEnvironment->Modules().back());
    return true;
}

bool TIdeHost::OpenUnit(const String& FileName)
{
    try {
        FEnvironment->OpenModule(FileName);
        return true;
    } catch (const Exception& E) {
        ReportError(E.Message());
        return false;
    }
}

bool TIdeHost::SaveAll()
{
    try {
        FEnvironment->SaveAll();
        return true;
    } catch (const Exception& E) {
        ReportError(E.Message());
        return false;
    }
}

// --- The environment's events ---

void TIdeHost::ModuleOpened(TIdeModule& Module)
{
    FActiveModule = &Module;
    FCodeView->ShowModule(Module);
    if (TFormDesigner* Designer = Module.Designer())
        FInspector->Inspect(Designer);
    SetStatus("Opened " + Module.UnitFile());
}

void TIdeHost::ModuleClosing(TIdeModule& Module)
{
    if (FActiveModule == &Module)
        FActiveModule = nullptr;
    if (Module.Designer())
        FInspector->Inspect(nullptr);
    FCodeView->ModuleClosing(Module);
}

void TIdeHost::ModuleChanged(TIdeModule& Module)
{
    FCodeView->ModuleChanged(Module);
    if (Module.IsProjectSource())
        FProjectManager->Refresh();
}

void TIdeHost::SelectionChanged(TFormDesigner& Designer)
{
    // The code view is reloaded only when the selection moves to a designer of a different module.
    if (FActiveModule != &Designer.Module()) {
        FActiveModule = &Designer.Module();
        FCodeView->ShowModule(Designer.Module());
    }
    FInspector->Inspect(&Designer);
}

TFormDesigner* TIdeHost::ActiveDesigner() const
{
    return FActiveModule ? FActiveModule->Designer() : nullptr;
}

TIdeModule* TIdeHost::ActiveModule() const
{
    return FActiveModule;
}

void TIdeHost::DropComponent(TClass ComponentClass)
{
    TFormDesigner* Designer = ActiveDesigner();
    // With no active designer there is no form to drop onto, so only the status bar hint is shown.
    if (!Designer) {
        SetStatus("Open a form first: the component goes on the form you worked on last");
        return;
    }
    try {
        TComponent* Selected = Designer->GetSelection();
        Designer->CreateComponent(ComponentClass, Selected, -1, -1, -1, -1);
        Designer->ShowWindow();
    } catch (const Exception& E) {
        ReportError(E.Message());
    }
}

// --- Run ---

void TIdeHost::RunActiveForm()
{
    TFormDesigner* Designer = ActiveDesigner();
    if (!Designer)
        return;
    if (Designer->IsDataModule()) {
        ReportError("A data module has no window to show");
        return;
    }
    // Only one form runs at a time: earlier ones are freed before a new one is read.
    EndRun();
    auto* Form = new TDesignForm(nullptr, Designer->GetRoot()->ClassType());
    try {
        TReader Reader(Designer->Definition());
        // The form is rebuilt from the designer's saved definition rather than taken from the
        // designer's live form, so what it shows is the stored state.
        Reader.ReadRootComponent(Form);
    } catch (const Exception& E) {
        // A form that failed to read is freed here and never added to FRunning.
        Form->Free();
        ReportError(E.Message());
        return;
    }
    FRunning.push_back(Form);
    Form->Show();
}

void TIdeHost::EndRun()
{
    for (TCustomForm* Form : FRunning)
        Form->Free();
    FRunning.clear();
}

TCustomForm* TIdeHost::RunningForm() const
{
    // Returns the newest running form, which after RunActiveForm is the only one.
    return FRunning.empty() ? nullptr : FRunning.back();
}
