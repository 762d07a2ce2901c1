// The memory of answers being received: one bound per answer, one shared by
// all answers at once, and the capacity of a text never past its bound.
#include <gtest/gtest.h>

#include <string>

#include "transfer/MemoryWriter.h"

namespace {

TEST(AnswerMemoryTest, AllAnswersTogetherStayWithinTheSharedLimit) {
  const std::size_t before = AnswerMemoryShare::HeldByAll();
  {
    AnswerMemoryShare first;
    ASSERT_TRUE(first.GrowTo(kAnswersInMemoryLimit - before));
    AnswerMemoryShare second;
    EXPECT_FALSE(second.GrowTo(1)) << "nothing left for another answer";
    EXPECT_EQ(second.Held(), 0u);
    EXPECT_TRUE(first.GrowTo(1024)) << "a share never shrinks while it lives";
  }
  EXPECT_EQ(AnswerMemoryShare::HeldByAll(), before) << "given back when the answers go";
  AnswerMemoryShare again;
  EXPECT_TRUE(again.GrowTo(16 * 1024 * 1024));
}

TEST(AnswerMemoryTest, ATextGrowsToItsBoundAndNoFurther) {
  constexpr std::size_t kBound = 3 * 1024 * 1024 + 5;
  std::string text;
  BoundedText target(&text, kBound);
  std::string chunk(64 * 1024, 'x');
  std::size_t accepted = 0;
  while (AppendToBoundedString(chunk.data(), 1, chunk.size(), &target) == chunk.size()) accepted += chunk.size();
  EXPECT_EQ(text.size(), accepted);
  EXPECT_LE(text.size(), kBound);
  EXPECT_GT(text.size() + chunk.size(), kBound) << "refused only at the bound";
  EXPECT_LE(text.capacity(), kBound + 1) << "growing never doubles past the bound";
  EXPECT_EQ(AppendToBoundedString(chunk.data(), 1, 5, &target), 5u) << "what still fits is taken";
  EXPECT_EQ(text.size(), kBound);
}

}  // namespace
