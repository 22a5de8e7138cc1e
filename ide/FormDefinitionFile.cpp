#include "ide/FormDefinitionFile.h"

#include "ide/Project.h"

#include "vcl/Filer.h"
#include "vcl/SysUtils.h"

TFormDefinitionFile ReadFormDefinitionFile(const String& FileName)
{
    const String Found = FindFileIgnoringCase(FileName);
    if (Found.empty())
        throw EFOpenError(Format("Cannot open file %s", {FileName}));
    TFormFile File = ReadFormFile(Found);
    return {std::move(File.Root), std::move(File.Layout)};
}

String FormDefinitionBytes(const TFormObject& Definition, const TFormFileFormat& Format)
{
    return FormFileBytes(Definition, Format);
}

void WriteFormDefinitionFile(const String& FileName, const TFormObject& Definition, const TFormFileFormat& Format)
{
    WriteFileAtomically(DiskFileName(FileName), FormDefinitionBytes(Definition, Format));
}

void ReadFormDefinition(const TFormObject& Definition, TComponent* Root)
{
    Root->SetDesigning(true);
    TReader Reader(Definition);
    Reader.KeepUnknown = true;
    Reader.ReadRootComponent(Root);
}
