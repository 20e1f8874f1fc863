#pragma once
// A walk through a window's accessible tree as a screen reader takes it: what is on show must say what
// it is (a role other than Qt's filler), and a window, and what takes the focus or shows a text, must say
// its name.
#include "ui/main_window/controls.h"

#include <QAccessible>
#include <QLabel>
#include <QSet>
#include <QStringList>

struct AccessibleWalk {
    QStringList faults;
    QSet<const QObject*> reached;

    static QString describe(QAccessibleInterface* iface) {
        const QObject* o = iface->object();
        QString id = o ? o->objectName() : QString();
        if (id.isEmpty() && o)
            id = QString::fromLatin1(o->metaObject()->className());
        return QStringLiteral("%1 (role %2, name \"%3\")")
            .arg(id)
            .arg(int(iface->role()))
            .arg(iface->text(QAccessible::Name));
    }

    static bool bearsText(QAccessibleInterface* iface) {
        if (QAccessibleTextInterface* text = iface->textInterface())
            if (!text->text(0, text->characterCount()).trimmed().isEmpty())
                return true;
        const QObject* o = iface->object();
        if (!o || !o->isWidgetType())
            return false;
        if (const auto* label = qobject_cast<const QLabel*>(o))
            return !label->text().trimmed().isEmpty();
        return !controlText(static_cast<const QWidget*>(o)).trimmed().isEmpty();
    }

    // The rows and cells of lists keep what Qt gives them; they are walked for their roles only.
    void walk(QAccessibleInterface* iface, bool inItems = false, int depth = 0) {
        if (!iface || !iface->isValid() || depth > 30)
            return;
        const QAccessible::State state = iface->state();
        if (state.invisible)
            return;
        reached.insert(iface->object());
        const QAccessible::Role role = iface->role();
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            faults << QStringLiteral("no role: ") + describe(iface);
        const QObject* o = iface->object();
        const bool window = o && o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow();
        if (!inItems && (window || state.focusable || bearsText(iface)) &&
            iface->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("no name: ") + describe(iface);
        const bool items =
            inItems || role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree;
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), items, depth + 1);
    }

    // Each control on show is in the tree the walk took.
    void expectReached(const QList<QWidget*>& controls) {
        for (QWidget* w : controls) {
            if (!w->isVisible())
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (!iface)
                faults << QStringLiteral("no interface: ") + w->objectName();
            else if (!iface->state().invisible && !reached.contains(w))
                faults << QStringLiteral("not in the tree: ") + describe(iface);
        }
    }
};
