// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's settings and the front end's config kept in the page's storage, as the same JSON
// texts the desktop writes in settings.json and config.json. Storage refused, or a stored text
// that is damaged, gives the defaults and a console line, never a page that does not start.

#include <string>

#include "app/front_config.h"
#include "app/text_storage.h"
#include "platform/settings_json.h"
#include "platform/settings_store.h"

namespace dk {

inline constexpr const char* kStoredSettingsKey = "drink-kitchen/settings.json";
inline constexpr const char* kStoredConfigKey = "drink-kitchen/config.json";

class StorageSettingsStore : public SettingsStore {
public:
    /// Reads the stored text at once. A damaged one keeps what can be read, is copied as it is
    /// stored to `key`.bad (or .bad.2, .bad.3...: the first free name, as the desktop moves its
    /// file aside, so no earlier damaged copy is replaced) and written over with the good
    /// entries, with one line on `warn`. When the storage refuses the copy, the damaged text is
    /// left as it is and nothing is stored over it this visit (the line says so).
    StorageSettingsStore(TextStorage& storage, const Warn& warn, std::string key = kStoredSettingsKey);
    std::optional<int32_t> get(std::string_view key) const override;
    /// Kept in memory for the visit even when the storage refuses it.
    void set(std::string_view key, int32_t value) override;
    std::optional<std::string> getList(std::string_view key) const override;
    bool setList(std::string_view key, const std::string& arrayText) override;
    /// Read from the storage itself.
    std::optional<int32_t> saved(std::string_view key) const override;
    bool saveFailing() const override { return m_unsaved; }
    const SettingsValues& values() const { return m_values; }
    const SettingsLists& lists() const { return m_lists; }

private:
    /// Copies the damaged text to the first free `key`.bad name; "" when refused.
    std::string copyAside();
    void save();

    TextStorage& m_storage;
    std::string m_key;
    SettingsValues m_values;
    SettingsLists m_lists;
    bool m_keepOff = false;  ///< a damaged text could not be copied aside: never store over it
    bool m_unsaved = false;  ///< the latest change is not in the storage
};

/// The front config in the page's storage, as FrontConfigFile keeps it on the desktop.
class StorageFrontConfig {
public:
    StorageFrontConfig(TextStorage& storage, Warn warn, std::string key = kStoredConfigKey);
    /// A missing text gives the defaults quietly (and is stored, for a grown-up to find and
    /// edit); a broken one gives the defaults for what is broken, one line on `warn`, and is
    /// left as it is.
    FrontConfig load();
    bool save(const FrontConfig& config);

private:
    TextStorage& m_storage;
    Warn m_warn;
    std::string m_key;
    bool m_broken = false;
};

}  // namespace dk
