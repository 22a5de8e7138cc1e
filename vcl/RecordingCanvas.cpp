/*
 * Implements the recording device. Each drawing call appends one TCanvasOp through Add, which
 * stamps it with the kind, the rectangle and the clip state left by the last SetClipRect. The
 * Record helpers then copy the pen, brush or font fields that the call used. Nothing is drawn, and
 * Ops keeps the calls in order.
 */
#include "vcl/RecordingCanvas.h"

namespace {

void RecordPen(TCanvasOp& Op, const TPen& Pen)
{
    Op.PenColor = Pen.Color();
    Op.PenWidth = Pen.Width();
    Op.PenStyle = Pen.Style();
}

void RecordBrush(TCanvasOp& Op, const TBrush& Brush)
{
    Op.BrushColor = Brush.Color();
    Op.BrushStyle = Brush.Style();
}

void RecordFont(TCanvasOp& Op, const TFont& Font)
{
    Op.FontColor = Font.Color();
    Op.FontName = Font.Name();
    Op.FontSize = Font.Size();
    Op.FontStyle = Font.Style();
}

} // namespace

// Returns a reference into Ops that is valid only until the next Add, because emplace_back may
// reallocate the vector, so callers fill it in at once.
TCanvasOp& TRecordingCanvas::Add(TCanvasOpKind Kind, const TRect& R)
{
    TCanvasOp& Op = Ops.emplace_back();
    Op.Kind = Kind;
    Op.Rect = R;
    Op.Clipped = FClipped;
    Op.Clip = FClip;
    return Op;
}

void TRecordingCanvas::FillRect(const TRect& R, const TBrush& Brush)
{
    RecordBrush(Add(TCanvasOpKind::FillRect, R), Brush);
}

void TRecordingCanvas::FrameRect(const TRect& R, TColor Color)
{
    Add(TCanvasOpKind::FrameRect, R).BrushColor = Color;
}

void TRecordingCanvas::Line(TPoint From, TPoint To, const TPen& Pen)
{
    TCanvasOp& Op = Add(TCanvasOpKind::Line, TRect{From.X, From.Y, To.X, To.Y});
    Op.From = From;
    Op.To = To;
    RecordPen(Op, Pen);
}

void TRecordingCanvas::Rectangle(const TRect& R, const TPen& Pen, const TBrush& Brush)
{
    TCanvasOp& Op = Add(TCanvasOpKind::Rectangle, R);
    RecordPen(Op, Pen);
    RecordBrush(Op, Brush);
}

void TRecordingCanvas::Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush)
{
    TCanvasOp& Op = Add(TCanvasOpKind::Ellipse, R);
    RecordPen(Op, Pen);
    RecordBrush(Op, Brush);
}

void TRecordingCanvas::TextOut(Integer X, Integer Y, const String& Text, const TFont& Font, const TBrush& Brush,
                               const TRect* Clip)
{
    // TextOut and TextExtent both measure with FixedTextExtent, so the recorded box matches what a
    // control measured beforehand.
    TSize Extent = FixedTextExtent(Text, Font);
    TCanvasOp& Op = Add(TCanvasOpKind::TextOut, Bounds(X, Y, Extent.cx, Extent.cy));
    Op.From = {X, Y};
    Op.Text = Text;
    RecordFont(Op, Font);
    RecordBrush(Op, Brush);
    // The call's own clip is intersected with the device clip when one is set; otherwise it is
    // recorded as it is.
    if (Clip) {
        TRect Narrowed = *Clip;
        if (Op.Clipped)
            IntersectRect(Narrowed, *Clip, FClip);
        Op.Clipped = true;
        Op.Clip = Narrowed;
    }
}

TSize TRecordingCanvas::TextExtent(const String& Text, const TFont& Font)
{
    return FixedTextExtent(Text, Font);
}

void TRecordingCanvas::DrawGraphic(const TRect& R, const TGraphic& Graphic)
{
    Add(TCanvasOpKind::DrawGraphic, R).Graphic = &Graphic;
}

void TRecordingCanvas::DrawFocusRect(const TRect& R)
{
    Add(TCanvasOpKind::DrawFocusRect, R);
}

// The op records the clip it sets, so Clipped false with an empty Rect marks clipping removed.
void TRecordingCanvas::SetClipRect(const TRect* R)
{
    FClipped = R != nullptr;
    FClip = R ? *R : TRect{};
    Add(TCanvasOpKind::SetClipRect, FClip);
}
