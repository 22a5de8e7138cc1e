/*
 * Reads a translation file into rows through TmlTranslationFile and writes edited rows back
 * through it. Read fixes the delimiter, the language names and one TLtfRow per loaded key. Save
 * compares the texts it is given with those rows, writes only the entries that differ, and makes
 * the written texts the rows' new texts.
 */
#include "LtfDocument.h"

#include "engine/mlTranslationFile.h"

#include "vcl/SysUtils.h"

#include <unordered_set>

namespace {

// The value of an entry that stands for no entry at all.
const char* const NoEntryValue = "\xFF";

// The texts of an entry's value, through the store line the language components would load
// from it (so line breaks and a value without any delimiter read as they do there).
std::vector<String> TextsOfValue(const String& Value, char FileDelim)
{
    // The value is put through the store line of a placeholder key "K", and its texts are read
    // from field 2 on, until FieldPosition gives 0 for a field the line lacks.
    const String Line = StoreLineOfEntry("K", Value, FileDelim, FileDelim);
    const TCharSet Delims{FileDelim};
    std::vector<String> Texts;
    for (Integer Field = 2; FieldPosition(Field, Line, Delims) != 0; ++Field)
        Texts.push_back(ExtractWord(Field, Line, Delims));
    return Texts;
}

// The value of an entry holding Texts: each text followed by the delimiter, as the language
// components write it. Empty texts after the last one the entry had are left out.
String ValueOfTexts(std::vector<String> Texts, std::size_t OriginalCount, char FileDelim)
{
    // Empty texts are dropped only past OriginalCount: with two texts read and {"x", "", "", ""}
    // given, {"x", ""} remains and is joined as "x||" for the delimiter '|'.
    while (Texts.size() > OriginalCount && Texts.back().empty())
        Texts.pop_back();
    String Joined;
    for (const String& Text : Texts)
        Joined += Text + FileDelim;
    return EntryValueOfTexts(Joined, FileDelim, FileDelim);
}

} // namespace

TLtfDocument::TLtfDocument(const String& FileName) : FFileName(ExpandFileName(FileName))
{
    Read();
}

void TLtfDocument::Read()
{
    if (!FileExists(FFileName))
        throw ELtfDocumentError(Format("The file \"%s\" does not exist.", {FFileName}));
    const TmlTranslationFile File(FFileName);
    if (!File.IsTranslationFile())
        throw ELtfDocumentError(Format("\"%s\" is not a translation file.", {FFileName}));
    if (!File.ReadDelimiter(FFileDelim))
        throw ELtfDocumentError(
            Format("\"%s\" has an empty DELIMITER entry, so its texts cannot be told apart.", {FFileName}));

    // Names run from 1 and stop at the first number the file gives no name for.
    for (Integer Number = 1; !File.LanguageName(Number).empty(); ++Number)
        FLanguageNames.push_back(File.LanguageName(Number));
    for (Integer Type = 0; Type < StringsTypeCount; ++Type) {
        const TStringsType Section = static_cast<TStringsType>(Type);
        std::unordered_set<String> Seen;
        File.ForEachLine(Section, [&](const String& Key, const String& Value) {
            // The key is inserted before the value is compared, so a NoEntryValue line still
            // claims its key, and a later line with that key in the section is skipped too.
            if (!Seen.insert(AnsiUpperCase(Key)).second || Value == NoEntryValue)
                return;
            FRows.push_back(TLtfRow{Section, Key, TextsOfValue(Value, FFileDelim)});
            // An entry with more texts than named languages adds unnamed columns, which
            // LanguageName shows as "Language <n>".
            while (FLanguageNames.size() < FRows.back().Texts.size())
                FLanguageNames.push_back(String());
        });
    }
}

String TLtfDocument::LanguageName(Integer Number) const
{
    if (Number >= 1 && Number <= LanguageCount() && !FLanguageNames[Number - 1].empty())
        return FLanguageNames[Number - 1];
    return "Language " + IntToStr(Number);
}

Integer TLtfDocument::FirstRowOf(const String& Name) const
{
    for (std::size_t Row = 0; Row < FRows.size(); ++Row)
        if (SameText(IniNames[FRows[Row].Section], Name))
            return static_cast<Integer>(Row);
    return -1;
}

String TLtfDocument::TextProblem(const String& Text) const
{
    if (Text.find(FFileDelim) != String::npos)
        return Format("A text cannot hold the file delimiter \"%s\".", {String(1, FFileDelim)});
    return String();
}

void TLtfDocument::Save(const std::vector<std::vector<String>>& Texts)
{
    std::vector<std::size_t> Changed;
    // Every text is checked before anything is written, so one refused text leaves the file
    // untouched.
    for (std::size_t Row = 0; Row < FRows.size() && Row < Texts.size(); ++Row) {
        for (const String& Text : Texts[Row])
            if (const String Problem = TextProblem(Text); !Problem.empty())
                throw ELtfDocumentError(FRows[Row].Key + ": " + Problem);
        std::vector<String> Original = FRows[Row].Texts;
        // Both sides are padded with empty texts to the longer length, so trailing empties are no
        // change: {"a"} read and {"a", ""} given compare equal.
        Original.resize(std::max(Original.size(), Texts[Row].size()));
        std::vector<String> Edited = Texts[Row];
        Edited.resize(Original.size());
        if (Edited != Original)
            Changed.push_back(Row);
    }
    if (Changed.empty())
        return;
    if (!FileExists(FFileName))
        throw ELtfDocumentError(Format("The file \"%s\" no longer exists.", {FFileName}));
    TmlTranslationFile File(FFileName);
    for (std::size_t Row : Changed)
        File.WriteEntry(FRows[Row].Section, FRows[Row].Key,
                        ValueOfTexts(Texts[Row], FRows[Row].Texts.size(), FFileDelim));
    File.Save();
    // The texts are trimmed against the old count, before it is replaced, as ValueOfTexts trimmed
    // them, so the rows match what was written.
    for (std::size_t Row : Changed) {
        std::vector<String> Saved = Texts[Row];
        while (Saved.size() > FRows[Row].Texts.size() && Saved.back().empty())
            Saved.pop_back();
        FRows[Row].Texts = Saved;
    }
}
