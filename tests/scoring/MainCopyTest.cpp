// The copy of decided bouts into the main database "M:\QVX_PROG\Fdr.mdb",
// with drive M: mapped to a second folder as a network drive.
#include "LiveFixture.h"

#include "app/BrivexSchema.h"
#include "competition/BracketRules.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kMain = QStringLiteral("M:\\QVX_PROG\\Fdr.mdb");

class MainCopyTest : public LiveTest {
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        ASSERT_TRUE(mainDir.isValid());
        DriveMap::mapDrive('M', mainDir.path(), true);
        addBout(1, {"AHMET", 11}, {"BEKİR", 12}, "YARI FİNAL", "1");
        addBout(2, {"CEM", 13}, {"DAVUT", 14}, "YARI FİNAL", "2");
        addBout(3, {"-", {}}, {"-", {}}, "3.'LÜK MAÇI", "1");
        addBout(4, {"YARI FİNAL 1.MAÇ", {}, "", ""}, {"YARI FİNAL 2.MAÇ", {}, "", ""}, "FİNAL", "1");
    }

    void TearDown() override
    {
        main.close();
        LiveTest::TearDown();
    }

    // The main database with the same draw as the station. With
    // `reversed` its bout table holds the columns in the opposite order.
    void makeMain(bool reversed = false)
    {
        const QString file = DriveMap::toHost(kMain);
        QDir().mkpath(QFileInfo(file).path());
        main.open(file, false);
        if (reversed) {
            const TableDef* table = brivexSchema().table("C_KURA");
            QStringList columns;
            for (const ColumnDef& c : table->columns)
                columns.prepend(Schema::columnSql(c));
            main.exec("create table C_KURA (" + columns.join(", ") + ")");
        } else {
            brivexSchema().create(main);
        }
        for (const Record& r : db.select("select * from C_KURA order by Kura_Key"))
            main.insert("C_KURA", r.toMap());
    }

    Record mainBout(int key)
    {
        const auto r = main.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
        EXPECT_TRUE(r.has_value()) << "no main bout " << key;
        return r.value_or(Record());
    }

    // The main computer decides a semi-final on its own database, as its
    // scoreboard leaves it: the winner, his name and the decision, and the
    // winner in the final's side (semi-final 1 feeds side 1, 2 side 2).
    void decidedAtTheMainComputer(int semi, const QString& name, int number, const QString& decision)
    {
        main.update("C_KURA", {{"Galip", QString::number(number)}, {"Salon", name}, {"Karar", decision}},
                    "Kura_Key = :k", {{"k", semi}});
        const QString n = QString::number(semi);
        main.update("C_KURA", {{"Ad" + n, name}, {"Sira" + n, number}, {"Tur_Key" + n, semi}}, "Kura_Key = 4");
    }

    void decideBout(int key, int side, const QString& decision)
    {
        openBout(key);
        decide(side, decision);
        Skor->close();
    }

    // "Sıfırla" of the bout popup on a bout, answered "Evet".
    void resetBout(int key)
    {
        match->current = key;
        modals().expect("TForm5", [](QDialog*) { click(Form5->BitBtn1); });
        live->SkorboardSfrla1Click();
    }

    QTemporaryDir mainDir;
    Database main;
};

TEST_F(MainCopyTest, TheDecidedBoutAndTheBoutItFeedsArrive)
{
    makeMain();
    openBout(1);
    judgePoint(1, true);
    decide(0, "KO");
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Galip"), "11");
    EXPECT_EQ(semi.str("Salon"), "AHMET");
    EXPECT_EQ(semi.str("Karar"), "KO");
    EXPECT_EQ(semi.toInt("Puan1"), 3);
    EXPECT_EQ(semi.toInt("H1M"), 1);
    EXPECT_EQ(semi.str("R1"), "1;0;0;0;0;0;0;0;0;0;0;0");
    EXPECT_EQ(semi.str("H2"), "VELİ");
    EXPECT_EQ(semi.str("Skor"), "1001");
    const Record final = mainBout(4);
    EXPECT_EQ(final.str("Ad1"), "AHMET");
    EXPECT_EQ(final.toInt("Sira1"), 11);
    EXPECT_EQ(final.toInt("Tur_Key1"), 1);
    EXPECT_EQ(final.str("Ad2"), "YARI FİNAL 2.MAÇ") << "a side without a back number is left alone";
    EXPECT_TRUE(ui().texts().isEmpty());
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
}

TEST_F(MainCopyTest, ColumnsAreCopiedByNameNotByPosition)
{
    makeMain(true);
    openBout(1);
    judgePoint(2, false);
    decide(1, "RSC");
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Galip"), "12");
    EXPECT_EQ(semi.str("Salon"), "BEKİR");
    EXPECT_EQ(semi.str("Karar"), "RSC");
    EXPECT_EQ(semi.toInt("H2K"), 1);
    EXPECT_EQ(semi.toInt("Puan2"), 3);
    EXPECT_EQ(semi.str("Brans"), kBranch);
    EXPECT_EQ(mainBout(4).str("Ad1"), "BEKİR");
}

TEST_F(MainCopyTest, TheFinalIsCopiedAlone)
{
    makeMain();
    decideBout(1, 0, "KO");
    decideBout(2, 1, "Points");
    ui().clear();
    decideBout(4, 1, "Points");
    EXPECT_EQ(state->FChangedBoutKeys, "4");
    const Record final = mainBout(4);
    EXPECT_EQ(final.str("Galip"), "14");
    EXPECT_EQ(final.str("Karar"), "Points");
    EXPECT_EQ(final.str("Ad1"), "AHMET");
    EXPECT_EQ(final.str("Ad2"), "DAVUT");
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    expectSameBouts(db, main);
}

TEST_F(MainCopyTest, DecidedResetDecidedTheOtherWayEndsRightInTheMainDatabase)
{
    makeMain();
    decideBout(1, 0, "KO");
    EXPECT_EQ(mainBout(4).str("Ad1"), "AHMET");
    match->current = 1;
    modals().expect("TForm5", [](QDialog*) { click(Form5->BitBtn1); });
    live->SkorboardSfrla1Click();
    decideBout(1, 1, "Disq");
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Galip"), "12");
    EXPECT_EQ(semi.str("Karar"), "Disq");
    const Record final = mainBout(4);
    EXPECT_EQ(final.str("Ad1"), "BEKİR");
    EXPECT_EQ(final.toInt("Sira1"), 12);
}

TEST_F(MainCopyTest, AnEvenAfterTheJudgesDecisionTakesTheWinnerBackInTheMainDatabase)
{
    makeMain();
    // Blue ahead on two cards: the judges' evaluation decides for him.
    db.update("C_KURA", {{"H1M", 3}, {"H1K", 2}, {"H2M", 4}, {"H2K", 1}, {"H3M", 2}, {"H3K", 3}}, "Kura_Key = 1");
    openBout(1);
    live->SonucDeg();
    ASSERT_EQ(mainBout(1).str("Galip"), "11");
    ASSERT_EQ(mainBout(4).str("Ad1"), "AHMET");
    // Another ring decided the other semi-final on the main database.
    main.update("C_KURA", {{"Ad2", "DAVUT"}, {"Sira2", 14}, {"Tur_Key2", 2}}, "Kura_Key = 4");

    decide(2, "Even");
    EXPECT_EQ(state->FChangedBoutKeys, "1,4");
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Karar"), "EVEN");
    EXPECT_EQ(semi.str("Galip"), "");
    EXPECT_EQ(semi.str("Salon"), "");
    EXPECT_EQ(semi.toInt("Puan1"), 2) << "the totals stay";
    const Record final = mainBout(4);
    EXPECT_EQ(final.str("Ad1"), "YARI FİNAL 1.MAÇ");
    EXPECT_TRUE(final.isNull("Sira1"));
    EXPECT_TRUE(final.isNull("Tur_Key1"));
    EXPECT_EQ(final.str("Ad2"), "DAVUT") << "the other ring's winner stays";
    EXPECT_EQ(final.toInt("Sira2"), 14);
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
}

TEST_F(MainCopyTest, AResetOnTheRingTakesTheWinnerBackInTheMainDatabaseAndBothAgreeBoutForBout)
{
    makeMain();
    decideBout(1, 0, "KO");
    ASSERT_EQ(mainBout(1).str("Galip"), "11");
    ASSERT_EQ(mainBout(4).str("Ad1"), "AHMET");

    resetBout(1);
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty()) << "copied at once";
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Galip"), "");
    EXPECT_EQ(semi.str("Salon"), "");
    EXPECT_EQ(semi.str("Karar"), "");
    EXPECT_EQ(semi.toInt("Puan1"), 0) << "the bout as the reset left it";
    const Record final = mainBout(4);
    EXPECT_EQ(final.str("Ad1"), "YARI FİNAL 1.MAÇ");
    EXPECT_TRUE(final.isNull("Sira1"));
    EXPECT_TRUE(final.isNull("Tur_Key1"));
    expectSameBouts(db, main);

    // Scored again and decided even, then the other semi-final decided.
    decideBout(1, 2, "Even");
    EXPECT_EQ(mainBout(1).str("Karar"), "EVEN") << "an even decision reaches the main database too";
    EXPECT_EQ(mainBout(1).str("Galip"), "");
    decideBout(2, 1, "Points");
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    EXPECT_EQ(mainBout(4).str("Ad1"), "YARI FİNAL 1.MAÇ");
    EXPECT_EQ(mainBout(4).str("Ad2"), "DAVUT");
    expectSameBouts(db, main);
}

TEST_F(MainCopyTest, AResetKeepsTheSideAnotherRingFilled)
{
    makeMain();
    decideBout(1, 1, "RSC");
    ASSERT_EQ(mainBout(4).str("Ad1"), "BEKİR");
    // Another ring decided the other semi-final on the main database.
    main.update("C_KURA", {{"Ad2", "DAVUT"}, {"Sira2", 14}, {"Tur_Key2", 2}}, "Kura_Key = 4");

    resetBout(1);
    const Record final = mainBout(4);
    EXPECT_EQ(final.str("Ad1"), "YARI FİNAL 1.MAÇ");
    EXPECT_TRUE(final.isNull("Sira1"));
    EXPECT_EQ(final.str("Ad2"), "DAVUT") << "the other ring's winner stays";
    EXPECT_EQ(final.toInt("Sira2"), 14);
    EXPECT_EQ(final.toInt("Tur_Key2"), 2);
    EXPECT_EQ(mainBout(1).str("Galip"), "");
}

TEST_F(MainCopyTest, AResetOfAnUndecidedBoutCopiesNothing)
{
    makeMain();
    openBout(1);
    judgePoint(1, true);
    Skor->closeUnasked();
    main.close();
    const QString file = DriveMap::toHost(kMain);
    ASSERT_TRUE(QFile::rename(file, file + ".away"));
    resetBout(1);
    EXPECT_TRUE(ui().texts().isEmpty()) << "nothing of the main database is needed";
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    EXPECT_EQ(bout(1).toInt("H1M"), 0) << "the scores were reset";
}

TEST_F(MainCopyTest, AResetWhileTheMainDatabaseIsAwayGoesWithTheNextCopy)
{
    makeMain();
    decideBout(1, 0, "KO");
    ASSERT_EQ(mainBout(4).str("Ad1"), "AHMET");
    main.close();
    const QString file = DriveMap::toHost(kMain);
    ASSERT_TRUE(QFile::rename(file, file + ".away"));

    resetBout(1);
    EXPECT_EQ(ui().texts(), QStringList{MainDatabaseCopy::unreachableMessage()});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), (QStringList{"1", "4"}));
    EXPECT_EQ(bout(1).str("Galip"), "") << "the ring withdrew the winner";

    ASSERT_TRUE(QFile::rename(file + ".away", file));
    main.open(file);
    ui().clear();
    EXPECT_EQ(MainDatabaseCopy(db, "C:\\CO\\QVX_PROG\\", kMain).sendWaiting(), MainDatabaseCopy::Result::Copied);
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    EXPECT_EQ(mainBout(1).str("Galip"), "");
    EXPECT_EQ(mainBout(1).str("Karar"), "");
    EXPECT_EQ(mainBout(4).str("Ad1"), "YARI FİNAL 1.MAÇ");
    expectSameBouts(db, main);
}

TEST_F(MainCopyTest, AnUnreachableMainDatabaseKeepsTheBoutsUntilTheNextCopy)
{
    makeMain();
    main.close();
    const QString file = DriveMap::toHost(kMain);
    ASSERT_TRUE(QFile::rename(file, file + ".away"));

    decideBout(1, 0, "KO");
    EXPECT_EQ(ui().texts(), QStringList{MainDatabaseCopy::unreachableMessage()});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), (QStringList{"1", "4"}));
    EXPECT_EQ(bout(1).str("Karar"), "KO") << "the station keeps the decision";

    ASSERT_TRUE(QFile::rename(file + ".away", file));
    main.open(file);
    ui().clear();
    decideBout(2, 1, "Points");
    EXPECT_TRUE(ui().texts().isEmpty());
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    EXPECT_EQ(mainBout(1).str("Galip"), "11");
    EXPECT_EQ(mainBout(2).str("Galip"), "14");
    const Record final = mainBout(4);
    EXPECT_EQ(final.str("Ad1"), "AHMET");
    EXPECT_EQ(final.str("Ad2"), "DAVUT");
}

TEST_F(MainCopyTest, AMainDatabaseThatCannotBeReadKeepsTheBoutsPending)
{
    writeFile(DriveMap::toHost(kMain), QByteArray(4096, 'x'));
    decideBout(1, 0, "KO");
    // The file is there: the operator is told what it is, not sent to look
    // for drive M:.
    EXPECT_EQ(ui().texts(),
              QStringList{"Ana Sistemdeki Dosya Bir Veritabanı Değil (Boş ya da Başka Türde Bir Dosya). Müsabaka "
                          "Sonucu Bekletiliyor, Ana Sisteme Aktarılabildiğinde Aktarılacaktır ...!"});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), (QStringList{"1", "4"}));
}

TEST_F(MainCopyTest, ABoutMissingInTheMainDatabaseWaitsAndItsOperatorIsToldWhatToDo)
{
    makeMain();
    main.exec("delete * from C_KURA where Kura_Key = 4");
    decideBout(1, 0, "KO");
    EXPECT_EQ(ui().texts(),
              QStringList{"Ana Sistemde " + kBranch +
                          "/ FİNAL Müsabakası Bulunamadı. Bu Ringdeki Sonuç Ana Sistem Veritabanına Aktarılmadı, "
                          "Bekletiliyor. Lütfen Ana Bilgisayarla Görüşünüz; Sonuç Ana Sistemde İşlendiyse "
                          "Müsabakayı Bu Ringde Silebilirsiniz ...!"});
    EXPECT_EQ(mainBout(1).str("Galip"), "11");
    // The semi-final went; the final waits, not dropped unsaid.
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), QStringList{"4"});
}

TEST_F(MainCopyTest, AStationWithoutAMainDatabaseCopiesNothingAndSaysNothing)
{
    DriveMap::unmapDrive('M');
    decideBout(1, 0, "KO");
    EXPECT_TRUE(ui().texts().isEmpty());
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
}

TEST_F(MainCopyTest, AStationWorkingOnTheMainDatabaseMakesNoCopy)
{
    makeMain();
    RegistryValues::setDbq(kMain);
    live->activate();
    EXPECT_EQ(live->FProgramFolder, "M:\\QVX_PROG\\");
    decideBout(1, 0, "KO");
    EXPECT_EQ(mainBout(1).str("Galip"), "");
    EXPECT_TRUE(ui().texts().isEmpty());
}

TEST_F(MainCopyTest, ABusyMainDatabaseIsTriedAFewTimesThenTheBoutsWaitToldAndGoWithTheNextCopy)
{
    makeMain();
    // The ring's decision of the first semi-final and its winner in the final.
    db.update("C_KURA", {{"Galip", "11"}, {"Salon", "AHMET"}, {"Karar", "KO"}}, "Kura_Key = 1");
    db.update("C_KURA", {{"Ad1", "AHMET"}, {"Sira1", 11}, {"Tur_Key1", 1}}, "Kura_Key = 4");
    // Another ring writes into the main database through every try.
    main.begin();
    main.exec("update C_KURA set Skor = 'x' where Kura_Key = 2");
    MainDatabaseCopy copy(db, "C:\\CO\\QVX_PROG\\", kMain);
    copy.setBusyWait(20);
    EXPECT_EQ(copy.copy("1,4"), MainDatabaseCopy::Result::Busy);
    EXPECT_EQ(ui().texts(), QStringList{"Ana Sistem Veritabanı Şu Anda Başka Bir Bilgisayarın Kullanımında. Müsabaka "
                                        "Sonucu Bekletiliyor, Ana Sisteme Aktarılabildiğinde Aktarılacaktır ...!"})
        << "busy is not unreachable";
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), (QStringList{"1", "4"}));
    main.commit();
    ui().clear();
    EXPECT_EQ(copy.copy(""), MainDatabaseCopy::Result::Copied);
    EXPECT_TRUE(ui().texts().isEmpty());
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    EXPECT_EQ(mainBout(1).str("Galip"), "11");
    EXPECT_EQ(mainBout(4).str("Ad1"), "AHMET");
    EXPECT_EQ(mainBout(2).str("Skor"), "x");
}

TEST_F(MainCopyTest, AWaitingListLeftInTheSettingsByAnEarlierVersionGoesWithTheNextCopy)
{
    makeMain();
    db.update("C_KURA", {{"Galip", "11"}, {"Salon", "AHMET"}, {"Karar", "KO"}}, "Kura_Key = 1");
    db.update("C_KURA", {{"Ad1", "AHMET"}, {"Sira1", 11}}, "Kura_Key = 4");
    {
        Registry reg(Registry::HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.openKey("\\Software\\Brivex\\Scoring", true));
        ASSERT_TRUE(reg.writeString("PendingMainCopy", "1,4"));
    }
    EXPECT_EQ(MainDatabaseCopy(db, "C:\\CO\\QVX_PROG\\", kMain).copy(""), MainDatabaseCopy::Result::Copied);
    EXPECT_EQ(mainBout(1).str("Galip"), "11");
    EXPECT_EQ(mainBout(4).str("Ad1"), "AHMET");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    Registry reg(Registry::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.openKeyReadOnly("\\Software\\Brivex\\Scoring"));
    EXPECT_FALSE(reg.valueExists("PendingMainCopy")) << "the settings no longer hold a list";
}

// --- What the main computer changed --------------------------------------------

// The ring's operator reads it when the copy keeps his change of a bout back.
QString changedAtTheMainComputer(const QString& label, const QString& mainHolds)
{
    return "Ana Bilgisayarda " + kBranch + "/ " + label + " Müsabakası Değiştirilmiş (Ana Sistemde: " + mainHolds +
           "). Bu Ringdeki Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. Lütfen Ana Bilgisayarla "
           "Görüşünüz; Ana Sistemdeki Sonuç Geçerliyse Müsabaka Listesinde " +
           label + " Müsabakasına Sağ Tıklayıp \"Ana Sistemdeki Sonucu Al\" Seçiniz ...!";
}

// The ring decided a semi-final and the copy took it; the main computer
// then gave the bout to the other athlete. The ring's operator, not knowing,
// decides it again for his athlete, by the decision the main computer gave:
// the main database holds that decision already, beside its own winner. The
// ring's decision waits all the same, and he is told.
TEST_F(MainCopyTest, ADecisionGoesWholeOrWaitsWhereTheMainComputerGaveTheBoutToTheOther)
{
    makeMain();
    decideBout(1, 0, "KO");
    ASSERT_EQ(mainBout(1).str("Galip"), "11");
    decidedAtTheMainComputer(1, "BEKİR", 12, "Disq");

    ui().clear();
    decideBout(1, 0, "Disq");
    EXPECT_EQ(bout(1).str("Galip"), "11");
    EXPECT_EQ(bout(1).str("Karar"), "Disq");
    EXPECT_EQ(ui().texts(), QStringList{changedAtTheMainComputer("YARI FİNAL 1.MAÇ", "Galip BEKİR (Disq)")});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), QStringList{"1"});
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Galip"), "12");
    EXPECT_EQ(semi.str("Salon"), "BEKİR");
    EXPECT_EQ(semi.str("Karar"), "Disq");
    EXPECT_EQ(mainBout(4).str("Ad1"), "BEKİR");
}

// The ring decided a semi-final even and the copy took it; the main computer
// then gave it to BEKİR. The ring's operator opens the bout again and
// decides it even once more: his decision is the one the ring copied
// before, but it is a decision made now, and the main computer's winner
// stands against it. It waits, and he is told.
TEST_F(MainCopyTest, ADecisionMadeAgainAsTheRingCopiedItBeforeWaitsWhereTheMainComputerChangedTheBout)
{
    makeMain();
    decideBout(1, 2, "Even");
    ASSERT_EQ(mainBout(1).str("Karar"), "EVEN");
    ASSERT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    decidedAtTheMainComputer(1, "BEKİR", 12, "Points");

    ui().clear();
    decideBout(1, 2, "Even");
    EXPECT_EQ(ui().texts(), QStringList{changedAtTheMainComputer("YARI FİNAL 1.MAÇ", "Galip BEKİR (Points)")});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), QStringList{"1"}) << "the ring's decision is not lost";
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Galip"), "12") << "the main computer's winner stays";
    EXPECT_EQ(semi.str("Karar"), "Points");

    // Reset on the ring: the even decision the main database once held
    // goes out of the ring, not the main computer's winner; the bout still
    // waits, and nothing new is said.
    ui().clear();
    resetBout(1);
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), QStringList{"1"});
    EXPECT_EQ(mainBout(1).str("Galip"), "12");
}

// The main computer decided a semi-final; the ring, not knowing, decided it
// for the other athlete (kept back), then reset it: the reset withdrew only
// the ring's own decision, and nothing waits. The main database's winner was
// there at that copy and the ring never held it. The ring then decides the
// bout even: the main database keeps its winner and its decision (it never
// holds a winner beside an even decision), the even decision waits, and the
// operator is told.
TEST_F(MainCopyTest, AWinnerTheMainDatabaseHeldAtTheLastCopyStaysWhenTheRingDecidesEven)
{
    makeMain();
    decidedAtTheMainComputer(1, "BEKİR", 12, "Points");
    decideBout(1, 0, "KO");
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(db), (QStringList{"1", "4"}));
    resetBout(1);
    ASSERT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty()) << "the reset withdrew the ring's own decision";
    ASSERT_EQ(mainBout(1).str("Galip"), "12");

    ui().clear();
    decideBout(1, 2, "Even");
    EXPECT_EQ(bout(1).str("Karar"), "EVEN");
    EXPECT_EQ(bout(1).str("Galip"), "");
    EXPECT_EQ(ui().texts(), QStringList{changedAtTheMainComputer("YARI FİNAL 1.MAÇ", "Galip BEKİR (Points)")});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), QStringList{"1"});
    const Record semi = mainBout(1);
    EXPECT_EQ(semi.str("Galip"), "12");
    EXPECT_EQ(semi.str("Karar"), "Points");
}

// "Ana Sistemdeki Sonucu Al" on a semi-final the main computer gave to the
// other athlete: the final comes along with the main database's sides, one
// of which is the winner of the other semi-final, which the main computer
// decided and the ring did not. That semi-final comes along too, so the
// ring's bracket stays whole.
TEST_F(MainCopyTest, TakingTheMainDatabasesResultBringsAlongTheBoutsItsSidesComeFrom)
{
    makeMain();
    decideBout(1, 0, "KO");
    ASSERT_EQ(mainBout(4).str("Ad1"), "AHMET");
    decidedAtTheMainComputer(1, "BEKİR", 12, "Disq");
    decidedAtTheMainComputer(2, "DAVUT", 14, "KO");

    MainDatabaseCopy link(db, "C:\\CO\\QVX_PROG\\", kMain);
    const MainDatabaseCopy::Alignment a = link.alignment(1);
    EXPECT_EQ(a.bouts, (QList<int>{1, 4, 2}));
    EXPECT_EQ(a.changed,
              (QStringList{kBranch + "/ YARI FİNAL 1.MAÇ", kBranch + "/ FİNAL", kBranch + "/ YARI FİNAL 2.MAÇ"}));
    EXPECT_TRUE(a.dropped.isEmpty());
    EXPECT_EQ(link.align(1, a), "");
    EXPECT_TRUE(BracketRules::faults(BracketRules::classBouts(db, kBranch, kMen)).isEmpty());
    EXPECT_EQ(bout(2).str("Galip"), "14");
    EXPECT_EQ(bout(4).str("Ad2"), "DAVUT");
    expectSameBouts(db, main);
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
}

// A bout reset while the main database was away, scored again and
// copied whole with those scores when the main database came back, then
// reset again: the main database gets the second reset as well, at once or
// (param true: the main database away again) with the next copy.
class SecondReset : public MainCopyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondReset, OfABoutWhoseScoresReachedTheMainDatabaseGoesThereToo)
{
    const bool awayAgain = GetParam();
    makeMain();
    decideBout(1, 0, "KO");
    main.close();
    const QString file = DriveMap::toHost(kMain);
    ASSERT_TRUE(QFile::rename(file, file + ".away"));
    resetBout(1);
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(db), (QStringList{"1", "4"}));
    openBout(1);
    for (int judge = 1; judge <= 3; ++judge)
        judgePoint(judge, true);
    Skor->closeUnasked();
    const int scored = bout(1).toInt("Puan1");
    ASSERT_GT(scored, 0);
    ASSERT_TRUE(QFile::rename(file + ".away", file));
    main.open(file);
    ASSERT_EQ(MainDatabaseCopy(db, "C:\\CO\\QVX_PROG\\", kMain).sendWaiting(), MainDatabaseCopy::Result::Copied);
    ASSERT_EQ(mainBout(1).toInt("Puan1"), scored) << "the copy carried the bout as the ring held it";
    ASSERT_EQ(mainBout(1).toInt("H3M"), 1);
    ASSERT_EQ(mainBout(1).str("Karar"), "");

    if (awayAgain) {
        main.close();
        ASSERT_TRUE(QFile::rename(file, file + ".away"));
    }
    ui().clear();
    resetBout(1);
    EXPECT_EQ(bout(1).toInt("Puan1"), 0);
    if (awayAgain) {
        EXPECT_EQ(ui().texts(), QStringList{MainDatabaseCopy::unreachableMessage()});
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), QStringList{"1"});
        ASSERT_TRUE(QFile::rename(file + ".away", file));
        main.open(file);
        ui().clear();
        EXPECT_EQ(MainDatabaseCopy(db, "C:\\CO\\QVX_PROG\\", kMain).sendWaiting(), MainDatabaseCopy::Result::Copied);
    }
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
    EXPECT_EQ(mainBout(1).toInt("Puan1"), 0);
    EXPECT_EQ(mainBout(1).toInt("H1M"), 0);
    expectSameBouts(db, main);
}

INSTANTIATE_TEST_SUITE_P(MainCopyTest, SecondReset, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "MainDatabaseAwayAgain" : "MainDatabaseThere";
                         });

} // namespace
