#pragma once

#include "channels/KeyWatch.h"
#include "tests/support/MemoryRegistry.h"

#include <cstddef>
#include <optional>
#include <string>

namespace test_support {

// A watch of a key in a registry held in memory: it sees every key created or deleted and
// every value set or removed at the key or below it, through the backend or past it, the
// deletion of the key itself included, as the registry's own notice does.
class MemoryKeyWatch final : public channels::KeyWatch {
 public:
  explicit MemoryKeyWatch(MemoryRegistry& registry);

  bool Start(channels::RawKey root, const std::string& path) override;
  bool Changed() override;
  void Stop() override;

 private:
  MemoryRegistry& registry_;
  std::optional<std::string> watched_;
  // The registry's changes that came before Start.
  std::size_t since_ = 0;
};

}  // namespace test_support
