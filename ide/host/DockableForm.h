// The environment's dockable windows: TDockableForm, and TDockableToolbarForm for a dockable
// window with a tool bar. Add-ins find the class at run time (the project manager's class's
// ancestors) and create windows of it to host their own; a new one has no form definition and
// can be created by class with no owner. Docking is a state (DragKind dkDock): the windows are
// ordinary top-level windows either way.
#pragma once

#include "vcl/Forms.h"

class TDockableForm : public TForm {
    VCL_CLASS(TDockableForm, TForm)
public:
    explicit TDockableForm(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
};

class TDockableToolbarForm : public TDockableForm {
    VCL_CLASS(TDockableToolbarForm, TDockableForm)
public:
    using TDockableForm::TDockableForm;
};
