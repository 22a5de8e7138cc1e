// Form files on disk as the platform's designer writes them: a binary form after its resource
// header (or a bare "TPF0" stream), or a text form (UTF-8, with or without a byte-order mark,
// CR LF or LF line breaks). Reading remembers how a file was stored (TFormFileLayout), so that
// writing it back gives its own bytes when nothing changed; every write replaces the file
// atomically. This is what everything that opens and saves a developer's forms uses:
//
//   TForm* Form = new TForm(nullptr, 0);                  // the class the unit declares
//   TFormFileLayout Layout = LoadComponentFromFile("Unit1.dfm", Form);
//   ...                                                  // show, translate, change it
//   SaveComponentToFile("Unit1.dfm", Form, Layout);       // back in the format it was in
//
// LoadComponentFromFile reads with TReader::KeepUnknown: objects of classes the framework does
// not know become placeholders, properties it cannot set are kept, and both are written back as
// they were (vcl/Filer.h, vcl/Placeholders.h); a root whose class differs from the file's (a
// TForm for "TForm1") keeps the file's class name. OnError hears of the errors the reader still
// meets (an object it cannot create at all).
//
// Errors: EFOpenError "Cannot open file %s"; for a file that is no form file, EReadError or
// EParserError with the file's name before the reader's message ("Unit1.dfm: Line 3, column 5:
// ')' expected"); writing raises what WriteFileAtomically raises and leaves the old file intact.
#pragma once

#include "vcl/Filer.h"
#include "vcl/FormData.h"

#include <optional>

class TStream;

// How a form is stored, as the platform names it: sofText is a text without a byte-order mark,
// sofUTF8Text one with it.
enum TStreamOriginalFormat { sofUnknown, sofBinary, sofText, sofUTF8Text };

struct TFormFileLayout {
    TStreamOriginalFormat Format = sofText;
    // A binary file's resource header; none for a bare "TPF0" stream.
    std::optional<TFormResourceHeader> ResourceHeader;
    // A text file's line break, "\r\n" or "\n" (the first one of the file).
    String LineBreak = "\r\n";

    // A new form file as the designer writes one: binary with the 16-bit header, or text.
    static TFormFileLayout Binary();
    static TFormFileLayout Text();
};

struct TFormFile {
    TFormObject Root;
    TFormFileLayout Layout;
};

// The format the bytes are in: binary when they start with "TPF0" or a resource header, text
// (UTF-8 with a mark) when they start with "object", "inherited" or "inline" after blanks (and a
// byte-order mark); sofUnknown otherwise.
TStreamOriginalFormat TestFormFormat(const String& Bytes);
// The same for a stream, from its position, which it leaves where it was.
TStreamOriginalFormat TestStreamFormat(TStream& Stream);

TFormFile ParseFormFile(const String& Bytes);
String FormFileBytes(const TFormObject& Root, const TFormFileLayout& Layout);

TFormFile ReadFormFile(const String& FileName);
void WriteFormFile(const String& FileName, const TFormObject& Root, const TFormFileLayout& Layout);

// A form file's definition read into Root, keeping what the framework does not know; Root is
// the form (frame, data module) the host created, or nullptr for a new component of the
// definition's class. Returns the root.
TComponent* LoadComponentFromFormFile(const TFormFile& File, TComponent* Root, const TReaderError& OnError = {});
TFormFileLayout LoadComponentFromFile(const String& FileName, TComponent* Root, const TReaderError& OnError = {});
// Root's definition as a form file of that layout, and written to a file.
String ComponentFormFileBytes(TComponent* Root, const TFormFileLayout& Layout);
void SaveComponentToFile(const String& FileName, TComponent* Root, const TFormFileLayout& Layout);
