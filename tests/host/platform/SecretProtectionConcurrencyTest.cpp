#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <thread>
#include <vector>

#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"
#include "platform/SecretProtection.h"

using vctest::ScopedEnvironment;

namespace {

// Several threads protecting their first secret at the same moment race to
// create the key file. They must all end up using the one key that was kept,
// so every value protected in the race must read back afterwards.
TEST(SecretProtectionConcurrencyTest, ConcurrentFirstUseAgreesOnOneKey) {
  constexpr int kRounds = 20;
  constexpr int kThreads = 8;
  for (int round = 0; round < kRounds; ++round) {
    vctest::TempFolder home;
    ScopedEnvironment environment;
    environment.Set("HOME", home.path().string());
    environment.Unset("XDG_CONFIG_HOME");

    std::vector<std::optional<std::string>> stored(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
      threads.emplace_back([&, index] {
        start.arrive_and_wait();
        stored[index] = vcplatform::ProtectSecret("secret-" + std::to_string(index));
      });
    }
    for (auto& thread : threads) {
      thread.join();
    }

    for (int index = 0; index < kThreads; ++index) {
      ASSERT_TRUE(stored[index]) << "round " << round << " thread " << index;
      EXPECT_EQ(vcplatform::UnprotectSecret(*stored[index]), "secret-" + std::to_string(index))
          << "round " << round << " thread " << index;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.path().string() + "/.config/vchost")) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"key"}) << "round " << round;
  }
}

}  // namespace
