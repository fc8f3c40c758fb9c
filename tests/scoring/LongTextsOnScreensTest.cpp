// The screens an office clerk reads with the longest names a federation
// registers (forty letters), a club's long name, seven-digit register
// numbers, licence numbers with their year and dates with theirs: every grid
// of the table below shows each of its values whole (its column as wide as
// the grid's own delegate says the text needs), and every field the program
// fills shows the start of its text; every label of the weigh-in shows its
// text whole, and the record sheet's title dialog its check boxes' captions.
// Reached from the main window as the clerk reaches them, at 1024 x 768.
//
// Pictures for a person to look at: BRIVEX_LONGTEXTS_<SCREEN>_SCREENSHOT=file.png
// (PERSONS, CLUBS, ACTIVITIES, EXAM, WEIGHIN, MATCH, BOUT, TITLE, TITLE_AGAIN,
// ACTIVITY_TYPE, CAREER, WEIGHIN_CLASS, MATCH_CLASS, PICKS, RING_CLASS,
// WEIGHIN_LABELS, RECORD_TITLE, RECORD_TITLE_AGAIN).
#include "ReachFixture.h"

#include "app/MusteriGiris1.h"
#include "app/dialogs/Agirlik.h"
#include "app/dialogs/Form5.h"
#include "app/kit/DbConventions.h"
#include "app/kit/WholeTexts.h"
#include "app/setup/KlupGiris1.h"
#include "competition/KurSec.h"
#include "competition/KuraKayit.h"
#include "competition/MusteriGiris3.h"
#include "competition/TurnuvaGir.h"
#include "exchange/BilgiAktar.h"
#include "registry/MusteriGiris2.h"
#include "reports/Baslik1S.h"
#include "reports/Baslik2.h"
#include "reports/PrintMenu1S.h"
#include "scoring/RingDag.h"
#include "support/LabelInk.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>

namespace LongTextsOnScreens {

const QString kClass = QStringLiteral("60 KİLO ERKEK BÜYÜKLER");
const QString kClub = QStringLiteral("ŞIRNAK GÜÇLÜ İĞDIR ÇÖMLEKÇİLER GENÇLİK V");
const QString kOtherClub = QStringLiteral("KAHRAMANMARAŞ ELBİSTAN GENÇLERBİRLİĞİ SK");
const QString kRegion = QStringLiteral("KAHRAMANMARAŞ");
const QString kActivity = QStringLiteral("2026 TÜRKİYE KİCK BOKS ŞAMPİYONASI BÜYÜKLER KİŞİSEL");

// Eight athletes: forty-letter names, seven-digit register numbers.
const QStringList kNames = {
    QStringLiteral("ABDURRAHMAN ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU"), QStringLiteral("MUHAMMEDMUSTAFA ÇAĞATAY ŞEVKİ DÜĞÜNCÜ"),
    QStringLiteral("ÇAĞATAY ŞEVKİ KARAMUSTAFAPAŞAOĞULLARI"),  QStringLiteral("GÜLBAHAR İPEK ÇELİKKOLLUOĞLU YILDIRIM"),
    QStringLiteral("HÜSEYİN ÖZGÜR KÜÇÜKÇAKIROĞLU ŞAHİNBAŞ"),   QStringLiteral("İSMAİL HAKKI DÖRTDİVANLIOĞLU KARAGÖZ"),
    QStringLiteral("OĞUZHAN TÜRKER ŞEKERCİOĞLU ÇAKIRBEYLİ"),   QStringLiteral("ÜMMÜGÜLSÜM NURGÜL ÇİFTÇİBAŞIOĞLU ERK")};
const QString kFather = QStringLiteral("MUSTAFA KEMALETTİN ABDULLAH");

QString registerNumber(int i)
{
    return QString("%1").arg(1234 + 1111 * i, 7, 10, QChar('0'));
}

class OfficeLongTexts : public ReachTest {
protected:
    OfficeLongTexts() : ReachTest(StationKind::Office) {}

    // " SİCİL ": the club's persons searched, the first athlete's record
    // editor opened by a double click; `work` runs in it.
    void inTheFirstPersonsEditor(const std::function<void(TMusteriGiris2*, QDialog*)>& work)
    {
        modals().expect("TMusteriGiris1", [&](QDialog*) {
            TMusteriGiris1* s = MusteriGiris1;
            ASSERT_TRUE(Reach::choose(s->DBLookupComboBox4, kClub));
            ASSERT_TRUE(Reach::press(s->BitBtn1));
            int person = -1;
            for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
                if (s->DBGrid1->record(r).str("Ad_Soyad") == kNames[0])
                    person = r;
            ASSERT_GE(person, 0);
            modals().expect("TMusteriGiris2", [&](QDialog* editor) { work(MusteriGiris2, editor); });
            ASSERT_TRUE(Reach::doubleClickCell(s->DBGrid1, person, "Ad_Soyad"));
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " SİCİL ", "  Sporcu Kaydı ve SİCİL İşlemleri "));
    }

    void SetUp() override
    {
        ReachTest::SetUp();
        Transaction tx(db);
        db.insert("C_BRANS", {{"Durum_Key", Counters::next(db, "Sayi")}, {"Durum", kClass}, {"Kilo", 60.0},
                              {"AltKilo", 57.01}, {"UstKilo", 60.0}, {"E_B", "E"}, {"Web", "1"}});
        for (const QString& club : {kClub, kOtherClub})
            db.insert("C_UYELIKSURESI", {{"Durum_Key", Counters::next(db, "sayik")},
                                         {"Durum", club},
                                         {"E1", kRegion},
                                         {"Ad_Soyad", kNames[2]},
                                         {"E3", "0532 111 22 33"},
                                         {"Telefonlar", "0312 444 55 66"},
                                         {"Fax", "0312 444 55 67"},
                                         {"E4", "0344 212 34 56"}});
        for (int i = 0; i < kNames.size(); ++i)
            db.insert("C_MUSTERI", {{"Musteri_Key", 101 + i},
                                    {"Ad_Soyad", kNames[i]},
                                    {"Adi", kNames[i].section(' ', 0, -2)},
                                    {"Soyadi", kNames[i].section(' ', -1)},
                                    {"Vergi_Numarasi", registerNumber(i)},
                                    {"Tip", 1},
                                    {"E50", "SPORCU"},
                                    {"E15", "ERKEK"},
                                    {"E53", kClass},
                                    {"Kullanici", 1},
                                    {"E38", 59.0},
                                    {"E23", kFather},
                                    {"Telefonlar", "0532 111 22 33 / 0344 212 34 56"},
                                    {"Vergi_Dairesi", kRegion},
                                    {"E16", i % 2 ? kOtherClub : kClub},
                                    {"E26", QString("2026/%1").arg(12 + i, 5, 10, QChar('0'))},
                                    {"M3", "12.12.2006"}});
        db.insert("C_TURNUVA", {{"Turnuva_Key", Counters::next(db, "Sayi")}, {"Adi", kActivity},
                                {"Yer", "KAHRAMANMARAŞ ELBİSTAN"}, {"Tarih1", QDate(2026, 12, 12)},
                                {"Tarih2", QDate(2026, 12, 14)}});
        tx.commit();
        ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    }

    // The cells of the grid's shown columns whose text the cell cannot show
    // whole, each with what it needs and has.
    static QStringList cutCells(TDBGrid* grid)
    {
        QStringList cut;
        for (int column = 0; column < grid->columns().size(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            for (int row = 0; row < grid->rowCount(); ++row) {
                const QModelIndex cell = grid->model()->index(row, column);
                const int needed = grid->sizeHintForIndex(cell).width();
                const int shown = grid->visualRect(cell).width();
                if (shown < needed)
                    cut << QString("%1 \"%2\" needs %3, has %4")
                               .arg(grid->column(column).shownTitle(), grid->cellText(row, column))
                               .arg(needed)
                               .arg(shown);
            }
        }
        return cut;
    }

    // One row of the table: the grid shows the listed fields, each holding
    // a long value somewhere, and no cell of the grid is cut.
    static void expectWhole(const QString& where, TDBGrid* grid, const QStringList& fields, int longest = 10)
    {
        ASSERT_GT(grid->rowCount(), 0) << where.toStdString();
        for (const QString& field : fields) {
            const int column = grid->columnOf(field);
            ASSERT_GE(column, 0) << where.toStdString() << " " << field.toStdString();
            EXPECT_FALSE(grid->isColumnHidden(column)) << where.toStdString() << " " << field.toStdString();
            int widest = 0;
            for (int row = 0; row < grid->rowCount(); ++row)
                widest = std::max(widest, int(grid->cellText(row, column).size()));
            EXPECT_GE(widest, longest) << where.toStdString() << " " << field.toStdString() << ": a long value";
        }
        EXPECT_EQ(cutCells(grid), QStringList()) << where.toStdString();
    }

    // Whether a field shows the start of its text: the cursor at the start,
    // drawn at the field's left edge (a text longer than the field shows
    // its first letters; where the program's fill left the cursor at the
    // end, it showed its last ones).
    static ::testing::AssertionResult showsStart(QLineEdit* field)
    {
        field->grab();   // painting settles where the text is scrolled to
        const int cursorAt = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        if (field->text().isEmpty() || field->cursorPosition() != 0 || cursorAt > 8)
            return ::testing::AssertionFailure()
                   << field->objectName().toStdString() << " \"" << field->text().toStdString()
                   << "\" shows its end (cursor at " << field->cursorPosition() << ", drawn at x " << cursorAt
                   << ", field " << field->width() << " pixels wide)";
        return ::testing::AssertionSuccess();
    }

    // Whether a field's whole text is selected with the field showing its
    // start: the cursor, which the field keeps in view, at the start and the
    // selection running to the end; a key typed replaces the whole text.
    static ::testing::AssertionResult selectedFromItsStart(QLineEdit* field)
    {
        if (field->selectedText() != field->text() || field->text().isEmpty())
            return ::testing::AssertionFailure() << field->objectName().toStdString() << " has \""
                                                 << field->selectedText().toStdString() << "\" of \""
                                                 << field->text().toStdString() << "\" selected";
        return showsStart(field);
    }

    // Whether a field shows its whole text: with the cursor at the end, the
    // text's start still stands where it stands with the cursor at the start
    // (the field did not scroll).
    static ::testing::AssertionResult showsWhole(QLineEdit* field)
    {
        const int cursor = field->cursorPosition();
        field->setCursorPosition(0);
        field->grab();
        const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        field->setCursorPosition(field->text().size());
        field->grab();
        const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        field->setCursorPosition(cursor);
        const int needed = field->fontMetrics().horizontalAdvance(field->text());
        if (end - start < needed - 1)
            return ::testing::AssertionFailure() << field->objectName().toStdString() << " \""
                                                 << field->text().toStdString() << "\" needs " << needed
                                                 << " pixels and shows " << end - start << " ("
                                                 << field->width() << " pixels wide)";
        return ::testing::AssertionSuccess();
    }

    // Whether a field shows the start of its text as it is painted, cut at
    // a whole letter: the cursor at the start (showsStart), and the ink of
    // the painted field, measured against the font's widths from where the
    // field draws its first letter, ends within what the field says it
    // shows (the text whole, or its start up to a whole letter, then "…"
    // where it paints no cursor) and reaches that end: no letter cut
    // through at the field's edge, no end of the text shown for its start.
    static ::testing::AssertionResult showsStartPainted(QLineEdit* field)
    {
        if (const auto start = showsStart(field); !start)
            return start;
        const QImage image = field->grab().toImage();
        const QString text = field->text();
        const QString shown = WholeTexts::shownText(field);
        const QString ellipsis(QChar(0x2026));
        const QString letters = shown.endsWith(ellipsis) ? shown.chopped(1) : shown;
        auto fail = [&] {
            return ::testing::AssertionFailure() << field->objectName().toStdString() << " \"" << text.toStdString()
                                                 << "\" shows \"" << shown.toStdString() << "\"";
        };
        if (letters.isEmpty() || !text.startsWith(letters))
            return fail() << ": not its start";
        if (shown != text && !shown.endsWith(ellipsis) && (field->isReadOnly() || !field->hasFocus()))
            return fail() << ": cut without \"…\"";
        // Where the field draws its first letter: where it draws the
        // cursor at the start (Qt's box begins five pixels before it).
        const int left = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
        const QFontMetricsF metrics(field->font());
        const qreal end = left + metrics.horizontalAdvance(shown);
        // The ink: dark pixels inside the frame, on the text's rows.
        const QRect inside = field->rect().adjusted(3, 3, -3, -3);
        const qreal scale = image.devicePixelRatio();
        int firstInk = -1, lastInk = -1;
        for (int x = inside.left(); x <= inside.right(); ++x)
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (qGray(image.pixel(int(x * scale), int(y * scale))) < 96) {
                    if (firstInk < 0)
                        firstInk = x;
                    lastInk = x;
                    break;
                }
        if (firstInk < 0)
            return fail() << ": nothing painted";
        if (firstInk > left + metrics.horizontalAdvance(letters.left(1)))
            return fail() << ": its first letter not at the start (ink from x " << firstInk << ", text from x "
                          << left << ")";
        if (lastInk > end + 1)
            return fail() << ": ink up to x " << lastInk << ", beyond the shown text's end at x " << end
                          << " (a letter cut at the edge)";
        if (lastInk < end - metrics.horizontalAdvance(shown.right(1)) - 1)
            return fail() << ": ink up to x " << lastInk << ", before the shown text's end at x " << end;
        return ::testing::AssertionSuccess();
    }

    // The long values leave the screen within the display of 1024 x 768.
    static void expectWithinTheDisplay(QWidget* screen)
    {
        const QSize least = screen->minimumSizeHint().expandedTo(screen->minimumSize());
        EXPECT_LE(least.width(), 1024) << screen->objectName().toStdString();
        EXPECT_LE(least.height(), 768) << screen->objectName().toStdString();
        EXPECT_LE(screen->width(), 1024) << screen->objectName().toStdString();
    }

    static void picture(QWidget* screen, const char* name)
    {
        expectWithinTheDisplay(screen);
        saveScreenshot(screen, (QByteArray("BRIVEX_LONGTEXTS_") + name + "_SCREENSHOT").constData(), screen->size());
    }
};

TEST_F(OfficeLongTexts, TheRegisterScreensShowLongNamesNumbersAndDatesWhole)
{
    // --- The club list: " Genel İşlemler " / "Kulüpler" -----------------------------
    modals().expect("TKlupGiris1", [&](QDialog* d) {
        expectWhole("club list", KlupGiris1->DBGrid1, {"Durum", "Ad_Soyad", "E3", "Telefonlar", "Fax", "E4"}, 14);
        picture(KlupGiris1, "CLUBS");
        d->close();
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, " Genel İşlemler ", "Kulüpler"));

    // --- The person search: " SİCİL " ---------------------------------------------
    // The exam list is a club's: its database holds its own club alone.
    db.exec("delete * from C_UYELIKSURESI where Durum = :c", {{"c", kOtherClub}});
    modals().expect("TMusteriGiris1", [&](QDialog*) {
        TMusteriGiris1* s = MusteriGiris1;
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox4, kClub));
        ASSERT_TRUE(Reach::press(s->BitBtn1));
        EXPECT_EQ(s->DBGrid1->rowCount(), 4);
        expectWhole("person search", s->DBGrid1, {"Ad_Soyad", "E23", "Vergi_Numarasi", "Telefonlar", "M3"}, 7);
        picture(s, "PERSONS");
        // The exam list of two of them.
        ASSERT_TRUE(Reach::clickCell(s->DBGrid1, 0, "Ad_Soyad"));
        ASSERT_TRUE(Reach::clickCell(s->DBGrid1, 1, "Ad_Soyad", Qt::ControlModifier));
        modals().expect("TBilgiAktar", [&](QDialog* d) {
            expectWhole("exam package", BilgiAktar->DBGrid1, {"Vergi_Numarasi", "Ad_Soyad", "E26"}, 7);
            picture(BilgiAktar, "EXAM");
            d->close();
        });
        ASSERT_TRUE(Reach::dropDown(s->ToolButton1, "GIP İmtihan Listesi Oluştur"));
        ASSERT_TRUE(Reach::press(s->BitBtn4));
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, " SİCİL ", "  Sporcu Kaydı ve SİCİL İşlemleri "));

    // --- The activities: "FAALİYET" / "Faaliyet Giriş Ekranı" -----------------------
    modals().expect("TTurnuvaGir", [&](QDialog* d) {
        expectWhole("activities", TurnuvaGir->DBGrid1, {"Adi", "Yer", "Tarih1", "Tarih2"});
        picture(TurnuvaGir, "ACTIVITIES");
        d->close();
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, "FAALİYET", "Faaliyet Giriş Ekranı"));
}

TEST_F(OfficeLongTexts, TheCompetitionScreensShowLongNamesWholeAndFilledFieldsFromTheirStart)
{
    // --- Weigh-in: " TARTI " / "  Sporcu TARTI Ekranı" -------------------------------
    onWeighIn([&](TMusteriGiris3* w) {
        showAtSize(w, QSize(1024, 768));
        ASSERT_TRUE(Reach::press(w->BitBtn1));   // "Kayıt Bul": every athlete
        expectWhole("weigh-in search", w->DBGrid1, {"Ad_Soyad", "Vergi_Numarasi"}, 7);
        for (int i = 0; i < kNames.size(); ++i) {
            w->Edit6->clear();
            ASSERT_TRUE(Reach::typeAndEnter(w->Edit6, registerNumber(i)));
            EXPECT_EQ(w->Edit7->text(), kNames[i]);
            EXPECT_TRUE(showsStart(w->Edit7)) << "the name";
            EXPECT_TRUE(showsStart(w->Edit8)) << "the club";
            modals().expect("TAgirlik", [](QDialog*) {
                ASSERT_TRUE(Reach::type(Agirlik->Edit1, "59,5"));
                ASSERT_TRUE(Reach::press(Agirlik->BitBtn1));
            });
            ASSERT_TRUE(Reach::press(w->BitBtn2));
        }
        expectWhole("accepted list", w->DBGrid2, {"Ad"});
        EXPECT_EQ(w->DBGrid2->rowCount(), kNames.size());
        picture(w, "WEIGHIN");
        EXPECT_EQ(w->width(), 1024) << "shown at the display's width";
    });

    // --- The match screen: the draw panel, the draw, the bout list ------------------
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox2, kClass));
        expectWhole("draw panel", KuraList->DBGrid2, {"Ad", "Bolge"});
        modals().expect("TKur_Sec", [](QDialog*) {
            ASSERT_TRUE(Reach::press(Kur_Sec->RadioButton1));
            ASSERT_TRUE(Reach::press(Kur_Sec->BitBtn4));
        });
        ASSERT_TRUE(Reach::press(KuraList->BitBtn7));
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
        expectWhole("bout list", KuraList->DBGrid1, {"Tur_Mac", "Ad1", "Ad2"});
        EXPECT_TRUE(KuraList->DBGrid1->cellText(0, 0).startsWith("ÇEYREK FİNAL")) << "the first round of eight";
        picture(KuraList, "MATCH");

        // The bout correction of the first bout: names and clubs from their
        // start.
        modals().expect("TKura_Kayit", [&](QDialog*) {
            for (QLineEdit* e : {Kura_Kayit->Edit3, Kura_Kayit->Edit4, Kura_Kayit->Edit5, Kura_Kayit->Edit6})
                EXPECT_TRUE(showsStart(e));
            picture(Kura_Kayit, "BOUT");
            ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn2));
        });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, 0, "Tur_Mac", "Düzelt"));

        // The draw-sheet title: the activity picked writes its long text
        // into "Başlık", shown from its start; the closed list shows the
        // activity's text without a cut letter, the open one whole.
        modals().expect("TBaslik3", [&](QDialog*) {
            QComboBox* activities = Baslik3->DBLookupComboBox1;
            const QString activity = activities->itemText(activities->findText(kActivity, Qt::MatchContains));
            ASSERT_TRUE(Reach::choose(activities, activity));
            EXPECT_EQ(Baslik3->Edit8->text(), activity);
            EXPECT_TRUE(showsStart(Baslik3->Edit8));
            EXPECT_TRUE(WholeTexts::isWatched(activities));
            activities->showPopup();
            const QRect entry = activities->view()->visualRect(activities->view()->model()->index(0, 0));
            EXPECT_GE(entry.width(), activities->view()->fontMetrics().horizontalAdvance(activities->itemText(0)));
            activities->hidePopup();
            picture(Baslik3, "TITLE");
            ASSERT_TRUE(Reach::press(Baslik3->BitBtn4));
        });
        modals().expect("ReportPreview", [](QDialog* d) { d->close(); });
        ASSERT_TRUE(Reach::dropDown(KuraList->ToolButton2, "Kura Çizelgesi"));
        ASSERT_TRUE(Reach::press(KuraList->BitBtn4));
    });
}

// --- The weigh-in's labels ----------------------------------------------------------

// How the station stands with the special code: none in its database, one
// there (its masked field shows), one there and typed into the field (the
// buttons it unlocks show).
enum class SpecialCode { None, Stored, Typed };

struct WeighInLabelsCase {
    const char* name;
    const char* category;   // chosen in the preferences
    const char* kind;
    SpecialCode code;
};

void PrintTo(const WeighInLabelsCase& c, std::ostream* os)
{
    *os << c.name;
}

class WeighInLabelsWhole : public OfficeLongTexts, public ::testing::WithParamInterface<WeighInLabelsCase> {
protected:
    // The shown labels of a window whose text the window does not show
    // whole: the letters of each (where they ink, measured with the label's
    // font, LabelInk) must lie inside the label, in the part of it its
    // parents leave in view, and under no other shown control.
    static QStringList cutLabels(QWidget* window, int* measured)
    {
        *measured = 0;
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && w->findChildren<QWidget*>().isEmpty())
                controls << w;
        QStringList cut;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().trimmed().isEmpty())
                continue;
            ++*measured;
            const QString name = label->objectName() + " \"" + label->text() + "\"";
            // A letter's outline may begin a pixel before the text's start
            // (the bar of a "T", a trace of grey there): a pixel on either
            // side is the text's own.
            const QRect ink = LabelInk::of(label, label->rect());
            if (!label->rect().adjusted(-1, 0, 1, 0).contains(ink)) {
                cut << QString("%1: letters over %2..%3, %4..%5 in a label of %6x%7")
                           .arg(name)
                           .arg(ink.left())
                           .arg(ink.right())
                           .arg(ink.top())
                           .arg(ink.bottom())
                           .arg(label->width())
                           .arg(label->height());
                continue;
            }
            const QRect pixels = ink & label->rect();
            if (!(QRegion(pixels) - label->visibleRegion()).isEmpty()) {
                cut << name + ": cut off by the panel it stands in";
                continue;
            }
            const QRect inWindow(label->mapTo(window, pixels.topLeft()), pixels.size());
            for (QWidget* other : std::as_const(controls)) {
                if (other == label)
                    continue;
                const QRect place(other->mapTo(window, QPoint(0, 0)), other->size());
                if (place.intersects(inWindow))
                    cut << name + ": under " + other->metaObject()->className() + " " + other->objectName();
            }
        }
        return cut;
    }
};

// The weigh-in at the display's 1024 x 768, an athlete of forty letters with
// a forty-letter club shown: every label the screen shows holds its whole
// text, its category and tournament kind too, with the station's special
// code (its field shown beside them) and without.
TEST_P(WeighInLabelsWhole, EveryLabelShowsItsTextWhole)
{
    const WeighInLabelsCase& c = GetParam();
    const QString code = QStringLiteral("4321");
    if (c.code != SpecialCode::None)
        db.exec("update C_SAYI set OzelKod = :c", {{"c", code}});
    const QString category = QString::fromUtf8(c.category);
    const QString kind = QString::fromUtf8(c.kind);
    onWeighIn(category, kind, [&](TMusteriGiris3* w) {
        showAtSize(w, QSize(1024, 768));
        EXPECT_EQ(w->Edit5->isVisible(), c.code != SpecialCode::None);
        w->Edit6->clear();
        ASSERT_TRUE(Reach::typeAndEnter(w->Edit6, registerNumber(0)));
        ASSERT_EQ(w->Edit7->text(), kNames[0]);
        ASSERT_EQ(w->ValueE16->text(), kClub);
        if (c.code == SpecialCode::Typed) {
            ASSERT_TRUE(Reach::type(w->Edit5, code));
            ASSERT_TRUE(w->BitBtn8->isVisible()) << "the code unlocks the buttons";
            ASSERT_TRUE(w->BitBtn9->isVisible());
        }
        Reach::settle();
        EXPECT_EQ(w->Label56->text(), category);
        EXPECT_EQ(w->Label60->text(), kind + " ŞAMP.");
        EXPECT_TRUE(w->Label56->isVisible());
        EXPECT_TRUE(w->Label60->isVisible());
        int measured = 0;
        EXPECT_EQ(cutLabels(w, &measured), QStringList());
        EXPECT_GE(measured, 40) << "the athlete's panel, the fields' captions and the search panel";
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
        picture(w, "WEIGHIN_LABELS");
    });
}

INSTANTIATE_TEST_SUITE_P(
    Stations, WeighInLabelsWhole,
    ::testing::Values(WeighInLabelsCase{"AllCategoriesNoCode", "TÜM KATEGORİLER", "KULÜPLER ARASI", SpecialCode::None},
                      WeighInLabelsCase{"AllCategoriesCodeStored", "TÜM KATEGORİLER", "KULÜPLER ARASI",
                                        SpecialCode::Stored},
                      WeighInLabelsCase{"AllCategoriesCodeTyped", "TÜM KATEGORİLER", "KULÜPLER ARASI",
                                        SpecialCode::Typed},
                      WeighInLabelsCase{"GradedTeamsNoCode", "BÜYÜKLER", "DERECELİ TAKIMLAR ARASI", SpecialCode::None},
                      WeighInLabelsCase{"GradedTeamsCodeStored", "BÜYÜKLER", "DERECELİ TAKIMLAR ARASI",
                                        SpecialCode::Stored}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The record sheet's title dialog ----------------------------------------------

// Whether a check box shows its caption whole: the caption's width in the
// box's font fits the room the style gives the caption, and the box stands
// inside its dialog clear of the dialog's other controls.
::testing::AssertionResult captionWhole(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const int needed = box->fontMetrics().horizontalAdvance(box->text());
    if (room.width() < needed)
        return ::testing::AssertionFailure() << box->text().toStdString() << " needs " << needed << " pixels, has "
                                             << room.width();
    QWidget* dialog = box->window();
    if (!dialog->rect().contains(box->geometry()))
        return ::testing::AssertionFailure() << box->text().toStdString() << " stands out of its dialog";
    for (QWidget* other : dialog->findChildren<QWidget*>())
        if (other != box && other->isVisible() && other->parentWidget() == dialog &&
            other->geometry().intersects(box->geometry()))
            return ::testing::AssertionFailure() << box->text().toStdString() << " lies over "
                                                 << other->objectName().toStdString();
    return ::testing::AssertionSuccess();
}

// The person editor's "Rapor", reached from the main window: the title
// dialog shows its three check boxes under the title, ticked, each caption
// whole; the sheet takes the title typed and prints the person's data
// whatever the boxes hold, and the boxes keep what the clerk left in them.
TEST_F(OfficeLongTexts, TheRecordSheetsTitleDialogShowsItsThreeCheckBoxes)
{
    const QString title = QStringLiteral("2026 KAHRAMANMARAŞ İL TEMSİLCİLİĞİ SİCİL DÖKÜMÜ");
    const QStringList captions = {QStringLiteral("Kişisel Bilgiler"), QStringLiteral("Sportif Bilgiler"),
                                  QStringLiteral("Diğer Bilgiler")};
    QList<QStringList> sheets;
    QList<QStringList> ticked;   // as each showing of the dialog found them
    ASSERT_NO_FATAL_FAILURE(inTheFirstPersonsEditor([&](TMusteriGiris2* e, QDialog* editor) {
        showAtSize(e, QSize(1024, 768));
        // Three times: the title typed, then two boxes cleared, then
        // left as it is.
        for (int run = 0; run < 3; ++run) {
            modals().expect("TBaslik2", [&, run](QDialog* d) {
                QList<QCheckBox*> boxes;
                for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3"})
                    boxes << d->findChild<QCheckBox*>(name);
                QStringList on;
                for (int i = 0; i < 3; ++i) {
                    ASSERT_NE(boxes[i], nullptr) << captions[i].toStdString();
                    EXPECT_EQ(boxes[i]->text(), captions[i]);
                    EXPECT_TRUE(Reach::usable(boxes[i]));
                    EXPECT_TRUE(captionWhole(boxes[i]));
                    EXPECT_GT(boxes[i]->y(), Baslik2->Edit8->geometry().bottom()) << "under the title";
                    if (boxes[i]->isChecked())
                        on << boxes[i]->text();
                }
                EXPECT_EQ(d->findChildren<QCheckBox*>().size(), 3);
                ticked << on;
                if (run == 0) {
                    ASSERT_TRUE(Reach::type(Baslik2->Edit8, title));
                } else if (run == 1) {
                    ASSERT_TRUE(Reach::press(boxes[1]));
                    ASSERT_TRUE(Reach::press(boxes[2]));
                }
                saveScreenshot(d, run == 0 ? "BRIVEX_LONGTEXTS_RECORD_TITLE_SCREENSHOT"
                                           : "BRIVEX_LONGTEXTS_RECORD_TITLE_AGAIN_SCREENSHOT",
                               d->size());
                ASSERT_TRUE(Reach::press(Baslik2->BitBtn4));
            });
            modals().expect("ReportPreview", [&](QDialog* preview) {
                sheets << PrintMenu1S->ReportBody1.document()->texts();
                preview->close();
            });
            ASSERT_TRUE(Reach::press(e->BitBtn3));   // "Rapor"
        }
        editor->close();
    }));

    EXPECT_EQ(ticked, (QList<QStringList>{captions, captions, {captions[0]}}))
        << "ticked at first, then as the clerk left them";
    ASSERT_EQ(sheets.size(), 3);
    for (const QString& printed : {title, kNames[0], registerNumber(0), kClub, kRegion, kFather})
        EXPECT_TRUE(sheets[0].contains(printed)) << printed.toStdString();
    EXPECT_EQ(sheets[1], sheets[0]) << "the sheet prints whole whatever the boxes hold";
    EXPECT_EQ(sheets[2], sheets[0]);
}

TEST_F(OfficeLongTexts, AFilledFieldShowsItsStartWithTheFocusAndWithItsTextSelected)
{
    // --- Weigh-in: the name after "Listeye Ekle", and entered again -----------------
    onWeighIn([&](TMusteriGiris3* w) {
        showAtSize(w, QSize(1024, 768));
        ASSERT_NO_FATAL_FAILURE(weighIn(w, registerNumber(0), "59,5"));
        ASSERT_EQ(w->DBGrid2->rowCount(), 1) << "weighed in";
        EXPECT_EQ(w->focusWidget(), w->Edit7) << "the name has the focus for the next athlete";
        EXPECT_EQ(w->Edit7->text(), kNames[0]);
        ASSERT_GT(w->Edit7->fontMetrics().horizontalAdvance(kNames[0]), w->Edit7->width()) << "longer than the field";
        EXPECT_TRUE(showsStart(w->Edit7));
        // Back into the name from the register number with the keyboard:
        // its text is selected, shown from its start.
        QApplication::setActiveWindow(w);
        w->Edit6->setFocus();
        QTest::keyClick(w->Edit6, Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), w->Edit7);
        EXPECT_TRUE(selectedFromItsStart(w->Edit7));
        // Left again, the name shows its start.
        QTest::keyClick(w->Edit7, Qt::Key_Tab);
        EXPECT_FALSE(w->Edit7->hasFocus());
        EXPECT_TRUE(showsStart(w->Edit7));
    });

    // --- The ring plan's "Yazdır": the title dialog, twice ----------------------------
    const QString title = kActivity + " " + kOtherClub + " 12-14 ARALIK 2026";
    modals().expect("TRingDag", [&](QDialog*) {
        ASSERT_TRUE(Reach::pickDate(RingDag->DateTimePicker1, QDate(2026, 12, 12)));
        modals().expect("TBaslik1S", [&](QDialog*) {
            ASSERT_TRUE(Reach::type(Baslik1S->Edit8, title));
            ASSERT_EQ(Baslik1S->Edit8->text(), title);
            ASSERT_GT(Baslik1S->Edit8->fontMetrics().horizontalAdvance(title), Baslik1S->Edit8->width())
                << "longer than the field";
            ASSERT_TRUE(Reach::press(Baslik1S->BitBtn4));
        });
        ASSERT_TRUE(Reach::press(RingDag->BitBtn3));
        // Opened again, the dialog gives the title field the focus with the
        // last title selected: shown from its start, replaced by a key.
        modals().expect("TBaslik1S", [&](QDialog*) {
            EXPECT_EQ(Baslik1S->Edit8->text(), title);
            EXPECT_EQ(Baslik1S->focusWidget(), Baslik1S->Edit8);
            EXPECT_TRUE(selectedFromItsStart(Baslik1S->Edit8));
            picture(Baslik1S, "TITLE_AGAIN");
            ASSERT_TRUE(Reach::type(Baslik1S->Edit8, "K"));
            EXPECT_EQ(Baslik1S->Edit8->text(), "K") << "a key replaces the title";
            ASSERT_TRUE(Reach::press(Baslik1S->BitBtn4));
        });
        ASSERT_TRUE(Reach::press(RingDag->BitBtn3));
        ASSERT_TRUE(Reach::press(RingDag->BitBtn2));
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, " KURA ", "  Maçların Ringlere Dağıtılması"));
}

TEST_F(OfficeLongTexts, FieldsFilledAgainAndPickFieldsShowTheirStartCutAtAWholeLetter)
{
    // A weight class of forty letters, chosen at the weigh-in's "Tartı
    // Branşı" for every athlete, drawn, and read on the match screen.
    const QString longClass = QStringLiteral("+100 KİLOGRAM AĞIR SIKLET ERKEK BÜYÜKLER");
    ASSERT_EQ(longClass.size(), 40);
    const QString belt = QStringLiteral("KAHVERENGİ-SİYAH (ARA KUŞAK) 1. DAN ADAYI");
    {
        Transaction tx(db);
        db.insert("C_BRANS", {{"Durum_Key", Counters::next(db, "Sayi")}, {"Durum", longClass}, {"Kilo", 100.0},
                              {"AltKilo", 100.01}, {"UstKilo", 200.0}, {"E_B", "E"}, {"Web", "1"}});
        db.insert("KUSAK", {{"Kusak_Key", 99}, {"Kusak_Adi", belt}});
        tx.commit();
    }

    // --- Weigh-in: the class chosen, "Listeye Ekle", "Evet" ----------------------------
    onWeighIn([&](TMusteriGiris3* w) {
        showAtSize(w, QSize(1024, 768));
        for (int i = 0; i < 3; ++i) {
            w->Edit6->clear();
            ASSERT_TRUE(Reach::typeAndEnter(w->Edit6, registerNumber(i)));
            ASSERT_EQ(w->Edit7->text(), kNames[i]);
            if (i == 0) {
                ASSERT_GT(w->Edit7->fontMetrics().horizontalAdvance(kNames[i]), w->Edit7->width())
                    << "longer than the field";
            }
            ASSERT_TRUE(Reach::choose(w->DBLookupComboBox19, longClass));
            EXPECT_TRUE(showsStartPainted(w->Edit19)) << "the class picked";
            modals().expect("TForm5", [&](QDialog*) {
                EXPECT_TRUE(Form5->Label1->text().contains("DEVAM EDİLSİNMİ...?"));
                ASSERT_TRUE(Reach::press(Form5->BitBtn1));   // "Evet"
            });
            modals().expect("TAgirlik", [&](QDialog*) {
                // The athlete taken again into the class: the name set
                // again, read from its start while the weight is asked.
                EXPECT_EQ(w->Edit7->text(), kNames[i]);
                EXPECT_TRUE(showsStartPainted(w->Edit7)) << "while the weight is asked";
                ASSERT_TRUE(Reach::type(Agirlik->Edit1, "105,5"));
                ASSERT_TRUE(Reach::press(Agirlik->BitBtn1));
            });
            ASSERT_TRUE(Reach::press(w->BitBtn2));   // "Listeye Ekle"
            EXPECT_EQ(w->DBGrid2->rowCount(), i + 1) << "weighed in";
            EXPECT_EQ(w->Edit7->text(), kNames[i]);
            EXPECT_EQ(w->focusWidget(), w->Edit7);
            EXPECT_TRUE(showsStartPainted(w->Edit7)) << "weighed in, with the focus";
        }
        picture(w, "WEIGHIN_CLASS");
    });
    EXPECT_EQ(db.scalar("select count(*) from C_MUSTERI where E53 = :c", {{"c", longClass}}).toInt(), 3);

    // --- The match screen: the class drawn, chosen in the bout list's box -------------
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox2, longClass));
        EXPECT_TRUE(showsStartPainted(KuraList->Edit2)) << "the draw panel's class";
        modals().expect("TKur_Sec", [](QDialog*) {
            ASSERT_TRUE(Reach::press(Kur_Sec->RadioButton1));
            ASSERT_TRUE(Reach::press(Kur_Sec->BitBtn4));
        });
        ASSERT_TRUE(Reach::press(KuraList->BitBtn7));
        for (int round = 0; round < 2; ++round) {   // and the same class again
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, longClass));
            ASSERT_EQ(KuraList->Edit7->text(), longClass);
            ASSERT_GT(KuraList->Edit7->fontMetrics().horizontalAdvance(longClass), KuraList->Edit7->width())
                << "longer than the box";
            EXPECT_TRUE(KuraList->Edit7->isVisible());
            EXPECT_TRUE(showsStartPainted(KuraList->Edit7)) << "the class box, round " << round;
            EXPECT_EQ(KuraList->Edit1->text(), longClass);
            EXPECT_TRUE(showsStartPainted(KuraList->Edit1)) << "the field below it, round " << round;
        }
        picture(KuraList, "MATCH_CLASS");
    });

    // --- The person search's pick fields: "Kulüp", "Bölge", "Kuşak" ------------------
    modals().expect("TMusteriGiris1", [&](QDialog*) {
        TMusteriGiris1* s = MusteriGiris1;
        showAtSize(s, QSize(1024, 768));
        const std::tuple<QComboBox*, QLineEdit*, QString> picks[] = {
            {s->DBLookupComboBox4, s->Edit3, kClub}, {s->DBLookupComboBox2, s->Edit2, kRegion},
            {s->DBLookupComboBox11, s->Edit25, belt}};
        for (const auto& [list, field, value] : picks) {
            ASSERT_TRUE(Reach::choose(list, value));
            ASSERT_EQ(field->text(), value);
            EXPECT_TRUE(showsStartPainted(field));
        }
        EXPECT_GT(s->Edit3->fontMetrics().horizontalAdvance(kClub), s->Edit3->width()) << "the club is cut";
        EXPECT_GT(s->Edit25->fontMetrics().horizontalAdvance(belt), s->Edit25->width()) << "the belt is cut";
        picture(s, "PICKS");
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, " SİCİL ", "  Sporcu Kaydı ve SİCİL İşlemleri "));

    // --- The club list's "Kulüp" -------------------------------------------------------
    modals().expect("TKlupGiris1", [&](QDialog* d) {
        ASSERT_TRUE(Reach::choose(KlupGiris1->DBLookupComboBox3, kClub));
        ASSERT_EQ(KlupGiris1->Edit3->text(), kClub);
        ASSERT_GT(KlupGiris1->Edit3->fontMetrics().horizontalAdvance(kClub), KlupGiris1->Edit3->width())
            << "longer than the field";
        EXPECT_TRUE(showsStartPainted(KlupGiris1->Edit3));
        d->close();
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, " Genel İşlemler ", "Kulüpler"));
}

TEST_F(OfficeLongTexts, AnActivitysNameTypeAndPlaceShowWholeOnTheActivitiesAndInTheCareer)
{
    // An activity's name of seventy letters and a place of fifty, the most
    // their columns take.
    const QString name = QStringLiteral("2026 TÜRKİYE KİCK BOKS ŞAMPİYONASI BÜYÜKLER KİŞİSEL VE TAKIM YARIŞMASI");
    const QString place = QStringLiteral("KAHRAMANMARAŞ ELBİSTAN ŞEHİT ÖĞRETMENİ SPOR SALONU");
    ASSERT_EQ(name.size(), 70);
    ASSERT_EQ(place.size(), 50);

    // --- "FAALİYET" / "Faaliyet Giriş Ekranı": the activity typed in ----------------
    modals().expect("TTurnuvaGir", [&](QDialog* d) {
        TTurnuvaGir* s = TurnuvaGir;
        showAtSize(s, QSize(1024, 700));
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox1, s->DBLookupComboBox1->itemText(s->DBLookupComboBox1->findText(
                                                             "BÜYÜKLER", Qt::MatchEndsWith))));
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox2, "TÜRKİYE ŞAMPİYONASI"));
        TDBGrid* grid = s->DBGrid1;
        ASSERT_TRUE(Reach::gridPopupBelowRows(grid, "Yeni"));
        const int row = grid->currentRow();
        // Typed cell by cell, Tab to the next one.
        ASSERT_TRUE(Reach::clickCell(grid, row, "Adi"));
        ASSERT_TRUE(Reach::type(grid, name));
        for (int column = 0; column < 3; ++column)   // the type, the category, the place
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(grid->currentField(), "Yer");
        for (const QString& text : {place, QString("12.12.2026"), QString("14.12.2026")}) {
            ASSERT_TRUE(Reach::type(grid, text));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The row goes in when the operator leaves it (here: "Kapat", which
        // stores it and closes; the screen is opened again to look at it).
        ASSERT_TRUE(Reach::press(s->BitBtn3));
        ASSERT_FALSE(s->isVisible()) << ui().texts().join(" | ").toStdString();
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, "FAALİYET", "Faaliyet Giriş Ekranı"));
    modals().expect("TTurnuvaGir", [&](QDialog* d) {
        TTurnuvaGir* s = TurnuvaGir;
        showAtSize(s, QSize(1024, 700));
        TDBGrid* grid = s->DBGrid1;
        ASSERT_TRUE(grid->locate("Adi", name)) << "stored and listed with the filters kept";
        const int row = grid->currentRow();
        expectWhole("activities", grid, {"Adi", "Yer", "Turu"});

        // The type's cell editor: a closed list whose text ends with "…"
        // where the cell is too narrow for it, as every closed list.
        ASSERT_TRUE(Reach::clickCell(grid, row, "Turu"));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* types = qobject_cast<QComboBox*>(grid->cellEditor());
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentText(), "TÜRKİYE ŞAMPİYONASI");
        EXPECT_TRUE(WholeTexts::isWatched(types));
        QStyleOptionComboBox option;
        option.initFrom(types);
        const QRect room = types->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, types);
        EXPECT_GT(types->fontMetrics().horizontalAdvance(types->currentText()), room.width() - 2)
            << "the cell is narrower than the type's name";
        picture(s, "ACTIVITY_TYPE");
        QTest::keyClick(types, Qt::Key_Escape);
        EXPECT_EQ(grid->cellEditor(), nullptr);
        d->close();
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, "FAALİYET", "Faaliyet Giriş Ekranı"));
    const QVariant activityKey = db.scalar("select Turnuva_Key from C_TURNUVA where Adi = :a", {{"a", name}});
    ASSERT_TRUE(activityKey.isValid());

    // The athlete's rank in it, as the results posting writes it.
    db.insert("F_DER", {{"Der_Key", Counters::next(db, "Sayiu")}, {"Musteri_Key", 101},
                        {"Turnuva_Key", activityKey}, {"Sp_Say", 32}, {"Derece", 1},
                        {"Tarih", QDate(2026, 12, 14)}, {"Kulup", kClub}});

    // --- " SİCİL ": the person editor's "Başarı ve Cezalar" -------------------------
    ASSERT_NO_FATAL_FAILURE(inTheFirstPersonsEditor([&](TMusteriGiris2* e, QDialog* d) {
        showAtSize(e, QSize(1024, 768));
        ASSERT_TRUE(Reach::page(e->PageControl1, "Başarı ve Cezalar"));
        expectWhole("career", e->DBGrid16, {"Turnuva_Adi", "Kulup"});
        EXPECT_EQ(e->DBGrid16->cellText(0, e->DBGrid16->columnOf("Turnuva_Adi")), name + " /" + place);
        picture(e, "CAREER");
        // The father's name at its limit of twenty letters.
        ASSERT_TRUE(Reach::page(e->PageControl1, "Kişisel Bilgiler"));
        e->Edit23->clear();
        ASSERT_TRUE(Reach::type(e->Edit23, QStringLiteral("ABDURRAHMAN ŞÜKRÜCAN")));
        ASSERT_EQ(e->Edit23->text().size(), e->Edit23->maxLength());
        EXPECT_TRUE(showsWhole(e->Edit23));
        modals().expect("TForm5", [](QDialog*) { click(Form5->BitBtn1); });   // leave it unsaved
        d->close();
    }));
}

// --- The ring's match screen ----------------------------------------------------------

// A scoring station's "MÜSABAKA EKRANI" with a class of forty letters chosen.
class RingLongTexts : public ReachTest {
protected:
    RingLongTexts() : ReachTest(StationKind::Scoring) {}

    // Whether a field shows its whole text as the operator sees it: the
    // font's widths of the text, from where the field draws its first
    // letter, end inside the field's frame (the field ends it with no
    // "…"), and the window's picture shows, over that stretch, what the
    // field itself paints there (no other control drawn over the text).
    static ::testing::AssertionResult showsWholeInItsWindow(QLineEdit* field, QWidget* window)
    {
        field->grab();   // painting settles where the text is scrolled to
        const QString text = field->text();
        auto fail = [&] {
            return ::testing::AssertionFailure() << field->objectName().toStdString() << " \"" << text.toStdString()
                                                 << "\"";
        };
        if (field->cursorPosition() != 0)
            return fail() << ": not shown from its start";
        if (WholeTexts::shownText(field) != text)
            return fail() << " shows \"" << WholeTexts::shownText(field).toStdString() << "\"";
        // Where the field draws its first letter: where it draws the cursor
        // at the start (Qt's box begins five pixels before it).
        const int left = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
        const int end = int(std::ceil(left + QFontMetricsF(field->font()).horizontalAdvance(text)));
        const QRect inside = field->rect().adjusted(3, 3, -3, -3);
        if (end > inside.right())
            return fail() << " needs up to x " << end << ", the field's frame begins at x " << inside.right() + 1;
        const QImage own = field->grab().toImage();
        const QImage seen =
            window->grab(QRect(field->mapTo(window, QPoint(0, 0)), field->size())).toImage().convertToFormat(
                own.format());
        for (int x = left; x <= end; ++x)
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (seen.pixel(x, y) != own.pixel(x, y))
                    return fail() << ": at x " << x << " the window shows something else over the text";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(RingLongTexts, TheClassFieldsShowAFortyLetterClassWhole)
{
    const QString longClass = QStringLiteral("+91 KİLO ERKEK BÜYÜKLER ÖZEL ŞAMPİYONLUĞ");
    ASSERT_EQ(longClass.size(), 40);
    db.insert("C_BRANS", {{"Durum_Key", Counters::next(db, "Sayi")}, {"Durum", longClass}, {"Kilo", 91.0},
                          {"AltKilo", 91.01}, {"UstKilo", 200.0}, {"E_B", "E"}});
    insertBout(db, 1, {kNames[0], 11, kRegion, kClub}, {kNames[6], 17, kRegion, kOtherClub}, "FİNAL", "1", longClass);
    ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, longClass));
        // The class box over the list, and the class field under it beside
        // the gender.
        for (QLineEdit* field : {KuraList->Edit7, KuraList->Edit1}) {
            EXPECT_TRUE(field->isVisible()) << field->objectName().toStdString();
            EXPECT_EQ(field->text(), longClass);
            EXPECT_TRUE(showsWholeInItsWindow(field, KuraList));
        }
        EXPECT_EQ(KuraList->Edit4->text(), kMen);
        EXPECT_TRUE(showsWholeInItsWindow(KuraList->Edit4, KuraList)) << "the gender beside it";
        saveScreenshot(KuraList, "BRIVEX_LONGTEXTS_RING_CLASS_SCREENSHOT", KuraList->size());
    });
}

} // namespace LongTextsOnScreens
