// Form files on disk: the one place where the environment reads and writes them. A form file is
// what the platform's designer writes: binary after its resource header (or a bare "TPF0"
// stream), or a text form (vcl/FormFiles.h). It is read whole, remembering how it was stored,
// and written back the same way, atomically (a failed write leaves the old file); a new form file
// is binary with the resource header, as the designer writes one. The file is found without
// regard to case (Project.h), and a file written back keeps the name it has on disk.
#pragma once

#include "vcl/FormFiles.h"

// How a form file was stored, for writing it back alike.
using TFormFileFormat = TFormFileLayout;

struct TFormDefinitionFile {
    TFormObject Definition;
    TFormFileFormat Format;
};

// Reads the form file; raises EFOpenError when it cannot be read, and EReadError or EParserError
// (the file's name before the reader's message) when it holds no form definition.
TFormDefinitionFile ReadFormDefinitionFile(const String& FileName);
// The bytes of a form file holding Definition, stored as Format says.
String FormDefinitionBytes(const TFormObject& Definition, const TFormFileFormat& Format = TFormFileFormat::Binary());
// Writes Definition into the file (the one on disk with that name ignoring case, or a new one).
void WriteFormDefinitionFile(const String& FileName, const TFormObject& Definition,
                             const TFormFileFormat& Format = TFormFileFormat::Binary());
// Reads Definition into Root (in design state, with what the framework does not know kept as
// placeholders and kept data, vcl/Placeholders.h), so that writing Root gives it back.
void ReadFormDefinition(const TFormObject& Definition, TComponent* Root);
