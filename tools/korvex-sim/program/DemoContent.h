#pragma once

namespace korvex_sim {

class Simulator;

// The content --seed loads, so that the program is useful at once. Main thread.
class DemoContent {
public:
    // The user the seed adds, who may sign in through the authorization form.
    static constexpr const char* kDemoUser = "designer";
    static constexpr const char* kDemoPassword = "korvex-demo";

    static void Load(Simulator& simulator);
};

} // namespace korvex_sim
