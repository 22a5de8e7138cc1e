/*
 * Checks how TmlLang::BuildList collects the texts of an owner's components into its stores:
 * captions, hints, fonts, character sets, memo lines, other string properties, collection items
 * and display labels. Each test places components on an owner, may seed a store with earlier
 * lines, runs BuildList and compares the resulting lines, written with '|' between the key and
 * each language's text. Together the tests fix when a value is added, replaced or left alone, and
 * how translations follow a renamed component. They also fix which stale lines are dropped, how
 * the owner form's line zero is kept, and which components and properties are skipped.
 */
#include "EngineFormSupport.h"

#include "vcl/ComCtrls.h"
#include "vcl/Db.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// A plain owner (no form, so no owner lines) with a language component of N languages whose
// active language is Active.
struct TPlainOwner {
    TOwned<TComponent> Owner = MakeOwner("Module1");
    // Created with Owner as its owner, so the language component goes when Owner is destroyed.
    TmlLang* Lang = new TmlLang(Owner.get());

    // The defaults give two languages with the first active, which is why most expected lines
    // below end in an empty second-language text.
    TPlainOwner(Integer N = 2, Integer Active = 1)
    {
        Lang->SetNumLang(N);
        Lang->SetActLang(Active);
    }
};

TEST(Collecting, RecordingAndAddingRules)
{
    // One row per rule: Languages and Active set up the language component, and Expected is
    // "(none)" where the button must end with no caption line at all.
    struct TCase {
        const char* Name;
        Integer Languages, Active;
        std::vector<String> Before; // the caption store before collecting
        String Caption;             // the button's caption when collected
        String Expected;            // the button's line afterwards
    };
    // Worked example, first row: with three languages and language 2 active, a new caption Cancel
    // still lands in the first text, giving Btn, Cancel, then empty texts for languages 2 and 3.
    // With one language the same caption gives only Btn and Cancel. The rows whose caption holds a
    // tab show that such a value neither creates a line nor overwrites an existing one.
    const TCase Cases[] = {
        {"a new value is language 1's, whatever language is active", 3, 2, {}, "Cancel", "Btn|Cancel|||"},
        {"one language: one text", 1, 1, {}, "Cancel", "Btn|Cancel|"},
        {"an empty caption still gets its line", 2, 1, {}, "", "Btn|||"},
        {"a changed value replaces the active language's text",
         2,
         2,
         {"Btn|Cancel|Abbrechen|"},
         "Stop",
         "Btn|Cancel|Stop|"},
        {"an empty text of language 2 is never filled", 2, 2, {"Btn|Cancel||"}, "Stop", "Btn|Cancel||"},
        {"an empty text of language 1 is filled", 2, 1, {"Btn||Abbrechen|"}, "Stop", "Btn|Stop|Abbrechen|"},
        {"an unchanged value changes nothing", 2, 1, {"Btn|Cancel|Abbrechen|"}, "Cancel", "Btn|Cancel|Abbrechen|"},
        {"keys are compared exactly", 2, 1, {"btn|Other|Autre|"}, "Cancel", "Btn|Cancel||"},
        {"a value holding the delimiter is not added", 2, 1, {}, "Can\tcel", "(none)"},
        {"a value holding the delimiter is not recorded",
         2,
         1,
         {"Btn|Cancel|Abbrechen|"},
         "A\tB",
         "Btn|Cancel|Abbrechen|"},
    };
    // Each row builds a fresh owner and language component, so no row sees another row's lines.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TPlainOwner F(Case.Languages, Case.Active);
        auto* Button = Place<TButton>(F.Owner.get(), "Btn");
        Button->SetCaption(Case.Caption);
        // The seeded lines go in after the caption is set and before BuildList, so BuildList meets
        // the stored line and the current caption together.
        SetLines(F.Lang->Captions(), Case.Before);
        F.Lang->BuildList();
        // LineOf finds a line by its key; the "keys are compared exactly" row shows that a line
        // keyed btn does not count as the button's, so Btn gets a fresh line without the other
        // line's texts.
        EXPECT_EQ(LineOf(F.Lang->Captions(), "Btn"), Case.Expected);
    }
}

TEST(Collecting, EveryStoreGetsItsKindOfLine)
{
    TPlainOwner F;
    auto* Button = Place<TButton>(F.Owner.get(), "Button1");
    // The accelerator ampersand stays in the collected caption.
    Button->SetCaption("&OK");
    Button->SetHint("Accept|Accepts the changes");
    Button->Font()->SetName("Arial");
    Button->Font()->SetCharset(GREEK_CHARSET);
    auto* Memo = Place<TMemo>(F.Owner.get(), "Memo1");
    Memo->Lines()->SetText("first line\r\nsecond, with comma\r\n");
    auto* Edit = Place<TEdit>(F.Owner.get(), "Edit1");
    Edit->SetText("typed");
    auto* Bar = Place<TStatusBar>(F.Owner.get(), "Bar1");
    Bar->Panels()->Add()->SetText("Ready");
    auto* Field = Place<TStringField>(F.Owner.get(), "CustomerName");
    Field->SetDisplayLabel("Customer");
    F.Lang->BuildList();

    EXPECT_EQ(LineOf(F.Lang->Captions(), "Button1"), "Button1|&OK||");
    EXPECT_EQ(LineOf(F.Lang->Hints(), "Button1"), "Button1|Accept|Accepts the changes||");
    EXPECT_EQ(LineOf(F.Lang->Fonts(), "Button1"), "Button1|Arial||");
    // A new component's character set has one text only.
    EXPECT_EQ(LineOf(F.Lang->CharSets(), "Button1"), "Button1|GREEK_CHARSET|");
    // A memo's lines become one text: each line is quoted and the lines are joined by commas, so
    // the comma inside the second line stays within its quotes; the key is the component name plus
    // .Lines.
    EXPECT_EQ(LineOf(F.Lang->MultiLines(), "Memo1.Lines"), "Memo1.Lines|\"first line\",\"second, with comma\"||");
    // Plain string properties are keyed component.property, collection items
    // component.collection[index].property, and display labels by the field's name alone.
    EXPECT_EQ(LineOf(F.Lang->OtherStrings(), "Edit1.Text"), "Edit1.Text|typed||");
    EXPECT_EQ(LineOf(F.Lang->Collections(), "Bar1.Panels[0].Text"), "Bar1.Panels[0].Text|Ready||");
    EXPECT_EQ(LineOf(F.Lang->DisplayLabels(), "CustomerName"), "CustomerName|Customer||");
    // Hooked properties and names are not other strings; the free-string, dialog and locale
    // stores are never collected.
    EXPECT_EQ(LineOf(F.Lang->OtherStrings(), "Button1.Caption"), "(none)");
    EXPECT_EQ(LineOf(F.Lang->OtherStrings(), "Button1.Name"), "(none)");
    // Collecting leaves the free-string store empty, and the dialog-caption and locale stores at
    // the counts they start with.
    EXPECT_EQ(F.Lang->Strings()->Count(), 0);
    EXPECT_EQ(F.Lang->DlgsCaptions()->Count(), DialogCaptionCount);
    EXPECT_EQ(F.Lang->Locales()->Count(), LocaleCount);
}

TEST(Collecting, MultiLineLinesAreFoundByTheirKeyAndTheDelimiter)
{
    TPlainOwner F;
    auto* Memo = Place<TMemo>(F.Owner.get(), "Memo1");
    Memo->Lines()->SetText("one\r\n");
    // A line of a property the memo does not have: the memo's lines must not be recorded there
    // (the stale line then goes, and the memo's lines with it).
    SetLines(F.Lang->MultiLines(), {"Memo1.LinesX|other|autre|"});
    F.Lang->BuildList();
    // Only the memo's own line remains: the stale LinesX line is not taken for it by prefix, and
    // it is removed.
    EXPECT_EQ(LinesOf(F.Lang->MultiLines()), TabLines({"Memo1.Lines|one||"}));
}

TEST(Collecting, CollectionLinesAreFoundByTheirKeyAndTheDelimiter)
{
    TPlainOwner F;
    auto* Bar = Place<TStatusBar>(F.Owner.get(), "Bar1");
    Bar->Panels()->Add()->SetText("Ready");
    SetLines(F.Lang->Collections(), {"Bar1.Panels[0].TextX|other|autre|"});
    F.Lang->BuildList();
    // Unlike the memo case, the stale collection line with the longer key stays, and the panel's
    // own line is appended after it.
    EXPECT_EQ(LinesOf(F.Lang->Collections()),
              TabLines({"Bar1.Panels[0].TextX|other|autre|", "Bar1.Panels[0].Text|Ready||"}));
}

TEST(Collecting, AFormCaptionHoldingTheDelimiterKeepsLineZeroTheForms)
{
    auto Form = MakeForm();
    Form->SetCaption("Tab\there");
    auto* Lang = new TmlLang(Form.get());
    Place<TButton>(Form.get(), "Button1", Form.get())->SetCaption("OK");
    Lang->BuildList();
    // The form's caption holds the tab, so its text is left empty, yet the TForm line still comes
    // first; without SetNumLang each line carries a single text.
    EXPECT_EQ(LinesOf(Lang->Captions()), TabLines({"TForm||", "Button1|OK|"}));
}

TEST(Collecting, ARenamedComponentKeepsItsTranslationsInEveryStore)
{
    TPlainOwner F;
    auto* Button = Place<TButton>(F.Owner.get(), "Button1");
    Button->SetCaption("OK");
    Button->SetHint("Accept");
    Button->Font()->SetName("Arial");
    auto* Memo = Place<TMemo>(F.Owner.get(), "Memo1");
    Memo->Lines()->SetText("line\r\n");
    auto* Edit = Place<TEdit>(F.Owner.get(), "Edit1");
    Edit->SetText("typed");
    auto* Bar = Place<TStatusBar>(F.Owner.get(), "Bar1");
    Bar->Panels()->Add()->SetText("Ready");
    auto* Field = Place<TStringField>(F.Owner.get(), "Field1");
    Field->SetDisplayLabel("Customer");
    SetLines(F.Lang->Captions(), {"Button1|OK|Valider|"});
    SetLines(F.Lang->Hints(), {"Button1|Accept|Accepter|"});
    SetLines(F.Lang->Fonts(), {"Button1|Arial|Arial CE|"});
    // The character-set store does not run parallel: its line is found by its key.
    SetLines(F.Lang->CharSets(), {"Other|ANSI_CHARSET|", "Button1|DEFAULT_CHARSET|EASTEUROPE_CHARSET|"});
    SetLines(F.Lang->MultiLines(), {"Memo1.Lines|line|ligne|"});
    SetLines(F.Lang->OtherStrings(), {"Edit1.Text|typed|tapé|"});
    SetLines(F.Lang->Collections(), {"Bar1.Panels[0].Text|Ready|Prêt|"});
    SetLines(F.Lang->DisplayLabels(), {"Field1|Customer|Client|"});

    // All five components are renamed before collecting; each store's line must move to the new
    // key with every translation, as the table below checks.
    Button->SetName("btnOK");
    Memo->SetName("memNotes");
    Edit->SetName("edtName");
    Bar->SetName("sbMain");
    Field->SetName("fldCustomer");
    F.Lang->BuildList();

    struct TMoved {
        TStrings* Store;
        String OldKey, Line;
    };
    const TMoved Moved[] = {
        {F.Lang->Captions(), "Button1", "btnOK|OK|Valider|"},
        {F.Lang->Hints(), "Button1", "btnOK|Accept|Accepter|"},
        {F.Lang->Fonts(), "Button1", "btnOK|Arial|Arial CE|"},
        {F.Lang->CharSets(), "Button1", "btnOK|DEFAULT_CHARSET|EASTEUROPE_CHARSET|"},
        {F.Lang->MultiLines(), "Memo1.Lines", "memNotes.Lines|line|ligne|"},
        {F.Lang->OtherStrings(), "Edit1.Text", "edtName.Text|typed|tapé|"},
        {F.Lang->Collections(), "Bar1.Panels[0].Text", "sbMain.Panels[0].Text|Ready|Prêt|"},
        {F.Lang->DisplayLabels(), "Field1", "fldCustomer|Customer|Client|"},
    };
    for (const TMoved& Case : Moved) {
        SCOPED_TRACE(Case.Line);
        // The new key is the part of the expected line before the first bar; the old key must have
        // no line left.
        EXPECT_EQ(LineOf(Case.Store, Case.Line.substr(0, Case.Line.find('|'))), Case.Line);
        EXPECT_EQ(LineOf(Case.Store, Case.OldKey), "(none)");
    }
    // The unrelated character-set line keeps its texts.
    EXPECT_EQ(LineOf(F.Lang->CharSets(), "Other"), "Other|ANSI_CHARSET|");
}

TEST(Collecting, RenamedWithANewValueTheOldTranslationsAreLost)
{
    TPlainOwner F;
    auto* Button = Place<TButton>(F.Owner.get(), "Button1");
    Button->SetCaption("OK");
    SetLines(F.Lang->Captions(), {"Button1|OK|Valider|"});
    Button->SetName("btnOK");
    Button->SetCaption("Accept");
    F.Lang->BuildList();
    // Both the name and the caption changed, so no stored line matches the button: the old line
    // with its second-language text Valider is gone, and the new line has an empty second text.
    EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"btnOK|Accept||"}));
}

TEST(Collecting, TwoNewComponentsWithTheValueOfAVanishedOneBothTakeItsTranslations)
{
    TPlainOwner F;
    Place<TButton>(F.Owner.get(), "New1")->SetCaption("OK");
    Place<TButton>(F.Owner.get(), "New2")->SetCaption("OK");
    SetLines(F.Lang->Captions(), {"Gone|OK|Valider|"});
    F.Lang->BuildList();
    // The vanished Gone line's value OK matches both new captions, so its translation Valider is
    // copied to each, and the Gone line itself does not survive.
    EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"New1|OK|Valider|", "New2|OK|Valider|"}));
}

TEST(Collecting, AShrinkingCollectionLosesTheLinesOfItsLastItems)
{
    TPlainOwner F;
    auto* Bar = Place<TStatusBar>(F.Owner.get(), "Bar1");
    for (const char* Text : {"p0", "p1", "p2", "p3", "p4"})
        Bar->Panels()->Add()->SetText(Text);
    F.Lang->BuildList();
    // First pass: one line per panel, indices 0 to 4.
    ASSERT_EQ(F.Lang->Collections()->Count(), 5);
    Bar->Panels()->Delete(4);
    Bar->Panels()->Delete(3);
    Bar->Panels()->Items(0)->SetText("first");
    F.Lang->BuildList();
    EXPECT_EQ(LinesOf(F.Lang->Collections()),
              TabLines({"Bar1.Panels[0].Text|first||", "Bar1.Panels[1].Text|p1||", "Bar1.Panels[2].Text|p2||"}));
}

TEST(Collecting, AnIndexThatIsNoNumberIsLeftInPlaceAndTheLaterStepsStillRun)
{
    TPlainOwner F;
    auto* Bar = Place<TStatusBar>(F.Owner.get(), "Bar1");
    Bar->Panels()->Add()->SetText("p0");
    // An index that is no number cannot be matched to a panel; its line keeps its place and texts,
    // and the real panel's line follows it.
    SetLines(F.Lang->Collections(), {"Bar1.Panels[x].Text|hand|edited|"});
    // A stale line of a later step: the button has no property Gone.
    Place<TButton>(F.Owner.get(), "Button1");
    SetLines(F.Lang->OtherStrings(), {"Button1.Gone|old|"});
    F.Lang->BuildList();
    EXPECT_EQ(LinesOf(F.Lang->Collections()),
              TabLines({"Bar1.Panels[x].Text|hand|edited|", "Bar1.Panels[0].Text|p0||"}));
    // The stale OtherStrings line is still removed, so the bad index did not stop the later
    // collecting.
    EXPECT_EQ(LineOf(F.Lang->OtherStrings(), "Button1.Gone"), "(none)");
}

TEST(Collecting, StalePropertyLinesAreDeleted)
{
    auto Form = MakeForm();
    auto* Lang = new TmlLang(Form.get());
    // Same name, but a class without Hint, Font or Lines.
    AddComponent(Form.get(), "Replaced");
    SetLines(Lang->Hints(), {"TForm|form hint|", "Replaced|hint|"});
    SetLines(Lang->Fonts(), {"TForm|MS Sans Serif||", "Replaced|Arial|"});
    SetLines(Lang->CharSets(), {"TForm|DEFAULT_CHARSET||", "Replaced|ANSI_CHARSET|"});
    SetLines(Lang->MultiLines(), {"Replaced.Lines|a|"});
    // The form's own lines stay although no component carries its class name.
    SetLines(Lang->OtherStrings(), {"TForm.Hint|kept by the hook rule, not by this one|", "Replaced.Text|t|"});
    Lang->BuildList();
    // Every line keyed by Replaced is dropped from hints, fonts, character sets, memo lines and
    // other strings, while each store's TForm line stays.
    EXPECT_EQ(LinesOf(Lang->Hints()), TabLines({"TForm|form hint|"}));
    EXPECT_EQ(LinesOf(Lang->Fonts()), TabLines({"TForm|MS Sans Serif||"}));
    EXPECT_EQ(LinesOf(Lang->CharSets()), TabLines({"TForm|DEFAULT_CHARSET||"}));
    EXPECT_EQ(Lang->MultiLines()->Count(), 0);
    EXPECT_EQ(LinesOf(Lang->OtherStrings()), TabLines({"TForm.Hint|kept by the hook rule, not by this one|"}));
}

TEST(Collecting, MenuSeparatorsGetNoCaptionLine)
{
    TPlainOwner F;
    Place<TMenuItem>(F.Owner.get(), "Separator1")->SetCaption("-");
    Place<TMenuItem>(F.Owner.get(), "mnuOpen")->SetCaption("&Open");
    Place<TLabel>(F.Owner.get(), "Dash")->SetCaption("-");
    F.Lang->BuildList();
    // Only the menu item captioned with a single dash is skipped; the label with the same caption
    // keeps its line, and the remaining lines follow the order in which the components were
    // placed.
    EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"mnuOpen|&Open||", "Dash|-||"}));
}

TEST(Collecting, TheOwnerFormsLinesComeFirstAndAreNeverUpdated)
{
    auto Form = MakeForm();
    Form->SetCaption("Main");
    Form->SetHint("The main window");
    Form->Font()->SetName("Tahoma");
    auto* Lang = new TmlLang(Form.get());
    Lang->SetNumLang(2);
    Place<TButton>(Form.get(), "Button1", Form.get())->SetCaption("OK");
    Lang->BuildList();
    // The form's line comes before the button's and is keyed by the class name TForm.
    EXPECT_EQ(LinesOf(Lang->Captions()), TabLines({"TForm|Main||", "Button1|OK||"}));
    // Here the form's hint line carries one text, while its caption, font and character-set lines
    // carry two.
    EXPECT_EQ(LineOf(Lang->Hints(), "TForm"), "TForm|The main window|");
    EXPECT_EQ(Lang->Fonts()->Strings(0), L("TForm|Tahoma||"));
    EXPECT_EQ(Lang->CharSets()->Strings(0), L("TForm|DEFAULT_CHARSET||"));

    Form->SetCaption("Renamed window");
    Lang->BuildList();
    // After the caption changes, line zero still holds Main: the owner's line is not refreshed by
    // a later BuildList.
    EXPECT_EQ(Lang->Captions()->Strings(0), L("TForm|Main||"));
}

TEST(Collecting, AnOwnerLineIsInsertedWhenLineZeroNamesNeitherTheClassNorTheForm)
{
    auto Form = MakeForm("frmMain");
    Form->SetCaption("Main");
    auto* Lang = new TmlLang(Form.get());
    Place<TButton>(Form.get(), "Button1", Form.get())->SetCaption("OK");
    // Line zero names a button, neither TForm nor frmMain, so a TForm line is inserted above it.
    SetLines(Lang->Captions(), {"Button1|OK|"});
    SetLines(Lang->Hints(), {"frmMain|named by the form's name|"});
    Lang->BuildList();
    EXPECT_EQ(LinesOf(Lang->Captions()), TabLines({"TForm|Main|", "Button1|OK|"}));
    // A line zero keyed by the form's name counts as the owner line and is kept; the button gets a
    // line with an empty hint after it.
    EXPECT_EQ(LinesOf(Lang->Hints()), TabLines({"frmMain|named by the form's name|", "Button1||"}));
}

TEST(Collecting, ADataModuleGetsNoOwnerLinesAndItsLineZeroIsExaminedLikeAnyOther)
{
    InitApplication();
    // The owner is a data module, which gets no TForm line in any store.
    TOwned<TDataModule> Module(new TDataModule(nullptr, CreateNew));
    Module->SetName("dmMain");
    auto* Lang = new TmlLang(Module.get());
    Place<TStringField>(Module.get(), "fldName")->SetDisplayLabel("Name");
    SetLines(Lang->DisplayLabels(), {"Vanished|x|"});
    SetLines(Lang->Captions(), {"Vanished|x|"});
    Lang->BuildList();
    // The Vanished line at position zero is dropped like any stale line, leaving only the field's
    // label; the caption and font stores end empty.
    EXPECT_EQ(LinesOf(Lang->DisplayLabels()), TabLines({"fldName|Name|"}));
    EXPECT_EQ(Lang->Captions()->Count(), 0);
    EXPECT_EQ(Lang->Fonts()->Count(), 0);
}

TEST(Collecting, DoNotTranslateLanguageComponentsAndDispatchersAreNoCandidates)
{
    auto Form = MakeForm();
    auto* Lang = new TmlLang(Form.get());
    auto* Dispatcher = Place<TmlLangDispatcher>(Form.get(), "Dispatcher1");
    Lang->SetName("mlLang1");
    Lang->SetLangDispatcher(Dispatcher);
    Place<TButton>(Form.get(), "Skipped", Form.get())->SetCaption("OK");
    // The entry is upper-case while the component is named Skipped, so this name match ignores
    // case.
    SetLines(Lang->DoNotTranslate(), {"SKIPPED"});
    Lang->BuildList();
    // No store may hold a line for the skipped button, the dispatcher or the language component
    // itself, whether keyed by the bare name and tab or by name-dot-property.
    for (TStrings* Store : {Lang->Captions(), Lang->Hints(), Lang->Fonts(), Lang->CharSets(), Lang->MultiLines(),
                            Lang->OtherStrings(), Lang->Collections()})
        for (const char* Name : {"Skipped", "Dispatcher1", "mlLang1"}) {
            EXPECT_FALSE(HasLineStartingWith(Store, String(Name) + '\t')) << Name;
            EXPECT_FALSE(HasLineStartingWith(Store, String(Name) + '.')) << Name;
        }
}

TEST(Collecting, PropertiesNamingFilesKeysAndProgramsAreNotCollected)
{
    TPlainOwner F;
    auto* Probe = Place<TPathProbe>(F.Owner.get(), "Probe1");
    // Every one of these properties holds a value, yet none may produce a line.
    for (String* Value : {&Probe->FileName, &Probe->InitialDir, &Probe->DefaultExt, &Probe->HelpFile, &Probe->SubKey,
                          &Probe->StorageFile, &Probe->LTFFile, &Probe->LTFEditor, &Probe->FieldName})
        *Value = "somewhere";
    Probe->Title = "Open a file";
    Probe->Filter = "Text files (*.txt)";
    F.Lang->BuildList();
    // Only Title and Filter are collected, in the order the probe declares its properties.
    EXPECT_EQ(LinesOf(F.Lang->OtherStrings()),
              TabLines({"Probe1.Title|Open a file||", "Probe1.Filter|Text files (*.txt)||"}));
}

TEST(Collecting, AFailingGetterSkipsOnlyItsProperty)
{
    TPlainOwner F;
    auto* Faulty = Place<TFaultyProbe>(F.Owner.get(), "Faulty");
    Faulty->SetCaption("never read");
    Faulty->SetHint("read");
    // With FailReading set, the caption is not collected while the hint still is, so one failed
    // read ends neither this component's collecting nor the button's.
    Faulty->FailReading = true;
    Place<TButton>(F.Owner.get(), "Button1")->SetCaption("OK");
    F.Lang->BuildList();
    EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"Button1|OK||"}));
    EXPECT_EQ(LineOf(F.Lang->Hints(), "Faulty"), "Faulty|read||");
}

TEST(Collecting, AnUnknownCharacterSetGetsAnEmptyText)
{
    TPlainOwner F;
    auto* First = Place<TButton>(F.Owner.get(), "Known");
    First->Font()->SetCharset(RUSSIAN_CHARSET);
    auto* Second = Place<TButton>(F.Owner.get(), "Unknown");
    Second->Font()->SetCharset(42);
    F.Lang->BuildList();
    // A named character set is written by its name; a value with no name gets an empty text, but
    // still a line.
    EXPECT_EQ(LinesOf(F.Lang->CharSets()), TabLines({"Known|RUSSIAN_CHARSET|", "Unknown||"}));
}

} // namespace
