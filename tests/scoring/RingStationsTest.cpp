// A main computer and a ring computer, each a station of its own (a data root
// with its settings, as two BRIVEX_HOME folders), made with the station tool:
// the ring reaches the main computer's folder as the network drive M:.
//
// - A ring made on the main computer's database ("use-database") decides a
//   bout there: both stations see the decision.
// - A ring scoring on a database of its own copies its decisions into the
//   main database; a ring killed after its decision was stored and before
//   the copy has the bout copied with its next decision, and so has a ring
//   killed after a bout's reset ("Sıfırla") was stored.
// - The main computer corrects a bout the ring decided ("Sıfırla" at the
//   office): the ring's decisions that follow from it wait on its list,
//   its operator is told, and the main database never holds a bout won by
//   an athlete it holds out of the bout before; once the office decides
//   the bout again, the waiting decisions go. The office's results posting
//   credits no athlete a place for a bout the main database holds him out
//   of, while the ring's decision waits and once the two agree again.
//
// The stations and their steps: RingStationsFixture.h.
#include "RingStationsFixture.h"

namespace {

TEST_F(RingStationsTest, ARingMadeOnTheMainDatabaseDecidesABoutBothStationsSee)
{
    const QByteArray mainBefore = fileHash(db.hostPath());
    mapMainAsM();
    const QString made = ringTool({"use-database", kMainOnM});
    EXPECT_EQ(fileHash(db.hostPath()), mainBefore) << "the step changes nothing in the main database";
    EXPECT_TRUE(made.contains("DBQ               : " + kMainOnM)) << made.toStdString();
    EXPECT_TRUE(made.contains("M: sürücüsü       : " + DriveMap::driveFolder('C') + "/CO (ağ)")) << made.toStdString();

    startRingScoring();
    EXPECT_EQ(ring.hostPath(), db.hostPath()) << "the ring works on the main computer's file";
    EXPECT_EQ(live->FProgramFolder, "M:\\QVX_PROG\\");
    ringDecides(1, 0, "KO");
    // The ring sees its decision and the winner in the final.
    EXPECT_EQ(row(ring, 1).str("Galip"), "11");
    EXPECT_EQ(row(ring, 4).str("Ad1"), "AHMET");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty()) << "a ring on the main database makes no copy";
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();

    // The main station sees it on its own connection.
    beMain();
    const Record semi = row(db, 1);
    EXPECT_EQ(semi.str("Galip"), "11");
    EXPECT_EQ(semi.str("Karar"), "KO");
    EXPECT_EQ(semi.str("Salon"), "AHMET");
    const Record final = row(db, 4);
    EXPECT_EQ(final.str("Ad1"), "AHMET");
    EXPECT_EQ(final.toInt("Sira1"), 11);
}

TEST_F(RingStationsTest, ADecisionWhoseCopyWasCutOffIsCopiedAtTheNextCopy)
{
    ASSERT_NO_FATAL_FAILURE(makeRingOnItsOwnDatabase());

    // The ring decides bout 1 and is killed once the decision is stored,
    // before the copy.
    QProcess scorer;
    scorer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    scorer.start(BRIVEX_RING_DECISION_WRITER, {ringHome.path(), "1"});
    ASSERT_TRUE(scorer.waitForFinished(60000));
    const QByteArray said = scorer.readAllStandardOutput();
    ASSERT_EQ(said, "open\ndeciding\n");
    ASSERT_EQ(scorer.exitStatus(), QProcess::CrashExit) << "exit code " << scorer.exitCode();

    startRingScoring();
    EXPECT_EQ(live->FProgramFolder, "C:\\CO\\QVX_PROG\\");
    EXPECT_EQ(row(ring, 1).str("Galip"), "11") << "the ring stored the decision";
    EXPECT_EQ(row(ring, 1).str("Karar"), "KO");
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}))
        << "the decided bout and the final wait for the main database";
    EXPECT_EQ(row(db, 1).str("Galip"), "") << "the copy was cut off";

    // The next decision copies both.
    ringDecides(2, 1, "Points");
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record first = row(db, 1);
    EXPECT_EQ(first.str("Galip"), "11");
    EXPECT_EQ(first.str("Karar"), "KO");
    EXPECT_EQ(row(db, 2).str("Galip"), "14");
    const Record final = row(db, 4);
    EXPECT_EQ(final.str("Ad1"), "AHMET");
    EXPECT_EQ(final.str("Ad2"), "DAVUT");
}

TEST_F(RingStationsTest, AResetWhoseCopyWasCutOffIsCopiedAtTheNextCopy)
{
    ASSERT_NO_FATAL_FAILURE(makeRingOnItsOwnDatabase());

    // The ring decides bout 1, the decision is copied; then "Sıfırla" on it,
    // and the ring is killed once the reset is stored, before its copy.
    QProcess scorer;
    scorer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    scorer.start(BRIVEX_RING_DECISION_WRITER, {ringHome.path(), "1", "reset"});
    ASSERT_TRUE(scorer.waitForFinished(60000));
    ASSERT_EQ(scorer.readAllStandardOutput(), "open\ndeciding\nresetting\n");
    ASSERT_EQ(scorer.exitStatus(), QProcess::CrashExit) << "exit code " << scorer.exitCode();
    EXPECT_EQ(row(db, 1).str("Galip"), "11") << "the decision reached the main database";
    EXPECT_EQ(row(db, 4).str("Ad1"), "AHMET");

    startRingScoring();
    EXPECT_EQ(row(ring, 1).str("Galip"), "") << "the ring stored the reset";
    EXPECT_EQ(row(ring, 1).str("Karar"), "");
    EXPECT_EQ(row(ring, 4).str("Ad1"), "YARI FİNAL 1.MAÇ");
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}))
        << "the reset bout and the final wait for the main database";

    // The next decision takes the reset along.
    ringDecides(2, 1, "Points");
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    beMain();
    const Record first = row(db, 1);
    EXPECT_EQ(first.str("Galip"), "");
    EXPECT_EQ(first.str("Salon"), "");
    EXPECT_EQ(first.str("Karar"), "");
    const Record final = row(db, 4);
    EXPECT_EQ(final.str("Ad1"), "YARI FİNAL 1.MAÇ");
    EXPECT_TRUE(final.isNull("Sira1"));
    EXPECT_EQ(final.str("Ad2"), "DAVUT");
    // Bout for bout, the two databases agree.
    expectSameBouts(ring, db);
}

TEST_F(OfficeCorrectsARing, TheRingsDecisionAfterAnOfficeResetWaitsUntilTheOfficeDecidesAgain)
{
    ASSERT_NO_FATAL_FAILURE(semiFinalsDecidedThenResetAtTheOffice());

    // The ring still has ALİ in the final. Before it opens, its operator is
    // told; the bout is fought all the same.
    startRingScoring();
    EXPECT_EQ(row(ring, 4).str("Ad1"), kAli) << "the copy is one-way";
    ui().clear();
    ringMatch->current = 4;
    answerSettings();
    live->MsabakayEkranaYkle1Click();
    EXPECT_EQ(ui().texts(), QStringList{takenBackText("YARI FİNAL 1.MAÇ", kAli)});
    ASSERT_TRUE(live->boutOpen());
    ui().clear();
    decide(0, "Points");
    Skor->closeUnasked();

    // The final waits on the ring's list, for what its operator was told at
    // the opening (not again); the main database keeps its label.
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_EQ(MainDatabaseCopy::keptBackNote(ring, 4), keptBackText("YARI FİNAL 1.MAÇ", "FİNAL"));
    EXPECT_EQ(row(ring, 4).str("Galip"), "11") << "the ring keeps its decision";
    EXPECT_EQ(row(ring, 4).str("Karar"), "Points");
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
    const Record final = row(db, 4);
    EXPECT_EQ(final.str("Ad1"), "YARI FİNAL 1.MAÇ");
    EXPECT_EQ(final.str("Galip"), "");
    EXPECT_EQ(final.str("Karar"), "");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    // Posted now, the places follow the main database: its final is
    // undecided, so the semi-finals' four are third, and ALİ is not placed
    // by the final the ring gave him.
    EXPECT_EQ(postedAtTheOffice(kFirstPosting), (std::map<int, int>{{11, 3}, {12, 3}, {13, 3}, {14, 3}}));
    startRingScoring();

    // "Bağlantı" or the next activation tries again: still the main
    // computer's change stands in the way.
    MainDatabaseCopy again(ring, live->FProgramFolder, kMainOnM);
    EXPECT_EQ(again.sendWaiting(), MainDatabaseCopy::Result::KeptBack);
    EXPECT_EQ(again.keptBackTexts(), QStringList{keptBackText("YARI FİNAL 1.MAÇ", "FİNAL")});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});

    // The office decides the first semi-final again, for ALİ.
    ASSERT_NO_FATAL_FAILURE(officeDecides(1, 0, "Points"));
    EXPECT_EQ(row(db, 4).str("Ad1"), kAli);
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());

    // The ring's final goes with the next copy, and the bracket agrees.
    startRingScoring();
    ui().clear();
    EXPECT_EQ(MainDatabaseCopy(ring, live->FProgramFolder, kMainOnM).sendWaiting(), MainDatabaseCopy::Result::Copied);
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, 4).str("Galip"), "11");
    EXPECT_EQ(row(db, 4).str("Karar"), "Points");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    // The office's decision of the first semi-final stands in the main
    // database; every other bout is the ring's.
    EXPECT_EQ(row(db, 1).str("Karar"), "Points");
    expectSameBoutsBut(1, false);
    int first = 0;
    for (const Placings::Placing& p : Placings::ranking(db, {QString(), true}))
        if (p.place == 1)
            first = p.backNumber;
    EXPECT_EQ(first, 11);
    // Posted again: the final's two and the semi-finals' losers.
    EXPECT_EQ(postedAtTheOffice(kSecondPosting), (std::map<int, int>{{11, 1}, {13, 2}, {12, 3}, {14, 3}}));
}

// The same day with the ring's operator at his own windows: the match
// screen's bout list, the scoreboard it opens and "Bağlantı".
TEST_F(OfficeCorrectsARing, TheRingsOperatorIsToldAtHisMatchScreenAndBaglantiKeepsTheFinalBack)
{
    ASSERT_NO_FATAL_FAILURE(semiFinalsDecidedThenResetAtTheOffice());

    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    EXPECT_EQ(row(ring, 4).str("Ad1"), kAli) << "the copy is one-way";
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int final = MainWindowSteps::rowOf(KuraList->DBGrid1, 4);
        ASSERT_GE(final, 0);
        ui().clear();
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, final, "Ad1"));
        EXPECT_EQ(ui().texts(), QStringList{takenBackText("YARI FİNAL 1.MAÇ", kAli)});
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "Points"));
        EXPECT_TRUE(ui().texts().isEmpty()) << "told at the opening: " << ui().texts().join(" | ");
        EXPECT_EQ(row(ring, 4).str("Galip"), "11") << "the ring keeps its decision";
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
        EXPECT_EQ(row(db, 4).str("Ad1"), "YARI FİNAL 1.MAÇ");
        EXPECT_EQ(row(db, 4).str("Galip"), "");
        ASSERT_NO_FATAL_FAILURE(expectNoContradiction());

        // "Bağlantı": the main computer's change still stands in the way.
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_EQ(ui().texts(), QStringList{keptBackText("YARI FİNAL 1.MAÇ", "FİNAL")});
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
    });
    EXPECT_EQ(postedAtTheOffice(kFirstPosting), (std::map<int, int>{{11, 3}, {12, 3}, {13, 3}, {14, 3}}));

    // The office decides the first semi-final again, for ALİ; the ring's
    // match screen, opened, sends the final at once, and "Bağlantı" finds
    // nothing left to send.
    ASSERT_NO_FATAL_FAILURE(officeDecides(1, 0, "Points"));
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    ui().clear();
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    });
    EXPECT_EQ(row(db, 4).str("Galip"), "11");
    EXPECT_EQ(row(db, 4).str("Karar"), "Points");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    expectSameBoutsBut(1, false);
    EXPECT_EQ(postedAtTheOffice(kSecondPosting), (std::map<int, int>{{11, 1}, {13, 2}, {12, 3}, {14, 3}}));
}

TEST_F(OfficeCorrectsARing, AfterTheOfficeDecidedForTheOtherAthleteTheRingsResetOfItsBoutGoes)
{
    ASSERT_NO_FATAL_FAILURE(semiFinalsDecidedThenResetAtTheOffice());
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(4, 0, "KO"));
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});

    // The office gives the semi-final to HASAN: he takes the final's side.
    ASSERT_NO_FATAL_FAILURE(officeDecides(1, 1, "Points"));
    ASSERT_EQ(row(db, 4).str("Ad1"), kHasan);

    // The ring's final still contradicts the main database; its operator
    // was told so when it was kept back, and is not told again as his match
    // screen opens. He resets his final from the bout popup, as he was told
    // to see to: the reset goes, and the main database keeps HASAN in the
    // final.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    ui().clear();
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
        ASSERT_EQ(row(db, 4).str("Ad1"), kHasan);
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int final = MainWindowSteps::rowOf(KuraList->DBGrid1, 4);
        ASSERT_GE(final, 0);
        ui().clear();
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, final, "Hakem", "Sıfırla"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
        EXPECT_EQ(row(ring, 4).str("Galip"), "");
    });
    const Record final = row(db, 4);
    EXPECT_EQ(final.str("Galip"), "");
    EXPECT_EQ(final.str("Karar"), "");
    EXPECT_EQ(final.str("Ad1"), kHasan);
    EXPECT_EQ(final.toInt("Sira1"), 12);
    EXPECT_EQ(final.str("Ad2"), kOguzhan);
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    // Posted, the final undecided: the semi-finals' four are third, none
    // placed by the final the ring had decided.
    EXPECT_EQ(postedAtTheOffice(kFirstPosting), (std::map<int, int>{{11, 3}, {12, 3}, {13, 3}, {14, 3}}));
}

TEST_F(OfficeCorrectsARing, ADecisionKeptBackSurvivesAKillAndGoesOnceTheMainDatabaseAllowsIt)
{
    ASSERT_NO_FATAL_FAILURE(semiFinalsDecidedThenResetAtTheOffice());
    live.reset();
    ring.close();

    // The ring computer decides the final; its copy keeps it back, and the
    // process is killed right after.
    QProcess scorer;
    scorer.start(BRIVEX_RING_DECISION_WRITER, {ringHome.path(), "4", "copied"});
    ASSERT_TRUE(scorer.waitForFinished(60000));
    ASSERT_EQ(scorer.readAllStandardOutput(), "open\ndeciding\ncopied\n");
    ASSERT_EQ(scorer.exitStatus(), QProcess::CrashExit) << "exit code " << scorer.exitCode();
    const QString said = QString::fromUtf8(scorer.readAllStandardError());
    EXPECT_TRUE(said.contains("MESSAGE " + takenBackText("YARI FİNAL 1.MAÇ", kAli))) << said.toStdString();
    // Told once, at the opening: the copy that keeps the final back for that
    // cause says nothing more.
    EXPECT_FALSE(said.contains("MESSAGE " + keptBackText("YARI FİNAL 1.MAÇ", "FİNAL"))) << said.toStdString();
    beMain();
    EXPECT_EQ(row(db, 4).str("Galip"), "");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());

    startRingScoring();
    EXPECT_EQ(row(ring, 4).str("Galip"), "11") << "the ring stored the decision";
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"}) << "still waiting after the kill";
    EXPECT_EQ(MainDatabaseCopy(ring, live->FProgramFolder, kMainOnM).sendWaiting(),
              MainDatabaseCopy::Result::KeptBack);

    ASSERT_NO_FATAL_FAILURE(officeDecides(1, 0, "KO"));
    startRingScoring();
    EXPECT_EQ(MainDatabaseCopy(ring, live->FProgramFolder, kMainOnM).sendWaiting(), MainDatabaseCopy::Result::Copied);
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, 4).str("Galip"), "11");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    expectSameBoutsBut(1);
}

} // namespace
