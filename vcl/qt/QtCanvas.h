// Drawing with Qt: the framework's colours, fonts and pictures as Qt's, and a canvas device that
// paints with a QPainter.
//
// Fonts: the platform's font names map to installed families through fontconfig: the sans-serif
// dialog fonts ("MS Sans Serif", "Arial", "Tahoma" ...) to the first installed of Liberation Sans,
// Arimo, Helvetica and DejaVu Sans; "Times New Roman" and its kin to a serif family, "Courier New"
// and its kin to a monospaced one. A name that is installed is used as it is. The size is the
// font's pixel height (its Height at 96 pixels per inch), so that text has the size the form's
// fixed layout was made for on any screen. The Charset picks a family that covers its writing
// system when the mapped one does not; the text itself is always Unicode.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRect>

QColor ToQColor(TColor Color);
QRect ToQRect(const TRect& R);
TRect FromQRect(const QRect& R);
QFont ToQFont(const TFont& Font);
// The picture's pixels, with a transparent bitmap's transparent colour left out.
QImage ToQImage(const TBitmap& Bitmap);
// A system icon (IDI_HAND ...) as the style's icon; null for other numbers.
QIcon SystemIcon(Integer IconNumber);
// Image Index of an image list; null for no list or an index outside it.
QIcon ImageListIcon(const TImageList* Images, Integer Index);
// Two icons side by side (a state image before an item's image); either may be null.
QIcon SideBySide(const QIcon& First, const QIcon& Second, QSize Size);

class TQtCanvasDevice : public TCanvasDevice {
public:
    explicit TQtCanvasDevice(QPainter& Painter);

    void FillRect(const TRect& R, const TBrush& Brush) override;
    void FrameRect(const TRect& R, TColor Color) override;
    void Line(TPoint From, TPoint To, const TPen& Pen) override;
    void Rectangle(const TRect& R, const TPen& Pen, const TBrush& Brush) override;
    void Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) override;
    void TextOut(Integer X, Integer Y, const String& Text, const TFont& Font, const TBrush& Brush,
                 const TRect* Clip) override;
    TSize TextExtent(const String& Text, const TFont& Font) override;
    void DrawGraphic(const TRect& R, const TGraphic& Graphic) override;
    void DrawFocusRect(const TRect& R) override;
    void SetClipRect(const TRect* R) override;

private:
    // Sets the painter's pen and raster operation; false when the pen draws nothing.
    bool UsePen(const TPen& Pen);
    void UseBrush(const TBrush& Brush);
    void RestoreMode();
    QPainter& FPainter;
};

// Text measured the way TQtCanvasDevice draws it.
TSize QtTextExtent(const String& Text, const TFont& Font);
