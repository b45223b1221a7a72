// The fixed car and stage tables of GameData. Kept apart from GameData.cpp because they are pure data.
#include "core/GameData.h"

namespace hh {

namespace {

// Every [kCars] table below needs one row per car. If kCarCount grew, the language would fill the
// absent rows with zeros instead of refusing to compile.
constexpr int kCars = GameData::kCarCount;

// Section lengths in world units, [stage][section].
constexpr float kSectionDistances[GameData::kStageCount][GameData::kSectionsPerStage] = {
    {448, 691, 984}, {456, 793, 1161}, {515, 940, 1262}, {585, 942, 1250}, {670, 1023, 1299}, {670, 980, 1440}};

// Highest level per kind: Turbo, Wheel, Armor, Gun, Fuel, Weight, Engine, Transmission.
constexpr int kMaxUpdateLevels[kCarUpgradeKinds] = {8, 3, 3, 3, 8, 3, 6, 6};

// Three neighbouring crate kinds share a coefficient, which is index / 3 + 1: crate 7 gives 7 / 3
// + 1 = 3.
constexpr float kCrateWeightCoef[GameData::kCrateKinds] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};

// Property values, [car][level].
constexpr float kTurboPower[kCars][9] = {{0, 2000, 2050, 2100, 2150, 2200, 2250, 2300, 2350},
                                         {0, 2200, 2250, 2300, 2350, 2400, 2450, 2500, 2550},
                                         {0, 2400, 2450, 2500, 2550, 2600, 2650, 2700, 2750},
                                         {0, 2600, 2650, 2700, 2750, 2800, 2850, 2900, 2950},
                                         {0, 2400, 2450, 2500, 2550, 2600, 2650, 2700, 2750},
                                         {0, 2400, 2450, 2500, 2550, 2600, 2650, 2700, 2750}};
// Level 0 is 0 and the first step is the large one: car 0 goes from 0 to 26, then gains 2 a level
// up to 40 at level 8.
constexpr float kMaxTurboSpeed[kCars][9] = {{0, 26, 28, 30, 32, 34, 36, 38, 40}, {0, 30, 32, 34, 36, 38, 40, 42, 44},
                                            {0, 32, 34, 36, 38, 40, 42, 44, 46}, {0, 32, 34, 36, 38, 40, 42, 44, 46},
                                            {0, 32, 34, 36, 38, 40, 42, 44, 46}, {0, 30, 32, 34, 36, 38, 40, 42, 44}};
// Car 0 has its own row, 0.2 below the others at each level from 1 up.
constexpr float kTurboReserveCar0[9] = {0, 1.8f, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3, 3.2f};
constexpr float kTurboReserveOthers[9] = {0, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3, 3.2f, 3.4f};
// The values climb towards 0 with the level. Cars 0 and 1 reach it, the others stop at -50.
constexpr float kWheel[kCars][4] = {{-150, -100, -50, 0},    {-300, -200, -100, 0},   {-500, -350, -200, -50},
                                    {-500, -350, -200, -50}, {-500, -350, -200, -50}, {-500, -350, -200, -50}};
// Armor values fall as the level rises. Car 0 starts higher, at 0.4 against 0.25, but both rows
// end at 0.1.
constexpr float kArmorCar0[4] = {0.4f, 0.3f, 0.2f, 0.1f};
constexpr float kArmorOthers[4] = {0.25f, 0.2f, 0.15f, 0.1f};
// One row serves all cars, and level 0 is 0.
constexpr float kGun[4] = {0, 6, 12, 18};
constexpr float kWeight[kCars][4] = {{6.67f, 5, 4, 3.33f},     {3.33f, 2.86f, 2.5f, 2.22f},
                                     {2, 1.82f, 1.67f, 1.54f}, {1.42f, 1.33f, 1.25f, 1.18f},
                                     {1.11f, 1.05f, 1, 0.95f}, {0.91f, 0.87f, 0.83f, 0.8f}};
// Car 0 gains more with each level or two and ends at 18.4, above car 1's 17. The other cars gain
// a flat 1 a level.
constexpr float kFuel[kCars][9] = {{7, 8, 9.1f, 10.3f, 11.6f, 13, 14.6f, 16.4f, 18.4f},
                                   {9, 10, 11, 12, 13, 14, 15, 16, 17},
                                   {7, 8, 9, 10, 11, 12, 13, 14, 15},
                                   {7, 8, 9, 10, 11, 12, 13, 14, 15},
                                   {6, 7, 8, 9, 10, 11, 12, 13, 14},
                                   {6, 7, 8, 9, 10, 11, 12, 13, 14}};
constexpr float kAcceleration[kCars][7] = {{350, 375, 400, 425, 450, 475, 500}, {500, 525, 550, 575, 600, 625, 650},
                                           {700, 725, 750, 775, 800, 825, 850}, {700, 725, 750, 775, 800, 825, 850},
                                           {700, 725, 750, 775, 800, 825, 850}, {700, 725, 750, 775, 800, 825, 850}};
// Engine's second property, shared by all cars: it falls by 0.02 a level while acceleration rises.
constexpr float kFuelBurnRate[7] = {0.45f, 0.43f, 0.41f, 0.39f, 0.37f, 0.35f, 0.33f};
// Car 0 gains 1.5 a level, the others 1.
constexpr float kMaxSpeed[kCars][7] = {{17, 18.5f, 20, 21.5f, 23, 24.5f, 26}, {24, 25, 26, 27, 28, 29, 30},
                                       {27, 28, 29, 30, 31, 32, 33},          {26, 27, 28, 29, 30, 31, 32},
                                       {26, 27, 28, 29, 30, 31, 32},          {26, 27, 28, 29, 30, 31, 32}};

// Prices in coins, [car][level]: entry L buys the step from L to L + 1.
constexpr int kTurboPrices[kCars][8] = {{112, 75, 93, 121, 149, 177, 205, 233},
                                        {224, 130, 186, 242, 298, 354, 410, 466},
                                        {336, 195, 279, 363, 447, 531, 615, 699},
                                        {448, 260, 372, 484, 596, 708, 820, 932},
                                        {560, 325, 465, 605, 745, 885, 1025, 1165},
                                        {672, 392, 558, 726, 894, 1062, 1230, 1398}};
// From this table to the transmission prices, car c pays c + 1 times car 0's price: car 3's first
// wheel step costs 4 * 137 = 548. A change to car 0's row needs the other rows changed too if that
// ratio is to hold.
constexpr int kWheelPrices[kCars][3] = {{137, 221, 305},  {274, 442, 610},   {411, 663, 915},
                                        {548, 884, 1220}, {685, 1105, 1525}, {822, 1326, 1830}};
constexpr int kArmorPrices[kCars][3] = {{142, 233, 324},  {284, 466, 648},   {426, 699, 972},
                                        {568, 932, 1296}, {710, 1165, 1620}, {852, 1398, 1944}};
constexpr int kGunPrices[kCars][3] = {{163, 225, 320},  {326, 450, 640},   {489, 675, 960},
                                      {652, 900, 1280}, {815, 1125, 1600}, {978, 1350, 1920}};
// After the first step, each of car 0's prices is 38 above the one before: 103, 141, 179.
constexpr int kFuelPrices[kCars][8] = {{50, 103, 141, 179, 217, 255, 293, 331},
                                       {100, 206, 282, 358, 434, 510, 586, 662},
                                       {150, 309, 423, 537, 651, 765, 879, 993},
                                       {200, 412, 564, 716, 868, 1020, 1172, 1324},
                                       {250, 515, 705, 895, 1085, 1275, 1465, 1655},
                                       {300, 618, 846, 1074, 1302, 1530, 1758, 1986}};
constexpr int kWeightPrices[kCars][3] = {{140, 226, 312},  {280, 452, 624},   {420, 678, 936},
                                         {560, 904, 1248}, {700, 1130, 1560}, {840, 1356, 1872}};
constexpr int kEnginePrices[kCars][6] = {{81, 144, 207, 270, 333, 396},      {162, 288, 414, 540, 666, 792},
                                         {243, 432, 621, 810, 999, 1188},    {324, 576, 828, 1080, 1332, 1584},
                                         {405, 720, 1035, 1350, 1665, 1980}, {486, 864, 1242, 1620, 1998, 2376}};
constexpr int kTransmissionPrices[kCars][6] = {{92, 143, 194, 245, 296, 347},     {184, 286, 388, 490, 592, 694},
                                               {276, 429, 582, 735, 888, 1041},   {368, 572, 776, 980, 1184, 1388},
                                               {460, 715, 970, 1225, 1480, 1735}, {552, 858, 1164, 1470, 1776, 2082}};

// The array length is deduced, so the vector is exactly as long as its table row. GetUpgradePrice
// depends on this, as it takes the vector's size for the number of steps on sale.
template <typename T, std::size_t N>
std::vector<T> Row(const T (&values)[N]) {
    return std::vector<T>(values, values + N);
}

// Gathers one car's rows from the tables above. The index c is not checked here, so it must lie in
// 0 to kCars - 1. Property grids are indexed [property][level] and hold one more entry than the
// price row of the same kind, because level 0 has values but no price.
CarUpdateData MakeCar(int c) {
    CarUpdateData car;
    // The reference return type has to be spelled out in both lambdas: a deduced type would be a
    // copy, and the assignments below would fill temporaries and leave car empty.
    auto grid = [&car](CarUpgrades kind) -> std::vector<std::vector<float>>& {
        return car.upgradeProperties[std::size_t(UpgradeIndex(kind))];
    };
    auto prices = [&car](CarUpgrades kind) -> std::vector<int>& {
        return car.upgradtePrices[std::size_t(UpgradeIndex(kind))];
    };
    // The order of the rows is the property index that readers use: 0 power, 1 top speed, 2
    // reserve.
    grid(CarUpgrades::Turbo) = {Row(kTurboPower[c]), Row(kMaxTurboSpeed[c]),
                                Row(c == 0 ? kTurboReserveCar0 : kTurboReserveOthers)};
    grid(CarUpgrades::Wheel) = {Row(kWheel[c])};
    grid(CarUpgrades::Armor) = {Row(c == 0 ? kArmorCar0 : kArmorOthers)};
    grid(CarUpgrades::Gun) = {Row(kGun)};
    grid(CarUpgrades::Fuel) = {Row(kFuel[c])};
    grid(CarUpgrades::Weight) = {Row(kWeight[c])};
    // Property 0 is acceleration and property 1 the fuel burn rate.
    grid(CarUpgrades::Engine) = {Row(kAcceleration[c]), Row(kFuelBurnRate)};
    grid(CarUpgrades::Transmission) = {Row(kMaxSpeed[c])};
    prices(CarUpgrades::Turbo) = Row(kTurboPrices[c]);
    prices(CarUpgrades::Wheel) = Row(kWheelPrices[c]);
    prices(CarUpgrades::Armor) = Row(kArmorPrices[c]);
    prices(CarUpgrades::Gun) = Row(kGunPrices[c]);
    prices(CarUpgrades::Fuel) = Row(kFuelPrices[c]);
    prices(CarUpgrades::Weight) = Row(kWeightPrices[c]);
    prices(CarUpgrades::Engine) = Row(kEnginePrices[c]);
    prices(CarUpgrades::Transmission) = Row(kTransmissionPrices[c]);
    return car;
}

// Built once, on first use.
const std::array<CarUpdateData, kCars>& CarUpgradeProperties() {
    // The language guards a local static's initialisation, so two threads arriving first cannot
    // both build it. The array is const and lives until the program ends, so references into it
    // may be kept.
    static const std::array<CarUpdateData, kCars> carUpgradeProperties = [] {
        std::array<CarUpdateData, kCars> cars;
        for (int c = 0; c < kCars; ++c) cars[std::size_t(c)] = MakeCar(c);
        return cars;
    }();
    return carUpgradeProperties;
}

// The tables are plain arrays with no bounds check of their own, so the public methods pass
// indices from outside through these tests before using them.
bool ValidCar(int carIdx) { return carIdx >= 0 && carIdx < kCars; }
bool ValidKind(int upgradeIdx) { return upgradeIdx >= 0 && upgradeIdx < kCarUpgradeKinds; }
bool ValidStage(int stageNumber) { return stageNumber >= 0 && stageNumber < GameData::kStageCount; }

}  // namespace

// An index outside the table gives 0 instead of an error. Stage 2, section 1 gives 940.
float GameData::GetSectionDistance(int stageNumber, int sectionNumber) {
    if (!ValidStage(stageNumber) || sectionNumber < 0 || sectionNumber >= kSectionsPerStage) return 0.0f;
    return kSectionDistances[stageNumber][sectionNumber];
}

// Stage 0 gives 448 + 691 + 984 = 2123. An invalid stage adds up zeros and gives 0.
float GameData::GetStageDistance(int stageNumber) {
    float total = 0.0f;
    for (int t = 0; t < kSectionsPerStage; ++t) total += GetSectionDistance(stageNumber, t);
    return total;
}

int GameData::GetMaxUpdateLevel(int upgradeIdx) { return ValidKind(upgradeIdx) ? kMaxUpdateLevels[upgradeIdx] : 0; }

// The index tests come first, so the level is looked up only for a real car and kind. Turbo at
// level 8 gives 8 < 8, which is false: nothing is left to buy.
bool GameData::CanUpgradeCar(int carIdx, int upgradeIdx) {
    return ValidCar(carIdx) && ValidKind(upgradeIdx) &&
           GetCarUpgradeLevel(carIdx, upgradeIdx) < GetMaxUpdateLevel(upgradeIdx);
}

// The current level picks the price of the next step: car 0's wheels at level 2 cost 305, and at
// level 3 the row has ended and the result is 0. A 0 therefore means that there is nothing to buy,
// not that the step is free.
int GameData::GetUpgradePrice(int carIdx, int upgradeIdx) {
    if (!ValidCar(carIdx) || !ValidKind(upgradeIdx)) return 0;
    const auto& prices = CarUpgradeProperties()[std::size_t(carIdx)].upgradtePrices[std::size_t(upgradeIdx)];
    const int level = GetCarUpgradeLevel(carIdx, upgradeIdx);
    return level >= 0 && level < int(prices.size()) ? prices[std::size_t(level)] : 0;
}

// With each level within its maximum the sum is at most 40.
int GameData::GetTotalUpgrades(int carIdx) {
    int total = 0;
    for (int k = 0; k < kCarUpgradeKinds; ++k) total += GetCarUpgradeLevel(carIdx, k);
    return total;
}

// A reference must refer to some car, so an invalid index falls back to car 0 where the other
// lookups give 0.
const CarUpdateData& GameData::GetCarUpgradeProperties(int carIdx) {
    return CarUpgradeProperties()[std::size_t(ValidCar(carIdx) ? carIdx : 0)];
}

// Takes level 0, the heaviest entry of the row, whatever the car's present level.
float GameData::GetMaxWeight(int carIdx) { return ValidCar(carIdx) ? kWeight[carIdx][0] : 0.0f; }

float GameData::GetCrateWeightCoef(int crateIdx) {
    return crateIdx >= 0 && crateIdx < kCrateKinds ? kCrateWeightCoef[crateIdx] : 0.0f;
}

}  // namespace hh
