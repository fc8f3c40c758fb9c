#pragma once
// Where a label's text inks, measured with its font's metrics: its lines
// placed as the label places them (its contents rectangle, margin and
// alignment, broken at blanks where it wraps), the outlines of its letters
// in them (of a text broken into lines: from its widest line's start to its
// end). For a label of plain text.
//
//   const QRect ink = LabelInk::of(label, label->rect());
//   EXPECT_TRUE(label->rect().contains(ink));   // nothing of the text cut off

#include <QRect>

class QImage;
class QLabel;

namespace LabelInk {
// The ink of the label's text with the label laid out in `rect` (its own
// rectangle, or what a layout gives it), in the label's coordinates.
QRect of(const QLabel* label, const QRect& rect);
// The rectangle of the label's first line (the line box Qt gives it: the
// font's ascent above the base line, its descent below).
QRect firstLine(const QLabel* label, const QRect& rect);
// The label's one-line text drawn as the label draws it in its own
// rectangle, but on a picture `pad` pixels higher and lower, so that
// nothing is cut: what the label would show if it cut nothing (row y of the
// label is row y + pad of the picture).
QImage unclipped(const QLabel* label, int pad);
// The darkest grey (0 black, 255 white) of each row of a picture.
QList<int> darkestRows(const QImage& picture);
}
