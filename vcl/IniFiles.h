// Ini files: sections of "key=value" lines.
//
// Sections and keys are found ignoring case and keep the spelling they were first written with
// (TMemIniFile::WriteStringAsSpelt gives a key the spelling of the write).
// A section keeps its place, a new one goes to the end; a key keeps its line, a new one goes to the
// end of its section. A key may occur more than once in a section: reads give its first line, and
// ReadSection lists every line.
//
// Reading a file: "[name]" starts a section (the name trimmed); inside a section a line is
// "key=value", the key trimmed (TMemIniFile with TIniKeys::Exact: taken as written) and the value
// everything after the first '=', blanks included; a line without '=' is a key with an empty value
// and is written back as it was. Empty lines, lines
// starting with ';' and lines before the first section are dropped. A section header met again
// continues the section. Line ends may be CR LF, LF or CR; a UTF-8 byte order mark at the start is
// skipped.
//
// Writing a file: "[name]", its "key=value" lines and an empty line per section, CR LF line ends.
// The file is replaced atomically: a failed write leaves the old file intact and raises the error
// of WriteFileAtomically (EFCreateError "Cannot create file %s" or EWriteError).
//
// A write that would not read back from the file as written raises EIniFileException: a section,
// key or value holding a line break, a key holding '=', a key whose first non-blank character is
// ';' or '[' (read as a comment or a section), a section name with leading or trailing blanks, and,
// where keys are trimmed, a key with them.
//
// Each section indexes its keys, so reads and writes take constant time whatever the section's
// size, and loading and saving take time linear in the file's size. Each section also keeps its
// formatted lines between writes of the file and formats only lines appended since (any other
// change to it formats it anew); the content is not to be shared between threads.
#pragma once

#include "vcl/System.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TStrings;

// How a key is taken from a line read: without its leading and trailing blanks, or exactly as it
// stands before the '=' (so that a key written with blanks reads back the same).
enum class TIniKeys { Trimmed, Exact };

namespace inifiles_detail {
class TIniContent;
}

class TCustomIniFile : public TObject {
    VCL_CLASS(TCustomIniFile, TObject)
public:
    explicit TCustomIniFile(const String& FileName) : FFileName(FileName) {}

    const String& FileName() const { return FFileName; }

    virtual String ReadString(const String& Section, const String& Ident, const String& Default) const = 0;
    virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
    // The value as an integer (decimal, or hexadecimal with "$" or "0x"); Default when the key is
    // missing or its value is no integer.
    virtual Integer ReadInteger(const String& Section, const String& Ident, Integer Default) const;
    virtual void WriteInteger(const String& Section, const String& Ident, Integer Value);
    // True for any non-zero integer; stored as "1" or "0".
    virtual bool ReadBool(const String& Section, const String& Ident, bool Default) const;
    virtual void WriteBool(const String& Section, const String& Ident, bool Value);

    // Clear Strings and fill it with the keys of the section (each line's key, duplicates included),
    // the names of the sections, or the section's "key=value" lines.
    virtual void ReadSection(const String& Section, TStrings* Strings) const = 0;
    virtual void ReadSections(TStrings* Strings) const = 0;
    virtual void ReadSectionValues(const String& Section, TStrings* Strings) const = 0;
    // Whether the section's header is there, even with no keys under it.
    virtual bool SectionExists(const String& Section) const = 0;
    virtual bool ValueExists(const String& Section, const String& Ident) const = 0;
    virtual void EraseSection(const String& Section) = 0;
    // Deletes the key's first line; the section stays, even when it is left empty.
    virtual void DeleteKey(const String& Section, const String& Ident) = 0;
    // Writes the whole content to FileName.
    virtual void UpdateFile() = 0;

protected:
    String FFileName;
};

// The whole file in memory: read at construction (an absent file is empty), written by UpdateFile.
class TMemIniFile : public TCustomIniFile {
    VCL_CLASS(TMemIniFile, TCustomIniFile)
public:
    explicit TMemIniFile(const String& FileName, TIniKeys Keys = TIniKeys::Trimmed);
    ~TMemIniFile() override;

    String ReadString(const String& Section, const String& Ident, const String& Default) const override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    // WriteString, but an existing key's line takes the spelling Ident (its place stays): for a
    // file whose readers compare keys, or parts of them, with exact case.
    void WriteStringAsSpelt(const String& Section, const String& Ident, const String& Value);
    void ReadSection(const String& Section, TStrings* Strings) const override;
    void ReadSections(TStrings* Strings) const override;
    void ReadSectionValues(const String& Section, TStrings* Strings) const override;
    bool SectionExists(const String& Section) const override;
    bool ValueExists(const String& Section, const String& Ident) const override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    void UpdateFile() override;

    // Empties the content; the file is untouched until UpdateFile.
    void Clear();
    // Appends the content to List as the lines of the file.
    void GetStrings(TStrings* List) const;
    // Replaces the content by List's lines, read as a file is read.
    void SetStrings(TStrings* List);
    // The bytes UpdateFile writes, and the content replaced by bytes read as a file is read.
    String Text() const;
    void SetText(const String& Bytes);
    // The bytes of Text as pieces to be written one after the other, without joining them: for a
    // caller that saves a large file again and again. Valid until the content next changes.
    void TextPieces(std::vector<std::string_view>& Pieces) const;
    // Uses FileName from now on; with Reload the content is read from it.
    void Rename(const String& FileName, bool Reload);

    // Calls Visit with the key and value of every line of the section, in file order, duplicates
    // included; without copying the section into a list.
    void ForEachValue(const String& Section, const std::function<void(const String& Key, const String& Value)>& Visit) const;
    // Deletes every line of the section whose key Match accepts; the section stays.
    void DeleteKeys(const String& Section, const std::function<bool(const String& Key)>& Match);

private:
    std::unique_ptr<inifiles_detail::TIniContent> FContent;
};

// The same content in memory, but every change is written to the file at once. A change whose
// write fails is undone in memory too, so that the object goes on showing what the file holds.
class TIniFile : public TCustomIniFile {
    VCL_CLASS(TIniFile, TCustomIniFile)
public:
    explicit TIniFile(const String& FileName);
    ~TIniFile() override;

    String ReadString(const String& Section, const String& Ident, const String& Default) const override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    void ReadSection(const String& Section, TStrings* Strings) const override;
    void ReadSections(TStrings* Strings) const override;
    void ReadSectionValues(const String& Section, TStrings* Strings) const override;
    bool SectionExists(const String& Section) const override;
    bool ValueExists(const String& Section, const String& Ident) const override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    // The file is always up to date; this writes it again.
    void UpdateFile() override;

private:
    // Applies Change to the content and writes the file; restores the content when that fails.
    template <class F> void ChangeAndWrite(F&& Change);

    std::unique_ptr<inifiles_detail::TIniContent> FContent;
};
