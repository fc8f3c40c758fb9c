#include "app/kit/DbConventions.h"
#include "app/kit/Formats.h"
#include "app/setup/CS_Durum2.h"
#include "app/setup/Users.h"
#include "platform/settings/Registry.h"
#include "support/ScreenDriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct DbConventionsFolderCase {
    const char* dbq;
    const char* programFolder;
    const char* lettersFolder;
};
class FolderRule : public StationTest, public ::testing::WithParamInterface<DbConventionsFolderCase> {};

TEST_P(FolderRule, FollowsTheDatabaseDrive)
{
    RegistryValues::setDbq(QString::fromUtf8(GetParam().dbq));
    EXPECT_EQ(Folders::programFolder().toStdString(), GetParam().programFolder);
    EXPECT_EQ(Folders::lettersFolder().toStdString(), GetParam().lettersFolder);
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderRule,
                         ::testing::Values(DbConventionsFolderCase{"M:\\QVX_PROG\\Fdr.mdb", "M:\\QVX_PROG\\", "M:\\"},
                                           DbConventionsFolderCase{"D:\\DATA\\Fdr.mdb", "D:\\QVX_PROG\\", "D:\\"},
                                           DbConventionsFolderCase{"d:\\data\\fdr.mdb", "D:\\QVX_PROG\\", "D:\\"},
                                           DbConventionsFolderCase{"", "C:\\CO\\QVX_PROG\\", "C:\\CO\\"},
                                           DbConventionsFolderCase{"M", "C:\\CO\\QVX_PROG\\", "C:\\CO\\"},
                                           DbConventionsFolderCase{"C:\\BASKA\\Fdr.mdb", "C:\\CO\\QVX_PROG\\", "C:\\CO\\"},
                                           DbConventionsFolderCase{"c:\\co\\qvx_prog\\fdr.mdb", "C:\\CO\\QVX_PROG\\", "C:\\CO\\"}));

struct DateCase {
    const char* typed;
    const char* kind;
    const char* literal;
};
class DateLiteral : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateLiteral, FollowsTheDatabaseKind)
{
    EXPECT_EQ(sqlDateLiteral(GetParam().typed, GetParam().kind).toStdString(), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(Dates, DateLiteral,
                         ::testing::Values(DateCase{"05.03.2009", "ACCESS", "#03/05/2009#"},
                                           DateCase{"05.03.2009", "SQLSERVER", "'05.03.2009'"},
                                           DateCase{"5.3.2009", "ACCESS", "#03/05/2009#"},
                                           DateCase{"5.3.2009", "SQLSERVER", "'05.03.2009'"},
                                           DateCase{"31.12.1999", "ACCESS", "#12/31/1999#"},
                                           DateCase{"  .  .    ", "ACCESS", ""},
                                           DateCase{"31.02.2009", "ACCESS", ""}));

// The counters, and the keys the reference screens take from them.
class CounterTest : public SignedInTest {};

TEST_F(CounterTest, NewKeyIsTheCounterPlusOneAndIsKept)
{
    Counters::set(db, "sayi1", 0);
    EXPECT_EQ(Counters::next(db, "sayi1"), 1);
    EXPECT_EQ(Counters::next(db, "Sayi1"), 2) << "column names are compared without case";
    EXPECT_EQ(Counters::next(db, "SAYI1"), 3);
    EXPECT_EQ(Counters::current(db, "sayi1"), 3);
}

TEST_F(CounterTest, ManyValuesAtOnceAdvanceByThatMany)
{
    const int first = Counters::next(db, "sayi2", 3);
    EXPECT_EQ(Counters::current(db, "sayi2"), first + 2);
    EXPECT_EQ(Counters::next(db, "sayi2"), first + 3);
}

// A person status, then a user, then another status, each made on its own
// screen: the three keys follow each other from one counter, so the keys
// of each table have gaps. (No screen makes a region: regions come with
// the database.)
TEST_F(CounterTest, ReferenceTablesShareOneCounter)
{
    const int before = Counters::current(db, "Sayi");
    EXPECT_GT(before, 1) << "a new station has handed out key 1 to the administrator";
    const auto addStatus = [this](const QString& name, const QString& code) {
        SignedInTest::open(CS_Durum2);
        CS_Durum2->Edit1->setText(name);
        CS_Durum2->Edit2->setText(code);
        pick(CS_Durum2->ComboBox1, "HAKEM");
        click(CS_Durum2->BitBtn1);
        CS_Durum2->close();
        const auto row = db.first("select Durum_Key from C_UYEKULLANICI where Durum = :n", {{"n", name}});
        EXPECT_TRUE(row.has_value()) << name.toStdString();
        return row ? row->toInt("Durum_Key") : -1;
    };
    const int first = addStatus("BAŞ HAKEM", "B");
    modals().expect("TUsers", [](QDialog* d) {
        QApplication::setActiveWindow(d);
        Users->Edit1->setText("MASA");
        Users->Edit2->setText("5");
        click(Users->BitBtn1);
        click(Users->BitBtn3);
    });
    Users->showModal();
    const auto user = db.first("select Key_No from C_SIFRE where Ad = 'MASA'");
    ASSERT_TRUE(user.has_value());
    const int second = addStatus("YARDIMCI HAKEM", "Y");

    EXPECT_EQ(first, before + 1);
    EXPECT_EQ(user->toInt("Key_No"), first + 1);
    EXPECT_EQ(second, first + 2);
    EXPECT_EQ(Counters::current(db, "Sayi"), second);
    EXPECT_EQ(db.scalar("select count(*) from C_UYEKULLANICI where Durum_Key = :k", {{"k", first + 1}}).toInt(), 0)
        << "the user's key is a gap among the statuses";
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
}

TEST_F(CounterTest, UnknownCounterIsAnError)
{
    EXPECT_THROW(Counters::next(db, "sayi9"), DbError);
    EXPECT_THROW(Counters::next(db, "sayi1; drop table C_SAYI"), DbError);
}

class DatabaseCopyTest : public StationTest {
protected:
    QString copyHost() const { return dir.filePath("yayin/Fdr.mdb"); }
    QString tempHost() const { return copyHost() + ".kopya"; }
};

TEST_F(DatabaseCopyTest, TheCopyWithoutPasswordsTakesTheEarlierCopysPlace)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("yayin")));
    writeFile(copyHost(), "the earlier copy");
    ASSERT_GT(db.scalar("select count(*) from C_SIFRE where Sifre is not null").toInt(), 0);

    DatabaseCopies::withoutPasswords(db, tempHost(), copyHost());
    EXPECT_FALSE(QFile::exists(tempHost()));
    Database copy;
    copy.open(copyHost(), true);
    EXPECT_EQ(copy.scalar("select count(*) from C_SIFRE").toInt(), db.scalar("select count(*) from C_SIFRE").toInt());
    EXPECT_EQ(copy.scalar("select count(*) from C_SIFRE where Sifre is not null").toInt(), 0);
}

TEST_F(DatabaseCopyTest, AReplacementThatFailsLeavesWhatStoodThereAndNoTemporaryFile)
{
    // The new copy cannot take the target's place (a folder with a file in
    // it stands there): the rename fails, and what stood there stays.
    ASSERT_TRUE(QDir().mkpath(copyHost()));
    writeFile(copyHost() + "/earlier.mdb", "the earlier copy");
    try {
        DatabaseCopies::withoutPasswords(db, tempHost(), copyHost());
        ADD_FAILURE() << "the replacement reported success";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Veritabanı kopyası oluşturulamadı: ") + copyHost());
    }
    QFile earlier(copyHost() + "/earlier.mdb");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the earlier copy");
    EXPECT_FALSE(QFile::exists(tempHost()));
}

TEST(FormatsTest, DatesReadDayFirstAndPrintInTheShortFormat)
{
    const QDate d = Formats::strToDate("05.03.2009");
    EXPECT_EQ(d, QDate(2009, 3, 5));
    EXPECT_EQ(Formats::dateToStr(d), "05.03.2009");
    for (const auto& [date, text] : {std::pair{QDate(1000, 1, 1), "01.01.1000"}, {QDate(9999, 12, 31), "31.12.9999"},
                                     {QDate(1990, 10, 9), "09.10.1990"}, {QDate(999, 12, 31), "31.12.0999"},
                                     {QDate(10000, 1, 2), "02.01.10000"}, {QDate(), ""}})
        EXPECT_EQ(Formats::dateToStr(date), QString(text)) << text;
    EXPECT_FALSE(Formats::strToDate("2009-03-05").isValid());
    EXPECT_EQ(Formats::timeToStr(QTime(14, 5, 9)), "14:05:09");
    bool ok = false;
    EXPECT_DOUBLE_EQ(Formats::strToFloat("72,5", &ok), 72.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(Formats::strToFloat("72.5", &ok), 72.5);
    Formats::strToFloat("yetmiş", &ok);
    EXPECT_FALSE(ok);
}

} // namespace
