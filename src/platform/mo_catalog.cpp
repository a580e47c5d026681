// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mo_catalog.h"

#include <algorithm>
#include <cstdint>

namespace dk {

namespace {

constexpr uint32_t kMagic = 0x950412deu;
constexpr uint32_t kMagicSwapped = 0xde120495u;
constexpr size_t kHeaderBytes = 28;  // magic, revision, count, two table offsets, hash size and offset

class Reader {
public:
    Reader(std::string_view bytes, bool swapped) : m_bytes(bytes), m_swapped(swapped) {}

    /// The 32-bit word at `offset`, or nullopt past the end.
    std::optional<uint32_t> word(uint64_t offset) const {
        if (offset + 4 > m_bytes.size()) return std::nullopt;
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + offset);
        if (m_swapped) return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
        return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }

    /// String `index` of the table at `table` (a length and an offset per entry); msgfmt ends
    /// each with a NUL, so one without it has been cut.
    std::optional<std::string_view> string(uint64_t table, uint32_t index) const {
        auto length = word(table + uint64_t{index} * 8);
        auto offset = word(table + uint64_t{index} * 8 + 4);
        if (!length || !offset || uint64_t{*offset} + *length >= m_bytes.size()) return std::nullopt;
        if (m_bytes[*offset + *length] != '\0') return std::nullopt;
        return m_bytes.substr(*offset, *length);
    }

private:
    std::string_view m_bytes;
    bool m_swapped;
};

/// A plural entry holds its forms one after another, each ended by a NUL: keep the first.
std::string_view firstForm(std::string_view s) { return s.substr(0, s.find('\0')); }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

/// A catalogue's texts must be in UTF-8, the font's encoding; plain ASCII and the template's
/// unfilled "CHARSET" are the same bytes for the texts they can hold.
bool charsetIsUtf8(const std::string& contentType, std::string* error) {
    auto at = lower(contentType).find("charset=");
    if (at == std::string::npos) return true;
    std::string cs = lower(contentType.substr(at + 8));
    cs = cs.substr(0, cs.find_first_of(" ;\t"));
    if (cs == "utf-8" || cs == "utf8" || cs == "ascii" || cs == "us-ascii" || cs == "charset") return true;
    return fail(error, "its texts are in " + cs + ", not UTF-8");
}

}  // namespace

bool isUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra > 3 || (extra > 0 && i + extra >= n)) return false;
        uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::optional<MoCatalog> MoCatalog::read(std::string_view bytes, std::string* error) {
    auto failed = [error](const std::string& why) {
        fail(error, why);
        return std::nullopt;
    };
    if (bytes.size() < kHeaderBytes) return failed("too short to be a catalogue");
    Reader probe(bytes, false);
    uint32_t magic = *probe.word(0);
    if (magic != kMagic && magic != kMagicSwapped) return failed("not a catalogue (no .mo magic number)");
    Reader r(bytes, magic == kMagicSwapped);
    uint32_t revision = *r.word(4);
    if (revision >> 16 > 1) return failed("a catalogue of an unknown revision " + std::to_string(revision >> 16));
    uint32_t count = *r.word(8);
    uint32_t originals = *r.word(12);
    uint32_t translations = *r.word(16);
    // Both tables must lie inside the file before anything is reserved for them.
    for (uint32_t table : {originals, translations})
        if (uint64_t{table} + uint64_t{count} * 8 > bytes.size()) return failed("cut short: its tables run past the end");

    MoCatalog c;
    for (uint32_t i = 0; i < count; ++i) {
        auto english = r.string(originals, i);
        auto translated = r.string(translations, i);
        if (!english || !translated) return failed("cut short: text " + std::to_string(i) + " runs past the end");
        if (!isUtf8(*english) || !isUtf8(*translated)) return failed("text " + std::to_string(i) + " is not UTF-8");
        if (english->empty()) {
            c.m_header = std::string(*translated);
            continue;
        }
        std::string_view key = firstForm(*english), value = firstForm(*translated);
        if (value.size() > kMaxTextBytes) c.m_leftOut.emplace_back(key);
        else if (!value.empty()) c.m_texts.emplace(std::string(key), std::string(value));
    }
    if (!charsetIsUtf8(c.headerField("Content-Type"), error)) return std::nullopt;
    return c;
}

const std::string* MoCatalog::find(std::string_view english) const {
    auto it = m_texts.find(std::string(english));
    return it == m_texts.end() ? nullptr : &it->second;
}

std::string MoCatalog::headerField(std::string_view name) const {
    std::string_view h = m_header;
    while (!h.empty()) {
        std::string_view line = h.substr(0, h.find('\n'));
        h.remove_prefix(std::min(h.size(), line.size() + 1));
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
            line.remove_prefix(name.size() + 1);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            return std::string(line);
        }
    }
    return "";
}

}  // namespace dk
