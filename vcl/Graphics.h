// Graphics: colours, fonts, pens, brushes, the canvas, and pictures.
//
// A TCanvas does no drawing of its own: it keeps the drawing state (font, pen, brush, pen position)
// and hands every operation to a TCanvasDevice. The headless backend's device records each call
// and measures text with fixed metrics, so drawing rules are asserted without pixels; the Qt
// backend's device paints with QPainter.
#pragma once

#include "vcl/Persistent.h"
#include "vcl/Types.h"

#include <memory>
#include <vector>

// --- Colours ---
// An RGB value 0x00BBGGRR, or a system colour: clSystemColor | the system colour index.
using TColor = Integer;

inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The RGB value of a colour, system colours resolved with the framework's fixed palette.
TColor ColorToRGB(TColor Color);
inline Byte GetRValue(TColor C) { return C & 0xFF; }
inline Byte GetGValue(TColor C) { return (C >> 8) & 0xFF; }
inline Byte GetBValue(TColor C) { return (C >> 16) & 0xFF; }
inline TColor RGB(Byte R, Byte G, Byte B) { return R | (G << 8) | (B << 16); }
// "clBtnFace" for a named colour, else "$00BBGGRR".
String ColorToString(TColor Color);
// Accepts a colour name or a number; raises EConvertError otherwise.
TColor StringToColor(const String& S);
bool IdentToColor(const String& Ident, Integer& Color);
bool ColorToIdent(Integer Color, String& Ident);
// The type of colour properties: an Integer named "TColor", whose values a form definition writes
// as colour names where they have one:  c.Property("Color", ...).Type(TColorTypeInfo()).
PTypeInfo TColorTypeInfo();

// Raised for a picture file that cannot be read and for operations a graphic does not support.
VCL_EXCEPTION(EInvalidGraphic, Exception);

// --- Fonts, pens, brushes ---
using TFontCharset = Byte;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset MAC_CHARSET = 77;
inline constexpr TFontCharset SHIFTJIS_CHARSET = 128;
inline constexpr TFontCharset HANGEUL_CHARSET = 129;
inline constexpr TFontCharset JOHAB_CHARSET = 130;
inline constexpr TFontCharset GB2312_CHARSET = 134;
inline constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
inline constexpr TFontCharset GREEK_CHARSET = 161;
inline constexpr TFontCharset TURKISH_CHARSET = 162;
inline constexpr TFontCharset VIETNAMESE_CHARSET = 163;
inline constexpr TFontCharset HEBREW_CHARSET = 177;
inline constexpr TFontCharset ARABIC_CHARSET = 178;
inline constexpr TFontCharset BALTIC_CHARSET = 186;
inline constexpr TFontCharset RUSSIAN_CHARSET = 204;
inline constexpr TFontCharset THAI_CHARSET = 222;
inline constexpr TFontCharset EASTEUROPE_CHARSET = 238;
inline constexpr TFontCharset OEM_CHARSET = 255;
// Charset names ("RUSSIAN_CHARSET") both ways; form definitions write Font.Charset by name.
bool CharsetToIdent(Integer Charset, String& Ident);
bool IdentToCharset(const String& Ident, Integer& Charset);

VCL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
VCL_SET(TFontStyles, TFontStyle)
VCL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
VCL_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
VCL_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
         pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)
VCL_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

// Screen resolution used to convert point sizes to pixel heights.
inline constexpr Integer ScreenPixelsPerInch = 96;

class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)
public:
    TFont();
    void Assign(TPersistent* Source) override;

    const String& Name() const { return FName; }
    void SetName(const String& Value);
    // Point size; Height is the negative pixel height at ScreenPixelsPerInch.
    Integer Size() const;
    void SetSize(Integer Value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    bool operator==(const TFont& O) const;

private:
    String FName = "MS Sans Serif";
    Integer FHeight = -11; // 8 points
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontPitch FPitch = fpDefault;
};

class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)
public:
    void Assign(TPersistent* Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

private:
    TColor FColor = clBlack;
    Integer FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)
public:
    void Assign(TPersistent* Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// --- Pictures ---
class TCanvas;

class TStream;

// A graphic streams itself into form definitions as the defined property "Data" (a bitmap's
// "Glyph.Data"): ReadData and WriteData, which a picture also uses for its own "Data".
class TGraphic : public TPersistent {
    VCL_CLASS(TGraphic, TPersistent)
    friend class TPicture;

public:
    virtual Integer Width() const = 0;
    virtual Integer Height() const = 0;
    virtual bool Empty() const = 0;
    virtual void Draw(TCanvas& Canvas, const TRect& Rect) const = 0;
    virtual void LoadFromFile(const String& FileName);
    virtual void SaveToFile(const String& FileName) const;
    // The graphic's file format, from the stream's position to its end and at its position.
    // The defaults raise EInvalidGraphic.
    virtual void LoadFromStream(TStream& Stream);
    virtual void SaveToStream(TStream& Stream) const;
    // An image file (PNG, JPEG, ICO ...) for the backend to draw, for a graphic that keeps its
    // pixels in a file format; empty for the others.
    virtual String ImageFileBytes() const { return String(); }
    // The class name a picture's form definition data names the graphic by.
    virtual String StreamedClassName() const { return ClassName(); }
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
    void DefineProperties(TFiler* Filer) override;
    // Whether there is anything for a form definition to keep.
    virtual bool HasData() const { return !Empty(); }
    // A form definition's data; the defaults are LoadFromStream and SaveToStream. Errors are
    // EInvalidGraphic naming the offset in the data.
    virtual void ReadData(TStream& Stream);
    virtual void WriteData(TStream& Stream) const;
};

// A picture of 32-bit pixels (0xAARRGGBB) with a canvas that draws onto it. Files are read in
// the BMP format (1, 4, 8, 24 bits per pixel; 16 and 32 with their channel masks; uncompressed)
// and written with 24 or 32 bits per pixel, except that a bitmap unchanged since it was loaded
// writes the bytes it was loaded from. Its form definition data is the file's size (4 bytes,
// little-endian) and the file; there a compressed file (run lengths, embedded JPEG or PNG) is
// kept with its size but without pixels, to be written back as it was.
class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)
    friend class TBitmapRaster;

public:
    TBitmap();
    ~TBitmap() override;
    void Assign(TPersistent* Source) override;
    Integer Width() const override { return FWidth; }
    Integer Height() const override { return FHeight; }
    void SetWidth(Integer Value) { SetSize(Value, FHeight); }
    void SetHeight(Integer Value) { SetSize(FWidth, Value); }
    // Clears to white; raises EOutOfMemory for more than 2^30 pixels or what memory cannot hold.
    void SetSize(Integer Width, Integer Height);
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    void LoadFromFile(const String& FileName) override;
    void SaveToFile(const String& FileName) const override;
    void LoadFromStream(TStream& Stream) override;
    // The program's bitmap resource of that name (FormResources.h); EResNotFound "Resource %s not
    // found" when there is none.
    void LoadFromResourceName(Integer Instance, const String& ResName);
    // EInvalidGraphic for an empty bitmap, which has no file.
    void SaveToStream(TStream& Stream) const override;
    TCanvas* Canvas();
    // A pixel outside the bitmap reads as 0 and is not written.
    std::uint32_t Pixel(Integer X, Integer Y) const;
    void SetPixel(Integer X, Integer Y, std::uint32_t ARGB);
    const std::vector<std::uint32_t>& Pixels() const { return FPixels; }
    bool Transparent = false;
    TColor TransparentColor = clDefault;

protected:
    void Changed() override;
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) const override;

private:
    void LoadFileBytes(String Bytes, bool AllowUndecoded = false);
    String FileBytes() const;

    Integer FWidth = 0;
    Integer FHeight = 0;
    std::vector<std::uint32_t> FPixels;
    std::unique_ptr<TCanvas> FCanvas;
    // The file the pixels were loaded from, until they change: written back as it was.
    String FLoadedFile;
};

// An icon: a system icon known by its number (IDI_HAND 32513, IDI_QUESTION 32514,
// IDI_EXCLAMATION 32515, IDI_ASTERISK 32516), or an icon file (ICO) the framework keeps as it
// was loaded and the backend draws. Its form definition data ("Icon.Data") is the file.
class TIcon : public TGraphic {
    VCL_CLASS(TIcon, TGraphic)
public:
    void Assign(TPersistent* Source) override;
    Integer Width() const override;
    Integer Height() const override;
    bool Empty() const override { return FHandle == 0 && FFile.empty(); }
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    // The system icon number, 0 for none.
    Integer Handle() const { return FHandle; }
    void SetHandle(Integer Value);
    void LoadFromFile(const String& FileName) override;
    void SaveToFile(const String& FileName) const override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) const override;
    String ImageFileBytes() const override { return FFile; }

protected:
    // A system icon is known by its number, which has no file a form definition could keep.
    bool HasData() const override { return !FFile.empty(); }

private:
    void SetFile(String Bytes);
    Integer FHandle = 0;
    String FFile;
};

inline constexpr Integer IDI_APPLICATION = 32512;
inline constexpr Integer IDI_HAND = 32513;
inline constexpr Integer IDI_QUESTION = 32514;
inline constexpr Integer IDI_EXCLAMATION = 32515;
inline constexpr Integer IDI_ASTERISK = 32516;
// The system icon of that number, shared.
Integer LoadIcon(Integer Instance, Integer IconNumber);

// A picture's form definition data ("Picture.Data") is its graphic's class name (a length byte
// and the name, "\x07TBitmap") followed by the graphic's own data; an empty name is no graphic.
class TPicture : public TPersistent {
    VCL_CLASS(TPicture, TPersistent)
public:
    ~TPicture() override;
    void Assign(TPersistent* Source) override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* Value);
    TBitmap* Bitmap();
    TIcon* Icon();
    Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
    Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName) const;
    TNotifyEvent OnChange;

protected:
    void DefineProperties(TFiler* Filer) override;

private:
    void ReadData(TStream& Stream);
    void WriteData(TStream& Stream) const;
    // Takes ownership of Graphic (or clears) and forwards its changes as the picture's.
    void Adopt(TGraphic* Graphic);
    std::unique_ptr<TGraphic, TFreeDeleter> FGraphic;
};

// --- The canvas ---

// What a canvas draws on. Coordinates are the canvas's own (client coordinates of a control).
class TCanvasDevice {
public:
    virtual ~TCanvasDevice() = default;
    virtual void FillRect(const TRect& R, const TBrush& Brush) = 0;
    virtual void FrameRect(const TRect& R, TColor Color) = 0;
    virtual void Line(TPoint From, TPoint To, const TPen& Pen) = 0;
    virtual void Rectangle(const TRect& R, const TPen& Pen, const TBrush& Brush) = 0;
    virtual void Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) = 0;
    // Draws Text with its top-left corner at (X, Y), clipped to Clip when given; the background is
    // filled with the brush unless the brush style is bsClear.
    virtual void TextOut(Integer X, Integer Y, const String& Text, const TFont& Font, const TBrush& Brush,
                         const TRect* Clip) = 0;
    virtual TSize TextExtent(const String& Text, const TFont& Font) = 0;
    virtual void DrawGraphic(const TRect& R, const TGraphic& Graphic) = 0;
    virtual void DrawFocusRect(const TRect& R) = 0;
    virtual void SetClipRect(const TRect* R) = 0;
};

class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint P) { FPenPos = P; }
    TRect ClipRect() const { return FClipRect; }

    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void MoveTo(Integer X, Integer Y);
    void LineTo(Integer X, Integer Y);
    void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void Ellipse(const TRect& R);
    void TextOut(Integer X, Integer Y, const String& Text);
    // Draws Text at (X, Y) clipped to R, filling R with the brush first (unless bsClear).
    void TextRect(const TRect& R, Integer X, Integer Y, const String& Text);
    Integer TextWidth(const String& Text);
    Integer TextHeight(const String& Text);
    TSize TextExtent(const String& Text);
    void Draw(Integer X, Integer Y, const TGraphic* Graphic);
    void StretchDraw(const TRect& R, const TGraphic* Graphic);
    void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
    void DrawFocusRect(const TRect& R);

    // The device the canvas draws on; null draws nothing and measures as the backend does.
    TCanvasDevice* Device() const { return FDevice; }
    void SetDevice(TCanvasDevice* Device, const TRect& ClipRect);

private:
    std::unique_ptr<TFont, TFreeDeleter> FFont;
    std::unique_ptr<TPen, TFreeDeleter> FPen;
    std::unique_ptr<TBrush, TFreeDeleter> FBrush;
    TPoint FPenPos;
    TRect FClipRect;
    TCanvasDevice* FDevice = nullptr;
};

// The fixed text metrics of the headless backend (and so of a canvas without a device there): every
// character is (pixel height * 6 / 11) pixels wide rounded, tab 8 characters, line height
// = pixel height + pixel height / 4 (an 8-point font: 6 x 13). Counted in UTF-8 characters.
TSize FixedTextExtent(const String& Text, const TFont& Font);
