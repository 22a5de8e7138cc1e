/*
 * A read-only code pane showing one module at a time. ShowModule records the module and whether
 * its header is shown, then fills the file combo. ShowText copies the chosen buffer into the memo.
 * ModuleChanged and ModuleClosing ignore every module but the shown one, and FindNext and GoToLine
 * only move the memo's selection.
 */
#include "CodeView.h"

#include "IdeHost.h"

#include "ide/Module.h"

#include "vcl/SysUtils.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TCodeViewForm);

void TCodeViewForm::DeclareProperties(TClassInfo& c)
{
    c.Field("pnlTop", &TCodeViewForm::pnlTop);
    c.Field("cbFiles", &TCodeViewForm::cbFiles);
    c.Field("lblState", &TCodeViewForm::lblState);
    c.Field("memCode", &TCodeViewForm::memCode);
    c.Method("FormResize", &TCodeViewForm::FormResize);
    c.Method("FilesChange", &TCodeViewForm::FilesChange);
}

TCodeViewForm::TCodeViewForm(TComponent* AOwner, TIdeHost& Host) : TForm(AOwner, CreateNew), FHost(Host)
{
    ReadFormResource();
}

void TCodeViewForm::FormResize(TObject*)
{
    // The combo leaves 120 units for the label and is never narrower than 80: a 500-wide panel
    // gives 380, with the label 10 past its edge.
    cbFiles->SetWidth(std::max<Integer>(pnlTop->ClientWidth() - 120, 80));
    lblState->SetLeft(cbFiles->Left() + cbFiles->Width() + 10);
}

TEditBuffer* TCodeViewForm::Buffer() const
{
    if (!FModule)
        return nullptr;
    return FHeader && !FModule->HeaderFile().empty() ? &FModule->Header() : &FModule->Unit();
}

void TCodeViewForm::ShowModule(TIdeModule& Module, bool Header)
{
    FModule = &Module;
    // A module without a header falls back to its unit, so index 1 is only selected when the
    // header item exists.
    FHeader = Header && !Module.HeaderFile().empty();
    cbFiles->Items()->Clear();
    cbFiles->Items()->Add(ExtractFileName(Module.UnitFile()));
    if (!Module.HeaderFile().empty())
        cbFiles->Items()->Add(ExtractFileName(Module.HeaderFile()));
    cbFiles->SetItemIndex(FHeader ? 1 : 0);
    ShowText();
}

void TCodeViewForm::ShowText()
{
    TEditBuffer* Text = Buffer();
    memCode->SetText(Text ? Text->Text() : String());
    SetCaption(FModule ? ExtractFileName(FHeader ? FModule->HeaderFile() : FModule->UnitFile()) : String("Code"));
    lblState->SetCaption(FModule && FModule->Modified() ? "Modified" : "");
}

void TCodeViewForm::ModuleChanged(TIdeModule& Module)
{
    if (&Module != FModule)
        return;
    TEditBuffer* Text = Buffer();
    // The memo is rewritten only when the text differs, and the caret is kept but clamped: a caret
    // at 120 in a text now 100 long lands at 100.
    if (Text && memCode->Text() != Text->Text()) {
        const Integer Caret = memCode->SelStart();
        memCode->SetText(Text->Text());
        memCode->SetSelStart(std::min<Integer>(Caret, static_cast<Integer>(Text->Text().size())));
    }
    lblState->SetCaption(Module.Modified() ? "Modified" : "");
}

void TCodeViewForm::ModuleClosing(TIdeModule& Module)
{
    if (&Module != FModule)
        return;
    // Cleared first, so ShowText empties the memo and sets the caption to "Code".
    FModule = nullptr;
    cbFiles->Items()->Clear();
    ShowText();
}

void TCodeViewForm::FilesChange(TObject*)
{
    if (FModule)
        ShowModule(*FModule, cbFiles->ItemIndex() == 1);
}

bool TCodeViewForm::FindNext(const String& Text)
{
    const String& Code = memCode->Text();
    // The search starts at the selection's end, so repeated calls step forward, and it never wraps
    // to the start.
    const std::size_t From = static_cast<std::size_t>(memCode->SelStart() + memCode->SelLength());
    std::size_t Found = Code.find(Text, std::min(From, Code.size()));
    if (Found == String::npos)
        return false;
    memCode->SetSelStart(static_cast<Integer>(Found));
    memCode->SetSelLength(static_cast<Integer>(Text.size()));
    return true;
}

void TCodeViewForm::GoToLine(Integer Line)
{
    const String& Code = memCode->Text();
    std::size_t Offset = 0;
    for (Integer I = 0; I < Line && Offset != String::npos; ++I) {
        Offset = Code.find('\n', Offset);
        if (Offset != String::npos)
            ++Offset;
    }
    memCode->SetSelStart(static_cast<Integer>(Offset == String::npos ? Code.size() : Offset));
    memCode->SetSelLength(0);
}
