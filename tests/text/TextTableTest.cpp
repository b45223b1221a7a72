// The table shipped with the game: every id the game knows, in every language it reads.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "support/LogCapture.h"
#include "TextFixtures.h"
#include "platform/files/Resources.h"
#include "text/LString.h"
#include "text/LocalizationManager.h"
#include "text/XMLLocalizedStringContainer.h"

using namespace hh;

// A new id has to be added both to LString::All and to the table with all seven texts, or this
// fails.
TEST(TextTable, HasEveryIdInAllSevenLanguagesWithoutProblems) {
    test::LogCapture log;
    std::string path = std::string(HILLHAVOC_SOURCE_ASSETS) + "/localized_texts/text.xml";
    std::optional<std::string> bytes = Resources::ReadFile(path);
    ASSERT_TRUE(bytes);
    XMLLocalizedStringContainer table = XMLLocalizedStringContainer::Read(*bytes, path);
    // Any complaint of the reader about the shipped file shows up here.
    EXPECT_EQ(log.Text(), "");

    std::set<std::string> ids;
    const std::array<std::string, 7> codes = LocalizationManager().languages;
    for (const XMLLocalizedStringNode& node : table.xmlLocalizedStringNodes) {
        ids.insert(node.id);
        for (const std::string& code : codes) {
            // Two levels to test: a null pointer means the node has no field for this code, an
            // empty optional that the text is absent.
            const std::optional<std::string>* text = node.Field(code);
            ASSERT_TRUE(text && *text) << node.id << " has no <" << code << ">";
            const std::string& t = **text;
            EXPECT_FALSE(t.empty()) << node.id << " <" << code << ">";
            // The check for empty is repeated because the EXPECT above does not stop the test, and
            // front() needs a character.
            EXPECT_TRUE(!t.empty() && !std::isspace(t.front()) && !std::isspace(t.back()))
                << node.id << " <" << code << "> has white space around it";
        }
    }
    std::set<std::string> known(LString::All.begin(), LString::All.end());
    EXPECT_EQ(ids, known);
    // The set swallows repeated ids, so the node count is compared as well.
    EXPECT_EQ(table.xmlLocalizedStringNodes.size(), LString::All.size());
}
