// The language component: construction with its default stores, loading, the setters of its
// properties, the store of a TStringsType member, component removal and the do-not-translate
// list. Store lines, text lookup, collecting, applying, the dispatcher and the translation files
// have their own source files (mlCompStore, mlCompLookup, mlCompCollect, mlCompApply,
// mlCompDispatcher, mlCompFiles).
#include "engine/mlComp.h"

#include "vcl/ClassUnits.h"

VCL_IMPLEMENT_CLASS(TmlPropInfoList);
VCL_IMPLEMENT_CLASS(TmlCustomLang);
VCL_IMPLEMENT_CLASS(TmlLang);
VCL_CLASS_UNIT(TmlLang, "mlComp");

// The unit's visual components live in source files of their own that nothing else may name:
// naming their classes here links them, and so registers them for form definitions, wherever
// the language components are linked.
static const bool VisualComponentsRegistered = (TmlLabel::StaticClass(), TmlFormStorage::StaticClass(), true);

namespace {

const char* const SOnlyOneLang = "Only one TmlCustomLang component per Form/DataModule allowed!";
const char* const SNotValidValue = " - is not a valid property value !";
const char* const SWithinRange = "Value must be within [1..NumOfLanguages] !";
const char* const SMoreThanZero = "Value must be more than ZERO !";
const char* const SLangNotInNames = "Language name shall be included in LangNames property!";
const char* const SVersion = "v4.9";

// The offending value and the rule, joined by a lone carriage return.
[[noreturn]] void RaiseInvalidValue(Integer Value, const char* Rule)
{
    throw ELanguageError(IntToStr(Value) + SNotValidValue + '\r' + Rule);
}

template <class T> std::unique_ptr<T, TFreeDeleter> NewList()
{
    return std::unique_ptr<T, TFreeDeleter>(new T);
}

// Position of Name in Names ignoring case, -1 when absent; independent of the list's own case
// setting (the editors refill the language names without the setter).
Integer IndexOfIgnoringCase(const TStrings* Names, const String& Name)
{
    for (Integer I = 0; I < Names->Count(); ++I)
        if (AnsiSameText(Names->Strings(I), Name))
            return I;
    return -1;
}

} // namespace

// Pads with "LANGUAGE N<number>" or trims from the end until Names holds Count names.
void TmlCustomLang::FitLangNames(TStrings* Names, Integer Count)
{
    while (Names->Count() < Count)
        Names->Add("LANGUAGE N" + IntToStr(Names->Count() + 1));
    while (Names->Count() > std::max<Integer>(Count, 0))
        Names->Delete(Names->Count() - 1);
}

void TmlCustomLang::UpperCaseNames(TStrings* Names)
{
    for (Integer I = 0; I < Names->Count(); ++I) {
        const String Upper = AnsiUpperCase(Names->Strings(I));
        if (Upper != Names->Strings(I))
            Names->Put(I, Upper);
    }
}

// --- TmlPropInfoList ---

void TmlPropInfoList::DeclareProperties(TClassInfo&) {}

TmlPropInfoList::TmlPropInfoList(const TObject* AObject, TTypeKinds Filter) : FList(GetPropList(AObject, Filter)) {}

PPropInfo TmlPropInfoList::Find(const String& AName) const
{
    for (PPropInfo Prop : FList)
        if (AnsiSameText(Prop->Name, AName))
            return Prop;
    return nullptr;
}

PPropInfo TmlPropInfoList::Get(Integer Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FList[Index];
}

bool TmlPropInfoList::Contains(PPropInfo Prop) const
{
    for (PPropInfo Own : FList)
        if (Own->PropType == Prop->PropType && AnsiSameText(Own->Name, Prop->Name))
            return true;
    return false;
}

void TmlPropInfoList::Delete(Integer Index)
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    FList.erase(FList.begin() + Index);
}

void TmlPropInfoList::Intersect(const TmlPropInfoList* List)
{
    for (Integer I = Count() - 1; I >= 0; --I)
        if (!List->Contains(FList[I]))
            Delete(I);
}

// --- TmlCustomLang: published properties ---

// TmlCustomLang publishes only Version; the descendants publish what they need of the rest in
// this order, which is also the order in which a form definition stores and loads them.
void TmlCustomLang::DeclareProperties(TClassInfo& c)
{
    using L = TmlCustomLang;
    c.Property("Version", &L::FVersion, &L::SetVersion);
    c.Declare("Captions", &L::Captions, &L::SetCaptions);
    c.Declare("Hints", &L::Hints, &L::SetHints);
    c.Declare("DisplayLabels", &L::DisplayLabels, &L::SetLabels);
    c.Declare("Strings", &L::Strings, &L::SetStrings);
    c.Declare("Fonts", &L::Fonts, &L::SetFonts);
    c.Declare("MultiLines", &L::MultiLines, &L::SetMultiLines);
    c.Declare("DlgsCaptions", &L::DlgsCaptions, &L::SetDlgsCaptions);
    c.Declare("OtherStrings", &L::OtherStrings, &L::SetOthers);
    c.Declare("Locales", &L::Locales, &L::SetSystem);
    c.Declare("CharSets", &L::CharSets, &L::SetCharSets);
    c.Declare("Collections", &L::Collections, &L::SetCollections);
    c.Declare("NumOfLanguages", &L::FNumOfLanguages, &L::SetNumLang).Default(1);
    c.Declare("ActiveLanguage", &L::FActiveLanguage, &L::SetActLang).Default(1);
    c.Declare("ChangeLocales", &L::FChangeLocales, &L::FChangeLocales).Default(0);
    c.Declare("LangDispatcher", &L::FLangDispatcher, &L::SetLangDispatcher);
    c.Declare("OnChangeLanguage", &L::OnChangeLanguage, &L::OnChangeLanguage);
    c.Declare("LangDelim", &L::FLangDelim, &L::SetLangDelim).Default(9);
    c.Declare("DoNotTranslate", &L::DoNotTranslate, &L::SetDoNotList);
    c.Declare("LangNames", &L::LangNames, &L::SetLangNames);
    c.Declare("Language", &L::FLanguage, &L::SetLanguage);
    c.Declare("TranslateType", &L::FTranslateType, &L::FTranslateType).Default(ttNoChange);
    c.Declare("Options", &L::FOptions, &L::SetOptions).Default(0);
}

void TmlLang::DeclareProperties(TClassInfo& c)
{
    PublishLangProperties(c);
}

void TmlLang::PublishLangProperties(TClassInfo& c)
{
    for (const char* Name : {"Captions", "Hints", "DisplayLabels", "Strings", "Fonts", "MultiLines", "DlgsCaptions",
                             "OtherStrings", "Locales", "CharSets", "Collections", "NumOfLanguages", "ActiveLanguage",
                             "ChangeLocales", "LangDispatcher", "OnChangeLanguage", "LangDelim", "DoNotTranslate",
                             "LangNames", "Language", "TranslateType", "Options"})
        c.Publish(Name);
}

// --- Construction, loading, destruction ---

TComponent* TmlCustomLang::CheckOwner(TComponent* AOwner)
{
    if (AOwner)
        for (Integer I = 0; I < AOwner->ComponentCount(); ++I)
            if (AOwner->Components(I)->Is<TmlCustomLang>())
                throw Exception(SOnlyOneLang);
    return AOwner;
}

TmlCustomLang::TmlCustomLang(TComponent* AOwner) : TComponent(CheckOwner(AOwner)), FVersion(SVersion)
{
    // The stores keep lines per component of the owner and DoNotTranslate names them: every
    // sibling's removal concerns this component.
    HearAllSiblings();
    FCaptions = NewList<TmlStoreList>();
    FHints = NewList<TmlStoreList>();
    FDisplayLabels = NewList<TmlStoreList>();
    FStrings = NewList<TmlStoreList>();
    FFonts = NewList<TmlStoreList>();
    FMultiLines = NewList<TmlStoreList>();
    FOtherStrings = NewList<TmlStoreList>();
    FDlgsCaptions = NewList<TmlStoreList>();
    FLocales = NewList<TmlStoreList>();
    FCharSets = NewList<TmlStoreList>();
    FCollections = NewList<TmlStoreList>();
    FDoNotTranslate = NewList<TStringList>();
    FLangNames = NewList<TStringList>();

    FLangNames->Add("LANGUAGE N1");
    FLanguage = FLangNames->Strings(0);
    FillDefaultDialogs(0);
    FillDefaultLocales();
}

TmlCustomLang::~TmlCustomLang()
{
    if (FLangDispatcher)
        FLangDispatcher->RemovePossibleReference(this);
}

// Lines "key D caption D" for the default captions from FromRow on.
void TmlCustomLang::FillDefaultDialogs(Integer FromRow)
{
    const char D = Delim();
    for (Integer Row = FromRow; Row < DialogCaptionCount; ++Row) {
        const String Caption = DefaultDialogCaptions[Row];
        FDlgsCaptions->Add(DialogCaptionKey(Caption) + D + Caption + D);
    }
}

void TmlCustomLang::FillDefaultLocales()
{
    FDefaultLocales = {
        CurrencyString,   String(1, ThousandSeparator), String(1, DecimalSeparator), String(1, DateSeparator),
        ShortDateFormat,  LongDateFormat,               String(1, TimeSeparator),    TimeAMString,
        TimePMString,     ShortTimeFormat,              LongTimeFormat,
    };
    const char D = Delim();
    for (Integer I = 0; I < LocaleCount; ++I)
        FLocales->Add(LocaleNames[I] + String(1, D) + FDefaultLocales[I] + D);
}

void TmlCustomLang::Loaded()
{
    TComponent::Loaded();
    FillNewDialogs();
    if (FOptions.Contains(loUseExtCommonStrings))
        ClearCommonStores();
}

// A form definition written before the common dialogs were localized holds only the message
// dialog captions.
void TmlCustomLang::FillNewDialogs()
{
    if (FDlgsCaptions->Count() == MessageDialogCaptionCount)
        FillDefaultDialogs(MessageDialogCaptionCount);
}

void TmlCustomLang::ClearCommonStores()
{
    FDlgsCaptions->Clear();
    FLocales->Clear();
}

// --- Store setters ---

// Takes over the lines and applies this store alone (FChangedStore tells ChangeLanguage which).
void TmlCustomLang::AssignStore(TmlStoreList* Store, TStrings* Value, TStringsType Type)
{
    if (Value == Store)
        return;
    Store->Assign(Value);
    FChangedStore = Type;
    try {
        ChangeLanguage();
    } catch (...) {
        FChangedStore = -1;
        throw;
    }
    FChangedStore = -1;
}

void TmlCustomLang::SetCaptions(TStrings* Value) { AssignStore(FCaptions.get(), Value, stCaptions); }
void TmlCustomLang::SetHints(TStrings* Value) { AssignStore(FHints.get(), Value, stHints); }
void TmlCustomLang::SetLabels(TStrings* Value) { AssignStore(FDisplayLabels.get(), Value, stDisplayLabels); }
void TmlCustomLang::SetFonts(TStrings* Value) { AssignStore(FFonts.get(), Value, stFonts); }
void TmlCustomLang::SetMultiLines(TStrings* Value) { AssignStore(FMultiLines.get(), Value, stMultiLines); }
void TmlCustomLang::SetStrings(TStrings* Value) { AssignStore(FStrings.get(), Value, stStrings); }
void TmlCustomLang::SetOthers(TStrings* Value) { AssignStore(FOtherStrings.get(), Value, stOtherStrings); }
void TmlCustomLang::SetSystem(TStrings* Value) { AssignStore(FLocales.get(), Value, stLocales); }
void TmlCustomLang::SetCollections(TStrings* Value) { AssignStore(FCollections.get(), Value, stCollections); }
void TmlCustomLang::SetCharSets(TStrings* Value) { AssignStore(FCharSets.get(), Value, stCharSets); }

// Dialog captions are looked up when a dialog is shown, never applied.
void TmlCustomLang::SetDlgsCaptions(TStrings* Value)
{
    if (Value != FDlgsCaptions.get())
        FDlgsCaptions->Assign(Value);
}

// --- Languages ---

void TmlCustomLang::SetActLang(Integer Value)
{
    if (Value == FActiveLanguage)
        return;
    if (Value < 1 || Value > FNumOfLanguages) {
        if (IsLoading())
            return;
        RaiseInvalidValue(Value, SWithinRange);
    }
    FChangedStore = -1;
    // A follower of a dispatcher switches at once, also while its form is loading: the
    // dispatcher attaches it when the form's references are resolved.
    const bool Switch = FLangDispatcher || !IsLoading();
    if (Switch)
        BuildList();
    FActiveLanguage = Value;
    if (!IsLoading() && FLangNames->Count() >= Value)
        FLanguage = FLangNames->Strings(Value - 1);
    if (Switch)
        ChangeLanguage();
}

void TmlCustomLang::SetNumLang(Integer Value)
{
    if (Value == FNumOfLanguages)
        return;
    if (Value <= 0)
        RaiseInvalidValue(Value, SMoreThanZero);
    // Existing lines keep their fields: a missing field reads as an empty text.
    FNumOfLanguages = Value;
    FitLangNames(FLangNames.get(), Value);
}

void TmlCustomLang::SetLangNames(TStrings* Value)
{
    if (Value == FLangNames.get())
        return;
    FLangNames->Assign(Value);
    UpperCaseNames(FLangNames.get());
    // Raises the list-index error when the active language has no name; Language then keeps its value.
    FLanguage = FLangNames->Strings(FActiveLanguage - 1);
}

void TmlCustomLang::SetLanguage(const String& Value)
{
    if (Value == FLanguage)
        return;
    const Integer Index = IndexOfIgnoringCase(FLangNames.get(), Value);
    if (Index < 0)
        throw ELanguageError(SLangNotInNames);
    const String Previous = FLanguage;
    const Integer PreviousLanguage = FActiveLanguage;
    FLanguage = Value;
    if (IsLoading())
        return;
    try {
        SetActLang(Index + 1);
    } catch (...) {
        // Refused (the name lies beyond NumOfLanguages): the name and the language stay together.
        if (FActiveLanguage == PreviousLanguage)
            FLanguage = Previous;
        throw;
    }
}

// --- Settings ---

void TmlCustomLang::SetLangDispatcher(TmlLangDispatcher* Value)
{
    if (TmlLangDispatcher* Previous = FLangDispatcher) {
        Previous->RemovePossibleReference(this);
        Previous->RemoveFreeNotification(this);
    }
    // AddReference sets the field once this component is in the dispatcher's list, so that the
    // field names a dispatcher only while that dispatcher knows this component.
    FLangDispatcher = nullptr;
    if (Value) {
        // A dispatcher on another form is not a sibling: ask to hear of its destruction.
        Value->FreeNotification(this);
        Value->AddReference(this);
    }
}

void TmlCustomLang::SetVersion(const String&)
{
    FVersion = SVersion;
}

void TmlCustomLang::SetOptions(TmlLangOptions Value)
{
    if (Value == FOptions)
        return;
    FOptions = Value;
    if (FOptions.Contains(loUseExtCommonStrings) && IsDesigning())
        ClearCommonStores();
}

// --- Stores by member ---

TStrings* TmlCustomLang::GetPropListByType(TStringsType Type)
{
    // The member's name without its "st" prefix.
    const String EnumName = GetEnumName(TypeInfo<TStringsType>(), Type);
    if (EnumName.size() <= 2)
        return nullptr;
    const String Name = EnumName.substr(2);
    const TmlPropInfoList Props(this, tkProperties);
    PPropInfo Prop = Props.Find(Name);
    if (!Prop || Prop->Kind() != tkClass)
        return nullptr;
    return dynamic_cast<TStrings*>(GetObjectProp(this, Prop));
}

// --- Component removal and the do-not-translate list ---

void TmlCustomLang::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (!AComponent || AComponent->Is<TmlCustomLang>())
        return;
    // A dispatcher that still matches here is whole: its destructor detaches its followers
    // before the framework's removal notices go out.
    if (Operation == opRemove && AComponent == FLangDispatcher) {
        FLangDispatcher->RemovePossibleReference(this);
        FLangDispatcher = nullptr;
    }
    // Free notifications also arrive from components of other owners (the dispatcher, a common
    // container); a name there says nothing about this owner's components.
    if (AComponent->Owner() != Owner() || !Owner())
        return;
    if (Operation == opRemove && !AComponent->Name().empty()) {
        const Integer Listed = IndexOfIgnoringCase(FDoNotTranslate.get(), AnsiUpperCase(AComponent->Name()));
        if (Listed >= 0)
            FDoNotTranslate->Delete(Listed);
    }
    RemoveComponentLines(AComponent, Operation);
}

void TmlCustomLang::RemoveComponentLines(TComponent* AComponent, TOperation Operation)
{
    MakeNotification(FCaptions.get(), AComponent, Operation, stCaptions);
    MakeNotification(FHints.get(), AComponent, Operation, stHints);
    MakeNotification(FDisplayLabels.get(), AComponent, Operation, stDisplayLabels);
    MakeNotification(FFonts.get(), AComponent, Operation, stFonts);
    MakeNotification(FMultiLines.get(), AComponent, Operation, stMultiLines);
    MakeNotification(FOtherStrings.get(), AComponent, Operation, stOtherStrings);
    // Character-set lines are keyed like font lines.
    MakeNotification(FCharSets.get(), AComponent, Operation, stFonts);
    MakeNotification(FCollections.get(), AComponent, Operation, stCollections);
}

void TmlCustomLang::MakeNotification(pStrings Store, TComponent* AComponent, TOperation Operation, TStringsType Type)
{
    // Lines stay at run time; an owner being destroyed takes the stores with it. A component
    // without a name has no lines of its own, and its empty prefix would match other lines.
    if (Operation != opRemove || !IsDesigning() || IsDestroying() || !Store || !AComponent ||
        AComponent->Name().empty())
        return;
    if (Store->Count() == 0 || Store->Strings(0).empty())
        return;
    const bool DottedKey = Type == stMultiLines || Type == stOtherStrings || Type == stCollections;
    const String Prefix = AComponent->Name() + (DottedKey ? '.' : Delim());
    for (Integer I = Store->Count() - 1; I >= 0; --I) {
        try {
            if (Store->Strings(I).compare(0, Prefix.size(), Prefix) == 0)
                Store->Delete(I);
        } catch (...) {
            // A line that cannot be deleted stays; the others still go.
        }
    }
}

void TmlCustomLang::ReBuildDoNotList()
{
    if (!Owner())
        return;
    for (Integer I = 0; I < FDoNotTranslate->Count(); ++I)
        if (TComponent* Listed = Owner()->FindComponent(FDoNotTranslate->Strings(I)))
            RemoveComponentLines(Listed, opRemove);
}

void TmlCustomLang::SetDoNotList(TStrings* Value)
{
    if (Value == FDoNotTranslate.get())
        return;
    FDoNotTranslate->Assign(Value);
    ReBuildDoNotList();
}
