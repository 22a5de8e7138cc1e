// The do-not-translate list editor: what the "Exclude components" window lists, its moves, and
// what OK, Cancel, Esc and the close box do to the list, the stores and the form designer.
#include "PackageTestSupport.h"

#include "package/dntcedit.h"

#include "vcl/StdCtrls.h"

#include <functional>

namespace {

// Each test starts from the base fixture's form with Button1 and Label1, then adds mlLang1 and one
// unnamed component in that owner order, and collects once. The window lists the owner's
// components in that order, upper-cased.
class DntceditTest : public PackageTest {
protected:
    void SetUp() override
    {
        PackageTest::SetUp();
        Lang = AddLang<TmlLang>("mlLang1");
        // The unnamed component shows in the window as an empty entry after MLLANG1, which the
        // move cases count on.
        new TComponent(Owner.get()); // without a name
        // Collecting fills the Captions store, so HasCaptionLine can later tell which lines OK
        // removed.
        Lang->BuildList();
        // Drops the "collect" entry that BuildList just logged, so a test's Log holds only what
        // the editor causes.
        Log.clear();
    }

    // Runs the property editor's Edit with Act acting on the window while it is shown.
    void EditWith(const std::function<void(TfrmNotTranslate&)>& Act)
    {
        // Set only by the handler, so a window that never opened fails the test instead of passing
        // silently.
        bool Shown = false;
        // The handler runs while Edit's modal window is shown, so it must be registered before
        // Edit. Act is where the window gets closed.
        Headless::OnModal("TfrmNotTranslate", [&](TCustomForm& Form) {
            Shown = true;
            Act(static_cast<TfrmNotTranslate&>(Form));
        });
        TDNTProperty Editor;
        // Modified notices from the editor reach Log through the logging Designer.
        Editor.Initialize(&Designer, {Lang}, GetPropInfo(Lang, "DoNotTranslate"));
        Editor.Edit();
        EXPECT_TRUE(Shown);
    }

    // Looks for a Captions line whose first tab-separated field is exactly Component. starts_with
    // is case-sensitive, so callers pass the store's own spelling, "Label1", not the list's
    // "LABEL1".
    bool HasCaptionLine(const String& Component) const
    {
        for (const String& Line : Lang->Captions()->ToVector())
            if (Line.starts_with(Component + "\t"))
                return true;
        return false;
    }

    TmlLang* Lang = nullptr;
};

std::vector<String> Items(const TListBox* List)
{
    return List->Items()->ToVector();
}

// "label1" keeps LABEL1 off the left although the case differs. GONE1 names no component but stays
// on the right, and OK stores both names with their spelling unchanged.
TEST_F(DntceditTest, TheOwnersComponentsAreOnTheLeftUnlessExcludedInAnyCaseAndStaleNamesStayOnTheRight)
{
    Lang->DoNotTranslate()->SetText("GONE1\nlabel1\n");
    EditWith([](TfrmNotTranslate& Form) {
        EXPECT_EQ(Items(Form.lbComps), (std::vector<String>{"BUTTON1", "MLLANG1", ""}))
            << "in the owner's order, the language component and the unnamed one included";
        EXPECT_EQ(Items(Form.lbSelected), (std::vector<String>{"GONE1", "label1"}));
        EXPECT_EQ(Form.lbComps->HorizontalExtent(), 1000);
        EXPECT_EQ(Form.lbSelected->HorizontalExtent(), 1000);
        EXPECT_EQ(Form.Caption(), "Exclude components");
        Headless::Click(Form.btOK);
    });
    EXPECT_EQ(Lang->DoNotTranslate()->ToVector(), (std::vector<String>{"GONE1", "label1"}));
}

// With no move at all, OK still writes the list back and drops the excluded component's lines from
// the stores.
TEST_F(DntceditTest, OkWithoutAMoveStillReplacesTheListInPlaceAndRemovesTheExcludedLines)
{
    TStrings* List = Lang->DoNotTranslate();
    List->SetText("LABEL1\n");
    // The line must exist first, so its absence after OK proves that OK removed it.
    ASSERT_TRUE(HasCaptionLine("Label1"));
    EditWith([](TfrmNotTranslate& Form) { Headless::Click(Form.btOK); });
    // Same pointer: OK fills the existing list object rather than putting a new one in its place.
    EXPECT_EQ(Lang->DoNotTranslate(), List);
    EXPECT_EQ(List->ToVector(), std::vector<String>{"LABEL1"});
    EXPECT_FALSE(HasCaptionLine("Label1"));
    EXPECT_TRUE(HasCaptionLine("Button1"));
    // Exactly one designer notice and nothing else: no "collect" was logged while the lines were
    // removed.
    EXPECT_EQ(Log, TLog{"modified"});
}

TEST_F(DntceditTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    // Each way is tried after the same move, so a discarded move is what the checks see.
    const std::vector<std::function<void(TfrmNotTranslate&)>> Ways{
        [](TfrmNotTranslate& Form) { Headless::Click(Form.btCancel); },
        [](TfrmNotTranslate& Form) { Headless::PressKey(Form.lbComps, VK_ESCAPE); },
        [](TfrmNotTranslate& Form) { Form.Close(); },
    };
    Lang->DoNotTranslate()->SetText("LABEL1\n");
    for (const auto& Way : Ways) {
        EditWith([&](TfrmNotTranslate& Form) {
            // LABEL1 is excluded, so index 0 is BUTTON1. The move puts it on the right before the
            // window is left.
            Form.lbComps->SetSelected(0, true);
            Form.sbAdd->Click();
            Way(Form);
        });
        EXPECT_EQ(Lang->DoNotTranslate()->ToVector(), std::vector<String>{"LABEL1"});
        EXPECT_TRUE(HasCaptionLine("Label1")) << "the stores are not rebuilt";
        EXPECT_TRUE(HasCaptionLine("Button1"));
    }
    // Checked once after all three ways, so none of them sent a modified notice.
    EXPECT_TRUE(Log.empty()) << "no modified notice";
}

// One sequence of selections and button clicks, with the two lists expected after it.
struct TMoveCase {
    const char* Name;
    // Indexes selected before any button is clicked, on the left and on the right list.
    std::vector<Integer> SelectLeft, SelectRight;
    // The buttons clicked, in order: '>' '}' (">>") '<' '{' ("<<").
    const char* Buttons;
    // Expected contents after the clicks. Right is also what OK must store.
    std::vector<String> Left, Right;
};

// Removed names go to the end of the left list and added ones to the end of the right. For "back
// and forth", '<' moves GONE1 to the left end, leaving LABEL1 (left index 1) still selected. '>'
// then moves LABEL1 alone, giving left BUTTON1, MLLANG1, "", GONE1.
TEST_F(DntceditTest, TheMovesKeepTheOrderAndOkTakesTheRightListAsItEnds)
{
    const std::vector<TMoveCase> Cases{
        {"nothing selected", {}, {}, "><", {"BUTTON1", "LABEL1", "MLLANG1", ""}, {"GONE1"}},
        {"two selected", {0, 2}, {}, ">", {"LABEL1", ""}, {"GONE1", "BUTTON1", "MLLANG1"}},
        {"all, twice", {}, {}, "}}", {}, {"GONE1", "BUTTON1", "LABEL1", "MLLANG1", ""}},
        {"all back into an empty list", {}, {}, "}{", {"GONE1", "BUTTON1", "LABEL1", "MLLANG1", ""}, {}},
        {"back and forth", {1}, {0}, "<>", {"BUTTON1", "MLLANG1", "", "GONE1"}, {"LABEL1"}},
    };
    for (const TMoveCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case starts again from GONE1 alone, since the previous case's OK stored its own
        // right list.
        Lang->DoNotTranslate()->SetText("GONE1\n");
        EditWith([&](TfrmNotTranslate& Form) {
            for (Integer Index : C.SelectLeft)
                Form.lbComps->SetSelected(Index, true);
            for (Integer Index : C.SelectRight)
                Form.lbSelected->SetSelected(Index, true);
            // The characters of Buttons map to the four move buttons; any character other than
            // '>', '}' or '<' means "<<".
            for (const char* B = C.Buttons; *B; ++B)
                (*B == '>' ? Form.sbAdd : *B == '}' ? Form.sbAddAll : *B == '<' ? Form.sbRemove : Form.sbRemoveAll)
                    ->Click();
            EXPECT_EQ(Items(Form.lbComps), C.Left);
            EXPECT_EQ(Items(Form.lbSelected), C.Right);
            Headless::Click(Form.btOK);
        });
        EXPECT_EQ(Lang->DoNotTranslate()->ToVector(), C.Right);
    }
}

// A double click moves the selected entry, in either direction, just as the matching button would.
// Cancel at the end stores nothing.
TEST_F(DntceditTest, ADoubleClickMovesTheSelection)
{
    EditWith([](TfrmNotTranslate& Form) {
        Form.lbComps->SetSelected(0, true);
        Headless::DblClick(Form.lbComps);
        EXPECT_EQ(Items(Form.lbSelected), std::vector<String>{"BUTTON1"});
        Form.lbSelected->SetSelected(0, true);
        Headless::DblClick(Form.lbSelected);
        EXPECT_TRUE(Items(Form.lbSelected).empty());
        Headless::Click(Form.btCancel);
    });
}

// A component without an owner has no components to offer, but its list is still shown and can be
// emptied.
TEST_F(DntceditTest, AComponentWithoutAnOwnerListsNoComponents)
{
    // A null owner, so the left list has nothing to draw from.
    std::unique_ptr<TmlLang, TFreeDeleter> Alone(new TmlLang(nullptr));
    Alone->DoNotTranslate()->SetText("BUTTON1\n");
    Headless::OnModal("TfrmNotTranslate", [](TCustomForm& Form) {
        auto& Dialog = static_cast<TfrmNotTranslate&>(Form);
        EXPECT_TRUE(Items(Dialog.lbComps).empty());
        EXPECT_EQ(Items(Dialog.lbSelected), std::vector<String>{"BUTTON1"});
        // Clears the right list so that OK stores an empty list.
        Dialog.sbRemoveAll->Click();
        Headless::Click(Dialog.btOK);
    });
    // The editor is called directly with the component's null Owner and returns the modal result
    // of OK.
    EXPECT_EQ(EditDoNotTranslate(Alone->Owner(), Alone->DoNotTranslate(), Alone.get()), mrOk);
    EXPECT_EQ(Alone->DoNotTranslate()->Count(), 0);
}

// The property opens a dialog from its ellipsis and has no sub-properties to expand.
TEST_F(DntceditTest, ThePropertyShowsTheEllipsisAndNoSubProperties)
{
    TDNTProperty Editor;
    Editor.Initialize(&Designer, {Lang}, GetPropInfo(Lang, "DoNotTranslate"));
    EXPECT_TRUE(Editor.GetAttributes().Contains(paDialog));
    EXPECT_FALSE(Editor.GetAttributes().Contains(paSubProperties));
}

} // namespace
