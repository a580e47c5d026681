// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue reader on any bytes: a catalogue or a refusal with a reason, never a crash or
// a read out of bounds; what it takes is UTF-8 and no longer than any box of the game holds,
// and a translation made of it shows the English text for whatever it has none of.
#include <string>
#include <vector>

#include "harness.h"
#include "platform/mo_catalog.h"
#include "platform/translation.h"

namespace {

/// Texts to look up: the NUL-ended pieces of the input (a catalogue's texts are among them), so
/// that the lookups meet the texts the reader took, not only ones it lacks.
std::vector<std::string> probes(const std::string& bytes) {
    std::vector<std::string> out = {"", "Leave the kitchen?"};
    for (size_t at = 0; at < bytes.size() && out.size() < 256;) {
        size_t end = bytes.find('\0', at);
        if (end == std::string::npos) end = bytes.size();
        if (end > at) out.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using dk::fuzz::require;
    std::string bytes = dk::fuzz::textOf(data, size);
    std::string error;
    std::optional<dk::MoCatalog> c = dk::MoCatalog::read(bytes, &error);
    if (!c) {
        require(!error.empty(), "a refused catalogue says why");
        return 0;
    }
    for (const std::string& english : probes(bytes)) {
        if (const std::string* t = c->find(english)) {
            require(!t->empty(), "an empty translation is none");
            require(t->size() <= dk::MoCatalog::kMaxTextBytes, "no translation is longer than a box holds", english);
            require(dk::isUtf8(*t) && t->find('\0') == std::string::npos, "a translation is one UTF-8 text", english);
        }
    }
    std::vector<std::string> problems;
    dk::Translation t = dk::loadTranslation(
        {"xx"}, [&bytes](const std::string&) { return bytes; }, &problems);
    require(t.language() == "xx", "a catalogue that reads is used");
    require(problems.size() == (c->leftOut().empty() ? 0u : 1u), "texts left out are named once");
    for (const std::string& english : probes(bytes)) {
        std::string_view shown = t.text(english);
        const std::string* own = c->find(english);
        require(own ? shown == *own : shown == english, "a text the catalogue lacks shows in English", english);
    }
    return 0;
}
