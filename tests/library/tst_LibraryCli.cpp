// dosemeter-cli library ...: its output and exit statuses as scripts see them, run as the
// built program on the golden files, and the meter commands that keep their files.

#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run runCli(const QStringList &arguments)
{
    QProcess cli;
    cli.start(testsupport::binDir() + QStringLiteral("/dosemeter-cli"), arguments);
    Run run;
    if (!cli.waitForFinished(120000))
        return run;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    run.code = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    return run;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLibraryCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString library_;

    Run library(const QStringList &arguments)
    {
        return runCli(QStringList{"--library", library_, "library"} + arguments);
    }

private slots:
    void init()
    {
        static int made = 0;
        library_ = dir_.filePath(QStringLiteral("cli%1.sqlite").arg(++made));
    }

    void importsListsAndShows()
    {
        const QString recording = testsupport::golden("recording-form.dat");
        const QString average = testsupport::golden("average.avg");
        const QString copy = dir_.filePath("again.dat");
        QVERIFY(QFile::copy(recording, copy));
        Run run = library({"import", recording, average, copy});
        QCOMPARE(run.err, "");
        QCOMPARE(run.out, "imported: 1 " + recording + "\nimported: 2 " + average +
                              "\nalready: 1 " + copy + "\n");
        QCOMPARE(run.code, 0);

        const QString worker = "it's \"quoted\"; DROP TABLE measurements; --";
        run = library({"set", "2", "--worker", worker, "--site", "Hall\t3"});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out + run.err, "");
        run = library({"list"});
        QCOMPARE(run.out, "id\tkind\tstart\tend\trecords\tlaeq\tworker\tsite\tjob\tmeter\tfile\n"
                          "2\taverage\t2009-11-30 10:00:00\t2009-11-30 10:00:30\t3\t135.2\t" +
                              worker +
                              "\tHall 3\tPress line 4\t\taverage.avg\n"
                              "1\trecording\t2009-11-30 10:07:00\t2009-11-30 10:07:08\t4\t135.2\t"
                              "\t\t\t\trecording-form.dat\n");
        run = library({"list", "--worker", "QUOTED\"; drop", "--kind", "average", "--from",
                       "2009-11-30", "--to", "2009-11-30"});
        QCOMPARE(run.out.section('\n', 1),
                 "2\taverage\t2009-11-30 10:00:00\t2009-11-30 10:00:30\t3\t135.2\t" + worker +
                     "\tHall 3\tPress line 4\t\taverage.avg\n");

        run = library({"show", "2"});
        QCOMPARE(run.code, 0);
        QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 20);
        QVERIFY(lines.takeAt(19).startsWith("stored: 20"));
        QVERIFY(lines.takeAt(18).contains(QRegularExpression("^hash: [0-9a-f]{64}$")));
        QCOMPARE(lines, (QStringList{"id: 2", "kind: average", "start: 2009-11-30 10:00:00",
                                     "end: 2009-11-30 10:00:30", "duration: 00:00:30", "records: 3",
                                     "laeq: 135.2", "meter: ", "criterion: 85", "exchange-rate: 5",
                                     "threshold: ", "response: ", "worker: " + worker,
                                     "site: Hall 3", "job: Press line 4", "note: ID: 0042",
                                     "file: average.avg", "bytes: 353"}));

        const QString exported = dir_.filePath("exported.avg");
        QCOMPARE(library({"export", "2", "--out", exported}).code, 0);
        QCOMPARE(bytesOf(exported), bytesOf(average));
        QCOMPARE(library({"delete", "1"}).code, 0);
        QCOMPARE(library({"list"}).out.count('\n'), 2);
    }

    // The library's folder is made read-only (a read-only bind mount) or its disk full (a
    // small tmpfs, filled), in a mount namespace of the command's own; %1 in the expected
    // error is the library.
    void readOnlyOrFullDiskSaysWhy_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        const QString readOnly = "dosemeter-cli: The library %1 cannot be written: it is "
                                 "read-only (the file, its folder or its file system).\n";
        // clang-format off
        QTest::newRow("read-only-list") << "read-only" << QStringList{"list"} << 0 << "";
        QTest::newRow("read-only-export") << "read-only" << QStringList{"export", "1", "--out", "{out}"} << 0 << "";
        QTest::newRow("read-only-import") << "read-only" << QStringList{"import", testsupport::golden("average.avg")} << 1 << readOnly;
        QTest::newRow("read-only-set") << "read-only" << QStringList{"set", "1", "--worker", "x"} << 1 << "dosemeter-cli: The library could not change measurement 1: it is read-only (the file, its folder or its file system).\n";
        QTest::newRow("full-disk-list") << "full" << QStringList{"list"} << 1 << "dosemeter-cli: The library %1 cannot be read: its disk is full (0 KB free).\n";
        // clang-format on
    }
    void readOnlyOrFullDiskSaysWhy()
    {
        QFETCH(QString, disk);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, error);
        if (QProcess::execute("unshare", {"-m", "true"}) != 0)
            QSKIP("no mount namespace can be made here (unshare -m needs root)");
        const QString grid = testsupport::golden("grid-form.dat");
        QCOMPARE(library({"import", grid}).code, 0);
        const QString folder =
            dir_.filePath(QStringLiteral("disk-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString inside = folder + "/lib.sqlite";
        QString script;
        if (disk == "read-only") {
            QVERIFY(QFile::copy(library_, inside));
            script = "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && ";
        } else {
            script = "mount -t tmpfs -o size=256k tmpfs \"$1\" && cp \"$2\" \"$1/lib.sqlite\" && "
                     "{ head -c 1000000 /dev/zero > \"$1/fill\" 2>/dev/null; true; } && ";
        }
        script += "shift 2 && exec \"$@\"";
        const QString out = folder + "-exported.dat";
        arguments.replaceInStrings("{out}", out);
        QProcess cli;
        cli.start("unshare", QStringList{"-m", "sh", "-c", script, "sh", folder, library_,
                                         testsupport::binDir() + "/dosemeter-cli", "--library",
                                         inside, "library"} +
                                 arguments);
        QVERIFY(cli.waitForFinished(60000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QCOMPARE(err, error.isEmpty() ? error : error.arg(inside));
        QCOMPARE(cli.exitCode(), code);
        if (arguments.first() == "list" && code == 0)
            QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()).count('\n'), 2);
        if (arguments.first() == "export")
            QCOMPARE(bytesOf(out), bytesOf(grid));
    }

    // A library names workers and their exposure: whatever the umask, a new one is its
    // owner's only, and so are the folders made for it.
    void newLibraryIsPrivate()
    {
        const QString folder = dir_.filePath("private");
        const QString made = folder + "/made/for/it";
        const QString path = made + "/lib.sqlite";
        QVERIFY(QDir().mkpath(folder));
        QProcess cli;
        cli.start("sh",
                  {"-c", "umask 000; exec \"$@\"", "sh", testsupport::binDir() + "/dosemeter-cli",
                   "--library", path, "library", "import", testsupport::golden("grid-form.dat")});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const auto mode = [](const QString &file) {
            struct stat status {};
            return ::stat(QFile::encodeName(file).constData(), &status) == 0
                       ? int(status.st_mode & 0777)
                       : -1;
        };
        QCOMPARE(mode(path), 0600);
        for (const QString &dir : QStringList{made, folder + "/made/for", folder + "/made"})
            QCOMPARE(mode(dir), 0700);
    }

    // A file beyond the size limit is refused by its size: the command stays small even
    // with little memory allowed (a sparse file of 600 MB, 400 MB of address space).
    void refusesAnOversizedFileBeforeReadingIt()
    {
        const QString big = dir_.filePath("big.dat");
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(600LL * 1024 * 1024));
        }
        QCOMPARE(library({"list"}).code, 0);
        // A memory bound well below the file's size proves that it is never read whole;
        // AddressSanitizer's shadow memory cannot live under one, so there it is left out.
        QProcess cli;
        cli.start("sh", {"-c", kAddressSanitizer ? "exec \"$@\"" : "ulimit -v 400000; exec \"$@\"",
                         "sh", testsupport::binDir() + "/dosemeter-cli", "--library", library_,
                         "library", "import", big});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
                 "dosemeter-cli: The file big.dat is larger than 512 MB and is no measurement.\n");
        QCOMPARE(cli.exitCode(), 1);
        QFile::remove(big);
    }

    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error"); // the start of standard error's first line
        // clang-format off
        QTest::newRow("show-unknown") << QStringList{"show", "99"} << 2 << "dosemeter-cli: there is no measurement 99 in the library";
        QTest::newRow("delete-unknown") << QStringList{"delete", "99"} << 2 << "dosemeter-cli: there is no measurement 99";
        QTest::newRow("id-not-a-number") << QStringList{"show", "1x"} << 2 << "dosemeter-cli: library show needs a measurement ID";
        QTest::newRow("set-nothing") << QStringList{"set", "1"} << 2 << "dosemeter-cli: library set takes ID and one or more";
        QTest::newRow("kind-unknown") << QStringList{"list", "--kind", "shift"} << 2 << "dosemeter-cli: --kind takes run, recording";
        QTest::newRow("date-impossible") << QStringList{"list", "--from", "2009-02-30"} << 2 << "dosemeter-cli: --from takes a date as YYYY-MM-DD";
        QTest::newRow("import-nothing") << QStringList{"import"} << 2 << "dosemeter-cli: library import needs one FILE or more";
        QTest::newRow("no-such-command") << QStringList{"vacuum"} << 2 << "dosemeter-cli: library takes import";
        QTest::newRow("export-unwritable") << QStringList{"export", "1", "--out", "/nonexistent/x.dat"} << 2 << "dosemeter-cli: cannot write /nonexistent/x.dat: No such file or directory";
        QTest::newRow("password-in-address") << QStringList{"--library", "postgresql://ana:secret@db/noise", "list"} << 2 << "dosemeter-cli: The address holds a password.";
        QTest::newRow("mistyped-address") << QStringList{"--library", "postgresql:/u@host/db", "import", testsupport::golden("grid-form.dat")} << 2 << "dosemeter-cli: postgresql:/u@host/db is no PostgreSQL address (the scheme is not followed by //)";
        QTest::newRow("mistyped-address-no-colon") << QStringList{"--library", "postgresql//u@host/db", "import", testsupport::golden("grid-form.dat")} << 2 << "dosemeter-cli: postgresql//u@host/db is no PostgreSQL address (the colon before // is missing)";
        QTest::newRow("bad-port-password") << QStringList{"--library", "postgres://me:secret@host:notaport/db", "list"} << 2 << "dosemeter-cli: postgres://me:***@host:notaport/db is no PostgreSQL address (its port";
        QTest::newRow("server-unreachable") << QStringList{"--library", "postgresql://127.0.0.1:1/noise", "list"} << 1 << "dosemeter-cli: The library postgresql://127.0.0.1:1/noise cannot be opened:";
        QTest::newRow("file-not-a-library") << QStringList{"--library", testsupport::golden("levels.dat"), "list"} << 1 << "dosemeter-cli: " + testsupport::golden("levels.dat") + " is not a measurement library";
        QTest::newRow("folder-not-made") << QStringList{"--library", "/proc/library/x.sqlite", "list"} << 1 << "dosemeter-cli: The library /proc/library/x.sqlite cannot be created";
        // clang-format on
    }
    void exitStatuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, error);
        QCOMPARE(library({"import", testsupport::golden("grid-form.dat")}).code, 0);
        // An own --library goes before the command, as a user writes it.
        const Run run =
            arguments.first() == "--library"
                ? runCli(arguments.mid(0, 2) + QStringList{"library"} + arguments.mid(2))
                : library(arguments);
        QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
        QCOMPARE(run.code, code);
        QCOMPARE(run.out, "");
        QVERIFY2(!run.err.contains("secret"), qPrintable(run.err));
        // No library file was made under a mistyped address's name.
        QCOMPARE(QDir::current().entryList({"postgres*"}), QStringList());
    }

    // What stands at --out: "file" (an earlier file), "link" (a symbolic link to one),
    // "library", "library-link", "library-hardlink" (the library being read), "fifo",
    // "device" (/dev/null), "nothing".
    void exportNeverDestroysAFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error"); // %1: the --out path
        // clang-format off
        QTest::newRow("new-file") << "nothing" << false << 0 << "";
        QTest::newRow("existing-file") << "file" << false << 2 << "dosemeter-cli: %1 exists; give --overwrite to replace it, or another name\n";
        QTest::newRow("existing-file-overwrite") << "file" << true << 0 << "";
        QTest::newRow("link-to-a-file") << "link" << false << 2 << "dosemeter-cli: %1 exists; give --overwrite to replace it, or another name\n";
        QTest::newRow("the-library") << "library" << false << 2 << "dosemeter-cli: %1 exists; give --overwrite to replace it, or another name\n";
        QTest::newRow("the-library-overwrite") << "library" << true << 2 << "dosemeter-cli: cannot write %1: it is the library being read\n";
        QTest::newRow("link-to-the-library-overwrite") << "library-link" << true << 2 << "dosemeter-cli: cannot write %1: it is the library being read\n";
        QTest::newRow("hard-link-to-the-library-overwrite") << "library-hardlink" << true << 2 << "dosemeter-cli: cannot write %1: it is the library being read\n";
        QTest::newRow("fifo-overwrite") << "fifo" << true << 1 << "dosemeter-cli: cannot write %1: it is not a regular file\n";
        QTest::newRow("device-overwrite") << "device" << true << 1 << "dosemeter-cli: cannot write %1: it is not a regular file\n";
        // clang-format on
    }
    void exportNeverDestroysAFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, overwrite);
        QFETCH(int, code);
        QFETCH(QString, error);
        const QString grid = testsupport::golden("grid-form.dat");
        QCOMPARE(library({"import", grid}).code, 0);
        const QByteArray libraryBefore = bytesOf(library_);
        const QString earlier =
            dir_.filePath(QStringLiteral("earlier-%1.dat").arg(QTest::currentDataTag()));
        {
            QFile file(earlier);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept\r\n");
        }
        QString out = dir_.filePath(QStringLiteral("out-%1.dat").arg(QTest::currentDataTag()));
        if (target == "file")
            out = earlier;
        else if (target == "link")
            QVERIFY(QFile::link(earlier, out));
        else if (target == "library")
            out = library_;
        else if (target == "library-link")
            QVERIFY(QFile::link(library_, out));
        else if (target == "library-hardlink")
            QCOMPARE(
                ::link(QFile::encodeName(library_).constData(), QFile::encodeName(out).constData()),
                0);
        else if (target == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        else if (target == "device")
            out = "/dev/null";

        QStringList arguments{"export", "1", "--out", out};
        if (overwrite)
            arguments << "--overwrite";
        const Run run = library(arguments);
        QCOMPARE(run.err, error.isEmpty() ? error : error.arg(out));
        QCOMPARE(run.code, code);
        QCOMPARE(run.out, "");
        if (code == 0)
            QCOMPARE(bytesOf(out), bytesOf(grid));
        else if (target == "file" || target == "link")
            QCOMPARE(bytesOf(earlier), "kept\r\n");
        // The library is whole and still lists its measurement.
        QCOMPARE(library({"list"}).out.count('\n'), 2);
        if (target.startsWith("library"))
            QCOMPARE(bytesOf(library_), libraryBefore);
        if (target == "fifo")
            QVERIFY(QFileInfo(out).isFile() == false && QFileInfo(out).exists());
    }

    void unreadableFilesStoreNothing()
    {
        const QString cut = dir_.filePath("cut.avg");
        QFile file(cut);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytesOf(testsupport::golden("average.avg")).left(51));
        file.close();
        const QString good = testsupport::golden("grid-form.dat");
        const Run run = library({"import", dir_.filePath("missing.dat"), cut, good});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.out, "imported: 1 " + good + "\n");
        QCOMPARE(run.err,
                 "dosemeter-cli: The file missing.dat could not be opened: No such file or "
                 "directory.\ndosemeter-cli: The file cut.avg ends after 3 of its 11 header "
                 "lines; it may have been cut short.\n");
        QCOMPARE(library({"list"}).out.count('\n'), 2);
    }

    // A data file cut inside its last record: stats and assess warn of it, and import keeps
    // it only when told to.
    void importsACutFileOnlyWhenTold()
    {
        const QString cut = dir_.filePath("cut.dat");
        {
            QFile file(cut);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray bytes = bytesOf(testsupport::golden("recording-form.dat"));
            bytes.chop(4); // "1\t2009/11/30\t10:07:08.0\t135" is left of the last record
            file.write(bytes);
        }
        Run run = library({"import", cut});
        QCOMPARE(run.err, "dosemeter-cli: The file cut.dat was not stored: the last record is "
                          "incomplete; the 3 records before it are readable.\n");
        QCOMPARE(run.code, 1);
        QCOMPARE(library({"list"}).out.count('\n'), 1);
        run = library({"import", "--keep-incomplete", cut});
        QCOMPARE(run.err, "");
        QCOMPARE(run.out, "imported: 1 " + cut + "\n");
        QCOMPARE(run.code, 0);
        QCOMPARE(library({"list"}).out.section('\n', 1, 1).section('\t', 4, 4), "3");
    }

    void meterCommandsKeepTheirFiles_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("files");
        // The virtual meter's logger holds four runs.
        QTest::newRow("download") << QStringList{"download", "--out", "runs"} << "run" << 4;
        QTest::newRow("banks") << QStringList{"banks", "--out", "banks.bnk"} << "banks" << 1;
        QTest::newRow("record") << QStringList{"record", "--out",    "rec.dat", "--count",
                                               "3",      "--period", "0.2"}
                                << "recording" << 1;
    }
    void meterCommandsKeepTheirFiles()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, kind);
        QFETCH(int, files);
        const QString out = dir_.filePath(QTest::currentDataTag() + command.at(2));
        command[2] = out;
        Run run = runCli(QStringList{"--library", library_, "--port", "sim"} + command);
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, "");
        QCOMPARE(run.out.count("\nset "), kind == "run" ? files : 0);
        const QString list = library({"list", "--kind", kind}).out;
        QCOMPARE(list.count('\n'), files + 1);
        if (kind == "run") // the logger's ID code goes with its runs
            QVERIFY2(list.section('\n', 1, 1).section('\t', 9, 9).toInt() >= 0 &&
                         !list.section('\n', 1, 1).section('\t', 9, 9).isEmpty(),
                     qPrintable(list));

        if (kind != "recording") // the same for each command; the quickest shows it
            return;
        init();
        run = runCli(QStringList{"--library", library_, "--port", "sim"} + command +
                     QStringList{"--no-library", "--overwrite"});
        QCOMPARE(run.code, 0);
        QVERIFY(!QFile::exists(library_));
    }
};

DOSEMETER_TEST(TestLibraryCli)
#include "tst_LibraryCli.moc"
