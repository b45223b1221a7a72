// The text table (localized_texts/text.xml): any bytes read into entries with unique ids (problems logged,
// the rest kept), and the game's text cache fills from them in every language, upper-cased.
#include <set>

#include "FuzzSupport.h"
#include "text/LocalizationManager.h"
#include "text/TextCase.h"
#include "text/TextManager.h"
#include "text/XMLLocalizedStringContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hh;
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string bytes = fuzz::Text(data, size);
    const XMLLocalizedStringContainer table = XMLLocalizedStringContainer::Read(bytes, "fuzz.xml");
    std::set<std::string> ids;
    for (const XMLLocalizedStringNode& node : table.xmlLocalizedStringNodes) {
        fuzz::Require(!node.id.empty(), "an entry without an id is kept");
        fuzz::Require(ids.insert(node.id).second, "an id is kept twice");
    }

    // The game reads the table from its file.
    static const std::string file = (fuzz::ScratchDir() / "text.xml").string();
    fuzz::WriteFile(file, bytes);
    LocalizationManager::i().SetTableFile(file);
    TextManager::ChangeLanguage(size > 0 ? data[0] % TextManager::LanguageCount : 0);
    for (const std::string& id : ids) {
        (void)TextManager::GetText(id);
        for (const std::string& code : LocalizationManager::i().languages)
            (void)LocalizationManager::i().GetText(code, id);
    }
    (void)TextCase::ToUpper(bytes);
    return 0;
}
