#include "ui/platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

namespace pictarelle {
namespace {

// A message is absolute paths, each ended by a zero byte, and then one more zero. The answer is one byte.
constexpr qint64 kMaxMessageBytes = 1 << 20;
constexpr int kAnswerWaitMs = 20'000;
// A later start sends its message at once, and only a few start together. Whoever keeps a connection open longer,
// or beyond these few, is cut off, so that no one can hold the first instance's memory or file handles.
constexpr int kMessageWaitMs = 5'000;
constexpr int kMaxSenders = 8;
constexpr int kListenCheckMs = 250;
// The holder of the lock may be just about to listen, or just about to end.
constexpr int kAttempts = 20, kAttemptPauseMs = 50;

bool isSameUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == geteuid();
}

QByteArray encode(const QStringList& files) {
    QByteArray message;
    for (const QString& file : files) message += QDir::current().absoluteFilePath(file).toUtf8() + '\0';
    return message + '\0';
}

bool isComplete(const QByteArray& message) {
    return message == QByteArray(1, '\0') || message.endsWith(QByteArray(2, '\0'));
}

QStringList decode(const QByteArray& message) {
    QStringList files;
    for (const QByteArray& path : message.split('\0'))
        if (path.startsWith('/')) files << QString::fromUtf8(path);
    return files;
}

} // namespace

QString CSingleInstance::socketPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath("pT4 Application");
}

std::vector<std::string> CSingleInstance::heldFiles() const {
    if (!m_lock.isLocked()) return {};
    return {QFile::encodeName(socketPath()).toStdString(), QFile::encodeName(m_lock.fileName()).toStdString()};
}

CSingleInstance::CSingleInstance() : m_lock(socketPath() + ".lock") {
    // A lock is stale when its process is gone, never by its age.
    m_lock.setStaleLockTime(0);
}

CSingleInstance::eRole CSingleInstance::start(const QStringList& files) {
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty()) return eRole::Unprotected;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (m_lock.tryLock()) {
            listen();
            return eRole::First;
        }
        if (m_lock.error() != QLockFile::LockFailedError) break;

        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(kAnswerWaitMs) && isSameUser(socket)) {
            socket.write(encode(files));
            if (socket.waitForReadyRead(kAnswerWaitMs)) return eRole::HandedOver;
            if (socket.error() == QLocalSocket::SocketTimeoutError) break;
        }
        QThread::msleep(kAttemptPauseMs);
    }
    return eRole::Unprotected;
}

void CSingleInstance::setReceiver(std::function<void(const QStringList&)> receiver) {
    m_receiver = std::move(receiver);
    if (m_receiver && !m_waiting.isEmpty()) m_receiver(std::exchange(m_waiting, {}));
}

void CSingleInstance::listen() {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) accept(socket);
    });
    const auto listenAgain = [this] {
        if (m_server.isListening()) return;
        m_server.close();
        QLocalServer::removeServer(socketPath());
        m_server.listen(socketPath());
    };
    listenAgain();
    QObject::connect(&m_listenAgain, &QTimer::timeout, &m_server, listenAgain);
    m_listenAgain.start(kListenCheckMs);
}

void CSingleInstance::accept(QLocalSocket* socket) {
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    // Those being dropped count until they are gone.
    if (!isSameUser(*socket) || m_server.findChildren<QLocalSocket*>().size() > kMaxSenders) return drop();
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { serve(*socket); });
    QTimer::singleShot(kMessageWaitMs, socket, drop);
    socket->setReadBufferSize(kMaxMessageBytes);
}

void CSingleInstance::serve(QLocalSocket& socket) {
    const QByteArray message = socket.peek(kMaxMessageBytes);
    if (!isComplete(message)) {
        if (message.size() >= kMaxMessageBytes) {
            socket.abort();
            socket.deleteLater();
        }
        return;
    }
    socket.skip(message.size());
    socket.putChar(1);
    socket.flush();
    socket.disconnectFromServer();
    m_waiting << decode(message);
    if (m_receiver) m_receiver(std::exchange(m_waiting, {}));
}

} // namespace pictarelle
