#pragma once

#include <fmt/core.h>

#include <random>
#include <string>

namespace vexa::bench {

/// The JSON of a game's table of items, with its Chinese unescaped, as a designer's tool writes it.
inline std::string SampleTable(int rows, unsigned seed = 1) {
  constexpr const char* kWords[] = {"攻击", "防御", "火焰", "长剑", "提升", "敌方", "全体", "伤害",
                                    "回合", "持续", "恢复", "生命", "指挥", "部队", "命中", "，"};
  std::mt19937 random(seed);
  const auto words = [&](unsigned count) {
    std::string text;
    while (count-- > 0) text += kWords[random() % std::size(kWords)];
    return text;
  };
  std::string json;
  for (int id = 0; id < rows; ++id) {
    json += fmt::format(
        R"(,{{"id":{},"name":"{}","desc":"{}","icon":"Icons/item_{}.png","quality":{},"price":{},"rate":0.{},"stack":{}}})",
        100000 + id, words(2), words(6 + random() % 12), random() % 900, random() % 5, random() % 50000,
        1 + random() % 999, random() % 2 == 0);
  }
  return "[" + json.substr(1) + "]";
}

}  // namespace vexa::bench
