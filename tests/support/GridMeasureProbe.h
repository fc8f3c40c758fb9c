#pragma once
// The grid's measuring of its columns' widths timed alone, for the register
// benchmark: reached without a hook in the program's headers.
//
//   const double ms = MeasureProbes::gridSampleMs(*grid, false);
//
// The grid's private members are reached as the language allows it: an
// explicit instantiation of a template may name a private member, and the
// template hands its address to a function found by a tag of this file.
// Include it in one source file of a program.

#include "app/kit/DbGrid.h"

#include <QFont>

#include <chrono>

namespace MeasureProbes {

namespace {

template <class Tag, typename Tag::Type Member>
struct Reach {
    friend typename Tag::Type reached(Tag) { return Member; }
};

struct GridSample {
    using Type = void (TDBGrid::*)();
    friend Type reached(GridSample);
};
template struct Reach<GridSample, &TDBGrid::measureSample>;

struct GridValueWidths {
    using Type = QList<int> TDBGrid::*;
    friend Type reached(GridValueWidths);
};
template struct Reach<GridValueWidths, &TDBGrid::m_valueWidths>;

} // namespace

// The grid's measuring of its columns' widths timed alone: the values of the
// sample of rows that setting the rows measures, measured again from
// nothing, in milliseconds. `fresh`: with the font's letters not looked up
// yet, as in a grid that measures for the first time (the grid is shown in
// another font meanwhile, which makes it look its letters up anew).
inline double gridSampleMs(TDBGrid& grid, bool fresh)
{
    QList<int>& widths = grid.*reached(GridValueWidths());
    const QList<int> kept = widths;
    if (fresh) {
        const QFont font = grid.font();
        QFont other = font;
        other.setWordSpacing(font.wordSpacing() + 1);
        grid.setFont(other);
        (grid.*reached(GridSample()))();
        grid.setFont(font);
    }
    widths.fill(0);
    const auto t0 = std::chrono::steady_clock::now();
    (grid.*reached(GridSample()))();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    widths = kept;
    return ms;
}

} // namespace MeasureProbes
