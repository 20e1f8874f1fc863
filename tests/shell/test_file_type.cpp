// The results database's file type and the desktop entry, as the install step puts them in place.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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
    QTemporaryDir m_prefix;
    QTemporaryDir m_files;
};

void TestFileType::initTestCase() {
    QVERIFY(m_prefix.isValid());
    QProcess install;
    install.start(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                                  QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    const QString share = m_prefix.filePath(QStringLiteral("share"));
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        QSKIP("update-mime-database (shared-mime-info) is not installed");
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")});
    QVERIFY(update.waitForFinished(60000));
    QVERIFY2(update.exitCode() == 0, update.readAllStandardError().constData());
    // Read before the first QMimeDatabase use, which fixes the folders for the process.
    qputenv("XDG_DATA_HOME", share.toLocal8Bit());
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
        QVERIFY(entry.readAll().split('\n').contains("Icon=zarvik"));
    }
}

void TestFileType::mimeType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");
    const QByteArray db = "2006 World Cup - zarvikonlinedb\n1.2\n3<->0<->\n";
    QTest::newRow("English database") << "Zarvik DB (EN).tdb" << db << "application/x-zarvik-tdb";
    QTest::newRow("Italian database") << "Zarvik DB (ITA).tdb" << db << "application/x-zarvik-tdb";
    QTest::newRow("upper-case extension") << "COPY.TDB" << db << "application/x-zarvik-tdb";
    QTest::newRow("database under another name") << "results.txt" << db << "text/plain";
}

void TestFileType::mimeType() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    const QString path = m_files.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    QMimeDatabase mimes;
    const QMimeType t = mimes.mimeTypeForFile(path);
    QCOMPARE(t.name(), type);
    QVERIFY(t.inherits(QStringLiteral("text/plain")) || t.name() == u"text/plain");
    if (type == u"application/x-zarvik-tdb") {
        QCOMPARE(mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name(), type);
        QCOMPARE(t.comment(), QStringLiteral("Zarvik results database"));
    }
}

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

QTEST_GUILESS_MAIN(TestFileType)
#include "test_file_type.moc"
