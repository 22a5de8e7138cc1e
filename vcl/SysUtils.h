// The run-time library's utilities: exception classes, text functions with full Unicode case
// mapping, conversions, type-checked Format, locale settings and file-name helpers.
#pragma once

#include "vcl/System.h"

#include <functional>
#include <string_view>
#include <vector>

// --- Exception classes, with the framework's message texts where they are quoted ---
VCL_EXCEPTION(EAbort, Exception);
VCL_EXCEPTION(EConvertError, Exception);
VCL_EXCEPTION(EListError, Exception);        // "List index out of bounds (%d)"
VCL_EXCEPTION(EStringListError, EListError);
VCL_EXCEPTION(EInvalidCast, Exception);      // "Invalid class typecast"
VCL_EXCEPTION(EInvalidOperation, Exception);
VCL_EXCEPTION(EInvalidPointer, Exception);
VCL_EXCEPTION(EOutOfMemory, Exception);
VCL_EXCEPTION(EStreamError, Exception);
VCL_EXCEPTION(EReadError, EStreamError);     // "Stream read error"
VCL_EXCEPTION(EWriteError, EStreamError);    // "Stream write error"
VCL_EXCEPTION(EFilerError, EStreamError);
VCL_EXCEPTION(EClassNotFound, EFilerError);  // "Class %s not found"
VCL_EXCEPTION(EFOpenError, EStreamError);    // "Cannot open file %s"
VCL_EXCEPTION(EFCreateError, EStreamError);  // "Cannot create file %s"
VCL_EXCEPTION(EParserError, Exception);
VCL_EXCEPTION(EComponentError, Exception);   // "A component named %s already exists"
VCL_EXCEPTION(EPropertyError, Exception);
VCL_EXCEPTION(EInOutError, Exception);
VCL_EXCEPTION(ERegistryException, Exception);
VCL_EXCEPTION(EIniFileException, Exception);
VCL_EXCEPTION(EOSError, Exception);

// The checked class typecast ("Obj as T"): Obj itself when it is a T, null for null, and
// EInvalidCast "Invalid class typecast" for an object of another class.
template <class T> T* As(TObject* Obj)
{
    if (!Obj)
        return nullptr;
    if (auto* Cast = dynamic_cast<T*>(Obj))
        return Cast;
    throw EInvalidCast("Invalid class typecast");
}

// --- Text ---
// Locale-aware, full Unicode case mapping of UTF-8 text ("français" -> "FRANÇAIS"); bytes that are
// not valid UTF-8 pass through unchanged.
String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);
// Case-insensitive comparison under the full case mapping: <0, 0 or >0.
Integer AnsiCompareText(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);
// Case-sensitive comparison in code-point order (the byte order of UTF-8).
Integer AnsiCompareStr(const String& S1, const String& S2);
bool AnsiSameStr(const String& S1, const String& S2);
// ASCII-only forms: only 'a'..'z' and 'A'..'Z' are mapped.
String UpperCase(const String& S);
String LowerCase(const String& S);
Integer CompareText(const String& S1, const String& S2);
Integer CompareStr(const String& S1, const String& S2);
bool SameText(const String& S1, const String& S2);

// 1-based position of Sub in S, 0 when absent; an empty Sub is never found.
Integer Pos(const String& Sub, const String& S);
Integer AnsiPos(const String& Sub, const String& S);
// Count bytes from 1-based Index; out-of-range parts are clipped, never raise.
String Copy(const String& S, Integer Index, Integer Count);
void Delete(String& S, Integer Index, Integer Count);
void Insert(const String& Source, String& S, Integer Index);
Integer Length(const String& S);
void SetLength(String& S, Integer NewLength);
String StringOfChar(char Ch, Integer Count);
// A blank is a byte from 0 to 32: what Trim removes and what separates delimited fields (a NUL
// counts, so that it never ends a field without being consumed).
inline bool IsBlank(char C)
{
    return static_cast<unsigned char>(C) <= ' ';
}
// Trim removes leading and trailing characters <= ' ' (TrimView without copying).
inline std::string_view TrimView(std::string_view S)
{
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back()))
        S.remove_suffix(1);
    return S;
}
String Trim(const String& S);
String TrimLeft(const String& S);
String TrimRight(const String& S);
String QuotedStr(const String& S);
String AnsiQuotedStr(const String& S, char Quote);
// Reverses AnsiQuotedStr for a text starting at Pos 1; a text not starting with Quote is returned as is.
String AnsiDequotedStr(const String& S, char Quote);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag>;
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern, TReplaceFlags Flags);
bool IsValidIdent(const String& Ident);
String AdjustLineBreaks(const String& S);
bool IsDelimiter(const String& Delimiters, const String& S, Integer Index);
Integer LastDelimiter(const String& Delimiters, const String& S);

// --- UTF-8 ---
// The length of the well-formed UTF-8 sequence at P (Avail bytes readable), 0 when the bytes there
// do not form one (overlong forms, encoded surrogates and code points above U+10FFFF do not).
size_t WellFormedUtf8Length(const char* P, size_t Avail);
// Appends the UTF-8 form of the code point C.
void AppendUtf8(String& Out, char32_t C);

// --- UTF-16 ---
// Lossless for every byte string: valid UTF-8 maps to its code points, each byte of an invalid
// sequence maps to a lone surrogate U+DC80..U+DCFF, and back.
WideString Utf8ToUtf16(const String& S);
String Utf16ToUtf8(const WideString& W);

// --- Conversions ---
String IntToStr(Int64 Value);
String IntToHex(Int64 Value, Integer Digits);
// The value 0..15 of a hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'); -1 for any other character.
int ValueOfHexDigit(char C);
// Accepts optional sign, decimal or '$'/'0x' hex digits, surrounding blanks; else EConvertError
// "'%s' is not a valid integer value".
Integer StrToInt(const String& S);
Int64 StrToInt64(const String& S);
Integer StrToIntDef(const String& S, Integer Default);
bool TryStrToInt(const String& S, Integer& Value);
double StrToFloat(const String& S);
bool TryStrToFloat(const String& S, double& Value);
String FloatToStr(double Value);
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits);
String FormatFloat(const String& Format, double Value);
bool StrToBool(const String& S);
String BoolToStr(bool B, bool UseBoolStrs = false);
// Rounds to nearest: MulDiv(5, 3, 2) = 8.
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator);

// --- Format ---
// One argument of Format, as the run-time library's array of const.
class TVarRec {
public:
    enum TKind { vtInteger, vtInt64, vtExtended, vtString, vtPointer, vtChar, vtBoolean };
    TVarRec(int V) : Kind(vtInteger), I(V) {}
    TVarRec(unsigned V) : Kind(vtInt64), I(V) {}
    TVarRec(long V) : Kind(vtInt64), I(V) {}
    TVarRec(long long V) : Kind(vtInt64), I(V) {}
    TVarRec(unsigned long V) : Kind(vtInt64), I(static_cast<Int64>(V)) {}
    TVarRec(double V) : Kind(vtExtended), F(V) {}
    TVarRec(char V) : Kind(vtChar), S(1, V) {}
    TVarRec(bool V) : Kind(vtBoolean), I(V) {}
    TVarRec(const char* V) : Kind(vtString), S(V ? V : "") {}
    TVarRec(const String& V) : Kind(vtString), S(V) {}
    TVarRec(const void* V) : Kind(vtPointer), P(V) {}
    TKind Kind;
    Int64 I = 0;
    double F = 0;
    String S;
    const void* P = nullptr;
};
// The run-time library's Format: %s %d %u %x %f %g %e %n %m %p %%, with index ("%0:s"), '-',
// width and precision, '*' taking them from the arguments. A directive that does not fit its
// argument, a missing argument or an unknown directive raises EConvertError; format strings come
// from translations, so nothing here is undefined behaviour. Widths and precisions count bytes;
// the precision of %s never cuts a UTF-8 character in two.
// The text Format writes is at most MaxFormatLength bytes, far more than any real text: past it,
// EConvertError, so that a format string repeating wide fields cannot take all the memory.
constexpr size_t MaxFormatLength = 16 * 1024 * 1024;
String Format(const String& Fmt, std::initializer_list<TVarRec> Args);
String Format(const String& Fmt, const std::vector<TVarRec>& Args);

// --- Locale settings of the run-time library ---
// Initialised from the user's locale; FormatDateTime, FormatFloat, FloatToStrF, DateToStr and
// TimeToStr read them. Tests may set them and restore them.
extern String CurrencyString;
extern char ThousandSeparator;
extern char DecimalSeparator;
extern char DateSeparator;
extern String ShortDateFormat;
extern String LongDateFormat;
extern char TimeSeparator;
extern String TimeAMString;
extern String TimePMString;
extern String ShortTimeFormat;
extern String LongTimeFormat;
extern Byte CurrencyFormat;
extern Byte NegCurrFormat;
extern Byte CurrencyDecimals;
// Reads the locale settings from the user's locale again.
void GetFormatSettings();

// --- Dates and times (days since 1899-12-30, fraction = time of day) ---
TDateTime Now();
TDateTime Date();
TDateTime Time();
TDateTime EncodeDate(Word Year, Word Month, Word Day);
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
void DecodeDate(TDateTime D, Word& Year, Word& Month, Word& Day);
void DecodeTime(TDateTime D, Word& Hour, Word& Min, Word& Sec, Word& MSec);
String FormatDateTime(const String& Format, TDateTime D);
String DateToStr(TDateTime D);
String TimeToStr(TDateTime D);
String DateTimeToStr(TDateTime D);

// --- Files and the command line ---
bool FileExists(const String& FileName);
bool DirectoryExists(const String& Name);
bool ForceDirectories(const String& Dir);
bool DeleteFile(const String& FileName);
bool RenameFile(const String& OldName, const String& NewName);
String ExtractFileName(const String& FileName);
String ExtractFilePath(const String& FileName);  // with the trailing '/'
String ExtractFileDir(const String& FileName);   // without it
String ExtractFileExt(const String& FileName);   // ".ltf", "" when none
String ChangeFileExt(const String& FileName, const String& Extension);
String ExpandFileName(const String& FileName);
String IncludeTrailingPathDelimiter(const String& S);
String ExcludeTrailingPathDelimiter(const String& S);
String GetCurrentDir();
Int64 FileAge(const String& FileName);

// The identity of a file's contents: which file it is and when it last changed. Any change shows
// (a replacement is another file, a write in place moves the change time), so a program that kept
// what it last read or wrote can tell from the stamp alone whether the file still holds it. The
// times are in nanoseconds; the kernel gives a change right after a stat of the file a finer time
// than the one that stat saw. An invalid stamp (no such regular file, or one that cannot be opened
// for reading) equals no file's stamp. FileStamp opens the file to take it, so that a network file
// system shows another machine's change.
struct TFileStamp {
    Int64 Device = 0;
    Int64 Inode = 0;
    Int64 Size = -1;
    Int64 ModifiedNs = 0;
    Int64 ChangedNs = 0;

    bool Valid() const { return Size >= 0; }
    // Whether both are valid and name the same contents.
    bool SameAs(const TFileStamp& Other) const;
};
TFileStamp FileStamp(const String& FileName);

// Reads or writes a whole file as bytes; errors raise EFOpenError / EFCreateError / EWriteError.
String ReadFileBytes(const String& FileName);
// Also gives the stamp of the file read, taken before reading: a change while reading moves it.
String ReadFileBytes(const String& FileName, TFileStamp& Stamp);
// Writes beside the file and renames over it: a failed write leaves the old file intact. Returns
// the stamp of the file written (invalid when another file took its place at once). A write that
// succeeds also removes the temporary files of the same target that writers killed before their
// rename left behind; those of writers still at work are held locked and stay.
TFileStamp WriteFileAtomically(const String& FileName, const String& Bytes);
// The same with the bytes given as pieces written one after the other, for a caller that holds the
// text in parts and need not join them first.
TFileStamp WriteFileAtomically(const String& FileName, const std::vector<std::string_view>& Pieces);
// The same with the pieces made while the file is written: each call of NextPiece gives the next
// one (valid until the following call), false once there are no more; so a large file needs no
// more memory than a piece. An exception from NextPiece ends the write, leaving the old file.
TFileStamp WriteFileAtomically(const String& FileName, const std::function<bool(std::string_view&)>& NextPiece);

// One of the files that WriteFilesAtomically writes together: its name and the maker of its
// pieces, as WriteFileAtomically takes them.
struct TFileToWrite {
    String FileName;
    std::function<bool(std::string_view&)> NextPiece;

    // The file holding Bytes, which must last until the write is done.
    static TFileToWrite Holding(String FileName, std::string_view Bytes);
};
// Writes files that belong together (a form's unit and its form file): each is written beside
// its target first, and only when all of them are complete are they renamed over their targets,
// one right after the other in the order given. A failure before the renames (a write that
// fails, a target that is a folder) leaves every old file intact; only a failure, or a kill, in
// the moment between two renames leaves some files new and the others old. Returns the stamps of
// the files written, in order.
std::vector<TFileStamp> WriteFilesAtomically(const std::vector<TFileToWrite>& Files);

// The program's arguments: ParamStr(0) is the program, 1..ParamCount the arguments.
void SetCommandLine(int Argc, const char* const* Argv);
void SetCommandLine(const std::vector<String>& Args);
Integer ParamCount();
String ParamStr(Integer Index);
// True when an argument is Switch preceded by '-' or '/', in any letter case.
bool FindCmdLineSwitch(const String& Switch, bool IgnoreCase = true);

// --- Packages ---
// A package is a shared library of components that a program loads while it runs (a development
// environment loads its design-time packages so). Its code runs against the program's own
// framework: the program exports the framework (it links it whole and exports its symbols), and a
// package links none of it, so the class registry, the palette and every other registry of the
// framework exist once.
using HMODULE = std::uintptr_t;
VCL_EXCEPTION(EPackageError, Exception); // "Can't load package %s.\n%s"
// Loads the package file (its static initialisation runs: its classes register themselves) and
// returns its handle; loading a loaded package again gives the same handle. A package stays
// loaded until the program ends, since the classes it registered stay known. Raises EPackageError
// with the loader's reason (a missing file, a symbol the program does not export).
HMODULE LoadPackage(const String& Name);
// The address of a function the package exports under that name, or null.
void* GetProcAddress(HMODULE Module, const String& ProcName);

// Raises the exception for a bad list index: EListError "List index out of bounds (%d)".
[[noreturn]] void ListIndexError(Integer Index);
