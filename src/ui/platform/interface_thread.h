// Calls from work on another thread to the interface thread, which alone may use the windows.
#pragma once

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <type_traits>

namespace pictarelle {

inline bool isInterfaceThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Runs `call` there, at once when this is that thread, else in its turn after what was sent before, without waiting.
inline void postToInterfaceThread(std::function<void()> call) {
    if (isInterfaceThread()) return call();
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

// Runs `ask` there, and waits for its answer. The interface thread must be running its event loop meanwhile.
template <class Ask> auto askInterfaceThread(const Ask& ask) {
    using TAnswer = decltype(ask());
    if (isInterfaceThread()) return ask();
    if constexpr (std::is_void_v<TAnswer>) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), ask, Qt::BlockingQueuedConnection);
    } else {
        TAnswer answer{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
        return answer;
    }
}

} // namespace pictarelle
