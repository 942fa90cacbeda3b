// One instance for each user: a second start hands its files to the first and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace pictarelle {

class CSingleInstance {
public:
    enum class eRole {
        First,
        HandedOver,
        // The lock could not be made, or whoever holds it does not answer.
        Unprotected,
    };

    // Lock and socket lie in the user's runtime folder.
    CSingleInstance();

    // Becomes the first instance, or gives that one the files. Relative paths are this process's.
    eRole start(const QStringList& files);
    // In the first instance: gets the absolute paths of each later start, which may have none. Those that came
    // while there was no receiver, during a warning at the start for one, are passed on now.
    void setReceiver(std::function<void(const QStringList&)> receiver);

    static QString socketPath();
    // What the first instance has made, in the order in which its end removes it: the socket before the lock, which a
    // later start may take at once. None in another role.
    std::vector<std::string> heldFiles() const;

private:
    void listen();
    void accept(QLocalSocket* socket);
    void serve(QLocalSocket& socket);

    QLockFile m_lock;
    QLocalServer m_server;
    // The server stops for good when an accept fails, as it does while the process has no file handle to spare.
    QTimer m_listenAgain;
    std::function<void(const QStringList&)> m_receiver;
    QStringList m_waiting;
};

} // namespace pictarelle
