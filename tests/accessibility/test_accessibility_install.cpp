// The program's interfaces serve every application object a process makes, one after another (as a test
// program or a second start-up in one process does), not only the first.
#include "ui/main_window/accessibility.h"
#include "ui/main_window/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>
#include <memory>

class TestAccessibilityInstall : public QObject {
    Q_OBJECT

private slots:
    void eachApplication() {
        static int argc = 1;
        static char name[] = "test_accessibility_install";
        static char* argv[] = {name, nullptr};
        for (int round = 1; round <= 3; ++round) {
            auto app = std::make_unique<QApplication>(argc, argv);
            Accessibility::install();
            // Installing twice for one application changes nothing.
            Accessibility::install();
            QWidget page;
            auto* label = new StaticText(&page);
            label->setText(QStringLiteral("Germany"));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
            QVERIFY(iface);
            // Qt's own interface for an unknown widget says nothing of what it is.
            QVERIFY2(iface->role() == QAccessible::StaticText,
                     qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Germany"));
        }
    }
};

QTEST_APPLESS_MAIN(TestAccessibilityInstall)
#include "test_accessibility_install.moc"
