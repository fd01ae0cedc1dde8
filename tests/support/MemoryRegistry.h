#pragma once

#include "channels/RegistryBackend.h"
#include "tests/support/RegistryValue.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Orders key and value names as the registry compares them: letters without regard to case.
struct NameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

// A registry held in memory that answers the accessor's calls as advapi32 does: a missing key
// does not open, creating makes every missing key along the path, a value that does not fit
// the buffer is not read, and every handle handed out stays open until it is closed.
// A path is split on backslashes. As in the registry, a path that starts with a backslash is
// invalid, doubled and trailing backslashes separate nothing, and an empty path names the key
// it starts from.
//
// Using or closing a handle that is not open is reported as a test failure, since advapi32
// only returns an error code for it that the code under test never sees.
class MemoryRegistry final : public channels::RegistryBackend {
 public:
  MemoryRegistry();
  ~MemoryRegistry() override;
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;

  // The key every path starts from, predefined like HKEY_LOCAL_MACHINE: always open, never
  // counted, and closing it does nothing.
  channels::RawKey Root() const;

  bool OpenKey(channels::RawKey parent, const std::string& path, channels::RawKey& key) override;
  bool CreateKey(channels::RawKey parent, const std::string& path, channels::RawKey& key) override;
  channels::QueryResult QueryValue(channels::RawKey key, const std::string& name,
                                   channels::ValueType& type, unsigned char* data,
                                   std::uint32_t& size) override;
  bool SetValue(channels::RawKey key, const std::string& name, channels::ValueType type,
                const unsigned char* data, std::uint32_t size) override;
  void CloseKey(channels::RawKey key) override;

  // Seeding and inspection, past every fault; paths start at the root.
  void AddKey(const std::string& path);
  void SetRaw(const std::string& keyPath, const std::string& name, const StoredValue& value);
  void RemoveRaw(const std::string& keyPath, const std::string& name);
  std::optional<StoredValue> Raw(const std::string& keyPath, const std::string& name) const;
  bool HasKey(const std::string& path) const;
  std::size_t OpenHandleCount() const;
  // Deletes the key with everything below it, as another program may; none of it may be open.
  void DeleteKey(const std::string& path);

  // Changes, for watches of keys: every key created or deleted and every value set or removed,
  // through the backend or past it, counted in order.
  std::size_t ChangeCount() const;
  // Whether one of the changes after the first `count` was at the key or below it.
  bool ChangedSince(std::size_t count, const std::string& keyPath) const;
  // Whether one of the changes after the first `count` was at the key itself: a value of it
  // set or removed, or the key made or deleted.
  bool ChangedAtSince(std::size_t count, const std::string& keyPath) const;
  // The path from the root of an open key.
  std::string PathOf(channels::RawKey key) const;
  // The name or path as this registry compares names: ASCII letters in lower case, every
  // other byte as it is.
  static std::string CaseFolded(const std::string& name);

  // Faults, which only this registry can bring about on demand. Writing the value fails.
  void FailWrite(const std::string& keyPath, const std::string& name);
  // Opening or creating the key, or creating a key below it, fails as when full access is
  // refused; nothing is created.
  void DenyAccess(const std::string& keyPath);
  // Asking for the value's type and size alone succeeds; any query with a buffer fails with
  // an error other than a missing value or a buffer too small.
  void FailDataRead(const std::string& keyPath, const std::string& name);
  // Each time a query finds the value too large for its buffer, the value is replaced by the
  // next of these, as when another program writes it between a reader's queries.
  void ChangeWhenFoundTooLarge(const std::string& keyPath, const std::string& name,
                             std::vector<StoredValue> later);
  // What a query that finds the value too large for its buffer reports as the size the value
  // needs, instead of its true size, as a backend may that cannot tell it.
  enum class SizeReport { BufferSize, Zero, OneLessThanBuffer };
  void ReportNoLargerSize(const std::string& keyPath, const std::string& name, SizeReport report);
  // A reader that finds the value too large this many times in a row is caught in a loop:
  // the next query fails, and the test with it, instead of answering for ever.
  static constexpr int TooLargeAnswersAllowed = 32;
  // Ends every fault set so far.
  void ClearFaults();

 private:
  struct Key;
  using ValueId = std::pair<std::string, std::string>;

  Key* Handle(channels::RawKey key) const;
  channels::RawKey Hand(Key& key);
  static ValueId Id(const std::string& keyPath, const std::string& name);
  void ChangeIfAsked(const ValueId& id, StoredValue& value);
  channels::QueryResult TooLarge(const ValueId& id, std::uint32_t needed, std::uint32_t& size);

  std::unique_ptr<Key> root_;
  std::map<channels::RawKey, Key*> handles_;
  channels::RawKey nextHandle_;
  std::set<std::string> denied_;
  std::set<ValueId> failingWrites_;
  std::set<ValueId> failingReads_;
  std::map<ValueId, std::deque<StoredValue>> changing_;
  // The folded path of the key each change was at, in order.
  std::vector<std::string> changes_;
  std::map<ValueId, SizeReport> sizeReports_;
  std::map<ValueId, int> tooLargeAnswers_;
};

}  // namespace test_support
