// Unit LtfDocument: the texts of a translation file as the editor shows them, one row per entry
// of a store section, one text per language. The file is read and written by the engine's
// TmlTranslationFile, so the editor reads exactly what the language components load and writes
// what they would write.
#pragma once

#include "engine/mlComp.h"

#include <vector>

VCL_EXCEPTION(ELtfDocumentError, Exception);

// One entry of a store section: its key as written in the file and its texts, language 1 first.
struct TLtfRow {
    TStringsType Section = stCaptions;
    String Key;
    std::vector<String> Texts;
};

class TLtfDocument {
public:
    // Reads FileName. Raises ELtfDocumentError naming the file when it does not exist, is no
    // translation file or has an empty delimiter; EFOpenError or EReadError when it cannot be read.
    explicit TLtfDocument(const String& FileName);

    const String& FileName() const { return FFileName; }
    char FileDelim() const { return FFileDelim; }
    // The number of language columns: the languages the file names, or more when an entry holds
    // more texts.
    Integer LanguageCount() const { return static_cast<Integer>(FLanguageNames.size()); }
    // The name of language Number (from 1): the file's, or "Language <n>" when it has none.
    String LanguageName(Integer Number) const;
    // The rows in file order, the sections in the order of IniNames. A key that a section holds
    // twice is one row: the first line, the one the language components load.
    const std::vector<TLtfRow>& Rows() const { return FRows; }
    // The first row of the section named Name (ignoring case); -1 when the file has none.
    Integer FirstRowOf(const String& Name) const;

    // Why Text cannot be the text of a language (it holds the file delimiter, which would split it
    // when read back); empty when it can.
    String TextProblem(const String& Text) const;
    // Writes the rows whose texts differ from Original (the texts read) into the file and
    // replaces it atomically; entries not changed, other sections and the file's other content
    // stay as they are. Raises ELtfDocumentError for a text TextProblem refuses, before anything
    // is written, and what the write raises. The written texts become the new Original.
    void Save(const std::vector<std::vector<String>>& Texts);

private:
    void Read();

    String FFileName;
    char FFileDelim = '|';
    std::vector<String> FLanguageNames;
    std::vector<TLtfRow> FRows;
};
