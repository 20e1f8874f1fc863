// The results database's file type and the desktop entry, as the install step puts them in place.
#include "core/data/app.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Installs the build into a temporary prefix, compiles the MIME package there, and checks which
// type files of various names and contents get. initTestCase comes first because everything else
// rests on its results: the installed tree, the data folders set in the environment, and two
// default databases kept as bytes. The data functions run after it, so their rows can build on
// those bytes. mimeType writes each row's bytes to a real file and asks Qt for its type, while the
// other tests inspect the installed tree directly.
class TestFileType : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void mimeType_data();
    void mimeType();
    void desktopEntryIsValid();

private:
    // Lives as long as the test object, so the installed tree is there for every test and is
    // removed with it.
    QTemporaryDir m_prefix;
    // Filled by initTestCase with the exact bytes the program wrote; mimeType_data copies them
    // into its rows.
    QByteArray m_english;
    QByteArray m_italian;
};

void TestFileType::initTestCase() {
    QVERIFY(m_prefix.isValid());
    QProcess install;
    install.start(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                                  QStringLiteral("--prefix"), m_prefix.path()});
    // False also when the program could not be started, so the exit code below is read only for a
    // process that really ended.
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    const QString share = m_prefix.filePath(QStringLiteral("share"));
    // The installed XML package takes effect only once this tool has compiled it. A skip inside
    // initTestCase skips all tests of the class, the plain file checks too.
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        QSKIP("update-mime-database (shared-mime-info) is not installed");
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")});
    QVERIFY(update.waitForFinished(60000));
    QVERIFY2(update.exitCode() == 0, update.readAllStandardError().constData());
    // Read before the first QMimeDatabase use, which fixes the folders for the process; the system's
    // own types, and no other copy of this package.
    qputenv("XDG_DATA_HOME", share.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", "/usr/share");

    // The program's own default databases, as it writes them at first start.
    for (const QString& language : {QStringLiteral("EN"), QStringLiteral("IT")}) {
        // A new folder for each language, so the second database cannot meet the first. Declared
        // before the App, it is removed after the App is gone.
        QTemporaryDir data;
        App app;
        app.Open(language);
        app.dataDir = data.path();
        QVERIFY(app.CreaNuovoDatabase());
        QFile written(app.databasePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        (language == u"EN" ? m_english : m_italian) = written.readAll();
    }
    // Stops here if either file lacks its address line; mimeType_data replaces that first line of
    // the English one.
    QVERIFY(m_english.startsWith("http://") && m_italian.startsWith("http://"));
}

void TestFileType::installedFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("MIME package") << "share/mime/packages/zarvik.xml";
    QTest::newRow("desktop entry") << "share/applications/zarvik.desktop";
    QTest::newRow("program") << "bin/zarvik";
    QTest::newRow("program icon, named in the desktop entry")
        << "share/icons/hicolor/scalable/apps/zarvik.svg";
}

void TestFileType::installedFiles() {
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(m_prefix.filePath(path)), qPrintable(path));
    if (path.endsWith(u".svg")) {
        QFile entry(m_prefix.filePath(QStringLiteral("share/applications/zarvik.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // Whole lines are compared, so a longer name such as "Icon=zarvik2" would not pass. The
        // entry gives the bare name, which the icon theme resolves to the hicolor file of this
        // row.
        QVERIFY(entry.readAll().split('\n').contains("Icon=zarvik"));
    }
}

void TestFileType::mimeType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");
    // The column "type" is what name and content give together.
    QTest::addColumn<bool>("byName"); // typed as a database by the name alone
    const QString ours = QStringLiteral("application/x-zarvik-tdb");
    const QString text = QStringLiteral("text/plain");
    const QString binary = QStringLiteral("application/octet-stream");
    QTest::newRow("English default database") << "Zarvik DB (EN).tdb" << m_english << ours << true;
    QTest::newRow("Italian default database") << "Zarvik DB (ITA).tdb" << m_italian << ours << true;
    // Carries the extension but is not ours by name, so here the content has to decide. The same
    // holds for each later row that expects our type.
    QTest::newRow("database under another name") << "results 2006.tdb" << m_english << ours << false;
    QTest::newRow("upper-case extension") << "COPY.TDB" << m_italian << ours << false;
    QTest::newRow("no extension") << "worldcup" << m_english << ours << false;
    QByteArray updated = m_english;
    // Swaps the text before the first newline and keeps the newline itself, so the marker still
    // ends its line.
    updated.replace(0, updated.indexOf('\n'),
                    "http://mirror.example/zarvik/downloads/v1.3/<->1.3<->zarvikonlinedb");
    QTest::newRow("header of an online update") << "updated.tdb" << updated << ours << false;
    // Works on a copy, because replace() changes the array in place and the next row needs the LF
    // version again.
    QTest::newRow("online file with CR LF") << "crlf.tdb" << QByteArray(updated).replace("\n", "\r\n") << ours
                                            << false;
    QTest::newRow("online file with CR") << "cr.tdb" << QByteArray(updated).replace('\n', '\r') << ours << false;
    // What the rule matches: the separator and the marker ending a line that starts in the first 400
    // bytes. It cannot tell line 1 from a later line there.
    QTest::newRow("marker amid a line")
        << "fields.tdb" << QByteArray("http://x.example/<->1.2<->zarvikonlinedb<->more\nline 2\n") << text << false;
    QTest::newRow("marker ending a later line near the start")
        << "later.tdb" << QByteArray("title\nhttp://x.example/<->1.2<->zarvikonlinedb\n") << ours << false;
    QTest::newRow("header line past the first 400 bytes")
        << "long.tdb" << "http://" + QByteArray(400, 'a') + "/<->1.2<->zarvikonlinedb\nline 2\n" << text << false;
    // The separator starting at byte 399, the last of the first 400, and at byte 400, the first after.
    QTest::newRow("separator at byte 399")
        << "edge.tdb" << QByteArray(399, 'a') + "<->zarvikonlinedb\nline 2\n"
        << ours << false;
    QTest::newRow("separator at byte 400")
        << "past.tdb" << QByteArray(400, 'a') + "<->zarvikonlinedb\nline 2\n"
        << text << false;
    // The content would match, but the .txt extension wins.
    QTest::newRow("database with a text extension") << "results.txt" << m_english << text << false;
    // Other programs' files that share the extension.
    QByteArray noise(4096, Qt::Uninitialized);
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(2006);
    for (char& c : noise)
        c = char(random.bounded(256));
    QTest::newRow("random binary .tdb") << "cache.tdb" << noise << binary << false;
    // Nine readable bytes, then 64 zeros, then the noise: a first line that looks like text must
    // not make the file text/plain.
    QTest::newRow("binary .tdb with a text start")
        << "registry.tdb" << (QByteArray("TDB file\n", 9) + QByteArray(64, '\0') + noise) << binary << false;
    QTest::newRow("another program's text .tdb")
        << "scores.tdb" << QByteArray("team;points\nalpha;3\n") << text << false;
    // The marker ends its line, but no "<->" stands before it, so the rule does not match.
    QTest::newRow("the marker outside a header")
        << "notes.tdb" << QByteArray("zarvikonlinedb\nsee line 1\n") << text << false;
    QTest::newRow("text file") << "readme.txt" << QByteArray("Results of the world cup.\n") << text << false;
}

// Writes the row to disk because the first lookup reads the content, then asks a second time with
// the bare name, where only the extension match counts.
void TestFileType::mimeType() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    QFETCH(bool, byName);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
    // Closing flushes the buffered bytes; the lookup opens the file anew by its path.
    f.close();
    QMimeDatabase mimes;
    const QMimeType t = mimes.mimeTypeForFile(path);
    QCOMPARE(t.name(), type);
    const QString ours = QStringLiteral("application/x-zarvik-tdb");
    QCOMPARE(mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name() == ours, byName);
    if (type == ours) {
        // Inheriting from text/plain lets programs that handle plain text accept a database as
        // well.
        QVERIFY(t.inherits(QStringLiteral("text/plain")));
        QCOMPARE(t.comment(), QStringLiteral("Zarvik results database"));
    }
}

// Without the validator only this test is skipped. It checks the copy under the prefix, so it
// depends on the install step of initTestCase.
void TestFileType::desktopEntryIsValid() {
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"),
                   {m_prefix.filePath(QStringLiteral("share/applications/zarvik.desktop"))});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    QCOMPARE(validate.readAllStandardOutput(), QByteArray());
}

// No window is opened here, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestFileType)
#include "test_file_type.moc"
