// The Object Inspector: the published properties of the component selected in a form designer,
// one row each in alphabetical order, with the properties of a sub-object (a font) below its row.
// The value of the selected row is edited in place: typed (Enter or leaving the row applies it),
// chosen from a list for a value list, or through the property editor's Edit behind the "..."
// button for a dialog attribute. Every value goes through the property's editor, so the editors
// a package registers act here, and every change reaches the designer.
#pragma once

#include "ide/DsgnIntf.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <vector>

class TFormDesigner;
class TIdeHost;

class TObjectInspectorForm : public TForm {
    VCL_CLASS(TObjectInspectorForm, TForm)
public:
    TObjectInspectorForm(TComponent* AOwner, TIdeHost& Host);

    TPanel* pnlTop = nullptr;
    TComboBox* cbComponents = nullptr;
    TStringGrid* sgProperties = nullptr;
    TEdit* edValue = nullptr;
    TComboBox* cbValue = nullptr;
    TButton* btnEllipsis = nullptr;

    // Shows the designer's selection (null: nothing); the same component again only refreshes
    // the values.
    void Inspect(TFormDesigner* Designer);
    TComponent* Inspected() const { return FComponent; }
    // The row of a property by its shown name ("Caption", "Font.Name"); -1 when there is none.
    Integer RowOf(const String& Name) const;
    // Selects a row and opens its value for editing.
    void SelectRow(Integer Row);
    // Applies a text to the selected row's property, as Enter in the value box does.
    void ApplyValue(const String& Text);
    // Runs the selected row's "..." (its editor's Edit).
    void EditSelectedRow();
    TPropertyEditor* RowEditor(Integer Row) const;

    void FormResize(TObject* Sender);
    void ComponentsChange(TObject* Sender);
    void PropertiesDrawCell(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State);
    void PropertiesSelectCell(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect);
    void PropertiesTopLeftChanged(TObject* Sender);

private:
    struct TRow {
        String Name;
        std::unique_ptr<TPropertyEditor, TFreeDeleter> Editor;
        Integer Depth = 0;
    };

    void Rebuild();
    void AddRows(TPersistent* Instance, TClass ComponentClass, const String& Prefix, Integer Depth);
    void RefreshValues();
    void FillComponents();
    void PlaceEditors();
    void HideEditors();
    void ValueKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void ValueExit(TObject* Sender);
    void ValueListChange(TObject* Sender);
    void EllipsisClick(TObject* Sender);

    TIdeHost& FHost;
    TFormDesigner* FDesigner = nullptr;
    TComponent* FComponent = nullptr;
    std::vector<TRow> FRows;
    Integer FSelectedRow = -1;
    // While a value is applied: the designer's notices refresh afterwards, not in between.
    bool FApplying = false;
    bool FFilling = false;
};
