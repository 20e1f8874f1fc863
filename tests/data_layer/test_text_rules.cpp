#include "data/text_rules.h"

#include <QtTest>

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
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("number then text") << "2abc" << 2.0;
        QTest::newRow("stops at separator") << "3<->1<->" << 3.0;
        QTest::newRow("leading blank") << " 7" << 7.0;
        QTest::newRow("comma is no separator") << "5,5" << 5.0;
        QTest::newRow("huge is clamped") << "99999999999999999999999" << 1e12;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(TextRules::val(text), expected);
    }

    void str_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 2.0 << "2";
        QTest::newRow("negative") << -6.0 << "-6";
        QTest::newRow("half") << 5.5 << "5.5";
        QTest::newRow("minus five and a half") << -5.5 << "-5.5";
        QTest::newRow("large") << 1000000.0 << "1000000";
    }
    void str() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(TextRules::str(value), expected);
    }

    void field_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "3<->1<->proxy:8080<->guest<->" << 1 << "3";
        QTest::newRow("third") << "3<->1<->proxy:8080<->guest<->" << 3 << "proxy:8080";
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
        QTest::newRow("leading zero") << "03"
                                      << "3";
        QTest::newRow("negative") << "-2"
                                  << "2";
        QTest::newRow("letters") << "x"
                                 << "0";
        QTest::newRow("fraction") << "1.5"
                                  << "1.5";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("twenty digits") << "12345678901234567890"
                                       << "1000000000000";
    }
    void goalNormalForm() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextRules::goalNormalForm(text), expected);
    }
};

QTEST_APPLESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
