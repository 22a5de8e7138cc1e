#include "engine/mlTranslationFile.h"

#include <algorithm>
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

String StoreKeyOfEntryKey(TStringsType Type, const String& EntryKey)
{
    return HasIndexedKeys(Type) ? Translated(EntryKey, '-', '[', '+', ']') : EntryKey;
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

String StoreLineOfEntry(const String& StoreKey, const String& Value, char LangDelim, char FileDelim)
{
    String Line = StoreKey + LangDelim + Value;
    if (Value.find(FileDelim) == String::npos) {
        Line += LangDelim;
    } else if (LangDelim != FileDelim) {
        for (std::size_t I = StoreKey.size() + 1; I < Line.size(); ++I)
            if (Line[I] == FileDelim)
                Line[I] = LangDelim;
    }
    return TextOfEntryText(Line);
}

// --- TmlTranslationFile ---

namespace {

// The distinct entries of one section and where each owner's are.
struct TSectionIndex {
    struct TEntry {
        String Key;
        String Value;
    };
    Integer DistinctKeys = 0;
    // The first line of each distinct key, in file order; the skipped ones left out.
    std::vector<TEntry> Entries;
    // Positions in Entries by the store key's text up to and including its first ".".
    std::unordered_map<String, std::vector<std::size_t>> ByOwner;
};

TSectionIndex BuildIndex(const TMemIniFile& Ini, TStringsType Type)
{
    TSectionIndex Index;
    std::unordered_set<String> Seen;
    Ini.ForEachValue(SectionOf(Type), [&](const String& Key, const String& Value) {
        if (!Seen.insert(AnsiUpperCase(Key)).second || Value == SkippedValue)
            return;
        const String StoreKey = StoreKeyOfEntryKey(Type, Key);
        const std::size_t Dot = StoreKey.find('.');
        if (Dot == String::npos)
            return;
        Index.ByOwner[StoreKey.substr(0, Dot + 1)].push_back(Index.Entries.size());
        Index.Entries.push_back({Key, Value});
    });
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
            auto It = Index.ByOwner.find(Prefix);
            if (It != Index.ByOwner.end())
                Positions.insert(Positions.end(), It->second.begin(), It->second.end());
            continue;
        }
        // A name holding "." itself does not group; such a prefix is looked for line by line.
        for (std::size_t I = 0; I < Index.Entries.size(); ++I)
            if (StoreKeyOfEntryKey(Type, Index.Entries[I].Key).compare(0, Prefix.size(), Prefix) == 0)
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

struct TmlTranslationFile::TContent {
    TMemIniFile Ini{String(), TIniKeys::Exact};
    // The stamp of the file whose bytes Ini holds; invalid when that is not known.
    TFileStamp Stamp;
    // Built at the first load of a section after the section last changed.
    std::unordered_map<Integer, TSectionIndex> Indexes;
    // Built at the first deletion from a section.
    std::unordered_map<Integer, TSectionOwners> Owners;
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
    if (Kept && Kept->Ini.FileName() == FileName && Kept->Stamp.SameAs(FileStamp(FileName))) {
        FContent = std::move(Kept);
        return;
    }
    FContent = std::make_unique<TContent>();
    FContent->Ini.Rename(FileName, false);
    if (FileExists(FileName))
        FContent->Ini.SetText(ReadFileBytes(FileName, FContent->Stamp));
}

TmlTranslationFile::~TmlTranslationFile()
{
    // Content that differs from the file's bytes (a save that failed) is dropped.
    if (!FChanged)
        KeptContent() = std::move(FContent);
}

const String& TmlTranslationFile::FileName() const
{
    return FContent->Ini.FileName();
}

void TmlTranslationFile::Changing()
{
    FChanged = true;
}

void TmlTranslationFile::Changing(TStringsType Type)
{
    FChanged = true;
    FContent->Indexes.erase(Type);
}

bool TmlTranslationFile::ReadDelimiter(char& Delim, char Default) const
{
    const String Value = FContent->Ini.ReadString(OptionsSection, DelimiterKey, String(1, Default));
    if (Value.empty())
        return false;
    Delim = Value.front();
    return true;
}

void TmlTranslationFile::WriteDelimiter(char Delim)
{
    Changing();
    FContent->Ini.WriteString(OptionsSection, DelimiterKey, String(1, Delim));
}

void TmlTranslationFile::WriteOptionsAnew(char Delim)
{
    Changing();
    FContent->Ini.EraseSection(OptionsSection);
    FContent->Ini.WriteString(OptionsSection, DelimiterKey, String(1, Delim));
}

String TmlTranslationFile::LanguageName(Integer Number) const
{
    return FContent->Ini.ReadString(SLangNameSection, SLangPrefix + IntToStr(Number), String());
}

void TmlTranslationFile::WriteLanguageNames(const TStrings* Names, Integer Count)
{
    Changing();
    TMemIniFile& Ini = FContent->Ini;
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
                                         const std::function<void(const String& Key, const String& Value)>& Visit) const
{
    auto It = FContent->Indexes.find(Type);
    if (It == FContent->Indexes.end())
        It = FContent->Indexes.emplace(Type, BuildIndex(FContent->Ini, Type)).first;
    const TSectionIndex& Index = It->second;
    for (std::size_t Position : OwnedEntries(Index, Type, Prefixes))
        Visit(Index.Entries[Position].Key, Index.Entries[Position].Value);
    return Index.DistinctKeys;
}

void TmlTranslationFile::ForEachLine(TStringsType Type,
                                     const std::function<void(const String& Key, const String& Value)>& Visit) const
{
    FContent->Ini.ForEachValue(SectionOf(Type), Visit);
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
    Changing(Type);
    FContent->Ini.WriteStringAsSpelt(SectionName(Type), Key, Value);
    auto It = FContent->Owners.find(Type);
    if (It != FContent->Owners.end())
        It->second.Add(Key);
}

void TmlTranslationFile::DeleteEntriesStartingWith(TStringsType Type, const String& Prefix)
{
    const String Section = SectionOf(Type);
    TSectionOwners& Owners = FContent->Owners[Type];
    if (!Owners.Built())
        Owners.Build(FContent->Ini, Section);
    // A prefix of one owner name and its "." matches exactly the entries of that owner.
    const bool OwnerPrefix = !Prefix.empty() && Prefix.find('.') + 1 == Prefix.size();
    const std::string_view Owner = std::string_view(Prefix).substr(0, Prefix.size() - 1);
    if (OwnerPrefix && !Owners.Contains(Owner))
        return;
    Changing(Type);
    FContent->Ini.DeleteKeys(Section, [&](const String& Key) { return Key.compare(0, Prefix.size(), Prefix) == 0; });
    if (OwnerPrefix)
        Owners.Remove(Owner);
}

void TmlTranslationFile::Save()
{
    FContent->Stamp = TFileStamp();
    // Written from the sections' formatted lines as they are, without joining them.
    std::vector<std::string_view> Pieces;
    FContent->Ini.TextPieces(Pieces);
    FContent->Stamp = WriteFileAtomically(FileName(), Pieces);
    FChanged = false;
    FSaveCountSeen = ++SaveCount();
}

bool TmlTranslationFile::AnySaveSince() const
{
    return SaveCount() != FSaveCountSeen;
}
