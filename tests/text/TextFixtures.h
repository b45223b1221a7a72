/*
 * Builds a fixture's path from the directory given at build time.
 */
#pragma once
#include <string>

namespace hh::test {

inline std::string Fixture(const std::string& name) { return std::string(HILLHAVOC_TEST_FIXTURES) + "/text/" + name; }

}  // namespace hh::test
