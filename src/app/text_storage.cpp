// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/text_storage.h"

namespace dk {

// Keeps texts under string keys, either in a map or by passing calls to another storage and
// watching for failure. A refused call leaves both the map and the caller's text as they were. The
// passing class hands back the inner result unchanged, and its calls share one flag, so the
// warning goes out at most once.
TextStorage::Status MemoryTextStorage::read(const std::string& key, std::string& text) {
    if (refuse) return Status::Refused;
    auto it = texts.find(key);
    if (it == texts.end()) return Status::Missing;
    text = it->second;
    return Status::Ok;
}

bool MemoryTextStorage::write(const std::string& key, const std::string& text) {
    if (refuse) return false;
    texts[key] = text;
    return true;
}

TextStorage::Status WarnOnceStorage::read(const std::string& key, std::string& text) {
    Status s = m_inner.read(key, text);
    if (s == Status::Refused) refusal();
    return s;
}

bool WarnOnceStorage::write(const std::string& key, const std::string& text) {
    bool ok = m_inner.write(key, text);
    if (!ok) refusal();
    return ok;
}

bool WarnOnceStorage::copy(const std::string& from, const std::string& to) {
    bool ok = m_inner.copy(from, to);
    if (!ok) refusal();
    return ok;
}

void WarnOnceStorage::refusal() {
    if (m_refused) return;
    // Set even when there is no callback, so refused() still reports the refusal.
    m_refused = true;
    if (m_warn)
        m_warn(
            "drink-kitchen: this browser does not let the game keep its settings (private browsing or full "
            "storage?); the game plays on, and starts from the defaults next time");
}

}  // namespace dk
