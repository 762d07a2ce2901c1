#pragma once

namespace korvex_sim {

class Simulator;

// The content --seed loads, so that the program is useful at once. Main thread.
class DemoContent {
public:
    static void Load(Simulator& simulator);
};

} // namespace korvex_sim
