#include "engine/mlTranslationFile.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

const char* const SLangNameSection = "Language names - for internal use only!";
const char* const SLangPrefix = "Language_";
const char* const SWrongLangSection = "Language names - for intenal use only!";

namespace {

const char* const OptionsSection = "OPTIONS";
const char* const DelimiterKey = "DELIMITER";
// A value of this one character stands for "no entry".
const char* const SkippedValue = "\xFF";

constexpr char CarriageReturnMark = 25;
constexpr char LineFeedMark = 26;

// Whether the store's keys carry "[index]", written "-index+" in the file.
bool HasIndexedKeys(TStringsType Type)
{
    return Type == stCollections || Type == stListView_TreeView_Items;
}

String Translated(String Text, char From1, char To1, char From2, char To2)
{
    for (char& C : Text) {
        if (C == From1)
            C = To1;
        else if (C == From2)
            C = To2;
    }
    return Text;
}

String SectionOf(TStringsType Type)
{
    return IniNames[static_cast<std::size_t>(Type)];
}

} // namespace

String EntryKeyOfStoreKey(TStringsType Type, const String& StoreKey)
{
    // Reading turns 25 and 26 of the whole line back into line breaks, the key's included.
    String Key = Translated(StoreKey, '\r', CarriageReturnMark, '\n', LineFeedMark);
    return HasIndexedKeys(Type) ? Translated(std::move(Key), '[', '-', ']', '+') : Key;
}

String StoreKeyOfEntryKey(TStringsType Type, std::string_view EntryKey)
{
    return HasIndexedKeys(Type) ? Translated(String(EntryKey), '-', '[', '+', ']') : String(EntryKey);
}

String EntryValueOfTexts(const String& Texts, char LangDelim, char FileDelim)
{
    String Value = Translated(Texts, '\r', CarriageReturnMark, '\n', LineFeedMark);
    if (LangDelim != FileDelim)
        for (char& C : Value)
            if (C == LangDelim)
                C = FileDelim;
    return Value;
}

String TextOfEntryText(const String& Text)
{
    return Translated(Text, CarriageReturnMark, '\r', LineFeedMark, '\n');
}

String StoreLineOfEntry(std::string_view StoreKey, std::string_view Value, char LangDelim, char FileDelim)
{
    // Built in one pass: the file delimiters of the value become LangDelim, then every 25 and 26
    // of the line a line break.
    const bool Texts = Value.find(FileDelim) != std::string_view::npos;
    String Line;
    Line.reserve(StoreKey.size() + Value.size() + 2);
    auto Put = [&](char C) { Line += C == CarriageReturnMark ? '\r' : C == LineFeedMark ? '\n' : C; };
    for (char C : StoreKey)
        Put(C);
    Put(LangDelim);
    for (char C : Value)
        Put(C == FileDelim ? LangDelim : C);
    if (!Texts)
        Put(LangDelim);
    return Line;
}

void RefuseTextsHoldingFileDelim(TmlCustomLang& Lang, char FileDelim)
{
    const char Delim = static_cast<char>(Lang.LangDelim());
    // Every LangDelim of a line ends a text; none is inside one.
    if (FileDelim == Delim)
        return;
    for (Integer Type = 0; Type < StringsTypeCount; ++Type) {
        const TStrings* Store = Lang.GetPropListByType(static_cast<TStringsType>(Type));
        for (Integer Index = 0; Store && Index < Store->Count(); ++Index) {
            const String Line = Store->Strings(Index);
            const std::size_t KeyEnd = Line.find(Delim);
            const std::size_t At = KeyEnd == String::npos ? String::npos : Line.find(FileDelim, KeyEnd + 1);
            if (At == String::npos)
                continue;
            const auto Language = std::count(Line.begin() + static_cast<std::ptrdiff_t>(KeyEnd),
                                             Line.begin() + static_cast<std::ptrdiff_t>(At), Delim);
            throw EUnwritableText(Format("The text of language %d of \"%s\" in the store \"%s\" holds the file "
                                         "delimiter \"%s\", which would split it into the next language when the "
                                         "file is read back. Nothing was saved.",
                                         {static_cast<Integer>(Language), Line.substr(0, KeyEnd),
                                          IniNames[static_cast<std::size_t>(Type)], String(1, FileDelim)}));
        }
    }
}

// --- TmlTranslationFile ---

namespace {

// One line of a section, as views into the text it was read from.
struct TLine {
    std::string_view Key;
    std::string_view Value;
};

// A file's sections as read, before anything is written: the lines of each section (a section
// met again continues), found by name ignoring case. Read by the ini rules of TMemIniFile with
// exact keys: the key is the text before the first "=", the value all after it; a line without
// "=" is a key with an empty value; empty lines, ";" lines and lines before the first section
// carry nothing.
class TReadSections {
public:
    void Parse(std::string_view Rest)
    {
        constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
        if (Rest.substr(0, Utf8Bom.size()) == Utf8Bom)
            Rest.remove_prefix(Utf8Bom.size());
        std::vector<TLine>* Current = nullptr;
        while (!Rest.empty()) {
            std::size_t End = 0;
            while (End < Rest.size() && Rest[End] != '\r' && Rest[End] != '\n')
                ++End;
            ParseLine(Rest.substr(0, End), Current);
            if (End < Rest.size())
                End += Rest[End] == '\r' && End + 1 < Rest.size() && Rest[End + 1] == '\n' ? 2 : 1;
            Rest.remove_prefix(End);
        }
    }
    const std::vector<TLine>* Find(std::string_view Section) const
    {
        auto It = FIndex.find(Section);
        return It == FIndex.end() ? nullptr : &FSections[It->second];
    }

private:
    void ParseLine(std::string_view Line, std::vector<TLine>*& Current)
    {
        const std::string_view Trimmed = TrimView(Line);
        if (Trimmed.empty() || Trimmed.front() == ';')
            return;
        if (Trimmed.size() >= 2 && Trimmed.front() == '[' && Trimmed.back() == ']') {
            auto [It, Added] = FIndex.try_emplace(TrimView(Trimmed.substr(1, Trimmed.size() - 2)), FSections.size());
            if (Added)
                FSections.emplace_back();
            Current = &FSections[It->second];
            return;
        }
        if (!Current)
            return;
        const std::size_t Eq = Line.find('=');
        Current->push_back(Eq == std::string_view::npos ? TLine{Line, {}} : TLine{Line.substr(0, Eq), Line.substr(Eq + 1)});
    }

    // A deque, so that a section taking lines leaves the others where they are.
    std::deque<std::vector<TLine>> FSections;
    std::unordered_map<std::string_view, std::size_t, TCaselessText, TCaselessText> FIndex;
};

// The distinct entries of one section and where each owner's are, as views into the content's
// own text: an index lives only while the content is unchanged.
struct TSectionIndex {
    Integer DistinctKeys = 0;
    // The first line of each distinct key, in file order; the skipped ones left out.
    std::vector<TLine> Entries;
    // Positions in Entries by the entry key's text up to and including its first "." (an owner
    // name holds no "[" or "]", so that is the store key's text too).
    std::unordered_map<std::string_view, std::vector<std::size_t>> ByOwner;
};

// Indexes the lines of a section: each key's first line (keys ignoring case), in order.
TSectionIndex BuildIndex(const std::vector<TLine>& Lines)
{
    TSectionIndex Index;
    std::unordered_set<std::string_view, TCaselessText, TCaselessText> Seen;
    Seen.reserve(Lines.size());
    Index.Entries.reserve(Lines.size());
    for (const TLine& Line : Lines) {
        if (!Seen.insert(Line.Key).second || Line.Value == SkippedValue)
            continue;
        const std::size_t Dot = Line.Key.find('.');
        if (Dot == std::string_view::npos)
            continue;
        Index.ByOwner[Line.Key.substr(0, Dot + 1)].push_back(Index.Entries.size());
        Index.Entries.push_back(Line);
    }
    Index.DistinctKeys = static_cast<Integer>(Seen.size());
    return Index;
}

// The positions of the entries whose store key begins with one of the prefixes, in file order.
std::vector<std::size_t> OwnedEntries(const TSectionIndex& Index, TStringsType Type, const std::vector<String>& Prefixes)
{
    std::vector<std::size_t> Positions;
    for (std::size_t P = 0; P < Prefixes.size(); ++P) {
        const String& Prefix = Prefixes[P];
        if (std::find(Prefixes.begin(), Prefixes.begin() + static_cast<std::ptrdiff_t>(P), Prefix) !=
            Prefixes.begin() + static_cast<std::ptrdiff_t>(P))
            continue;
        if (Prefix.find('.') + 1 == Prefix.size()) {
            auto It = Index.ByOwner.find(std::string_view(Prefix));
            if (It != Index.ByOwner.end())
                Positions.insert(Positions.end(), It->second.begin(), It->second.end());
            continue;
        }
        // A name holding "." itself does not group; such a prefix is looked for line by line.
        for (std::size_t I = 0; I < Index.Entries.size(); ++I)
            if (StoreKeyOfEntryKey(Type, String(Index.Entries[I].Key)).compare(0, Prefix.size(), Prefix) == 0)
                Positions.push_back(I);
    }
    std::sort(Positions.begin(), Positions.end());
    Positions.erase(std::unique(Positions.begin(), Positions.end()), Positions.end());
    return Positions;
}

// The text of an entry key before its first ".", the name of the owner it belongs to.
std::string_view OwnerOfEntryKey(const String& Key)
{
    const std::size_t Dot = Key.find('.');
    return Dot == String::npos ? std::string_view() : std::string_view(Key).substr(0, Dot);
}

// The owner names (exact case) of a section's entry keys, so that deleting an owner's entries
// passes over the section without scanning it when the owner has none, as at nearly every save.
// It may name owners whose entries are gone since; that only costs a scan.
class TSectionOwners {
public:
    void Build(const TMemIniFile& Ini, const String& Section)
    {
        Ini.ForEachValue(Section, [&](const String& Key, const String&) { Add(Key); });
        FBuilt = true;
    }
    bool Built() const { return FBuilt; }
    void Add(const String& Key)
    {
        const std::string_view Owner = OwnerOfEntryKey(Key);
        // An owner's entries are written one after the other.
        if (Owner.empty() || Owner == FLastAdded)
            return;
        FLastAdded = String(Owner);
        FOwners.insert(FLastAdded);
    }
    bool Contains(std::string_view Owner) const { return FOwners.count(String(Owner)) > 0; }
    void Remove(std::string_view Owner)
    {
        FOwners.erase(String(Owner));
        if (FLastAdded == Owner)
            FLastAdded.clear();
    }

private:
    bool FBuilt = false;
    std::unordered_set<String> FOwners;
    String FLastAdded;
};

} // namespace

// The file's content in one of two forms. As read: the bytes and their sections as views into
// them, which is all that loading needs (one pass, nothing copied per entry). Once something is
// written: an ini file in memory made from those bytes, which writing and saving need.
struct TmlTranslationFile::TContent {
    String FileName;
    // The stamp of the file whose bytes the content holds; invalid when that is not known.
    TFileStamp Stamp;
    String Bytes;
    TReadSections Read;
    std::unique_ptr<TMemIniFile> Ini;
    // Built at the first load of a section after the content last changed.
    std::unordered_map<Integer, TSectionIndex> Indexes;
    // Built at the first deletion from a section.
    std::unordered_map<Integer, TSectionOwners> Owners;

    // The lines of a section, from whichever form the content has; empty when it is missing.
    std::vector<TLine> LinesOf(const String& Section) const
    {
        if (!Ini) {
            const std::vector<TLine>* Lines = Read.Find(Section);
            return Lines ? *Lines : std::vector<TLine>();
        }
        std::vector<TLine> Lines;
        Ini->ForEachValue(Section, [&](const String& Key, const String& Value) { Lines.push_back({Key, Value}); });
        return Lines;
    }
    bool SectionExists(const String& Section) const { return Ini ? Ini->SectionExists(Section) : Read.Find(Section) != nullptr; }
    // The value of the key's first line in the section; Default when there is none.
    String ReadString(const String& Section, const String& Key, const String& Default) const
    {
        if (Ini)
            return Ini->ReadString(Section, Key, Default);
        if (const std::vector<TLine>* Lines = Read.Find(Section))
            for (const TLine& Line : *Lines)
                if (TCaselessText()(Line.Key, Key))
                    return String(Line.Value);
        return Default;
    }
    // The ini form, made from the bytes at the first change; the views go with them.
    TMemIniFile& IniForChange()
    {
        if (!Ini) {
            Indexes.clear();
            Ini = std::make_unique<TMemIniFile>(String(), TIniKeys::Exact);
            Ini->Rename(FileName, false);
            Ini->SetText(Bytes);
            Read = TReadSections();
            String().swap(Bytes);
        }
        return *Ini;
    }
};

std::unique_ptr<TmlTranslationFile::TContent>& TmlTranslationFile::KeptContent()
{
    static std::unique_ptr<TContent> Kept;
    return Kept;
}

std::uint64_t& TmlTranslationFile::SaveCount()
{
    static std::uint64_t Count = 0;
    return Count;
}

TmlTranslationFile::TmlTranslationFile(const String& FileName) : FSaveCountSeen(SaveCount())
{
    std::unique_ptr<TContent>& Kept = KeptContent();
    if (Kept && Kept->FileName == FileName && Kept->Stamp.SameAs(FileStamp(FileName))) {
        FContent = std::move(Kept);
        return;
    }
    // The content kept so far goes before this file is read: never two files in memory at once.
    Kept.reset();
    FContent = std::make_unique<TContent>();
    FContent->FileName = FileName;
    if (FileExists(FileName)) {
        FContent->Bytes = ReadFileBytes(FileName, FContent->Stamp);
        FContent->Read.Parse(FContent->Bytes);
    }
}

TmlTranslationFile::~TmlTranslationFile()
{
    // Content that differs from the file's bytes (a save that failed) is dropped.
    if (!FChanged)
        KeptContent() = std::move(FContent);
}

const String& TmlTranslationFile::FileName() const
{
    return FContent->FileName;
}

bool TmlTranslationFile::IsTranslationFile() const
{
    const TContent& Content = *FContent;
    if (Content.SectionExists(OptionsSection) || Content.SectionExists(SLangNameSection))
        return true;
    return std::any_of(IniNames.begin(), IniNames.end(), [&](const char* Name) { return Content.SectionExists(Name); });
}

// Any change may move the content's strings, which the indexes point to.
void TmlTranslationFile::Changing()
{
    FChanged = true;
    FContent->Indexes.clear();
}

bool TmlTranslationFile::ReadDelimiter(char& Delim, char Default) const
{
    const String Value = FContent->ReadString(OptionsSection, DelimiterKey, String(1, Default));
    if (Value.empty())
        return false;
    Delim = Value.front();
    return true;
}

void TmlTranslationFile::WriteDelimiter(char Delim)
{
    TMemIniFile& Ini = FContent->IniForChange();
    Changing();
    Ini.WriteString(OptionsSection, DelimiterKey, String(1, Delim));
}

void TmlTranslationFile::WriteOptionsAnew(char Delim)
{
    TMemIniFile& Ini = FContent->IniForChange();
    Changing();
    Ini.EraseSection(OptionsSection);
    Ini.WriteString(OptionsSection, DelimiterKey, String(1, Delim));
}

String TmlTranslationFile::LanguageName(Integer Number) const
{
    return FContent->ReadString(SLangNameSection, SLangPrefix + IntToStr(Number), String());
}

void TmlTranslationFile::WriteLanguageNames(const TStrings* Names, Integer Count)
{
    TMemIniFile& Ini = FContent->IniForChange();
    Changing();
    Ini.EraseSection(SLangNameSection);
    for (Integer Number = 1; Number <= Count; ++Number) {
        String Name = Number <= Names->Count() ? Names->Strings(Number - 1) : String();
        if (Name.empty())
            Name = "Language " + IntToStr(Number);
        Ini.WriteString(SLangNameSection, SLangPrefix + IntToStr(Number), Name);
    }
    Ini.EraseSection(SWrongLangSection);
}

Integer TmlTranslationFile::ForEachEntry(TStringsType Type, const std::vector<String>& Prefixes,
                                         const std::function<void(std::string_view Key, std::string_view Value)>& Visit) const
{
    auto It = FContent->Indexes.find(Type);
    if (It == FContent->Indexes.end())
        It = FContent->Indexes.emplace(Type, BuildIndex(FContent->LinesOf(SectionOf(Type)))).first;
    const TSectionIndex& Index = It->second;
    for (std::size_t Position : OwnedEntries(Index, Type, Prefixes))
        Visit(Index.Entries[Position].Key, Index.Entries[Position].Value);
    return Index.DistinctKeys;
}

void TmlTranslationFile::ForEachLine(TStringsType Type,
                                     const std::function<void(const String& Key, const String& Value)>& Visit) const
{
    for (const TLine& Line : FContent->LinesOf(SectionOf(Type)))
        Visit(String(Line.Key), String(Line.Value));
}

void TmlTranslationFile::SpellSection(TStringsType Type, const String& Name)
{
    if (!SameText(Name, SectionOf(Type)))
        throw EInvalidOperation(Format("\"%s\" does not name the section \"%s\"", {Name, SectionOf(Type)}));
    FSpelling[Type] = Name;
}

String TmlTranslationFile::SectionName(TStringsType Type) const
{
    const auto It = FSpelling.find(Type);
    return It == FSpelling.end() ? SectionOf(Type) : It->second;
}

void TmlTranslationFile::WriteEntry(TStringsType Type, const String& Key, const String& Value)
{
    TMemIniFile& Ini = FContent->IniForChange();
    Changing();
    Ini.WriteStringAsSpelt(SectionName(Type), Key, Value);
    auto It = FContent->Owners.find(Type);
    if (It != FContent->Owners.end())
        It->second.Add(Key);
}

void TmlTranslationFile::DeleteEntriesStartingWith(TStringsType Type, const String& Prefix)
{
    TMemIniFile& Ini = FContent->IniForChange();
    const String Section = SectionOf(Type);
    TSectionOwners& Owners = FContent->Owners[Type];
    if (!Owners.Built())
        Owners.Build(Ini, Section);
    // A prefix of one owner name and its "." matches exactly the entries of that owner.
    const bool OwnerPrefix = !Prefix.empty() && Prefix.find('.') + 1 == Prefix.size();
    const std::string_view Owner = std::string_view(Prefix).substr(0, Prefix.size() - 1);
    if (OwnerPrefix && !Owners.Contains(Owner))
        return;
    Changing();
    Ini.DeleteKeys(Section, [&](const String& Key) { return Key.compare(0, Prefix.size(), Prefix) == 0; });
    if (OwnerPrefix)
        Owners.Remove(Owner);
}

void TmlTranslationFile::Save()
{
    TMemIniFile& Ini = FContent->IniForChange();
    FContent->Stamp = TFileStamp();
    // Written from the sections' formatted lines as they are, without joining them.
    std::vector<std::string_view> Pieces;
    Ini.TextPieces(Pieces);
    FContent->Stamp = WriteFileAtomically(FileName(), Pieces);
    FChanged = false;
    FSaveCountSeen = ++SaveCount();
}

bool TmlTranslationFile::AnySaveSince() const
{
    return SaveCount() != FSaveCountSeen;
}
