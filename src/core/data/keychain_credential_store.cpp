#include "core/data/keychain_credential_store.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

const QString KeychainCredentialStore::kService = QStringLiteral("Zarvik");

namespace {

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");

// A secret as the Secret Service passes it: (oayays).
struct Secret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument& operator<<(QDBusArgument& out, const Secret& s) {
    out.beginStructure();
    out << s.session << s.parameters << s.value << s.contentType;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Secret& s) {
    in.beginStructure();
    in >> s.session >> s.parameters >> s.value >> s.contentType;
    in.endStructure();
    return in;
}

using Attributes = QMap<QString, QString>;

// The attributes QtKeychain's libsecret back end gives an entry, so that the entries of earlier versions
// are found, replaced and removed.
Attributes attributesOf(const QString& key) {
    return {{QStringLiteral("user"), key}, {QStringLiteral("server"), KeychainCredentialStore::kService}};
}

// The objects an "ao" or an "o" names.
QList<QDBusObjectPath> pathsOf(const QVariant& v) {
    if (v.userType() == qMetaTypeId<QDBusArgument>())
        return qdbus_cast<QList<QDBusObjectPath>>(v.value<QDBusArgument>());
    if (v.userType() == qMetaTypeId<QDBusObjectPath>())
        return {v.value<QDBusObjectPath>()};
    return {};
}

bool isObject(const QDBusObjectPath& path) {
    return !path.path().isEmpty() && path.path() != QLatin1String("/");
}

// The session bus address, as libdbus finds it; empty when there is none.
QString sessionBusAddress() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return {};
    QString escaped;
    for (const char c : (runtime + QStringLiteral("/bus")).toLocal8Bit()) {
        if ((c != '\0' && std::strchr("-_/.\\*", c)) || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
            (c >= 'A' && c <= 'Z'))
            escaped += QLatin1Char(c);
        else
            escaped += u'%' + QString::number(uchar(c), 16).rightJustified(2, u'0');
    }
    return QStringLiteral("unix:path=") + escaped;
}

// The Unix sockets an address names, in its order: a path, or a NUL and the name of an abstract socket.
// hasOthers: the address names another kind of transport too.
QList<QByteArray> unixSockets(const QString& address, bool* hasOthers) {
    QList<QByteArray> sockets;
    *hasOthers = false;
    for (const QString& entry : address.split(u';', Qt::SkipEmptyParts)) {
        if (!entry.startsWith(QLatin1String("unix:"))) {
            *hasOthers = true;
            continue;
        }
        for (const QString& pair : entry.mid(5).split(u',')) {
            const QString name = pair.section(u'=', 0, 0);
            const QByteArray value = QByteArray::fromPercentEncoding(pair.section(u'=', 1).toLocal8Bit());
            if (name == QLatin1String("path"))
                sockets.append(value);
            else if (name == QLatin1String("abstract"))
                sockets.append(QByteArray(1, '\0') + value);
        }
    }
    return sockets;
}

// Swallows what the user sends the program's windows (keys, clicks, the window manager's close) while
// the program waits for the store.
class InputBlocker : public QObject {
public:
    InputBlocker() {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~InputBlocker() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->spontaneous() && (event->isInputEvent() || event->type() == QEvent::Close);
    }
};

} // namespace

Q_DECLARE_METATYPE(Secret)

namespace SecretService {

// The session bus, once it is known to answer. Qt's own connection to a bus that takes the connection
// and then never answers waits for it for good, on the calling thread; so the bus is first asked for
// its first answer on a socket of our own, without waiting.
class Bus : public QObject {
    Q_OBJECT
public:
    explicit Bus(QObject* parent) : QObject(parent) {
        static std::atomic<int> count{0};
        m_name = QStringLiteral("zarvik-secret-service-%1").arg(++count);
        qDBusRegisterMetaType<Secret>();
        qDBusRegisterMetaType<Attributes>();
    }
    ~Bus() override {
        closeProbe();
        if (m_state == State::Ready)
            QDBusConnection::disconnectFromBus(m_name);
    }

    QDBusConnection connection() const { return QDBusConnection(m_name); }

    // ready(true) once the bus is connected, ready(false) when there is none; nothing while the bus is
    // silent. At once when that is already known.
    void whenSettled(QObject* context, const std::function<void(bool)>& ready) {
        if (m_state == State::Ready || m_state == State::Absent) {
            ready(m_state == State::Ready);
            return;
        }
        connect(this, &Bus::settled, context, ready, Qt::SingleShotConnection);
        if (m_state == State::Unknown) {
            m_state = State::Probing;
            m_address = sessionBusAddress();
            bool hasOthers = false;
            m_sockets = unixSockets(m_address, &hasOthers);
            // A transport this cannot probe is left to Qt, as it comes.
            if (m_sockets.isEmpty() && hasOthers)
                connectBus();
            else
                probeNext();
        }
    }

signals:
    void settled(bool ready);

private:
    enum class State { Unknown, Probing, Ready, Absent };

    void settle(bool ready) {
        m_state = ready ? State::Ready : State::Absent;
        emit settled(ready);
    }

    void connectBus() { settle(QDBusConnection::connectToBus(m_address, m_name).isConnected()); }

    void probeNext() {
        while (!m_sockets.isEmpty()) {
            const QByteArray name = m_sockets.takeFirst();
            sockaddr_un addr{};
            if (size_t(name.size()) >= sizeof addr.sun_path)
                continue;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                break;
            addr.sun_family = AF_UNIX;
            std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
            const bool abstract = name.startsWith('\0');
            const auto length =
                socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()) + (abstract ? 0 : 1));
            // How every D-Bus client begins: a NUL byte, then the EXTERNAL mechanism with the user's id.
            const QByteArray hello =
                QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) != 0 ||
                ::send(fd, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL) != hello.size()) {
                ::close(fd);
                continue;
            }
            m_probe = fd;
            m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, &Bus::probeAnswered);
            return;
        }
        settle(false);
    }

    void probeAnswered() {
        char buffer[256];
        const ssize_t n = ::recv(m_probe, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        closeProbe();
        if (n > 0)
            connectBus(); // it answers: Qt's connection will not hang
        else
            probeNext();
    }

    void closeProbe() {
        delete m_notifier;
        m_notifier = nullptr;
        if (m_probe >= 0)
            ::close(m_probe);
        m_probe = -1;
    }

    State m_state = State::Unknown;
    QString m_name;
    QString m_address;
    QList<QByteArray> m_sockets; // still to probe
    int m_probe = -1;
    QSocketNotifier* m_notifier = nullptr;
};

// One read, write or removal, as a chain of calls to the Secret Service. Its result: for a read the
// entry; for a write or a removal Found when it was done. Unreachable: the store failed or the user
// dismissed its prompt.
class Job : public QObject {
    Q_OBJECT
public:
    enum class Kind { Read, Write, Remove };

    Job(Bus& bus, Kind kind, const QString& key, const QString& password, QObject* parent)
        : QObject(parent), m_bus(bus), m_key(key), m_password(password) {
        bus.whenSettled(this, [this, kind](bool ready) {
            if (m_state != State::Running)
                return;
            if (!ready)
                fail();
            else if (kind == Kind::Read)
                read();
            else if (kind == Kind::Write)
                write();
            else
                remove();
        });
    }

    bool isFinished() const { return m_state == State::Finished; }
    bool isPromptOpen() const { return !m_prompt.isEmpty(); }
    const ICredentialStore::Entry& result() const { return m_result; }

    // Nothing more is sent, and an open prompt is dismissed. A call the store has already been sent may
    // still be carried out there. At the end of the run the dismissal is waited for briefly, as the
    // connection goes right after.
    void cancel(bool atExit) {
        if (m_state != State::Running)
            return;
        m_state = State::Cancelled;
        qDeleteAll(findChildren<QDBusPendingCallWatcher*>(Qt::FindDirectChildrenOnly));
        if (m_prompt.isEmpty())
            return;
        const QDBusMessage dismiss =
            QDBusMessage::createMethodCall(kSecrets, m_prompt, kPromptInterface, QStringLiteral("Dismiss"));
        if (atExit)
            m_bus.connection().call(dismiss, QDBus::Block, 1000);
        else
            m_bus.connection().send(dismiss);
        closePrompt();
    }

signals:
    void finished();
    void promptChanged(bool open);

private slots:
    void promptCompleted(bool dismissed, const QDBusVariant& result) {
        if (m_prompt.isEmpty() || m_state != State::Running)
            return;
        closePrompt();
        const auto next = std::move(m_afterPrompt);
        if (dismissed)
            fail();
        else
            next(result.variant());
    }

private:
    enum class State { Running, Finished, Cancelled };
    using Reply = std::function<void(const QList<QVariant>&)>;
    using Paths = QList<QDBusObjectPath>;

    void call(const QString& path, const QString& interface, const QString& method, const QVariantList& args,
              Reply next) {
        QDBusMessage message = QDBusMessage::createMethodCall(kSecrets, path, interface, method);
        message.setArguments(args);
        auto* watcher = new QDBusPendingCallWatcher(m_bus.connection().asyncCall(message), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, next = std::move(next)] {
            watcher->deleteLater();
            if (m_state != State::Running)
                return;
            const QDBusMessage reply = watcher->reply();
            if (reply.type() == QDBusMessage::ReplyMessage)
                next(reply.arguments());
            else
                fail();
        });
    }

    void service(const QString& method, const QVariantList& args, Reply next) {
        call(kServicePath, kServiceInterface, method, args, std::move(next));
    }

    // Waits for the prompt the store gave, if any ("/" is none), and hands its result on.
    void prompt(const QVariant& path, std::function<void(const QVariant&)> next) {
        const QDBusObjectPath prompt = path.value<QDBusObjectPath>();
        if (!isObject(prompt)) {
            next(QVariant());
            return;
        }
        if (!m_bus.connection().connect(QString(), prompt.path(), kPromptInterface,
                                        QStringLiteral("Completed"), this,
                                        SLOT(promptCompleted(bool, QDBusVariant)))) {
            fail();
            return;
        }
        m_prompt = prompt.path();
        m_afterPrompt = std::move(next);
        emit promptChanged(true);
        call(m_prompt, kPromptInterface, QStringLiteral("Prompt"), {QString()},
             [](const QList<QVariant>&) {});
    }

    void closePrompt() {
        m_bus.connection().disconnect(QString(), m_prompt, kPromptInterface, QStringLiteral("Completed"),
                                      this, SLOT(promptCompleted(bool, QDBusVariant)));
        m_prompt.clear();
        emit promptChanged(false);
    }

    // Unlocks the objects, through the store's prompt when it asks for one; hands on those now unlocked.
    void unlock(const Paths& objects, std::function<void(const Paths&)> next) {
        service(QStringLiteral("Unlock"), {QVariant::fromValue(objects)},
                [this, next = std::move(next)](const QList<QVariant>& out) {
                    const Paths unlocked = pathsOf(out.value(0));
                    prompt(out.value(1), [next, unlocked](const QVariant& done) {
                        next(done.isValid() ? pathsOf(done) : unlocked);
                    });
                });
    }

    void openSession(std::function<void(const QDBusObjectPath&)> next) {
        service(QStringLiteral("OpenSession"),
                {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))},
                [next = std::move(next)](const QList<QVariant>& out) {
                    next(out.value(1).value<QDBusObjectPath>());
                });
    }

    void read() {
        Attributes attributes = attributesOf(m_key);
        attributes.insert(QStringLiteral("type"), QStringLiteral("plaintext"));
        service(QStringLiteral("SearchItems"), {QVariant::fromValue(attributes)},
                [this](const QList<QVariant>& out) {
                    const Paths unlocked = pathsOf(out.value(0)), locked = pathsOf(out.value(1));
                    if (!unlocked.isEmpty())
                        readSecret(unlocked.first());
                    else if (locked.isEmpty())
                        finish(ICredentialStore::Status::Missing);
                    else
                        unlock(locked, [this](const Paths& now) {
                            if (now.isEmpty())
                                fail();
                            else
                                readSecret(now.first());
                        });
                });
    }

    void readSecret(const QDBusObjectPath& item) {
        openSession([this, item](const QDBusObjectPath& session) {
            call(item.path(), kItemInterface, QStringLiteral("GetSecret"), {QVariant::fromValue(session)},
                 [this](const QList<QVariant>& out) {
                     const Secret secret = qdbus_cast<Secret>(out.value(0).value<QDBusArgument>());
                     finish(ICredentialStore::Status::Found, QString::fromUtf8(secret.value));
                 });
        });
    }

    void write() {
        openSession([this](const QDBusObjectPath& session) {
            defaultCollection([this, session](const QDBusObjectPath& collection) {
                unlock({collection}, [this, session, collection](const Paths& now) {
                    if (now.contains(collection))
                        createItem(collection, session);
                    else
                        fail();
                });
            });
        });
    }

    // The keyring new entries go to; made, through the store's prompt, when there is none.
    void defaultCollection(std::function<void(const QDBusObjectPath&)> next) {
        service(QStringLiteral("ReadAlias"), {QStringLiteral("default")},
                [this, next](const QList<QVariant>& out) {
                    const QDBusObjectPath existing = out.value(0).value<QDBusObjectPath>();
                    if (isObject(existing)) {
                        next(existing);
                        return;
                    }
                    const QVariantMap properties{{QStringLiteral("org.freedesktop.Secret.Collection.Label"),
                                                  QStringLiteral("Default keyring")}};
                    service(QStringLiteral("CreateCollection"), {properties, QStringLiteral("default")},
                            [this, next](const QList<QVariant>& made) {
                                const QDBusObjectPath collection = made.value(0).value<QDBusObjectPath>();
                                prompt(made.value(1), [this, next, collection](const QVariant& done) {
                                    const QDBusObjectPath result =
                                        done.isValid() ? done.value<QDBusObjectPath>() : collection;
                                    if (isObject(result))
                                        next(result);
                                    else
                                        fail();
                                });
                            });
                });
    }

    void createItem(const QDBusObjectPath& collection, const QDBusObjectPath& session) {
        Attributes attributes = attributesOf(m_key);
        attributes.insert(QStringLiteral("type"), QStringLiteral("plaintext"));
        attributes.insert(QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain"));
        const QVariantMap properties{
            {QStringLiteral("org.freedesktop.Secret.Item.Label"), KeychainCredentialStore::kService},
            {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), QVariant::fromValue(attributes)}};
        const Secret secret{session, {}, m_password.toUtf8(), QStringLiteral("text/plain")};
        call(collection.path(), kCollectionInterface, QStringLiteral("CreateItem"),
             {properties, QVariant::fromValue(secret), true}, [this](const QList<QVariant>& out) {
                 prompt(out.value(1), [this](const QVariant&) { finish(ICredentialStore::Status::Found); });
             });
    }

    void remove() {
        service(QStringLiteral("SearchItems"), {QVariant::fromValue(attributesOf(m_key))},
                [this](const QList<QVariant>& out) {
                    const Paths unlocked = pathsOf(out.value(0)), locked = pathsOf(out.value(1));
                    if (locked.isEmpty()) {
                        deleteItems(unlocked);
                        return;
                    }
                    unlock(locked, [this, unlocked, count = locked.size()](const Paths& now) {
                        if (now.size() < count)
                            fail();
                        else
                            deleteItems(unlocked + now);
                    });
                });
    }

    void deleteItems(Paths items) {
        if (items.isEmpty()) {
            finish(ICredentialStore::Status::Found);
            return;
        }
        const QDBusObjectPath item = items.takeFirst();
        call(item.path(), kItemInterface, QStringLiteral("Delete"), {},
             [this, items](const QList<QVariant>& out) {
                 prompt(out.value(0), [this, items](const QVariant&) { deleteItems(items); });
             });
    }

    void finish(ICredentialStore::Status status, const QString& password = QString()) {
        if (!m_prompt.isEmpty())
            closePrompt();
        m_result = {status, password};
        m_state = State::Finished;
        emit finished();
    }

    void fail() { finish(ICredentialStore::Status::Unreachable); }

    Bus& m_bus;
    const QString m_key;
    const QString m_password;
    State m_state = State::Running;
    ICredentialStore::Entry m_result;
    QString m_prompt; // the prompt open now, if any
    std::function<void(const QVariant&)> m_afterPrompt;
};

} // namespace SecretService

using SecretService::Job;

KeychainCredentialStore::KeychainCredentialStore(int answerMs)
    : m_answerMs(answerMs), m_bus(new SecretService::Bus(this)) {}

KeychainCredentialStore::~KeychainCredentialStore() {
    const QList<Job*> jobs = findChildren<Job*>();
    for (Job* job : jobs)
        job->cancel(true);
    // Before the bus they use.
    qDeleteAll(jobs);
}

bool KeychainCredentialStore::waitFor(Job* job) {
    if (job->isFinished())
        return true;
    QEventLoop loop;
    const InputBlocker blocker;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QElapsedTimer answering;
    answering.start();
    qint64 waited = 0; // for the store's answers, the prompts left out
    connect(job, &Job::finished, &loop, &QEventLoop::quit);
    connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto storesTurn = [&] {
        answering.start();
        watchdog.start(int(qMax<qint64>(0, m_answerMs - waited)));
    };
    connect(job, &Job::promptChanged, &loop, [&](bool open) {
        if (!open) {
            storesTurn();
            return;
        }
        // The user's turn: no time limit while the store's prompt is open.
        waited += answering.elapsed();
        watchdog.stop();
    });
    storesTurn();
    loop.exec();
    return job->isFinished();
}

ICredentialStore::Entry KeychainCredentialStore::readPassword(const QString& key, LateAnswer late) {
    auto* job = new Job(*m_bus, Job::Kind::Read, key, QString(), this);
    if (waitFor(job)) {
        const Entry entry = job->result();
        delete job;
        return entry;
    }
    if (!late) {
        job->cancel(false);
        delete job;
        return {};
    }
    connect(job, &Job::finished, this, [job, late = std::move(late)] {
        job->deleteLater();
        late(job->result());
    });
    m_pendingReads.removeAll(nullptr);
    m_pendingReads.append(job);
    return {Status::Pending, {}};
}

bool KeychainCredentialStore::writePassword(const QString& key, const QString& password) {
    auto* job =
        new Job(*m_bus, password.isEmpty() ? Job::Kind::Remove : Job::Kind::Write, key, password, this);
    const bool answered = waitFor(job);
    if (!answered)
        job->cancel(false);
    const bool done = answered && job->result().status == Status::Found;
    delete job;
    return done;
}

void KeychainCredentialStore::cancelPendingReads() {
    for (const QPointer<Job>& job : std::as_const(m_pendingReads)) {
        if (job) {
            job->cancel(false);
            job->deleteLater();
        }
    }
    m_pendingReads.clear();
}

#include "keychain_credential_store.moc"
