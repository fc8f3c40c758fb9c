#pragma once
// A competition day of the office and a ring on its own database
// (RingStationsFixture.h), with one class of four drawn at the office as its
// operator draws it (KuraDraw with a seeded source): the semi-finals ALİ (11)
// against HASAN (12) and OĞUZHAN (13) against KEMAL (14), the third-place
// row and the final. The ring receives its database after the draw: the
// office's bouts and its bout counter. Both stations know the special code
// that opens the exchange ("Seç", "Değiştir").
#include "RingStationsFixture.h"

#include "app/dialogs/Form5.h"
#include "scoring/KuraDraw.h"
#include "scoring/RandomSource.h"

namespace {
namespace DrawnDay {

constexpr std::uint32_t kDrawSeed = 41;
constexpr std::uint32_t kRedrawSeed = 2;   // the office's match screen draws again

// The drawn class.
constexpr int kSemiFinal1 = 1;
constexpr int kSemiFinal2 = 2;
constexpr int kThirdPlace = 3;
constexpr int kFinal = 4;

inline const QString kSemiFinal1Label = QStringLiteral("YARI FİNAL 1.MAÇ");
inline const QString kSemiFinal2Label = QStringLiteral("YARI FİNAL 2.MAÇ");
inline const QString kFinalLabel = QStringLiteral("FİNAL");

inline const QString kSpecialCode = QStringLiteral("4321");

inline QString athletesOf(const Record& bout)
{
    return bout.str("Ad1") + " / " + bout.str("Ad2");
}

} // namespace DrawnDay

class DrawnDayTest : public OfficeCorrectsARing {
protected:
    void SetUp() override
    {
        using namespace DrawnDay;
        OfficeCorrectsARing::SetUp();
        if (HasFatalFailure())
            return;
        // The day's bouts come from the draw, not from the bouts the two
        // stations were set up with.
        db.exec("delete * from C_KURA");
        db.exec("update C_SAYI set OzelKod = :c", {{"c", kSpecialCode}});
        onTheRingsFile([](Database& own) {
            own.exec("delete * from C_KURA");
            own.exec("update C_SAYI set OzelKod = :c", {{"c", kSpecialCode}});
        });
        m_officeFolder = DriveMap::driveFolder('C') + "/CO";

        SeededRandom random(kDrawSeed);
        KuraDraw draw(db, *state, random);
        draw.today = [] { return kCompetitionDay; };
        ASSERT_TRUE(draw.KuraCek(kBranch, kMen)) << ui().texts().join(" | ");
        ui().clear();
        ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kHasan);
        ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kOguzhan + " / " + kKemal);
        ASSERT_EQ(row(db, kThirdPlace).str("Tur"), "3.'LÜK MAÇI");
        ASSERT_EQ(row(db, kFinal).str("Tur"), kFinalLabel);
        ASSERT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);

        // The ring receives its database: the office's bouts and counters.
        const int counter = Counters::current(db, "sayi2");
        const Records drawn = bouts(db);
        onTheRingsFile([&](Database& own) {
            Transaction tx(own);
            for (const Record& r : drawn)
                own.insert("C_KURA", r.toMap());
            Counters::set(own, "sayi2", counter);
            tx.commit();
        });
    }

    // Work on the ring's database file as its station names it.
    void onTheRingsFile(const std::function<void(Database&)>& work)
    {
        beRing();
        m_ringFile = DriveMap::toHost(RegistryValues::dbq());
        beMain();
        Database own;
        own.open(m_ringFile);
        work(own);
    }

    // The ring's database, open on `ring` (as its live scoring opens it).
    void openRing()
    {
        if (!ring.isOpen())
            ring.open(m_ringFile);
    }

    // Drive M: of the ring: mapped to a folder that is not there (the main
    // computer away), and to the main computer's folder again.
    void mainAway() { mapM(ringHome.path() + "/ana-bilgisayar-yok"); }
    void mainBack() { mapM(m_officeFolder); }
    void mapM(const QString& folder)
    {
        ringTool({"map-drive", "M", folder, "--remote"});
        DriveMap::reload();
    }

    // The next "Uyarı" question answered through its buttons: its text kept,
    // and what the operator had read when it was asked; `meanwhile` runs
    // while it is open.
    void answerForm5(bool yes, const std::function<void()>& meanwhile = {})
    {
        modals().expect("TForm5", [this, yes, meanwhile](QDialog*) {
            questions << Form5->Label1->text();
            readBeforeQuestion = ui().texts();
            if (meanwhile)
                meanwhile();
            ASSERT_TRUE(Reach::press(yes ? Form5->BitBtn1 : Form5->BitBtn2));
        });
    }

    // The bout's popup at a match screen whose bout list shows the class.
    void boutPopup(int key, const QString& item, const QString& weightClass = kBranch)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        const int at = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
        ASSERT_GE(at, 0) << "bout " << key << " is not listed";
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, at, "Hakem", item));
    }

    Records bouts(Database& on) { return on.select("select * from C_KURA order by Kura_Key"); }

    QStringList questions;
    QStringList readBeforeQuestion;
    SeededRandom redraw{DrawnDay::kRedrawSeed};
    QString m_officeFolder;   // what the ring's drive M: stands for
    QString m_ringFile;       // the ring's database file
};

} // namespace
