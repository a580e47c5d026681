// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_storage.h"

namespace dk {

// Keeps two JSON texts in a TextStorage. The settings store reads its text once, on construction,
// then answers get() and getList() from its maps and writes both maps out whole after each change.
// The front config store keeps no copy of the config: load() returns it and also decides whether a
// later save() may write, so load() has to come first.
StorageSettingsStore::StorageSettingsStore(TextStorage& storage, const Warn& warn, std::string key)
    : m_storage(storage), m_key(std::move(key)) {
    std::string text;
    if (m_storage.read(m_key, text) != TextStorage::Status::Ok) return;  // first visit, or refused
    SettingsDamage damage;
    if (readSettingsText(text, m_values, &m_lists, &damage)) return;
    std::string damaged = "settings: the stored settings (" + m_key + ") ";
    // Damaged: the old text is kept beside it for a grown-up, the good entries are written back.
    std::string aside = copyAside();
    // An empty name means no copy exists, so m_keepOff makes every later save() leave the stored
    // text alone.
    if (aside.empty()) {
        m_keepOff = true;
        if (warn)
            warn(damaged + "are damaged (" + damage.problem + "): " + keptSummary(damage) +
                 "; the browser refused to keep a copy of them, so they are left as they are and nothing is stored over them");
        return;
    }
    if (warn) warn(damaged + "were damaged (" + damage.problem + "): " + keptSummary(damage) + "; the damaged text is now in " + aside);
    // Must follow the copy: it replaces the text under m_key, until then the only one.
    save();
}

// Tries "KEY.bad", then "KEY.bad.2" and so on up to "KEY.bad.1000". Running out of names counts as
// a refusal, as a failed copy does.
std::string StorageSettingsStore::copyAside() {
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = m_key + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
        std::string held;
        switch (m_storage.read(aside, held)) {
            case TextStorage::Status::Ok:
                continue;  // an earlier damaged copy: never replaced
            case TextStorage::Status::Missing:
                return m_storage.copy(m_key, aside) ? aside : "";
            case TextStorage::Status::Refused:
                return "";
        }
    }
    return "";
}

// m_keepOff is tested first, so no write is even tried then. As each write holds every entry, one
// that succeeds also stores earlier refused changes and clears m_unsaved.
void StorageSettingsStore::save() { m_unsaved = m_keepOff || !m_storage.write(m_key, settingsText(m_values, m_lists)); }

// Can differ from get() after a refused write. The read's result is not checked, so a damaged text
// still answers for the entries that could be read.
std::optional<int32_t> StorageSettingsStore::saved(std::string_view key) const {
    std::string text;
    SettingsValues stored;
    if (m_storage.read(m_key, text) != TextStorage::Status::Ok) return std::nullopt;
    readSettingsText(text, stored);
    auto it = stored.find(key);
    if (it == stored.end()) return std::nullopt;
    return it->second;
}

std::optional<int32_t> StorageSettingsStore::get(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void StorageSettingsStore::set(std::string_view key, int32_t value) {
    m_values[std::string(key)] = value;
    save();
}

std::optional<std::string> StorageSettingsStore::getList(std::string_view key) const {
    auto it = m_lists.find(key);
    if (it == m_lists.end()) return std::nullopt;
    return it->second;
}

// False means the text is no list and nothing changed. True means it is kept in memory; whether it
// was stored shows in saveFailing().
bool StorageSettingsStore::setList(std::string_view key, const std::string& arrayText) {
    if (!isListText(arrayText)) return false;
    m_lists[std::string(key)] = arrayText;
    save();
    return true;
}

StorageFrontConfig::StorageFrontConfig(TextStorage& storage, Warn warn, std::string key)
    : m_storage(storage), m_warn(std::move(warn)), m_key(std::move(key)) {}

FrontConfig StorageFrontConfig::load() {
    std::string text;
    switch (m_storage.read(m_key, text)) {
        case TextStorage::Status::Refused:
            m_broken = true;  // nothing to keep it in
            return {};
        case TextStorage::Status::Missing: {
            FrontConfig defaults;
            // The result is ignored: the defaults hold even if the storage refuses them.
            save(defaults);
            return defaults;
        }
        case TextStorage::Status::Ok:
            break;
    }
    std::string problem;
    FrontConfig c = parseFrontConfig(text, &problem);
    if (!problem.empty()) {
        // Nothing sets this back, so save() returns false for the rest of this object's life and a
        // grown-up's text with a mistake in it is not overwritten.
        m_broken = true;
        if (m_warn) m_warn("drink-kitchen: " + m_key + ": " + problem + "; using the defaults for it");
    }
    return c;
}

bool StorageFrontConfig::save(const FrontConfig& config) {
    if (m_broken) return false;
    return m_storage.write(m_key, serializeFrontConfig(config));
}

}  // namespace dk
