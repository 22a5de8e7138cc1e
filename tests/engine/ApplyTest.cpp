/*
 * Checks how TmlLang::ChangeLanguage writes its stores' texts onto a form's components, with
 * language 2 active so the third field of each "key|language 1|language 2|" line is the one
 * applied. Each test builds a fresh TApplyForm, places components named after the keys, fills
 * stores with SetLines and then calls ChangeLanguage or a store setter before reading the
 * components back. The cases cover empty texts, name matching, fonts and character sets, string
 * lists, locales, single-store setters, the change event, unresolvable lines, properties that are
 * never written and failing setters. TLocaleGuard puts the global locale settings back after the
 * one test that changes them.
 */
#include "EngineFormSupport.h"

#include "vcl/ComCtrls.h"
#include "vcl/Db.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// A form whose language component has two languages with language 2 active; the stores are
// set by each test and applied with ChangeLanguage.
struct TApplyForm {
    TOwned<TForm> Form = MakeForm();
    // The language component gets the form as its owner, so it goes away with the form and the
    // tests never free it.
    TmlLang* Lang = new TmlLang(Form.get());

    TApplyForm()
    {
        // "Main" matches the TForm line that most tests write, so a form caption of "Principal"
        // shows the captions store was applied.
        Form->SetCaption("Main");
        Lang->SetNumLang(2);
        Lang->SetActLang(2);
        // These stores are cleared so that the lines a test writes are the only ones applied from
        // them.
        for (TStrings* Store : {Lang->Captions(), Lang->Hints(), Lang->Fonts(), Lang->CharSets(), Lang->MultiLines(),
                                Lang->OtherStrings(), Lang->Collections()})
            Store->Clear();
    }
};

// Restores the run-time library's locale settings after a test.
class TLocaleGuard {
public:
    // The members copy the settings when the guard is built, so the values present before the test
    // are restored when the test ends, however it leaves.
    ~TLocaleGuard()
    {
        CurrencyString = FCurrency;
        ThousandSeparator = FThousand;
        DecimalSeparator = FDecimal;
        ShortDateFormat = FShortDate;
        TimeAMString = FAm;
        LongTimeFormat = FLongTime;
    }

private:
    String FCurrency = CurrencyString;
    char FThousand = ThousandSeparator;
    char FDecimal = DecimalSeparator;
    String FShortDate = ShortDateFormat;
    String FAm = TimeAMString;
    String FLongTime = LongTimeFormat;
};

// A non-empty language-2 text is always written; an empty one is left alone under ttNoChange and
// replaced by language 1's text under ttGetDefault, unless that is empty too or the line has no
// texts at all.
TEST(Applying, EmptyTextsFollowTheTranslateType)
{
    struct TCase {
        const char* Name;
        TTranslateType Type;
        String Line;
        String Expected;
    };
    const TCase Cases[] = {
        {"a text is written", ttNoChange, "Button1|OK|Valider|", "Valider"},
        {"no change leaves the caption", ttNoChange, "Button1|OK||", "before"},
        {"get default takes language 1", ttGetDefault, "Button1|OK||", "OK"},
        {"get default with language 1 empty too", ttGetDefault, "Button1|||", "before"},
        {"a line without texts", ttGetDefault, "Button1", "before"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TApplyForm F;
        auto* Button = Place<TButton>(F.Form.get(), "Button1", F.Form.get());
        Button->SetCaption("before");
        F.Lang->SetTranslateType(Case.Type);
        // The TForm line is in every case, so the form caption shows the store was applied even
        // when the button keeps "before".
        SetLines(F.Lang->Captions(), {"TForm|Main|Principal|", Case.Line});
        F.Lang->ChangeLanguage();
        EXPECT_EQ(Button->Caption(), Case.Expected);
        EXPECT_EQ(F.Form->Caption(), "Principal");
    }
}

// "BUTTON1" still reaches Button1, and the do-not-translate entry "kEPT" protects Kept although
// its case differs from the component's name.
TEST(Applying, NamesAreFoundIgnoringCaseAndTheDoNotTranslateListInAnyCase)
{
    TApplyForm F;
    auto* Button = Place<TButton>(F.Form.get(), "Button1", F.Form.get());
    auto* Kept = Place<TButton>(F.Form.get(), "Kept", F.Form.get());
    Kept->SetCaption("kept");
    SetLines(F.Lang->Captions(), {"TForm|Main|Principal|", "BUTTON1|OK|Valider|", "Kept|x|changed|"});
    SetLines(F.Lang->DoNotTranslate(), {"kEPT"});
    F.Lang->ChangeLanguage();
    EXPECT_EQ(Button->Caption(), "Valider");
    EXPECT_EQ(Kept->Caption(), "kept");
}

// Font and character-set lines are paired by key, and the second case shows this pairing ignores
// case ("label1"). The character-set text must be a constant name written exactly, or the font
// keeps ANSI_CHARSET.
TEST(Applying, FontsTakeTheirCharacterSetFromTheLineOfTheSameKey)
{
    struct TCase {
        const char* Name;
        String FontLine, CharSetLine;
        String ExpectedName;
        TFontCharset ExpectedCharSet;
    };
    const TCase Cases[] = {
        {"name and character set", "Label1|Arial|Arial Cyr|", "Label1|DEFAULT_CHARSET|RUSSIAN_CHARSET|", "Arial Cyr",
         RUSSIAN_CHARSET},
        {"an empty name still sets the character set", "Label1|Arial||", "label1|DEFAULT_CHARSET|GREEK_CHARSET|",
         "Arial", GREEK_CHARSET},
        {"an unknown character-set name leaves it", "Label1|Arial|Tahoma|", "Label1|DEFAULT_CHARSET|KLINGON|", "Tahoma",
         ANSI_CHARSET},
        {"an empty character-set text leaves it", "Label1|Arial|Tahoma|", "Label1|DEFAULT_CHARSET||", "Tahoma",
         ANSI_CHARSET},
        {"names are compared exactly", "Label1|Arial||", "Label1|DEFAULT_CHARSET|greek_charset|", "Arial",
         ANSI_CHARSET},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TApplyForm F;
        auto* Label = Place<TLabel>(F.Form.get(), "Label1", F.Form.get());
        // Arial with ANSI_CHARSET is the starting point, so any case that changes nothing shows
        // exactly these values.
        Label->Font()->SetName("Arial");
        Label->Font()->SetCharset(ANSI_CHARSET);
        SetLines(F.Lang->Fonts(), {"TForm|MS Sans Serif|Tahoma|", Case.FontLine});
        SetLines(F.Lang->CharSets(), {"TForm|DEFAULT_CHARSET|EASTEUROPE_CHARSET|", Case.CharSetLine});
        F.Lang->ChangeLanguage();
        EXPECT_EQ(Label->Font()->Name(), Case.ExpectedName);
        EXPECT_EQ(Label->Font()->Charset(), Case.ExpectedCharSet);
        // The form's own TForm lines are checked in every case, whatever happens to the label.
        EXPECT_EQ(F.Form->Font()->Name(), "Tahoma");
        EXPECT_EQ(F.Form->Font()->Charset(), EASTEUROPE_CHARSET);
    }
}

// The label's line has an empty language-2 name, so nothing is written and ParentFont stays true.
// Its font then follows the form, which received Verdana.
TEST(Applying, AnUnchangedFontIsNotWrittenSoControlsKeepFollowingTheirParent)
{
    TApplyForm F;
    auto* Label = Place<TLabel>(F.Form.get(), "Label1", F.Form.get());
    ASSERT_TRUE(Label->ParentFont());
    SetLines(F.Lang->Fonts(), {"TForm|MS Sans Serif|Verdana|", "Label1|MS Sans Serif||"});
    F.Lang->ChangeLanguage();
    EXPECT_TRUE(Label->ParentFont());
    EXPECT_EQ(Label->Font()->Name(), "Verdana");
}

// The list's items are changed in place, so the object attached at index 0 survives the list
// shrinking from four items to two. The quoted "un, deux" stays one item despite its comma. The
// combo keeps ItemIndex 1 and shows that item's translation.
TEST(Applying, StringListsChangeInPlaceAndAComboKeepsItsItem)
{
    TApplyForm F;
    auto* List = Place<TListBox>(F.Form.get(), "List1", F.Form.get());
    List->Items()->AddStrings(std::vector<String>{"a", "b", "c", "d"});
    TObject Tag;
    List->Items()->PutObject(0, &Tag);
    auto* Combo = Place<TComboBox>(F.Form.get(), "Combo1", F.Form.get());
    Combo->Items()->AddStrings(std::vector<String>{"Red", "Green", "Blue"});
    Combo->SetItemIndex(1);
    SetLines(F.Lang->MultiLines(),
             {"List1.Items|a,b,c,d|\"un, deux\",trois|", "Combo1.Items|Red,Green,Blue|Rouge,Vert,Bleu|"});
    // The text the combo had when it was collected does not take the user's item away.
    SetLines(F.Lang->OtherStrings(), {"Combo1.Text|Red|Rouge|"});
    F.Lang->ChangeLanguage();
    EXPECT_EQ(List->Items()->ToVector(), (std::vector<String>{"un, deux", "trois"}));
    EXPECT_EQ(List->Items()->Objects(0), &Tag);
    EXPECT_EQ(Combo->Items()->ToVector(), (std::vector<String>{"Rouge", "Vert", "Bleu"}));
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Text(), "Vert");
}

// "LinesX" names no property of the memo, so the line is not matched to Lines and the memo keeps
// its text.
TEST(Applying, MultiLineLinesNameTheirPropertyExactly)
{
    TApplyForm F;
    auto* Memo = Place<TMemo>(F.Form.get(), "Memo1", F.Form.get());
    Memo->Lines()->SetText("kept\r\n");
    SetLines(F.Lang->MultiLines(), {"Memo1.LinesX|a|b|"});
    F.Lang->ChangeLanguage();
    EXPECT_EQ(Memo->Lines()->ToVector(), std::vector<String>{"kept"});
}

TEST(Applying, LocalesGoByLinePositionWhenChangeLocalesIsSet)
{
    TLocaleGuard Guard;
    for (bool ChangeLocales : {false, true}) {
        SCOPED_TRACE(ChangeLocales ? "ChangeLocales on" : "ChangeLocales off");
        // The settings are reset on each pass, so the off and on passes start from the same
        // values.
        CurrencyString = "$";
        ThousandSeparator = ',';
        DecimalSeparator = '.';
        ShortDateFormat = "m/d/yyyy";
        TApplyForm F;
        F.Lang->SetChangeLocales(ChangeLocales);
        // The keys do not matter, the positions do; the twelfth line is not applied.
        SetLines(F.Lang->Locales(),
                 {"Decimal Separator|$|EUR|", "x|,|. |", "y|.|,|", "z|/||", "Short Date Format|m/d/yyyy|dd.MM.yyyy|",
                  "a|||", "b|||", "c|||", "d|||", "e|||", "f|||", "Currency String|$|GBP|"});
        F.Lang->ChangeLanguage();
        EXPECT_EQ(CurrencyString, ChangeLocales ? "EUR" : "$");
        EXPECT_EQ(ThousandSeparator, ChangeLocales ? '.' : ',');
        EXPECT_EQ(DecimalSeparator, ChangeLocales ? ',' : '.');
        EXPECT_EQ(ShortDateFormat, ChangeLocales ? "dd.MM.yyyy" : "m/d/yyyy");
    }
}

// Giving one store new lines through its setter applies only that store. Hints change only the
// hint, character sets bring the font change with them, and free strings touch neither captions,
// hints nor fonts.
TEST(Applying, AStoreSetterAppliesOnlyItsStore)
{
    struct TCase {
        const char* Name;
        void (TmlCustomLang::*Setter)(TStrings*);
        std::vector<String> Lines;
        bool CaptionChanges, HintChanges, FontChanges;
    };
    const TCase Cases[] = {
        {"hints", &TmlCustomLang::SetHints, {"TForm|||", "Button1|h|hint 2|"}, false, true, false},
        {"free strings: only the form's own lines", &TmlCustomLang::SetStrings, {"S1|a|b|"}, false, false, false},
        {"character sets re-apply the fonts",
         &TmlCustomLang::SetCharSets,
         {"TForm|||", "Button1|DEFAULT_CHARSET|GREEK_CHARSET|"},
         false,
         false,
         true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TApplyForm F;
        auto* Button = Place<TButton>(F.Form.get(), "Button1", F.Form.get());
        Button->SetParentFont(false);
        SetLines(F.Lang->Captions(), {"TForm|Main|Principal|", "Button1|c|caption 2|"});
        SetLines(F.Lang->Hints(), {"TForm|||", "Button1|h|hint 2|"});
        SetLines(F.Lang->Fonts(), {"TForm|||", "Button1|MS Sans Serif|Arial|"});
        std::unique_ptr<TStringList, TFreeDeleter> Lines(new TStringList);
        for (const String& Line : Case.Lines)
            Lines->Add(L(Line));
        (F.Lang->*Case.Setter)(Lines.get());
        EXPECT_EQ(F.Form->Caption(), "Principal");
        EXPECT_EQ(Button->Caption() == "caption 2", Case.CaptionChanges);
        EXPECT_EQ(Button->Hint() == "hint 2", Case.HintChanges);
        EXPECT_EQ(Button->Font()->Charset() == GREEK_CHARSET, Case.FontChanges);
        // The next application covers every store again.
        F.Lang->ChangeLanguage();
        EXPECT_EQ(Button->Caption(), "caption 2");
    }
}

// The event fires once, and it fires only after the collection store has been applied, so the
// panel already reads "Prêt" when the handler runs. Sender is the language component itself.
TEST(Applying, OnChangeLanguageFiresOnceAfterTheLastStore)
{
    TApplyForm F;
    auto* Bar = Place<TStatusBar>(F.Form.get(), "Bar1", F.Form.get());
    Bar->Panels()->Add()->SetText("Ready");
    SetLines(F.Lang->Collections(), {"Bar1.Panels[0].Text|Ready|Prêt|"});
    std::vector<String> Seen;
    F.Lang->OnChangeLanguage = [&](TObject* Sender) {
        EXPECT_EQ(Sender, F.Lang);
        Seen.push_back(Bar->Panels()->Items(0)->Text());
    };
    F.Lang->ChangeLanguage();
    EXPECT_EQ(Seen, std::vector<String>{"Prêt"});
}

// Four lines fail in different ways: a non-numeric index, index 7 when there are two panels, an
// unknown property and an unknown component. None of them throws, the valid line for panel 1 still
// applies, and the captions store is applied as well.
TEST(Applying, CollectionLinesThatCannotBeResolvedArePassedOver)
{
    TApplyForm F;
    auto* Bar = Place<TStatusBar>(F.Form.get(), "Bar1", F.Form.get());
    Bar->Panels()->Add()->SetText("p0");
    Bar->Panels()->Add()->SetText("p1");
    auto* Button = Place<TButton>(F.Form.get(), "Button1", F.Form.get());
    SetLines(F.Lang->Collections(),
             {"Bar1.Panels[x].Text|a|hand edited|", "Bar1.Panels[7].Text|a|beyond|", "Bar1.Gone[0].Text|a|no property|",
              "Nobody.Panels[0].Text|a|no component|", "Bar1.Panels[1].Text|p1|second|"});
    SetLines(F.Lang->Captions(), {"TForm|Main|Principal|", "Button1||OK 2|"});
    EXPECT_NO_THROW(F.Lang->ChangeLanguage());
    EXPECT_EQ(Bar->Panels()->Items(0)->Text(), "p0");
    EXPECT_EQ(Bar->Panels()->Items(1)->Text(), "second");
    EXPECT_EQ(Button->Caption(), "OK 2");
    // A line that cannot be resolved is kept in the store rather than removed.
    EXPECT_TRUE(HasLineStartingWith(F.Lang->Collections(), "Bar1.Panels[x]"));
}

// Every listed property of the probe, from FileName through FieldName, is skipped even with a text
// to write. Title and Filter on the same probe are written, and a Name line never renames the
// button.
TEST(Applying, PropertiesNamingFilesKeysAndProgramsAreNeverWritten)
{
    TApplyForm F;
    auto* Probe = Place<TPathProbe>(F.Form.get(), "Probe1");
    auto* Button = Place<TButton>(F.Form.get(), "Button1", F.Form.get());
    std::vector<String> Lines;
    for (const char* Name : {"FileName", "InitialDir", "DefaultExt", "HelpFile", "SubKey", "StorageFile", "LTFFile",
                             "LTFEditor", "FieldName", "Title", "Filter"})
        Lines.push_back(String("Probe1.") + Name + "||/tmp/elsewhere|");
    Lines.push_back("Button1.Name||Hijacked|");
    SetLines(F.Lang->OtherStrings(), Lines);
    F.Lang->ChangeLanguage();
    EXPECT_EQ(Probe->FileName + Probe->InitialDir + Probe->DefaultExt + Probe->HelpFile + Probe->SubKey +
                  Probe->StorageFile + Probe->LTFFile + Probe->LTFEditor + Probe->FieldName,
              "");
    EXPECT_EQ(Probe->Title, "/tmp/elsewhere");
    EXPECT_EQ(Probe->Filter, "/tmp/elsewhere");
    EXPECT_EQ(Button->Name(), "Button1");
}

// A Language line on the dispatcher or on the language component itself is not applied, so the
// dispatcher stays at 1 and mlLang1 stays at 2.
TEST(Applying, LanguageComponentsAndDispatchersAreNeverWritten)
{
    TApplyForm F;
    F.Lang->SetName("mlLang1");
    auto* Dispatcher = Place<TmlLangDispatcher>(F.Form.get(), "Dispatcher1");
    Dispatcher->SetNumOfLanguages(2);
    SetLines(F.Lang->OtherStrings(), {"Dispatcher1.Language||LANGUAGE N2|", "mlLang1.Language||LANGUAGE N1|"});
    F.Lang->ChangeLanguage();
    EXPECT_EQ(Dispatcher->ActiveLanguage(), 1);
    EXPECT_EQ(F.Lang->ActiveLanguage(), 2);
}

// On the first pass the probe's string setter throws, but the failure is ignored. Button1 after it
// is still translated, the probe's font is set and the event fires once. On the second pass a
// throwing font setter escapes as EInvalidOperation, and the event does not fire again.
TEST(Applying, AFailingStringSetterIsIgnoredAFailingFontSetterEndsTheApplication)
{
    TApplyForm F;
    auto* Faulty = Place<TFaultyProbe>(F.Form.get(), "Faulty", F.Form.get());
    auto* Button = Place<TButton>(F.Form.get(), "Button1", F.Form.get());
    Faulty->FailWriting = true;
    SetLines(F.Lang->Captions(), {"TForm|Main|Principal|", "Faulty|a|b|", "Button1|c|d|"});
    SetLines(F.Lang->Fonts(), {"TForm|||", "Faulty|MS Sans Serif|Arial|"});
    Integer Fired = 0;
    F.Lang->OnChangeLanguage = [&](TObject*) { ++Fired; };
    F.Lang->ChangeLanguage();
    EXPECT_EQ(Button->Caption(), "d");
    EXPECT_EQ(Faulty->Font()->Name(), "Arial");
    EXPECT_EQ(Fired, 1);

    Faulty->FailFont = true;
    SetLines(F.Lang->Fonts(), {"TForm|||", "Faulty|MS Sans Serif|Courier New|"});
    EXPECT_THROW(F.Lang->ChangeLanguage(), EInvalidOperation);
    EXPECT_EQ(Fired, 1);
}

// In the form tests the first line of each store is the TForm line. On a data module the first and
// only line names the field, and its DisplayLabel is still set.
TEST(Applying, OnADataModuleLineZeroIsAppliedLikeAnyOther)
{
    InitApplication();
    TOwned<TDataModule> Module(new TDataModule(nullptr, CreateNew));
    auto* Lang = new TmlLang(Module.get());
    Lang->SetNumLang(2);
    Lang->SetActLang(2);
    auto* Field = Place<TStringField>(Module.get(), "fldName");
    SetLines(Lang->DisplayLabels(), {"fldName|Name|Nom|"});
    Lang->ChangeLanguage();
    EXPECT_EQ(Field->DisplayLabel(), "Nom");
}

} // namespace
