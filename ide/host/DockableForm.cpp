/*
 * Registers both dockable form classes; neither declares any properties.
 */
#include "DockableForm.h"

VCL_IMPLEMENT_CLASS(TDockableForm);
VCL_IMPLEMENT_CLASS(TDockableToolbarForm);

void TDockableForm::DeclareProperties(TClassInfo&) {}
void TDockableToolbarForm::DeclareProperties(TClassInfo&) {}
