#pragma once
/// The texts of one language, looked up by their English: the game writes
/// every text a player reads in English and shows `tr(english)`. A text the
/// language lacks shows in English. Plurals follow the language's own rule
/// (`plural_rule.h`); placeholders like {n} or {colour} are filled after the
/// lookup, so each language puts them where its word order needs them.
///
/// The catalogue is compiled at build time from the PO files of assets/lang
/// (tools/lang/catalogue.py) into build/assets/lang/<code>.cat.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/plural_rule.h"

namespace zk {

class Catalogue {
public:
    /// Reads a compiled catalogue; false with `error` set (and the catalogue
    /// left as it was) when it cannot be read.
    bool load(const std::string& path, std::string& error);
    bool parse(std::string_view text, std::string& error);
    /// Back to English: no texts, English's plural rule.
    void clear();

    /// The language's text for `english`; `english` itself when it has none.
    std::string text(std::string_view english) const;
    /// The form of `one`/`many` (the English singular and plural) for the count `n`.
    std::string plural(std::string_view one, std::string_view many, uint64_t n) const;

    /// The language's code ("en", "pt_BR", "ar"), its own name ("English",
    /// "العربية") and whether it reads right to left.
    const std::string& code() const { return code_; }
    const std::string& name() const { return name_; }
    bool rightToLeft() const { return rightToLeft_; }
    size_t size() const { return texts_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> texts_;
    PluralRule plural_;
    std::string code_ = "en", name_ = "English";
    bool rightToLeft_ = false;
};

/// The catalogue the game's texts are shown from (English until a language is loaded).
Catalogue& catalogue();
/// `catalogue().text(english)`.
std::string tr(std::string_view english);
/// `catalogue().plural(one, many, n)` with {n} filled.
std::string trn(std::string_view one, std::string_view many, uint64_t n);
/// `text` with each {name} replaced by its value (a placeholder not named stays).
std::string fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace zk
