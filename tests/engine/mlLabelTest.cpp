// The 3-D label: what each style draws, recorded by the headless canvas.
#include "EngineFormSupport.h"

#include "vcl/FormResources.h"
#include "vcl/Headless.h"
#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

namespace {

// One text pass: where the caption's first line starts and in which colour.
struct TPass {
    Integer X;
    Integer Y;
    TColor Color;
    bool operator==(const TPass&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TPass& P)
{
    return Out << "(" << P.X << ", " << P.Y << ", colour " << P.Color << ")";
}

// What a paint of the label draws, without the clip the canvas was given.
std::vector<TCanvasOp> PaintLabel(TControl* Label)
{
    // Clip rectangles are removed, so each case compares only what is actually drawn.
    std::vector<TCanvasOp> Drawn;
    for (const TCanvasOp& Op : Headless::Paint(Label))
        if (Op.Kind != TCanvasOpKind::SetClipRect)
            Drawn.push_back(Op);
    return Drawn;
}

std::vector<TPass> TextPasses(const std::vector<TCanvasOp>& Ops)
{
    std::vector<TPass> Passes;
    for (const TCanvasOp& Op : Ops)
        if (Op.Kind == TCanvasOpKind::TextOut)
            Passes.push_back({Op.From.X, Op.From.Y, Op.FontColor});
    return Passes;
}

// Counts the repaints the label asks for.
class TCountingLabel : public TmlLabel {
    // The override counts every repaint request and still calls the base, so painting is
    // unchanged.
    VCL_CLASS(TCountingLabel, TmlLabel)
public:
    using TmlLabel::TmlLabel;
    Integer Invalidations = 0;
    void Invalidate() override
    {
        ++Invalidations;
        TmlLabel::Invalidate();
    }
};

VCL_IMPLEMENT_CLASS(TCountingLabel);
// The test class declares no properties of its own.
void TCountingLabel::DeclareProperties(TClassInfo&) {}

// Three distinct colours let each recorded pass be told apart by its colour alone.
constexpr TColor Shadow = clMaroon;
constexpr TColor Light = clYellow;
constexpr TColor Ink = clNavy;

class MlLabel : public ::testing::Test {
protected:
    void SetUp() override
    {
        Label = Place<TCountingLabel>(Form.get(), "Label1", Form.get());
        // AutoSize is off so the label keeps its 100 by 40 bounds, which the alignment widths and
        // the background rectangle rely on.
        Label->SetAutoSize(false);
        Label->SetBounds(10, 10, 100, 40);
        Label->SetCaption("Hi");
        Label->SetShadowColor(Shadow);
        Label->SetThreeDColor(Light);
        Label->Font()->SetColor(Ink);
    }
    TOwned<TForm> Form = MakeForm();
    TCountingLabel* Label = nullptr;
};

TEST_F(MlLabel, PublishesItsPropertiesInOrderWithTheirDefaults)
{
    auto Fresh = Make<TmlLabel>(nullptr);
    EXPECT_EQ(Fresh->ShadowColor(), clBtnShadow);
    EXPECT_EQ(Fresh->ThreeDColor(), clBtnHighlight);
    EXPECT_EQ(Fresh->ShadowDepth(), 2);
    EXPECT_EQ(Fresh->WidthDepth(), -1);
    EXPECT_FALSE(Fresh->ShadowUp());
    EXPECT_FALSE(Fresh->ThreeDLeft());
    EXPECT_EQ(Fresh->TextStyle(), tsRecessed);

    std::vector<String> Own;
    // Keeps only properties that TLabel lacks, in the order they are listed, to check their order.
    for (PPropInfo Prop : GetPropList(TmlLabel::StaticClass()))
        if (!GetPropInfo(TLabel::StaticClass(), Prop->Name))
            Own.push_back(Prop->Name);
    EXPECT_EQ(Own, (std::vector<String>{"ShadowColor", "ThreeDColor", "ShadowDepth", "WidthDepth", "ShadowUp",
                                        "ThreeDLeft", "TextStyle"}));
    // The inherited Caption must still be published next to the label's own properties.
    EXPECT_EQ(GetPropInfo(TmlLabel::StaticClass(), "Caption") != nullptr, true);
    EXPECT_EQ(GetClass("TmlLabel"), TmlLabel::StaticClass());
}

TEST_F(MlLabel, EachStyleDrawsItsCopiesAtTheirOffsetsThenTheCaptionInPlace)
{
    struct TCase {
        const char* Name;
        TTextStyle Style;
        Integer ShadowDepth;
        Integer WidthDepth;
        bool ShadowUp;
        bool ThreeDLeft;
        std::vector<TPass> Passes;
    };
    // Each row lists its passes in drawing order, relative to the caption at (0, 0). For example,
    // "raised" draws the shadow at (2, 2), then the light copy at (1, -1), then the caption.
    // "Recessed" uses the same offsets with the two colours swapped.
    const TCase Cases[] = {
        {"recessed, the defaults", tsRecessed, 2, -1, false, false, {{2, 2, Light}, {1, -1, Shadow}, {0, 0, Ink}}},
        {"raised", tsRaised, 2, -1, false, false, {{2, 2, Shadow}, {1, -1, Light}, {0, 0, Ink}}},
        {"raised, shadow up", tsRaised, 2, -1, true, false, {{2, -2, Shadow}, {1, -1, Light}, {0, 0, Ink}}},
        {"recessed, 3-D left", tsRecessed, 3, 2, false, true, {{3, 3, Light}, {2, 2, Shadow}, {0, 0, Ink}}},
        {"recessed, both flags", tsRecessed, 1, 1, true, true, {{1, -1, Light}, {1, 1, Shadow}, {0, 0, Ink}}},
        {"raised, depth 0: the first copy under the caption", tsRaised, 0, -1, false, false,
         {{0, 0, Shadow}, {1, -1, Light}, {0, 0, Ink}}},
        {"shadow: above and right by default", tsShadow, 3, -1, false, false, {{3, -3, Shadow}, {0, 0, Ink}}},
        {"shadow, shadow up: below and right", tsShadow, 3, -1, true, false, {{3, 3, Shadow}, {0, 0, Ink}}},
        {"none: the caption alone", tsNone, 2, -1, false, false, {{0, 0, Ink}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Label->SetTextStyle(Case.Style);
        Label->SetShadowDepth(Case.ShadowDepth);
        Label->SetWidthDepth(Case.WidthDepth);
        Label->SetShadowUp(Case.ShadowUp);
        Label->SetThreeDLeft(Case.ThreeDLeft);
        const std::vector<TCanvasOp> Ops = PaintLabel(Label);
        ASSERT_FALSE(Ops.empty());
        // The opaque background is painted before any text.
        EXPECT_EQ(Ops[0].Kind, TCanvasOpKind::FillRect);
        EXPECT_EQ(TextPasses(Ops), Case.Passes);
        for (const TCanvasOp& Op : Ops)
            if (Op.Kind == TCanvasOpKind::TextOut) {
                EXPECT_EQ(Op.Text, "Hi");
                // A clear brush keeps each text pass from painting a background over the passes
                // drawn before it.
                EXPECT_EQ(Op.BrushStyle, bsClear);
            }
    }
}

// The alignment, word wrap and accelerator flags reach every pass alike. The label is 100 wide
// and a character 6: "Hi" is 12 wide.
TEST_F(MlLabel, AlignmentWordWrapAndAcceleratorsApplyToEveryPass)
{
    struct TCase {
        const char* Name;
        TAlignment Alignment;
        bool WordWrap;
        bool ShowAccelChar;
        String Caption;
        std::vector<String> Lines;
        Integer FirstX;
    };
    // The X values come from the label's width of 100 and a caption 12 wide: right alignment gives
    // 100 - 12 = 88, and centring gives 88 / 2 = 44. The 21-character caption is 126 wide, wider
    // than 100, so word wrap splits it into two lines of 60.
    const TCase Cases[] = {
        {"left", taLeftJustify, false, true, "Hi", {"Hi"}, 0},
        {"right", taRightJustify, false, true, "Hi", {"Hi"}, 88},
        {"centred", taCenter, false, true, "Hi", {"Hi"}, 44},
        {"an accelerator is shown underlined, not as '&'", taLeftJustify, false, true, "&Hi", {"Hi"}, 0},
        {"without accelerators '&' is shown", taLeftJustify, false, false, "&Hi", {"&Hi"}, 0},
        {"tabs are expanded", taLeftJustify, false, true, "a\tb", {"a       b"}, 0},
        {"word wrap breaks at the width", taLeftJustify, true, true, "aaaaaaaaaa bbbbbbbbbb", {"aaaaaaaaaa", "bbbbbbbbbb"},
         0},
        {"without word wrap one line", taLeftJustify, false, true, "aaaaaaaaaa bbbbbbbbbb", {"aaaaaaaaaa bbbbbbbbbb"},
         0},
    };
    Label->SetTextStyle(tsRaised);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Label->SetAlignment(Case.Alignment);
        Label->SetWordWrap(Case.WordWrap);
        Label->SetShowAccelChar(Case.ShowAccelChar);
        Label->SetCaption(Case.Caption);
        std::vector<String> Texts;
        std::vector<Integer> Lefts;
        for (const TCanvasOp& Op : PaintLabel(Label))
            if (Op.Kind == TCanvasOpKind::TextOut) {
                Texts.push_back(Op.Text);
                Lefts.push_back(Op.From.X);
            }
        std::vector<String> ExpectedTexts;
        std::vector<Integer> ExpectedLefts;
        // The raised copies lie 2 and 1 to the right of the caption.
        for (Integer Shift : {2, 1, 0})
            for (const String& Line : Case.Lines) {
                ExpectedTexts.push_back(Line);
                ExpectedLefts.push_back(Case.FirstX + Shift);
            }
        EXPECT_EQ(Texts, ExpectedTexts);
        EXPECT_EQ(Lefts, ExpectedLefts);
    }
}

TEST_F(MlLabel, ADisabledLabelDrawsTheCaptionInGrayTextAndTheCopiesInTheirColours)
{
    Label->SetTextStyle(tsRaised);
    Label->SetEnabled(false);
    // Only the caption takes clGrayText; the two 3-D copies keep their own colours.
    EXPECT_EQ(TextPasses(PaintLabel(Label)),
              (std::vector<TPass>{{2, 2, Shadow}, {1, -1, Light}, {0, 0, clGrayText}}));
}

TEST_F(MlLabel, OnlyAnOpaqueLabelPaintsItsBackground)
{
    Label->SetColor(clLime);
    std::vector<TCanvasOp> Ops = PaintLabel(Label);
    ASSERT_FALSE(Ops.empty());
    EXPECT_EQ(Ops[0].Kind, TCanvasOpKind::FillRect);
    // The background fills the whole 100 by 40 client area in the label's Color with a solid
    // brush.
    EXPECT_EQ(Ops[0].Rect, Rect(0, 0, 100, 40));
    EXPECT_EQ(Ops[0].BrushColor, clLime);
    EXPECT_EQ(Ops[0].BrushStyle, bsSolid);

    Label->SetTransparent(true);
    Ops = PaintLabel(Label);
    // Once transparent, nothing but the three text passes of the default recessed style remains.
    for (const TCanvasOp& Op : Ops)
        EXPECT_EQ(Op.Kind, TCanvasOpKind::TextOut);
    EXPECT_EQ(TextPasses(Ops).size(), 3u);
}

TEST_F(MlLabel, ALongCaptionIsDrawnWhole)
{
    const String Long(1000, 'x');
    // 1000 characters at 6 each need 6000, so a width of 7000 holds the caption on one line and
    // any shortening would show.
    Label->SetBounds(0, 0, 7000, 20);
    Label->SetCaption(Long);
    for (const TCanvasOp& Op : PaintLabel(Label))
        if (Op.Kind == TCanvasOpKind::TextOut) {
            EXPECT_EQ(Op.Text, Long);
        }
}

TEST_F(MlLabel, ChangingAPropertyRepaintsAndSettingTheSameValueDoesNot)
{
    // Same sets the value the fixture or the defaults already gave, so it should not cause a
    // repaint. Each setter changes a different property, so a value left changed by one iteration
    // does not disturb the next.
    const std::vector<std::function<void(bool Same)>> Setters = {
        [this](bool Same) { Label->SetShadowColor(Same ? Shadow : clRed); },
        [this](bool Same) { Label->SetThreeDColor(Same ? Light : clRed); },
        [this](bool Same) { Label->SetShadowDepth(Same ? 2 : 5); },
        [this](bool Same) { Label->SetWidthDepth(Same ? -1 : 4); },
        [this](bool Same) { Label->SetShadowUp(!Same); },
        [this](bool Same) { Label->SetThreeDLeft(!Same); },
        [this](bool Same) { Label->SetTextStyle(Same ? tsRecessed : tsShadow); },
    };
    for (size_t I = 0; I < Setters.size(); ++I) {
        SCOPED_TRACE(I);
        Label->Invalidations = 0;
        Setters[I](true);
        EXPECT_EQ(Label->Invalidations, 0);
        Setters[I](false);
        EXPECT_EQ(Label->Invalidations, 1);
    }
}

// A window of the system's own streams its 3-D labels from its form definition.
class TAboutBoxForLabel : public TForm {
    VCL_CLASS(TAboutBoxForLabel, TForm)
public:
    // CreateNew skips the usual loading, and ReadFormResource then reads the definition registered
    // under the class name.
    explicit TAboutBoxForLabel(TComponent* AOwner) : TForm(AOwner, CreateNew) { ReadFormResource(); }
    TmlLabel* Title = nullptr;
};

VCL_IMPLEMENT_CLASS(TAboutBoxForLabel);

void TAboutBoxForLabel::DeclareProperties(TClassInfo& c)
{
    // Declaring the field lets the reader fill Title with the label it creates from the
    // definition.
    c.Field("Title", &TAboutBoxForLabel::Title);
}

// Storing the result in a constant makes the registration run during static initialisation, before
// any test.
const bool AboutBoxRegistered = RegisterFormResource("TAboutBoxForLabel", R"(object AboutBoxForLabel: TAboutBoxForLabel
  Caption = 'About'
  ClientHeight = 100
  ClientWidth = 200
  object Title: TmlLabel
    Left = 8
    Top = 8
    Width = 180
    Height = 30
    Caption = 'Dictionary'
    ShadowColor = clBlack
    ShadowDepth = 3
    TextStyle = tsShadow
  end
end
)");

TEST(MlLabelStreaming, AFormDefinitionCreatesTheLabelWithItsProperties)
{
    InitApplication();
    TOwned<TAboutBoxForLabel> Box(new TAboutBoxForLabel(nullptr));
    ASSERT_NE(Box->Title, nullptr);
    EXPECT_EQ(Box->Title->Caption(), "Dictionary");
    EXPECT_EQ(Box->Title->ShadowColor(), clBlack);
    EXPECT_EQ(Box->Title->ShadowDepth(), 3);
    EXPECT_EQ(Box->Title->TextStyle(), tsShadow);
    // Properties the definition leaves out keep the label's defaults.
    EXPECT_EQ(Box->Title->ThreeDColor(), clBtnHighlight);
    EXPECT_EQ(Box->Title->WidthDepth(), -1);
}

} // namespace
