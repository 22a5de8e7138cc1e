/*
 * Implements the main window's commands: each menu or tool handler either forwards to the host or
 * calls the environment directly and shows any exception in a box. The component palette is built
 * from the registered pages, one tab sheet per page and one speed button per class. Each button's
 * Tag indexes FPaletteClasses, so a click and PaletteButton both go from button to class through
 * that vector. File choosing goes through ChooseFile, which starts in the open project's folder.
 * Find and Go to Line act on the host's code view, and FFindText carries the search text from one
 * search to the next.
 */
#include "IdeMainForm.h"

#include "CodeView.h"
#include "IdeHost.h"
#include "ObjectInsp.h"
#include "ProjectManager.h"

#include "ide/FormDesigner.h"
#include "ide/LibIntf.h"

#include "vcl/Dialogs.h"
#include "vcl/Palette.h"
#include "vcl/SysUtils.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TfrmIdeMain);

// Each name here is the member's own; a field or handler added to the form needs a line here to be
// declared to the class info.
void TfrmIdeMain::DeclareProperties(TClassInfo& c)
{
    c.Field("pnlTools", &TfrmIdeMain::pnlTools);
    c.Field("sbOpenProject", &TfrmIdeMain::sbOpenProject);
    c.Field("sbSaveAll", &TfrmIdeMain::sbSaveAll);
    c.Field("sbOpenUnit", &TfrmIdeMain::sbOpenUnit);
    c.Field("sbRun", &TfrmIdeMain::sbRun);
    c.Field("pcPalette", &TfrmIdeMain::pcPalette);
    c.Field("sbStatus", &TfrmIdeMain::sbStatus);
    c.Field("mmMain", &TfrmIdeMain::mmMain);
    c.Method("FormCloseQuery", &TfrmIdeMain::FormCloseQuery);
    c.Method("OpenProjectClick", &TfrmIdeMain::OpenProjectClick);
    c.Method("OpenUnitClick", &TfrmIdeMain::OpenUnitClick);
    c.Method("SaveClick", &TfrmIdeMain::SaveClick);
    c.Method("SaveAsClick", &TfrmIdeMain::SaveAsClick);
    c.Method("SaveAllClick", &TfrmIdeMain::SaveAllClick);
    c.Method("CloseAllClick", &TfrmIdeMain::CloseAllClick);
    c.Method("ExitClick", &TfrmIdeMain::ExitClick);
    c.Method("DeleteClick", &TfrmIdeMain::DeleteClick);
    c.Method("SelectFormClick", &TfrmIdeMain::SelectFormClick);
    c.Method("BringToFrontClick", &TfrmIdeMain::BringToFrontClick);
    c.Method("SendToBackClick", &TfrmIdeMain::SendToBackClick);
    c.Method("FindClick", &TfrmIdeMain::FindClick);
    c.Method("FindNextClick", &TfrmIdeMain::FindNextClick);
    c.Method("GoToLineClick", &TfrmIdeMain::GoToLineClick);
    c.Method("ViewProjectManagerClick", &TfrmIdeMain::ViewProjectManagerClick);
    c.Method("ViewObjectInspectorClick", &TfrmIdeMain::ViewObjectInspectorClick);
    c.Method("ViewCodeClick", &TfrmIdeMain::ViewCodeClick);
    c.Method("AddToProjectClick", &TfrmIdeMain::AddToProjectClick);
    c.Method("RemoveFromProjectClick", &TfrmIdeMain::RemoveFromProjectClick);
    c.Method("ViewSourceClick", &TfrmIdeMain::ViewSourceClick);
    c.Method("RunClick", &TfrmIdeMain::RunClick);
    c.Method("ProgramResetClick", &TfrmIdeMain::ProgramResetClick);
    c.Method("InstalledPackagesClick", &TfrmIdeMain::InstalledPackagesClick);
    c.Method("LoadPackageClick", &TfrmIdeMain::LoadPackageClick);
    c.Method("PaletteClick", &TfrmIdeMain::PaletteClick);
    c.Method("ExpertsClick", &TfrmIdeMain::ExpertsClick);
    c.Method("EnvironmentClick", &TfrmIdeMain::EnvironmentClick);
    c.Method("KeyboardClick", &TfrmIdeMain::KeyboardClick);
    c.Method("AboutClick", &TfrmIdeMain::AboutClick);
}

namespace {

// What a palette button without a picture shows: the class's name without its "T", and a
// dialog's without "Dialog" (the page says what they are; the hint has the whole name).
String ShortName(const String& ClassName)
{
    // For example "TButton" becomes "Button" and "TOpenDialog" becomes "Open"; a lone "T" stays
    // "T".
    String Name = ClassName.size() > 1 && ClassName[0] == 'T' ? ClassName.substr(1) : ClassName;
    const String Dialog = "Dialog";
    // The test requires a longer name, so "TDialog" gives "Dialog" and is not cut down to an empty
    // caption.
    if (Name.size() > Dialog.size() && Name.compare(Name.size() - Dialog.size(), Dialog.size(), Dialog) == 0)
        Name.erase(Name.size() - Dialog.size());
    return Name;
}

String SourceFilter(TSourceLanguage Language)
{
    return Language == slPascal ? "Pascal units (*.pas)|*.pas|All files (*.*)|*.*"
                                : "C++ units (*.cpp)|*.cpp|All files (*.*)|*.*";
}

} // namespace

TfrmIdeMain::TfrmIdeMain(TComponent* AOwner, TIdeHost& Host) : TForm(AOwner, CreateNew), FHost(Host)
{
    // The palette and caption come after the resource is read, because both use controls it
    // creates (pcPalette) and the environment's state.
    ReadFormResource();
    RebuildPalette();
    UpdateCaption();
}

void TfrmIdeMain::UpdateCaption()
{
    String Text = String(FHost.Environment().Traits().Name);
    if (TProject* Project = FHost.Environment().Project())
        Text += " - " + Project->Name();
    SetCaption(Text);
}

void TfrmIdeMain::RebuildPalette()
{
    // Pages are freed from the last one, so PageCount and the index used stay valid on each pass.
    while (pcPalette->PageCount() > 0)
        pcPalette->Pages(pcPalette->PageCount() - 1)->Free();
    // Emptied together with the pages, because new buttons take their Tag from this vector's size.
    FPaletteClasses.clear();
    // The canvas takes the form's font so TextWidth measures captions in that font.
    Canvas()->SetFont(Font());
    for (const String& Page : PalettePages()) {
        auto* Sheet = new TTabSheet(this);
        Sheet->SetCaption(Page);
        Sheet->SetPageControl(pcPalette);
        Integer X = 2;
        for (TClass Class : PaletteClasses(Page)) {
            auto* Button = new TSpeedButton(this);
            Button->SetParent(Sheet);
            std::shared_ptr<const TPaletteImage> Image = DelphiIDE ? DelphiIDE->GetPaletteImage(Class) : nullptr;
            // A picture button is 28 wide; a text button is the caption's width plus 12. X starts
            // at 2 and moves by each width plus 1, so two text buttons 40 and 52 wide sit at 2 and
            // 43.
            const Integer Width = Image ? 28 : Canvas()->TextWidth(ShortName(Class->Name())) + 12;
            Button->SetBounds(X, 2, Width, 28);
            Button->SetFlat(true);
            Button->SetHint(Class->Name() + "|Puts a " + Class->Name() + " on the form");
            // The tag is set before push_back, so it equals the index this class will have in
            // FPaletteClasses.
            Button->SetTag(static_cast<Integer>(FPaletteClasses.size()));
            if (Image) {
                TBitmap Glyph;
                Glyph.SetSize(24, 24);
                Image->Draw(*Glyph.Canvas(), 0, 0);
                Button->SetGlyph(&Glyph);
            } else
                Button->SetCaption(ShortName(Class->Name()));
            Button->OnClick = TNotifyEvent(this, &TfrmIdeMain::PaletteButtonClick);
            FPaletteClasses.push_back(Class);
            X += Width + 1;
        }
    }
    if (pcPalette->PageCount() > 0)
        pcPalette->SetActivePageIndex(0);
}

TSpeedButton* TfrmIdeMain::PaletteButton(const String& ClassName) const
{
    for (Integer I = 0; I < ComponentCount(); ++I)
        if (auto* Button = dynamic_cast<TSpeedButton*>(Components(I));
            Button && Button->Parent() && Button->Parent()->Parent() == pcPalette &&
            SameText(FPaletteClasses[Button->Tag()]->Name(), ClassName))
            return Button;
    return nullptr;
}

void TfrmIdeMain::PaletteButtonClick(TObject* Sender)
{
    if (auto* Button = dynamic_cast<TSpeedButton*>(Sender))
        FHost.DropComponent(FPaletteClasses[Button->Tag()]);
}

String TfrmIdeMain::ChooseFile(const String& Title, const String& Filter, bool Save, const String& Initial)
{
    // The deleter frees the dialog on every return, including when the user cancels.
    std::unique_ptr<TOpenDialog, TFreeDeleter> Dialog(Save ? new TSaveDialog(this) : new TOpenDialog(this));
    Dialog->SetTitle(Title);
    Dialog->SetFilter(Filter);
    Dialog->SetFileName(Initial);
    if (TProject* Project = FHost.Environment().Project())
        Dialog->SetInitialDir(Project->Folder());
    TOpenOptions Options = Dialog->Options();
    // Saving asks before overwriting; opening accepts only files that exist.
    Options.Include(Save ? ofOverwritePrompt : ofFileMustExist);
    Dialog->SetOptions(Options);
    // A cancelled dialog gives an empty string, which every caller treats as nothing chosen.
    return Dialog->Execute() ? Dialog->FileName() : String();
}

TControl* TfrmIdeMain::SelectedControl() const
{
    TFormDesigner* Designer = FHost.ActiveDesigner();
    // With the form itself selected there is no control to reorder, so the Bring to Front and Send
    // to Back handlers do nothing.
    if (!Designer || Designer->GetSelection() == Designer->GetRoot())
        return nullptr;
    // A selected non-visual component is not a TControl and also gives null.
    return dynamic_cast<TControl*>(Designer->GetSelection());
}

void TfrmIdeMain::FormCloseQuery(TObject*, bool& CanClose)
{
    // The window closes only if CloseProject did not stop, so a cancelled or failed save keeps the
    // program running.
    CanClose = FHost.CloseProject();
}

// --- File ---

void TfrmIdeMain::OpenProjectClick(TObject*)
{
    const bool Pascal = FHost.Environment().Language() == slPascal;
    const String File = ChooseFile("Open Project",
                                   Pascal ? "Pascal projects (*.dpr)|*.dpr" : "C++ projects (*.bpr)|*.bpr", false);
    if (!File.empty())
        FHost.OpenProject(File);
}

void TfrmIdeMain::OpenUnitClick(TObject*)
{
    const String File = ChooseFile("Open Unit", SourceFilter(FHost.Environment().Language()), false);
    if (!File.empty())
        FHost.OpenUnit(File);
}

void TfrmIdeMain::SaveClick(TObject*)
{
    TIdeModule* Module = FHost.ActiveModule();
    if (!Module)
        return;
    try {
        FHost.Environment().SaveModule(*Module);
        FHost.SetStatus("Saved " + ExtractFileName(Module->UnitFile()));
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, {mbOK}, 0);
    }
}

void TfrmIdeMain::SaveAsClick(TObject*)
{
    TIdeModule* Module = FHost.ActiveModule();
    // The project source is left out of Save As; Save still saves it.
    if (!Module || Module->IsProjectSource())
        return;
    const String File = ChooseFile("Save " + Module->UnitName() + " As", SourceFilter(FHost.Environment().Language()),
                                   true, Module->UnitFile());
    if (File.empty())
        return;
    try {
        FHost.Environment().SaveModuleAs(*Module, File);
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, {mbOK}, 0);
    }
}

void TfrmIdeMain::SaveAllClick(TObject*)
{
    if (FHost.SaveAll())
        FHost.SetStatus("Saved every changed file");
}

void TfrmIdeMain::CloseAllClick(TObject*)
{
    FHost.CloseProject();
}

void TfrmIdeMain::ExitClick(TObject*)
{
    Close();
}

// --- Edit ---

void TfrmIdeMain::DeleteClick(TObject*)
{
    if (TFormDesigner* Designer = FHost.ActiveDesigner())
        Designer->DeleteSelection();
}

void TfrmIdeMain::SelectFormClick(TObject*)
{
    if (TFormDesigner* Designer = FHost.ActiveDesigner())
        Designer->SelectComponent(Designer->GetRoot());
}

void TfrmIdeMain::BringToFrontClick(TObject*)
{
    if (TControl* Control = SelectedControl()) {
        Control->BringToFront();
        // The designer is told of the change because reordering does not go through a property
        // editor.
        FHost.ActiveDesigner()->Modified();
    }
}

void TfrmIdeMain::SendToBackClick(TObject*)
{
    if (TControl* Control = SelectedControl()) {
        Control->SendToBack();
        FHost.ActiveDesigner()->Modified();
    }
}

// --- Search (in the code view) ---

void TfrmIdeMain::FindClick(TObject*)
{
    String Text = FFindText;
    // A cancelled prompt or an empty answer keeps the earlier search text.
    if (!InputQuery("Find Text", "Text to find:", Text) || Text.empty())
        return;
    FFindText = Text;
    // FFindText is not empty here, so FindNextClick searches instead of coming back to this
    // prompt.
    FindNextClick(nullptr);
}

void TfrmIdeMain::FindNextClick(TObject*)
{
    // With no search text yet, the user is asked for it first.
    if (FFindText.empty())
        return FindClick(nullptr);
    FHost.CodeView()->Show();
    if (!FHost.CodeView()->FindNext(FFindText))
        FHost.SetStatus("Search string '" + FFindText + "' not found");
}

void TfrmIdeMain::GoToLineClick(TObject*)
{
    String Text;
    if (!InputQuery("Go to Line Number", "Enter new line number:", Text))
        return;
    Integer Line = 0;
    // Text is trimmed before parsing, and zero, negative or non-numeric input is refused.
    if (!TryStrToInt(Trim(Text), Line) || Line < 1) {
        MessageDlg("'" + Text + "' is not a valid line number", mtError, {mbOK}, 0);
        return;
    }
    FHost.CodeView()->Show();
    // The user types a line starting from 1; the code view is given it less one, so "12" goes to
    // 11.
    FHost.CodeView()->GoToLine(Line - 1);
}

// --- View ---

void TfrmIdeMain::ViewProjectManagerClick(TObject*)
{
    FHost.ProjectManager()->Show();
}

void TfrmIdeMain::ViewObjectInspectorClick(TObject*)
{
    FHost.Inspector()->Show();
}

void TfrmIdeMain::ViewCodeClick(TObject*)
{
    if (TIdeModule* Module = FHost.ActiveModule())
        FHost.CodeView()->ShowModule(*Module);
    FHost.CodeView()->Show();
}

// --- Project ---

void TfrmIdeMain::AddToProjectClick(TObject*)
{
    // Without an open project there is nothing to add a unit to, so no dialog is shown.
    if (!FHost.Environment().Project())
        return;
    const String File = ChooseFile("Add to Project", SourceFilter(FHost.Environment().Language()), false);
    if (File.empty())
        return;
    try {
        FHost.Environment().AddUnitToProject(File);
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, {mbOK}, 0);
    }
}

void TfrmIdeMain::RemoveFromProjectClick(TObject*)
{
    FHost.ProjectManager()->RemoveSelected();
}

void TfrmIdeMain::ViewSourceClick(TObject*)
{
    if (TIdeModule* Source = FHost.Environment().ProjectSource()) {
        FHost.CodeView()->ShowModule(*Source);
        FHost.CodeView()->Show();
    }
}

// --- Run ---

void TfrmIdeMain::RunClick(TObject*)
{
    FHost.RunActiveForm();
}

void TfrmIdeMain::ProgramResetClick(TObject*)
{
    FHost.EndRun();
}

// --- Component ---

void TfrmIdeMain::InstalledPackagesClick(TObject*)
{
    String Text;
    for (const TLoadedPackage& Package : FHost.Environment().Packages()) {
        Text += Package.Description + " (" + ExtractFileName(Package.FileName) + ")\nUnits:";
        for (const String& Unit : Package.Units)
            Text += " " + Unit;
        Text += "\n\n";
    }
    // Trim removes the blank lines left after the last package.
    ShowMessage(Text.empty() ? String("No packages are installed.") : Trim(Text));
}

void TfrmIdeMain::LoadPackageClick(TObject*)
{
    const String File = ChooseFile("Load Package", "Packages (*.so)|*.so|All files (*.*)|*.*", false);
    // The palette is rebuilt only when the package loaded, so a failed load leaves the current
    // buttons.
    if (!File.empty() && FHost.LoadPackage(File))
        RebuildPalette();
}

void TfrmIdeMain::PaletteClick(TObject*)
{
    String Text;
    for (const String& Page : PalettePages()) {
        Text += Page + ":";
        for (TClass Class : PaletteClasses(Page))
            Text += " " + Class->Name();
        Text += "\n";
    }
    ShowMessage(Trim(Text));
}

// --- Tools ---

void TfrmIdeMain::ExpertsClick(TObject*)
{
    String Text;
    for (TIExpert* Expert : FHost.Environment().Experts())
        Text += Expert->GetName() + " (" + Expert->GetIDString() + ")\n";
    ShowMessage(Text.empty() ? String("No experts are installed.") : Trim(Text));
}

void TfrmIdeMain::EnvironmentClick(TObject*)
{
    TIdeEnvironment& Environment = FHost.Environment();
    // Sizes are cast to Int64 to fit IntToStr's argument.
    String Text = String("Edition: ") + Environment.Traits().Name + "\nProject: " +
                  (Environment.Project() ? Environment.Project()->FileName() : String("(none)")) +
                  "\nOpen files: " + IntToStr(static_cast<Int64>(Environment.Modules().size())) +
                  "\nPackages: " + IntToStr(static_cast<Int64>(Environment.Packages().size()));
    ShowMessage(Text);
}

// --- Help ---

void TfrmIdeMain::KeyboardClick(TObject*)
{
    ShowMessage("In a form: a click selects, a right click shows the component's verbs, a double click "
                "runs its editor, Delete removes it, Escape selects its parent.\n"
                "F11 Object Inspector, F12 code, Ctrl+Alt+F11 project manager, F9 run, Ctrl+F2 end the run.");
}

void TfrmIdeMain::AboutClick(TObject*)
{
    ShowMessage(String("Development environment stand-in, ") + FHost.Environment().Traits().Name + " edition.");
}
