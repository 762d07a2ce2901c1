#pragma once

#include "korvex_sim/SimulatorOptions.h"

#include <string>
#include <vector>

namespace korvex_sim {

// The korvex-sim program's options, parsed from argv. Used on the main thread.
class CommandLine {
public:
    // False with a reason in error() when an option is unknown or malformed.
    bool Parse(const std::vector<std::string>& arguments);

    bool WantsHelp() const { return wantsHelp_; }
    bool WantsSeed() const { return wantsSeed_; }
    const SimulatorOptions& Options() const { return options_; }
    const std::string& Error() const { return error_; }

    static std::string HelpText();

private:
    bool ReadPort(const std::string& text, int& port);

    SimulatorOptions options_;
    bool wantsHelp_ = false;
    bool wantsSeed_ = false;
    std::string error_;
};

} // namespace korvex_sim
