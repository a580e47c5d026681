// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The privacy policy's own copy, shipped with the game (packaging/privacy-policy.txt, installed
// in share/drink-kitchen/), shown over the game when its web page cannot be: no network, or
// no browser to hand the address to. A grown-up has passed the gate by then. The copy is read
// when it is shown, each paragraph in the grown-up's language through the catalogues (the
// paragraphs are texts of the template), with the online address under it.

#include <string>
#include <string_view>
#include <vector>

namespace dk {

/// The paragraphs of a plain text: runs of lines between blank lines, each run's lines joined
/// with single spaces, outer spaces trimmed. Carriage returns count as spaces.
std::vector<std::string> textParagraphs(std::string_view text);

/// Where the copy is: installed beside the program's data, else in the source tree it was
/// built from; "" when neither has it.
std::string findPolicyCopy(const std::string& exePath);

class PolicySheet {
public:
    explicit PolicySheet(std::string file = "") : m_file(std::move(file)) {}
    /// Reads the copy and shows it: its first paragraph as the title, the rest under it, then
    /// `address`. False (and nothing shown) when the copy cannot be read.
    bool show(const std::string& address);
    void close() { m_visible = false; }
    bool visible() const { return m_visible; }
    const std::string& title() const { return m_title; }
    /// The paragraphs after the title, a blank line between them, the address last.
    const std::string& body() const { return m_body; }

private:
    std::string m_file;
    bool m_visible = false;
    std::string m_title, m_body;
};

}  // namespace dk
