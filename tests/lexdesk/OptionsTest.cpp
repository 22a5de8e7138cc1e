// Options and settings: the defaults of a first start, the highlight colour as registry text and
// in the dialog's list, and the Options command.
#include "LexDeskTestSupport.h"

#include "_options.h"

#include "vcl/DialogForms.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/Registry.h"
#include "vcl/Windows.h"

#include <optional>

namespace {

class Options : public TLexDeskTest {
protected:
    std::optional<TRegValue> Value(const String& Name) const
    {
        // Looks the value up under LexDeskKey of HKEY_CURRENT_USER in the fixture's Registry; the
        // tests read an empty optional as a value never written.
        return Registry->FindValue(HKEY_CURRENT_USER, SplitKeyPath(LexDeskKey), Name);
    }
    // Runs the Options command; Answer acts on the dialog and closes it.
    void RunOptions(TfrmLexDesk* W, const std::function<void(TfrmOptions&)>& Answer)
    {
        // The hook has to be set before Options1Click because the dialog runs modally inside that
        // call. The reference dynamic_cast throws std::bad_cast if the modal form is not a
        // TfrmOptions.
        Headless::OnModal("TfrmOptions", [&](TCustomForm& F) { Answer(dynamic_cast<TfrmOptions&>(F)); });
        W->Options1Click(W);
    }
};

TEST_F(Options, AFirstStartHasTheDefaultsAndCreatesOnlyTheKey)
{
    TfrmLexDesk* W = Start();
    EXPECT_EQ(W->FProps->DefaultDictionary(), File("bin/default.dic"));
    EXPECT_TRUE(W->FProps->Highlight());
    EXPECT_EQ(W->FProps->HighlightColor(), clYellow);
    EXPECT_TRUE(W->FProps->StoreColWidth());
    EXPECT_TRUE(Registry->KeyExists(HKEY_CURRENT_USER, SplitKeyPath(LexDeskKey)));
    EXPECT_TRUE(Registry->ValueNames(HKEY_CURRENT_USER, SplitKeyPath(LexDeskKey)).empty())
        << "reading writes nothing back";
}

// How a stored colour reads back and which item of the list shows it.
TEST_F(Options, StoredColoursReadBackAndSelectTheirItem)
{
    struct TCase {
        const char* Name;
        std::optional<TRegValue> Stored;
        TColor Color;
        const char* Item;
    };
    // Stored is written as HighlightColor before the start, nullopt meaning no value; Color is
    // what the props read and Item the list text the dialog selects. Text naming no colour and an
    // integer value both fall back to the clYellow default, while the $ form of a named colour
    // still selects the named item.
    const TCase Cases[] = {
        {"missing", std::nullopt, clYellow, "clYellow"},
        {"an identifier", TRegValue{rdString, "clTeal"}, clTeal, "clTeal"},
        {"no identifier", TRegValue{rdString, "$00123456"}, 0x123456, "Custom"},
        {"a named colour in the $ form", TRegValue{rdString, "$000000FF"}, clRed, "clRed"},
        {"clNone", TRegValue{rdString, "clNone"}, clNone, "clNone"},
        {"a system colour", TRegValue{rdString, "clBtnFace"}, clBtnFace, "clBtnFace"},
        {"text of the wrong form", TRegValue{rdString, "yellowish"}, clYellow, "clYellow"},
        {"a value of another type", TRegValue{rdInteger, "", 0x123456}, clYellow, "clYellow"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh in-memory registry for each case, so no case sees the value of the one before;
        // CloseWindow at the end of the loop closes the window before the next Start.
        Registry = RegistryStore::UseMemory();
        Registry->CreateKey(HKEY_CURRENT_USER, SplitKeyPath(LexDeskKey));
        if (C.Stored)
            Registry->SetValue(HKEY_CURRENT_USER, SplitKeyPath(LexDeskKey), "HighlightColor", *C.Stored);
        TfrmLexDesk* W = Start();
        EXPECT_EQ(W->FProps->HighlightColor(), C.Color);
        // Comparing with Stored itself checks that even an absent or rejected value is left as it
        // was and not replaced by the default.
        EXPECT_EQ(Value("HighlightColor"), C.Stored) << "reading rewrites nothing";
        String Item;
        RunOptions(W, [&](TfrmOptions& D) {
            Item = D.cbHighlight->Items()->Strings(D.cbHighlight->ItemIndex());
            if (Item == "Custom") {
                EXPECT_EQ(D.GetHighlightColor(), C.Color) << "Custom shows the colour";
            }
            Headless::Click(D.bbCancel);
        });
        EXPECT_EQ(Item, C.Item);
        CloseWindow();
    }
}

TEST_F(Options, OkStoresEachOptionAndCancelNothing)
{
    TfrmLexDesk* W = Start();
    // The same three edits are made in both runs, so only the closing button differs between them.
    RunOptions(W, [&](TfrmOptions& D) {
        D.edFileName->SetText(File("mine.dic"));
        D.ckbColWidth->SetChecked(false);
        D.cbHighlight->UserSelected(D.cbHighlight->Items()->IndexOf("clAqua"));
        Headless::Click(D.bbCancel);
    });
    EXPECT_FALSE(Value("DefaultDictionary"));
    EXPECT_TRUE(W->FProps->StoreColWidth());

    RunOptions(W, [&](TfrmOptions& D) {
        // The colour list holds 44 items; index 0 is the No highlighting entry, as the drawing
        // test shows.
        EXPECT_EQ(D.cbHighlight->Items()->Count(), 44);
        D.edFileName->SetText(File("mine.dic"));
        D.ckbColWidth->SetChecked(false);
        D.cbHighlight->UserSelected(D.cbHighlight->Items()->IndexOf("clAqua"));
        Headless::Click(D.bbOK);
    });
    EXPECT_EQ(Value("DefaultDictionary"), (TRegValue{rdString, File("mine.dic")}));
    // Booleans are stored as integers, 0 for the cleared check box; Highlight becomes 1 because a
    // colour item rather than item 0 was chosen.
    EXPECT_EQ(Value("StoreColWidth"), (TRegValue{rdInteger, "", 0}));
    EXPECT_EQ(Value("Highlight"), (TRegValue{rdInteger, "", 1}));
    EXPECT_EQ(Value("HighlightColor"), (TRegValue{rdString, "clAqua"}));

    // Highlighting off leaves the colour; turning it on again shows the old colour selected.
    RunOptions(W, [&](TfrmOptions& D) {
        // Item 0 is the No highlighting entry.
        D.cbHighlight->UserSelected(0);
        Headless::Click(D.bbOK);
    });
    EXPECT_EQ(Value("Highlight"), (TRegValue{rdInteger, "", 0}));
    EXPECT_EQ(Value("HighlightColor"), (TRegValue{rdString, "clAqua"}));
    RunOptions(W, [&](TfrmOptions& D) {
        EXPECT_EQ(D.cbHighlight->ItemIndex(), 0);
        // clNone is an item of its own and counts as a colour, so choosing it turns highlighting
        // on; 0x1FFFFFFF is clNone's value.
        D.cbHighlight->UserSelected(D.cbHighlight->Items()->IndexOf("clNone"));
        Headless::Click(D.bbOK);
    });
    EXPECT_TRUE(W->FProps->Highlight());
    EXPECT_EQ(W->FProps->HighlightColor(), 0x1FFFFFFF);
}

TEST_F(Options, BrowsingUsesTheOpenDialogAndHelpShowsTheDialogsTopic)
{
    // Application is global, so the help file set here is cleared again at the end.
    Application->SetHelpFile("Lexdesk.hlp");
    WriteFileAtomically(File("found.dic"), "");
    TfrmLexDesk* W = Start();
    String Typed;
    RunOptions(W, [&](TfrmOptions& D) {
        // This hook is set inside the Options handler because the open dialog is a second modal
        // form, opened by Ctrl+Enter in the file name edit while the Options dialog still shows.
        Headless::OnModal("TOpenDialogForm", [&](TCustomForm& F) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(F);
            Dialog.FileNameEdit->SetText(File("found.dic"));
            Headless::Click(Dialog.OkButton);
        });
        Headless::PressKey(D.edFileName, VK_RETURN, {ssCtrl});
        Typed = D.edFileName->Text();
        Headless::Click(D.bbHelp);
        Headless::Click(D.bbCancel);
    });
    EXPECT_EQ(Typed, File("found.dic"));
    ASSERT_EQ(Headless::HelpCalls().size(), 1u);
    EXPECT_EQ(Headless::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(Headless::HelpCalls()[0].Data, 70u);
    Application->SetHelpFile("");
}

TEST_F(Options, CustomAsksForTheColourAndCancelKeepsTheOldOne)
{
    TfrmLexDesk* W = Start();
    W->FProps->SetHighlightColor(0x123456);
    RunOptions(W, [&](TfrmOptions& D) {
        // With 0x123456 set before the dialog opens, the list selects Custom, since no named
        // colour has that value.
        ASSERT_EQ(D.cbHighlight->ItemIndex(), D.CustomIndex());
        Headless::OnModal("TColorDialogForm", [](TCustomForm& F) {
            Headless::Click(dynamic_cast<TCommonDialogForm&>(F).CancelButton);
        });
        // Picking item 1 and then Custom again makes Custom a new choice, which opens the colour
        // dialog; this first one is cancelled and the colour stays 0x123456.
        D.cbHighlight->UserSelected(1);
        D.cbHighlight->UserSelected(D.CustomIndex());
        EXPECT_EQ(D.GetHighlightColor(), 0x123456);
        Headless::OnModal("TColorDialogForm", [](TCustomForm& F) {
            auto& Dialog = dynamic_cast<TColorDialogForm&>(F);
            Dialog.OpenFull();
            Dialog.RedEdit->SetText("33");
            Dialog.GreenEdit->SetText("67");
            Dialog.BlueEdit->SetText("101");
            // The edits take decimal: 33, 67 and 101 are 0x21, 0x43 and 0x65, and TColor keeps red
            // in the low byte, which gives 0x654321.
            EXPECT_EQ(Dialog.CurrentColor(), 0x654321);
            Headless::Click(Dialog.OkButton);
        });
        D.cbHighlight->UserSelected(1);
        D.cbHighlight->UserSelected(D.CustomIndex());
        Headless::Click(D.bbOK);
    });
    // A colour with no name is stored as $ followed by eight hex digits.
    EXPECT_EQ(Value("HighlightColor"), (TRegValue{rdString, "$00654321"}));
}

TEST_F(Options, TheListDrawsTextAndSwatchAsItsItemSays)
{
    TfrmLexDesk* W = Start();
    RunOptions(W, [&](TfrmOptions& D) {
        TRecordingCanvas Device;
        // Drawing goes to a recording device, which is taken off again before Device goes out of
        // scope.
        D.cbHighlight->Canvas()->SetDevice(&Device, Rect(0, 0, 200, 200));
        D.cbHighlight->DrawItem(0, Rect(0, 0, 180, 16), {});
        D.cbHighlight->DrawItem(12, Rect(0, 16, 180, 32), {odSelected});
        D.cbHighlight->Canvas()->SetDevice(nullptr, TRect());
        std::vector<TCanvasOp> Swatches, Texts;
        for (const TCanvasOp& Op : Device.Ops) {
            if (Op.Kind == TCanvasOpKind::Rectangle)
                Swatches.push_back(Op);
            if (Op.Kind == TCanvasOpKind::TextOut)
                Texts.push_back(Op);
        }
        ASSERT_EQ(Texts.size(), 2u);
        EXPECT_EQ(Texts[0].Text, "No highlighting");
        // The text starts at x 45, right of the swatch, and 2 pixels below the item's top.
        EXPECT_EQ(Texts[0].From, (TPoint{45, 2}));
        // An unselected item is drawn on clBtnFace, a selected one in the system highlight
        // colours.
        EXPECT_EQ(Texts[0].BrushColor, clBtnFace);
        EXPECT_EQ(Texts[1].Text, "clYellow");
        EXPECT_EQ(Texts[1].BrushColor, clHighlight);
        EXPECT_EQ(Texts[1].FontColor, clHighlightText);
        ASSERT_EQ(Swatches.size(), 1u) << "no swatch for No highlighting";
        // The swatch of the item rect 0,16,180,32 is inset by 2 on the left, top and bottom and
        // ends at x 40, giving 2,18,40,30.
        EXPECT_EQ(Swatches[0].Rect, Rect(2, 18, 40, 30));
        EXPECT_EQ(Swatches[0].BrushColor, clYellow);
        EXPECT_EQ(Swatches[0].PenColor, clBlack);
        Headless::Click(D.bbCancel);
    });
}

} // namespace
