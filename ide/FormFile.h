// Form files on disk: the one place where the environment reads and writes them. A form file is
// the binary form definition the platform's designer writes; it is read whole and written
// atomically (a failed write leaves the old file). The file is found without regard to case
// (Project.h), and a file written back keeps the name it has on disk.
#pragma once

#include "vcl/FormData.h"

// Reads the form file; raises EFOpenError when it cannot be read and EReadError when it is no
// binary form definition.
TFormObject ReadFormFile(const String& FileName);
// The bytes of a form file holding Form.
String FormFileBytes(const TFormObject& Form);
// Writes Form into the file (the one on disk with that name ignoring case, or a new one).
void WriteFormFile(const String& FileName, const TFormObject& Form);
