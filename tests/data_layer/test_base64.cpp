/*
 * Checks that FunctionModule::Base64 turns the low byte of each character into standard Base64
 * with no padding and no line breaks. One table holds fixed pairs; another test encodes texts of
 * chosen lengths and decodes them with Qt, to show that nothing is lost without the padding.
 */
#include "core/data/function_module.h"

#include <QtTest>

class TestBase64 : public QObject {
    Q_OBJECT
private slots:
    void encode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("empty") << "" << "";
        QTest::newRow("three characters") << "abc" << "YWJj";
        QTest::newRow("two characters, no padding") << "ab" << "YWI";
        QTest::newRow("one character, no padding") << "a" << "YQ";
        QTest::newRow("four characters") << "abcd" << "YWJjZA";
        QTest::newRow("e acute is one byte") << QString(QChar(0xE9)) << "6Q";
        // 321 is 0x141, and its low byte 0x41 is the letter A, hence the same result as in the
        // next row.
        QTest::newRow("code 321 keeps its low byte") << QString(QChar(321)) << "QQ";
        QTest::newRow("A") << "A" << "QQ";
        QTest::newRow("code 255") << QString(QChar(0xFF)) << "/w";
        QTest::newRow("alphabet ends") << QString::fromLatin1("\xfb\xff\xbf") << "+/+/";
        QTest::newRow("user and password") << "guest:s3cret" << "Z3Tpo9J4onYdvzN5";
        // U+1F600 takes two UTF-16 units but must give a single byte, the low byte 0x00, which
        // encodes as "AA".
        QTest::newRow("outside the BMP counts once") << QString::fromUcs4(U"\U0001F600") << "AA";
        // clang-format on
    }
    void encode() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FunctionModule::Base64(text), expected);
    }

    void longInputStaysOneLine() {
        const QString text(60, u'x');
        const QString encoded = FunctionModule::Base64(text);
        // 60 / 3 * 4 = 80 characters, longer than the 76 at which MIME encoders break the line.
        QCOMPARE(encoded.size(), 80);
        QVERIFY(!encoded.contains(u'\n') && !encoded.contains(u'\r') && !encoded.contains(u'='));
    }

    void lengthAndDecoding_data() {
        QTest::addColumn<int>("length");
        // The lengths cover all three remainders modulo 3, and so each size of the last group.
        for (int n : {1, 2, 3, 4, 5, 31, 32, 33})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    // The platform decoder must read the unpadded form back, as start-up does with older files.
    void lengthAndDecoding() {
        QFETCH(int, length);
        QString text;
        // The codes stay between 32 and 255 so that each fits in one byte: i = 6 gives 32 + 222 =
        // 254, and i = 7 wraps round to 32 + 35 = 67.
        for (int i = 0; i < length; ++i)
            text += QChar(32 + (i * 37) % 224);
        const QString encoded = FunctionModule::Base64(text);
        // This rounds 8 * length / 6 up in integers: length 1 gives 13 / 6 = 2, length 2 gives 21
        // / 6 = 3, length 3 gives 29 / 6 = 4.
        QCOMPARE(encoded.size(), (8 * length + 5) / 6);
        // Without the abort option the decoder would skip characters outside the alphabet, and a
        // wrong one could go unnoticed.
        const auto decoded =
            QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(decoded);
        QCOMPARE(QString::fromLatin1(*decoded), text);
    }
};

QTEST_GUILESS_MAIN(TestBase64)
#include "test_base64.moc"
