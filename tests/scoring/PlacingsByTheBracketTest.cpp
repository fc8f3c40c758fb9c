// The places the results posting credits, read from each class's bracket:
// classes drawn by the program's draw, their bouts decided as the winner
// popup decides them (the lower back number wins), a bout entered by hand
// as "Sporcu Kayıt" writes it, a bout deleted as "Sil" deletes it, and the
// shapes an earlier version's deletion left in a database. Each athlete has
// his person record, so the posting credits what the places say.
#include "ScoringFixture.h"

#include "app/kit/Formats.h"
#include "scoring/Advancement.h"
#include "scoring/DrawUpkeep.h"
#include "scoring/KuraDraw.h"
#include "scoring/Placings.h"
#include "scoring/RandomSource.h"
#include "scoring/ResultsPosting.h"

#include <algorithm>

namespace BracketPlacings {

const QStringList kNames = {
    "ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞULLARI", "HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERİ",
    "OĞUZHAN ŞÜKRÜ DEMİRKAPILIOĞLU GÜRSOYLARI", "KEMAL İSMAİL ÖZBAĞIRTANOĞLU YILDIRIMLARI",
    "FATİH MEHMET KÜÇÜKÇOBANOĞLU ŞAHİNKAYALAR", "GÜRKAN EMRE BÜYÜKKARAKAYA ÇİFTÇİOĞULLARI",
    "DOĞAN ERTUĞRUL SARIKAMIŞLIOĞLU TEPEGÖZLÜ", "İLKER ÇAĞRI KIRKPINARLIOĞLU ÜZÜMCÜLERİNİ",
    "SERKAN YİĞİT ÇAMLIBELOĞLU KOCAÖMERLİLERİ", "BURAK ŞAHİN DEMİRÖRENOĞLU YEŞİLIRMAKLILA",
    "TUNCAY ERDEM GÖKBUDAKOĞLU KARAKEÇİLİLERİ", "VOLKAN ÖZGÜR ÇELİKKOLLUOĞLU İNCESULULARI",
    "ERDAL CÜNEYİT KAYABAŞIOĞLU GÜLLÜCELİLERİ", "NECATİ ORHAN BOZDOĞANOĞLU ŞEKERPINARLILA",
    "ZEKERİYA ÖMER TAŞKIRANOĞLU AKÇAKOCALILAR", "YUSUF KENAN ÖRENCİKOĞLU KÖPRÜBAŞILILARIN"};
const QStringList kRegions = {"ANKARA", "İZMİR", "İSTANBUL", "ADANA", "BURSA", "KONYA", "TRABZON", "ERZURUM"};
const QString kOtherClass = QStringLiteral("75 KİLO ERKEK BÜYÜKLER");
constexpr int kActivity = 5;
const QDate kWeighIn(2026, 3, 6);

// The athlete of a decided bout who did not win it.
int loserOf(const Record& b)
{
    return b.str("Galip") == b.str("Sira1") ? b.toInt("Sira2") : b.toInt("Sira1");
}

class PlacingsByTheBracket : public ScoringTest {
protected:
    void SetUp() override
    {
        ScoringTest::SetUp();
        for (const QString& name : kNames)
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        // Back numbers as the weigh-in gives them, above the numbers the
        // bout entry takes from the bout counter.
        Counters::set(db, "sayi3", 100);
        db.insert("C_TURNUVA", {{"Turnuva_Key", kActivity}, {"Adi", "TÜRKİYE KİCK BOKS ŞAMPİYONASI"},
                                {"Yer", "ANKARA"}, {"Tarih1", kWeighIn}, {"Tarih2", kWeighIn}});
    }

    // `count` athletes of the class weighed in and approved, each with his
    // person record (a register number of seven digits). Returns their
    // back numbers.
    QList<int> weighIn(int count, const QString& branch = kBranch)
    {
        QList<int> numbers;
        Transaction tx(db);
        for (int i = 0; i < count; ++i) {
            const int key = Counters::next(db, "sayi1");
            const int number = Counters::next(db, "sayi3");
            const int person = 2000000 + key;
            db.insert("C_MUSTERI", {{"Musteri_Key", person}, {"Ad_Soyad", kNames.at(i)},
                                    {"Vergi_Numarasi", QString::number(person)}});
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", branch}, {"Cinsiyet", kMen}, {"Ad", kNames.at(i)},
                                  {"Sira", number}, {"Onay", 1}, {"Musteri_Key", person},
                                  {"Bolge", kRegions.at(i % kRegions.size())}, {"Klup", "KULÜP"},
                                  {"Tarih", kWeighIn}, {"Puan", 0}});
            numbers << number;
        }
        tx.commit();
        return numbers;
    }

    void draw(std::uint32_t seed, const QString& branch = kBranch)
    {
        SeededRandom random(seed);
        KuraDraw d(db, *state, random);
        d.today = [] { return kWeighIn; };
        ASSERT_TRUE(d.KuraCek(branch, kMen)) << ui().texts().join(" | ").toStdString();
        ui().clear();
    }

    // The winner popup's choice: side `side` (1, 2) of the bout wins.
    void decide(int key, int side)
    {
        const Record b = bout(key);
        const QString n = QString::number(side);
        state->FWinnerNo = b.str("Sira" + n);
        state->FWinnerName = b.str("Ad" + n);
        ASSERT_TRUE(Advancement(db, *state).GalipIs(key)) << ui().texts().join(" | ").toStdString();
    }

    // Every drawn bout with two athletes and no winner, in bout order, won
    // by the lower back number; a bout against a bye by its athlete. The
    // rounds in `leave` are left undecided.
    void fight(const QString& branch = kBranch, const QStringList& leave = {})
    {
        for (const Record& row : bouts(branch)) {
            const Record b = bout(row.toInt("Kura_Key"));
            const QString round = b.str("Tur");
            if (round.startsWith(Rounds::ThirdPlacePrefix) || round == "Final" || leave.contains(round) ||
                !b.str("Galip").isEmpty())
                continue;
            const bool bye1 = b.str("Ad1") == Bye::Name, bye2 = b.str("Ad2") == Bye::Name;
            if ((b.isNull("Sira1") && !bye1) || (b.isNull("Sira2") && !bye2))
                continue;
            const int side = bye1 ? 2 : bye2 ? 1 : b.toInt("Sira1") < b.toInt("Sira2") ? 1 : 2;
            ASSERT_NO_FATAL_FAILURE(decide(b.toInt("Kura_Key"), side));
        }
    }

    // A bout entered by hand into the class, as "Sporcu Kayıt" writes it:
    // its key and the athletes' numbers from the bout counter, its own
    // round "Final". Returns its key.
    int enterByHand(const QString& blue, const QString& red, const QString& branch = kBranch)
    {
        const int n = Counters::current(db, "sayi2");
        Counters::set(db, "sayi2", n + 3);
        db.insert("C_KURA", {{"Kura_Key", n + 1}, {"Brans", branch}, {"Cinsiyet", kMen}, {"Ad1", blue},
                             {"Bolge1", "ANKARA"}, {"Tip1", "AD"}, {"Sira1", n + 2}, {"Ad2", red},
                             {"Bolge2", "İZMİR"}, {"Tip2", "AD"}, {"Sira2", n + 3}, {"Grup", "A"},
                             {"Tur", "Final"}, {"Sira", "1"}, {"Galip", ""}, {"Salon", ""},
                             {"Tarih", Formats::dateToStr(kWeighIn)}});
        return n + 1;
    }

    // The bouts of a round of the class, in their order.
    Records round(const QString& tur, const QString& branch = kBranch)
    {
        return db.select("select * from C_KURA where Brans = :b and Tur = :t order by Sira",
                         {{"b", branch}, {"t", tur}});
    }
    Record theFinal(const QString& branch = kBranch) { return round(Rounds::Final, branch).value(0); }

    // The posting of the activity; the places it credited by back number.
    ResultsPosting::Totals post()
    {
        return ResultsPosting::postResults(db, kActivity, QString(), {QDate(2026, 3, 7), "ADMIN"});
    }
    std::map<int, int> credited()
    {
        std::map<int, int> m;
        for (const Record& r : db.select("select F_DER.Derece, C_LISTE.Sira from F_DER, C_LISTE where "
                                         "F_DER.Musteri_Key = C_LISTE.Musteri_Key and F_DER.Turnuva_Key = :t",
                                         {{"t", kActivity}}))
            if (!r.str("Derece").isEmpty())
                m[r.toInt("Sira")] = r.toInt("Derece");
        return m;
    }
    // The persons of the class posted.
    int postedOf(const QString& branch)
    {
        return db.scalar("select count(*) from F_DER, C_LISTE where F_DER.Musteri_Key = C_LISTE.Musteri_Key and "
                         "F_DER.Turnuva_Key = :t and C_LISTE.Brans = :b",
                         {{"t", kActivity}, {"b", branch}})
            .toInt();
    }

    // The marks of a bout: "Derece1/Derece2".
    QString marks(int key)
    {
        const Record b = bout(key);
        return b.str("Derece1") + "/" + b.str("Derece2");
    }

    // The places of the full ranking of the class by back number (0 none).
    std::map<int, int> ranked(const QString& branch = kBranch)
    {
        std::map<int, int> m;
        for (const Placings::Placing& p : Placings::ranking(db, {QString(), true}))
            if (p.brans == branch)
                m[p.backNumber] = p.place;
        return m;
    }
};

// --- A bout entered by hand into a drawn class ------------------------------------------

struct HandCase {
    const char* name;
    int athletes;
    const char* semiFinals;    // the round whose losers are third
};

void PrintTo(const HandCase& c, std::ostream* os)
{
    *os << c.name;
}

class ABoutEnteredByHand : public PlacingsByTheBracket, public ::testing::WithParamInterface<HandCase> {};

// The drawn class is decided, then a bout of two of its athletes is
// entered by hand into it and decided: the places come from the drawn
// final and its semi-finals, the bout entered by hand takes none.
TEST_P(ABoutEnteredByHand, TakesNoPlaceAndTheDrawnFinalGivesThePlaces)
{
    const HandCase& c = GetParam();
    const QList<int> numbers = weighIn(c.athletes);
    ASSERT_NO_FATAL_FAILURE(draw(7));
    ASSERT_NO_FATAL_FAILURE(fight());
    const int hand = enterByHand(kNames.at(1), kNames.at(2));
    ASSERT_NO_FATAL_FAILURE(decide(hand, 1));

    const ResultsPosting::Totals t = post();
    EXPECT_EQ(t.posted, c.athletes);
    EXPECT_EQ(t.notPosted, 0);
    EXPECT_EQ(t.warnings, QStringList());

    // The strongest wins every bout; the final's other athlete is second;
    // the losers of the bouts before the final are third.
    const Record final = theFinal();
    const int champion = *std::min_element(numbers.begin(), numbers.end());
    ASSERT_EQ(final.str("Galip"), QString::number(champion));
    std::map<int, int> expected{{champion, 1}, {loserOf(final), 2}};
    for (const Record& semi : round(QString::fromUtf8(c.semiFinals)))
        expected[loserOf(semi)] = 3;
    EXPECT_EQ(credited(), expected);
    EXPECT_EQ(marks(hand), "/") << "the bout entered by hand is marked with no place";
    EXPECT_EQ(marks(final.toInt("Kura_Key")), final.str("Galip") == final.str("Sira1") ? "1/2" : "2/1");
}

INSTANTIATE_TEST_SUITE_P(Classes, ABoutEnteredByHand,
                         ::testing::Values(HandCase{"OfThree", 3, "ÖN ELEME"}, HandCase{"OfFour", 4, "YARI FİNAL"},
                                           HandCase{"OfFive", 5, "YARI FİNAL"},
                                           HandCase{"OfSixteen", 16, "YARI FİNAL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A class of bouts entered by hand only has no bracket: its last bout is its
// final and the two before it give the third places; the numbers each bout
// gives its athletes afresh do not make the champion and the runner-up third
// of their earlier bouts.
TEST_F(PlacingsByTheBracket, AClassOfBoutsEnteredByHandOnlyTakesItsLastBoutAsItsFinal)
{
    weighIn(4);
    const int semi1 = enterByHand(kNames.at(0), kNames.at(1));
    const int semi2 = enterByHand(kNames.at(2), kNames.at(3));
    const int final = enterByHand(kNames.at(0), kNames.at(3));
    ASSERT_NO_FATAL_FAILURE(decide(semi1, 1));
    ASSERT_NO_FATAL_FAILURE(decide(semi2, 2));
    ASSERT_NO_FATAL_FAILURE(decide(final, 2));

    const ResultsPosting::Totals t = post();
    EXPECT_EQ(t.warnings, QStringList());
    EXPECT_EQ(marks(final), "2/1");
    EXPECT_EQ(marks(semi1), "/3");
    EXPECT_EQ(marks(semi2), "3/");
    // Their numbers are the bout counter's, no weigh-in row's: nobody is
    // credited a place, and every athlete is posted.
    EXPECT_EQ(credited(), (std::map<int, int>()));
    EXPECT_EQ(t.posted, 4);
}

// --- A deleted semi-final or quarter-final ---------------------------------------------

// "Sil" of the undecided first semi-final of a class of four: the final's
// side gets the bye. The other semi-final's winner wins the final against
// it: first, nobody second, the other semi-final's loser third.
TEST_F(PlacingsByTheBracket, AFinalWonAgainstTheByeOfADeletedSemiFinalHasNoSecond)
{
    weighIn(4);
    ASSERT_NO_FATAL_FAILURE(draw(3));
    const Record semi1 = round(Rounds::SemiFinal).value(0);
    ASSERT_EQ(DrawUpkeep(db).deleteBout(semi1.toInt("Kura_Key")), QString());
    ASSERT_EQ(theFinal().str("Ad1"), Bye::Name);
    ASSERT_NO_FATAL_FAILURE(fight());
    const Record final = theFinal();
    const Record semi2 = round(Rounds::SemiFinal).value(0);
    ASSERT_EQ(final.str("Galip"), semi2.str("Galip"));

    const ResultsPosting::Totals t = post();
    EXPECT_EQ(t.posted, 4);
    EXPECT_EQ(t.notPosted, 0);
    EXPECT_EQ(credited(), (std::map<int, int>{{semi2.toInt("Galip"), 1}, {loserOf(semi2), 3}}));
    EXPECT_EQ(ranked(), (std::map<int, int>{{semi1.toInt("Sira1"), 5},
                                           {semi1.toInt("Sira2"), 5},
                                           {semi2.toInt("Galip"), 1},
                                           {loserOf(semi2), 3}}));
}

// "Sil" of the undecided first quarter-final of a class of eight: its
// semi-final's side gets the bye, and the second quarter-final's winner
// wins that semi-final against it. Both finalists placed, and only the
// other semi-final's loser is third.
TEST_F(PlacingsByTheBracket, ASemiFinalWonAgainstTheByeOfADeletedQuarterFinalGivesOneThird)
{
    weighIn(8);
    ASSERT_NO_FATAL_FAILURE(draw(5));
    const Record quarter1 = round(Rounds::QuarterFinal).value(0);
    ASSERT_EQ(DrawUpkeep(db).deleteBout(quarter1.toInt("Kura_Key")), QString());
    ASSERT_EQ(round(Rounds::SemiFinal).value(0).str("Ad1"), Bye::Name);
    ASSERT_NO_FATAL_FAILURE(fight());
    const Record final = theFinal();
    const Record semi1 = round(Rounds::SemiFinal).value(0);
    const Record semi2 = round(Rounds::SemiFinal).value(1);
    ASSERT_EQ(semi1.str("Galip"), semi1.str("Sira2")) << "won against the bye";

    EXPECT_EQ(post().posted, 8);
    // A finalist came from the semi-final against the bye; the other
    // semi-final's loser is third.
    EXPECT_EQ(credited(), (std::map<int, int>{{final.toInt("Galip"), 1}, {loserOf(final), 2}, {loserOf(semi2), 3}}));
}

// A class of eight whose first semi-final an earlier version deleted while
// its quarter-finals stood: the final's side got the bye, quarter-finals 1
// and 2 lead nowhere. FATİH wins quarter-final 1 all the same; the other
// half is fought and its semi-final's winner takes the final against the
// bye. The semi-final's loser is third; the athletes of the cut-off
// quarter-finals take no place, whoever won.
TEST_F(PlacingsByTheBracket, QuarterFinalsLeftWithoutTheirSemiFinalGiveNoPlace)
{
    weighIn(8);
    ASSERT_NO_FATAL_FAILURE(draw(5));
    const Record semi1 = round(Rounds::SemiFinal).value(0);
    {
        Transaction tx(db);
        db.exec("delete * from C_KURA where Kura_Key = :k", {{"k", semi1.toInt("Kura_Key")}});
        db.update("C_KURA", {{"Ad1", Bye::Name}, {"Bolge1", Bye::Region}, {"Klup1", ""}, {"Tip1", "AD"},
                             {"Sira1", QVariant()}, {"Tur_Key1", QVariant()}},
                  "Kura_Key = :w_k", {{"w_k", theFinal().toInt("Kura_Key")}});
        tx.commit();
    }
    const Record quarter1 = round(Rounds::QuarterFinal).value(0);
    ASSERT_NO_FATAL_FAILURE(fight());
    ASSERT_FALSE(bout(quarter1.toInt("Kura_Key")).str("Galip").isEmpty());
    const Record semi2 = round(Rounds::SemiFinal).value(0);
    const Record final = theFinal();
    ASSERT_EQ(final.str("Galip"), semi2.str("Galip"));

    const ResultsPosting::Totals t = post();
    EXPECT_EQ(t.posted, 8);
    EXPECT_EQ(t.notPosted, 0);
    EXPECT_EQ(t.warnings, QStringList());
    EXPECT_EQ(credited(), (std::map<int, int>{{semi2.toInt("Galip"), 1}, {loserOf(semi2), 3}}));
    const std::map<int, int> places = ranked();
    EXPECT_EQ(places.at(quarter1.toInt("Sira1")), 5);
    EXPECT_EQ(places.at(quarter1.toInt("Sira2")), 5);
}

// --- A class its bracket cannot place ----------------------------------------------------

struct BrokenCase {
    const char* name;
    void (*breakIt)(PlacingsByTheBracket&, Database&);
    const char* why;
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

int keyOf(Database& db, const QString& tur, int order)
{
    return db.scalar("select Kura_Key from C_KURA where Brans = :b and Tur = :t and Sira = :s",
                     {{"b", kBranch}, {"t", tur}, {"s", QString::number(order)}})
        .toInt();
}

// A copy of a bout under a new key.
void copyBout(Database& db, int key)
{
    QVariantMap row = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}})->toMap();
    row.insert("Kura_Key", Counters::next(db, "sayi2"));
    db.insert("C_KURA", row);
}

class AClassItsBracketCannotPlace : public PlacingsByTheBracket, public ::testing::WithParamInterface<BrokenCase> {};

// A class of four drawn and fought beside another class; its bouts as an
// earlier version or a copy left them. The posting names the class, posts
// none of its athletes and counts them as not posted; the other class is
// posted. The ranking gives the class no place at all.
TEST_P(AClassItsBracketCannotPlace, IsNamedAndNotPosted)
{
    const BrokenCase& c = GetParam();
    weighIn(4);
    weighIn(4, kOtherClass);
    ASSERT_NO_FATAL_FAILURE(draw(3));
    ASSERT_NO_FATAL_FAILURE(draw(3, kOtherClass));
    ASSERT_NO_FATAL_FAILURE(fight(kBranch, {Rounds::SemiFinal, Rounds::Final}));
    ASSERT_NO_FATAL_FAILURE(decide(keyOf(db, Rounds::SemiFinal, 2), 1));
    ASSERT_NO_FATAL_FAILURE(fight(kOtherClass));
    c.breakIt(*this, db);

    const ResultsPosting::Totals t = post();
    EXPECT_EQ(t.warnings, QStringList{ResultsPosting::unplacedClassText(kBranch, QString::fromUtf8(c.why))});
    EXPECT_EQ(t.posted, 4);
    EXPECT_EQ(t.notPosted, 4);
    EXPECT_EQ(postedOf(kBranch), 0);
    EXPECT_EQ(postedOf(kOtherClass), 4);
    EXPECT_EQ(db.scalar("select count(*) from C_KURA where Brans = :b and (Derece1 is not null or Derece2 is not null)",
                        {{"b", kBranch}})
                  .toInt(),
              0);
    for (const auto& [number, place] : ranked())
        EXPECT_EQ(place, 0) << number;
    ASSERT_EQ(Placings::unplaced(db).size(), 1);
    EXPECT_EQ(Placings::unplaced(db).first().why, QString::fromUtf8(c.why));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AClassItsBracketCannotPlace,
    ::testing::Values(
        BrokenCase{"TheFinalDeleted",
                   [](PlacingsByTheBracket&, Database& db) {
                       db.exec("delete * from C_KURA where Kura_Key = :k", {{"k", keyOf(db, Rounds::Final, 1)}});
                   },
                   "Kategoride Final Müsabakası Yok"},
        BrokenCase{"ASecondFinal", [](PlacingsByTheBracket&, Database& db) { copyBout(db, keyOf(db, Rounds::Final, 1)); },
                   "Kategoride Birden Fazla Final Müsabakası Var"},
        BrokenCase{"ASemiFinalGoneUnderItsWinner",
                   [](PlacingsByTheBracket&, Database& db) {
                       db.exec("delete * from C_KURA where Kura_Key = :k", {{"k", keyOf(db, Rounds::SemiFinal, 2)}});
                   },
                   "FİNAL Müsabakasının Kırmızı Köşesinin Geldiği Müsabaka Kategoride Bulunmuyor"},
        BrokenCase{"ASemiFinalGoneUnderItsLabel",
                   [](PlacingsByTheBracket&, Database& db) {
                       db.exec("delete * from C_KURA where Kura_Key = :k", {{"k", keyOf(db, Rounds::SemiFinal, 1)}});
                   },
                   "FİNAL Müsabakasının Mavi Köşesinin Beklediği YARI FİNAL 1.MAÇ Müsabakası Kategoride Bulunmuyor"},
        BrokenCase{"TwoBoutsOfTheLabel",
                   [](PlacingsByTheBracket&, Database& db) { copyBout(db, keyOf(db, Rounds::SemiFinal, 1)); },
                   "FİNAL Müsabakasının Mavi Köşesinin Beklediği YARI FİNAL 1.MAÇ Adında Birden Fazla Müsabaka Var"},
        BrokenCase{"TheFinalsWinnerNotInIt",
                   [](PlacingsByTheBracket&, Database& db) {
                       const Record semi2 =
                           db.first("select * from C_KURA where Kura_Key = :k", {{"k", keyOf(db, Rounds::SemiFinal, 2)}})
                               .value();
                       db.update("C_KURA", {{"Galip", QString::number(loserOf(semi2))}},
                                 "Kura_Key = :w_k", {{"w_k", keyOf(db, Rounds::Final, 1)}});
                   },
                   "FİNAL Müsabakasının Galibi O Müsabakanın Sporcularından Biri Değil"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Rows of an older version, without a database --------------------------------------

// A bout row as an older version left it: its sides seated by name and back
// number, no Tur_Key.
BracketRules::Bout olderRow(int key, const QString& round, int order, const QString& name1, int n1,
                            const QString& name2, int n2, int winner)
{
    return BracketRules::Bout::of(QVariantMap{{"Kura_Key", key}, {"Tur", round}, {"Sira", QString::number(order)},
                                              {"Ad1", name1}, {"Sira1", n1}, {"Ad2", name2}, {"Sira2", n2},
                                              {"Galip", winner == 0 ? QVariant() : QVariant(winner)}});
}

// A finalist without the key of the bout he came from comes from the one
// bout of an earlier round he won that no side follows; when he won two
// such bouts of one round, the class cannot be placed, and the reason
// names him.
TEST(PlacingsOfOlderRows, AFinalistComesFromTheBoutHeWon)
{
    const QString a = kNames.at(0), b = kNames.at(1), c = kNames.at(2), d = kNames.at(3);
    const QList<BracketRules::Bout> bouts{olderRow(1, Rounds::SemiFinal, 1, a, 11, b, 12, 11),
                                          olderRow(2, Rounds::SemiFinal, 2, c, 13, d, 14, 14),
                                          olderRow(3, Rounds::ThirdPlace, 1, "-", 0, "-", 0, 0),
                                          olderRow(4, Rounds::Final, 1, a, 11, d, 14, 14)};
    const Placings::ClassPlaces placed = Placings::medals(bouts);
    ASSERT_TRUE(placed.placeable()) << placed.why.toStdString();
    QStringList marks;
    for (const Placings::Mark& m : placed.marks)
        marks << QString("%1/%2:%3").arg(m.bout).arg(m.side).arg(m.place);
    EXPECT_EQ(marks, (QStringList{"1/2:3", "2/1:3", "4/2:1", "4/1:2"}));
    EXPECT_EQ(placed.runnerUpSemiFinal, 1);

    QList<BracketRules::Bout> twice = bouts;
    twice[1] = olderRow(2, Rounds::SemiFinal, 2, a, 11, d, 14, 11);
    twice[3] = olderRow(4, Rounds::Final, 1, a, 11, c, 13, 0);
    const Placings::ClassPlaces unplaced = Placings::medals(twice);
    EXPECT_FALSE(unplaced.placeable());
    EXPECT_EQ(unplaced.why, "FİNAL Müsabakasının Mavi Köşesindeki " + a +
                                " Sporcusunun Hangi Müsabakadan Geldiği Belli Değil");
    EXPECT_TRUE(unplaced.marks.isEmpty());
}

} // namespace BracketPlacings
