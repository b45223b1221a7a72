#pragma once
#include <string>
#include <vector>

#include "text/XMLLocalizedStringNode.h"

namespace hh {

// The whole text table as read from its XML file: <stringresources><strings><string id="..."><en>...</en>...
struct XMLLocalizedStringContainer {
    std::vector<XMLLocalizedStringNode> xmlLocalizedStringNodes;

    // Reads the table from the file's bytes; fileName only names the file in messages.
    // Every problem (broken XML, an entry without an id, a repeated id) logs one line with the file and
    // the line, and reading goes on with what is usable: entries read before an XML error are kept, an entry
    // without an id is left out, and of a repeated id the first entry counts.
    static XMLLocalizedStringContainer Read(const std::string& bytes, const std::string& fileName);
};

}  // namespace hh
