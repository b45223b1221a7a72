#include "platform/store/SettingsListing.h"

#include <algorithm>
#include <charconv>

namespace hh {
namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string SettingsListing::Format(const SettingsStore& store) {
    auto entries = store.Entries();
    // Stores promise sorted entries; sorting again keeps the listing right for any store.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    std::string out;
    for (const auto& entry : entries) {
        out += Escaped(entry.key);
        switch (entry.kind) {
            case SettingsStore::Kind::Int: out += "\tint\t" + std::to_string(store.GetInt(entry.key)); break;
            case SettingsStore::Kind::Float: {
                // Printed here rather than taken from the entry, so that every store lists floats alike.
                char buffer[32];
                auto result = std::to_chars(buffer, buffer + sizeof buffer, store.GetFloat(entry.key));
                out += "\tfloat\t" + std::string(buffer, result.ptr);
                break;
            }
            case SettingsStore::Kind::Text: out += "\ttext\t" + Escaped(store.GetText(entry.key)); break;
        }
        out += '\n';
    }
    return out;
}

}  // namespace hh
