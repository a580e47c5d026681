// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_settings_store.h"

#include <cstdint>
#include <cstdlib>

#include "platform/safe_file.h"
#include "platform/settings_json.h"
#include "platform/xdg_folders.h"

namespace dk {

namespace {
// Temporary files of a save older than this were left by a crash, not by a save under way.
constexpr double kStaleTemporarySeconds = 3600;
}  // namespace

std::string FileSettingsStore::defaultFolder() { return xdgDataFolder(processXdgEnvironment()); }

FileSettingsStore::FileSettingsStore(std::string folder) : m_folder(std::move(folder)) {
    makeFolders(m_folder);
    m_path = m_folder + "/settings.json";
    // Runs before the file is read; only leftovers past the age limit go, so another running
    // copy's save in progress keeps its temporary file.
    removeStaleTemporaries(m_path, kStaleTemporarySeconds);
    std::string text, error;
    switch (readWholeFile(m_path, text, &error)) {
        case ReadOutcome::Missing:
            return;  // first run
        case ReadOutcome::Failed:
            // The child's progress is in there: run on defaults, but never save over it.
            m_keepOff = true;
            std::fprintf(stderr, "settings: cannot read %s (%s); playing on defaults, and nothing is saved over it\n", m_path.c_str(),
                         error.c_str());
            return;
        case ReadOutcome::Read:
            readValues(text);
            return;
    }
}

// On damage the order matters: the old file is moved aside first, and only then does save() write
// to m_path, so the damaged text is still there to recover from.
void FileSettingsStore::readValues(const std::string& text) {
    SettingsDamage damage;
    if (readSettingsText(text, m_values, &m_lists, &damage)) return;
    std::string aside = moveAside(m_path);
    if (aside.empty()) {
        m_keepOff = true;
        std::fprintf(stderr, "settings: %s is damaged (%s): %s; it cannot be moved aside, so nothing is saved over it\n", m_path.c_str(),
                     damage.problem.c_str(), keptSummary(damage).c_str());
        return;
    }
    std::fprintf(stderr, "settings: %s was damaged (%s): %s; the damaged file is now %s\n", m_path.c_str(), damage.problem.c_str(),
                 keptSummary(damage).c_str(), aside.c_str());
    // After the move nothing is left at m_path; without this save, a run that changes no setting
    // would make the next start look like a first run.
    save();
}

std::optional<int32_t> FileSettingsStore::get(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void FileSettingsStore::set(std::string_view key, int32_t value) {
    // Memory changes before the disk does, so get() returns the new value for the rest of the run
    // even when the save fails.
    m_values[std::string(key)] = value;
    save();
}

std::optional<std::string> FileSettingsStore::getList(std::string_view key) const {
    auto it = m_lists.find(key);
    if (it == m_lists.end()) return std::nullopt;
    return it->second;
}

bool FileSettingsStore::setList(std::string_view key, const std::string& arrayText) {
    // Checked before the map is touched: a rejected text leaves the earlier list in place and
    // causes no save.
    if (!isListText(arrayText)) return false;
    m_lists[std::string(key)] = arrayText;
    save();
    return true;
}

// Parses into a local map, leaving m_values alone. A missing file, an unreadable one and an absent
// key all give nullopt.
std::optional<int32_t> FileSettingsStore::saved(std::string_view key) const {
    std::string text;
    SettingsValues onDisk;
    if (readWholeFile(m_path, text, nullptr) != ReadOutcome::Read) return std::nullopt;
    readSettingsText(text, onDisk);
    auto it = onDisk.find(key);
    if (it == onDisk.end()) return std::nullopt;
    return it->second;
}

void FileSettingsStore::save() {
    // Set ahead of the m_keepOff return, so saveFailing() turns true at the first change in a run
    // that may not write.
    m_unsaved = true;
    if (m_keepOff) return;
    std::string error;
    makeFolders(m_folder);
    std::string text = settingsText(m_values, m_lists);
    if (replaceFile(m_path, text, &error)) {
        m_saveNotice.succeeded();
        // Each save writes both maps whole, so one success also stores changes whose own saves
        // failed earlier.
        m_unsaved = false;
        return;
    }
    m_saveNotice.failed("settings: could not save " + m_path + " (" + error + "); said once until saving works again");
}

}  // namespace dk
