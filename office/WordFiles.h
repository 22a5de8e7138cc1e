// The files of the word-processor stand-ins: a document opened from RTF or an HTML page, saved
// as RTF (atomically: a failed save leaves the old file).
#pragma once

#include "TableDocument.h"

// Raises EFOpenError for a file that cannot be read, EOfficeFileError for one that is neither.
TWordDocument LoadWordDocument(const String& FileName);
void SaveWordDocument(const TWordDocument& Document, const String& FileName);
