// Whatever the tuner's key holds, a Read followed by a Save through the main window rewrites
// only the channels that got a row, and only their two values. Each case seeds the real
// registry, reads and saves, and compares Wine's own reg.exe export of the key before and after.

#include "tests/wine/MainWindowFixture.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winetest::DataFor;
using winetest::PumpMessages;
using winetest::SeenBox;
using winetest::SystemIcon;
using winetest::TestKey;

const char* const ChannelName = "Channel Name";

// A value written over the plain list: under the channel key named by key, or in the tuner key
// itself when key is empty.
struct Value {
  std::string key;
  std::string name;
  DWORD type;
  std::string bytes;
};

// A box the Read shows. For a missing channel key, key names it and the text goes on with the
// key's full path.
struct Box {
  std::string caption;
  SystemIcon icon;
  std::string text;
  std::string key;
};

struct HostileCase {
  const char* name;
  int channels;                  // keys 0 .. channels - 1, "Channel Range" channels - 1
  std::vector<Value> values;     // written over that list
  std::vector<int> missingKeys;  // channel keys removed after seeding
  std::vector<Box> boxes;        // in the order the Read shows them
  int readBelow;  // the Read gives a row to, and the Save rewrites, exactly the channels
                  // below this number whose keys exist
  bool afterEarlierList = false;  // the window held a longer list, read elsewhere, before
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Sz(const std::string& text) {
  return text + '\0';
}

std::string DwordBytes(std::uint32_t value) {
  std::string bytes;
  for (int byte = 0; byte < 4; ++byte) {
    bytes += static_cast<char>(value >> (8 * byte) & 0xFF);
  }
  return bytes;
}

Value Range(DWORD type, std::string bytes) {
  return {"", "Channel Range", type, std::move(bytes)};
}

Value RangeOf(std::int64_t highest) {
  return Range(REG_DWORD, DwordBytes(static_cast<std::uint32_t>(highest)));
}

Value Name(int channel, DWORD type, std::string bytes) {
  return {std::to_string(channel), ChannelName, type, std::move(bytes)};
}

Value Data(int channel, DWORD type, std::string bytes) {
  return {std::to_string(channel), std::to_string(channel), type, std::move(bytes)};
}

// Channel 1's name and data string, both set to the same bytes.
std::vector<Value> Both(DWORD type, const std::string& bytes) {
  return {Name(1, type, bytes), Data(1, type, bytes)};
}

Box Report(std::string text) {
  return {"Corvane v2.0", SystemIcon::Error, std::move(text), ""};
}

Box NotFound(int channel) {
  return {"Error", SystemIcon::Error, "Registry not found: ", std::to_string(channel)};
}

std::string OfLength(std::size_t length) {
  std::string text;
  for (std::size_t at = 0; at < length; ++at) {
    text += static_cast<char>('A' + at % 26);
  }
  return text;
}

std::string HighBytes() {
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

const std::string Binary("\x01\x00\x02", 3);
const std::string MultiString("one\0two\0", 9);
const std::string Qword("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
const std::string MultiTwo("2\0\0", 3);
const std::string ThreeBytesOne("\x01\x00\x00", 3);
const std::string EightBytesTwo = DwordBytes(2) + DwordBytes(0);
const std::string Megabyte = OfLength(1 << 20);
const std::string TypeOfName = "Invalid data type for 'Channel Name'";
const std::string TypeOfData = "Invalid data type for '1'";
const std::string TypeOfRange = "Invalid data type for 'Channel Range'";
const std::string NoRange = "Failed to get data for 'Channel Range'";
const std::string RangeCheck = "Range check error.";

const std::vector<HostileCase> Cases = {
    {"RangeBinary", 3, {Range(REG_BINARY, DwordBytes(2))}, {}, {Report(TypeOfRange)}, 0},
    {"RangeMultiString", 3, {Range(REG_MULTI_SZ, MultiTwo)}, {}, {Report(TypeOfRange)}, 0},
    {"RangeQword", 3, {Range(REG_QWORD, Qword)}, {}, {Report(NoRange)}, 0},
    {"RangeString", 3, {Range(REG_SZ, Sz("2"))}, {}, {Report(TypeOfRange)}, 0},
    {"RangeDwordOf0Bytes", 3, {Range(REG_DWORD, "")}, {}, {}, 1},
    {"RangeDwordOf3Bytes", 3, {Range(REG_DWORD, ThreeBytesOne)}, {}, {}, 2},
    {"RangeDwordOf4Bytes", 3, {}, {}, {}, 3},
    {"RangeDwordOf8Bytes", 3, {Range(REG_DWORD, EightBytesTwo)}, {}, {Report(NoRange)}, 0},
    {"RangeMinus2", 3, {RangeOf(-2)}, {}, {Report(RangeCheck)}, 0},
    {"RangeMinus1", 3, {RangeOf(-1)}, {}, {}, 0},
    {"Range0", 3, {RangeOf(0)}, {}, {}, 1},
    {"Range9999", 10000, {}, {}, {}, 10000},
    {"Range10000", 3, {RangeOf(10000)}, {}, {Report(RangeCheck)}, 0},
    {"Range2147483647", 3, {RangeOf(2147483647)}, {}, {Report(RangeCheck)}, 0},
    {"RangeAllBitsSet", 3, {RangeOf(0xFFFFFFFF)}, {}, {}, 0},
    {"NameBinary", 3, {Name(1, REG_BINARY, Binary)}, {}, {Report(TypeOfName)}, 1},
    {"NameBinaryAfterThreeRows", 10, {Name(3, REG_BINARY, Binary)}, {}, {Report(TypeOfName)}, 3},
    {"NameMultiString", 3, {Name(1, REG_MULTI_SZ, MultiString)}, {}, {Report(TypeOfName)}, 1},
    {"NameQword", 3, {Name(1, REG_QWORD, Qword)}, {}, {Report(TypeOfName)}, 1},
    {"NameDword", 3, {Name(1, REG_DWORD, DwordBytes(7))}, {}, {Report(TypeOfName)}, 1},
    {"DataBinary", 3, {Data(1, REG_BINARY, Binary)}, {}, {Report(TypeOfData)}, 1},
    {"DataMultiString", 3, {Data(1, REG_MULTI_SZ, MultiString)}, {}, {Report(TypeOfData)}, 1},
    {"DataQword", 3, {Data(1, REG_QWORD, Qword)}, {}, {Report(TypeOfData)}, 1},
    {"DataDword", 3, {Data(1, REG_DWORD, DwordBytes(7))}, {}, {Report(TypeOfData)}, 1},
    {"EmptyStrings", 3, Both(REG_SZ, Sz("")), {}, {}, 3},
    {"StringsOf0Bytes", 3, Both(REG_SZ, ""), {}, {}, 3},
    {"BinaryOf0Bytes", 3, Both(REG_BINARY, ""), {}, {}, 3},
    {"StringsOf21Bytes", 3, Both(REG_SZ, Sz(OfLength(21))), {}, {}, 3},
    {"StringsOf22Bytes", 3, Both(REG_SZ, Sz(OfLength(22))), {}, {}, 3},
    {"StringsOf23Bytes", 3, Both(REG_SZ, Sz(OfLength(23))), {}, {}, 3},
    {"NameOf1Megabyte", 3, {Name(1, REG_SZ, Sz(Megabyte))}, {}, {}, 3},
    {"DataOf1Megabyte", 3, {Data(1, REG_SZ, Sz(Megabyte))}, {}, {}, 3},
    {"BytesFrom0x80To0xFF", 3, Both(REG_SZ, Sz(HighBytes())), {}, {}, 3},
    {"EmbeddedNul", 3, Both(REG_SZ, Sz(std::string("Sta\0tion", 8) + DataFor(1))), {}, {}, 3},
    {"NoTerminatingNul", 3, Both(REG_SZ, DataFor(1)), {}, {}, 3},
    {"ExpandString", 3, Both(REG_EXPAND_SZ, Sz("%SystemRoot%\\" + DataFor(1))), {}, {}, 3},
    {"FirstKeyMissing", 5, {}, {0}, {NotFound(0)}, 5},
    {"MiddleKeyMissing", 5, {}, {2}, {NotFound(2)}, 5},
    {"LastKeyMissing", 5, {}, {4}, {NotFound(4)}, 5},
    {"MiddleKeyMissingAfterEarlierList", 5, {}, {2}, {NotFound(2)}, 5, true},
    {"NameBinaryAfterEarlierList",
     3,
     {Name(1, REG_BINARY, Binary)},
     {},
     {Report(TypeOfName)},
     1,
     true},
    {"Range10000AfterEarlierList", 3, {RangeOf(10000)}, {}, {Report(RangeCheck)}, 0, true},
};

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

// Short enough for a failure message.
std::string Shown(const std::wstring& text) {
  std::string shown;
  for (const wchar_t c : text.substr(0, 60)) {
    shown += c >= L' ' && c < 0x7F ? static_cast<char>(c) : '?';
  }
  return text.size() > 60 ? shown + "... (" + std::to_string(text.size()) + " characters)" : shown;
}

// A reg.exe export, flattened: each key's header line stands for the key, and each value is
// its key's header, a space and its quoted name, holding what follows its "=" in the file
// (with the continuation lines of hex data).
using Export = std::map<std::wstring, std::wstring>;

const wchar_t* const KeyEntry = L"(key)";

std::size_t EndOfName(const std::wstring& line) {
  if (line.front() == L'@') {
    return 1;
  }
  std::size_t at = 1;
  while (at < line.size() && line[at] != L'"') {
    at += line[at] == L'\\' ? 2u : 1u;
  }
  return at + 1;
}

Export ParseExport(const std::wstring& text) {
  Export entries;
  std::wstring header;
  std::wstring* value = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L"\r\n", start);
    end = end == std::wstring::npos ? text.size() : end;
    const std::wstring line = text.substr(start, end - start);
    start = end + 2;
    if (value != nullptr && !value->empty() && value->back() == L'\\') {
      *value += line;
    } else if (!line.empty() && line.front() == L'[') {
      header = line;
      entries[header] = KeyEntry;
      value = nullptr;
    } else if (!header.empty() && !line.empty() && (line.front() == L'"' || line.front() == L'@')) {
      const std::size_t name = EndOfName(line);
      value = &entries[header + L" " + line.substr(0, name)];
      *value = line.substr(name + 1);
    } else {
      value = nullptr;
    }
  }
  return entries;
}

// Wine's own reg.exe writes the key with everything below it to a file, as an administrator
// would back it up; from the 32-bit view, the one the tuner's software and the program see.
Export RegExport(const std::string& path) {
  char folder[MAX_PATH];
  char file[MAX_PATH];
  if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "cvx", 0, file) == 0) {
    throw std::runtime_error("No temporary file for the export");
  }
  std::string command = "reg.exe export \"HKLM\\" + path + "\" \"" + file + "\" /y /reg:32";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    throw std::runtime_error("Cannot start " + command);
  }
  const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  DeleteFileA(file);
  if (waited != WAIT_OBJECT_0 || exitCode != 0) {
    throw std::runtime_error(command + " failed with " + std::to_string(exitCode));
  }
  // UTF-16LE after its byte order mark.
  std::wstring text;
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
  }
  return ParseExport(text);
}

// One line per key or value that differs or is in one export only, shown below root: the header
// of the exported key without its closing bracket.
std::vector<std::string> Differences(const Export& expected, const Export& found,
                                     const std::wstring& root) {
  std::set<std::wstring> entries;
  for (const Export* side : {&expected, &found}) {
    for (const auto& entry : *side) {
      entries.insert(entry.first);
    }
  }
  auto shown = [](const Export& side, const std::wstring& entry) {
    const auto at = side.find(entry);
    return at == side.end() ? std::string("nothing") : Shown(at->second);
  };
  std::vector<std::string> differences;
  for (const std::wstring& entry : entries) {
    const auto want = expected.find(entry);
    const auto got = found.find(entry);
    if (want == expected.end() || got == found.end() || want->second != got->second) {
      differences.push_back(Shown(entry.substr(root.size())) + ": expected " +
                            shown(expected, entry) + ", found " + shown(found, entry));
    }
  }
  return differences;
}

std::wstring Quoted(const std::wstring& text) {
  std::wstring quoted = L"\"";
  for (const wchar_t c : text) {
    if (c == L'\\' || c == L'"') {
      quoted += L'\\';
    }
    quoted += c;
  }
  return quoted + L"\"";
}

// What a save makes of a value it rewrites: the text up to the first NUL, as REG_SZ.
std::string SavedText(const std::string& bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

// A value the save rewrites, with its bytes before the Read.
struct Rewritten {
  std::string key;
  std::string name;
  std::string before;
};

class HostileRegistryTest : public winetest::MainWindowFixture,
                            public testing::WithParamInterface<HostileCase> {
 protected:
  // The plain list: channel keys 0 .. count - 1 with a name, a data string and a value of the
  // tuner's own that the program must leave alone; one open key per channel keeps 10000
  // channels quick.
  static void SeedList(const std::string& path, int count, const std::string& namePrefix) {
    const std::string range = DwordBytes(static_cast<std::uint32_t>(count - 1));
    winetest::WriteValue(path, "Channel Range", REG_DWORD, range);
    for (int channel = 0; channel < count; ++channel) {
      const std::string number = std::to_string(channel);
      HKEY key = nullptr;
      ASSERT_EQ(ERROR_SUCCESS,
                RegCreateKeyExA(HKEY_LOCAL_MACHINE, (path + "\\" + number).c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr));
      const std::string name = Sz(namePrefix + number);
      const std::string data = Sz(DataFor(channel));
      const char tuning[] = "\x10\x20\x30";
      ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, ChannelName, 0, REG_SZ,
                                              reinterpret_cast<const BYTE*>(name.data()),
                                              static_cast<DWORD>(name.size())));
      ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, number.c_str(), 0, REG_SZ,
                                              reinterpret_cast<const BYTE*>(data.data()),
                                              static_cast<DWORD>(data.size())));
      ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Tuning", 0, REG_BINARY,
                                              reinterpret_cast<const BYTE*>(tuning), 3));
      RegCloseKey(key);
    }
  }

  void SeedCase(const HostileCase& c) {
    SeedList(key.Path(), c.channels, "Station ");
    for (const Value& value : c.values) {
      key.SetValue(value.key, value.name, value.type, value.bytes);
    }
    for (const int channel : c.missingKeys) {
      const std::string path = key.Path() + "\\" + std::to_string(channel);
      ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_LOCAL_MACHINE, path.c_str()));
    }
  }

  static std::vector<int> RowsOf(const HostileCase& c) {
    std::vector<int> rows;
    for (int channel = 0; channel < c.readBelow; ++channel) {
      if (std::find(c.missingKeys.begin(), c.missingKeys.end(), channel) == c.missingKeys.end()) {
        rows.push_back(channel);
      }
    }
    return rows;
  }

  static std::string Described(const std::string& caption, SystemIcon icon,
                               const std::string& text) {
    return caption + " [" + testing::PrintToString(icon) + "]: " + text;
  }

  std::vector<std::string> Described(const std::vector<Box>& expected) const {
    std::vector<std::string> described;
    for (const Box& box : expected) {
      const std::string keyPath = box.key.empty() ? "" : key.Path() + "\\" + box.key;
      described.push_back(Described(box.caption, box.icon, box.text + keyPath));
    }
    return described;
  }

  static std::vector<std::string> Described(const std::vector<SeenBox>& seen, std::size_t from) {
    std::vector<std::string> described;
    for (std::size_t box = from; box < seen.size(); ++box) {
      described.push_back(Described(seen[box].caption, seen[box].icon, seen[box].text));
    }
    return described;
  }

  std::wstring Root() const {
    return L"[HKEY_LOCAL_MACHINE\\" + Wide(key.Path());
  }

  // Reads a longer list with other names and data strings from a key of its own, so that
  // entries the hostile Read does not reach hold content that must not be saved.
  void ReadEarlierList() {
    TestKey earlier(winetest::CurrentTestName() + " earlier");
    SeedList(earlier.Path(), 8, "Earlier ");
    main.Reg.SetText(earlier.Path());
    Read();
    ASSERT_TRUE(boxes.Seen().empty());
    ASSERT_EQ(8, main.CHlist.RowCount());
    main.Reg.SetText(key.Path());
  }
};

TEST_P(HostileRegistryTest, ReadThenSaveRewritesOnlyTheChannelsThatGotARow) {
  const HostileCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(SeedCase(c));
  if (c.afterEarlierList) {
    ASSERT_NO_FATAL_FAILURE(ReadEarlierList());
  }
  const std::vector<int> rows = RowsOf(c);
  std::vector<Rewritten> rewritten;
  for (const int channel : rows) {
    const std::string number = std::to_string(channel);
    rewritten.push_back({number, ChannelName, key.Value(number, ChannelName)});
    rewritten.push_back({number, number, key.Value(number, number)});
  }
  const Export before = RegExport(key.Path());
  const std::size_t firstBox = boxes.Seen().size();
  for (std::size_t box = 0; box < c.boxes.size(); ++box) {
    boxes.Press("OK");
  }

  Read();
  main.Session().Save();
  PumpMessages();

  EXPECT_EQ(Described(c.boxes), Described(boxes.Seen(), firstBox));
  ASSERT_TRUE(IsWindow(main.Handle()));
  std::vector<std::string> expectedRows;
  for (const int channel : rows) {
    expectedRows.push_back(std::to_string(channel));
  }
  std::vector<std::string> seenRows;
  for (const auto& row : Rows()) {
    seenRows.push_back(row.first);
  }
  EXPECT_EQ(expectedRows, seenRows);

  Export expected = before;
  for (const Rewritten& value : rewritten) {
    expected[Root() + L"\\" + Wide(value.key) + L"] " + Quoted(Wide(value.name))] =
        Quoted(Wide(SavedText(value.before)));
  }
  EXPECT_EQ(std::vector<std::string>{}, Differences(expected, RegExport(key.Path()), Root()));

  // The export cannot show a NUL inside a string, nor the lack of one at its end; the bytes can.
  std::vector<std::string> wrongBytes;
  for (const Rewritten& value : rewritten) {
    DWORD type = REG_NONE;
    const std::string after = key.Value(value.key, value.name, &type);
    if (type != REG_SZ || after != Sz(SavedText(value.before))) {
      wrongBytes.push_back(value.key + " " + value.name + ": type " + std::to_string(type) + ", " +
                           std::to_string(after.size()) + " bytes");
    }
  }
  EXPECT_EQ(std::vector<std::string>{}, wrongBytes);
}

std::string CaseName(const testing::TestParamInfo<HostileCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileRegistryTest, testing::ValuesIn(Cases), CaseName);

}  // namespace
