/*
 * Finds the field for a language code by exact comparison, case included, so "DE" gives nullptr.
 */
#include "text/XMLLocalizedStringNode.h"

#include <utility>

namespace hh {

std::optional<std::string>* XMLLocalizedStringNode::Field(std::string_view code) {
    // The list of codes lives in the const overload alone; casting const away is allowed because
    // this object is not const here.
    return const_cast<std::optional<std::string>*>(std::as_const(*this).Field(code));
}

const std::optional<std::string>* XMLLocalizedStringNode::Field(std::string_view code) const {
    if (code == "en") return &en;
    if (code == "sk") return &sk;
    if (code == "es") return &es;
    if (code == "pt") return &pt;
    if (code == "it") return &it;
    if (code == "de") return &de;
    if (code == "fr") return &fr;
    if (code == "ru") return &ru;
    if (code == "chn") return &chn;
    if (code == "chns") return &chns;
    return nullptr;
}

}  // namespace hh
