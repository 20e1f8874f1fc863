#include "../support/special_files.h"
#include "core/data/app.h"
#include "core/data/database_file.h"
#include "core/data/function_module.h"
#include "core/data/memory_credential_store.h"
#include "fake_views.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// An empty result means either an empty file or one that could not be opened. A test that depends
// on the file being there has to check for that itself, as roundTripIsByteIdentical does.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// When a check fails, the macros return from this helper alone: the test is marked as failed, but
// the caller runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Lines "L1".."Ln" joined by the given end, with an end after the last one.
QByteArray numberedLines(int count, const QByteArray& end) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += "L" + QByteArray::number(n) + end;
    return bytes;
}

// Runs fn with the rights of an ordinary user, so that permission checks hold when the tests run as root.
QString asOrdinaryUser(const std::function<QString()>& fn) {
    // Without root fn runs in this very process, and its changes to captured objects remain. In
    // the forked case they are lost with the child and only the returned string comes back, so
    // callers must pack everything they want to check into that string.
    if (geteuid() != 0)
        return fn();
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group goes first: once setuid has given up root, setgid would be refused.
        const QString result =
            setgid(65534) == 0 && setuid(65534) == 0 ? fn() : QStringLiteral("setuid failed");
        const QByteArray bytes = result.toUtf8();
        [[maybe_unused]] const ssize_t n = write(fds[1], bytes.constData(), bytes.size());
        // _exit runs no destructors or exit handlers and flushes no buffers, so the child cannot
        // remove the temporary folder that the parent still uses, nor print buffered test output a
        // second time.
        _exit(0);
    }
    // The parent has to close its own copy of the write end, or the loop below would never see the
    // end of the data and would wait for ever.
    close(fds[1]);
    QByteArray out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    close(fds[0]);
    // The child is collected only after the pipe has been drained. In the reverse order, a child
    // with more to write than the pipe holds would block while the parent waited for it.
    waitpid(pid, nullptr, 0);
    return QString::fromUtf8(out);
}

// A temporary data folder, an in-memory credential store and an App wired together. Open supplies
// the file name, which together with dataDir makes the database path. The folder and the store are
// declared before the App so that they are destroyed after it, which keeps the credentials pointer
// valid for as long as the App lives.
struct Env {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    App app;
    explicit Env(const QString& language = QStringLiteral("EN")) {
        app.Open(language);
        app.dataDir = dir.path();
        app.credentials = &store;
    }
    QString path() const { return app.databasePath(); }
};

} // namespace

class TestDatabaseFile : public QObject {
    Q_OBJECT
private slots:
    void missingFileCreatesDefault_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fileName");
        // clang-format off
        QTest::newRow("English") << "EN" << "Zarvik DB (EN).tdb";
        QTest::newRow("Italian") << "IT" << "Zarvik DB (ITA).tdb";
        // clang-format on
    }
    void missingFileCreatesDefault() {
        QFETCH(QString, language);
        QFETCH(QString, fileName);
        Env env(language);
        // A missing file is no error: LeggiDatabase returns true, and the initial lines end up
        // both in Riga and in a new file.
        QVERIFY(env.app.LeggiDatabase());
        QVERIFY(!env.app.defaultCreationFailed);
        QCOMPARE(env.path(), QDir(env.dir.path()).filePath(fileName));
        QVERIFY(env.app.Riga == env.app.righeDatabaseIniziale());
        QCOMPARE(readBytes(env.path()), DatabaseFile::serialize(env.app.righeDatabaseIniziale()));
        QCOMPARE(readBytes(env.path()).count('\n'), DatabaseLayout::kDatabaseLines);
        // The database must be the only file in the folder, so creating it leaves no helper file
        // behind.
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files).size(), 1);
    }

    void lineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("firstLines");
        const QStringList three = {"L1", "L2", "L3"};
        QTest::newRow("LF") << numberedLines(329, "\n") << three;
        QTest::newRow("CR LF") << numberedLines(329, "\r\n") << three;
        QTest::newRow("CR") << numberedLines(329, "\r") << three;
        QTest::newRow("BOM and LF") << "\xEF\xBB\xBF" + numberedLines(329, "\n") << three;
        QTest::newRow("BOM and CR LF") << "\xEF\xBB\xBF" + numberedLines(329, "\r\n") << three;
        QTest::newRow("no end after the last line") << numberedLines(329, "\n").chopped(1) << three;
        QTest::newRow("CR LF file with a stray LF inside a line")
            << "L1\r\nL2a\nL2b\r\n" + numberedLines(329, "\r\n").mid(8)
            << QStringList{"L1", "L2a\nL2b", "L3"};
        QTest::newRow("LF file with one CR LF")
            << "L1\r\n" + numberedLines(329, "\n").mid(3) << QStringList{"L1\r", "L2", "L3"};
        QTest::newRow("empty lines kept") << QByteArray("\n\nL3\n") << QStringList{"", "", "L3"};
    }
    void lineEnds() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, firstLines);
        Env env;
        writeBytes(env.path(), bytes);
        QVERIFY(env.app.LeggiDatabase());
        for (int i = 0; i < firstLines.size(); ++i)
            QCOMPARE(env.app.Riga[i + 1], firstLines[i]);
        QVERIFY(env.app.Riga[0].isEmpty());
        // Saved, every file becomes 329 LF-ended lines that read back the same, line breaks inside taken out.
        QVERIFY(env.app.ScriviDatabase());
        const QByteArray saved = readBytes(env.path());
        QCOMPARE(saved.count('\n'), DatabaseLayout::kDatabaseLines);
        QVERIFY(!saved.contains('\r'));
        QVERIFY(!saved.startsWith("\xEF\xBB\xBF"));
        // This App is never opened: the data folder and the file name are enough to find the
        // database.
        App again;
        again.dataDir = env.dir.path();
        again.NomeDB = env.app.NomeDB;
        QVERIFY(again.LeggiDatabase());
        for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n) {
            // Breaks inside a value are removed, not replaced by a blank: "L2a\nL2b" comes back as
            // "L2aL2b".
            QString expected = env.app.Riga[n];
            expected.remove(u'\r');
            expected.remove(u'\n');
            QCOMPARE(again.Riga[n], expected);
        }
    }

    void lineCount_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("filled"); // lines L1..L<filled> are read, the rest is empty
        QTest::newRow("300 lines") << numberedLines(300, "\n") << 300;
        QTest::newRow("400 lines") << numberedLines(400, "\n") << 329;
        QTest::newRow("400 lines, CR") << numberedLines(400, "\r") << 329;
        QTest::newRow("one line, no end") << QByteArray("L1") << 1;
        QTest::newRow("empty file") << QByteArray() << 0;
    }
    void lineCount() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, filled);
        Env env;
        writeBytes(env.path(), bytes);
        QVERIFY(env.app.LeggiDatabase());
        for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n)
            QCOMPARE(env.app.Riga[n], n <= filled ? QStringLiteral("L%1").arg(n) : QString());
        QVERIFY(env.app.ScriviDatabase());
        const QByteArray saved = readBytes(env.path());
        QCOMPARE(saved.count('\n'), DatabaseLayout::kDatabaseLines);
        QVERIFY(saved.endsWith(filled >= 329 ? QByteArray("L329\n") : QByteArray("\n\n")));
        QVERIFY(!saved.contains("L330"));
    }

    // A second read into the same lines leaves nothing of the first behind.
    void readingAgainReplacesEveryLine() {
        Env env;
        QVERIFY(env.app.LeggiDatabase());
        // Copied now, because the reads below overwrite Riga.
        const DatabaseLines defaults = env.app.Riga;
        writeBytes(env.path(), numberedLines(300, "\r"));
        QVERIFY(env.app.LeggiDatabase());
        QCOMPARE(env.app.Riga[6], QStringLiteral("L6"));
        QCOMPARE(env.app.Riga[301], QString());
        env.app.Riga[8] += QStringLiteral("x");
        QCOMPARE(env.app.Riga[8], QStringLiteral("L8x"));
        // With the file gone the next read produces the defaults again. Comparing them with the
        // first copy shows that the edits made since then did not reach the default texts.
        QVERIFY(QFile::remove(env.path()));
        QVERIFY(env.app.LeggiDatabase());
        QVERIFY(env.app.Riga == defaults);
        // Shared texts and small numbers stay values of their own.
        env.app.Riga[6] += QStringLiteral("!");
        env.app.Riga[8] = QStringLiteral("3");
        QVERIFY(env.app.ScriviDatabase());
        QVERIFY(env.app.LeggiDatabase());
        env.app.Riga[8] += QStringLiteral("0");
        // The "!" and the "0" were appended in place to lines that had just been read. Neither the
        // defaults of another App nor the text for the number 3 may show them, as they would if
        // the lines shared storage that can be changed.
        App other;
        other.Open(QStringLiteral("EN"));
        QCOMPARE(other.righeDatabaseIniziale()[6], QStringLiteral("Germany"));
        QCOMPARE(env.app.Riga[6], QStringLiteral("Germany!"));
        QCOMPARE(env.app.Riga[8], QStringLiteral("30"));
        QCOMPARE(DatabaseFile::numberText(3), QStringLiteral("3"));
    }

    void encodings_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("read");
        QTest::newRow("ASCII") << QByteArray("proxy.example") << "proxy.example";
        QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 M\xC3\xBCller") << QString::fromUtf8("Café Müller");
        // 0xE9 opens a three-byte sequence in UTF-8, and nothing follows it. The line is therefore
        // read as Latin-1, where 0xE9 is é.
        QTest::newRow("Latin-1, not UTF-8") << QByteArray("Caf\xE9") << QString::fromUtf8("Café");
        QTest::newRow("cut UTF-8 sequence") << QByteArray("ab\xC3") << QString::fromLatin1("ab\xC3");
        QTest::newRow("NUL byte") << QByteArray("a\0b", 3) << QString::fromLatin1("a\0b", 3);
        // Only strict UTF-8 reads as UTF-8; every other form keeps its bytes as Latin-1.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << QString::fromLatin1("a\xC0\xAF");
        QTest::newRow("overlong three bytes")
            << QByteArray("\xE0\x80\xAF") << QString::fromLatin1("\xE0\x80\xAF");
        QTest::newRow("surrogate U+D800")
            << QByteArray("\xED\xA0\x80") << QString::fromLatin1("\xED\xA0\x80");
        QTest::newRow("above U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << QString::fromLatin1("\xF4\x90\x80\x80");
        // The last valid code point. F4 8F BF BF is accepted, while F4 90 80 80 in the row above
        // is one step too far and falls back to Latin-1.
        QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << QString::fromUcs4(U"\U0010FFFF");
        QTest::newRow("non-character U+FFFE") << QByteArray("\xEF\xBF\xBE") << QString(QChar(0xFFFE));
        // U+FFFD also marks failed decoding in many decoders. Here it is valid text in the file,
        // so finding it in a decoded line must not trigger the Latin-1 fallback.
        QTest::newRow("U+FFFD as typed") << QByteArray("\xEF\xBF\xBD") << QString(QChar(0xFFFD));
    }
    void encodings() {
        QFETCH(QByteArray, line);
        QFETCH(QString, read);
        Env env;
        // The tested line has plain neighbours, so a byte wrongly taken for a line end would also
        // show up in Riga[4].
        writeBytes(env.path(), "L1\nL2\n" + line + "\nL4\n");
        QVERIFY(env.app.LeggiDatabase());
        QCOMPARE(env.app.Riga[3], read);
        QCOMPARE(env.app.Riga[4], QStringLiteral("L4"));
        QVERIFY(env.app.ScriviDatabase());
        QVERIFY(env.app.LeggiDatabase());
        QCOMPARE(env.app.Riga[3], read);
    }

    // Each line keeps its characters whatever its neighbours hold: UTF-8 where the line is UTF-8, else
    // Latin-1; only the first three bytes of the file can be a byte-order mark.
    void eachLineKeepsItsCharacters_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QString bom = QString(QChar(0xFEFF));
        // clang-format off
        QTest::newRow("UTF-8 lines beside a Latin-1 line")
            << QByteArray("Deutschl\xC3\xA4nd\nCaf\xE9\nM\xC3\xBCller\n")
            << QStringList{QString::fromUtf8("Deutschländ"), QString::fromUtf8("Café"),
                           QString::fromUtf8("Müller")};
        QTest::newRow("the same with CR LF")
            << QByteArray("Deutschl\xC3\xA4nd\r\nCaf\xE9\r\nM\xC3\xBCller\r\n")
            << QStringList{QString::fromUtf8("Deutschländ"), QString::fromUtf8("Café"),
                           QString::fromUtf8("Müller")};
        // One letter reached in two ways: a lone E0 is incomplete UTF-8 and reads as Latin-1 à,
        // while C3 A0 is à in UTF-8.
        QTest::newRow("Latin-1 first, UTF-8 after")
            << QByteArray("\xE0\n\xC3\xA0\n") << QStringList{QString::fromUtf8("à"), QString::fromUtf8("à")};
        // The literal is split because a hex escape takes in every hex digit that follows: "\xBFb"
        // would be read as a single escape. Joining the two pieces would change the bytes or fail
        // to compile.
        QTest::newRow("U+FEFF at the start of a line")
            << QByteArray("a\n\xEF\xBB\xBF" "b\n") << QStringList{QStringLiteral("a"), bom + u'b'};
        QTest::newRow("U+FEFF alone on a line")
            << QByteArray("a\n\xEF\xBB\xBF\nc\n")
            << QStringList{QStringLiteral("a"), bom, QStringLiteral("c")};
        QTest::newRow("file's BOM, then U+FEFF")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\n") << QStringList{bom + u'a'};
        QTest::newRow("U+FEFF inside a line")
            << QByteArray("a\xEF\xBB\xBF" "b\n") << QStringList{u'a' + bom + u'b'};
        // EF BB BF alone would be valid UTF-8, but the E9 after it makes the line invalid as a
        // whole, so all four bytes are read as Latin-1 characters.
        QTest::newRow("BOM bytes in a Latin-1 line")
            << QByteArray("x\n\xEF\xBB\xBF\xE9\n")
            << QStringList{QStringLiteral("x"), QString::fromLatin1("\xEF\xBB\xBF\xE9")};
        // clang-format on
    }
    void eachLineKeepsItsCharacters() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const DatabaseLines read = DatabaseFile::parse(bytes);
        for (int n = 1; n <= lines.size(); ++n)
            QCOMPARE(read[n], lines[n - 1]);
        // The line end after the last line adds no text of its own, so the next slot stays empty.
        QCOMPARE(read[lines.size() + 1], QString());
        // Written and read again: nothing changes any more.
        const DatabaseLines again = DatabaseFile::parse(DatabaseFile::serialize(read));
        QVERIFY(again == read);
        // A download is decoded by the same rules.
        const QString eol = bytes.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QCOMPARE(DatabaseFile::decodeText(bytes), lines.join(eol) + eol);
    }

    void binaryGarbageDoesNotCrash() {
        Env env;
        QByteArray bytes;
        // A small generator with a fixed seed: each run tests the same 20000 bytes, so a failure
        // can be repeated. The top byte is taken because the low bits of such a generator repeat
        // after a few steps.
        quint32 x = 12345;
        for (int i = 0; i < 20000; ++i) {
            x = x * 1103515245 + 12345;
            bytes.append(char(x >> 24));
        }
        writeBytes(env.path(), bytes);
        QVERIFY(env.app.LeggiDatabase());
        QVERIFY(env.app.ScriviDatabase());
        QCOMPARE(readBytes(env.path()).count('\n'), DatabaseLayout::kDatabaseLines);
    }

    void unreadableFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no read permission") << "permission";
        QTest::newRow("a folder with the file's name") << "folder";
        QTest::newRow("no access to the data folder") << "no access";
    }
    void unreadableFile() {
        QFETCH(QString, kind);
        Env env;
        // The rights for others matter here: when the tests run as root, the code under test runs
        // as another user, who must still be able to enter the folder.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(env.path()));
            writeBytes(env.path() + QStringLiteral("/inside"), "keep");
            QVERIFY(QFile::setPermissions(env.dir.path(), open));
        } else {
            writeBytes(env.path(), numberedLines(329, "\n"));
            if (kind == QLatin1String("permission")) {
                QVERIFY(QFile::setPermissions(env.path(), QFileDevice::Permissions()));
                QVERIFY(QFile::setPermissions(env.dir.path(), open));
            } else {
                // Without access to the folder, nobody can tell whether the file exists. That has
                // to be reported as a failure; taking it for a missing file would lead to the
                // default database being used in place of the user's.
                QVERIFY(QFile::setPermissions(env.dir.path(), QFileDevice::Permissions()));
            }
        }
        const QString result = asOrdinaryUser([&] {
            const bool ok = env.app.LeggiDatabase();
            return QStringLiteral("%1\n%2").arg(ok).arg(env.app.lastError);
        });
        // Restored before any check can end the test, so that the files can be inspected and the
        // temporary folder removed.
        QVERIFY(QFile::setPermissions(env.dir.path(), open));
        const QStringList parts = result.split(u'\n');
        QCOMPARE(parts.value(0), QStringLiteral("0"));
        QVERIFY2(parts.value(1).startsWith(env.path() + QStringLiteral(": ")), qPrintable(result));
        // After the path and the two characters ": " at least three more must follow, so the
        // message has to carry a reason and not the path alone.
        QVERIFY2(parts.value(1).size() > env.path().size() + 4, qPrintable(result));
        if (kind == QLatin1String("folder")) {
            QCOMPARE(readBytes(env.path() + QStringLiteral("/inside")), QByteArray("keep"));
        } else {
            QVERIFY(QFile::setPermissions(env.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            // A file that cannot be read must not be replaced by the default one, or the user's
            // results would be lost.
            QCOMPARE(readBytes(env.path()), numberedLines(329, "\n"));
        }
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }

    // Only a regular file is read as the database; anything else is refused at once, never waited on,
    // and left as it is. A link is followed.
    void onlyARegularFileIsRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("socket") << "socket" << false;
        QTest::newRow("link to a device") << "device" << false;
        QTest::newRow("link to a named pipe") << "link to fifo" << false;
        QTest::newRow("link to a regular file") << "link to file" << true;
    }
    void onlyARegularFileIsRead() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        Env env;
        const QByteArray path = QFile::encodeName(env.path());
        const QString target = env.dir.filePath(QStringLiteral("elsewhere"));
        const QByteArray targetPath = QFile::encodeName(target);
        if (kind == u"fifo") {
            QVERIFY(SpecialFiles::makeFifo(path));
        } else if (kind == u"socket") {
            QVERIFY(SpecialFiles::makeSocket(path));
        } else if (kind == u"device") {
            // This device never reaches an end, so reading it as a file would go on without limit.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), env.path()));
        } else if (kind == u"link to fifo") {
            QVERIFY(SpecialFiles::makeFifo(targetPath));
            QVERIFY(QFile::link(target, env.path()));
        } else {
            writeBytes(target, numberedLines(329, "\n"));
            QVERIFY(QFile::link(target, env.path()));
        }
        // A reader blocked on a pipe is let go after a while, so a fault fails the test instead of hanging
        // it.
        std::atomic<bool> done{false};
        // Waits up to 100 * 50 ms = 5 s, then opens and closes the write end of each path. A
        // reader stuck on a pipe thereby gets a writer and then the end of the data. O_NONBLOCK
        // makes the open fail at once where no reader waits, so the watchdog cannot hang itself.
        std::thread watchdog([&] {
            for (int i = 0; i < 100 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (const QByteArray& pipe : {path, targetPath}) {
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
        QElapsedTimer clock;
        clock.start();
        const bool ok = env.app.LeggiDatabase();
        const qint64 elapsed = clock.elapsed();
        done = true;
        // The thread has to be joined before the first check: a failing check returns from the
        // test, and destroying a thread that is still joinable ends the whole program.
        watchdog.join();
        QCOMPARE(ok, read);
        // The limit lies below the watchdog's 5 s, so a read that came back only because the
        // watchdog freed it still fails here.
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
        if (read) {
            QCOMPARE(env.app.Riga[329], QStringLiteral("L329"));
            QCOMPARE(readBytes(target), numberedLines(329, "\n"));
        } else {
            QCOMPARE(env.app.lastError, env.path() + QStringLiteral(": not a regular file"));
            // The refused object must still be there in place of the database; writing the default
            // over it would have left a regular file.
            QVERIFY(!QFileInfo(env.path()).isFile());
        }
    }

    // A save makes a new file with the usual permissions, keeps those of the file it replaces, and writes
    // through a link to the file the link names, leaving no other file behind.
    void saveKeepsModeAndLink_data() {
        QTest::addColumn<int>("oldMode"); // -1: no file yet
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<int>("mode");
        // The umask set in the test is 027, and 0666 without those bits is 0640.
        QTest::newRow("new file") << -1 << false << 0640;
        QTest::newRow("owner only") << 0600 << false << 0600;
        // The umask of 027 would cut 0664 down to 0640, so this row passes only if the old mode is
        // applied regardless of the umask.
        QTest::newRow("group may write") << 0664 << false << 0664;
        QTest::newRow("link to the file") << 0604 << true << 0604;
    }
    void saveKeepsModeAndLink() {
        QFETCH(int, oldMode);
        QFETCH(bool, throughLink);
        QFETCH(int, mode);
        Env env;
        const QString file = throughLink ? env.dir.filePath(QStringLiteral("elsewhere.tdb")) : env.path();
        if (oldMode >= 0) {
            writeBytes(file, "old\n");
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(oldMode)), 0);
        }
        if (throughLink)
            QVERIFY(QFile::link(file, env.path()));
        env.app.Riga[8] = QStringLiteral("5");
        // The umask belongs to the whole process, so the old one is put back right after the save,
        // before a failing check can leave the test.
        const mode_t previous = ::umask(027);
        const bool saved = env.app.ScriviDatabase();
        ::umask(previous);
        QVERIFY2(saved, qPrintable(env.app.lastError));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(readBytes(file), DatabaseFile::serialize(env.app.Riga));
        QCOMPARE(QFileInfo(env.path()).isSymLink(), throughLink);
        // Through a link two entries are expected, the link and the file it names. Hidden and
        // system entries are counted too, so a temporary file with a leading dot would be noticed.
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 throughLink ? 2 : 1);
    }

    // Root saving a user's database leaves it the user's, so the user's own copy can still save it.
    void saveKeepsOwner_data() {
        QTest::addColumn<int>("uid");
        QTest::addColumn<int>("gid");
        QTest::newRow("another user's file") << 65534 << 65534;
        // Here the owner is already right and only the group differs, which shows that the group
        // is carried over in its own right.
        QTest::newRow("own file of another group") << 0 << 65534;
    }
    void saveKeepsOwner() {
        QFETCH(int, uid);
        QFETCH(int, gid);
        if (geteuid() != 0)
            QSKIP("only root can give a file to another user");
        Env env;
        writeBytes(env.path(), "old\n");
        const QByteArray name = QFile::encodeName(env.path());
        QCOMPARE(::chown(name.constData(), uid_t(uid), gid_t(gid)), 0);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        env.app.Riga[8] = QStringLiteral("5");
        QVERIFY2(env.app.ScriviDatabase(), qPrintable(env.app.lastError));
        struct stat st {};
        QCOMPARE(::stat(name.constData(), &st), 0);
        // Files that root creates belong to root, so a save that puts a new file in place of the
        // old one has to give it the former owner and group.
        QCOMPARE(int(st.st_uid), uid);
        QCOMPARE(int(st.st_gid), gid);
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(readBytes(env.path()), DatabaseFile::serialize(env.app.Riga));
    }

    void defaultThatCannotBeCreated() {
        Env env;
        // The folder can be entered and listed but takes no new files, so LeggiDatabase finds the
        // database missing and then cannot create it.
        QVERIFY(QFile::setPermissions(env.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QString result = asOrdinaryUser([&] {
            const bool ok = env.app.LeggiDatabase();
            const bool same = env.app.Riga == env.app.righeDatabaseIniziale();
            return QStringLiteral("%1 %2 %3\n%4")
                .arg(ok)
                .arg(env.app.defaultCreationFailed)
                .arg(same)
                .arg(env.app.lastError);
        });
        QVERIFY(QFile::setPermissions(env.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
        // The three ones say that LeggiDatabase still returned true, that defaultCreationFailed is
        // set and that Riga holds the initial lines: the program can go on with the defaults in
        // memory, and lastError keeps the reason.
        QCOMPARE(result.section(u'\n', 0, 0), QStringLiteral("1 1 1"));
        QVERIFY2(result.section(u'\n', 1).startsWith(env.path() + QStringLiteral(": ")), qPrintable(result));
        QVERIFY(!QFile::exists(env.path()));
    }

    void roundTripIsByteIdentical_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "EN";
        QTest::newRow("Italian") << "IT";
    }
    void roundTripIsByteIdentical() {
        QFETCH(QString, language);
        Env env(language);
        QByteArray original =
            readBytes(QStringLiteral(TEST_DATA_DIR "/default_db_%1.tdb").arg(language.toLower()));
        QVERIFY(!original.isEmpty());
        // A file in use: goals, places, settings and a non-ASCII proxy user.
        original.replace("1<->0<->\n", "3<->-5.5<->proxy.example:8080<->J\xC3\xBCrgen<->\n");
        writeBytes(env.path(), original);
        QVERIFY(env.app.LeggiDatabase());
        env.app.Riga[8] = QStringLiteral("2");
        env.app.Riga[9] = QStringLiteral("0");
        env.app.Riga[254] = env.app.Riga[6];
        env.app.Riga[294] = QStringLiteral("1.5");
        QVERIFY(env.app.ScriviDatabase());
        // The first save after the edits is the reference; a second read and save must then give
        // the very same bytes.
        const QByteArray first = readBytes(env.path());
        QVERIFY(env.app.LeggiDatabase());
        QVERIFY(env.app.ScriviDatabase());
        QCOMPARE(readBytes(env.path()), first);
        // The settings line read and rebuilt comes out unchanged too.
        env.app.ApplicaRigaImpostazioni();
        env.app.AggiornaRigaImpostazioni();
        QVERIFY(env.app.ScriviDatabase());
        QCOMPARE(readBytes(env.path()), first);

        // The same without edits: reading and saving alone must give back the reference file byte
        // for byte.
        writeBytes(env.path(), original);
        QVERIFY(env.app.LeggiDatabase());
        QVERIFY(env.app.ScriviDatabase());
        QCOMPARE(readBytes(env.path()), original);
    }

    void valuesWithLineBreaksKeep329Lines() {
        Env env;
        QVERIFY(env.app.LeggiDatabase());
        env.app.Riga[6] = QStringLiteral("Ger\nmany");
        env.app.Riga[100] = QStringLiteral("a\r\nb\rc");
        // On the last line, a break written through would give the file a 330th line end.
        env.app.Riga[329] = QStringLiteral("\n");
        env.app.ProxyServer = QStringLiteral("host\r\n:8080<->x");
        // Taking the separator out of "gu<<->->est" once leaves "gu<->est", which holds a new one.
        // The removal must be repeated until none is left, otherwise the line would gain a field;
        // the result is "guest".
        env.app.ProxyUserName = QStringLiteral("gu<<->->est\n");
        env.app.GruppoAttivo = 2;
        QVERIFY(env.app.ComandoSalva());
        const QByteArray saved = readBytes(env.path());
        QCOMPARE(saved.count('\n'), DatabaseLayout::kDatabaseLines);
        QVERIFY(!saved.contains('\r'));
        QVERIFY(env.app.LeggiDatabase());
        QCOMPARE(env.app.Riga[6], QStringLiteral("Germany"));
        QCOMPARE(env.app.Riga[100], QStringLiteral("abc"));
        QCOMPARE(env.app.Riga[329], QString());
        QCOMPARE(env.app.Riga[3], QStringLiteral("2<->0<->host:8080x<->guest<->"));
        QCOMPARE(env.app.Riga[252], QStringLiteral("CLASSIFICATION"));
    }

    void writeFailure_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("file replaced by a folder") << "folder";
        QTest::newRow("folder gone") << "missing";
    }
    void writeFailure() {
        QFETCH(QString, kind);
        Env env;
        QVERIFY(env.app.LeggiDatabase());
        const QByteArray before = readBytes(env.path());
        QString target = env.path();
        if (kind == QLatin1String("folder")) {
            QVERIFY(QFile::remove(env.path()));
            QVERIFY(QDir().mkpath(env.path()));
            writeBytes(env.path() + QStringLiteral("/inside"), before);
        } else if (kind == QLatin1String("missing")) {
            // The save must not create the missing folder either: the count at the end of the test
            // would then be 2 instead of 1.
            env.app.dataDir = env.dir.filePath(QStringLiteral("gone"));
            target = env.app.databasePath();
        }
        // The file itself stays writable: only the folder refuses, so an in-place write would still work.
        if (kind == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(env.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadOther | QFileDevice::WriteOther));
        if (kind == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(env.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                              QFileDevice::ReadOther |
                                                              QFileDevice::ExeOther));
        env.app.Riga[8] = QStringLiteral("5");
        env.app.ProxyPassword = QStringLiteral("secret");
        env.app.DatiModificati = true;
        env.app.GruppoAttivo = 1;
        // Only the permission case needs an ordinary user; root would write anyway.
        const auto run = kind == QLatin1String("read-only")
                             ? asOrdinaryUser
                             : [](const std::function<QString()>& fn) { return fn(); };
        // In the read-only case, when the tests run as root, ComandoSalva works on the child's
        // copy of env. The flag and the write count must therefore come from the returned text;
        // the parent's env would still show the values from before the save.
        const QString result = run([&] {
            const bool ok = env.app.ComandoSalva();
            return QStringLiteral("%1 %2 %3\n%4")
                .arg(ok)
                .arg(env.app.DatiModificati)
                .arg(env.store.writes)
                .arg(env.app.lastError);
        });
        QVERIFY(QFile::setPermissions(env.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
        // "0 1 0" means that the save failed, that DatiModificati is still set, so the changes
        // still count as unsaved, and that the store was not written. A password must not be
        // stored when the file it belongs with could not be saved.
        QCOMPARE(result.section(u'\n', 0, 0), QStringLiteral("0 1 0"));
        const QString error = result.section(u'\n', 1);
        // Where only the folder refuses, the error names the folder: the file could be written.
        if (kind == QLatin1String("read-only"))
            target = env.dir.path();
        QVERIFY2(error.startsWith(target + QStringLiteral(": ")), qPrintable(error));
        QVERIFY2(error.size() > target.size() + 4, qPrintable(error));
        if (kind == QLatin1String("folder"))
            QCOMPARE(readBytes(env.path() + QStringLiteral("/inside")), before);
        else if (kind == QLatin1String("read-only"))
            QCOMPARE(readBytes(env.path()), before);
        // No temporary file is left behind.
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }

    void saveCommand() {
        Env env;
        QVERIFY(env.app.LeggiDatabase());
        FakeGroupView group(&env.app);
        FakeKnockoutView knockout;
        env.app.groupView = &group;
        env.app.knockoutView = &knockout;
        env.app.GruppoAttivo = 3;
        // Fills the page from the database first, so that the texts set below count as the user's
        // edits and the popup has rows to choose from.
        env.app.LeggiDatiGruppo(3);
        group.risultati[0] = QStringLiteral("02");
        group.risultati[1] = QStringLiteral("-1");
        group.selected[0] = 1;
        knockout.scores[int(DatabaseLayout::Round::Finale)][1] = QStringLiteral("3");
        env.app.TimeZoneSecondsDiff = 7200;
        env.app.ProxyServer = QStringLiteral("proxyhost:8080");
        env.app.ProxyUserName = QStringLiteral("guest");
        env.app.ProxyPassword = QStringLiteral("pw");
        env.app.DatiModificati = true;
        env.app.DatiGruppoModificati = true;
        QVERIFY(env.app.ComandoSalva());
        QCOMPARE(env.app.DatiModificati, false);
        // Of the two flags set above, a save clears only DatiModificati.
        QCOMPARE(env.app.DatiGruppoModificati, true);
        // Under the key of the proxy and user it belongs to.
        const QMap<QString, QString> entries{{QStringLiteral("ProxyPassword:guest@proxyhost:8080"), "pw"}};
        QCOMPARE(env.store.entries, entries);

        // A fresh App sees only what is on disk, so the checks below cannot pass on values left in
        // memory.
        App reread;
        reread.Open(QStringLiteral("EN"));
        reread.dataDir = env.dir.path();
        QVERIFY(reread.LeggiDatabase());
        // The 7200 seconds are written as 2 hours, and the last field stays empty: the password
        // appears only in the store.
        QCOMPARE(reread.Riga[3], QStringLiteral("3<->2<->proxyhost:8080<->guest<->"));
        // What was typed is saved as a plain number without sign or leading zero: "02" becomes "2"
        // and "-1" becomes "1".
        QCOMPARE(reread.Riga[70], QStringLiteral("2"));
        QCOMPARE(reread.Riga[71], QStringLiteral("1"));
        // The popup choice is saved as the team's name, not as the row number 1.
        QCOMPARE(reread.Riga[264], QStringLiteral("Argentina"));
        QCOMPARE(reread.Riga[329], QStringLiteral("3"));
        QCOMPARE(readBytes(env.path()).count('\n'), DatabaseLayout::kDatabaseLines);
    }

    void passwordGoesToTheStore_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("available");
        QTest::newRow("password") << "s3cret" << true;
        QTest::newRow("empty password removes the entry") << "" << true;
        QTest::newRow("store out of reach, file still saved") << "s3cret" << false;
    }
    void passwordGoesToTheStore() {
        QFETCH(QString, password);
        QFETCH(bool, available);
        Env env;
        env.app.ProxyServer = QStringLiteral("proxyhost:8080");
        // The key contains the server and the user, so it has to be asked for after the server is
        // set; asked for earlier, it would name another entry.
        const QString key = env.app.proxyPasswordKey();
        // An older password under the same key makes the three outcomes distinct: replaced,
        // removed, or left alone because the store is out of reach.
        env.store.entries[key] = QStringLiteral("old");
        env.store.available = available;
        QVERIFY(env.app.LeggiDatabase());
        env.app.ProxyPassword = password;
        env.app.DatiModificati = true;
        QVERIFY(env.app.ComandoSalva());
        QCOMPARE(env.app.DatiModificati, false);
        // The store is tried exactly once in each row; removing an entry and failing to reach the
        // store count as well.
        QCOMPARE(env.store.writes, 1);
        if (!available)
            QCOMPARE(env.store.entries.value(key), QStringLiteral("old"));
        else if (password.isEmpty())
            QVERIFY(!env.store.entries.contains(key));
        else
            QCOMPARE(env.store.entries.value(key), password);
        // Not even a store that refuses the password may cause it to be written to the file.
        QVERIFY(!readBytes(env.path()).contains("s3cret"));
    }

    void settingsLineRead_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        // The line holds hours and the member holds seconds. Hours beyond the limit are clamped on
        // either side, so a damaged file cannot give an absurd offset.
        const double maxSeconds = App::kMaxTimeZoneHours * 3600;
        QTest::newRow("default line") << "1<->0<->" << 1 << 0.0 << ""
                                      << "";
        QTest::newRow("full line") << "3<->1<->proxyhost:8080<->guest<->" << 3 << 3600.0 << "proxyhost:8080"
                                   << "guest";
        QTest::newRow("group and one separator") << "3<->" << 3 << 0.0 << ""
                                                 << "";
        QTest::newRow("group only") << "8" << 8 << 0.0 << ""
                                    << "";
        QTest::newRow("empty line") << "" << 1 << 0.0 << ""
                                    << "";
        // Only groups 1 to 8 are accepted. Zero, nine, negative numbers, letters and numbers too
        // large to hold give group 1, and the fields after them are still used, as the 7200
        // seconds show.
        QTest::newRow("group 0") << "0<->2<->" << 1 << 7200.0 << ""
                                 << "";
        QTest::newRow("group 9") << "9<->2<->" << 1 << 7200.0 << ""
                                 << "";
        QTest::newRow("negative group") << "-3<->" << 1 << 0.0 << ""
                                        << "";
        QTest::newRow("huge group") << "99999999999999999999<->1<->" << 1 << 3600.0 << ""
                                    << "";
        QTest::newRow("fractional group truncates") << "2.9<->" << 2 << 0.0 << ""
                                                    << "";
        QTest::newRow("letters for the group") << "abc<->2<->" << 1 << 7200.0 << ""
                                               << "";
        QTest::newRow("letters for the hours") << "2<->abc<->" << 2 << 0.0 << ""
                                               << "";
        // -5.5 * 3600 = -19800, so half-hour zones survive.
        QTest::newRow("minus five and a half") << "2<->-5.5<-><-><->" << 2 << -19800.0 << ""
                                               << "";
        QTest::newRow("huge hours are clamped") << "2<->99999999999999999999<->" << 2 << maxSeconds << ""
                                                << "";
        QTest::newRow("huge negative hours") << "2<->-99999999999999999999<->" << 2 << -maxSeconds << ""
                                             << "";
        // Two separators in a row stand for an empty server. The user keeps its place even with no
        // separator after it.
        QTest::newRow("user without server") << "4<->0<-><->guest" << 4 << 0.0 << ""
                                             << "guest";
        QTest::newRow("blank before the group") << " 5<->" << 5 << 0.0 << ""
                                                << "";
        // A stray line break left inside the line by a file of mixed line ends is read as the rebuilt
        // line will hold it.
        QTest::newRow("line breaks in proxy and user")
            << "2<->0<->proxy\rhost:8080<->gu\nest<->" << 2 << 0.0 << "proxyhost:8080"
            << "guest";
    }
    void settingsLineRead() {
        QFETCH(QString, line);
        QFETCH(int, group);
        QFETCH(double, seconds);
        QFETCH(QString, server);
        QFETCH(QString, user);
        Env env;
        // Stored under the key that the parsed line has to lead to, so a wrongly read server or
        // user would find no password. With an empty server the entry exists too, and it must
        // still not be used.
        env.store.entries[CredentialKeys::proxyPassword(server, user)] = QStringLiteral("from the store");
        env.app.Riga[3] = line;
        env.app.ApplicaRigaImpostazioni();
        QCOMPARE(env.app.GruppoAttivo, group);
        QCOMPARE(env.app.TimeZoneSecondsDiff, seconds);
        QCOMPARE(env.app.ProxyServer, server);
        QCOMPARE(env.app.ProxyUserName, user);
        // Without a proxy server no password is used, and the store is not asked.
        QCOMPARE(env.app.ProxyPassword, server.isEmpty() ? QString() : QStringLiteral("from the store"));
        QCOMPARE(env.store.reads, server.isEmpty() ? 0 : 1);
        QCOMPARE(env.store.writes, 0);
        // Applying a line without an old password in it changes memory only; no file is written.
        QVERIFY(!QFile::exists(env.path()));
    }

    void settingsLineWrite_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("line");
        QTest::newRow("group C, proxy") << 3 << 3600.0 << "proxyhost:8080"
                                        << "guest"
                                        << "3<->1<->proxyhost:8080<->guest<->";
        QTest::newRow("group A, nothing") << 1 << 0.0 << ""
                                          << ""
                                          << "1<->0<-><-><->";
        QTest::newRow("two hours") << 3 << 7200.0 << "proxyhost:8080"
                                   << "guest"
                                   << "3<->2<->proxyhost:8080<->guest<->";
        QTest::newRow("minus five and a half") << 8 << -19800.0 << ""
                                               << ""
                                               << "8<->-5.5<-><-><->";
        QTest::newRow("separator in the server") << 2 << 0.0 << "a<->b"
                                                 << "u"
                                                 << "2<->0<->ab<->u<->";
        // Removing the inner separator from "<<->->" leaves "<->", which has to go as well, so the
        // field ends up empty.
        QTest::newRow("separator rebuilt by removal") << 2 << 0.0 << "<<->->"
                                                      << ""
                                                      << "2<->0<-><-><->";
        QTest::newRow("line breaks in the user") << 2 << 0.0 << ""
                                                 << "gu\r\nest\r"
                                                 << "2<->0<-><->guest<->";
        QTest::newRow("group out of range") << 0 << 0.0 << ""
                                            << ""
                                            << "1<->0<-><-><->";
        QTest::newRow("non-ASCII user")
            << 5 << 0.0 << "" << QString::fromUtf8("Jürgen") << QString::fromUtf8("5<->0<-><->Jürgen<->");
    }
    void settingsLineWrite() {
        QFETCH(int, group);
        QFETCH(double, seconds);
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, line);
        Env env;
        env.app.GruppoAttivo = group;
        env.app.TimeZoneSecondsDiff = seconds;
        env.app.ProxyServer = server;
        env.app.ProxyUserName = user;
        env.app.ProxyPassword = QStringLiteral("never in the line");
        env.app.AggiornaRigaImpostazioni();
        QCOMPARE(env.app.Riga[3], line);
        // Rebuilding the line does not count as a change made by the user.
        QCOMPARE(env.app.DatiModificati, false);

        // What is written reads back as the same settings.
        App back;
        back.Riga[3] = line;
        back.ApplicaRigaImpostazioni();
        // Group 0 was written as 1, so this is the one row where the value read back differs from
        // the one set.
        QCOMPARE(back.GruppoAttivo, group >= 1 && group <= 8 ? group : 1);
        QCOMPARE(back.TimeZoneSecondsDiff, seconds);
        // Building the line again from what was read gives the same text, so repeated saves leave
        // it unchanged.
        back.AggiornaRigaImpostazioni();
        QCOMPARE(back.Riga[3], line);
    }

    void legacyPassword_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("storeAvailable");
        QTest::newRow("ASCII") << "s3cret" << true;
        QTest::newRow("Latin-1") << QString::fromUtf8("pässwörd") << true;
        QTest::newRow("one character") << "x" << true;
        QTest::newRow("store out of reach") << "s3cret" << false;
    }
    // An older file holds the password in field 5: it moves into the store and never goes back to the file.
    void legacyPassword() {
        QFETCH(QString, password);
        QFETCH(bool, storeAvailable);
        Env env;
        env.store.available = storeAvailable;
        QVERIFY(env.app.LeggiDatabase());
        const QString legacyLine =
            QStringLiteral("2<->1<->proxyhost:8080<->guest<->") + FunctionModule::Base64(password);
        env.app.Riga[3] = legacyLine;
        QVERIFY(env.app.ScriviDatabase());
        const QByteArray legacyFile = readBytes(env.path());
        env.store.writes = 0;

        env.app.ImpostaFlagIniziali();
        env.app.ApplicaRigaImpostazioni();
        QCOMPARE(env.app.ProxyPassword, password);
        QCOMPARE(env.app.GruppoAttivo, 2);
        QCOMPARE(env.app.ProxyServer, QStringLiteral("proxyhost:8080"));
        QCOMPARE(env.app.ProxyUserName, QStringLiteral("guest"));
        // Field 5 leaves Riga even when the store is out of reach, so no later save can write it
        // back. Until then the password lives in ProxyPassword alone.
        QCOMPARE(env.app.Riga[3], QStringLiteral("2<->1<->proxyhost:8080<->guest<->"));
        if (storeAvailable) {
            QCOMPARE(env.store.entries.value(env.app.proxyPasswordKey()), password);
            // Rewritten at once: the password has left the disk.
            QVERIFY(!readBytes(env.path()).contains(FunctionModule::Base64(password).toLatin1()));
            QCOMPARE(readBytes(env.path()).count('\n'), DatabaseLayout::kDatabaseLines);
        } else {
            // Nowhere else to keep it: the old file stays as it was until the next save.
            QCOMPARE(readBytes(env.path()), legacyFile);
        }

        // The next start takes the password from the store.
        env.store.available = true;
        QVERIFY(env.app.ComandoSalva());
        App next;
        next.Open(QStringLiteral("EN"));
        next.dataDir = env.dir.path();
        next.credentials = &env.store;
        QVERIFY(next.LeggiDatabase());
        QCOMPARE(next.Riga[3], QStringLiteral("2<->1<->proxyhost:8080<->guest<->"));
        next.ApplicaRigaImpostazioni();
        QCOMPARE(next.ProxyPassword, password);
    }

    void badLegacyFieldIsIgnored_data() {
        QTest::addColumn<QString>("field5");
        QTest::newRow("not Base64") << "!!!*";
        QTest::newRow("outside Latin-1") << QString::fromUtf8("€€€€");
        // One Base64 character carries 6 bits, less than a byte, so nothing comes out although the
        // character itself is valid.
        QTest::newRow("decodes to nothing") << "c";
    }
    void badLegacyFieldIsIgnored() {
        QFETCH(QString, field5);
        Env env;
        const QMap<QString, QString> entries{{CredentialKeys::proxyPassword("proxy:1", "a"), "stored"}};
        env.store.entries = entries;
        env.app.Riga[3] = QStringLiteral("1<->0<->proxy:1<->a<->") + field5;
        env.app.ApplicaRigaImpostazioni();
        // A field that yields no password is passed over in favour of the stored one, and it must
        // not overwrite or remove that entry.
        QCOMPARE(env.app.ProxyPassword, QStringLiteral("stored"));
        QCOMPARE(env.store.entries, entries);
    }

    void noStoreGivesEmptyPassword() {
        Env env;
        env.store.available = false;
        env.app.Riga[3] = QStringLiteral("1<->0<->");
        // An old value is put in place to show that applying the line clears it; otherwise the
        // password of an earlier proxy could stay in use.
        env.app.ProxyPassword = QStringLiteral("left over");
        env.app.ApplicaRigaImpostazioni();
        QCOMPARE(env.app.ProxyPassword, QString());
        // The App must also work with no store attached at all, not only with one that fails to
        // answer.
        env.app.credentials = nullptr;
        env.app.ApplicaRigaImpostazioni();
        QCOMPARE(env.app.ProxyPassword, QString());
    }

    void startFlags() {
        App app;
        // Set to true beforehand, so that the checks below show a reset and not merely the values
        // of a new App.
        app.DatiModificati = app.UscireDalProgramma = app.DatiGruppoModificati = true;
        app.DisabilitaSensibilitaMenuQualifiche = app.SospendiSensibilitaTabellone = true;
        app.ImpostaFlagIniziali();
        QCOMPARE(app.DatiModificati, false);
        QCOMPARE(app.UscireDalProgramma, false);
        QCOMPARE(app.DatiGruppoModificati, false);
        QCOMPARE(app.DisabilitaSensibilitaMenuQualifiche, false);
        QCOMPARE(app.SospendiSensibilitaTabellone, false);
        // The reset does not make every flag false: this one and the five after it must be true at
        // start.
        QCOMPARE(app.DatiTabelloneModificati, true);
        QCOMPARE(app.TabelloneDaAggiornare, true);
        QCOMPARE(app.AlberoTabelloneDaAggiornare, true);
        QCOMPARE(app.PrimoClickSulTabellone, true);
        QCOMPARE(app.PrimoClickSulleStatistiche, true);
        QCOMPARE(app.StatisticheDaAggiornare, true);
        QCOMPARE(app.Uscita, false);
        QCOMPARE(app.SospendiSensibilitaCampoFuso, false);
        QCOMPARE(app.NumeroBottone, 0);
    }

    void freshStart() {
        Env env;
        QVERIFY(env.app.LeggiDatabase());
        env.app.ImpostaFlagIniziali();
        env.app.ApplicaRigaImpostazioni();
        QCOMPARE(env.app.GruppoAttivo, 1);
        QCOMPARE(env.app.TimeZoneSecondsDiff, 0.0);
        QVERIFY(env.app.ProxyServer.isEmpty() && env.app.ProxyUserName.isEmpty() &&
                env.app.ProxyPassword.isEmpty());
        // No proxy: the store is not asked.
        QCOMPARE(env.store.reads, 0);
        QVERIFY(env.app.Riga[0].isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseFile)
#include "test_database_file.moc"
