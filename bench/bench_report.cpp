// The report engine on a long list: 10,000 rows of a station database laid
// out into pages and written to a PDF file, once with texts that fit their
// columns, once with real-length texts that must each be fitted, and once
// with real-length texts of which every row brings new words.
// Counters: pages, and the time per page for the layout (also the thread's
// processor time), for the PDF and for both; the fitted list also its layout
// against the fitting one's.
#include "BenchSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "support/ReportMeasureProbe.h"
#include "platform/report/ReportOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <chrono>

#include <sys/resource.h>

namespace {

// The texts of a row: short ones that fit their columns as designed, or
// real-length ones that must each be fitted (a 60-letter name in 70 mm, a
// 55-letter club in 50 mm, a region with its district in 30 mm at the
// design's 10 points), or real-length ones of which every row brings words
// met nowhere before: the name ends with the person's register number and
// the club with its own number, as a register's lists print them.
enum class Texts { Short, Long, LongNewWords };

// A long text for `n`: whole words of `pool`, the first ones chosen by the
// digits of n in the pool's base (a different text for every n, as every
// athlete's name differs while its words recur), then those that still fit
// in `letters` letters, until the text is at most three letters short.
QString longText(const QStringList& pool, int n, int letters)
{
    QString t;
    int digits = n;
    for (int k = 0; k < 4 * pool.size() && t.size() < letters - 3; ++k) {
        const QString& word = pool[(digits % pool.size() + k * 7) % pool.size()];
        if (t.size() + 1 + word.size() > letters)
            continue;
        if (!t.isEmpty())
            t += ' ';
        t += word;
        digits /= int(pool.size());
    }
    return t;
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
        const bool isLong = texts != Texts::Short;
        const bool newWords = texts == Texts::LongNewWords;
        Transaction t(db);
        for (int i = 1; i <= rows; ++i) {
            QString name = isLong ? longText(names, i, newWords ? 52 : 60) : QString("ÇAĞRI ÖZGÜR ŞİMŞEK %1").arg(i);
            QString club = isLong ? longText(clubs, i % 97, newWords ? 48 : 55)
                                  : QString("GENÇLİK SPOR KULÜBÜ %1").arg(i % 97);
            if (newWords) {
                name += QString(" %1").arg(1000000 + 37 * i, 7, 10, QChar('0'));
                club += QString(" %1").arg(1000 + 7 * i);
            }
            db.insert("B_LISTE",
                      {{"Sira", i},
                       {"Ad", name},
                       {"Bolge", isLong ? longRegions[i % longRegions.size()] : regions[i % regions.size()]},
                       {"Klup", club},
                       {"Kilo", 50 + (i % 400) / 10.0}});
        }
        t.commit();
    }
    QTemporaryDir dir;
    Database db;
};

// Time spent: on the clock, and by the thread on the processor.
struct Spent {
    double real = 0, cpu = 0;
};

// The processor time of the calling thread (user and system).
double threadSeconds()
{
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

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
    // a session does); the layout's time is added to `spent`.
    const ReportDocument& run(Spent& spent)
    {
        q.close();
        ReportFonts::forgetMeasures();
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = threadSeconds();
        const ReportDocument& doc = r.run();
        spent.cpu += threadSeconds() - cpu0;
        spent.real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        pages = doc.pageCount();
        return doc;
    }

    ReportQuery q{"Query1"};
    Report r;
    int pages = 0;
};

// With BRIVEX_BENCH_DISPLAY_LIST set to a folder, every list's laid-out
// pages are written there as text (<name>.txt: each text with its box and
// type), so that a change to the measuring can be shown to print the same
// pages.
void writeDisplayList(const char* name, const ReportDocument& doc)
{
    const QString folder = qEnvironmentVariable("BRIVEX_BENCH_DISPLAY_LIST");
    if (folder.isEmpty())
        return;
    QFile f(QDir(folder).filePath(QLatin1String(name) + ".txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    for (const ReportPage& page : doc.pages)
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Text)
                out << page.number << '\t' << item.rect.x() << ' ' << item.rect.y() << ' ' << item.rect.width()
                    << ' ' << item.rect.height() << '\t' << item.font.toString() << '\t' << item.text << '\n';
}

// Lays the list out and writes it to a PDF file, and lays `alongside` out
// in the same iterations; the counters per page.
void listToPdf(benchmark::State& state, const char* name, ListData& data, ListReport* alongside = nullptr)
{
    ListReport list(data);
    const QString pdf = data.dir.filePath("liste.pdf");
    Spent layout, other;
    double pdfSeconds = 0;
    // Once before the timing: the program's memory and the font engines
    // as a session has them after its first print.
    Spent warmUp;
    writeDisplayList(name, list.run(warmUp));
    if (alongside)
        alongside->run(warmUp);
    for (auto _ : state) {
        const ReportDocument& doc = list.run(layout);
        const auto t1 = std::chrono::steady_clock::now();
        QString why;
        if (!ReportOutput::writePdf(doc, pdf, &why)) {
            state.SkipWithError(qPrintable("PDF yazılamadı: " + why));
            return;
        }
        pdfSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        if (alongside)
            alongside->run(other);
    }
    if (list.pages == 0 || state.iterations() == 0)
        return;
    auto perPage = [&](double seconds, int pages) { return seconds * 1000.0 / (double(state.iterations()) * pages); };
    state.counters["pages"] = list.pages;
    state.counters["layout_ms_per_page"] = perPage(layout.real, list.pages);
    state.counters["layout_cpu_ms_per_page"] = perPage(layout.cpu, list.pages);
    state.counters["pdf_ms_per_page"] = perPage(pdfSeconds, list.pages);
    state.counters["ms_per_page"] = perPage(layout.real + pdfSeconds, list.pages);
    if (alongside && alongside->pages > 0) {
        state.counters["fitting_layout_ms_per_page"] = perPage(other.real, alongside->pages);
        state.counters["fitting_layout_cpu_ms_per_page"] = perPage(other.cpu, alongside->pages);
        state.counters["layout_ratio"] = perPage(layout.real, list.pages) / perPage(other.real, alongside->pages);
        state.counters["layout_cpu_ratio"] = perPage(layout.cpu, list.pages) / perPage(other.cpu, alongside->pages);
    }
}

// A list whose texts fit their columns as designed.
void BM_ListLaidOutAndWrittenToPdf(benchmark::State& state)
{
    ListData data(int(state.range(0)));
    listToPdf(state, "fitting", data);
}
BENCHMARK(BM_ListLaidOutAndWrittenToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same list with every name, club and region fitted into its column
// (smaller type, or two lines where the row's box holds them). Besides the
// counters of the list above: the layout per page of the list with short
// texts, laid out in the same iterations ("fitting_layout_ms_per_page"),
// and how many times longer the fitted page takes ("layout_ratio"; by the
// thread's processor time "layout_cpu_ratio", which other work on the
// machine does not move).
void BM_FittedListLaidOutAndWrittenToPdf(benchmark::State& state)
{
    ListData fitted(int(state.range(0)), Texts::Long);
    ListData fitting(int(state.range(0)));
    ListReport alongside(fitting);
    listToPdf(state, "fitted", fitted, &alongside);
}
BENCHMARK(BM_FittedListLaidOutAndWrittenToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fitted list whose every row brings words met nowhere before (a
// register number in the name, a number in the club), beside the fitting
// list as above: a new word costs the look-ups of its letters in each size
// the fitting tries, never a shaping per size.
void BM_FittedNewWordsListLaidOutAndWrittenToPdf(benchmark::State& state)
{
    ListData fitted(int(state.range(0)), Texts::LongNewWords);
    ListData fitting(int(state.range(0)));
    ListReport alongside(fitting);
    listToPdf(state, "fitted-new-words", fitted, &alongside);
}
BENCHMARK(BM_FittedNewWordsListLaidOutAndWrittenToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    BenchSupport::offscreenUnlessSet();
    QApplication app(argc, argv);
    return BenchSupport::runBenchmarks(argc, argv);
}
