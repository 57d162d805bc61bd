/*
 * Turns a C-style expression in n into a small tree and evaluates it to pick the plural form for a
 * count. The text is split into tokens, read by recursive descent, and stored as nodes in one flat
 * vector, where an operator refers to its operands by index. The first error message, kept in a
 * string the reader shares with parse(), decides whether the expression is accepted. An accepted
 * tree replaces the current rule only after a trial run over small counts; later lookups walk that
 * tree and clamp its result.
 */
#include "platform/plural_rule.h"

#include <cctype>

namespace zk {

namespace {

/// C's binary operators by binding, loosest first.
const std::vector<std::vector<std::string_view>> kBinary = {
    {"||"}, {"&&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"+", "-"}, {"*", "/", "%"}};

constexpr int kMaxDepth = 64;          // deeper nesting is no language's rule
constexpr size_t kMaxLength = 400;     // and keeps the evaluation's recursion short
constexpr uint64_t kChecked = 1000;  // every rule is checked over the counts 0..this

bool isPair(std::string_view two) {
    for (std::string_view op : {"&&", "||", "==", "!=", "<=", ">="})
        if (two == op) return true;
    return false;
}

/// A recursive-descent reader over the expression's tokens.
class Reader {
public:
    // Splits the whole text up front. The token vector does not grow afterwards, so the views
    // peek() hands out stay valid while the parser recurses.
    Reader(std::string_view text, std::vector<std::string>& tokens, std::string& error)
        : tokens_(tokens), error_(error) {
        for (size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                size_t j = i;
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
                // At most nine digits, so the std::stoull in unary() can neither overflow nor
                // throw.
                if (j - i > 9) {
                    fail("a number too long");
                    return;
                }
                tokens_.emplace_back(text.substr(i, j - i));
                // Pairs are tried before single characters; otherwise "<=" would be read as "<"
                // followed by a stray "=".
                i = j;
            } else if (isPair(text.substr(i, 2))) {
                tokens_.emplace_back(text.substr(i, 2));
                i += 2;
            } else if (std::string_view("n<>?:()%+-*/!").find(c) != std::string_view::npos) {
                tokens_.emplace_back(1, c);
                ++i;
            } else {
                fail(std::string("unexpected '") + c + "'");
                return;
            }
        }
    }
    bool failed() const { return !error_.empty(); }
    bool done() const { return at_ == tokens_.size(); }

    // Both branches recurse here, which makes the operator group to the right: "a ? 0 : b ? 1 : 2"
    // reads as a ? 0 : (b ? 1 : 2). Each link of such a chain also counts towards the depth limit.
    template <class Make>
    int conditional(Make& make, int depth) {
        if (failed()) return -1;
        if (depth > kMaxDepth) return fail("nested too deeply");
        const int c = binary(make, 0, depth);
        if (peek() != "?") return c;
        ++at_;
        const int a = conditional(make, depth + 1);
        if (!take(":")) return -1;
        const int b = conditional(make, depth + 1);
        return make("?:", 0, c, a, b);
    }

private:
    std::string_view peek() const { return at_ < tokens_.size() ? std::string_view(tokens_[at_]) : ""; }
    bool take(std::string_view want) {
        if (peek() != want) return fail("expected '" + std::string(want) + "'") != 0;
        ++at_;
        return true;
    }
    int fail(const std::string& why) {
        // The first message is kept, since later ones are mostly consequences of it.
        if (error_.empty()) error_ = why;
        return -1;
    }

    // Reads operands one level tighter, then folds them in a loop, so equal operators group to the
    // left: "n-1-1" becomes (n-1)-1. For "n%10==1" the nodes are n, 10, % (0,1), 1, == (2,3), with
    // the root at index 4.
    template <class Make>
    int binary(Make& make, size_t level, int depth) {
        if (level == kBinary.size()) return unary(make, depth);
        int left = binary(make, level + 1, depth);
        for (;;) {
            const std::string_view op = peek();
            bool found = false;
            for (std::string_view o : kBinary[level]) found = found || (!op.empty() && o == op);
            if (!found || failed()) return left;
            ++at_;
            const int right = binary(make, level + 1, depth);
            left = make(std::string(op), 0, left, right, -1);
        }
    }

    // "!" takes only the next unary operand, so "!n==1" means (!n)==1. Both "!" and "(" deepen the
    // count, which bounds the recursion.
    template <class Make>
    int unary(Make& make, int depth) {
        if (failed()) return -1;
        if (depth > kMaxDepth) return fail("nested too deeply");
        const std::string_view t = peek();
        if (t.empty()) return fail("the expression ends early");
        ++at_;
        if (t == "!") return make("!", 0, unary(make, depth + 1), -1, -1);
        if (t == "n") return make("n", 0, -1, -1, -1);
        if (t == "(") {
            const int inner = conditional(make, depth + 1);
            return take(")") ? inner : -1;
        }
        if (std::isdigit(static_cast<unsigned char>(t[0]))) return make("#", std::stoull(std::string(t)), -1, -1, -1);
        return fail("unexpected '" + std::string(t) + "'");
    }

    std::vector<std::string>& tokens_;
    std::string& error_;
    size_t at_ = 0;
};

}  // namespace

// The tree for n != 1, which yields 0 for a count of 1 and 1 for the rest.
PluralRule::PluralRule() : nodes_{{"n", 0, -1, -1, -1}, {"#", 1, -1, -1, -1}, {"!=", 0, 0, 1, -1}}, root_(2) {}

PluralRule::PluralRule(std::vector<Node> nodes, int root, int forms)
    : nodes_(std::move(nodes)), root_(root), forms_(forms) {}

bool PluralRule::parse(std::string_view expression, int forms, std::string& error) {
    error.clear();
    if (forms < 1 || forms > 6) {
        error = "a language has 1 to 6 plural forms, not " + std::to_string(forms);
        return false;
    }
    if (expression.size() > kMaxLength) {
        error = "the expression is longer than any language's rule";
        return false;
    }
    std::vector<std::string> tokens;
    std::vector<Node> nodes;
    Reader reader(expression, tokens, error);
    // Appends a node and returns its index, or passes -1 on when a needed operand is missing.
    // Operands are therefore stored before their operator, and the tree cannot contain a cycle.
    auto make = [&nodes](std::string op, uint64_t value, int a, int b, int c) {
        if ((op != "n" && op != "#" && a < 0) || (op != "n" && op != "#" && op != "!" && b < 0) ||
            (op == "?:" && c < 0))
            return -1;
        nodes.push_back({std::move(op), value, a, b, c});
        return static_cast<int>(nodes.size()) - 1;
    };
    const int root = reader.failed() ? -1 : reader.conditional(make, 0);
    if (!reader.failed() && !reader.done()) error = "more follows the expression";
    if (error.empty() && root < 0) error = "the expression cannot be read";
    if (!error.empty()) return false;

    PluralRule candidate(std::move(nodes), root, forms);
    for (uint64_t n = 0; n <= kChecked; ++n)
        if (candidate.eval(root, n) >= static_cast<uint64_t>(forms)) {
            error = "the rule gives form " + std::to_string(candidate.eval(root, n)) + " for " + std::to_string(n) +
                    ", beyond the language's " + std::to_string(forms);
            return false;
        }
    // Looked at after the loop because eval() sets the flag as it runs. A division in a branch not
    // taken does not count: "n ? 10%n : 0" passes.
    if (candidate.dividedByZero_) {
        error = "the rule divides by zero";
        return false;
    }
    *this = std::move(candidate);
    return true;
}

// parse() tries counts only up to kChecked, so a larger one may still give a form out of range.
// With two forms, "n>2000 ? 7 : 0" is accepted, and index(2001) returns 1, the last form.
int PluralRule::index(uint64_t n) const {
    const uint64_t form = root_ < 0 ? (n != 1) : eval(root_, n);
    return form < static_cast<uint64_t>(forms_) ? static_cast<int>(form) : forms_ - 1;
}

uint64_t PluralRule::eval(int i, uint64_t n) const {
    const Node& x = nodes_[static_cast<size_t>(i)];
    const std::string& op = x.op;
    if (op == "n") return n;
    if (op == "#") return x.value;
    if (op == "!") return eval(x.a, n) == 0;
    if (op == "?:") return eval(x.a, n) ? eval(x.b, n) : eval(x.c, n);
    if (op == "&&") return eval(x.a, n) && eval(x.b, n);
    if (op == "||") return eval(x.a, n) || eval(x.b, n);
    // Both operands are evaluated from here on, so the operators that may skip one must be handled
    // above.
    const uint64_t a = eval(x.a, n), b = eval(x.b, n);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "+") return a + b;
    // Unsigned arithmetic wraps: n-1 at n = 0 is the largest uint64_t, so parse() refuses a bare
    // "n-1" as out of range.
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    // C leaves a division by zero undefined: a rule that divides so is refused by parse().
    if (!b) dividedByZero_ = true;
    if (op == "/") return b ? a / b : 0;
    return b ? a % b : 0;
}

}  // namespace zk
