#pragma once
// A tiny JSON writer for one-line records: the simulator's games and traces,
// the web page's probe.
#include <string>
#include <string_view>

namespace zk {

class Json {
public:
    Json& beginObject();
    Json& endObject();
    Json& beginArray();
    Json& endArray();
    Json& key(std::string_view k);
    Json& value(std::string_view s);
    Json& value(const char* s) { return value(std::string_view(s)); }
    Json& value(long n);
    Json& value(int n) { return value(static_cast<long>(n)); }
    Json& value(double d);
    Json& value(bool b);
    Json& null();
    const std::string& str() const { return out_; }

private:
    void comma();
    std::string out_;
    bool needComma_ = false;
};

/// A JSON string literal of `s`, quotes included.
std::string jsonQuoted(std::string_view s);

}  // namespace zk
