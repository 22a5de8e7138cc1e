// Unit mlComp: the core of the localization engine.
//
// A language component (TmlCustomLang, ready to use as TmlLang) sits on a form or data module and
// holds, per translatable text of the owner's components, one text per language in its stores.
// A store is a string list of store lines:
//
//     key D text-of-language-1 D text-of-language-2 D ...
//
// where D is the component's LangDelim (TAB by default). Fields are split at single delimiters,
// so an empty text keeps its place; field 1 is the key, field k + 1 the text of language k. The
// format has no escape: a text must not contain the delimiter.
//
// Key comparisons: looking a key up (GetStringValue, ReplaceStringValue, GetTextFrom) ignores
// case; finding the line that AddString replaces or DeleteString deletes, and the lines removed
// for a deleted component, compare the key prefix exactly.
//
// TmlLangDispatcher keeps several language components (one per form) on one set of languages and
// switches them together.
#pragma once

#include "vcl/Component.h"
#include "vcl/Dialogs.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

// The twelve stores; the store of a member is the published string-list property named like the
// member without its "st" prefix.
VCL_ENUM(TStringsType, stCaptions, stHints, stDisplayLabels, stFonts, stMultiLines, stDlgsCaptions, stStrings,
         stOtherStrings, stLocales, stCollections, stCharSets, stListView_TreeView_Items)
inline constexpr Integer StringsTypeCount = 12;

// What applying does with an empty text: leave the property, or take the text of language 1.
VCL_ENUM(TTranslateType, ttNoChange, ttGetDefault)

// Which missing texts are taken from the other components of the dispatcher.
VCL_ENUM(TmlLangOption, loUseExtUDStrings, loUseExtCommonStrings)
VCL_SET(TmlLangOptions, TmlLangOption)

// Raised for invalid property values of the language components and the dispatcher.
VCL_EXCEPTION(ELanguageError, Exception);

// A store passed by reference: lookups recognise the component's own stores by this identity.
using pStrings = TStrings*;

// --- Store lines ---

// A set of delimiter bytes.
class TCharSet {
public:
    TCharSet(std::initializer_list<char> Chars)
    {
        for (char C : Chars)
            FBits.set(static_cast<unsigned char>(C));
    }
    bool Contains(char C) const { return FBits[static_cast<unsigned char>(C)]; }

private:
    std::bitset<256> FBits;
};

// 1-based position of the first character of field N (from 1) of S, 0 when S has no such field.
// A delimiter at the very start of S is skipped.
Integer FieldPosition(Integer N, const String& S, const TCharSet& Delims);
// Field N of S, empty when S has no such field.
String ExtractWord(Integer N, const String& S, const TCharSet& Delims);

// The key of a store line: the text before its first delimiter; empty for a line without one.
String LineKey(const String& Line, char Delim);
// The key as applying and saving name a line: the whole line when it has no delimiter.
String LineKeyOrLine(const String& Line, char Delim);
// Line Index of Store; a line that cannot be read counts as empty.
String ReadStoreLine(const TStrings* Store, Integer Index);

// Translation-file section names, one per TStringsType member in ordinal order.
extern const std::array<const char*, StringsTypeCount> IniNames;
// Clears List and adds the twelve IniNames.
void GetIniNames(TStrings* List);

// Text with each character combined by exclusive-or with the key character at the same position,
// the key repeated; Text is returned unchanged when either is empty.
String XorString(const String& Key, const String& Text);

// The character-set table: names and numbers, row by row.
inline constexpr Integer CharSetCount = 19;
extern const std::array<const char*, CharSetCount> CHARSETSTR;
extern const std::array<Integer, CharSetCount> CHARSETVALS;
// The name of the first row with that number; empty when no row has it.
String CharSetToName(Integer Value);
// The number of the first row whose name equals Name exactly; false when no row has it.
bool NameToCharSet(const String& Name, Integer& Value);

// The default dialog captions: rows 0..14 the message dialogs, 15..78 the common dialogs. The key
// of a dialog-caption line is the caption without its first '&' (DialogCaptionKey).
inline constexpr Integer DialogCaptionCount = 79;
inline constexpr Integer MessageDialogCaptionCount = 15;
extern const std::array<const char*, DialogCaptionCount> DefaultDialogCaptions;
String DialogCaptionKey(const String& Caption);

// The keys of the locale store, in line order.
inline constexpr Integer LocaleCount = 11;
extern const std::array<const char*, LocaleCount> LocaleNames;

// Hashes and compares texts as their AnsiUpperCase forms would be, making those forms only for
// texts beyond ASCII: for lookups ignoring case without a copy of the key.
struct TCaselessText {
    using is_transparent = void;
    std::size_t operator()(std::string_view S) const;
    bool operator()(std::string_view A, std::string_view B) const;
};

// A translation store: a string list that keeps indexes of its line keys so that a lookup does
// not scan the lines. An index is rebuilt at the first lookup after a change of the lines that it
// cannot follow, whatever made the change (the store is a public list), by comparing the list's
// ChangeStamp. Appending a line and replacing a line without changing its key keep the indexes
// current, so that collecting, which appends and rewrites lines between lookups, stays linear.
class TmlStoreList : public TStringList {
public:
    // How the key of a line is taken: the text before the first delimiter (empty for a line
    // without one), or field 1 (a leading delimiter skipped).
    enum TKeyRule { krBeforeDelimiter, krFirstField };

    Integer AddObject(const String& S, TObject* Obj) override;
    void Put(Integer Index, const String& S) override;
    // Replaces the lines with those a load read and indexes them for lookups by field 1 (Delim)
    // right away, so that the lookups after a load find their index made.
    void ReplaceIndexedLines(const std::vector<String>& Lines, char Delim);

    // The first line whose key equals Key ignoring case; -1 when none does.
    Integer IndexOfKey(std::string_view Key, char Delim, TKeyRule Rule) const;
    // The first line of any list whose key equals Key ignoring case: through the index when the
    // list is a store list, by a scan otherwise. -1 when none; Line receives the line.
    static Integer FindKey(const TStrings* Store, const String& Key, char Delim, TKeyRule Rule, String& Line);
    // The same without a copy of the line: the line stays in the store list, or Scratch holds it;
    // nullptr when none.
    static const String* FindKeyLine(const TStrings* Store, const String& Key, char Delim, TKeyRule Rule,
                                     String& Scratch);
    // The first line of any list that begins with Key followed by Delim, compared exactly; -1 when
    // none. Indexed for a store list (by the text before the first delimiter) unless Key itself
    // holds the delimiter.
    static Integer FindExactKey(const TStrings* Store, const String& Key, char Delim);
    // Whether some line begins with Prefix, compared exactly.
    bool HasLineStartingWith(const String& Prefix) const;

private:
    // Keys compared exactly, or ignoring case.
    struct TKeyHash {
        using is_transparent = void;
        bool Exact = true;
        std::size_t operator()(std::string_view S) const;
    };
    struct TKeyEqual {
        using is_transparent = void;
        bool Exact = true;
        bool operator()(std::string_view A, std::string_view B) const;
    };
    struct TKeyIndex {
        char Delim;
        TKeyRule Rule;
        bool Exact;
        std::uint64_t Stamp;
        std::unordered_map<String, Integer, TKeyHash, TKeyEqual> FirstLine;
    };
    struct TSortedLines {
        std::uint64_t Stamp = 0;
        bool Built = false;
        std::multiset<String> Lines;
    };
    const TKeyIndex& IndexFor(char Delim, TKeyRule Rule, bool Exact) const;
    void Rebuild(TKeyIndex& Index) const;
    static String IndexKey(const TKeyIndex& Index, const String& Line);
    Integer FindIn(const TKeyIndex& Index, std::string_view Key) const;

    // One index per delimiter, key rule and case rule in use: usually two or three.
    mutable std::vector<TKeyIndex> FIndexes;
    // The lines in byte order, for prefix queries; built at the first such query.
    mutable TSortedLines FSortedLines;
};

// Replaces in Line the text of LanguageNumber (from 1): the run after the LanguageNumber-th
// delimiter up to the next one or the end. False, and Line unchanged, when Line has fewer
// delimiters.
bool ReplaceLanguageText(String& Line, char Delim, Integer LanguageNumber, const String& NewText);

// --- Published properties as collecting and applying see them ---

// Per TStringsType member the property name, or the property type name, that the member
// collects; collecting uses the first five, the stale-property check the first four.
extern const std::array<const char*, StringsTypeCount> StorePropNames;
// The properties that have stores of their own and so are not collected as other strings.
extern const std::array<const char*, 3> HookedProps;
// Whether a property names a file, folder, registry key, program, class or data column: such a
// property is never collected nor applied (the list and its reasons are in mlCompCollect.cpp).
bool IsUntranslatableProp(const String& PropName);
// The published property of that name (ignoring case, every kind but the missing-type and method
// kinds), or nullptr; answered from a per-class index.
PPropInfo FindPublishedProp(const TObject* Instance, const String& PropName);

// The published properties of one object whose type kind lies in a given set, in published order.
class TmlPropInfoList : public TObject {
    VCL_CLASS(TmlPropInfoList, TObject)
public:
    TmlPropInfoList(const TObject* AObject, TTypeKinds Filter);

    Integer Count() const { return static_cast<Integer>(FList.size()); }
    // The first property of that name, ignoring case; nullptr when none.
    PPropInfo Find(const String& AName) const;
    // The property at Index; raises the list-index error for a bad index.
    PPropInfo Get(Integer Index) const;
    // Whether a property has the same type and, ignoring case, the same name.
    bool Contains(PPropInfo Prop) const;
    void Delete(Integer Index);
    // Keeps only the properties that List contains.
    void Intersect(const TmlPropInfoList* List);

private:
    TPropList FList;
};

class TmlLangDispatcher;
class TmlTranslationFile;

// The language component. It publishes only Version; TmlLang and the other descendants publish
// the properties it declares.
class TmlCustomLang : public TComponent {
    VCL_CLASS(TmlCustomLang, TComponent)
    friend class TmlLangDispatcher;

public:
    // Raises the general exception when the owner already owns a language component.
    explicit TmlCustomLang(TComponent* AOwner);
    ~TmlCustomLang() override;
    // Leaves the owner while still whole, so that the siblings' removal notices recognise it.

    // Completes the dialog-caption store and honours loUseExtCommonStrings; applies nothing.
    void Loaded() override;
    // Appends the common-dialog captions to a dialog-caption store holding only the message ones.
    void FillNewDialogs();

    // --- The stores ---
    TStrings* Captions() const { return FCaptions.get(); }
    TStrings* Hints() const { return FHints.get(); }
    TStrings* DisplayLabels() const { return FDisplayLabels.get(); }
    TStrings* Strings() const { return FStrings.get(); }
    TStrings* Fonts() const { return FFonts.get(); }
    TStrings* MultiLines() const { return FMultiLines.get(); }
    TStrings* DlgsCaptions() const { return FDlgsCaptions.get(); }
    TStrings* OtherStrings() const { return FOtherStrings.get(); }
    TStrings* Locales() const { return FLocales.get(); }
    TStrings* CharSets() const { return FCharSets.get(); }
    TStrings* Collections() const { return FCollections.get(); }
    TStrings* DoNotTranslate() const { return FDoNotTranslate.get(); }
    TStrings* LangNames() const { return FLangNames.get(); }

    // Take over the lines and apply that store alone (SetDlgsCaptions only takes them over).
    void SetCaptions(TStrings* Value);
    void SetHints(TStrings* Value);
    void SetLabels(TStrings* Value);
    void SetFonts(TStrings* Value);
    void SetMultiLines(TStrings* Value);
    void SetDlgsCaptions(TStrings* Value);
    void SetStrings(TStrings* Value);
    void SetOthers(TStrings* Value);
    void SetSystem(TStrings* Value);
    void SetCollections(TStrings* Value);
    void SetCharSets(TStrings* Value);
    // Takes over the names and removes the lines of every listed component (at design time).
    void SetDoNotList(TStrings* Value);
    // Takes over the names upper-cased; Language becomes the name of the active language.
    void SetLangNames(TStrings* Value);

    // --- Languages ---
    Integer ActiveLanguage() const { return FActiveLanguage; }
    void SetActLang(Integer Value);
    Integer NumOfLanguages() const { return FNumOfLanguages; }
    void SetNumLang(Integer Value);
    const String& Language() const { return FLanguage; }
    void SetLanguage(const String& Value);

    // --- Settings ---
    bool ChangeLocales() const { return FChangeLocales; }
    void SetChangeLocales(bool Value) { FChangeLocales = Value; }
    TmlLangDispatcher* LangDispatcher() const { return FLangDispatcher; }
    void SetLangDispatcher(TmlLangDispatcher* Value);
    Byte LangDelim() const { return FLangDelim; }
    void SetLangDelim(Byte Value);
    // Turns OldDelim into NewDelim in every line of every published store, unless loading.
    void ChangeLangDelim(char OldDelim, char NewDelim);
    const String& Version() const { return FVersion; }
    void SetVersion(const String& Value);
    TTranslateType TranslateType() const { return FTranslateType; }
    void SetTranslateType(TTranslateType Value) { FTranslateType = Value; }
    TmlLangOptions Options() const { return FOptions; }
    void SetOptions(TmlLangOptions Value);

    // Fired at the end of every application of a language.
    TNotifyEvent OnChangeLanguage;

    // --- Store lines ---
    // The text of LanguageNumber (0 gives field 1) in the first line whose key equals Key,
    // ignoring case; empty when there is none.
    String GetStringValue(pStrings Store, const String& Key, Integer LanguageNumber) const;
    // Replaces the text of LanguageNumber (from 1) in the first line whose key equals Key, ignoring
    // case; a missing key or a line with fewer delimiters changes nothing.
    virtual void ReplaceStringValue(pStrings Store, const String& NewText, const String& Key, Integer LanguageNumber);
    // Replaces or appends the free-string line of Ident; false (Strings unchanged) when refused.
    bool AddString(const String& Ident, const std::vector<String>& Texts);
    // Deletes the free-string line of Ident; false when there is none.
    bool DeleteString(const String& Ident);
    // The published store of a member; nullptr when the class does not publish it.
    virtual TStrings* GetPropListByType(TStringsType Type);

    // --- Component removal and the do-not-translate list ---
    // At design time, deletes from Store the lines of a removed component.
    virtual void MakeNotification(pStrings Store, TComponent* AComponent, TOperation Operation, TStringsType Type);
    // At design time, deletes the lines of every existing component listed in DoNotTranslate.
    void ReBuildDoNotList();

    // --- Collecting and applying ---
    // Collects the owner's current texts into the stores under the active language.
    virtual void BuildList();
    // Applies the active language (the store FChangedStore names, or all) and fires OnChangeLanguage.
    virtual void ChangeLanguage();
    // Moves the lines of Store whose component has vanished aside (FRemovedLines); for the font
    // store also the character-set lines of the same keys (FRemovedCharSets).
    void DelOldNames(pStrings Store, TStringsType Type);
    // Deletes the lines of properties that their component no longer publishes.
    void CheckRmdProps();
    // Whether a component of the owner is collected and applied: not a language component, not a
    // dispatcher (its language would be written back during a switch), not on DoNotTranslate.
    bool IsCandidate(const TComponent* AComponent) const;

    // --- Text lookup (the active language) ---
    // Default asks for the language-1 text where the active language's text is empty. With the
    // options, a key missing from the own Strings or DlgsCaptions store, and every line of the
    // own Locales store, come from the first other follower of the dispatcher whose store of
    // that kind is not empty.
    String GetTextFrom(pStrings Store, const String& Key, bool Default) const;
    String GetTextFromByIndex(pStrings Store, Integer Index, bool Default) const;
    // Free strings by identifier: without and with the language-1 default, and by number.
    String GetText(const String& Ident) const;
    String GetTextOrDefault(const String& Ident) const;
    String GetTextbyInt(Integer Ident) const;

    // --- Translation files ---
    virtual Integer LoadFromFile(TStringsType Type, const String& FileName, bool Clear);
    virtual Integer SaveToFile(TStringsType Type, const String& FileName, char FileDelim);
    virtual void LoadAllFromFile(const String& FileName, bool Clear);
    virtual void SaveAllToFile(const String& FileName, char FileDelim);
    virtual Integer LoadStringsFromFile(const String& FileName, bool Clear);
    virtual Integer SaveStringsToFile(const String& FileName, char FileDelim);
    virtual bool MergeFromFile(TStringsType Type, const String& FileName);
    virtual bool MergeAllFromFile(const String& FileName);
    virtual void LoadAllFromFileDNC(const String& FileName, bool Clear);
    virtual bool MergeAllFromFileDNC(const String& FileName);
    // Whether the translation file holds an entry of this component's owner (keyed with the
    // owner's name or class name and ".") in any store's section: a load of a file without one
    // would only empty the stores. False for a file that is not there.
    bool FileHoldsOwnEntries(const String& FileName) const;

    // --- Message and input boxes (mlCompMessages.cpp) ---
    // The framework's boxes, with the window title and the button captions looked up in
    // DlgsCaptions for the active language (language 1 where that text is empty).
    TMessageForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
    Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx);
    Integer MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx, Integer X,
                          Integer Y);
    Integer MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                              Integer X, Integer Y, const String& HelpFileName);
    void ShowMessage(const String& Msg);
    void ShowMessageFmt(const String& Fmt, std::initializer_list<TVarRec> Args);
    void ShowMessagePos(const String& Msg, Integer X, Integer Y);
    bool InputQuery(const String& ACaption, const String& APrompt, String& Value);
    String InputBox(const String& ACaption, const String& APrompt, const String& ADefault);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    using TStoreListPtr = std::unique_ptr<TmlStoreList, TFreeDeleter>;

    // The member whose store setter is applying, -1 (all stores) at every other time.
    Integer FChangedStore = -1;
    TStoreListPtr FCaptions, FHints, FDisplayLabels, FStrings, FFonts, FMultiLines, FDlgsCaptions, FOtherStrings,
        FLocales, FCharSets, FCollections;
    Integer FActiveLanguage = 1;
    Integer FNumOfLanguages = 1;
    bool FChangeLocales = false;
    // Set while several stores are loaded or merged at once.
    bool FBulkLoad = false;
    // Lines moved aside for vanished components while collecting; usually absent.
    std::unique_ptr<TStringList, TFreeDeleter> FRemovedLines;
    // The character-set lines of the font lines moved aside, kept with them so that a renamed
    // component keeps its character sets; lives as long as FRemovedLines.
    std::unique_ptr<TStringList, TFreeDeleter> FRemovedCharSets;
    // The run-time library's locale settings when the component was made, in LocaleNames order.
    std::array<String, LocaleCount> FDefaultLocales;
    TmlLangDispatcher* FLangDispatcher = nullptr;
    Byte FLangDelim = 9;
    std::unique_ptr<TStringList, TFreeDeleter> FDoNotTranslate;
    String FVersion;
    String FLanguage;
    std::unique_ptr<TStringList, TFreeDeleter> FLangNames;
    TTranslateType FTranslateType = ttNoChange;
    TmlLangOptions FOptions;

private:
    static TComponent* CheckOwner(TComponent* AOwner);
    void FillDefaultDialogs(Integer FromRow);
    void FillDefaultLocales();
    void AssignStore(TmlStoreList* Store, TStrings* Value, TStringsType Type);
    void RemoveComponentLines(TComponent* AComponent, TOperation Operation);
    static void FitLangNames(TStrings* Names, Integer Count);
    static void UpperCaseNames(TStrings* Names);
    void ClearCommonStores();
    char Delim() const { return static_cast<char>(FLangDelim); }

    // Lookup steps on one store, with this component's delimiter and active language.
    String TextOfLine(const String& Line, bool Default) const;
    bool FindTextByKey(pStrings Store, const String& Key, bool Default, String& Text) const;
    String TextByIndex(pStrings Store, Integer Index, bool Default) const;
    // The first other follower of the dispatcher whose store of that kind is not empty.
    const TmlCustomLang* OtherWithStore(TStrings* (TmlCustomLang::*StoreOf)() const) const;

    // Collecting steps (mlCompCollect.cpp).
    bool OwnerIsForm() const;
    // Whether Key names the owner itself: its class name or its name, ignoring case. Such a line
    // is the owner's own and never one of a vanished component.
    bool IsOwnerKey(const String& Key) const;
    // Whether line 0 of Store is the owner form's own line: the owner is a form and the line's
    // key names none of its components (a line keyed by the form's former class name still is).
    bool HasFormLine(const TStrings* Store) const;
    bool IsListedNotToTranslate(const String& Name) const;
    void AddOwnerLines();
    bool PlaceOwnerLine(TStrings* Store, const String& Line);
    void CollectStoreLines(pStrings Store, TStringsType Type);
    void CollectHookedStrings(pStrings Store, TStringsType Type);
    void CollectStringLists(pStrings Store);
    void CollectFonts(pStrings Store);
    void CollectOtherStrings(pStrings Store);
    void CollectCollections(pStrings Store);
    String RebuiltCharSetLine(const String& Name, const String& ReusedFontLine, const String& CurrentCharSet) const;
    // Records Value under Key's line, or adds a line for Key; Added tells which, ReusedLine the
    // line of FRemovedLines whose translations the new line took (-1: none).
    struct TCollected {
        bool Added = false;
        Integer ReusedLine = -1;
    };
    TCollected CollectValue(pStrings Store, const String& Key, const String& Value);
    // Index of the first line of FRemovedLines whose text (active language, else language 1)
    // equals Text; -1 when none. Answered from FRemovedByText, which IndexRemovedLines fills.
    Integer FindRemovedLine(const String& Text) const;
    void IndexRemovedLines();
    void ClearRemovedLines();
    void RemoveStalePropLines(pStrings Store, TStringsType Type);
    std::unordered_map<String, Integer> FRemovedByText;
    // A store as collecting left it: no line of a vanished component (Vanished) or of a property
    // that its component does not publish (Stale). While the owner's components and the store's
    // lines stay as they were then (by their stamps), looking again would find nothing, so a
    // switch does not look twice. Collections are always looked at for vanished items.
    struct TCleanStore {
        const TComponent* Owner = nullptr;
        std::uint64_t Components = 0;
        std::uint64_t Lines = 0;
        bool Vanished = false;
        bool Stale = false;
    };
    std::array<TCleanStore, StringsTypeCount> FCleanStores{};
    // The store of a member that every language component has; nullptr for the others.
    TStrings* OwnStore(TStringsType Type) const;
    // The record of Store while it is current; nullptr otherwise or for a list not a store.
    const TCleanStore* CleanStore(const TStrings* Store) const;
    void RecordCleanStores();

    // Applying steps (mlCompApply.cpp).
    void ApplyStores();
    void ApplyFormLines();
    void ApplyStoreLines(pStrings Store, TStringsType Type);
    String AppliedText(pStrings Store, Integer Index, const String& Line) const;
    void ApplyCollectionLine(pStrings Store, Integer Index, const String& Line);
    void ApplyComponentLine(pStrings Store, TStringsType Type, Integer Index, const String& Line);
    void ApplyFont(TComponent* Target, const String& Key, const String& FontName);

    // Translation-file steps (mlCompFiles.cpp).
    void LoadAll(const String& FileName, bool Clear, bool Apply);
    bool MergeAll(const String& FileName, bool Apply);
    // The file SaveAllToFile holds for its saves into FileName, else a file read now into Own.
    TmlTranslationFile& FileToSave(const String& FileName, std::unique_ptr<TmlTranslationFile>& Own);
    // The file SaveAllToFile holds, or the one an all-stores load or merge read, while it is still
    // what the file holds; else a file read now into Own.
    const TmlTranslationFile& FileToLoad(const String& FileName, std::unique_ptr<TmlTranslationFile>& Own);
    // DelOldNames after a load or merge, dropping what it moves aside: only collecting reuses it.
    void DropOldNames(pStrings Store, TStringsType Type);
    // Set by SaveAllToFile for its duration; a save into it is written by SaveAllToFile.
    TmlTranslationFile* FSavingFile = nullptr;
    bool FSavingFileChanged = false;
    // Set by an all-stores load or merge while it loads the stores, for reading only.
    const TmlTranslationFile* FLoadingFile = nullptr;
};

// The ready-to-use language component: publishes the stores and settings.
class TmlLang : public TmlCustomLang {
    VCL_CLASS(TmlLang, TmlCustomLang)
public:
    explicit TmlLang(TComponent* AOwner) : TmlCustomLang(AOwner) {}

    // Publishes what TmlLang publishes, in its order: for the language components that publish
    // all of it before their own settings.
    static void PublishLangProperties(TClassInfo& c);
};

// Keeps its followers (language components, usually one per form) on one set of languages: the
// same number, names and active language.
class TmlLangDispatcher : public TComponent {
    VCL_CLASS(TmlLangDispatcher, TComponent)
public:
    explicit TmlLangDispatcher(TComponent* AOwner);
    ~TmlLangDispatcher() override;

    // Attaches a follower (last) and brings it onto the dispatcher's languages; called by the
    // follower's LangDispatcher setter.
    void AddReference(TmlCustomLang* Lang);
    // Detaches a follower if attached; it then follows no dispatcher.
    void RemovePossibleReference(TmlCustomLang* Lang);
    // The followers in the order in which they were attached.
    const std::vector<TmlCustomLang*>& References() const { return FReferences; }

    Integer ActiveLanguage() const { return FActiveLanguage; }
    void SetActiveLanguage(Integer Value);
    Integer NumOfLanguages() const { return FNumOfLanguages; }
    void SetNumOfLanguages(Integer Value);
    TStrings* LangNames() const { return FLangNames.get(); }
    void SetLangNames(TStrings* Value);
    const String& Language() const { return FLanguage; }
    void SetLanguage(const String& Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Calls Action for each follower attached now that is still attached when its turn comes, so
    // that a handler which detaches or destroys followers during a switch does no harm.
    template <class F> void ForEachFollower(F&& Action);
    bool IsFollower(const TComponent* AComponent) const;
    void TakeLanguageFromNames();

    std::vector<TmlCustomLang*> FReferences;
    Integer FActiveLanguage = 1;
    Integer FNumOfLanguages = 1;
    String FLanguage;
    std::unique_ptr<TStringList, TFreeDeleter> FLangNames;
};

// The unit's visual components.
#include "engine/mlCompLabel.h"
#include "engine/mlCompFormStorage.h"
