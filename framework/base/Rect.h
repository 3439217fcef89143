/*
 * Keeps a rectangle as four 16-bit edges. The size setters move only the right and bottom edges,
 * and every shift helper goes through Offset. Emptiness is judged from the edge differences after
 * they are cut to 16 bits.
 */
#pragma once

#include "framework/base/Point.h"

#include <cstdint>

namespace NSHarrowen {

// A rectangle of signed 16-bit coordinates whose right and bottom edges lie
// outside it. All arithmetic wraps at 16 bits.
struct CRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b)
        : left(static_cast<int16_t>(l)), top(static_cast<int16_t>(t)), right(static_cast<int16_t>(r)),
          bottom(static_cast<int16_t>(b))
    { }

    // Goes through the constructor, so each edge keeps only its low 16 bits.
    void Set(int32_t l, int32_t t, int32_t r, int32_t b) { *this = CRect(l, t, r, b); }
    void SetEmpty() { *this = CRect(); }
    int16_t Width() const { return static_cast<int16_t>(right - left); }
    int16_t Height() const { return static_cast<int16_t>(bottom - top); }
    // Left stays put and right follows it. For example, left 10 with w 30 gives right 40.
    void SetWidth(int32_t w) { right = static_cast<int16_t>(left + w); }
    void SetHeight(int32_t h) { bottom = static_cast<int16_t>(top + h); }
    void SetSize(int32_t w, int32_t h)
    {
        SetWidth(w);
        SetHeight(h);
    }
    CPoint TopLeft() const { return CPoint(left, top); }

    void Offset(int32_t dx, int32_t dy);
    void MoveTo(CPoint p);
    void ShiftRight(int32_t d) { Offset(d, 0); }
    void ShiftLeft(int32_t d) { Offset(-d, 0); }
    void ShiftDown(int32_t d) { Offset(0, d); }
    void ShiftUp(int32_t d) { Offset(0, -d); }
    // The old left edge becomes the new right edge. For example, left 10 and right 40 become left
    // -20 and right 10.
    void ShiftLeftByWidth() { ShiftLeft(Width()); }
    void ShiftDownByHeight() { ShiftDown(Height()); }

    void Inflate(int32_t d);
    void Deflate(int32_t d) { Inflate(-d); }
    void InflateVertically(int32_t d);

    void Normalize();
    void Union(const CRect& other);
    bool Intersect(const CRect& other);
    bool Intersects(const CRect& other) const;
    bool Contains(int32_t x, int32_t y) const;
    bool Contains(CPoint p) const { return Contains(p.x, p.y); }
    bool IsInside(const CRect& other) const;
    // Reversed edges give a negative width, so they count as empty. So does a span that wraps:
    // left -30000 and right 30000 differ by 60000, which cuts to -5536.
    bool IsEmpty() const { return Width() < 1 || Height() < 1; }

    void CenterIn(const CRect& other);
    void CenterVerticallyIn(const CRect& other);
    void MoveInside(const CRect& bounds);

    constexpr bool operator==(const CRect&) const = default;
};

} // namespace NSHarrowen
