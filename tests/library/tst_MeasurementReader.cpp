// What the library reads from each kind of file, and the files it refuses whole. The
// figures were worked out by hand from the golden files: LAeq is 10 lg of the mean of
// 10^(L/10), "----" counting as 67.9 dB and an overload as 140 dB.

#include "library/LibraryLocation.h"
#include "library/MeasurementReader.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray goldenBytes(const QString &name)
{
    QFile file(testsupport::golden(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MeasurementReader::Known reference(const QDate &date)
{
    MeasurementReader::Known known;
    known.reference = QDateTime(date, QTime(12, 0));
    return known;
}

} // namespace

class TestMeasurementReader : public QObject {
    Q_OBJECT

private slots:
    void readsFields_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("fields"); // kind, start, end, records, laeq
        QTest::addColumn<QStringList>("labels"); // worker, site, job, notes
        QTest::addColumn<QString>("settings");   // criterion/exchange/threshold/response
        // clang-format off
        QTest::newRow("recording") << "recording-form.dat"
            << QStringList{"recording", "2009-11-30 10:07:00", "2009-11-30 10:07:08", "4", "135.2"}
            << QStringList{"", "", "", ""} << "///";
        // Its "00.0" is no level the meter shows: the LAeq is that of the other three.
        QTest::newRow("logger-run") << "grid-form.dat"
            << QStringList{"run", "2009-12-31 23:59:59", "2010-01-01 00:00:01", "4", "135.3"}
            << QStringList{"", "", "", QString::fromLatin1("Press shop line 2\nOperator Jos\xe9 M\xfcller")}
            << "///";
        QTest::newRow("banks-menu") << "banks-menu.bnk"
            << QStringList{"banks", "2009-07-14 13:45:00", "2009-12-06 15:30:00", "2", ""}
            << QStringList{"Ana Souza", "Rua das Flores 12", "", "Company: Metalurgica Uniao"}
            << "///";
        QTest::newRow("banks-toolbar") << "banks-toolbar.bnk"
            << QStringList{"banks", "2009-07-14 13:45:00", "2009-12-06 15:30:00", "2", ""}
            << QStringList{"Ana Souza", "Rua das Flores 12", "", "Company: Metalurgica Uniao"}
            << "///";
        QTest::newRow("average") << "average.avg"
            << QStringList{"average", "2009-11-30 10:00:00", "2009-11-30 10:00:30", "3", "135.2"}
            << QStringList{"A. Worker", "", "Press line 4", "ID: 0042"} << "85/5//";
        // clang-format on
    }
    void readsFields()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, labels);
        QFETCH(QString, settings);
        const MeasurementReader::Reading reading =
            MeasurementReader::read(goldenBytes(file), file, reference(QDate(2010, 1, 15)));
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        const Measurement &m = reading.measurement;
        QCOMPARE((QStringList{Measurement::kindName(m.kind), m.start, m.end,
                              QString::number(m.records), m.laeqText()}),
                 fields);
        QCOMPARE((QStringList{m.worker, m.site, m.job, m.notes}), labels);
        const auto number = [](const std::optional<int> &v) {
            return v ? QString::number(*v) : QString();
        };
        QCOMPARE(QStringList({number(m.criterionDb), number(m.exchangeRateDb),
                              number(m.thresholdDb), m.response})
                     .join('/'),
                 settings);
        QCOMPARE(m.fileName, file);
        QCOMPARE(m.contentHash.size(), 64);
    }

    // A saved list and a logger run are both grids; the level column tells them apart.
    void tellsListFromRun_data()
    {
        QTest::addColumn<QByteArray>("level");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("kind");
        // clang-format off
        QTest::newRow("display-digits") << QByteArray("094.5") << "" << "list";
        QTest::newRow("under-range") << QByteArray("----") << "" << "list";
        QTest::newRow("logger-level") << QByteArray("94.5") << "" << "run";
        QTest::newRow("logger-overload") << QByteArray("OL") << "" << "run";
        QTest::newRow("known-list") << QByteArray("94.5") << "list" << "list";
        QTest::newRow("grid-never-a-recording") << QByteArray("94.5") << "recording" << "run";
        // clang-format on
    }
    void tellsListFromRun()
    {
        QFETCH(QByteArray, level);
        QFETCH(QString, known);
        QFETCH(QString, kind);
        const QByteArray file =
            "\"No.s\tDate\tTime\tdBA\t\"\r\n\"1\t2009/11/30\t10:00:00.0\t80.0\t\"\r\n"
            "\"2\t2009/11/30\t10:00:01.0\t" +
            level + "\t\"\r\n\"*****\"\r\n\"*****\"\r\n\"*****\"\r\n";
        MeasurementReader::Known hint;
        hint.kind = Measurement::kindFromName(known);
        const MeasurementReader::Reading reading = MeasurementReader::read(file, "x.dat", hint);
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        QCOMPARE(Measurement::kindName(reading.measurement.kind), kind);
    }

    void refusesWhatIsNotWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray avg = goldenBytes("average.avg");
        const QByteArray bnk = goldenBytes("banks-menu.bnk");
        // clang-format off
        QTest::newRow("empty") << "a.dat" << QByteArray() << "The file a.dat is empty.";
        QTest::newRow("binary") << "b.dat" << QByteArray("No.s\0", 5)
            << "The file b.dat is not a data file: it holds binary data.";
        QTest::newRow("no-heading") << "c.dat" << QByteArray("hello\r\nworld\r\n")
            << "The file c.dat is not a data file: its first line is not the heading \"No.s, Date, Time, dBA\".";
        QTest::newRow("open-quote") << "d.dat" << QByteArray("\"No.s\tDate\tTime\tdBA\t\"\r\n\"1\t2009\r\n")
            << "Line 2 of d.dat has no closing quote; it was read to the end of the line.";
        QTest::newRow("average-cut-short") << "e.avg" << avg.left(51)
            << "The file e.avg ends after 3 of its 11 header lines; it may have been cut short.";
        QByteArray garbage;
        for (int byte = 1; byte <= 255; ++byte)
            garbage += char(byte);
        QTest::newRow("banks-garbage") << "g.bnk" << garbage << "The file g.bnk is not a bank file: it holds binary data.";
        QTest::newRow("banks-garbage-after-a-tab") << "h" << "\t" + garbage << "The file h is not a bank file: it holds binary data.";
        QTest::newRow("banks-cut-short") << "f.bnk" << bnk.left(120)
            << "The file f.bnk holds 4 of the 18 lines of a bank file; only those were read.";
        // clang-format on
    }
    void refusesWhatIsNotWhole()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QCOMPARE(MeasurementReader::read(bytes, name).error, error);
    }

    // Start, end and duration as the logger and the assessment give them: each record
    // stands for the period that ends at its stamp.
    void spansItsRecords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("span"); // start|end|duration
        // A logger run begun at 07:30 with a one-minute interval: its first sample is
        // stamped 07:31, its 480th 15:30.
        QByteArray run = "\"No.s\tDate\tTime\tdBA\t\"\r\n";
        for (int i = 1; i <= 480; ++i)
            run += QStringLiteral("\"%1\t2026/12/07\t%2:%3:00.0\t85.0\t\"\r\n")
                       .arg(i)
                       .arg(7 + (30 + i) / 60, 2, 10, QLatin1Char('0'))
                       .arg((30 + i) % 60, 2, 10, QLatin1Char('0'))
                       .toLatin1();
        run += "\"*****\"\r\n\"*****\"\r\n\"*****\"\r\n";
        QByteArray one = "No.s\tDate\tTime\tdBA\r\n1\t2009/11/30\t10:07:02.0\t094.5\r\n";
        // clang-format off
        QTest::newRow("logger-run") << "run.dat" << run << "2026-12-07 07:30:00|2026-12-07 15:30:00|08:00:00";
        QTest::newRow("recording-two-seconds") << "rec.dat" << goldenBytes("recording-form.dat") << "2009-11-30 10:07:00|2009-11-30 10:07:08|00:00:08";
        QTest::newRow("half-seconds-over-midnight") << "grid.dat" << goldenBytes("grid-form.dat") << "2009-12-31 23:59:59|2010-01-01 00:00:01|00:00:02";
        QTest::newRow("average-as-its-header") << "a.avg" << goldenBytes("average.avg") << "2009-11-30 10:00:00|2009-11-30 10:00:30|00:00:30";
        QTest::newRow("one-record") << "one.dat" << one << "2009-11-30 10:07:02|2009-11-30 10:07:02|00:00:00";
        // clang-format on
    }
    void spansItsRecords()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, span);
        const MeasurementReader::Reading reading = MeasurementReader::read(bytes, name);
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        const Measurement &m = reading.measurement;
        QCOMPARE(QStringList({m.start, m.end, m.durationText()}).join('|'), span);
    }

    void readsLocations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed"); // kind|path|user|host|port|database, or the error
        // clang-format off
        QTest::newRow("file") << "/data/shifts.sqlite" << "sqlite|/data/shifts.sqlite||||";
        QTest::newRow("server") << "postgresql://ana@db.example:5433/noise" << "postgresql||ana|db.example|5433|noise";
        QTest::newRow("local-socket") << "postgresql:///noise" << "postgresql||||0|noise";
        QTest::newRow("password") << "postgresql://ana:secret@db/noise"
            << "The address holds a password. Leave it out and put it in ~/.pgpass (or the file "
               "PGPASSFILE names), so that it is kept neither in the settings nor in the list of running programs.";
        QTest::newRow("no-database") << "postgresql://db/" << "postgresql://db/ is no PostgreSQL address (no database name follows the host): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("other-scheme") << "mysql://db/noise" << "mysql://db/noise is no library address: only postgresql:// addresses and file paths are libraries.";
        QTest::newRow("short-scheme") << "postgres://ana@db/noise" << "postgresql||ana|db|0|noise";
        QTest::newRow("ipv6") << "postgresql://[::1]:5433/noise" << "postgresql|||::1|5433|noise";
        QTest::newRow("file-with-colon-and-at") << "/data/a:b@c.sqlite" << "sqlite|/data/a:b@c.sqlite||||";
        QTest::newRow("one-slash") << "postgresql:/u@host/db" << "postgresql:/u@host/db is no PostgreSQL address (the scheme is not followed by //): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("no-slash") << "postgresql:u@host/db" << "postgresql:u@host/db is no PostgreSQL address (the scheme is not followed by //): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("no-colon") << "postgresql//u@host/db" << "postgresql//u@host/db is no PostgreSQL address (the colon before // is missing): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("short-scheme-one-slash") << "Postgres:/u@host/db" << "Postgres:/u@host/db is no PostgreSQL address (the scheme is not followed by //): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("other-scheme-no-slashes") << "sqlite:lib.db" << "sqlite:lib.db is no library address: only postgresql:// addresses and file paths are libraries; write ./sqlite:lib.db for a file of that name.";
        QTest::newRow("masked-one-slash") << "postgresql:/me:secret@host/db" << "postgresql:/me:***@host/db is no PostgreSQL address (the scheme is not followed by //): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("masked-no-colon") << "postgresql//me:secret@host/db" << "postgresql//me:***@host/db is no PostgreSQL address (the colon before // is missing): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("masked-other-scheme") << "mysql://me:secret@db/noise" << "mysql://me:***@db/noise is no library address: only postgresql:// addresses and file paths are libraries.";
        QTest::newRow("masked-bad-port") << "postgresql://me:secret@host:notaport/db" << "postgresql://me:***@host:notaport/db is no PostgreSQL address (its port is not a number from 1 to 65535): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("port-too-large") << "postgresql://db:70000/noise" << "postgresql://db:70000/noise is no PostgreSQL address (its port is not a number from 1 to 65535): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("masked-bad-ipv6") << "postgresql://me:secret@[::1/db" << "postgresql://me:***@[::1/db is no PostgreSQL address (its IPv6 address is malformed): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("masked-bad-ipv6-digits") << "postgres://me:sec@ret@[12345::zz]:5432/db" << "postgres://me:***@[12345::zz]:5432/db is no PostgreSQL address (its IPv6 address is malformed): write postgresql://[user@]host[:port]/dbname.";
        QTest::newRow("masked-parameter") << "postgresql://db/noise?sslmode=require&password=secret" << "The address holds a password. Leave it out and put it in ~/.pgpass (or the file "
               "PGPASSFILE names), so that it is kept neither in the settings nor in the list of running programs.";
        QTest::newRow("password-short-scheme") << "postgres://me:secret@host/db" << "The address holds a password. Leave it out and put it in ~/.pgpass (or the file "
               "PGPASSFILE names), so that it is kept neither in the settings nor in the list of running programs.";
        QTest::newRow("after-the-database") << "postgresql://db/noise/x" << "postgresql://db/noise/x is no PostgreSQL address (nothing may follow the database name): write postgresql://[user@]host[:port]/dbname.";
        // clang-format on
    }
    void readsLocations()
    {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        QString error;
        const LibraryLocation l = LibraryLocation::parse(text, error);
        if (!error.isEmpty()) {
            QCOMPARE(error, parsed);
            return;
        }
        const bool sqlite = l.kind() == LibraryLocation::Kind::SQLite;
        QCOMPARE(QStringList({sqlite ? "sqlite" : "postgresql", l.path(), l.user(), l.host(),
                              sqlite ? QString() : QString::number(l.port()), l.database()})
                     .join('|'),
                 parsed);
        QCOMPARE(LibraryLocation::parse(l.text(), error).text(), l.text());
    }
};

DOSEMETER_TEST(TestMeasurementReader)
#include "tst_MeasurementReader.moc"
