/*
 * Pins down how texts become numbers and numbers become texts. Reading takes the plain decimal
 * number at the start of a text and ignores the rest, a text without one counts as 0, and values
 * too large are held at a limit; writing gives the shortest digits that read back as the same
 * double, without an exponent. The tables fix single cases, and roundTrip ties both directions
 * together over random doubles. The tested functions need no application object, so the runner
 * creates none.
 */
#include "core/data/text_rules.h"

#include <QtTest>
#include <cfloat>
#include <cstring>
#include <random>

namespace {

// Doubles compared bit for bit: QCOMPARE's fuzzy compare would hide exactly the faults looked for here.
bool sameDouble(double a, double b) {
    // Comparing bytes also tells 0.0 from -0.0, which the == operator does not.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString repeated(char c, int n) {
    return QString(n, QLatin1Char(c));
}

// 17 digits and 292 zeros make the 309 digits of the largest double. These are the shortest digits
// that read back as it, not its exact decimal value.
const QString kDblMaxText = QStringLiteral("17976931348623157") + repeated('0', 292);

} // namespace

class TestTextRules : public QObject {
    Q_OBJECT
private slots:
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("digits") << "03" << 3.0;
        QTest::newRow("negative") << "-2" << -2.0;
        QTest::newRow("fraction") << "1.5" << 1.5;
        QTest::newRow("leading fraction") << ".5" << 0.5;
        QTest::newRow("letters") << "abc" << 0.0;
        // Plain 0.0 is expected, and sameDouble would reject -0.0, so a sign without digits must
        // leave no trace.
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("number then text") << "2abc" << 2.0;
        // A number followed by the "<->" separator can be read without splitting the line first:
        // reading stops at "<".
        QTest::newRow("stops at separator") << "3<->1<->" << 3.0;
        QTest::newRow("leading blank") << " 7" << 7.0;
        QTest::newRow("comma is no separator") << "5,5" << 5.0;
        QTest::newRow("plus and leading point") << "+.5" << 0.5;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("tab, sign, fraction, text") << "\t-3.25x" << -3.25;
        // The nearest double to the decimal text, not a sum of digit times scale.
        QTest::newRow("0.3") << "0.3" << 0.3;
        QTest::newRow("0.6") << "0.6" << 0.6;
        QTest::newRow("0.7") << "0.7" << 0.7;
        QTest::newRow("1.7") << "1.7" << 1.7;
        QTest::newRow("0.75") << "0.75" << 0.75;
        QTest::newRow("1.75") << "1.75" << 1.75;
        QTest::newRow("0.1") << "0.1" << 0.1;
        QTest::newRow("0.30000000000000004") << "0.30000000000000004" << 0.30000000000000004;
        QTest::newRow("page hours") << "-0.0019444444444444444" << -0.0019444444444444444;
        QTest::newRow("many fraction digits") << "123456789.123456789" << 123456789.123456789;
        QTest::newRow("twenty digits, not clamped") << "12345678901234567890" << 12345678901234567890.0;
        QTest::newRow("huge, not clamped") << "99999999999999999999999" << 99999999999999999999999.0;
        // 2^53 + 1 has no double of its own. It lies halfway between 9007199254740992 and
        // 9007199254740994, and the tie goes to the even neighbour, the lower one.
        QTest::newRow("just under 2^53 + 1") << "9007199254740993" << 9007199254740992.0;
        // "e" ends the number like any other letter, so this is 1 and not 1e20.
        QTest::newRow("no exponent") << "1e20" << 1.0;
        QTest::newRow("exponent after a fraction") << "2.5E+300" << 2.5;
        QTest::newRow("inf") << "inf" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        // Reads the 0 and stops at "x".
        QTest::newRow("hex") << "0x1F" << 0.0;
        // Unicode classes this character as a digit, but only the ASCII digits count.
        QTest::newRow("full-width digit") << QString::fromUtf8("\uFF12") << 0.0;
        // Held at the largest double instead of becoming infinity, so later arithmetic starts from
        // a finite number.
        QTest::newRow("beyond a double") << QStringLiteral("1") + repeated('0', 400) << DBL_MAX;
        QTest::newRow("beyond a double, negative") << QStringLiteral("-1") + repeated('0', 400) << -DBL_MAX;
        QTest::newRow("below the smallest double") << QStringLiteral("0.") + repeated('0', 400) + u'1' << 0.0;
        // 323 zeros and then a 5 is 5e-324, the smallest double above zero. The row before it is
        // smaller still and becomes 0.
        QTest::newRow("smallest double") << QStringLiteral("0.") + repeated('0', 323) + u'5' << 5e-324;
        // Leading zeros add length but no size, so a limit on the number of characters would be
        // wrong here.
        QTest::newRow("zeros before a large number") << repeated('0', 500) + QStringLiteral("7.5") << 7.5;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double actual = TextRules::val(text);
        // Seventeen significant digits tell any two doubles apart, so a failure that differs in
        // one bit still shows two different numbers.
        QVERIFY2(sameDouble(actual, expected),
                 qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }

    void valInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("truncated") << "12.9" << qint64(12);
        // Rounding down would give -13.
        QTest::newRow("truncated toward zero") << "-12.9" << qint64(-12);
        QTest::newRow("group of a settings line") << "3<->1<->" << qint64(3);
        QTest::newRow("exact up to 2^53") << "9007199254740991" << qint64(9007199254740991);
        // Too large a value stops at kMaxInteger, and at its negative below, instead of wrapping
        // round.
        QTest::newRow("saturates") << "99999999999999999999" << TextRules::kMaxInteger;
        QTest::newRow("saturates, negative") << "-99999999999999999999" << -TextRules::kMaxInteger;
        QTest::newRow("beyond a double")
            << QStringLiteral("1") + repeated('0', 400) << TextRules::kMaxInteger;
    }
    void valInt() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(TextRules::valInt(text), expected);
    }

    void str_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        // The sign of zero is lost on purpose of the format, so -0.0 is the one value here that
        // does not read back bit for bit.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 2.0 << "2";
        QTest::newRow("negative") << -6.0 << "-6";
        QTest::newRow("half") << 5.5 << "5.5";
        QTest::newRow("minus five and a half") << -5.5 << "-5.5";
        QTest::newRow("large") << 1000000.0 << "1000000";
        QTest::newRow("0.3") << 0.3 << "0.3";
        QTest::newRow("1.7") << 1.7 << "1.7";
        // This sum is not the double nearest to 0.3, and needs all 17 digits to read back as
        // itself; 0.3 above needs one.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("page hours") << -7.0 / 3600 << "-0.0019444444444444444";
        QTest::newRow("1e21, no exponent") << 1e21 << "1000000000000000000000";
        QTest::newRow("1e22") << 1e22 << "10000000000000000000000";
        QTest::newRow("large with few digits") << 1.2345e25 << "12345000000000000000000000";
        // The shortest digits that identify this double are 12345678901234567; the remaining
        // places are filled with zeros, so the text differs from the literal.
        QTest::newRow("twenty digits") << 12345678901234567890.0 << "12345678901234567000";
        QTest::newRow("tiny") << 1e-7 << "0.0000001";
        QTest::newRow("smallest double") << 5e-324 << QStringLiteral("0.") + repeated('0', 323) + u'5';
        QTest::newRow("largest double") << DBL_MAX << kDblMaxText;
    }
    void str() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(TextRules::str(value), expected);
    }

    // Pieces are counted from 1; number 0 and numbers past the last piece give an empty text.
    void field_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "3<->1<->proxy:8080<->guest<->" << 1 << "3";
        QTest::newRow("third") << "3<->1<->proxy:8080<->guest<->" << 3 << "proxy:8080";
        // The closing separator opens one more piece: four filled pieces, then an empty fifth.
        QTest::newRow("last empty") << "3<->1<->proxy:8080<->guest<->" << 5 << "";
        QTest::newRow("beyond") << "1<->0<->" << 4 << "";
        QTest::newRow("no separator") << "abc" << 1 << "abc";
        QTest::newRow("zero") << "abc" << 0 << "";
    }
    void field() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(TextRules::field(text, QStringLiteral("<->"), n), expected);
    }

    void goalNormalForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("leading zero") << "03" << "3";
        QTest::newRow("negative") << "-2" << "2";
        // Letters become "0", while an empty text stays empty two rows below. The difference
        // matters, since a match with an empty goals text is not counted and one with "0" is.
        QTest::newRow("letters") << "x" << "0";
        QTest::newRow("fraction") << "1.5" << "1.5";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("twenty digits") << "12345678901234567890" << "12345678901234567000";
        QTest::newRow("0.3") << "0.3" << "0.3";
        QTest::newRow("1.7") << "1.7" << "1.7";
        QTest::newRow("0.30000000000000004") << "0.30000000000000004" << "0.30000000000000004";
        // The extra digits are lost because the nearest double is the one written as 0.3.
        QTest::newRow("more digits than a double holds") << "0.300000000000000001" << "0.3";
        QTest::newRow("negative zero") << "-0" << "0";
        QTest::newRow("exponent is text") << "1e20" << "1";
        // The size is held at the largest double and the sign is dropped, which leaves the text of
        // DBL_MAX.
        QTest::newRow("beyond a double") << QStringLiteral("-1") + repeated('0', 400) << kDblMaxText;
        // clang-format on
    }
    void goalNormalForm() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextRules::goalNormalForm(text), expected);
        // Every save stores the normal form again: it must not move.
        QString stored = expected;
        // Starts from the expected text and normalizes it ten times over, so a slow drift in the
        // last digits would show as well.
        for (int save = 0; save < 10; ++save)
            stored = TextRules::goalNormalForm(stored);
        QCOMPARE(stored, expected);
    }

    // Str and Val over whole ranges of doubles: the text reads back as the same double, the text of that
    // reading is the same text, and the text is Val's syntax (no exponent).
    void roundTrip_data() {
        // Both limits are powers of two, and both ends are included.
        QTest::addColumn<int>("minExponent");
        QTest::addColumn<int>("maxExponent");
        // 2^-1074 is the smallest subnormal double, and normal doubles begin at 2^-1022.
        QTest::newRow("subnormal") << -1074 << -1022;
        QTest::newRow("tiny") << -1022 << -30;
        QTest::newRow("fractions") << -30 << 0;
        QTest::newRow("goals and hours") << 0 << 20;
        QTest::newRow("beyond 2^53") << 53 << 80;
        // 2^70 is about 1.18 * 10^21, so these values have at least 22 digits before the point,
        // which must all be written out.
        QTest::newRow("beyond 10^21") << 70 << 1023;
    }
    void roundTrip() {
        QFETCH(int, minExponent);
        QFETCH(int, maxExponent);
        // The seed depends only on the row, so a failure comes back on the next run. Adding 2000
        // keeps it positive: -1074 gives 926.
        std::mt19937_64 random(static_cast<quint64>(minExponent + 2000));
        std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
        std::uniform_real_distribution<double> mantissa(1.0, 2.0);
        for (int i = 0; i < 20000; ++i) {
            // Odd steps are negative. The mantissa is at least 1, so zero never comes up, and
            // -0.0, which loses its sign as text, cannot disturb the comparison.
            const double x = (i % 2 ? -1 : 1) * std::ldexp(mantissa(random), exponent(random));
            const QString text = TextRules::str(x);
            QVERIFY2(sameDouble(TextRules::val(text), x), qPrintable(text));
            QCOMPARE(TextRules::str(TextRules::val(text)), text);
            // val stops at an "e", so a text with an exponent would read back as a different
            // number.
            QVERIFY2(!text.contains(u'e') && !text.contains(u'E'), qPrintable(text));
        }
    }
};

QTEST_APPLESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
