// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_storage.h"

namespace dk {

StorageSettingsStore::StorageSettingsStore(TextStorage& storage, const Warn& warn, std::string key)
    : m_storage(storage), m_key(std::move(key)) {
    std::string text;
    if (m_storage.read(m_key, text) != TextStorage::Status::Ok) return;  // first visit, or refused
    if (readSettingsText(text, m_values, &m_lists)) return;
    // Damaged: the old text is kept beside it for a grown-up, the good entries are written back.
    m_storage.write(m_key + ".bad", text);
    if (warn)
        warn("settings: the stored settings (" + m_key + ") were damaged; kept what could be read, the old text is in " + m_key + ".bad");
    m_storage.write(m_key, settingsText(m_values, m_lists));
}

std::optional<int32_t> StorageSettingsStore::get(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void StorageSettingsStore::set(std::string_view key, int32_t value) {
    m_values[std::string(key)] = value;
    m_storage.write(m_key, settingsText(m_values, m_lists));
}

std::optional<std::string> StorageSettingsStore::getList(std::string_view key) const {
    auto it = m_lists.find(key);
    if (it == m_lists.end()) return std::nullopt;
    return it->second;
}

bool StorageSettingsStore::setList(std::string_view key, const std::string& arrayText) {
    if (!isListText(arrayText)) return false;
    m_lists[std::string(key)] = arrayText;
    m_storage.write(m_key, settingsText(m_values, m_lists));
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
            save(defaults);
            return defaults;
        }
        case TextStorage::Status::Ok:
            break;
    }
    std::string problem;
    FrontConfig c = parseFrontConfig(text, &problem);
    if (!problem.empty()) {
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
