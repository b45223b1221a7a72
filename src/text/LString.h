/*
 * Gives code a compile-time name for each key of the text table, so a mistyped id fails to compile
 * instead of showing up as a blank text at run time. The constants are views of string literals:
 * they own nothing, cost little to copy and stay valid for the whole run.
 * LocalizationManager::GetText takes a std::string, and a view does not convert to one by itself,
 * so callers have to write std::string(LString::MAP). The array at the end repeats the constants
 * for code that has to walk through them all.
 */
#pragma once
#include <array>
#include <string_view>

namespace hh {

// Every text id of the text table. A constant's value is its name, except PLAY, whose id is "PLAY1".
// Many of these ids are in the table but shown by no screen of this game.
struct LString {
    static constexpr std::string_view INTRO = "INTRO";
    static constexpr std::string_view MAP = "MAP";
    static constexpr std::string_view GARAGE = "GARAGE";
    // The one place where name and value part. Code that builds a key from text has to use
    // "PLAY1", because "PLAY" is a different key.
    static constexpr std::string_view PLAY = "PLAY1";
    static constexpr std::string_view PLAY2 = "PLAY2";
    static constexpr std::string_view SETTINGS = "SETTINGS";
    static constexpr std::string_view LANGUAGE = "LANGUAGE";
    static constexpr std::string_view INSTRUCTIONS = "INSTRUCTIONS";
    // A key of its own, not the description half of a pair as the numbered ones below are.
    static constexpr std::string_view DESC = "DESC";
    // Numbering starts at 1, so a zero-based index needs one added: index 0 belongs to UPG_1 and
    // index 7 to UPG_8. In the array these eight take positions 9 to 16.
    static constexpr std::string_view UPG_1 = "UPG_1";
    static constexpr std::string_view UPG_2 = "UPG_2";
    static constexpr std::string_view UPG_3 = "UPG_3";
    static constexpr std::string_view UPG_4 = "UPG_4";
    static constexpr std::string_view UPG_5 = "UPG_5";
    static constexpr std::string_view UPG_6 = "UPG_6";
    static constexpr std::string_view UPG_7 = "UPG_7";
    static constexpr std::string_view UPG_8 = "UPG_8";
    // Each key is the matching one above plus "_DESC", so the pair can be built from a single
    // number. In the array the second half follows the first directly, eight places on: UPG_1 is
    // at 9 and UPG_1_DESC at 17. Putting a new id between them would break that distance.
    static constexpr std::string_view UPG_1_DESC = "UPG_1_DESC";
    static constexpr std::string_view UPG_2_DESC = "UPG_2_DESC";
    static constexpr std::string_view UPG_3_DESC = "UPG_3_DESC";
    static constexpr std::string_view UPG_4_DESC = "UPG_4_DESC";
    static constexpr std::string_view UPG_5_DESC = "UPG_5_DESC";
    static constexpr std::string_view UPG_6_DESC = "UPG_6_DESC";
    static constexpr std::string_view UPG_7_DESC = "UPG_7_DESC";
    static constexpr std::string_view UPG_8_DESC = "UPG_8_DESC";
    static constexpr std::string_view PAUSE = "PAUSE";
    static constexpr std::string_view RESUME = "RESUME";
    static constexpr std::string_view RESTART = "RESTART";
    // Four consecutive keys, at positions 28 to 31 of the array. A number outside 1 to 4 forms a
    // key with no constant here.
    static constexpr std::string_view FAIL_1 = "FAIL_1";
    static constexpr std::string_view FAIL_2 = "FAIL_2";
    static constexpr std::string_view FAIL_3 = "FAIL_3";
    static constexpr std::string_view FAIL_4 = "FAIL_4";
    // Also the beginning of STAGE_COMPLETED, which does no harm because lookups compare whole
    // keys.
    static constexpr std::string_view STAGE = "STAGE";
    static constexpr std::string_view CHECKPOINT = "CHECKPOINT";
    static constexpr std::string_view STAGE_COMPLETED = "STAGE_COMPLETED";
    static constexpr std::string_view LOCKED = "LOCKED";
    static constexpr std::string_view TO_UNLOCK = "TO_UNLOCK";
    static constexpr std::string_view UNLOCKED = "UNLOCKED";
    // Runs from 1 to 4 like the FAIL keys, at positions 38 to 41 of the array.
    static constexpr std::string_view RESULT_1 = "RESULT_1";
    static constexpr std::string_view RESULT_2 = "RESULT_2";
    static constexpr std::string_view RESULT_3 = "RESULT_3";
    static constexpr std::string_view RESULT_4 = "RESULT_4";
    // This run has three keys, not four, so a loop bound taken from the runs above would go one
    // too far.
    static constexpr std::string_view TURBO_INSTR_1 = "TURBO_INSTR_1";
    static constexpr std::string_view TURBO_INSTR_2 = "TURBO_INSTR_2";
    static constexpr std::string_view TURBO_INSTR_3 = "TURBO_INSTR_3";
    static constexpr std::string_view OUTRO = "OUTRO";
    static constexpr std::string_view ENDGAME = "ENDGAME";
    static constexpr std::string_view SKIP = "SKIP";
    static constexpr std::string_view SHOP = "SHOP";
    // Not the same key as DAILYBONUS further down. The underscore counts, and each of the two has
    // its own entry in the array.
    static constexpr std::string_view DAILY_BONUS = "DAILY_BONUS";
    static constexpr std::string_view SMALL_PACK = "SMALL_PACK";
    static constexpr std::string_view MEDIUM_PACK = "MEDIUM_PACK";
    static constexpr std::string_view LARGE_PACK = "LARGE_PACK";
    static constexpr std::string_view DOUBLER = "DOUBLER";
    static constexpr std::string_view DOUBLER_DESC = "DOUBLER_DESC";
    static constexpr std::string_view PURCHASED = "PURCHASED";
    static constexpr std::string_view OWNED = "OWNED";
    static constexpr std::string_view REMOVE_ADS = "REMOVE_ADS";
    static constexpr std::string_view QUIT = "QUIT";
    static constexpr std::string_view AREYOUSURE = "AREYOUSURE";
    static constexpr std::string_view LIKEIT = "LIKEIT";
    static constexpr std::string_view GIVEUS5 = "GIVEUS5";
    static constexpr std::string_view RATETHEGAME = "RATETHEGAME";
    static constexpr std::string_view RATEUS = "RATEUS";
    // ENDGAME and ENDSIN are separate keys that merely start with the same letters, as NEXT_IN is
    // separate from NEXT.
    static constexpr std::string_view END = "END";
    static constexpr std::string_view NEXT_IN = "NEXT_IN";
    static constexpr std::string_view DAILYBONUSNOTIFICATION = "DAILYBONUSNOTIFICATION";
    static constexpr std::string_view DONTMISSTHECHANCE = "DONTMISSTHECHANCE";
    static constexpr std::string_view DAILYBONUS = "DAILYBONUS";
    static constexpr std::string_view COLLECT = "COLLECT";
    static constexpr std::string_view VIEWADTORECEIVEREWARD = "VIEWADTORECEIVEREWARD";
    static constexpr std::string_view WELCOMEOFFER = "WELCOMEOFFER";
    static constexpr std::string_view ENDSIN = "ENDSIN";
    static constexpr std::string_view BUY = "BUY";
    static constexpr std::string_view MORELEVELSCOMINGSOON = "MORELEVELSCOMINGSOON";
    static constexpr std::string_view HOLD = "HOLD";
    static constexpr std::string_view NEXT = "NEXT";
    static constexpr std::string_view CONTROLS = "CONTROLS";
    static constexpr std::string_view KEYBOARD = "KEYBOARD";
    static constexpr std::string_view CONTROLLER = "CONTROLLER";
    static constexpr std::string_view GAS = "GAS";
    static constexpr std::string_view TILT_BACK = "TILT_BACK";
    static constexpr std::string_view TILT_FORWARD = "TILT_FORWARD";
    static constexpr std::string_view PRESS_KEY = "PRESS_KEY";
    static constexpr std::string_view PRESS_BUTTON = "PRESS_BUTTON";
    // A new constant needs three edits: its declaration, its entry in the array and the array's
    // size. If the size is raised without the entry, the last element is silently an empty view;
    // an entry too many does not compile.
    static constexpr std::string_view DEFAULTS = "DEFAULTS";

    // All of the above, in the order declared.
    static constexpr std::array<std::string_view, 86> All = {
        // clang-format off
        INTRO, MAP, GARAGE, PLAY, PLAY2, SETTINGS, LANGUAGE, INSTRUCTIONS,
        DESC, UPG_1, UPG_2, UPG_3, UPG_4, UPG_5, UPG_6, UPG_7,
        UPG_8, UPG_1_DESC, UPG_2_DESC, UPG_3_DESC, UPG_4_DESC, UPG_5_DESC, UPG_6_DESC, UPG_7_DESC,
        UPG_8_DESC, PAUSE, RESUME, RESTART, FAIL_1, FAIL_2, FAIL_3, FAIL_4,
        STAGE, CHECKPOINT, STAGE_COMPLETED, LOCKED, TO_UNLOCK, UNLOCKED, RESULT_1, RESULT_2,
        RESULT_3, RESULT_4, TURBO_INSTR_1, TURBO_INSTR_2, TURBO_INSTR_3, OUTRO, ENDGAME, SKIP,
        SHOP, DAILY_BONUS, SMALL_PACK, MEDIUM_PACK, LARGE_PACK, DOUBLER, DOUBLER_DESC, PURCHASED,
        OWNED, REMOVE_ADS, QUIT, AREYOUSURE, LIKEIT, GIVEUS5, RATETHEGAME, RATEUS,
        END, NEXT_IN, DAILYBONUSNOTIFICATION, DONTMISSTHECHANCE, DAILYBONUS, COLLECT, VIEWADTORECEIVEREWARD, WELCOMEOFFER,
        ENDSIN, BUY, MORELEVELSCOMINGSOON, HOLD, NEXT,
        CONTROLS, KEYBOARD, CONTROLLER, GAS, TILT_BACK, TILT_FORWARD, PRESS_KEY, PRESS_BUTTON, DEFAULTS,
        // clang-format on
    };
};

}  // namespace hh
