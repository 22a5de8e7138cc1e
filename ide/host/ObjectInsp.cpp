/*
 * Runs the property grid for the selection of one designer: column 0 holds property names and
 * column 1 their shown values, and each row keeps the property editor built for it. Inspect either
 * refreshes the values in place, when the same component is still selected, or rebuilds every row
 * through AddRows. An edit box, a drop-down list and a "..." button, all created in code, are
 * placed over the selected row's value cell by PlaceEditors, and their events write back through
 * ApplyValue or EditSelectedRow. FApplying stops Inspect from rebuilding while a value is being
 * set, and FFilling stops change events fired while lists are being filled.
 */
#include "ObjectInsp.h"

#include "IdeHost.h"

#include "ide/FormDesigner.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TObjectInspectorForm);

void TObjectInspectorForm::DeclareProperties(TClassInfo& c)
{
    c.Field("pnlTop", &TObjectInspectorForm::pnlTop);
    c.Field("cbComponents", &TObjectInspectorForm::cbComponents);
    c.Field("sgProperties", &TObjectInspectorForm::sgProperties);
    c.Method("FormResize", &TObjectInspectorForm::FormResize);
    c.Method("ComponentsChange", &TObjectInspectorForm::ComponentsChange);
    c.Method("PropertiesDrawCell", &TObjectInspectorForm::PropertiesDrawCell);
    c.Method("PropertiesSelectCell", &TObjectInspectorForm::PropertiesSelectCell);
    c.Method("PropertiesTopLeftChanged", &TObjectInspectorForm::PropertiesTopLeftChanged);
}

namespace {

String ComponentTitle(TComponent* Component)
{
    return Component->Name() + ": " + Component->ClassName();
}

// A value that cannot be shown (a getter that raised) shows its error instead.
String ShownValue(TPropertyEditor& Editor)
{
    try {
        return Editor.GetValue();
    } catch (const Exception& E) {
        return "(" + E.Message() + ")";
    }
}

} // namespace

TObjectInspectorForm::TObjectInspectorForm(TComponent* AOwner, TIdeHost& Host) : TForm(AOwner, CreateNew), FHost(Host)
{
    // The three value editors are made after the resource is read because they are parented to
    // sgProperties, which the resource creates.
    ReadFormResource();
    edValue = new TEdit(this);
    edValue->SetParent(sgProperties);
    edValue->SetVisible(false);
    edValue->OnKeyDown = TKeyEvent(this, &TObjectInspectorForm::ValueKeyDown);
    edValue->OnExit = TNotifyEvent(this, &TObjectInspectorForm::ValueExit);
    cbValue = new TComboBox(this);
    cbValue->SetParent(sgProperties);
    cbValue->SetStyle(csDropDownList);
    cbValue->SetVisible(false);
    cbValue->OnChange = TNotifyEvent(this, &TObjectInspectorForm::ValueListChange);
    btnEllipsis = new TButton(this);
    btnEllipsis->SetParent(sgProperties);
    btnEllipsis->SetCaption("...");
    btnEllipsis->SetVisible(false);
    btnEllipsis->OnClick = TNotifyEvent(this, &TObjectInspectorForm::EllipsisClick);
    sgProperties->SetRowCount(1);
    // Sizes the columns once at start, before any resize event has arrived.
    FormResize(this);
}

void TObjectInspectorForm::FormResize(TObject*)
{
    cbComponents->SetWidth(std::max<Integer>(pnlTop->ClientWidth() - 4, 40));
    const Integer Width = sgProperties->ClientWidth();
    // The name column gets two fifths of the width and the value column the rest less one; a
    // 250-wide grid gives 100 and 149, and each column is at least 40.
    sgProperties->SetColWidths(0, std::max<Integer>(Width * 2 / 5, 40));
    sgProperties->SetColWidths(1, std::max<Integer>(Width - sgProperties->ColWidths(0) - 1, 40));
    PlaceEditors();
}

void TObjectInspectorForm::Inspect(TFormDesigner* Designer)
{
    TComponent* Component = Designer ? Designer->GetSelection() : nullptr;
    // While ApplyValue or EditSelectedRow runs, selection events are ignored; those methods
    // refresh the grid themselves afterwards.
    if (FApplying)
        return;
    // Same designer and same component only refresh, so the rows and the selected row survive;
    // anything else, including no selection, rebuilds.
    if (Designer == FDesigner && Component == FComponent && Component) {
        FillComponents();
        RefreshValues();
        return;
    }
    FDesigner = Designer;
    FComponent = Component;
    Rebuild();
}

void TObjectInspectorForm::Rebuild()
{
    HideEditors();
    FRows.clear();
    FSelectedRow = -1;
    if (FComponent)
        AddRows(FComponent, FComponent->ClassType(), "", 0);
    // The grid always keeps at least one row, so with no component it shows one empty row.
    sgProperties->SetRowCount(std::max<Integer>(static_cast<Integer>(FRows.size()), 1));
    for (Integer R = 0; R < sgProperties->RowCount(); ++R)
        sgProperties->SetCells(0, R, R < static_cast<Integer>(FRows.size())
                                         ? String(2 * FRows[R].Depth, ' ') + FRows[R].Editor->GetName()
                                         : String());
    FillComponents();
    RefreshValues();
}

// The properties in alphabetical order, each sub-object's own properties after its row.
void TObjectInspectorForm::AddRows(TPersistent* Instance, TClass ComponentClass, const String& Prefix, Integer Depth)
{
    TPropList Properties = GetPropList(Instance, tkProperties);
    // Properties are sorted ignoring case, so for example "align" sorts before "Caption".
    std::sort(Properties.begin(), Properties.end(),
              [](PPropInfo A, PPropInfo B) { return AnsiCompareText(A->Name, B->Name) < 0; });
    for (PPropInfo Prop : Properties) {
        TRow Row;
        Row.Name = Prefix + Prop->Name;
        Row.Depth = Depth;
        Row.Editor = GetPropertyEditor({Instance}, ComponentClass, Prop, FDesigner);
        // Attributes and the object value are read before Row is moved into FRows, while
        // Row.Editor is still valid.
        const TPropertyAttributes Attributes = Row.Editor->GetAttributes();
        TObject* Sub = Prop->Kind() == tkClass ? Row.Editor->GetObjectValue() : nullptr;
        FRows.push_back(std::move(Row));
        auto* SubObject = dynamic_cast<TPersistent*>(Sub);
        // Nested rows go at most two levels below the component, and only for persistent objects
        // that are not components; a property referring to another component stays a single row.
        if (SubObject && Depth < 2 && Attributes.Contains(paSubProperties) && !dynamic_cast<TComponent*>(Sub))
            AddRows(SubObject, ComponentClass, Prefix + Prop->Name + ".", Depth + 1);
    }
}

void TObjectInspectorForm::RefreshValues()
{
    for (Integer R = 0; R < static_cast<Integer>(FRows.size()); ++R)
        sgProperties->SetCells(1, R, ShownValue(*FRows[R].Editor));
    if (FRows.empty())
        sgProperties->SetCells(1, 0, String());
    PlaceEditors();
}

void TObjectInspectorForm::FillComponents()
{
    // Keeps ComponentsChange from selecting anything while the list is cleared and its index set.
    FFilling = true;
    TStrings* Items = cbComponents->Items();
    Items->Clear();
    Integer Selected = -1;
    if (FDesigner) {
        TComponent* Root = FDesigner->GetRoot();
        Items->AddObject(ComponentTitle(Root), Root);
        if (Root == FComponent)
            Selected = 0;
        for (Integer I = 0; I < Root->ComponentCount(); ++I) {
            TComponent* C = Root->Components(I);
            // Unnamed components are not listed.
            if (C->Name().empty())
                continue;
            if (C == FComponent)
                Selected = Items->Count();
            Items->AddObject(ComponentTitle(C), C);
        }
    }
    cbComponents->SetItemIndex(Selected);
    FFilling = false;
}

void TObjectInspectorForm::ComponentsChange(TObject*)
{
    // A negative index means nothing is chosen, such as after FillComponents found the component
    // missing from the list.
    if (FFilling || !FDesigner || cbComponents->ItemIndex() < 0)
        return;
    // The selection goes through the designer; the environment's selection event then brings the
    // inspector back here through Inspect.
    FDesigner->SelectComponent(dynamic_cast<TComponent*>(cbComponents->Items()->Objects(cbComponents->ItemIndex())));
}

Integer TObjectInspectorForm::RowOf(const String& Name) const
{
    for (Integer R = 0; R < static_cast<Integer>(FRows.size()); ++R)
        if (SameText(FRows[R].Name, Name))
            return R;
    return -1;
}

TPropertyEditor* TObjectInspectorForm::RowEditor(Integer Row) const
{
    return Row >= 0 && Row < static_cast<Integer>(FRows.size()) ? FRows[Row].Editor.get() : nullptr;
}

// The selected value shows as any other (its editor lies over it); the selected row's name is
// the one marked.
void TObjectInspectorForm::PropertiesDrawCell(TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)
{
    TCanvas* C = sgProperties->Canvas();
    const bool Selected = ARow == FSelectedRow;
    // Only two cells are drawn here; every other cell returns and is left to the grid's own
    // drawing. The grid-selected value cell gets the plain window colours, so it does not look
    // highlighted under its editor.
    if (ACol == 1 && State.Contains(gdSelected)) {
        C->Brush()->SetColor(clWindow);
        C->Font()->SetColor(clWindowText);
    } else if (ACol == 0 && Selected) {
        C->Brush()->SetColor(clHighlight);
        C->Font()->SetColor(clHighlightText);
    } else
        return;
    C->FillRect(Rect);
    C->TextOut(Rect.Left + 2, Rect.Top + 2, sgProperties->Cells(ACol, ARow));
}

void TObjectInspectorForm::PropertiesSelectCell(TObject*, Integer, Integer ARow, bool&)
{
    if (ARow != FSelectedRow)
        SelectRow(ARow);
}

void TObjectInspectorForm::SelectRow(Integer Row)
{
    // Rows out of range, including -1, are ignored.
    if (!RowEditor(Row))
        return;
    const Integer Previous = FSelectedRow;
    FSelectedRow = Row;
    if (sgProperties->Row() != Row)
        sgProperties->SetRow(Row);
    // The old row is redrawn to drop its highlight; the check guards against a grid with fewer
    // rows since it was selected.
    if (Previous >= 0 && Previous < sgProperties->RowCount())
        sgProperties->InvalidateRow(Previous);
    sgProperties->InvalidateRow(Row);
    PlaceEditors();
}

void TObjectInspectorForm::PropertiesTopLeftChanged(TObject*)
{
    PlaceEditors();
}

void TObjectInspectorForm::HideEditors()
{
    edValue->SetVisible(false);
    cbValue->SetVisible(false);
    btnEllipsis->SetVisible(false);
}

// The value's editors go over the selected row's value cell: a list or an edit box, and "..."
// at its right end for a dialog.
void TObjectInspectorForm::PlaceEditors()
{
    TPropertyEditor* Editor = RowEditor(FSelectedRow);
    const TRect Cell = Editor ? sgProperties->CellRect(1, FSelectedRow) : TRect();
    // An empty rectangle from CellRect hides every editor instead of placing one there.
    if (!Editor || Cell.IsEmpty()) {
        HideEditors();
        return;
    }
    const TPropertyAttributes Attributes = Editor->GetAttributes();
    const bool Dialog = Attributes.Contains(paDialog);
    // The "..." button is square: for a cell 120 wide and 18 high it is 18 wide at the right and
    // the value part is 102 wide.
    const Integer ButtonWidth = Dialog ? Cell.Height() : 0;
    TRect Value = Cell;
    Value.Right -= ButtonWidth;
    btnEllipsis->SetVisible(Dialog);
    if (Dialog)
        btnEllipsis->SetBounds(Value.Right, Cell.Top, ButtonWidth, Cell.Height());
    const bool List = Attributes.Contains(paValueList);
    // A read-only property without a value list gets no edit box, only the "..." button if it has
    // a dialog.
    const bool Typed = !List && !Attributes.Contains(paReadOnly);
    cbValue->SetVisible(List);
    edValue->SetVisible(Typed);
    if (List) {
        // Stops ValueListChange from applying the value while the list's items and index are being
        // set.
        FFilling = true;
        cbValue->Items()->Clear();
        Editor->GetValues([this](const String& Name) { cbValue->Items()->Add(Name); });
        cbValue->SetItemIndex(cbValue->Items()->IndexOf(ShownValue(*Editor)));
        cbValue->SetBounds(Value.Left, Cell.Top, Value.Width(), Cell.Height());
        FFilling = false;
    } else if (Typed) {
        edValue->SetText(ShownValue(*Editor));
        edValue->SetBounds(Value.Left, Cell.Top, Value.Width(), Cell.Height());
    }
}

void TObjectInspectorForm::ApplyValue(const String& Text)
{
    TPropertyEditor* Editor = RowEditor(FSelectedRow);
    // Text equal to the shown value is not written, so leaving the box unchanged sets nothing.
    if (!Editor || ShownValue(*Editor) == Text)
        return;
    // The row's name is kept because Inspect below may rebuild FRows and move the row.
    const String Name = FRows[FSelectedRow].Name;
    FApplying = true;
    try {
        Editor->SetValue(Text);
    } catch (const Exception& E) {
        FApplying = false;
        // After a refused value the grid goes back to the editor's current values.
        RefreshValues();
        MessageDlg(E.Message(), mtError, {mbOK}, 0);
        return;
    }
    FApplying = false;
    // The change may have changed other values (a size) or the selection.
    if (FDesigner && FDesigner->GetSelection() == FComponent) {
        FillComponents();
        RefreshValues();
    } else {
        TFormDesigner* Designer = FDesigner;
        // Clearing FDesigner makes the designer differ from the stored one, so Inspect rebuilds
        // instead of only refreshing.
        FDesigner = nullptr;
        Inspect(Designer);
    }
    // If no row has the saved name, RowOf gives -1 and SelectRow does nothing.
    SelectRow(RowOf(Name));
}

void TObjectInspectorForm::EditSelectedRow()
{
    TPropertyEditor* Editor = RowEditor(FSelectedRow);
    if (!Editor)
        return;
    FApplying = true;
    try {
        Editor->Edit();
    } catch (...) {
        FApplying = false;
        RefreshValues();
        // The flag is cleared and the values refreshed before the exception goes on to the caller.
        throw;
    }
    FApplying = false;
    RefreshValues();
}

void TObjectInspectorForm::ValueKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        // Setting Key to 0 keeps the edit box from handling the key itself.
        Key = 0;
        ApplyValue(edValue->Text());
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Escape drops the typing: PlaceEditors writes the editor's current value back into the
        // box.
        PlaceEditors();
    }
}

void TObjectInspectorForm::ValueExit(TObject*)
{
    // Only a visible box is applied, since PlaceEditors hides the box for rows it does not edit.
    if (edValue->Visible())
        ApplyValue(edValue->Text());
}

void TObjectInspectorForm::ValueListChange(TObject*)
{
    if (!FFilling && cbValue->ItemIndex() >= 0)
        ApplyValue(cbValue->Items()->Strings(cbValue->ItemIndex()));
}

void TObjectInspectorForm::EllipsisClick(TObject*)
{
    EditSelectedRow();
}
