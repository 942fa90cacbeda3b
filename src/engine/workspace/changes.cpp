#include "engine/workspace/changes.h"

namespace pictarelle {
namespace {

constexpr uint64_t bitOf(eChange what) {
    return uint64_t{1} << static_cast<int>(what);
}

} // namespace

CSubscription CChangeNotifier::subscribe(std::initializer_list<eChange> kinds, TChangeListener listener) {
    std::erase_if(m_entries, [](const SEntry& entry) { return entry.listener.expired(); });
    CSubscription subscription;
    subscription.m_listener = std::make_shared<TChangeListener>(std::move(listener));
    SEntry& entry = m_entries.emplace_back(SEntry{0, subscription.m_listener});
    for (const eChange what : kinds) entry.kinds |= bitOf(what);
    return subscription;
}

void CChangeNotifier::post(const SChange& change) {
    // A copy, because a listener may subscribe another.
    std::vector<std::weak_ptr<TChangeListener>> listeners;
    for (const SEntry& entry : m_entries)
        if (entry.kinds & bitOf(change.what)) listeners.push_back(entry.listener);
    for (const auto& listener : listeners) {
        // The call works on a copy too. Holding on to the listener itself would keep a subscription that ends during
        // the call alive for the changes posted from inside it.
        const TChangeListener call = listener.expired() ? nullptr : *listener.lock();
        if (call) call(change);
    }
}

} // namespace pictarelle
