#include "reports/Baslik2.h"

#include "app/kit/PlacedControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TBaslik2::TBaslik2() : TBaslik1("Baslik2", false)
{
    using PlacedControls::make;
    CheckBox1 = make<QCheckBox>("CheckBox1", "Kişisel Bilgiler", this);
    CheckBox2 = make<QCheckBox>("CheckBox2", "Sportif Bilgiler", this);
    CheckBox3 = make<QCheckBox>("CheckBox3", "Diğer Bilgiler", this);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        box->setChecked(true);
    // In a row under the title, each as wide as its caption, left of
    // "Tamam"; the dialog widens where the captions need more room.
    const int boxesEnd = PlacedControls::flow({CheckBox1, CheckBox2, CheckBox3}, 12, 57, 12);
    const int width = std::max(this->width(), boxesEnd + 12 + BitBtn4->width() + 14);
    BitBtn4->move(width - 14 - BitBtn4->width(), BitBtn4->y());
    Edit8->resize(width - 14 - Edit8->x(), Edit8->height());
    setFixedSize(width, kTitleHeight);
}
