// The one-line JSON records: names and log lines with quotes, backslashes and
// control characters must come out as valid JSON string literals.
#include <gtest/gtest.h>

#include "platform/json.h"

namespace {

TEST(Json, QuotesEveryCharacterJsonCannotHoldAsIs) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"pBlue1", R"("pBlue1")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\zarnok)", R"("C:\\zarnok")"},
        {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
        {std::string_view("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"", R"("")"},
        {"Äö€", "\"Äö€\""},  // UTF-8 passes through
    };
    for (const Case& c : cases) EXPECT_EQ(zk::jsonQuoted(c.in), c.out) << c.in;
}

TEST(Json, NestsObjectsAndArraysWithCommasOnlyBetweenItems) {
    zk::Json j;
    j.beginObject().key("game").value(3).key("winner").value("Red");
    j.key("rolls").beginArray().value(1).value(6).endArray();
    j.key("done").value(true).key("why").null().endObject();
    EXPECT_EQ(j.str(), R"({"game":3,"winner":"Red","rolls":[1,6],"done":true,"why":null})");
}

}  // namespace
