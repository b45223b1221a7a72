#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hh {

// One "string" entry of the text table: a text id and its text in each language of the table.
// A language element missing from the entry leaves its field without a value; an empty element gives "".
struct XMLLocalizedStringNode {
    std::string id;
    std::optional<std::string> en, sk, es, pt, it, de, fr, ru, chn, chns;
    int line = 0;  // where the entry starts in its file, for messages

    // The field named by a language code ("de"), or nullptr when the entry has no field of that name.
    // The code and the field's name are the same, so the table's languages are chosen by name.
    std::optional<std::string>* Field(std::string_view code);
    const std::optional<std::string>* Field(std::string_view code) const;
};

}  // namespace hh
