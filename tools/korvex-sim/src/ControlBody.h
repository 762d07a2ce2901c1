#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace korvex_sim {

// The JSON object of one control request, read member by member. Each reader
// checks the member's type and range itself and throws ControlInputError with
// a message naming the member, so a caller never sees the JSON library's own
// exception text and no value wraps or narrows on its way in. A plain value.
class ControlBody {
public:
    // An empty body reads as an empty object; anything but a JSON object throws.
    static ControlBody Parse(const std::string& body);

    bool Has(const char* name) const;

    // A required text member.
    std::string Text(const char* name) const;
    // Sets target when the member is present.
    void ReadText(const char* name, std::string& target) const;
    // Bytes given as text (NAME) or as base64 (NAME + "Base64"); sets target when present.
    void ReadBytes(const std::string& name, std::string& target) const;
    bool Flag(const char* name, bool fallback) const;

    // A required whole number within [minimum, maximum].
    std::int64_t Whole(const char* name, std::int64_t minimum, std::int64_t maximum) const;
    // Sets target when the member is present; the range defaults to what target holds.
    template <typename Number>
    void ReadWhole(const char* name, Number& target, std::int64_t minimum = Lowest<Number>(),
                   std::int64_t maximum = Highest<Number>()) const {
        if (Has(name)) {
            target = static_cast<Number>(Whole(name, minimum, maximum));
        }
    }

    bool IsNull(const char* name) const;
    bool IsText(const char* name) const;
    // A required member that is itself an object.
    ControlBody Object(const char* name) const;

private:
    explicit ControlBody(nlohmann::json json) : json_(std::move(json)) {}

    template <typename Number>
    static constexpr std::int64_t Lowest() {
        return static_cast<std::int64_t>(std::numeric_limits<Number>::lowest());
    }
    template <typename Number>
    static constexpr std::int64_t Highest() {
        constexpr auto highest = std::numeric_limits<Number>::max();
        constexpr auto int64Highest = std::numeric_limits<std::int64_t>::max();
        return static_cast<std::uint64_t>(highest) > static_cast<std::uint64_t>(int64Highest)
                   ? int64Highest
                   : static_cast<std::int64_t>(highest);
    }

    const nlohmann::json& Member(const char* name) const;

    nlohmann::json json_;
};

} // namespace korvex_sim
