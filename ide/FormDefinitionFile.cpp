/*
 * Finds a form file on disk ignoring case and decodes its binary form, and writes a definition
 * back by encoding it and replacing the file atomically under its name on disk.
 */
#include "ide/FormDefinitionFile.h"

#include "ide/Project.h"

#include "vcl/SysUtils.h"

TFormDefinitionFile ReadFormDefinitionFile(const String& FileName)
{
    const String Found = FindFileIgnoringCase(FileName);
    if (Found.empty())
        throw EFOpenError(Format("Cannot open file %s", {FileName}));
    // The format is default-constructed, since TFormFileFormat has no fields.
    return {ReadBinaryForm(ReadFileBytes(Found)), {}};
}

String FormDefinitionBytes(const TFormObject& Definition, const TFormFileFormat&)
{
    return WriteBinaryForm(Definition);
}

void WriteFormDefinitionFile(const String& FileName, const TFormObject& Definition, const TFormFileFormat& Format)
{
    WriteFileAtomically(DiskFileName(FileName), FormDefinitionBytes(Definition, Format));
}
