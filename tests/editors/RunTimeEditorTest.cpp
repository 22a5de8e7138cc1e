// The run-time grid editor: what tells it from the design-time window (one table, both windows
// opened on the same component), and its entry point, which collects before the window opens and
// applies after Apply.
#include "GridEditorTestSupport.h"

#include "editors/rteditor.h"

#include "vcl/DialogForms.h"

#include <algorithm>

namespace {

using Lines = std::vector<String>;

// Fixture for the run-time editor; Owner, Lang, Edit, Close, Row, SetLines and L come from
// GridEditorTest, and EditAtRunTime and NamingCaption are the two helpers the tests below share.
class RunTimeEditorTest : public GridEditorTest {
protected:
    void SetUp() override
    {
        GridEditorTest::SetUp();
        // Clears whatever hand-over a previous test left, so each test opens the editor from an
        // empty one.
        rteditor::HandOver = TGridEditorHandOver();
        // What collecting finds on the owner, so that the run-time window shows the same texts.
        dynamic_cast<TButton*>(Owner->FindComponent("Button1"))->SetCaption("OK");
    }

    // Opens the run-time editor on the store of Type; Act runs while it is shown and closes it.
    Integer EditAtRunTime(TStringsType Type, const std::function<void(TDlgForm&)>& Act)
    {
        // Set only by the modal handler, so the EXPECT_TRUE below fails if ShowDesigner returned
        // without ever showing the window.
        bool Acted = false;
        // Registered before the call because ShowDesigner only returns once the modal window is
        // closed, and Act is what closes it.
        Headless::OnModal("TfrmRTEditor", [&](TCustomForm& Form) {
            Acted = true;
            Act(dynamic_cast<TDlgForm&>(Form));
        });
        // The answer is the modal result: the tests below expect mrYes after Apply and mrNo after
        // Cancel or a confirmed close.
        const Integer Answer = rteditor::ShowDesigner(Lang, Lang->GetPropListByType(Type), Type);
        EXPECT_TRUE(Acted);
        return Answer;
    }

    // The caption of the first input box that naming the languages shows.
    static String NamingCaption(TDlgForm& Form)
    {
        String Caption;
        // Registered before the click, which opens the box modally; cancelling it lets the click
        // return with only the first box's caption taken.
        Headless::OnModal("TInputQueryForm", [&](TCustomForm& Box) {
            Caption = Box.Caption();
            Headless::Click(dynamic_cast<TInputQueryForm&>(Box).CancelButton);
        });
        Headless::Click(Form.sbLanguages);
        return Caption;
    }
};

// Gives probes a readable form, so several flags join into strings such as "no/yes".
String Flag(bool Value)
{
    return Value ? "yes" : "no";
}

// Each case's Probe runs in both windows on the same store and type, and only the expected strings
// tell the variants apart.
TEST_F(RunTimeEditorTest, DiffersFromTheDesignTimeWindowOnlyAsItsVariantSays)
{
    // The compared text is Probe's result with After's appended when After is set, checked against
    // DesignTime or RunTime.
    struct Case {
        const char* Name;
        TStringsType Type;
        // What the window shows; it is applied afterwards, and After reads the component then.
        std::function<String(TDlgForm&)> Probe;
        std::function<String()> After;
        String DesignTime, RunTime;
    };
    const Case Cases[] = {
        {"Delete in the Collections editor", stCollections,
         [](TDlgForm& F) { return Flag(F.sbDel->Enabled()); }, nullptr, "yes", "no"},
        {"Delete in the Strings editor", stStrings,
         [](TDlgForm& F) { return Flag(F.sbDel->Enabled()); }, nullptr, "yes", "yes"},
        {"the separator below a hidden \"&Multiline...\"", stDisplayLabels,
         [](TDlgForm& F) { return Flag(F.Multiline1->Visible()) + "/" + Flag(F.N2->Visible()); }, nullptr,
         "no/no", "no/yes"},
        {"a row added and left without an identifier", stStrings,
         [](TDlgForm& F) {
             // Adds a row and gives it a first text but no identifier in column 0; at design time
             // the row is dropped, at run time it is written as "|Loose||".
             Headless::Click(F.sbAdd);
             F.Grid1->SetCells(1, F.Grid1->RowCount() - 1, "Loose");
             return String();
         },
         [this] { return Lang->Strings()->Text(); }, L("Hello|Hallo|Salut|\r\n"),
         L("Hello|Hallo|Salut|\r\n|Loose||\r\n")},
        {"the component list after adding a row", stStrings,
         [](TDlgForm& F) {
             // Counts the entries of the component list once a row is added: 2 at design time, 1
             // at run time.
             Headless::Click(F.sbAdd);
             return IntToStr(F.cbComponents->Items()->Count());
         },
         nullptr, "2", "1"},
        {"where a language's text starts in its cell", stCaptions,
         [](TDlgForm& F) {
             // Row 2 is Button1, whose first text is "OK"; the offsets of its drawn text from the
             // cell's corner are 2,2 at design time and 1,1 at run time.
             const TRect Cell = F.Grid1->CellRect(1, 2);
             const std::vector<TCanvasOp> Drawn = Headless::Paint(F.Grid1);
             // The last text drawn there: the language's own drawing comes after the grid's.
             for (auto Op = Drawn.rbegin(); Op != Drawn.rend(); ++Op)
                 if (Op->Kind == TCanvasOpKind::TextOut && Op->Text == "OK")
                     return IntToStr(Op->From.X - Cell.Left) + "," + IntToStr(Op->From.Y - Cell.Top);
             // Reached when no TextOut of "OK" is recorded, so a missing drawing shows as a
             // mismatch, not a crash.
             return String("not drawn");
         },
         nullptr, "2,2", "1,1"},
        {"the caption of naming the languages", stCaptions, [](TDlgForm& F) { return NamingCaption(F); }, nullptr,
         "Languages naming", "Languages naming."},
        {"the dictionary submenu", stCaptions, [](TDlgForm& F) { return F.Dictionary1->Caption(); }, nullptr,
         "D&ictionary", "&Dictionary"},
        {"the component list", stCaptions,
         [](TDlgForm& F) {
             TComboBox& List = *F.cbComponents;
             // Joins list style, item height, list and panel heights, the draw handler and the
             // first picture; for example, at run time that is "yes 13 21 56 no no".
             return Flag(List.Style() == csDropDownList) + " " + IntToStr(List.ItemHeight()) + " " +
                    IntToStr(List.Height()) + " " + IntToStr(F.Panel2->Height()) + " " +
                    Flag(static_cast<bool>(List.OnDrawItem)) + " " + Flag(F.ComponentPicture(0) != nullptr);
         },
         nullptr, "no 16 22 61 yes yes", "yes 13 21 56 no no"},
        {"the keys while the grid is built", stCaptions,
         [](TDlgForm& F) {
             // List1 is null at design time, so that window reports "none".
             if (!F.List1)
                 return String("none");
             // The identifiers in column 0 from row 1 down, which must equal List1's items while
             // List1 stays hidden.
             Lines Keys;
             for (Integer Row = 1; Row < F.Grid1->RowCount(); ++Row)
                 Keys.push_back(F.Grid1->Cells(0, Row));
             return Flag(F.List1->Visible()) + " " + Flag(F.List1->Items()->ToVector() == Keys);
         },
         nullptr, "none", "no yes"},
    };
    // Every case runs design time first and run time second.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        for (const bool RunTime : {false, true}) {
            // The stores are set again before each run, because the run before applied its window
            // back to them.
            SetLines(Lang->Captions(), {"TForm|Form||", "Button1|OK|Ja|"});
            SetLines(Lang->Strings(), {"Hello|Hallo|Salut|"});
            SetLines(Lang->Collections(), {"StatusBar1.Panels[0].Text|Ready|Bereit|"});
            SetLines(Lang->DisplayLabels(), {"Field1|Name|Name|"});
            String Seen;
            // Closing with true applies, so After reads the component as the window left it.
            auto Act = [&](TDlgForm& Form) {
                Seen = C.Probe(Form);
                Close(Form, true);
            };
            if (RunTime) {
                EditAtRunTime(C.Type, Act);
            } else {
                // The design-time window gets its caption from the run-time editor's table, so
                // both open on the same caption.
                Edit(rteditor::StoreCaptions[C.Type], C.Type, Act);
            }
            if (C.After)
                Seen += C.After();
            EXPECT_EQ(Seen, RunTime ? C.RunTime : C.DesignTime) << (RunTime ? "at run time" : "at design time");
        }
    }
}

// At run time the store first takes what the component shows, so even Cancel leaves "Collected" in
// the store rather than the old "OK".
TEST_F(RunTimeEditorTest, CollectsBeforeTheWindowOpensAndAppliesAfterApply)
{
    auto* Button = dynamic_cast<TButton*>(Owner->FindComponent("Button1"));
    struct {
        const char* Name;
        // How the window is left after the first text of Button1 was typed over with "Go".
        std::function<void(TDlgForm&)> Leave;
        Integer Answer;
        const char* Caption;
        const char* Line;
        const char* FirstName;
    } Cases[] = {
        {"Apply", [](TDlgForm& F) { Close(F, true); }, mrYes, "Go", "Button1|Go|Ja|", "ENGLISH"},
        {"Cancel", [](TDlgForm& F) { Close(F, false); }, mrNo, "Collected", "Button1|Collected|Ja|", "LANGUAGE N1"},
        {"a confirmed close",
         [](TDlgForm& F) {
             // The queued Yes confirms the close question; the answer is still mrNo and nothing is
             // applied, as with Cancel.
             Headless::QueueAnswer(mrYes);
             F.Close();
         },
         mrNo, "Collected", "Button1|Collected|Ja|", "LANGUAGE N1"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines(Lang->Captions(), {"TForm|Form||", "Button1|OK|Ja|"});
        // Two known names, so the header rename shows as "English" stored in capitals as "ENGLISH"
        // after Apply.
        Lang->LangNames()->Clear();
        Lang->LangNames()->Add("LANGUAGE N1");
        Lang->LangNames()->Add("LANGUAGE N2");
        // Differs from the store's "OK", so seeing "Collected" in row 2 proves collecting ran
        // before the window opened.
        Button->SetCaption("Collected");
        const Integer Answer = EditAtRunTime(stCaptions, [&](TDlgForm& Form) {
            EXPECT_EQ(Form.Caption(), "TmlLang.Captions Editor");
            EXPECT_EQ(Row(Form, 2), (Lines{"Button1", "Collected", "Ja"})) << "collected before the window opened";
            Form.Grid1->SetCells(1, 2, "Go");
            // Row 0 is the header; column 1 there is the first language's name.
            Form.Grid1->SetCells(1, 0, "English");
            C.Leave(Form);
        });
        EXPECT_EQ(Answer, C.Answer);
        EXPECT_EQ(Button->Caption(), C.Caption) << "applied at once";
        EXPECT_EQ(Lang->Captions()->Strings(1), L(C.Line));
        EXPECT_EQ(Lang->LangNames()->Strings(0), C.FirstName) << "a language renamed in the header";
    }

    // A second store type, for the caption built from it and the visible "&Multiline..." item.
    SetLines(Lang->OtherStrings(), {"Memo1.Text|Notes||"});
    EditAtRunTime(stOtherStrings, [](TDlgForm& Form) {
        EXPECT_EQ(Form.Caption(), "TmlLang.Other strings Editor");
        EXPECT_TRUE(Form.Multiline1->Visible());
        Close(Form, false);
    });
}

// Fails collecting or applying on request; applying only once no window is modal, that is after
// the editor's window closed.
class TFailingLang : public TmlLang {
public:
    using TmlLang::TmlLang;
    bool FailCollecting = false;
    bool FailApplying = false;
    // Throws before the base collects, so ShowDesigner fails before any window is created.
    void BuildList() override
    {
        if (FailCollecting)
            throw Exception("collecting failed");
        TmlLang::BuildList();
    }
    void ChangeLanguage() override
    {
        // Throws only when no form is modal, so the window is shown and closed with Apply before
        // applying fails.
        if (FailApplying && !Screen->TopModalForm())
            throw Exception("applying failed");
        TmlLang::ChangeLanguage();
    }
};

TEST_F(RunTimeEditorTest, TheWindowIsFreedWhenCollectingOrApplyingFails)
{
    // Other owns Failing, so both go when Other is freed at the end of the test.
    std::unique_ptr<TForm, TFreeDeleter> Other(new TForm(nullptr, CreateNew));
    auto* Failing = new TFailingLang(Other.get());
    // Compared after each round: an editor window left behind would show as an extra form.
    const Integer Forms = Screen->FormCount();
    for (const bool Collecting : {true, false}) {
        SCOPED_TRACE(Collecting ? "collecting" : "applying");
        Failing->FailCollecting = Collecting;
        Failing->FailApplying = !Collecting;
        bool Shown = false;
        Headless::OnModal("TfrmRTEditor", [&](TCustomForm& Form) {
            Shown = true;
            Close(dynamic_cast<TDlgForm&>(Form), true);
        });
        // Both failures must reach the caller as Exception.
        EXPECT_THROW(rteditor::ShowDesigner(Failing, Failing->Captions(), stCaptions), Exception);
        EXPECT_EQ(Shown, !Collecting) << "a failed collecting shows nothing";
        EXPECT_EQ(Screen->FormCount(), Forms);
        // Drops this round's handler so it cannot answer a window opened in the next round.
        Headless::ClearModalHandlers();
    }
}

// A row without an identifier is written at run time, so a text of it that holds the language
// delimiter is refused like any other; a component without an owner is edited all the same.
TEST_F(RunTimeEditorTest, RefusesADelimiterInARowWithoutIdentifierAndEditsAComponentWithoutOwner)
{
    SetLines(Lang->Strings(), {"Hello|Hallo||"});
    // Answers the error box that OK raises for the refused text.
    Headless::QueueAnswer(mrOk);
    EditAtRunTime(stStrings, [](TDlgForm& Form) {
        Headless::Click(Form.sbAdd);
        // Row 2 is the added row without an identifier; its first text holds the delimiter.
        Form.Grid1->SetCells(1, 2, L("split|here"));
        Headless::Click(Form.sbOK);
        EXPECT_EQ(Form.ModalResult(), mrNone) << "the window stays open";
        Close(Form, false);
    });
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    // The box names the row, and the store keeps only the original line after Cancel.
    EXPECT_NE(Headless::Boxes().back().Text.find("row 2"), String::npos) << Headless::Boxes().back().Text;
    EXPECT_EQ(Lang->Strings()->ToVector(), TabLines({"Hello|Hallo||"}));

    // A component without an owner, freed by the test.
    std::unique_ptr<TmlLang, TFreeDeleter> Alone(new TmlLang(nullptr));
    SetLines(Alone->Strings(), {"Hello|Hallo|"});
    Headless::OnModal("TfrmRTEditor", [](TCustomForm& Form) {
        auto& Editor = dynamic_cast<TDlgForm&>(Form);
        // Column 1 of row 1 is the first text of "Hello", so applying yields "Hello|Hi|".
        Editor.Grid1->SetCells(1, 1, "Hi");
        Headless::Click(Editor.sbOK);
    });
    EXPECT_EQ(rteditor::ShowDesigner(Alone.get(), Alone->Strings(), stStrings), mrYes);
    EXPECT_EQ(Alone->Strings()->ToVector(), TabLines({"Hello|Hi|"}));
}

TEST_F(RunTimeEditorTest, RefusesWhatItCannotEditWithoutCollecting)
{
    SetLines(Lang->Captions(), {"TForm|Form||", "Button1|OK|Ja|"});
    // Changes the component, so collecting would show as a changed caption store.
    dynamic_cast<TButton*>(Owner->FindComponent("Button1"))->SetCaption("Changed");
    std::unique_ptr<TStringList, TFreeDeleter> Items(new TStringList);
    Items->Add(L("TreeView1.Items[0].Text|Root||"));
    struct {
        const char* Name;
        TmlCustomLang* Comp;
        TStrings* Store;
        TStringsType Type;
    } Cases[] = {
        {"no component", nullptr, Lang->Captions(), stCaptions},
        {"no store", Lang, nullptr, stCaptions},
        {"the tree-view and list-view items", Lang, Items.get(), stListView_TreeView_Items},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case is refused with EInvalidOperation before collecting, leaving the store and
        // Items unchanged.
        EXPECT_THROW(rteditor::ShowDesigner(C.Comp, C.Store, C.Type), EInvalidOperation);
        EXPECT_EQ(Lang->Captions()->Strings(1), L("Button1|OK|Ja|")) << "nothing collected";
        EXPECT_EQ(Items->Count(), 1);
    }
}

} // namespace
