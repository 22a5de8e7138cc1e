// The code view: the text of a module's files (the unit, and the header of a C++ unit) as the
// editor buffers hold it, read-only, updated whenever the buffer changes. It finds text and goes
// to a line (a method's body, when a designer shows one).
#pragma once

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TIdeHost;
class TIdeModule;
class TEditBuffer;

class TCodeViewForm : public TForm {
    VCL_CLASS(TCodeViewForm, TForm)
public:
    TCodeViewForm(TComponent* AOwner, TIdeHost& Host);

    TPanel* pnlTop = nullptr;
    TComboBox* cbFiles = nullptr;
    TLabel* lblState = nullptr;
    TMemo* memCode = nullptr;

    // Shows a module's unit (Header: its header).
    void ShowModule(TIdeModule& Module, bool Header = false);
    TIdeModule* Module() const { return FModule; }
    // The module changed: the text and the modified mark follow.
    void ModuleChanged(TIdeModule& Module);
    void ModuleClosing(TIdeModule& Module);
    // Selects the next occurrence of Text after the selection; false when there is none.
    bool FindNext(const String& Text);
    // Puts the caret at the start of a line (from 0).
    void GoToLine(Integer Line);

    void FormResize(TObject* Sender);
    void FilesChange(TObject* Sender);

private:
    TEditBuffer* Buffer() const;
    void ShowText();

    TIdeHost& FHost;
    TIdeModule* FModule = nullptr;
    bool FHeader = false;
};
