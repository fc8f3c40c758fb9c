// A career row typed into the person editor and not yet stored when the
// clerk presses a command: "Kaydet" and the other commands that read the
// grids again store it first, through its check, or refuse with the check's
// message and keep the row. "Kaydet" never reports a save meanwhile.
#include "EditorFixture.h"

#include "support/Reach.h"

#include <QAbstractItemView>
#include <QTabWidget>
#include <QToolButton>

namespace {

class PersonEditorTypedRows : public EditorTest {
protected:
    TDBGrid* licences() { return editor->DBGrid1; }
    // Opens the cell's editor, as a double click does, and chooses a name in
    // its drop-down; the editor stays open, as when the clerk goes for a
    // button next.
    void chooseInCell(TDBGrid* g, const QString& field, const QString& name)
    {
        ASSERT_TRUE(Reach::clickCell(g, g->currentRow(), field));
        g->edit(gridCell(g, g->currentRow(), field));
        auto* list = qobject_cast<QComboBox*>(g->cellEditor());
        ASSERT_NE(list, nullptr) << "no drop-down in " << field.toStdString();
        const int i = list->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        list->setCurrentIndex(i);
    }
    int licenceRows() { return count("F_LNC"); }
    // "Yeni" in the seminars' grid of the career page, and the seminar's
    // name typed into the new row.
    void startSeminarRow()
    {
        ASSERT_TRUE(Reach::page(editor->PageControl1, "Kariyer Bilgileri"));
        ASSERT_TRUE(Reach::gridPopupBelowRows(editor->DBGrid15, "Yeni"));
        typeCell(editor->DBGrid15, 0, "Seminer", "hakem semineri");
    }
};

TEST_F(PersonEditorTypedRows, KaydetWithALicenceRowOfOnlyItsClubSaysWhyAndKeepsTheRow)
{
    insertPerson(7);
    open(7, [&] {
        ASSERT_TRUE(Reach::page(editor->PageControl1, "Sporcu Lisans"));
        ASSERT_TRUE(Reach::gridPopupBelowRows(licences(), "Yeni"));
        ASSERT_EQ(licences()->state(), TDBGrid::Insert);
        chooseInCell(licences(), "Klup_Adi", "KARTAL SPOR");

        // The clerk goes back to the first page and saves.
        ASSERT_TRUE(Reach::page(editor->PageControl1, "Kişisel Bilgiler"));
        ui().clear();
        ASSERT_TRUE(Reach::press(button("BitBtn1")));   // "Kaydet"
        EXPECT_EQ(ui().texts(), QStringList{"Eksik veya hatalı giriş yaptınız ...!"});
        EXPECT_EQ(editor->FSaved, 0) << "nothing is reported saved";
        EXPECT_EQ(editor->PageControl1->currentWidget(), editor->TabSheet4) << "the row's page comes forward";
        EXPECT_EQ(licences()->state(), TDBGrid::Insert) << "the row is kept";
        EXPECT_EQ(licences()->currentRecord().toInt("Klup_Key"), club);
        EXPECT_EQ(licenceRows(), 0);
        EXPECT_EQ(stored(7).date("M1"), QDate(2008, 1, 1)) << "the person is not saved either";

        // Put right, the row is stored and the person saved.
        ASSERT_TRUE(licences()->setFieldValue("Lnc_No", "34-049-000123"));
        ASSERT_TRUE(licences()->setFieldValue("L_Tarih", QDate(2009, 3, 1)));
        chooseInCell(licences(), "Bolge_Adi", "İSTANBUL");
        ui().clear();
        ASSERT_TRUE(Reach::press(button("BitBtn1")));
        EXPECT_EQ(ui().texts(), QStringList{"Bilgiler Kaydedildi ...!"});
        EXPECT_EQ(editor->FSaved, 1);
        EXPECT_EQ(licences()->state(), TDBGrid::Browse);
    });
    ASSERT_EQ(licenceRows(), 1);
    const Record row = *db.first("select * from F_LNC");
    EXPECT_EQ(row.toInt("Musteri_Key"), 7);
    EXPECT_EQ(row.toInt("Klup_Key"), club);
    EXPECT_EQ(row.str("Lnc_No"), "34-049-000123");
    EXPECT_EQ(stored(7).date("M1"), QDate(2009, 3, 5));
}

TEST_F(PersonEditorTypedRows, KaydetStoresACompleteTypedRowBeforeItSaves)
{
    insertPerson(7);
    open(7, [&] {
        TDBGrid* seminars = editor->DBGrid15;
        ASSERT_NO_FATAL_FAILURE(startSeminarRow());
        typeCell(seminars, 0, "Tarih", "05.03.2009");
        // The last cell is left open, as the clerk goes for "Kaydet".
        seminars->setCurrentIndex(gridCell(seminars, 0, "Yer"));
        typeInto(seminars, "izmir");
        ASSERT_NE(seminars->cellEditor(), nullptr);
        ui().clear();
        ASSERT_TRUE(Reach::press(button("BitBtn1")));
        EXPECT_EQ(ui().texts(), QStringList{"Bilgiler Kaydedildi ...!"});
        EXPECT_EQ(seminars->state(), TDBGrid::Browse);
        EXPECT_EQ(editor->MaskEdit8->maskedText(), "05.03.2009") << "the seminar date followed the stored row";
    });
    const auto row = db.first("select * from F_SEM");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->str("Seminer"), "HAKEM SEMİNERİ");
    EXPECT_EQ(row->str("Yer"), "İZMİR");
    EXPECT_EQ(stored(7).date("M8"), QDate(2009, 3, 5)) << "saved with the person";
}

// An entry dialog whose row the grid then shows ("Yeni Giriş" of the
// seminars) waits while a typed row is refused: the check's message, no
// dialog, the row as typed.
TEST_F(PersonEditorTypedRows, AnEntryDialogWaitsForARefusedTypedRow)
{
    insertPerson(7);
    open(7, [&] {
        TDBGrid* seminars = editor->DBGrid15;
        ASSERT_NO_FATAL_FAILURE(startSeminarRow());
        ui().clear();
        ASSERT_TRUE(Reach::press(child<QToolButton>(editor, "SpeedButton6")));   // "Yeni Giriş"
        EXPECT_EQ(ui().texts(), QStringList{"Eksik veya hatalı giriş yaptınız ...!"});
        EXPECT_FALSE(modals().seen().contains("TSeminer")) << "no dialog";
        EXPECT_EQ(seminars->state(), TDBGrid::Insert);
        EXPECT_EQ(seminars->currentRecord().str("Seminer"), "HAKEM SEMİNERİ");
        seminars->cancel();
    });
    EXPECT_EQ(count("F_SEM"), 0);
}

} // namespace
