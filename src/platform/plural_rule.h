#pragma once
/// A language's plural rule, as gettext writes it: a C expression in n
/// ("n%10==1 && n%100!=11 ? 0 : ...") giving which of the language's forms a
/// count takes. Read once, evaluated without exceptions or recursion limits
/// a hostile file could reach (its length is bounded by the catalogue's).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

class PluralRule {
public:
    /// English's rule: one form for 1, the other for every other count.
    PluralRule();
    /// Reads `expression` for a language of `forms` forms; false with `error`
    /// set when it cannot be read, or gives a form beyond `forms` for some n.
    bool parse(std::string_view expression, int forms, std::string& error);
    /// The form for the count `n`, always in [0, forms()).
    int index(uint64_t n) const;
    int forms() const { return forms_; }

private:
    struct Node {
        std::string op;  // "n", "#" (a number), "!", "?:", or a binary operator
        uint64_t value = 0;
        int a = -1, b = -1, c = -1;
    };
    PluralRule(std::vector<Node> nodes, int root, int forms);
    uint64_t eval(int node, uint64_t n) const;

    std::vector<Node> nodes_;
    int root_ = -1;
    int forms_ = 2;
    mutable bool dividedByZero_ = false;  // seen while parse() checks the rule
};

}  // namespace zk
