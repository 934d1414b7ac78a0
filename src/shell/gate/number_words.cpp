/*
 * Both functions put the words for 0 to 99 together from small static tables and give back an
 * empty string for anything outside that range, so a caller that joins the result into a sentence
 * needs no check of its own.
 */
#include "shell/gate/number_words.h"

namespace Pelanor {

std::string englishNumber(int n) {
  static const char* const small[] = {"zero",    "one",     "two",       "three",    "four",
                                      "five",    "six",     "seven",     "eight",    "nine",
                                      "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 0 || n > 99) return {};
  if (n < 20) return small[n];
  std::string out = tens[n / 10];
  // 64 gives "sixty", then "-four"; 60 has no ones and stops at "sixty".
  if (n % 10) out += std::string("-") + small[n % 10];
  return out;
}

std::string chineseNumber(int n) {
  static const char* const digits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n < 0 || n > 99) return {};
  if (n < 10) return digits[n];
  // From 20 the tens digit stands before 十, below that 十 stands alone: 64 is 六十四, 15 is 十五.
  std::string out = n >= 20 ? std::string(digits[n / 10]) + "十" : "十";
  if (n % 10) out += digits[n % 10];
  return out;
}

}  // namespace Pelanor
