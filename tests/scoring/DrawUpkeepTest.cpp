// Upkeep of bout rows without the screen: deleting a bout with what its
// advancement wrote, deleting a category's draw, the exchange of two
// athletes with its second check, and attendance marks.
#include "ScoringFixture.h"
#include "scoring/Advancement.h"
#include "scoring/DrawUpkeep.h"

namespace {

// A bracket of eight: four quarter-finals, two semi-finals waiting for
// them, the third-place row and the final.
class DrawUpkeepTest : public ScoringTest {
protected:
    void SetUp() override
    {
        ScoringTest::SetUp();
        addBout(1, "ÇEYREK FİNAL", "1", {"AHMET", 11}, {"BEKİR", 12});
        addBout(2, "ÇEYREK FİNAL", "2", {"CEM", 13}, {"DAVUT", 14});
        addBout(3, "ÇEYREK FİNAL", "3", {"EMRE", 15}, {"FIRAT", 16});
        addBout(4, "ÇEYREK FİNAL", "4", {"GÖKHAN", 17}, {"HAKAN", 18});
        addBout(5, "YARI FİNAL", "1", {"ÇEYREK FİNAL 1.MAÇ", {}}, {"ÇEYREK FİNAL 2.MAÇ", {}});
        addBout(6, "YARI FİNAL", "2", {"ÇEYREK FİNAL 3.MAÇ", {}}, {"ÇEYREK FİNAL 4.MAÇ", {}});
        addBout(7, "3.'LÜK MAÇI", "1", {"-", {}}, {"-", {}});
        addBout(8, "FİNAL", "1", {"YARI FİNAL 1.MAÇ", {}}, {"YARI FİNAL 2.MAÇ", {}});
    }

    struct Side {
        QString name;
        QVariant number;
    };

    void addBout(int key, const QString& tur, const QString& sira, const Side& blue, const Side& red,
                 const QString& gender = kMen)
    {
        auto tip = [](const Side& s) { return s.number.isNull() ? QVariant() : QVariant("AD"); };
        db.insert("C_KURA", {{"Kura_Key", key}, {"Brans", kBranch}, {"Cinsiyet", gender}, {"Tur", tur},
                             {"Sira", sira}, {"Grup", "A"}, {"Ad1", blue.name}, {"Sira1", blue.number},
                             {"Tip1", tip(blue)}, {"Bolge1", blue.number.isNull() ? "" : "BÖLGE " + blue.name},
                             {"Klup1", blue.number.isNull() ? "" : "KULÜP " + blue.name}, {"Ad2", red.name},
                             {"Sira2", red.number}, {"Tip2", tip(red)},
                             {"Bolge2", red.number.isNull() ? "" : "BÖLGE " + red.name},
                             {"Klup2", red.number.isNull() ? "" : "KULÜP " + red.name}, {"Galip", ""},
                             {"Salon", ""}});
    }

    void win(int key, int number, const QString& name)
    {
        state->FWinnerNo = QString::number(number);
        state->FWinnerName = name;
        ASSERT_TRUE(Advancement(db, *state).GalipIs(key));
    }

    int count() { return db.scalar("select count(*) from C_KURA").toInt(); }

    DrawUpkeep upkeep{db};
};

TEST_F(DrawUpkeepTest, DeletingADecidedBoutTakesItsWinnerBackOutOfHisNextBout)
{
    // AHMET wins his quarter-final and waits in the semi-final.
    win(1, 11, "AHMET");
    win(2, 14, "DAVUT");
    db.update("C_KURA", {{"Derece1", 1}}, "Kura_Key = 5");

    ASSERT_EQ(upkeep.deleteBout(1), "");

    EXPECT_FALSE(db.first("select * from C_KURA where Kura_Key = 1").has_value());
    // The semi-final has no blue athlete and no one waiting for a deleted
    // bout: a bye, as the draw writes one.
    const Record semi = bout(5);
    EXPECT_EQ(semi.str("Ad1"), "Tur Atlar");
    EXPECT_EQ(semi.str("Bolge1"), "Pass");
    EXPECT_EQ(semi.str("Tip1"), "AD");
    EXPECT_TRUE(semi.isNull("Sira1"));
    EXPECT_TRUE(semi.isNull("Tur_Key1"));
    EXPECT_TRUE(semi.isNull("Derece1"));
    EXPECT_EQ(semi.str("Ad2"), "DAVUT") << "the other side stays";
    EXPECT_EQ(semi.toInt("Tur_Key2"), 2);
    EXPECT_EQ(bout(8).str("Ad1"), "YARI FİNAL 1.MAÇ");
}

// A winner who has fought his next bout since stays, as for a reset: that
// bout's decision would otherwise stand against an empty side (won by him,
// or by his opponent). Nothing is deleted; once that bout is reset, the
// deletion goes.
TEST_F(DrawUpkeepTest, ABoutWhoseWinnerFoughtHisNextBoutIsNotDeleted)
{
    for (int semiWinner : {11, 14}) {
        SCOPED_TRACE(semiWinner);
        win(1, 11, "AHMET");
        win(2, 14, "DAVUT");
        win(5, semiWinner, semiWinner == 11 ? "AHMET" : "DAVUT");
        const Records before = db.select("select * from C_KURA order by Kura_Key");
        EXPECT_EQ(upkeep.deleteBout(1), "YARI FİNAL 1.MAÇ maçı sonuçlanmış: önce o maçı sıfırlayınız ...!");
        const Records after = db.select("select * from C_KURA order by Kura_Key");
        ASSERT_EQ(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].values(), before[i].values()) << "nothing written, row " << i;
        state->FWinnerBoutKey = 5;
        Advancement(db, *state).GalipSil();
    }
    ASSERT_EQ(upkeep.deleteBout(1), "");
    EXPECT_EQ(bout(5).str("Ad1"), "Tur Atlar");
    EXPECT_EQ(bout(5).str("Galip"), "");
}

// "EVEN" decides a next bout as much as a winner does.
TEST_F(DrawUpkeepTest, ABoutWhoseWinnersNextBoutWasDecidedEvenIsNotDeleted)
{
    win(1, 11, "AHMET");
    win(2, 14, "DAVUT");
    db.update("C_KURA", {{"Karar", "EVEN"}}, "Kura_Key = 5");
    EXPECT_EQ(upkeep.deleteBout(1), "YARI FİNAL 1.MAÇ maçı sonuçlanmış: önce o maçı sıfırlayınız ...!");
    EXPECT_EQ(count(), 8);
}

TEST_F(DrawUpkeepTest, DeletingAnUndecidedBoutLeavesNoSideWaitingForIt)
{
    win(1, 11, "AHMET");
    ASSERT_EQ(upkeep.deleteBout(2), "");
    const Record semi = bout(5);
    EXPECT_EQ(semi.str("Ad1"), "AHMET") << "the other quarter-final's winner stays";
    EXPECT_EQ(semi.str("Ad2"), "Tur Atlar");
    EXPECT_EQ(semi.str("Bolge2"), "Pass");
    EXPECT_EQ(db.scalar("select count(*) from C_KURA where Ad1 = :l or Ad2 = :l", {{"l", "ÇEYREK FİNAL 2.MAÇ"}})
                  .toInt(),
              0);
    // Other bouts keep their placeholders.
    EXPECT_EQ(bout(6).str("Ad1"), "ÇEYREK FİNAL 3.MAÇ");
    EXPECT_EQ(bout(8).str("Ad2"), "YARI FİNAL 2.MAÇ");
    EXPECT_EQ(count(), 7);
}

TEST_F(DrawUpkeepTest, APlaceholderOfAnotherCategoryIsNotTouched)
{
    addBout(20, "YARI FİNAL", "1", {"ÇEYREK FİNAL 2.MAÇ", {}}, {"ÇEYREK FİNAL 1.MAÇ", {}}, "BAYAN");
    ASSERT_EQ(upkeep.deleteBout(2), "");
    EXPECT_EQ(bout(20).str("Ad1"), "ÇEYREK FİNAL 2.MAÇ");
}

TEST_F(DrawUpkeepTest, DeletingAMissingBoutChangesNothing)
{
    EXPECT_EQ(upkeep.deleteBout(99), "");
    EXPECT_EQ(count(), 8);
}

// A bout the winners of earlier bouts come on to is not deleted while the
// class's bracket goes on after their round: they could go nowhere. The
// deletion reads it inside its write and names them; nothing is written.
class DeletionStrands;

struct DeletionStrandsCase {
    const char* name;
    std::function<void(DeletionStrands&)> before;
    int deleted;
    QString refusal;
};

void PrintTo(const DeletionStrandsCase& c, std::ostream* os)
{
    *os << c.name;
}

QString strandingText(const QString& bout, const QString& earlier)
{
    return kBranch + "/ " + bout + " Müsabakası Silinemez: " + earlier +
           " Kura Değişecekse Kura Listesini Silip Yeniden Kura Çekiniz ...!";
}

class DeletionStrands : public DrawUpkeepTest, public ::testing::WithParamInterface<DeletionStrandsCase> {
public:
    using DrawUpkeepTest::upkeep;
    using DrawUpkeepTest::win;
};

TEST_P(DeletionStrands, OnlyWhenWinnersOfEarlierBoutsCouldGoNowhere)
{
    const DeletionStrandsCase& c = GetParam();
    if (c.before)
        c.before(*this);
    const Records before = db.select("select * from C_KURA order by Kura_Key");
    EXPECT_EQ(DrawUpkeep::strandRefusal(db, c.deleted), c.refusal);
    EXPECT_EQ(upkeep.deleteBout(c.deleted), c.refusal);
    const Records after = db.select("select * from C_KURA order by Kura_Key");
    if (!c.refusal.isEmpty()) {
        ASSERT_EQ(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].values(), before[i].values()) << "nothing written, row " << i;
    } else {
        EXPECT_EQ(after.size(), before.size() - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeletionStrands,
    ::testing::Values(
        DeletionStrandsCase{"UndecidedSemiFinal", {}, 5,
                   strandingText("YARI FİNAL 1.MAÇ", "ÇEYREK FİNAL 1.MAÇ ve ÇEYREK FİNAL 2.MAÇ Müsabakalarının Galipleri "
                                                   "Bu Müsabakaya Çıkar; Silinirse Bir Sonraki Tura Çıkacakları "
                                                   "Müsabaka Kalmaz.")},
        DeletionStrandsCase{"SemiFinalHoldingBothWinners",
                   [](DeletionStrands& t) {
                       t.win(3, 15, "EMRE");
                       t.win(4, 18, "HAKAN");
                   },
                   6,
                   strandingText("YARI FİNAL 2.MAÇ", "ÇEYREK FİNAL 3.MAÇ ve ÇEYREK FİNAL 4.MAÇ Müsabakalarının Galipleri "
                                                   "Bu Müsabakaya Çıkar; Silinirse Bir Sonraki Tura Çıkacakları "
                                                   "Müsabaka Kalmaz.")},
        // Its first quarter-final deleted (a bye there): the second one's
        // winner alone would go nowhere.
        DeletionStrandsCase{"SemiFinalWaitingForOneQuarterFinal",
                   [](DeletionStrands& t) { ASSERT_EQ(t.upkeep.deleteBout(1), ""); },
                   5,
                   strandingText("YARI FİNAL 1.MAÇ", "ÇEYREK FİNAL 2.MAÇ Müsabakasının Galibi Bu Müsabakaya Çıkar; "
                                                   "Silinirse Bir Sonraki Tura Çıkacağı Müsabaka Kalmaz.")},
        // Both its quarter-finals deleted: nobody comes on to it.
        DeletionStrandsCase{"SemiFinalOfTwoByes",
                   [](DeletionStrands& t) {
                       ASSERT_EQ(t.upkeep.deleteBout(1), "");
                       ASSERT_EQ(t.upkeep.deleteBout(2), "");
                   },
                   5,
                   ""},
        DeletionStrandsCase{"QuarterFinal", {}, 2, ""},
        // The last round ends the bracket: the semi-finals are its last bouts.
        DeletionStrandsCase{"Final", {}, 8, ""},
        // Without the final, the other semi-final still goes on after the
        // quarter-finals.
        DeletionStrandsCase{"SemiFinalAfterTheFinal",
                   [](DeletionStrands& t) { ASSERT_EQ(t.upkeep.deleteBout(8), ""); },
                   5,
                   strandingText("YARI FİNAL 1.MAÇ", "ÇEYREK FİNAL 1.MAÇ ve ÇEYREK FİNAL 2.MAÇ Müsabakalarının Galipleri "
                                                   "Bu Müsabakaya Çıkar; Silinirse Bir Sonraki Tura Çıkacakları "
                                                   "Müsabaka Kalmaz.")}),
    [](const ::testing::TestParamInfo<DeletionStrandsCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    int restricted;
    const char* karar;
    const char* salon;
    const char* galip;
    bool refused;
};

class DeleteRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DeleteRefusal, OnlyARestrictedUserIsStoppedByADecidedBout)
{
    const RefusalCase& c = GetParam();
    const Record bout({"Kura_Key", "Karar", "Salon", "Galip"}, {1, c.karar, QString::fromUtf8(c.salon), c.galip});
    EXPECT_EQ(DrawUpkeep::deleteRefusal(bout, c.restricted),
              c.refused ? QString("Karara bağlanmış müsabakayı silme yetkiniz bulunmamaktadır...!") : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteRefusal,
    ::testing::Values(RefusalCase{"Undecided", 1, "", "", "", false},
                      RefusalCase{"DecisionTaken", 1, "Points", "", "", true},
                      // A winner set by the advancement alone (a bye's opponent, the winner popup).
                      RefusalCase{"WinnerAdvanced", 1, "", "AHMET", "11", true},
                      RefusalCase{"WinnerNumberOnly", 1, "", "", "11", true},
                      RefusalCase{"Administrator", 0, "Points", "AHMET", "11", false}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(DrawUpkeepTest, ACategorysDrawGoesWithEveryBoutAndNothingElse)
{
    addBout(30, "FİNAL", "1", {"AYŞE", 31}, {"FATMA", 32}, "BAYAN");
    QList<int> steps;
    EXPECT_EQ(upkeep.deleteCategoryDraw(kBranch, kMen, [&](int p) { steps << p; }), 8);
    EXPECT_EQ(steps, (QList<int>{12, 25, 37, 50, 62, 75, 87, 100}));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(bout(30).str("Cinsiyet"), "BAYAN") << "the other gender of the branch stays";
    EXPECT_EQ(upkeep.deleteCategoryDraw(kBranch, kMen), 0);
}

// --- The exchange ---------------------------------------------------------------

TEST_F(DrawUpkeepTest, TheExchangeMovesNameRegionClubKindAndNumber)
{
    const QStringList ahmet = DrawUpkeep::athleteOf(bout(1), "1");
    EXPECT_EQ(ahmet, (QStringList{"AHMET", "BÖLGE AHMET", "KULÜP AHMET", "AD", "11"}));
    EXPECT_EQ(upkeep.swap({bout(1), "1"}, {bout(3), "2"}), "");
    EXPECT_EQ(DrawUpkeep::athleteOf(bout(1), "1"), (QStringList{"FIRAT", "BÖLGE FIRAT", "KULÜP FIRAT", "AD", "16"}));
    EXPECT_EQ(DrawUpkeep::athleteOf(bout(3), "2"), ahmet);
    EXPECT_EQ(bout(1).toInt("Sira1"), 16) << "a number stays a number";
}

TEST_F(DrawUpkeepTest, TwoSidesOfOneBoutAreExchanged)
{
    EXPECT_EQ(upkeep.swap({bout(2), "1"}, {bout(2), "2"}), "");
    EXPECT_EQ(bout(2).str("Ad1"), "DAVUT");
    EXPECT_EQ(bout(2).str("Ad2"), "CEM");
}

// Between "Seç" on AHMET (quarter-final 1, blue) and "Değiştir" on FIRAT
// (quarter-final 3, red), another station changes a bout: the refusal
// names the bout and what changed in it.
struct SwapChange {
    const char* name;
    std::function<void(Database&)> meanwhile;
    const char* change;     // after "60 KİLO ERKEK BÜYÜKLER/ "
};

void PrintTo(const SwapChange& c, std::ostream* os)
{
    *os << c.name;
}

class SwapRecheck : public DrawUpkeepTest, public ::testing::WithParamInterface<SwapChange> {};

TEST_P(SwapRecheck, BothBoutsAreReadAgainAtTheExchange)
{
    const Record picked = bout(1);
    const Record listed = bout(3);
    GetParam().meanwhile(db);
    const Records before = db.select("select * from C_KURA order by Kura_Key");
    EXPECT_EQ(upkeep.swap({picked, "1"}, {listed, "2"}),
              kBranch + "/ " + QString::fromUtf8(GetParam().change) +
                  " Sporcular Değiştirilmedi; Lütfen Sporcuyu Yeniden Seçiniz ...!");
    const Records after = db.select("select * from C_KURA order by Kura_Key");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].values(), before[i].values()) << "nothing written, row " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SwapRecheck,
    ::testing::Values(
        SwapChange{"PickedBoutDecided", [](Database& d) { d.update("C_KURA", {{"Salon", "AHMET"}}, "Kura_Key = 1"); },
                   "ÇEYREK FİNAL 1.MAÇ Müsabakası Bu Arada Karara Bağlanmış: Galip AHMET."},
        SwapChange{"OtherBoutDecided",
                   [](Database& d) { d.update("C_KURA", {{"Salon", "EMRE"}, {"Galip", "15"}, {"Karar", "KO"}},
                                              "Kura_Key = 3"); },
                   "ÇEYREK FİNAL 3.MAÇ Müsabakası Bu Arada Karara Bağlanmış: Galip EMRE (KO)."},
        SwapChange{"OtherBoutDecidedEven",
                   [](Database& d) { d.update("C_KURA", {{"Karar", "EVEN"}}, "Kura_Key = 3"); },
                   "ÇEYREK FİNAL 3.MAÇ Müsabakası Bu Arada Karara Bağlanmış: Karar EVEN."},
        SwapChange{"PickedAthleteReplaced",
                   [](Database& d) { d.update("C_KURA", {{"Ad1", "İLHAN"}, {"Sira1", 19}}, "Kura_Key = 1"); },
                   "ÇEYREK FİNAL 1.MAÇ Müsabakasının Mavi Tarafında Seçilen AHMET Artık Yok (Şimdi: İLHAN)."},
        SwapChange{"PickedAthleteReplacedByANamesake",
                   [](Database& d) { d.update("C_KURA", {{"Sira1", 19}}, "Kura_Key = 1"); },
                   "ÇEYREK FİNAL 1.MAÇ Müsabakasının Mavi Tarafında Seçilen AHMET (11) Artık Yok (Şimdi: AHMET "
                   "(19))."},
        SwapChange{"PickedAthletesRegionCorrected",
                   [](Database& d) { d.update("C_KURA", {{"Bolge1", "SİVAS"}}, "Kura_Key = 1"); },
                   "ÇEYREK FİNAL 1.MAÇ Müsabakasının Mavi Tarafındaki AHMET Sporcusunun Bölge veya Kulüp Bilgisi Bu "
                   "Arada Değiştirilmiş."},
        SwapChange{"PickedBoutDeleted", [](Database& d) { d.exec("delete * from C_KURA where Kura_Key = 1"); },
                   "ÇEYREK FİNAL 1.MAÇ Müsabakası Bu Arada Silinmiş."},
        SwapChange{"PickedKeyHoldsAnotherBout",
                   [](Database& d) { d.update("C_KURA", {{"Tur", "ÖN ELEME"}}, "Kura_Key = 1"); },
                   "ÇEYREK FİNAL 1.MAÇ Müsabakası Bu Arada Silinmiş."},
        SwapChange{"BothBoutsChanged",
                   [](Database& d) {
                       d.exec("delete * from C_KURA where Kura_Key = 1");
                       d.update("C_KURA", {{"Karar", "EVEN"}}, "Kura_Key = 3");
                   },
                   "ÇEYREK FİNAL 1.MAÇ Müsabakası Bu Arada Silinmiş. 60 KİLO ERKEK BÜYÜKLER/ ÇEYREK FİNAL 3.MAÇ "
                   "Müsabakası Bu Arada Karara Bağlanmış: Karar EVEN."},
        SwapChange{"OtherSideAdvancedInto",
                   [](Database& d) {
                       d.update("C_KURA", {{"Tip2", QVariant()}, {"Ad2", "ÖN ELEME 1.MAÇ"}, {"Sira2", QVariant()}},
                                "Kura_Key = 3");
                   },
                   "ÇEYREK FİNAL 3.MAÇ Müsabakasının Kırmızı Tarafında Artık Kura İle Yerleştirilmiş Sporcu Yok "
                   "(Şimdi: ÖN ELEME 1.MAÇ)."}),
    [](const ::testing::TestParamInfo<SwapChange>& info) { return std::string(info.param.name); });

TEST_F(DrawUpkeepTest, ASideFilledByTheAdvancementIsNoSeat)
{
    win(1, 11, "AHMET");
    EXPECT_FALSE(DrawUpkeep::swappable(bout(5), "1"));
    EXPECT_FALSE(DrawUpkeep::swappable(bout(1), "2")) << "a decided bout";
    db.update("C_KURA", {{"Karar", "EVEN"}}, "Kura_Key = 3");
    EXPECT_FALSE(DrawUpkeep::swappable(bout(3), "1")) << "a bout decided even";
    EXPECT_TRUE(DrawUpkeep::swappable(bout(2), "2"));
    EXPECT_FALSE(DrawUpkeep::swappable(bout(2), "3"));
}

// --- Attendance -----------------------------------------------------------------

TEST_F(DrawUpkeepTest, AbsentMarksAreSetAndEmptied)
{
    EXPECT_TRUE(upkeep.setAbsent(2, 2, true));
    EXPECT_EQ(bout(2).toInt("Dis2"), 1);
    EXPECT_TRUE(bout(2).isNull("Dis1"));
    EXPECT_TRUE(upkeep.setAbsent(2, 2, false));
    EXPECT_TRUE(bout(2).isNull("Dis2"));
    EXPECT_FALSE(upkeep.setAbsent(99, 1, true));
}

} // namespace
