// Whole numbers from 0 to 99 written out, in the two languages the home screen's panels speak, so a
// grown-up's question cannot be read by a child who knows only digits.
#pragma once

#include <string>

namespace Pelanor {

// "sixty-four"; empty outside 0..99.
std::string englishNumber(int n);
// "六十四"; empty outside 0..99.
std::string chineseNumber(int n);

}  // namespace Pelanor
