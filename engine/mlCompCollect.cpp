// Collecting texts: BuildList brings the stores up to date with the owner's components. It adds
// lines for components and properties that have none, records values that changed under the
// active language, lets a renamed component keep its translations, moves the lines of vanished
// components aside (DelOldNames) and deletes the lines of properties that vanished
// (CheckRmdProps). Also here: the tables of the properties that collecting and applying handle,
// and the per-class index of published properties that both use.
//
// Lines are found through the stores' key indexes, never by a scan per component, so collecting
// a form takes time linear in its components and lines.
#include "engine/mlComp.h"

#include "vcl/Forms.h"

#include <unordered_set>

const std::array<const char*, StringsTypeCount> StorePropNames = {
    "Caption", "Hint",  "DisplayLabel", "Font",        "TStrings", "Dialog",
    "Strings", "Other", "Locales",      "Collections", "CharSets", "ListView_TreeView_Items",
};

const std::array<const char*, 3> HookedProps = {"Caption", "Hint", "DisplayLabel"};

namespace {

// Properties that name a file, a folder, a registry key, a program or a class. A translation file
// is outside input (end users edit it at run time), so it must never redirect where a program
// reads or writes, what it starts or what it creates: these properties are neither collected nor
// applied, whatever a store holds for them. Display texts (Title, Filter, Caption, Hint, Text ...)
// stay translatable. Name is here because renaming a component would break every reference to it,
// FieldName because it binds a field to its column.
const char* const UntranslatableProps[] = {
    "Name",        // the component's identifier
    "FileName",    // files of dialogs and components
    "InitialDir",  // folders of the file dialogs
    "DefaultExt",  // the extension the file dialogs add
    "HelpFile",    // the help file of the application and its forms
    "SubKey",      // the registry key of the form-placement storage
    "StorageFile", // the file of the run-time editor
    "LTFFile",     // the translation file of the outside editor
    "LTFEditor",   // the program identifier of the outside editor
    "FieldName",   // the dataset column a field reads and writes
};

// What collecting and applying need of one class's published properties; built once per class.
struct TClassProps {
    // Every published property but the missing-type and method kinds, by upper-cased name.
    std::unordered_map<String, PPropInfo> ByUpperName;
    // The properties named exactly "Caption", "Hint", "DisplayLabel", "Font".
    std::array<PPropInfo, 4> Hooked{};
    // Class-typed properties declared as TStrings (multi-line values), in published order.
    std::vector<PPropInfo> StringLists;
    // Class-typed properties (collections among them), in published order.
    std::vector<PPropInfo> Objects;
    // String properties, in published order.
    std::vector<PPropInfo> Strings;
    // String properties without the hooked ones (other strings).
    std::vector<PPropInfo> OtherStrings;
};

bool IsHooked(const String& Name)
{
    for (const char* Hooked : HookedProps)
        if (AnsiSameText(Name, Hooked))
            return true;
    return false;
}

std::unique_ptr<TClassProps> MakeClassProps(TClass AClass)
{
    auto Props = std::make_unique<TClassProps>();
    for (PPropInfo Prop : GetPropList(AClass, tkProperties)) {
        Props->ByUpperName.emplace(UpperCase(Prop->Name), Prop);
        for (std::size_t I = 0; I < Props->Hooked.size(); ++I)
            if (Prop->Name == StorePropNames[I])
                Props->Hooked[I] = Prop;
        if (IsUntranslatableProp(Prop->Name))
            continue;
        if (Prop->Kind() == tkClass) {
            Props->Objects.push_back(Prop);
            if (AnsiSameText(Prop->PropType->Name, StorePropNames[stMultiLines]))
                Props->StringLists.push_back(Prop);
        } else if (tkStrings.Contains(Prop->Kind())) {
            Props->Strings.push_back(Prop);
            if (!IsHooked(Prop->Name))
                Props->OtherStrings.push_back(Prop);
        }
    }
    return Props;
}

// Class information never changes once a class exists, so the index lives as long as the program.
const TClassProps& PropsOf(TClass AClass)
{
    static std::unordered_map<TClass, std::unique_ptr<TClassProps>> Cache;
    auto It = Cache.find(AClass);
    if (It == Cache.end())
        It = Cache.emplace(AClass, MakeClassProps(AClass)).first;
    return *It->second;
}

// Errors while reading a value are ignored: the property is then not collected.
bool ReadString(const TObject* Instance, PPropInfo Prop, String& Value)
{
    try {
        Value = GetStrProp(Instance, Prop);
        return true;
    } catch (...) {
        return false;
    }
}

TObject* ReadObject(const TObject* Instance, PPropInfo Prop)
{
    try {
        return GetObjectProp(Instance, Prop);
    } catch (...) {
        return nullptr;
    }
}

// Whether the class of Instance or one of its ancestors is named ClassName.
bool InheritsFromClassNamed(const TObject* Instance, const char* ClassName)
{
    for (TClass C = Instance->ClassType(); C; C = C->Parent())
        if (C->Name() == ClassName)
            return true;
    return false;
}

// The text before the first C, or all of Text when it holds none.
String BeforeFirst(const String& Text, char C)
{
    return Text.substr(0, Text.find(C));
}

bool HoldsDelim(const String& Text, char Delim)
{
    return Text.find(Delim) != String::npos;
}

} // namespace

bool IsUntranslatableProp(const String& PropName)
{
    for (const char* Name : UntranslatableProps)
        if (SameText(PropName, Name))
            return true;
    return false;
}

PPropInfo FindPublishedProp(const TObject* Instance, const String& PropName)
{
    if (!Instance)
        return nullptr;
    const TClassProps& Props = PropsOf(Instance->ClassType());
    auto It = Props.ByUpperName.find(UpperCase(PropName));
    return It == Props.ByUpperName.end() ? nullptr : It->second;
}

// --- Candidates ---

bool TmlCustomLang::OwnerIsForm() const
{
    return Owner() && Owner()->Is<TCustomForm>();
}

bool TmlCustomLang::IsOwnerKey(const String& Key) const
{
    return Owner() && !Key.empty() && (AnsiSameText(Key, Owner()->ClassName()) || AnsiSameText(Key, Owner()->Name()));
}

bool TmlCustomLang::HasFormLine(const TStrings* Store) const
{
    if (!OwnerIsForm() || Store->Count() == 0)
        return false;
    const String Key = LineKeyOrLine(ReadStoreLine(Store, 0), Delim());
    return IsOwnerKey(Key) || !Owner()->FindComponent(Key);
}

bool TmlCustomLang::IsListedNotToTranslate(const String& Name) const
{
    return FDoNotTranslate->Count() > 0 && FDoNotTranslate->IndexOf(AnsiUpperCase(Name)) >= 0;
}

bool TmlCustomLang::IsCandidate(const TComponent* AComponent) const
{
    return AComponent && !AComponent->Is<TmlCustomLang>() && !AComponent->Is<TmlLangDispatcher>() &&
           !IsListedNotToTranslate(AComponent->Name());
}

// --- BuildList ---

void TmlCustomLang::BuildList()
{
    if (!Owner())
        return;
    try {
        AddOwnerLines();
        FRemovedLines.reset(new TStringList);
        FRemovedCharSets.reset(new TStringList);
        const std::pair<TStrings*, TStringsType> Collected[] = {
            {FCaptions.get(), stCaptions},           {FHints.get(), stHints},
            {FDisplayLabels.get(), stDisplayLabels}, {FFonts.get(), stFonts},
            {FMultiLines.get(), stMultiLines},       {FOtherStrings.get(), stOtherStrings},
            {FCollections.get(), stCollections},
        };
        // A line moved aside can only be reused within its own store.
        for (const auto& [Store, Type] : Collected) {
            DelOldNames(Store, Type);
            CollectStoreLines(Store, Type);
            ClearRemovedLines();
        }
        CheckRmdProps();
        RecordCleanStores();
    } catch (...) {
        // Collecting ends silently: the stores keep what was done up to the error.
    }
    FRemovedLines.reset();
    FRemovedCharSets.reset();
    FRemovedByText.clear();
}

TStrings* TmlCustomLang::OwnStore(TStringsType Type) const
{
    switch (Type) {
    case stCaptions: return FCaptions.get();
    case stHints: return FHints.get();
    case stDisplayLabels: return FDisplayLabels.get();
    case stFonts: return FFonts.get();
    case stMultiLines: return FMultiLines.get();
    case stDlgsCaptions: return FDlgsCaptions.get();
    case stStrings: return FStrings.get();
    case stOtherStrings: return FOtherStrings.get();
    case stLocales: return FLocales.get();
    case stCollections: return FCollections.get();
    case stCharSets: return FCharSets.get();
    default: return nullptr;
    }
}

const TmlCustomLang::TCleanStore* TmlCustomLang::CleanStore(const TStrings* Store) const
{
    if (!Owner())
        return nullptr;
    for (Integer T = 0; T < StringsTypeCount; ++T) {
        if (OwnStore(static_cast<TStringsType>(T)) != Store)
            continue;
        const TCleanStore& Clean = FCleanStores[static_cast<std::size_t>(T)];
        const bool Current = Clean.Owner == Owner() && Clean.Components == Owner()->ComponentsStamp() &&
                             Clean.Lines == Store->ChangeStamp();
        return Current ? &Clean : nullptr;
    }
    return nullptr;
}

// The stores collecting cleaned: each collected store is clean of both kinds; the character-set
// store, which collecting cleans of stale lines only, of that kind.
void TmlCustomLang::RecordCleanStores()
{
    FCleanStores = {};
    for (TStringsType Type : {stCaptions, stHints, stDisplayLabels, stFonts, stMultiLines, stOtherStrings,
                              stCollections, stCharSets})
        FCleanStores[static_cast<std::size_t>(Type)] = {Owner(), Owner()->ComponentsStamp(),
                                                        OwnStore(Type)->ChangeStamp(), Type != stCharSets, true};
}

void TmlCustomLang::ClearRemovedLines()
{
    FRemovedLines->Clear();
    FRemovedCharSets->Clear();
    FRemovedByText.clear();
}

namespace {

} // namespace

// Puts the owner's line first in Store unless line 0 already names the form (by its class name
// or its name anywhere in the line) and is not a component's line; an owner line that is there
// is never updated. True when the line was put in.
bool TmlCustomLang::PlaceOwnerLine(TStrings* Store, const String& Line)
{
    if (Store->Count() == 0) {
        Store->Add(Line);
        return true;
    }
    const String First = Store->Strings(0);
    const String& ClassName = Owner()->ClassName();
    const String& FormName = Owner()->Name();
    const bool NamesForm =
        First.find(ClassName) != String::npos || (!FormName.empty() && First.find(FormName) != String::npos);
    if (NamesForm && HasFormLine(Store))
        return false;
    Store->Insert(0, Line);
    return true;
}

// The owner form's own lines, keyed by its class name, stay line 0 of the caption, hint, font and
// character-set stores: applying takes line 0 as the form's.
void TmlCustomLang::AddOwnerLines()
{
    auto* Form = dynamic_cast<TCustomForm*>(Owner());
    if (!Form)
        return;
    const char D = Delim();
    const String ClassName = Form->ClassName();
    const String MoreLanguages(static_cast<std::size_t>(FNumOfLanguages - 1), D);
    // A value holding the delimiter would split the line; the line still goes in, with an empty
    // text, so that line 0 stays the form's.
    auto Text = [D](const String& Value) { return HoldsDelim(Value, D) ? String() : Value; };

    PlaceOwnerLine(FCaptions.get(), ClassName + D + Text(Form->Caption()) + D + MoreLanguages);
    PlaceOwnerLine(FHints.get(), ClassName + D + Text(Form->Hint()) + D);
    const bool FontLinePlaced =
        PlaceOwnerLine(FFonts.get(), ClassName + D + Text(Form->Font()->Name()) + D + MoreLanguages);
    if (FontLinePlaced) {
        const String CharSetLine = ClassName + D + CharSetToName(Form->Font()->Charset()) + D + MoreLanguages;
        if (FCharSets->Count() == 0)
            FCharSets->Add(CharSetLine);
        else
            FCharSets->Insert(0, CharSetLine);
    }
}

// --- DelOldNames ---

void TmlCustomLang::DelOldNames(pStrings Store, TStringsType Type)
{
    if (!Store || Type == stDlgsCaptions || Type == stStrings || Type == stLocales)
        return;
    if (!FRemovedLines)
        FRemovedLines.reset(new TStringList);
    if (!FRemovedCharSets)
        FRemovedCharSets.reset(new TStringList);
    // Without an owner no component can be found: nothing is taken for vanished.
    TComponent* const Root = Owner();
    if (!Root)
        return;
    // Collection lines vanish with their items too, which the components' stamp does not follow.
    if (const TCleanStore* Clean = CleanStore(Store); Clean && Clean->Vanished && Type != stCollections)
        return;
    const char D = Delim();

    auto Vanished = [&](const String& Line) {
        const String Key = LineKey(Line, D);
        switch (Type) {
        case stCollections: {
            TComponent* Comp = Root->FindComponent(BeforeFirst(Key, '.'));
            if (!Comp)
                return true;
            const std::size_t Dot = Key.find('.');
            if (Dot == String::npos)
                return false;
            const String Part = BeforeFirst(Key.substr(Dot + 1), '.');
            const std::size_t Bracket = Part.find('[');
            Integer Index = 0;
            // A hand-edited index that is no number leaves the line where it is.
            if (Bracket == String::npos || Part.back() != ']' ||
                !TryStrToInt(Part.substr(Bracket + 1, Part.size() - Bracket - 2), Index))
                return false;
            PPropInfo Prop = FindPublishedProp(Comp, Part.substr(0, Bracket));
            if (!Prop || Prop->Name != Part.substr(0, Bracket) || Prop->Kind() != tkClass)
                return false;
            auto* Collection = dynamic_cast<TCollection*>(ReadObject(Comp, Prop));
            return Collection && Index >= Collection->Count();
        }
        case stMultiLines:
        case stOtherStrings:
        case stListView_TreeView_Items: {
            const String Part = BeforeFirst(Key, '.');
            return Part != Root->ClassName() && !Root->FindComponent(Part);
        }
        default:
            return !Root->FindComponent(Key) && !IsOwnerKey(Key);
        }
    };

    const bool FirstIsOwnerLine =
        (Type == stCaptions || Type == stHints || Type == stFonts || Type == stCharSets) && OwnerIsForm();
    std::unordered_set<String> VanishedFonts;
    for (Integer I = FirstIsOwnerLine ? 1 : 0; I < Store->Count();) {
        const String Line = Store->Strings(I);
        if (!Vanished(Line)) {
            ++I;
            continue;
        }
        FRemovedLines->Add(Line);
        Store->Delete(I);
        if (Type == stFonts)
            VanishedFonts.insert(LineKey(Line, D));
    }
    if (VanishedFonts.empty())
        return;
    // The character-set line of each vanished font goes aside with it, found by its key (the
    // stores need not run parallel), so that a renamed component keeps its character sets.
    for (Integer I = OwnerIsForm() ? 1 : 0; I < FCharSets->Count() && !VanishedFonts.empty();) {
        const String Line = FCharSets->Strings(I);
        auto It = VanishedFonts.find(LineKey(Line, D));
        if (It == VanishedFonts.end()) {
            ++I;
            continue;
        }
        VanishedFonts.erase(It);
        FRemovedCharSets->Add(Line);
        FCharSets->Delete(I);
    }
}

// --- CollectStoreLines ---

void TmlCustomLang::IndexRemovedLines()
{
    FRemovedByText.clear();
    for (Integer I = 0; I < FRemovedLines->Count(); ++I)
        FRemovedByText.emplace(TextOfLine(FRemovedLines->Strings(I), true), I);
}

Integer TmlCustomLang::FindRemovedLine(const String& Text) const
{
    auto It = FRemovedByText.find(Text);
    return It == FRemovedByText.end() ? -1 : It->second;
}

TmlCustomLang::TCollected TmlCustomLang::CollectValue(pStrings Store, const String& Key, const String& Value)
{
    const char D = Delim();
    // The line format has no escape: a delimiter in a value or key would shift every later text.
    if (HoldsDelim(Value, D) || HoldsDelim(Key, D))
        return {};
    const Integer Existing = TmlStoreList::FindExactKey(Store, Key, D);
    if (Existing >= 0) {
        // Recording: an empty text of a language other than language 1 is never filled with the
        // current value, which is the text of language 1 there.
        String Line = Store->Strings(Existing);
        const String Stored = ExtractWord(FActiveLanguage + 1, Line, {D});
        if (Stored != Value && (!Stored.empty() || FActiveLanguage == 1) &&
            ReplaceLanguageText(Line, D, FActiveLanguage, Value))
            Store->Put(Existing, Line);
        return {};
    }
    // A vanished component's line with this value carries all its translations to the new key.
    const Integer Reused = FindRemovedLine(Value);
    if (Reused >= 0) {
        const String Removed = FRemovedLines->Strings(Reused);
        const std::size_t FirstDelim = Removed.find(D);
        Store->Add(Key + D + (FirstDelim == String::npos ? String() : Removed.substr(FirstDelim + 1)));
    } else {
        Store->Add(Key + D + Value + String(static_cast<std::size_t>(FNumOfLanguages), D));
    }
    return {true, Reused};
}

void TmlCustomLang::CollectStoreLines(pStrings Store, TStringsType Type)
{
    IndexRemovedLines();
    switch (Type) {
    case stCollections:
        CollectCollections(Store);
        break;
    case stOtherStrings:
        CollectOtherStrings(Store);
        break;
    case stFonts:
        CollectFonts(Store);
        break;
    case stMultiLines:
        CollectStringLists(Store);
        break;
    default:
        CollectHookedStrings(Store, Type);
        break;
    }
}

void TmlCustomLang::CollectHookedStrings(pStrings Store, TStringsType Type)
{
    for (Integer I = 0; I < Owner()->ComponentCount(); ++I) {
        TComponent* Comp = Owner()->Components(I);
        if (Comp->Name().empty() || !IsCandidate(Comp))
            continue;
        PPropInfo Prop = PropsOf(Comp->ClassType()).Hooked[Type];
        String Value;
        if (!Prop || !ReadString(Comp, Prop, Value))
            continue;
        // Menu separators have nothing to translate.
        if (Type == stCaptions && Value == "-" && InheritsFromClassNamed(Comp, "TMenuItem"))
            continue;
        CollectValue(Store, Comp->Name(), Value);
    }
}

void TmlCustomLang::CollectStringLists(pStrings Store)
{
    for (Integer I = 0; I < Owner()->ComponentCount(); ++I) {
        TComponent* Comp = Owner()->Components(I);
        if (Comp->Name().empty() || !IsCandidate(Comp) || InheritsFromClassNamed(Comp, "TFormStorage"))
            continue;
        for (PPropInfo Prop : PropsOf(Comp->ClassType()).StringLists)
            if (auto* Lines = dynamic_cast<TStrings*>(ReadObject(Comp, Prop)))
                CollectValue(Store, Comp->Name() + '.' + Prop->Name, Lines->CommaText());
    }
}

// A new font line brings its character-set line; an existing one records the font's name only,
// so a changed character set of an existing component is not collected.
void TmlCustomLang::CollectFonts(pStrings Store)
{
    const char D = Delim();
    for (Integer I = 0; I < Owner()->ComponentCount(); ++I) {
        TComponent* Comp = Owner()->Components(I);
        if (Comp->Name().empty() || !IsCandidate(Comp))
            continue;
        PPropInfo Prop = PropsOf(Comp->ClassType()).Hooked[stFonts];
        auto* Font = Prop ? dynamic_cast<TFont*>(ReadObject(Comp, Prop)) : nullptr;
        if (!Font)
            continue;
        const TCollected Collected = CollectValue(Store, Comp->Name(), Font->Name());
        if (!Collected.Added || TmlStoreList::FindExactKey(FCharSets.get(), Comp->Name(), D) >= 0)
            continue;
        // An unknown character-set number gets an empty text, which applying leaves alone.
        const String CurrentCharSet = CharSetToName(Font->Charset());
        if (Collected.ReusedLine >= 0)
            FCharSets->Add(
                RebuiltCharSetLine(Comp->Name(), FRemovedLines->Strings(Collected.ReusedLine), CurrentCharSet));
        else
            FCharSets->Add(Comp->Name() + D + CurrentCharSet + D);
    }
}

// The character-set line of a renamed component: every language's text of the line set aside
// with the reused font line. Without such a line the current character set is language 1's.
String TmlCustomLang::RebuiltCharSetLine(const String& Name, const String& ReusedFontLine,
                                         const String& CurrentCharSet) const
{
    const char D = Delim();
    const String RemovedKey = LineKey(ReusedFontLine, D);
    for (Integer I = 0; I < FRemovedCharSets->Count(); ++I) {
        const String Line = FRemovedCharSets->Strings(I);
        if (LineKey(Line, D) != RemovedKey)
            continue;
        String Rebuilt = Name + D;
        for (Integer Language = 1; Language <= FNumOfLanguages; ++Language)
            Rebuilt += ExtractWord(Language + 1, Line, {D}) + D;
        return Rebuilt;
    }
    return Name + D + CurrentCharSet + D;
}

void TmlCustomLang::CollectOtherStrings(pStrings Store)
{
    auto CollectObject = [&](TComponent* Object, const String& Prefix) {
        if (Prefix.empty() || IsListedNotToTranslate(Prefix))
            return;
        for (PPropInfo Prop : PropsOf(Object->ClassType()).OtherStrings) {
            String Value;
            if (ReadString(Object, Prop, Value))
                CollectValue(Store, Prefix + '.' + Prop->Name, Value);
        }
    };
    // The owner's own lines are keyed by its class name.
    CollectObject(Owner(), Owner()->ClassName());
    for (Integer I = 0; I < Owner()->ComponentCount(); ++I) {
        TComponent* Comp = Owner()->Components(I);
        if (IsCandidate(Comp))
            CollectObject(Comp, Comp->Name());
    }
}

// Components without a name are passed over: their keys could never be found when applying.
void TmlCustomLang::CollectCollections(pStrings Store)
{
    for (Integer I = 0; I < Owner()->ComponentCount(); ++I) {
        TComponent* Comp = Owner()->Components(I);
        if (Comp->Name().empty() || !IsCandidate(Comp))
            continue;
        for (PPropInfo Prop : PropsOf(Comp->ClassType()).Objects) {
            auto* Collection = dynamic_cast<TCollection*>(ReadObject(Comp, Prop));
            if (!Collection)
                continue;
            for (Integer Item = 0; Item < Collection->Count(); ++Item) {
                TCollectionItem* Entry = Collection->Items(Item);
                const String Prefix = Comp->Name() + '.' + Prop->Name + '[' + IntToStr(Item) + "].";
                for (PPropInfo ItemProp : PropsOf(Entry->ClassType()).Strings) {
                    String Value;
                    if (ReadString(Entry, ItemProp, Value))
                        CollectValue(Store, Prefix + ItemProp->Name, Value);
                }
            }
        }
    }
}

// --- CheckRmdProps ---

void TmlCustomLang::CheckRmdProps()
{
    RemoveStalePropLines(FCaptions.get(), stCaptions);
    RemoveStalePropLines(FHints.get(), stHints);
    RemoveStalePropLines(FDisplayLabels.get(), stDisplayLabels);
    RemoveStalePropLines(FFonts.get(), stFonts);
    // Character-set lines are keyed like font lines and go with the Font property.
    RemoveStalePropLines(FCharSets.get(), stFonts);
    RemoveStalePropLines(FMultiLines.get(), stMultiLines);
    RemoveStalePropLines(FOtherStrings.get(), stOtherStrings);
    RemoveStalePropLines(FCollections.get(), stCollections);
}

void TmlCustomLang::RemoveStalePropLines(pStrings Store, TStringsType Type)
{
    TComponent* const Root = Owner();
    if (!Store || !Root)
        return;
    if (const TCleanStore* Clean = CleanStore(Store); Clean && Clean->Stale)
        return;
    const char D = Delim();
    for (Integer I = 0; I < Store->Count();) {
        const String Line = Store->Strings(I);
        const String Key = LineKeyOrLine(Line, D);
        String CompName = Key;
        String PropName = Type < stMultiLines ? StorePropNames[Type] : "";
        if (Type == stMultiLines || Type == stOtherStrings || Type == stCollections) {
            const std::size_t Dot = Key.find('.');
            // A key without a property part names no property to check.
            if (Dot == String::npos) {
                ++I;
                continue;
            }
            CompName = Key.substr(0, Dot);
            PropName = Key.substr(Dot + 1);
            if (Type == stCollections)
                PropName = BeforeFirst(PropName, '[');
        }
        TComponent* Object =
            CompName == Root->Name() || CompName == Root->ClassName() ? Root : Root->FindComponent(CompName);
        if (Object && !FindPublishedProp(Object, PropName)) {
            Store->Delete(I);
            continue;
        }
        ++I;
    }
}
