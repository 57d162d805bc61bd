/*
 * Reads a compiled catalogue of tab-separated lines and answers lookups of English texts with the
 * language's own. load() joins a file's lines and hands them to parse(), which fills a fresh
 * Catalogue and replaces the current one only when every check has passed. Lookups through tr()
 * and trn() go to the one shared instance and fall back to the English they were given.
 * Placeholders are filled last, on the text already chosen.
 */
#include "platform/catalogue.h"

#include "platform/text_lines.h"

namespace zk {

namespace {

constexpr char kPluralJoin = '\x01';  // between a plural's English singular and plural

// A backslash before n or t gives a newline or a tab, and before any other character gives that
// character, so two backslashes give one. A lone backslash at the very end is kept.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// The views point into `line`, so they live only as long as its text. Empty fields are kept: n
// tabs give n + 1 fields, and an empty line gives one.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

/// "plural 3 <expression>", "language ar", "name العربية", "direction rtl".
bool headerLine(std::string_view line, std::string_view word, std::string_view& rest) {
    if (line.size() <= word.size() || line.substr(0, word.size()) != word || line[word.size()] != ' ') return false;
    rest = line.substr(word.size() + 1);
    return true;
}

}  // namespace

bool Catalogue::load(const std::string& path, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error, {4u << 20, 16000})) return false;
    std::string text;
    for (const std::string& l : lines) text += l + '\n';
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Catalogue::parse(std::string_view text, std::string& error) {
    Catalogue next;
    size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Without a final newline `end` is the text's size, so this steps past it and ends the
        // loop.
        start = end + 1;
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::string_view rest;
        if (number == 1) {
            if (line != "zarnok-catalogue 1") return (error = "not a compiled catalogue"), false;
        } else if (line.empty()) {
            continue;
        } else if (headerLine(line, "plural", rest)) {
            const size_t space = rest.find(' ');
            const std::string forms(rest.substr(0, space));
            // The count is a single digit from 1 to 6: in "3 <expression>" the space is at 1 and
            // `forms` is "3".
            if (space == std::string_view::npos || forms.size() != 1 || forms[0] < '1' || forms[0] > '6')
                return (error = where + "the plural line needs a count of forms and a rule"), false;
            if (!next.plural_.parse(rest.substr(space + 1), forms[0] - '0', error))
                return (error = where + error), false;
        } else if (headerLine(line, "language", rest)) {
            next.code_ = rest;
        } else if (headerLine(line, "name", rest)) {
            next.name_ = rest;
        } else if (headerLine(line, "direction", rest)) {
            next.rightToLeft_ = rest == "rtl";
        } else {
            // Splitting comes before unescaping, so an escaped tab inside a text doesn't cut it in
            // two.
            const std::vector<std::string_view> f = fields(line);
            if (f.size() < 2) return (error = where + "a text without its translation"), false;
            std::vector<std::string> forms;
            for (size_t i = 1; i < f.size(); ++i) forms.push_back(unescape(f[i]));
            // A key that comes twice keeps its last translation.
            next.texts_[unescape(f[0])] = std::move(forms);
        }
    }
    if (number == 0) return (error = "empty"), false;
    // A plural's forms are counted against the rule once the whole file is read.
    for (const auto& [key, forms] : next.texts_) {
        // Under a rule of three forms, a joined singular and plural needs three translations, any
        // other key exactly one. The lookups index the forms without checking again.
        const bool isPlural = key.find(kPluralJoin) != std::string::npos;
        const size_t want = isPlural ? static_cast<size_t>(next.plural_.forms()) : 1;
        if (forms.size() != want)
            return (error = "\"" + key.substr(0, key.find(kPluralJoin)) + "\" has " + std::to_string(forms.size()) +
                            " forms, the language " + std::to_string(want)),
                   false;
    }
    *this = std::move(next);
    error.clear();
    return true;
}

void Catalogue::clear() { *this = Catalogue(); }

std::string Catalogue::text(std::string_view english) const {
    if (auto it = texts_.find(english); it != texts_.end()) return it->second.front();
    return std::string(english);
}

// The key must be joined exactly as the catalogue's keys are, singular first. Without an entry,
// English's rule applies: 1 takes `one`, 0 and the rest take `many`.
std::string Catalogue::plural(std::string_view one, std::string_view many, uint64_t n) const {
    std::string key(one);
    key += kPluralJoin;
    key.append(many);
    if (auto it = texts_.find(key); it != texts_.end()) return it->second[static_cast<size_t>(plural_.index(n))];
    return std::string(n == 1 ? one : many);
}

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

std::string tr(std::string_view english) { return catalogue().text(english); }

std::string trn(std::string_view one, std::string_view many, uint64_t n) {
    // The number's temporary string lives until the end of this full expression, long enough for
    // fill() to copy it through its view.
    return fill(catalogue().plural(one, many, n), {{"n", std::to_string(n)}});
}

// One pass from left to right; inserted values are not scanned again, so a value holding braces
// comes out as it is. With n as "12", "{n} left" matches at 0, appends "12" and moves on by 3 to "
// left".
std::string fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '{')
            for (const auto& [name, value] : values)
                if (text.substr(i + 1, name.size()) == name && text.substr(i + 1 + name.size(), 1) == "}") {
                    out.append(value);
                    i += name.size() + 2;
                    replaced = true;
                    break;
                }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace zk
