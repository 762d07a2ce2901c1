// Looking for secrets written to disk in the clear.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tokens_test {

// True when `bytes` hold `secret` as UTF-8 or as UTF-16 (either byte order),
// the forms in which the host writes text.
bool ContainsInClear(std::string_view bytes, std::string_view secret);

// Every regular file under `folder` (recursively) that holds one of
// `secrets` in the clear, as "path: secret" lines. `excluded` files are
// skipped.
std::vector<std::string> FilesHoldingSecrets(const std::filesystem::path& folder, const std::vector<std::string>& secrets,
                                             const std::vector<std::filesystem::path>& excluded = {});

}  // namespace tokens_test
