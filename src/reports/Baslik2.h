#pragma once
// "Rapor Başlığı Girişi" of the person record sheet: the title dialog of
// Baslik1.h whose field takes letters as typed, with three check boxes
// under the title: "Kişisel Bilgiler", "Sportif Bilgiler", "Diğer
// Bilgiler", ticked when the program starts.
//
//   Baslik2->showModal();
//   const QString title = Baslik2->Edit8->text();   // all the callers read
//
// The callers (the person editor's "Rapor", the person search's "Sicil
// Dökümü" and its person reports) read only the title: the record sheet
// prints the person's personal, sporting and other data whole, whatever the
// boxes hold. The boxes keep what the operator left in them from one use to
// the next, as the title does.

#include "reports/Baslik1.h"

class QCheckBox;

class TBaslik2 : public TBaslik1 {
    Q_OBJECT
public:
    TBaslik2();

    QCheckBox* CheckBox1;   // "Kişisel Bilgiler"
    QCheckBox* CheckBox2;   // "Sportif Bilgiler"
    QCheckBox* CheckBox3;   // "Diğer Bilgiler"
};

inline TBaslik2* Baslik2 = nullptr;
