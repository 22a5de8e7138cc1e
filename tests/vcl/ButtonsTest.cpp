/*
 * Tests bitmap buttons, speed buttons and the glyph-and-text layout calculation against the
 * headless backend. Each fixture test builds a fresh form captioned "Buttons", adds controls to it
 * with Add, and drives them through Headless clicks, modal runs and paints. Headless::Reset runs
 * before and after every test, and TearDown clears the application's help file, so state that
 * outlives the form does not leak from one test into the next. The layout test calls
 * CalcButtonLayout directly, without a form.
 */
#include "vcl/Buttons.h"

#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

class ButtonsFixture : public ::testing::Test {
protected:
    // The application and the control classes are set up and registered before any form exists,
    // and the form is created only after Headless::Reset, so nothing it does at creation is wiped.
    void SetUp() override
    {
        InitApplication();
        RegisterStdCtrls();
        RegisterButtons();
        Headless::Reset();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("ButtonsForm");
        Form->SetCaption("Buttons");
    }
    void TearDown() override
    {
        Form.reset();
        // Application outlives the form, so the help file set by the help test must be cleared
        // here or later tests would see it.
        Application->SetHelpFile("");
        Headless::Reset();
    }
    // The form is both owner and parent of the new control, so destroying the form in TearDown
    // frees it; tests keep the raw pointer and never delete it.
    template <class T> T* Add(const String& Name)
    {
        T* Control = new T(Form.get());
        Control->SetName(Name);
        Control->SetParent(Form.get());
        return Control;
    }
    FormPtr Form;
};

// --- Bitmap buttons ---

using ButtonsBitBtn = ButtonsFixture;

// One button runs through every kind in turn, so each SetKind must overwrite what the previous
// kind set; for example bkCancel leaves Cancel true, and bkHelp after it must clear it again.
TEST_F(ButtonsBitBtn, EachKindGivesItsCaptionResultAndRole)
{
    struct TCase {
        TBitBtnKind Kind;
        String Caption;
        TModalResult Result;
        bool Default;
        bool Cancel;
    };
    const std::vector<TCase> Cases = {
        {bkOK, "OK", mrOk, true, false},           {bkCancel, "Cancel", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},   {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},          {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false},
    };
    TBitBtn* Button = Add<TBitBtn>("Button");
    for (const TCase& Case : Cases) {
        Button->SetKind(Case.Kind);
        EXPECT_EQ(Button->Kind(), Case.Kind);
        EXPECT_EQ(Button->Caption(), Case.Caption);
        EXPECT_EQ(Button->ModalResult(), Case.Result) << Case.Caption;
        EXPECT_EQ(Button->Default(), Case.Default) << Case.Caption;
        EXPECT_EQ(Button->Cancel(), Case.Cancel) << Case.Caption;
    }
}

// While Kind is bkOK, only Kind is written and the caption and modal result it implies are not.
// Setting ModalResult to mrYes turns the kind into bkCustom, so Kind disappears and the values the
// kind used to supply are written out explicitly (ModalResult = 6, Caption = 'OK', Default =
// True), letting a reader rebuild the same button.
TEST_F(ButtonsBitBtn, ChangingWhatTheKindSetMakesTheButtonCustomSoThatItIsStreamed)
{
    TBitBtn* Button = Add<TBitBtn>("Button");
    Button->SetKind(bkOK);
    // Streams the whole form from its root on every call, so the second call sees the button's
    // changed state.
    auto Written = [&] {
        TWriter Writer;
        Writer.WriteRootComponent(Form.get());
        return WriteTextForm(Writer.Tree());
    };
    String Text = Written();
    EXPECT_NE(Text.find("Kind = bkOK"), String::npos);
    EXPECT_EQ(Text.find("ModalResult"), String::npos);
    EXPECT_EQ(Text.find("Caption = 'OK'"), String::npos);
    Button->SetModalResult(mrYes);
    EXPECT_EQ(Button->Kind(), bkCustom);
    Text = Written();
    EXPECT_EQ(Text.find("Kind ="), String::npos);
    EXPECT_NE(Text.find("ModalResult = 6"), String::npos);
    EXPECT_NE(Text.find("Caption = 'OK'"), String::npos);
    EXPECT_NE(Text.find("Default = True"), String::npos);
}

// A bkClose button closes its form instead of firing OnClick, so a modal run ends with mrCancel. A
// bkHelp button whose form has a nonzero HelpContext calls help with HELP_CONTEXT and that number;
// it clicks normally only when the context is 0.
TEST_F(ButtonsBitBtn, CloseAndHelpButtonsActInsteadOfClicking)
{
    TBitBtn* Close = Add<TBitBtn>("CloseButton");
    Close->SetKind(bkClose);
    TBitBtn* Help = Add<TBitBtn>("HelpButton");
    Help->SetKind(bkHelp);
    Integer Clicks = 0;
    Close->OnClick = Help->OnClick = [&](TObject*) { ++Clicks; };

    // The handler runs while ShowModal is waiting; the string matches the caption set in SetUp.
    Headless::OnModal("Buttons", [&](TCustomForm&) { Headless::Click(Close); });
    EXPECT_EQ(Form->ShowModal(), mrCancel) << "closing a modal form cancels it";

    Form->SetHelpContext(42);
    Application->SetHelpFile("app.hlp");
    Headless::Click(Help);
    ASSERT_EQ(Headless::HelpCalls().size(), 1u);
    EXPECT_EQ(Headless::HelpCalls()[0].HelpFile, "app.hlp");
    EXPECT_EQ(Headless::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(Headless::HelpCalls()[0].Data, 42u);
    EXPECT_EQ(Clicks, 0);
    Form->SetHelpContext(0);
    Headless::Click(Help);
    EXPECT_EQ(Clicks, 1) << "without a help topic the button clicks";
}

// --- Speed buttons ---

using ButtonsSpeedButton = ButtonsFixture;

// Each step's expected vector is the Down state of Left, Center and Plain, in that order. Seen is
// written inside OnClick, so it records the state after the click has been applied. Only five of
// the seven steps are clicks, and SetAllowAllUp and SetDown fire no OnClick, which is why Seen
// holds five entries.
TEST_F(ButtonsSpeedButton, PressingOneOfAGroupReleasesTheOthers)
{
    TSpeedButton* Left = Add<TSpeedButton>("Left");
    TSpeedButton* Center = Add<TSpeedButton>("Center");
    TSpeedButton* Plain = Add<TSpeedButton>("Plain");
    Left->SetGroupIndex(1);
    Center->SetGroupIndex(1);
    std::vector<String> Seen;
    for (TSpeedButton* B : {Left, Center, Plain})
        B->OnClick = [&Seen, B](TObject*) { Seen.push_back(B->Name() + (B->Down() ? " down" : " up")); };
    auto Downs = [&] { return std::vector<bool>{Left->Down(), Center->Down(), Plain->Down()}; };

    struct TStep {
        const char* Name;
        std::function<void()> Act;
        std::vector<bool> Expected;
    };
    const std::vector<TStep> Steps = {
        {"a click presses a group button", [&] { Headless::Click(Left); }, {true, false, false}},
        {"the down one stays down without AllowAllUp", [&] { Headless::Click(Left); }, {true, false, false}},
        {"another releases it", [&] { Headless::Click(Center); }, {false, true, false}},
        {"a button without a group never stays down", [&] { Headless::Click(Plain); }, {false, true, false}},
        {"AllowAllUp goes to the whole group", [&] { Left->SetAllowAllUp(true); }, {false, true, false}},
        {"now the down one comes up", [&] { Headless::Click(Center); }, {false, false, false}},
        {"Down from code presses without a click", [&] { Left->SetDown(true); }, {true, false, false}},
    };
    for (const TStep& Step : Steps) {
        Step.Act();
        EXPECT_EQ(Downs(), Step.Expected) << Step.Name;
    }
    // AllowAllUp was set only on Left, yet Center reports it too, because the value is shared by
    // the whole group.
    EXPECT_TRUE(Center->AllowAllUp());
    EXPECT_EQ(Seen, (std::vector<String>{"Left down", "Left down", "Center down", "Plain up", "Center up"}))
        << "OnClick sees the new state";
}

// The button is 60 by 22, so inside its 1-pixel frame there are 58 by 20. The glyph (16), spacing
// (4) and text (6) make 26, centred as (58 - 26) / 2 = 16, which puts the glyph at x 1 + 16 = 17
// and y 1 + (20 - 16) / 2 = 3, and the text at 17 + 16 + 4 = 37. Pressing the button moves its
// face one pixel right and down.
TEST_F(ButtonsSpeedButton, PaintsTheGlyphAndCaptionWhereTheLayoutSays)
{
    TSpeedButton* Button = Add<TSpeedButton>("Bold");
    Button->SetBounds(0, 0, 60, 22);
    Button->SetCaption("B");
    TBitmap Glyph;
    Glyph.SetSize(16, 16);
    Button->SetGlyph(&Glyph);
    // Returns where the first paint operation of the given kind starts: From for text, the
    // rectangle's top-left for everything else, and (-1, -1) when no such operation was painted.
    auto Placed = [&](TCanvasOpKind Kind) {
        for (const TCanvasOp& Op : Headless::Paint(Button))
            if (Op.Kind == Kind)
                return Op.Kind == TCanvasOpKind::TextOut ? Op.From : Op.Rect.TopLeft();
        return Point(-1, -1);
    };
    // Inside the 1-pixel frame: 58 x 20, glyph 16 + spacing 4 + text 6 centred.
    EXPECT_EQ(Placed(TCanvasOpKind::DrawGraphic), Point(1 + 16, 1 + 2));
    EXPECT_EQ(Placed(TCanvasOpKind::TextOut), Point(1 + 16 + 16 + 4, 1 + 4));
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    EXPECT_EQ(Placed(TCanvasOpKind::DrawGraphic), Point(2 + 16, 2 + 2)) << "a down button's face moves in";
}

// In a 100 by 40 client with a 16 by 16 glyph and 30 by 13 text, a margin of -1 centres the
// content and a spacing of -1 centres the text in the room left. Traces: case 1 puts 16 + 4 + 30 =
// 50 at (100 - 50) / 2 = 25; case 3 centres the text in 100 - 21 = 79, giving 21 + 24; case 4
// splits the 54 spare pixels into three gaps of 18. With blGlyphRight the glyph goes to 100 - 5 -
// 16 = 79 and the text ends 4 pixels before it. With blGlyphBottom the glyph goes to 40 - 2 - 16 =
// 22.
TEST(ButtonsLayout, GlyphAndTextPlacesFollowLayoutMarginAndSpacing)
{
    struct TCase {
        TButtonLayout Layout;
        Integer Margin;
        Integer Spacing;
        TRect Glyph;
        TRect Text;
    };
    const TRect Client = Rect(0, 0, 100, 40);
    const TSize GlyphSize{16, 16}, TextSize{30, 13};
    const std::vector<TCase> Cases = {
        {blGlyphLeft, -1, 4, Bounds(25, 12, 16, 16), Bounds(45, 14, 30, 13)},
        {blGlyphLeft, 5, 4, Bounds(5, 12, 16, 16), Bounds(25, 14, 30, 13)},
        {blGlyphLeft, 5, -1, Bounds(5, 12, 16, 16), Bounds(21 + 24, 14, 30, 13)},
        {blGlyphLeft, -1, -1, Bounds(18, 12, 16, 16), Bounds(52, 14, 30, 13)},
        {blGlyphRight, 5, 4, Bounds(79, 12, 16, 16), Bounds(45, 14, 30, 13)},
        {blGlyphTop, 2, 1, Bounds(42, 2, 16, 16), Bounds(35, 19, 30, 13)},
        {blGlyphBottom, 2, 1, Bounds(42, 22, 16, 16), Bounds(35, 8, 30, 13)},
    };
    for (const TCase& Case : Cases) {
        TButtonLayoutRects R = CalcButtonLayout(Client, GlyphSize, TextSize, Case.Layout, Case.Margin, Case.Spacing);
        EXPECT_EQ(R.Glyph, Case.Glyph) << Case.Layout << " " << Case.Margin << " " << Case.Spacing;
        EXPECT_EQ(R.Text, Case.Text) << Case.Layout << " " << Case.Margin << " " << Case.Spacing;
    }
}

} // namespace
