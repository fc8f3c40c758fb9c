// The office and a ring computer change the same classes on one day; the
// main database never contradicts itself and neither undoes the other's
// work unsaid.
//
// - A semi-final the ring decides goes to the main database with its side
//   of the final, while the office has reset the other semi-final; the
//   office then decides that one and its final.
// - A decision on the office's open scoreboard whose athlete a ring's reset
//   took out meanwhile is refused, nothing stored.
// - A ring's reset of a final the office decided again is kept back: the
//   office's decision stays, the ring's operator reads what the main
//   database holds.
// - The office's correction of an athlete's region stays when the ring
//   copies his decided bout.
// - A ring's reset of a quarter-final the office decided otherwise is kept
//   back with one message that names it and what the operator can do; it
//   is not told again at his later decisions, but when he opens the bout;
//   "Ana Sistemdeki Sonucu Al" from his match screen brings the bout and
//   the bouts after it in line with the main database.
// - A ring's final kept back because the office reset its semi-final: the
//   message names both bouts; the operator takes the main computer's
//   result, which brings the semi-final along, then the office's new
//   decision of it, and fights the final, which goes.
// - A cause told at a semi-final's opening (the office reset the
//   quarter-final one of its athletes came from) is told once for its
//   decision: not again for the final its winner moved on to, which waits
//   for the same cause; nor when the semi-final, decided "EVEN" and kept
//   back, is opened again (told then) and decided.
#include "RingStationsFixture.h"

#include "competition/BracketRules.h"
#include "competition/WeighCorrection.h"

namespace {

const QString kHeavy = QStringLiteral("-91 KİLO ERKEK BÜYÜKLER");
const QString kMiddle = QStringLiteral("-71 KİLO ERKEK BÜYÜKLER");

const QString kAbdulkerim = QStringLiteral("ABDÜLKERİM SELAHATTİN KARAKOYUNLUOĞULLAR");
const QString kMustafa = QStringLiteral("MUSTAFA KEMAL BÜYÜKKARAMANLIOĞLU ÇETİNKA");
const QString kEmre = QStringLiteral("EMRE CANSU DEMİRCİOĞLU KARABACAKOĞULLARI");
const QString kHuseyin = QStringLiteral("HÜSEYİN AVNİ ÇAKIRBEYLİOĞLU DEMİRKAPILIL");
const QString kSuleyman = QStringLiteral("SÜLEYMAN ŞAHİN YILDIRIMOĞLU KARADENİZLİL");
const QString kIbrahim = QStringLiteral("İBRAHİM ETHEM KOCAMUSTAFAPAŞALI ÖZTÜRKLE");
const QString kRamazan = QStringLiteral("RAMAZAN GÜRKAN TAŞKIRANOĞLU ÇAVUŞOĞULLAR");
const QString kYusuf = QStringLiteral("YUSUF ZİYA KÜÇÜKÇEKMECELİOĞLU ERDOĞANLAR");
const QString kTahsin = QStringLiteral("TAHSİN ORHAN BALABANOĞLU KIZILIRMAKLILAR");
const QString kCengiz = QStringLiteral("CENGİZ TOLGA ÜZÜMCÜOĞLU KARAMÜRSELLİLERİ");

// The bouts of the class of eight.
enum Middle { Q1 = 51, Q2, Q3, Q4, S1, S2, Third, Final };

const QString kWhatToDo = QStringLiteral(
    "Lütfen Ana Bilgisayarla Görüşünüz; Ana Sistemdeki Sonuç Geçerliyse Müsabaka Listesinde %1 Müsabakasına Sağ "
    "Tıklayıp \"Ana Sistemdeki Sonucu Al\" Seçiniz ...!");

// What the ring's operator reads when the main computer changed the bout
// his change is about.
QString changedHereText(const QString& branch, const QString& label, const QString& mainHolds)
{
    return "Ana Bilgisayarda " + branch + "/ " + label + " Müsabakası Değiştirilmiş (Ana Sistemde: " + mainHolds +
           "). Bu Ringdeki Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " + kWhatToDo.arg(label);
}

class OfficeAndRing : public OfficeCorrectsARing {
protected:
    struct Entrant {
        QString name;
        int number;
        QString region;
    };

    // A class with its weigh-in, its persons and its bouts, in both
    // databases (the ring received the office's draw).
    void addClass(const QString& branch, double kilo, const QList<Entrant>& entrants,
                  const std::function<void(Database&)>& bouts)
    {
        int key = 700 + int(db.scalar("select count(*) from C_LISTE").toInt());
        for (const Entrant& e : entrants) {
            ASSERT_EQ(e.name.size(), 40) << e.name.toStdString();
            const int person = 2100000 + ++key;
            db.insert("C_MUSTERI", {{"Musteri_Key", person}, {"Ad_Soyad", e.name}, {"Vergi_Dairesi", e.region}});
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", branch}, {"Cinsiyet", kMen}, {"Ad", e.name},
                                  {"Sira", e.number}, {"Onay", 1}, {"Puan", 0}, {"Musteri_Key", person},
                                  {"Bolge", e.region}, {"Klup", e.region + " SPOR"}, {"Tarih", kCompetitionDay}});
        }
        db.insert("C_BRANS", {{"Durum_Key", int(kilo) + 900}, {"Durum", branch}, {"Kilo", kilo},
                              {"AltKilo", kilo - 4.99}, {"UstKilo", kilo}, {"E_B", "E"}});
        bouts(db);
        beRing();
        {
            Database own;
            own.open(RegistryValues::dbq());
            for (const Record& r : db.select("select * from C_KURA where Brans = :b", {{"b", branch}}))
                own.insert("C_KURA", r.toMap());
            for (const Record& r : db.select("select * from C_BRANS where Durum = :d", {{"d", branch}}))
                own.insert("C_BRANS", r.toMap());
        }
        beMain();
    }

    int personOf(int number)
    {
        return db.scalar("select Musteri_Key from C_LISTE where Sira = :s", {{"s", number}}).toInt();
    }

    // The class of two: its final alone, ABDÜLKERİM (21, AFYONKARAHİSAR)
    // against MUSTAFA KEMAL (22, KONYA).
    void addClassOfTwo()
    {
        addClass(kHeavy, 91.0, {{kAbdulkerim, 21, "AFYONKARAHİSAR"}, {kMustafa, 22, "KONYA"}}, [](Database& on) {
            insertBout(on, 20, {kAbdulkerim, 21, "AFYONKARAHİSAR", "AFYONKARAHİSAR SPOR"},
                       {kMustafa, 22, "KONYA", "KONYA SPOR"}, "FİNAL", "1", kHeavy);
        });
    }

    // The class of eight: four quarter-finals (EMRE 33 against HÜSEYİN 34
    // in the third, SÜLEYMAN 35 against İBRAHİM 36 in the fourth), the
    // semi-finals and the final waiting for their labels, the third-place
    // row.
    void addClassOfEight()
    {
        const QList<Entrant> eight{{kRamazan, 31, "ANKARA"}, {kYusuf, 32, "BURSA"},    {kTahsin, 37, "MERSİN"},
                                   {kCengiz, 38, "ESKİŞEHİR"}, {kEmre, 33, "İZMİR"}, {kHuseyin, 34, "ADANA"},
                                   {kSuleyman, 35, "SAMSUN"}, {kIbrahim, 36, "KONYA"}};
        addClass(kMiddle, 71.0, eight, [&eight](Database& on) {
            const QString q = "ÇEYREK FİNAL";
            for (int i = 0; i < 4; ++i) {
                const Entrant& b = eight[2 * i];
                const Entrant& r = eight[2 * i + 1];
                insertBout(on, Q1 + i, {b.name, b.number, b.region, b.region + " SPOR"},
                           {r.name, r.number, r.region, r.region + " SPOR"}, q, QString::number(i + 1), kMiddle);
            }
            const Side none{"", {}, "", ""};
            auto waiting = [&none](const QString& label) {
                Side s = none;
                s.name = label;
                return s;
            };
            insertBout(on, S1, waiting(q + " 1.MAÇ"), waiting(q + " 2.MAÇ"), "YARI FİNAL", "1", kMiddle);
            insertBout(on, S2, waiting(q + " 3.MAÇ"), waiting(q + " 4.MAÇ"), "YARI FİNAL", "2", kMiddle);
            insertBout(on, Third, waiting("-"), waiting("-"), "3.'LÜK MAÇI", "1", kMiddle);
            insertBout(on, Final, waiting("YARI FİNAL 1.MAÇ"), waiting("YARI FİNAL 2.MAÇ"), "FİNAL", "1", kMiddle);
        });
    }

    // "Sıfırla" on a ring's bout, answered "Evet".
    void ringResets(int key)
    {
        ringMatch->current = key;
        modals().expect("TForm5", [](QDialog*) { click(Form5->BitBtn1); });
        live->SkorboardSfrla1Click();
    }

    // One bout holds the same values in both databases (the places a
    // results posting marks aside).
    void expectSameBoutsIn(int key)
    {
        const Record here = row(ring, key);
        const Record there = row(db, key);
        for (const QString& f : here.fieldNames()) {
            if (f != "Derece1" && f != "Derece2") {
                EXPECT_EQ(there.value(f), here.value(f)) << "bout " << key << " " << f.toStdString();
            }
        }
    }

    // The database holds no fault of its bracket in any class.
    void expectWholeBrackets(Database& on)
    {
        for (const Record& c : on.select("select distinct Brans, Cinsiyet from C_KURA"))
            EXPECT_TRUE(BracketRules::faults(BracketRules::classBouts(on, c.str("Brans"), c.str("Cinsiyet"))).isEmpty())
                << c.str("Brans").toStdString();
    }
};

// A semi-final the ring decides after the office reset the other one goes
// with its side of the final; the office, deciding its semi-final again,
// opens the final and decides it. The posting credits the main database's
// bracket.
TEST_F(OfficeAndRing, ASemiFinalGoesWithItsSideOfTheFinalWhileTheOfficeHoldsTheOtherSemiFinal)
{
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(1, 0, "KO"));
    ASSERT_EQ(row(db, 4).str("Ad1"), kAli);
    ASSERT_NO_FATAL_FAILURE(officeResets(1));
    ASSERT_EQ(row(db, 4).str("Ad1"), "YARI FİNAL 1.MAÇ");

    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(2, 0, "KO"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, 2).str("Galip"), "13");
    const Record final = row(db, 4);
    EXPECT_EQ(final.str("Ad2"), kOguzhan) << "the semi-final's side of the final went with it";
    EXPECT_EQ(final.toInt("Sira2"), 13);
    EXPECT_EQ(final.toInt("Tur_Key2"), 2);
    EXPECT_EQ(final.str("Ad1"), "YARI FİNAL 1.MAÇ") << "the side the office reset keeps its label";
    EXPECT_TRUE(final.isNull("Sira1"));
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    expectWholeBrackets(db);

    ASSERT_NO_FATAL_FAILURE(officeDecides(1, 1, "Points"));
    ASSERT_EQ(row(db, 4).str("Ad1"), kHasan);
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(officeDecides(4, 0, "Points"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_EQ(row(db, 4).str("Galip"), "12");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    EXPECT_EQ(postedAtTheOffice(kFirstPosting), (std::map<int, int>{{12, 1}, {13, 2}, {11, 3}, {14, 3}}));
}

// The office's final is on its scoreboard when a ring's reset of a
// semi-final reaches the main database: the decision is refused, nothing
// stored, and the final cannot be opened again until the semi-final is
// decided.
TEST_F(OfficeAndRing, ADecisionOnTheOfficesOpenScoreboardIsRefusedWhenARingTookItsAthleteOut)
{
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(ringDecides(2, 0, "KO"));
    live.reset();
    ring.close();
    ASSERT_EQ(row(db, 4).str("Ad1"), kAli);
    ASSERT_EQ(row(db, 4).str("Ad2"), kOguzhan);

    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int final = MainWindowSteps::rowOf(KuraList->DBGrid1, 4);
        ASSERT_GE(final, 0);
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, final, "Ad1"));
        ASSERT_TRUE(Skor->isVisible());

        // Meanwhile the ring computer resets the first semi-final.
        QProcess ringComputer;
        ringComputer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ringComputer.start(BRIVEX_RING_DECISION_WRITER, {ringHome.path(), "1", "resetonly"});
        ASSERT_TRUE(ringComputer.waitForFinished(60000));
        ASSERT_EQ(ringComputer.readAllStandardOutput(), "reset\n");
        ASSERT_EQ(ringComputer.exitCode(), 0);
        ASSERT_EQ(row(db, 4).str("Ad1"), "YARI FİNAL 1.MAÇ");

        ui().clear();
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardOnItsDisplay());
        MainWindowSteps::scoreboardKey(Qt::Key_X);
        ASSERT_TRUE(Reach::choose(Skor->ComboBox1, kAli));
        ASSERT_TRUE(Reach::choose(Skor->ComboBox2, "Points"));
        ASSERT_TRUE(Reach::press(Skor->BitBtn1));
        EXPECT_EQ(ui().texts(), QStringList{kBranch + "/ FİNAL Müsabakasının Sporcuları Skorboard Açıldıktan Sonra "
                                                      "Başka Bir Bilgisayarda Değiştirilmiş. Karar Kaydedilmedi; "
                                                      "Lütfen Skorboard'ı Kapatıp Müsabakayı Yeniden Açınız ...!"});
        EXPECT_EQ(row(db, 4).str("Galip"), "") << "nothing stored";
        EXPECT_EQ(row(db, 4).str("Karar"), "");
        ASSERT_NO_FATAL_FAILURE(expectNoContradiction());

        // Closed and opened again, as the operator is told: the final waits
        // for its first semi-final.
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        MainWindowSteps::scoreboardKey(Qt::Key_Escape);
        ASSERT_FALSE(Skor->isVisible());
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, 4), "Ad1"));
        EXPECT_EQ(ui().texts(), QStringList{"Yarışacak Sporcular Belli Olmadığından Skorboard Açılamıyor ...!"});
        EXPECT_FALSE(Skor->isVisible());
    });
    expectWholeBrackets(db);
}

// The office reset the final of a class of two that the ring had decided,
// and decided it for the other athlete; the ring's later reset of its
// final is kept back, and the office's decision stays.
TEST_F(OfficeAndRing, ARingsResetNeverWipesADecisionTheOfficeMadeItself)
{
    ASSERT_NO_FATAL_FAILURE(addClassOfTwo());
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(20, 0, "KO"));
    ASSERT_EQ(row(db, 20).str("Galip"), "21");
    ASSERT_NO_FATAL_FAILURE(officeResets(20, kHeavy));
    ASSERT_NO_FATAL_FAILURE(officeDecides(20, 1, "RSC", kHeavy));
    ASSERT_EQ(row(db, 20).str("Galip"), "22");

    startRingScoring();
    ui().clear();
    ringResets(20);
    EXPECT_EQ(ui().texts(),
              QStringList{changedHereText(kHeavy, "FİNAL", "Galip " + kMustafa + " (RSC)")});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"20"}) << "the ring's reset waits";
    EXPECT_EQ(row(ring, 20).str("Galip"), "") << "the ring keeps what its operator did";
    const Record final = row(db, 20);
    EXPECT_EQ(final.str("Galip"), "22") << "the office's decision stays";
    EXPECT_EQ(final.str("Salon"), kMustafa);
    EXPECT_EQ(final.str("Karar"), "RSC");
    expectWholeBrackets(db);

    // Told once: the ring's next decision, in another class, says nothing
    // of it.
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(1, 0, "KO"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"20"});
    EXPECT_EQ(row(db, 1).str("Galip"), "11");
}

// The office corrects an athlete's region at the weigh-in; the ring, whose
// database has the region of the morning, decides his final: the decision
// reaches the main database and the region stays corrected there.
TEST_F(OfficeAndRing, AnOfficeCorrectionOfAnAthletesRegionStaysWhenTheRingCopiesHisBout)
{
    ASSERT_NO_FATAL_FAILURE(addClassOfTwo());
    WeighCorrection::ListChange change;
    change.backNumber = 21;
    change.personKey = personOf(21);
    change.region = "ADANA";
    change.club = "ADANA SPOR";
    ASSERT_EQ(WeighCorrection::saveList(db, change, {"ADMIN", kCompetitionDay}), 1);
    ASSERT_EQ(row(db, 20).str("Bolge1"), "ADANA");

    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(20, 0, "KO"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(ring, 20).str("Bolge1"), "AFYONKARAHİSAR") << "the copy is one-way";
    const Record final = row(db, 20);
    EXPECT_EQ(final.str("Galip"), "21");
    EXPECT_EQ(final.str("Karar"), "KO");
    EXPECT_EQ(final.str("Skor"), row(ring, 20).str("Skor")) << "what the ring changed arrived";
    EXPECT_EQ(final.str("Bolge1"), "ADANA") << "the office's correction stays";
    EXPECT_EQ(final.str("Klup1"), "ADANA SPOR");
    expectWholeBrackets(db);
}

// The ring decided the third quarter-final for EMRE; the office reset it,
// gave it to HÜSEYİN and decided his semi-final. The ring's operator, at
// his own windows, resets his quarter-final: one message names it, what
// the main database holds and what he can do; his later decisions say
// nothing of it, opening the bout says it again; "Ana Sistemdeki Sonucu
// Al" from the bout popup brings the quarter-final, the semi-final and the
// final in line with the main database.
TEST_F(OfficeAndRing, AKeptBackResetIsNamedOnceAndTheRingTakesTheMainResultFromItsMatchScreen)
{
    ASSERT_NO_FATAL_FAILURE(addClassOfEight());
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(Q3, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(ringDecides(Q4, 0, "KO"));
    ASSERT_EQ(row(db, S2).str("Ad1"), kEmre);
    ASSERT_EQ(row(db, S2).str("Ad2"), kSuleyman);

    ASSERT_NO_FATAL_FAILURE(officeResets(Q3, kMiddle));
    ASSERT_NO_FATAL_FAILURE(officeDecides(Q3, 1, "Points", kMiddle));
    ASSERT_NO_FATAL_FAILURE(officeDecides(S2, 0, "KO", kMiddle));
    ASSERT_EQ(row(db, S2).str("Galip"), "34");
    ASSERT_EQ(row(db, Final).str("Ad2"), kHuseyin);
    EXPECT_FALSE(KuraList->AnaSistemdenAl1->isVisible()) << "the office takes nothing from itself";

    const QString kept = changedHereText(kMiddle, "ÇEYREK FİNAL 3.MAÇ", "Galip " + kHuseyin + " (Points)");
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kMiddle));
        ui().clear();
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, Q3), "Hakem",
                                     "Sıfırla"));
        EXPECT_EQ(ui().texts(), QStringList{kept}) << "one message for the quarter-final and what follows it";
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{QString::number(Q3), QString::number(S2)}));
        EXPECT_EQ(row(db, Q3).str("Galip"), "34") << "the office's decision stays";
        EXPECT_EQ(row(db, S2).str("Ad1"), kHuseyin);

        // A decision in another class: nothing is said of the kept-back bout.
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, 1), "Ad1"));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_EQ(row(db, 1).str("Galip"), "11");

        // Opening the quarter-final says it again.
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kMiddle));
        ui().clear();
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, Q3), "Ad1"));
        EXPECT_EQ(ui().texts(), QStringList{kept});
        ASSERT_TRUE(Skor->isVisible());
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        MainWindowSteps::scoreboardKey(Qt::Key_Escape);
        ASSERT_FALSE(Skor->isVisible());

        // He takes the main computer's result.
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kMiddle));
        ui().clear();
        ui().answerYes();
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, Q3), "Hakem",
                                     "Ana Sistemdeki Sonucu Al"));
        EXPECT_EQ(ui().texts(),
                  QStringList{"Bu Ringdeki " + kMiddle +
                              "/ ÇEYREK FİNAL 3.MAÇ Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdeki Haliyle "
                              "Değiştirilecektir:\n" +
                              kMiddle + "/ ÇEYREK FİNAL 3.MAÇ\n" + kMiddle + "/ YARI FİNAL 2.MAÇ\n" + kMiddle +
                              "/ FİNAL\n\nAna Sisteme Aktarılmamış Şu Sonuçlar Silinecektir:\n" + kMiddle +
                              "/ ÇEYREK FİNAL 3.MAÇ\n" + kMiddle + "/ YARI FİNAL 2.MAÇ\n\nEminmisiniz...?"});
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
        const Record shown = KuraList->DBGrid1->record(MainWindowSteps::rowOf(KuraList->DBGrid1, Q3));
        EXPECT_EQ(shown.str("Galip"), "34") << "the match screen shows the main computer's result";
        EXPECT_EQ(shown.str("Salon"), kHuseyin);

        // "Bağlantı": nothing waits.
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    });
    for (int key : {int(Q3), int(S2), int(Final)})
        expectSameBoutsIn(key);
    expectWholeBrackets(db);
    expectWholeBrackets(ring);
}

// The ring's operator at his own windows: his final, whose first athlete
// the office took out by resetting the semi-final, is told at its opening
// and kept back (told once; "Bağlantı" names both bouts); he takes the main computer's result for
// it, which brings the semi-final along; once the office decides the
// semi-final again he takes that result too and fights the final, which
// goes.
TEST_F(OfficeAndRing, TheRingsOperatorTakesTheMainResultForAFinalKeptBackByItsSemiFinal)
{
    ASSERT_NO_FATAL_FAILURE(semiFinalsDecidedThenResetAtTheOffice());
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, 4), "Ad1"));
        EXPECT_EQ(ui().texts(), QStringList{takenBackText("YARI FİNAL 1.MAÇ", kAli)});
        // The decision waits for the cause he was told at the opening: he
        // is not told it again, and "Bağlantı" names it.
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "Points"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
        ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_EQ(ui().texts(), QStringList{keptBackText("YARI FİNAL 1.MAÇ", "FİNAL")});

        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        ui().answerYes();
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, 4), "Hakem",
                                     "Ana Sistemdeki Sonucu Al"));
        EXPECT_EQ(ui().texts(), QStringList{"Bu Ringdeki " + kBranch +
                                            "/ FİNAL Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdeki Haliyle "
                                            "Değiştirilecektir:\n" +
                                            kBranch + "/ FİNAL\n" + kBranch +
                                            "/ YARI FİNAL 1.MAÇ\n\nAna Sisteme Aktarılmamış Şu Sonuçlar "
                                            "Silinecektir:\n" +
                                            kBranch + "/ FİNAL\n\nEminmisiniz...?"});
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
        const Record final = KuraList->DBGrid1->record(MainWindowSteps::rowOf(KuraList->DBGrid1, 4));
        EXPECT_EQ(final.str("Ad1"), "YARI FİNAL 1.MAÇ") << "the match screen shows the main computer's final";
        EXPECT_EQ(final.str("Galip"), "");
    });
    for (int key : {1, 4})
        expectSameBoutsIn(key);
    expectWholeBrackets(ring);

    // The office decides the semi-final for HASAN; the ring takes that
    // result and fights the final.
    ASSERT_NO_FATAL_FAILURE(officeDecides(1, 1, "Points"));
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        ui().answerYes();
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, 1), "Hakem",
                                     "Ana Sistemdeki Sonucu Al"));
        EXPECT_EQ(ui().texts(), QStringList{"Bu Ringdeki " + kBranch +
                                            "/ YARI FİNAL 1.MAÇ Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdeki "
                                            "Haliyle Değiştirilecektir:\n" +
                                            kBranch + "/ YARI FİNAL 1.MAÇ\n" + kBranch +
                                            "/ FİNAL\n\nEminmisiniz...?"});
        ASSERT_EQ(KuraList->DBGrid1->record(MainWindowSteps::rowOf(KuraList->DBGrid1, 4)).str("Ad1"), kHasan);
        ui().clear();
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, 4), "Ad1"));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    });
    EXPECT_EQ(row(db, 4).str("Galip"), "12");
    EXPECT_EQ(row(db, 4).str("Karar"), "KO");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    EXPECT_EQ(postedAtTheOffice(kFirstPosting), (std::map<int, int>{{12, 1}, {13, 2}, {11, 3}, {14, 3}}));
}

// What the ring's operator reads of the first semi-final of the class of
// eight, whose first athlete the office took out by resetting the first
// quarter-final: at its opening, and as the reason its result waits.
QString quarterFinalTakenBackText()
{
    return "Ana Bilgisayarda " + kMiddle + "/ ÇEYREK FİNAL 1.MAÇ Müsabakası Değiştirilmiş, " + kRamazan +
           " Ana Sistemde Bu Müsabakada Değil. Müsabakanın Sonucu Ana Sistem Veritabanına Aktarılmayacak, "
           "Bekletilecektir. Lütfen Ana Bilgisayarla Görüşünüz ...!";
}
QString semiFinalWaitsText()
{
    return "Ana Bilgisayarda " + kMiddle + "/ ÇEYREK FİNAL 1.MAÇ Müsabakası Değiştirilmiş. Bu Ringdeki " + kMiddle +
           "/ YARI FİNAL 1.MAÇ Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
           kWhatToDo.arg("YARI FİNAL 1.MAÇ");
}

class OfficeAndRingOfEight : public OfficeAndRing {
protected:
    // The ring decides the first quarter-final for RAMAZAN (it goes); the
    // office resets it; the ring decides the second for TAHSİN (it goes).
    void firstQuarterFinalResetAtTheOffice()
    {
        ASSERT_NO_FATAL_FAILURE(addClassOfEight());
        startRingScoring();
        ASSERT_NO_FATAL_FAILURE(ringDecides(Q1, 0, "KO"));
        ASSERT_EQ(row(db, S1).str("Ad1"), kRamazan);
        ASSERT_NO_FATAL_FAILURE(officeResets(Q1, kMiddle));
        ASSERT_EQ(row(db, S1).str("Ad1"), "ÇEYREK FİNAL 1.MAÇ");
        startRingScoring();
        ASSERT_NO_FATAL_FAILURE(ringDecides(Q2, 0, "KO"));
        ASSERT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
        ASSERT_EQ(row(db, S1).str("Ad2"), kTahsin);
        ui().clear();
    }

    // At the ring's match screen: the first semi-final opened by a double
    // click (what its operator read then), and decided (what he read then).
    void openTheFirstSemiFinal(QStringList& atTheOpening)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kMiddle));
        ui().clear();
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, S1), "Ad1"));
        atTheOpening = ui().texts();
        ASSERT_TRUE(Skor->isVisible());
        ui().clear();
    }
};

TEST_F(OfficeAndRingOfEight, ACauseToldAtTheOpeningIsNotToldAgainForTheBoutItsWinnerMovesOnTo)
{
    ASSERT_NO_FATAL_FAILURE(firstQuarterFinalResetAtTheOffice());
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        QStringList opening;
        ASSERT_NO_FATAL_FAILURE(openTheFirstSemiFinal(opening));
        EXPECT_EQ(opening, QStringList{quarterFinalTakenBackText()});
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList()) << "told at the opening, for this decision";
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{QString::number(S1), QString::number(Final)}));
        EXPECT_EQ(row(ring, Final).str("Ad1"), kRamazan);

        // "Bağlantı" names the cause, once for both bouts.
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_EQ(ui().texts(), QStringList{semiFinalWaitsText()});
    });
    EXPECT_EQ(row(db, S1).str("Galip"), "");
    EXPECT_EQ(row(db, Final).str("Ad1"), "YARI FİNAL 1.MAÇ");
    expectWholeBrackets(db);
}

TEST_F(OfficeAndRingOfEight, AnEvenDecisionKeptBackThenOpenedAgainAndDecidedIsToldOnceAtEachOpening)
{
    ASSERT_NO_FATAL_FAILURE(firstQuarterFinalResetAtTheOffice());
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        QStringList opening;
        ASSERT_NO_FATAL_FAILURE(openTheFirstSemiFinal(opening));
        EXPECT_EQ(opening, QStringList{quarterFinalTakenBackText()});
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(2, "Points"));
        EXPECT_EQ(ui().texts(), QStringList());
        ASSERT_EQ(row(ring, S1).str("Karar"), "EVEN");
        ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(S1)});

        // Opened again: its result waits, told as it was kept back; decided
        // for RAMAZAN, the final he moves on to waits for the same cause,
        // not told again.
        ASSERT_NO_FATAL_FAILURE(openTheFirstSemiFinal(opening));
        EXPECT_EQ(opening, QStringList{semiFinalWaitsText()});
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList()) << "told at the opening, for this decision";
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{QString::number(S1), QString::number(Final)}));
        EXPECT_EQ(row(ring, S1).str("Galip"), "31");
    });
    EXPECT_EQ(row(db, S1).str("Karar"), "");
    EXPECT_EQ(row(db, Final).str("Ad1"), "YARI FİNAL 1.MAÇ");
    expectWholeBrackets(db);
}

} // namespace
