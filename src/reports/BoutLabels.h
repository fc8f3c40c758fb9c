#pragma once
// Texts the bout lists compute from a bout row.

#include <QString>

namespace BoutLabels {
// The bout's label (Tur_Mac): the round name, a blank, the bout's number in
// its round and ".MAÇ"; the round name alone for "FİNAL" and "3.'LÜK MAÇI"
// (compared exactly).
QString turMac(const QString& tur, const QString& sira);
// Ring and order (skor1) of the code in Skor, read as the match screen and
// scoring read it: the ring, "/" and the last three characters ("1/005" for
// "1005", "12/005" for "12005", rings 1 to 20); empty for a code shorter
// than four characters.
QString ringOrder(const QString& skor);
}
