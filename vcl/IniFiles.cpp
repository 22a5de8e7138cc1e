/*
 * Reads ini text into sections of key lines, looks up section and key names by their upper-cased
 * form, and formats them back with CR LF line ends. TIniContent owns the sections, checks each
 * write so that it reads back unchanged, and parses and formats whole files. TMemIniFile keeps
 * every change in memory until UpdateFile writes the file. TIniFile writes the whole file after
 * each change and, if that write throws, puts back the content it had before the change. Both
 * classes share the lookup helpers in the unnamed namespace, so they read the same way.
 */
#include "vcl/IniFiles.h"

#include "vcl/Component.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

VCL_IMPLEMENT_CLASS(TCustomIniFile);
VCL_IMPLEMENT_CLASS(TMemIniFile);
VCL_IMPLEMENT_CLASS(TIniFile);

// None of the three classes declares properties, so each leaves the class info as it is.
void TCustomIniFile::DeclareProperties(TClassInfo&) {}
void TMemIniFile::DeclareProperties(TClassInfo&) {}
void TIniFile::DeclareProperties(TClassInfo&) {}

namespace inifiles_detail {

namespace {

bool HasLineBreak(const String& S)
{
    // Either character counts, because Parse ends a line at a lone CR as well as at LF.
    return S.find_first_of("\r\n") != String::npos;
}

// The lookup key of a section or key name: equal for names that AnsiSameText finds equal.
String LookupKey(const String& Name)
{
    return AnsiUpperCase(Name);
}

} // namespace

// One line of a section, kept in file order; Erased lines stay in place until Compact removes
// them.
struct TIniEntry {
    String Key;
    String Value;
    // False for a line without '=': it is written back as the key alone.
    bool HasSeparator = true;
    bool Erased = false;

    // Line gives the text without a line end for list output; AppendLineTo writes the same text
    // plus CR LF straight into the cached buffer.
    String Line() const { return HasSeparator ? Key + "=" + Value : Key; }
    void AppendLineTo(String& Text) const
    {
        Text += Key;
        if (HasSeparator) {
            Text += '=';
            Text += Value;
        }
        Text += "\r\n";
    }
};

// The lines of one section with an index from lookup key to the positions of that key's lines.
// Deleted lines are marked and compacted away once they are half of the section, so deleting
// stays cheap in large sections. The section's lines as written are kept from one formatting to
// the next: lines appended since are added to them, any other change drops them, so saving a
// large file again formats only what changed.
class TIniSection {
public:
    // The header is built once so FormatPieces can return a view of it that lives as long as the
    // section.
    explicit TIniSection(String Name) : FName(std::move(Name)), FHeader("[" + FName + "]\r\n") {}

    const String& Name() const { return FName; }
    // "[name]" and its line end, as the file holds it.
    const String& Header() const { return FHeader; }

    // With duplicate keys this returns the earliest line, since positions are kept in file order:
    // lines "a=1" then "A=2" read as 1. The pointer lasts until the next change to the section.
    const TIniEntry* Find(const String& Ident) const
    {
        auto It = FIndex.find(LookupKey(Ident));
        return It == FIndex.end() ? nullptr : &FEntries[It->second.front()];
    }

    // Parsing keeps duplicate keys as separate lines under one lookup key; the cached text is
    // kept, because FormattedLines adds lines past FFormattedCount.
    void Append(String Key, String Value, bool HasSeparator)
    {
        FIndex[LookupKey(Key)].push_back(FEntries.size());
        FEntries.push_back(TIniEntry{std::move(Key), std::move(Value), HasSeparator, false});
    }

    // Replaces the value of the key's first line, keeping the line's key spelling unless Respell
    // is set, or appends one.
    void Write(const String& Ident, const String& Value, bool Respell)
    {
        String Lookup = LookupKey(Ident);
        auto It = FIndex.find(Lookup);
        if (It != FIndex.end()) {
            TIniEntry& Entry = FEntries[It->second.front()];
            // Without Respell, writing "NAME" to a line spelt "Name" counts as the same key and
            // the line keeps "Name".
            const bool SameKey = !Respell || Entry.Key == Ident;
            // An unchanged write returns before DropFormatted, so the cached text survives.
            if (Entry.Value == Value && Entry.HasSeparator && SameKey)
                return;
            if (!SameKey)
                Entry.Key = Ident;
            Entry.Value = Value;
            Entry.HasSeparator = true;
            DropFormatted();
            return;
        }
        // A new key goes at the end, so the cache stays valid and only this line is formatted
        // later.
        FIndex[std::move(Lookup)].push_back(FEntries.size());
        FEntries.push_back(TIniEntry{Ident, Value, true, false});
    }

    // Only the first line of the key is marked; a later duplicate then becomes the one Find
    // returns.
    void DeleteFirst(const String& Ident)
    {
        auto It = FIndex.find(LookupKey(Ident));
        if (It == FIndex.end())
            return;
        std::vector<std::size_t>& Positions = It->second;
        FEntries[Positions.front()].Erased = true;
        DropFormatted();
        Positions.erase(Positions.begin());
        if (Positions.empty())
            FIndex.erase(It);
        ++FErased;
        // Compacting waits for more than 16 erased lines that also outnumber the live ones: 17
        // erased of 30 compacts, 17 of 40 does not. Compacting moves entries, so pointers from
        // Find become stale.
        if (FErased > 16 && FErased * 2 > FEntries.size())
            Compact();
    }

    template <class F> void ForEachEntry(F&& Visit) const
    {
        for (const TIniEntry& Entry : FEntries)
            if (!Entry.Erased)
                Visit(Entry);
    }

    // Match gets each key as stored; one Compact runs after the scan, however many lines matched.
    template <class F> void DeleteWhere(F&& Match)
    {
        bool Deleted = false;
        for (TIniEntry& Entry : FEntries)
            if (!Entry.Erased && Match(Entry.Key)) {
                Entry.Erased = true;
                ++FErased;
                Deleted = true;
            }
        if (Deleted) {
            DropFormatted();
            Compact();
        }
    }

    // The section's lines, each ended by CR LF, as the file holds them.
    const String& FormattedLines() const
    {
        // Only entries past FFormattedCount are formatted, so appends cost just their new lines;
        // after DropFormatted the count is 0 and the whole section is rebuilt, skipping erased
        // lines.
        for (std::size_t I = FFormattedCount; I < FEntries.size(); ++I)
            if (!FEntries[I].Erased)
                FEntries[I].AppendLineTo(FFormatted);
        FFormattedCount = FEntries.size();
        return FFormatted;
    }

private:
    void DropFormatted()
    {
        FFormatted.clear();
        FFormattedCount = 0;
    }

    // Live entries keep their order and the index is rebuilt from their new positions; callers
    // drop the cache first, because cached counts refer to the old positions.
    void Compact()
    {
        std::vector<TIniEntry> Live;
        Live.reserve(FEntries.size() - FErased);
        FIndex.clear();
        for (TIniEntry& Entry : FEntries) {
            if (Entry.Erased)
                continue;
            FIndex[LookupKey(Entry.Key)].push_back(Live.size());
            Live.push_back(std::move(Entry));
        }
        FEntries = std::move(Live);
        FErased = 0;
    }

    String FName;
    String FHeader;
    std::vector<TIniEntry> FEntries;
    std::unordered_map<String, std::vector<std::size_t>> FIndex;
    std::size_t FErased = 0;
    // The formatted lines of the first FFormattedCount entries.
    mutable String FFormatted;
    mutable std::size_t FFormattedCount = 0;
};

// Sections in file order with an index from lookup key to position in FSections.
class TIniContent {
public:
    void SetKeys(TIniKeys Keys) { FKeys = Keys; }

    void Clear()
    {
        FSections.clear();
        FIndex.clear();
    }

    const TIniSection* Find(const String& Section) const
    {
        auto It = FIndex.find(LookupKey(Section));
        return It == FIndex.end() ? nullptr : &FSections[It->second];
    }

    TIniSection* FindForChange(const String& Section)
    {
        auto It = FIndex.find(LookupKey(Section));
        return It == FIndex.end() ? nullptr : &FSections[It->second];
    }

    TIniSection& FindOrAdd(const String& Section)
    {
        // The position is stored only for a new key; a name equal under LookupKey returns the
        // existing section, which keeps its first spelling.
        auto [It, Added] = FIndex.try_emplace(LookupKey(Section), FSections.size());
        if (Added)
            FSections.emplace_back(Section);
        return FSections[It->second];
    }

    // Erasing shifts every later section down by one, so the index is rebuilt from the names
    // instead of adjusted.
    void Erase(const String& Section)
    {
        auto It = FIndex.find(LookupKey(Section));
        if (It == FIndex.end())
            return;
        FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(It->second));
        FIndex.clear();
        for (std::size_t I = 0; I < FSections.size(); ++I)
            FIndex.emplace(LookupKey(FSections[I].Name()), I);
    }

    void WriteString(const String& Section, const String& Ident, const String& Value, bool Respell = false)
    {
        // The check comes before any change, so a rejected write leaves the content as it was.
        if (const char* Reason = UnreadableWrite(Section, Ident, Value))
            throw EIniFileException("Cannot write [" + Section + "] " + Ident + ": " + Reason);
        FindOrAdd(Section).Write(Ident, Value, Respell);
    }

    void DeleteKey(const String& Section, const String& Ident)
    {
        auto It = FIndex.find(LookupKey(Section));
        if (It != FIndex.end())
            FSections[It->second].DeleteFirst(Ident);
    }

    const std::vector<TIniSection>& Sections() const { return FSections; }

    void Parse(const String& Text)
    {
        Clear();
        std::string_view Rest(Text);
        // The byte order mark is skipped only at the very start of the text.
        constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
        if (Rest.substr(0, Utf8Bom.size()) == Utf8Bom)
            Rest.remove_prefix(Utf8Bom.size());
        TIniSection* Current = nullptr;
        while (!Rest.empty()) {
            // With no line break left, find_first_of gives npos and min clamps it, so a last line
            // without a line end is still parsed.
            const std::size_t End = std::min(Rest.find_first_of("\r\n"), Rest.size());
            ParseLine(Rest.substr(0, End), Current);
            std::size_t Next = End;
            if (Next < Rest.size())
                Next += (Rest[Next] == '\r' && Next + 1 < Rest.size() && Rest[Next + 1] == '\n') ? 2 : 1;
            Rest.remove_prefix(Next);
        }
    }

    // The bytes of the file as pieces, valid until the next change: each section's header, its
    // lines and an empty line.
    void FormatPieces(std::vector<std::string_view>& Pieces) const
    {
        static constexpr std::string_view EmptyLine = "\r\n";
        Pieces.clear();
        Pieces.reserve(FSections.size() * 3);
        for (const TIniSection& Section : FSections) {
            Pieces.push_back(Section.Header());
            Pieces.push_back(Section.FormattedLines());
            Pieces.push_back(EmptyLine);
        }
    }

    String Format() const
    {
        std::vector<std::string_view> Pieces;
        FormatPieces(Pieces);
        // Sizes are summed first so the text is allocated once.
        std::size_t Size = 0;
        for (std::string_view Piece : Pieces)
            Size += Piece.size();
        String Text;
        Text.reserve(Size);
        for (std::string_view Piece : Pieces)
            Text += Piece;
        return Text;
    }

    // Visits the lines of the file: each section's header, its lines and an empty line.
    template <class F> void ForEachLine(F&& Visit) const
    {
        for (const TIniSection& Section : FSections) {
            Visit("[" + Section.Name() + "]");
            Section.ForEachEntry([&](const TIniEntry& Entry) { Visit(Entry.Line()); });
            Visit(std::string_view());
        }
    }

private:
    // Why a write would read back from the file as something else, nullptr when it would not.
    const char* UnreadableWrite(const String& Section, const String& Ident, const String& Value) const
    {
        if (HasLineBreak(Section) || HasLineBreak(Ident) || HasLineBreak(Value))
            return "a line break does not fit an ini file";
        if (Ident.find('=') != String::npos)
            return "a key holding '=' does not fit an ini file";
        // Compared with its trimmed form because ParseLine trims the name inside the brackets.
        if (TrimView(Section) != Section)
            return "a section name is read without its leading and trailing blanks";
        // With Exact keys ParseLine keeps a key's blanks, so only Trimmed keys need this check.
        if (FKeys == TIniKeys::Trimmed && TrimView(Ident) != Ident)
            return "a key is read without its leading and trailing blanks";
        // Leading blanks are skipped before the test because ParseLine trims the whole line first:
        // " ;x" is read as a comment.
        const std::string_view Key = TrimView(Ident);
        if (!Key.empty() && (Key.front() == ';' || Key.front() == '['))
            return "a line starting with ';' or '[' is read as a comment or a section";
        return nullptr;
    }

    void ParseLine(std::string_view Line, TIniSection*& Current)
    {
        const std::string_view Trimmed = TrimView(Line);
        // Comment and blank lines are dropped, so formatting the content writes none of them back.
        if (Trimmed.empty() || Trimmed.front() == ';')
            return;
        // "[]" gives a section with an empty name; a lone "[" is not a header.
        if (Trimmed.size() >= 2 && Trimmed.front() == '[' && Trimmed.back() == ']') {
            Current = &FindOrAdd(String(TrimView(Trimmed.substr(1, Trimmed.size() - 2))));
            return;
        }
        // Key lines before the first header are dropped.
        if (!Current)
            return;
        // The split is at the first '=', so values may hold '=' and keep their blanks: " k = v=w"
        // with Trimmed keys gives key "k" and value " v=w".
        const std::size_t Eq = Line.find('=');
        auto KeyOf = [&](std::string_view Key) { return String(FKeys == TIniKeys::Exact ? Key : TrimView(Key)); };
        if (Eq == std::string_view::npos)
            Current->Append(KeyOf(Line), String(), false);
        else
            Current->Append(KeyOf(Line.substr(0, Eq)), String(Line.substr(Eq + 1)), true);
    }

    // TIniFile never calls SetKeys, so it always reads keys trimmed.
    TIniKeys FKeys = TIniKeys::Trimmed;
    std::vector<TIniSection> FSections;
    std::unordered_map<String, std::size_t> FIndex;
};

} // namespace inifiles_detail

using inifiles_detail::TIniContent;
using inifiles_detail::TIniEntry;
using inifiles_detail::TIniSection;

namespace {

// Fills Strings between BeginUpdate and EndUpdate, cleared first.
template <class F> void FillStrings(TStrings* Strings, F&& AddLines)
{
    TUpdateScope Update(*Strings);
    Strings->Clear();
    AddLines();
}

// An empty name or a missing file gives empty content instead of an error.
void LoadContent(TIniContent& Content, const String& FileName)
{
    if (FileName.empty() || !FileExists(FileName))
        Content.Clear();
    else
        Content.Parse(ReadFileBytes(FileName));
}

// A key line without '=' reads as an empty string, not as Default.
String ReadContentString(const TIniContent& Content, const String& Section, const String& Ident,
                         const String& Default)
{
    const TIniSection* Sec = Content.Find(Section);
    const TIniEntry* Entry = Sec ? Sec->Find(Ident) : nullptr;
    return Entry ? Entry->Value : Default;
}

// Keys are listed as stored, duplicates once for each line; a missing section leaves Strings
// empty.
void ReadContentSection(const TIniContent& Content, const String& Section, TStrings* Strings)
{
    FillStrings(Strings, [&] {
        if (const TIniSection* Sec = Content.Find(Section))
            Sec->ForEachEntry([&](const TIniEntry& Entry) { Strings->Add(Entry.Key); });
    });
}

void ReadContentSections(const TIniContent& Content, TStrings* Strings)
{
    FillStrings(Strings, [&] {
        for (const TIniSection& Sec : Content.Sections())
            Strings->Add(Sec.Name());
    });
}

// Lines without '=' are listed as the key alone.
void ReadContentSectionValues(const TIniContent& Content, const String& Section, TStrings* Strings)
{
    FillStrings(Strings, [&] {
        if (const TIniSection* Sec = Content.Find(Section))
            Sec->ForEachEntry([&](const TIniEntry& Entry) { Strings->Add(Entry.Line()); });
    });
}

bool ContentValueExists(const TIniContent& Content, const String& Section, const String& Ident)
{
    const TIniSection* Sec = Content.Find(Section);
    return Sec && Sec->Find(Ident);
}

} // namespace

// --- TCustomIniFile ---

Integer TCustomIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) const
{
    // Reading with an empty default makes a missing key and a non-number both end in StrToIntDef's
    // Default.
    return StrToIntDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) const
{
    // Any nonzero number is true: "2" reads true, "abc" reads Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value)
{
    // "1" and "0" read back through ReadBool as the same value.
    WriteString(Section, Ident, Value ? "1" : "0");
}

// --- TMemIniFile ---

TMemIniFile::TMemIniFile(const String& FileName, TIniKeys Keys)
    : TCustomIniFile(FileName), FContent(std::make_unique<TIniContent>())
{
    // The key mode is set before loading because ParseLine trims keys according to it.
    FContent->SetKeys(Keys);
    LoadContent(*FContent, FileName);
}

TMemIniFile::~TMemIniFile() = default;

String TMemIniFile::ReadString(const String& Section, const String& Ident, const String& Default) const
{
    return ReadContentString(*FContent, Section, Ident, Default);
}

void TMemIniFile::WriteString(const String& Section, const String& Ident, const String& Value)
{
    FContent->WriteString(Section, Ident, Value);
}

void TMemIniFile::WriteStringAsSpelt(const String& Section, const String& Ident, const String& Value)
{
    // Unlike WriteString, replaces the stored spelling of an existing key with Ident.
    FContent->WriteString(Section, Ident, Value, true);
}

void TMemIniFile::ReadSection(const String& Section, TStrings* Strings) const
{
    ReadContentSection(*FContent, Section, Strings);
}

void TMemIniFile::ReadSections(TStrings* Strings) const
{
    ReadContentSections(*FContent, Strings);
}

void TMemIniFile::ReadSectionValues(const String& Section, TStrings* Strings) const
{
    ReadContentSectionValues(*FContent, Section, Strings);
}

bool TMemIniFile::SectionExists(const String& Section) const
{
    return FContent->Find(Section) != nullptr;
}

bool TMemIniFile::ValueExists(const String& Section, const String& Ident) const
{
    return ContentValueExists(*FContent, Section, Ident);
}

void TMemIniFile::EraseSection(const String& Section)
{
    FContent->Erase(Section);
}

void TMemIniFile::DeleteKey(const String& Section, const String& Ident)
{
    FContent->DeleteKey(Section, Ident);
}

// Changes stay in memory until this call writes the file.
void TMemIniFile::UpdateFile()
{
    WriteFileAtomically(FFileName, FContent->Format());
}

void TMemIniFile::Clear()
{
    FContent->Clear();
}

void TMemIniFile::GetStrings(TStrings* List) const
{
    TUpdateScope Update(*List);
    FContent->ForEachLine([&](std::string_view Line) { List->Add(String(Line)); });
}

void TMemIniFile::SetStrings(TStrings* List)
{
    // Replaces all content with the list's text, parsed as if it were the file.
    FContent->Parse(List->Text());
}

String TMemIniFile::Text() const
{
    return FContent->Format();
}

void TMemIniFile::TextPieces(std::vector<std::string_view>& Pieces) const
{
    // The views stay valid only until the next change to this object.
    FContent->FormatPieces(Pieces);
}

void TMemIniFile::SetText(const String& Bytes)
{
    FContent->Parse(Bytes);
}

// Without Reload the current content stays and goes to the new name on the next UpdateFile.
void TMemIniFile::Rename(const String& FileName, bool Reload)
{
    FFileName = FileName;
    if (Reload)
        LoadContent(*FContent, FileName);
}

// Lines without '=' are visited with an empty value.
void TMemIniFile::ForEachValue(const String& Section,
                               const std::function<void(const String& Key, const String& Value)>& Visit) const
{
    if (const TIniSection* Sec = FContent->Find(Section))
        Sec->ForEachEntry([&](const TIniEntry& Entry) { Visit(Entry.Key, Entry.Value); });
}

void TMemIniFile::DeleteKeys(const String& Section, const std::function<bool(const String& Key)>& Match)
{
    if (TIniSection* Sec = FContent->FindForChange(Section))
        Sec->DeleteWhere(Match);
}

// --- TIniFile ---

TIniFile::TIniFile(const String& FileName) : TCustomIniFile(FileName), FContent(std::make_unique<TIniContent>())
{
    LoadContent(*FContent, FileName);
}

TIniFile::~TIniFile() = default;

// The whole content is copied before each change so that a failed write can restore it; the
// exception is rethrown. A change that throws, such as a rejected write, leaves the content
// untouched and writes nothing.
template <class F> void TIniFile::ChangeAndWrite(F&& Change)
{
    TIniContent Saved = *FContent;
    Change();
    try {
        WriteFileAtomically(FFileName, FContent->Format());
    } catch (...) {
        *FContent = std::move(Saved);
        throw;
    }
}

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default) const
{
    return ReadContentString(*FContent, Section, Ident, Default);
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value)
{
    // Each write rewrites the whole file.
    ChangeAndWrite([&] { FContent->WriteString(Section, Ident, Value); });
}

void TIniFile::ReadSection(const String& Section, TStrings* Strings) const
{
    ReadContentSection(*FContent, Section, Strings);
}

void TIniFile::ReadSections(TStrings* Strings) const
{
    ReadContentSections(*FContent, Strings);
}

void TIniFile::ReadSectionValues(const String& Section, TStrings* Strings) const
{
    ReadContentSectionValues(*FContent, Section, Strings);
}

bool TIniFile::SectionExists(const String& Section) const
{
    return FContent->Find(Section) != nullptr;
}

bool TIniFile::ValueExists(const String& Section, const String& Ident) const
{
    return ContentValueExists(*FContent, Section, Ident);
}

void TIniFile::EraseSection(const String& Section)
{
    ChangeAndWrite([&] { FContent->Erase(Section); });
}

void TIniFile::DeleteKey(const String& Section, const String& Ident)
{
    ChangeAndWrite([&] { FContent->DeleteKey(Section, Ident); });
}

void TIniFile::UpdateFile()
{
    // Each change has already been written, so this writes the same content again.
    WriteFileAtomically(FFileName, FContent->Format());
}
