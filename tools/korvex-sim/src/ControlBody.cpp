/*
 * Reads typed members out of a control request's JSON object. Parse is the way in from raw text;
 * the getters then look members up through Member and check their type, throwing ControlInputError
 * with a reason on bad input. Required members are read with Text, Whole or Object, optional ones
 * with ReadText, ReadBytes or Flag.
 */
#include "ControlBody.h"

#include "Base64.h"
#include "ControlInputError.h"

namespace korvex_sim {

ControlBody ControlBody::Parse(const std::string& body) {
    // No body counts as {}, so requests without required members may omit it.
    if (body.empty()) {
        return ControlBody(nlohmann::json::object());
    }
    // The false turns parser exceptions off; bad syntax gives a discarded value instead, which the
    // next test catches.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw ControlInputError("body is not a JSON object");
    }
    return ControlBody(std::move(json));
}

bool ControlBody::Has(const char* name) const {
    return json_.contains(name);
}

// The reference points into json_ and lives no longer than this object. A member that is null
// counts as present.
const nlohmann::json& ControlBody::Member(const char* name) const {
    const auto found = json_.find(name);
    if (found == json_.end()) {
        throw ControlInputError(std::string("member missing: ") + name);
    }
    return *found;
}

std::string ControlBody::Text(const char* name) const {
    const nlohmann::json& value = Member(name);
    if (!value.is_string()) {
        throw ControlInputError(std::string(name) + " must be a text");
    }
    return value.get<std::string>();
}

// An absent member leaves target alone, so a caller can preset a default or the current value.
void ControlBody::ReadText(const char* name, std::string& target) const {
    if (Has(name)) {
        target = Text(name);
    }
}

// For "content" this reads "content" and then "contentBase64"; when both are there, the base64 one
// wins.
void ControlBody::ReadBytes(const std::string& name, std::string& target) const {
    ReadText(name.c_str(), target);
    const std::string encodedName = name + "Base64";
    if (!Has(encodedName.c_str())) {
        return;
    }
    const auto decoded = Base64::Decode(Text(encodedName.c_str()));
    if (!decoded) {
        throw ControlInputError(encodedName + " is not base64");
    }
    target = *decoded;
}

bool ControlBody::Flag(const char* name, bool fallback) const {
    if (!Has(name)) {
        return fallback;
    }
    const nlohmann::json& value = Member(name);
    if (!value.is_boolean()) {
        throw ControlInputError(std::string(name) + " must be true or false");
    }
    return value.get<bool>();
}

std::int64_t ControlBody::Whole(const char* name, std::int64_t minimum, std::int64_t maximum) const {
    const nlohmann::json& value = Member(name);
    const std::string range = " from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    if (!value.is_number_integer()) {
        throw ControlInputError(std::string(name) + " must be a whole number" + range);
    }
    // A number above the int64 range arrives as unsigned and is out of every range used here.
    const bool fits = !value.is_number_unsigned() ||
                      value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // 9223372036854775808 is one above the int64 maximum: fits is false, the placeholder 0 is
    // never returned, and the error below is thrown even if 0 lies in the range.
    const std::int64_t number = fits ? value.get<std::int64_t>() : 0;
    if (!fits || number < minimum || number > maximum) {
        throw ControlInputError(std::string(name) + " is out of range: it must be" + range);
    }
    return number;
}

// False for an absent member, so callers can tell an explicit null from no member.
bool ControlBody::IsNull(const char* name) const {
    return Has(name) && Member(name).is_null();
}

bool ControlBody::IsText(const char* name) const {
    return Has(name) && Member(name).is_string();
}

ControlBody ControlBody::Object(const char* name) const {
    const nlohmann::json& value = Member(name);
    if (!value.is_object()) {
        throw ControlInputError(std::string(name) + " must be a JSON object");
    }
    // Holds a copy of the nested object, independent of this one.
    return ControlBody(value);
}

} // namespace korvex_sim
