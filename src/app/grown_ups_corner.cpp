// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grown_ups_corner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/translation.h"

namespace dk {

namespace {
/// `v` moved by `delta` within lo..hi; false when it could not move.
template <class T> bool nudge(T& v, T delta, T lo, T hi) {
    T next = std::clamp(v + delta, lo, hi);
    if (next == v) return false;
    v = next;
    return true;
}
/// One of `choices` (v's index moved by `direction`); false at the ends.
template <class T, class List> bool choose(T& v, const List& choices, int direction) {
    auto it = std::find(std::begin(choices), std::end(choices), v);
    long at = it == std::end(choices) ? 0 : static_cast<long>(it - std::begin(choices));
    long next = std::clamp(at + direction, 0L, static_cast<long>(std::size(choices)) - 1);
    if (it != std::end(choices) && next == at) return false;
    v = *(std::begin(choices) + next);
    return true;
}
std::string onOff(bool on) {
    // TRANSLATORS: a setting of the grown-ups' corner switched on, or off.
    return on ? tr("On") : tr("Off");
}
}  // namespace

const char* cornerRowKey(CornerRow row) {
    switch (row) {
        case CornerRow::Sound:
            return "sound_volume";
        case CornerRow::Music:
            return "music_volume";
        case CornerRow::Ads:
            return "ads";
        case CornerRow::Language:
            return "language";
        case CornerRow::Access:
            return "access";
        case CornerRow::Scan:
            return "scan_seconds";
        case CornerRow::TapToPlace:
            return "tap_to_place";
        case CornerRow::Motion:
            return "reduced_motion";
        case CornerRow::PlayLimit:
            return "play_limit_minutes";
        case CornerRow::LeaveKiosk:
            return "kiosk";
        case CornerRow::ClearProgress:
            break;
    }
    return "";
}

GrownUpsCorner::GrownUpsCorner(FrontConfig& config, const ConfigPolicy& policy, std::vector<std::string> languages, bool kiosk, Hooks hooks)
    : m_config(config), m_policy(policy), m_kiosk(kiosk), m_hooks(std::move(hooks)) {
    m_languages = {"", "en"};
    for (std::string& l : languages)
        if (std::find(m_languages.begin(), m_languages.end(), l) == m_languages.end()) m_languages.push_back(std::move(l));
}

std::vector<CornerRow> GrownUpsCorner::rows() const {
    std::vector<CornerRow> out = {CornerRow::Sound, CornerRow::Music, CornerRow::Ads, CornerRow::Language, CornerRow::Access};
    if (m_config.switchAccess) out.push_back(CornerRow::Scan);
    for (CornerRow r : {CornerRow::TapToPlace, CornerRow::Motion, CornerRow::PlayLimit}) out.push_back(r);
    if (m_kiosk) out.push_back(CornerRow::LeaveKiosk);
    out.push_back(CornerRow::ClearProgress);
    return out;
}

bool GrownUpsCorner::locked(CornerRow row) const {
    const char* key = cornerRowKey(row);
    return *key && m_policy.locks(key);
}

bool GrownUpsCorner::anyLocked() const {
    for (CornerRow row : rows())
        if (locked(row)) return true;
    return false;
}

bool GrownUpsCorner::step(CornerRow row, int direction) {
    if (isButton(row) || locked(row) || direction == 0) return false;
    bool moved = stepConfig(m_config, row, direction);
    if (moved) changed(row);
    return moved;
}

bool GrownUpsCorner::canStep(CornerRow row, int direction) const {
    if (isButton(row) || locked(row) || direction == 0) return false;
    FrontConfig c = m_config;
    return stepConfig(c, row, direction);
}

bool GrownUpsCorner::stepConfig(FrontConfig& c, CornerRow row, int direction) const {
    direction = direction < 0 ? -1 : 1;
    bool moved = false;
    switch (row) {
        case CornerRow::Sound:
            moved = nudge(c.soundVolume, direction * kVolumeStep, 0, FrontConfig::kMaxVolume);
            break;
        case CornerRow::Music:
            moved = nudge(c.musicVolume, direction * kVolumeStep, 0, FrontConfig::kMaxVolume);
            break;
        case CornerRow::Ads:
            moved = c.ads != (direction > 0);
            c.ads = direction > 0;
            break;
        case CornerRow::Language:
            moved = choose(c.language, m_languages, direction);
            break;
        case CornerRow::Access:
            moved = c.switchAccess != (direction > 0);
            c.switchAccess = direction > 0;
            break;
        case CornerRow::Scan: {
            // In half seconds, so that the steps land on the same values however they are taken.
            double halves = std::round(c.scanSeconds / kScanStep);
            moved = nudge(halves, static_cast<double>(direction), FrontConfig::kMinScan / kScanStep, FrontConfig::kMaxScan / kScanStep);
            c.scanSeconds = halves * kScanStep;
            break;
        }
        case CornerRow::TapToPlace:
            moved = c.tapToPlace != (direction > 0);
            c.tapToPlace = direction > 0;
            break;
        case CornerRow::Motion: {
            const MotionChoice order[] = {MotionChoice::Auto, MotionChoice::Off, MotionChoice::On};
            moved = choose(c.reducedMotion, order, direction);
            break;
        }
        case CornerRow::PlayLimit:
            moved = choose(c.playLimitMinutes, FrontConfig::kPlayLimits, direction);
            break;
        default:
            break;
    }
    return moved;
}

void GrownUpsCorner::press(CornerRow row) {
    if (row == CornerRow::ClearProgress) {
        m_confirming = true;
    } else if (row == CornerRow::LeaveKiosk && m_kiosk && !locked(row)) {
        m_kiosk = false;
        m_config.kiosk = false;
        changed(row);
    }
}

void GrownUpsCorner::confirm(bool yes) {
    if (!m_confirming) return;
    m_confirming = false;
    if (yes && m_hooks.clearProgress) m_hooks.clearProgress();
}

void GrownUpsCorner::changed(CornerRow row) {
    if (m_hooks.changed) m_hooks.changed(m_config, row);
}

std::string GrownUpsCorner::label(CornerRow row) {
    switch (row) {
        case CornerRow::Sound:
            // TRANSLATORS: the grown-ups' corner: the volume of the game's sound effects.
            return tr("Sounds");
        case CornerRow::Music:
            // TRANSLATORS: the grown-ups' corner: the volume of the game's music.
            return tr("Music");
        case CornerRow::Ads:
            // TRANSLATORS: the grown-ups' corner: the game's own ads for its other games.
            return tr("House ads");
        case CornerRow::Language:
            return tr("Language");
        case CornerRow::Access:
            // TRANSLATORS: the grown-ups' corner: how the child plays, by touch or mouse
            // ("Touch") or by one or two switches that scan the screen ("Switch").
            return tr("Controls");
        case CornerRow::Scan:
            // TRANSLATORS: the grown-ups' corner: how long the switch-play ring stays on one thing.
            return tr("Scan speed");
        case CornerRow::TapToPlace:
            // TRANSLATORS: the grown-ups' corner: a tap picks a thing up, a second tap puts it down
            // (for children who cannot hold a drag).
            return tr("Tap to place");
        case CornerRow::Motion:
            // TRANSLATORS: the grown-ups' corner: fewer moving effects on the screen.
            return tr("Reduced motion");
        case CornerRow::PlayLimit:
            // TRANSLATORS: the grown-ups' corner: after this long the game closes until a
            // grown-up opens it again.
            return tr("Play time");
        case CornerRow::LeaveKiosk:
            // TRANSLATORS: the grown-ups' corner: a button that ends kiosk mode (a locked-down
            // classroom or shop setup where the game cannot be left).
            return tr("Leave kiosk mode");
        case CornerRow::ClearProgress:
            // TRANSLATORS: the grown-ups' corner: a button that wipes the child's progress.
            return tr("Clear progress");
    }
    return "";
}

std::string GrownUpsCorner::languageName(const std::string& code) {
    // Each name is drawn in the corner whatever the language shown: scripts/cut_fonts.py reads
    // this table so that every script's font holds them.
    static const struct {
        const char* code;
        const char* name;
    } kNames[] = {
        {"en", "English"},      {"da", "Dansk"},       {"de", "Deutsch"},          {"el", "Ελληνικά"},
        {"es", "Español"},      {"fi", "Suomi"},       {"fr", "Français"},         {"it", "Italiano"},
        {"nb", "Norsk bokmål"}, {"nl", "Nederlands"},  {"pl", "Polski"},           {"pt", "Português"},
        {"ru", "Русский"},      {"sv", "Svenska"},     {"tr", "Türkçe"},           {"uk", "Українська"},
        {"zh_CN", "简体中文"},  {"zh_TW", "繁體中文"}, {"ja", "日本語"},           {"ko", "한국어"},
        {"hi", "हिन्दी"},        {"bn", "বাংলা"},       {"ar", "العربية"},          {"he", "עברית"},
        {"th", "ไทย"},          {"vi", "Tiếng Việt"},  {"id", "Bahasa Indonesia"}, {"sw", "Kiswahili"},
    };
    for (const auto& n : kNames)
        if (code == n.code) return n.name;
    return code;
}

std::string GrownUpsCorner::value(CornerRow row) const {
    const FrontConfig& c = m_config;
    char buf[32];
    switch (row) {
        case CornerRow::Sound:
            return std::to_string(c.soundVolume) + " %";
        case CornerRow::Music:
            return std::to_string(c.musicVolume) + " %";
        case CornerRow::Ads:
            return onOff(c.ads);
        case CornerRow::Language:
            // TRANSLATORS: the grown-ups' corner: the language (or reduced motion) follows what
            // the computer or browser says.
            return c.language.empty() ? tr("Automatic") : languageName(c.language);
        case CornerRow::Access:
            // TRANSLATORS: the grown-ups' corner, "Controls": one or two switches (assistive
            // buttons) that scan the screen, or touch and mouse.
            return c.switchAccess ? tr("Switch") : tr("Touch");
        case CornerRow::Scan:
            std::snprintf(buf, sizeof buf, "%.1f s", c.scanSeconds);
            return buf;
        case CornerRow::TapToPlace:
            return onOff(c.tapToPlace);
        case CornerRow::Motion:
            return c.reducedMotion == MotionChoice::Auto ? tr("Automatic") : onOff(c.reducedMotion == MotionChoice::On);
        case CornerRow::PlayLimit: {
            // TRANSLATORS: the grown-ups' corner: no play-time limit.
            if (c.playLimitMinutes == 0) return tr("No limit");
            // TRANSLATORS: the grown-ups' corner: a play-time limit in minutes; %d is the number.
            std::string t = tr("%d min");
            std::snprintf(buf, sizeof buf, "%d", c.playLimitMinutes);
            if (auto at = t.find("%d"); at != std::string::npos) t.replace(at, 2, buf);
            return t;
        }
        default:
            return "";
    }
}

}  // namespace dk
