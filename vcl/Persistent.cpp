/*
 * Implements the assignment protocol: Assign hands the work to the source's AssignTo, whose
 * default turns back to the destination's AssignError, so a copy raises EConvertError unless a
 * subclass overrides one side.
 */
#include "vcl/Persistent.h"

#include "vcl/Filer.h"
#include "vcl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TPersistent);

TPersistent::TPersistent() = default;
TPersistent::~TPersistent() = default;

void TPersistent::DeclareProperties(TClassInfo&) {}

void TPersistent::DefineProperties(TFiler*) {}

void TPersistent::Assign(TPersistent* Source)
{
    if (Source)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest)
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source)
{
    String SourceName = Source ? Source->ClassName() : String("nil");
    throw EConvertError(Format("Cannot assign a %s to a %s", {SourceName, ClassName()}));
}

String TPersistent::GetNamePath() const
{
    return ClassName();
}
