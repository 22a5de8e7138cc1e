// The project manager: the project source and the project's units with their forms and files.
// A double click (or Open) opens a unit with its form; Add and Remove change the project. The
// window is a dockable form named "ProjectManagerForm", whose class's ancestors an add-in looks
// for to host windows of its own.
#pragma once

#include "DockableForm.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"

class TIdeHost;

class TProjectManagerForm : public TDockableToolbarForm {
    VCL_CLASS(TProjectManagerForm, TDockableToolbarForm)
public:
    TProjectManagerForm(TComponent* AOwner, TIdeHost& Host);

    TPanel* pnlButtons = nullptr;
    TSpeedButton* sbOpen = nullptr;
    TSpeedButton* sbAdd = nullptr;
    TSpeedButton* sbRemove = nullptr;
    TListView* lvUnits = nullptr;

    // Lists the project's units anew.
    void Refresh();
    // The unit file of the selected row, "" for none.
    String SelectedFile() const;
    void RemoveSelected();

    void OpenClick(TObject* Sender);
    void AddClick(TObject* Sender);
    void RemoveClick(TObject* Sender);

private:
    TIdeHost& FHost;
    // The full file names of the rows (a row's data is its index here).
    std::vector<String> FFiles;
};
