/*
 * Builds JSON text by appending to one string, with no tree in between. Keys, values and opening
 * brackets pass through comma(), and a single flag tells it whether a comma is due. Nesting is not
 * tracked: the caller pairs each begin with its end and calls key() before each value in an
 * object.
 */
#include "platform/json.h"

#include <cmath>
#include <cstdio>

namespace zk {

std::string jsonQuoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast keeps bytes from 0x80 up, negative where char is signed, out of this
                // branch, so UTF-8 text passes through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

void Json::comma() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

Json& Json::beginObject() {
    comma();
    out_ += '{';
    needComma_ = false;
    return *this;
}
Json& Json::endObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}
Json& Json::beginArray() {
    comma();
    out_ += '[';
    needComma_ = false;
    return *this;
}
Json& Json::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}
Json& Json::key(std::string_view k) {
    comma();
    out_ += jsonQuoted(k) + ':';
    // The value must follow the colon directly; writing it sets the flag again, so the next key
    // gets its comma: {"a":1,"b":2}.
    needComma_ = false;
    return *this;
}
Json& Json::value(std::string_view s) {
    comma();
    out_ += jsonQuoted(s);
    return *this;
}
Json& Json::value(long n) {
    comma();
    out_ += std::to_string(n);
    return *this;
}
Json& Json::value(double d) {
    comma();
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    // Six significant digits are kept: 1234567.0 comes out as 1.23457e+06.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    out_ += buf;
    return *this;
}
Json& Json::value(bool b) {
    comma();
    out_ += b ? "true" : "false";
    return *this;
}
Json& Json::null() {
    comma();
    out_ += "null";
    return *this;
}

}  // namespace zk
