#pragma once
// Placings: who finished first, second, third and so on in each category,
// derived from the bout rows. A category is a (Cinsiyet, Brans) pair of the
// weigh-in rows (C_LISTE); its bouts are the C_KURA rows of the same pair.
//
//   Placings::DerecePuanla(db, {1, 2, 3});        // places as points
//   Placings::Derecele(db, {QString(), true});    // C_LISTE.Puan := place 1..5
//   for (const Placings::Placing& p : Placings::ranking(db, {QString(), true}))
//       ...                                        // the same, nothing written
//   for (const Placings::Unplaced& u : Placings::unplaced(db))
//       ...                                        // the classes given no place, and why
//
// The results posting, the points and ranking lists, the bracket charts'
// result box and the published results all take their places from here.
//
// How the places fall, per category:
// - The bracket is the category's drawn bouts: every bout but the
//   third-place row that the draw writes and nobody fights, and but the
//   bouts entered by hand ("Sporcu Kayıt": their own round "Final"). A side
//   of a bout comes from the bout its Tur_Key names, or from the bout whose
//   label it holds while that bout has no winner (BracketRules.h); a side
//   holding an athlete without either (rows of older versions) comes from
//   the one bout of the bracket no other side follows that he won, of the
//   latest round. A side seated by the draw comes from no bout.
// - The final is the bracket's one bout of the round "FİNAL"; its
//   semi-finals are the bouts its two sides come from (the preliminary in a
//   category of three; none for a side seated by the draw, or holding the
//   bye ("Tur Atlar") that a deleted semi-final left). Bouts the final does
//   not reach this way (a quarter-final whose semi-final was deleted, a bout
//   entered by hand) give no place, whoever won them.
// - When the final is decided, the side whose back number is the winner
//   (Galip) is first and the other seated side second (a bye is nobody:
//   a final won against it has no second). Sides are told apart by back
//   number and side, never by name, so namesakes in one final are placed
//   right.
// - Third: the seated sides of the semi-finals other than the champion and
//   the runner-up. An undecided final thus gives no first and second place,
//   and third place to every seated side of the semi-finals, their winners
//   included; an undecided semi-final gives it to both its sides for now.
// - With a full ranking, when exactly two athletes are third, the one in
//   the runner-up's semi-final is fourth (four thirds of an undecided final
//   stay third).
// - Fifth: in a category of more than eight weigh-in rows (approved or not),
//   the athletes without a place who fought a quarter-final (a bout one of
//   the semi-finals' sides comes from); otherwise every weigh-in row of the
//   category without a place, unapproved rows included.
// - Places 1 to 4 go to approved weigh-in rows only (Onay 1): a side's
//   athlete is the one approved weigh-in row of the category with its back
//   number; a side with none, or with several, gets no place. A bye never
//   gets a place.
// - A category that holds only bouts entered by hand has no bracket: its
//   last bout by Kura_Key is its final and the two bouts before it give
//   the third places, as at a scoring station, where every bout is typed
//   in. Each bout entered by hand numbers its athletes afresh, so there an
//   athlete is left out of the third places by his name as well.
// - A category whose bracket does not tell its places is given none, not
//   even a fifth place: it has no final, or more than one, its final's
//   winner is not one of its athletes, or a side of the final comes from a
//   bout the category does not hold or cannot tell (unplaced() says which
//   and why; the results posting posts none of its athletes).
// Places are recomputed from the bout rows at every call.
//
// Each routine that writes is one transaction (it joins the caller's).

#include "competition/BracketRules.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Placings {

// Points DerecePuanla adds for a first, second and third place.
struct PlacePoints {
    int FFirstPlacePoints = 1;
    int FSecondPlacePoints = 2;
    int FThirdPlacePoints = 3;
};

// Inputs of the full ranking.
struct RankingOptions {
    // When not empty, the fourth and fifth places are given in this branch
    // (Brans) only; every other category still gets its places 1 to 3.
    QString FBranchFilter;
    // Separate the two third places: the one beaten by the runner-up is 4.
    bool FFullRanking = false;
};

// The place of one weigh-in row.
struct Placing {
    int listeKey = 0;       // Liste_Key
    QString brans;          // Brans
    QString cinsiyet;       // Cinsiyet
    int backNumber = 0;     // Sira
    int place = 0;          // 1 to 5; 0: no place
};

// A category of the weigh-in lists whose bouts do not tell its places.
struct Unplaced {
    QString brans;
    QString cinsiyet;
    QString why;            // what is wrong with its bracket, in Turkish
};

// Marks the places 1, 2 and 3 on the bout rows (C_KURA.Derece1/Derece2,
// cleared first for every category) and adds the place's points to Puan of
// each placed athlete's weigh-in row. Puan of the other rows is left as it
// is: callers clear it first when they want the points alone. Returns the
// categories given no place.
QList<Unplaced> DerecePuanla(Database& db, const PlacePoints& points);

// The full ranking: marks the bout rows as DerecePuanla does and writes
// every weigh-in row's place (1 to 5, or 0) into C_LISTE.Puan. Returns the
// categories given no place.
QList<Unplaced> Derecele(Database& db, const RankingOptions& options);

// The places Derecele gives, without writing anything: one entry per
// weigh-in row, in Liste_Key order (rows without a place have place 0).
// For the bracket charts and the results publishing, which must not
// overwrite a points list.
QList<Placing> ranking(const Database& db, const RankingOptions& options);

// The categories of the weigh-in lists given no place, in the order of
// their first weigh-in row.
QList<Unplaced> unplaced(const Database& db);

// --- The rules, without a database ------------------------------------------
//
//   const Placings::ClassPlaces medals = Placings::medals(BracketRules::classBouts(db, branch, gender));
//   if (!medals.placeable()) ... medals.why ...
//   const QHash<int, int> place = Placings::places(medals, entrants, true, true);

// Whether a bout was entered by hand: "Sporcu Kayıt" names its one round
// "Final", the draw its final "FİNAL" (they differ byte for byte only).
bool enteredByHand(const BracketRules::Bout& bout);

// A place on a side of a bout (Derece1, Derece2).
struct Mark {
    int bout = 0;
    int side = 0;           // 1 or 2
    int place = 0;          // 1, 2 or 3
    int number = 0;         // the side's back number
};

// The places 1 to 3 of one category, read from its bouts.
struct ClassPlaces {
    enum Source {
        NoBouts,            // nothing to place
        Bracket,            // from the drawn bracket
        EnteredByHand,      // bouts entered by hand only: the last is the final
        Unplaceable         // the bracket does not tell (why)
    };
    Source source = NoBouts;
    QString why;
    QList<Mark> marks;              // in bout order
    int runnerUpSemiFinal = 0;      // the bout the runner-up came from (0 none)
    QList<int> quarterFinalists;    // back numbers seated in the bouts the
                                    // semi-finals' sides came from

    bool placeable() const { return source != Unplaceable; }
};

// The medals of a category from its bouts (any order).
ClassPlaces medals(const QList<BracketRules::Bout>& bouts);

// A weigh-in row of a category.
struct Entrant {
    int listeKey = 0;
    int number = 0;         // Sira
    bool approved = false;  // Onay 1
};

// Every place of a category's weigh-in rows (Liste_Key -> 1 to 5; a row
// without a place is left out). `lowerPlaces` gives the fourth and fifth
// places (the category is not left out by the branch filter).
QHash<int, int> places(const ClassPlaces& medals, const QList<Entrant>& entrants, bool fullRanking,
                       bool lowerPlaces);

}
