#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "model/MessagePlane.h"

namespace {

using ov::MessagePlane;
constexpr int kSquares = MessagePlane::kSquares;
using Model = std::array<std::string, kSquares>;

void ExpectHolds(const MessagePlane& plane, const Model& model, const std::string& where) {
  for (int i = 0; i < kSquares; ++i) {
    ASSERT_EQ(plane[i], model[i]) << where << ", square " << i;
    ASSERT_EQ(plane.Empty(i), model[i].empty()) << where << ", square " << i;
  }
  // A column's run, when the plane gives one, is its texts end to end; the ends of its
  // texts come either way.
  for (int first = 0; first < kSquares; first += 80) {
    std::string joined;
    std::array<uint32_t, 80> ends;
    for (int k = first; k < first + 80; ++k) {
      joined += model[k];
      ends[k - first] = uint32_t(joined.size());
    }
    std::array<uint32_t, 80> given{};
    if (const auto run = plane.Run(first, 80, given.data())) {
      ASSERT_EQ(*run, joined) << where;
    }
    ASSERT_EQ(given, ends) << where << ", column " << first / 80;
  }
}

std::string RandomText(std::mt19937& rng) {
  const int kind = int(rng() % 4);
  const std::size_t n = kind == 0 ? 0 : kind == 3 ? 300 + rng() % 300 : 1 + rng() % 40;
  std::string s(n, ' ');
  for (char& c : s) c = char('a' + rng() % 26);
  return s;
}

// Edits, texts taken from other squares of the plane itself, whole and cut-short reads and
// clearing, checked against plain strings after every step.
TEST(MessagePlane, HoldsWhatWasSetThroughEditsRefillsAndPacking) {
  std::mt19937 rng(7);
  auto plane = std::make_unique<MessagePlane>();
  auto model = std::make_unique<Model>();
  for (int round = 0; round < 40; ++round) {
    const std::string where = "round " + std::to_string(round);
    switch (round % 5) {
      case 0:
      case 1:  // edits, some copying a text of the plane into another square or into itself
        for (int k = 0; k < 3000; ++k) {
          const int i = int(rng() % kSquares);
          if (rng() % 4 == 0) {
            const int from = rng() % 2 ? i : int(rng() % kSquares);
            const std::string text = (*model)[from].substr(0, rng() % 50);
            plane->Set(i, (*plane)[from].substr(0, text.size()));
            (*model)[i] = text;
          } else {
            (*model)[i] = RandomText(rng);
            plane->Set(i, (*model)[i]);
          }
        }
        break;
      case 2:
      case 3: {  // a read: every square in turn, or cut short part-way
        const int last = round % 5 == 2 ? kSquares : int(rng() % kSquares);
        plane->BeginRefill();
        for (int i = 0; i < last; ++i) {
          (*model)[i] = RandomText(rng);
          plane->Refill(i, (*model)[i]);
        }
        break;
      }
      default:
        if (round % 10 == 9) {
          plane->ClearAll();
          for (std::string& m : *model) m.clear();
        }
    }
    ExpectHolds(*plane, *model, where);
    // A copy compares equal however its texts lie, and unequal after any change.
    MessagePlane copy = *plane;
    EXPECT_TRUE(copy == *plane) << where;
    copy.Set(5, std::string(copy[5]) + "x");
    EXPECT_FALSE(copy == *plane) << where;
  }
}

TEST(MessagePlane, AWholeReadPacksTheTextsInSquareOrderAndReusesTheBuffer) {
  auto plane = std::make_unique<MessagePlane>();
  auto read = [&plane](const std::string& prefix) {
    plane->BeginRefill();
    for (int i = 0; i < kSquares; ++i)
      plane->Refill(i, i % 3 ? std::string() : prefix + std::to_string(i));
  };
  read("Reinforcements arrive at the ford, square ");
  for (int x = 0; x < 80; ++x) EXPECT_TRUE(plane->Run(x * 80, 80)) << "column " << x;
  EXPECT_TRUE(plane->Run(0, kSquares));
  // A second read of texts as long finds the room the first one left: the buffer stays.
  read("Reinforcements arrive at the bridge, square ");
  const std::size_t buffer = plane->BufferBytes();
  read("Reinforcements arrive at the ford, square ");
  read("Reinforcements arrive at the bridge, square ");
  EXPECT_EQ(plane->BufferBytes(), buffer);
  EXPECT_EQ((*plane)[3], "Reinforcements arrive at the bridge, square 3");
  EXPECT_TRUE(plane->Run(0, kSquares));
}

TEST(MessagePlane, IndexesOutsideThePlaneChangeNothing) {
  auto plane = std::make_unique<MessagePlane>();
  plane->Set(-1, "before");
  plane->Set(kSquares, "after");
  plane->Refill(kSquares, "after");
  EXPECT_EQ((*plane)[-1], "");
  EXPECT_EQ((*plane)[kSquares], "");
  EXPECT_TRUE(plane->Empty(kSquares));
  EXPECT_EQ(plane->TextBytes(), 0u);
  EXPECT_FALSE(plane->Run(kSquares - 10, 20));
  EXPECT_TRUE(*plane == MessagePlane());
}

}  // namespace
