// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text kept under string keys by the page: the browser's local storage. A browser may refuse
// any call (private browsing, a full quota, storage switched off for the site), and the game
// then plays on with what it has in memory.

#include <functional>
#include <map>
#include <string>

namespace dk {

class TextStorage {
public:
    enum class Status { Ok, Missing, Refused };
    virtual ~TextStorage() = default;
    /// Fills `text` when Ok.
    virtual Status read(const std::string& key, std::string& text) = 0;
    /// False when refused.
    virtual bool write(const std::string& key, const std::string& text) = 0;
    /// Stores under `to` exactly what is stored under `from`; false when refused or when there
    /// is nothing under `from`. The browser's storage copies its own strings, which a round
    /// trip through the game's UTF-8 would change (a lone UTF-16 surrogate has no UTF-8).
    virtual bool copy(const std::string& from, const std::string& to) {
        std::string text;
        return read(from, text) == Status::Ok && write(to, text);
    }
};

/// Keeps the texts in memory; `refuse` makes every call fail as a locked-down browser does.
class MemoryTextStorage : public TextStorage {
public:
    Status read(const std::string& key, std::string& text) override;
    bool write(const std::string& key, const std::string& text) override;
    std::map<std::string, std::string> texts;
    bool refuse = false;
};

/// One line for the player's console (the page's console.warn).
using Warn = std::function<void(const std::string& line)>;

/// Passes every call on; the first refusal is said once, on `warn`, for the whole visit (the
/// settings and the front config share one storage, so one message).
class WarnOnceStorage : public TextStorage {
public:
    WarnOnceStorage(TextStorage& inner, Warn warn) : m_inner(inner), m_warn(std::move(warn)) {}
    Status read(const std::string& key, std::string& text) override;
    bool write(const std::string& key, const std::string& text) override;
    bool copy(const std::string& from, const std::string& to) override;
    bool refused() const { return m_refused; }

private:
    void refusal();
    TextStorage& m_inner;
    Warn m_warn;
    bool m_refused = false;
};

}  // namespace dk
