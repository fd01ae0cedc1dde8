/*
 * Keeps a tree of keys and their values in memory and answers the backend's calls from it. A call
 * on a handle first finds the handle's key, then walks the split path or looks up the value, and
 * consults the faults set for that folded name before it hands anything out or changes the tree.
 * Seeding and inspection start at the root and skip both handles and faults. Both routes add the
 * folded path of a changed key to one list, which is searched from a count taken earlier.
 */
#include "tests/support/MemoryRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace test_support {
namespace {

// The value of HKEY_LOCAL_MACHINE, so a root handle looks like the one the program passes.
constexpr channels::RawKey RootKey = 0x80000002;
constexpr channels::RawKey FirstHandle = 0x100;

// Works on unsigned bytes, so bytes from 0x80 up sort after ASCII whether or not char is signed,
// and no locale has a say.
unsigned char Lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

std::string Folded(const std::string& text) {
  std::string folded;
  for (const char c : text) {
    folded.push_back(static_cast<char>(Lower(c)));
  }
  return folded;
}

using Parts = std::vector<std::string>;

std::optional<Parts> Split(const std::string& path) {
  if (!path.empty() && path.front() == '\\') {
    return std::nullopt;
  }
  Parts parts;
  std::size_t start = 0;
  while (start < path.size()) {
    // After the last backslash find returns npos; the cut to the path's size keeps end + 1 from
    // wrapping to 0 and starting over.
    const std::size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) {
      parts.push_back(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return parts;
}

Parts ValidParts(const std::string& path) {
  auto parts = Split(path);
  if (!parts) {
    throw std::invalid_argument("not a key path: " + path);
  }
  return *parts;
}

// Expects base to be folded already and folds the part alone. An empty base is the root, whose
// subkeys get no leading backslash.
std::string Below(const std::string& base, const std::string& part) {
  return base.empty() ? Folded(part) : base + "\\" + Folded(part);
}

// Whether the key at the folded path is the one at base or below it.
bool AtOrBelow(const std::string& path, const std::string& base) {
  // The added backslash keeps a\bc from counting as below a\b.
  return base.empty() || path == base || path.starts_with(base + "\\");
}

}  // namespace

std::string MemoryRegistry::CaseFolded(const std::string& name) {
  return Folded(name);
}

// Compares through Lower, as Folded does, so two names that meet in the tree also meet in the sets
// of faults.
bool NameLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

// A key owns its subkeys, so erasing one frees everything below it. Each key is allocated on its
// own, so the plain pointers in handles_ stay good while other keys come and go.
struct MemoryRegistry::Key {
  // From the root, folded, so that faults and handles name a key however it was reached.
  std::string path;
  std::map<std::string, std::unique_ptr<Key>, NameLess> subkeys;
  std::map<std::string, StoredValue, NameLess> values;

  Key* Find(const Parts& parts) {
    Key* key = this;
    for (const std::string& part : parts) {
      const auto found = key->subkeys.find(part);
      if (found == key->subkeys.end()) {
        return nullptr;
      }
      key = found->second.get();
    }
    return key;
  }

  // Creates the keys that are missing along the path, noting each in changes.
  Key& Make(const Parts& parts, std::vector<std::string>& changes) {
    Key* key = this;
    for (const std::string& part : parts) {
      // Indexing adds an empty slot for a missing name; a key that exists keeps the spelling it
      // was first made with.
      std::unique_ptr<Key>& slot = key->subkeys[part];
      if (!slot) {
        slot = std::make_unique<Key>();
        slot->path = Below(key->path, part);
        changes.push_back(slot->path);
      }
      key = slot.get();
    }
    return *key;
  }

  // Notes this key and every key below it in changes, as they go.
  void NoteDeleted(std::vector<std::string>& changes) const {
    changes.push_back(path);
    for (const auto& subkey : subkeys) {
      subkey.second->NoteDeleted(changes);
    }
  }
};

MemoryRegistry::MemoryRegistry() : root_(std::make_unique<Key>()), nextHandle_(FirstHandle) {}

MemoryRegistry::~MemoryRegistry() = default;

channels::RawKey MemoryRegistry::Root() const {
  return RootKey;
}

bool MemoryRegistry::OpenKey(channels::RawKey parent, const std::string& path,
                             channels::RawKey& key) {
  Key* const from = Handle(parent);
  const auto parts = Split(path);
  if (from == nullptr || !parts) {
    return false;
  }
  Key* const target = from->Find(*parts);
  // Only the key asked for is checked, so a key below a denied one still opens.
  if (target == nullptr || denied_.contains(target->path)) {
    return false;
  }
  key = Hand(*target);
  return true;
}

bool MemoryRegistry::CreateKey(channels::RawKey parent, const std::string& path,
                               channels::RawKey& key) {
  Key* const from = Handle(parent);
  const auto parts = Split(path);
  if (from == nullptr || !parts) {
    return false;
  }
  // Without access to a key nothing can be created below it either; check all before
  // creating anything, so a refusal leaves no key behind.
  const Key* existing = from;
  std::string target = from->path;
  for (const std::string& part : *parts) {
    if (existing != nullptr) {
      const auto found = existing->subkeys.find(part);
      existing = found == existing->subkeys.end() ? nullptr : found->second.get();
    }
    // Here target is still the parent of the first missing part. With a denied and a\b missing,
    // creating a\b\c stops at b, when target is a. If a\b exists, c is created, because its parent
    // a\b is not denied itself.
    if (existing == nullptr && denied_.contains(target)) {
      return false;
    }
    target = Below(target, part);
  }
  // Covers the last key, whether it exists or not, and the starting key when the path is empty.
  if (denied_.contains(target)) {
    return false;
  }
  key = Hand(from->Make(*parts, changes_));
  return true;
}

channels::QueryResult MemoryRegistry::QueryValue(channels::RawKey key, const std::string& name,
                                                 channels::ValueType& type, unsigned char* data,
                                                 std::uint32_t& size) {
  Key* const owner = Handle(key);
  if (owner == nullptr) {
    return channels::QueryResult::Failed;
  }
  const auto found = owner->values.find(name);
  if (found == owner->values.end()) {
    return channels::QueryResult::Missing;
  }
  const ValueId id = Id(owner->path, name);
  if (data != nullptr && failingReads_.contains(id)) {
    return channels::QueryResult::Failed;
  }
  StoredValue& value = found->second;
  const auto needed = static_cast<std::uint32_t>(value.bytes.size());
  type = value.type;
  if (data != nullptr && size < needed) {
    // The size to report was measured before this, so the caller learns the old one. If 10 bytes
    // give way to 20, the answer says 10, and a retry with 10 bytes finds the value too large
    // again.
    ChangeIfAsked(id, value);
    return TooLarge(id, needed, size);
  }
  if (data != nullptr) {
    std::copy(value.bytes.begin(), value.bytes.end(), data);
  }
  // Any query that succeeds ends the row of too-large answers, one for the size alone included.
  tooLargeAnswers_.erase(id);
  size = needed;
  return channels::QueryResult::Done;
}

bool MemoryRegistry::SetValue(channels::RawKey key, const std::string& name,
                              channels::ValueType type, const unsigned char* data,
                              std::uint32_t size) {
  Key* const owner = Handle(key);
  if (owner == nullptr || failingWrites_.contains(Id(owner->path, name))) {
    return false;
  }
  owner->values.insert_or_assign(name, StoredValue{type, Bytes(data, data + size)});
  // Counts as a change even when the same bytes are written again.
  changes_.push_back(owner->path);
  return true;
}

void MemoryRegistry::CloseKey(channels::RawKey key) {
  if (key != RootKey && handles_.erase(key) == 0) {
    ADD_FAILURE() << "closing key " << key << ", which is not open";
  }
}

void MemoryRegistry::AddKey(const std::string& path) {
  root_->Make(ValidParts(path), changes_);
}

void MemoryRegistry::SetRaw(const std::string& keyPath, const std::string& name,
                            const StoredValue& value) {
  // Missing keys are changes of their own: setting a value in a\b when neither key exists adds
  // three, for a, for a\b and for the value.
  Key& key = root_->Make(ValidParts(keyPath), changes_);
  key.values.insert_or_assign(name, value);
  changes_.push_back(key.path);
}

void MemoryRegistry::RemoveRaw(const std::string& keyPath, const std::string& name) {
  Key* const key = root_->Find(ValidParts(keyPath));
  if (key != nullptr && key->values.erase(name) > 0) {
    changes_.push_back(key->path);
  }
}

std::optional<StoredValue> MemoryRegistry::Raw(const std::string& keyPath,
                                               const std::string& name) const {
  const Key* const key = root_->Find(ValidParts(keyPath));
  if (key == nullptr) {
    return std::nullopt;
  }
  const auto found = key->values.find(name);
  if (found == key->values.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool MemoryRegistry::HasKey(const std::string& path) const {
  return root_->Find(ValidParts(path)) != nullptr;
}

std::size_t MemoryRegistry::OpenHandleCount() const {
  return handles_.size();
}

void MemoryRegistry::DeleteKey(const std::string& path) {
  Parts parts = ValidParts(path);
  if (parts.empty()) {
    throw std::invalid_argument("the root cannot be deleted");
  }
  const std::string name = parts.back();
  parts.pop_back();
  Key* const parent = root_->Find(parts);
  if (parent == nullptr) {
    return;
  }
  const auto found = parent->subkeys.find(name);
  if (found == parent->subkeys.end()) {
    return;
  }
  // Handles point straight into the tree, so none may remain on a key that is about to be freed.
  for (const auto& [handle, key] : handles_) {
    if (AtOrBelow(key->path, found->second->path)) {
      ADD_FAILURE() << "deleting " << path << " while key " << handle << " below it is open";
    }
  }
  // Must come before the erase, which frees the keys whose paths are noted.
  found->second->NoteDeleted(changes_);
  parent->subkeys.erase(found);
}

std::size_t MemoryRegistry::ChangeCount() const {
  return changes_.size();
}

// The count must come from ChangeCount: with 3, the search starts at the fourth change. The list
// only grows, so an old count stays valid, while one above the list's size would start past its
// end.
bool MemoryRegistry::ChangedSince(std::size_t count, const std::string& keyPath) const {
  const std::string base = Folded(keyPath);
  return std::any_of(changes_.begin() + static_cast<std::ptrdiff_t>(count), changes_.end(),
                     [&base](const std::string& changed) { return AtOrBelow(changed, base); });
}

bool MemoryRegistry::ChangedAtSince(std::size_t count, const std::string& keyPath) const {
  const std::string key = Folded(keyPath);
  return std::any_of(changes_.begin() + static_cast<std::ptrdiff_t>(count), changes_.end(),
                     [&key](const std::string& changed) { return changed == key; });
}

std::string MemoryRegistry::PathOf(channels::RawKey key) const {
  const Key* const open = Handle(key);
  // The root's path is empty as well; the test failure from Handle is what sets a closed handle
  // apart.
  return open == nullptr ? std::string() : open->path;
}

void MemoryRegistry::FailWrite(const std::string& keyPath, const std::string& name) {
  failingWrites_.insert(Id(keyPath, name));
}

void MemoryRegistry::DenyAccess(const std::string& keyPath) {
  // The path is folded but not split, so it must have single backslashes and none at the end to
  // match a key's path. The key need not exist yet.
  denied_.insert(Folded(keyPath));
}

void MemoryRegistry::FailDataRead(const std::string& keyPath, const std::string& name) {
  failingReads_.insert(Id(keyPath, name));
}

void MemoryRegistry::ChangeWhenFoundTooLarge(const std::string& keyPath, const std::string& name,
                                           std::vector<StoredValue> later) {
  // Replaces whatever was still queued for this value.
  changing_[Id(keyPath, name)].assign(later.begin(), later.end());
}

void MemoryRegistry::ReportNoLargerSize(const std::string& keyPath, const std::string& name,
                                        SizeReport report) {
  sizeReports_.insert_or_assign(Id(keyPath, name), report);
}

void MemoryRegistry::ClearFaults() {
  // Values already replaced on a too-large query stay as they are; only the queue of later ones
  // goes.
  denied_.clear();
  failingWrites_.clear();
  failingReads_.clear();
  changing_.clear();
  sizeReports_.clear();
}

channels::QueryResult MemoryRegistry::TooLarge(const ValueId& id, std::uint32_t needed,
                                               std::uint32_t& size) {
  // Answers 1 to 32 in a row ask for more room; the 33rd fails, and the count starts again from
  // nothing.
  if (++tooLargeAnswers_[id] > TooLargeAnswersAllowed) {
    ADD_FAILURE() << "the value '" << id.second << "' of " << needed << " bytes was found too "
                  << "large for its buffer " << TooLargeAnswersAllowed << " times in a row";
    tooLargeAnswers_.erase(id);
    return channels::QueryResult::Failed;
  }
  const auto report = sizeReports_.find(id);
  if (report == sizeReports_.end()) {
    size = needed;
  } else if (report->second == SizeReport::Zero) {
    size = 0;
  } else if (report->second == SizeReport::OneLessThanBuffer && size > 0) {
    // BufferSize matches no branch and leaves size as the caller passed it. A size of 0 also
    // stays, since taking 1 from it would wrap to the largest number.
    size -= 1;
  }
  return channels::QueryResult::MoreData;
}

void MemoryRegistry::ChangeIfAsked(const ValueId& id, StoredValue& value) {
  const auto found = changing_.find(id);
  if (found != changing_.end() && !found->second.empty()) {
    // Once the queue is empty the last replacement remains, so a reader that keeps growing its
    // buffer can finish.
    value = found->second.front();
    found->second.pop_front();
  }
}

MemoryRegistry::Key* MemoryRegistry::Handle(channels::RawKey key) const {
  if (key == RootKey) {
    return root_.get();
  }
  const auto found = handles_.find(key);
  if (found == handles_.end()) {
    ADD_FAILURE() << "using key " << key << ", which is not open";
    return nullptr;
  }
  return found->second;
}

channels::RawKey MemoryRegistry::Hand(Key& key) {
  const channels::RawKey handle = nextHandle_;
  // Numbers are not handed out again after a close, so a second close or a late use is noticed
  // instead of reaching another key.
  nextHandle_ += 4;
  handles_.emplace(handle, &key);
  return handle;
}

MemoryRegistry::ValueId MemoryRegistry::Id(const std::string& keyPath, const std::string& name) {
  return {Folded(keyPath), Folded(name)};
}

}  // namespace test_support
