// Geometry types shared by graphics, controls and the window-handle subset.
#pragma once

#include "vcl/System.h"

#include <algorithm>

struct TPoint {
    Integer X = 0;
    Integer Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    Integer cx = 0;
    Integer cy = 0;
    bool operator==(const TSize&) const = default;
};

// Rectangles are half-open: Right and Bottom lie outside, so Rect(0,0,10,5) has Width 10 and
// contains (9,4) but not (10,4).
struct TRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    Integer Width() const { return Right - Left; }
    Integer Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    // A zero or negative width or height counts as empty.
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
    bool operator==(const TRect&) const = default;
};

inline TPoint Point(Integer X, Integer Y) { return {X, Y}; }
inline TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) { return {Left, Top, Right, Bottom}; }
inline TRect Bounds(Integer Left, Integer Top, Integer Width, Integer Height)
{
    // Width and height become offsets, so Bounds(10,20,30,40) gives {10,20,40,60}.
    return {Left, Top, Left + Width, Top + Height};
}
inline void OffsetRect(TRect& R, Integer DX, Integer DY)
{
    R.Left += DX;
    R.Right += DX;
    R.Top += DY;
    R.Bottom += DY;
}
inline void InflateRect(TRect& R, Integer DX, Integer DY)
{
    // Each side moves by DX or DY, so the width grows by 2*DX; negative values shrink the
    // rectangle.
    R.Left -= DX;
    R.Right += DX;
    R.Top -= DY;
    R.Bottom += DY;
}
inline bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B)
{
    // The overlap takes the larger left and top and the smaller right and bottom, so {0,0,10,10}
    // and {5,5,20,20} give {5,5,10,10}.
    Dest = {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
    if (Dest.IsEmpty()) {
        // Rectangles that only touch or do not meet, such as {0,0,5,5} and {5,0,10,5}, leave Dest
        // all zero and return false.
        Dest = {};
        return false;
    }
    return true;
}
inline bool PtInRect(const TRect& R, TPoint P) { return R.Contains(P); }
