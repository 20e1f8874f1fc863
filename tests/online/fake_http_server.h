#pragma once
// A web server and proxy on 127.0.0.1 inside the test: it records each request and answers all of them
// with one scripted response. As a proxy it receives the absolute address in the request line.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

inline QByteArray httpResponse(int status, const QByteArray& body, bool withLength = true) {
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\n";
    if (withLength)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    r += "Connection: close\r\n\r\n";
    return r + body;
}

// A 200 response whose body is sent compressed ("gzip" or "deflate"), with the compressed length.
inline QByteArray compressedResponse(const QByteArray& body, const QByteArray& encoding) {
    const QByteArray zlib = qCompress(body, 9).mid(4); // Qt's 4-byte length first, then a zlib stream
    QByteArray sent = zlib;
    if (encoding == "gzip") {
        // RFC 1952: a fixed header, the raw deflate data inside the zlib stream, CRC-32 and length.
        quint32 crc = 0xffffffff;
        for (const char byte : body) {
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
        }
        crc = ~crc;
        const quint32 size = quint32(body.size());
        sent = QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + zlib.mid(2, zlib.size() - 6);
        for (const quint32 word : {crc, size})
            for (int k = 0; k < 4; ++k)
                sent.append(char((word >> (8 * k)) & 0xff));
    }
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: " + encoding +
           "\r\nContent-Length: " + QByteArray::number(sent.size()) + "\r\nConnection: close\r\n\r\n" + sent;
}

class FakeHttpServer : public QTcpServer {
public:
    // Answer: the response, then the end of the connection. Silent: nothing at all. Hold: the response,
    // then the connection stays open without a further byte, as a server that pauses mid-body.
    enum class Mode { Answer, Silent, Hold };

    FakeHttpServer() {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
    }

    QByteArray response;
    Mode mode = Mode::Answer;
    QList<QByteArray> requests;

    quint16 port() const { return serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    QByteArray requestLine(int i = 0) const {
        return requests.value(i).left(requests.value(i).indexOf("\r\n"));
    }
    // The value of a header of request i; a null array when it was not sent.
    QByteArray header(const QByteArray& name, int i = 0) const {
        const QList<QByteArray> lines = requests.value(i).split('\n');
        for (const QByteArray& line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

private:
    void serve(QTcpSocket* socket) {
        // Owned by the connection below, so a socket still open when the server goes frees it too.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n") || buffer->isEmpty())
                return;
            requests.append(*buffer);
            buffer->clear();
            if (mode == Mode::Silent)
                return;
            socket->write(response);
            if (mode != Mode::Hold)
                socket->disconnectFromHost();
        });
    }
};

// A port on which nothing listens.
inline quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
