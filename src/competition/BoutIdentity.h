#pragma once
// Who fought a bout, and which bout it is, when two stations' rows of it are
// compared: the ring's copy into the main database (MainCopyPlan), "Ana
// Sistemdeki Sonucu Al" and the gathering of a station's copy all ask these
// rules, from the rows alone (no database, no widgets).
//
// An athlete is known by his back number only where it is a real one: the
// number the weigh-in gave him, the same at every station. A number is not a
// real one when it is empty, 0 (a list the weigh-in did not make: the draw
// seats such athletes with 0), or a number the bout counter gave a bout
// entered by hand ("Sporcu Kayıt" numbers its two sides from the counter,
// which every station keeps on its own, so the same number may be a drawn
// athlete's there). Such an athlete is known otherwise:
//   - on a bout entered by hand, by the counter's number within that bout
//     (a name corrected with "Düzelt" keeps it; an exchange moves it with
//     the athlete); the two stations' numbers of one bout differ, so the
//     caller compares them in one numbering (the copy turns the ring's into
//     main's);
//   - anywhere else, by his name as the row holds it: a name the other
//     station changed is another athlete, whose result waits, told.
//
//   const QString who = BoutIdentity::athlete(row, 1);     // "#11", "~6", "=AHMET ..."
//   if (BoutIdentity::winner(ring) != BoutIdentity::winner(main)) ...
//
// A bout entered by hand carries an identity of its own from its entry (the
// column Kimlik, a value no other bout at any station holds), which both
// databases keep with the bout whatever its key, numbers, names or class
// become: a ring's own bout added to the main database under a key of main's,
// then restored from an older copy of the ring's file, is still the bout main
// holds. Drawn bouts carry none (their key, class, round and number say
// which bout they are), nor do bouts entered before the column was there.
//
// A bout's corners: points, cards, warnings and round records are held by
// corner (1 blue, 2 red), so a row that seats the same two athletes the other
// way round holds them the other way round too (turned()).

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace BoutIdentity {

// The column of a bout entered by hand's identity.
inline const QString kColumn = QStringLiteral("Kimlik");

// A new identity for a bout entered by hand.
QString fresh();
// The identity the row holds ("" none).
QString of(const QVariantMap& row);

// Whether the row is a bout entered by hand: "Sporcu Kayıt" gives it the
// round "Final" of its own (the draw's final is "FİNAL").
bool enteredByHand(const QVariantMap& row);

// Whether side `n` (1, 2) holds a real back number (see above).
bool realNumber(const QVariantMap& row, int n);
// Whether a back number of a drawn bout is a real one: not empty, not 0.
bool realNumber(const QString& number);

// Who is on side `n`: "#<number>" for a real back number, "~<number>" for
// the counter's number on a bout entered by hand, "=<name>" for any other
// athlete (a back number of 0, or none); "" for a side that holds no
// athlete: nothing, a label it waits under, "-" or the bye.
QString athlete(const QVariantMap& row, int n);
// The same for an athlete seated there (by the draw or by hand); "" for a
// side that follows a bout (Tur_Key), whatever it holds.
QString seated(const QVariantMap& row, int n);

// The side (1, 2) the winner sits on: the side whose number is the winner's
// (Galip) and, where the number is no real one and both sides hold it, whose
// name is the winner's name (Salon); where neither name is his ("Düzelt"
// corrected the winner's name on his side after the decision, leaving his
// name as he won and went on), the side whose name is a plainly nearer
// spelling of his; 0 for a bout without a winner, "-" or a winner on neither
// side.
int winnerSide(const QVariantMap& row);
// Who won: athlete() of the winner's side; "" without a winner ("-" is
// none either).
QString winner(const QVariantMap& row);
// The name of the winner as his own bout holds it ("" without a winner).
QString winnerName(const QVariantMap& row);

// How many letters to change, add or drop to make one name the other.
int nameDistance(const QString& a, const QString& b);
// Whether `corrected` is a correction of the spelling `name` (a few letters
// apart, not another athlete's name).
bool sameSpelling(const QString& name, const QString& corrected);

// Whether the two rows seat the same two athletes each in the other's corner.
bool cornersTurned(const QVariantMap& a, const QVariantMap& b);

// Whether a column is held by corner: a side's columns (Ad1, Sira2, ...), the
// points and fouls, the judges' cards and the warnings.
bool byCorner(const QString& column);
// The row with its corners the other way round: every column held by corner
// takes the other corner's value, and each round record (R1 to R4: the
// judges' blue and red points, then blue's and red's warning counts) its
// two corners' figures swapped.
QVariantMap turned(const QVariantMap& row);
// One round record with its corners swapped ("" stays "").
QString turnedRecord(const QString& record);
// A round record whose blue figures (judges' points, warnings) are those of
// corner `blueCorner` (1, 2) of the record `blueFrom`, and whose red ones
// those of corner `redCorner` of `redFrom`: "" where either is no record.
QString recordOfCorners(const QString& blueFrom, int blueCorner, const QString& redFrom, int redCorner);

} // namespace BoutIdentity
