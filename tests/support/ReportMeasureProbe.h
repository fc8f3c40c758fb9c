#pragma once
// The report faces' kept widths dropped, as before a session's first print:
// for the benchmarks and tests of measuring only, so the program's headers
// do not offer it (defined in ReportFonts.cpp).
//
//   ReportFonts::forgetMeasures();
//   ReportFit::fit(request);     // measured afresh

namespace ReportFonts {
// Drops every width kept so far, on every thread.
void forgetMeasures();
}
