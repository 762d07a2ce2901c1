// Basic scalar types and identifier types shared by the host and its plug-ins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using uchar = unsigned char;

// The host's boolean is 16 bits wide so that it has one size in persistent data.
using bool16 = int16;
inline constexpr bool16 kTrue = 1;
inline constexpr bool16 kFalse = 0;

// Result of host operations: 0 is success, anything else a failure.
using ErrorCode = int32;
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFailure = 1;
inline constexpr ErrorCode kCancel = 2;

// A 32-bit identifier in its own number space. Implementation, interface,
// class (boss) and service IDs are distinct types so that one cannot be
// passed where another is meant, although their numbers may coincide.
template <class Tag>
class IDType {
 public:
  constexpr IDType() = default;
  constexpr explicit IDType(uint32 value) : value_(value) {}
  constexpr uint32 Get() const { return value_; }
  constexpr bool IsValid() const { return value_ != 0; }
  friend constexpr bool operator==(IDType a, IDType b) = default;
  friend constexpr auto operator<=>(IDType a, IDType b) = default;

 private:
  uint32 value_ = 0;
};

struct PMIIDTag {};
struct ClassIDTag {};
struct ImplementationIDTag {};
struct ServiceIDTag {};
struct ActionIDTag {};
struct ScriptIDTag {};

using PMIID = IDType<PMIIDTag>;
using ClassID = IDType<ClassIDTag>;
using ImplementationID = IDType<ImplementationIDTag>;
using ServiceID = IDType<ServiceIDTag>;
using ActionID = IDType<ActionIDTag>;

inline constexpr PMIID kInvalidInterfaceID{0};
inline constexpr ClassID kInvalidClass{0};
inline constexpr ImplementationID kInvalidImpl{0};
inline constexpr ServiceID kInvalidService{0};

template <class Tag>
struct std::hash<IDType<Tag>> {
  std::size_t operator()(IDType<Tag> id) const noexcept { return std::hash<uint32>{}(id.Get()); }
};

// Unique identifier of a persistent object within one database; 0 is none.
using UID = uint32;
inline constexpr UID kInvalidUID = 0;

#if defined(__GNUC__)
#define VCHOST_API __attribute__((visibility("default")))
#else
#define VCHOST_API
#endif
