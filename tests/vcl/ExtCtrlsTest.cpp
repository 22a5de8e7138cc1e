/*
 * Tests panels, bevels, images, splitters, radio groups and timers, each driven headless on a form
 * built in code rather than read from a definition. The fixture makes a fresh form per test. Add
 * creates controls owned by that form and parented either to the form or to a given container. Ops
 * paints one control through Headless::Paint and keeps only the canvas operations of one kind, so
 * the tests can check the rectangles, points and colours that were drawn. TearDown frees the form
 * before resetting the headless state, and the timer test sets up its own timer outside the
 * fixture.
 */
#include "vcl/ExtCtrls.h"

#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

class ExtCtrlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        RegisterExtCtrls();
        Headless::Reset();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("ExtForm");
    }
    void TearDown() override
    {
        Form.reset();
        Headless::Reset();
    }
    // Every added control is owned by the form whatever its parent, so freeing the form in
    // TearDown frees it too.
    template <class T> T* Add(const String& Name, TWinControl* Parent = nullptr)
    {
        T* Control = new T(Form.get());
        Control->SetName(Name);
        Control->SetParent(Parent ? Parent : Form.get());
        return Control;
    }
    FormPtr Form;
};

// Each call paints afresh, so the result reflects the control's properties at the moment of the
// call.
std::vector<TCanvasOp> Ops(TControl* Control, TCanvasOpKind Kind)
{
    std::vector<TCanvasOp> Result;
    for (const TCanvasOp& Op : Headless::Paint(Control))
        if (Op.Kind == Kind)
            Result.push_back(Op);
    return Result;
}

// --- Panels and bevels ---

using ExtCtrlsPanel = ExtCtrlsFixture;

TEST_F(ExtCtrlsPanel, ChildrenAndCaptionSitInsideTheBevelsAndTheBorder)
{
    TPanel* Panel = Add<TPanel>("Panel1");
    Panel->SetBounds(0, 0, 100, 50);
    Panel->SetBevelInner(bvLowered);
    Panel->SetBevelWidth(2);
    Panel->SetBorderWidth(3);
    Panel->SetCaption("Hi");
    TPanel* Inner = Add<TPanel>("Inner", Panel);
    Inner->SetAlign(alClient);
    // The panel keeps a 7-pixel inset on every side for its border width of 3 and its bevels. On a
    // 100x50 panel that leaves 86x36, which the alClient child fills exactly.
    EXPECT_EQ(Inner->BoundsRect(), Rect(7, 7, 93, 43));

    std::vector<TCanvasOp> Fills = Ops(Panel, TCanvasOpKind::FillRect);
    ASSERT_EQ(Fills.size(), 1u);
    EXPECT_EQ(Fills[0].Rect, Rect(7, 7, 93, 43));
    EXPECT_EQ(Fills[0].BrushColor, clBtnFace);
    std::vector<TCanvasOp> Texts = Ops(Panel, TCanvasOpKind::TextOut);
    ASSERT_EQ(Texts.size(), 1u);
    // Worked example: the text is 12 wide and 13 high. x = 7 + (86 - 12) / 2 = 44 and y = (43 + 7
    // - 13) / 2 = 18.
    EXPECT_EQ(Texts[0].From, Point(7 + (86 - 12) / 2, (43 + 7 - 13) / 2)) << "centred both ways";

    Integer Resized = 0;
    Panel->OnResize = [&](TObject*) { ++Resized; };
    // Widening the panel fires OnResize once and re-aligns Inner to 120 minus 7 on each side, that
    // is 106.
    Panel->SetWidth(120);
    EXPECT_EQ(Resized, 1);
    EXPECT_EQ(Inner->Width(), 120 - 14);
}

// One drawn line, with its end points and pen colour, compared as a whole.
struct TBevelLine {
    TPoint From;
    TPoint To;
    TColor Color;
    bool operator==(const TBevelLine&) const = default;
};

TEST_F(ExtCtrlsPanel, BevelShapesDrawTheirEdges)
{
    struct TCase {
        TBevelShape Shape;
        TBevelStyle Style;
        std::vector<TBevelLine> Lines;
    };
    const TColor Shadow = clBtnShadow, Light = clBtnHighlight;
    // Worked for a 40x20 bevel. A lowered top line draws shadow on row 0 and light on row 1, and a
    // raised bottom line draws the reverse on rows 18 and 19. A box runs from bottom-left: shadow
    // up the left and across the top, light down the right and back along the bottom, with 39 and
    // 19 as its last pixels. A spacer draws nothing.
    const std::vector<TCase> Cases = {
        {bsTopLine, bsLowered, {{{0, 0}, {40, 0}, Shadow}, {{0, 1}, {40, 1}, Light}}},
        {bsBottomLine, bsRaised, {{{0, 18}, {40, 18}, Light}, {{0, 19}, {40, 19}, Shadow}}},
        {bsLeftLine, bsLowered, {{{0, 0}, {0, 20}, Shadow}, {{1, 0}, {1, 20}, Light}}},
        {bsBox, bsLowered,
         {{{0, 19}, {0, 0}, Shadow}, {{0, 0}, {39, 0}, Shadow}, {{39, 0}, {39, 19}, Light}, {{39, 19}, {0, 19}, Light}}},
        {bsSpacer, bsLowered, {}},
    };
    TBevel* Bevel = Add<TBevel>("Bevel1");
    Bevel->SetBounds(0, 0, 40, 20);
    // The same bevel is reused, so each case sets both shape and style before it paints.
    for (const TCase& Case : Cases) {
        Bevel->SetShape(Case.Shape);
        Bevel->SetStyle(Case.Style);
        std::vector<TBevelLine> Lines;
        for (const TCanvasOp& Op : Ops(Bevel, TCanvasOpKind::Line))
            Lines.push_back({Op.From, Op.To, Op.PenColor});
        EXPECT_EQ(Lines, Case.Lines) << Case.Shape;
    }
}

// --- Images ---

TEST_F(ExtCtrlsFixture, AnImageDrawsItsPictureWhereCenterAndStretchSay)
{
    TImage* Image = Add<TImage>("Image1");
    Image->SetBounds(0, 0, 100, 50);
    TBitmap Bitmap;
    Bitmap.SetSize(20, 10);
    Image->Picture()->SetGraphic(&Bitmap);
    struct TCase {
        bool Center;
        bool Stretch;
        TRect Expected;
    };
    // Worked for a 20x10 bitmap in a 100x50 image. Uncentred, it draws at the top-left. Centred,
    // it starts at ((100 - 20) / 2, (50 - 10) / 2) = (40, 20). Stretched, it fills the whole
    // image.
    for (const TCase& Case : std::vector<TCase>{{false, false, Rect(0, 0, 20, 10)},
                                                {true, false, Rect(40, 20, 60, 30)},
                                                {true, true, Rect(0, 0, 100, 50)}}) {
        Image->SetCenter(Case.Center);
        Image->SetStretch(Case.Stretch);
        std::vector<TCanvasOp> Drawn = Ops(Image, TCanvasOpKind::DrawGraphic);
        ASSERT_EQ(Drawn.size(), 1u);
        EXPECT_EQ(Drawn[0].Rect, Case.Expected);
    }
    // AutoSize shrinks the bounds to the picture's 20x10. Once the graphic is removed, nothing is
    // drawn.
    Image->SetAutoSize(true);
    EXPECT_EQ(Image->BoundsRect(), Rect(0, 0, 20, 10));
    Image->Picture()->SetGraphic(nullptr);
    EXPECT_TRUE(Ops(Image, TCanvasOpKind::DrawGraphic).empty());
}

// --- Splitters ---

struct TSplitCase {
    const char* Name;
    TAlign Align;
    TResizeStyle Style;
    Integer Delta; // mouse movement along the splitter's axis
    Integer ExpectedSize;
};

TEST_F(ExtCtrlsFixture, DraggingASplitterResizesItsNeighbourWithinLimits)
{
    // Worked with a 300-wide area and a 100-wide Side. Left +50 gives 150. Left -90 would give 10
    // but stops at the minimum of 30. Left +500 stops where Rest keeps 30 and the 3-pixel splitter
    // fits: 300 - 30 - 3 = 267. At the bottom, dragging down 30 shrinks Side to 100 - 30 = 70.
    const std::vector<TSplitCase> Cases = {
        {"left: drag right grows", alLeft, rsPattern, 50, 150},
        {"left: not below MinSize", alLeft, rsPattern, -90, 30},
        {"left: the rest keeps MinSize", alLeft, rsPattern, 500, 300 - 30 - 3},
        {"left: live resizing", alLeft, rsUpdate, 20, 120},
        {"right: drag left grows", alRight, rsPattern, -40, 140},
        {"top: drag down grows", alTop, rsPattern, 30, 130},
        {"bottom: drag down shrinks", alBottom, rsPattern, 30, 70},
    };
    for (const TSplitCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each case builds a new area with the same control names, and the area is freed at the
        // end of the case.
        TPanel* Area = Add<TPanel>("Area");
        Area->SetBevelOuter(bvNone);
        Area->SetBounds(0, 0, 300, 300);
        TPanel* Side = Add<TPanel>("Side", Area);
        Side->SetBounds(0, 0, 100, 100);
        Side->SetAlign(Case.Align);
        TSplitter* Splitter = Add<TSplitter>("Splitter", Area);
        Splitter->SetResizeStyle(Case.Style);
        const bool Horizontal = Case.Align == alLeft || Case.Align == alRight;
        Splitter->SetAlign(Case.Align);
        // The splitter goes after the neighbour: past its edge.
        if (Horizontal)
            Splitter->SetBounds(Case.Align == alLeft ? 200 : 0, 0, 3, 300);
        else
            Splitter->SetBounds(0, Case.Align == alTop ? 200 : 0, 300, 3);
        TPanel* Rest = Add<TPanel>("Rest", Area);
        Rest->SetAlign(alClient);
        // The splitter resizes the neighbour it follows in the alignment order, which is Side
        // here, not Rest.
        ASSERT_EQ(Splitter->FindResizedControl(), Side);
        Integer Moved = 0;
        Splitter->OnMoved = [&](TObject*) { ++Moved; };
        const Integer X = Horizontal ? Case.Delta : 0, Y = Horizontal ? 0 : Case.Delta;
        Headless::MouseDown(Splitter, mbLeft, TShiftState{ssLeft}, 1, 1);
        Headless::MouseMove(Splitter, TShiftState{ssLeft}, 1 + X, 1 + Y);
        const Integer DuringMove = Horizontal ? Side->Width() : Side->Height();
        // With rsPattern, Side keeps its 100 until the mouse is released. With rsUpdate, it is
        // resized during the move already.
        EXPECT_EQ(DuringMove, Case.Style == rsUpdate ? Case.ExpectedSize : 100);
        Headless::MouseUp(Splitter, mbLeft, TShiftState{}, 1 + X, 1 + Y);
        EXPECT_EQ(Horizontal ? Side->Width() : Side->Height(), Case.ExpectedSize);
        // OnMoved fires once per completed drag.
        EXPECT_EQ(Moved, 1);
        Area->Free();
    }
}

TEST_F(ExtCtrlsFixture, ASplitterAsksBeforeItResizes)
{
    TPanel* Side = Add<TPanel>("Side");
    Side->SetBounds(0, 0, 100, 100);
    Side->SetAlign(alLeft);
    TSplitter* Splitter = Add<TSplitter>("Splitter");
    Splitter->SetLeft(150);
    // Worked: the first drag asks for 100 + 37 = 137, which is accepted and rounded down to 130.
    // The second asks for 130 + 80 = 210, which is not below 200 and is refused, so the width
    // stays 130.
    Splitter->OnCanResize = [](TObject*, Integer& NewSize, bool& Accept) {
        Accept = NewSize < 200;
        NewSize = NewSize / 10 * 10;
    };
    Headless::MouseDown(Splitter, mbLeft, TShiftState{ssLeft}, 0, 0);
    Headless::MouseUp(Splitter, mbLeft, TShiftState{}, 37, 0);
    EXPECT_EQ(Side->Width(), 130);
    Headless::MouseDown(Splitter, mbLeft, TShiftState{ssLeft}, 0, 0);
    Headless::MouseUp(Splitter, mbLeft, TShiftState{}, 80, 0);
    EXPECT_EQ(Side->Width(), 130) << "refused";
}

// --- Radio groups ---

using ExtCtrlsRadioGroup = ExtCtrlsFixture;

TEST_F(ExtCtrlsRadioGroup, ItemsBecomeButtonsInColumns)
{
    TRadioGroup* Group = Add<TRadioGroup>("Group");
    const Integer OwnedBefore = Form->ComponentCount();
    Group->SetBounds(0, 0, 210, 105);
    Group->SetColumns(2);
    Group->Items()->AddStrings(std::vector<String>{"a", "b", "c"});
    ASSERT_EQ(Group->ButtonCount(), 3);
    EXPECT_EQ(Group->Buttons(2)->Caption(), "c");
    // Two per column; the rows share the height below the caption line (13 + 5).
    const Integer RowHeight = (105 - 13 - 5) / 2;
    // Worked: each row is (105 - 13 - 5) / 2 = 43 high. The first button sits at left 8, top 14
    // plus half the odd pixel, (87 % 2) / 2 = 0, and is 100 wide. The third button starts the
    // second column at 108.
    EXPECT_EQ(Group->Buttons(0)->BoundsRect(), Bounds(8, 14 + (87 % 2) / 2, 100, RowHeight));
    EXPECT_EQ(Group->Buttons(1)->Top(), Group->Buttons(0)->Top() + RowHeight);
    EXPECT_EQ(Group->Buttons(2)->Left(), 108);
    EXPECT_EQ(Form->ComponentCount(), OwnedBefore) << "the buttons belong to the group";

    // Changing an item's text renames its button, and deleting an item removes its button. Index 2
    // is then past the end and raises EListError.
    Group->Items()->Put(1, "B");
    EXPECT_EQ(Group->Buttons(1)->Caption(), "B");
    Group->Items()->Delete(2);
    EXPECT_EQ(Group->ButtonCount(), 2);
    EXPECT_THROW(Group->Buttons(2), EListError);
}

TEST_F(ExtCtrlsRadioGroup, ItemIndexAndTheButtonsStayTogether)
{
    TRadioGroup* Group = Add<TRadioGroup>("Group");
    Group->Items()->AddStrings(std::vector<String>{"a", "b", "c"});
    std::vector<Integer> Clicks;
    Group->OnClick = [&](TObject*) { Clicks.push_back(Group->ItemIndex()); };
    // The click log records ItemIndex on each OnClick: once after selecting 1, once after clicking
    // button 2, and once more with 2. No entry carries -1.
    Group->SetItemIndex(1);
    EXPECT_TRUE(Group->Buttons(1)->Checked());
    Headless::Click(Group->Buttons(2));
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_FALSE(Group->Buttons(1)->Checked());
    Group->SetItemIndex(-1);
    Group->SetItemIndex(7);
    EXPECT_EQ(Group->ItemIndex(), 2) << "clamped to the last item";
    EXPECT_EQ(Clicks, (std::vector<Integer>{1, 2, 2}));
    // Deleting the checked last item moves ItemIndex to the new last item, 1. Clearing the items
    // leaves -1.
    Group->Items()->Delete(2);
    EXPECT_EQ(Group->ItemIndex(), 1);
    Group->Items()->Clear();
    EXPECT_EQ(Group->ItemIndex(), -1);
}

// --- Timers ---

TEST(ExtCtrlsTimer, FiresWhileEnabledAndStartsWhenLoadingEnds)
{
    InitApplication();
    Headless::Reset();
    std::unique_ptr<TTimer, TFreeDeleter> Timer(new TTimer(nullptr));
    Integer Ticks = 0;
    Timer->OnTimer = [&](TObject*) { ++Ticks; };
    // A new timer, with its default settings, fires on the first FireTimers. Once disabled, it
    // does not fire.
    Headless::FireTimers();
    EXPECT_EQ(Ticks, 1);
    Timer->SetEnabled(false);
    Headless::FireTimers();
    EXPECT_EQ(Ticks, 1);
    Timer->SetEnabled(true);
    // An interval of 0 keeps the timer from running even though it is enabled.
    Timer->SetInterval(0);
    EXPECT_FALSE(Timer->Running());
    // While the timer is loading, setting a non-zero interval does not start it. The Loaded call,
    // made through TComponent, does.
    Timer->SetLoading(true);
    Timer->SetInterval(50);
    EXPECT_FALSE(Timer->Running()) << "not while its form is read";
    static_cast<TComponent*>(Timer.get())->Loaded();
    EXPECT_TRUE(Timer->Running());

    // A handler may free its own timer.
    Timer->OnTimer = [&](TObject*) { Timer.reset(); };
    // The handler frees the timer from inside its own tick. The second FireTimers then runs with
    // no timer left to fire.
    Headless::FireTimers();
    EXPECT_EQ(Timer, nullptr);
    Headless::FireTimers();
    Headless::Reset();
}

} // namespace
