// Unit mlTranslationFile: the translation file (".ltf"), which holds the stores of the language
// components of one or many forms as an ini file:
//
//     [OPTIONS]
//     DELIMITER=|
//
//     [Language names - for internal use only!]
//     Language_1=ENGLISH
//     Language_2=FRENCH
//
//     [Captions]
//     TForm1.TForm1=Main|Principal|
//     TForm1.Button1=OK|Valider|
//
// One section per store (named by IniNames), one entry per store line: the key is the owner's
// class name, "." and the line's key ("[" and "]" written "-" and "+" in the collection and item
// sections), the value the line's texts with the file delimiter in place of LangDelim, and
// character 25 for a carriage return, 26 for a line feed, so that every entry stays on one line.
// The format has no escape: a text holding the file delimiter splits when it is read back.
//
// Keys and section names are found ignoring case; keys are taken exactly as written. Every write
// rewrites the whole file atomically; sections and keys keep their place, new ones are appended.
// An entry written again takes the key's spelling of the store it comes from.
#pragma once

#include "engine/mlComp.h"

#include "vcl/IniFiles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

extern const char* const SLangNameSection;
extern const char* const SLangPrefix;
// A misspelt language-name section that every save erases.
extern const char* const SWrongLangSection;

// The file delimiter a file without a DELIMITER entry uses.
inline constexpr char DefaultFileDelim = '|';

// The entry key of a store key in a store's section (line breaks written as 25 and 26, as in a
// value), and back (the line breaks are restored with the whole line, by StoreLineOfEntry).
String EntryKeyOfStoreKey(TStringsType Type, const String& StoreKey);
String StoreKeyOfEntryKey(TStringsType Type, std::string_view EntryKey);
// The entry value of a store line's texts (the line after its key and first delimiter).
String EntryValueOfTexts(const String& Texts, char LangDelim, char FileDelim);
// An entry's key or value with the characters 25 and 26 turned back into the line breaks they
// stand for.
String TextOfEntryText(const String& Text);
// The store line of an entry: StoreKey, LangDelim and the value's texts. A value without any file
// delimiter is the text of language 1 alone. Characters 25 and 26 of the line become line breaks.
String StoreLineOfEntry(std::string_view StoreKey, std::string_view Value, char LangDelim, char FileDelim);

// Raised when a store holds a text that a translation file cannot carry.
VCL_EXCEPTION(EUnwritableText, Exception);

// Raises EUnwritableText, naming the store's section, the line's key and the language, for the
// first text of Lang's stores that holds FileDelim: the format has no escape, so read back the
// text would split and move the rest of its line into the next language. A caller that must not
// corrupt its file calls it before it writes anything.
void RefuseTextsHoldingFileDelim(TmlCustomLang& Lang, char FileDelim);

// A translation file in memory: read at construction, written by Save.
//
// A project keeps all its forms in one file, and each form's save or load reads the whole file.
// So the content last read or written stays parsed, with an index of each section's entries by
// owner: opening a file whose stamp (TFileStamp: which file, its size, its modification and
// change times) equals the one taken when the content was read or written takes that content
// instead of reading and parsing again, and a load finds the owner's entries without scanning the
// section. A file changed by anyone else, replaced or written in place, has another stamp and is
// read anew. The framework's objects live on the main thread; so does the kept content.
//
// Reading keeps the file's bytes and views into them, one pass and no copy per entry, so that a
// load of a large file is quick and holds little; the first write makes an ini file in memory of
// them, which writing and saving work on.
class TmlTranslationFile {
public:
    // Reads FileName; an absent file is empty. An existing file that cannot be read raises
    // EFOpenError or EReadError.
    explicit TmlTranslationFile(const String& FileName);
    ~TmlTranslationFile();
    TmlTranslationFile(const TmlTranslationFile&) = delete;
    TmlTranslationFile& operator=(const TmlTranslationFile&) = delete;

    const String& FileName() const;

    // Whether the file holds any of the format's sections (options, language names, a store):
    // a file without one is no translation file, whatever else it holds.
    bool IsTranslationFile() const;

    // The file delimiter: the first character of DELIMITER, Default without that entry; false
    // when the entry is empty.
    bool ReadDelimiter(char& Delim, char Default = DefaultFileDelim) const;
    void WriteDelimiter(char Delim);
    // Erases the options section and writes it anew, at the end of the file, holding the
    // delimiter alone.
    void WriteOptionsAnew(char Delim);

    // The name of language Number (from 1); empty when the file has none.
    String LanguageName(Integer Number) const;
    // Writes the language-name section anew, at the end of the file: names 1 to Count, "Language
    // <n>" for a missing or empty one. Erases the misspelt section.
    void WriteLanguageNames(const TStrings* Names, Integer Count);

    // Calls Visit, in file order, with the distinct keys (ignoring case) of the store's section
    // that begin with one of the prefixes (exact case; each prefix a name followed by "."), with
    // the value of the key's first line, unless that value is the single character 255, which
    // stands for no entry. Returns the number of distinct keys of the whole section, every owner's
    // and the passed-over ones included.
    Integer ForEachEntry(TStringsType Type, const std::vector<String>& Prefixes,
                         const std::function<void(std::string_view Key, std::string_view Value)>& Visit) const;
    // Calls Visit with the key and value of every line of the store's section, in file order,
    // every owner's and duplicate keys included, exactly as written.
    void ForEachLine(TStringsType Type, const std::function<void(const String& Key, const String& Value)>& Visit) const;
    // The store's section, when this file creates it, is spelt Name (which names the same section
    // ignoring case) instead of its name in IniNames; a section the file holds keeps its spelling.
    void SpellSection(TStringsType Type, const String& Name);
    // Writes an entry of the store's section, its key spelt as given also where the section holds
    // it in another case (owner prefixes are read with exact case); raises EIniFileException for a
    // key that holds "=", which the file cannot carry.
    void WriteEntry(TStringsType Type, const String& Key, const String& Value);
    // Deletes the entries of the store's section whose key begins with Prefix (exact case).
    void DeleteEntriesStartingWith(TStringsType Type, const String& Prefix);

    // Replaces the file atomically: a failed write leaves the old file and raises.
    void Save();
    // Whether this program saved a translation file since this one was read or saved: content
    // held while other code runs (a handler that saves) is then no longer to be trusted.
    bool AnySaveSince() const;

private:
    struct TContent;
    // The content last read or written, while no translation file holds it.
    static std::unique_ptr<TContent>& KeptContent();
    void Changing();

    // The number of saves of this program so far.
    static std::uint64_t& SaveCount();

    // The name the store's section is written with.
    String SectionName(TStringsType Type) const;

    std::unique_ptr<TContent> FContent;
    // Section names other than IniNames, by store type.
    std::unordered_map<Integer, String> FSpelling;
    // Whether the content differs from the file's bytes.
    bool FChanged = false;
    // SaveCount when the content was read or last saved.
    std::uint64_t FSaveCountSeen = 0;
};
