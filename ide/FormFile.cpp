/*
 * Finds a form file without regard to case and reads it whole into a form definition, and writes
 * one back under its name on disk, replacing the file.
 */
#include "ide/FormFile.h"

#include "ide/Project.h"

#include "vcl/SysUtils.h"

TFormObject ReadFormFile(const String& FileName)
{
    const String Found = FindFileIgnoringCase(FileName);
    if (Found.empty())
        throw EFOpenError(Format("Cannot open file %s", {FileName}));
    return ReadBinaryForm(ReadFileBytes(Found));
}

String FormFileBytes(const TFormObject& Form)
{
    return WriteBinaryForm(Form);
}

void WriteFormFile(const String& FileName, const TFormObject& Form)
{
    WriteFileAtomically(DiskFileName(FileName), FormFileBytes(Form));
}
