// The station's upkeep on two database files: this station's and a station
// copy brought from another computer.
#include "app/BrivexSchema.h"
#include "app/StationUpkeep.h"
#include "app/kit/DbConventions.h"
#include "support/TestSupport.h"

#include <QFile>

namespace {

class StationUpkeepTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        copyPath = dir.filePath("backup1.mdb");
        copy.open(copyPath, false);
        brivexSchema().create(copy);
        seedStation(copy);
        addPerson(db, 11, "AHMET YILMAZ");
        addPerson(db, 12, "BEKİR ÖZ");
        addPerson(db, 13, "CEMİL O'NEIL");
    }
    void TearDown() override
    {
        copy.close();
        StationTest::TearDown();
    }

    static void addPerson(Database& d, int key, const QString& name)
    {
        d.insert("C_MUSTERI", {{"Musteri_Key", key}, {"Ad_Soyad", name}, {"E50", "SPORCU"}, {"Kullanici", 2}});
    }
    static void addListRow(Database& d, int key, int athlete, const QString& name, const QString& category, int sira,
                           const QDate& date = QDate(2026, 3, 5))
    {
        d.insert("C_LISTE", {{"Liste_Key", key}, {"Musteri_Key", athlete}, {"Ad", name}, {"Brans", category},
                             {"Sira", sira}, {"Tarih", date}, {"Bolge", "İZMİR"}});
    }
    // A bout as the draw writes it: a seated side ("AHMET YILMAZ", 11), a
    // side waiting for a bout (its label, no number) or the winner of one
    // (`from`); a decided bout holds its winner's back number.
    struct Side {
        QString name;
        QVariant number;
        QVariant from = QVariant();
    };
    static void addBout(Database& d, int key, const QString& tur, const QString& sira, const Side& blue,
                        const Side& red, const QString& karar = QString(), const QVariant& galip = QVariant())
    {
        d.insert("C_KURA", {{"Kura_Key", key}, {"Brans", "60 KİLO ERKEK BÜYÜKLER"}, {"Cinsiyet", "ERKEK"},
                            {"Tur", tur}, {"Sira", sira}, {"Ad1", blue.name}, {"Sira1", blue.number},
                            {"Tur_Key1", blue.from}, {"Ad2", red.name}, {"Sira2", red.number},
                            {"Tur_Key2", red.from}, {"Karar", karar},
                            {"Galip", galip.isNull() ? QVariant("") : QVariant(galip.toString())},
                            {"Salon", galip.isNull() ? QString()
                                      : galip.toInt() == blue.number.toInt() ? blue.name : red.name}});
    }
    StationCopy readCopy() { return StationUpkeep::readCopy(copyPath); }
    int rows(Database& d, const QString& table) { return d.scalar("select count(*) from " + table).toInt(); }
    Record bout(int key) { return db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}).value_or(Record()); }

    QString copyPath;
    Database copy;
};

TEST_F(StationUpkeepTest, TheClearingQuestionNamesThePeriodOfTheLists)
{
    EXPECT_EQ(StationUpkeep::weighInPeriod(db), "") << "no lists";
    addListRow(db, 1, 11, "AHMET YILMAZ", "ERKEK 60 KİLO", 1);
    addListRow(db, 2, 12, "BEKİR ÖZ", "ERKEK 60 KİLO", 2);
    EXPECT_EQ(StationUpkeep::weighInPeriod(db), "05.03.2026 Tarihinde");
    EXPECT_EQ(StationUpkeep::clearListsQuestion(StationUpkeep::weighInPeriod(db)),
              "05.03.2026 Tarihinde Oluşturulan Önceki Tartı \n Listeleri Silinecektir. Eminmisiniz ...?");
    addListRow(db, 3, 13, "CEMİL O'NEIL", "ERKEK 65 KİLO", 3, QDate(2026, 2, 28));
    EXPECT_EQ(StationUpkeep::weighInPeriod(db), "28.02.2026 ile 05.03.2026 Tarihleri Arasında");
}

TEST_F(StationUpkeepTest, ClearingSetsTheCountersBackToZero)
{
    addListRow(db, 1, 11, "AHMET YILMAZ", "ERKEK 60 KİLO", 1);
    addBout(db, 1, "FİNAL", "1", {"AHMET YILMAZ", 1}, {"BEKİR ÖZ", 2});
    for (const char* c : {"sayi1", "sayi2", "sayi3"})
        Counters::set(db, c, 9);
    StationUpkeep::ListTemizle(db);
    EXPECT_EQ(rows(db, "C_LISTE"), 0);
    EXPECT_EQ(rows(db, "C_KURA"), 1);
    EXPECT_EQ(Counters::current(db, "sayi1"), 0);
    EXPECT_EQ(Counters::current(db, "sayi2"), 9);
    EXPECT_EQ(Counters::current(db, "sayi3"), 0);
    StationUpkeep::KuraTemizle(db);
    EXPECT_EQ(rows(db, "C_KURA"), 0);
    EXPECT_EQ(Counters::current(db, "sayi2"), 0);
}

TEST_F(StationUpkeepTest, ResettingCountsTouchesOnlyAthletesWithACount)
{
    db.insert("C_MUSTERI", {{"Musteri_Key", 20}, {"Ad_Soyad", "ANTRENÖR"}, {"E50", ""}, {"Kullanici", 3}});
    EXPECT_EQ(StationUpkeep::athletesWithCounts(db), 3);
    StationUpkeep::resetCounts(db);
    EXPECT_EQ(StationUpkeep::athletesWithCounts(db), 0);
    EXPECT_EQ(db.scalar("select Kullanici from C_MUSTERI where Musteri_Key = 20").toInt(), 3) << "not an athlete";
}

TEST_F(StationUpkeepTest, ReplacingTakesTheCopysRowsKeysAndCountersByColumnName)
{
    addListRow(db, 1, 11, "AHMET YILMAZ", "ERKEK 60 KİLO", 1);
    // The copy's list table holds its columns in another order and one
    // column this station does not have.
    copy.exec("drop table C_LISTE");
    copy.exec("create table C_LISTE (Ekstra text, Bolge text, Tarih text, Sira integer, Brans text, Ad text, "
              "Musteri_Key integer, Liste_Key integer)");
    addListRow(copy, 7, 12, "BEKİR ÖZ", "ERKEK 65 KİLO", 4);
    addBout(copy, 5, "FİNAL", "1", {"BEKİR ÖZ", 4}, {"-", {}});
    Counters::set(copy, "sayi1", 7);
    Counters::set(copy, "sayi2", 5);
    Counters::set(copy, "sayi3", 4);

    StationUpkeep::replaceFromCopy(db, readCopy());
    const Records lists = db.select("select * from C_LISTE");
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].toInt("Liste_Key"), 7);
    EXPECT_EQ(lists[0].str("Ad"), "BEKİR ÖZ");
    EXPECT_EQ(lists[0].toInt("Sira"), 4);
    EXPECT_EQ(bout(5).str("Ad1"), "BEKİR ÖZ");
    EXPECT_EQ(Counters::current(db, "sayi1"), 7);
    EXPECT_EQ(Counters::current(db, "sayi2"), 5);
    EXPECT_EQ(Counters::current(db, "sayi3"), 4);
    // The next weigh-in row continues the copy's numbering.
    EXPECT_EQ(Counters::next(db, "sayi1"), 8);
}

TEST_F(StationUpkeepTest, ACopyThatIsNoDatabaseIsRefusedWithItsName)
{
    copy.close();
    QFile f(copyPath);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray head = f.read(2048);
    f.resize(0);
    f.write(head);      // truncated: the tables' pages are gone
    f.close();
    try {
        readCopy();
        FAIL() << "a truncated copy was read";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(
            "Seçilen dosya bu programın bir veritabanı değil ya da okunamıyor: backup1.mdb"))
            << e.message().toStdString();
    }
    const QString other = dir.filePath("backup2.mdb");
    writeFile(other, "not a database at all");
    EXPECT_THROW(StationUpkeep::readCopy(other), DbError);
}

TEST_F(StationUpkeepTest, GatheringWeighInsAddsWhatIsMissingWithNewKeysAndOneBackNumberPerAthlete)
{
    // Here: Ahmet in 60 kg with back number 5, counters at 6.
    addListRow(db, 6, 11, "AHMET YILMAZ", "ERKEK 60 KİLO", 5);
    Counters::set(db, "sayi1", 6);
    Counters::set(db, "sayi3", 6);
    // The copy: Ahmet in 60 kg again (present), Ahmet in 65 kg, Bekir in two
    // classes, Cemil with an apostrophe, and a person this station lacks.
    addListRow(copy, 1, 11, "AHMET YILMAZ", "ERKEK 60 KİLO", 1);
    addListRow(copy, 2, 11, "AHMET YILMAZ", "ERKEK 65 KİLO", 1);
    addListRow(copy, 3, 12, "BEKİR ÖZ", "ERKEK 60 KİLO", 2);
    addListRow(copy, 4, 12, "BEKİR ÖZ", "ERKEK 65 KİLO", 2);
    addListRow(copy, 5, 13, "CEMİL O'NEIL", "ERKEK 60 KİLO", 3);
    addListRow(copy, 6, 99, "YABANCI KİŞİ", "ERKEK 70 KİLO", 4);

    const GatherOutcome out = StationUpkeep::gatherWeighIns(db, readCopy());
    EXPECT_EQ(out.transferred, 4);
    EXPECT_EQ(out.notTransferred, 2);
    EXPECT_EQ(out.missing, QStringList{"YABANCI KİŞİ adlı sporcu sistemde bulunamadığı için aktarılmadı.\n"
                                       "Branşı: ERKEK 70 KİLO\n"
                                       "LÜTFEN BU BİLGİLERİ NOT ALINIZ VE GEREKLİ DÜZENLEMEYİ YAPINIZ."});
    EXPECT_EQ(StationUpkeep::weighInsOutcomeText(out), "Aktarılan sporcu sayısı: 4\nAKTARILAMAYAN SPORCU SAYISI: 2");

    QStringList got;
    for (const Record& r : db.select("select * from C_LISTE order by Liste_Key"))
        got << QString("%1 %2 %3 %4").arg(r.toInt("Liste_Key")).arg(r.str("Ad"), r.str("Brans")).arg(r.toInt("Sira"));
    EXPECT_EQ(got, (QStringList{"6 AHMET YILMAZ ERKEK 60 KİLO 5", "7 AHMET YILMAZ ERKEK 65 KİLO 5",
                                "8 BEKİR ÖZ ERKEK 60 KİLO 8", "9 BEKİR ÖZ ERKEK 65 KİLO 8",
                                "10 CEMİL O'NEIL ERKEK 60 KİLO 10"}));
    EXPECT_EQ(Counters::current(db, "sayi1"), 10);
    EXPECT_EQ(Counters::current(db, "sayi3"), 10);

    // The same copy again adds nothing.
    const GatherOutcome again = StationUpkeep::gatherWeighIns(db, readCopy());
    EXPECT_EQ(again.transferred, 0);
    EXPECT_EQ(again.notTransferred, 6);
    EXPECT_EQ(rows(db, "C_LISTE"), 5);
}

TEST_F(StationUpkeepTest, GatheringResultsNeverOverwritesADecidedBoutAndBringsAdvancedWinners)
{
    const Side ahmet{"AHMET YILMAZ", 11}, bekir{"BEKİR ÖZ", 12}, cemil{"CEMİL O'NEIL", 13}, davut{"DAVUT EK", 14};
    const QString q = "ÇEYREK FİNAL";
    // Here: quarter-final 1 undecided, quarter-final 2 decided for DAVUT,
    // the semi-final waiting for quarter-final 1 and holding DAVUT.
    addBout(db, 1, q, "1", ahmet, bekir);
    addBout(db, 2, q, "2", cemil, davut, "KO", 14);
    addBout(db, 3, "YARI FİNAL", "1", {q + " 1.MAÇ", {}}, {"DAVUT EK", 14, 2});
    // The copy decided both quarter-finals (the second for CEMİL), a bout
    // this station lacks, and advanced AHMET into the semi-final.
    addBout(copy, 1, q, "1", ahmet, bekir, "RSC", 11);
    addBout(copy, 2, q, "2", cemil, davut, "WO", 13);
    addBout(copy, 3, "YARI FİNAL", "1", {"AHMET YILMAZ", 11, 1}, {"CEMİL O'NEIL", 13, 2});
    addBout(copy, 4, q, "3", {"FİKRET SU", 16}, {"GÖKHAN AY", 17}, "KO", 16);

    const GatherOutcome out = StationUpkeep::gatherResults(db, readCopy());
    EXPECT_EQ(bout(1).str("Karar"), "RSC");
    EXPECT_EQ(bout(1).str("Galip"), "11");
    EXPECT_EQ(bout(2).str("Karar"), "KO") << "decided here: never overwritten";
    EXPECT_EQ(bout(2).str("Galip"), "14");
    EXPECT_EQ(bout(3).str("Ad1"), "AHMET YILMAZ");
    EXPECT_EQ(bout(3).toInt("Sira1"), 11);
    EXPECT_EQ(bout(3).str("Ad2"), "DAVUT EK") << "the side here holds its own quarter-final's winner";
    // Decided bouts of the copy: 1, 2 and 4 (3 only seats its winners);
    // taken of them: 1.
    EXPECT_EQ(out.transferred, 1);
    EXPECT_EQ(out.notTransferred, 2);
    EXPECT_EQ(StationUpkeep::resultsOutcomeText(out),
              "Aktarılan müsabaka sayısı: 1\nAKTARILAMAYAN MÜSABAKA SAYISI: 2\n"
              "Aktarılamayan Müsabakalar ve Nedenleri Aşağıda Listelenmiştir ...!");
    EXPECT_EQ(StationUpkeep::resultsDetailText(out),
              "Bu Sistemde Bulunamayan Müsabakalar:\n"
              "60 KİLO ERKEK BÜYÜKLER/ ÇEYREK FİNAL 3.MAÇ\n"
              "\n"
              "Bu Sistemde Karara Bağlanmış Müsabakalar:\n"
              "60 KİLO ERKEK BÜYÜKLER/ ÇEYREK FİNAL 2.MAÇ\n"
              "    Bu Sistemde: Galip DAVUT EK (KO)");

    // The same copy again: the first quarter-final is held here as the copy
    // holds it, neither taken nor left out.
    const GatherOutcome again = StationUpkeep::gatherResults(db, readCopy());
    EXPECT_EQ(again.transferred, 0);
    EXPECT_EQ(again.notTransferred, 2);
    EXPECT_EQ(again.alreadyHere, 1);
    EXPECT_EQ(StationUpkeep::resultsOutcomeText(again),
              "Aktarılan müsabaka sayısı: 0\nAKTARILAMAYAN MÜSABAKA SAYISI: 2\n"
              "Bu Sistemde Aynı Sonuçla Bulunan Müsabaka Sayısı: 1\n"
              "Aktarılamayan Müsabakalar ve Nedenleri Aşağıda Listelenmiştir ...!");
}

// Athletes without a back number (a list the weigh-in did not make: the draw
// seats them with 0) are known by their names: the same bout won by the
// other athlete is decided otherwise here, not held alike.
TEST_F(StationUpkeepTest, AthletesWithoutABackNumberAreKnownByTheirNames)
{
    const QString ali = "ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞULLARI";
    const QString hasan = "HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERİ";
    auto decided = [&](Database& d, const QString& winner) {
        d.exec("delete * from C_KURA");
        addBout(d, 1, "YARI FİNAL", "1", {ali, 0}, {hasan, 0}, "KO", 0);
        d.update("C_KURA", {{"Salon", winner}}, "Kura_Key = 1");
    };
    struct Case {
        QString copyWinner;
        QString text;
        QString detail;
    };
    const Case cases[] = {
        {ali,
         "Aktarılan müsabaka sayısı: 0\nAKTARILAMAYAN MÜSABAKA SAYISI: 1\n"
         "Aktarılamayan Müsabakalar ve Nedenleri Aşağıda Listelenmiştir ...!",
         "Bu Sistemde Karara Bağlanmış Müsabakalar:\n60 KİLO ERKEK BÜYÜKLER/ YARI FİNAL 1.MAÇ\n"
         "    Bu Sistemde: Galip " + hasan + " (KO)"},
        {hasan,
         "Aktarılan müsabaka sayısı: 0\nAKTARILAMAYAN MÜSABAKA SAYISI: 0\n"
         "Bu Sistemde Aynı Sonuçla Bulunan Müsabaka Sayısı: 1",
         ""},
    };
    decided(db, hasan);
    for (const Case& c : cases) {
        decided(copy, c.copyWinner);
        const GatherOutcome out = StationUpkeep::gatherResults(db, readCopy());
        EXPECT_EQ(StationUpkeep::resultsOutcomeText(out), c.text) << c.copyWinner.toStdString();
        EXPECT_EQ(StationUpkeep::resultsDetailText(out), c.detail) << c.copyWinner.toStdString();
        EXPECT_EQ(bout(1).str("Salon"), hasan);
    }
}

// The draw decides its bye bouts alike at every station ("Tur Atlar" of
// region "Pass" under a back number, won by the other side): no result of
// the copy's. A decision typed for the athlete whose opponent's bout was
// deleted (a bye without a number) is a result like any other.
TEST_F(StationUpkeepTest, OnlyTheDrawsByeBoutsAreNoResults)
{
    const QString emre = "EMRE CAN YILDIRIMOĞLU KARADENİZLİLERİNDE";
    for (Database* d : {&db, &copy}) {
        d->insert("C_KURA", {{"Kura_Key", 1}, {"Brans", "60 KİLO ERKEK BÜYÜKLER"}, {"Cinsiyet", "ERKEK"},
                             {"Tur", "1. TUR"}, {"Sira", "1"}, {"Ad1", emre}, {"Sira1", 15}, {"Ad2", "Tur Atlar"},
                             {"Sira2", 19}, {"Bolge2", "Pass"}, {"Galip", "15"}, {"Salon", emre}});
        d->insert("C_KURA", {{"Kura_Key", 2}, {"Brans", "60 KİLO ERKEK BÜYÜKLER"}, {"Cinsiyet", "ERKEK"},
                             {"Tur", "2. TUR"}, {"Sira", "1"}, {"Ad1", "Tur Atlar"}, {"Bolge1", "Pass"},
                             {"Ad2", emre}, {"Sira2", 15}, {"Tur_Key2", 1}});
    }
    copy.update("C_KURA", {{"Karar", "WO"}, {"Galip", "15"}, {"Salon", emre}}, "Kura_Key = 2");
    const GatherOutcome out = StationUpkeep::gatherResults(db, readCopy());
    EXPECT_EQ(StationUpkeep::resultsOutcomeText(out), "Aktarılan müsabaka sayısı: 1\nAKTARILAMAYAN MÜSABAKA SAYISI: 0");
    EXPECT_EQ(bout(2).str("Karar"), "WO");
    EXPECT_EQ(bout(2).str("Galip"), "15");
}

// A bout entered by hand at another station ("Sporcu Kayıt": the round
// "Final", its key and its two athletes' numbers from that station's
// counter) is this station's bout of its identity, under whatever key and
// numbers this station gave it.
class StationUpkeepHandBoutTest : public StationUpkeepTest {
protected:
    static inline const QString kZeki = QStringLiteral("ZEKİ NECDET KARAMUSTAFAOĞLU İNCESULULARI");
    static inline const QString kYusuf = QStringLiteral("YUSUF KENAN AKBABAOĞLU SARIKAMIŞLILARDAN");
    static inline const QString kTarik = QStringLiteral("TARIK ZİYA KARABEKİROĞLU SÜTÇÜİMAMLILARI");
    static inline const QString kIdentity = QStringLiteral("4f1c2a9e-3b7d-4c55-9a0e-6d2b8f71c3a4");

    // The bout with its blue and red athletes (name, number); a decided one
    // holds its winner's number and name and the points of its corners.
    static void addHandBout(Database& d, int key, const Side& blue, const Side& red, const QString& karar = QString(),
                            const QVariant& galip = QVariant(), int blueScore = 0, int redScore = 0)
    {
        const bool won = !galip.isNull();
        d.insert("C_KURA", {{"Kura_Key", key}, {"Brans", "57 KG ERKEK GENÇLER"}, {"Cinsiyet", "ERKEK"},
                            {"Tur", "Final"}, {"Sira", "1"}, {"Ad1", blue.name}, {"Sira1", blue.number},
                            {"Ad2", red.name}, {"Sira2", red.number}, {"Kimlik", kIdentity}, {"Karar", karar},
                            {"Galip", won ? galip.toString() : QString()},
                            {"Salon", !won ? QString() : galip.toInt() == blue.number.toInt() ? blue.name : red.name},
                            {"Puan1", blueScore}, {"Puan2", redScore}});
    }
};

// The copy's bout (its key 20, ZEKİ 21 blue) was added here under key 40,
// and the corners were turned here (ZEKİ 41 red): ZEKİ's win goes into the
// bout of its identity by this station's numbers, his points into the
// corner he sits in here.
TEST_F(StationUpkeepHandBoutTest, ItsResultTakesThisStationsNumbersAndCorners)
{
    addHandBout(copy, 20, {kZeki, 21}, {kYusuf, 22}, "KO", 21, 3, 0);
    addHandBout(db, 40, {kYusuf, 42}, {kZeki, 41});
    const GatherOutcome out = StationUpkeep::gatherResults(db, readCopy());
    EXPECT_EQ(StationUpkeep::resultsOutcomeText(out), "Aktarılan müsabaka sayısı: 1\nAKTARILAMAYAN MÜSABAKA SAYISI: 0");
    const Record taken = bout(40);
    EXPECT_EQ(taken.str("Ad1") + " " + taken.str("Sira1") + " / " + taken.str("Ad2") + " " + taken.str("Sira2"),
              kYusuf + " 42 / " + kZeki + " 41");
    EXPECT_EQ(taken.str("Galip"), "41");
    EXPECT_EQ(taken.str("Salon"), kZeki);
    EXPECT_EQ(taken.str("Karar"), "KO");
    EXPECT_EQ(taken.toInt("Puan1"), 0);
    EXPECT_EQ(taken.toInt("Puan2"), 3);
    EXPECT_EQ(rows(db, "C_KURA"), 1);
}

// Here YUSUF was exchanged out of the bout for TARIK of another bout (his
// number that bout's): the copy's result is not theirs.
TEST_F(StationUpkeepHandBoutTest, ItsResultIsNotTakenIntoABoutOfOtherAthletes)
{
    addHandBout(copy, 20, {kZeki, 21}, {kYusuf, 22}, "KO", 22);
    addHandBout(db, 40, {kZeki, 41}, {kTarik, 45});
    const GatherOutcome out = StationUpkeep::gatherResults(db, readCopy());
    EXPECT_EQ(StationUpkeep::resultsDetailText(out), "Bu Sistemde Başka Sporcularla Bulunan Müsabakalar:\n"
                                                     "57 KG ERKEK GENÇLER/ Final 1.MAÇ\n"
                                                     "    Bu Sistemde: " + kZeki + " / " + kTarik);
    EXPECT_EQ(out.transferred, 0);
    EXPECT_TRUE(bout(40).str("Galip").isEmpty());
}

TEST_F(StationUpkeepTest, ACopyOfDecidedByesOnlyNeverGivesANegativeCount)
{
    addBout(db, 6, "1. TUR", "1", {"EMRE AK", 15}, {"-", {}});
    addBout(copy, 6, "1. TUR", "1", {"EMRE AK", 15}, {"-", {}}, "BYE", 15);
    const GatherOutcome out = StationUpkeep::gatherResults(db, readCopy());
    EXPECT_EQ(out.transferred, 1);
    EXPECT_EQ(out.notTransferred, 0);
}

} // namespace
