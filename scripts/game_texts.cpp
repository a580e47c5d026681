// SPDX-License-Identifier: GPL-3.0-or-later
// game_texts: the texts the game shows, gathered for translators.
//
//   game_texts pot SOURCE_DIR OUT.pot     writes the translators' template
//   game_texts check SOURCE_DIR FILE.pot  fails when the template and the game differ
//
// The game's texts are the "text" of every UI text in SOURCE_DIR/assets/scenes/ (the scenes and
// the pieces they include) and every tr("...") in SOURCE_DIR/src. A text without a letter (a
// counter such as "0/10") is shown as it stands and is no text to translate. A `// TRANSLATORS:` comment on the lines just above a
// tr("..."), or a "TRANSLATORS:" in the "comment" of a scene object with a text, goes to the
// translators with the text. The privacy policy's own copy, packaging/privacy-policy.txt, is
// shown paragraph by paragraph: each paragraph is a text. Further templates (the menu entry's
// and the metainfo's texts, which xgettext reads) join with --also FILE.pot.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Text {
    std::string english;
    std::set<std::string> files;     // where it is written, relative to the source folder
    std::vector<std::string> notes;  // for the translators
};

class Texts {
public:
    void add(const std::string& english, const std::string& file, const std::string& note) {
        auto [it, added] = m_index.emplace(english, m_texts.size());
        if (added) m_texts.push_back({english, {}, {}});
        Text& t = m_texts[it->second];
        t.files.insert(file);
        if (!note.empty() && std::find(t.notes.begin(), t.notes.end(), note) == t.notes.end()) t.notes.push_back(note);
    }
    const std::vector<Text>& all() const { return m_texts; }

private:
    std::vector<Text> m_texts;  // in the order first met
    std::map<std::string, size_t> m_index;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Files under `dir` with one of `extensions`, in name order (the template comes out the same
/// on every machine).
std::vector<fs::path> filesUnder(const fs::path& dir, std::initializer_list<const char*> extensions, bool recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    auto take = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file()) return;
        for (const char* x : extensions)
            if (e.path().extension() == x) out.push_back(e.path());
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
    else
        for (const auto& e : fs::directory_iterator(dir, ec)) take(e);
    std::sort(out.begin(), out.end());
    return out;
}

bool hasLetter(const std::string& s) {
    // Any byte of a multi-byte character counts: digits and signs are all ASCII.
    return std::any_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

// ------------------------------------------------------------------------------- scene files

/// Every object's UI text, wherever objects nest (children, templates).
void sceneTexts(const nlohmann::json& j, const std::string& file, Texts& out) {
    if (j.is_object()) {
        auto ui = j.find("ui");
        if (ui != j.end() && ui->is_object()) {
            auto text = ui->find("text");
            if (text != ui->end() && text->is_object()) {
                auto s = text->find("text");
                if (s != text->end() && s->is_string() && hasLetter(s->get<std::string>())) {
                    std::string english = s->get<std::string>();
                    out.add(english, file, "shown by the scene object " + j.value("name", std::string("?")));
                    std::string comment = j.value("comment", std::string());
                    if (auto at = comment.find("TRANSLATORS:"); at != std::string::npos) out.add(english, file, comment.substr(at));
                }
            }
        }
    }
    if (j.is_structured())
        for (const auto& v : j) sceneTexts(v, file, out);
}

// ------------------------------------------------------------------------------- C++ sources

/// Reads a C++ string literal starting at s[i] == '"'; moves i past it.
bool readLiteral(const std::string& s, size_t& i, std::string& out, std::string& error) {
    for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\n') break;
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) break;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
            case '\\':
            case '\'':
                out += s[i];
                break;
            default:
                error = std::string("an escape the extractor does not know: \\") + s[i];
                return false;
        }
    }
    if (i >= s.size() || s[i] != '"') {
        error = "a string that does not end on its line";
        return false;
    }
    ++i;
    return true;
}

bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// The `// TRANSLATORS:` comment ending on the line just above `at`, if there is one.
std::string translatorNote(const std::string& s, size_t at) {
    size_t lineStart = s.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    std::vector<std::string> lines;
    while (lineStart > 0) {
        size_t prevStart = s.rfind('\n', lineStart - 2);
        prevStart = prevStart == std::string::npos ? 0 : prevStart + 1;
        std::string line = s.substr(prevStart, lineStart - 1 - prevStart);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") != 0) break;
        std::string body = line.substr(first + 2);
        body.erase(0, body.find_first_not_of(' '));
        lines.insert(lines.begin(), body);
        if (body.rfind("TRANSLATORS:", 0) == 0) {
            std::string note;
            for (const std::string& l : lines) note += (note.empty() ? "" : " ") + l;
            return note;
        }
        lineStart = prevStart;
    }
    return "";
}

/// Every tr("...") outside comments and strings.
bool codeTexts(const std::string& s, const std::string& file, Texts& out, std::string& error) {
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (s[i] == '"' || s[i] == '\'') {
            // Skip a literal (raw strings are not used around tr()).
            char q = s[i];
            for (++i; i < s.size() && s[i] != q && s[i] != '\n'; ++i)
                if (s[i] == '\\') ++i;
            ++i;
        } else if (s.compare(i, 3, "tr(") == 0 && (i == 0 || !isIdentChar(s[i - 1]))) {
            size_t call = i;
            i += 3;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            if (i >= s.size() || s[i] != '"') continue;  // tr(someText): translated at run time
            std::string english;
            do {
                if (!readLiteral(s, i, english, error)) return false;
                while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            } while (i < s.size() && s[i] == '"');
            if (i >= s.size() || s[i] != ')') {
                error = "tr(\"" + english + "\" ...) must be given the English text alone";
                return false;
            }
            if (hasLetter(english)) out.add(english, file, translatorNote(s, call));
        } else {
            ++i;
        }
    }
    return true;
}

/// Paragraphs of a plain text, as the game's policy sheet cuts them (app/policy_sheet.cpp):
/// lines between blank lines, joined with spaces.
std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line, current;
    auto finish = [&] {
        if (!current.empty()) out.push_back(current);
        current.clear();
    };
    while (std::getline(in, line)) {
        for (char& c : line)
            if (c == '\r' || c == '\t') c = ' ';
        size_t a = line.find_first_not_of(' ');
        if (a == std::string::npos) {
            finish();
            continue;
        }
        size_t b = line.find_last_not_of(' ');
        if (!current.empty()) current += ' ';
        current += line.substr(a, b - a + 1);
    }
    finish();
    return out;
}

bool gather(const fs::path& source, Texts& out) {
    for (const fs::path& p : filesUnder(source / "assets" / "scenes", {".json"}, true)) {  // the pieces too
        nlohmann::json j = nlohmann::json::parse(readFile(p), nullptr, false);
        std::string rel = fs::relative(p, source).generic_string();
        if (j.is_discarded()) {
            std::fprintf(stderr, "game_texts: %s is not JSON\n", rel.c_str());
            return false;
        }
        sceneTexts(j, rel, out);
    }
    for (const fs::path& p : filesUnder(source / "src", {".cpp", ".h"}, true)) {
        std::string error, rel = fs::relative(p, source).generic_string();
        if (!codeTexts(readFile(p), rel, out, error)) {
            std::fprintf(stderr, "game_texts: %s: %s\n", rel.c_str(), error.c_str());
            return false;
        }
    }
    const fs::path policy = source / "packaging" / "privacy-policy.txt";
    if (fs::exists(policy)) {
        std::vector<std::string> ps = paragraphs(readFile(policy));
        for (size_t i = 0; i < ps.size(); ++i)
            out.add(ps[i], "packaging/privacy-policy.txt",
                    i == 0 ? "TRANSLATORS: the title of the privacy policy, shown to a grown-up in the game when its web page cannot be"
                           : "TRANSLATORS: a paragraph of the privacy policy, shown to a grown-up; keep it plain and exact");
    }
    return true;
}

/// The texts of another template (xgettext's of the desktop files), with their references
/// and notes.
bool gatherPot(const std::string& text, Texts& out) {
    std::istringstream in(text);
    std::string line, id, refs, notes;
    bool inId = false;
    auto unquote = [](const std::string& q, std::string& s) {
        size_t a = q.find('"'), b = q.rfind('"');
        if (a == std::string::npos || b == a) return false;
        for (size_t i = a + 1; i < b; ++i) {
            if (q[i] == '\\' && i + 1 < b) {
                char c = q[++i];
                s += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                s += q[i];
            }
        }
        return true;
    };
    auto finish = [&] {
        if (inId && !id.empty()) {
            std::istringstream files(refs);
            std::string f;
            bool any = false;
            while (files >> f) {
                out.add(id, f.substr(0, f.rfind(':')), notes);
                any = true;
            }
            if (!any) out.add(id, "packaging", notes);
        }
        inId = false;
        id.clear(), refs.clear(), notes.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("#: ", 0) == 0) {
            refs += line.substr(3) + " ";
        } else if (line.rfind("#. ", 0) == 0) {
            notes += (notes.empty() ? "" : " ") + line.substr(3);
        } else if (line.rfind("msgid ", 0) == 0) {
            inId = true;
            if (!unquote(line.substr(6), id)) return false;
        } else if (inId && !line.empty() && line[0] == '"') {
            if (!unquote(line, id)) return false;
        } else if (line.rfind("msgstr", 0) == 0) {
            finish();
        }
    }
    finish();
    return true;
}

// ------------------------------------------------------------------------------- .pot files

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

/// msgid "..." as gettext's tools write it (so merging leaves the file as it is): one line when
/// it fits in 79 columns, else lines of at most 79 split after spaces and newlines.
std::string msgidLines(const std::string& s) {
    std::string q = quoted(s);
    if (q.size() + 6 <= 79 && s.find('\n') == std::string::npos) return "msgid " + q + "\n";
    std::string out = "msgid \"\"\n";
    std::string body = q.substr(1, q.size() - 2);
    while (!body.empty()) {
        size_t end = body.size();
        if (size_t nl = body.find("\\n"); nl != std::string::npos && nl + 2 < end) end = nl + 2;
        if (end > 77) {
            size_t space = body.rfind(' ', 76);
            end = space == std::string::npos ? 77 : space + 1;
        }
        out += "\"" + body.substr(0, end) + "\"\n";
        body.erase(0, end);
    }
    return out;
}

std::string potText(const Texts& texts) {
    std::string out =
        "# The texts Drink Kitchen shows, for translators: copy to LANG.po and fill in each msgstr.\n"
        "# Made by game_texts from the scenes and the sources; do not edit by hand.\n"
        "#, fuzzy\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: drink-kitchen\\n\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const Text& t : texts.all()) {
        out += "\n";
        for (const std::string& n : t.notes) out += "#. " + n + "\n";
        // References on one line, as msgmerge writes them, wrapped at 79 columns.
        std::string refs = "#:";
        for (const std::string& f : t.files) {
            if (refs.size() > 2 && refs.size() + 1 + f.size() > 79) out += refs + "\n", refs = "#:";
            refs += " " + f;
        }
        out += refs + "\n";
        out += msgidLines(t.english) + "msgstr \"\"\n";
    }
    return out;
}

/// The msgids of a .po or .pot file (the header's empty one left out, obsolete ones too).
bool potIds(const std::string& text, std::set<std::string>& out) {
    std::istringstream in(text);
    std::string line, current;
    bool inId = false;
    auto unquote = [](const std::string& q, std::string& s) {
        size_t a = q.find('"'), b = q.rfind('"');
        if (a == std::string::npos || b == a) return false;
        for (size_t i = a + 1; i < b; ++i) {
            if (q[i] == '\\' && i + 1 < b) {
                char c = q[++i];
                s += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                s += q[i];
            }
        }
        return true;
    };
    auto finish = [&] {
        if (inId && !current.empty()) out.insert(current);
        inId = false;
        current.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            finish();
            inId = true;
            if (!unquote(line.substr(6), current)) return false;
        } else if (inId && !line.empty() && line[0] == '"') {
            if (!unquote(line, current)) return false;
        } else if (inId) {
            finish();
        }
    }
    finish();
    return true;
}

int run(int argc, char** argv) {
    std::vector<std::string> also;
    while (argc >= 3 && std::string(argv[argc - 2]) == "--also") {
        also.insert(also.begin(), argv[argc - 1]);
        argc -= 2;
    }
    if (argc != 4 || (std::string(argv[1]) != "pot" && std::string(argv[1]) != "check")) {
        std::fputs("usage: game_texts pot|check SOURCE_DIR FILE.pot [--also OTHER.pot]...\n", stderr);
        return 2;
    }
    std::string mode = argv[1];
    Texts texts;
    if (!gather(argv[2], texts)) return 1;
    for (const std::string& a : also) {
        if (!std::ifstream(a) || !gatherPot(readFile(a), texts)) {
            std::fprintf(stderr, "game_texts: cannot read %s\n", a.c_str());
            return 1;
        }
    }
    if (texts.all().empty()) {
        std::fprintf(stderr, "game_texts: no texts under %s (not the game's source folder?)\n", argv[2]);
        return 1;
    }
    if (mode == "pot") {
        std::ofstream(argv[3], std::ios::binary) << potText(texts);
        return 0;
    }
    std::set<std::string> inPot, inGame;
    if (!std::ifstream(argv[3]) || !potIds(readFile(argv[3]), inPot)) {
        std::fprintf(stderr, "game_texts: cannot read %s\n", argv[3]);
        return 1;
    }
    for (const Text& t : texts.all()) inGame.insert(t.english);
    int differences = 0;
    for (const std::string& s : inGame)
        if (!inPot.count(s)) ++differences, std::printf("shown by the game, missing from %s: %s\n", argv[3], quoted(s).c_str());
    for (const std::string& s : inPot)
        if (!inGame.count(s)) ++differences, std::printf("in %s, shown nowhere in the game: %s\n", argv[3], quoted(s).c_str());
    if (differences) {
        std::printf("Make the template again with: cmake --build build/release --target update-pot\n");
        return 1;
    }
    std::printf("%zu texts, the same in the game and in %s\n", inGame.size(), argv[3]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {  // an unreadable folder or file under the source tree
        std::fprintf(stderr, "game_texts: %s\n", e.what());
        return 1;
    }
}
