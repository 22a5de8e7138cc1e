/*
 * Checks which translation lines a TmlLang deletes when a component of its owner is freed, and
 * when it leaves them alone. RemovalForm builds one fixture: an owner, a language component and
 * the buttons OK1 and OK10, with lines for both in each store. Most tests switch the owner to
 * designing before freeing, because only then are store lines removed. At run time only the
 * DoNotTranslate entry goes. Each test snapshots a store before the free and compares after it.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A form with a language component, the buttons OK1 and OK10, and lines for both in every store
// that removal handles, plus the stores it never touches.
struct RemovalForm {
    // Owner is declared first because members initialize in declaration order, and the members
    // below need it as their owner.
    TOwned<TComponent> Owner = MakeOwner();
    TmlLang* Lang = new TmlLang(Owner.get());
    TComponent* OK1 = AddComponent(Owner.get(), "OK1");
    TComponent* OK10 = AddComponent(Owner.get(), "OK10");

    RemovalForm()
    {
        // Each exact-key store holds OK10, whose name starts with OK1, and "ok1", which differs
        // only in case, so a removal must match neither.
        for (TStrings* Store : {Lang->Captions(), Lang->Hints(), Lang->DisplayLabels(), Lang->Fonts(),
                                Lang->CharSets()})
            SetLines(Store, {"TForm1|Main|", "OK1|OK|", "OK10|Ten|", "ok1|lower|"});
        // Keys here are a component name, a dot and a property; "OK1|no dot|" shows that the bare
        // name alone does not match.
        for (TStrings* Store : {Lang->MultiLines(), Lang->OtherStrings()})
            SetLines(Store, {"OK1.Lines|a|", "OK10.Lines|b|", "OK1|no dot|"});
        SetLines(Lang->Collections(), {"OK1.Items[0].Caption|a|", "OK10.Items[0].Caption|b|"});
        // Strings holds an OK1 key too, to show that this store is never cleared by removal.
        SetLines(Lang->Strings(), {"OK1|free|"});
    }
};

TEST(ComponentRemoval, AtDesignTimeTheComponentsLinesGo)
{
    RemovalForm F;
    F.Owner->SetDesigning(true);
    const std::vector<String> Dialogs = LinesOf(F.Lang->DlgsCaptions());
    // Freeing OK1 while designing makes the language component delete its lines.
    F.OK1->Free();

    for (TStrings* Store : {F.Lang->Captions(), F.Lang->Hints(), F.Lang->DisplayLabels(), F.Lang->Fonts(),
                            F.Lang->CharSets()})
        EXPECT_EQ(LinesOf(Store), TabLines({"TForm1|Main|", "OK10|Ten|", "ok1|lower|"}));
    // Only keys that start with "OK1." go; "OK10.Lines" and the dotless "OK1" stay.
    for (TStrings* Store : {F.Lang->MultiLines(), F.Lang->OtherStrings()})
        EXPECT_EQ(LinesOf(Store), TabLines({"OK10.Lines|b|", "OK1|no dot|"}));
    EXPECT_EQ(LinesOf(F.Lang->Collections()), TabLines({"OK10.Items[0].Caption|b|"}));
    EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines({"OK1|free|"}));
    // Dialog captions hold no component lines, so they must come through unchanged.
    EXPECT_EQ(LinesOf(F.Lang->DlgsCaptions()), Dialogs);
}

TEST(ComponentRemoval, AtRunTimeOnlyTheDoNotTranslateEntryGoes)
{
    RemovalForm F;
    const std::vector<String> Captions = LinesOf(F.Lang->Captions());
    SetLines(F.Lang->DoNotTranslate(), {"OK10", "ok1"});
    F.OK1->Free();
    EXPECT_EQ(LinesOf(F.Lang->Captions()), Captions);
    // DoNotTranslate matching ignores case: "ok1" goes with OK1, though lower-case keys stay in
    // the stores at design time.
    EXPECT_EQ(LinesOf(F.Lang->DoNotTranslate()), std::vector<String>{"OK10"});
}

TEST(ComponentRemoval, AStoreWhoseFirstLineIsEmptyKeepsEveryLine)
{
    RemovalForm F;
    F.Owner->SetDesigning(true);
    // An empty first line makes removal skip Hints entirely. Captions, without one, still loses
    // its OK1 line and goes from 4 lines to 3.
    F.Lang->Hints()->Insert(0, "");
    const std::vector<String> Hints = LinesOf(F.Lang->Hints());
    F.OK1->Free();
    EXPECT_EQ(LinesOf(F.Lang->Hints()), Hints);
    EXPECT_EQ(F.Lang->Captions()->Count(), 3);
}

TEST(ComponentRemoval, RemovingALanguageComponentChangesNothing)
{
    RemovalForm F;
    F.Owner->SetDesigning(true);
    // Only an ownerless language component can join an owner that has one already.
    auto* Other = new TmlLang(nullptr);
    Other->SetName("OK1");
    // Renaming the button frees the name OK1 for Other, so a name-based removal would hit the OK1
    // lines if language components were not exempt.
    F.OK1->SetName("Button1");
    F.Owner->InsertComponent(Other);
    const std::vector<String> Captions = LinesOf(F.Lang->Captions());
    Other->Free();
    EXPECT_EQ(LinesOf(F.Lang->Captions()), Captions);
}

TEST(ComponentRemoval, ComponentsOfOtherOwnersTouchNothing)
{
    RemovalForm F;
    F.Owner->SetDesigning(true);
    SetLines(F.Lang->DoNotTranslate(), {"OK1"});
    auto Form2 = MakeOwner("Form2");
    auto* Dispatcher = new TmlLangDispatcher(Form2.get());
    Dispatcher->SetName("OK1");
    F.Lang->SetLangDispatcher(Dispatcher);
    const std::vector<String> Captions = LinesOf(F.Lang->Captions());

    // Destroying Form2 frees the dispatcher. Lang only drops its reference, though the
    // dispatcher's name matches lines and a DoNotTranslate entry.
    Form2.reset();
    EXPECT_EQ(F.Lang->LangDispatcher(), nullptr);
    EXPECT_EQ(LinesOf(F.Lang->Captions()), Captions);
    EXPECT_EQ(LinesOf(F.Lang->DoNotTranslate()), std::vector<String>{"OK1"});
}

TEST(ComponentRemoval, AnUnnamedComponentRemovesNoLines)
{
    RemovalForm F;
    F.Owner->SetDesigning(true);
    // An empty name would match ".Hint" as a prefix and "|unnamed|" as an empty key; both pairs
    // must keep 2 lines.
    SetLines(F.Lang->OtherStrings(), {".Hint|unnamed|", "OK1.Hint|named|"});
    SetLines(F.Lang->Hints(), {"|unnamed|", "OK1|named|"});
    AddComponent(F.Owner.get(), "")->Free();
    EXPECT_EQ(F.Lang->OtherStrings()->Count(), 2);
    EXPECT_EQ(F.Lang->Hints()->Count(), 2);
}

TEST(ComponentRemoval, ReBuildDoNotListRemovesTheLinesOfListedComponents)
{
    for (bool Designing : {true, false}) {
        SCOPED_TRACE(Designing);
        RemovalForm F;
        F.Owner->SetDesigning(Designing);
        TStringList Names;
        Names.Add("MISSING");
        Names.Add("OK10");
        // SetDoNotList copies every name, including MISSING, which no component has. In design
        // mode it also deletes OK10's lines, taking Collections from 2 lines to 1; at run time
        // every store keeps its lines.
        F.Lang->SetDoNotList(&Names);
        EXPECT_EQ(LinesOf(F.Lang->DoNotTranslate()), Names.ToVector());
        EXPECT_EQ(LinesOf(F.Lang->Captions()),
                  Designing ? TabLines({"TForm1|Main|", "OK1|OK|", "ok1|lower|"})
                            : TabLines({"TForm1|Main|", "OK1|OK|", "OK10|Ten|", "ok1|lower|"}));
        EXPECT_EQ(LinesOf(F.Lang->Collections()).size(), Designing ? 1u : 2u);
    }
}

TEST(ComponentRemoval, NamesAreMatchedExactly)
{
    auto Owner = MakeOwner();
    Owner->SetDesigning(true);
    auto* Lang = new TmlLang(Owner.get());
    TComponent* Label1 = AddComponent(Owner.get(), "Label1");
    SetLines(Lang->Captions(), {"label1|lower|", "Label1|exact|"});
    Label1->Free();
    // Store keys are compared with case: freeing Label1 keeps "label1".
    EXPECT_EQ(LinesOf(Lang->Captions()), TabLines({"label1|lower|"}));
}

} // namespace
