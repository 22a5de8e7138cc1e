/*
 * Picks the reader by the file's bytes, not its name: RTF is tried before HTML, and anything else
 * raises EOfficeFileError. Saving always writes RTF.
 */
#include "WordFiles.h"

#include "HtmlTables.h"
#include "RtfFormat.h"

TWordDocument LoadWordDocument(const String& FileName)
{
    const String Bytes = ReadFileBytes(FileName);
    if (LooksLikeRtf(Bytes))
        return ReadRtfDocument(Bytes);
    if (LooksLikeHtml(Bytes))
        return ReadHtmlTables(Bytes);
    throw EOfficeFileError("The file " + FileName + " is neither an RTF document nor an HTML page");
}

void SaveWordDocument(const TWordDocument& Document, const String& FileName)
{
    WriteFileAtomically(FileName, WriteRtfDocument(Document));
}
