/*
 * Fills the project manager's list view from the environment's project and runs open, add and
 * remove on the selected row. Refresh rebuilds the list and FFiles together, and each row's data
 * holds its index into FFiles, which SelectedFile maps back to a full file name. The project
 * source is the first row and is handled apart: Open shows it through the main window's source
 * view, and Remove refuses it. Add hands over to the main window's own command.
 */
#include "ProjectManager.h"

#include "IdeHost.h"
#include "IdeMainForm.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TProjectManagerForm);

void TProjectManagerForm::DeclareProperties(TClassInfo& c)
{
    c.Field("pnlButtons", &TProjectManagerForm::pnlButtons);
    c.Field("sbOpen", &TProjectManagerForm::sbOpen);
    c.Field("sbAdd", &TProjectManagerForm::sbAdd);
    c.Field("sbRemove", &TProjectManagerForm::sbRemove);
    c.Field("lvUnits", &TProjectManagerForm::lvUnits);
    c.Method("OpenClick", &TProjectManagerForm::OpenClick);
    c.Method("AddClick", &TProjectManagerForm::AddClick);
    c.Method("RemoveClick", &TProjectManagerForm::RemoveClick);
}

TProjectManagerForm::TProjectManagerForm(TComponent* AOwner, TIdeHost& Host) : TDockableToolbarForm(AOwner), FHost(Host)
{
    // The declared fields such as lvUnits stay null until the form resource sets them, so Refresh
    // can only run after this.
    ReadFormResource();
    Refresh();
}

void TProjectManagerForm::Refresh()
{
    TIdeEnvironment& Environment = FHost.Environment();
    TUpdateScope Update(*lvUnits->Items());
    lvUnits->Items()->Clear();
    // Cleared together with the items, so that the index each new row stores matches its place in
    // FFiles.
    FFiles.clear();
    TProject* Project = Environment.Project();
    SetCaption(Project ? "Project Manager - " + Project->Name() : String("Project Manager"));
    if (!Project)
        return;
    // The path is shown relative to the project's folder; the row keeps the full name.
    auto Add = [&](const String& Unit, const String& Form, const String& File) {
        TListItem* Item = lvUnits->Items()->Add();
        Item->SetCaption(Unit);
        Item->SubItems()->Add(Form);
        const String Folder = Project->Folder();
        // A prefix test: with Folder "C:/p/" the file "C:/p/Unit1.cpp" shows as "Unit1.cpp", while
        // a file outside the folder shows in full.
        Item->SubItems()->Add(File.rfind(Folder, 0) == 0 ? File.substr(Folder.size()) : File);
        FFiles.push_back(File);
        // The index, not a pointer, is kept, so the project source row holds 0 and the units
        // follow from 1.
        Item->SetData(reinterpret_cast<void*>(FFiles.size() - 1));
    };
    Add(Project->Name(), "", Project->SourceFile());
    for (const TProjectUnit& Unit : Environment.ProjectUnits())
        Add(Unit.UnitName, Unit.FormName, Unit.FileName);
}

String TProjectManagerForm::SelectedFile() const
{
    TListItem* Item = lvUnits->Selected();
    // No selection maps to FFiles.size(), which is out of range and gives the empty name, as does
    // any index beyond the list.
    const auto Index = Item ? reinterpret_cast<std::size_t>(Item->Data()) : FFiles.size();
    return Index < FFiles.size() ? FFiles[Index] : String();
}

void TProjectManagerForm::OpenClick(TObject*)
{
    const String File = SelectedFile();
    if (File.empty())
        return;
    TIdeEnvironment& Environment = FHost.Environment();
    // The project source opens in the main window's source view; every other file goes to
    // OpenUnit.
    if (TIdeModule* Source = Environment.ProjectSource(); Source && Source->Holds(File))
        FHost.MainForm()->ViewSourceClick(this);
    else
        FHost.OpenUnit(File);
}

void TProjectManagerForm::AddClick(TObject*)
{
    FHost.MainForm()->AddToProjectClick(this);
}

void TProjectManagerForm::RemoveClick(TObject*)
{
    RemoveSelected();
}

void TProjectManagerForm::RemoveSelected()
{
    const String File = SelectedFile();
    TIdeModule* Source = FHost.Environment().ProjectSource();
    // Nothing selected, or the project source itself, ends here without a question.
    if (File.empty() || (Source && Source->Holds(File)))
        return;
    if (MessageDlg("Remove " + ExtractFileName(File) + " from the project?", mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    // A failed removal is reported in an error box instead of leaving the click handler.
    try {
        FHost.Environment().RemoveUnitFromProject(File);
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, {mbOK}, 0);
    }
}
