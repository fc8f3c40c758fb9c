// The report engine on a long list: 10,000 rows of a station database laid
// out into pages and written to a PDF file, once with texts that fit their
// columns and once with real-length texts that must each be fitted.
// Counters: pages, and the time per page for the layout, for the PDF and for
// both; the fitted list also its layout against the fitting one's.
#include "BenchSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportOutput.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The texts of a row: short ones that fit their columns as designed, or
// real-length ones that must each be fitted (a 60-letter name in 70 mm, a
// 55-letter club in 50 mm, a region with its district in 30 mm at the
// design's 10 points).
enum class Texts { Short, Long };

// A long text for row `i`: words of `pool` taken in a row-dependent order
// until the text is `letters` long (its last word cut to the length).
QString longText(const QStringList& pool, int i, int stride, int letters)
{
    QString t;
    for (int k = 0; t.size() < letters; ++k) {
        if (!t.isEmpty())
            t += ' ';
        t += pool[(i * stride + k * 7 + k * k) % pool.size()];
    }
    t.truncate(letters);
    return t.trimmed();
}

struct ListData {
    explicit ListData(int rows, Texts texts = Texts::Short)
    {
        db.open(dir.filePath("bench.mdb"), false);
        Schema s;
        s.addTable({"B_LISTE",
                    {Col::integer("Sira"), Col::text("Ad"), Col::text("Bolge"), Col::text("Klup"), Col::real("Kilo")},
                    "Sira",
                    {}});
        s.create(db);
        const QStringList regions = {"ANKARA", "İSTANBUL", "İZMİR", "BURSA", "ŞANLIURFA", "ÇANAKKALE"};
        const QStringList longRegions = {"KAHRAMANMARAŞ AFŞİN",      "AFYONKARAHİSAR SANDIKLI", "ŞANLIURFA SİVEREK",
                                         "KIRKLARELİ LÜLEBURGAZ",    "ÇANAKKALE GELİBOLU",      "GAZİANTEP ŞEHİTKAMİL",
                                         "KAHRAMANMARAŞ ELBİSTAN",   "ZONGULDAK EREĞLİ",        "ESKİŞEHİR SİVRİHİSAR"};
        const QStringList names = {"MUHAMMED",     "EMİN",          "ÇAĞATAY",       "ŞEVKİ",       "GÜLSÜM",
                                   "NURHAYAT",     "ABDÜLKADİR",    "MUSTAFA",       "KEMAL",       "HÜSEYİN",
                                   "ÖZGÜR",        "İSMAİL",        "KARAMANLIOĞLU", "ÇÖPLÜOĞLU",   "ÇİFTÇİBAŞIOĞLU",
                                   "ÖZTÜRKOĞLU",   "ÇAĞLAYANGİL",   "KARAHASANOĞLU", "DEMİRCİOĞLU", "YILDIRIMGÖZ",
                                   "ŞÜKRÜ",        "AYŞEGÜL",       "FATMANUR",      "İBRAHİM",     "HALİL",
                                   "SÜLEYMANOĞLU", "KÜÇÜKKARAOĞLU", "GÖKÇEOĞLU",     "ERDOĞDU",     "ŞAHİNKAYA"};
        const QStringList clubs = {"KAHRAMANMARAŞ", "ELBİSTAN",  "GENÇLERBİRLİĞİ", "SPOR",     "KULÜBÜ",
                                   "BÜYÜKŞEHİR",    "BELEDİYESPOR", "AFYONKARAHİSAR", "GENÇLİK", "İHTİSAS",
                                   "DÖVÜŞ",         "SANATLARI",  "ŞAMPİYONLAR",    "KİCK",     "BOKS"};
        Transaction t(db);
        for (int i = 1; i <= rows; ++i) {
            const bool isLong = texts == Texts::Long;
            db.insert("B_LISTE",
                      {{"Sira", i},
                       {"Ad", isLong ? longText(names, i, 13, 60) : QString("ÇAĞRI ÖZGÜR ŞİMŞEK %1").arg(i)},
                       {"Bolge", isLong ? longRegions[i % longRegions.size()] : regions[i % regions.size()]},
                       {"Klup", isLong ? longText(clubs, i % 97, 5, 55) : QString("GENÇLİK SPOR KULÜBÜ %1").arg(i % 97)},
                       {"Kilo", 50 + (i % 400) / 10.0}});
        }
        t.commit();
    }
    QTemporaryDir dir;
    Database db;
};

// The list of the benchmarks: a row of five columns under a page header,
// a count at the end and the page number in the footer.
struct ListReport {
    explicit ListReport(ListData& data)
    {
        q.database = &data.db;
        q.sql = "select * from B_LISTE order by Sira";
        r.title = "Tartı Listesi";
        r.dataSet = &q;
        ReportBand* head = r.addBand(ReportBand::PageHeader, "PageHeaderBand1", 18);
        head->addLabel("QRLabel9", {0, 2, 190, 8}, "TARTI LİSTESİ")->font.setBold(true);
        head->addShape("QRShape1", {0, 14, 190, 2}, ReportShape::HorLine);
        ReportBand* row = r.addBand(ReportBand::Detail, "DetailBand1", 6);
        row->addDataText("QRDBText1", {0, 0.5, 12, 5}, &q, "Sira")->alignment = Qt::AlignRight;
        row->addDataText("QRDBText2", {15, 0.5, 70, 5}, &q, "Ad");
        row->addDataText("QRDBText3", {88, 0.5, 30, 5}, &q, "Bolge");
        row->addDataText("QRDBText4", {120, 0.5, 50, 5}, &q, "Klup");
        row->addDataText("QRDBText5", {172, 0.5, 18, 5}, &q, "Kilo")->mask = "0.0";
        r.addBand(ReportBand::Summary, "SummaryBand1", 8)
            ->addExpr("QRExpr1", {0, 1, 190, 5}, "'Sp.Sayısı: ' + STR(COUNT)");
        r.addBand(ReportBand::PageFooter, "PageFooterBand1", 8)
            ->addSysData("QRSysData1", {0, 1, 190, 5}, ReportSysData::PageNumberOfTotal, "Sayfa ");
    }

    // Lays the list out from widths measured afresh (as the first print of
    // a session does); the layout's seconds are added to `seconds`.
    const ReportDocument& run(double& seconds)
    {
        q.close();
        ReportFonts::forgetMeasures();
        const auto t0 = std::chrono::steady_clock::now();
        const ReportDocument& doc = r.run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return doc;
    }

    ReportQuery q{"Query1"};
    Report r;
};

// Lays the list out and writes it to a PDF file; the counters per page.
// Returns the layout's seconds per page (0 when nothing was printed).
double listToPdf(benchmark::State& state, ListData& data)
{
    ListReport list(data);
    const QString pdf = data.dir.filePath("liste.pdf");
    double layoutSeconds = 0, pdfSeconds = 0;
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument& doc = list.run(layoutSeconds);
        const auto t1 = std::chrono::steady_clock::now();
        QString why;
        if (!ReportOutput::writePdf(doc, pdf, &why)) {
            state.SkipWithError(qPrintable("PDF yazılamadı: " + why));
            return 0;
        }
        pdfSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        pages = doc.pageCount();
    }
    if (pages == 0 || state.iterations() == 0)
        return 0;
    const double perIteration = 1000.0 / (double(state.iterations()) * pages);
    state.counters["pages"] = pages;
    state.counters["layout_ms_per_page"] = layoutSeconds * perIteration;
    state.counters["pdf_ms_per_page"] = pdfSeconds * perIteration;
    state.counters["ms_per_page"] = (layoutSeconds + pdfSeconds) * perIteration;
    return layoutSeconds * perIteration;
}

// A list whose texts fit their columns as designed.
void BM_ListLaidOutAndWrittenToPdf(benchmark::State& state)
{
    ListData data(int(state.range(0)));
    listToPdf(state, data);
}
BENCHMARK(BM_ListLaidOutAndWrittenToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same list with every name, club and region fitted into its column
// (smaller type, or two lines where the row's box holds them). Besides the
// counters of the list above: the layout per page of the list with short
// texts, laid out as often in the same run ("fitting_layout_ms_per_page"),
// and how many times longer the fitted page takes ("layout_ratio").
void BM_FittedListLaidOutAndWrittenToPdf(benchmark::State& state)
{
    ListData fitted(int(state.range(0)), Texts::Long);
    const double fittedPerPage = listToPdf(state, fitted);
    if (fittedPerPage <= 0)
        return;
    ListData fitting(int(state.range(0)));
    ListReport list(fitting);
    double seconds = 0;
    int pages = 0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        pages = list.run(seconds).pageCount();
    const double fittingPerPage = seconds * 1000.0 / (double(state.iterations()) * pages);
    state.counters["fitting_layout_ms_per_page"] = fittingPerPage;
    state.counters["layout_ratio"] = fittedPerPage / fittingPerPage;
}
BENCHMARK(BM_FittedListLaidOutAndWrittenToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    BenchSupport::offscreenUnlessSet();
    QApplication app(argc, argv);
    return BenchSupport::runBenchmarks(argc, argv);
}
