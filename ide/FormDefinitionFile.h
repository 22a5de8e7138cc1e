// Form files on disk: the one place where the environment reads and writes them. A form file is
// the form definition the platform's designer writes, binary; it is read whole, remembering how
// it was stored, and written back the same way, atomically (a failed write leaves the old file).
// The file is found without regard to case (Project.h), and a file written back keeps the name
// it has on disk.
#pragma once

#include "vcl/FormData.h"

// How a form file was stored, for writing it back alike.
struct TFormFileFormat {};

struct TFormDefinitionFile {
    TFormObject Definition;
    TFormFileFormat Format;
};

// Reads the form file; raises EFOpenError when it cannot be read and EReadError when it holds no
// form definition.
TFormDefinitionFile ReadFormDefinitionFile(const String& FileName);
// The bytes of a form file holding Definition, stored as Format says.
String FormDefinitionBytes(const TFormObject& Definition, const TFormFileFormat& Format = {});
// Writes Definition into the file (the one on disk with that name ignoring case, or a new one).
void WriteFormDefinitionFile(const String& FileName, const TFormObject& Definition, const TFormFileFormat& Format = {});
