#include "cli/output.h"

#include <cstdio>

namespace torvane::cli {

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char ch : latin1) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (unsigned char ch : utf8) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonDisplay(std::string_view keyUtf8, const std::array<std::string, 4>& f) {
    return "{\"key\":" + JsonString(keyUtf8) + ",\"label\":" + JsonString(Latin1ToUtf8(f[0])) +
           ",\"main\":" + JsonString(Latin1ToUtf8(f[1])) + ",\"fraction\":" + JsonString(Latin1ToUtf8(f[2])) +
           ",\"indicators\":" + JsonString(Latin1ToUtf8(f[3])) + "}";
}

std::string PlainDisplay(const std::array<std::string, 4>& f) {
    if (f[0].empty() && f[1].empty() && f[2].empty() && f[3].empty()) return "[off]\n\n";
    return Latin1ToUtf8(f[0]) + " " + Latin1ToUtf8(f[1]) + " " + Latin1ToUtf8(f[2]) + "\n" +
           Latin1ToUtf8(f[3]) + "\n";
}

}  // namespace torvane::cli
