/*
 * Provides colour names and system-colour lookup, font, pen and brush objects that raise OnChange
 * only on a real change, a canvas that forwards each drawing call to a device, and pictures. A
 * TBitmap keeps ARGB pixels row by row and draws into them through its lazily made canvas and
 * TBitmapRaster; each drawing step calls the bitmap's Changed, which drops file bytes kept from
 * loading so that a save re-encodes the pixels. BMP headers are checked against the file's size
 * before decoding. TPicture owns one graphic and streams it as a class name followed by that
 * graphic's data.
 */
#include "vcl/Graphics.h"

#include "vcl/EncodedGraphics.h"

#include "vcl/Backend.h"
#include "vcl/Filer.h"
#include "vcl/FormResources.h"
#include "vcl/Stream.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

// --- Colours ---

namespace {

// Named colours in the order the framework lists them; a colour written to a form definition
// takes the first name of its value (clSilver, not its alias clLtGray).
const TIdentMapEntry ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    // The web's named colours, as $00BBGGRR.
    {0xFFF8F0, "clWebAliceBlue"},
    {0xD7EBFA, "clWebAntiqueWhite"},
    {0xFFFF00, "clWebAqua"},
    {0xD4FF7F, "clWebAquamarine"},
    {0xFFFFF0, "clWebAzure"},
    {0xDCF5F5, "clWebBeige"},
    {0xC4E4FF, "clWebBisque"},
    {0x000000, "clWebBlack"},
    {0xCDEBFF, "clWebBlanchedAlmond"},
    {0xFF0000, "clWebBlue"},
    {0xE22B8A, "clWebBlueViolet"},
    {0x2A2AA5, "clWebBrown"},
    {0x87B8DE, "clWebBurlyWood"},
    {0xA09E5F, "clWebCadetBlue"},
    {0x00FF7F, "clWebChartreuse"},
    {0x1E69D2, "clWebChocolate"},
    {0x507FFF, "clWebCoral"},
    {0xED9564, "clWebCornflowerBlue"},
    {0xDCF8FF, "clWebCornsilk"},
    {0x3C14DC, "clWebCrimson"},
    {0xFFFF00, "clWebCyan"},
    {0x8B0000, "clWebDarkBlue"},
    {0x8B8B00, "clWebDarkCyan"},
    {0x0B86B8, "clWebDarkGoldenRod"},
    {0xA9A9A9, "clWebDarkGray"},
    {0x006400, "clWebDarkGreen"},
    {0x6BB7BD, "clWebDarkKhaki"},
    {0x8B008B, "clWebDarkMagenta"},
    {0x2F6B55, "clWebDarkOliveGreen"},
    {0x008CFF, "clWebDarkOrange"},
    {0xCC3299, "clWebDarkOrchid"},
    {0x00008B, "clWebDarkRed"},
    {0x7A96E9, "clWebDarkSalmon"},
    {0x8FBC8F, "clWebDarkSeaGreen"},
    {0x8B3D48, "clWebDarkSlateBlue"},
    {0x4F4F2F, "clWebDarkSlateGray"},
    {0xD1CE00, "clWebDarkTurquoise"},
    {0xD30094, "clWebDarkViolet"},
    {0x9314FF, "clWebDeepPink"},
    {0xFFBF00, "clWebDeepSkyBlue"},
    {0x696969, "clWebDimGray"},
    {0xFF901E, "clWebDodgerBlue"},
    {0x2222B2, "clWebFireBrick"},
    {0xF0FAFF, "clWebFloralWhite"},
    {0x228B22, "clWebForestGreen"},
    {0xFF00FF, "clWebFuchsia"},
    {0xDCDCDC, "clWebGainsboro"},
    {0xFFF8F8, "clWebGhostWhite"},
    {0x00D7FF, "clWebGold"},
    {0x20A5DA, "clWebGoldenRod"},
    {0x808080, "clWebGray"},
    {0x008000, "clWebGreen"},
    {0x2FFFAD, "clWebGreenYellow"},
    {0xF0FFF0, "clWebHoneyDew"},
    {0xB469FF, "clWebHotPink"},
    {0x5C5CCD, "clWebIndianRed"},
    {0x82004B, "clWebIndigo"},
    {0xF0FFFF, "clWebIvory"},
    {0x8CE6F0, "clWebKhaki"},
    {0xFAE6E6, "clWebLavender"},
    {0xF5F0FF, "clWebLavenderBlush"},
    {0x00FC7C, "clWebLawnGreen"},
    {0xCDFAFF, "clWebLemonChiffon"},
    {0xE6D8AD, "clWebLightBlue"},
    {0x8080F0, "clWebLightCoral"},
    {0xFFFFE0, "clWebLightCyan"},
    {0xD2FAFA, "clWebLightGoldenRodYellow"},
    {0xD3D3D3, "clWebLightGray"},
    {0x90EE90, "clWebLightGreen"},
    {0xC1B6FF, "clWebLightPink"},
    {0x7AA0FF, "clWebLightSalmon"},
    {0xAAB220, "clWebLightSeaGreen"},
    {0xFACE87, "clWebLightSkyBlue"},
    {0x998877, "clWebLightSlateGray"},
    {0xDEC4B0, "clWebLightSteelBlue"},
    {0xE0FFFF, "clWebLightYellow"},
    {0x00FF00, "clWebLime"},
    {0x32CD32, "clWebLimeGreen"},
    {0xE6F0FA, "clWebLinen"},
    {0xFF00FF, "clWebMagenta"},
    {0x000080, "clWebMaroon"},
    {0xAACD66, "clWebMediumAquamarine"},
    {0xCD0000, "clWebMediumBlue"},
    {0xD355BA, "clWebMediumOrchid"},
    {0xDB7093, "clWebMediumPurple"},
    {0x71B33C, "clWebMediumSeaGreen"},
    {0xEE687B, "clWebMediumSlateBlue"},
    {0x9AFA00, "clWebMediumSpringGreen"},
    {0xCCD148, "clWebMediumTurquoise"},
    {0x8515C7, "clWebMediumVioletRed"},
    {0x701919, "clWebMidnightBlue"},
    {0xFAFFF5, "clWebMintCream"},
    {0xE1E4FF, "clWebMistyRose"},
    {0xB5E4FF, "clWebMoccasin"},
    {0xADDEFF, "clWebNavajoWhite"},
    {0x800000, "clWebNavy"},
    {0xE6F5FD, "clWebOldLace"},
    {0x008080, "clWebOlive"},
    {0x238E6B, "clWebOliveDrab"},
    {0x00A5FF, "clWebOrange"},
    {0x0045FF, "clWebOrangeRed"},
    {0xD670DA, "clWebOrchid"},
    {0xAAE8EE, "clWebPaleGoldenRod"},
    {0x98FB98, "clWebPaleGreen"},
    {0xEEEEAF, "clWebPaleTurquoise"},
    {0x9370DB, "clWebPaleVioletRed"},
    {0xD5EFFF, "clWebPapayaWhip"},
    {0xB9DAFF, "clWebPeachPuff"},
    {0x3F85CD, "clWebPeru"},
    {0xCBC0FF, "clWebPink"},
    {0xDDA0DD, "clWebPlum"},
    {0xE6E0B0, "clWebPowderBlue"},
    {0x800080, "clWebPurple"},
    {0x0000FF, "clWebRed"},
    {0x8F8FBC, "clWebRosyBrown"},
    {0xE16941, "clWebRoyalBlue"},
    {0x13458B, "clWebSaddleBrown"},
    {0x7280FA, "clWebSalmon"},
    {0x60A4F4, "clWebSandyBrown"},
    {0x578B2E, "clWebSeaGreen"},
    {0xEEF5FF, "clWebSeaShell"},
    {0x2D52A0, "clWebSienna"},
    {0xC0C0C0, "clWebSilver"},
    {0xEBCE87, "clWebSkyBlue"},
    {0xCD5A6A, "clWebSlateBlue"},
    {0x908070, "clWebSlateGray"},
    {0xFAFAFF, "clWebSnow"},
    {0x7FFF00, "clWebSpringGreen"},
    {0xB48246, "clWebSteelBlue"},
    {0x8CB4D2, "clWebTan"},
    {0x808000, "clWebTeal"},
    {0xD8BFD8, "clWebThistle"},
    {0x4763FF, "clWebTomato"},
    {0xD0E040, "clWebTurquoise"},
    {0xEE82EE, "clWebViolet"},
    {0xB3DEF5, "clWebWheat"},
    {0xFFFFFF, "clWebWhite"},
    {0xF5F5F5, "clWebWhiteSmoke"},
    {0x00FFFF, "clWebYellow"},
    {0x32CD9A, "clWebYellowGreen"},
};

// The classic desktop scheme, indexed by system colour number.
const TColor SystemPalette[] = {
    RGB(192, 192, 192), // clScrollBar
    RGB(0, 128, 128),   // clBackground
    RGB(0, 0, 128),     // clActiveCaption
    RGB(128, 128, 128), // clInactiveCaption
    RGB(192, 192, 192), // clMenu
    RGB(255, 255, 255), // clWindow
    RGB(0, 0, 0),       // clWindowFrame
    RGB(0, 0, 0),       // clMenuText
    RGB(0, 0, 0),       // clWindowText
    RGB(255, 255, 255), // clCaptionText
    RGB(192, 192, 192), // clActiveBorder
    RGB(192, 192, 192), // clInactiveBorder
    RGB(128, 128, 128), // clAppWorkSpace
    RGB(0, 0, 128),     // clHighlight
    RGB(255, 255, 255), // clHighlightText
    RGB(192, 192, 192), // clBtnFace
    RGB(128, 128, 128), // clBtnShadow
    RGB(128, 128, 128), // clGrayText
    RGB(0, 0, 0),       // clBtnText
    RGB(192, 192, 192), // clInactiveCaptionText
    RGB(255, 255, 255), // clBtnHighlight
    RGB(0, 0, 0),       // cl3DDkShadow
    RGB(192, 192, 192), // cl3DLight
    RGB(0, 0, 0),       // clInfoText
    RGB(255, 255, 225), // clInfoBk
    RGB(0, 0, 0),       // (no colour of this number)
    RGB(0, 0, 255),     // clHotLight
    RGB(0, 84, 227),    // clGradientActiveCaption
    RGB(122, 150, 223), // clGradientInactiveCaption
    RGB(49, 106, 197),  // clMenuHighlight
    RGB(192, 192, 192), // clMenuBar
};

// Character set names for form definitions; IntToIdent and IdentToInt search it as they do
// ColorNames.
const TIdentMapEntry CharsetNames[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

// Type information named TFontCharset, the name under which the charset idents are registered
// below, so that Font.Charset is written by name.
PTypeInfo TFontCharsetTypeInfo()
{
    return typinfo_detail::BasicType(tkInteger, "TFontCharset");
}

// Form definitions write these types' values by name.
const bool IdentsRegistered = (RegisterIntegerIdents("TColor", IdentToColor, ColorToIdent),
                               RegisterIntegerIdents("TFontCharset", IdentToCharset, CharsetToIdent), true);

} // namespace

TColor ColorToRGB(TColor Color)
{
    // Non-negative values are already $00BBGGRR colours.
    if (Color >= 0)
        return Color;
    auto Index = static_cast<std::uint32_t>(Color) & 0xFF;
    // A system colour has only its top bit and an index in the low byte: 0x8000000F passes, takes
    // index 15 and gives the clBtnFace entry, RGB(192,192,192). Any other negative value, or an
    // index of 31 or more, becomes black.
    bool Known = (static_cast<std::uint32_t>(Color) & 0x7FFFFF00u) == 0 && Index < std::size(SystemPalette);
    return Known ? SystemPalette[Index] : clBlack;
}

bool IdentToColor(const String& Ident, Integer& Color)
{
    return IdentToInt(ColorNames, Ident, Color);
}

bool ColorToIdent(Integer Color, String& Ident)
{
    return IntToIdent(ColorNames, Color, Ident);
}

String ColorToString(TColor Color)
{
    String Ident;
    if (ColorToIdent(Color, Ident))
        return Ident;
    // An unnamed colour is written as its 32-bit pattern in eight hex digits: 0x123456 gives
    // "$00123456", which StringToColor reads back.
    return "$" + IntToHex(static_cast<std::uint32_t>(Color), 8);
}

TColor StringToColor(const String& S)
{
    Integer Color = 0;
    if (IdentToColor(S, Color))
        return Color;
    // StrToInt takes "$80000005" as the 32-bit pattern it is: a system colour.
    return StrToInt(S);
}

PTypeInfo TColorTypeInfo()
{
    return typinfo_detail::BasicType(tkInteger, "TColor");
}

bool CharsetToIdent(Integer Charset, String& Ident)
{
    return IntToIdent(CharsetNames, Charset, Ident);
}

bool IdentToCharset(const String& Ident, Integer& Charset)
{
    return IdentToInt(CharsetNames, Ident, Charset);
}

// --- Graphics objects ---

VCL_IMPLEMENT_CLASS(TGraphicsObject);
VCL_IMPLEMENT_CLASS(TFont);
VCL_IMPLEMENT_CLASS(TPen);
VCL_IMPLEMENT_CLASS(TBrush);

void TGraphicsObject::DeclareProperties(TClassInfo&) {}

void TGraphicsObject::Changed()
{
    // Every Font, Pen and Brush setter and Assign ends here only after a real change, so OnChange
    // sees one call per change.
    OnChange(this);
}

void TFont::DeclareProperties(TClassInfo& c)
{
    // Charset and Color carry named type information, so their values go through the idents
    // registered above and are written as names such as clRed rather than numbers.
    c.Property("Charset", &TFont::Charset, &TFont::SetCharset).Type(TFontCharsetTypeInfo());
    c.Property("Color", &TFont::Color, &TFont::SetColor).Type(TColorTypeInfo());
    c.Property("Height", &TFont::Height, &TFont::SetHeight);
    c.Property("Name", &TFont::Name, &TFont::SetName);
    c.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
    // The height is what is stored: the size follows from it.
    c.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
    c.Property("Style", &TFont::Style, &TFont::SetStyle);
}

TFont::TFont() = default;

void TFont::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TFont*>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    // Equal fonts return at once, so assigning a font its own copy fires no OnChange. Otherwise
    // all six fields are copied first and Changed runs once, not once per field.
    if (*this == *Other)
        return;
    FName = Other->FName;
    FHeight = Other->FHeight;
    FCharset = Other->FCharset;
    FColor = Other->FColor;
    FStyle = Other->FStyle;
    FPitch = Other->FPitch;
    Changed();
}

bool TFont::operator==(const TFont& O) const
{
    // Compares exactly the fields Assign copies; Size needs no comparison because it follows from
    // Height.
    return FName == O.FName && FHeight == O.FHeight && FCharset == O.FCharset && FColor == O.FColor &&
           FStyle == O.FStyle && FPitch == O.FPitch;
}

namespace {
// Assigns Value to Field and reports the change; an unchanged value fires nothing.
template <class T, class F> void Update(T& Field, const T& Value, F&& Changed)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}
} // namespace

void TFont::SetName(const String& Value)
{
    Update(FName, Value, [this] { Changed(); });
}

Integer TFont::Size() const
{
    // Converts pixels to points with the sign flipped: with ScreenPixelsPerInch at 96, a height of
    // -16 gives -MulDiv(-16, 72, 96) = 12.
    return -MulDiv(FHeight, 72, ScreenPixelsPerInch);
}

void TFont::SetSize(Integer Value)
{
    // Goes through SetHeight, so only the height is stored and at most one change fires: at 96
    // pixels per inch, a size of 12 becomes a height of -16.
    SetHeight(-MulDiv(Value, ScreenPixelsPerInch, 72));
}

void TFont::SetHeight(Integer Value)
{
    Update(FHeight, Value, [this] { Changed(); });
}

void TFont::SetCharset(TFontCharset Value)
{
    Update(FCharset, Value, [this] { Changed(); });
}

void TFont::SetColor(TColor Value)
{
    Update(FColor, Value, [this] { Changed(); });
}

void TFont::SetStyle(TFontStyles Value)
{
    Update(FStyle, Value, [this] { Changed(); });
}

void TFont::SetPitch(TFontPitch Value)
{
    Update(FPitch, Value, [this] { Changed(); });
}

void TPen::DeclareProperties(TClassInfo& c)
{
    c.Property("Color", &TPen::Color, &TPen::SetColor).Type(TColorTypeInfo()).Default(clBlack);
    c.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
    c.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
    c.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TPen*>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    // Same rule as TFont::Assign: no event when all four fields already match.
    if (FColor == Other->FColor && FWidth == Other->FWidth && FStyle == Other->FStyle && FMode == Other->FMode)
        return;
    FColor = Other->FColor;
    FWidth = Other->FWidth;
    FStyle = Other->FStyle;
    FMode = Other->FMode;
    Changed();
}

void TPen::SetColor(TColor Value)
{
    Update(FColor, Value, [this] { Changed(); });
}

void TPen::SetWidth(Integer Value)
{
    Update(FWidth, Value, [this] { Changed(); });
}

void TPen::SetStyle(TPenStyle Value)
{
    Update(FStyle, Value, [this] { Changed(); });
}

void TPen::SetMode(TPenMode Value)
{
    Update(FMode, Value, [this] { Changed(); });
}

void TBrush::DeclareProperties(TClassInfo& c)
{
    c.Property("Color", &TBrush::Color, &TBrush::SetColor).Type(TColorTypeInfo()).Default(clWhite);
    c.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TBrush*>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    // No event when colour and style already match; otherwise both are copied before the single
    // Changed.
    if (FColor == Other->FColor && FStyle == Other->FStyle)
        return;
    FColor = Other->FColor;
    FStyle = Other->FStyle;
    Changed();
}

void TBrush::SetColor(TColor Value)
{
    Update(FColor, Value, [this] { Changed(); });
}

void TBrush::SetStyle(TBrushStyle Value)
{
    Update(FStyle, Value, [this] { Changed(); });
}

// --- Text metrics ---

namespace {
// The number of characters of UTF-8 text; each byte of an invalid sequence is one character.
Integer Utf8CharCount(const String& Text, Integer TabWidth)
{
    Integer Count = 0;
    size_t I = 0;
    while (I < Text.size()) {
        auto Lead = static_cast<unsigned char>(Text[I]);
        // The lead byte gives the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four; a stray continuation byte or 0xF8 and up gets 0 and is invalid.
        // "é" as C3 A9 counts as one character.
        size_t Length = Lead < 0x80 ? 1 : (Lead >> 5) == 0x6 ? 2 : (Lead >> 4) == 0xE ? 3 : (Lead >> 3) == 0x1E ? 4 : 0;
        // A sequence cut short by the end of the text, or with a following byte outside 10xxxxxx,
        // is invalid: only its lead byte is consumed and the rest are counted on their own.
        bool Valid = Length > 0 && I + Length <= Text.size();
        for (size_t K = 1; Valid && K < Length; ++K)
            Valid = (static_cast<unsigned char>(Text[I + K]) & 0xC0) == 0x80;
        // A tab is a single ASCII byte, always valid, and counts as TabWidth characters.
        Count += Lead == '\t' ? TabWidth : 1;
        I += Valid ? Length : 1;
    }
    return Count;
}
} // namespace

TSize FixedTextExtent(const String& Text, const TFont& Font)
{
    // In 64 bits: a font height read from a file may be any Integer.
    const Int64 PixelHeight = std::abs(Int64(Font.Height()));
    // The character width is 6/11 of the pixel height, rounded: a height of -16 gives 16 pixels,
    // (96+5)/11 = 9 per character and a line height of 16 + 4 = 20. With a tab width of 8, "ab\t"
    // is 10 characters, 90 pixels wide.
    const Int64 CharWidth = (PixelHeight * 6 + 5) / 11;
    // Clamps only at the top, since both products are non-negative.
    auto Clamped = [](Int64 V) { return static_cast<Integer>(std::min<Int64>(V, std::numeric_limits<Integer>::max())); };
    return {Clamped(Utf8CharCount(Text, 8) * CharWidth), Clamped(PixelHeight + PixelHeight / 4)};
}

// --- The canvas ---

VCL_IMPLEMENT_CLASS(TCanvas);

void TCanvas::DeclareProperties(TClassInfo&) {}

// Each canvas starts with its own font, pen and brush; drawing calls read them at the moment of
// the call.
TCanvas::TCanvas() : FFont(new TFont), FPen(new TPen), FBrush(new TBrush) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetDevice(TCanvasDevice* Device, const TRect& ClipRect)
{
    FDevice = Device;
    FClipRect = ClipRect;
    // The device gets the address of the canvas's own FClipRect, not of the argument. With a null
    // device every drawing call below does nothing, while the pen position still moves.
    if (FDevice)
        FDevice->SetClipRect(&FClipRect);
}

void TCanvas::FillRect(const TRect& R)
{
    if (FDevice)
        FDevice->FillRect(R, *FBrush);
}

void TCanvas::FrameRect(const TRect& R)
{
    // A frame takes the brush colour, not the pen's.
    if (FDevice)
        FDevice->FrameRect(R, FBrush->Color());
}

void TCanvas::MoveTo(Integer X, Integer Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(Integer X, Integer Y)
{
    if (FDevice)
        FDevice->Line(FPenPos, {X, Y}, *FPen);
    // The pen moves to the end point even without a device, so MoveTo and LineTo sequences keep
    // their place.
    FPenPos = {X, Y};
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    if (FDevice)
        FDevice->Rectangle({X1, Y1, X2, Y2}, *FPen, *FBrush);
}

void TCanvas::Ellipse(const TRect& R)
{
    if (FDevice)
        FDevice->Ellipse(R, *FPen, *FBrush);
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text)
{
    if (FDevice)
        FDevice->TextOut(X, Y, Text, *FFont, *FBrush, nullptr);
    // The pen moves to the end of the text, so that texts can be written one after another.
    FPenPos = {X + TextWidth(Text), Y};
}

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, const String& Text)
{
    // Unlike TextOut, TextRect leaves the pen where it was and does nothing without a device. R is
    // filled first unless the brush is clear, then the text is clipped to R.
    if (!FDevice)
        return;
    if (FBrush->Style() != bsClear)
        FDevice->FillRect(R, *FBrush);
    FDevice->TextOut(X, Y, Text, *FFont, *FBrush, &R);
}

// Without a device the canvas measures as the backend in use does, so that forms laid out before
// they paint (a message box sizing itself to its text) fit the text that is painted later.
TSize TCanvas::TextExtent(const String& Text)
{
    return FDevice ? FDevice->TextExtent(Text, *FFont) : Backend().TextExtent(Text, *FFont);
}

Integer TCanvas::TextWidth(const String& Text)
{
    return TextExtent(Text).cx;
}

Integer TCanvas::TextHeight(const String& Text)
{
    return TextExtent(Text).cy;
}

void TCanvas::Draw(Integer X, Integer Y, const TGraphic* Graphic)
{
    // A null or empty graphic draws nothing; otherwise it is drawn at its own width and height
    // with its top left at (X, Y), and the graphic chooses how to reach the device.
    if (Graphic && !Graphic->Empty())
        Graphic->Draw(*this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic* Graphic)
{
    if (Graphic && !Graphic->Empty())
        Graphic->Draw(*this, R);
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    if (FDevice)
        FDevice->DrawFocusRect(R);
}

// --- Bitmaps ---

namespace {
std::uint32_t ColorToARGB(TColor Color)
{
    // Resolves system colours, then moves $00BBGGRR into opaque 0xAARRGGBB: red, stored as
    // 0x0000FF, becomes 0xFFFF0000.
    TColor RGBValue = ColorToRGB(Color);
    return 0xFF000000u | (std::uint32_t(GetRValue(RGBValue)) << 16) | (std::uint32_t(GetGValue(RGBValue)) << 8) |
           GetBValue(RGBValue);
}

// The colour every pixel of a newly sized bitmap starts with.
constexpr std::uint32_t OpaqueWhite = 0xFFFFFFFFu;
// 2^30 pixels (4 GB): a larger bitmap is refused before anything is allocated.
constexpr std::uint64_t MaxBitmapPixels = std::uint64_t(1) << 30;
} // namespace

// Draws onto a bitmap's pixels. Text has no glyphs here: a text's background is filled and text
// is measured with the fixed metrics. Pens draw solid lines whatever their style.
class TBitmapRaster : public TCanvasDevice {
public:
    // Writes the bitmap's FPixels directly, sized by FWidth and FHeight; the bitmap owns the
    // canvas that owns this raster, so the reference lasts as long as the raster does.
    explicit TBitmapRaster(TBitmap& Bitmap) : FBitmap(Bitmap) {}

    const TBitmap& Bitmap() const { return FBitmap; }

    void FillRect(const TRect& R, const TBrush& Brush) override
    {
        if (Brush.Style() != bsClear)
            Fill(R, ColorToARGB(Brush.Color()));
        // Changed runs even when a clear brush drew nothing, so the bitmap still drops any file
        // bytes it kept from loading.
        FBitmap.Changed();
    }

    void FrameRect(const TRect& R, TColor Color) override
    {
        Frame(R, ColorToARGB(Color), 1);
        FBitmap.Changed();
    }

    void Line(TPoint From, TPoint To, const TPen& Pen) override
    {
        if (Pen.Style() != psClear)
            PlotLine(From, To, ColorToARGB(Pen.Color()), std::max(Pen.Width(), 1));
        FBitmap.Changed();
    }

    void Rectangle(const TRect& R, const TPen& Pen, const TBrush& Brush) override
    {
        if (Brush.Style() != bsClear)
            Fill(R, ColorToARGB(Brush.Color()));
        if (Pen.Style() != psClear)
            Frame(R, ColorToARGB(Pen.Color()), std::max(Pen.Width(), 1));
        FBitmap.Changed();
    }

    void Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) override
    {
        // Each pixel of the visible part of R is tested by its centre. A pixel inside with any of
        // its four neighbours outside is edge and takes the pen colour; with a clear pen, edge
        // pixels take the brush colour like the interior. The outline is one pixel thick whatever
        // the pen's width.
        const TRect Area = VisiblePart(R);
        for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
            for (Integer X = Area.Left; X < Area.Right; ++X) {
                if (!InsideEllipse(R, X, Y))
                    continue;
                bool OnEdge = !InsideEllipse(R, X - 1, Y) || !InsideEllipse(R, X + 1, Y) ||
                              !InsideEllipse(R, X, Y - 1) || !InsideEllipse(R, X, Y + 1);
                if (OnEdge && Pen.Style() != psClear)
                    Plot(X, Y, ColorToARGB(Pen.Color()));
                else if (Brush.Style() != bsClear)
                    Plot(X, Y, ColorToARGB(Brush.Color()));
            }
        FBitmap.Changed();
    }

    void TextOut(Integer X, Integer Y, const String& Text, const TFont& Font, const TBrush& Brush,
                 const TRect* Clip) override
    {
        // A clear brush draws nothing and, unlike FillRect, returns before Changed.
        if (Brush.Style() == bsClear)
            return;
        TSize Extent = FixedTextExtent(Text, Font);
        TRect Area = Bounds(X, Y, Extent.cx, Extent.cy);
        // A clip that misses the text area leaves the bitmap as it was; one that overlaps it trims
        // the filled area.
        if (Clip && !IntersectRect(Area, Area, *Clip))
            return;
        FillRect(Area, Brush);
    }

    TSize TextExtent(const String& Text, const TFont& Font) override { return FixedTextExtent(Text, Font); }

    void DrawGraphic(const TRect& R, const TGraphic& Graphic) override
    {
        // Only TBitmap sources draw; any other graphic, such as an icon, draws nothing here but
        // still marks the bitmap changed.
        auto* Source = dynamic_cast<const TBitmap*>(&Graphic);
        if (Source == &FBitmap) {
            // Drawing a bitmap onto itself reads from a copy, not from pixels already overwritten.
            TBitmap Copy;
            Copy.Assign(&FBitmap);
            CopyStretched(R, Copy, Rect(0, 0, Copy.Width(), Copy.Height()));
        } else if (Source)
            CopyStretched(R, *Source, Rect(0, 0, Source->Width(), Source->Height()));
        FBitmap.Changed();
    }

    // Inverts every other pixel of the frame, so that drawing it twice removes it.
    void DrawFocusRect(const TRect& R) override
    {
        // The loops cover only the visible part, but every other pixel counts from R's own corner,
        // so clipping does not shift the dots: with R.Left of 3, columns 3, 5, 7 are inverted
        // wherever the visible part starts.
        const TRect Area = VisiblePart(R);
        for (Integer X = Area.Left; X < Area.Right; ++X)
            if ((X - R.Left) % 2 == 0) {
                // Invert flips red, green and blue and keeps alpha, so inverting twice restores
                // each pixel.
                Invert(X, R.Top);
                Invert(X, R.Bottom - 1);
            }
        for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
            if ((Y - R.Top) % 2 == 0) {
                Invert(R.Left, Y);
                Invert(R.Right - 1, Y);
            }
        FBitmap.Changed();
    }

    // CopyRect onto the bitmap.
    void CopyFrom(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect)
    {
        // The path TCanvas::CopyRect takes when the destination canvas draws on a bitmap.
        CopyStretched(Dest, Source, SourceRect);
        FBitmap.Changed();
    }

    void SetClipRect(const TRect* R) override
    {
        FClipped = R != nullptr;
        // The rectangle is copied, so a later change to the canvas's clip reaches this raster only
        // through another SetClipRect call.
        FClip = R ? *R : TRect{};
    }

    // Copies SourceRect of Source into Dest, scaled to Dest's size; a transparent source leaves
    // the pixels of its transparent colour out.
    void CopyStretched(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect)
    {
        if (Dest.IsEmpty() || SourceRect.IsEmpty())
            return;
        // A transparent source with no pixels has nothing to leave out.
        const bool SkipTransparent = Source.Transparent && !Source.Empty();
        // clDefault takes the source's bottom-left pixel as the transparent one; any other colour
        // is converted to the ARGB form pixels are stored in.
        const std::uint32_t TransparentPixel =
            Source.TransparentColor == clDefault ? Source.Pixel(0, Source.Height() - 1)
                                                 : ColorToARGB(Source.TransparentColor);
        const TRect Area = VisiblePart(Dest);
        for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
            for (Integer X = Area.Left; X < Area.Right; ++X) {
                // Nearest-neighbour scaling in 64 bits: with Dest 20 wide and SourceRect 10 wide,
                // destination offset 7 reads source column Left + 7*10/20 = Left + 3.
                Integer SX = SourceRect.Left + static_cast<Integer>(Int64(X - Dest.Left) * SourceRect.Width() / Dest.Width());
                Integer SY = SourceRect.Top + static_cast<Integer>(Int64(Y - Dest.Top) * SourceRect.Height() / Dest.Height());
                // Where the source rectangle reaches past the source, the destination pixels are
                // left as they were.
                if (SX < 0 || SY < 0 || SX >= Source.Width() || SY >= Source.Height())
                    continue;
                std::uint32_t Pixel = Source.Pixel(SX, SY);
                if (!SkipTransparent || Pixel != TransparentPixel)
                    Plot(X, Y, Pixel);
            }
    }

private:
    // The part of R on the bitmap and inside the clip: drawing loops never run outside it.
    TRect VisiblePart(const TRect& R) const
    {
        TRect Area;
        if (!IntersectRect(Area, R, Rect(0, 0, FBitmap.FWidth, FBitmap.FHeight)))
            return {};
        if (FClipped && !IntersectRect(Area, Area, FClip))
            return {};
        return Area;
    }

    bool Visible(Integer X, Integer Y) const
    {
        // Each pixel is checked against the bitmap and, when one is set, the clip, so Plot and
        // Invert never write outside FPixels.
        if (X < 0 || Y < 0 || X >= FBitmap.FWidth || Y >= FBitmap.FHeight)
            return false;
        return !FClipped || FClip.Contains({X, Y});
    }

    void Plot(Integer X, Integer Y, std::uint32_t ARGB)
    {
        if (Visible(X, Y))
            FBitmap.FPixels[static_cast<size_t>(Y) * FBitmap.FWidth + X] = ARGB;
    }

    void Invert(Integer X, Integer Y)
    {
        if (Visible(X, Y))
            FBitmap.FPixels[static_cast<size_t>(Y) * FBitmap.FWidth + X] ^= 0x00FFFFFFu;
    }

    void Fill(const TRect& R, std::uint32_t ARGB)
    {
        TRect Area;
        // Trimming to the bitmap first keeps the loop bounded for huge rectangles; Plot still
        // applies the clip.
        if (!IntersectRect(Area, R, Rect(0, 0, FBitmap.FWidth, FBitmap.FHeight)))
            return;
        for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
            for (Integer X = Area.Left; X < Area.Right; ++X)
                Plot(X, Y, ARGB);
    }

    // A frame of the given thickness inside R.
    void Frame(const TRect& R, std::uint32_t ARGB, Integer Thickness)
    {
        for (Integer T = 0; T < Thickness; ++T) {
            TRect Ring{R.Left + T, R.Top + T, R.Right - T, R.Bottom - T};
            // A thick frame stops once a ring is empty: R of (0,0,4,4) with thickness 5 draws
            // (0,0,4,4) and (1,1,3,3), then (2,2,2,2) is empty.
            if (Ring.IsEmpty())
                return;
            Fill({Ring.Left, Ring.Top, Ring.Right, Ring.Top + 1}, ARGB);
            Fill({Ring.Left, Ring.Bottom - 1, Ring.Right, Ring.Bottom}, ARGB);
            Fill({Ring.Left, Ring.Top, Ring.Left + 1, Ring.Bottom}, ARGB);
            Fill({Ring.Right - 1, Ring.Top, Ring.Right, Ring.Bottom}, ARGB);
        }
    }

    // The line's last point is not drawn, so that joined lines do not draw their joints twice.
    void PlotLine(TPoint From, TPoint To, std::uint32_t ARGB, Integer Width)
    {
        // Bresenham's algorithm, with differences and error kept in 64 bits so endpoints far apart
        // cannot overflow. A line from a point to itself draws nothing.
        Int64 DX = std::abs(Int64(To.X) - From.X), DY = -std::abs(Int64(To.Y) - From.Y);
        Integer StepX = From.X < To.X ? 1 : -1, StepY = From.Y < To.Y ? 1 : -1;
        Int64 Error = DX + DY;
        Integer X = From.X, Y = From.Y;
        while (X != To.X || Y != To.Y) {
            // Each step fills a Width-by-Width square around the point: Width 3 covers X-1 to X+1,
            // Width 2 covers X and X+1.
            Fill(Bounds(X - (Width - 1) / 2, Y - (Width - 1) / 2, Width, Width), ARGB);
            Int64 Doubled = 2 * Error;
            if (Doubled >= DY) {
                Error += DY;
                X += StepX;
            }
            if (Doubled <= DX) {
                Error += DX;
                Y += StepY;
            }
        }
    }

    static bool InsideEllipse(const TRect& R, Integer X, Integer Y)
    {
        double RX = R.Width() / 2.0, RY = R.Height() / 2.0;
        if (RX <= 0 || RY <= 0)
            return false;
        // The pixel's centre is scaled against the ellipse inscribed in R. For R of (0,0,4,4) both
        // radii are 2: pixel (0,0) maps to (-0.75,-0.75), sum 1.125, outside; pixel (1,0) maps to
        // (-0.25,-0.75), sum 0.625, inside. An R with no width or height has no inside.
        double NX = (X + 0.5 - (R.Left + RX)) / RX, NY = (Y + 0.5 - (R.Top + RY)) / RY;
        return NX * NX + NY * NY <= 1.0;
    }

    TBitmap& FBitmap;
    bool FClipped = false;
    TRect FClip;
};

namespace {
// The canvas of a bitmap: owns the raster device it draws with.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& Bitmap) : FRaster(Bitmap) { Reset(); }
    // Sets the clip to the whole bitmap; the bitmap calls Reset after each change of size, so the
    // clip never keeps an old size.
    void Reset() { SetDevice(&FRaster, Rect(0, 0, FRaster.Bitmap().Width(), FRaster.Bitmap().Height())); }
    TBitmapRaster& Raster() { return FRaster; }

private:
    TBitmapRaster FRaster;
};
} // namespace

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect)
{
    auto* SourceCanvas = dynamic_cast<TBitmapCanvas*>(Source);
    // Only a canvas of a bitmap can be a source; from any other canvas, or onto a canvas without a
    // device, nothing is copied.
    if (!FDevice || !SourceCanvas)
        return;
    if (auto* Raster = dynamic_cast<TBitmapRaster*>(FDevice)) {
        Raster->CopyFrom(Dest, SourceCanvas->Raster().Bitmap(), SourceRect);
        return;
    }
    // Other devices draw pictures, not canvases: hand them a copy of the source area.
    const TBitmap& Whole = SourceCanvas->Raster().Bitmap();
    TBitmap Part;
    // A negative source width or height gives an empty copy; source pixels outside the bitmap come
    // through as 0, transparent black.
    Part.SetSize(std::max(SourceRect.Width(), 0), std::max(SourceRect.Height(), 0));
    for (Integer Y = 0; Y < Part.Height(); ++Y)
        for (Integer X = 0; X < Part.Width(); ++X)
            Part.SetPixel(X, Y, Whole.Pixel(SourceRect.Left + X, SourceRect.Top + Y));
    FDevice->DrawGraphic(Dest, Part);
}

// --- Pictures ---

VCL_IMPLEMENT_CLASS(TGraphic);
VCL_IMPLEMENT_CLASS(TBitmap);
VCL_IMPLEMENT_CLASS(TIcon);
VCL_IMPLEMENT_CLASS(TPicture);

void TGraphic::DeclareProperties(TClassInfo&) {}

void TGraphic::Changed()
{
    OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName)
{
    // The base class neither loads nor saves; a graphic that can does so by overriding these.
    throw EInvalidGraphic("Cannot load a " + ClassName() + " from " + FileName);
}

void TGraphic::SaveToFile(const String& FileName) const
{
    throw EInvalidGraphic("Cannot save a " + ClassName() + " to " + FileName);
}

void TGraphic::LoadFromStream(TStream&)
{
    throw EInvalidGraphic("Cannot load a " + ClassName() + " from a stream");
}

void TGraphic::SaveToStream(TStream&) const
{
    throw EInvalidGraphic("Cannot save a " + ClassName() + " to a stream");
}

void TGraphic::DefineProperties(TFiler* Filer)
{
    inherited::DefineProperties(Filer);
    // Data is written only when HasData is true; reading and writing go through ReadData and
    // WriteData, which by default use the stream methods above.
    Filer->DefineBinaryProperty(
        "Data", [this](TStream& Stream) { ReadData(Stream); }, [this](TStream& Stream) { WriteData(Stream); },
        HasData());
}

void TGraphic::ReadData(TStream& Stream)
{
    LoadFromStream(Stream);
}

void TGraphic::WriteData(TStream& Stream) const
{
    SaveToStream(Stream);
}

void TBitmap::DeclareProperties(TClassInfo&) {}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::Assign(TPersistent* Source)
{
    // A null source empties the bitmap to 0 by 0; a bitmap assigned to itself changes nothing.
    if (!Source) {
        SetSize(0, 0);
        return;
    }
    auto* Other = dynamic_cast<TBitmap*>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    if (Other == this)
        return;
    FWidth = Other->FWidth;
    FHeight = Other->FHeight;
    FPixels = Other->FPixels;
    Transparent = Other->Transparent;
    TransparentColor = Other->TransparentColor;
    // An existing canvas gets a clip of the new size.
    if (FCanvas)
        static_cast<TBitmapCanvas*>(FCanvas.get())->Reset();
    Changed();
    // Set after Changed, because Changed clears FLoadedFile: the copy keeps the source's loaded
    // file bytes and saves them as they are.
    FLoadedFile = Other->FLoadedFile;
}

void TBitmap::Changed()
{
    // Every change to the pixels drops the file kept from loading, so FileBytes encodes the
    // current pixels instead of returning outdated bytes.
    FLoadedFile.clear();
    inherited::Changed();
}

void TBitmap::SetSize(Integer Width, Integer Height)
{
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    // Taken in 64 bits and checked before allocating: 40000 by 40000 is 1.6e9 pixels, over 2^30,
    // and throws EOutOfMemory, as a failed allocation does. The bitmap is untouched until the new
    // pixels exist, and all of them start opaque white, so old content is not kept.
    const auto PixelCount = static_cast<std::uint64_t>(Width) * static_cast<std::uint64_t>(Height);
    std::vector<std::uint32_t> Pixels;
    try {
        if (PixelCount > MaxBitmapPixels)
            throw std::bad_alloc();
        Pixels.assign(static_cast<size_t>(PixelCount), OpaqueWhite);
    } catch (const std::exception&) {
        throw EOutOfMemory("Not enough memory for a bitmap of " + IntToStr(Width) + " x " + IntToStr(Height));
    }
    FWidth = Width;
    FHeight = Height;
    FPixels = std::move(Pixels);
    if (FCanvas)
        static_cast<TBitmapCanvas*>(FCanvas.get())->Reset();
    Changed();
}

void TBitmap::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    if (Canvas.Device())
        Canvas.Device()->DrawGraphic(Rect, *this);
}

TCanvas* TBitmap::Canvas()
{
    // Made on first use and kept with the bitmap.
    if (!FCanvas)
        FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return FCanvas.get();
}

std::uint32_t TBitmap::Pixel(Integer X, Integer Y) const
{
    // Outside the bitmap, reads give 0 and writes below are ignored.
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        return 0;
    return FPixels[static_cast<size_t>(Y) * FWidth + X];
}

void TBitmap::SetPixel(Integer X, Integer Y, std::uint32_t ARGB)
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        return;
    FPixels[static_cast<size_t>(Y) * FWidth + X] = ARGB;
    // Each pixel written fires its own Changed.
    Changed();
}

// --- The BMP file format ---

namespace {
// Compression codes of the BMP header.
constexpr Cardinal BI_RGB = 0;
constexpr Cardinal BI_BITFIELDS = 3;
// BMP header sizes: the file header, the 40-byte info header and the 108-byte version 4 header.
constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
constexpr size_t V4HeaderSize = 108;
// 96 dots per inch in pixels per metre: 96 / 0.0254 is about 3780.
constexpr Integer PixelsPerMeterAt96Dpi = 3780;

[[noreturn]] void InvalidBitmap()
{
    throw EInvalidGraphic("Bitmap image is not valid");
}

// Offset is from the start of the form definition's data.
[[noreturn]] void InvalidGraphicData(const String& What, Int64 Offset)
{
    throw EInvalidGraphic(What + " at offset " + IntToStr(Offset));
}

String ReadRest(TStream& Stream)
{
    // Reads from the position to the end; a position at or past the end reads nothing.
    const Int64 Count = std::max<Int64>(Stream.Size() - Stream.Position(), 0);
    String Bytes(static_cast<size_t>(Count), '\0');
    Stream.ReadBuffer(Bytes.data(), Count);
    return Bytes;
}

void WriteLittleEndian32(TStream& Stream, Cardinal Value)
{
    const Byte Bytes[4] = {Byte(Value), Byte(Value >> 8), Byte(Value >> 16), Byte(Value >> 24)};
    Stream.WriteBuffer(Bytes, 4);
}

Cardinal ReadU32(const String& Data, size_t At)
{
    // Little-endian; the caller must already know that At to At+3 lie inside Data.
    return Cardinal(Byte(Data[At])) | Cardinal(Byte(Data[At + 1])) << 8 | Cardinal(Byte(Data[At + 2])) << 16 |
           Cardinal(Byte(Data[At + 3])) << 24;
}

Word ReadU16(const String& Data, size_t At)
{
    return static_cast<Word>(Byte(Data[At]) | Byte(Data[At + 1]) << 8);
}

void WriteU32(String& Data, Cardinal Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Data += static_cast<char>((Value >> Shift) & 0xFF);
}

void WriteU16(String& Data, Word Value)
{
    Data += static_cast<char>(Value & 0xFF);
    Data += static_cast<char>(Value >> 8);
}

size_t RowStride(Int64 Width, Integer BitsPerPixel)
{
    // Rows are padded to whole 32-bit words: width 3 at 24 bits is 72 bits, (72+31)/32 = 3 words,
    // 12 bytes.
    return static_cast<size_t>((Width * BitsPerPixel + 31) / 32 * 4);
}

struct TBmpImage {
    Integer Width = 0;
    Integer Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// What the header says about the pixels, checked against the file's size before anything is
// allocated: a file that lies about its size or layout is rejected, never read past its end.
struct TBmpLayout {
    Integer Width = 0;
    Integer Height = 0;
    // A negative height in the file means the top row is stored first.
    bool TopDown = false;
    Integer BitsPerPixel = 0;
    // 16 and 32 bits per pixel: where each channel lies in a pixel (red, green, blue, alpha);
    // no alpha mask is an opaque bitmap.
    std::array<Cardinal, 4> Masks{};
    size_t PixelOffset = 0;
    size_t Stride = 0;
    // The colours of a bitmap of 8 bits per pixel or fewer, opaque.
    std::vector<std::uint32_t> Palette;
    // A compression the framework does not decode (run lengths, an embedded JPEG or PNG): the
    // bitmap has its size and keeps its file, but no pixels to draw.
    bool Undecoded = false;
};

bool IsPaletted(Integer BitsPerPixel)
{
    return BitsPerPixel == 1 || BitsPerPixel == 4 || BitsPerPixel == 8;
}

// The colour table follows the header; it holds ColorsUsed entries, or all the bit depth allows
// when that is 0.
std::vector<std::uint32_t> ReadBmpPalette(const String& Data, Cardinal HeaderSize, Integer BitsPerPixel)
{
    // The largest table the depth allows: 256 entries for 8 bits, 2 for 1 bit.
    const Cardinal MaxColors = Cardinal(1) << BitsPerPixel;
    // Offset 46 is the colours-used field of the info header.
    const Cardinal ColorsUsed = ReadU32(Data, 46);
    if (ColorsUsed > MaxColors)
        InvalidBitmap();
    const Cardinal Count = ColorsUsed ? ColorsUsed : MaxColors;
    const size_t Start = FileHeaderSize + HeaderSize;
    // Checked before any entry is read: a full 8-bit table of 256 entries needs 1024 bytes after
    // the headers.
    if (Start + Count * 4 > Data.size())
        InvalidBitmap();
    std::vector<std::uint32_t> Palette;
    for (Cardinal I = 0; I < Count; ++I)
        Palette.push_back(0xFF000000u | (ReadU32(Data, Start + I * 4) & 0x00FFFFFFu));
    return Palette;
}

constexpr Cardinal BI_RLE8 = 1, BI_RLE4 = 2, BI_JPEG = 4, BI_PNG = 5;

// The channel masks of 16 and 32 bits per pixel: given (BI_BITFIELDS; they follow a short header
// and sit inside a longer one, at offset 54 either way, the alpha mask only in the longer), or
// the fixed 5-5-5 and 8-8-8 layouts.
std::array<Cardinal, 4> ReadBmpMasks(const String& Data, Cardinal HeaderSize, Word BitsPerPixel, Cardinal Compression)
{
    // Without BI_BITFIELDS, 16 bits is 5-5-5 and 32 bits is 8-8-8 with the top byte unused.
    if (Compression == BI_RGB)
        return BitsPerPixel == 16 ? std::array<Cardinal, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                  : std::array<Cardinal, 4>{0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    // 66 bytes reach the end of the three colour masks at 54, 58 and 62.
    if (Data.size() < 66)
        InvalidBitmap();
    std::array<Cardinal, 4> Masks{ReadU32(Data, 54), ReadU32(Data, 58), ReadU32(Data, 62), 0};
    // The alpha mask is read only from a header of at least 56 bytes, which reaches past offset
    // 66.
    if (HeaderSize >= 56 && Data.size() >= 70)
        Masks[3] = ReadU32(Data, 66);
    // A 16-bit pixel cannot use a mask wider than 16 bits.
    const Cardinal Limit = BitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (Cardinal Mask : Masks)
        if (Mask > Limit)
            InvalidBitmap();
    // Each colour needs a mask; an alpha mask of 0 means opaque.
    if (!Masks[0] || !Masks[1] || !Masks[2])
        InvalidBitmap();
    return Masks;
}

TBmpLayout ReadBmpLayout(const String& Data, bool AllowUndecoded)
{
    // The smallest accepted file holds the file and info headers, 54 bytes, and starts with "BM".
    if (Data.size() < FileHeaderSize + InfoHeaderSize || Data[0] != 'B' || Data[1] != 'M')
        InvalidBitmap();
    const Cardinal HeaderSize = ReadU32(Data, 14);
    // The header must fit within the rest of the file.
    if (HeaderSize < InfoHeaderSize || HeaderSize > Data.size() - FileHeaderSize)
        InvalidBitmap();
    const auto Width = static_cast<Integer>(ReadU32(Data, 18));
    const auto Height = static_cast<Integer>(ReadU32(Data, 22));
    const Word Planes = ReadU16(Data, 26);
    const Word BitsPerPixel = ReadU16(Data, 28);
    const Cardinal Compression = ReadU32(Data, 30);
    // The minimum Integer is refused because negating it to get the row count would overflow.
    if (Width <= 0 || Height == 0 || Height == std::numeric_limits<Integer>::min() || Planes != 1)
        InvalidBitmap();

    TBmpLayout Layout;
    Layout.Width = Width;
    Layout.Height = Height < 0 ? -Height : Height;
    Layout.TopDown = Height < 0;
    Layout.BitsPerPixel = BitsPerPixel;
    const bool Compressed = Compression == BI_RLE8 || Compression == BI_RLE4 || Compression == BI_JPEG || Compression == BI_PNG;
    // Compressed data that is allowed through is only sized, never read; its pixel count is still
    // capped at 2^30 so the caller's allocation stays bounded. When not allowed, compressed data
    // falls to the checks below and is rejected.
    if (Compressed && AllowUndecoded) {
        if (static_cast<Int64>(Width) * Layout.Height > (Int64(1) << 30))
            InvalidBitmap();
        Layout.Undecoded = true;
        return Layout;
    }
    const bool Masked = BitsPerPixel == 16 || BitsPerPixel == 32;
    // The accepted depths are 1, 4, 8, 16, 24 and 32 bits.
    if (!Masked && BitsPerPixel != 24 && !IsPaletted(BitsPerPixel))
        InvalidBitmap();
    // Masks apply only to 16 and 32 bits; every other depth must be uncompressed.
    if (Masked && (Compression == BI_BITFIELDS || Compression == BI_RGB))
        Layout.Masks = ReadBmpMasks(Data, HeaderSize, BitsPerPixel, Compression);
    else if (Compression != BI_RGB)
        InvalidBitmap();
    if (IsPaletted(BitsPerPixel))
        Layout.Palette = ReadBmpPalette(Data, HeaderSize, BitsPerPixel);

    Layout.PixelOffset = ReadU32(Data, 10);
    Layout.Stride = RowStride(Width, BitsPerPixel);
    // The pixels must start after the headers and inside the file.
    if (Layout.PixelOffset < FileHeaderSize + HeaderSize || Layout.PixelOffset > Data.size())
        InvalidBitmap();
    const size_t Available = Data.size() - Layout.PixelOffset;
    // Every row must fit in what remains, tested by division so that Height * Stride cannot
    // overflow: a stride of 12 with 100 bytes left allows at most 8 rows.
    if (Layout.Stride > Available || static_cast<size_t>(Layout.Height) > Available / Layout.Stride)
        InvalidBitmap();
    return Layout;
}

// Pixels are packed from the high bits of each byte; an index past the colour table is black.
void DecodePalettedRow(const String& Data, size_t RowStart, const TBmpLayout& Layout, std::uint32_t* Out)
{
    const Integer Bits = Layout.BitsPerPixel;
    const unsigned Mask = (1u << Bits) - 1;
    for (Integer X = 0; X < Layout.Width; ++X) {
        const size_t BitOffset = static_cast<size_t>(X) * Bits;
        const unsigned Byte_ = Byte(Data[RowStart + BitOffset / 8]);
        // For 4 bits, X = 0 shifts by 4 and takes the high nibble, X = 1 shifts by 0 and takes the
        // low one; for 1 bit, X = 0 is the top bit.
        const unsigned Index = Byte_ >> (8 - Bits - BitOffset % 8) & Mask;
        Out[X] = Index < Layout.Palette.size() ? Layout.Palette[Index] : 0xFF000000u;
    }
}

// A channel of a masked pixel, scaled to 8 bits.
std::uint32_t MaskedChannel(Cardinal Pixel, Cardinal Mask)
{
    if (!Mask)
        return 0;
    int Shift = 0;
    // Finds the mask's lowest set bit; the mask is non-zero here, so the loop ends.
    while (!(Mask >> Shift & 1))
        ++Shift;
    const Cardinal Max = Mask >> Shift;
    // Scales to 0..255 with rounding: for the 5-bit mask 0x7C00, a value of 31 gives 255 and 16
    // gives (16*255+15)/31 = 132.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>((Pixel & Mask) >> Shift) * 255 + Max / 2) / Max);
}

void DecodeMaskedRow(const String& Data, size_t RowStart, const TBmpLayout& Layout, std::uint32_t* Out)
{
    const size_t BytesPerPixel = Layout.BitsPerPixel / 8;
    for (Integer X = 0; X < Layout.Width; ++X) {
        const size_t At = RowStart + X * BytesPerPixel;
        const Cardinal Pixel = BytesPerPixel == 2 ? ReadU16(Data, At) : ReadU32(Data, At);
        // Two or four bytes per pixel; without an alpha mask the pixel is opaque.
        const std::uint32_t Alpha = Layout.Masks[3] ? MaskedChannel(Pixel, Layout.Masks[3]) : 0xFF;
        Out[X] = Alpha << 24 | MaskedChannel(Pixel, Layout.Masks[0]) << 16 | MaskedChannel(Pixel, Layout.Masks[1]) << 8 |
                 MaskedChannel(Pixel, Layout.Masks[2]);
    }
}

// AllowUndecoded: a compression the framework does not decode gives a bitmap of its size
// without pixels (form data, kept to be written back), not an error (a file to show).
TBmpImage DecodeBmp(const String& Data, bool AllowUndecoded)
{
    const TBmpLayout Layout = ReadBmpLayout(Data, AllowUndecoded);
    TBmpImage Image;
    Image.Width = Layout.Width;
    Image.Height = Layout.Height;
    // Allocated before the undecoded return, so an undecoded bitmap has its size with every pixel
    // 0, transparent black; ReadBmpLayout has capped the count.
    Image.Pixels.resize(static_cast<size_t>(Layout.Width) * Layout.Height);
    if (Layout.Undecoded)
        return Image;
    for (Integer Row = 0; Row < Layout.Height; ++Row) {
        // Bottom-up files store the last row first: file row 0 becomes Y = Height - 1.
        const Integer Y = Layout.TopDown ? Row : Layout.Height - 1 - Row;
        const size_t RowStart = Layout.PixelOffset + static_cast<size_t>(Row) * Layout.Stride;
        std::uint32_t* Out = &Image.Pixels[static_cast<size_t>(Y) * Layout.Width];
        // Paletted depths have a table and 16 and 32 bits have a red mask; what is left is 24
        // bits.
        if (!Layout.Palette.empty())
            DecodePalettedRow(Data, RowStart, Layout, Out);
        else if (Layout.Masks[0])
            DecodeMaskedRow(Data, RowStart, Layout, Out);
        else
            for (Integer X = 0; X < Layout.Width; ++X) {
                // 24-bit pixels are stored blue, green, red.
                const size_t At = RowStart + X * 3;
                Out[X] = 0xFF000000u | std::uint32_t(Byte(Data[At + 2])) << 16 | std::uint32_t(Byte(Data[At + 1])) << 8 |
                         Byte(Data[At]);
            }
    }
    return Image;
}

// 24 bits per pixel when every pixel is opaque; else 32 bits with an alpha mask, so that no
// pixel changes on the way through a file.
String EncodeBmp(Integer Width, Integer Height, const std::vector<std::uint32_t>& Pixels)
{
    const bool Opaque = std::all_of(Pixels.begin(), Pixels.end(), [](std::uint32_t P) { return (P >> 24) == 0xFF; });
    const Integer BitsPerPixel = Opaque ? 24 : 32;
    const size_t HeaderSize = Opaque ? InfoHeaderSize : V4HeaderSize;
    const size_t Stride = RowStride(Width, BitsPerPixel);
    const size_t ImageSize = Stride * Height;
    const size_t PixelOffset = FileHeaderSize + HeaderSize;
    // File size and offsets are 32-bit fields, so a larger image cannot be written.
    if (PixelOffset + ImageSize > std::numeric_limits<Cardinal>::max())
        throw EInvalidGraphic("Bitmap image is too large to be saved");

    String Data = "BM";
    WriteU32(Data, static_cast<Cardinal>(PixelOffset + ImageSize));
    WriteU32(Data, 0);
    WriteU32(Data, static_cast<Cardinal>(PixelOffset));
    WriteU32(Data, static_cast<Cardinal>(HeaderSize));
    WriteU32(Data, static_cast<Cardinal>(Width));
    // A positive height: the rows below are written bottom-up.
    WriteU32(Data, static_cast<Cardinal>(Height));
    WriteU16(Data, 1);
    WriteU16(Data, static_cast<Word>(BitsPerPixel));
    WriteU32(Data, Opaque ? BI_RGB : BI_BITFIELDS);
    WriteU32(Data, static_cast<Cardinal>(ImageSize));
    WriteU32(Data, PixelsPerMeterAt96Dpi);
    WriteU32(Data, PixelsPerMeterAt96Dpi);
    // Colours used and important are 0, so no colour table follows.
    WriteU32(Data, 0);
    WriteU32(Data, 0);
    if (!Opaque) {
        // Red, green, blue and alpha masks at offsets 54 to 69, where ReadBmpMasks looks for them.
        for (Cardinal Mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            WriteU32(Data, Mask);
        WriteU32(Data, 0x73524742); // LCS_sRGB
        // Zeros fill the rest of the 108-byte header.
        Data.append(V4HeaderSize - (Data.size() - FileHeaderSize), '\0');
    }
    Data.reserve(PixelOffset + ImageSize);
    // Rows from the bottom, each pixel as blue, green, red and, at 32 bits, alpha.
    for (Integer Y = Height - 1; Y >= 0; --Y) {
        const size_t RowStart = Data.size();
        for (Integer X = 0; X < Width; ++X) {
            std::uint32_t P = Pixels[static_cast<size_t>(Y) * Width + X];
            Data += static_cast<char>(P & 0xFF);
            Data += static_cast<char>((P >> 8) & 0xFF);
            Data += static_cast<char>((P >> 16) & 0xFF);
            if (!Opaque)
                Data += static_cast<char>(P >> 24);
        }
        // Pads the row to the stride: width 3 at 24 bits writes 9 bytes and 3 zeros.
        Data.append(Stride - (Data.size() - RowStart), '\0');
    }
    return Data;
}
} // namespace

void TBitmap::LoadFileBytes(String Bytes, bool AllowUndecoded)
{
    // Decoded first, so a file that fails to decode leaves the bitmap as it was.
    TBmpImage Image = DecodeBmp(Bytes, AllowUndecoded);
    FWidth = Image.Width;
    FHeight = Image.Height;
    FPixels = std::move(Image.Pixels);
    if (FCanvas)
        static_cast<TBitmapCanvas*>(FCanvas.get())->Reset();
    Changed();
    // Kept after Changed, which would clear it; FileBytes then returns the exact file, the only
    // copy of an undecoded bitmap's data.
    FLoadedFile = std::move(Bytes);
}

String TBitmap::FileBytes() const
{
    // Bytes kept from loading are returned while no change has dropped them; otherwise the pixels
    // are encoded.
    return FLoadedFile.empty() ? EncodeBmp(FWidth, FHeight, FPixels) : FLoadedFile;
}

void TBitmap::LoadFromFile(const String& FileName)
{
    LoadFileBytes(ReadFileBytes(FileName));
}

void TBitmap::SaveToFile(const String& FileName) const
{
    if (Empty())
        throw EInvalidGraphic("Cannot save an empty bitmap to " + FileName);
    WriteFileAtomically(FileName, FileBytes());
}

void TBitmap::LoadFromStream(TStream& Stream)
{
    LoadFileBytes(ReadRest(Stream));
}

void TBitmap::LoadFromResourceName(Integer, const String& ResName)
{
    // The instance argument is not used; only the name picks the resource.
    const String* Bytes = FindBitmapResource(ResName);
    if (!Bytes)
        throw EResNotFound(Format("Resource %s not found", {ResName}));
    LoadFileBytes(*Bytes);
}

void TBitmap::SaveToStream(TStream& Stream) const
{
    if (Empty())
        throw EInvalidGraphic("Cannot save an empty bitmap to a stream");
    const String Bytes = FileBytes();
    Stream.WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

// The file's size, then the file; a size of 0 is an empty bitmap.
void TBitmap::ReadData(TStream& Stream)
{
    // Kept for the error message.
    const Int64 SizeAt = Stream.Position();
    Byte SizeBytes[4];
    if (Stream.Read(SizeBytes, 4) != 4)
        InvalidGraphicData("Bitmap size expected", SizeAt);
    const Cardinal Size = Cardinal(SizeBytes[0]) | Cardinal(SizeBytes[1]) << 8 | Cardinal(SizeBytes[2]) << 16 |
                          Cardinal(SizeBytes[3]) << 24;
    if (Size == 0) {
        SetSize(0, 0);
        return;
    }
    const Int64 FileAt = Stream.Position();
    const Int64 Available = Stream.Size() - FileAt;
    // Checked against what remains in the stream before the buffer is allocated.
    if (Size > Available)
        InvalidGraphicData("Bitmap of " + IntToStr(Int64(Size)) + " bytes expected, " + IntToStr(Available) + " there,", FileAt);
    String Bytes(Size, '\0');
    Stream.ReadBuffer(Bytes.data(), Size);
    try {
        // Form data may hold compressed bitmaps, which are kept undecoded; any decoding error is
        // raised again with the offset where the file starts.
        LoadFileBytes(std::move(Bytes), true);
    } catch (const EInvalidGraphic& E) {
        InvalidGraphicData(E.Message(), FileAt);
    }
}

void TBitmap::WriteData(TStream& Stream) const
{
    // An empty bitmap is written as a size of 0 with no file, which ReadData reads back as 0 by 0.
    const String Bytes = Empty() ? String() : FileBytes();
    WriteLittleEndian32(Stream, static_cast<Cardinal>(Bytes.size()));
    Stream.WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

// --- Icons ---

void TIcon::DeclareProperties(TClassInfo&) {}

void TIcon::Assign(TPersistent* Source)
{
    if (!Source) {
        // A null source clears both the file and the handle.
        FFile.clear();
        SetHandle(0);
        return;
    }
    auto* Other = dynamic_cast<TIcon*>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    // Both are copied as they are, and Changed fires even when they already matched.
    FFile = Other->FFile;
    FHandle = Other->FHandle;
    Changed();
}

void TIcon::SetHandle(Integer Value)
{
    // A non-zero handle replaces the file; setting 0 keeps any file. Changed fires only when the
    // handle differs.
    if (Value)
        FFile.clear();
    Update(FHandle, Value, [this] { Changed(); });
}

// A system icon is 32 by 32 pixels; a file's size is its largest image's.
Integer TIcon::Width() const
{
    return FHandle ? 32 : ImageFileSize(FFile).cx;
}

Integer TIcon::Height() const
{
    return FHandle ? 32 : ImageFileSize(FFile).cy;
}

void TIcon::SetFile(String Bytes)
{
    // Empty bytes clear the icon. Otherwise the bytes must have a size ImageFileSize can read,
    // must not start with "BM", and must start with a zero byte, as an icon file's reserved field
    // does.
    if (!Bytes.empty() && (ImageFileSize(Bytes).cx == 0 || Bytes.compare(0, 2, "BM") == 0 || Bytes[0] != '\0'))
        throw EInvalidGraphic("Not an icon file");
    FHandle = 0;
    FFile = std::move(Bytes);
    Changed();
}

void TIcon::LoadFromFile(const String& FileName)
{
    SetFile(ReadFileBytes(FileName));
}

void TIcon::SaveToFile(const String& FileName) const
{
    if (FFile.empty())
        throw EInvalidGraphic("Cannot save an icon without a file to " + FileName);
    WriteFileAtomically(FileName, FFile);
}

void TIcon::LoadFromStream(TStream& Stream)
{
    SetFile(ReadRest(Stream));
}

void TIcon::SaveToStream(TStream& Stream) const
{
    // Unlike SaveToFile, an icon with no file writes nothing here rather than throwing.
    Stream.WriteBuffer(FFile.data(), static_cast<Int64>(FFile.size()));
}

void TIcon::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    if (Canvas.Device() && !Empty())
        Canvas.Device()->DrawGraphic(Rect, *this);
}

Integer LoadIcon(Integer Instance, Integer IconNumber)
{
    // Only the built-in icon numbers with instance 0 give a handle, and the handle is the number
    // itself; anything else gives 0.
    bool SystemIcon = Instance == 0 && IconNumber >= IDI_APPLICATION && IconNumber <= IDI_ASTERISK;
    return SystemIcon ? IconNumber : 0;
}

// --- TPicture ---

void TPicture::DeclareProperties(TClassInfo&) {}

TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent* Source)
{
    // A picture source is copied through SetGraphic, so two pictures never share one graphic.
    if (!Source)
        SetGraphic(nullptr);
    else if (auto* Picture = dynamic_cast<TPicture*>(Source))
        SetGraphic(Picture->Graphic());
    else if (auto* Graphic = dynamic_cast<TGraphic*>(Source))
        SetGraphic(Graphic);
    else
        inherited::Assign(Source);
}

void TPicture::Adopt(TGraphic* Graphic)
{
    // The graphic's changes are passed on as the picture's. reset destroys the graphic held
    // before, and OnChange fires even when the picture becomes empty.
    if (Graphic)
        Graphic->OnChange = [this](TObject*) { OnChange(this); };
    FGraphic.reset(Graphic);
    OnChange(this);
}

void TPicture::SetGraphic(TGraphic* Value)
{
    // Setting the graphic already held does nothing.
    if (Value == FGraphic.get())
        return;
    if (!Value) {
        Adopt(nullptr);
        return;
    }
    // The picture keeps a copy of its own: the caller still owns Value.
    std::unique_ptr<TGraphic, TFreeDeleter> Copy(static_cast<TGraphic*>(Value->ClassType()->Create()));
    Copy->Assign(Value);
    Adopt(Copy.release());
}

TBitmap* TPicture::Bitmap()
{
    // Any graphic that is not a bitmap, an icon included, is discarded for an empty bitmap; a
    // bitmap already held is returned as it is.
    if (!dynamic_cast<TBitmap*>(FGraphic.get()))
        Adopt(new TBitmap);
    return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon()
{
    if (!dynamic_cast<TIcon*>(FGraphic.get()))
        Adopt(new TIcon);
    return static_cast<TIcon*>(FGraphic.get());
}

void TPicture::LoadFromFile(const String& FileName)
{
    // Lower-cased first, so "PHOTO.JPG" picks TJPEGImage.
    const String Extension = LowerCase(ExtractFileExt(FileName));
    std::unique_ptr<TGraphic, TFreeDeleter> Loaded;
    if (Extension == ".bmp")
        Loaded.reset(new TBitmap);
    else if (Extension == ".ico")
        Loaded.reset(new TIcon);
    else if (Extension == ".png")
        Loaded.reset(new TPngImage);
    else if (Extension == ".jpg" || Extension == ".jpeg")
        Loaded.reset(new TJPEGImage);
    else
        throw EInvalidGraphic("Unknown picture file extension (" + Extension + ")");
    // Loaded first, adopted after: a file that fails to load leaves the picture as it was.
    Loaded->LoadFromFile(FileName);
    Adopt(Loaded.release());
}

void TPicture::SaveToFile(const String& FileName) const
{
    // A picture with no graphic saves nothing and does not throw.
    if (FGraphic)
        FGraphic->SaveToFile(FileName);
}

void TPicture::DefineProperties(TFiler* Filer)
{
    inherited::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "Data", [this](TStream& Stream) { ReadData(Stream); }, [this](TStream& Stream) { WriteData(Stream); },
        FGraphic && FGraphic->HasData());
}

// The graphic is read whole before it is adopted: data that fails leaves the picture as it was.
void TPicture::ReadData(TStream& Stream)
{
    // The layout is one byte of name length, the class name, then the graphic's own data; a length
    // of 0 means no graphic.
    Byte NameLength = 0;
    if (Stream.Read(&NameLength, 1) != 1)
        InvalidGraphicData("Graphic class name expected", Stream.Position());
    if (NameLength == 0) {
        Adopt(nullptr);
        return;
    }
    const Int64 NameAt = Stream.Position();
    String Name(NameLength, '\0');
    if (Stream.Read(Name.data(), NameLength) != NameLength)
        InvalidGraphicData("Graphic class name of " + IntToStr(Integer(NameLength)) + " bytes expected", NameAt);
    // A graphic class the framework does not know keeps its data as it is.
    TClass Class = GetClass(Name);
    std::unique_ptr<TGraphic, TFreeDeleter> Graphic;
    // A name that is unknown, not a graphic, not creatable, or TKeptGraphic itself gives a
    // TKeptGraphic carrying that name.
    if (!Class || !Class->InheritsFrom(TGraphic::StaticClass()) || !Class->CanCreate() ||
        Class == TKeptGraphic::StaticClass())
        Graphic.reset(new TKeptGraphic(Name, String()));
    else
        Graphic.reset(static_cast<TGraphic*>(Class->Create()));
    Graphic->ReadData(Stream);
    Adopt(Graphic.release());
}

void TPicture::WriteData(TStream& Stream) const
{
    // The name is written only when there is data; otherwise a single zero byte is written, which
    // ReadData reads as no graphic.
    const String Name = FGraphic && FGraphic->HasData() ? FGraphic->StreamedClassName() : String();
    const Byte NameLength = static_cast<Byte>(Name.size());
    Stream.WriteBuffer(&NameLength, 1);
    Stream.WriteBuffer(Name.data(), NameLength);
    if (!Name.empty())
        FGraphic->WriteData(Stream);
}
