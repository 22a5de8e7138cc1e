// TmlLabel: the framework's label with a raised, recessed or shadowed look. The caption is drawn
// up to three times: one or two copies shifted by the depths in the shadow and highlight colours,
// then the caption in place in the font's colour (clGrayText when the label is disabled). Every
// pass draws the whole caption, however long.
#pragma once

#include "vcl/StdCtrls.h"

VCL_ENUM(TTextStyle, tsNone, tsRaised, tsRecessed, tsShadow)

class TmlLabel : public TLabel {
    VCL_CLASS(TmlLabel, TLabel)
public:
    explicit TmlLabel(TComponent* AOwner);
    ~TmlLabel() override;

    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    TColor ThreeDColor() const { return FThreeDColor; }
    void SetThreeDColor(TColor Value);
    // The offset of the first copy (the shadow of tsShadow).
    Integer ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(Integer Value);
    // The offset of the second copy of tsRaised and tsRecessed.
    Integer WidthDepth() const { return FWidthDepth; }
    void SetWidthDepth(Integer Value);
    // Turns the vertical offset of the first copy (of the shadow) around.
    bool ShadowUp() const { return FShadowUp; }
    void SetShadowUp(bool Value);
    // Turns the horizontal offset of the second copy around.
    bool ThreeDLeft() const { return FThreeDLeft; }
    void SetThreeDLeft(bool Value);
    TTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TTextStyle Value);

    void Paint() override;
    // Draws the caption in Rect with its extra copies; Flags are DrawText flags (DT_CENTER ...),
    // to which word wrap and accelerator handling are added from the label's properties.
    void Draw3DText(TRect Rect, Word Flags);

private:
    template <class T> void Change(T& Field, T Value);
    void DrawPass(TRect Rect, Integer DX, Integer DY, TColor Color, Cardinal Flags);

    TColor FShadowColor = clBtnShadow;
    TColor FThreeDColor = clBtnHighlight;
    Integer FShadowDepth = 2;
    Integer FWidthDepth = -1;
    bool FShadowUp = false;
    bool FThreeDLeft = false;
    TTextStyle FTextStyle = tsRecessed;
};
