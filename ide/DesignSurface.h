// The designer's marks on a designed form: an icon for each non-visual component (a component
// that is no control has no picture of its own on the form) and the grab handles around the
// selected control. They are the designer's controls, not the form's: they have no owner, so the
// form file never holds them and the form's components do not include them. Clicks on them go
// to the designer: a click selects, a right click shows the component editor's verbs, a double
// click runs its Edit.
#pragma once

#include "vcl/Controls.h"

class TFormDesigner;

class TComponentIcon : public TCustomControl {
public:
    static constexpr Integer Size = 28;
    TComponentIcon(TFormDesigner& Designer, TComponent* Component);
    TComponent* Component() const { return FComponent; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    void Paint() override;
    void DblClick() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    TFormDesigner& FDesigner;
    TComponent* FComponent;
    bool FSelected = false;
};

// One of the eight small squares at the corners and edge middles of the selected control.
class TGrabHandle : public TCustomControl {
public:
    static constexpr Integer Size = 5;
    TGrabHandle();
    void Paint() override;

protected:
    // A click on a handle keeps the selection.
    void MouseDown(TMouseButton, TShiftState, Integer, Integer) override {}
};
