// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real settings store: a small JSON object of integers in the user's data folder. Every
// change is written to a temporary file of its own, flushed and renamed over the old one, so a
// crash at any moment leaves the old or the new file, never a broken one, and two copies of the
// game saving into one folder never mix their writes.

#include <map>
#include <string>

#include "platform/failure_notice.h"
#include "platform/settings_store.h"

namespace dk {

class FileSettingsStore : public SettingsStore {
public:
    /// Opens (or starts) `folder`/settings.json. No such file is a first run. A file that is not
    /// valid JSON, or entries that are not integers, start from defaults: good entries are
    /// kept, the bad file is moved aside (settings.json.bad, then .bad.2, ...: no damaged copy
    /// is ever replaced), and one line on stderr says so. A file that is there but cannot be
    /// read runs on defaults, says so once, and is never written over in this run.
    explicit FileSettingsStore(std::string folder);
    std::optional<int32_t> get(std::string_view key) const override;
    /// Saves at once; a failed save is said once on stderr, and again only when saving worked
    /// in between and fails anew.
    void set(std::string_view key, int32_t value) override;
    std::optional<std::string> getList(std::string_view key) const override;
    bool setList(std::string_view key, const std::string& arrayText) override;
    /// Read from the file itself.
    std::optional<int32_t> saved(std::string_view key) const override;
    bool saveFailing() const override { return m_unsaved; }
    const std::string& path() const { return m_path; }
    /// Every value, as the file will hold it.
    const std::map<std::string, int32_t, std::less<>>& values() const { return m_values; }
    const std::map<std::string, std::string, std::less<>>& lists() const { return m_lists; }

    /// $XDG_DATA_HOME/drink-kitchen, else ~/.local/share/drink-kitchen (platform/xdg_folders.h).
    static std::string defaultFolder();

private:
    void readValues(const std::string& text);
    void save();
    std::string m_folder;
    std::string m_path;
    std::map<std::string, int32_t, std::less<>> m_values;
    std::map<std::string, std::string, std::less<>> m_lists;  ///< JSON arrays by key
    bool m_keepOff = false;                                   ///< the file could not be read (or moved aside): never write over it
    bool m_unsaved = false;                                   ///< the latest change is not in the file
    FailureNotice m_saveNotice;
};

}  // namespace dk
