/*
 * Turns the bytes of the text table into a list of entries in file order, one for each distinct
 * id. The document is parsed and its root and list are checked; then each entry must have a new,
 * non-empty id before its texts are copied by element name. Problems go to the log and not to the
 * caller, who may get a partial or empty table.
 */
#include "text/XMLLocalizedStringContainer.h"

#include <map>

#include "platform/os/Log.h"
#include "platform/files/XmlDocument.h"

namespace hh {

XMLLocalizedStringContainer XMLLocalizedStringContainer::Read(const std::string& bytes, const std::string& fileName) {
    XMLLocalizedStringContainer table;
    XmlDocument doc;
    if (!doc.Parse(bytes)) Log::Error(fileName + ": " + doc.Error() + "; keeping the entries read before it");

    XmlDocument::Element root = doc.Root();
    if (!root) return table;
    if (root.Name() != "stringresources") {
        Log::Error(fileName + ": line " + std::to_string(root.Line()) + ": root element is <" + root.Name() +
                   ">, expected <stringresources>");
        return table;
    }

    if (!root.Child("strings")) {
        Log::Error(fileName + ": line " + std::to_string(root.Line()) + ": <stringresources> has no <strings> list");
        return table;
    }
    // Shared by all <strings> lists, so an id repeated in a later list is caught too.
    std::map<std::string, int> firstLine;  // id -> line of the entry that counts
    for (XmlDocument::Element strings : root.Children("strings")) {
        for (XmlDocument::Element entry : strings.Children("string")) {
            std::string where = fileName + ": line " + std::to_string(entry.Line()) + ": ";
            if (!entry.HasAttribute("id") || entry.Attribute("id").empty()) {
                Log::Error(where + "<string> without an id; entry skipped");
                continue;
            }
            XMLLocalizedStringNode node;
            node.id = entry.Attribute("id");
            node.line = entry.Line();
            // emplace leaves an existing entry untouched, so it->second is still the line of the
            // first one.
            if (auto [it, fresh] = firstLine.emplace(node.id, node.line); !fresh) {
                Log::Error(where + "id \"" + node.id + "\" repeats the entry of line " + std::to_string(it->second) +
                           "; the first one counts");
                continue;
            }
            // Elements that name no field are passed over. If a language occurs twice in one
            // entry, the last text wins, unlike repeated ids.
            for (XmlDocument::Element language : entry.Children()) {
                if (std::optional<std::string>* field = node.Field(language.Name())) *field = language.Text();
            }
            table.xmlLocalizedStringNodes.push_back(std::move(node));
        }
    }
    return table;
}

}  // namespace hh
