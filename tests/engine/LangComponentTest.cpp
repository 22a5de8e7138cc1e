/*
 * Tests of how the language component is constructed, which properties it publishes, and how
 * changing the active language, the names, the number of languages or a store triggers collecting
 * (BuildList) and applying (ChangeLanguage). TRecordingLang counts those two calls. LocaleSettings
 * saves and restores the global locale variables that the constructor copies, and ErrorOf turns an
 * ELanguageError into its message so that texts can be compared. Several tests switch loading on
 * with SetLoading(true) and then call Loaded, to see what happens only once loading completes.
 */
#include "EngineTestSupport.h"
#include "engine/mlLngLnk.h"

#include <gtest/gtest.h>

namespace {

// The default message-dialog captions in the order the constructor stores them: entry 12 is "N&o
// To All" and entry 28 is "|S&olid".
const std::vector<String> ExpectedDialogCaptions = {
    "Warning", "Error", "Information", "Confirm", "&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore",
    "&All", "N&o To All", "Y&es To All", "&Help", "&Open", "Look &in:", "File &name:", "Files of &type:",
    "&Read-only", "&Save", "&Drives:", "Save &in:", "Save as &type:", "&Basic colors:", "&Custom colors:",
    "&Define Custom Colors >>", "Color", "|S&olid", "Hu&e:", "&Sat:", "&Lum:", "&Red:", "&Green:", "Bl&ue:",
    "&Add to Custom Colors", "&Font:", "Font st&yle:", "Si&ze:", "&Color:", "&Apply", "Effects", "Stri&keout",
    "&Underline", "Sample", "Sc&ript:", "Printer", "&Name:", "&Properties", "Status:", "Type:", "Where:",
    "Comment:", "Paper", "&Source:", "Orientation", "P&ortrait", "L&andscape", "Print to f&ile", "Print", "Pa&ges",
    "&Selection", "&from:", "&to:", "Copies", "Number of &copies:", "C&ollate", "Fi&nd what:",
    "Match &whole words only", "Match &case", "Direction", "&Up", "&Down", "&Find Next", "&Replace",
    "Replace &All", "Re&place with:", "Picture:", "Preview",
};

// Builds store lines key TAB caption TAB for entries From up to but not including To, so (0, 0)
// gives no lines.
std::vector<String> DialogLines(size_t From, size_t To)
{
    std::vector<String> Lines;
    for (size_t I = From; I < To; ++I)
        Lines.push_back(DialogCaptionKey(ExpectedDialogCaptions[I]) + '\t' + ExpectedDialogCaptions[I] + '\t');
    return Lines;
}

// Sets the run-time library's locale settings for one test and restores them afterwards.
class LocaleSettings {
public:
    // All eleven globals are copied before the test changes them and written back by the
    // destructor, which runs even when an ASSERT ends the test early.
    LocaleSettings()
        : FCurrency(CurrencyString), FThousand(ThousandSeparator), FDecimal(DecimalSeparator), FDate(DateSeparator),
          FShortDate(ShortDateFormat), FLongDate(LongDateFormat), FTime(TimeSeparator), FAm(TimeAMString),
          FPm(TimePMString), FShortTime(ShortTimeFormat), FLongTime(LongTimeFormat)
    {
    }
    ~LocaleSettings()
    {
        CurrencyString = FCurrency;
        ThousandSeparator = FThousand;
        DecimalSeparator = FDecimal;
        DateSeparator = FDate;
        ShortDateFormat = FShortDate;
        LongDateFormat = FLongDate;
        TimeSeparator = FTime;
        TimeAMString = FAm;
        TimePMString = FPm;
        ShortTimeFormat = FShortTime;
        LongTimeFormat = FLongTime;
    }

private:
    String FCurrency;
    // Separators are single chars and formats are strings, matching the types of the globals they
    // save.
    char FThousand, FDecimal, FDate;
    String FShortDate, FLongDate;
    char FTime;
    String FAm, FPm, FShortTime, FLongTime;
};

// Only ELanguageError is caught; any other exception reaches the test framework and fails the
// test. A call that does not throw returns a text that matches no expected message.
String ErrorOf(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const ELanguageError& E) {
        return E.Message();
    }
    return "(no ELanguageError)";
}

TEST(LangComponent, ConstructionGivesTheDefaults)
{
    auto Lang = Make<TmlLang>(nullptr);
    EXPECT_EQ(Lang->ActiveLanguage(), 1);
    EXPECT_EQ(Lang->NumOfLanguages(), 1);
    // 9 is the character code of TAB, the delimiter used by every store line here.
    EXPECT_EQ(Lang->LangDelim(), 9);
    EXPECT_EQ(Lang->Version(), "v4.9");
    EXPECT_EQ(Lang->TranslateType(), ttNoChange);
    EXPECT_TRUE(Lang->Options().Empty());
    EXPECT_FALSE(Lang->ChangeLocales());
    EXPECT_EQ(Lang->LangDispatcher(), nullptr);
    EXPECT_EQ(LinesOf(Lang->LangNames()), std::vector<String>{"LANGUAGE N1"});
    EXPECT_EQ(Lang->Language(), "LANGUAGE N1");
    for (TStrings* Store : {Lang->Captions(), Lang->Hints(), Lang->DisplayLabels(), Lang->Strings(), Lang->Fonts(),
                            Lang->MultiLines(), Lang->OtherStrings(), Lang->CharSets(), Lang->Collections(),
                            Lang->DoNotTranslate()})
        EXPECT_EQ(Store->Count(), 0);
}

TEST(LangComponent, ConstructionFillsTheDefaultDialogCaptions)
{
    auto Lang = Make<TmlLang>(nullptr);
    EXPECT_EQ(LinesOf(Lang->DlgsCaptions()), DialogLines(0, ExpectedDialogCaptions.size()));
    // The key drops the ampersand of the caption, so "N&o To All" gives the key "No To All".
    EXPECT_EQ(Lang->DlgsCaptions()->Strings(12), L("No To All|N&o To All|"));
    // Written with real TABs instead of L(), because L would turn the caption's leading '|' into a
    // TAB as well.
    EXPECT_EQ(Lang->DlgsCaptions()->Strings(28), "|Solid\t|S&olid\t");
}

TEST(LangComponent, ConstructionCapturesTheLocaleSettings)
{
    // Saved puts the globals back after the test, so later tests see the original settings.
    LocaleSettings Saved;
    CurrencyString = "€";
    ThousandSeparator = '.';
    DecimalSeparator = ',';
    DateSeparator = '/';
    ShortDateFormat = "dd/mm/yyyy";
    LongDateFormat = "dddd d mmmm yyyy";
    TimeSeparator = ':';
    TimeAMString = "vorm.";
    TimePMString = "nachm.";
    ShortTimeFormat = "hh:nn";
    LongTimeFormat = "hh:nn:ss";
    auto Lang = Make<TmlLang>(nullptr);
    // The constructor copies the globals as they are at that moment, in this fixed order, one name
    // TAB value TAB line each.
    EXPECT_EQ(LinesOf(Lang->Locales()),
              TabLines({"Currency String|€|", "Thousand Separator|.|", "Decimal Separator|,|", "Date Separator|/|",
                        "Short Date Format|dd/mm/yyyy|", "Long Date Format|dddd d mmmm yyyy|", "Time Separator|:|",
                        "Time AM String|vorm.|", "Time PM String|nachm.|", "Short Time Format|hh:nn|",
                        "Long Time Format|hh:nn:ss|"}));
}

TEST(LangComponent, OnlyOneLanguageComponentPerOwner)
{
    auto Owner = MakeOwner();
    auto* First = new TmlLang(Owner.get());
    for (TClass Second : {TmlLang::StaticClass(), TmlLangLinked::StaticClass()}) {
        SCOPED_TRACE(Second->Name());
        try {
            // A second component of either class in the same owner is refused with the general
            // Exception type, not ELanguageError.
            CreateComponent(Second, Owner.get());
            ADD_FAILURE() << "a second language component was created";
        } catch (const ELanguageError&) {
            ADD_FAILURE() << "the general exception was expected";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "Only one TmlCustomLang component per Form/DataModule allowed!");
        }
        // The refused component must not remain among the owner's components.
        ASSERT_EQ(Owner->ComponentCount(), 1);
        EXPECT_EQ(Owner->Components(0), First);
    }
    // Without an owner there is nothing to compare against, so construction succeeds.
    auto Ownerless = Make<TmlLang>(nullptr);
    EXPECT_EQ(Ownerless->Owner(), nullptr);
}

TEST(LangComponent, PublishedPropertiesInOrderWithDefaults)
{
    std::vector<String> Names;
    for (PPropInfo Prop : GetPropList(TmlLang::StaticClass()))
        Names.push_back(Prop->Name);
    // The order matters because it is also the order in which a writer emits the properties.
    EXPECT_EQ(Names, (std::vector<String>{"Name", "Tag", "Version", "Captions", "Hints", "DisplayLabels", "Strings",
                                           "Fonts", "MultiLines", "DlgsCaptions", "OtherStrings", "Locales",
                                           "CharSets", "Collections", "NumOfLanguages", "ActiveLanguage",
                                           "ChangeLocales", "LangDispatcher", "OnChangeLanguage", "LangDelim",
                                           "DoNotTranslate", "LangNames", "Language", "TranslateType", "Options"}));
    struct {
        const char* Name;
        Int64 Default;
    } Defaults[] = {{"NumOfLanguages", 1}, {"ActiveLanguage", 1}, {"ChangeLocales", 0},
                    {"LangDelim", 9},      {"TranslateType", 0},  {"Options", 0}};
    for (const auto& D : Defaults) {
        SCOPED_TRACE(D.Name);
        PPropInfo Prop = GetPropInfo(TmlLang::StaticClass(), D.Name);
        ASSERT_NE(Prop, nullptr);
        EXPECT_TRUE(Prop->HasDefault);
        EXPECT_EQ(Prop->DefaultValue, D.Default);
    }
    std::vector<String> CustomNames;
    for (PPropInfo Prop : GetPropList(TmlCustomLang::StaticClass()))
        CustomNames.push_back(Prop->Name);
    // The base class publishes only Name, Tag and Version; the stores and language settings come
    // from TmlLang.
    EXPECT_EQ(CustomNames, (std::vector<String>{"Name", "Tag", "Version"}));
}

TEST(LangComponent, SettingTheActiveLanguageCollectsAndApplies)
{
    auto Lang = Make<TRecordingLang>(nullptr);
    Lang->SetNumLang(3);
    Integer Fired = 0;
    Lang->OnChangeLanguage = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Lang.get());
        ++Fired;
    };

    // Setting the value that is already active collects, applies and fires nothing.
    Lang->SetActLang(1);
    EXPECT_EQ(Lang->BuildCount, 0);
    EXPECT_EQ(Fired, 0);

    // A real change collects once, applies once under marker -1 and fires the event once. Language
    // follows from the padded name of language 2.
    Lang->SetActLang(2);
    EXPECT_EQ(Lang->BuildCount, 1);
    EXPECT_EQ(Lang->AppliedMarkers, std::vector<Integer>{-1});
    EXPECT_EQ(Fired, 1);
    EXPECT_EQ(Lang->ActiveLanguage(), 2);
    EXPECT_EQ(Lang->Language(), "LANGUAGE N2");
}

TEST(LangComponent, ActiveLanguageOutOfRange)
{
    struct {
        Integer Value;
        const char* Message;
    } Cases[] = {
        {3, "3 - is not a valid property value !\rValue must be within [1..NumOfLanguages] !"},
        {0, "0 - is not a valid property value !\rValue must be within [1..NumOfLanguages] !"},
        {-1, "-1 - is not a valid property value !\rValue must be within [1..NumOfLanguages] !"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        auto Lang = Make<TRecordingLang>(nullptr);
        Lang->SetNumLang(2);
        EXPECT_EQ(ErrorOf([&] { Lang->SetActLang(C.Value); }), C.Message);
        // A refused value leaves the active language as it was.
        EXPECT_EQ(Lang->ActiveLanguage(), 1);

        // While loading, the same bad values are dropped silently: no error, no change and no
        // apply.
        Lang->SetLoading(true);
        Lang->SetActLang(C.Value);
        EXPECT_EQ(Lang->ActiveLanguage(), 1);
        EXPECT_EQ(Lang->ApplyCount(), 0);
    }
}

TEST(LangComponent, WhileLoadingTheActiveLanguageIsOnlyRecorded)
{
    auto Lang = Make<TRecordingLang>(nullptr);
    Lang->SetNumLang(2);
    Lang->SetLoading(true);
    Lang->SetActLang(2);
    // Loaded keeps the recorded value but, without a dispatcher, neither collects nor applies.
    // Language is not recomputed either, so it still reads LANGUAGE N1.
    Lang->Loaded();
    EXPECT_EQ(Lang->ActiveLanguage(), 2);
    EXPECT_EQ(Lang->BuildCount, 0);
    EXPECT_EQ(Lang->ApplyCount(), 0);
    EXPECT_EQ(Lang->Language(), "LANGUAGE N1");
}

TEST(LangComponent, NumberOfLanguagesPadsAndTrimsTheNames)
{
    auto Lang = Make<TmlLang>(nullptr);
    // Padding adds names of the form LANGUAGE N followed by the number.
    Lang->SetNumLang(3);
    EXPECT_EQ(LinesOf(Lang->LangNames()), (std::vector<String>{"LANGUAGE N1", "LANGUAGE N2", "LANGUAGE N3"}));
    Lang->SetActLang(3);
    Lang->SetNumLang(1);
    EXPECT_EQ(LinesOf(Lang->LangNames()), std::vector<String>{"LANGUAGE N1"});
    // Trimming the names does not pull ActiveLanguage back into range; it stays at 3.
    EXPECT_EQ(Lang->ActiveLanguage(), 3);

    TStringList Names;
    Names.Add("english");
    Names.Add("german");
    Lang->LangNames()->Assign(&Names);
    Lang->SetNumLang(3);
    // Names assigned straight into the list keep their case, and padding adds only the missing
    // third name.
    EXPECT_EQ(LinesOf(Lang->LangNames()), (std::vector<String>{"english", "german", "LANGUAGE N3"}));
}

TEST(LangComponent, NumberOfLanguagesMustBePositive)
{
    for (Integer Value : {0, -5}) {
        for (bool Loading : {false, true}) {
            SCOPED_TRACE(Value);
            auto Lang = Make<TmlLang>(nullptr);
            Lang->SetLoading(Loading);
            EXPECT_EQ(ErrorOf([&] { Lang->SetNumLang(Value); }),
                      IntToStr(Value) + " - is not a valid property value !\rValue must be more than ZERO !");
            EXPECT_EQ(Lang->NumOfLanguages(), 1);
            EXPECT_EQ(Lang->LangNames()->Count(), 1);
        }
    }
}

TEST(LangComponent, LanguageNamesAreUpperCased)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->SetNumLang(2);
    Lang->SetActLang(2);
    TStringList Names;
    Names.Add("english");
    Names.Add("français");
    // SetLangNames upper-cases every name, including non-ASCII letters such as ç, and Language
    // becomes the name of active language 2.
    Lang->SetLangNames(&Names);
    EXPECT_EQ(LinesOf(Lang->LangNames()), (std::vector<String>{"ENGLISH", "FRANÇAIS"}));
    EXPECT_EQ(Lang->Language(), "FRANÇAIS");
}

TEST(LangComponent, FewerNamesThanTheActiveLanguageRaiseTheListIndexError)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->SetNumLang(3);
    Lang->SetActLang(3);
    Lang->SetNumLang(1);
    TStringList Names;
    Names.Add("english");
    // The names are replaced before the active language's name is looked up. So with
    // ActiveLanguage 3 and a single name the lookup fails, yet the new upper-case name stays.
    EXPECT_THROW(Lang->SetLangNames(&Names), EListError);
    EXPECT_EQ(LinesOf(Lang->LangNames()), std::vector<String>{"ENGLISH"});
    // Language is not refreshed by the failed call.
    EXPECT_EQ(Lang->Language(), "LANGUAGE N3");
}

TEST(LangComponent, LanguageByName)
{
    auto Lang = Make<TRecordingLang>(nullptr);
    TStringList Names;
    Names.Add("English");
    Names.Add("French");
    Lang->SetNumLang(2);
    Lang->SetLangNames(&Names);

    // "french" matches "FRENCH" regardless of case; the switch to language 2 applies once and
    // Language takes the stored spelling.
    Lang->SetLanguage("french");
    EXPECT_EQ(Lang->ActiveLanguage(), 2);
    EXPECT_EQ(Lang->Language(), "FRENCH");
    EXPECT_EQ(Lang->ApplyCount(), 1);

    // Naming the language that is already active applies nothing again. It still replaces the text
    // of Language with the spelling given, here "French".
    Lang->SetLanguage("FRENCH");
    Lang->SetLanguage("French");
    EXPECT_EQ(Lang->Language(), "French");
    EXPECT_EQ(Lang->ApplyCount(), 1);

    // An unknown name changes neither Language nor the active language.
    EXPECT_EQ(ErrorOf([&] { Lang->SetLanguage("German"); }), "Language name shall be included in LangNames property!");
    EXPECT_EQ(Lang->Language(), "French");
    EXPECT_EQ(Lang->ActiveLanguage(), 2);
}

TEST(LangComponent, LanguageByNameWhileLoadingSwitchesNothing)
{
    auto Lang = Make<TRecordingLang>(nullptr);
    Lang->SetNumLang(2);
    Lang->SetLoading(true);
    // While loading, the name is kept as given and nothing switches, yet it is still checked
    // against the names, so German fails.
    Lang->SetLanguage("language n2");
    EXPECT_EQ(Lang->Language(), "language n2");
    EXPECT_EQ(Lang->ActiveLanguage(), 1);
    EXPECT_EQ(ErrorOf([&] { Lang->SetLanguage("German"); }), "Language name shall be included in LangNames property!");
}

TEST(LangComponent, LanguageNamedBeyondTheNumberOfLanguagesIsRefusedAsAWhole)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->LangNames()->Add("SECOND");
    // The name is in the list but lies past NumOfLanguages 1, and refusing it leaves both Language
    // and ActiveLanguage as they were.
    EXPECT_THROW(Lang->SetLanguage("second"), ELanguageError);
    EXPECT_EQ(Lang->Language(), "LANGUAGE N1");
    EXPECT_EQ(Lang->ActiveLanguage(), 1);
}

TEST(LangComponent, VersionIgnoresWhatIsAssigned)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->SetVersion("v5.0");
    // Neither the setter nor the property-system write changes the fixed version text.
    SetStrProp(Lang.get(), "Version", "anything");
    EXPECT_EQ(Lang->Version(), "v4.9");
}

TEST(LangComponent, CommonStringsOptionEmptiesTheSharedStoresAtDesignTime)
{
    for (bool Designing : {false, true}) {
        SCOPED_TRACE(Designing);
        auto Lang = Make<TmlLang>(nullptr);
        Lang->SetDesigning(Designing);
        Lang->SetOptions({loUseExtCommonStrings});
        EXPECT_TRUE(Lang->Options().Contains(loUseExtCommonStrings));
        // The stores are emptied only at design time; at run time they keep the lines the
        // constructor filled.
        EXPECT_EQ(Lang->DlgsCaptions()->Count(), Designing ? 0 : DialogCaptionCount);
        EXPECT_EQ(Lang->Locales()->Count(), Designing ? 0 : LocaleCount);
    }
}

TEST(LangComponent, StoreSettersApplyTheirStoreAlone)
{
    using TSetter = void (TmlCustomLang::*)(TStrings*);
    using TGetter = TStrings* (TmlCustomLang::*)() const;
    struct {
        const char* Name;
        TSetter Set;
        TGetter Get;
        Integer Marker;
    } Cases[] = {
        {"Captions", &TmlCustomLang::SetCaptions, &TmlCustomLang::Captions, stCaptions},
        {"Hints", &TmlCustomLang::SetHints, &TmlCustomLang::Hints, stHints},
        {"DisplayLabels", &TmlCustomLang::SetLabels, &TmlCustomLang::DisplayLabels, stDisplayLabels},
        {"Fonts", &TmlCustomLang::SetFonts, &TmlCustomLang::Fonts, stFonts},
        {"MultiLines", &TmlCustomLang::SetMultiLines, &TmlCustomLang::MultiLines, stMultiLines},
        {"Strings", &TmlCustomLang::SetStrings, &TmlCustomLang::Strings, stStrings},
        {"OtherStrings", &TmlCustomLang::SetOthers, &TmlCustomLang::OtherStrings, stOtherStrings},
        {"Locales", &TmlCustomLang::SetSystem, &TmlCustomLang::Locales, stLocales},
        {"Collections", &TmlCustomLang::SetCollections, &TmlCustomLang::Collections, stCollections},
        {"CharSets", &TmlCustomLang::SetCharSets, &TmlCustomLang::CharSets, stCharSets},
    };
    TStringList Lines;
    Lines.Add(L("Key1|one|"));
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Lang = Make<TRecordingLang>(nullptr);
        (Lang.get()->*C.Set)(&Lines);
        EXPECT_EQ(LinesOf((Lang.get()->*C.Get)()), Lines.ToVector());
        EXPECT_EQ(Lang->AppliedMarkers, std::vector<Integer>{C.Marker});
        // After applying, the marker is back at -1.
        EXPECT_EQ(Lang->ChangedStore(), -1);

        (Lang.get()->*C.Set)((Lang.get()->*C.Get)());
        EXPECT_EQ(Lang->ApplyCount(), 1);
    }
}

TEST(LangComponent, DialogCaptionSetterOnlyTakesTheLines)
{
    auto Lang = Make<TRecordingLang>(nullptr);
    TStringList Lines;
    Lines.Add(L("Yes|&Oui|"));
    // Dialog captions are copied without any apply.
    Lang->SetDlgsCaptions(&Lines);
    EXPECT_EQ(LinesOf(Lang->DlgsCaptions()), Lines.ToVector());
    EXPECT_EQ(Lang->ApplyCount(), 0);
}

TEST(LangComponent, StoreMarkerIsResetWhenApplyingFails)
{
    auto Lang = Make<TRecordingLang>(nullptr);
    Lang->FailApplying = true;
    TStringList Lines;
    // An empty list equal to the empty Hints store still triggers applying, so the skip in the
    // earlier test depends on passing the store itself, not on equal lines.
    EXPECT_THROW(Lang->SetHints(&Lines), EAbort);
    // The marker returns to -1 even though ChangeLanguage threw.
    EXPECT_EQ(Lang->ChangedStore(), -1);
}

TEST(LangComponent, StoreByMember)
{
    auto Lang = Make<TmlLang>(nullptr);
    const std::pair<TStringsType, TStrings*> Cases[] = {
        {stCaptions, Lang->Captions()},         {stHints, Lang->Hints()},
        {stDisplayLabels, Lang->DisplayLabels()}, {stFonts, Lang->Fonts()},
        {stMultiLines, Lang->MultiLines()},     {stDlgsCaptions, Lang->DlgsCaptions()},
        {stStrings, Lang->Strings()},           {stOtherStrings, Lang->OtherStrings()},
        {stLocales, Lang->Locales()},           {stCollections, Lang->Collections()},
        {stCharSets, Lang->CharSets()},         {stListView_TreeView_Items, nullptr},
    };
    auto Custom = Make<TmlCustomLang>(nullptr);
    for (const auto& [Type, Store] : Cases) {
        SCOPED_TRACE(Type);
        // Each type maps to the matching member store; the list view and tree view item type has
        // no store and gives null.
        EXPECT_EQ(Lang->GetPropListByType(Type), Store);
        // The base class has no stores, so every type gives null for it.
        EXPECT_EQ(Custom->GetPropListByType(Type), nullptr);
    }
}

TEST(LangComponent, PropertyList)
{
    auto Lang = Make<TmlLang>(nullptr);
    TmlPropInfoList Props(Lang.get(), tkProperties);
    // Built with tkProperties, the list leaves out OnChangeLanguage, the only event, hence one
    // fewer than all published properties.
    EXPECT_EQ(Props.Count(), static_cast<Integer>(GetPropList(Lang.get()).size()) - 1); // no event
    EXPECT_EQ(Props.Get(0)->Name, "Name");
    EXPECT_THROW(Props.Get(Props.Count()), EListError);
    // Find matches names regardless of case and gives null for an event or an unknown name.
    ASSERT_NE(Props.Find("captions"), nullptr);
    EXPECT_EQ(Props.Find("captions")->Name, "Captions");
    EXPECT_EQ(Props.Find("OnChangeLanguage"), nullptr);
    EXPECT_EQ(Props.Find("Missing"), nullptr);
    // Contains accepts the Captions info taken from TmlLangLinked, not only the info taken from
    // TmlLang itself.
    EXPECT_TRUE(Props.Contains(GetPropInfo(TmlLangLinked::StaticClass(), "Captions")));

    auto Linked = Make<TmlLangLinked>(nullptr);
    TmlPropInfoList LinkedProps(Linked.get(), tkProperties);
    EXPECT_FALSE(LinkedProps.Contains(Props.Find("DlgsCaptions")));
    // Intersect keeps only what the linked list contains, so DlgsCaptions and Locales go while
    // Strings stays.
    Props.Intersect(&LinkedProps);
    EXPECT_EQ(Props.Find("DlgsCaptions"), nullptr);
    EXPECT_EQ(Props.Find("Locales"), nullptr);
    EXPECT_NE(Props.Find("Strings"), nullptr);
    EXPECT_EQ(Props.Count(), LinkedProps.Count() - 1); // without CommonContainer

    const Integer Before = Props.Count();
    // Removing Name makes Tag the first entry.
    Props.Delete(0);
    EXPECT_EQ(Props.Count(), Before - 1);
    EXPECT_EQ(Props.Get(0)->Name, "Tag");
}

TEST(LangComponent, LoadedCompletesAStoreOfMessageDialogCaptions)
{
    struct {
        size_t Loaded;
        size_t After;
    } Cases[] = {{15, 79}, {14, 14}, {16, 16}, {0, 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Loaded);
        auto Lang = Make<TRecordingLang>(nullptr);
        Lang->SetLoading(true);
        SetLines(Lang->DlgsCaptions(), DialogLines(0, C.Loaded));
        Lang->Loaded();
        EXPECT_EQ(LinesOf(Lang->DlgsCaptions()), DialogLines(0, C.After));
        // Completing the store never applies.
        EXPECT_EQ(Lang->ApplyCount(), 0);
    }
}

TEST(LangComponent, LoadedWithCommonStringsEmptiesTheSharedStores)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->SetLoading(true);
    Lang->SetOptions({loUseExtCommonStrings});
    // While loading, setting the option leaves the stores full.
    EXPECT_EQ(Lang->DlgsCaptions()->Count(), DialogCaptionCount);
    Lang->Loaded();
    // Loaded empties them even though this is not design time, unlike setting the option outside
    // loading.
    EXPECT_EQ(Lang->DlgsCaptions()->Count(), 0);
    EXPECT_EQ(Lang->Locales()->Count(), 0);
}

} // namespace
