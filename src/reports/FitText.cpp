#include "reports/FitText.h"

#include "platform/report/Report.h"
#include "platform/report/ReportFit.h"
#include "platform/report/ReportFonts.h"

#include <algorithm>

namespace {

// Texts never pass their box (the engine fits a line wider than its box
// again and leaves out what reaches below a fixed box); the box is made this
// much (millimetres) taller than its lines, so that the engine counts every
// line in.
constexpr double kFitSlack = 0.01;

} // namespace

FitText::Fit FitText::fit(const QFont& design, const QString& text, double width, double height, const Limits& limits)
{
    ReportFit::Request q;
    q.design = design;
    q.text = text;
    q.width = width;
    q.height = height;
    q.mayBreak = true;
    q.floor = limits.oneLine;
    q.wrappedFloor = limits.wrapped;
    q.narrow = limits.narrow;
    return ReportFit::fit(q);
}

FitText::Fit FitText::place(ReportLabel* label, const QString& text, const QRectF& box, double designPoints,
                            Anchor anchor, const Limits& limits)
{
    QFont design = label->font;
    design.setPointSizeF(designPoints);
    Fit f = text.isEmpty() ? Fit{design, {QString()}, ReportFonts::lineHeight(ReportFonts::resolve(design)), 0} : fit(design, text, box.width(), box.height(), limits);
    label->font = f.font;
    label->caption = text.isEmpty() ? QString() : f.lines.join('\n');
    label->wordWrap = false;
    label->autoSize = false;
    const double h = std::max(f.height() + kFitSlack, 0.1);
    QRectF r = box;
    switch (anchor) {
    case Above:
        r.setTop(box.bottom() - h);
        break;
    case Below:
        r.setHeight(h);
        break;
    case Middle:
        r = QRectF(box.left(), box.center().y() - h / 2, box.width(), h);
        break;
    }
    label->rect = r;
    return f;
}

FitText::Box::Box(ReportLabel* label, Anchor anchor, const Limits& limits)
    : m_label(label), m_box(label->rect), m_points(label->font.pointSizeF() > 0 ? label->font.pointSizeF() : 10),
      m_anchor(anchor), m_limits(limits)
{
}

void FitText::Box::fit()
{
    if (!m_label)
        return;
    if (m_label->caption != m_fitted)
        m_text = m_label->caption;
    place(m_label, m_text, m_box, m_points, m_anchor, m_limits);
    m_fitted = m_label->caption;
}
