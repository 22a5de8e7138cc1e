// Translation files: saving, loading and merging one store or all stores (the format is in
// mlTranslationFile.h).
//
// A load or merge that fails leaves the store and the language names as they were: the file is
// interpreted into new lines first, and the store takes them only when nothing went wrong (and
// gets its lines back when taking them fails).
// The all-stores operations read the file once and hand it to the single-store operations they
// call; SaveAllToFile writes it once, after the last store. The result is the file that writing
// after every store would leave, since the in-memory content is exactly what reading the written
// file gives back. A load or merge hands its file on for reading only and only while it loads the
// stores: what the language change's handlers save or load goes to the disk, and a file saved
// meanwhile (by a store's OnChange handler, say) is read anew.
#include "engine/mlComp.h"
#include "engine/mlTranslationFile.h"

#include <algorithm>

namespace {

// Whether a line of Store has Key before its first delimiter, ignoring case.
bool StoreHasKey(const TStrings* Store, const String& Key, char Delim)
{
    String Line;
    return TmlStoreList::FindKey(Store, Key, Delim, TmlStoreList::krBeforeDelimiter, Line) >= 0;
}

bool StartsWith(const String& Text, const String& Prefix)
{
    return Text.compare(0, Prefix.size(), Prefix) == 0;
}

// The file read for the stores of an all-stores load or merge; none when it does not exist.
std::unique_ptr<TmlTranslationFile> ReadIfExists(const String& FileName)
{
    return FileExists(FileName) ? std::make_unique<TmlTranslationFile>(FileName) : nullptr;
}

// What a load makes of the file, before the component takes it.
struct TLoadedStore {
    // The number of distinct keys of the store's section; -1 when the file cannot be used.
    Integer KeyCount = -1;
    std::vector<String> Lines;
    std::vector<String> LangNames;
};

// The language names after a load: the file's names 1, 2, ... up to the first missing or empty
// one, at most NumOfLanguages of them, taken as written.
std::vector<String> LoadedLangNames(const TmlCustomLang& Lang, const TmlTranslationFile& File)
{
    std::vector<String> Names = Lang.LangNames()->ToVector();
    for (Integer Number = 1; Number <= Lang.NumOfLanguages(); ++Number) {
        String Name = File.LanguageName(Number);
        if (Name.empty())
            break;
        if (static_cast<std::size_t>(Number) > Names.size())
            Names.push_back(std::move(Name));
        else
            Names[static_cast<std::size_t>(Number) - 1] = std::move(Name);
    }
    return Names;
}

// Interprets the store's section: the entries keyed with the owner's name or class name become
// store lines, the owner's own line first; other entries are passed over but counted.
TLoadedStore ReadStore(const TmlCustomLang& Lang, const TmlTranslationFile& File, TStringsType Type,
                       const TStrings* Store, bool Clear)
{
    TLoadedStore Result;
    char FileDelim = DefaultFileDelim;
    if (!File.IsTranslationFile() || !File.ReadDelimiter(FileDelim))
        return Result;
    Result.LangNames = LoadedLangNames(Lang, File);

    const char Delim = static_cast<char>(Lang.LangDelim());
    const TComponent* Owner = Lang.Owner();
    const String NamePrefix = Owner->Name() + ".";
    const String ClassPrefix = Owner->ClassName() + ".";
    std::vector<String> OwnerLines, Appended;
    Result.KeyCount = File.ForEachEntry(Type, {NamePrefix, ClassPrefix}, [&](std::string_view EntryKey, std::string_view Value) {
        const String Key = StoreKeyOfEntryKey(Type, EntryKey);
        std::string_view StoreKey;
        bool IsOwnerLine = false;
        if (StartsWith(Key, NamePrefix)) {
            StoreKey = std::string_view(Key).substr(NamePrefix.size());
            IsOwnerLine = AnsiSameText(String(StoreKey), Owner->Name());
        } else if (StartsWith(Key, ClassPrefix)) {
            StoreKey = std::string_view(Key).substr(ClassPrefix.size());
            IsOwnerLine = AnsiSameText(String(StoreKey), Owner->ClassName());
        } else {
            return;
        }
        (IsOwnerLine ? OwnerLines : Appended).push_back(StoreLineOfEntry(StoreKey, Value, Delim, FileDelim));
    });

    // Each owner line goes in at the top, so the last one read ends up first.
    Result.Lines.assign(OwnerLines.rbegin(), OwnerLines.rend());
    if (!Clear)
        for (Integer I = 0; I < Store->Count(); ++I)
            Result.Lines.push_back(Store->Strings(I));
    Result.Lines.insert(Result.Lines.end(), std::make_move_iterator(Appended.begin()),
                        std::make_move_iterator(Appended.end()));
    return Result;
}

// Gives List its Lines back after a failed change; an error doing so is dropped, the failure
// being reported already.
void RestoreLines(TStrings* List, const std::vector<String>& Lines) noexcept
{
    try {
        if (List->ToVector() != Lines)
            List->ReplaceLines(Lines);
    } catch (...) {
    }
}

// Name N takes the place of name N; names beyond the list are appended.
void TakeLangNames(TStrings* LangNames, const std::vector<String>& Names)
{
    for (std::size_t I = 0; I < Names.size(); ++I) {
        const Integer Index = static_cast<Integer>(I);
        if (Index >= LangNames->Count())
            LangNames->Add(Names[I]);
        else if (LangNames->Strings(Index) != Names[I])
            LangNames->Put(Index, Names[I]);
    }
}

// Writes the options, the language names and one entry per store line, then removes the entries
// keyed with the owner's name, which the entries keyed with its class name replace.
void WriteStore(const TmlCustomLang& Lang, TmlTranslationFile& File, TStringsType Type, const TStrings* Store,
                char FileDelim)
{
    File.WriteDelimiter(FileDelim);
    File.WriteLanguageNames(Lang.LangNames(), Lang.NumOfLanguages());
    const char Delim = static_cast<char>(Lang.LangDelim());
    const String ClassName = Lang.Owner()->ClassName();
    const String ClassPrefix = ClassName + ".";
    for (Integer I = 0; I < Store->Count(); ++I) {
        const String Line = Store->Strings(I);
        const std::size_t End = Line.find(Delim);
        const String Key = End == String::npos ? Line : Line.substr(0, End);
        const String Texts = End == String::npos ? String() : Line.substr(End + 1);
        File.WriteEntry(Type, ClassPrefix + EntryKeyOfStoreKey(Type, Key), EntryValueOfTexts(Texts, Delim, FileDelim));
    }
    // An owner named like its class would lose the entries just written.
    const String Name = Lang.Owner()->Name();
    if (Name != ClassName)
        File.DeleteEntriesStartingWith(Type, Name + ".");
}

constexpr TStringsType AllStoreTypes[] = {
    stCaptions, stHints,      stDisplayLabels, stFonts,       stMultiLines, stDlgsCaptions,
    stStrings,  stOtherStrings, stLocales,     stCollections, stCharSets,   stListView_TreeView_Items,
};
static_assert(std::size(AllStoreTypes) == StringsTypeCount);

} // namespace

TmlTranslationFile& TmlCustomLang::FileToSave(const String& FileName, std::unique_ptr<TmlTranslationFile>& Own)
{
    if (FSavingFile && FSavingFile->FileName() == FileName)
        return *FSavingFile;
    Own = std::make_unique<TmlTranslationFile>(FileName);
    return *Own;
}

const TmlTranslationFile& TmlCustomLang::FileToLoad(const String& FileName, std::unique_ptr<TmlTranslationFile>& Own)
{
    if (FSavingFile && FSavingFile->FileName() == FileName)
        return *FSavingFile;
    if (FLoadingFile && FLoadingFile->FileName() == FileName && !FLoadingFile->AnySaveSince())
        return *FLoadingFile;
    Own = std::make_unique<TmlTranslationFile>(FileName);
    return *Own;
}

void TmlCustomLang::DropOldNames(pStrings Store, TStringsType Type)
{
    DelOldNames(Store, Type);
    FRemovedLines.reset();
    FRemovedCharSets.reset();
    FRemovedByText.clear();
}

// --- Saving ---

Integer TmlCustomLang::SaveToFile(TStringsType Type, const String& FileName, char FileDelim)
{
    TStrings* Store = GetPropListByType(Type);
    if (!Store || !Owner())
        return -1;
    std::unique_ptr<TmlTranslationFile> Own;
    TmlTranslationFile& File = FileToSave(FileName, Own);
    WriteStore(*this, File, Type, Store, FileDelim);
    if (Own)
        Own->Save();
    else
        FSavingFileChanged = true;
    return Store->Count();
}

void TmlCustomLang::SaveAllToFile(const String& FileName, char FileDelim)
{
    TmlTranslationFile File(FileName);
    TValueScope<TmlTranslationFile*> Saving(FSavingFile, &File);
    TValueScope<bool> Changed(FSavingFileChanged, false);
    for (TStringsType Type : AllStoreTypes)
        SaveToFile(Type, FileName, FileDelim);
    if (FSavingFileChanged)
        File.Save();
}

Integer TmlCustomLang::SaveStringsToFile(const String& FileName, char FileDelim)
{
    return SaveToFile(stStrings, FileName, FileDelim);
}

// --- Loading ---

Integer TmlCustomLang::LoadFromFile(TStringsType Type, const String& FileName, bool Clear)
{
    TStrings* Store = GetPropListByType(Type);
    if (!Store || !Owner() || !FileExists(FileName))
        return -1;
    // An existing file that cannot be read is the caller's to handle.
    std::unique_ptr<TmlTranslationFile> Own;
    const TmlTranslationFile& File = FileToLoad(FileName, Own);
    Integer KeyCount = -1;
    try {
        TLoadedStore Loaded = ReadStore(*this, File, Type, Store, Clear);
        if (Loaded.KeyCount < 0)
            return -1;
        // Taking the lines fires the lists' OnChange, which may raise once they have changed.
        const std::vector<String> SavedNames = FLangNames->ToVector();
        const std::vector<String> SavedLines = Store->ToVector();
        try {
            TakeLangNames(FLangNames.get(), Loaded.LangNames);
            if (auto* Indexed = dynamic_cast<TmlStoreList*>(Store))
                Indexed->ReplaceIndexedLines(Loaded.Lines, Delim());
            else
                Store->ReplaceLines(Loaded.Lines);
        } catch (...) {
            RestoreLines(Store, SavedLines);
            RestoreLines(FLangNames.get(), SavedNames);
            throw;
        }
        KeyCount = Loaded.KeyCount;
    } catch (...) {
        return -1;
    }
    if (!FBulkLoad) {
        DropOldNames(Store, Type);
        ChangeLanguage();
    }
    return KeyCount;
}

Integer TmlCustomLang::LoadStringsFromFile(const String& FileName, bool Clear)
{
    return LoadFromFile(stStrings, FileName, Clear);
}

void TmlCustomLang::LoadAll(const String& FileName, bool Clear, bool Apply)
{
    TValueScope<bool> Bulk(FBulkLoad, true);
    {
        const std::unique_ptr<TmlTranslationFile> File = ReadIfExists(FileName);
        TValueScope<const TmlTranslationFile*> Loading(FLoadingFile, File.get());
        for (TStringsType Type : AllStoreTypes) {
            // A store whose load failed is as it was; only the lines of vanished components go.
            LoadFromFile(Type, FileName, Clear);
            if (TStrings* Store = GetPropListByType(Type))
                DropOldNames(Store, Type);
        }
    }
    if (Apply)
        ChangeLanguage();
}

void TmlCustomLang::LoadAllFromFile(const String& FileName, bool Clear)
{
    LoadAll(FileName, Clear, true);
}

void TmlCustomLang::LoadAllFromFileDNC(const String& FileName, bool Clear)
{
    LoadAll(FileName, Clear, false);
}

bool TmlCustomLang::FileHoldsOwnEntries(const String& FileName) const
{
    if (!Owner() || !FileExists(FileName))
        return false;
    const TmlTranslationFile File(FileName);
    const std::vector<String> Prefixes = {Owner()->Name() + ".", Owner()->ClassName() + "."};
    bool Found = false;
    for (TStringsType Type : AllStoreTypes)
        if (!Found)
            File.ForEachEntry(Type, Prefixes, [&](std::string_view, std::string_view) { Found = true; });
    return Found;
}

// --- Merging ---

bool TmlCustomLang::MergeFromFile(TStringsType Type, const String& FileName)
{
    if (!FileExists(FileName))
        return false;
    TStrings* Store = GetPropListByType(Type);
    if (!Store)
        return false;
    const std::vector<String> SavedLines = Store->ToVector();
    const std::vector<String> SavedNames = FLangNames->ToVector();
    auto Failed = [&] {
        RestoreLines(Store, SavedLines);
        RestoreLines(FLangNames.get(), SavedNames);
        return false;
    };
    try {
        {
            TValueScope<bool> Bulk(FBulkLoad, true);
            // A load of a descendant may fail after changing the store.
            if (LoadFromFile(Type, FileName, true) < 0)
                return Failed();
            // The file's lines come first; the store's lines of other keys follow in their order,
            // but the owner's own line goes back to the top when the file has none.
            const char D = Delim();
            TUpdateScope Update(*Store);
            Integer OwnerLines = 0;
            for (const String& Line : SavedLines) {
                const String Key = LineKey(Line, D);
                if (StoreHasKey(Store, Key, D))
                    continue;
                if (IsOwnerKey(Key))
                    Store->Insert(OwnerLines++, Line);
                else
                    Store->Add(Line);
            }
        }
        if (!FBulkLoad) {
            DropOldNames(Store, Type);
            ChangeLanguage();
        }
        return true;
    } catch (...) {
        return Failed();
    }
}

bool TmlCustomLang::MergeAll(const String& FileName, bool Apply)
{
    TValueScope<bool> Bulk(FBulkLoad, true);
    try {
        {
            const std::unique_ptr<TmlTranslationFile> File = ReadIfExists(FileName);
            TValueScope<const TmlTranslationFile*> Loading(FLoadingFile, File.get());
            for (TStringsType Type : AllStoreTypes) {
                TStrings* Store = GetPropListByType(Type);
                if (!Store)
                    continue;
                if (!MergeFromFile(Type, FileName))
                    return false;
                DropOldNames(Store, Type);
            }
        }
        if (Apply)
            ChangeLanguage();
        return true;
    } catch (...) {
        return false;
    }
}

bool TmlCustomLang::MergeAllFromFile(const String& FileName)
{
    return MergeAll(FileName, true);
}

bool TmlCustomLang::MergeAllFromFileDNC(const String& FileName)
{
    return MergeAll(FileName, false);
}
