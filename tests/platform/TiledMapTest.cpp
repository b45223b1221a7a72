/*
 * Checks how Tiled map files become objects in world units, and what is reported when a map is
 * wrong. Load takes a path and Parse takes XML text with the file name to show in messages. Either
 * one gives an empty result and fills the error string when the map is broken. A property of the
 * wrong kind is milder: the map still loads, and the getter logs a line and returns the caller's
 * fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/TiledMap.h"
#include "support/LogCapture.h"

namespace hh {
namespace {

const std::string kFixtures = HILLHAVOC_TEST_FIXTURES;

// Reads one small map whose numbers can be worked out by hand. World values are pixels divided by
// the tile size of 32, with y turned round by subtracting it from the map's origin.
TEST(TiledMap, ReadsObjectsInWorldUnitsWithYUp) {
    std::string error;
    auto map = TiledMap::Load(kFixtures + "/maps/small.tmx", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->TilePixels(), 32);

    const TiledMap::Object* ground = map->FindObject("ground");
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->polyline.size(), 3u);
    EXPECT_FLOAT_EQ(ground->polyline[0].x, 0.0f);
    EXPECT_FLOAT_EQ(ground->polyline[0].y, 10.0f);  // originY 20 minus 320 px / 32
    EXPECT_FLOAT_EQ(ground->polyline[1].x, 10.0f);
    // 12 is the origin 20 minus 256 px / 32, so a smaller y in the file ends up higher in the
    // world.
    EXPECT_FLOAT_EQ(ground->polyline[1].y, 12.0f);  // higher in the world: Tiled's y points down

    auto finishes = map->ObjectsOfType("Finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_FLOAT_EQ(finishes[0]->position.x, 18.0f);
    EXPECT_FLOAT_EQ(finishes[0]->position.y, 10.0f);  // the bottom of the box
    // With its bottom at 10 and a height of 2, the box reaches up to 12.
    EXPECT_FLOAT_EQ(finishes[0]->size.y, 2.0f);
    EXPECT_EQ(finishes[0]->Get("note"), "end");

    const TiledMap::Object* tree = map->FindObject("tree");
    EXPECT_EQ(tree->image, "../sprites/scenery/tree.png");
    // Tiled stores a flip in the top bits of the tile number. They must be taken off before the
    // tile's image is looked up, so the right image above and the flip here belong together.
    EXPECT_TRUE(tree->flippedX);
    EXPECT_FLOAT_EQ(tree->size.x, 4.0f);

    const TiledMap::Object* zombie = map->FindObject("zombie");
    EXPECT_EQ(zombie->type, "SmallZombie");  // older files say "type"
    EXPECT_FLOAT_EQ(zombie->GetFloat("speed", 0), 1.5f);
    EXPECT_TRUE(zombie->GetBool("dormant", false));
    // A property that is absent gives the fallback passed in.
    EXPECT_FLOAT_EQ(zombie->GetFloat("missing", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(zombie->rotation, -90.0f);  // Tiled turns clockwise

    // Messages about an object name its line.
    for (const auto& [object, line] : {std::pair{ground, ":13: "}, {tree, ":24: "}, {zombie, ":25: "}})
        EXPECT_NE(object->where.find(line), std::string::npos) << object->where;
}

TEST(TiledMap, EveryShippedMapReads) {
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HILLHAVOC_SOURCE_ASSETS) + "/maps")) {
        if (entry.path().extension() != ".tmx") continue;
        std::string error;
        EXPECT_TRUE(TiledMap::Load(entry.path().string(), error)) << error;
        ++maps;
    }
    // A lower bound lets maps be added without touching the test, while a wrong or empty folder,
    // where the loop would check nothing, still fails.
    EXPECT_GE(maps, 19);  // the 18 sections and the tutorial at least
}

TEST(TiledMap, BrokenMapsNameTheFileLineAndProblem) {
    struct Case {
        const char* xml;
        const char* problem;
        int line;
    };
    // Besides broken XML, the cases hold numbers that parse but cannot be used. For object 10 the
    // origin 3.4e38 and x 3e38 each fit a float, but the place they give is far beyond the limit
    // of 100000 units. The tileset named /dev/zero would never end if it were simply read to its
    // end.
    const Case cases[] = {
        {"<map width='2'>\n<objectgroup>\n<object id='1' x='3'\n</objectgroup></map>", "", 4},
        {"<notamap/>", "not a Tiled map", 1},
        {"<map orientation='isometric'/>", "orthogonal", 1},
        {"<map tilewidth='0'/>", "tile width", 1},
        {"<map>\n<objectgroup>\n<object id='4' x='zz' y='1'/></objectgroup></map>", "object 4 has no valid x/y", 3},
        {"<map>\n<objectgroup>\n<object id='5' x='1' y='1'>\n<polyline points='0,0 1;2'/></object></objectgroup></map>",
         "bad point", 4},
        {"<map><objectgroup>\n<object id='6' x='1' y='1' gid='9'/></objectgroup></map>", "tile 9", 2},
        // Sizes and turns past the float range, or not numbers, would put bodies nowhere.
        {"<map><objectgroup>\n<object id='7' x='1' y='1' height='4481111111111111111111111111111111111111111'/>"
         "</objectgroup></map>",
         "object 7 has no valid width, height or rotation", 2},
        {"<map><objectgroup>\n<object id='8' x='1' y='1' rotation='nan'/></objectgroup></map>", "object 8 has no valid",
         2},
        {"<map><objectgroup>\n<object id='9' x='1' y='1' width='-2'/></objectgroup></map>", "object 9 has no valid", 2},
        {"<map><properties><property name='originX' value='3.4e38'/></properties><objectgroup>\n"
         "<object id='10' x='3e38' y='1'/></objectgroup></map>",
         "object 10 reaches farther than 100000 units", 2},
        {"<map><objectgroup>\n<object id='12' class='Start' x='1280' y='216666666692'/></objectgroup></map>",
         "object 12 reaches farther", 2},
        {"<map><tileset firstgid='1'><tile id='0'><image source='a.png' width='-64' height='64'/></tile></tileset>"
         "<objectgroup>\n<object id='11' x='1' y='1' gid='1'/></objectgroup></map>",
         "object 11 has a negative size", 2},
        {"<map>\n<tileset firstgid='1' source=''/></map>", "tileset '' cannot be read", 2},
        {"<map>\n<tileset firstgid='1' source='/dev/zero'/></map>", "tileset '/dev/zero' cannot be read", 2},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TiledMap::Parse(c.xml, "lvl_x.tmx", ".", error)) << c.xml;
        // rfind with position 0 demands that the message starts with file and line, for example
        // "lvl_x.tmx:4: ", so a correct number further along in the text does not count.
        EXPECT_EQ(error.rfind("lvl_x.tmx:" + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(TiledMap::Load(kFixtures + "/maps/none.tmx", error));
    // A file that cannot be opened has no line to name, so the problem follows the file name
    // directly.
    EXPECT_NE(error.find("none.tmx: cannot be opened"), std::string::npos);
}

TEST(TiledMap, PropertiesThatAreNotTheirKindNameTheObjectAndUseTheFallback) {
    const char* xml =
        "<map>\n<properties><property name='stage' value='two'/></properties>\n<objectgroup>\n"
        "<object id='7' name='runner' x='1' y='1'>\n<properties>\n<property name='runSpeed' value='fast'/>\n"
        "<property name='walkSpeed' value='nan'/>\n<property name='setRandomSkin' value='maybe'/>\n"
        "<property name='killForce' value='2.5'/>\n</properties></object></objectgroup></map>";
    std::string error;
    auto map = TiledMap::Parse(xml, "lvl_x.tmx", ".", error);
    ASSERT_TRUE(map) << error;
    const TiledMap::Object* runner = map->FindObject("runner");
    ASSERT_NE(runner, nullptr);
    // Capturing starts after the parse, so the count below covers just the lines that the getters
    // write.
    test::LogCapture log;
    EXPECT_FLOAT_EQ(map->GetFloat("stage", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(runner->GetFloat("runSpeed", 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(runner->GetFloat("walkSpeed", 1.0f), 1.0f);
    EXPECT_TRUE(runner->GetBool("setRandomSkin", true));
    EXPECT_FLOAT_EQ(runner->GetFloat("killForce", 1.0f), 2.5f);
    const auto lines = log.Lines();
    // Five reads give four lines: killForce holds a valid 2.5 and is returned without a word. The
    // lines follow the order of the calls, which the indexes below rely on.
    ASSERT_EQ(lines.size(), 4u) << log.Text();
    EXPECT_NE(lines[0].find("lvl_x.tmx: property \"stage\" is 'two', not a number; using 1"), std::string::npos);
    EXPECT_NE(lines[1].find("lvl_x.tmx:4: object 7 'runner': property \"runSpeed\" is 'fast'"), std::string::npos)
        << lines[1];
    // Common number parsers accept "nan", so it has to be refused explicitly or it would spread
    // through later arithmetic.
    EXPECT_NE(lines[2].find("\"walkSpeed\" is 'nan'"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("\"setRandomSkin\" is 'maybe', not true or false; using true"), std::string::npos)
        << lines[3];
}

}  // namespace
}  // namespace hh
