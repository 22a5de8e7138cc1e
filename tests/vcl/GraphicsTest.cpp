/*
 * Tests the graphics layer with gtest, grouped by area: colour names and numbers, font size and
 * height, fixed text metrics, a canvas drawing into a recording device, bitmaps checked pixel by
 * pixel, BMP files and pictures. The canvas tests send drawing calls to a TRecordingCanvas and
 * check the list of operations it keeps. The bitmap tests read pixels back through Picture, which
 * turns each row into a string of characters. The BMP tests write into a temporary directory that
 * their fixture creates in SetUp and removes in TearDown.
 */
#include "vcl/Graphics.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// --- Colours ---

TEST(GraphicsColorTest, ColorsWriteAsNamesOrEightHexDigits)
{
    // Each case is checked both ways: the colour must write as Text, and Text must read back as
    // the same colour.
    struct Case {
        TColor Color;
        const char* Text;
    } Cases[] = {
        {clBtnFace, "clBtnFace"},
        {clWhite, "clWhite"},
        {clInfoBk, "clInfoBk"},
        {cl3DDkShadow, "cl3DDkShadow"},
        {clLtGray, "clSilver"}, // an alias writes as the first name of its value
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {RGB(1, 2, 3), "$00030201"},
        {clSystemColor | 99, "$80000063"},
    };
    // The clLtGray case passes only if reading "clSilver" gives clLtGray, so both names share one
    // value. RGB(1, 2, 3) writes as $00030201, with red in the lowest byte. For clSystemColor |
    // 99, the 99 shows as hex 63 below the 80 of the system bit.
    for (const Case& C : Cases) {
        EXPECT_EQ(ColorToString(C.Color), C.Text);
        EXPECT_EQ(StringToColor(C.Text), C.Color) << C.Text;
    }
}

// Index runs from 0 to 24 inclusive, so 25 system colours each need a name that reads back to the
// same value.
TEST(GraphicsColorTest, EverySystemColorHasAName)
{
    for (Integer Index = 0; Index <= 24; ++Index) {
        const TColor Color = clSystemColor | Index;
        String Name;
        ASSERT_TRUE(ColorToIdent(Color, Name)) << Index;
        Integer Back = 0;
        ASSERT_TRUE(IdentToColor(Name, Back));
        EXPECT_EQ(Back, Color) << Name;
    }
}

// Names match in any case, and "clDkGray" is read as another name for clGray. Numbers may be
// decimal or $-prefixed hex. The negative decimal is clBtnFace as a signed 32-bit value:
// -2147483633 is 0x8000000F, the system bit plus index 15.
TEST(GraphicsColorTest, ReadsNamesInAnyCaseAndNumbersInDecimalOrHex)
{
    // Text and the colour it must read as; the order of the fields is the reverse of the first
    // test's table.
    struct Case {
        const char* Text;
        TColor Color;
    } Cases[] = {
        {"clbtnface", clBtnFace}, {"CLRED", clRed},         {"clDkGray", clGray},
        {"255", clRed},           {"$0000FF", clRed},       {"$80000005", clWindow},
        {"-2147483633", clBtnFace}, {"$1FFFFFFF", clNone},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(StringToColor(C.Text), C.Color) << C.Text;
    // Each of these must throw EConvertError: empty text, an unknown name, a bare "$", digits
    // followed by letters, and a hex value wider than 32 bits.
    for (const char* Bad : {"", "clNoSuchColor", "$", "12abc", "$100000000"})
        EXPECT_THROW(StringToColor(Bad), EConvertError) << Bad;
}

// ColorToRGB maps system colours to fixed RGB values. Plain RGB colours and clNone pass through
// unchanged, and a system index with no entry (99) gives clBlack.
TEST(GraphicsColorTest, SystemColorsResolveToTheClassicPalette)
{
    struct Case {
        TColor Color;
        TColor Rgb;
    } Cases[] = {
        {clBtnFace, RGB(192, 192, 192)}, {clBtnShadow, RGB(128, 128, 128)}, {clBtnHighlight, clWhite},
        {clHighlight, RGB(0, 0, 128)},   {clHighlightText, clWhite},        {clWindow, clWhite},
        {clWindowText, clBlack},         {clGrayText, RGB(128, 128, 128)},  {clInfoBk, RGB(255, 255, 225)},
        {clRed, clRed},                  {clNone, clNone},                  {clSystemColor | 99, clBlack},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ColorToRGB(C.Color), C.Rgb) << ColorToString(C.Color);
}

// The Color and Charset properties reach their name converters through their type info. A TColor
// property is kind tkInteger, and its converter names the default colour. The charset converter
// reads a lowercase name. Height, a plain integer, has no converter, so the lookup gives nullptr.
TEST(GraphicsColorTest, ColorAndCharsetPropertiesCarryTheirIdentifiers)
{
    std::unique_ptr<TFont, TFreeDeleter> Font(new TFont);
    PPropInfo Color = GetPropInfo(Font.get(), "Color");
    PPropInfo Charset = GetPropInfo(Font.get(), "Charset");
    ASSERT_TRUE(Color && Charset);
    EXPECT_EQ(Color->Kind(), tkInteger);
    EXPECT_EQ(Color->PropType->Name, "TColor");

    String Ident;
    ASSERT_TRUE(FindIntToIdent(Color->PropType));
    // GetOrdProp returns a wider integer, so it is cast to Integer, the type the converter takes.
    EXPECT_TRUE(FindIntToIdent(Color->PropType)(static_cast<Integer>(GetOrdProp(Font.get(), Color)), Ident));
    EXPECT_EQ(Ident, "clWindowText");
    ASSERT_TRUE(FindIntToIdent(Charset->PropType));
    EXPECT_TRUE(FindIntToIdent(Charset->PropType)(static_cast<Integer>(GetOrdProp(Font.get(), Charset)), Ident));
    EXPECT_EQ(Ident, "DEFAULT_CHARSET");
    Integer Value = 0;
    EXPECT_TRUE(FindIdentToInt(Charset->PropType)("russian_charset", Value));
    EXPECT_EQ(Value, RUSSIAN_CHARSET);
    EXPECT_EQ(FindIntToIdent(GetPropInfo(Font.get(), "Height")->PropType), nullptr);
}

// --- Fonts ---

using TFontPtr = std::unique_ptr<TFont, TFreeDeleter>;

// The published names must come in exactly this order. Size is not stored and Height is, so a
// streamed font keeps only the height and its size is derived from it.
TEST(GraphicsFontTest, PublishesThePlatformsPropertiesAndStoresHeightNotSize)
{
    TFontPtr Font(new TFont);
    std::vector<String> Names;
    for (PPropInfo P : GetPropList(Font.get()))
        Names.push_back(P->Name);
    EXPECT_EQ(Names, (std::vector<String>{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));
    EXPECT_FALSE(IsStoredProp(Font.get(), GetPropInfo(Font.get(), "Size")));
    EXPECT_TRUE(IsStoredProp(Font.get(), GetPropInfo(Font.get(), "Height")));

    EXPECT_EQ(Font->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Font->Color(), clWindowText);
    // The default height -11 and size 8 agree with the 96 dpi rule: 8 * 96 / 72 = 10.67, which
    // rounds to 11, and the height is negative.
    EXPECT_EQ(Font->Height(), -11);
    EXPECT_EQ(Font->Size(), 8);
    EXPECT_EQ(Font->Name(), "MS Sans Serif");
    EXPECT_EQ(Font->Pitch(), fpDefault);
    EXPECT_TRUE(Font->Style().Empty());
}

// Setting a size gives height = -round(Size * 96 / 72). For example 10 gives 13.33, so -13, and 14
// gives 18.67, so -19. A negative size gives a positive height.
TEST(GraphicsFontTest, SizeAndHeightConvertAtNinetySixPixelsPerInch)
{
    struct Case {
        Integer Size;
        Integer Height;
    } SizeToHeight[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}, {24, -32}, {-8, 11}};
    TFontPtr Font(new TFont);
    for (const Case& C : SizeToHeight) {
        Font->SetSize(C.Size);
        EXPECT_EQ(Font->Height(), C.Height) << "size " << C.Size;
    }
    // Heights that fall between two sizes round half away from zero.
    Case HeightToSize[] = {{8, -11}, {8, -10}, {10, -13}, {9, -12}, {12, -16}, {-8, 11}};
    for (const Case& C : HeightToSize) {
        Font->SetHeight(C.Height);
        EXPECT_EQ(Font->Size(), C.Size) << "height " << C.Height;
    }
}

// OnChange fires only when a setter really changes the value. Assign fires exactly once, even
// though Other differs in name, size and style, and assigning an equal font fires nothing. The
// last lines check operator== on a copy.
TEST(GraphicsFontTest, OnChangeFiresOncePerActualChange)
{
    TFontPtr Other(new TFont);
    Other->SetName("Arial");
    Other->SetSize(12);
    Other->SetStyle({fsBold});
    TFontPtr Same(new TFont);
    struct Case {
        const char* Name;
        std::function<void(TFont&)> Change;
        int Changes;
    } Cases[] = {
        {"new size", [](TFont& F) { F.SetSize(10); }, 1},
        {"same size", [](TFont& F) { F.SetSize(8); }, 0},
        {"same name", [](TFont& F) { F.SetName("MS Sans Serif"); }, 0},
        {"new style", [](TFont& F) { F.SetStyle({fsItalic}); }, 1},
        {"new colour", [](TFont& F) { F.SetColor(clRed); }, 1},
        {"assign a different font", [&](TFont& F) { F.Assign(Other.get()); }, 1},
        {"assign an equal font", [&](TFont& F) { F.Assign(Same.get()); }, 0},
    };
    for (const Case& C : Cases) {
        // Each case gets a fresh default font, so the counts of earlier cases do not add up.
        TFontPtr Font(new TFont);
        int Changes = 0;
        // The handler also checks that the sender is the font whose property was set.
        Font->OnChange = [&](TObject* Sender) {
            EXPECT_EQ(Sender, Font.get());
            ++Changes;
        };
        C.Change(*Font);
        EXPECT_EQ(Changes, C.Changes) << C.Name;
    }
    TFontPtr Copy(new TFont);
    Copy->Assign(Other.get());
    EXPECT_TRUE(*Copy == *Other);
    EXPECT_FALSE(*Copy == *Same);
}

// --- Text metrics ---

TEST(GraphicsTextExtentTest, CountsCharactersNotBytes)
{
    // The fixed metrics give the default font 6 pixels a character and 13 pixels a line. Size 12
    // gives 9 by 20.
    TFontPtr Font(new TFont);
    TFontPtr Large(new TFont);
    Large->SetSize(12); // 16 pixels: 9 x 20
    struct Case {
        const char* Name;
        // Font is a reference that binds to *Font or *Large, which live until the end of the test.
        const TFont& Font;
        String Text;
        TSize Extent;
    } Cases[] = {
        {"empty text: line height only", *Font, "", {0, 13}},
        {"ASCII", *Font, "Abc", {18, 13}},
        {"two-byte character", *Font, "\xC3\xA9", {6, 13}},
        {"three-byte characters", *Font, "\xE6\x97\xA5\xE6\x9C\xAC", {12, 13}},
        {"four-byte character", *Font, "\xF0\x9F\x98\x80", {6, 13}},
        {"invalid bytes count one each", *Font, "\xFF\xC3", {12, 13}},
        {"tab is eight characters", *Font, "a\tb", {60, 13}},
        {"larger font", *Large, "ab", {18, 20}},
    };
    // The width counts UTF-8 characters, not bytes. An invalid byte counts as one character. A tab
    // counts as eight: "a\tb" is 1 + 8 + 1 = 10 characters, times 6 pixels = 60. Empty text still
    // has the line height.
    for (const Case& C : Cases)
        EXPECT_EQ(FixedTextExtent(C.Text, C.Font), C.Extent) << C.Name;
}

// --- The canvas ---

struct RecordingCanvasFixture : ::testing::Test {
    // The canvas draws through Device, which records each operation in Ops instead of drawing it.
    std::unique_ptr<TCanvas, TFreeDeleter> Canvas{new TCanvas};
    TRecordingCanvas Device;
    void SetUp() override
    {
        // The device is bound to a 100 x 50 area. Device.Clear() then empties the recording, so
        // each test sees only what it draws itself.
        Canvas->SetDevice(&Device, Rect(0, 0, 100, 50));
        Device.Clear();
    }
};

using GraphicsCanvasTest = RecordingCanvasFixture;

// With a solid brush, TextRect records a FillRect of the rectangle in the brush colour, then a
// TextOut clipped to that same rectangle. With bsClear only the TextOut is recorded.
TEST_F(GraphicsCanvasTest, TextRectFillsWithTheBrushUnlessClearThenClipsTheText)
{
    Canvas->Brush()->SetColor(clYellow);
    Canvas->Font()->SetColor(clNavy);
    Canvas->TextRect(Rect(10, 10, 40, 20), 12, 11, "Hello");
    ASSERT_EQ(Device.Ops.size(), 2u);
    EXPECT_EQ(Device.Ops[0].Kind, TCanvasOpKind::FillRect);
    EXPECT_EQ(Device.Ops[0].Rect, Rect(10, 10, 40, 20));
    EXPECT_EQ(Device.Ops[0].BrushColor, clYellow);
    const TCanvasOp& Text = Device.Ops[1];
    EXPECT_EQ(Text.Kind, TCanvasOpKind::TextOut);
    EXPECT_EQ(Text.Text, "Hello");
    EXPECT_EQ(Text.From, Point(12, 11));
    EXPECT_EQ(Text.FontColor, clNavy);
    EXPECT_EQ(Text.FontName, "MS Sans Serif");
    EXPECT_EQ(Text.FontSize, 8);
    EXPECT_TRUE(Text.Clipped);
    EXPECT_EQ(Text.Clip, Rect(10, 10, 40, 20));

    Device.Clear();
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextRect(Rect(10, 10, 40, 20), 12, 11, "Hello");
    ASSERT_EQ(Device.Ops.size(), 1u);
    EXPECT_EQ(Device.Ops[0].Kind, TCanvasOpKind::TextOut);
}

// LineTo draws from the pen position and moves it to the end point. TextOut moves it to the end of
// the text: x 5 plus three characters of 6 pixels is 23.
TEST_F(GraphicsCanvasTest, LinesFollowThePenPositionAndTextMovesIt)
{
    Canvas->Pen()->SetColor(clRed);
    Canvas->MoveTo(1, 2);
    Canvas->LineTo(30, 2);
    Canvas->LineTo(30, 20);
    EXPECT_EQ(Canvas->PenPos(), Point(30, 20));
    ASSERT_EQ(Device.Ops.size(), 2u);
    EXPECT_EQ(Device.Ops[1].From, Point(30, 2));
    EXPECT_EQ(Device.Ops[1].To, Point(30, 20));
    EXPECT_EQ(Device.Ops[1].PenColor, clRed);
    Canvas->TextOut(5, 5, "abc");
    EXPECT_EQ(Canvas->PenPos(), Point(5 + 18, 5));
}

// Seven calls record six operations, because Draw with a null graphic records nothing. Draw at (7,
// 8) of a 4 x 3 bitmap becomes the rectangle (7, 8, 11, 11). StretchDraw keeps the rectangle it is
// given.
TEST_F(GraphicsCanvasTest, PicturesAndShapesReachTheDevice)
{
    std::unique_ptr<TBitmap, TFreeDeleter> Bitmap(new TBitmap);
    Bitmap->SetSize(4, 3);
    Canvas->Draw(7, 8, Bitmap.get());
    Canvas->StretchDraw(Rect(0, 0, 40, 30), Bitmap.get());
    Canvas->Draw(0, 0, nullptr);
    Canvas->Rectangle(1, 2, 3, 4);
    Canvas->Ellipse(Rect(5, 6, 7, 8));
    Canvas->FrameRect(Rect(0, 0, 9, 9));
    Canvas->DrawFocusRect(Rect(1, 1, 8, 8));
    std::vector<TCanvasOpKind> Kinds;
    for (const TCanvasOp& Op : Device.Ops)
        Kinds.push_back(Op.Kind);
    EXPECT_EQ(Kinds, (std::vector<TCanvasOpKind>{TCanvasOpKind::DrawGraphic, TCanvasOpKind::DrawGraphic,
                                                 TCanvasOpKind::Rectangle, TCanvasOpKind::Ellipse,
                                                 TCanvasOpKind::FrameRect, TCanvasOpKind::DrawFocusRect}));
    EXPECT_EQ(Device.Ops[0].Rect, Rect(7, 8, 11, 11));
    EXPECT_EQ(Device.Ops[0].Graphic, Bitmap.get());
    EXPECT_EQ(Device.Ops[1].Rect, Rect(0, 0, 40, 30));
}

// A canvas with no device ignores drawing calls without failing, but still measures text with the
// fixed metrics: 4 characters give 24 x 13.
TEST(GraphicsCanvasWithoutDeviceTest, DrawsNothingAndMeasuresWithTheFixedMetrics)
{
    std::unique_ptr<TCanvas, TFreeDeleter> Canvas(new TCanvas);
    Canvas->FillRect(Rect(0, 0, 10, 10));
    Canvas->TextOut(0, 0, "x");
    Canvas->CopyRect(Rect(0, 0, 1, 1), Canvas.get(), Rect(0, 0, 1, 1));
    EXPECT_EQ(Canvas->TextExtent("abcd"), (TSize{24, 13}));
    EXPECT_EQ(Canvas->TextWidth("ab"), 12);
    EXPECT_EQ(Canvas->TextHeight(""), 13);
}

// --- Bitmaps ---

using TBitmapPtr = std::unique_ptr<TBitmap, TFreeDeleter>;
// Pixel values, unlike TColor, hold red above blue, and use the top byte for alpha, fully set
// here.
constexpr std::uint32_t White = 0xFFFFFFFF, Red = 0xFFFF0000, Blue = 0xFF0000FF, Green = 0xFF008000;

// Resizes a new bitmap, which also clears it to white.
TBitmapPtr MakeBitmap(Integer Width, Integer Height)
{
    TBitmapPtr Bitmap(new TBitmap);
    Bitmap->SetSize(Width, Height);
    return Bitmap;
}

// The bitmap as rows of characters, one per pixel: '.' white, 'r' red, 'b' blue, 'g' green.
std::vector<String> Picture(const TBitmap& Bitmap)
{
    // Any pixel value other than the four constants shows as '?', so an unexpected colour is
    // visible in the failure output.
    std::vector<String> Rows;
    for (Integer Y = 0; Y < Bitmap.Height(); ++Y) {
        String Row;
        for (Integer X = 0; X < Bitmap.Width(); ++X) {
            std::uint32_t P = Bitmap.Pixel(X, Y);
            Row += P == White ? '.' : P == Red ? 'r' : P == Blue ? 'b' : P == Green ? 'g' : '?';
        }
        Rows.push_back(Row);
    }
    return Rows;
}

// Writes outside the bitmap are ignored, and reads outside it give 0. A later SetSize clears the
// whole bitmap to white, even when it shrinks.
TEST(GraphicsBitmapTest, SetSizeClearsToWhiteAndOutsidePixelsAreIgnored)
{
    TBitmapPtr Bitmap = MakeBitmap(3, 2);
    EXPECT_EQ(Picture(*Bitmap), (std::vector<String>{"...", "..."}));
    Bitmap->SetPixel(2, 1, Red);
    Bitmap->SetPixel(3, 1, Red);
    Bitmap->SetPixel(-1, 0, Red);
    EXPECT_EQ(Bitmap->Pixel(2, 1), Red);
    EXPECT_EQ(Bitmap->Pixel(3, 1), 0u);
    Bitmap->SetSize(2, 2);
    EXPECT_EQ(Picture(*Bitmap), (std::vector<String>{"..", ".."}));
}

// Right and bottom edges are exclusive. Rectangle(0, 0, 4, 4) outlines columns and rows 0 to 3 in
// the pen colour and fills the inside with the brush. The line from (0, 4) to (5, 4) draws x 0 to
// 4 in row 4. The fill is clipped to columns 4 and 5 of rows 0 and 1.
TEST(GraphicsBitmapTest, CanvasDrawsShapesOntoThePixels)
{
    TBitmapPtr Bitmap = MakeBitmap(6, 5);
    TCanvas* Canvas = Bitmap->Canvas();
    int Changes = 0;
    Bitmap->OnChange = [&](TObject*) { ++Changes; };

    Canvas->Pen()->SetColor(clBlue);
    Canvas->Brush()->SetColor(clRed);
    Canvas->Rectangle(0, 0, 4, 4);
    Canvas->MoveTo(0, 4);
    Canvas->LineTo(5, 4); // the last point stays undrawn
    Canvas->Brush()->SetColor(clGreen);
    Canvas->FillRect(Rect(4, 0, 10, 2)); // clipped to the bitmap
    EXPECT_EQ(Picture(*Bitmap), (std::vector<String>{
                                    "bbbbgg",
                                    "brrbgg",
                                    "brrb..",
                                    "bbbb..",
                                    "bbbbb.",
                                }));
    // One change per drawing call (rectangle, line, fill). Setting pen and brush colours fires
    // none.
    EXPECT_EQ(Changes, 3);

    Canvas->Brush()->SetColor(clBlue);
    // FrameRect outlines in the brush colour, so the right edge of row 2 becomes blue.
    Canvas->FrameRect(Rect(0, 0, 6, 5));
    EXPECT_EQ(Picture(*Bitmap)[2], "brrb.b");
}

// Draw copies the source onto the target at an offset: source (0, 0) lands on (3, 1), and source
// (1, 1) on (4, 2). StretchDraw from 2 x 2 to 4 x 2 repeats each source column twice.
TEST(GraphicsBitmapTest, DrawingABitmapCopiesItsPixels)
{
    TBitmapPtr Source = MakeBitmap(2, 2);
    Source->SetPixel(0, 0, Red);
    Source->SetPixel(1, 1, Blue);
    TBitmapPtr Target = MakeBitmap(5, 3);
    Target->Canvas()->Draw(3, 1, Source.get());
    EXPECT_EQ(Picture(*Target), (std::vector<String>{".....", "...r.", "....b"}));

    TBitmapPtr Stretched = MakeBitmap(4, 2);
    Stretched->Canvas()->StretchDraw(Rect(0, 0, 4, 2), Source.get());
    EXPECT_EQ(Picture(*Stretched), (std::vector<String>{"rr..", "..bb"}));

    // A transparent bitmap leaves out its transparent colour (by default its bottom-left pixel).
    TBitmapPtr Overlay = MakeBitmap(2, 1);
    // The 2 x 1 overlay's bottom-left pixel (0, 0) is white, so white is left out. Only the green
    // pixel lands at (4, 1), and the red at (3, 1) stays.
    Overlay->SetPixel(1, 0, Green);
    Overlay->Transparent = true;
    Target->Canvas()->Draw(3, 1, Overlay.get());
    EXPECT_EQ(Picture(*Target)[1], "...rg");
}

// Coordinates of a hundred million must be clipped without overflowing. The ellipse covers the
// whole bitmap, and the white 1 x 1 source stretched over it turns every pixel white again.
TEST(GraphicsBitmapTest, DrawingFarOutsideStaysWithinTheBitmap)
{
    TBitmapPtr Bitmap = MakeBitmap(3, 2);
    TCanvas* Canvas = Bitmap->Canvas();
    const TRect Huge = Rect(-100000000, -100000000, 100000000, 100000000);
    Canvas->Brush()->SetColor(clRed);
    Canvas->Ellipse(Huge);
    EXPECT_EQ(Picture(*Bitmap), (std::vector<String>{"rrr", "rrr"}));
    Canvas->DrawFocusRect(Huge);
    TBitmapPtr Source = MakeBitmap(1, 1);
    Canvas->StretchDraw(Huge, Source.get());
    EXPECT_EQ(Picture(*Bitmap), (std::vector<String>{"...", "..."}));

    // A size too large to allocate throws EOutOfMemory and leaves the old size in place.
    EXPECT_THROW(Bitmap->SetSize(1 << 30, 1 << 30), EOutOfMemory);
    EXPECT_EQ(Bitmap->Width(), 3);
}

// --- BMP files ---

struct GraphicsBmpFileTest : ::testing::Test {
    // Dir is unique to the random seed and the test name. TearDown deletes it with everything in
    // it.
    std::filesystem::path Dir;
    void SetUp() override
    {
        Dir = std::filesystem::temp_directory_path() /
              ("vcl-bmp-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    String File(const char* Name) const { return (Dir / Name).string(); }
    // Writes the given bytes as the whole content of a file in Dir.
    void Write(const char* Name, const String& Bytes) const { WriteFileAtomically(File(Name), Bytes); }
};

// Each int is narrowed to one char, so the values are meant as bytes.
String Bytes(std::initializer_list<int> Values)
{
    String S;
    for (int V : Values)
        S += static_cast<char>(V);
    return S;
}

// A 2 x 2 picture, 24 bits per pixel: red, green on top; blue, white below. Rows are stored
// bottom-up and padded to 4 bytes; pixels are blue, green, red.
const String Golden2x2 = Bytes({
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                         // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,           // size, 2 x 2, 24 bits
    16, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // image size, 96 dpi
    0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,                                      // bottom row: blue, white
    0, 0, 0xFF, 0, 0x80, 0, 0, 0,                                            // top row: red, green
});

// The saved file must equal Golden2x2 byte for byte. Pixel (1, 1) is left white by SetSize.
// Reading the file back must give the same pixel values.
TEST_F(GraphicsBmpFileTest, WritesTheGoldenFileAndReadsItBack)
{
    TBitmapPtr Bitmap = MakeBitmap(2, 2);
    Bitmap->SetPixel(0, 0, Red);
    Bitmap->SetPixel(1, 0, Green);
    Bitmap->SetPixel(0, 1, Blue);
    Bitmap->SaveToFile(File("a.bmp"));
    EXPECT_EQ(ReadFileBytes(File("a.bmp")), Golden2x2);

    TBitmapPtr Read(new TBitmap);
    Read->LoadFromFile(File("a.bmp"));
    EXPECT_EQ(Read->Pixels(), Bitmap->Pixels());

    // The same picture stored top-down (negative height).
    String TopDown = Golden2x2;
    // The four height bytes are overwritten so that the stored height is negative.
    TopDown[22] = static_cast<char>(0xFE), TopDown[23] = TopDown[24] = TopDown[25] = static_cast<char>(0xFF);
    // Swaps the two 8-byte rows that start at the pixel offset 54, so the top row comes first.
    TopDown.replace(54, 16, Golden2x2.substr(62, 8) + Golden2x2.substr(54, 8));
    Write("topdown.bmp", TopDown);
    Read->LoadFromFile(File("topdown.bmp"));
    EXPECT_EQ(Read->Pixels(), Bitmap->Pixels());
}

// A 5-pixel row at 3 bytes a pixel is 15 bytes, not a multiple of 4, so padding must be written
// and skipped. Each pixel gets a distinct value (X * 40 red, Y * 90 green, X + Y blue), so a
// shifted or swapped pixel shows.
TEST_F(GraphicsBmpFileTest, RoundTripsOddWidthsAndTranslucentPixels)
{
    TBitmapPtr Bitmap = MakeBitmap(5, 3);
    for (Integer Y = 0; Y < 3; ++Y)
        for (Integer X = 0; X < 5; ++X)
            Bitmap->SetPixel(X, Y, 0xFF000000u | static_cast<std::uint32_t>(X * 40 << 16 | Y * 90 << 8 | (X + Y)));
    Bitmap->SaveToFile(File("odd.bmp"));
    TBitmapPtr Read(new TBitmap);
    Read->LoadFromFile(File("odd.bmp"));
    EXPECT_EQ(Read->Width(), 5);
    EXPECT_EQ(Read->Pixels(), Bitmap->Pixels());

    // Pixels that are not opaque, one fully clear and one half-transparent, must also read back
    // unchanged.
    Bitmap->SetPixel(1, 1, 0x00000000);
    Bitmap->SetPixel(2, 1, 0x80FF8000);
    Bitmap->SaveToFile(File("alpha.bmp"));
    Read->LoadFromFile(File("alpha.bmp"));
    EXPECT_EQ(Read->Pixels(), Bitmap->Pixels());
}

// Each case is Golden2x2 cut short or patched at a byte offset, so only one thing is wrong. Every
// load must throw EInvalidGraphic and leave the one red pixel as it was.
TEST_F(GraphicsBmpFileTest, RejectsMalformedFilesAndKeepsThePicture)
{
    auto Patched = [](size_t At, std::initializer_list<int> Values) {
        String S = Golden2x2;
        S.replace(At, Values.size(), Bytes(Values));
        return S;
    };
    struct Case {
        const char* Name;
        String Data;
    } Cases[] = {
        {"empty", ""},
        {"file header only", Golden2x2.substr(0, 14)},
        {"not a bitmap", Patched(0, {'P', 'K'})},
        {"pixels cut short", Golden2x2.substr(0, 66)},
        {"8 bits per pixel", Patched(28, {8, 0})},
        {"run-length compressed", Patched(30, {1, 0, 0, 0})},
        {"zero width", Patched(18, {0, 0, 0, 0})},
        {"zero height", Patched(22, {0, 0, 0, 0})},
        {"huge width", Patched(18, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge height", Patched(22, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"most negative height", Patched(22, {0, 0, 0, 0x80})},
        {"pixels beyond the end", Patched(10, {0xFF, 0xFF, 0, 0})},
        {"pixels inside the header", Patched(10, {20, 0, 0, 0})},
        {"header larger than the file", Patched(14, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"two planes", Patched(26, {2, 0})},
    };
    TBitmapPtr Bitmap = MakeBitmap(1, 1);
    Bitmap->SetPixel(0, 0, Red);
    for (const Case& C : Cases) {
        Write("bad.bmp", C.Data);
        EXPECT_THROW(Bitmap->LoadFromFile(File("bad.bmp")), EInvalidGraphic) << C.Name;
        EXPECT_EQ(Picture(*Bitmap), (std::vector<String>{"r"})) << C.Name;
    }
    // A missing file throws EFOpenError, not EInvalidGraphic. Saving a bitmap of 0 x 0 is refused.
    EXPECT_THROW(Bitmap->LoadFromFile(File("missing.bmp")), EFOpenError);
    EXPECT_THROW(MakeBitmap(0, 0)->SaveToFile(File("empty.bmp")), EInvalidGraphic);
}

// --- Pictures and icons ---

TEST_F(GraphicsBmpFileTest, PictureLoadsByExtensionAndKeepsItsGraphicOnFailure)
{
    // LoadFromFile picks the graphic class from the file extension. After the .bmp the picture
    // holds a TBitmap, and OnChange fired once.
    Write("a.bmp", Golden2x2);
    std::unique_ptr<TPicture, TFreeDeleter> Picture(new TPicture);
    int Changes = 0;
    Picture->OnChange = [&](TObject*) { ++Changes; };
    Picture->LoadFromFile(File("a.bmp"));
    ASSERT_TRUE(dynamic_cast<TBitmap*>(Picture->Graphic()));
    EXPECT_EQ(Picture->Width(), 2);
    EXPECT_EQ(Changes, 1);

    Write("a.ico", "not read");
    Write("a.png", "not read");
    Write("a.tga", "not read");
    // .ico and .png are known extensions, but their content fails to load. .tga is unknown and
    // gets the message with the extension. After all three failures the bitmap is still there.
    EXPECT_THROW(Picture->LoadFromFile(File("a.ico")), EInvalidGraphic);
    EXPECT_THROW(Picture->LoadFromFile(File("a.png")), EInvalidGraphic);
    try {
        Picture->LoadFromFile(File("a.tga"));
        ADD_FAILURE() << "a .tga file was accepted";
    } catch (const EInvalidGraphic& E) {
        EXPECT_EQ(E.Message(), "Unknown picture file extension (.tga)");
    }
    EXPECT_EQ(Picture->Bitmap()->Pixel(0, 0), Red);

    // Changes of the picture's own graphic are the picture's changes.
    Changes = 0;
    // Drawing on the picture's own bitmap fires the picture's OnChange.
    Picture->Bitmap()->Canvas()->FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(Changes, 1);
}

// SetGraphic stores a copy: resizing Mine later leaves the picture at width 3. Asking for Icon()
// replaces the graphic with an icon.
TEST(GraphicsPictureTest, KeepsACopyAndCreatesTheAskedGraphicOnDemand)
{
    std::unique_ptr<TPicture, TFreeDeleter> Picture(new TPicture);
    EXPECT_EQ(Picture->Graphic(), nullptr);
    TBitmapPtr Mine = MakeBitmap(3, 1);
    Picture->SetGraphic(Mine.get());
    ASSERT_NE(Picture->Graphic(), Mine.get());
    EXPECT_EQ(Picture->Width(), 3);
    Mine->SetSize(7, 7);
    EXPECT_EQ(Picture->Width(), 3);

    TIcon* Icon = Picture->Icon();
    EXPECT_EQ(Picture->Graphic(), Icon);
    // LoadIcon with a known stock id gives a 32-pixel icon. An unknown id gives 0.
    Icon->SetHandle(LoadIcon(0, IDI_QUESTION));
    EXPECT_EQ(Picture->Width(), 32);
    EXPECT_EQ(LoadIcon(0, 12345), 0);

    std::unique_ptr<TPicture, TFreeDeleter> Copy(new TPicture);
    // Assign copies the graphic with its class and icon handle. Assign(nullptr) empties the
    // picture.
    Copy->Assign(Picture.get());
    ASSERT_TRUE(dynamic_cast<TIcon*>(Copy->Graphic()));
    EXPECT_EQ(static_cast<TIcon*>(Copy->Graphic())->Handle(), IDI_QUESTION);
    Copy->Assign(nullptr);
    EXPECT_EQ(Copy->Graphic(), nullptr);
}

} // namespace
