#pragma once
// What a screen reader is told, read from the desktop's accessibility bus by a client in a child process
// (atspi_client.py), for tests that run under run_on_accessibility_bus.sh. Each request waits on this
// program's event loop, so the program answers the client's calls meanwhile.
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

class AtspiClient {
public:
    ~AtspiClient() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("{\"op\": \"quit\"}\n");
        if (!waitOnLoop([this] { return m_process.state() == QProcess::NotRunning; }, 3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    // Starts the client on this program; false, with the reason, when it cannot find the program on the bus.
    bool start(QString* why) {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(
            {QStringLiteral(ATSPI_CLIENT_SCRIPT), QString::number(QCoreApplication::applicationPid())});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        const QJsonObject hello = answer(30000);
        if (!hello.value(QStringLiteral("ok")).toBool()) {
            *why = QStringLiteral("the bus client did not start: ") + describe(hello) +
                   QString::fromUtf8(m_process.readAllStandardError());
            return false;
        }
        return true;
    }

    QJsonObject ask(QJsonObject request, int timeoutMs = 20000) {
        // An answer that came too late for its own request is no answer to this one.
        const int id = ++m_requests;
        request.insert(QStringLiteral("id"), id);
        m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        for (;;) {
            const QJsonObject got = answer(timeoutMs);
            if (!got.contains(QStringLiteral("id")) || got.value(QStringLiteral("id")).toInt() == id)
                return got;
        }
    }

    // Records events of these types from now on; true once the program is known to send them (the bus
    // tells a program which events are listened to, and it reads that on its own time).
    bool listen(const QStringList& types) {
        // A change that the program makes of itself almost never.
        static const QString kProbe = QStringLiteral("object:property-change:accessible-description");
        const QJsonObject heard =
            ask({{QStringLiteral("op"), QStringLiteral("listen")},
                 {QStringLiteral("events"), QJsonArray::fromStringList(QStringList(types) << kProbe)}});
        if (!heard.value(QStringLiteral("ok")).toBool())
            return false;
        if (!m_probe) {
            m_probe = std::make_unique<QWidget>();
            m_probe->setObjectName(QStringLiteral("atspi_probe"));
        }
        for (int round = 0; round < 100; ++round) {
            const QString name = QStringLiteral("atspi probe %1").arg(++m_probeCount);
            m_probe->setAccessibleName(name);
            m_probe->setAccessibleDescription(name);
            for (const QJsonValue& e : take(false))
                if (e[QStringLiteral("type")].toString() == kProbe &&
                    e[QStringLiteral("source")][QStringLiteral("name")].toString() == name) {
                    take(false);
                    return true;
                }
            QTest::qWait(50);
        }
        return false;
    }

    // The events since the last take, oldest first; the probe's are left out.
    QJsonArray take(bool withoutProbe = true) {
        const QJsonArray all =
            ask({{QStringLiteral("op"), QStringLiteral("take")}})[QStringLiteral("events")].toArray();
        if (!withoutProbe)
            return all;
        QJsonArray events;
        for (const QJsonValue& e : all)
            if (!e[QStringLiteral("source")][QStringLiteral("name")].toString().startsWith(
                    QStringLiteral("atspi probe")))
                events.append(e);
        return events;
    }

    // The object that has the focus for a screen reader (the last that said it took it), with its
    // children to that depth; empty when none has.
    QJsonObject focused(int depth = 0) {
        return ask({{QStringLiteral("op"), QStringLiteral("focused")},
                    {QStringLiteral("depth"), depth}})[QStringLiteral("object")]
            .toObject();
    }

    QJsonObject find(const QString& role, const QString& name, int depth = 0) {
        return ask({{QStringLiteral("op"), QStringLiteral("find")},
                    {QStringLiteral("role"), role},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("depth"), depth}})[QStringLiteral("object")]
            .toObject();
    }

    static QString describe(const QJsonValue& v) {
        if (v.isObject())
            return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        if (v.isArray())
            return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
        return v.toVariant().toString();
    }

private:
    // Runs the event loop until done() holds or the time is up. Not QTest::qWaitFor: it sleeps between
    // its rounds, and the client's calls would each wait for that.
    template <typename Done> bool waitOnLoop(Done done, int timeoutMs) {
        if (done())
            return true;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto check = [&] {
            if (done())
                loop.quit();
        };
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &loop, check);
        QObject::connect(&m_process, &QProcess::finished, &loop, check);
        timer.start(timeoutMs);
        loop.exec();
        return done();
    }

    QJsonObject answer(int timeoutMs) {
        if (!waitOnLoop(
                [this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                timeoutMs))
            return {{QStringLiteral("error"), QStringLiteral("no answer from the bus client")}};
        if (!m_process.canReadLine())
            return {{QStringLiteral("error"), QStringLiteral("the bus client ended: ") +
                                                  QString::fromUtf8(m_process.readAllStandardError())}};
        const QJsonDocument doc = QJsonDocument::fromJson(m_process.readLine());
        return doc.isObject() ? doc.object()
                              : QJsonObject{{QStringLiteral("error"), QStringLiteral("not an answer")}};
    }

    QProcess m_process;
    std::unique_ptr<QWidget> m_probe;
    int m_probeCount = 0;
    int m_requests = 0;
};
