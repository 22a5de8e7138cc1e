/*
 * Handles the unit selection dialog. Typing in the edit box selects the first matching unit, and
 * clicking a unit copies its name into the box. Both of these, like a change of form name, end in
 * cbFormNamesChange, which stores the chosen unit and form in SelectedUnit and SelectedForm and
 * enables OK only when both are set.
 */
#include "expert/_selunit.h"

#include "vcl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TfrmTranslUnits);

void TfrmTranslUnits::DeclareProperties(TClassInfo& c)
{
    c.Field("Label1", &TfrmTranslUnits::Label1);
    c.Field("Label2", &TfrmTranslUnits::Label2);
    c.Field("edUnitName", &TfrmTranslUnits::edUnitName);
    c.Field("lbUnits", &TfrmTranslUnits::lbUnits);
    c.Field("cbFormNames", &TfrmTranslUnits::cbFormNames);
    c.Field("btOK", &TfrmTranslUnits::btOK);
    c.Field("btCancel", &TfrmTranslUnits::btCancel);
    c.Method("edUnitNameChange", &TfrmTranslUnits::edUnitNameChange);
    c.Method("lbUnitsClick", &TfrmTranslUnits::lbUnitsClick);
    c.Method("cbFormNamesChange", &TfrmTranslUnits::cbFormNamesChange);
}

TfrmTranslUnits::TfrmTranslUnits(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    RegisterStdCtrls();
    ReadFormResource();
}

// The first unit whose name begins with the typed text, ignoring case, from the selected one on
// and round from the top; none selected when no name begins so.
void TfrmTranslUnits::edUnitNameChange(TObject*)
{
    TStrings* Units = lbUnits->Items();
    const Integer Count = Units->Count();
    // Starting at the current match keeps it selected while the typed text still fits it.
    const Integer First = lbUnits->ItemIndex() >= 0 ? lbUnits->ItemIndex() : 0;
    const String Typed = AnsiUpperCase(edUnitName->Text());
    Integer Found = -1;
    // With an empty list the loop does not run, no unit is selected and no modulo by zero happens.
    for (Integer Step = 0; Step < Count && Found < 0; ++Step) {
        const Integer I = (First + Step) % Count;
        if (AnsiUpperCase(Units->Strings(I)).rfind(Typed, 0) == 0)
            Found = I;
    }
    lbUnits->SetItemIndex(Found);
    cbFormNamesChange(nullptr);
}

void TfrmTranslUnits::lbUnitsClick(TObject*)
{
    const Integer Clicked = lbUnits->ItemIndex();
    // The name is written only when it differs from the text already typed.
    if (Clicked >= 0 && edUnitName->Text() != lbUnits->Items()->Strings(Clicked))
        edUnitName->SetText(lbUnits->Items()->Strings(Clicked));
    cbFormNamesChange(nullptr);
}

void TfrmTranslUnits::cbFormNamesChange(TObject*)
{
    const Integer Selected = lbUnits->ItemIndex();
    SelectedUnit = Selected >= 0 ? lbUnits->Items()->Strings(Selected) : String();
    SelectedForm = cbFormNames->Text();
    // OK needs a selected unit and a non-empty form name.
    btOK->SetEnabled(Selected >= 0 && !SelectedForm.empty());
}
