// A row typed into a grid and not yet stored when a command that saves or
// reads the list again is given (the cell editor still open, as when the
// clerk goes for a button or a drop-down next): the row is stored first,
// through its checks; a row they refuse keeps the command from running, with
// the check's message, and stays as typed.

#include "app/kit/DbConventions.h"
#include "app/setup/Brans.h"
#include "app/setup/CS_Durum2.h"
#include "app/setup/Metins.h"
#include "app/setup/Users.h"
#include "competition/TurnuvaGir.h"
#include "platform/paths/DriveMap.h"
#include "platform/shell/Shell.h"
#include "support/Reach.h"
#include "support/ScreenDriving.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

class TypedRowsBeforeCommands : public SignedInTest {
public:
    Database& database() { return db; }
    // A file of the test's own folder with this content; its host path.
    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = dir.path() + "/" + name;
        writeFile(path, content);
        return path;
    }
    // Shows a screen as the active window; its activation runs.
    static void showScreen(QWidget* screen) { open(screen); }
    int count(const QString& sql, const QVariantMap& p = {}) { return db.scalar(sql, p).toInt(); }
    // Types into a cell of the grid and leaves its editor open.
    static void typeAndLeave(TDBGrid* grid, int row, const QString& field, const QString& text)
    {
        grid->setFocus();
        grid->setCurrentIndex(gridCell(grid, row, field));
        typeInto(grid, text);
        ASSERT_NE(grid->cellEditor(), nullptr) << "no cell editor opened for " << field.toStdString();
    }
    // Opens the cell's editor, empties it, types and leaves the editor open.
    static void retypeAndLeave(TDBGrid* grid, int row, const QString& field, const QString& text)
    {
        grid->setFocus();
        grid->setCurrentIndex(gridCell(grid, row, field));
        grid->edit(gridCell(grid, row, field));
        auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
        ASSERT_NE(editor, nullptr) << "no cell editor opened for " << field.toStdString();
        editor->clear();
        typeInto(editor, text);
    }
    static void choose(QComboBox* list, const QVariant& data)
    {
        const int i = list->findData(data);
        ASSERT_GE(i, 0);
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
    }
    static void chooseText(QComboBox* list, const QString& text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
    }
    int key(const QString& sql) { return db.scalar(sql).toInt(); }
    void addActivity(int key, const QString& name, int type, int category)
    {
        db.insert("C_TURNUVA", {{"Turnuva_Key", key}, {"Adi", name}, {"Tur_Key", type}, {"Durum_Key", category},
                                {"Yer", "ANKARA"}, {"Tarih1", QDate(2009, 3, 5)}, {"Tarih2", QDate(2009, 3, 8)},
                                {"Yili", 2009}});
    }
};

struct CommandCase {
    const char* name;
    // Opens the screen, types into its grid and gives the command.
    std::function<void(TypedRowsBeforeCommands&)> run;
    // The typed value, as stored.
    const char* storedSql;
};

class TypedRowsBeforeEachCommand : public TypedRowsBeforeCommands,
                                   public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TypedRowsBeforeEachCommand, StoresTheTypedRowFirst)
{
    GetParam().run(*this);
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_EQ(count(GetParam().storedSql), 1) << GetParam().storedSql;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TypedRowsBeforeEachCommand,
    ::testing::Values(
        // "Faaliyet Bilgileri Girişi": another category chosen.
        CommandCase{"ActivityFilter",
                    [](TypedRowsBeforeCommands& f) {
                        const int national = f.key("select Tur_Key from C_TURTURU where Turu = 'TÜRKİYE ŞAMPİYONASI'");
                        const int seniors = f.key("select Durum_Key from C_BRANSADI where Durum = 'BÜYÜKLER'");
                        const int juniors = f.key("select Durum_Key from C_BRANSADI where Durum = 'GENÇLER'");
                        f.addActivity(770, "2009 TÜRKİYE ŞAMPİYONASI", national, seniors);
                        f.showScreen(TurnuvaGir);
                        f.choose(TurnuvaGir->DBLookupComboBox1, seniors);
                        ASSERT_EQ(TurnuvaGir->DBGrid1->rowCount(), 1);
                        f.typeAndLeave(TurnuvaGir->DBGrid1, 0, "Sporcu_Say", "124");
                        f.choose(TurnuvaGir->DBLookupComboBox1, juniors);
                        EXPECT_EQ(TurnuvaGir->DBGrid1->rowCount(), 0) << "the new filter is shown";
                    },
                    "select count(*) from C_TURNUVA where Turnuva_Key = 770 and Sporcu_Say = 124"},
        // "Branşlar/Kategoriler": the other gender chosen.
        CommandCase{"CategoryGender",
                    [](TypedRowsBeforeCommands& f) {
                        f.database().insert("C_BRANS", {{"Durum_Key", 520}, {"Durum", "48 KİLO ERKEK BÜYÜKLER"},
                                                        {"Kilo", 0}, {"AltKilo", 45}, {"UstKilo", 48}, {"E_B", "E"},
                                                        {"Web", "1"}});
                        f.showScreen(Brans);
                        f.chooseText(Brans->ComboBox4, "ERKEK");
                        ASSERT_TRUE(Brans->DBGrid1->locate("Durum_Key", 520));
                        f.retypeAndLeave(Brans->DBGrid1, Brans->DBGrid1->currentRow(), "AltKilo", "46");
                        f.chooseText(Brans->ComboBox4, "BAYAN");
                        EXPECT_FALSE(Brans->DBGrid1->locate("Durum_Key", 520)) << "the new filter is shown";
                    },
                    "select count(*) from C_BRANS where Durum_Key = 520 and AltKilo = 46"},
        // "Aktivite Türleri Girişi": "Kaydet" of a new entry reads the grid again.
        CommandCase{"StatusKaydet",
                    [](TypedRowsBeforeCommands& f) {
                        f.showScreen(CS_Durum2);
                        ASSERT_TRUE(CS_Durum2->DBGrid1->locate("Durum", "ULUSAL HAKEM"));
                        f.retypeAndLeave(CS_Durum2->DBGrid1, CS_Durum2->DBGrid1->currentRow(), "Tip1", "UH");
                        CS_Durum2->Edit1->setText("BÖLGE HAKEMİ");
                        CS_Durum2->Edit2->setText("BH");
                        f.chooseText(CS_Durum2->ComboBox1, "HAKEM");
                        ASSERT_TRUE(Reach::press(CS_Durum2->BitBtn1));
                        EXPECT_EQ(f.key("select count(*) from C_UYEKULLANICI where Durum = 'BÖLGE HAKEMİ'"), 1);
                    },
                    "select count(*) from C_UYEKULLANICI where Durum = 'ULUSAL HAKEM' and Tip1 = 'UH'"},
        // "Metin Adları": a document attached to a text whose name was
        // just changed.
        CommandCase{"LetterDocument",
                    [](TypedRowsBeforeCommands& f) {
                        f.database().insert("METINLER", {{"Met_Key", 640}, {"Met_Adi", "DAVET"}});
                        const QString document = f.file("davet.rtf", "{\\rtf1 Davet}");
                        Shell::setHook([](const Shell::Request&) { return true; });
                        f.showScreen(Metins);
                        ASSERT_TRUE(Metins->DBGrid1->locate("Met_Key", 640));
                        const int row = Metins->DBGrid1->currentRow();
                        f.retypeAndLeave(Metins->DBGrid1, row, "Met_Adi", "davet mektubu");
                        ui().answerFile(document);
                        ASSERT_TRUE(Reach::doubleClickCell(Metins->DBGrid1, row, "Met"));
                        Shell::setHook({});
                        ASSERT_EQ(ui().requests.size(), 1);
                        EXPECT_EQ(ui().requests[0].kind, UiRequest::OpenFile);
                        EXPECT_TRUE(DriveMap::exists(Metins->documentPath(640))) << "the document is attached";
                        ui().clear();
                    },
                    "select count(*) from METINLER where Met_Key = 640 and Met_Adi = 'DAVET MEKTUBU'"},
        // "Kullanıcılar": "Kaydet" of a new user reads the grid again.
        CommandCase{"UserKaydet",
                    [](TypedRowsBeforeCommands& f) {
                        f.database().insert("C_SIFRE",
                                            {{"Key_No", 5}, {"Tip", "User"}, {"Ad", "HAKEM"}, {"Sifre", "42"}, {"R/F", "YOK"}});
                        f.showScreen(Users);
                        ASSERT_TRUE(Users->DBGrid1->locate("Key_No", 5));
                        f.retypeAndLeave(Users->DBGrid1, Users->DBGrid1->currentRow(), "Sifre", "4242");
                        Users->Edit1->setText("MASA");
                        Users->Edit2->setText("77");
                        ASSERT_TRUE(Reach::press(Users->BitBtn1));
                        EXPECT_EQ(f.key("select count(*) from C_SIFRE where Ad = 'MASA'"), 1);
                    },
                    "select count(*) from C_SIFRE where Key_No = 5 and Sifre = '4242'"}),
    [](const ::testing::TestParamInfo<CommandCase>& i) { return std::string(i.param.name); });

// A typed row the checks refuse: the filter is not changed, the check's
// message says why, and the row stays as typed.
TEST_F(TypedRowsBeforeCommands, ARefusedRowKeepsTheFilterAndTheRow)
{
    const int national = key("select Tur_Key from C_TURTURU where Turu = 'TÜRKİYE ŞAMPİYONASI'");
    const int seniors = key("select Durum_Key from C_BRANSADI where Durum = 'BÜYÜKLER'");
    const int juniors = key("select Durum_Key from C_BRANSADI where Durum = 'GENÇLER'");
    addActivity(771, "2009 TÜRKİYE ŞAMPİYONASI", national, seniors);
    open(TurnuvaGir);
    choose(TurnuvaGir->DBLookupComboBox2, national);
    choose(TurnuvaGir->DBLookupComboBox1, seniors);
    TDBGrid* grid = TurnuvaGir->DBGrid1;
    TurnuvaGir->Yeni1->trigger();
    const int row = grid->currentRow();
    typeAndLeave(grid, row, "Adi", "bahar kupası");
    choose(TurnuvaGir->DBLookupComboBox1, juniors);

    EXPECT_EQ(ui().texts(), QStringList{"Eksik veya hatalı giriş yaptınız ...!"});
    EXPECT_EQ(TurnuvaGir->DBLookupComboBox1->currentData().toInt(), seniors) << "the filter shown stays chosen";
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->state(), TDBGrid::Insert);
    EXPECT_EQ(grid->currentRecord().str("Adi"), "BAHAR KUPASI");
    EXPECT_EQ(count("select count(*) from C_TURNUVA where Adi = 'BAHAR KUPASI'"), 0);
    grid->cancel();
}

} // namespace
