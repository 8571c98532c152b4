#pragma once
// Checks that an SVG source keeps to the art-pixel grid: crisp edges declared on the
// root element and whole numbers in every coordinate.
#include <string>
#include <vector>

namespace pelg::art {

// The problems found in the SVG text (name is used in the messages); empty when fine.
std::vector<std::string> lint_svg(const std::string& name, const std::string& text);

}  // namespace pelg::art
