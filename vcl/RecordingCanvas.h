// A canvas device that draws nothing and records every call, so that tests assert what a control
// paints (texts, colours, fonts, rectangles) without pixels. Text is measured with the fixed
// metrics of FixedTextExtent.
#pragma once

#include "vcl/Graphics.h"

#include <vector>

enum class TCanvasOpKind { FillRect, FrameRect, Line, Rectangle, Ellipse, TextOut, DrawGraphic, DrawFocusRect, SetClipRect };

// One recorded call with the drawing state it used. Fields a call does not use keep their defaults.
struct TCanvasOp {
    TCanvasOpKind Kind = TCanvasOpKind::FillRect;
    // The rectangle drawn; for TextOut the box the text covers; for SetClipRect the new clip.
    TRect Rect;
    // Line: its ends; TextOut: From is the text's top-left corner.
    TPoint From;
    TPoint To;
    String Text;
    // FrameRect draws in BrushColor, the colour of the canvas's brush.
    TColor PenColor = clBlack;
    Integer PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = bsSolid;
    TColor FontColor = clWindowText;
    String FontName;
    Integer FontSize = 0;
    TFontStyles FontStyle;
    // The clip in force: the device's clip rectangle, narrowed by a TextOut's own clip. For
    // SetClipRect, whether a clip was set (false: clipping removed).
    bool Clipped = false;
    TRect Clip;
    // DrawGraphic: the picture, valid while it lives (CopyRect hands over a temporary copy).
    const TGraphic* Graphic = nullptr;
};

class TRecordingCanvas : public TCanvasDevice {
public:
    std::vector<TCanvasOp> Ops;

    void Clear() { Ops.clear(); }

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
    TCanvasOp& Add(TCanvasOpKind Kind, const TRect& R);
    bool FClipped = false;
    TRect FClip;
};
